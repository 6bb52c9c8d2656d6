/*
 * Checks the arithmetic and the display size of the cart's running total. Line totals come from
 * Sepet::satirTutari and are posted to a SepetToplami, which moves its sum by the difference from
 * the line's previous total, so the value returned by one posting must be handed back when that
 * line is posted again. Units are ten-thousandths: 4,16 is 41600.
 */
#include "platform/text/Money.h"
#include "sales/Sepet.h"
#include "sales/SepetToplami.h"
#include "support/TestProgram.h"

#include <QtTest>

class TestSepetToplami : public QObject
{
    Q_OBJECT

private slots:
    void fontBoyutu_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("boyut"); // 0 = unchanged
        QTest::newRow("0,00 at 1366") << 1366 << "0,00" << 78;
        QTest::newRow("123,45 at 1366") << 1366 << "123,45" << 67;
        QTest::newRow("1.234,56 at 1366") << 1366 << "1.234,56" << 48;
        QTest::newRow("12,50 keeps its size") << 1366 << "12,50" << 0;
        QTest::newRow("nine characters") << 1366 << "12.345,67" << 42;
        QTest::newRow("ten characters") << 1366 << "123.456,78" << 38;
        QTest::newRow("twelve characters") << 1366 << "1.234.567,89" << 33;
        QTest::newRow("1024 never changes") << 1024 << "0,00" << 0;
        QTest::newRow("1024 never changes, long") << 1024 << "1.234,56" << 0;
        QTest::newRow("1920") << 1920 << "0,00" << 109;
    }
    void fontBoyutu()
    {
        QFETCH(int, W);
        QFETCH(QString, metin);
        QFETCH(int, boyut);
        // The size depends on the count of characters, separators included, so 1.234,56 counts as
        // 8. An empty result is folded into the table's 0.
        QCOMPARE(SepetToplami::fontBoyutu(W, metin.size()).value_or(0), boyut);
    }

    void kayitSatiriYenidenFiyatlar()
    {
        SepetToplami t;
        t.ayarla(Money::fromWhole(10));
        // 12,50 × 0,333 = 4,1625, a line of 4,16; the total moves by the line's change.
        const Money satir = t.satirKaydedildi(Money(), Sepet::satirTutari(Money::parse(QStringLiteral("12,50")), Quantity::fromUnits(3330)));
        QCOMPARE(satir.units(), 41600);
        QCOMPARE(t.toplam().units(), 141600);
        QCOMPARE(t.metin(), QStringLiteral("14,16"));

        // Posting the same line again with quantity 2 replaces its old total.
        const Money yeni = t.satirKaydedildi(satir, Sepet::satirTutari(Money::parse(QStringLiteral("12,50")), Quantity::fromWhole(2)));
        QCOMPARE(yeni, Money::fromWhole(25));
        // 14,16 less the old 4,16 plus the new 25 is 35; leaving the old total in would give
        // 39,16.
        QCOMPARE(t.toplam(), Money::fromWhole(35));
    }

    // A posted line is whole kuruş, the running total too.
    void satirKurusaYuvarlanir()
    {
        SepetToplami t;
        // 3,33 × 0,125 = 0,41625: half a kuruş and more goes up.
        QCOMPARE(t.satirKaydedildi(Money(), Sepet::satirTutari(Money::parse(QStringLiteral("3,33")), Quantity::fromUnits(1250))).units(),
                 4200);
        // 7,77 × 0,333 = 2,58741.
        QCOMPARE(t.satirKaydedildi(Money(), Sepet::satirTutari(Money::parse(QStringLiteral("7,77")), Quantity::fromUnits(3330))).units(),
                 25900);
        // 0,42 and 2,59 make 3,01. Summing the exact products first gives 3,00366, so rounding
        // only at the end would show 3,00.
        QCOMPARE(t.toplam().units(), 30100);
    }

    void siraNo()
    {
        SepetToplami t;
        // A total other than zero is set first, so that the zero check after the reset means
        // something.
        t.ayarla(Money::fromWhole(5));
        QCOMPARE(t.ilerle(), 1);
        QCOMPARE(t.ilerle(), 2);
        t.sifirla();
        QCOMPARE(t.siraNo(), 0);
        QVERIFY(t.toplam().isZero());
    }
};

VELD_TEST_GUILESS(TestSepetToplami)
#include "tst_sepettoplami.moc"
