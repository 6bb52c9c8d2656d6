/*
 * Checks the sales detail queries of SatisDetayi against a small shop whose figures can be worked
 * out by hand. Test methods build a fresh Dukkan, which fills products, sold lines and stock
 * movements in March 2026, then ask SatisDetayi for daily quantities, group totals, movement
 * summaries or a product card. Results are flattened into string lists, so one comparison covers
 * rows, order and number formatting together. Ranges are given as an optional pair of dates, where
 * no value means all records. The exact-sum rows come from a shared helper and can also run on the
 * server store; the margin text needs no store at all.
 */
#include "backoffice/SatisDetayi.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"
#include "support/KesinCarpimlar.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"

#include <QtTest>

#include <memory>

namespace {

// Group "İÇECEK": 1 Su (buys 3, sells 5), 2 Kola (buys 6, sells 10), 3 Ayran
// (never sold). Product 4 Cips is in "GIDA".
struct Dukkan : TestDeposu
{
    // The tests use Yer::Klasor unless they ask otherwise; grupKesin passes Yer::Sunucu for its
    // server rows.
    explicit Dukkan(Yer yer = Yer::Klasor)
        : TestDeposu(yer)
    {
        // The expected lists below are worked out from these rows, so changing a price, quantity,
        // day or hour here means recalculating them.
        urun(1, "Su", "İÇECEK", "3", "5");
        urun(2, "Kola", "İÇECEK", "6", "10");
        urun(3, "Ayran", "İÇECEK", "2", "4");
        urun(4, "Cips", "GIDA", "4", "7");
        satir(1, "Su", "1", "5", 10, 9);
        // Sold at 23:00, this line must still count for 10 March: 1 + 2 gives that day's 3.
        satir(1, "Su", "2", "10", 10, 23);
        // Hour 0 puts this line exactly on the midnight between 10 and 11 March, so it tests both
        // range ends: it belongs to the 11th. Its charge of 4,50 also differs from the card price
        // of 5, which shows whether turnover uses the amount charged.
        satir(1, "Su", "1", "4,50", 11, 0);
        satir(1, "Su", "3", "15", 13, 12);
        // The name on this line differs from the product card on purpose. The group result must
        // merge it with the next line into one row, "Kola=2,5", so lines belong together by
        // product number and not by the name they were sold under.
        satir(2, "Kola 1L", "1", "10", 10, 9);
        satir(2, "Kola", "1,5", "15", 11, 9);
        satir(4, "Cips", "5", "35", 10, 9);
        hareket(1, 10, "20", "0", "20");
        // A movement of another product, which must stay out of product 1's incoming total of
        // 25,50.
        hareket(2, 10, "100", "0", "100");
        hareket(1, 11, "0", "4", "16");
        hareket(1, 13, "5,5", "0", "21,5");
        // Product 1 alone gets a barcode and a stock figure. Product 2 must stay without stock,
        // because urunBulunur checks that a missing figure is reported as missing.
        Sorgu(b(), "UPDATE Urunler SET SeriNumarasi = '8690001', StoktakiBirimMiktari = ?, BirimSatisFiyati2 = ?, "
                  "marka = 'Pınar', renk = 'Mavi', beden = '1L', model = 'Cam' WHERE UrunNo = 1")
            .bind(tl("21,5")).bind(tl("4,75")).exec();
    }
    // The balance is stored as given and not calculated, so callers must pass figures that follow
    // on: 20, then 20 - 4 = 16, then 16 + 5,5 = 21,5. Movements are dated at midnight, unlike sold
    // lines, which carry an hour.
    void hareket(int urunNo, int gun, const char *giris, const char *cikis, const char *bakiye)
    {
        Sorgu(b(), "INSERT INTO UrunHareketleri (UrunNo, Tarih, Giris, Cikis, Bakiye) VALUES (?, ?, ?, ?, ?)")
            .bind(urunNo).bind(QDateTime(QDate(2026, 3, gun), QTime(0, 0))).bind(tl(giris)).bind(tl(cikis)).bind(tl(bakiye))
            .exec();
    }
    void urun(int no, const char *ad, const char *grup, const char *alis, const char *satis)
    {
        Sorgu(b(), "INSERT INTO Urunler (UrunNo, UrunAdi, GrupAdi, BirimAlisFiyati, BirimSatisFiyati) VALUES (?, ?, ?, ?, ?)")
            .bind(no).bind(QString::fromUtf8(ad)).bind(QString::fromUtf8(grup)).bind(tl(alis)).bind(tl(satis)).exec();
    }
    // The amount is the charge for the whole line, not a unit price: 2 Su are entered with 10, not
    // 5.
    void satir(int urunNo, const char *ad, const char *adet, const char *tutar, int gun, int saat)
    {
        Sorgu(b(), "INSERT INTO SatilanUrunler (UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, SatisTarihi) VALUES (?, ?, ?, ?, ?)")
            .bind(urunNo).bind(QString::fromUtf8(ad)).bind(tl(adet)).bind(tl(tutar))
            .bind(QDateTime(QDate(2026, 3, gun), QTime(saat, 0))).exec();
    }
};

} // namespace

