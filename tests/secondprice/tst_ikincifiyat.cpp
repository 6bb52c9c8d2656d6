/*
 * Checks how IkinciFiyat::sepetiFiyatla reprices a cart with the first or the second price of its
 * products. A test adds products through GirisTestDeposu, puts cart lines in with Ortam::satir,
 * runs the repricing and reads the lines back with Ortam::oku. The returned total is compared as
 * well as the stored prices and amounts. Products are looked up through baglanti, while the cart
 * lines are behind baglanti2.
 */
#include "sales/GirisTestDeposu.h"

#include "platform/store/Sorgu.h"
#include "secondprice/IkinciFiyat.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

namespace {

struct Ortam
{
    // Takes the amount as given instead of working it out, so a test can store a stale one. The
    // returned number is the UrunSatisNo that oku() expects.
    qlonglong satir(qlonglong urunNo, double miktar, const std::optional<Money> &fiyat, Money tutar)
    {
        Sorgu q(depo.baglanti2, QStringLiteral("INSERT INTO GeciciSatilanUrunler (UrunNo, UrunAdi, BirimAdedi, "
                                               "BirimSatisFiyati, UrunSatisTutari, MasaAdi) VALUES (?, 'X', ?, ?, ?, '1')"));
        q.bind(urunNo).bind(miktar).bind(GirisTestDeposu::para(fiyat)).bind(tutar).exec();
        return q.lastInsertId();
    }
    // The price comes back as a QVariant so that a line without a price (null) can be told from a
    // line priced at zero.
    std::pair<QVariant, Money> oku(qlonglong satirNo)
    {
        Sorgu q(depo.baglanti2, QStringLiteral("SELECT BirimSatisFiyati, UrunSatisTutari FROM GeciciSatilanUrunler "
                                               "WHERE UrunSatisNo = ?"));
        q.bind(satirNo).exec();
        q.next();
        return {q.isNull(0) ? QVariant() : QVariant::fromValue(q.money(0)), q.money(1)};
    }
    TestEnv env;
    GirisTestDeposu depo;
};

// Counts in ten-thousandths: u(5) is 0,0005, u(3333) is 0,3333 and u(10000) is 1,00.
Money u(qint64 onBinde)
{
    return Money::fromUnits(onBinde);
}

} // namespace

class TestIkinciFiyat : public QObject
{
    Q_OBJECT

private slots:
    void bosSepet()
    {
        // An empty cart gives no total at all, which is not the same as a total of zero.
        Ortam o;
        QCOMPARE(IkinciFiyat::sepetiFiyatla(o.depo.baglanti2, o.depo.baglanti, true), std::nullopt);
    }

    // Each product line: active price × quantity to a whole kuruş, half away from zero.
    void yenidenFiyatlama_data()
    {
        QTest::addColumn<bool>("ikinci");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<Money>("tutar");
        // First price 0,0005, second 0,3333: amounts just beside a kuruş.
        QTest::newRow("second, 0,49995 up to 0,50") << true << 1.5 << u(5000);  // 0,3333 × 1,5
        QTest::newRow("second, 0,9999 up to 1,00") << true << 3.0 << u(10000);  // 0,3333 × 3
        QTest::newRow("first, 0,00025 down to 0") << false << 0.5 << u(0);      // 0,0005 × 0,5
        QTest::newRow("first, 0,0075 up to 0,01") << false << 15.0 << u(100);   // 0,0005 × 15
    }
    void yenidenFiyatlama()
    {
        QFETCH(bool, ikinci);
        QFETCH(double, miktar);
        QFETCH(Money, tutar);
        Ortam o;
        const qlonglong urun = o.depo.urunEkle(QStringLiteral("ÇAY"), QString(), u(5), u(3333));
        // 9 and 99 match none of the expected values, so a line that was left as it was would
        // fail.
        const qlonglong s = o.satir(urun, miktar, Money::fromWhole(9), Money::fromWhole(99));
        const auto toplam = IkinciFiyat::sepetiFiyatla(o.depo.baglanti2, o.depo.baglanti, ikinci);
        QCOMPARE(toplam, std::optional<Money>(tutar));
        // Only the amount is rounded; the unit price keeps its four decimals, so 0,3333 is stored
        // as it is.
        QCOMPARE(o.oku(s).first.value<Money>(), ikinci ? u(3333) : u(5));
        QCOMPARE(o.oku(s).second, tutar);
    }

    // Free-sale lines keep their amount; lines of a product that is gone or
    // has no such price lose their price; the total is every line's sum.
    void karisikSepet()
    {
        // With the second price the lines give 2 × 2 = 4 for ÇAY, 7 for the free sale, and nothing
        // for SU, which has no second price, or for the deleted product: 11 together.
        Ortam o;
        const qlonglong cay = o.depo.urunEkle(QStringLiteral("ÇAY"), QString(), Money::fromWhole(3), Money::fromWhole(2));
        const qlonglong su = o.depo.urunEkle(QStringLiteral("SU"), QString(), Money::fromWhole(1), std::nullopt);
        const qlonglong s1 = o.satir(cay, 2, Money::fromWhole(1), Money::fromWhole(2)); // a price lowered by hand
        const qlonglong s2 = o.satir(0, 1, Money::fromWhole(7), Money::fromWhole(7));   // free sale
        const qlonglong s3 = o.satir(su, 4, Money::fromWhole(1), Money::fromWhole(4));
        const qlonglong s4 = o.satir(987654, 1, Money::fromWhole(6), Money::fromWhole(6)); // product deleted
        QCOMPARE(IkinciFiyat::sepetiFiyatla(o.depo.baglanti2, o.depo.baglanti, true),
                 std::optional<Money>(Money::fromWhole(11)));
        QCOMPARE(o.oku(s1).second, Money::fromWhole(4));
        QCOMPARE(o.oku(s2).second, Money::fromWhole(7));
        QCOMPARE(o.oku(s2).first.value<Money>(), Money::fromWhole(7));
        QVERIFY(o.oku(s3).first.isNull());
        QCOMPARE(o.oku(s3).second, Money());
        QVERIFY(o.oku(s4).first.isNull());
        QCOMPARE(o.oku(s4).second, Money());

        // Back to the first price on the same cart: 2 × 3 = 6, 7, 4 × 1 = 4 and nothing for the
        // deleted product make 17. SU recovers although its line had lost its price, because
        // prices are taken from the product and not from the line.
        QCOMPARE(IkinciFiyat::sepetiFiyatla(o.depo.baglanti2, o.depo.baglanti, false),
                 std::optional<Money>(Money::fromWhole(17)));
        QCOMPARE(o.oku(s1).first.value<Money>(), Money::fromWhole(3));
        QCOMPARE(o.oku(s3).second, Money::fromWhole(4));
    }
};

VELD_TEST_GUILESS(TestIkinciFiyat)
#include "tst_ikincifiyat.moc"
