/*
 * Clicks the tiles of the reports window and checks what reaches the preview, which messages
 * appear and whether the window is usable at that moment. The fixture replaces the ReportPreview
 * handler, so rendered reports are collected in onizlenen instead of being shown, and metinler()
 * picks item texts out of them by name. Tests fill the tables first, then call ac() and tikla().
 * The preview and message handlers are process-wide, so whoever sets one has to put the previous
 * one back before the objects it captures go out of scope.
 */
#include "backoffice/TFormRAPORLAR2.h"
#include "customers/TFormCARI_LISTESI.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "support/BekleyinGozcusu.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

struct RaporlarKurulumu : TestDeposu
{
    QWidget acan;
    QPointer<TFormRAPORLAR2> pencere;
    QList<RenderedReport> onizlenen;
    ReportPreview::Handler onceki;

    RaporlarKurulumu()
    {
        // The handler captures this, so it is valid only as long as the fixture. A failing QVERIFY
        // inside it leaves just the lambda, before the report is stored, so the caller's count of
        // previews comes up short as well.
        onceki = ReportPreview::setHandler([this](const RenderedReport &r, const QString &) {
            // The window is blocked while the pass ran and free again for the
            // preview, the wait box gone.
            QVERIFY(pencere && pencere->isEnabled());
            QVERIFY(!BekleyinGozcusu::acikKutuVar());
            onizlenen << r;
        });
    }
    ~RaporlarKurulumu()
    {
        // The old handler goes back first, so nothing that happens while the window is being
        // destroyed can reach this fixture.
        ReportPreview::setHandler(onceki);
        delete pencere;
    }
    void ac()
    {
        pencere = new TFormRAPORLAR2(&acan, veri->baglanti, 1366);
        acan.show();
        pencere->show();
    }
    // click() runs the tile's slot before returning, so callers can check previews and messages on
    // the next line. A missing button marks the test as failed but returns only from this helper.
    void tikla(const char *ad)
    {
        auto *d = pencere->findChild<QToolButton *>(QLatin1String(ad));
        QVERIFY2(d, ad);
        d->click();
    }
    // Searches every report previewed since the fixture was built, not just the latest. A test
    // that prints two reports therefore gets the texts of both, in the order they were shown.
    QStringList metinler(const QString &ad) const
    {
        QStringList out;
        for (const RenderedReport &r : onizlenen)
            for (const RenderedPage &p : r.pages)
                for (const RenderedItem *i : p.itemsNamed(ad))
                    out << i->text;
        return out;
    }
    void urun(int no, const char *ad)
    {
        Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, KategoriNo) VALUES (?, ?, 1)").bind(no).bind(QString::fromUtf8(ad)).exec();
    }
    // Writes a sale of one unit for 5,00 at noon. The deger flag is left to the caller because the
    // period tests depend on it.
    void satir(int urunNo, const QDate &gun, int deger)
    {
        Sorgu(veri->baglanti, "INSERT INTO SatilanUrunler (UrunNo, BirimAdedi, UrunSatisTutari, SatisTarihi, deger) "
                              "VALUES (?, ?, ?, ?, ?)")
            .bind(urunNo).bind(Money::fromWhole(1)).bind(Money::fromWhole(5)).bind(QDateTime(gun, QTime(12, 0))).bind(deger).exec();
    }
};

} // namespace

class TestTFormRAPORLAR2 : public QObject
{
    Q_OBJECT

private slots:
    void karolar()
    {
        RaporlarKurulumu k;
        k.ac();
        const QStringList adlar{"sSpeedButton3", "sSpeedButton17", "sSpeedButton2", "sSpeedButton4",
                                "sSpeedButton1", "sSpeedButton6", "sSpeedButton9", "sSpeedButton7"};
        for (const QString &ad : adlar)
            QVERIFY2(k.pencere->findChild<QToolButton *>(ad), qPrintable(ad));
        QCOMPARE(k.pencere->findChild<QToolButton *>("sSpeedButton17")->text(), QStringLiteral("GENEL CARİ\nBAKİYE RAPORU"));
        QVERIFY(!k.pencere->tariharaligi->isChecked());
        QCOMPARE(k.pencere->tarih1->date(), QDate::currentDate());
        QCOMPARE(k.pencere->tarih2->date(), QDate::currentDate());
        QVERIFY(k.pencere->windowModality() == Qt::WindowModal);
    }

