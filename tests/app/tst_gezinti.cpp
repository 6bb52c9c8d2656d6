#include "app/Gezinti.h"
#include "core/Md5Hex.h"
#include "core/TMdiForm.h"
#include "customers/TFormTahsilatOdeme.h"
#include "customers/TformAylikOdemeler.h"
#include "dashboard/TFORMANA.h"
#include "dashboard/TFormUYARIMENU.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/TForm2.h"
#include "sales/TFormUrunSatis.h"
#include "support/BozukSayfa.h"
#include "support/IstisnaGecisi.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QComboBox>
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

        // `hazirla` works on the store's file before the till opens it.
        explicit Dukkan(const std::function<void(const QString &)> &hazirla = {})
        {
            DeliveredStore::create(env.path());
            if (hazirla)
                hazirla(env.filePath(QStringLiteral("veritabani.mdb")));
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
        TFormUrunSatis *yoneticiGirer() { return girer(1); }

        // The password's digit key (1 to 9), then "SİSTEME GİR".
        TFormUrunSatis *girer(int rakam)
        {
            for (int n : {rakam, 11})
                if (!WindowInput::click(giris->findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n))))
                    return nullptr;
            return gezinti->satisPenceresi();
        }

        // The delivered cashier "KASİYER 1" gets the password "2" and the
        // right to the customer accounts.
        void kasiyerHazirla()
        {
            Sorgu(giris->veriModulu().baglanti2,
                  QStringLiteral("UPDATE Kullanicilar SET Sifre = ?, CARI = 1 WHERE KullaniciTipi = ?"))
                .bind(Md5Hex(QStringLiteral("2")))
                .bind(QStringLiteral("Kullanıcı 1"))
                .exec();
            Sorgu(giris->veriModulu().baglanti,
                  QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, SirketAdi, MusteriTipi, ToplamBorc) "
                                 "VALUES (1, 'ZEYNEP KAYA', 'K-7', 'Şahıs', ?)"))
                .bind(Money::fromWhole(100))
                .exec();
        }

        // A collection of 10 from the customer in the FİNANS window; gives
        // the user and user type the stored entry carries.
        QStringList tahsilatKaydeden(TformAylikOdemeler *finans)
        {
            finans->tahsilatClick();
            auto *t = finans->findChild<TahsilatOdemePenceresi *>();
            if (!t)
                return {QStringLiteral("tahsilat penceresi açılmadı")};
            t->miktar->setText(QStringLiteral("10"));
            t->TahsilatTipi->setCurrentIndex(0);
            kayit.answerNext(Mesaj::Cevap::Hayir); // no receipt
            t->kaydet->click();
            Sorgu q(giris->veriModulu().baglanti,
                    QStringLiteral("SELECT KullaniciAdi, KullaniciTuru FROM Finans ORDER BY FinansNo DESC"));
            q.exec();
            if (!q.next())
                return {};
            return {q.text(0), q.text(1)};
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

    // The dashboards on screen, as the user sees them.
    static int panolar()
    {
        int n = 0;
        for (QWidget *pencere : QApplication::topLevelWidgets())
            if (qobject_cast<TFORMANA *>(pencere) && pencere->isVisible())
                ++n;
        return n;
    }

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
        QCOMPARE(panolar(), 1);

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
        QCOMPARE(panolar(), 0);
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

    // Who is logged in reaches the windows through the session the login
    // made: a collection stored from the dashboard's FİNANS carries the
    // administrator; after a logout and a cashier's login, one stored from
    // the sales window's customer key carries the cashier.
    void oturumunKullanicisiPencerelereGecer()
    {
        Dukkan d;
        d.kasiyerHazirla();

        QPointer<TFormUrunSatis> satis = d.yoneticiGirer();
        QVERIFY(satis);
        QCOMPARE(d.gezinti->oturum().kullaniciAdi, QStringLiteral("YÖNETİCİ"));
        QCOMPARE(d.gezinti->oturum().veriModulu, &d.giris->veriModulu());
        QVERIFY(WindowInput::click(satis->findChild<QToolButton *>(QStringLiteral("sSpeedButton40"))));
        QVERIFY(WindowInput::click(acikMenu(satis)->Label1));
        Dukkan::temizle();
        QPointer<TFORMANA> pano = d.gezinti->pano();
        QVERIFY(pano);
        QCOMPARE(pano->oturum().kullaniciAdi, QStringLiteral("YÖNETİCİ"));

        QVERIFY(WindowInput::click(pano->sSpeedButton(1)));
        QPointer<TformAylikOdemeler> finans = pano->findChild<TformAylikOdemeler *>();
        QVERIFY(finans);
        QCOMPARE(d.tahsilatKaydeden(finans), (QStringList{QStringLiteral("YÖNETİCİ"), QStringLiteral("Yönetici")}));
        finans->close();
        Dukkan::temizle();

        // Back to selling, and out.
        QVERIFY(WindowInput::click(pano->sSpeedButton(2)));
        satis = d.gezinti->satisPenceresi();
        QVERIFY(satis);
        emit satis->findChild<TiklanirEtiket *>(QStringLiteral("KuallaniciLabel"))->ciftTiklandi();
        Dukkan::temizle();
        QVERIFY(pano.isNull());

        // The cashier's session: nothing of the administrator's is left.
        satis = d.girer(2);
        QVERIFY(satis);
        QCOMPARE(d.gezinti->oturum().kullaniciAdi, QStringLiteral("KASİYER 1"));
        QCOMPARE(satis->oturum().kullaniciTipi, QStringLiteral("Kullanıcı 1"));
        QVERIFY(WindowInput::click(satis->findChild<QToolButton *>(QStringLiteral("sSpeedButton29"))));
        finans = satis->findChild<TformAylikOdemeler *>();
        QVERIFY(finans);
        QCOMPARE(d.tahsilatKaydeden(finans), (QStringList{QStringLiteral("KASİYER 1"), QStringLiteral("Kullanıcı 1")}));
        finans->close();
        Dukkan::temizle();
    }

    // "MASA ÜSTÜ" of the sales window: the program's windows go down, the
    // customer's monitor stays with its pictures.
    void masaUstuPencereleriKucultur()
    {
        Dukkan d;
        QPointer<TFormUrunSatis> satis = d.yoneticiGirer();
        QVERIFY(satis);
        QVERIFY(WindowInput::click(satis->findChild<QToolButton *>(QStringLiteral("sSpeedButton63"))));
        QVERIFY(satis->windowState() & Qt::WindowMinimized);
        QVERIFY(d.giris->windowState() & Qt::WindowMinimized);
    }

    // The pop-up only tells which key was pressed and closes; the window
    // beneath it is left as it was for its owner to act.
    // "SİSTEMDEN ÇIKIŞ" on a store found damaged (and told once) ends the
    // program without telling it again and leaves the cart as it is.
    void bozukDepodanCikisTekrarSoylemez()
    {
        Dukkan d([](const QString &dosya) {
            {
                Baglanti b(QStringLiteral("hazirlik"));
                b.openFile(dosya);
                Sorgu(b, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                        "INSERT INTO Satislar (SatisNo, SatisTipi, ToplamTutar) "
                                        "SELECT i, 'NAKIT', 50000 FROM n"))
                    .exec();
            }
            BozukSayfa::boz(dosya, QStringLiteral("Satislar"));
        });
        QPointer<TFormUrunSatis> satis = d.yoneticiGirer();
        QVERIFY(satis);
        d.sepeteEkle();
        QVERIFY_THROWS_EXCEPTION(BozukDepoHatasi, Sorgu(d.giris->veriModulu().baglanti,
                                                        QStringLiteral("SELECT SUM(ToplamTutar) FROM Satislar"))
                                                      .scalar());
        QVERIFY(WindowInput::click(satis->findChild<QToolButton *>(QStringLiteral("sSpeedButton40"))));
        QPointer<TFormUYARIMENU> menu = acikMenu(satis);
        QVERIFY(menu);
        QVERIFY(WindowInput::click(menu->findChild<TiklanirEtiket *>(QStringLiteral("Label11"))));
        Dukkan::temizle();
        QCOMPARE(d.bitti, 1);
        QCOMPARE(d.kayit.texts(), QStringList());
        QCOMPARE(d.sepettekiSatir(), 1);
    }

    // A window that meets the damaged store tells it in one box and the
    // program goes on, the window that failed usable: "SİSTEME GİR" over a
    // damaged users table, "KASA EKSTRE" over damaged receipts.
    void bozukDepoBirKutudaSoylenir_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::newRow("SİSTEME GİR") << QStringLiteral("Kullanicilar");
        QTest::newRow("KASA EKSTRE") << QStringLiteral("Satislar");
    }
    void bozukDepoBirKutudaSoylenir()
    {
        QFETCH(QString, tablo);
        const IstisnaGecisi gecis;
        Dukkan d([&](const QString &dosya) {
            {
                Baglanti b(QStringLiteral("hazirlik"));
                b.openFile(dosya);
                Sorgu(b, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                        "INSERT INTO Satislar (SatisNo, SatisTipi, ToplamTutar, SatisTarihi) "
                                        "SELECT i, 'NAKIT', 50000, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') "
                                        "FROM n"))
                    .exec();
            }
            BozukSayfa::boz(dosya, tablo);
        });
        if (tablo == QLatin1String("Kullanicilar")) {
            QVERIFY(!d.yoneticiGirer());
            QCOMPARE(d.kayit.messages().size(), 1);
            QVERIFY(!WindowInput::blocked(d.giris.get()));
        } else {
            QPointer<TFormUrunSatis> satis = d.yoneticiGirer();
            QVERIFY(satis);
            QCOMPARE(d.kayit.texts(), QStringList());
            QVERIFY(WindowInput::click(satis->findChild<QToolButton *>(QStringLiteral("sSpeedButton39"))));
            QCOMPARE(d.kayit.messages().size(), 1);
            // The summary stands, as far as it was read; its "KAPAT" closes it.
            QPointer<QWidget> kasa = QApplication::activeModalWidget();
            QVERIFY(kasa);
            QVERIFY(WindowInput::click(kasa->findChild<QPushButton *>(QStringLiteral("Kapat"))));
            Dukkan::temizle();
            QVERIFY(!kasa);
            QVERIFY(satis->isVisible());
            QVERIFY(!WindowInput::blocked(satis));
        }
        QVERIFY2(d.kayit.last().startsWith(QStringLiteral("Veritabanı dosyası bozuk")), qPrintable(d.kayit.last()));
        QCOMPARE(d.kayit.messages().first().simge, Mesaj::Simge::Hata);
        QCOMPARE(d.bitti, 0);
    }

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

VELD_TEST_WITH_SCREEN(TestGezinti, 1366, 768)
#include "tst_gezinti.moc"
