#include "backoffice/TformUrunlereGoreS.h"
#include "core/DisProgramlar.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Ses.h"
#include "products/TFormURUN_LISTESI.h"
#include "sales/TFormKlavye.h"
#include "support/BekleyinGozcusu.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// Su (8690001, buys 3, sells 5, stock 21,5) sold 1 + 2 on 10 March, 1 on
// 11 March, 3 on 13 March; goods in 20 on 10 March and 5,5 on 13 March,
// goods out 4 on 11 March. Kola (8690002) has no purchase price and no stock
// figure. Both are in "İÇECEK". Elma (8690003, buys 12, sells 20 a kg) came
// in 100 kg on 10 March, and 0,755 kg went for 15,10 on 11 March. Ekmek
// (8690004) came in 1 and went out 3, two short; Peynir (8690005) came in
// 1,25 kg and went whole.
struct UruneGoreKurulumu : TestDeposu
{
    QWidget acan;

    UruneGoreKurulumu()
    {
        Sorgu(b(), "INSERT INTO Urunler (UrunNo, SeriNumarasi, UrunAdi, GrupAdi, BirimAlisFiyati, BirimSatisFiyati, "
                   "BirimSatisFiyati2, StoktakiBirimMiktari, marka, renk, beden, model) "
                   "VALUES (1, '8690001', 'Su', 'İÇECEK', ?, ?, ?, ?, 'Pınar', 'Mavi', '1L', 'Cam')")
            .bind(tl("3")).bind(tl("5")).bind(tl("4,75")).bind(tl("21,5")).exec();
        Sorgu(b(), "INSERT INTO Urunler (UrunNo, SeriNumarasi, UrunAdi, GrupAdi, BirimAlisFiyati, BirimSatisFiyati) "
                   "VALUES (2, '8690002', 'Kola', 'İÇECEK', 0, ?)")
            .bind(tl("10")).exec();
        satir(1, "1", "5", 10);
        satir(1, "2", "10", 10);
        satir(1, "1", "5", 11);
        satir(1, "3", "15", 13);
        satir(2, "2", "18", 11);
        Sorgu(b(), "INSERT INTO Urunler (UrunNo, SeriNumarasi, UrunAdi, GrupAdi, BirimAlisFiyati, BirimSatisFiyati, "
                   "StoktakiBirimMiktari) VALUES (3, '8690003', 'Elma', 'MEYVE', ?, ?, ?)")
            .bind(tl("12")).bind(tl("20")).bind(tl("99,245")).exec();
        satir(3, "0,755", "15,10", 11);
        hareket(3, 10, "100", "0", "100");
        hareket(3, 11, "0", "0,755", "99,245");
        hareket(1, 10, "20", "0", "20");
        hareket(1, 11, "0", "4", "16");
        hareket(1, 13, "5,5", "0", "21,5");
        Sorgu(b(), "INSERT INTO Urunler (UrunNo, SeriNumarasi, UrunAdi, GrupAdi, BirimAlisFiyati, BirimSatisFiyati, "
                   "StoktakiBirimMiktari) VALUES (4, '8690004', 'Ekmek', 'FIRIN', ?, ?, ?), "
                   "(5, '8690005', 'Peynir', 'ŞARKÜTERİ', ?, ?, 0)")
            .bind(tl("4")).bind(tl("5")).bind(tl("-2")).bind(tl("100")).bind(tl("150")).exec();
        satir(4, "3", "15", 11);
        hareket(4, 10, "1", "0", "1");
        hareket(4, 11, "0", "3", "-2");
        satir(5, "1,25", "187,50", 12);
        hareket(5, 10, "1,25", "0", "1,25");
        hareket(5, 12, "0", "1,25", "0");
        acan.show();
    }
    void satir(int urunNo, const char *adet, const char *tutar, int gun)
    {
        Sorgu(b(), "INSERT INTO SatilanUrunler (UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, SatisTarihi) VALUES (?, 'x', ?, ?, ?)")
            .bind(urunNo).bind(tl(adet)).bind(tl(tutar)).bind(QDateTime(QDate(2026, 3, gun), QTime(0, 0))).exec();
    }
    void hareket(int urunNo, int gun, const char *giris, const char *cikis, const char *bakiye)
    {
        Sorgu(b(), "INSERT INTO UrunHareketleri (UrunNo, Tarih, Giris, Cikis, Bakiye) VALUES (?, ?, ?, ?, ?)")
            .bind(urunNo).bind(QDateTime(QDate(2026, 3, gun), QTime(0, 0))).bind(tl(giris)).bind(tl(cikis)).bind(tl(bakiye))
            .exec();
    }
};

