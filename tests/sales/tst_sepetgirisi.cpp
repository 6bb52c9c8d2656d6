/*
 * Checks the logic behind cart entry without a window: a scanned code or typed name is looked up
 * through SepetGirisi, miktarBelirle settles the quantity, satirHazirla turns product, quantity
 * and price into a line, and Sepet writes that line to the store and reprices it when a cell is
 * typed over. Lookups run on the store's baglanti and the cart on baglanti2. A test that opens a
 * store builds its TestEnv first and fills the store itself. Money and Quantity count in
 * ten-thousandths, so fromUnits(25000) is 2,5.
 */
#include "GirisTestDeposu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"
#include "sales/TeraziAgirligi.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

// QtTest runs each private slot as a test, except that a slot ending in _data only fills the rows
// for the slot of the same name. The two names must change together, or the QFETCH calls find no
// data.
class TestSepetGirisi : public QObject
{
    Q_OBJECT

private slots:
    void weighedBarcode_data();
    void weighedBarcode();
    void findsByBarcodeAndByExactName();
    void readsAScannedCode_data();
    void readsAScannedCode();
    void findsAProductOnTheServer();
    void typedTextIsFoundLiterally_data();
    void typedTextIsFoundLiterally();
    void findsCustomersAndTheirBlacklistMark();
    void quantity_data();
    void quantity();
    void lineTakesTheModesPriceAndKeepsAnEmptyPriceEmpty();
    void writesTheLineIntoTheCart();
    void typedCellsRepriceTheLine_data();
    void typedCellsRepriceTheLine();
    void scaleWeightMustBeValidAndRecent();
};

// In the accepted rows the first seven digits are the product code, the next five the weight in
// grams, and the thirteenth belongs to neither: 2000123 01250 5 is product 2000123 at 1250 g, so
// 1,25 kg.
void TestSepetGirisi::weighedBarcode_data()
{
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<bool>("gecerli");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<double>("kilogram");

    QTest::newRow("1,25 kg") << "2000123012505" << true << "2000123" << 1.25;
    QTest::newRow("5 g") << "2712345000059" << true << "2712345" << 0.005;
    QTest::newRow("99,999 kg") << "2712345999999" << true << "2712345" << 99.999;
    // The refused rows each break a condition: thirteen characters, a leading 2, digits
    // throughout. In the row with a letter, a capital O stands in place of a zero.
    QTest::newRow("12 digits") << "200012301250" << false << "" << 0.0;
    QTest::newRow("14 digits") << "20001230125050" << false << "" << 0.0;
    QTest::newRow("starts with 3") << "3000123012505" << false << "" << 0.0;
    QTest::newRow("a letter") << "2000123O12505" << false << "" << 0.0;
    QTest::newRow("empty") << "" << false << "" << 0.0;
}

void TestSepetGirisi::weighedBarcode()
{
    QFETCH(QString, barkod);
    QFETCH(bool, gecerli);
    const auto b = parseWeighedBarcode(barkod);
    QCOMPARE(b.has_value(), gecerli);
    if (gecerli) {
        QTEST(b->urunKodu, "kod");
        QFETCH(double, kilogram);
        QCOMPARE(b->kilogram, Quantity::fromDouble(kilogram));
    }
}

// A scanned code names the product of that barcode first; a scale's code of
// no product names the product of its first seven digits, with its weight.
void TestSepetGirisi::readsAScannedCode_data()
{
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<bool>("tartili");
    QTest::newRow("a product's barcode") << "8690001" << "ELMA" << false;
    QTest::newRow("a scale's code") << "2000123012505" << "PEYNİR" << true;
    // This code would also parse as product 2000123 with 99,999 kg, but a product carries all
    // thirteen digits as its barcode, so the full match wins and no weight is returned.
    QTest::newRow("a scale's code that is a barcode") << "2000123999999" << "ETİKETLİ" << false;
    // The code still reads as a weight although no product has 2999999: the caller gets an empty
    // product with tartili set and can tell this from an unknown ordinary barcode.
    QTest::newRow("a scale's code of no product") << "2999999012505" << "" << true;
    QTest::newRow("no product") << "869000" << "" << false;
}

