/*
 * Checks the customer's window on a second monitor: its layout arithmetic, the order of its
 * pictures, and its link to the sales window. Opening the sales window also opens the customer
 * window when the "2Ekran" setting is "Aktif" and a second screen exists; the two then share one
 * cart model, so totals and lines need no copying. Switching between cart and pictures waits for
 * the next Timer9 tick, which the tests call directly instead of waiting. The customer window
 * outlives the sales window and is reached through TForm2::acik(), so cleanup closes it after
 * every test.
 */
#include "SatisTestDeposu.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/ui/RakamGosterimi.h"
#include "sales/IkinciEkran.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/SepetModeli.h"
#include "sales/TForm2.h"
#include "sales/TFormUrunSatis.h"
#include "support/CizilenHucreler.h"
#include "support/EkranBoyutlari.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// The customer's second monitor: where it opens, what it shows of the sales
// window's cart, and its slideshow.
class TestIkinciEkran : public QObject
{
    Q_OBJECT

private:
    // The session keeps the address of the store's data module, so the store must live longer than
    // the windows opened with it. The user type matters to the test in which a cashier leaves the
    // cart behind.
    static SatisOturumu oturum(SatisTestDeposu &depo, const QString &tip = QStringLiteral("Yönetici"))
    {
        SatisOturumu o;
        o.veriModulu = &depo.veri();
        o.kullaniciAdi = QStringLiteral("AYŞE");
        o.kullaniciTipi = tip;
        return o;
    }

    // The cart model the customer's grid shows.
    static QAbstractItemModel *kaynak(QTableView *izgara)
    {
        // The grid may show the cart through a proxy that changes how it is displayed. The model
        // underneath is what can be compared with the sales window's model.
        auto *vekil = qobject_cast<QAbstractProxyModel *>(izgara->model());
        return vekil ? vekil->sourceModel() : izgara->model();
    }

    // Closes a window and carries out its deletion at once. Deletions asked for with deleteLater
    // wait for an event loop, so without the explicit send the old window would still be there for
    // the next check. A null pointer is allowed.
    static void kapat(QWidget *w)
    {
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Counts the customer windows among all top-level widgets, hidden ones included, so a
    // forgotten second window is noticed as well.
    static int musteriPencereleri()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<TForm2 *>(w) != nullptr;
        return n;
    }

    // Fills the advertising folder below the current directory, so a TestEnv has to be set up
    // before the call. The files in the second list get a picture's name but no picture inside.
    static void resimKlasoru(const QStringList &dosyalar, const QStringList &bozuklar = {})
    {
        QVERIFY(QDir().mkpath(QStringLiteral("RESIMLER/REKLAM")));
        for (const QString &ad : dosyalar) {
            const QString yol = QStringLiteral("RESIMLER/REKLAM/") + ad;
            // Files whose names are not picture names get plain text too; QImage could not choose
            // a format from such an ending.
            if (bozuklar.contains(ad) || !ReklamGosterisi::resimDosyasiMi(ad)) {
                QFile f(yol);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("not a picture");
            } else {
                QImage resim(8, 4, QImage::Format_RGB32);
                resim.fill(Qt::blue);
                QVERIFY(resim.save(yol));
            }
        }
    }

    static QString ad(const QString &yol) { return QFileInfo(yol).fileName(); }

private slots:
    void init()
    {
        // Runs before every data row as well. A test that needs other screens sets them again
        // after this.
        QVERIFY(OffscreenScreens::set({QSize(1366, 768), QSize(1024, 768)}));
    }

    void cleanup() { kapat(TForm2::acik()); }

