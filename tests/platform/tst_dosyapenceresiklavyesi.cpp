// A shop types ahead: the name proposed for a backup is refused, Enter
// closes the sentence, and Ctrl+A, a full path and Enter follow at once, as
// fast as a hand or a barcode scanner gives them. On an X server the keys
// typed before the sentence is gone reach the window that had the focus,
// and those typed after it reach the dialog before the program has made it
// the active window again. Every key must reach the name field, in order.
#include "platform/ui/DosyaPenceresi.h"
#include "support/TestDeposu.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <memory>

#include <sys/uio.h>

namespace {

bool klavyeTestiOffscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The day and ending the backup adds to the name typed.
const QString YedekEki = QStringLiteral("17.12.2026.mdb");

// Without a window system's timing: Enter closes the sentence, and the
// keys that came before it was gone are handed to its window, as an X
// server hands them, the rest (from the `kutudakiler`th key of the path on;
// none when negative) to the dialog.
void kutudakileriVer(QMessageBox *kutu, const QString &yazilan, int kutudakiler)
{
    auto *pencere = kutu->parentWidget() ? kutu->parentWidget()->window() : nullptr;
    QWindow *kutuPenceresi = kutu->windowHandle();
    WindowInput::key(kutu, Qt::Key_Return);
    QTest::keyClick(kutuPenceresi, Qt::Key_A, Qt::ControlModifier);
    const int once = kutudakiler < 0 ? int(yazilan.size()) : kutudakiler;
    for (const QChar c : yazilan.left(once))
        QTest::keyClick(kutuPenceresi, c.toLatin1());
    if (pencere && once < yazilan.size())
        WindowInput::type(pencere, yazilan.mid(once));
    if (kutudakiler < 0)
        QTest::keyClick(kutuPenceresi, Qt::Key_Return);
    else if (pencere)
        WindowInput::key(pencere, Qt::Key_Return);
}

// A keyboard of the test's X server, in the test's own thread: the keys
// typed through it go where the server's focus is, as a keyboard's or a
// scanner's do (the XTEST extension, as xdotool types), and they have
// reached the window they went to when tus() returns.
class SunucuKlavyesi
{
public:
    SunucuKlavyesi()
        : m_x(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_x))
            return;
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_x, &m_xtest);
        const xcb_setup_t *kurulum = xcb_get_setup(m_x);
        const int adet = kurulum->max_keycode - kurulum->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *harita = xcb_get_keyboard_mapping_reply(
            m_x, xcb_get_keyboard_mapping(m_x, kurulum->min_keycode, uint8_t(adet)), nullptr);
        if (xtest && xtest->present && harita) {
            const xcb_keysym_t *simgeler = xcb_get_keyboard_mapping_keysyms(harita);
            for (int i = 0; i < adet; ++i)
                m_tuslar.insert(simgeler[i * harita->keysyms_per_keycode], xcb_keycode_t(kurulum->min_keycode + i));
        }
        std::free(harita);
    }

    ~SunucuKlavyesi() { xcb_disconnect(m_x); }

    SunucuKlavyesi(const SunucuKlavyesi &) = delete;
    SunucuKlavyesi &operator=(const SunucuKlavyesi &) = delete;

    // Whether the server takes this keyboard's keys.
    bool hazir() const { return !xcb_connection_has_error(m_x) && !m_tuslar.isEmpty(); }

    // Each set of `takimlar` in turn: its keys (X keysyms, each on a key
    // without Shift) pressed in order, then released in the reverse order;
    // false when one is on no key.
    bool tus(std::initializer_list<std::initializer_list<xcb_keysym_t>> takimlar)
    {
        for (const auto &simgeler : takimlar) {
            for (const xcb_keysym_t simge : simgeler) {
                if (!m_tuslar.contains(simge))
                    return false;
                sahteGirdi(XCB_KEY_PRESS, m_tuslar.value(simge));
            }
            for (auto i = std::rbegin(simgeler); i != std::rend(simgeler); ++i)
                sahteGirdi(XCB_KEY_RELEASE, m_tuslar.value(*i));
        }
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
        return true;
    }