    void donem_data()
    {
        QTest::addColumn<int>("kapanisGunOnce"); // -1: never closed
        QTest::addColumn<bool>("kutu");
        QTest::addColumn<QStringList>("urunler");
        // Both of today's sales are stamped 12:00, after the 08:00 close, so the time alone would
        // list Çay too. Su is the only one with deger 1, and that is what marks the open day here.
        QTest::newRow("closed earlier today: the open day") << 0 << false << QStringList{"Su"};
        QTest::newRow("closed yesterday: the open day") << 1 << false << QStringList{"Su"};
        QTest::newRow("never closed: today's range") << -1 << false << QStringList{"Çay", "Su"};
        QTest::newRow("box ticked: today's range") << 0 << true << QStringList{"Çay", "Su"};
    }
    void donem()
    {
        QFETCH(int, kapanisGunOnce);
        QFETCH(bool, kutu);
        QFETCH(QStringList, urunler);
        RaporlarKurulumu k;
        // With -1 neither setting is written, which is how a shop that has never closed a day
        // looks.
        if (kapanisGunOnce >= 0) {
            QVERIFY(AyarDeposu().yaz("GunSonuTarih", Texts::date(QDate::currentDate().addDays(-kapanisGunOnce))));
            QVERIFY(AyarDeposu().yaz("GunSonuSaat", "08:00"));
        }
        k.urun(1, "Çay");
        k.urun(2, "Su");
        k.satir(1, QDate::currentDate(), 0);  // before today's close
        k.satir(2, QDate::currentDate(), 1);  // after it
        // This sale lies outside today's range and has deger 0, so it belongs to neither period.
        k.satir(2, QDate::currentDate().addDays(-3), 0);
        k.ac();
        k.pencere->tariharaligi->setChecked(kutu);
        k.tikla("sSpeedButton4");
        QCOMPARE(k.onizlenen.size(), 1);
        QCOMPARE(k.metinler("StokAdi"), urunler);
        // Nothing is left behind in the scratch table.
        QCOMPARE(Sorgu(k.veri->baglanti2, "SELECT COUNT(*) FROM YEDEK_1").scalar().toInt(), 0);
    }

    // With no products these two reports end quietly: no empty preview and no message.
    void bosKatalogSessizBiter()
    {
        MessageRecorder kayit;
        RaporlarKurulumu k;
        k.ac();
        k.tikla("sSpeedButton4");
        k.tikla("sSpeedButton6");
        QCOMPARE(k.onizlenen.size(), 0);
        QCOMPARE(kayit.texts(), QStringList());
    }

    void iadeYoksaMesaj()
    {
        MessageRecorder kayit;
        RaporlarKurulumu k;
        k.ac();
        k.tikla("sSpeedButton9");
        QCOMPARE(kayit.texts(), QStringList{"İade edilmiş ürün bulunmamaktadır."});
        QCOMPARE(k.onizlenen.size(), 0);
        Sorgu(k.veri->baglanti, "INSERT INTO Uruniade (KategoriAdi, UrunAdi, AlisAdedi, Tutar, Tarih) VALUES ('GENEL', 'Su', 1, ?, ?)")
            .bind(Money::fromWhole(5)).bind(QDateTime::currentDateTime()).exec();
        // The window stays open between the two clicks, so this also shows that the returns are
        // read again on each click.
        k.tikla("sSpeedButton9");
        QCOMPARE(k.metinler("GenelTutar"), QStringList{"5,00"});
    }

    void digerRaporlar()
    {
        MessageRecorder kayit;
        RaporlarKurulumu k;
        Sorgu(k.veri->baglanti, "INSERT INTO Musteriler (AdiSoyadi, ToplamBorc) VALUES ('ALİ', ?)").bind(Money::fromWhole(40)).exec();
        k.urun(1, "Çay");
        k.ac();
        k.tikla("sSpeedButton17");
        k.tikla("sSpeedButton2");
        // Two reports have been previewed by now. A single match for each name shows that
        // ToplamBakiye and UrunSayisi each occur once across both.
        QCOMPARE(k.metinler("ToplamBakiye"), QStringList{"40,00"});
        QCOMPARE(k.metinler("UrunSayisi"), QStringList{"1"});
        // The customer sales report starts by choosing the customer.
        k.tikla("sSpeedButton1");
        QVERIFY(kayit.texts().isEmpty());
        // The customer list is searched for among the application's top-level windows, and it has
        // to be visible, not merely created.
        bool secici = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            secici = secici || (qobject_cast<TFormCARI_LISTESI *>(w) && w->isVisible());
        QVERIFY(secici);
    }