void TestSepetGirisi::readsAScannedCode()
{
    QFETCH(QString, barkod);
    QFETCH(QString, urun);
    QFETCH(bool, tartili);
    TestEnv env;
    GirisTestDeposu depo;
    depo.urunEkle(QStringLiteral("ELMA"), QStringLiteral("8690001"), Money::fromWhole(3));
    depo.urunEkle(QStringLiteral("PEYNİR"), QStringLiteral("2000123"), Money::fromWhole(90));
    depo.urunEkle(QStringLiteral("ETİKETLİ"), QStringLiteral("2000123999999"), Money::fromWhole(4));
    SepetGirisi giris(depo.baglanti);
    const SepetGirisi::Okunan okunan = giris.barkodOku(barkod);
    QCOMPARE(okunan.urun ? okunan.urun->UrunAdi : QString(), urun);
    QCOMPARE(bool(okunan.tartili), tartili);
    if (tartili)
        QCOMPARE(okunan.tartili->kilogram, Quantity::fromDouble(1.25));
}

void TestSepetGirisi::findsByBarcodeAndByExactName()
{
    TestEnv env;
    GirisTestDeposu depo;
    depo.urunEkle(QStringLiteral("ELMA"), QStringLiteral("8690001"), Money::fromWhole(3), std::nullopt,
                  QStringLiteral("GENEL"), Money::fromUnits(25000));
    const auto ikinci = depo.urunEkle(QStringLiteral("ÇAY"), QStringLiteral("8690002"), Money::fromWhole(5));
    depo.urunEkle(QStringLiteral("ÇAY"), QStringLiteral("8690003"), Money::fromWhole(7));
    SepetGirisi giris(depo.baglanti);

    const auto elma = giris.barkodlaBul(QStringLiteral("8690001"));
    QVERIFY(elma);
    QCOMPARE(elma->UrunAdi, QStringLiteral("ELMA"));
    QCOMPARE(elma->BirimSatisFiyati, std::optional<Money>(Money::fromWhole(3)));
    // A missing second price stays an empty optional in the product and becomes 0,00 only in its
    // text, so code that computes with it can still tell none from zero.
    QVERIFY(!elma->BirimSatisFiyati2);
    QCOMPARE(elma->stokMetni(), QStringLiteral("2,5"));
    QCOMPARE(elma->ikinciFiyatMetni(), QStringLiteral("0,00"));
    QVERIFY(!giris.barkodlaBul(QStringLiteral("869000")));
    QVERIFY(!giris.barkodlaBul(QString(200, QLatin1Char('9'))));

    // The first product of that name, and the name compared as the shop types it.
    const auto cay = giris.adlaBul(QStringLiteral("çay"));
    QVERIFY(cay);
    // Of the two products named ÇAY the one entered first is returned, with barcode 8690002 and
    // not 8690003.
    QCOMPARE(cay->UrunNo, ikinci);
    QCOMPARE(cay->SeriNumarasi, QStringLiteral("8690002"));
    QVERIFY(!giris.adlaBul(QStringLiteral("ÇA")));
}

