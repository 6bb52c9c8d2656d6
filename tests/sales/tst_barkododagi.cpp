// A cashier scans next: whatever key of the sales window was touched and
// whatever window or question it opened, once the command is over the
// barcode field has the focus, even when a cart line had it before.

#include "SatisTestDeposu.h"

#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScopeGuard>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Keys that end the sale screen itself: there is no barcode field after them.
const QStringList kPencereyiKapatanlar = {
    QStringLiteral("sSpeedButton5"), // "ÇIKIŞ"
};

// Offscreen, the screens are set as the test asks. On an X server of the
// test's own (the focus roads, run there by ctest once per screen size,
// since the server's timing is what they depend on) the one screen is the
// server's, of the size it was started with.
bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

bool ekranBoyutu(QSize boyut)
{
    if (offscreen())
        return OffscreenScreens::set(boyut.width(), boyut.height());
    return QGuiApplication::primaryScreen()->size() == boyut;
}

struct SatisEkrani
{
    explicit SatisEkrani(QSize ekran = QSize(1366, 768))
    {
        depo.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, "
                                     "StoktakiBirimMiktari, GrupAdi) VALUES ('ÇAY', '8690002', 3, 10, 'GENEL')"));
        SatisOturumu o;
        o.baglanti = &depo.baglanti();
        o.baglanti2 = &depo.baglanti2();
        o.veriModulu = &depo.veri();
        o.kullaniciAdi = QStringLiteral("YÖNETİCİ");
        o.kullaniciTipi = QStringLiteral("Yönetici");
        w = satisEkraniniAc(nullptr, o, ekran);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        barkod()->setFocus();
    }
    ~SatisEkrani()
    {
        for (QWidget *p : QApplication::topLevelWidgets())
            if (p != w && !qobject_cast<QMenu *>(p))
                p->close();
        if (w)
            w->close();
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QLineEdit *barkod() const { return w->findChild<QLineEdit *>(QStringLiteral("seriNumarasi")); }
    void okut(const QString &kod)
    {
        barkod()->setText(kod);
        QTest::keyClick(barkod(), Qt::Key_Return);
    }
    // The windows the command opened, still on screen.
    QList<QWidget *> acikPencereler() const
    {
        QList<QWidget *> acik;
        for (QWidget *p : QApplication::topLevelWidgets())
            if (p != w && p->isVisible() && !qobject_cast<QMenu *>(p))
                acik << p;
        return acik;
    }
    // A touch on the key, through the window system as a finger reaches it.
    void dokun(QAbstractButton *tus)
    {
        const QPoint yer = tus->mapTo(w, tus->rect().center());
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, yer);
    }

    // The till's own window on screen with the given name, once it shows.
    QWidget *pencere(const QString &ad) const
    {
        for (QWidget *p : QApplication::topLevelWidgets())
            if (p->isVisible() && p->objectName() == ad)
                return p;
        return nullptr;
    }
    // Touches as the cashier's finger gives them, one right after the other:
    // offscreen through the window system; on an X server through the
    // server itself (xdotool, one run for all of them), whose press, release
    // and focus events then come in the server's order and time.
    bool parmakla(const QList<QAbstractButton *> &tuslar) const
    {
        QStringList xdotool;
        for (QAbstractButton *tus : tuslar) {
            if (!tus || !tus->isVisible())
                return false;
            if (offscreen()) {
                if (!WindowInput::click(tus))
                    return false;
                continue;
            }
            const QPoint yer = tus->mapToGlobal(tus->rect().center());
            xdotool << QStringLiteral("mousemove") << QString::number(yer.x()) << QString::number(yer.y())
                    << QStringLiteral("click") << QStringLiteral("1");
        }
        if (xdotool.isEmpty())
            return true;
        // A busy till: the program is still at one touch's command when the
        // finger has given the next touch whole, press and release. What the
        // command asked of the server so far is done first, as it would be
        // on a till whose program is busy with something else.
        QList<QMetaObject::Connection> mesgul;
        for (qsizetype i = 0; i + 1 < tuslar.size(); ++i)
            mesgul << QObject::connect(tuslar.at(i), &QAbstractButton::clicked, [] {
                xcb_connection_t *x = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
                std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
                QThread::msleep(250);
            });
        const auto sonunda = qScopeGuard([&mesgul] {
            for (const QMetaObject::Connection &c : std::as_const(mesgul))
                QObject::disconnect(c);
        });
        // The program runs its own event loop while the finger moves and for
        // a moment after, as on a till. A test's waits take the window
        // system's events in batches between pauses, which would hide the
        // order in which the program handles them.
        QProcess parmak;
        QEventLoop dongu;
        QObject::connect(&parmak, &QProcess::finished, &dongu,
                         [&dongu] { QTimer::singleShot(300, &dongu, &QEventLoop::quit); });
        QObject::connect(&parmak, &QProcess::errorOccurred, &dongu, &QEventLoop::quit);
        QTimer::singleShot(10000, &dongu, &QEventLoop::quit);
        parmak.start(QStringLiteral("xdotool"), xdotool);
        dongu.exec();
        return parmak.state() == QProcess::NotRunning && parmak.exitStatus() == QProcess::NormalExit
               && parmak.exitCode() == 0;
    }
    bool parmakla(QAbstractButton *tus) const { return parmakla(QList<QAbstractButton *>{tus}); }
    int satirSayisi() const { return w->findChild<QTableView *>(QStringLiteral("DBGrid1"))->model()->rowCount(); }

    TestEnv env;
    SatisTestDeposu depo;
    MessageRecorder mesajlar;
    QPointer<TFormUrunSatis> w;
};

} // namespace

