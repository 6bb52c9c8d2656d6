/*
 * Checks which symbology a report barcode ends up with, and proves the drawn code readable by
 * handing it to the zbarimg program. Data rows feed an EAN-13 validity test and a round trip in
 * which one barcode item is put on a page, rendered to an image, saved and read back as text. Both
 * rely on Barcode::effectiveType, which turns data that is no valid EAN-13 into Code 128. The
 * whole run needs zbarimg to be installed.
 */
#include "platform/report/Barcode.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/ReportOutput.h"
#include "support/TestEnv.h"

#include <QProcess>
#include "support/VeldTestMain.h"

#include <QtTest>

namespace {

// What zbar reads from the drawn code, as "TYPE:data".
QString decode(const QImage &image, const QString &path)
{
    // Failures come back as a sentence in parentheses, which matches no expected value, so the
    // comparison in the caller fails and prints the cause.
    if (!image.save(path))
        return QStringLiteral("(not saved)");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), path});
    if (!zbar.waitForFinished(30000))
        return QStringLiteral("(zbarimg did not finish)");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

class TestReportBarcode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test runs initTestCase first and skips the other tests when it fails, so a missing
        // tool gives one clear message.
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QFAIL("zbarimg (zbar-tools) is not installed");
    }

    void ean13Check_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << "8690000000012" << true;
        QTest::newRow("valid 2") << "5901234123457" << true;
        // 590123412345 weighted 1 and 3 in turn gives 17 + 3 * 22 = 83, so only 7 completes it to
        // a multiple of ten.
        QTest::newRow("wrong check digit") << "5901234123458" << false;
        QTest::newRow("12 digits") << "590123412345" << false;
        QTest::newRow("letters") << "59012341234A7" << false;
        QTest::newRow("shop code") << "70000001" << false;
        QTest::newRow("empty") << "" << false;
    }

    void ean13Check()
    {
        QFETCH(QString, data);
        QFETCH(bool, valid);
        QCOMPARE(Barcode::isValidEan13(data), valid);
        QCOMPARE(Barcode::effectiveType(BarcodeType::Ean13, data), valid ? BarcodeType::Ean13 : BarcodeType::Code128);
    }

    void drawnCodesDecode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("EAN-13") << int(BarcodeType::Ean13) << "8690000000012" << 0 << "EAN-13:8690000000012";
        QTest::newRow("EAN-13 turned") << int(BarcodeType::Ean13) << "5901234123457" << 90 << "EAN-13:5901234123457";
        QTest::newRow("bad EAN-13 prints as Code 128") << int(BarcodeType::Ean13) << "5901234123458" << 0 << "CODE-128:5901234123458";
        QTest::newRow("shop code as EAN") << int(BarcodeType::Ean13) << "70000001" << 0 << "CODE-128:70000001";
        QTest::newRow("Code 128") << int(BarcodeType::Code128) << "VELD-2026/42" << 0 << "CODE-128:VELD-2026/42";
        QTest::newRow("Code 128 turned") << int(BarcodeType::Code128) << "2700001" << 90 << "CODE-128:2700001";
    }

    void drawnCodesDecode()
    {
        QFETCH(int, type);
        QFETCH(QString, data);
        QFETCH(int, rotation);
        QFETCH(QString, expected);
        TestEnv env;
        RenderedPage page;
        // A code turned by 90 needs a tall page and rect; the 50 by 20 space becomes 20 by 50.
        page.size = rotation ? QSizeF(30, 60) : QSizeF(60, 30);
        RenderedItem item;
        item.kind = ReportObject::Kind::Barcode;
        item.rect = rotation ? QRectF(5, 5, 20, 50) : QRectF(5, 5, 50, 20);
        item.text = data;
        // The type is resolved before rendering, so an invalid EAN-13 reaches the page already
        // marked as Code 128.
        item.barcodeType = Barcode::effectiveType(BarcodeType(type), data);
        item.rotation = rotation;
        page.items.append(item);
        QCOMPARE(decode(ReportOutput::pageImage(page, 300), env.filePath(QStringLiteral("code.png"))), expected);
    }

    void noDataDrawsNothing()
    {
        // The same call with one character is valid, so it is the empty data that makes the first
        // one invalid.
        QVERIFY(!Barcode::encode(BarcodeType::Code128, QString(), true).isValid());
        QVERIFY(Barcode::encode(BarcodeType::Code128, QStringLiteral("1"), true).isValid());
    }
};

VELD_TEST(TestReportBarcode)
#include "tst_reportbarcode.moc"
