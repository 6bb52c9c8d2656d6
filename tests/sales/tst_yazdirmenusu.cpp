/*
 * Drives the print menu of the sales screen with mouse clicks and checks the reports and messages
 * that come out. A fixture opens the screen on a test store and catches reports in a preview
 * handler. A test fills the cart if it needs one, opens the menu, clicks a button there and reads
 * the caught report by item name. The slip header is also tested directly, without a screen. The
 * shipping label goes further: it is written as PDF, turned into an image and its barcodes are
 * scanned back.
 */
#include "platform/report/RenderedReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/Sepet.h"
#include "sales/TFormUrunSatis.h"
#include "sales/TFormYAZDIR.h"
#include "sales/YazdirMenusu.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Searches the whole application for a visible menu, so a null result means it is closed or
// hidden. The tests use this both to reach the menu and to check whether it stayed open.
TFormYAZDIR *menu()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TFormYAZDIR *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// A sales screen with one sender and one customer in the store. The window works on the data
// module owned by the base, so it has to be gone before the base is destroyed.
struct YazdirmaKasasi : TestDeposu
{
    MessageRecorder mesajlar;
    QList<RenderedReport> raporlar;
    ReportPreview::Handler onceki;
    // Turns null if the window is destroyed elsewhere, in which case the delete in the destructor
    // does nothing.
    QPointer<TFormUrunSatis> w;

    YazdirmaKasasi()
    {
        // The table is emptied first so that the row inserted next is the one sender the label can
        // take its data from.
        Sorgu(veri->baglanti, "DELETE FROM Ureticiler").exec();
        Sorgu(veri->baglanti, "INSERT INTO Ureticiler (UreticiAdi, KisiAdi, TelefonNumarasi, Adres) "
                              "VALUES ('VELD MARKET', 'AHMET YILMAZ', '0212 555 00 11', 'Çarşı Cad. No 5 Kadıköy')")
            .exec();
        Sorgu(veri->baglanti, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, FaturaAdresi, BabaAdi) "
                              "VALUES (1, 'ALİ VELİ', '0532 111 22 33', 'Gül Sok. No 3 Üsküdar İstanbul', '0')")
            .exec();
        // Keeps a copy of each report passed to the preview. The lambda captures this, so the
        // earlier handler is kept here and put back in the destructor.
        onceki = ReportPreview::setHandler([this](const RenderedReport &r, const QString &) { raporlar << r; });
        SatisOturumu o;
        o.kullaniciTipi = "Yönetici";
        o.kullaniciAdi = "YÖNETİCİ";
        o.veriModulu = veri.get();
        w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
    }
    ~YazdirmaKasasi()
    {
        // Runs before the members and the base are destroyed, while the store and recorder the
        // window may use still exist.
        delete w;
        ReportPreview::setHandler(onceki);
    }
    // Puts two lines of 2 x 10 = 20 into the cart, 40 in total. The rows are written straight into
    // the table, so the cart has to be reloaded afterwards.
    void sepet()
    {
        // The barcodes need valid EAN-13 check digits to be scanned later. For 8690000000012 the
        // sum is 8 + 9 + 3 x (6 + 1) = 38, which leaves 2 up to the next ten.
        for (const auto &[ad, barkod] : {std::pair{"ÇAY 1 KG", "8690000000012"}, std::pair{"KAHVE", "5901234123457"}})
            Sorgu(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                                   "BirimSatisFiyati, UrunSatisTutari) VALUES (7000001, 1, ?, ?, 2, ?, ?)")
                .bind(QString::fromUtf8(ad)).bind(QString::fromLatin1(barkod)).bind(tl("10")).bind(tl("20")).exec();
        w->sepet().yenile();
        w->beklemeyeAlClick(); // the window shows the cart's total
    }
    void ac() { QTest::mouseClick(w->findChild<QToolButton *>("sSpeedButton32"), Qt::LeftButton); }
    // The menu must be open: the result of menu() is used without a null check. A button that
    // closes the menu therefore needs ac() before the next click.
    void bas(const char *ad) { QTest::mouseClick(menu()->findChild<QToolButton *>(ad), Qt::LeftButton); }
};

