/*
 * Takes a product from the store to a finished cart line. The barcode, name and quick-button
 * lookups all go through urunBul(), which caches one statement text per column in m_urunSorgulari.
 * The product found then goes to miktarBelirle(), and a quantity that was not refused goes with it
 * to satirHazirla(). The line is only filled in here, not stored. The connection is held by
 * reference and must outlive the object.
 */
#include "sales/SepetGirisi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/text/Texts.h"

#include <QVariant>

namespace {

// The columns entry reads of a product, in the order of GirisUrunu.
const QStringList kUrunSutunlari = {
    QStringLiteral("UrunNo"),    QStringLiteral("UrunAdi"),
    QStringLiteral("BirimSatisFiyati"), QStringLiteral("BirimSatisFiyati2"),
    QStringLiteral("GrupAdi"),   QStringLiteral("StoktakiBirimMiktari"),
    QStringLiteral("BirimAlisFiyati"), QStringLiteral("SeriNumarasi")};

} // namespace

// An exact, case-sensitive match on the group name: a product whose group is spelled otherwise in
// the store is sold by the multiplier.
bool GirisUrunu::terazili() const
{
    return GrupAdi == SepetGirisi::TeraziliGrup;
}

// There is no fallback to the first price: in second-price mode a product without one gives
// nullopt, and its line then totals 0.
std::optional<Money> GirisUrunu::satisFiyati(bool ikinciFiyat) const
{
    return ikinciFiyat ? BirimSatisFiyati2 : BirimSatisFiyati;
}

QString GirisUrunu::stokMetni() const
{
    return StoktakiBirimMiktari ? Texts::number(StoktakiBirimMiktari->toDouble()) : QString();
}

QString GirisUrunu::ikinciFiyatMetni() const
{
    return Texts::money(BirimSatisFiyati2.value_or(Money()));
}

// Example: "2123456012509" gives the code "2123456", 01 kg and 250 g, so 1 * 1000 + 250 = 1250
// grams. Scale / 1000 is the number of units in a gram and is an integer division, so Scale has to
// stay a multiple of 1000. A weight of zero still parses; miktarBelirle() is what refuses it.
std::optional<TeraziliBarkod> parseWeighedBarcode(const QString &barkod)
{
    if (barkod.size() != 13 || barkod.at(0) != QLatin1Char('2'))
        return std::nullopt;
    // Compares with '0' to '9' because QChar::isDigit() also accepts the digits of other scripts,
    // which would not match a stored code.
    for (const QChar c : barkod)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int kilo = barkod.mid(7, 2).toInt();
    const int gram = barkod.mid(9, 3).toInt();
    return TeraziliBarkod{barkod.left(7), Quantity::fromUnits((kilo * 1000 + gram) * (Quantity::Scale / 1000))};
}

SepetGirisi::SepetGirisi(Baglanti &isBaglantisi)
    : m_is(isBaglantisi)
{
}

// The column name becomes part of the statement text, so it has to come from code; only `deger` is
// bound.
std::optional<GirisUrunu> SepetGirisi::urunBul(const QString &sutun, const QString &deger)
{
    Baglanti &b = m_is;
    // Built once per column: a scan should cost the lookup, not its text.
    QString &metin = m_urunSorgulari[sutun];
    if (metin.isEmpty()) {
        QStringList adlar;
        for (const QString &s : kUrunSutunlari)
            adlar << b.quote(s);
        // Ordering by UrunNo settles duplicates: of two products with the same barcode or button,
        // the lower number is taken each time.
        metin = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4 LIMIT 1")
                    .arg(adlar.join(QLatin1String(", ")), b.quote(QStringLiteral("Urunler")), b.quote(sutun),
                         b.quote(QStringLiteral("UrunNo")));
    }
    const QList<HamSatir> satirlar = b.select(metin, {deger}, 1);
    if (satirlar.isEmpty())
        return std::nullopt;
    const HamSatir &r = satirlar.constFirst();
    const Dialect d = b.dialect();
    GirisUrunu u;
    // The positions follow kUrunSutunlari; moving a column there means moving it here too.
    u.UrunNo = r.at(0).toLongLong();
    u.UrunAdi = r.at(1).toString();
    u.BirimSatisFiyati = DegerDonusumu::optionalMoneyFromStore(r.at(2), d);
    u.BirimSatisFiyati2 = DegerDonusumu::optionalMoneyFromStore(r.at(3), d);
    u.GrupAdi = r.at(4).toString();
    u.StoktakiBirimMiktari = DegerDonusumu::optionalMoneyFromStore(r.at(5), d);
    u.BirimAlisFiyati = DegerDonusumu::optionalMoneyFromStore(r.at(6), d);
    u.SeriNumarasi = r.at(7).toString();
    return u;
}

