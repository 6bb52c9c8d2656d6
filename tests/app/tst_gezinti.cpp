#include "app/Gezinti.h"
#include "core/TMdiForm.h"
#include "dashboard/TFORMANA.h"
#include "dashboard/TFormUYARIMENU.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// The way between the main windows, pressed as a shop's administrator
// presses it: login, sales window, dashboard, back to selling, logout.
class TestGezinti : public QObject
{
    Q_OBJECT

private:
    struct Dukkan
    {
        TestEnv env;
        MessageRecorder kayit;
        std::unique_ptr<TMdiForm> giris;
        std::unique_ptr<Gezinti> gezinti;
        int bitti = 0;
        Pano::Bitirici eskiBitirici;

        Dukkan()
        {
            DeliveredStore::create(env.path());
            giris = std::make_unique<TMdiForm>(std::make_unique<VeriModulu>(), QRect(0, 0, 1366, 768));
            gezinti = std::make_unique<Gezinti>(*giris);
            giris->show();
            eskiBitirici = Pano::setTestBitirici([this] { ++bitti; });
        }
        ~Dukkan()
        {
            if (TFormUrunSatis *satis = gezinti->satisPenceresi())
                satis->close();
            if (TFORMANA *pano = gezinti->pano())
                pano->close();
            temizle();
            Pano::setTestBitirici(eskiBitirici);
        }

        static void temizle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

        // The delivered administrator password "1", then "SİSTEME GİR".
        TFormUrunSatis *yoneticiGirer()
        {
            for (int n : {1, 11})
                if (!WindowInput::click(giris->findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n))))
                    return nullptr;
            return gezinti->satisPenceresi();
        }

        int sepettekiSatir()
        {
            return Sorgu(giris->veriModulu().baglanti2, QStringLiteral("SELECT COUNT(*) FROM GeciciSatilanUrunler"))
                .scalar()
                .toInt();
        }

        void sepeteEkle()
        {
            Sorgu(giris->veriModulu().baglanti2,
                  QStringLiteral("INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, "
                                 "BirimSatisFiyati, UrunSatisTutari, MasaAdi) VALUES (7000001, 0, 'ELMA', 1, ?, ?, '1')"))
                .bind(Money::fromWhole(3))
                .bind(Money::fromWhole(3))
                .exec();
        }
    };

    static TFormUYARIMENU *acikMenu(QWidget *sahip)
    {
        for (auto *menu : sahip->findChildren<TFormUYARIMENU *>())
            if (menu->isVisible())
                return menu;
        return nullptr;
    }

private slots:
    void girisSatisPanoSatisCikis()
    {
        Dukkan d;

        QPointer<TFormUrunSatis> satis = d.yoneticiGirer();
        QVERIFY(satis);
        QVERIFY(satis->isVisible());
        QCOMPARE(satis->parentWidget(), d.giris.get());
        QCOMPARE(satis->oturum().kullaniciTipi, QStringLiteral("Yönetici"));
        QVERIFY(!satis->formanaAcik());
        QVERIFY(d.giris->sLabelFX1->isHidden());
        QVERIFY(!d.giris->POSKapali->isChecked());

        // The menu key: the pop-up takes the input, the sale is still there.
        d.sepeteEkle();
        QVERIFY(WindowInput::click(satis->findChild<QToolButton *>(QStringLiteral("sSpeedButton40"))));
        QPointer<TFormUYARIMENU> menu = acikMenu(satis);
        QVERIFY(menu);
        QVERIFY(WindowInput::blocked(satis));
        QCOMPARE(d.sepettekiSatir(), 1);

        // "MENÜ": the sale is discarded, the sales window goes, the dashboard comes.
        QVERIFY(WindowInput::click(menu->Label1));
        Dukkan::temizle();
        QVERIFY(menu.isNull());
        QVERIFY(satis.isNull());
        QVERIFY(!d.gezinti->satisPenceresi());
        QCOMPARE(d.sepettekiSatir(), 0);
        QPointer<TFORMANA> pano = d.gezinti->pano();
        QVERIFY(pano);
        QVERIFY(pano->isVisible());
        QCOMPARE(pano->kullaniciTipi(), QStringLiteral("Yönetici"));
        QCOMPARE(acikPanolar().size(), 1);

        // "ÜRÜN SATIŞ POS": a sales window over the dashboard, for the same user.
        QVERIFY(WindowInput::click(pano->sSpeedButton(2)));
        satis = d.gezinti->satisPenceresi();
        QVERIFY(satis);
        QVERIFY(satis->isVisible());
        QVERIFY(satis->formanaAcik());
        QCOMPARE(satis->oturum().kullaniciAdi, d.giris->kullaniciAdi->text());
        QVERIFY(pano->isVisible());

        // The logout: the sales window and the dashboard go, the login waits
        // with an empty password.
        d.giris->tsifre->setText(QStringLiteral("1"));
        emit satis->findChild<TiklanirEtiket *>(QStringLiteral("KuallaniciLabel"))->ciftTiklandi();
        Dukkan::temizle();
        QVERIFY(satis.isNull());
        QVERIFY(pano.isNull());
        QVERIFY(acikPanolar().isEmpty());
        QVERIFY(d.giris->isVisible());
        QVERIFY(d.giris->tsifre->text().isEmpty());
        QVERIFY(d.giris->POSKapali->isChecked());

        // And in again.
        satis = d.yoneticiGirer();
        QVERIFY(satis);
        QVERIFY(satis->isVisible());
        QVERIFY(!satis->formanaAcik());
        QCOMPARE(d.bitti, 0);
        QCOMPARE(d.kayit.texts(), QStringList());
    }

    // The pop-up only tells which key was pressed and closes; the window
    // beneath it is left as it was for its owner to act.
    void menuSeciminiDondurur_data()
    {
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<int>("secim");
        QTest::newRow("VAZGEÇ") << QStringLiteral("Label2") << int(TFormUYARIMENU::Secim::Vazgec);
        QTest::newRow("MENÜ") << QStringLiteral("Label1") << int(TFormUYARIMENU::Secim::Menu);
        QTest::newRow("SİSTEMDEN ÇIKIŞ") << QStringLiteral("Label11") << int(TFormUYARIMENU::Secim::Cikis);
    }

    void menuSeciminiDondurur()
    {
        QFETCH(QString, etiket);
        QFETCH(int, secim);
        QWidget sahip;
        sahip.setGeometry(0, 0, 1366, 768);
        sahip.show();
        QPointer<TFormUYARIMENU> menu = new TFormUYARIMENU(&sahip, QSize(1366, 768));
        QSignalSpy secildi(menu.data(), &TFormUYARIMENU::secildi);
        menu->goster();
        QVERIFY(WindowInput::blocked(&sahip));

        QVERIFY(WindowInput::click(menu->findChild<TiklanirEtiket *>(etiket)));
        QCOMPARE(secildi.size(), 1);
        QCOMPARE(int(secildi.first().first().value<TFormUYARIMENU::Secim>()), secim);
        Dukkan::temizle();
        QVERIFY(menu.isNull());
        QVERIFY(sahip.isVisible());
        QVERIFY(!WindowInput::blocked(&sahip));
    }
};

VELD_TEST_MAIN_WITH_SCREEN(TestGezinti, 1366, 768)
#include "tst_gezinti.moc"