// The lookup reads the server's column types (numeric money, text) as the
// file's: prices, an empty second price and the stock text come out alike.
void TestSepetGirisi::findsAProductOnTheServer()
{
    // Without a server the test fails with the reason instead of being skipped, so a run that
    // never reached the server cannot pass.
    if (!SunucuDeposu::available())
        QFAIL(qPrintable(SunucuDeposu::missingReason()));
    TestEnv env;
    SunucuDeposu sunucu;
    Baglanti b(QStringLiteral("baglanti"));
    // The connection must be open before the insert; sunucu is declared earlier, so it outlives b.
    b.openUri(sunucu.uri());
    // BirimSatisFiyati2 is left out of the insert, and the lookup has to report it as an empty
    // price rather than as zero.
    Sorgu::insert(b, QStringLiteral("Urunler"),
                  {{"UrunAdi", QStringLiteral("ŞEKER 1 KG")},
                   {"SeriNumarasi", QStringLiteral("8690009")},
                   {"BirimSatisFiyati", QVariant::fromValue(Money::fromUnits(325000))},
                   {"BirimAlisFiyati", QVariant::fromValue(Money::fromWhole(25))},
                   {"StoktakiBirimMiktari", QVariant::fromValue(Money::fromUnits(25000))},
                   {"GrupAdi", QStringLiteral("GENEL")}})
        .exec();
    SepetGirisi giris(b);
    const auto urun = giris.barkodlaBul(QStringLiteral("8690009"));
    QVERIFY(urun);
    QVERIFY(urun->UrunNo > 0);
    QCOMPARE(urun->UrunAdi, QStringLiteral("ŞEKER 1 KG"));
    QCOMPARE(urun->BirimSatisFiyati, std::optional<Money>(Money::fromUnits(325000)));
    QVERIFY(!urun->BirimSatisFiyati2);
    QCOMPARE(urun->BirimAlisFiyati, std::optional<Money>(Money::fromWhole(25)));
    QCOMPARE(urun->stokMetni(), QStringLiteral("2,5"));
    QCOMPARE(urun->SeriNumarasi, QStringLiteral("8690009"));
    QVERIFY(!giris.barkodlaBul(QStringLiteral("869000")));
}

void TestSepetGirisi::typedTextIsFoundLiterally_data()
{
    QTest::addColumn<QString>("aranan");
    QTest::addColumn<QString>("bulunan");

    QTest::newRow("quote") << "KIZ'IN ÇİKOLATASI" << "KIZ'IN ÇİKOLATASI";
    QTest::newRow("percent") << "%50 İNDİRİMLİ" << "%50 İNDİRİMLİ";
    // Taken as a LIKE pattern, % would match every name and A_B would match AXB; both must find
    // nothing.
    QTest::newRow("percent alone") << "%" << "";
    QTest::newRow("underscore") << "A_B" << "";
    // Pasted into the SQL text, this would close the string and make the condition true; it has to
    // be compared as a plain name.
    QTest::newRow("sql") << "' OR '1'='1" << "";
}

void TestSepetGirisi::typedTextIsFoundLiterally()
{
    QFETCH(QString, aranan);
    QFETCH(QString, bulunan);
    TestEnv env;
    GirisTestDeposu depo;
    depo.urunEkle(QStringLiteral("KIZ'IN ÇİKOLATASI"), QStringLiteral("1"), Money::fromWhole(1));
    depo.urunEkle(QStringLiteral("%50 İNDİRİMLİ"), QStringLiteral("2"), Money::fromWhole(1));
    depo.urunEkle(QStringLiteral("AXB"), QStringLiteral("3"), Money::fromWhole(1));
    depo.musteriEkle(QStringLiteral("KIZ'IN ÇİKOLATASI"));
    SepetGirisi giris(depo.baglanti);

    const auto urun = giris.adlaBul(aranan);
    QCOMPARE(urun ? urun->UrunAdi : QString(), bulunan);
    const auto musteri = giris.musteriBul(aranan);
    QCOMPARE(musteri.has_value(), aranan.startsWith(QLatin1String("KIZ")));
}