// Takes the item from the first page that has it. An empty result means either an item without
// text or no such item on any page.
QString metin(const RenderedReport &r, const QString &ad)
{
    for (const RenderedPage &p : r.pages)
        if (const RenderedItem *i = p.item(ad))
            return i->text;
    return {};
}

} // namespace

class TestYazdirMenusu : public QObject
{
    Q_OBJECT

private slots:
    void slipHeader_data();
    void slipHeader();
    void emptyCartOrNoCustomerPrintsNothing();
    void cartSlipHasNoPaymentLineBeforePayment();
    void shippingLabelAddressesAndBarcodes();
};

// The five lines are user, payment type, customer, discount and total. Lines that do not apply
// stay as empty strings, so the others keep their position.
void TestYazdirMenusu::slipHeader_data()
{
    QTest::addColumn<bool>("odemeBasladi");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QStringList>("beklenen");
    // Credit is set here although payment has not started: the type and the customer must both
    // stay blank until then.
    QTest::newRow("not paid yet") << false << int(OdemeTuru::Veresiye)
                                  << QStringList{"Kullanıcı 1 : AYŞE", "", "", "İndirim : 5,00", "45,00"};
    // The customer name is filled in for all rows, yet a cash payment must not print it.
    QTest::newRow("cash started") << true << int(OdemeTuru::Nakit)
                                  << QStringList{"Kullanıcı 1 : AYŞE", "Ödeme Türü : NAKIT", "", "İndirim : 5,00", "45,00"};
    QTest::newRow("credit started") << true << int(OdemeTuru::Veresiye)
                                    << QStringList{"Kullanıcı 1 : AYŞE", "Ödeme Türü : VERESIYE", "Müşteri :ALİ VELİ",
                                                   "İndirim : 5,00", "45,00"};
}

void TestYazdirMenusu::slipHeader()
{
    QFETCH(bool, odemeBasladi);
    QFETCH(int, tur);
    QFETCH(QStringList, beklenen);
    FisBasligi::Girdi g;
    g.kullaniciTipi = "Kullanıcı 1";
    g.kullaniciAdi = "AYŞE";
    g.odeme.tur = OdemeTuru(tur);
    g.odeme.musteriAdi = "ALİ VELİ";
    // The discount is formatted by the header, "5" becoming "5,00". The total is passed on as it
    // is: 45,00 stays 45,00 and is not reduced by the discount again.
    g.indirim = "5";
    g.toplam = "45,00";
    QCOMPARE(YazdirMenusu::kayitsizFisBasligi(g, odemeBasladi), beklenen);
}

void TestYazdirMenusu::emptyCartOrNoCustomerPrintsNothing()
{
    YazdirmaKasasi k;
    k.ac();
    QVERIFY(menu());
    // Both the slip and the label button refuse an empty cart, each with its own message, which is
    // why the same text is expected twice.
    k.bas("sSpeedButton2");
    k.bas("sSpeedButton17");
    QCOMPARE(k.mesajlar.texts(), (QStringList{"Satılacak Ürünler Listesi Boş.", "Satılacak Ürünler Listesi Boş."}));
    QVERIFY(menu()); // stays open
    k.bas("sSpeedButton6");
    QVERIFY(!menu());

    // Now the cart is filled but no customer is chosen, so the label button gets past the first
    // check and stops at the second.
    k.sepet();
    k.ac();
    k.mesajlar.clear();
    k.bas("sSpeedButton17");
    QCOMPARE(k.mesajlar.texts(), QStringList{"Lütfen Önce Müşteriyi Seçiniz."});
    // Covers all the clicks above, since the list of reports is not cleared in between.
    QVERIFY(k.raporlar.isEmpty());
    // The refused click leaves the menu open. As menu() looks through the whole application, a
    // leftover menu could be found by a later test.
    delete menu();
}