// The whole code is tried first, so a product registered under a full 13-digit barcode wins over
// the scale reading, and `tartili` then stays empty. With `tartili` set and `urun` empty, the code
// had a scale's form but its product is unknown. Whether the product is sold by weight is not
// checked here; the caller asks terazili().
SepetGirisi::Okunan SepetGirisi::barkodOku(const QString &barkod)
{
    Okunan okunan;
    okunan.urun = barkodlaBul(barkod);
    if (okunan.urun)
        return okunan;
    okunan.tartili = parseWeighedBarcode(barkod);
    if (okunan.tartili)
        okunan.urun = barkodlaBul(okunan.tartili->urunKodu);
    return okunan;
}

std::optional<GirisUrunu> SepetGirisi::barkodlaBul(const QString &barkod)
{
    return urunBul(QStringLiteral("SeriNumarasi"), barkod);
}

std::optional<GirisUrunu> SepetGirisi::adlaBul(const QString &ad)
{
    return urunBul(QStringLiteral("UrunAdi"), ad);
}

std::optional<GirisUrunu> SepetGirisi::hizliButonlaBul(const QString &numara)
{
    return urunBul(QStringLiteral("HIZLIBUTON_NO"), numara);
}

std::optional<SepetGirisi::Musteri> SepetGirisi::musteriBul(const QString &ad)
{
    Baglanti &b = m_is;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    Sorgu m(b, QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 = ? ORDER BY %1 LIMIT 1")
                   .arg(q("MusteriNo"), q("AdiSoyadi"), q("BabaAdi"), q("Musteriler")));
    m.bind(ad).exec();
    if (!m.next())
        return std::nullopt;
    // Copied out before the loop below, since next() moves the query off this row.
    const Musteri sonuc{m.integer(0), m.text(1), m.text(2) == QLatin1String("1")};
    while (m.next()) {
    }
    return sonuc;
}

// Exactly one side of the result is filled: `deger` on success, `red` on refusal. A weighed
// product ignores the multiplier text, and any other product ignores the scale's weight.
SepetGirisi::Miktar SepetGirisi::miktarBelirle(const GirisUrunu &urun, const QString &carpanMetni,
                                               std::optional<Quantity> teraziAgirligi)
{
    if (urun.terazili()) {
        // Selling quantity 0 (or an old weight) would hand the goods over unpaid.
        if (!teraziAgirligi || !teraziAgirligi->isPositive())
            return {std::nullopt, TeraziAgirligiYokMesaji};
        return {teraziAgirligi, {}};
    }
    const auto carpan = Texts::parseNumber(carpanMetni);
    // A number that is too large gets its own message, so the cashier is not told that well-formed
    // digits are no number.
    if (!carpan)
        return {std::nullopt, Texts::numberTooLarge(carpanMetni) ? Texts::tooLargeText(carpanMetni)
                                                                 : DegerDonusumu::numberError(carpanMetni)};
    return {Quantity::fromDouble(*carpan), {}};
}

// Uses nothing but its arguments. UrunSatisNo is not set here, so the line does not yet carry the
// key by which the grid finds it.
SepetSatiri SepetGirisi::satirHazirla(const GirisUrunu &urun, qint64 satisNo, int siraNo, bool ikinciFiyat,
                                      Quantity miktar, const QDateTime &eklenme)
{
    SepetSatiri s;
    s.SatisNo = satisNo;
    s.UrunNo = urun.UrunNo;
    s.UrunAdi = urun.UrunAdi;
    s.UrunAciklamasi = Texts::generalDateTime(eklenme);
    s.BirimAdedi = miktar;
    s.BirimSatisFiyati = urun.satisFiyati(ikinciFiyat);
    // A line without a price counts as 0 in the total.
    s.UrunSatisTutari = Sepet::satirTutari(s.BirimSatisFiyati, miktar);
    s.AlisFiyati = urun.BirimAlisFiyati;
    // MasaAdi carries the line's number, which the grid shows under "S.No"; likewise
    // UrunAciklamasi above holds the time of entry.
    s.MasaAdi = QString::number(siraNo);
    s.barkod = urun.SeriNumarasi;
    return s;
}

QStringList SepetGirisi::kayitsizBarkodRaporu(const QString &barkod)
{
    return {QStringLiteral("Hatalı Barkod Okundu !!!"), QString(), QStringLiteral("Okunan Barkod: "), barkod,
            QString()};
}

// remove() edits in place, hence the copy. Only a lower-case "x" is dropped.
QString SepetGirisi::carpanDegeri(const QString &tusBasligi)
{
    QString deger = tusBasligi;
    return deger.remove(QLatin1Char('x'));
}
