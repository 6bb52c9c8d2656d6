/*
 * Drives the real login, sales, menu and dashboard windows over a store created for the test and
 * checks which windows remain after a menu choice. Each test builds an Oturum, which creates the
 * store, shows the login window and replaces the program's end with a counter. Logging in yields
 * the sales window; its Button3Click() opens the menu or, for a cashier, asks a question, and
 * emitting a label's tiklandi makes the choice. Windows go away through deferred deletion, so a
 * test flushes those events before it checks its QPointers. The basket is filled and counted by
 * SQL, past the windows.
 */
#include "app/Gezinti.h"
#include "core/TMdiForm.h"
#include "dashboard/TFORMANA.h"
#include "dashboard/TFormUYARIMENU.h"
#include "dashboard/TukenecekUrunler.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Tema.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The dashboards on screen, as the user sees them.
int panolar()
{
    int n = 0;
    // Counts from Qt's own window list and not through Gezinti, so a second dashboard that Gezinti
    // no longer points to would still be found.
    for (QWidget *pencere : QApplication::topLevelWidgets())
        if (qobject_cast<TFORMANA *>(pencere) && pencere->isVisible())
            ++n;
    return n;
}

} // namespace

// The sales window's menu key and pop-up: back to the sale, to the dashboard,
// or out of the program; and the way back from the dashboard to selling.
class TestTFormUYARIMENU : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order: gezinti goes before the giris it refers to, and env
    // goes last, after the windows and the VeriModulu.
    struct Oturum
    {
        TestEnv env;
        std::unique_ptr<TMdiForm> giris;
        std::unique_ptr<Gezinti> gezinti;
        MessageRecorder kayit;
        int bitti = 0;
        Pano::Bitirici eski;

        Oturum()
        {
            // The store has to exist before VeriModulu is constructed; giris and gezinti are
            // pointers so that they can be built after this step.
            DeliveredStore::create(env.path());
            giris = std::make_unique<TMdiForm>(std::make_unique<VeriModulu>(), QRect(0, 0, 1366, 768));
            gezinti = std::make_unique<Gezinti>(*giris);
            giris->show();
            // The callback captures this, so the destructor must put the former one back before
            // the Oturum is gone.
            eski = Pano::setTestBitirici([this] { ++bitti; });
        }
        ~Oturum()
        {
            if (TFORMANA *pano = gezinti->pano())
                pano->close();
            if (TFormUrunSatis *satis = gezinti->satisPenceresi())
                satis->close();
            // A deletion posted with deleteLater() would wait for an event loop; sending those
            // events here destroys the windows while gezinti, giris and the store still exist.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Pano::setTestBitirici(eski);
        }

        VeriModulu &veri() { return giris->veriModulu(); }

        // The administrator logs in with the delivered password "1".
        TFormUrunSatis *yoneticiGirer()
        {
            for (int n : {1, 11}) {
                auto *t = giris->findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n));
                QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
            }
            return gezinti->satisPenceresi();
        }

        TFORMANA *pano() const { return gezinti->pano(); }

        void sepeteEkle(int satir)
        {
            // The rows go straight into the basket table, past the sales window's own entry path,
            // each as one piece at 3 with a total of 3.
            for (int i = 0; i < satir; ++i)
                Sorgu(veri().baglanti2,
                      QStringLiteral("INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, "
                                     "BirimSatisFiyati, UrunSatisTutari, MasaAdi) VALUES (7000001, 0, 'ELMA', 1, ?, ?, '1')"))
                    .bind(Money::fromWhole(3))
                    .bind(Money::fromWhole(3))
                    .exec();
        }

        int sepettekiSatir()
        {
            return Sorgu(veri().baglanti2, QStringLiteral("SELECT COUNT(*) FROM GeciciSatilanUrunler")).scalar().toInt();
        }

        // The sales window's "•MENÜ•" key.
        static TFormUYARIMENU *menuAc(TFormUrunSatis *satis)
        {
            satis->Button3Click();
            return acikMenu(satis);
        }

        // A closed menu can remain a child of the sales window until its deferred deletion runs,
        // so visibility decides. Null means that no menu is open, which is what the cashier's test
        // expects.
        static TFormUYARIMENU *acikMenu(TFormUrunSatis *satis)
        {
            for (auto *menu : satis->findChildren<TFormUYARIMENU *>())
                if (menu->isVisible())
                    return menu;
            return nullptr;
        }
    };

    // Without this flush, a QPointer to a window awaiting deferred deletion would still be set and
    // the isNull() checks after a menu choice would fail.
    static void silinenleriTemizle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init() { Tema::uygula(QString()); }

    void vazgecSatisaDoner()
    {
        Oturum o;
        QPointer<TFormUrunSatis> satis = o.yoneticiGirer();
        QVERIFY(satis);
        o.sepeteEkle(2);
        QPointer<TFormUYARIMENU> menu = o.menuAc(satis);
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->windowModality(), Qt::WindowModal);
        QCOMPARE(menu->parentWidget(), satis.data());
        QCOMPARE(menu->size(), QSize(659, 177)); // 447 × 120 scaled by 1366 / 927
        QCOMPARE(menu->Label11->text(), QStringLiteral("SİSTEMDEN\nÇIKIŞ"));

        // Emitting the signal tests what the choice does without depending on where the label lies
        // in the scaled menu.
        emit menu->Label2->tiklandi();
        silinenleriTemizle();
        QVERIFY(menu.isNull());
        QVERIFY(satis);
        QCOMPARE(o.sepettekiSatir(), 2);
        QCOMPARE(satis->focusWidget(), satis->findChild<QLineEdit *>(QStringLiteral("seriNumarasi")));
        QVERIFY(!o.pano());
        QCOMPARE(o.kayit.texts(), QStringList());
    }

    void menuPanoyuAcar()
    {
        Oturum o;
        QPointer<TFormUrunSatis> satis = o.yoneticiGirer();
        o.sepeteEkle(3);
        // The colour and the product are stored before the menu choice, because that choice builds
        // the dashboard. Stock 2 against limit 2 counts as low, since the limit itself is
        // included.
        Sorgu(o.veri().baglanti2, QStringLiteral("UPDATE ANASAYFABUTONLAR SET BUTON8 = 'clRed' WHERE no = 1")).exec();
        Sorgu(o.veri().baglanti, QStringLiteral("INSERT INTO Urunler (SeriNumarasi, UrunAdi, StoktakiBirimMiktari, \"LIMIT\") "
                                                "VALUES ('1', 'SÜT', ?, ?)"))
            .bind(Money::fromWhole(2))
            .bind(Money::fromWhole(2))
            .exec();

        QPointer<TFormUYARIMENU> menu = o.menuAc(satis);
        emit menu->Label1->tiklandi();
        silinenleriTemizle();

        QVERIFY(satis.isNull());
        QVERIFY(!o.gezinti->satisPenceresi());
        QVERIFY(menu.isNull());
        // Going to the dashboard gives up the sale, so the three rows are gone; going back to the
        // sale keeps them.
        QCOMPARE(o.sepettekiSatir(), 0);
        TFORMANA *pano = o.pano();
        QVERIFY(pano);
        QVERIFY(pano->isVisible());
        QCOMPARE(pano->geometry(), QRect(0, 0, 1365, 768));
        QCOMPARE(pano->sPanel(8)->palette().color(QPalette::Window), QColor(Qt::red));
        QVERIFY(pano->Panel1->isVisible());
        QVERIFY(pano->Timer2->isActive());
        // A newly made TukenecekUrunler already finds the row, so the list filled for the
        // dashboard lives in the store and not in the object that wrote it.
        QCOMPARE(TukenecekUrunler(o.veri().baglanti, o.veri().baglanti2).satirSayisi(), 1);
        QCOMPARE(o.kayit.texts(), QStringList());
    }

    void menuDusukStokYoksaAfisGizli()
    {
        Oturum o;
        QPointer<TFormUYARIMENU> menu = o.menuAc(o.yoneticiGirer());
        emit menu->Label1->tiklandi();
        silinenleriTemizle();
        QVERIFY(o.pano());
        // isHidden() speaks of the panel itself; !isVisible() would also hold if just the
        // dashboard around it were not shown.
        QVERIFY(o.pano()->Panel1->isHidden());
        QVERIFY(!o.pano()->Timer2->isActive());
    }

    void sistemdenCikisSepetiBosaltir()
    {
        Oturum o;
        TFormUrunSatis *satis = o.yoneticiGirer();
        o.sepeteEkle(2);
        QPointer<TFormUYARIMENU> menu = o.menuAc(satis);
        emit menu->Label11->tiklandi();
        // The finisher only counts here, so control returns and the emptied basket can still be
        // read.
        QCOMPARE(o.bitti, 1);
        QCOMPARE(o.sepettekiSatir(), 0);
        QVERIFY(!o.pano());
    }

    void kasiyerMenuYerineSoruAlir()
    {
        Oturum o;
        // Fills the login window's fields and calls girisYapildi() directly, so no password is
        // typed.
        o.giris->kullaniciAdi->setText(QStringLiteral("KASİYER"));
        o.giris->kullaniciTipi->setText(QStringLiteral("Kullanıcı 1"));
        QPointer<TFormUrunSatis> satis = o.gezinti->girisYapildi();

        // The answer is queued first, because the question is asked and answered inside
        // Button3Click().
        o.kayit.answerNext(Mesaj::Cevap::Hayir);
        satis->Button3Click();
        QCOMPARE(o.kayit.texts(), QStringList{QStringLiteral("Programı Kapatmak İstediğinizden Emin misiniz ?")});
        QCOMPARE(o.kayit.messages().first().simge, Mesaj::Simge::Soru);
        QCOMPARE(o.bitti, 0);
        QVERIFY(!Oturum::acikMenu(satis));
        QVERIFY(satis->findChild<QTimer *>(QStringLiteral("Timer999"))->isActive());

        o.kayit.answerNext(Mesaj::Cevap::Evet);
        satis->Button3Click();
        QCOMPARE(o.bitti, 1);
        QVERIFY(!Oturum::acikMenu(satis));
    }

    void panodanSatisaVeTekrarPanoya()
    {
        Oturum o;
        QPointer<TFormUYARIMENU> menu = o.menuAc(o.yoneticiGirer());
        emit menu->Label1->tiklandi();
        silinenleriTemizle();
        // This pointer follows the first dashboard itself; o.pano() will later return its
        // replacement.
        QPointer<TFORMANA> ilkPano = o.pano();

        // "ÜRÜN SATIŞ POS" opens a sales window over the dashboard, marked as opened from it.
        ilkPano->sSpeedButton(2)->click();
        QPointer<TFormUrunSatis> satis = o.gezinti->satisPenceresi();
        QVERIFY(satis);
        QVERIFY(satis->isVisible());
        QVERIFY(satis->formanaAcik());
        QCOMPARE(satis->geometry(), QRect(0, 0, 1366, 768));
        QVERIFY(ilkPano->isVisible());
        QVERIFY(ilkPano->isEnabled());
        QCOMPARE(o.kayit.texts(), QStringList());

        // Its "MENÜ" leaves one dashboard, not two stacked.
        menu = o.menuAc(satis);
        emit menu->Label1->tiklandi();
        silinenleriTemizle();
        QVERIFY(ilkPano.isNull());
        QVERIFY(o.pano());
        QCOMPARE(panolar(), 1);
        QVERIFY(satis.isNull());

        // The logout's part: no dashboard stays over the login window.
        o.gezinti->oturumuKapat();
        silinenleriTemizle();
        QVERIFY(!o.pano());
        QVERIFY(o.giris->isVisible());
    }
};

// The screen has the size of the rectangle given to TMdiForm, and the exact window and menu sizes
// compared above hold for that size.
VELD_TEST_WITH_SCREEN(TestTFormUYARIMENU, 1366, 768)
#include "tst_tformuyarimenu.moc"