void TestSepetGirisi::findsCustomersAndTheirBlacklistMark()
{
    TestEnv env;
    GirisTestDeposu depo;
    // The three customers carry the mark 0, the mark 1 and no mark at all; only 1 blacklists, and
    // a missing mark counts as not listed.
    const auto ali = depo.musteriEkle(QStringLiteral("ALİ VELİ"), QStringLiteral("0"));
    depo.musteriEkle(QStringLiteral("KARA LİSTE"), QStringLiteral("1"));
    depo.musteriEkle(QStringLiteral("BOŞ"));
    SepetGirisi giris(depo.baglanti);

    const auto a = giris.musteriBul(QStringLiteral("ali veli"));
    QVERIFY(a);
    QCOMPARE(a->MusteriNo, ali);
    QCOMPARE(a->AdiSoyadi, QStringLiteral("ALİ VELİ"));
    QVERIFY(!a->karaListede);
    QVERIFY(giris.musteriBul(QStringLiteral("KARA LİSTE"))->karaListede);
    QVERIFY(!giris.musteriBul(QStringLiteral("BOŞ"))->karaListede);
    QVERIFY(!giris.musteriBul(QStringLiteral("A")));
}

void TestSepetGirisi::quantity_data()
{
    QTest::addColumn<QString>("grup");
    QTest::addColumn<QString>("carpan");
    QTest::addColumn<double>("terazi"); // below zero: no valid weight
    QTest::addColumn<double>("miktar"); // -1: refused for want of a weight; -2: refused as too large

    const QString terazili = SepetGirisi::TeraziliGrup;
    QTest::newRow("multiplier 1") << "GENEL" << "1" << -1.0 << 1.0;
    // Outside the weighed group the scale is ignored: with 2 kg on it the multiplier 5 still gives
    // 5. The next row is the reverse, where 0,75 from the scale counts and the multiplier 5 does
    // not.
    QTest::newRow("multiplier 5") << "GENEL" << "5" << 2.0 << 5.0;
    QTest::newRow("weighed by the scale") << terazili << "5" << 0.75 << 0.75;
    QTest::newRow("weighed, no scale") << terazili << "1" << -1.0 << -1.0;
    // An empty scale reports 0, which is refused like a missing weight; otherwise a line of
    // quantity 0 would be sold.
    QTest::newRow("weighed, empty scale") << terazili << "1" << 0.0 << -1.0;
    // Twelve digits are still taken, 999999999999; one more, 1000000000000, is refused, and so are
    // larger numbers whether written with an exponent or in full.
    QTest::newRow("multiplier of twelve digits") << "GENEL" << "999999999999" << -1.0 << 999999999999.0;
    QTest::newRow("multiplier 1e300") << "GENEL" << "1e300" << -1.0 << -2.0;
    QTest::newRow("multiplier of twenty nines") << "GENEL" << "99999999999999999999" << -1.0 << -2.0;
    QTest::newRow("multiplier of thirteen digits") << "GENEL" << "1000000000000" << -1.0 << -2.0;
}

void TestSepetGirisi::quantity()
{
    QFETCH(QString, grup);
    QFETCH(QString, carpan);
    QFETCH(double, terazi);
    QFETCH(double, miktar);
    GirisUrunu urun;
    urun.GrupAdi = grup;
    const auto m = SepetGirisi::miktarBelirle(urun, carpan, terazi < 0 ? std::nullopt : std::optional(Quantity::fromDouble(terazi)));
    // -2 has to be tested before the general negative case, or the too-large rows would be checked
    // against the missing-weight message.
    if (miktar == -2.0) {
        QVERIFY(!m.deger);
        QCOMPARE(m.red, Texts::tooLargeText(carpan));
    } else if (miktar < 0) {
        QVERIFY(!m.deger);
        QCOMPARE(m.red, SepetGirisi::TeraziAgirligiYokMesaji);
    } else {
        QCOMPARE(m.deger, std::optional(Quantity::fromDouble(miktar)));
        QVERIFY(m.red.isEmpty());
    }
}