class TestSatisDetayi : public QObject
{
    Q_OBJECT

private slots:
    void gunlukAdetler_data()
    {
        QTest::addColumn<bool>("aralikli");
        QTest::addColumn<QStringList>("beklenen");
        // The 13 March sale is what separates the two rows: it appears without a range and drops
        // out when the range ends on the 11th. 12 March has no sale and gets no entry, not a zero.
        QTest::newRow("all records") << false << QStringList{"10.03.2026=3", "11.03.2026=1", "13.03.2026=3"};
        QTest::newRow("10–11 March, midnight line included") << true << QStringList{"10.03.2026=3", "11.03.2026=1"};
    }
    void gunlukAdetler()
    {
        QFETCH(bool, aralikli);
        QFETCH(QStringList, beklenen);
        Dukkan d;
        // Both ends are whole days and both are included.
        const auto aralik = aralikli ? std::optional(SatisDetayi::Aralik{QDate(2026, 3, 10), QDate(2026, 3, 11)}) : std::nullopt;
        QStringList gunler;
        for (const auto &g : SatisDetayi(d.b()).gunlukAdetler(1, aralik))
            gunler << Texts::date(g.tarih) + QLatin1Char('=') + Texts::number(g.adet.toDouble());
        QCOMPARE(gunler, beklenen);
        // Ayran exists but was never sold, so the list is empty with or without a range.
        QVERIFY(SatisDetayi(d.b()).gunlukAdetler(3, aralik).isEmpty());
    }

    void grup_data()
    {
        QTest::addColumn<QString>("grup");
        QTest::addColumn<bool>("aralikli");
        // Profit is what the lines were charged less today's purchase price
        // times the quantity: Su's 1 that went for 4,50 makes 1,50, not 2,00.
        QTest::addColumn<QStringList>("beklenen"); // rows…, then total quantity, turnover, profit
        // Su: 34,50 charged less 7 × 3 is 13,50. Kola: 25 charged less 2,5 × 6 is 10. Together
        // 59,50 turnover and 23,50 profit. Ayran is in the group but has no sales, so it gets no
        // row, and Cips belongs to another group.
        QTest::newRow("İÇECEK, all records")
            << "İÇECEK" << false << QStringList{"Su=7", "Kola=2,5", "9,5", "59,50", "23,50"};
        // Su makes 4,50 - 3 = 1,50 and Kola 15 - 1,5 × 6 = 6, hence 7,50. The Su line sits at
        // 00:00 on the first day of the range, so the lower end must be inclusive.
        QTest::newRow("İÇECEK, 11 March") << "İÇECEK" << true << QStringList{"Su=1", "Kola=1,5", "2,5", "19,50", "7,50"};
        // No product carries this group name; the result is then just zero totals with no rows
        // before them.
        QTest::newRow("group without sales") << "TEMİZLİK" << false << QStringList{"0", "0,00", "0,00"};
    }
    void grup()
    {
        QFETCH(QString, grup);
        QFETCH(bool, aralikli);
        QFETCH(QStringList, beklenen);
        Dukkan d;
        const auto aralik = aralikli ? std::optional(SatisDetayi::Aralik{QDate(2026, 3, 11), QDate(2026, 3, 11)}) : std::nullopt;
        const auto r = SatisDetayi(d.b()).grup(grup, aralik);
        QStringList out;
        for (const auto &s : r.satirlar)
            out << s.urunAdi + QLatin1Char('=') + Texts::number(s.adet.toDouble());
        // Quantities go through Texts::number and drop needless decimals ("9,5"), while money
        // keeps two ("59,50"); the expected lists depend on that difference.
        out << Texts::number(r.toplamAdet.toDouble()) << r.ciro.toText() << r.kar.toText();
        QCOMPARE(out, beklenen);
    }

