/*
 * Presses the payment keys of a real sales window and follows each sale to its end: rows in the
 * store, the emptied cart, messages, previews and printed pages. Each test builds a Kasa, which
 * fills the store and opens the window, writes the settings it needs, clicks a key by object name
 * and answers the print question or the split dialog if one opens. Previews are caught by a
 * handler, while printed receipts go to one CUPS queue that the tests share and each new Kasa
 * clears. Printing is asynchronous, so the queue must be idle before its jobs or pages are
 * examined.
 */
#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/report/ReportPreview.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/SatisNoAtayici.h"
#include "sales/TFormCOKLUODEME.h"
#include "sales/TFormDialog.h"
#include "sales/TFormUrunSatis.h"
#include "support/CupsQueue.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/Tutar.h"
#include "support/TestDeposu.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// What a receipt preview showed: the header lines and the receipt number.
struct Baski
{
    QStringList baslik; // Alan1 to Alan5 as printed
    qint64 fisNo = 0;
};

// The process's one receipt printer: a private CUPS queue (made before
// anything asks for printers). Where cupsd cannot run, tests that print fail.
CupsQueue *yazici = nullptr;
const QString YaziciAdi = QStringLiteral("VELD_ODEME_YAZICISI");

// Passes the received print data through pdftotext, where the two "-" stand for standard input and
// output. Runs of white space become single spaces, so a search does not depend on the receipt's
// layout. If the tool cannot run, the text is empty and the caller's checks fail. Call it only
// after waitUntilIdle.
QString basilanMetin()
{
    QProcess metin;
    metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
    metin.write(yazici->received());
    // Signals the end of the input; without it pdftotext would keep waiting until the time limit.
    metin.closeWriteChannel();
    metin.waitForFinished(30000);
    return QString::fromUtf8(metin.readAllStandardOutput()).simplified();
}

// A till on a delivered store: one product, two customers, a cart of two
// lines worth 37,60, and the sales window over it.
struct Kasa : TestDeposu
{
    MessageRecorder mesajlar;
    // Becomes null if the window is deleted elsewhere, so the destructor's delete cannot hit it
    // twice.
    QPointer<TFormUrunSatis> w;
    QList<Baski> baskilar;
    // The handler in place before this till; the destructor puts it back.
    ReportPreview::Handler onceki;

    // Rows, cart, preview handler and printer name are all set before the window opens, because
    // the window takes its running total from the cart at that moment.
    explicit Kasa(const QString &tip = QStringLiteral("Yönetici"), Yer yer = Yer::Klasor)
        : TestDeposu(yer)
    {
        Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimSatisFiyati) "
                              "VALUES (1, 'ELMA', '111', ?, ?)")
            .bind(tl("10")).bind(tl("10")).exec();
        Sorgu(veri->baglanti, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (1, 'ALİ VELİ', '0', ?)")
            .bind(tl("100")).exec();
        sepeteKoy();
        // Reads the first page only. A header item missing from the page becomes an empty string,
        // so positions stay fixed: index 0 is the user line and index 1 the payment line. FisNo
        // has to be on the page.
        onceki = ReportPreview::setHandler([this](const RenderedReport &r, const QString &) {
            Baski b;
            const RenderedPage &p = r.pages.first();
            for (const char *ad : {"Satir1", "Satir2", "Satir3", "Indirim", "Toplam"})
                b.baslik << (p.item(QLatin1String(ad)) ? p.item(QLatin1String(ad))->text : QString());
            b.fisNo = p.item("FisNo")->text.toLongLong();
            baskilar << b;
        });
        // The queue outlives each till, so this makes jobs() count from zero for every test and
        // data row.
        if (yazici)
            yazici->clear();
        AyarDeposu().yaz("FisYazicisi", YaziciAdi);
        SatisOturumu o;
        o.kullaniciTipi = tip;
        // Later checks look for these names on the receipt and in the stored sale: YÖNETİCİ for
        // the administrator, AYŞE for any other user type.
        o.kullaniciAdi = tip == "Yönetici" ? "YÖNETİCİ" : "AYŞE";
        o.veriModulu = veri.get();
        w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
    }
    // The window goes first, while the data module held by the base class still exists. The
    // handler must be replaced because it captured this object.
    ~Kasa()
    {
        delete w;
        ReportPreview::setHandler(onceki);
    }

    // Adds 2 × 10 = 20 for ELMA and a free line of 17,60 without a product number, which makes
    // 37,60. Both lines carry the sale number 7000001, on which the shared store test relies. The
    // cart is reached through baglanti2, the stored sales through baglanti.
    void sepeteKoy()
    {
        Sorgu(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                               "BirimSatisFiyati, UrunSatisTutari) VALUES (7000001, 1, 'ELMA', '111', 2, ?, ?)")
            .bind(tl("10")).bind(tl("20")).exec();
        Sorgu(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                               "BirimSatisFiyati, UrunSatisTutari) VALUES (7000001, 0, 'SERBEST', '000000000', 1, ?, ?)")
            .bind(tl("17,6")).bind(tl("17,6")).exec();
    }
    void yenidenAc()
    {
        // The window takes its running total from the cart when it opens.
        SatisOturumu o = w->oturum();
        // The session was copied out above, so it survives the window it came from. Deleting first
        // also means that two windows are never open on the same cart.
        delete w;
        w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
    }

    // Stops the whole run if the control is missing, so callers can use the result without a null
    // check. QVERIFY is no option here, since it returns no value from the function it stands in.
    template<typename T = QWidget>
    T *bul(const QString &ad) const
    {
        T *c = w->findChild<T *>(ad);
        if (!c)
            qFatal("no control %s", qPrintable(ad));
        return c;
    }
    // The sales window's keys are tool buttons; the buttons inside dialogs are push buttons and go
    // through dugmeyeBas.
    void tikla(const QString &ad) { QTest::mouseClick(bul<QToolButton>(ad), Qt::LeftButton); }
    // Enters the name of the store's customer as text and requires the window to resolve it to
    // customer number 1.
    void musteriSec()
    {
        bul<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        QCOMPARE(w->odeme().musteriNo, std::optional<qint64>(1));
    }
    int satisSayisi() { return Sorgu(veri->baglanti, "SELECT count(*) FROM Satislar").scalar().toInt(); }
    int sepetSatiri() { return Sorgu(veri->baglanti2, "SELECT count(*) FROM GeciciSatilanUrunler").scalar().toInt(); }
    // Reads a single value, which suits tests that store one sale. Amounts come back as integers
    // and are compared with tl(...).units().
    qint64 sutun(const QString &sql) { return Sorgu(veri->baglanti, sql).scalar().toLongLong(); }
    QString metin(const QString &sql) { return Sorgu(veri->baglanti, sql).scalar().toString(); }
};

