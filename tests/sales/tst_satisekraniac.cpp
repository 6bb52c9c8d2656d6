/*
 * Logs in through the real login form with mouse clicks, checks the sales window that Gezinti
 * reports for it, then logs out again. Both tests build a fresh store in TestEnv before the form,
 * find widgets by object name, and log out by emitting the user label's double-click signal. The
 * second test adds a second screen and follows the customer's window, which shares the cart's
 * model with the sales window but outlives it.
 */
#include "app/Gezinti.h"
#include "core/TMdiForm.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/VeriModulu.h"
#include "platform/settings/AyarDeposu.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/SepetModeli.h"
#include "sales/TForm2.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QAbstractProxyModel>
#include <QtTest>

// The login opens the sales window and a logout brings the login back.
class TestSatisEkraniAc : public QObject
{
    Q_OBJECT

private slots:
    void girisVeCikis()
    {
        // The store must exist before VeriModulu is built. As the first local, env is also
        // destroyed last, after the form.
        TestEnv env;
        DeliveredStore::create(env.path());
        MessageRecorder mesajlar;
        TMdiForm f(std::make_unique<VeriModulu>(), QRect(0, 0, 1366, 768));
        Gezinti gezinti(f);
        f.show();
        for (int n : {1, 11}) { // the delivered administrator password "1", then "SİSTEME GİR"
            auto *t = f.findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n));
            QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        }
        QCOMPARE(mesajlar.texts(), QStringList());
        // A QPointer turns null when its window is destroyed, so the check after the logout tells
        // a deleted window from a hidden one.
        QPointer<TFormUrunSatis> w = gezinti.satisPenceresi();
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), &f);
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), QRect(0, 0, 1366, 768));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("KuallaniciLabel"))->text(),
                 QStringLiteral("KULLANICI : ") + f.kullaniciAdi->text());
        QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("sSpeedButton40"))->text(), QStringLiteral("•MENÜ•"));
        QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("sSpeedButton42"))->text(), QStringLiteral("GENEL"));
        QVERIFY(f.sLabelFX1->isHidden());
        QVERIFY(!f.POSKapali->isChecked());
        QCOMPARE(w->focusWidget(), w->findChild<QLineEdit *>(QStringLiteral("seriNumarasi")));

        // Text left in the password field, so that the empty field checked below proves the logout
        // cleared it.
        f.tsifre->setText(QStringLiteral("1"));
        emit w->findChild<TiklanirEtiket *>(QStringLiteral("KuallaniciLabel"))->ciftTiklandi();
        // No event loop runs here, so a window released with deleteLater() would still exist; this
        // delivers its deferred delete at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QVERIFY(!gezinti.satisPenceresi());
        QVERIFY(f.tsifre->text().isEmpty());
        QVERIFY(f.POSKapali->isChecked());
        QVERIFY(f.isVisible());
        QVERIFY(mesajlar.texts().isEmpty());
    }

    // The very first login with two screens opens the customer's window and
    // gives it this sales window's cart; it stays after the logout.
    void ikiEkranlaIlkGiris()
    {
        QVERIFY(OffscreenScreens::set({QSize(1366, 768), QSize(1024, 768)}));
        TestEnv env;
        DeliveredStore::create(env.path());
        QVERIFY(QDir().mkpath(QStringLiteral("RESIMLER/REKLAM")));
        QVERIFY(AyarDeposu().yaz(QStringLiteral("2Ekran"), QStringLiteral("Aktif")));
        MessageRecorder mesajlar;
        TMdiForm f(std::make_unique<VeriModulu>(), QRect(0, 0, 1366, 768));
        Gezinti gezinti(f);
        f.show();
        // The setting alone does not tick the box; it is the login below that does.
        QVERIFY(!f.ikinciEkran->isChecked());
        for (int n : {1, 11}) {
            auto *t = f.findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n));
            QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        }
        QCOMPARE(mesajlar.texts(), QStringList());
        QPointer<TFormUrunSatis> w = gezinti.satisPenceresi();
        QVERIFY(w);
        QVERIFY(TForm2::acik());
        QVERIFY(f.ikinciEkran->isChecked());
        // The monitor shows the cart through its own column view of it.
        auto *gorunum = qobject_cast<QAbstractProxyModel *>(TForm2::acik()->findChild<QTableView *>(QStringLiteral("DBGrid1"))->model());
        QVERIFY(gorunum);
        // Comparing the pointers shows that both windows use one cart model and not a copy, so a
        // change in the cart reaches the monitor.
        QCOMPARE(gorunum->sourceModel(), static_cast<QAbstractItemModel *>(w->dsGeciciSatilanUrunler()));

        emit w->findChild<TiklanirEtiket *>(QStringLiteral("KuallaniciLabel"))->ciftTiklandi();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        // The same flush that destroyed the sales window must leave the customer's window alive.
        QVERIFY(TForm2::acik());
        QVERIFY(f.ikinciEkran->isChecked());
        // Only closing the customer's window itself makes acik() null and clears the box.
        TForm2::acik()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!TForm2::acik());
        QVERIFY(!f.ikinciEkran->isChecked());
        // Puts back the single screen of the size the test program is declared with below.
        QVERIFY(OffscreenScreens::set(1366, 768));
    }
};

VELD_TEST_WITH_SCREEN(TestSatisEkraniAc, 1366, 768)
#include "tst_satisekraniac.moc"