    // A group's quantity and profit (charged nothing, bought at the
    // price) are the exact sum and less the product, on either store.
    void grupKesin_data()
    {
        // The helper adds the columns as well as the rows, so the names fetched in grupKesin must
        // match the ones it declares.
        kesinCarpimSatirlari();
    }
    void grupKesin()
    {
        QFETCH(QStringList, adetler);
        QFETCH(QString, fiyat);
        QFETCH(QString, adet);
        QFETCH(QString, tutar);
        QFETCH(bool, sunucuda);
        // This has to come before the fixture, which would otherwise be built on a server that is
        // not there. A missing server fails the row instead of skipping it.
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        Dukkan d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
        // The product gets a group of its own, so the fixture's sales cannot mix into the totals.
        // The purchase price is the factor under test.
        d.urun(5, "Tartılı", "TARTI", fiyat.toUtf8().constData(), "0");
        for (const QString &a : adetler)
            d.satir(5, "Tartılı", a.toUtf8().constData(), "0", 10, 9);
        const auto r = SatisDetayi(d.b()).grup(QStringLiteral("TARTI"), std::nullopt);
        QCOMPARE(r.toplamAdet.toText(), adet);
        // The lines are charged 0, so profit is the negated cost: 2 units bought at 3 would give
        // "-6,00". The texts are compared, so a rounding difference in the last digit shows up.
        QCOMPARE(r.kar.toText(), "-" + tutar);
        // However many lines were inserted, they must fold into a single product row holding the
        // full quantity.
        QCOMPARE(r.satirlar.size(), 1);
        QCOMPARE(r.satirlar.first().adet.toText(), adet);
    }