// Returns the visible print question or null. A closed dialog that still awaits deletion does not
// count.
TFormDialog *soru()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TFormDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Finds the split payment dialog by the same rule as soru().
TFormCOKLUODEME *cokluOdeme()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TFormCOKLUODEME *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// A dialog of the payment blocks the sales window.
bool kilitli()
{
    // Asks for any modal widget, so it stays true when the split dialog gives way to the print
    // question.
    return QApplication::activeModalWidget() != nullptr;
}

void dugmeyeBas(QWidget *pencere, const QString &ad)
{
    auto *b = pencere->findChild<QPushButton *>(ad);
    QVERIFY2(b, qPrintable(ad));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The click selects the field that the dialog's keys write to, then each character goes in as a
// separate key: "17,60" is five presses. An empty string only selects the field.
void tuslaraBas(TFormCOKLUODEME *d, const QString &alan, const QString &tuslar)
{
    QTest::mouseClick(d->findChild<QLineEdit *>(alan), Qt::LeftButton);
    for (QChar c : tuslar)
        d->tusaBasildi(QString(c));
}

} // namespace

// Each _data slot supplies the rows for the slot of the same name. Qt Test runs initTestCase
// before the others, so the printer queue exists by the time the first till opens.
class TestOdemeKomutlari : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        yazici = new CupsQueue(YaziciAdi, this);
        // Only a warning at this point, so that tests which need no paper still run; those that
        // print fail by themselves with this reason.
        if (!yazici->problem().isEmpty())
            qWarning("printing tests fail: %s", qPrintable(yazici->problem()));
    }
    void receiptModes_data();
    void receiptModes();
    void everyKeyStoresItsPaymentType_data();
    void everyKeyStoresItsPaymentType();
    void checksBeforeAnything_data();
    void checksBeforeAnything();
    void printQuestionAnswers_data();
    void printQuestionAnswers();
    void receiptThatDoesNotPrintStoresNothing();
    void splitPayment_data();
    void splitPayment();
    void splitRefusalsKeepTheDialogAndTheWindowLocked();
    void splitThenPrintQuestion();
    void cashierWithoutTheCancelRightStillCompletesSales();
    void sharedStoreNumberIsTheReceiptsOrTheSales_data();
    void sharedStoreNumberIsTheReceiptsOrTheSales();
};