void TestSepetGirisi::lineTakesTheModesPriceAndKeepsAnEmptyPriceEmpty()
{
    GirisUrunu u;
    u.UrunNo = 7;
    u.UrunAdi = QStringLiteral("PEYNİR");
    u.BirimSatisFiyati = Money::fromUnits(125000);
    u.BirimAlisFiyati = Money::fromWhole(9);
    u.SeriNumarasi = QStringLiteral("2000123");
    const QDateTime an(QDate(2026, 12, 14), QTime(9, 5, 30));

    // The third argument, the line's place in the receipt, ends up as text in MasaAdi; the fourth
    // picks the second price.
    const SepetSatiri s = SepetGirisi::satirHazirla(u, 7000004, 3, false, Quantity::fromUnits(12500), an);
    QCOMPARE(s.SatisNo, 7000004);
    QCOMPARE(s.MasaAdi, QStringLiteral("3"));
    QCOMPARE(s.UrunAciklamasi, QStringLiteral("14.12.2026 09:05"));
    QCOMPARE(s.BirimSatisFiyati, std::optional<Money>(Money::fromUnits(125000)));
    // 12,50 × 1,25 = 15,625: half a kuruş goes up.
    QCOMPARE(s.UrunSatisTutari, Money::fromUnits(156300));
    QCOMPARE(s.AlisFiyati, std::optional<Money>(Money::fromWhole(9)));
    QCOMPARE(s.barkod, QStringLiteral("2000123"));

    // Second-price mode with no second price: no unit price, total 0.
    const SepetSatiri iki = SepetGirisi::satirHazirla(u, 7000004, 4, true, Quantity::fromWhole(2), an);
    QVERIFY(!iki.BirimSatisFiyati);
    QCOMPARE(iki.UrunSatisTutari, Money());
}

