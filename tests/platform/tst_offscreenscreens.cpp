/*
 * Checks that the offscreen platform's screens can be replaced while the program runs, and that
 * the application and its windows then see the new ones. Qt Test runs the slots in declared order
 * within one process, so the screens set by one slot are still there for the next. The start size
 * is therefore checked before anything calls OffscreenScreens::set.
 */
#include "support/OffscreenScreens.h"
#include "support/VeldTestMain.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

class TestOffscreenScreens : public QObject
{
    Q_OBJECT

private slots:
    // Must run first: the size the program started with.
    void startsWithTheChosenScreen()
    {
        // These figures repeat the arguments of VELD_TEST_WITH_SCREEN at the end, so change both
        // together.
        QCOMPARE(QGuiApplication::screens().size(), 1);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
        QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    }

    void sizeChangesPerRow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1023") << 1023 << 768;
        QTest::newRow("1366 x 768") << 1366 << 768;
        QTest::newRow("1920 x 1080") << 1920 << 1080;
        QTest::newRow("2567") << 2567 << 1440;
        QTest::newRow("1024 again") << 1024 << 768;
    }
    void sizeChangesPerRow()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QVERIFY(OffscreenScreens::set(width, height));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(width, height));
        // A window made for the screen sees the new size.
        QWidget w;
        w.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.screen()->geometry().width(), width);
        // The window's size may arrive through later events, so this check retries instead of
        // comparing once.
        QTRY_COMPARE(w.size(), QSize(width, height));
    }

    void secondMonitor()
    {
        QVERIFY(OffscreenScreens::set({QSize(1366, 768), QSize(1024, 600)}));
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen(), screens.first());
        // Screens lie side by side: the second starts at x = 1366, the first one's width.
        QCOMPARE(screens.at(1)->geometry(), QRect(1366, 0, 1024, 600));

        QWidget musteri;
        musteri.setGeometry(screens.at(1)->geometry());
        musteri.show();
        QVERIFY(QTest::qWaitForWindowExposed(&musteri));
        QCOMPARE(musteri.screen(), screens.at(1));

        // Going back to one screen happens while musteri is still shown on the second.
        QVERIFY(OffscreenScreens::set(1366, 768));
        QCOMPARE(QGuiApplication::screens().size(), 1);
    }
};

VELD_TEST_WITH_SCREEN(TestOffscreenScreens, 1024, 768)
#include "tst_offscreenscreens.moc"
