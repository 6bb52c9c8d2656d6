/*
 * Pins down how money, plain numbers, dates and Windows-1254 text are read, rounded and written.
 * Most tests come in pairs: a _data method fills a table and the method of the same name runs once
 * for each row. Money is checked through its units, ten-thousandths of a lira, so 12,5 is 125000.
 * Two roundings must be kept apart: scaled() and scaledToCents() send halves to the even
 * neighbour, while money text, roundedToCents(), timesToCents() and discounts send them away from
 * zero. Unreadable text gives an empty result, whereas money arithmetic beyond the 64-bit range
 * throws VeldHata.
 */
#include "platform/text/Money.h"
#include "platform/text/Texts.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

// Lets moneyOverflow_data store a calculation in a table column, so that it runs, and may throw,
// inside the test and not while the table is built.
Q_DECLARE_METATYPE(std::function<Money()>)

class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void parseMoney_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        // A dot counts only as a thousands mark with exactly three digits after it, so this is
        // fifteen hundred: 1500 * 10000 = 15000000 units.
        QTest::newRow("thousands dot dropped") << "1.500" << true << qint64(15000000);
        QTest::newRow("comma decimal") << "12,5" << true << qint64(125000);
        QTest::newRow("grouped with decimals") << "1.250,50" << true << qint64(12505000);
        QTest::newRow("negative") << "-3" << true << qint64(-30000);
        QTest::newRow("negative grouped") << "-1.250,50" << true << qint64(-12505000);
        // Digits past the fourth decimal are rounded, halves to the even unit: 0,00015 is 1.5
        // units and becomes 2, while 0,00005 is 0.5 units and becomes 0. The sign does not change
        // the choice.
        QTest::newRow("negative fifth decimal half to even") << "-0,00015" << true << qint64(-2);
        QTest::newRow("minus alone refused") << "-" << false << qint64(0);
        QTest::newRow("zero") << "0,00" << true << qint64(0);
        QTest::newRow("leading comma") << ",5" << true << qint64(5000);
        QTest::newRow("four decimals kept") << "0,1234" << true << qint64(1234);
        QTest::newRow("fifth decimal half to even") << "0,00005" << true << qint64(0);
        QTest::newRow("fifth decimal rounds up") << "0,00015" << true << qint64(2);
        QTest::newRow("letters refused") << "12.5x" << false << qint64(0);
        QTest::newRow("empty refused") << "" << false << qint64(0);
        QTest::newRow("comma alone refused") << "," << false << qint64(0);
        QTest::newRow("two commas refused") << "1,2,3" << false << qint64(0);
        QTest::newRow("blank inside refused") << "1 000" << false << qint64(0);
        QTest::newRow("plus sign refused") << "+5" << false << qint64(0);
        QTest::newRow("too long refused") << "123456789012345678" << false << qint64(0);
        // The limit is on the whole part, twelve digits, and the four decimals come on top of it.
        // One more whole digit, as in the next row, is refused even though its units would still
        // fit in 64 bits.
        QTest::newRow("twelve digits, the most") << "999.999.999.999,9999" << true << qint64(9999999999999999);
        QTest::newRow("thirteen digits refused") << "1.000.000.000.000" << false << qint64(0);
        QTest::newRow("twenty nines refused") << "99999999999999999999" << false << qint64(0);
        QTest::newRow("leading zeros do not count") << "0000000000000012,5" << true << qint64(125000);
        // Leading zeros must be skipped before digits are counted; otherwise this text would be
        // refused as too long although its value is only 12,5.
        QTest::newRow("a cell's 30,000 leading zeros") << QString(30000, QLatin1Char('0')) + "12,5" << true << qint64(125000);
        QTest::newRow("zeros alone") << QString(300, QLatin1Char('0')) << true << qint64(0);
        QTest::newRow("exponent refused") << "1e300" << false << qint64(0);
        // A pasted amount in another form is refused, not read a hundred times larger.
        QTest::newRow("dot as decimal refused") << "1234.56" << false << qint64(0);
        QTest::newRow("english grouping refused") << "1,234.56" << false << qint64(0);
        QTest::newRow("dot before four digits refused") << "12.3456" << false << qint64(0);
        QTest::newRow("dot before two digits refused") << "1.23,4" << false << qint64(0);
        QTest::newRow("leading dot refused") << ".500" << false << qint64(0);
        QTest::newRow("trailing dot refused") << "12." << false << qint64(0);
        QTest::newRow("two dots together refused") << "1..500" << false << qint64(0);
        QTest::newRow("dot in the decimals refused") << "1,5.0" << false << qint64(0);
        QTest::newRow("two groups") << "1.234.567,8" << true << qint64(12345678000);
    }
    void parseMoney()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), ok);
        // A refused text has no value to read, so the zero units in those rows only fill the
        // column.
        if (ok)
            QCOMPARE(m->units(), units);
    }

    void moneyText_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << qint64(12505000) << "1.250,50";
        QTest::newRow("negative") << qint64(-30000) << "-3,00";
        QTest::newRow("zero") << qint64(0) << "0,00";
        QTest::newRow("millions") << qint64(12345678900000) << "1.234.567.890,00";
        // The text shows two of the four decimals and rounds halves away from zero: 1250 units are
        // 0,125 and show as 0,13, while 1249 units show as 0,12.
        QTest::newRow("half kurus away from zero") << qint64(1250) << "0,13";
        QTest::newRow("half kurus negative") << qint64(-1250) << "-0,13";
        QTest::newRow("under half kurus") << qint64(1249) << "0,12";
        QTest::newRow("small negative") << qint64(-5000) << "-0,50";
        // The sign depends on the rounded figure: -40 units are -0,004, which shows as zero and so
        // must not carry a minus.
        QTest::newRow("rounds to zero no sign") << qint64(-40) << "0,00";
    }
    void moneyText()
    {
        QFETCH(qint64, units);
        QFETCH(QString, text);
        QCOMPARE(Money::fromUnits(units).toText(), text);
    }

    void moneyArithmetic()
    {
        QCOMPARE(Money::fromWhole(10).times(1.25), Money::fromUnits(125000));
        QCOMPARE((Money::fromWhole(5) + Money::fromUnits(5000)).toText(), QStringLiteral("5,50"));
        // In binary 0.1 + 0.2 is slightly more than 0.3, so the conversion has to round to the
        // nearest unit to give exactly 3000.
        QCOMPARE(Money::fromDouble(0.1 + 0.2), Money::fromUnits(3000));
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // Halves go to the even integer, so 13.5 goes up to 14 but 22.5 goes down to 22. Rounding
        // halves away from zero would break the 22.5, 0.5 and -2.5 rows.
        QTest::newRow("13.5 up") << 13.5 << 14;
        QTest::newRow("22.5 down") << 22.5 << 22;
        QTest::newRow("213.5 to 214") << 213.5 << 214;
        QTest::newRow("0.5 to 0") << 0.5 << 0;
        QTest::newRow("-2.5 to -2") << -2.5 << -2;
        QTest::newRow("2.6 up") << 2.6 << 3;
        QTest::newRow("9.216 down") << 9.216 << 9;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(Texts::roundHalfEven(value), rounded);
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // A decimals value of -1 selects the general form, which writes only the digits needed;
        // zero or more asks for a fixed count, padded with zeros.
        QTest::newRow("general") << 1.25 << -1 << "1,25";
        QTest::newRow("whole") << 3.0 << -1 << "3";
        QTest::newRow("fixed decimals") << 1.5 << 3 << "1,500";
        // The general form stops at 15 significant digits, which hides the binary error:
        // 0.30000000000000004 is written as 0,3.
        QTest::newRow("float noise hidden") << 0.1 + 0.2 << -1 << "0,3";
        QTest::newRow("no thousands separator") << 1234567.5 << 2 << "1234567,50";
        QTest::newRow("negative") << -2.5 << 1 << "-2,5";
        QTest::newRow("negative zero") << -0.0 << -1 << "0";
        // The minus is judged after rounding: -0.0001 at two decimals is zero and loses it, while
        // -0.006 becomes -0,01 and keeps it.
        QTest::newRow("tiny negative rounds to unsigned zero") << -0.0001 << 2 << "0,00";
        QTest::newRow("negative kept when not zero") << -0.006 << 2 << "-0,01";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(Texts::number(value, decimals), text);
    }

    // Store quantities (whole ten-thousandths) are written from their digits;
    // the text must be the one the general 15-digit form gives.
    void numberTextOfStoreQuantities()
    {
        // The values cover trailing zeros, fractions below one and the edge of 15 digits. The last
        // one, divided by 10000, is 450359962737.0497 with 16 digits, so the expected text has to
        // round it to 450359962737,05.
        const qint64 units[] = {0, 1, 5, 10, 100, 1000, 9999, 10000, 10001, 10010, 10100, 12345, 25000, 1230000,
                                123456789, 99999999, 999999999999999, 1000000000000000, 4503599627370497};
        for (const qint64 u : units)
            for (const qint64 signedUnits : {u, -u}) {
                const double v = double(signedUnits) / 10000.0;
                QString expected = QString::number(v, 'g', 15);
                if (expected == QStringLiteral("-0"))
                    expected = QStringLiteral("0");
                expected.replace(QLatin1Char('.'), QLatin1Char(','));
                QCOMPARE(Texts::number(v), expected);
            }
        // Values that are not whole ten-thousandths keep the general form.
        QCOMPARE(Texts::number(1.0 / 3.0), QStringLiteral("0,333333333333333"));
        // This is a tenth of a ten-thousandth, so it cannot be written from whole units and falls
        // back to the general form, exponent included.
        QCOMPARE(Texts::number(0.00001), QStringLiteral("1e-05"));
    }

    void numberBounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("tooLarge");
        // The two flags give three outcomes: accepted, too large, or neither, which means a typing
        // error. No row sets both.
        QTest::newRow("twelve digits") << "999999999999" << true << false;
        QTest::newRow("twelve digits and decimals") << "999999999999,5" << true << false;
        QTest::newRow("thirteen digits") << "1000000000000" << false << true;
        QTest::newRow("twenty nines") << "99999999999999999999" << false << true;
        QTest::newRow("1e300") << "1e300" << false << true;
        QTest::newRow("-1e300") << "-1e300" << false << true;
        // The limit applies to the value and not to the length of the text: four characters are
        // enough to reach thirteen digits, while 1e3 below is accepted.
        QTest::newRow("1e12") << "1e12" << false << true;
        QTest::newRow("small exponent") << "1e3" << true << false;
        // The size check has to understand grouped amounts too, so that a long amount is reported
        // as too large and not as mistyped.
        QTest::newRow("grouped amount of thirteen digits") << "1.000.000.000.000,00" << false << true;
        QTest::newRow("not a number") << "nan" << false << false;
        QTest::newRow("words") << "on iki" << false << false;
    }
    // The size limit of typed numbers, and the message that tells it apart
    // from a typing error.
    void numberBounds()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(bool, tooLarge);
        QCOMPARE(Texts::parseNumber(text).has_value(), ok);
        QCOMPARE(Texts::numberTooLarge(text), tooLarge);
    }

    // amount × numerator / denominator, one rounding at the end: halves go to
    // the even neighbour, the sign decides nothing but the direction, and a
    // product beyond 64 bits in between is still exact.
    void scaledDivision_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<qint64>("numerator");
        QTest::addColumn<qint64>("denominator");
        QTest::addColumn<qint64>("expected");
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        QTest::newRow("exact") << qint64(100) << qint64(3) << qint64(4) << qint64(75);
        QTest::newRow("2,5 to 2") << qint64(5) << qint64(1) << qint64(2) << qint64(2);
        QTest::newRow("3,5 to 4") << qint64(7) << qint64(1) << qint64(2) << qint64(4);
        QTest::newRow("-2,5 to -2") << qint64(-5) << qint64(1) << qint64(2) << qint64(-2);
        QTest::newRow("-3,5 to -4") << qint64(-7) << qint64(1) << qint64(2) << qint64(-4);
        QTest::newRow("negative numerator") << qint64(5) << qint64(-1) << qint64(2) << qint64(-2);
        QTest::newRow("negative denominator") << qint64(7) << qint64(1) << qint64(-2) << qint64(-4);
        QTest::newRow("both negative") << qint64(-7) << qint64(1) << qint64(-2) << qint64(4);
        QTest::newRow("below a half") << qint64(10) << qint64(1) << qint64(3) << qint64(3);
        QTest::newRow("above a half") << qint64(20) << qint64(1) << qint64(3) << qint64(7);
        QTest::newRow("above a half, negative") << qint64(-20) << qint64(1) << qint64(3) << qint64(-7);
        // 1000001 / 2000000 is 0.5000005. Only a comparison with the exact remainder sees that
        // this is above a half; treating it as a half would give the even 0.
        QTest::newRow("just above a half") << qint64(1000001) << qint64(1) << qint64(2000000) << qint64(1);
        QTest::newRow("a third of 10 lira") << qint64(100000) << qint64(1) << qint64(3) << qint64(33333);
        // A percentage arrives as a ratio over a million: 12345 * 1.1 = 13579.5, a true half,
        // which goes to the even 13580. The next row gives 87503.5 and 87504.
        QTest::newRow("price up 10 %") << qint64(12345) << qint64(1100000) << qint64(1000000) << qint64(13580);
        QTest::newRow("price down 12,5 %") << qint64(100004) << qint64(875000) << qint64(1000000) << qint64(87504);
        QTest::newRow("zero") << qint64(0) << qint64(7) << qint64(3) << qint64(0);
        QTest::newRow("largest, product beyond 64 bits") << max << qint64(2) << qint64(2) << max;
        // The product is three times the largest 64-bit value, so it needs a wider intermediate.
        // The exact quotient ends in 855.25 and is rounded down to 855.
        QTest::newRow("largest × 3 / 4") << max << qint64(3) << qint64(4) << qint64(6917529027641081855);
        // The quotient ends in 952.5 and goes to the even 952, while the next one ends in 953.5
        // and goes to 954. A double has too few digits at this size to tell a half from its
        // neighbours.
        QTest::newRow("large half to even") << qint64(4611686018427387905) << qint64(1) << qint64(2)
                                            << qint64(2305843009213693952);
        QTest::newRow("large half up to even") << qint64(4611686018427387907) << qint64(1) << qint64(2)
                                               << qint64(2305843009213693954);
        // The size of the smallest value, 2^63, has no positive qint64, so dividing magnitudes and
        // putting the sign back later must not pass through a plain negation.
        QTest::newRow("smallest") << min << qint64(1) << qint64(1) << min;
        QTest::newRow("smallest halved") << min << qint64(1) << qint64(2) << min / 2;
        QTest::newRow("largest numerator and denominator") << qint64(12345) << max << max << qint64(12345);
    }
    void scaledDivision()
    {
        QFETCH(qint64, units);
        QFETCH(qint64, numerator);
        QFETCH(qint64, denominator);
        QFETCH(qint64, expected);
        QCOMPARE(Money::fromUnits(units).scaled(numerator, denominator).units(), expected);
    }
    void scaledByZeroRefuses()
    {
        // A zero denominator must raise VeldHata in both variants, because an integer division by
        // zero could not be caught as an exception.
        QVERIFY_THROWS_EXCEPTION(VeldHata, Money::fromWhole(1).scaled(1, 0));
        QVERIFY_THROWS_EXCEPTION(VeldHata, Money::fromWhole(1).scaledToCents(1, 0));
    }

    // Shares and amounts a drawer pays, to the whole kuruş: a share rounds
    // once, a half to the even kuruş; an amount rounds as its text shows it.
    void wholeKurus_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<qint64>("numerator");
        QTest::addColumn<qint64>("denominator");
        QTest::addColumn<qint64>("share");   // units × numerator / denominator, to the kuruş
        QTest::addColumn<qint64>("rounded"); // units to the kuruş
        QTest::newRow("55 × 25 / 65") << qint64(550000) << qint64(25) << qint64(65) << qint64(211500) << qint64(550000);
        QTest::newRow("33,85 × 30 / 40, above a half")
            << qint64(338500) << qint64(30) << qint64(40) << qint64(253900) << qint64(338500);
        // 19,33 / 2 is 9,665, halfway between 9,66 and 9,67, so the even 9,66 is taken. In the
        // next row 9,675 goes up to 9,68, which is also even.
        QTest::newRow("19,33 / 2, a half to the even kuruş")
            << qint64(193300) << qint64(1) << qint64(2) << qint64(96600) << qint64(193300);
        QTest::newRow("19,35 / 2, a half to the even kuruş")
            << qint64(193500) << qint64(1) << qint64(2) << qint64(96800) << qint64(193500);
        QTest::newRow("negative") << qint64(-550000) << qint64(25) << qint64(65) << qint64(-211500)
                                  << qint64(-550000);
        QTest::newRow("a fraction: half away from zero")
            << qint64(110950) << qint64(1) << qint64(1) << qint64(111000) << qint64(111000);
        QTest::newRow("a fraction below a half") << qint64(110937) << qint64(1) << qint64(1) << qint64(110900)
                                                 << qint64(110900);
        QTest::newRow("a negative fraction: half away from zero")
            << qint64(-110950) << qint64(1) << qint64(1) << qint64(-111000) << qint64(-111000);
        // The row that separates the two roundings: 11,085 is 1108.5 kuruş, so the share goes to
        // the even 1108 and the rounded amount goes away from zero to 1109.
        QTest::newRow("a fraction, half to even as a share")
            << qint64(110850) << qint64(1) << qint64(1) << qint64(110800) << qint64(110900);
        QTest::newRow("largest numerator and denominator")
            << qint64(12345) << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max()
            << qint64(12300) << qint64(12300);
    }
    void wholeKurus()
    {
        QFETCH(qint64, units);
        QFETCH(qint64, numerator);
        QFETCH(qint64, denominator);
        QFETCH(qint64, share);
        QFETCH(qint64, rounded);
        QCOMPARE(Money::fromUnits(units).scaledToCents(numerator, denominator).units(), share);
        QCOMPARE(Money::fromUnits(units).roundedToCents().units(), rounded);
        // What the money text shows is what the amount rounds to.
        QCOMPARE(Money::fromUnits(units).roundedToCents().toText(), Money::fromUnits(units).toText());
    }

    // A line's amount: the exact product of price and quantity, rounded once
    // to the kuruş, half away from zero.
    void lineAmountToTheKurus_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("0,125 kg at 3,33 is 0,41625") << "3,33" << "0,125" << "0,42";
        QTest::newRow("1,255 kg at 3,33 is 4,17915") << "3,33" << "1,255" << "4,18";
        QTest::newRow("0,333 kg at 7,77 is 2,58741") << "7,77" << "0,333" << "2,59";
        QTest::newRow("exactly half a kuruş goes up") << "0,01" << "0,5" << "0,01";
        // 0,0099 * 0,5 is 0,00495, below half a kuruş. Rounding first to 0,0050 and then to the
        // kuruş would wrongly give 0,01.
        QTest::newRow("just below half a kuruş, though a ten-thousandth rounds it to a half")
            << "0,0099" << "0,5" << "0,00";
        QTest::newRow("a refund's negative half goes down") << "-0,01" << "0,5" << "-0,01";
        QTest::newRow("whole pieces") << "12,5" << "3" << "37,50";
        QTest::newRow("no quantity") << "12,5" << "0" << "0,00";
    }
    void lineAmountToTheKurus()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        // Quantities count in ten-thousandths like money, so the money parser can read them: 0,125
        // becomes 1250 units. The results are dereferenced unchecked, so each price, quantity and
        // amount in the table must be readable.
        const Money m = Money::parse(price)->timesToCents(Quantity::fromUnits(Money::parse(quantity)->units()));
        QCOMPARE(m.units(), Money::parse(amount)->units());
    }
    void lineAmountBeyondRangeStops()
    {
        const Money max = Money::fromUnits(std::numeric_limits<qint64>::max());
        QVERIFY_THROWS_EXCEPTION(VeldHata, max.timesToCents(Quantity::fromWhole(2)));
        // The largest permitted amount must still pass: the range check may not refuse it merely
        // because rounding to the kuruş moves it slightly.
        QCOMPARE(Money::fromUnits(Money::MaxUnits).timesToCents(Quantity::fromWhole(1)),
                 Money::fromUnits(Money::MaxUnits).roundedToCents());
    }

    // A discount from its text, or worked out as a percentage of an amount:
    // every digit keyed counts, and the one rounding is to the kuruş, half
    // away from zero. Rounding to a ten-thousandth first moves a figure
    // just below half a kuruş up to the half, and then up again.
    void discountToTheKurus_data()
    {
        QTest::addColumn<QString>("amount"); // empty: the text itself is the discount
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("discount"); // "-": not a number
        QTest::newRow("1,555 keyed") << "" << "1,555" << "1,56";
        // Two roundings would go wrong here: 1,00495 would first become 1,0050 and then 1,01.
        // Rounding once from the keyed digits gives 1,00.
        QTest::newRow("1,00495 keyed") << "" << "1,00495" << "1,00";
        QTest::newRow("0,00499 keyed") << "" << "0,00499" << "0,00";
        QTest::newRow("half a kuruş keyed") << "" << "0,005" << "0,01";
        QTest::newRow("negative half") << "" << "-1,555" << "-1,56";
        QTest::newRow("many decimals") << "" << "12,3449999999" << "12,34";
        QTest::newRow("thousands point") << "" << "1.234,5" << "1234,50";
        QTest::newRow("lone comma") << "" << "," << "-";
        QTest::newRow("0,5 % of 0,99 is 0,00495") << "0,99" << "0,5" << "0,00";
        // 10,10 * 5 / 100 is 0,505, a true half. Away from zero it becomes 0,51; the rule used for
        // shares would give 0,50.
        QTest::newRow("5 % of 10,10 is 0,505: half away, not to even") << "10,10" << "5" << "0,51";
        QTest::newRow("10 % of 7,19") << "7,19" << "10" << "0,72";
        QTest::newRow("0,0049999 % of 100") << "100" << "0,0049999" << "0,00";
        QTest::newRow("a third") << "10" << "33,333333333333" << "3,33";
        QTest::newRow("negative percentage") << "35" << "-1" << "-0,35";
        // Only significant digits count towards the limit. This text has 26 digits, but its zeros
        // after the comma add nothing, so it is read as 10; the next row has 20 that all matter
        // and is refused.
        QTest::newRow("trailing zeros cost no digits") << "35" << "10,000000000000000000000000" << "3,50";
        QTest::newRow("20 significant digits") << "35" << "1,2345678901234567891" << "-";
        QTest::newRow("percentage not a number") << "35" << "1,2,3" << "-";
    }
    void discountToTheKurus()
    {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QFETCH(QString, discount);
        // An empty amount selects the path where the text is the discount itself; otherwise the
        // text is a percentage of the amount. The amount is dereferenced unchecked and so must be
        // readable.
        const std::optional<Money> m =
            amount.isEmpty() ? Money::parseToCents(text) : Money::parse(amount)->percentToCents(text);
        // An empty result is turned into "-", so that a single column can hold both refusals and
        // figures. Texts::number writes no thousands mark, hence 1234,50 for 1.234,5.
        QCOMPARE(m ? Texts::number(m->toDouble(), 2) : QStringLiteral("-"), discount);
        // The text above shows only two decimals and would hide leftover ten-thousandths, so the
        // result is also compared with itself rounded to the kuruş.
        if (m)
            QCOMPARE(*m, m->roundedToCents());
    }
    void discountBeyondRangeStops()
    {
        // The percentage is readable by itself; it is the product that leaves the range. That must
        // throw, unlike an unreadable text, which gives an empty result.
        QVERIFY_THROWS_EXCEPTION(VeldHata, Money::fromUnits(Money::MaxUnits).percentToCents("999999999999"));
        QCOMPARE(Money::fromUnits(Money::MaxUnits).percentToCents("100"),
                 std::optional<Money>(Money::fromUnits(Money::MaxUnits).roundedToCents()));
    }

    void moneyOverflow_data()
    {
        using Islem = std::function<Money()>;
        QTest::addColumn<Islem>("islem");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<qint64>("units");
        // The rows run after this method has returned, so the lambdas below capture these values
        // by copy; references to them would dangle.
        const Money max = Money::fromUnits(std::numeric_limits<qint64>::max());
        const Money min = Money::fromUnits(std::numeric_limits<qint64>::min());
        const Money one = Money::fromUnits(1);
        QTest::newRow("max + 1") << Islem([=] { return max + one; }) << true << qint64(0);
        QTest::newRow("min - 1") << Islem([=] { return min - one; }) << true << qint64(0);
        QTest::newRow("-min") << Islem([=] { return -min; }) << true << qint64(0);
        QTest::newRow("max += 1") << Islem([=] { Money m = max; m += one; return m; }) << true << qint64(0);
        QTest::newRow("min -= 1") << Islem([=] { Money m = min; m -= one; return m; }) << true << qint64(0);
        // Opposite ends of the range may be added: the sum is exactly -1, so a check must look at
        // the result and not at how large the operands are.
        QTest::newRow("max + min") << Islem([=] { return max + min; }) << false << qint64(-1);
        // The range has one more negative value than positive ones, so -max fits while -min, two
        // rows up from the sums, does not.
        QTest::newRow("-max") << Islem([=] { return -max; }) << false << -std::numeric_limits<qint64>::max();
        // Turning whole lira into units multiplies by 10000, so a tenth of the way is far too
        // much: max / 1000 would end at about ten times the largest value.
        QTest::newRow("whole lira beyond range") << Islem([] { return Money::fromWhole(std::numeric_limits<qint64>::max() / 1000); }) << true << qint64(0);
        QTest::newRow("from 1e300") << Islem([] { return Money::fromDouble(1e300); }) << true << qint64(0);
        QTest::newRow("from -1e300") << Islem([] { return Money::fromDouble(-1e300); }) << true << qint64(0);
        QTest::newRow("from not a number") << Islem([] { return Money::fromDouble(std::nan("")); }) << true << qint64(0);
        QTest::newRow("from infinity") << Islem([] { return Money::fromDouble(HUGE_VAL); }) << true << qint64(0);
        QTest::newRow("times 1e300") << Islem([] { return Money::fromWhole(1).times(1e300); }) << true << qint64(0);
        QTest::newRow("largest price times largest quantity")
            << Islem([] { return Money::fromUnits(Money::MaxUnits).times(999999999999.0); }) << true << qint64(0);
        QTest::newRow("times not a number") << Islem([] { return Money::fromWhole(1).times(std::nan("")); }) << true << qint64(0);
        QTest::newRow("largest amount times one") << Islem([] { return Money::fromUnits(Money::MaxUnits).times(1.0); })
                                                  << false << qint64(Money::MaxUnits);
        QTest::newRow("scaled beyond range") << Islem([=] { return max.scaled(3, 2); }) << true << qint64(0);
        QTest::newRow("scaled below range") << Islem([=] { return min.scaled(-1, 1); }) << true << qint64(0);
        QTest::newRow("share to the kuruş beyond range") << Islem([=] { return max.scaledToCents(3, 2); }) << true
                                                         << qint64(0);
        // A running total may exceed the limit for a single amount; only the 64-bit range stops
        // it, and 900 of the largest amounts still fit.
        QTest::newRow("nine hundred largest amounts summed") << Islem([] {
            Money m;
            for (int i = 0; i < 900; ++i)
                m += Money::fromUnits(Money::MaxUnits);
            return m;
        }) << false << qint64(Money::MaxUnits) * 900;
    }
    // Arithmetic beyond the 64-bit range stops with the Turkish message
    // instead of wrapping into a wrong amount that would be stored.
    void moneyOverflow()
    {
        QFETCH(std::function<Money()>, islem);
        QFETCH(bool, throws);
        QFETCH(qint64, units);
        if (throws) {
            // QFAIL is reached only when nothing was thrown. The caught text must equal
            // overflowText(), so not-a-number and infinity have to give the same message as a sum
            // that is too large.
            try {
                const Money m = islem();
                QFAIL(qPrintable(QStringLiteral("no error, got %1 units").arg(m.units())));
            } catch (const VeldHata &e) {
                QCOMPARE(e.metin(), Money::overflowText());
            }
        } else {
            QCOMPARE(islem().units(), units);
        }
    }

    void parseNumber()
    {
        QCOMPARE(Texts::parseNumber(QStringLiteral("1,25")).value(), 1.25);
        QCOMPARE(Texts::parseNumber(QStringLiteral(" 0,5 ")).value(), 0.5);
        QCOMPARE(Texts::parseNumber(QStringLiteral("-3")).value(), -3.0);
        QVERIFY(!Texts::parseNumber(QStringLiteral("1,2x")).has_value());
        QVERIFY(!Texts::parseNumber(QStringLiteral("1,2,3")).has_value());
        // Common number parsers accept "inf" as a value, so it has to be refused explicitly or an
        // infinite number could enter the calculations.
        QVERIFY(!Texts::parseNumber(QStringLiteral("inf")).has_value());
        QVERIFY(!Texts::parseNumber(QString()).has_value());
    }

    // Whatever the machine's or the default locale, the texts keep the
    // till's separators; the process formats give Qt's own views the same.
    void processFormats()
    {
        const QLocale before;
        // An English default makes the check meaningful: on a machine with Turkish settings, code
        // that wrongly followed the locale would give the right separators by chance.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(Texts::number(1234.5, 2), QStringLiteral("1234,50"));
        QCOMPARE(Texts::money(Money::fromUnits(12345000)), QStringLiteral("1.234,50"));
        QCOMPARE(Texts::date(QDate(2026, 1, 2)), QStringLiteral("02.01.2026"));
        // This changes the default locale of the whole process, so it comes after the checks that
        // must hold without it, and the former locale is put back at the end.
        Texts::installProcessFormats();
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1234,50"));
        QCOMPARE(QLocale().toDouble(QStringLiteral("12,5")), 12.5);
        QLocale::setDefault(before);
    }

    // Each general text, and the time of day read back from it.
    void dates_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("timeOfDay");
        QTest::newRow("time of day on zero date")
            << QDateTime(QDate(1899, 12, 30), QTime(14, 5, 33)) << "30.12.1899 14:05" << "14:05";
        QTest::newRow("just after midnight") << QDateTime(QDate(1899, 12, 30), QTime(0, 5)) << "30.12.1899 00:05" << "00:05";
        // A time of exactly midnight is left out of the general text, so reading the time back
        // from a date alone has to give 00:00.
        QTest::newRow("midnight is the date alone") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << "30.12.1899" << "00:00";
        QTest::newRow("ordinary day") << QDateTime(QDate(2026, 3, 7), QTime(9, 0)) << "07.03.2026 09:00" << "09:00";
    }
    void dates()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, general);
        QFETCH(QString, timeOfDay);
        QCOMPARE(Texts::generalDateTime(value), general);
        // The input is the expected text from the table and not the output of the line above, so
        // this checks the reading by itself.
        QCOMPARE(Texts::timeOfDay(general), timeOfDay);
    }

    // Stored times of other forms: the time alone, with seconds; a text
    // that holds no time stays as it is.
    void timeOfDayOfOtherForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("timeOfDay");
        QTest::newRow("time alone") << "14:35" << "14:35";
        QTest::newRow("one-digit hour") << "7:05" << "07:05";
        QTest::newRow("with seconds") << "30.12.1899 21:37:05" << "21:37";
        QTest::newRow("blanks around") << " 30.12.1899 " << "00:00";
        // Empty text stays empty and does not become 00:00; only a text holding a date without a
        // time means midnight.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not a time") << "öğle" << "öğle";
    }
    void timeOfDayOfOtherForms()
    {
        QFETCH(QString, stored);
        QFETCH(QString, timeOfDay);
        QCOMPARE(Texts::timeOfDay(stored), timeOfDay);
    }

    void dateParts()
    {
        QCOMPARE(Texts::date(QDate(2026, 1, 2)), QStringLiteral("02.01.2026"));
        // Seconds are cut off and not rounded: 07:03:59 stays 07:03.
        QCOMPARE(Texts::time(QTime(7, 3, 59)), QStringLiteral("07:03"));
        QCOMPARE(Texts::generalDateTime(QTime(14, 5)), QStringLiteral("30.12.1899 14:05"));
        QCOMPARE(Texts::parseDate(QStringLiteral("31.12.2026")).value(), QDate(2026, 12, 31));
        // The form is right but February has no 31st, so the date must be refused and not moved
        // into March.
        QVERIFY(!Texts::parseDate(QStringLiteral("31.02.2026")).has_value());
    }

    void windows1254_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "abc 123" << QByteArray("abc 123");
        QTest::newRow("turkish letters") << QStringLiteral("ĞğİıŞşÇçÖöÜü")
                                         << QByteArray("\xD0\xF0\xDD\xFD\xDE\xFE\xC7\xE7\xD6\xF6\xDC\xFC");
        QTest::newRow("euro and quotes") << QStringLiteral("€“”") << QByteArray("\x80\x93\x94");
        QTest::newRow("missing becomes ?") << QStringLiteral("aЖ✓b") << QByteArray("a??b");
        // The code point of this letter is D0, but that byte stands for Ğ in Windows-1254. Copying
        // low code points straight through would silently change the letter.
        QTest::newRow("latin-1 letter the code page lost") << QStringLiteral("Ð") << QByteArray("?");
        // The emoji takes two QChars in a QString, a surrogate pair, so replacing each QChar
        // separately would give two question marks.
        QTest::newRow("outside the BMP is one ?") << QStringLiteral("x😀y") << QByteArray("x?y");
    }
    void windows1254()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Texts::toWindows1254(text), bytes);
    }

    void turkishCase()
    {
        // Turkish pairs i with İ and ı with I. The usual case mapping would turn the first word
        // into ISTANBUL, with dotless letters.
        QCOMPARE(Texts::turkishUpper(QStringLiteral("istanbul ılık")), QStringLiteral("İSTANBUL ILIK"));
        QCOMPARE(Texts::turkishLower(QStringLiteral("İSTANBUL ILIK")), QStringLiteral("istanbul ılık"));
        QCOMPARE(Texts::turkishUpper(QStringLiteral("ayşe")), QStringLiteral("AYŞE"));
    }
};

VELD_TEST_GUILESS(TestTexts)
#include "tst_texts.moc"
