#include "platform/text/Nfc.h"
#include "support/TestProgram.h"

#include <QtTest>

namespace {

qsizetype kodNoktasi(const QString &metin)
{
    return metin.toUcs4().size();
}

} // namespace

class TestNfc : public QObject
{
    Q_OBJECT

private slots:
    // The start of a text composed from only part of it: exactly what the
    // whole text composes to, as far as it goes, and at least as far as
    // asked, wherever the part ends.
    void composedPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codePoints");
        QTest::newRow("short text, whole") << QStringLiteral("S\u0327eker") << 10;
        QTest::newRow("letters that decompose") << QString(300, QChar(0x212B)) << 20;
        QTest::newRow("letters that stay decomposed") << QString(300, QChar(0x0958)) << 20;
        // Three jamo make one syllable: a part of 12 letters composes to 4.
        QTest::newRow("Hangul jamo") << (QString(QChar(0x1100)) + QChar(0x1161) + QChar(0x11A8)).repeated(100) << 10;
        // The part ends between a vowel sign's two halves, which compose.
        QTest::newRow("vowel sign in two halves") << QStringLiteral("a") + (QString(QChar(0x0B47)) + QChar(0x0B3E)).repeated(10)
                                                  << 2;
        // Outside the basic plane: two code units a code point.
        QTest::newRow("musical notes that decompose") << QString::fromUcs4(U"\U0001D15E").repeated(100) << 5;
        QTest::newRow("runs of marks") << (QStringLiteral("A") + QString(40, QChar(0x0301))).repeated(60) << 35;
    }

    void composedPrefix()
    {
        QFETCH(QString, text);
        QFETCH(int, codePoints);
        const QString butun = Nfc::composed(text);
        qsizetype enUzun = 0;
        const QString bas = Nfc::composedPrefix(text, codePoints, [&enUzun](qsizetype n) { enUzun = qMax(enUzun, n); });
        QVERIFY2(butun.startsWith(bas), qPrintable(QString::number(bas.size())));
        QVERIFY(QStringView(bas).isValidUtf16());
        QVERIFY2(kodNoktasi(bas) >= qMin(qsizetype(codePoints), kodNoktasi(butun)), qPrintable(QString::number(bas.size())));
        QVERIFY(enUzun > 0);
    }

    // The length of a long text composed, counted piece by piece: what the
    // whole text composes to, wherever the pieces end, and no piece handed
    // to composition much longer than a few hundred letters however long
    // the text (Qt's composition takes time with the square of it).
    void composedLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("longestPiece"); // 0: any
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("Turkish letters, marks apart") << (QStringLiteral("S") + QChar(0x0327)).repeated(3000) << 600;
        QTest::newRow("letters that decompose") << QString(20000, QChar(0x212B)) << 600;
        QTest::newRow("letters that stay decomposed") << QString(20000, QChar(0x0958)) << 600;
        QTest::newRow("Hangul jamo") << (QString(QChar(0x1100)) + QChar(0x1161) + QChar(0x11A8)).repeated(3000) << 600;
        QTest::newRow("Hangul syllables and finals")
            << (QString(QChar(0xAC00)) + QChar(0x11A8) + QChar(0xAC01)).repeated(3000) << 600;
        QTest::newRow("vowel signs in two halves")
            << QStringLiteral("a") + (QString(QChar(0x0B47)) + QChar(0x0B3E)).repeated(3000) << 600;
        // Nothing starts afresh: the text is one piece, and still counted right.
        QTest::newRow("Hangul vowels only") << QString(3000, QChar(0x1161)) << 0;
        QTest::newRow("musical notes that decompose") << QString::fromUcs4(U"\U0001D15E").repeated(3000) << 1200;
        QTest::newRow("runs of marks") << (QStringLiteral("A") + QString(40, QChar(0x0301))).repeated(300) << 600;
        QTest::newRow("blanks and letters") << (QString(700, QLatin1Char(' ')) + QStringLiteral("C\u0327ay")).repeated(10)
                                            << 600;
    }

    void composedLength()
    {
        QFETCH(QString, text);
        QFETCH(int, longestPiece);
        qsizetype enUzun = 0;
        const qsizetype boy = Nfc::composedLength(text, [&enUzun](qsizetype n) { enUzun = qMax(enUzun, n); });
        QCOMPARE(boy, kodNoktasi(Nfc::composed(text)));
        if (longestPiece > 0)
            QVERIFY2(enUzun <= longestPiece, qPrintable(QString::number(enUzun)));
    }
};

VELD_TEST_GUILESS(TestNfc)
#include "tst_nfc.moc"
