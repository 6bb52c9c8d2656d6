/*
 * Decides whether a user type may run a guarded command. izinVer takes its answer from yetkiliMi
 * and adds the message on a refusal, so both follow one rule. No answer is kept between calls:
 * apart from the administrator's and those for unknown columns, each is read from the store again,
 * and a changed right counts at the next check.
 */
#include "sales/YetkiKontrolu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/ui/Mesaj.h"

// The connection is held by reference and must outlive this object; the user type is fixed here.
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
    // A column name cannot be bound as a parameter, so it is quoted into the text, while the user
    // type is bound.
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(m_baglanti.quote(yetkiSutunu), m_baglanti.quote(QStringLiteral("Kullanicilar")),
                                 m_baglanti.quote(QStringLiteral("KullaniciTipi"))));
    q.bind(m_kullaniciTipi).exec();
    // next() has to come first: without a row it ends the test as a refusal before the column is
    // read.
    return q.next() && q.yesNo(0);
}

bool YetkiKontrolu::izinVer(const QString &yetkiSutunu, QWidget *parent) const
{
    if (yetkiliMi(yetkiSutunu))
        return true;
    Mesaj::bilgi(RedMesaji, parent);
    return false;
}
