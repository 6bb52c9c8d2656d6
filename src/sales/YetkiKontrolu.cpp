#include "sales/YetkiKontrolu.h"

#include "platform/ui/Mesaj.h"

#include <QSqlQuery>
#include <QVariant>

YetkiKontrolu::YetkiKontrolu(const QSqlDatabase &yerelVeritabani, const QString &kullaniciTipi)
    : m_db(yerelVeritabani)
    , m_kullaniciTipi(kullaniciTipi)
{
}

const QStringList &YetkiKontrolu::yetkiSutunlari()
{
    static const QStringList sutunlar = {
        QStringLiteral("NAKITSATIS"),    QStringLiteral("KARTLISATIS"),  QStringLiteral("VERESIYESATIS"),
        QStringLiteral("COKLUODEMESATIS"), QStringLiteral("INTERNETSATIS"), QStringLiteral("SATIRSIL"),
        QStringLiteral("SATIRMIKTAR"),   QStringLiteral("SATIRFIYAT"),   QStringLiteral("SERBESTSATIS"),
        QStringLiteral("IKINCIFIYAT"),   QStringLiteral("URUNEKLE"),     QStringLiteral("MASAUSTU"),
        QStringLiteral("INDIRIM"),       QStringLiteral("FISLISTESI"),   QStringLiteral("YAZDIR"),
        QStringLiteral("MUSTERIBEKLET"), QStringLiteral("KASAEKSTRE"),   QStringLiteral("RAPOR"),
        QStringLiteral("CARI"),          QStringLiteral("IADE"),         QStringLiteral("CEKMECE"),
        QStringLiteral("PLUDUZENLE"),
    };
    return sutunlar;
}

bool YetkiKontrolu::yetkiliMi(const QString &yetkiSutunu) const
{
    if (m_kullaniciTipi == Yonetici)
        return true;
    // The column name goes into the statement, so only the known names may.
    if (!yetkiSutunlari().contains(yetkiSutunu))
        return false;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT %1 FROM Kullanicilar WHERE KullaniciTipi = ?").arg(yetkiSutunu));
    q.addBindValue(m_kullaniciTipi);
    if (!q.exec() || !q.next())
        return false;
    const QVariant deger = q.value(0);
    return !deger.isNull() && deger.toLongLong() != 0;
}

bool YetkiKontrolu::izinVer(const QString &yetkiSutunu, QWidget *parent) const
{
    if (yetkiliMi(yetkiSutunu))
        return true;
    Mesaj::bilgi(RedMesaji, parent);
    return false;
}
