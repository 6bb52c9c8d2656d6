/*
 * Checks the sales overview window and the two detail windows opened from it, by product and by
 * group. The fixture stores one product and two sales, one from today and one from 40 days ago, so
 * switching to the 30-day range changes the list and the figures. Each sale is written to three
 * tables: its header, its payment and its product line. Tests open the window with ac(), press
 * buttons by object name and compare the label texts, and where a report, message or tone is
 * expected they install a handler to catch it.
 */
#include "backoffice/TformTumSatislar.h"
#include "backoffice/TformUrunlereGoreS.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Ses.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

struct TumSatislarKurulumu : TestDeposu
{
    QWidget acan;
    QPointer<TformTumSatislar> pencere;

    TumSatislarKurulumu()
    {
        Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, SeriNumarasi, UrunAdi, GrupAdi, BirimAlisFiyati, BirimSatisFiyati) "
                              "VALUES (1, '8690001', 'Su', 'İÇECEK', ?, ?)")
            .bind(Money::fromWhole(3)).bind(Money::fromWhole(5)).exec();
        // The sales differ in age, payment type and cashier, so a figure that picks up the wrong
        // one shows a different amount: 10 in cash by cashier 1 today, 20 by card by cashier 3
        // forty days ago.
        satis(1, 0, 10, "NAKIT", "Kullanıcı 1");
        satis(2, 40, 20, "KART", "Kullanıcı 3");
    }
    ~TumSatislarKurulumu() { delete pencere; }
    // The quantity comes from integer division by the price of 5, so tutar should be a multiple of
    // 5: 10 gives 2 units and 20 gives 4. A tip other than "NAKIT" is booked in the kart column.
    void satis(int no, int gunOnce, int tutar, const char *tip, const char *kullanici)
    {
        const QDateTime an(QDate::currentDate().addDays(-gunOnce), QTime(10, 0));
        Sorgu(veri->baglanti, "INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar, SatisTipi, KullaniciTipi) VALUES (?, ?, ?, ?, ?)")
            .bind(no).bind(an).bind(Money::fromWhole(tutar)).bind(QString::fromUtf8(tip)).bind(QString::fromUtf8(kullanici)).exec();
        Sorgu(veri->baglanti, QStringLiteral("INSERT INTO satisHareketleri (satisNo, tarih, %1) VALUES (?, ?, ?)")
                                  .arg(QLatin1String(qstrcmp(tip, "NAKIT") == 0 ? "nakit" : "kart")))
            .bind(QString::number(no)).bind(an).bind(Money::fromWhole(tutar)).exec();
        Sorgu(veri->baglanti, "INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, SatisTarihi) "
                              "VALUES (?, 1, 'Su', ?, ?, ?)")
            .bind(no).bind(Money::fromWhole(tutar / 5)).bind(Money::fromWhole(tutar)).bind(an).exec();
    }
    void ac()
    {
        pencere = new TformTumSatislar(&acan, veri->baglanti, QStringLiteral("Yönetici : ADMIN"), 1366);
        acan.show();
        pencere->show();
    }
    // The button is used without a null check, so ad must be the exact object name of an existing
    // button.
    void tikla(const char *ad) { pencere->findChild<QPushButton *>(QLatin1String(ad))->click(); }
};

} // namespace

class TestTformTumSatislar : public QObject
{
    Q_OBJECT

private slots:
    void listeVeSatirlar()
    {
        TumSatislarKurulumu k;
        k.ac();
        QCOMPARE(k.pencere->DBGrid1->rowCount(), 2);
        QCOMPARE(k.pencere->DBGrid2->rowCount(), 1);
        QCOMPARE(k.pencere->DBGrid2->item(0, 1)->text(), QStringLiteral("Su"));
        // "0 00" is the caption before anything has been calculated; opening the window fills the
        // lists but not the figures.
        QCOMPARE(k.pencere->Label5->text(), QStringLiteral("0 00"));
        k.pencere->zamanAraligi->click();
        QCOMPARE(k.pencere->DBGrid1->rowCount(), 1); // 40 days ago is outside the 30
        QVERIFY(k.pencere->tarih1->isEnabled());
    }

    void hesapla_data()
    {
        QTest::addColumn<bool>("aralik");
        QTest::addColumn<QStringList>("beklenen"); // count, turnover, profit, cash, card, cashier 1, cashier 3
        // Profit is turnover less cost at the purchase price of 3: 30 - 6 × 3 = 12. In the 30-day
        // row only the 2 units sold today remain, so 10 - 2 × 3 = 4.
        QTest::newRow("all records") << false << QStringList{"2", "30,00", "12,00", "10,00", "20,00", "1/10,00", "1/20,00"};
        QTest::newRow("last 30 days") << true << QStringList{"1", "10,00", "4,00", "10,00", "0,00", "1/10,00", "0/0,00"};
    }
    void hesapla()
    {
        QFETCH(bool, aralik);
        QFETCH(QStringList, beklenen);
        TumSatislarKurulumu k;
        k.ac();
        if (aralik)
            k.pencere->zamanAraligi->click();
        k.tikla("hesapla");
        const auto &p = *k.pencere;
        // The cashier arrays count from zero, so index 2 is cashier 3.
        QCOMPARE((QStringList{p.Label7->text(), p.Label5->text(), p.Label8->text(), p.Label6->text(), p.Label11->text(),
                              p.kasiyerSayisi[0]->text() + "/" + p.kasiyerTutari[0]->text(),
                              p.kasiyerSayisi[2]->text() + "/" + p.kasiyerTutari[2]->text()}),
                 beklenen);
    }