void TestSepetGirisi::writesTheLineIntoTheCart()
{
    TestEnv env;
    GirisTestDeposu depo;
    Sepet sepet(depo.baglanti2);
    SepetSatiri s;
    s.SatisNo = 7000001;
    s.UrunNo = 12;
    s.UrunAdi = QStringLiteral("KIZ'IN ÇİKOLATASI");
    s.UrunAciklamasi = QStringLiteral("14.12.2026 09:05");
    // satirHazirla would round 0,333 × 12,50 = 4,1625 to a whole kuruş; ekle stores the total it
    // is handed, so 41625 units must come back unchanged.
    s.BirimAdedi = Quantity::fromUnits(3330);
    s.BirimSatisFiyati = Money::fromUnits(125000);
    s.UrunSatisTutari = Money::fromUnits(41625);
    s.MasaAdi = QStringLiteral("1");
    s.barkod = QStringLiteral("8690001");
    const qint64 birinci = sepet.ekle(s);
    // The second line reuses s with no price and total 0, so that null and zero are both read back
    // from the same table.
    s.BirimSatisFiyati.reset();
    s.UrunSatisTutari = Money();
    QVERIFY(sepet.ekle(s) > birinci);

    // The cart keeps what it wrote, and reads the same back from the store.
    const QList<SepetSatiri> yazilan = sepet.satirlar();
    sepet.yenile();
    QCOMPARE(sepet.satirlar().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const SepetSatiri &a = yazilan.at(i);
        const SepetSatiri &b = sepet.satirlar().at(i);
        QCOMPARE(b.UrunSatisNo, a.UrunSatisNo);
        QCOMPARE(b.UrunAdi, a.UrunAdi);
        QCOMPARE(b.BirimAdedi, a.BirimAdedi);
        QCOMPARE(b.BirimSatisFiyati, a.BirimSatisFiyati);
        QCOMPARE(b.UrunSatisTutari, a.UrunSatisTutari);
        QCOMPARE(b.AlisFiyati, a.AlisFiyati);
        QCOMPARE(b.MasaAdi, a.MasaAdi);
        QCOMPARE(b.barkod, a.barkod);
    }
    QCOMPARE(sepet.satirSayisi(), 2);
    QCOMPARE(sepet.toplam(), Money::fromUnits(41625));

    // Read by plain SQL, past Sepet, so an error that Sepet made alike in writing and in reading
    // would still show.
    Sorgu q(depo.baglanti2, QStringLiteral("SELECT SatisNo, UrunNo, UrunAdi, UrunAciklamasi, BirimAdedi, "
                                           "BirimSatisFiyati, UrunSatisTutari, AlisFiyati, MasaAdi, barkod, "
                                           "Kazanc, MusteriAdi FROM GeciciSatilanUrunler ORDER BY UrunSatisNo"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.integer(0), 7000001);
    QCOMPARE(q.integer(1), 12);
    QCOMPARE(q.text(2), QStringLiteral("KIZ'IN ÇİKOLATASI"));
    QCOMPARE(q.text(3), QStringLiteral("14.12.2026 09:05"));
    QCOMPARE(q.number(4), 0.333);
    QCOMPARE(q.money(5), Money::fromUnits(125000));
    QCOMPARE(q.money(6), Money::fromUnits(41625));
    // AlisFiyati was not set on the line; it is stored as null, as are Kazanc and MusteriAdi
    // below, not as zero or empty text.
    QVERIFY(q.value(7).isNull());
    QCOMPARE(q.text(8), QStringLiteral("1"));
    QCOMPARE(q.text(9), QStringLiteral("8690001"));
    QVERIFY(q.value(10).isNull());
    QVERIFY(q.value(11).isNull());
    QVERIFY(q.next());
    QVERIFY(q.value(5).isNull());
    QCOMPARE(q.money(6), Money());
}

void TestSepetGirisi::typedCellsRepriceTheLine_data()
{
    QTest::addColumn<int>("alan");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("kabul");
    QTest::addColumn<qint64>("tutar"); // ten-thousandths

    const int ad = int(Sepet::SatirAlani::UrunAdi);
    const int miktar = int(Sepet::SatirAlani::BirimAdedi);
    const int fiyat = int(Sepet::SatirAlani::BirimSatisFiyati);
    // tutar is the line's total after the edit of 1 × 3,00; refused rows keep 30000, and so does a
    // change of name.
    QTest::newRow("quantity 3") << miktar << "3" << true << qint64(90000);
    QTest::newRow("quantity 0,333: 0,999 is a kuruş") << miktar << "0,333" << true << qint64(10000);
    QTest::newRow("quantity emptied") << miktar << "" << true << qint64(0);
    QTest::newRow("quantity in words") << miktar << "üç" << false << qint64(30000);
    QTest::newRow("price 12,50") << fiyat << "12,50" << true << qint64(125000);
    // The comma is the decimal sign. A dot is refused even as a thousands separator, so 12.50
    // cannot be taken for another amount.
    QTest::newRow("price with a dot") << fiyat << "12.50" << false << qint64(30000);
    QTest::newRow("price with thousands") << fiyat << "1.250,00" << false << qint64(30000);
    QTest::newRow("name with a quote") << ad << "O'NUN ÇAYI" << true << qint64(30000);
    QTest::newRow("name too long") << ad << QString(51, QLatin1Char('A')) << false << qint64(30000);
    QTest::newRow("quantity 1e300") << miktar << "1e300" << false << qint64(30000);
    QTest::newRow("quantity of twenty nines") << miktar << "99999999999999999999" << false << qint64(30000);
    QTest::newRow("quantity of thirteen digits") << miktar << "1000000000000" << false << qint64(30000);
    QTest::newRow("quantity -1e300") << miktar << "-1e300" << false << qint64(30000);
    // Twelve digits are still taken: 999999999999 × 3,00 = 2999999999997,00, which is
    // 29999999999970000 units and well inside qint64.
    QTest::newRow("quantity of twelve digits") << miktar << "999999999999" << true << qint64(29999999999970000);
    QTest::newRow("price of twelve digits") << fiyat << "999999999999,99" << true << qint64(9999999999999900);
    QTest::newRow("price of thirteen digits") << fiyat << "1000000000000" << false << qint64(30000);
    QTest::newRow("price 1e300") << fiyat << "1e300" << false << qint64(30000);
}

void TestSepetGirisi::typedCellsRepriceTheLine()
{
    QFETCH(int, alan);
    QFETCH(QString, metin);
    QFETCH(bool, kabul);
    QFETCH(qint64, tutar);
    TestEnv env;
    GirisTestDeposu depo;
    Sepet sepet(depo.baglanti2);
    GirisUrunu u;
    u.UrunAdi = QStringLiteral("ÇAY");
    u.BirimSatisFiyati = Money::fromWhole(3);
    const qint64 no = sepet.ekle(SepetGirisi::satirHazirla(u, 7000001, 1, false, Quantity::fromWhole(1), QDateTime::currentDateTime()));

    // Each call runs a new query, so it shows what the store holds now and not what Sepet keeps in
    // memory.
    const auto oku = [&] {
        Sorgu q(depo.baglanti2, QStringLiteral("SELECT UrunSatisTutari, UrunAdi FROM GeciciSatilanUrunler"));
        q.exec();
        q.next();
        return std::pair{q.money(0), q.text(1)};
    };
    // A refused edit must throw and leave both total and name in the store as they were, so
    // nothing is half written.
    if (!kabul) {
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, sepet.satirDuzenle(no, Sepet::SatirAlani(alan), metin));
        QCOMPARE(oku(), std::pair(Money::fromWhole(3), QStringLiteral("ÇAY")));
        return;
    }
    const auto d = sepet.satirDuzenle(no, Sepet::SatirAlani(alan), metin);
    // satirDuzenle returns the total before and after the edit, and the store must agree with the
    // second.
    QCOMPARE(d.eskiTutar, Money::fromWhole(3));
    QCOMPARE(d.yeniTutar, Money::fromUnits(tutar));
    QCOMPARE(oku().first, Money::fromUnits(tutar));
    if (alan == int(Sepet::SatirAlani::UrunAdi))
        QCOMPARE(oku().second, metin);
}