    void duzenOranlari_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("resim");
        QTest::addColumn<int>("sepet");
        QTest::addColumn<int>("toplam");
        QTest::addColumn<QList<int>>("sutunlar");
        QTest::newRow("1024 x 768") << 1024 << 768 << 543 << 481 << 75 << QList<int>{44, 214, 50, 70, 78};
        // 1024 × 53 % is 542.72, rounded to 543, and 1024 × 47 % is 481.28, rounded to 481;
        // together they fill the width. The five columns add up to 456, so they leave 25 of the
        // cart's 481 pixels free.
        QTest::newRow("1920 x 1080") << 1920 << 1080 << 1018 << 902 << 105 << QList<int>{82, 400, 93, 131, 147};
        // 1366 × 53 % is 723.98, 1366 × 47 % is 642.02.
        QTest::newRow("1366 x 768") << 1366 << 768 << 724 << 642 << 75 << QList<int>{58, 285, 66, 93, 104};
    }

    void duzenOranlari()
    {
        QFETCH(int, genislik);
        QFETCH(int, yukseklik);
        QFETCH(int, resim);
        QFETCH(int, sepet);
        QFETCH(int, toplam);
        QFETCH(QList<int>, sutunlar);
        QCOMPARE(IkinciEkranDuzeni::resimGenisligi(genislik), resim);
        QCOMPARE(IkinciEkranDuzeni::sepetGenisligi(genislik), sepet);
        QCOMPARE(IkinciEkranDuzeni::toplamYuksekligi(yukseklik), toplam);
        QCOMPARE(IkinciEkranDuzeni::sutunGenislikleri(sepet), sutunlar);
    }

    void gosteriSirasi_data()
    {
        QTest::addColumn<QStringList>("resimler");
        QTest::addColumn<QStringList>("gosterilenler");
        QTest::newRow("none") << QStringList{} << QStringList{"", "", ""};
        QTest::newRow("one") << QStringList{"A"} << QStringList{"A", "A", "A"};
        // The first round stops one picture short, then full rounds follow: A, then A B, A B. With
        // three pictures it is A B, then A B C again and again. A single picture simply repeats,
        // and an empty list gives empty names.
        QTest::newRow("two") << QStringList{"A", "B"} << QStringList{"A", "A", "B", "A", "B"};
        QTest::newRow("three") << QStringList{"A", "B", "C"}
                               << QStringList{"A", "B", "A", "B", "C", "A", "B", "C", "A"};
    }

    // Asks for as many pictures as the row expects, which is enough to see the short first round
    // pass into the full ones.
    void gosteriSirasi()
    {
        QFETCH(QStringList, resimler);
        QFETCH(QStringList, gosterilenler);
        ReklamGosterisi g;
        g.setResimler(resimler);
        QStringList sira;
        for (qsizetype i = 0; i < gosterilenler.size(); ++i)
            sira << g.sonraki();
        QCOMPARE(sira, gosterilenler);
    }

    void klasordekiResimler()
    {
        TestEnv env;
        // Endings count whatever their case. The .gif, the name without an ending and the .txt
        // behind a .png must be left out, and the rest come back sorted by name.
        resimKlasoru({"b.JPEG", "a.jpg", "c.Png", "d.bmp", "e.gif", "adsiz", "f.png.txt"});
        const auto resimler = ReklamGosterisi::klasoruOku(ReklamGosterisi::varsayilanKlasor());
        QVERIFY(resimler);
        QStringList adlar;
        for (const QString &yol : *resimler)
            adlar << ad(yol);
        QCOMPARE(adlar, (QStringList{"a.jpg", "b.JPEG", "c.Png", "d.bmp"}));
        // A missing folder gives no list at all, which differs from a folder that is there but
        // holds no pictures.
        QVERIFY(!ReklamGosterisi::klasoruOku(env.filePath(QStringLiteral("YOK"))));
    }

    // The customer's window opens on the second screen with the cart of the
    // sales window, and its total and lines follow the cashier's.
    void ikinciEkrandaSepetiIzler()
    {
        TestEnv env;
        SatisTestDeposu depo;
        resimKlasoru({"a.png"});
        // 125000 units are 12,50, as the total of 25,00 for two pieces shows: one lira is 10000
        // units.
        depo.sepetSatiriEkle(QStringLiteral("ELMA"), Money::fromUnits(125000), 2);
        // Gives the product a number different from its line number 1, so the check on the first
        // column can tell the two apart.
        depo.calistir(QStringLiteral("UPDATE GeciciSatilanUrunler SET UrunNo = 57"));
        QVERIFY(AyarDeposu().yaz(QStringLiteral("2Ekran"), QStringLiteral("Aktif")));
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> satis = satisEkraniniAc(nullptr, oturum(depo));
        QVERIFY(TForm2::acik());
        QCOMPARE(kayit.texts(), QStringList{});
        QCOMPARE(TForm2::acik()->screen(), QGuiApplication::screens().at(1));
        QCOMPARE(TForm2::acik()->geometry(), QGuiApplication::screens().at(1)->geometry());
        QVERIFY(satis->oturum().ikinciEkran);

        auto *izgara = TForm2::acik()->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        // Both windows look at the same model object, so a change made by the cashier reaches the
        // customer without a copy.
        QCOMPARE(kaynak(izgara), static_cast<QAbstractItemModel *>(satis->dsGeciciSatilanUrunler()));
        QCOMPARE(izgara->model()->index(0, 1).data().toString(), QStringLiteral("ELMA"));
        // The customer reads the product's number where the cashier reads the line's.
        QCOMPARE(izgara->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("S.No"));
        QCOMPARE(izgara->model()->index(0, 0).data().toString(), QStringLiteral("57"));
        QCOMPARE(satis->dsGeciciSatilanUrunler()->index(0, 0).data().toString(), QStringLiteral("1"));
        auto *toplam = TForm2::acik()->findChild<QLabel *>(QStringLiteral("labelToplamTutar"));
        QCOMPARE(toplam->text(), QStringLiteral("25,00"));
        QVERIFY(TForm2::acik()->sepetGorunur());
        // 481 for the cart and 543 for the picture make up the 1024 pixels of the second screen.
        QCOMPARE(TForm2::acik()->findChild<QWidget *>(QStringLiteral("Panel1"))->width(), 481);
        QCOMPARE(TForm2::acik()->findChild<QLabel *>(QStringLiteral("sImage1"))->width(), 543);

        // "SATIŞ İPTAL" empties the cart: "0,00" at once, the pictures take the
        // whole monitor at the next tick.
        satis->findChild<QToolButton *>(QStringLiteral("sSpeedButton57"))->click();
        QCOMPARE(toplam->text(), QStringLiteral("0,00"));
        QCOMPARE(izgara->model()->rowCount(), 0);
        TForm2::acik()->Timer9Timer();
        QVERIFY(!TForm2::acik()->sepetGorunur());
        QCOMPARE(TForm2::acik()->findChild<QLabel *>(QStringLiteral("sImage1"))->width(), 1024);
        kapat(satis);
    }

    void buyukToplamTamGorunur_data()
    {
        QTest::addColumn<QSize>("monitor");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("metin");
        // Each monitor size gets two totals. The quantity is 2, so the price is half of the total:
        // 900449,91 × 2 = 1.800.899,82.
        for (const QSize m : ekranBoyutlari()) {
            const QByteArray ad = ekranAdi(m);
            QTest::newRow(ad + " 1.800.899,82") << m << "900449,91" << "1.800.899,82";
            QTest::newRow(ad + " 123.456.789,12") << m << "61728394,56" << "123.456.789,12";
        }
    }

    // The customer reads the total whole on the red strip, whatever the
    // monitor: a total too wide for it is drawn smaller, never cut.
    void buyukToplamTamGorunur()
    {
        QFETCH(QSize, monitor);
        QFETCH(QString, tutar);
        QFETCH(QString, metin);
        // Only the second screen changes with the row; the cashier's stays as init set it.
        QVERIFY(OffscreenScreens::set({QSize(1366, 768), monitor}));
        TestEnv env;
        SatisTestDeposu depo;
        resimKlasoru({"a.png"});
        depo.sepetSatiriEkle(QStringLiteral("ALTIN"), *Money::parse(tutar), 2);
        QVERIFY(AyarDeposu().yaz(QStringLiteral("2Ekran"), QStringLiteral("Aktif")));
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> satis = satisEkraniniAc(nullptr, oturum(depo));
        QVERIFY(TForm2::acik());
        // The widths below are valid only after the window has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(TForm2::acik()));
        auto *toplam = TForm2::acik()->findChild<RakamEtiketi *>(QStringLiteral("labelToplamTutar"));
        QVERIFY(toplam);
        QCOMPARE(toplam->text(), metin);
        QVERIFY(toplam->isVisible());
        QCOMPARE(toplam->width(), IkinciEkranDuzeni::sepetGenisligi(monitor.width()));
        // Measures with the font the label really draws with, which may be smaller than its set
        // font when the total is wide.
        const int genislik = QFontMetrics(toplam->gosterilenFont()).horizontalAdvance(metin);
        QVERIFY2(toplam->sigiyor() && genislik <= toplam->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px in %2").arg(genislik).arg(toplam->contentsRect().width())));
        // The cart's figures beside it: product number, quantity, price, amount.
        auto *izgara = TForm2::acik()->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        // Takes the cells as they are painted, with text, font and available width, because the
        // model alone cannot show whether a figure was cut.
        const QList<CizilenHucreler::Hucre> hucreler = (new CizilenHucreler(izgara))->ciz();
        QVERIFY(!hucreler.isEmpty());
        for (const CizilenHucreler::Hucre &h : hucreler) {
            // Column 1 is the product name, which is not a figure and is left out of this check.
            if (h.index.column() == 1)
                continue;
            // The painted text must equal the model's text; a shortened one with dots would fit
            // the cell and still be wrong.
            QCOMPARE(h.metin, h.index.data().toString());
            const int gereken = QFontMetrics(h.font).horizontalAdvance(h.metin);
            QVERIFY2(gereken <= h.yer, qPrintable(QStringLiteral("%1 needs %2 px, has %3").arg(h.metin).arg(gereken).arg(h.yer)));
        }
        QCOMPARE(kayit.texts(), QStringList{});
        kapat(satis);
    }

    // Logging out and in again keeps one customer window, showing the new
    // sales window's cart; with the sales window closed it shows pictures only.
    void yeniSatisPenceresiAyniPencereyiKullanir()
    {
        TestEnv env;
        SatisTestDeposu depo;
        resimKlasoru({"a.png"});
        depo.sepetSatiriEkle(QStringLiteral("ELMA"), Money::fromUnits(125000), 1);
        QVERIFY(AyarDeposu().yaz(QStringLiteral("2Ekran"), QStringLiteral("Aktif")));
        MessageRecorder kayit;
        const QString kasiyer = QStringLiteral("Kullanıcı 1");
        QPointer<TFormUrunSatis> ilk = satisEkraniniAc(nullptr, oturum(depo, kasiyer));
        // A guarded pointer, so the checks below can tell whether the window survived the closing
        // of the sales window.
        const QPointer<TForm2> musteri = TForm2::acik();
        QVERIFY(musteri);
        // The tick decides whether the cart is shown, so it has to be called before each look at
        // sepetGorunur.
        TForm2::acik()->Timer9Timer();
        QVERIFY(TForm2::acik()->sepetGorunur());
        // A cashier who may not cancel leaves the cart for the next login.
        depo.hakAyarla(kasiyer, QStringLiteral("MASAUSTU"), 0);
        kapat(ilk);
        QVERIFY(musteri);
        TForm2::acik()->Timer9Timer();
        QVERIFY(!TForm2::acik()->sepetGorunur());

        QPointer<TFormUrunSatis> ikinci = satisEkraniniAc(nullptr, oturum(depo, kasiyer));
        // The same object is taken over, not a new window in the same place, and the model check
        // below shows that it was tied to the new cart.
        QCOMPARE(TForm2::acik(), musteri.data());
        QCOMPARE(musteriPencereleri(), 1);
        auto *izgara = TForm2::acik()->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QCOMPARE(kaynak(izgara), static_cast<QAbstractItemModel *>(ikinci->dsGeciciSatilanUrunler()));
        TForm2::acik()->Timer9Timer();
        QVERIFY(TForm2::acik()->sepetGorunur());
        kapat(ikinci);
    }

    void acilmadigiDurumlar_data()
    {
        // Each row lacks one condition: the second screen, or the setting "Aktif". An empty
        // setting counts as off.
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<int>("ekranSayisi");
        QTest::newRow("one screen") << "Aktif" << 1;
        QTest::newRow("switched off") << "Pasif" << 2;
        QTest::newRow("not set") << "" << 2;
    }

    void acilmadigiDurumlar()
    {
        QFETCH(QString, ayar);
        QFETCH(int, ekranSayisi);
        // Replaces the two screens from init; the other rows keep them, so there the setting alone
        // is the reason.
        if (ekranSayisi == 1)
            QVERIFY(OffscreenScreens::set(1366, 768));
        TestEnv env;
        SatisTestDeposu depo;
        QVERIFY(AyarDeposu().yaz(QStringLiteral("2Ekran"), ayar));
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> satis = satisEkraniniAc(nullptr, oturum(depo));
        QVERIFY(!TForm2::acik());
        // The session's flag must agree with the missing window, since the sales window carries
        // that session.
        QVERIFY(!satis->oturum().ikinciEkran);
        // The total refresh has no customer window to write to.
        satis->ToplamGoster();
        kapat(satis);
    }

    // A picture that cannot be read is passed over without a word, at every tick.
    void bozukResimAtlanir()
    {
        TestEnv env;
        resimKlasoru({"a.png", "b.png", "c.png"}, {"b.png"});
        MessageRecorder kayit;
        TForm2 *pencere = TForm2::ac(QStringLiteral("DÜKKAN"));
        QVERIFY(pencere);
        QStringList gosterilenler;
        // Eight ticks go round the three pictures more than twice, so the unreadable b.png has its
        // turn more than once.
        for (int i = 0; i < 8; ++i) {
            pencere->Timer9Timer();
            gosterilenler << ad(pencere->gosterilenResim());
        }
        QCOMPARE(kayit.texts(), QStringList{});
        QVERIFY(!gosterilenler.contains(QStringLiteral("b.png")));
        QVERIFY(gosterilenler.contains(QStringLiteral("c.png")));
        // The slideshow goes on after a bad picture: the timer still runs and the label still
        // holds a readable one.
        QVERIFY(pencere->findChild<QTimer *>(QStringLiteral("Timer9"))->isActive());
        QVERIFY(!pencere->findChild<QLabel *>(QStringLiteral("sImage1"))->pixmap().isNull());
    }

    // No picture folder is created here, so opening the window has to name the missing folder once
    // and then carry on without pictures.
    void klasorYoksaSoylenir()
    {
        TestEnv env;
        QVERIFY(AyarDeposu().yaz(QStringLiteral("2EkranSure"), QStringLiteral("3")));
        MessageRecorder kayit;
        TForm2 *pencere = TForm2::ac(QStringLiteral("DÜKKAN"));
        QVERIFY(pencere);
        QCOMPARE(kayit.texts(),
                 QStringList{QStringLiteral("\"") + QDir::toNativeSeparators(ReklamGosterisi::varsayilanKlasor())
                             + QStringLiteral("\" Klasör bulunmamaktadır. Lütfen Oluşturunuz.")});
        // The setting is in seconds and the timer in milliseconds, so 3 becomes 3000.
        QCOMPARE(pencere->findChild<QTimer *>(QStringLiteral("Timer9"))->interval(), 3000);
        pencere->Timer9Timer();
        // A tick without a folder shows nothing and, as the message count below confirms, does not
        // repeat the notice.
        QCOMPARE(pencere->gosterilenResim(), QString());
        // Opening again gives the same window and no second message.
        QCOMPARE(TForm2::ac(QStringLiteral("DÜKKAN")), pencere);
        QCOMPARE(kayit.texts().size(), 1);
    }
};

VELD_TEST(TestIkinciEkran)
#include "tst_ikinciekran.moc"