// Only the exact texts "1", "2" and "4" act without asking. Everything else in these rows leads to
// the question: "3", "5", a missing setting, and " 1", which shows that the value is not trimmed.
void TestOdemeKomutlari::receiptModes_data()
{
    QTest::addColumn<QString>("mod"); // "<yok>": missing
    QTest::addColumn<int>("baski");   // 0 none, 1 printed, 2 previewed
    QTest::addColumn<bool>("soruyor");
    QTest::newRow("1 prints, then stores") << "1" << 1 << false;
    QTest::newRow("2 previews, then stores") << "2" << 2 << false;
    QTest::newRow("4 stores without a receipt") << "4" << 0 << false;
    QTest::newRow("3 asks") << "3" << 0 << true;
    QTest::newRow("' 1' asks") << " 1" << 0 << true;
    QTest::newRow("5 asks") << "5" << 0 << true;
    QTest::newRow("missing asks") << "<yok>" << 0 << true;
}

void TestOdemeKomutlari::receiptModes()
{
    QFETCH(QString, mod);
    QFETCH(int, baski);
    QFETCH(bool, soruyor);
    if (baski == 1 && !yazici->problem().isEmpty())
        QFAIL(qPrintable(yazici->problem()));
    Kasa k;
    // The "<yok>" row writes nothing, so it tests a till that has never had this setting.
    if (mod != "<yok>")
        QVERIFY(AyarDeposu().yaz("NakitSatisFisi", mod));
    k.tikla("NakitSatis");

    QCOMPARE(k.baskilar.size(), baski == 2 ? 1 : 0);
    if (baski == 2) {
        QCOMPARE(k.baskilar.first().baslik.value(1), QString("Ödeme Türü : NAKIT"));
        // The number printed is the number stored.
        QCOMPARE(k.baskilar.first().fisNo, k.sutun("SELECT SatisNo FROM Satislar"));
    }
    // The queue delivers later: only once it is idle does a count of 0 mean
    // that nothing printed.
    QVERIFY(yazici->waitUntilIdle());
    QCOMPARE(yazici->jobs(), baski == 1 ? 1 : 0);
    if (baski == 1) {
        const QString basilan = basilanMetin();
        QVERIFY2(basilan.contains("Ödeme Türü : NAKIT"), qPrintable(basilan));
        QVERIFY(basilan.contains(k.metin("SELECT SatisNo FROM Satislar")));
    }
    QCOMPARE(bool(soru()), soruyor);
    // While the question is open nothing is stored and both cart lines remain. Without a question
    // there is one sale and the cart is empty.
    QCOMPARE(k.satisSayisi(), soruyor ? 0 : 1);
    QCOMPARE(k.sepetSatiri(), soruyor ? 2 : 0);
    QCOMPARE(kilitli(), soruyor);
    // Tablo3 must end up empty in both cases.
    QCOMPARE(Sorgu(k.veri->baglanti2, "SELECT count(*) FROM Tablo3").scalar().toInt(), 0);
    if (soruyor) {
        QCOMPARE(soru()->Label1()->text(), QString("Ödeme Türü : NAKİT "));
        QCOMPARE(soru()->Label3()->text(), QString("Toplam Tutar : 37,60"));
        QCOMPARE(soru()->Label4()->text(), QString("İndirim : 0 TL"));
        // Removes the question unanswered, so that no modal dialog is left for the next row.
        delete soru();
    } else {
        // A cash sale books the whole total in the nakit column.
        QCOMPARE(k.sutun("SELECT nakit FROM satisHareketleri"), tl("37,6").units());
        QCOMPARE(k.bul<QLabel>("labelToplamTutar")->text(), QString("0,00"));
    }
    QVERIFY(k.mesajlar.texts().isEmpty());
}

// Every key has its own receipt setting, sale type and amount column. Stored types and the receipt
// line are written with a plain I (NAKIT, VERESIYE), while the print question shows NAKİT and
// VERESİYE, so the two spellings must not be merged.
void TestOdemeKomutlari::everyKeyStoresItsPaymentType_data()
{
    QTest::addColumn<QString>("tus");
    QTest::addColumn<QString>("ayar");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("sutun");
    QTest::addColumn<QString>("odemeSatiri");
    QTest::newRow("NAKİT") << "NakitSatis" << "NakitSatisFisi" << "NAKIT" << "nakit" << "Ödeme Türü : NAKIT";
    QTest::newRow("KART") << "KartliSatis" << "KrediKartSatisFisi" << "KART" << "kart" << "Ödeme Türü : KART";
    QTest::newRow("VERESİYE") << "VeresiyeSatis2" << "VeresiyeSatisFisi" << "VERESIYE" << "borc"
                              << "Ödeme Türü : VERESIYE";
    QTest::newRow("İNTERNET SATIŞI") << "sSpeedButton33" << "INTERNETSatisFisi" << "INTERNET" << "internet"
                                     << "Ödeme Türü : INTERNET";
}

