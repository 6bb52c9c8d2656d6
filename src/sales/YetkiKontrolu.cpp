#include "sales/YetkiKontrolu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/StoreError.h"
#include "platform/ui/Mesaj.h"

YetkiKontrolu::YetkiKontrolu(Baglanti &yerelBaglanti, const QString &kullaniciTipi)
    : m_baglanti(yerelBaglanti)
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
    try {
        // No row and an empty right both read as null: refused.
        const QVariant deger = Sorgu(m_baglanti, QStringLiteral("SELECT %1 FROM Kullanicilar WHERE KullaniciTipi = ?")
                                                     .arg(m_baglanti.quote(yetkiSutunu)))
                                   .bind(m_kullaniciTipi)
                                   .scalar();
        return !deger.isNull() && deger.toLongLong() != 0;
    } catch (const StoreError &) {
        return false;
    }
}

bool YetkiKontrolu::izinVer(const QString &yetkiSutunu, QWidget *parent) const
{
    if (yetkiliMi(yetkiSutunu))
        return true;
    Mesaj::bilgi(RedMesaji, parent);
    return false;
}
