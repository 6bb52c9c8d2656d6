/*
 * Drives the report preview window through its own buttons and checks what it shows, how it fits
 * the screen and what it saves. Every test starts from the same hand-built two-page report, so no
 * template or engine takes part. Widgets are looked up by object name and clicked directly, and
 * results are read back from the preview's page index, page image and zoom. The last test swaps
 * the window for a callback, which is global state and has to be put back.
 */
#include "platform/report/ReportPreview.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// Sizes are in millimetres: an 80 by 120 page whose text box starts at 5 and is 70 wide, leaving 5
// on either side. The lines list is filled by hand with the whole text, as no layout step runs
// here to break it.
RenderedReport twoPages()
{
    RenderedReport r;
    for (const char *text : {"Birinci sayfa", "İkinci sayfa"}) {
        RenderedPage p;
        p.size = QSizeF(80, 120);
        RenderedItem item;
        item.name = QStringLiteral("t");
        item.rect = QRectF(5, 5, 70, 10);
        item.text = QString::fromUtf8(text);
        item.lines = QStringList{item.text};
        p.items.append(item);
        r.pages.append(p);
    }
    return r;
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void pagesAndZoom()
    {
        ReportPreview preview(twoPages(), QString());
        // findChild returns null for an unknown object name, so renaming a widget in the preview
        // means renaming it here too.
        auto *pageLabel = preview.findChild<QLabel *>(QStringLiteral("sayfa"));
        QCOMPARE(pageLabel->text(), QStringLiteral("1 / 2"));
        const QSize before = preview.shownPage().size();
        QVERIFY(before.width() > 250); // 80 mm at 96 dpi

        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("sonrakiSayfa")), Qt::LeftButton);
        // The index counts from 0 while the label counts from 1, so index 1 reads "2 / 2".
        QCOMPARE(preview.currentPage(), 1);
        QCOMPARE(pageLabel->text(), QStringLiteral("2 / 2"));
        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("sonrakiSayfa")), Qt::LeftButton);
        QCOMPARE(preview.currentPage(), 1); // stays on the last page

        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("yakinlastir")), Qt::LeftButton);
        QVERIFY(preview.shownPage().width() > before.width());
        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("uzaklastir")), Qt::LeftButton);
        // One step in and two steps out must end below the starting width, which shows that
        // zooming out does not stop at the opening size.
        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("uzaklastir")), Qt::LeftButton);
        QVERIFY(preview.shownPage().width() < before.width());

        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("oncekiSayfa")), Qt::LeftButton);
        QCOMPARE(preview.currentPage(), 0);
    }

    // On a 1024x768 or 1366x768 till the whole window, its buttons and the
    // page's foot stay on the screen.
    void fitsTheScreen_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    // Qt Test runs this once per row of the _data method, and the name given to QFETCH must match
    // the column name there.
    void fitsTheScreen()
    {
        QFETCH(QSize, ekran);
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        QWidget sahip;
        sahip.setGeometry(QRect(QPoint(0, 0), ekran));
        sahip.show();
        // Declared after its parent, so it is destroyed first; in the other order the parent would
        // delete an object that lives on the stack.
        ReportPreview preview(twoPages(), QString(), &sahip);
        preview.setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // The width check below caps the window at 40 pixels less than this area. With the full
        // width available, 1024 gives 800, 1366 gives 1067 and 1920 gives 1500, all under the cap.
        const QRect ekranAlani = preview.screen()->availableGeometry();
        QVERIFY2(ekranAlani.contains(preview.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(preview.x()).arg(preview.y())
                                .arg(preview.width()).arg(preview.height())));
        // Drawn for 1024 pixels, it grows with the screen and stands in its middle.
        QCOMPARE(preview.width(), qMin(qRound(800 * ekran.width() / 1024.0), ekranAlani.width() - 40));
        const QPoint kayma = preview.frameGeometry().center() - ekranAlani.center();
        QVERIFY2(qAbs(kayma.x()) <= 2 && qAbs(kayma.y()) <= 30,
                 qPrintable(QStringLiteral("%1,%2 off the middle").arg(kayma.x()).arg(kayma.y())));
        // So do its keys' text and the page.
        const double buyume = qMax(1.0, ekran.width() / 1024.0);
        // The growth factor is never below 1: it is 1.0 at 1024 pixels, about 1.33 at 1366 and
        // 1.875 at 1920. The button font and the opening zoom must both follow it.
        auto *kapat = preview.findChild<QPushButton *>(QStringLiteral("kapat"));
        QCOMPARE(kapat->font().pointSizeF(), QApplication::font().pointSizeF() * buyume);
        QCOMPARE(preview.zoom(), buyume);
        preview.close();
    }

    void savesPdf()
    {
        TestEnv env;
        MessageRecorder messages;
        ReportPreview preview(twoPages(), QString());
        QVERIFY(preview.savePdfTo(env.filePath(QStringLiteral("fis.pdf"))));
        QFile f(env.filePath(QStringLiteral("fis.pdf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(4) == "%PDF");
        // The folder does not exist, so this save must fail. The count of one message covers both
        // saves, so it also shows that the successful one reported nothing.
        QVERIFY(!preview.savePdfTo(env.filePath(QStringLiteral("yok/klasor/fis.pdf"))));
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.last().startsWith(QStringLiteral("PDF kaydedilemedi: ")));
    }

    void handlerTakesThePlaceOfTheWindow()
    {
        QList<int> shown;
        // The handler captures a local list by reference, so it must not outlive this test. The
        // previous one is put back before the comparison, because a failing QCOMPARE returns from
        // the function at once.
        const auto previous = ReportPreview::setHandler([&](const RenderedReport &r, const QString &) { shown.append(int(r.pages.size())); });
        ReportPreview::show(twoPages(), QString());
        ReportPreview::setHandler(previous);
        QCOMPARE(shown, QList<int>{2});
    }
};

VELD_TEST(TestReportPreview)
#include "tst_reportpreview.moc"
