#include "platform/ui/VeldApplication.h"
#include "support/VeldTestMain.h"
#include "support/XvfbServer.h"

#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

namespace {

// The window the X server holds as the one `pencere` stands over
// (WM_TRANSIENT_FOR), read over a connection of the test's own as a window
// manager reads it; 0 for none.
xcb_window_t sunucununSahibi(const QWidget &pencere)
{
    xcb_connection_t *baglanti = xcb_connect(nullptr, nullptr);
    xcb_window_t sahibi = 0;
    if (!xcb_connection_has_error(baglanti)) {
        const xcb_get_property_cookie_t istek = xcb_get_property(
            baglanti, 0, xcb_window_t(pencere.winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
        if (xcb_get_property_reply_t *cevap = xcb_get_property_reply(baglanti, istek, nullptr)) {
            if (xcb_get_property_value_length(cevap) == int(sizeof sahibi))
                sahibi = *static_cast<const xcb_window_t *>(xcb_get_property_value(cevap));
            free(cevap);
        }
    }
    xcb_disconnect(baglanti);
    return sahibi;
}

constexpr Qt::WindowFlags PencereBayraklari = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

} // namespace

// The till's windows as a desktop's window manager sees them: a window
// opened over another (the print question over the sales window, a list
// over a question) is named to the X server as that window's own, so the
// window manager keeps it above its opener, also when the opener is touched
// or a message over it closes.
class TestPencereYigini : public QObject
{
    Q_OBJECT

private slots:
    void acanininUstunde_data()
    {
        QTest::addColumn<bool>("acaniVar");
        QTest::addColumn<bool>("icteAcilan");
        QTest::newRow("a question over the sales window") << true << false;
        QTest::newRow("a keypad opened from a field of a question") << true << true;
        QTest::newRow("a window of no opener") << false << false;
    }
    void acanininUstunde()
    {
        QFETCH(bool, acaniVar);
        QFETCH(bool, icteAcilan);
        QWidget satis(nullptr, PencereBayraklari);
        satis.resize(600, 400);
        satis.show();
        QVERIFY(QTest::qWaitForWindowExposed(&satis));
        auto *alan = new QWidget(&satis);
        QWidget soru(acaniVar ? (icteAcilan ? alan : &satis) : nullptr, PencereBayraklari);
        soru.resize(300, 200);
        soru.show();
        QVERIFY(QTest::qWaitForWindowExposed(&soru));
        QCOMPARE(sunucununSahibi(soru), acaniVar ? xcb_window_t(satis.winId()) : xcb_window_t(0));
    }

    // Qt names a dialog's owner itself: a box stays what Qt made it.
    void kutuQtninKaldigiGibi()
    {
        QWidget satis(nullptr, PencereBayraklari);
        satis.resize(600, 400);
        satis.show();
        QVERIFY(QTest::qWaitForWindowExposed(&satis));
        QMessageBox kutu(QMessageBox::Warning, QStringLiteral("VELDKAS"), QStringLiteral("Satış kaydedilemedi."),
                         QMessageBox::Ok, &satis);
        xcb_window_t sahibi = 0;
        QTimer::singleShot(0, &kutu, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&kutu));
            sahibi = sunucununSahibi(kutu);
            kutu.accept();
        });
        kutu.exec();
        QCOMPARE(sahibi, xcb_window_t(satis.winId()));
    }
};

// These windows are looked at on an X server of the test's own, the only
// platform that has a window manager's view of them.
static int pencereYiginiMain(int argc, char *argv[])
{
    const QSize ekran = XvfbServer::requested();
    if (!XvfbServer::start(ekran.isEmpty() ? QSize(1024, 768) : ekran))
        return 1;
    return TestProgram::runVeld<TestPencereYigini>(argc, argv);
}
VELD_TEST_OWN_MAIN(pencereYiginiMain)
#include "tst_pencereyigini.moc"