    void tarihDenetimi()
    {
        MessageRecorder kayit;
        TumSatislarKurulumu k;
        k.ac();
        k.pencere->zamanAraligi->click();
        k.pencere->tarih1->setDate(QDate::currentDate());
        k.pencere->tarih2->setDate(QDate::currentDate().addDays(-1));
        k.tikla("hesapla");
        QCOMPARE(kayit.texts(), QStringList{"Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."});
        // The untouched caption shows that a refused range stops before any figure is calculated.
        QCOMPARE(k.pencere->Label7->text(), QStringLiteral("0 00"));
    }

    void gunOzeti()
    {
        TumSatislarKurulumu k;
        k.ac();
        k.tikla("hesapla");
        RenderedReport rapor;
        auto onceki = ReportPreview::setHandler([&](const RenderedReport &r, const QString &) { rapor = r; });
        k.tikla("BitBtn2");
        // Put back before the checks, because the handler writes into the local rapor and a
        // failing check would leave the test early.
        ReportPreview::setHandler(onceki);
        QCOMPARE(rapor.pages.size(), 1);
        const RenderedPage &s = rapor.pages.first();
        QCOMPARE(s.item("Ciro")->text, QStringLiteral("30,00"));
        QCOMPARE(s.item("SatisSayisi")->text, QStringLiteral("2"));
        // The printed summary numbers the cashiers from 1, unlike the arrays in the window.
        QCOMPARE(s.item("KasiyerTutar3")->text, QStringLiteral("20,00"));
        QCOMPARE(s.item("KasiyerSayi1")->text, QStringLiteral("1"));
        QCOMPARE(s.item("KullaniciSatiri")->text, QStringLiteral("Yönetici : ADMIN"));
        // Tablo1 has to be empty again once the summary has been previewed.
        QCOMPARE(Sorgu(k.veri->baglanti, "SELECT COUNT(*) FROM Tablo1").scalar().toInt(), 0);
    }

    void uruneGoreDetay()
    {
        MessageRecorder kayit;
        QList<int> tonlar;
        // Keeps only the first argument of each tone; the test expects 472 for the unknown barcode
        // and 700 for the known one.
        auto oncekiSes = Ses::setHandler([&](int f, int) { tonlar << f; });
        TumSatislarKurulumu k;
        k.ac();
        k.tikla("BitBtn1");
        auto *d = k.pencere->findChild<TformUrunlereGoreS *>();
        QVERIFY(d);
        QTest::keyClicks(d->seriNumarasi, QStringLiteral("999"));
        QTest::keyClick(d->seriNumarasi, Qt::Key_Return);
        QCOMPARE(kayit.texts(), QStringList{"Bu Ürün Kayıtlı Değil."});
        // Typed without clearing the box first, so this works only because the failed lookup
        // emptied it. Otherwise the text would be 9998690001.
        QTest::keyClicks(d->seriNumarasi, QStringLiteral("8690001"));
        QTest::keyClick(d->seriNumarasi, Qt::Key_Return);
        QCOMPARE(d->sLabel9->text(), QStringLiteral("Su"));
        QCOMPARE(d->seriNumarasi->text(), QString());
        QCOMPARE(tonlar, (QList<int>{472, 700}));
        d->findChild<QPushButton *>("BtnGosterS")->click();
        QCOMPARE(d->sg->rowCount(), 2);
        QCOMPARE(d->Label1->text(), QStringLiteral("6"));
        QCOMPARE(d->Label2->text(), QStringLiteral("30,00"));
        // The markup on cost is (5 - 3) / 3 = 66,67 percent, and the fraction is cut off, not
        // rounded to 67.
        QCOMPARE(d->Label6->text(), QStringLiteral("66%"));
        QCOMPARE(d->Label7->text(), QStringLiteral("12,00"));
        d->close();
        Ses::setHandler(oncekiSes);
    }

    void grubaGoreDetay()
    {
        TumSatislarKurulumu k;
        k.ac();
        k.tikla("BitBtn3");
        auto *d = k.pencere->findChild<TformGrupEkstresi *>();
        QVERIFY(d);
        // The group is added by hand because setCurrentText on a combo box that is not editable
        // can select only an entry it already has.
        d->GrupAdi->addItem(QStringLiteral("İÇECEK"));
        d->GrupAdi->setCurrentText(QStringLiteral("İÇECEK"));
        d->findChild<QPushButton *>("BtnGosterS")->click();
        // The list has one row per product, not per sale: both sales are of Su and share a row,
        // while the totals still cover all 6 units.
        QCOMPARE(d->liste->rowCount(), 1);
        QCOMPARE(d->Label1->text(), QStringLiteral("6"));
        QCOMPARE(d->Label2->text(), QStringLiteral("30,00"));
        QCOMPARE(d->Label7->text(), QStringLiteral("12,00"));
        d->close();
    }
};

VELD_TEST_WITH_SCREEN(TestTformTumSatislar, 1366, 768)
#include "tst_tformtumsatislar.moc"