private:
    // XTEST's FakeInput, the one request of the extension used here.
    void sahteGirdi(uint8_t tur, xcb_keycode_t tus)
    {
        struct
        {
            uint8_t major, minor;
            uint16_t uzunluk;
            uint8_t tur, tus;
            uint16_t dolgu0;
            uint32_t zaman, kok;
            uint8_t dolgu1[8];
            int16_t x, y;
            uint8_t dolgu2[7];
            uint8_t aygit;
        } istek{};
        static_assert(sizeof(istek) == 36);
        istek.tur = tur;
        istek.tus = tus;
        static const xcb_protocol_request_t FakeInput = {2, &m_xtest, 2, 1};
        iovec parcalar[4];
        parcalar[2] = {&istek, sizeof(istek)};
        parcalar[3] = {nullptr, 0};
        xcb_send_request(m_x, 0, parcalar + 2, &FakeInput);
    }

    static inline xcb_extension_t m_xtest = {"XTEST", 0};
    xcb_connection_t *m_x;
    QHash<xcb_keysym_t, xcb_keycode_t> m_tuslar;
};

constexpr xcb_keysym_t SolCtrl = 0xffe3;
constexpr xcb_keysym_t EnterTusu = 0xff0d;

} // namespace

class TestDosyaPenceresiKlavyesi : public QObject
{
    Q_OBJECT

private slots:
    void keysTypedAheadAfterARefusal_data()
    {
        QTest::addColumn<int>("gecikme");     // X: milliseconds between two keys
        QTest::addColumn<int>("mesgul");      // X: milliseconds the program is busy as the keys start
        QTest::addColumn<int>("kutudakiler"); // offscreen: how many of the path's keys the sentence's window gets
        // X: Ctrl+A and this many of the path's keys are typed as the program
        // takes in the Enter, before it has the sentence's window hidden, so
        // the server sends them to that window (none when negative).
        QTest::addColumn<int>("kapanirken");
        QTest::newRow("all before the sentence is gone") << 0 << 400 << -1 << -1;
        QTest::newRow("Ctrl+A and a few letters before") << 1 << 60 << 4 << -1;
        QTest::newRow("Ctrl+A alone before") << 3 << 15 << 0 << -1;
        QTest::newRow("some letters before") << 5 << 120 << 9 << -1;
        QTest::newRow("Ctrl+A and letters as the sentence's window goes") << 1 << 0 << 2 << 4;
    }

