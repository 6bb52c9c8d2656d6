#include "support/OffscreenScreens.h"
#include "support/VeldTestMain.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

// A test program started on the plain offscreen platform (no screens chosen
// at start) can still choose its screens while it runs.
class TestOffscreenScreensDefault : public QObject
{
    Q_OBJECT

private slots:
    void replacesThePlatformsOwnScreen()
    {
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(OffscreenScreens::set(1187, 700));
        QCOMPARE(QGuiApplication::screens().size(), 1);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1187, 700));
        QCOMPARE(w.screen(), QGuiApplication::primaryScreen());
    }
};

VELD_TEST_WIDGETS(TestOffscreenScreensDefault)
#include "tst_offscreenscreensdefault.moc"