void TestOdemeKomutlari::everyKeyStoresItsPaymentType()
{
    QFETCH(QString, tus);
    QFETCH(QString, ayar);
    QFETCH(QString, tip);
    QFETCH(QString, sutun);
    QFETCH(QString, odemeSatiri);
    Kasa k;
    k.yenidenAc();
    k.musteriSec();
    // Mode 2 previews, so the header can be checked without a printer.
    QVERIFY(AyarDeposu().yaz(ayar, "2"));
    k.tikla(tus);
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QCOMPARE(k.metin("SELECT SatisTipi FROM Satislar"), tip);
    QCOMPARE(k.sutun("SELECT " + sutun + " FROM satisHareketleri"), tl("37,6").units());
    QCOMPARE(k.sutun("SELECT ToplamTutar FROM Satislar"), tl("37,6").units());
    QCOMPARE(k.baskilar.size(), 1);
    QCOMPARE(k.baskilar.first().baslik.value(0), QString("Yönetici : YÖNETİCİ"));
    QCOMPARE(k.baskilar.first().baslik.value(1), odemeSatiri);
    // Only the credit sale charges the customer chosen in the customer field.
    QCOMPARE(k.sutun("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1"),
             tl(tip == "VERESIYE" ? "137,6" : "100").units());
    QCOMPARE(k.sepetSatiri(), 0);
}

// The credit key is in the empty cart rows without a customer and still reports only the cart, so
// the cart is checked before the customer.
void TestOdemeKomutlari::checksBeforeAnything_data()
{
    QTest::addColumn<QString>("tus");
    QTest::addColumn<bool>("bosSepet");
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("mesaj");
    for (const char *t : {"NakitSatis", "KartliSatis", "VeresiyeSatis2", "sSpeedButton33", "VeresiyeSatis"})
        QTest::addRow("%s, empty cart", t) << t << true << "Yönetici" << "Satılacak Ürünler Listesi Boş.";
    QTest::newRow("credit without a customer") << "VeresiyeSatis2" << false << "Yönetici"
                                               << "Lütfen Önce Müşteriyi Seçiniz.";
    for (const char *t : {"NakitSatis", "KartliSatis", "sSpeedButton33", "VeresiyeSatis"})
        QTest::addRow("%s, no right", t) << t << false << "Kullanıcı 1" << "Yetkiniz Bulunmamaktadır.";
}

void TestOdemeKomutlari::checksBeforeAnything()
{
    QFETCH(QString, tus);
    QFETCH(bool, bosSepet);
    QFETCH(QString, kullanici);
    QFETCH(QString, mesaj);
    Kasa k(kullanici);
    // Mode 4 stores without asking, so a cash sale that slipped past its check would show up as a
    // stored row. The other keys would be noticed by the dialog they open.
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", "4"));
    if (bosSepet)
        Sorgu(k.veri->baglanti2, "DELETE FROM GeciciSatilanUrunler").exec();
    // The rights are columns, and a column name cannot be a bound parameter, hence the text
    // substitution from this fixed list. The condition limits the change to 'Kullanıcı 1', so the
    // administrator's row is not altered.
    for (const char *hak : {"NAKITSATIS", "KARTLISATIS", "INTERNETSATIS", "COKLUODEMESATIS"})
        Sorgu(k.veri->baglanti2, QString("UPDATE Kullanicilar SET %1 = 0 WHERE KullaniciTipi = 'Kullanıcı 1'").arg(hak))
            .exec();
    k.tikla(tus);
    // Exactly one message is allowed: a refused payment stops at the first failed check.
    QCOMPARE(k.mesajlar.texts(), QStringList{mesaj});
    QCOMPARE(k.satisSayisi(), 0);
    QVERIFY(!soru());
    QVERIFY(!cokluOdeme());
    QVERIFY(!kilitli());
}

// BitBtn3 prints and stores, BitBtn1 stores without printing, and BitBtn2 gives the payment up. A
// note typed before BitBtn2 is therefore never stored.
void TestOdemeKomutlari::printQuestionAnswers_data()
{
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("satisNotu");
    QTest::addColumn<bool>("kaydedildi");
    QTest::addColumn<bool>("basildi");
    QTest::newRow("EVET with a note") << "BitBtn3" << "yarın öder" << true << true;
    QTest::newRow("EVET without a note") << "BitBtn3" << "" << true << true;
    QTest::newRow("HAYIR") << "BitBtn1" << "yarın öder" << true << false;
    QTest::newRow("KAPAT") << "BitBtn2" << "yarın öder" << false << false;
}

