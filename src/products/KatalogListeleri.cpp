/*
 * Reads the choice lists straight from the store: each call runs its own query and nothing is
 * cached, so a saved change appears at the next call. Sizes and colours share one helper for
 * single-column lists. VAT rates and units share another that reads one KDVBIRIM row, 1 for the
 * rates and 2 for the units, and its nullopt is what the callers turn into their "YOK" entry. The
 * key rule at the end stands apart and uses no store.
 */
#include "products/KatalogListeleri.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

#include <optional>

KatalogListeleri::KatalogListeleri(Baglanti &baglanti)
    : m_baglanti(baglanti)
{
}

QList<KatalogListeleri::Grup> KatalogListeleri::gruplar()
{
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                            .arg(m_baglanti.quote(QStringLiteral("KategoriNo")),
                                 m_baglanti.quote(QStringLiteral("KategoriAdi")),
                                 m_baglanti.quote(QStringLiteral("Kategoriler"))));
    q.exec();
    QList<Grup> sonuc;
    while (q.next())
        sonuc.append({q.integer(0), q.text(1)});
    return sonuc;
}

// Names of tables and columns cannot be bound as parameters, so they are quoted into the text. The
// sort goes by the key column and not by the displayed one, which is why the list is not
// alphabetical.
QStringList KatalogListeleri::adlar(const QString &tablo, const QString &sutun, const QString &anahtar)
{
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(m_baglanti.quote(sutun), m_baglanti.quote(tablo), m_baglanti.quote(anahtar)));
    q.exec();
    QStringList sonuc;
    while (q.next())
        sonuc.append(q.text(0));
    return sonuc;
}

QStringList KatalogListeleri::bedenler()
{
    return adlar(QStringLiteral("Bedenler"), QStringLiteral("BedenAdi"), QStringLiteral("Beden_No"));
}

QStringList KatalogListeleri::renkler()
{
    return adlar(QStringLiteral("Renkler"), QStringLiteral("RenkAdi"), QStringLiteral("Renk_No"));
}

// Empty slots are dropped, so a position in the result is not a slot number: "1", "", "10" in the
// first three slots gives "1", "10". A row with nothing but empty slots gives an empty list, not
// nullopt.
std::optional<QStringList> KatalogListeleri::kdvBirimSatiri(int id)
{
    QStringList sutunlar;
    for (int i = 1; i <= 12; ++i)
        sutunlar << m_baglanti.quote(QStringLiteral("DEGER%1").arg(i));
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(sutunlar.join(QLatin1String(", ")), m_baglanti.quote(QStringLiteral("KDVBIRIM")),
                                 m_baglanti.quote(QStringLiteral("ID"))));
    q.bind(id).exec();
    if (!q.next())
        return std::nullopt;
    QStringList degerler;
    for (int i = 0; i < 12; ++i) {
        if (!q.text(i).isEmpty())
            degerler << q.text(i);
    }
    while (q.next()) {
    }
    return degerler;
}

QStringList KatalogListeleri::kdvOranlari()
{
    const auto satir = kdvBirimSatiri(1);
    if (!satir)
        return {QStringLiteral("KDV YOK.")};
    QStringList sonuc;
    for (const QString &d : *satir)
        sonuc << QLatin1Char('%') + d;
    return sonuc;
}

QStringList KatalogListeleri::birimler()
{
    return kdvBirimSatiri(2).value_or(QStringList{QStringLiteral("BİRİM YOK.")});
}

KatalogListeleri::OzelKodAdlari KatalogListeleri::ozelKodAdlari()
{
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %6 LIMIT 1")
                            .arg(m_baglanti.quote(QStringLiteral("OzelKod1Adi")),
                                 m_baglanti.quote(QStringLiteral("OzelKod2Adi")),
                                 m_baglanti.quote(QStringLiteral("OzelKod3Adi")),
                                 m_baglanti.quote(QStringLiteral("OzelKod4Adi")),
                                 m_baglanti.quote(QStringLiteral("OzelKodAdlari")), m_baglanti.quote(QStringLiteral("ID"))));
    q.exec();
    OzelKodAdlari a;
    // Without a row the defaults of the struct stay (BEDEN, RENK, MARKA, MODEL). With a row all
    // four are replaced, also by a name stored empty.
    if (q.next())
        a = {q.text(0), q.text(1), q.text(2), q.text(3)};
    while (q.next()) {
    }
    return a;
}

bool miktarTusuKabul(const QString &alanMetni, QChar karakter)
{
    // The range test admits just the ten ASCII digits; QChar::isDigit() would also let digits of
    // other scripts through.
    const bool rakam = karakter >= QLatin1Char('0') && karakter <= QLatin1Char('9');
    const bool geri = karakter == QLatin1Char('\b');
    // Judged on the text before the key takes effect: "12" accepts a comma, an empty field and
    // "1,5" refuse it.
    if (karakter == QLatin1Char(','))
        return !alanMetni.isEmpty() && !alanMetni.contains(QLatin1Char(','));
    return rakam || geri;
}