    void hareketOzeti_data()
    {
        QTest::addColumn<int>("urunNo");
        QTest::addColumn<QDate>("ilk"); // invalid: all records
        QTest::addColumn<QDate>("son");
        QTest::addColumn<QStringList>("beklenen"); // sold, charged, in, out, then the movements
        // Sold 1 + 2 + 1 + 3 = 7 for 34,50; incoming 20 + 5,50 = 25,50; outgoing 4. Sales and
        // movements are summed from separate tables, so 7 sold beside 4 out is expected here.
        QTest::newRow("all records") << 1 << QDate() << QDate()
                                     << QStringList{"7,00", "34,50", "25,50", "4,00", "10.03.2026 20,00 0,00 20,00",
                                                    "11.03.2026 0,00 4,00 16,00", "13.03.2026 5,50 0,00 21,50"};
        // The sale and the movement of the 13th both fall away: 4 sold for 5 + 10 + 4,50 = 19,50,
        // and 20 in.
        QTest::newRow("10–11 March") << 1 << QDate(2026, 3, 10) << QDate(2026, 3, 11)
                                     << QStringList{"4,00", "19,50", "20,00", "4,00", "10.03.2026 20,00 0,00 20,00",
                                                    "11.03.2026 0,00 4,00 16,00"};
        QTest::newRow("one day, no movement") << 1 << QDate(2026, 3, 12) << QDate(2026, 3, 12)
                                              << QStringList{"0,00", "0,00", "0,00", "0,00"};
        QTest::newRow("never sold, never moved") << 3 << QDate() << QDate() << QStringList{"0,00", "0,00", "0,00", "0,00"};
    }
    void hareketOzeti()
    {
        QFETCH(int, urunNo);
        QFETCH(QDate, ilk);
        QFETCH(QDate, son);
        QFETCH(QStringList, beklenen);
        Dukkan d;
        // The first date alone decides whether there is a range; the second is ignored when the
        // first is invalid.
        const auto aralik = ilk.isValid() ? std::optional(SatisDetayi::Aralik{ilk, son}) : std::nullopt;
        const SatisDetayi detay(d.b());
        const auto o = detay.hareketOzeti(urunNo, aralik);
        // The summary and the movement list come from two calls, and both must be given the same
        // range for the list to explain the totals.
        QStringList out{o.satilanAdet.toText(), o.ciro.toText(), o.giris.toText(), o.cikis.toText()};
        for (const auto &h : detay.stokHareketleri(urunNo, aralik))
            out << QStringList{Texts::date(h.tarih), h.giris.toText(), h.cikis.toText(), h.bakiye.toText()}.join(' ');
        QCOMPARE(out, beklenen);
    }

    void urunBulunur()
    {
        Dukkan d;
        const SatisDetayi detay(d.b());
        const auto u = detay.barkodlaBul(QStringLiteral("8690001"));
        // Stops the test here if nothing was found, since the lines below dereference the result.
        QVERIFY(u);
        QCOMPARE(u->urunNo, 1);
        QCOMPARE(u->urunAdi, QStringLiteral("Su"));
        QCOMPARE(u->stok->toText(), QStringLiteral("21,50"));
        QCOMPARE(u->ikinciFiyat.toText(), QStringLiteral("4,75"));
        QCOMPARE((QStringList{u->marka, u->renk, u->beden, u->model}), (QStringList{"Pınar", "Mavi", "1L", "Cam"}));
        QCOMPARE(u->alisFiyati.toText(), QStringLiteral("3,00"));
        QCOMPARE(u->satisFiyati.toText(), QStringLiteral("5,00"));
        QVERIFY(!detay.barkodlaBul(QStringLiteral("999")));
        // A product without a stock figure has none, not 0.
        QVERIFY(!detay.numarayla(2)->stok);
        QVERIFY(!detay.numarayla(99));
    }

    void karOrani_data()
    {
        QTest::addColumn<QString>("alis");
        QTest::addColumn<QString>("satis");
        QTest::addColumn<QString>("beklenen");
        // The margin is taken on the purchase price: (5 - 3) / 3 is 66,6%. On the selling price it
        // would be 40%.
        QTest::newRow("66,6% truncated") << "3" << "5" << "66%";
        // (2 - 3) / 3 is -33,3%; rounding down instead of toward zero would give -34%.
        QTest::newRow("loss truncated toward zero") << "3" << "2" << "-33%";
        // A zero purchase price leaves nothing to divide by, so a dash is shown in place of a
        // percentage.
        QTest::newRow("no purchase price") << "0" << "5" << "—";
        QTest::newRow("equal prices") << "4,25" << "4,25" << "0%";
    }
    void karOrani()
    {
        QFETCH(QString, alis);
        QFETCH(QString, satis);
        QFETCH(QString, beklenen);
        // The parse results are dereferenced unchecked, so the data rows must hold valid amounts.
        QCOMPARE(SatisDetayi::karOraniMetni(*Money::parse(alis), *Money::parse(satis)), beklenen);
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included below for its
// slots to be found.
VELD_TEST_GUILESS(TestSatisDetayi)
#include "tst_satisdetayi.moc"