void TestOdemeKomutlari::printQuestionAnswers()
{
    QFETCH(QString, cevap);
    QFETCH(QString, satisNotu);
    QFETCH(bool, kaydedildi);
    QFETCH(bool, basildi);
    if (basildi && !yazici->problem().isEmpty())
        QFAIL(qPrintable(yazici->problem()));
    Kasa k;
    k.yenidenAc();
    k.musteriSec();
    // No receipt mode has been set for credit sales, so the key asks.
    k.tikla("VeresiyeSatis2");
    QPointer<TFormDialog> d = soru();
    QVERIFY(d);
    QCOMPARE(d->Label1()->text(), QString("Müşteri Adı : ALİ VELİ\r\nÖdeme Türü : VERESİYE "));
    QVERIFY(kilitli());
    d->findChild<QLineEdit *>("sEdit1")->setText(satisNotu);
    dugmeyeBas(d, cevap);
    QApplication::processEvents();
    QVERIFY(!kilitli());
    QVERIFY(!soru());
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QCOMPARE(k.satisSayisi(), kaydedildi ? 1 : 0);
    QVERIFY(yazici->waitUntilIdle());
    QCOMPARE(yazici->jobs(), basildi ? 1 : 0);
    if (basildi) {
        const QString basilan = basilanMetin();
        for (const char *satir : {"Yönetici : YÖNETİCİ", "Ödeme Türü : VERESIYE", "Müşteri :ALİ VELİ"})
            QVERIFY2(basilan.contains(QString::fromUtf8(satir)), qPrintable(basilan));
    }
    if (kaydedildi) {
        // MusteriAdi of the sale holds the note, not the name ALİ VELİ; without a note it is
        // empty.
        QCOMPARE(k.metin("SELECT MusteriAdi FROM Satislar"), satisNotu);
        const QString no = k.metin("SELECT SatisNo FROM Satislar");
        // The customer's account entry names the sale number and gets " NOT: yarın öder" appended
        // only when there is a note.
        QCOMPARE(k.metin("SELECT Aciklama FROM cariHareketleri"),
                 no + " nolu fişe ait ürünler." + (satisNotu.isEmpty() ? QString() : " NOT: " + satisNotu));
        QCOMPARE(k.sepetSatiri(), 0);
        QCOMPARE(k.bul<QLineEdit>("Edit4")->text(), QString());
    } else {
        // Giving up leaves both cart lines in place, so the sale can be paid again.
        QCOMPARE(k.sepetSatiri(), 2);
        QCOMPARE(k.bul<QLineEdit>("Edit4")->text(), QString());
    }
}

void TestOdemeKomutlari::receiptThatDoesNotPrintStoresNothing()
{
    Kasa k;
    // Names a printer that does not exist, so that printing fails.
    QVERIFY(AyarDeposu().yaz("FisYazicisi", "SOKULMUS_YAZICI"));
    QVERIFY(AyarDeposu().yaz("KrediKartSatisFisi", "1"));
    k.tikla("KartliSatis");
    // Printing comes before storing. When it fails, the message is shown, no sale is written and
    // the cart keeps its two lines.
    QCOMPARE(k.mesajlar.texts(), QStringList{"Yazıcı bulunamadı: SOKULMUS_YAZICI."});
    QCOMPARE(k.satisSayisi(), 0);
    QCOMPARE(k.sepetSatiri(), 2);
    QCOMPARE(Sorgu(k.veri->baglanti2, "SELECT count(*) FROM Tablo3").scalar().toInt(), 0);
    QVERIFY(!kilitli());

    // Through the print question: it stays open over the still locked window.
    k.mesajlar.clear();
    QVERIFY(AyarDeposu().yaz("KrediKartSatisFisi", "3"));
    k.tikla("KartliSatis");
    QPointer<TFormDialog> d = soru();
    QVERIFY(d);
    dugmeyeBas(d, "BitBtn3");
    QCOMPARE(k.mesajlar.texts(), QStringList{"Yazıcı bulunamadı: SOKULMUS_YAZICI."});
    QVERIFY(soru());
    QVERIFY(kilitli());
    QCOMPARE(k.satisSayisi(), 0);
    // Checked this late because everything above works without a running queue.
    if (!yazici->problem().isEmpty())
        QFAIL(qPrintable(yazici->problem()));
    QVERIFY(yazici->waitUntilIdle());
    QCOMPARE(yazici->jobs(), 0);
    // The question is still the same one. Pressing "EVET" again succeeds, so the printer name is
    // read at each attempt and not kept from when the dialog opened.
    QVERIFY(AyarDeposu().yaz("FisYazicisi", YaziciAdi));
    dugmeyeBas(d, "BitBtn3");
    QCOMPARE(k.satisSayisi(), 1);
    QVERIFY(!kilitli());
    QVERIFY(yazici->waitUntilIdle());
    QCOMPARE(yazici->jobs(), 1);
}