void TestYazdirMenusu::cartSlipHasNoPaymentLineBeforePayment()
{
    YazdirmaKasasi k;
    k.sepet();
    k.ac();
    k.bas("sSpeedButton2");
    // Unlike a refusal, a successful print closes the menu.
    QVERIFY(!menu());
    QCOMPARE(k.raporlar.size(), 1);
    const RenderedReport &r = k.raporlar.first();
    QCOMPARE(metin(r, "Satir1"), QString("Yönetici : YÖNETİCİ"));
    // The payment line is blank, as in the "not paid yet" case of the header test.
    QCOMPARE(metin(r, "Satir2"), QString());
    QCOMPARE(metin(r, "UrunAdi"), QString("ÇAY 1 KG"));
    // Two lines of 2 x 10,00 each give 40,00.
    QCOMPARE(metin(r, "Toplam"), QString("40,00"));
    // Nothing stored, the cart kept, the scratch row gone.
    QCOMPARE(Sorgu(k.veri->baglanti, "SELECT count(*) FROM Satislar").scalar().toInt(), 0);
    QCOMPARE(Sorgu(k.veri->baglanti2, "SELECT count(*) FROM GeciciSatilanUrunler").scalar().toInt(), 2);
    QCOMPARE(Sorgu(k.veri->baglanti2, "SELECT count(*) FROM Tablo3").scalar().toInt(), 0);
    const QImage sayfa = ReportOutput::pageImage(r.pages.first(), 203);
    // Saving in the working directory is part of the test; the copy below is made just when
    // VELD_SHOT_DIR is set, and its result is ignored.
    QVERIFY(sayfa.save(QDir::current().filePath("fis.png")));
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR"))
        sayfa.save(qEnvironmentVariable("VELD_SHOT_DIR") + "/cart-slip.png");
}

void TestYazdirMenusu::shippingLabelAddressesAndBarcodes()
{
    // Missing tools fail the test instead of skipping it, so the barcode check cannot drop out
    // unnoticed.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        QFAIL("zbarimg (zbar-tools) and pdftoppm (poppler-utils) are needed");
    YazdirmaKasasi k;
    k.sepet();
    // The typed name equals the customer row in the store, from which the label takes the delivery
    // address.
    k.w->findChild<QComboBox *>("comboMusteriAdi")->setEditText("ALİ VELİ");
    k.ac();
    k.bas("sSpeedButton17");
    QVERIFY(!menu());
    QCOMPARE(k.raporlar.size(), 1);
    const RenderedReport &r = k.raporlar.first();
    QCOMPARE(metin(r, "AliciAdi"), QString("ADI SOYADI : ALİ VELİ"));
    QCOMPARE(metin(r, "AliciAdres"), QString("ADRES         : Gül Sok. No 3 Üsküdar İstanbul"));
    // The sender is the contact person from KisiAdi, not the business name in UreticiAdi.
    QCOMPARE(metin(r, "GonderenAdi"), QString("FİRMA/KİŞİ   : AHMET YILMAZ"));
    QCOMPARE(metin(r, "GonderenAdres"), QString("ADRES         : Çarşı Cad. No 5 Kadıköy"));

    const QString pdf = QDir::current().filePath("kargo.pdf");
    QString hata;
    QVERIFY2(ReportOutput::writePdf(r, pdf, &hata), qPrintable(hata));
    QProcess ppm;
    ppm.start("pdftoppm", {"-png", "-r", "300", pdf, QDir::current().filePath("kargo")});
    QVERIFY(ppm.waitForFinished(60000));
    // pdftoppm appends the page number to the given prefix, with a width that depends on the page
    // count, so the files are found by pattern. The list is sorted by name, which puts the first
    // page first.
    const QStringList sayfalar = QDir::current().entryList({"kargo*.png"});
    QVERIFY(!sayfalar.isEmpty());
    QProcess zbar;
    // zbarimg prints one "type:data" line per code found. Just the first page is scanned, so both
    // barcodes have to be on it.
    zbar.start("zbarimg", {"-q", QDir::current().filePath(sayfalar.first())});
    QVERIFY(zbar.waitForFinished(60000));
    const QString okunan = QString::fromUtf8(zbar.readAllStandardOutput());
    QVERIFY2(okunan.contains("EAN-13:8690000000012"), qPrintable(okunan));
    QVERIFY2(okunan.contains("EAN-13:5901234123457"), qPrintable(okunan));
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR")) {
        QFile::copy(pdf, qEnvironmentVariable("VELD_SHOT_DIR") + "/kargo.pdf");
        QFile::copy(QDir::current().filePath(sayfalar.first()), qEnvironmentVariable("VELD_SHOT_DIR") + "/kargo.png");
    }
}

// The same size as the one the fixture passes when it opens the sales screen.
VELD_TEST_WITH_SCREEN(TestYazdirMenusu, 1366, 768)
#include "tst_yazdirmenusu.moc"