void TestSepetGirisi::scaleWeightMustBeValidAndRecent()
{
    const QDateTime t0(QDate(2026, 12, 14), QTime(9, 0, 0));
    TeraziAgirligi a;
    QVERIFY(!a.gecerliAgirlik(t0));
    a.kaydet(1.25, t0);
    QCOMPARE(a.gecerliAgirlik(t0.addMSecs(500)), std::optional(Quantity::fromUnits(12500)));
    // The limit itself still counts as recent; one millisecond more does not.
    QCOMPARE(a.gecerliAgirlik(t0.addMSecs(TeraziAgirligi::VarsayilanGecerlilikMs)), std::optional(Quantity::fromUnits(12500)));
    QVERIFY(!a.gecerliAgirlik(t0.addMSecs(TeraziAgirligi::VarsayilanGecerlilikMs + 1)));
    // A reading dated later than the moment asked about, as after the clock was set back, is
    // refused too.
    QVERIFY(!a.gecerliAgirlik(t0.addSecs(-5)));
    // Each kaydet replaces the reading before it: after a 0 or NaN the earlier 1,25 must not come
    // back.
    a.kaydet(0.0, t0);
    QVERIFY(!a.gecerliAgirlik(t0));
    a.kaydet(std::numeric_limits<double>::quiet_NaN(), t0);
    QVERIFY(!a.gecerliAgirlik(t0));
    // 2,0 kg would be valid at t0, so the empty answer can only come from temizle.
    a.kaydet(2.0, t0);
    a.temizle();
    QVERIFY(!a.gecerliAgirlik(t0));
}

VELD_TEST_GUILESS(TestSepetGirisi)
#include "tst_sepetgirisi.moc"