// The parts stand in the order of the fields sEdit1 to sEdit3. The receipt line has its own order
// with cash first, leaves out empty parts, shows two decimals ("20" becomes "20,00") and ends with
// a space.
void TestOdemeKomutlari::splitPayment_data()
{
    QTest::addColumn<QStringList>("parcalar"); // credit, cash, card as keyed
    QTest::addColumn<bool>("musteri");
    QTest::addColumn<QStringList>("etiketler"); // credit, cash, card as stored
    QTest::addColumn<QString>("baslik");        // the receipt's payment line
    QTest::newRow("37,60 = 20 + 17,60") << QStringList{"", "20", "17,60"} << false << QStringList{"", "20", "17,60"}
                                        << "Ödeme Türü : NAKİT(20,00) +KART(17,60) ";
    QTest::newRow("credit and cash") << QStringList{"7,60", "30", ""} << true << QStringList{"7,60", "30", ""}
                                     << "Ödeme Türü : NAKİT(30,00) +VERESİYE(7,60) ";
}

void TestOdemeKomutlari::splitPayment()
{
    QFETCH(QStringList, parcalar);
    QFETCH(bool, musteri);
    QFETCH(QStringList, etiketler);
    QFETCH(QString, baslik);
    Kasa k;
    k.yenidenAc();
    // A customer is chosen only for the row that has a credit part.
    if (musteri)
        k.musteriSec();
    QVERIFY(AyarDeposu().yaz("CokluOdemeSatisFisi", "2"));
    k.tikla("VeresiyeSatis");
    QPointer<TFormCOKLUODEME> d = cokluOdeme();
    QVERIFY(d);
    QVERIFY(kilitli());
    // sEdit6 shows the total and sEdit4 what remains to be divided. They start equal, and the
    // remainder must reach 0,00 before the payment can complete.
    QCOMPARE(d->sEdit6()->text(), QString("37,60"));
    QCOMPARE(d->sEdit4()->text(), QString("37,60"));
    tuslaraBas(d, "sEdit1", parcalar[0]);
    tuslaraBas(d, "sEdit2", parcalar[1]);
    tuslaraBas(d, "sEdit3", parcalar[2]);
    QCOMPARE(d->sEdit4()->text(), QString("0,00"));
    dugmeyeBas(d, "Tamamla");
    QApplication::processEvents();
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QVERIFY(!cokluOdeme());
    QVERIFY(!kilitli());
    QCOMPARE(k.baskilar.size(), 1);
    QCOMPARE(k.baskilar.first().baslik.value(1), baslik);
    QCOMPARE(k.metin("SELECT SatisTipi FROM Satislar"), QString("COKLUODEME"));
    QCOMPARE(k.sutun("SELECT nakit + kart + borc FROM satisHareketleri"), tl("37,6").units());
    // Each part is stored as keyed.
    const char *sutunlar[] = {"borc", "nakit", "kart"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(k.sutun(QString("SELECT %1 FROM satisHareketleri").arg(sutunlar[i])),
                 etiketler[i].isEmpty() ? 0 : tl(qPrintable(etiketler[i])).units());
    // Only a credit part writes an entry to the customer's account.
    QCOMPARE(k.sutun("SELECT count(*) FROM cariHareketleri"), musteri ? 1 : 0);
    QCOMPARE(k.sepetSatiri(), 0);
}

void TestOdemeKomutlari::splitRefusalsKeepTheDialogAndTheWindowLocked()
{
    Kasa k;
    k.yenidenAc();
    QVERIFY(AyarDeposu().yaz("CokluOdemeSatisFisi", "4"));
    k.tikla("VeresiyeSatis");
    QPointer<TFormCOKLUODEME> d = cokluOdeme();
    QVERIFY(d);

    // Nothing has been entered yet, which gives the first of the three messages compared below.
    dugmeyeBas(d, "Tamamla");
    tuslaraBas(d, "sEdit2", "40");
    // Too much is keyed: 37,60 − 40 = −2,40. A negative remainder is refused like any other that
    // is not zero.
    QCOMPARE(d->sEdit4()->text(), QString("-2,40"));
    dugmeyeBas(d, "Tamamla");
    // sEdit2 is still the selected field, so two presses remove the "0" and the "4".
    d->tusaBasildi("SİL");
    d->tusaBasildi("SİL");
    // The remainder is now zero, but the whole amount is credit and no customer is chosen, which
    // gives the third message.
    tuslaraBas(d, "sEdit1", "37,60");
    dugmeyeBas(d, "Tamamla");
    QCOMPARE(k.mesajlar.texts(), (QStringList{"Değerleriniz boş olamaz.", "Kalan değeriniz \"0,00\"(sıfır) olmalıdır.",
                                               "Lütfen Cari Müşteri Seçiniz."}));
    QVERIFY(cokluOdeme());
    QVERIFY(kilitli());
    QCOMPARE(k.satisSayisi(), 0);

    // After the customer is chosen the same entries complete.
    k.musteriSec();
    dugmeyeBas(d, "Tamamla");
    QApplication::processEvents();
    QCOMPARE(k.satisSayisi(), 1);
    QCOMPARE(k.sutun("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1"), tl("137,6").units());
    QVERIFY(!kilitli());

    // "VAZGEÇ" hands nothing back.
    k.sepeteKoy();
    k.yenidenAc();
    k.tikla("VeresiyeSatis");
    d = cokluOdeme();
    tuslaraBas(d, "sEdit2", "5");
    dugmeyeBas(d, "Vazgec");
    QApplication::processEvents();
    QVERIFY(!kilitli());
    // The 5 keyed before "VAZGEÇ" must not reach the window: its payment has no cash part, the
    // label is empty and the cart is untouched.
    QVERIFY(!k.w->odeme().parcalar.nakit);
    QCOMPARE(k.bul<QLabel>("COKLUODEMEnakit")->text(), QString());
    QCOMPARE(k.sepetSatiri(), 2);
}

void TestOdemeKomutlari::splitThenPrintQuestion()
{
    if (!yazici->problem().isEmpty())
        QFAIL(qPrintable(yazici->problem()));
    Kasa k;
    k.yenidenAc();
    k.musteriSec();
    // No setting has been written for split payments, so the print question follows the dialog.
    k.tikla("VeresiyeSatis");
    QPointer<TFormCOKLUODEME> d = cokluOdeme();
    tuslaraBas(d, "sEdit1", "17,60");
    tuslaraBas(d, "sEdit2", "20");
    dugmeyeBas(d, "Tamamla");
    QApplication::processEvents();
    QVERIFY(!cokluOdeme());
    QPointer<TFormDialog> s = soru();
    QVERIFY(s);
    // The question keeps the window locked although the split dialog has gone.
    QVERIFY(kilitli());
    // Credit was keyed before cash, yet cash is listed first. The customer line reads "Müşteri :"
    // here, while the question of a plain credit sale has "Müşteri Adı :".
    QCOMPARE(s->Label1()->text(), QString("Müşteri :ALİ VELİ\r\nÖdeme Türü : NAKİT(20,00) +VERESİYE(17,60) "));
    dugmeyeBas(s, "BitBtn3");
    QApplication::processEvents();
    // "EVET" prints the split lines like every other payment type.
    QVERIFY(yazici->waitUntilIdle());
    QCOMPARE(yazici->jobs(), 1);
    const QString basilan = basilanMetin();
    for (const char *satir : {"Yönetici : YÖNETİCİ", "NAKİT(20,00) +VERESİYE(17,60)", "Müşteri :ALİ VELİ"})
        QVERIFY2(basilan.contains(QString::fromUtf8(satir)), qPrintable(basilan));
    QCOMPARE(k.satisSayisi(), 1);
    QVERIFY(!kilitli());
}

void TestOdemeKomutlari::cashierWithoutTheCancelRightStillCompletesSales()
{
    Kasa k("Kullanıcı 2");
    // MASAUSTU is the right behind sSpeedButton57; the cash key must not depend on it.
    Sorgu(k.veri->baglanti2, "UPDATE Kullanicilar SET MASAUSTU = 0 WHERE KullaniciTipi = 'Kullanıcı 2'").exec();
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", "4"));
    k.tikla("sSpeedButton57");
    QCOMPARE(k.mesajlar.texts(), QStringList{"Yetkiniz Bulunmamaktadır."});
    QCOMPARE(k.sepetSatiri(), 2);
    k.tikla("NakitSatis");
    // Still only the message from the refused key: the sale added none, although it empties the
    // cart itself.
    QCOMPARE(k.mesajlar.texts(), QStringList{"Yetkiniz Bulunmamaktadır."});
    QCOMPARE(k.satisSayisi(), 1);
    QCOMPARE(k.sepetSatiri(), 0);
    // The sale records both the user's name and the user type of the session.
    QCOMPARE(k.metin("SELECT KullaniciAdi FROM Satislar"), QString("AYŞE"));
    QCOMPARE(k.metin("SELECT KullaniciTipi FROM Satislar"), QString("Kullanıcı 2"));
}

// Covers both moments at which a number can be assigned: before printing or previewing, and during
// storing when there is no receipt.
void TestOdemeKomutlari::sharedStoreNumberIsTheReceiptsOrTheSales_data()
{
    QTest::addColumn<QString>("mod");
    QTest::addColumn<QString>("cevap"); // the print question's key; empty: no question
    QTest::addColumn<int>("baski");     // 0 none, 1 printed, 2 previewed
    QTest::newRow("4 stores without a receipt") << "4" << "" << 0;
    QTest::newRow("2 previews, then stores") << "2" << "" << 2;
    QTest::newRow("1 prints, then stores") << "1" << "" << 1;
    QTest::newRow("3 asks, HAYIR") << "3" << "BitBtn1" << 0;
    QTest::newRow("3 asks, EVET") << "3" << "BitBtn3" << 1;
}

// On a store shared with other tills the cart's lines carry a number that
// another till may take first. A receipt printed before storing shows the
// number the sale is stored under; a sale stored without one takes its
// number while it is stored. Either way the other till's number is passed.
void TestOdemeKomutlari::sharedStoreNumberIsTheReceiptsOrTheSales()
{
    QFETCH(QString, mod);
    QFETCH(QString, cevap);
    QFETCH(int, baski);
    // A missing server fails the test instead of skipping it, so the gap cannot go unnoticed.
    if (!SunucuDeposu::available())
        QFAIL(qPrintable(SunucuDeposu::missingReason()));
    if (baski == 1 && !yazici->problem().isEmpty())
        QFAIL(qPrintable(yazici->problem()));
    Kasa k(QStringLiteral("Yönetici"), TestDeposu::Yer::Sunucu);
    // Confirms the starting point: the cart lines carry 7000001 on this store too.
    QCOMPARE(Sorgu(k.terminal(), "SELECT min(SatisNo) FROM GeciciSatilanUrunler").scalar().toLongLong(), 7000001);
    // Another till's payment takes the number the lines carry.
    const SatisNoAtayici atayici(k.b());
    // Takes 7000001 as another till would, which makes 7000002 the next free number.
    QCOMPARE(atayici.ayir().numara, std::optional<qint64>(7000001));
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", mod));

    k.tikla("NakitSatis");
    if (!cevap.isEmpty()) {
        QPointer<TFormDialog> d = soru();
        QVERIFY(d);
        // A question left open holds no number from the other tills.
        QCOMPARE(atayici.bekleyen().numara, std::optional<qint64>(7000002));
        dugmeyeBas(d, cevap);
        QApplication::processEvents();
    }
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QCOMPARE(k.satisSayisi(), 1);
    QCOMPARE(k.sutun("SELECT SatisNo FROM Satislar"), 7000002);
    // Smallest and largest number agree, so every sold line was moved from 7000001 to the number
    // of the sale.
    QCOMPARE(k.sutun("SELECT min(SatisNo) FROM SatilanUrunler"), 7000002);
    QCOMPARE(k.sutun("SELECT max(SatisNo) FROM SatilanUrunler"), 7000002);
    // The next number is 7000003, so the payment used up just one: the receipt and the sale share
    // it.
    QCOMPARE(atayici.bekleyen().numara, std::optional<qint64>(7000003));
    QCOMPARE(k.sepetSatiri(), 0);
    QCOMPARE(k.baskilar.size(), baski == 2 ? 1 : 0);
    if (baski == 2)
        QCOMPARE(k.baskilar.first().fisNo, 7000002);
    QVERIFY(yazici->waitUntilIdle());
    QCOMPARE(yazici->jobs(), baski == 1 ? 1 : 0);
    if (baski == 1) {
        const QString basilan = basilanMetin();
        QVERIFY2(basilan.contains("7000002"), qPrintable(basilan));
    }
}

// The same screen size that Kasa passes when it opens the sales window.
VELD_TEST_WITH_SCREEN(TestOdemeKomutlari, 1366, 768)
#include "tst_odemekomutlari.moc"