class TestBarkodOdagi : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (offscreen())
            QVERIFY(OffscreenScreens::set(1366, 768));
    }

    // Every key, once with the focus in the barcode field and once after a
    // touch on a cart line: its command runs, every window it opened is
    // closed as a cashier would close it, and the next scan reaches the cart.
    void herKomuttanSonraBarkodAlani()
    {
        SatisEkrani e;
        QStringList tuslar;
        for (QAbstractButton *tus : e.w->findChildren<QAbstractButton *>())
            if (tus->isVisible() && !tus->objectName().isEmpty() && !kPencereyiKapatanlar.contains(tus->objectName())
                && !tuslar.contains(tus->objectName()))
                tuslar << tus->objectName();
        QVERIFY(tuslar.size() > 20);
        // Windows opened by a command are closed as a touch on their "KAPAT"
        // or Escape would close them; modal ones from inside their own event
        // loop. The window manager then activates the sales window again.
        QTimer kapatici;
        kapatici.setInterval(20);
        QObject::connect(&kapatici, &QTimer::timeout, [&e] {
            const QList<QWidget *> acik = e.acikPencereler();
            for (QWidget *p : acik)
                p->close();
            if (!acik.isEmpty() && e.w)
                QApplication::setActiveWindow(e.w);
        });
        kapatici.start();
        QStringList hatalar;
        for (const QString &ad : std::as_const(tuslar)) {
            for (const bool satirSecili : {false, true}) {
                QVERIFY2(e.w && e.w->isVisible(), qPrintable(ad));
                e.okut(QStringLiteral("8690002"));
                e.barkod()->setFocus();
                auto *izgara = e.w->findChild<QTableView *>(QStringLiteral("DBGrid1"));
                if (satirSecili && izgara->model()->rowCount() > 0) {
                    const QRect satir = izgara->visualRect(izgara->model()->index(0, 1));
                    QTest::mouseClick(e.w->windowHandle(), Qt::LeftButton, {},
                                      izgara->viewport()->mapTo(e.w, satir.center()));
                }
                auto *dugme = e.w->findChild<QAbstractButton *>(ad);
                if (!dugme->isVisible() || !dugme->isEnabled())
                    continue; // a key another key's command hid: the cart's state decides
                e.dokun(dugme);
                QTest::qWait(60);
                QTRY_VERIFY_WITH_TIMEOUT(e.acikPencereler().isEmpty(), 5000);
                // The window manager gives the activation back to the window
                // under the closed ones.
                if (!QApplication::activeWindow())
                    QApplication::setActiveWindow(e.w);
                QTest::qWait(30);
                if (!e.barkod()->hasFocus()) {
                    QWidget *odak = QApplication::focusWidget();
                    hatalar << QStringLiteral("%1%2: focus in %3 [%4 %5 %6]")
                                   .arg(ad, satirSecili ? QStringLiteral(" after a touch on a line") : QString(),
                                        odak ? odak->objectName() + QLatin1Char(' ')
                                                   + QLatin1String(odak->metaObject()->className())
                                             : QStringLiteral("nothing"))
                                   .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QStringLiteral("-"))
                                   .arg(e.w->isEnabled()).arg(e.w->focusWidget() ? e.w->focusWidget()->objectName() : QStringLiteral("-"));
                    e.barkod()->setFocus();
                }
            }
        }
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
    }

    // The roads that end in a window of the till closing, taken as a cashier
    // takes them on each screen size, on a till without a window manager:
    // nobody but the sales window gives it the activation back, and the next
    // scan, typed through the window system, reaches the cart.
    void yollardanSonraBarkodAlani_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QString>("acan");   // the sales window's key
        QTest::addColumn<QString>("pencere"); // the window it opens
        // Touched in order. One entry is one quick run of touches, the
        // keys apart by spaces; "window/key" is a key of a window that an
        // earlier touch opened.
        QTest::addColumn<QStringList>("tuslar");
        QTest::addColumn<int>("kez"); // the road taken that many times over
        // Where the server's timing decides the outcome, the road is taken
        // again and again: a lost focus shows in most rounds, not in all.
        const int yineYine = offscreen() ? 1 : 6;
        const QList<QSize> ekranlar = offscreen()
                                          ? QList<QSize>{QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}
                                          : QList<QSize>{QGuiApplication::primaryScreen()->size()};
        for (const QSize &ekran : ekranlar) {
            const QByteArray boyut = QByteArray::number(ekran.width()) + 'x' + QByteArray::number(ekran.height());
            QTest::newRow("whole-sale discount " + boyut)
                << ekran << "sSpeedButton60" << "FormINDIRIMLER" << QStringList{"Tus1", "GenelUygula"} << 1;
            QTest::newRow("discount window left " + boyut)
                << ekran << "sSpeedButton60" << "FormINDIRIMLER" << QStringList{"Cikis"} << 1;
            QTest::newRow("product record closed " + boyut)
                << ekran << "sSpeedButton27" << "FormUrunKayit2" << QStringList{"Label22"} << 1;
            // "ÇIKIŞ" touched as soon as the keypad's "VAZGEÇ" gave the
            // product record back: the server activates the product record
            // for that touch only once it is gone.
            QTest::newRow("product record left quickly after a keypad " + boyut)
                << ekran << "sSpeedButton27" << "FormUrunKayit2"
                << QStringList{"BitBtn14", "FormTUTARGIR/VAZGEC Label22"} << yineYine;
            QTest::newRow("return window closed " + boyut)
                << ekran << "sSpeedButton26" << "formUrunSatisIptali" << QStringList{"Label4"} << 1;
            QTest::newRow("cash summary closed " + boyut)
                << ekran << "sSpeedButton39" << "formKASAOZET2" << QStringList{"Kapat"} << 1;
        }
    }
    void yollardanSonraBarkodAlani()
    {
        QFETCH(QSize, ekran);
        QFETCH(QString, acan);
        QFETCH(QString, pencere);
        QFETCH(QStringList, tuslar);
        QFETCH(int, kez);
        QVERIFY(ekranBoyutu(ekran));
        SatisEkrani e(ekran);
        // 3,00 TL, so that a discount of 1 is within the sale's total.
        e.depo.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, "
                                       "StoktakiBirimMiktari, GrupAdi) VALUES ('SU', '8690009', 30000, 10, 'GENEL')"));
        e.okut(QStringLiteral("8690009"));
        QCOMPARE(e.satirSayisi(), 1);
        for (int tur = 1; tur <= kez; ++tur) {
            QVERIFY(e.parmakla(e.w->findChild<QAbstractButton *>(acan)));
            QWidget *acilan = nullptr;
            QTRY_VERIFY((acilan = e.pencere(pencere)));
            QVERIFY(QTest::qWaitForWindowExposed(acilan));
            for (const QString &dokunus : std::as_const(tuslar)) {
                QList<QAbstractButton *> dizi;
                for (const QString &ad : dokunus.split(QLatin1Char(' '))) {
                    QWidget *nerede = acilan;
                    if (ad.contains(QLatin1Char('/'))) {
                        QTRY_VERIFY2((nerede = e.pencere(ad.section(QLatin1Char('/'), 0, 0))), qPrintable(ad));
                        QVERIFY(QTest::qWaitForWindowExposed(nerede));
                    }
                    auto *tus = nerede->findChild<QAbstractButton *>(ad.section(QLatin1Char('/'), -1));
                    QVERIFY2(tus, qPrintable(ad));
                    dizi << tus;
                }
                QVERIFY2(e.parmakla(dizi), qPrintable(dokunus));
            }
            QTRY_VERIFY(e.acikPencereler().isEmpty());
            QTRY_COMPARE(QApplication::activeWindow(), e.w.data());
            QTRY_VERIFY(e.barkod()->hasFocus());
            QCOMPARE(e.mesajlar.texts(), QStringList());
            QVERIFY(WindowInput::type(e.w, QStringLiteral("8690009")));
            QVERIFY(WindowInput::key(e.w, Qt::Key_Return));
            QTRY_COMPARE(e.satirSayisi(), 1 + tur);
        }
    }

    // No key on the screen can take the focus from the barcode field: a
    // scan while it had the focus would be lost.
    void hicbirTusOdakAlmaz()
    {
        SatisEkrani e;
        QStringList odaklananlar;
        for (QAbstractButton *tus : e.w->findChildren<QAbstractButton *>())
            if (tus->isVisibleTo(e.w) && tus->focusPolicy() != Qt::NoFocus)
                odaklananlar << tus->objectName() + QLatin1Char(' ') + QLatin1String(tus->metaObject()->className());
        QCOMPARE(odaklananlar, QStringList());
    }

    // A till without a window manager: nobody activates the sales window
    // when the product list closes, yet after "SEÇ" the chosen product is in
    // the cart and the next scan reaches the barcode field.
    void urunListesindenSecinceBarkodAlani()
    {
        SatisEkrani e;
        e.dokun(e.w->findChild<QAbstractButton *>(QStringLiteral("BitBtn1")));
        QWidget *liste = nullptr;
        QTRY_VERIFY((liste = QApplication::activeWindow()) && liste->objectName() == QLatin1String("FormURUN_LISTESI"));
        auto *izgara = liste->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QTRY_VERIFY(izgara->model()->rowCount() > 0);
        izgara->setCurrentIndex(izgara->model()->index(0, 0));
        auto *sec = liste->findChild<QAbstractButton *>(QStringLiteral("Label3"));
        QTest::mouseClick(liste->windowHandle(), Qt::LeftButton, {}, sec->mapTo(liste, sec->rect().center()));
        QTRY_VERIFY(e.acikPencereler().isEmpty());
        auto *sepet = e.w->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QCOMPARE(sepet->model()->rowCount(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), e.w.data());
        QVERIFY(e.barkod()->hasFocus());
    }
};

VELD_TEST_WITH_SCREEN(TestBarkodOdagi, 1366, 768)
#include "tst_barkododagi.moc"
