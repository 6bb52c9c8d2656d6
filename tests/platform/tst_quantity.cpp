/*
 * Checks the fixed-point arithmetic between Quantity and Money, and the way quantities come in
 * from doubles and go out as text. Both types hold 64-bit counts of ten-thousandths, so the tables
 * give raw units and compare results exactly, without a tolerance. The data-driven slots cover
 * multiplying, dividing, conversion and text, while the plain slots cover overflow and long sums.
 * A result that does not fit is expected to throw VeldHata rather than wrap.
 */
#include "platform/text/Money.h"
#include "platform/text/Quantity.h"
#include "support/TestProgram.h"

#include <QtTest>

// Quantities are counts of ten-thousandths: a price times a quantity and an
// amount shared out over a quantity round once, to the nearest
// ten-thousandth, halves to the even neighbour.
class TestQuantity : public QObject
{
    Q_OBJECT

private slots:
    void times_data()
    {
        QTest::addColumn<qint64>("fiyat");  // units
        QTest::addColumn<qint64>("miktar"); // units
        QTest::addColumn<qint64>("tutar");  // units
        // The product of two counts carries the scale twice, so it is divided by 10000 once: 77500
        // × 25000 / 10000 = 193750, which is 19,375.
        QTest::newRow("7,75 × 2,5 kg") << qint64(77500) << qint64(25000) << qint64(193750);
        QTest::newRow("12,50 × 0,333") << qint64(125000) << qint64(3330) << qint64(41625);
        // 1 × 5000 / 10000 is 0.5, midway between 0 and 1, and 0 is the even one. The next row
        // gives 1.5, which goes to 2.
        QTest::newRow("half rounds down to even") << qint64(1) << qint64(5000) << qint64(0);
        QTest::newRow("half rounds up to even") << qint64(3) << qint64(5000) << qint64(2);
        // The exact result is 6172.5 units. Rounding halves away from zero would give 6173, so
        // this row tells the two rules apart at an ordinary price.
        QTest::newRow("1,2345 × 0,5") << qint64(12345) << qint64(5000) << qint64(6172);
        QTest::newRow("a return is negative") << qint64(-77500) << qint64(25000) << qint64(-193750);
        // -1.5 goes to -2, so a return rounds to the same size as the sale it mirrors.
        QTest::newRow("negative half to even") << qint64(-3) << qint64(5000) << qint64(-2);
        QTest::newRow("nothing") << qint64(125000) << qint64(0) << qint64(0);
    }
    void times()
    {
        QFETCH(qint64, fiyat);
        QFETCH(qint64, miktar);
        QFETCH(qint64, tutar);
        const Quantity q = Quantity::fromUnits(miktar);
        // The Quantity overload is checked for every row, the double overload only for some.
        QCOMPARE(Money::fromUnits(fiyat).times(q).units(), tutar);
        // Where the float has the quantity exactly, the float path agrees.
        if (miktar % 2500 == 0)
            QCOMPARE(Money::fromUnits(fiyat).times(q.toDouble()).units(), tutar);
    }

    void per_data()
    {
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<qint64>("miktar");
        QTest::addColumn<qint64>("birim");
        // Dividing cancels the scale, so the amount is multiplied by 10000 first: 183750 × 10000 /
        // 25000 = 73500, or 7,35 for one unit.
        QTest::newRow("18,375 over 2,5 kg") << qint64(183750) << qint64(25000) << qint64(73500);
        QTest::newRow("10 over 3") << qint64(100000) << qint64(30000) << qint64(33333);
        // 66666.67 goes up to 66667, where cutting off the fraction would leave 66666.
        QTest::newRow("20 over 3") << qint64(200000) << qint64(30000) << qint64(66667);
        // 5 × 10000 / 20000 is 2.5, and 2 is the even neighbour.
        QTest::newRow("half to even") << qint64(5) << qint64(20000) << qint64(2);
        // A zero quantity gives a zero unit price, not an exception, so callers can divide for an
        // empty line.
        QTest::newRow("over nothing") << qint64(5) << qint64(0) << qint64(0);
    }
    void per()
    {
        QFETCH(qint64, tutar);
        QFETCH(qint64, miktar);
        QFETCH(qint64, birim);
        QCOMPARE(Money::fromUnits(tutar).per(Quantity::fromUnits(miktar)).units(), birim);
    }

    void overflowIsRefused()
    {
        // Half the maximum is itself a valid amount, so the exceptions below come from the
        // arithmetic and not from building the value.
        const Money buyuk = Money::fromUnits(std::numeric_limits<std::int64_t>::max() / 2);
        QVERIFY_THROWS_EXCEPTION(VeldHata, buyuk.times(Quantity::fromWhole(3)));
        // Dividing by one ten-thousandth multiplies the amount by 10000, so a division can
        // overflow too.
        QVERIFY_THROWS_EXCEPTION(VeldHata, buyuk.per(Quantity::fromUnits(1)));
    }