    void keysTypedAheadAfterARefusal()
    {
        QFETCH(int, gecikme);
        QFETCH(int, mesgul);
        QFETCH(int, kutudakiler);
        QFETCH(int, kapanirken);
        TestDeposu deposu;
        const QString depo = QFileInfo(deposu.b().filePath()).absoluteFilePath();
        const QDir oneriKlasoru(deposu.env.filePath(QStringLiteral("Yedek")));
        QVERIFY(oneriKlasoru.mkpath(QStringLiteral(".")));
        // The name proposed leads to the store, and is refused.
        QVERIFY(QFile::link(depo, oneriKlasoru.filePath(QStringLiteral("veritabani") + YedekEki)));
        QVERIFY(QDir(deposu.env.path()).mkpath(QStringLiteral("baska")));
        const QString yazilan = QFileInfo(deposu.env.filePath(QStringLiteral("baska/gunluk"))).absoluteFilePath();

        QStringList uyarilar;
        QString kalan;
        std::unique_ptr<SunucuKlavyesi> klavye;
        if (kapanirken >= 0 && !klavyeTestiOffscreen()) {
            klavye = std::make_unique<SunucuKlavyesi>();
            QVERIFY2(klavye->hazir(), "the X server takes no keys through XTEST");
        }
        QProcess ilkEnter;
        QProcess parmak;
        bool yazildi = false;
        QElapsedTimer bitti;
        // Qt's completer lists the folder's names under the field as a path
        // is typed, when the folder has been read; an Enter given while that
        // list is up closes the list, not the dialog, as for any user.
        bool listeGoruldu = false;
        QProcess ikinciEnter;
        // Each sentence over the dialog is noted; the first is closed with
        // Enter and the path typed straight after it, any other is closed.
        // Once every key is given and the program had time for it, a dialog
        // still open is noted with what its field shows, and closed.
        QTimer gozcu;
        gozcu.setInterval(5);
        QObject::connect(&gozcu, &QTimer::timeout, [&] {
            auto *pencere = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            auto *adAlani = pencere ? pencere->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (adAlani && adAlani->completer() && adAlani->completer()->popup()->isVisible())
                listeGoruldu = true;
            if (kutu && kutu->isVisible() && (klavyeTestiOffscreen() || kutu->isActiveWindow())
                && !kutu->property("goruldu").toBool()) {
                kutu->setProperty("goruldu", true);
                uyarilar << kutu->text();
                if (yazildi) {
                    kutu->reject();
                    return;
                }
                yazildi = true;
                if (klavyeTestiOffscreen()) {
                    // Outside this watcher, which must see the sentences
                    // the keys bring.
                    QTimer::singleShot(0, kutu, [&, kutu] { kutudakileriVer(kutu, yazilan, kutudakiler); });
                    return;
                }
                if (klavye) {
                    // In the program's thread, as the sentence's button takes
                    // the Enter: the program has its window hidden only after.
                    QObject::connect(kutu, &QMessageBox::buttonClicked, [&] {
                        bool verildi = klavye->tus({{SolCtrl, 'a'}});
                        for (const QChar c : yazilan.left(kapanirken))
                            verildi = verildi && klavye->tus({{c.unicode()}});
                        if (!verildi)
                            kalan = QStringLiteral("a key of \"%1\" is on no key without Shift").arg(yazilan.left(kapanirken));
                        parmak.start(QStringLiteral("sh"),
                                     {QStringLiteral("-c"),
                                      QStringLiteral("xdotool type --delay \"$1\" \"$2\" && xdotool key Return"),
                                      QStringLiteral("sh"), QString::number(gecikme), yazilan.mid(kapanirken)});
                        bitti.invalidate();
                    });
                    if (!klavye->tus({{EnterTusu}}))
                        kalan = QStringLiteral("Enter is on no key");
                    return;
                }
                // xdotool's "type" takes the rest of its line as text.
                parmak.start(QStringLiteral("sh"),
                             {QStringLiteral("-c"),
                              QStringLiteral("xdotool key Return key ctrl+a type --delay \"$1\" \"$2\" && xdotool key Return"),
                              QStringLiteral("sh"), QString::number(gecikme), yazilan});
                // A busy till: the keys come while the program is still at
                // something else, and the window system hands out those typed
                // before the sentence's window is gone to that window.
                if (parmak.waitForStarted())
                    QThread::msleep(mesgul);
                return;
            }
            if (!yazildi || parmak.state() != QProcess::NotRunning)
                return;
            if (!bitti.isValid())
                bitti.start();
            if (bitti.elapsed() < 1500)
                return;
            if (kutu) {
                kutu->reject();
            } else if (pencere && pencere->isVisible()) {
                if (listeGoruldu && adAlani->text() == yazilan && ikinciEnter.program().isEmpty()) {
                    // The whole path reached the field and the completer's
                    // list took the Enter: the user's next Enter.
                    ikinciEnter.setProgram(QStringLiteral("xdotool"));
                    if (klavyeTestiOffscreen())
                        WindowInput::key(adAlani, Qt::Key_Return);
                    else
                        ikinciEnter.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
                    bitti.invalidate();
                    return;
                }
                kalan = QStringLiteral("the dialog stayed open with \"%1\"").arg(adAlani->text());
                pencere->reject();
            }
        });
        gozcu.start();

        QTimer::singleShot(0, [&] {
            auto *acik = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *ad = acik ? acik->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (acik)
                acik->activateWindow();
            if (!ad || !QTest::qWaitForWindowActive(acik)) {
                kalan = QStringLiteral("no save dialog took the keyboard");
                if (acik)
                    acik->reject();
                return;
            }
            if (klavyeTestiOffscreen())
                WindowInput::key(ad, Qt::Key_Return);
            else
                ilkEnter.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        });
        const QString secilen = DosyaPenceresi::kaydedilecekDosya(
            nullptr, QStringLiteral("VeriTabanı Yedekleme"), oneriKlasoru.filePath(QStringLiteral("veritabani")),
            QStringLiteral("VeriTabanı Yedekleme (*.mdb)"), {}, YedekEki);
        gozcu.stop();
        QVERIFY(ilkEnter.state() == QProcess::NotRunning || ilkEnter.waitForFinished(15000));
        QVERIFY(parmak.state() == QProcess::NotRunning || parmak.waitForFinished(15000));
        QVERIFY(ikinciEnter.state() == QProcess::NotRunning || ikinciEnter.waitForFinished(15000));
        QVERIFY2(!uyarilar.isEmpty(), "the proposed name was taken");
        QVERIFY2(uyarilar.first().startsWith(QStringLiteral("Bu dosya programın açık tuttuğu veritabanına aittir")),
                 qPrintable(uyarilar.first()));
        QVERIFY2(kalan.isEmpty(), qPrintable(kalan + QStringLiteral("; sentences: ") + uyarilar.join(QLatin1Char('|'))));
        QCOMPARE(uyarilar.size(), 1);
        QCOMPARE(secilen, yazilan + YedekEki);
    }
};

VELD_TEST_WITH_SCREEN(TestDosyaPenceresiKlavyesi, 1366, 768)
#include "tst_dosyapenceresiklavyesi.moc"
