/*
 * Checks the conversion between colour text and QColor in both directions. Reading accepts names
 * in either case, hexadecimal and decimal numbers and system colours, and gives an empty result
 * for other text. Writing is narrower: a name where one exists, otherwise $00BBGGRR. What was
 * written must therefore always be readable, while text that was read may come back in another
 * spelling.
 */
#include "quickbuttons/RenkMetni.h"
#include "support/TestProgram.h"

#include <QtTest>

class TestRenkMetni : public QObject
{
    Q_OBJECT

private slots:
    void oku_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("okunur");
        QTest::addColumn<QColor>("renk");
        // Numbers hold blue in the high byte: $00C56F21 is blue C5 = 197, green 6F = 111, red 21 =
        // 33, and 12939041 is the same value in decimal. As a signed 32-bit number $FF00000F is
        // -16777201, so those two rows must both give the button face colour.
        QTest::newRow("standard name") << "clRed" << true << QColor(255, 0, 0);
        QTest::newRow("name in other case") << "CLBLUE" << true << QColor(0, 0, 255);
        QTest::newRow("navy is blue-dark") << "clNavy" << true << QColor(0, 0, 128);
        QTest::newRow("money green") << "clMoneyGreen" << true << QColor(192, 220, 192);
        QTest::newRow("system colour") << "clWindow" << true << QColor(255, 255, 255);
        QTest::newRow("button face") << "clBtnFace" << true << QColor(240, 240, 240);
        QTest::newRow("hex 00BBGGRR") << "$00C56F21" << true << QColor(33, 111, 197);
        QTest::newRow("hex lower case") << "$00c56f21" << true << QColor(33, 111, 197);
        QTest::newRow("decimal") << "12939041" << true << QColor(33, 111, 197);
        QTest::newRow("hex system colour") << "$FF00000F" << true << QColor(240, 240, 240);
        QTest::newRow("decimal system colour") << "-16777201" << true << QColor(240, 240, 240);
        QTest::newRow("empty") << "" << false << QColor();
        QTest::newRow("unknown name") << "clRedd" << false << QColor();
        QTest::newRow("html form") << "#FF0000" << false << QColor();
        QTest::newRow("nine hex digits") << "$000000FFF" << false << QColor();
        QTest::newRow("clNone is no colour") << "$1FFFFFFF" << false << QColor();
        QTest::newRow("words") << "kırmızı" << false << QColor();
    }
    void oku()
    {
        QFETCH(QString, metin);
        QFETCH(bool, okunur);
        QFETCH(QColor, renk);
        const auto r = RenkMetni::oku(metin);
        QCOMPARE(r.has_value(), okunur);
        // An empty optional must not be dereferenced; the comparison above has already ended the
        // test if the result and the table disagree.
        if (okunur)
            QCOMPARE(*r, renk);
    }

    void yaz_data()
    {
        QTest::addColumn<QColor>("renk");
        QTest::addColumn<QString>("metin");
        QTest::newRow("named") << QColor(0, 0, 0) << "clBlack";
        QTest::newRow("named red") << QColor(255, 0, 0) << "clRed";
        QTest::newRow("hex otherwise") << QColor(33, 111, 197) << "$00C56F21";
    }
    void yaz()
    {
        QFETCH(QColor, renk);
        QFETCH(QString, metin);
        QCOMPARE(RenkMetni::yaz(renk), metin);
        // The written text must lead back to the same colour.
        QCOMPARE(*RenkMetni::oku(metin), renk);
    }
};

VELD_TEST_GUILESS(TestRenkMetni)
#include "tst_renkmetni.moc"