    void sumStaysExact()
    {
        // A tenth of a kilo ten thousand times is a thousand kilos exactly; a float's sum drifts off it.
        Quantity toplam;
        // 10000 steps of 1000 units make 10000000 units, the same count as 1000 whole.
        for (int i = 0; i < 10000; ++i)
            toplam += Quantity::fromUnits(1000);
        QCOMPARE(toplam, Quantity::fromWhole(1000));
        QCOMPARE((Quantity::fromUnits(3333) + Quantity::fromUnits(-3333)).units(), 0);
        const Quantity buyuk = Quantity::fromUnits(std::numeric_limits<std::int64_t>::max());
        // One unit past the largest 64-bit count must throw, since signed overflow is undefined in
        // C++.
        QVERIFY_THROWS_EXCEPTION(VeldHata, buyuk + Quantity::fromUnits(1));
    }

    void fromOutside_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<qint64>("birim");
        QTest::addColumn<QString>("metin");
        QTest::newRow("pieces") << 3.0 << qint64(30000) << "3";
        QTest::newRow("kilograms") << 2.5 << qint64(25000) << "2,5";
        QTest::newRow("grams of a scale") << 0.125 << qint64(1250) << "0,125";
        // In doubles 0.1 + 0.2 is slightly more than 0.3. Rounding to whole units drops the
        // excess, leaving exactly 3000.
        QTest::newRow("a float's noise") << 0.1 + 0.2 << qint64(3000) << "0,3";
        // 0.33333 is 3333.3 units, so the fifth decimal is lost on the way in and the text shows
        // four.
        QTest::newRow("below a ten-thousandth") << 0.33333 << qint64(3333) << "0,3333";
    }
    void fromOutside()
    {
        QFETCH(double, deger);
        QFETCH(qint64, birim);
        QFETCH(QString, metin);
        const Quantity q = Quantity::fromDouble(deger);
        QCOMPARE(q.units(), birim);
        QCOMPARE(q.toText(), metin);
        // The business tables keep it as ten-thousandths.
        QCOMPARE(q.stored().value<Money>().units(), birim);
        // Reading the stored value back must give an equal quantity, so saving and loading loses
        // nothing.
        QCOMPARE(Quantity::fromStored(q.stored().value<Money>()), q);
    }

    // The reports' form: at least two decimals, and the third and fourth
    // only where the quantity has them; grouped thousands where the amounts
    // beside it are grouped. The cart's form keeps what it has and adds none.
    void texts_data()
    {
        QTest::addColumn<qint64>("birim");
        QTest::addColumn<QString>("sepette");
        QTest::addColumn<QString>("raporda");
        QTest::addColumn<QString>("gruplu");
        QTest::newRow("whole") << qint64(10000) << "1" << "1,00" << "1,00";
        QTest::newRow("one decimal") << qint64(25000) << "2,5" << "2,50" << "2,50";
        QTest::newRow("two decimals") << qint64(12500) << "1,25" << "1,25" << "1,25";
        // 7550 units are 0,7550. The last zero is dropped in all three forms, but the third
        // decimal stays because two is a minimum, not a limit.
        QTest::newRow("weighed grams") << qint64(7550) << "0,755" << "0,755" << "0,755";
        QTest::newRow("stock left") << qint64(992450) << "99,245" << "99,245" << "99,245";
        QTest::newRow("four decimals") << qint64(12345) << "1,2345" << "1,2345" << "1,2345";
        QTest::newRow("zero") << qint64(0) << "0" << "0,00" << "0,00";
        QTest::newRow("negative") << qint64(-20000) << "-2" << "-2,00" << "-2,00";
        QTest::newRow("negative grams") << qint64(-7550) << "-0,755" << "-0,755" << "-0,755";
        // The zeros between the comma and the 5 must be kept; without them 5 units would read as
        // 0,5.
        QTest::newRow("below one gram") << qint64(5) << "0,0005" << "0,0005" << "0,0005";
        QTest::newRow("thousands") << qint64(12500000) << "1250" << "1250,00" << "1.250,00";
        QTest::newRow("negative millions") << qint64(-12345675000) << "-1234567,5" << "-1234567,50" << "-1.234.567,50";
        // Beyond a double's 15 digits the text stays exact.
        QTest::newRow("beyond a double") << qint64(1234567890123456789) << "123456789012345,6789"
                                         << "123456789012345,6789" << "123.456.789.012.345,6789";
        // The lowest 64-bit value has no positive counterpart, so text code that simply negates a
        // negative count would overflow here.
        QTest::newRow("the lowest") << std::numeric_limits<qint64>::min() << "-922337203685477,5808"
                                    << "-922337203685477,5808" << "-922.337.203.685.477,5808";
    }
    void texts()
    {
        QFETCH(qint64, birim);
        QFETCH(QString, sepette);
        QFETCH(QString, raporda);
        QFETCH(QString, gruplu);
        const Quantity q = Quantity::fromUnits(birim);
        // Called without arguments, toText pads no decimals and groups no thousands; the two calls
        // below ask for at least two decimals.
        QCOMPARE(q.toText(), sepette);
        QCOMPARE(q.toText(2, Quantity::Thousands::Plain), raporda);
        QCOMPARE(q.toText(2, Quantity::Thousands::Grouped), gruplu);
    }
};

VELD_TEST_GUILESS(TestQuantity)
#include "tst_quantity.moc"