    // Each slow report paints the wait box over the blocked window before
    // its pass; the box is gone when the preview opens or an error shows.
    void bekleyinKutusu_data()
    {
        QTest::addColumn<QString>("tus");
        QTest::newRow("envanter") << "sSpeedButton2";
        QTest::newRow("stok hareket") << "sSpeedButton4";
        QTest::newRow("gruplara göre ciro") << "sSpeedButton6";
        QTest::newRow("iadeler") << "sSpeedButton9";
    }
    void bekleyinKutusu()
    {
        QFETCH(QString, tus);
        RaporlarKurulumu k;
        // One product, one sale and one return give each of the four reports something to print.
        // Without them a tile could end with no preview, as the tests above show, and the count of
        // 1 would fail.
        k.urun(1, "Çay");
        k.satir(1, QDate::currentDate(), 1);
        Sorgu(k.veri->baglanti, "INSERT INTO Uruniade (KategoriAdi, UrunAdi, AlisAdedi, Tutar, Tarih) VALUES ('GENEL', 'Su', 1, ?, ?)")
            .bind(Money::fromWhole(5)).bind(QDateTime::currentDateTime()).exec();
        k.ac();
        BekleyinGozcusu gozcu(k.pencere);
        k.tikla(qPrintable(tus));
        QCOMPARE(k.onizlenen.size(), 1);
        QCOMPARE(gozcu.kutular().size(), 1);
        QVERIFY(gozcu.kutular().first().bekleyenKapali);
        QVERIFY(gozcu.kutular().first().boyandi);

        // The same pass failing: the message shows over a usable window.
        gozcu.temizle();
        // Dropping Uruniade breaks the returns report. For the others, Urunler is replaced by a
        // table that still holds one product but has lost columns such as UrunAdi, so the
        // catalogue is not empty and the pass fails on its query instead of ending quietly.
        Sorgu(k.veri->baglanti, "DROP TABLE Uruniade").exec();
        Sorgu(k.veri->baglanti, "ALTER TABLE Urunler RENAME TO EskiUrunler").exec();
        Sorgu(k.veri->baglanti, "CREATE TABLE Urunler (UrunNo INTEGER)").exec();
        Sorgu(k.veri->baglanti, "INSERT INTO Urunler VALUES (1)").exec();
        QStringList hatalar;
        // Both flags start at the value that fails the test, so a handler that never runs cannot
        // pass for a good result.
        bool kutuVardi = true;
        bool pencereAcikti = false;
        // The state is sampled inside the handler because it matters while the message is showing,
        // not after the click has returned.
        const Mesaj::Handler onceki = Mesaj::setHandler([&](const Mesaj::Istek &istek) {
            hatalar << istek.metin;
            kutuVardi = BekleyinGozcusu::acikKutuVar();
            pencereAcikti = k.pencere->isEnabled();
            return Mesaj::Cevap::Tamam;
        });
        k.tikla(qPrintable(tus));
        // Restored before the checks, since a failing QCOMPARE returns at once and would leave a
        // handler that refers to dead local variables.
        Mesaj::setHandler(onceki);
        QCOMPARE(hatalar.size(), 1);
        QCOMPARE(gozcu.kutular().size(), 1);
        QVERIFY(!kutuVardi);
        QVERIFY(pencereAcikti);
        // Still the one preview from the first click: the failed pass opened none.
        QCOMPARE(k.onizlenen.size(), 1);
    }

    void kapat()
    {
        RaporlarKurulumu k;
        k.ac();
        k.tikla("sSpeedButton7");
        QTRY_VERIFY(k.pencere.isNull());
        QVERIFY(k.acan.isEnabled());
    }
};

VELD_TEST_WITH_SCREEN(TestTFormRAPORLAR2, 1366, 768)
#include "tst_tformraporlar2.moc"