void barkod(TformUrunlereGoreS *w, const QString &metin)
{
    QTest::keyClicks(w->seriNumarasi, metin);
    QTest::keyClick(w->seriNumarasi, Qt::Key_Return);
}

void goster(QWidget *w)
{
    w->findChild<QPushButton *>(QStringLiteral("BtnGosterS"))->click();
}

QStringList sonuclar(TformUrunlereGoreS *w)
{
    QStringList out;
    for (QLabel *l : {w->Label1, w->Label2, w->Label3, w->Label4, w->Label6, w->Label7, w->Label5, w->Label17, w->Label19})
        out << l->text();
    return out;
}

} // namespace

class TestTformUrunlereGoreS2 : public QObject
{
    Q_OBJECT

private slots:
    // Quantity sold, turnover as charged (Kola's 2 at 10 went for 18,00) and
    // profit less the cost at the current purchase price, goods in and out,
    // and the stock as it was when the product was chosen. Quantities print
    // as the amounts do ("7,00"), a weighed one with its grams; the stock
    // beside the product is its plain number.
    void figures_data()
    {
        QTest::addColumn<QString>("barkodu");
        QTest::addColumn<QDate>("ilk"); // invalid: all records
        QTest::addColumn<QDate>("son");
        QTest::addColumn<QString>("stok");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QStringList>("hareketler");
        QTest::newRow("all records")
            << "8690001" << QDate() << QDate() << "21,5"
            << QStringList{"7,00", "35,00", "3,00", "5,00", "66%", "14,00", "25,50", "4,00", "21,50"}
            << QStringList{"10.03.2026 20,00 0,00 20,00", "11.03.2026 0,00 4,00 16,00", "13.03.2026 5,50 0,00 21,50"};
        QTest::newRow("10–11 March")
            << "8690001" << QDate(2026, 3, 10) << QDate(2026, 3, 11) << "21,5"
            << QStringList{"4,00", "20,00", "3,00", "5,00", "66%", "8,00", "20,00", "4,00", "21,50"}
            << QStringList{"10.03.2026 20,00 0,00 20,00", "11.03.2026 0,00 4,00 16,00"};
        QTest::newRow("a day without anything")
            << "8690001" << QDate(2026, 3, 12) << QDate(2026, 3, 12) << "21,5"
            << QStringList{"0,00", "0,00", "3,00", "5,00", "66%", "0,00", "0,00", "0,00", "21,50"} << QStringList{};
        QTest::newRow("no purchase price, no stock figure")
            << "8690002" << QDate() << QDate() << ""
            << QStringList{"2,00", "18,00", "0,00", "10,00", "—", "18,00", "0,00", "0,00", " "} << QStringList{};
        // A weighed sale keeps its grams: 0,755 of 100 kg sold leaves
        // 99,245, as "Stok Miktarı" says, not 0,76 and 99,25.
        QTest::newRow("a weighed sale")
            << "8690003" << QDate() << QDate() << "99,245"
            << QStringList{"0,755", "15,10", "12,00", "20,00", "66%", "6,04", "100,00", "0,755", "99,245"}
            << QStringList{"10.03.2026 100,00 0,00 100,00", "11.03.2026 0,00 0,755 99,245"};
        QTest::newRow("sold short")
            << "8690004" << QDate() << QDate() << "-2"
            << QStringList{"3,00", "15,00", "4,00", "5,00", "25%", "3,00", "1,00", "3,00", "-2,00"}
            << QStringList{"10.03.2026 1,00 0,00 1,00", "11.03.2026 0,00 3,00 -2,00"};
        QTest::newRow("sold out by weight")
            << "8690005" << QDate() << QDate() << "0"
            << QStringList{"1,25", "187,50", "100,00", "150,00", "50%", "62,50", "1,25", "1,25", "0,00"}
            << QStringList{"10.03.2026 1,25 0,00 1,25", "12.03.2026 0,00 1,25 0,00"};
    }
    void figures()
    {
        QFETCH(QString, barkodu);
        QFETCH(QDate, ilk);
        QFETCH(QDate, son);
        QFETCH(QString, stok);
        QFETCH(QStringList, beklenen);
        QFETCH(QStringList, hareketler);
        UruneGoreKurulumu k;
        auto *w = new TformUrunlereGoreS(&k.acan, k.b(), TformUrunlereGoreS::Mod::UrunKarti);
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("ÜRÜN/STOK HAREKET"));
        barkod(w, barkodu);
        QCOMPARE(w->sLabel10->text(), stok);
        if (ilk.isValid()) {
            w->zamanAraligi->click();
            QVERIFY(w->tarih1->isEnabled());
            w->tarih1->setDate(ilk);
            w->tarih2->setDate(son);
        }
        goster(w);
        QCOMPARE(sonuclar(w), beklenen);
        QStringList satirlar;
        for (int r = 0; r < w->DBGrid1->rowCount(); ++r) {
            QStringList hucreler;
            for (int c = 0; c < 4; ++c)
                hucreler << w->DBGrid1->item(r, c)->text();
            satirlar << hucreler.join(QLatin1Char(' '));
        }
        QCOMPARE(satirlar, hareketler);
        // The grid stands on the newest movement.
        if (!hareketler.isEmpty())
            QCOMPARE(w->DBGrid1->currentRow(), hareketler.size() - 1);
        w->close();
    }

    void choosingAProduct()
    {
        MessageRecorder kayit;
        QList<int> tonlar;
        auto oncekiSes = Ses::setHandler([&](int f, int) { tonlar << f; });
        UruneGoreKurulumu k;
        auto *w = new TformUrunlereGoreS(&k.acan, k.b(), TformUrunlereGoreS::Mod::UrunKarti);
        w->show();
        // "Göster" with nothing chosen does nothing.
        goster(w);
        QCOMPARE(w->Label1->text(), QString());
        barkod(w, QStringLiteral("8690001"));
        QCOMPARE((QStringList{w->sLabel9->text(), w->sLabel10->text(), w->sLabel11->text(), w->sLabel12->text(),
                              w->sLabel13->text(), w->sLabel14->text(), w->sLabel15->text(), w->urunnogizli->text()}),
                 (QStringList{"Su", "21,5", "4,75", "Pınar", "Mavi", "1L", "Cam", "1"}));
        QVERIFY(tonlar.isEmpty()); // no tone on a found barcode here
        QCOMPARE(w->seriNumarasi->text(), QString());
        goster(w);
        QCOMPARE(w->Label1->text(), QStringLiteral("7,00"));

        // An unknown barcode keeps the chosen product and its results.
        barkod(w, QStringLiteral("999"));
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Bu Ürün Kayıtlı Değil.")});
        QCOMPARE(tonlar, QList<int>{472});
        QCOMPARE(w->sLabel9->text(), QStringLiteral("Su"));
        QCOMPARE(w->urunnogizli->text(), QStringLiteral("1"));
        QCOMPARE(w->Label1->text(), QStringLiteral("7,00"));
        QCOMPARE(w->seriNumarasi->text(), QString());

        // A mode change clears the results, not the product.
        w->zamanAraligi->click();
        QCOMPARE(sonuclar(w), QStringList(9, QStringLiteral(" ")));
        QCOMPARE(w->sLabel9->text(), QStringLiteral("Su"));
        // A range in the future is refused and shows nothing.
        w->tarih2->setDate(QDate::currentDate().addDays(2));
        goster(w);
        QCOMPARE(kayit.texts().size(), 2);
        QCOMPARE(w->Label1->text(), QStringLiteral(" "));
        w->tumKayitlar->click();
        QVERIFY(!w->tarih1->isEnabled());
        w->close();
        Ses::setHandler(oncekiSes);
    }

    // The product list opens in the mode of the window that asked, and the
    // product picked there is chosen as a barcode would choose it. The
    // statistics' window counts plainly; the movement windows print the
    // quantity as an amount.
    void pickingFromTheList_data()
    {
        QTest::addColumn<TformUrunlereGoreS::Mod>("pencere");
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("adet");
        QTest::newRow("sales statistics' window")
            << TformUrunlereGoreS::Mod::Istatistik << int(TFormURUN_LISTESI::Mod::STOKDETAY) << "7";
        QTest::newRow("product record's window")
            << TformUrunlereGoreS::Mod::UrunKarti << int(TFormURUN_LISTESI::Mod::STOKDETAY1) << "7,00";
        QTest::newRow("cash summary's window")
            << TformUrunlereGoreS::Mod::KasaOzeti << int(TFormURUN_LISTESI::Mod::STOKDETAY2) << "7,00";
    }
    void pickingFromTheList()
    {
        QFETCH(TformUrunlereGoreS::Mod, pencere);
        QFETCH(int, mod);
        QFETCH(QString, adet);
        UruneGoreKurulumu k;
        auto *w = new TformUrunlereGoreS(&k.acan, k.b(), pencere);
        w->show();
        w->findChild<QPushButton *>(QStringLiteral("sBitBtn1"))->click();
        QVERIFY(TFormURUN_LISTESI::acik());
        QCOMPARE(int(TFormURUN_LISTESI::acik()->mod()), mod);
        auto *m = TFormURUN_LISTESI::acik()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->satir(r).UrunAdi == QStringLiteral("Su"))
                TFormURUN_LISTESI::acik()->DBGrid1->setCurrentIndex(m->index(r, 1));
        TFormURUN_LISTESI::acik()->Label3Click();
        QTRY_VERIFY(!TFormURUN_LISTESI::acik());
        QCOMPARE(w->sLabel9->text(), QStringLiteral("Su"));
        QCOMPARE(w->urunnogizli->text(), QStringLiteral("1"));
        goster(w);
        QCOMPARE(w->Label1->text(), adet);
        if (w->Label5)
            QCOMPARE(w->Label5->text(), QStringLiteral("25,50"));
        w->close();
    }

    // Each opener gets its own window name and captions, and only the
    // statistics' window lists days while the other two list movements.
    void oneWindowThreeOpeners_data()
    {
        QTest::addColumn<TformUrunlereGoreS::Mod>("pencere");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("basliklar"); // window, info box, show, keyboard, close
        QTest::addColumn<bool>("gunluk");
        QTest::newRow("statistics")
            << TformUrunlereGoreS::Mod::Istatistik << "formUrunlereGoreS"
            << QStringList{"Ürünlere Göre Satışlar", "Stok Bilgileri", "Göster", "Klavye", "Kapat"} << true;
        QTest::newRow("product record")
            << TformUrunlereGoreS::Mod::UrunKarti << "formUrunlereGoreS2"
            << QStringList{"ÜRÜN/STOK HAREKET", "STOK BİLGİLERİ", "GÖSTER", "KLAVYE", "KAPAT"} << false;
        QTest::newRow("cash summary")
            << TformUrunlereGoreS::Mod::KasaOzeti << "formUrunlereGoreS3"
            << QStringList{"ÜRÜN/STOK HAREKET", "STOK BİLGİLERİ", "GÖSTER", "KLAVYE", "KAPAT"} << false;
    }
    void oneWindowThreeOpeners()
    {
        QFETCH(TformUrunlereGoreS::Mod, pencere);
        QFETCH(QString, ad);
        QFETCH(QStringList, basliklar);
        QFETCH(bool, gunluk);
        UruneGoreKurulumu k;
        QPointer<TformUrunlereGoreS> w = new TformUrunlereGoreS(&k.acan, k.b(), pencere);
        w->show();
        QCOMPARE(w->objectName(), ad);
        auto metin = [&](const char *n) { return w->findChild<QPushButton *>(QLatin1String(n))->text(); };
        QCOMPARE((QStringList{w->windowTitle(), w->findChild<QGroupBox *>()->title(), metin("BtnGosterS"),
                              metin("BitBtn1"), metin("Button3")}),
                 basliklar);
        QCOMPARE(metin("sBitBtn1"), QStringLiteral("STOK\r\nLİSTESİ"));
        QVERIFY(w->pBar);
        QCOMPARE(w->sg != nullptr, gunluk);
        QCOMPARE(w->DBGrid1 != nullptr, !gunluk);
        QCOMPARE(w->Label19 != nullptr, !gunluk);
        // Only the statistics' window closes on Esc.
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(!w->isVisible(), gunluk);
        delete w.data();
    }

    // Opened with a barcode, the product is chosen at once and the results
    // wait for "GÖSTER"; the opener is blocked while it is open.
    void openedForAProduct()
    {
        UruneGoreKurulumu k;
        QPointer<TformUrunlereGoreS> w = urunHareketleriniAc(&k.acan, k.b(), QStringLiteral("8690001"));
        QCOMPARE(w->sLabel9->text(), QStringLiteral("Su"));
        QCOMPARE(w->Label1->text(), QString());
        QCOMPARE(w->DBGrid1->rowCount(), 0);
        QVERIFY(w->isModal());
        w->close();
        QTRY_VERIFY(!w);
        QPointer<TformUrunlereGoreS> bos = urunHareketleriniAc(&k.acan, k.b(), QString());
        QCOMPARE(bos->urunnogizli->text(), QString());
        bos->close();
    }

    // The cash summary's group window: the same figures as the statistics'
    // one under its own caption; Esc does not close it.
    void groupMovements()
    {
        UruneGoreKurulumu k;
        QPointer<TformGrupEkstresi> w = new TformGrupEkstresi2(&k.acan, k.b());
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("GRUP HAREKETLERİ"));
        w->GrupAdi->addItem(QStringLiteral("İÇECEK"));
        w->GrupAdi->setCurrentText(QStringLiteral("İÇECEK"));
        {
            // A large group takes seconds: the wait box covers the pass.
            BekleyinGozcusu gozcu(w);
            goster(w);
            QCOMPARE(gozcu.kutular().size(), 1);
            QVERIFY(gozcu.kutular().first().bekleyenKapali);
            QVERIFY(!BekleyinGozcusu::acikKutuVar());
            QVERIFY(w->isEnabled());
        }
        QCOMPARE(w->liste->rowCount(), 2);
        QCOMPARE((QStringList{w->Label1->text(), w->Label2->text(), w->Label7->text()}),
                 (QStringList{"9", "53,00", "32,00"})); // what was charged, less 7 × 3 + 2 × 0
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w && w->isVisible());
        w->close();

        QPointer<TformGrupEkstresi> ilk = new TformGrupEkstresi(&k.acan, k.b());
        ilk->show();
        QCOMPARE(ilk->windowTitle(), QStringLiteral("Gruplara Göre Satış Detayı"));
        QTest::keyClick(ilk, Qt::Key_Escape);
        QTRY_VERIFY(!ilk);
    }

    // The group windows' keys: the statistics' one has "Klavye" beside
    // "Göster", which starts the outside keyboard program of the settings or,
    // without one, the till's own keyboard over the window; both close on
    // "KAPAT".
    void groupWindowKeys_data()
    {
        QTest::addColumn<bool>("istatistik");
        QTest::addColumn<QString>("program"); // the outside keyboard setting
        QTest::newRow("statistics, no keyboard program") << true << "";
        QTest::newRow("statistics, a keyboard program") << true << "/usr/bin/true";
        QTest::newRow("cash summary") << false << "";
    }
    void groupWindowKeys()
    {
        QFETCH(bool, istatistik);
        QFETCH(QString, program);
        UruneGoreKurulumu k;
        QVERIFY(AyarDeposu().yaz(DisProgramlar::KlavyeAyari, program));
        QStringList baslatilanlar;
        const auto eski = DisProgramlar::setProgramBaslatici([&](const QString &p, const QStringList &) {
            baslatilanlar << p;
            return true;
        });
        MessageRecorder mesajlar;
        QPointer<TformGrupEkstresi> w = istatistik ? new TformGrupEkstresi(&k.acan, k.b())
                                                   : new TformGrupEkstresi2(&k.acan, k.b());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *goster = w->findChild<QPushButton *>(QStringLiteral("BtnGosterS"));
        auto *kapat = w->findChild<QPushButton *>(QStringLiteral("Button3"));
        auto *klavyeTusu = w->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        QCOMPARE(goster->text(), QStringLiteral("Göster"));
        QCOMPARE(kapat->text(), QStringLiteral("KAPAT"));
        QCOMPARE(klavyeTusu != nullptr, istatistik);
        if (klavyeTusu) {
            QCOMPARE(klavyeTusu->text(), QStringLiteral("Klavye"));
            // Side by side, neither over the other.
            QVERIFY(!klavyeTusu->geometry().intersects(goster->geometry()));
            QCOMPARE(klavyeTusu->geometry().top(), goster->geometry().top());
            QVERIFY(w->rect().contains(klavyeTusu->geometry()));

            QVERIFY(WindowInput::click(klavyeTusu));
            QPointer<TFormKlavye> klavye = w->findChild<TFormKlavye *>();
            QCOMPARE(baslatilanlar, program.isEmpty() ? QStringList{} : QStringList{program});
            QCOMPARE(klavye != nullptr, program.isEmpty());
            if (klavye) {
                QVERIFY(klavye->isVisible());
                QVERIFY(WindowInput::blocked(w));
                QVERIFY(WindowInput::click(klavye->findChild<QPushButton *>(QStringLiteral("sBitBtn46"))));
                QTRY_VERIFY(!klavye);
                QVERIFY(!WindowInput::blocked(w));
            }
        }
        DisProgramlar::setProgramBaslatici(eski);
        QCOMPARE(mesajlar.texts(), QStringList{});
        QVERIFY(WindowInput::click(kapat));
        QTRY_VERIFY(!w);
    }

    // Each drill-down opens in the middle of the screen; on a screen larger
    // than 1024 × 768 it grows with the screen, texts and columns included,
    // as far as the screen's height allows.
    void fitsTheScreen_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<double>("oran");
        for (const char *p : {"S", "S2", "S3", "Grup", "Grup2"}) {
            QTest::addRow("%s 1024x768", p) << QSize(1024, 768) << QString::fromLatin1(p) << 1.0;
            QTest::addRow("%s 1366x768", p) << QSize(1366, 768) << QString::fromLatin1(p) << 1.0;
            QTest::addRow("%s 1920x1080", p) << QSize(1920, 1080) << QString::fromLatin1(p) << 1080.0 / 768.0;
        }
    }
    void fitsTheScreen()
    {
        QFETCH(QSize, ekran);
        QFETCH(QString, pencere);
        QFETCH(double, oran);
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        UruneGoreKurulumu k;
        // The window, its design size and the design width of its grid's first column.
        QWidget *w = nullptr;
        QSize tasarim(690, 560);
        int ilkSutun = 129;
        if (pencere == QLatin1String("S")) {
            w = new TformUrunlereGoreS(&k.acan, k.b(), TformUrunlereGoreS::Mod::Istatistik);
        } else if (pencere.startsWith(QLatin1String("S"))) {
            w = pencere == QLatin1String("S2") ? new TformUrunlereGoreS(&k.acan, k.b(), TformUrunlereGoreS::Mod::UrunKarti)
                                                : new TformUrunlereGoreS(&k.acan, k.b(), TformUrunlereGoreS::Mod::KasaOzeti);
            tasarim = QSize(830, 560);
            ilkSutun = 81;
        } else {
            w = pencere == QLatin1String("Grup") ? new TformGrupEkstresi(&k.acan, k.b())
                                                  : new TformGrupEkstresi2(&k.acan, k.b());
            tasarim = QSize(690, 480);
            ilkSutun = 250;
        }
        const QPointer<QWidget> p = w;
        const int yazi = QFontInfo(k.acan.font()).pixelSize();
        w->show();
        QCoreApplication::processEvents();
        const QRect alan(QPoint(0, 0), ekran);
        QCOMPARE(w->size(), QSize(qRound(tasarim.width() * oran), qRound(tasarim.height() * oran)));
        QVERIFY(alan.contains(w->frameGeometry()));
        QCOMPARE(w->pos(), alan.center() - w->rect().center());
        QCOMPARE(QFontInfo(w->font()).pixelSize(), qRound(yazi * oran));
        const auto *grid = w->findChild<QTableView *>();
        QVERIFY(grid);
        QCOMPARE(grid->horizontalHeader()->sectionSize(0), qRound(ilkSutun * oran));
        delete p.data();
    }
};

VELD_TEST_WITH_SCREEN(TestTformUrunlereGoreS2, 1366, 768)
#include "tst_tformurunleregores2.moc"
