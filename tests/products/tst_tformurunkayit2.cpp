/*
 * Tests the product card, the window in which a product is created, looked up, changed, given
 * stock and labelled, by typing and clicking as a user would. A Kart opens the card on a fresh
 * test store, and the tests compare its fields, the recorded messages and the database after each
 * step. Typing a barcode with Return decides the mode: a known one loads the product and the save
 * key reads GÜNCELLE, otherwise it stays KAYDET. Windows opened from the card, such as the keypad,
 * keyboard, product list and movements, are found while open and waited for until they are gone.
 * Label tests take the preview or a CUPS queue in place of a printer.
 */
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "backoffice/TformUrunlereGoreS.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "products/TFormURUN_LISTESI.h"
#include "products/TFormUrunKayit2.h"
#include "products/UrunKartiAcici.h"
#include "sales/TFormKlavye.h"
#include "sales/TFormTUTARGIR.h"
#include "support/CupsQueue.h"
#include "support/MessageRecorder.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"
#include "UrunTestDeposu.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTableView>
#include <QtTest>

namespace {

// Used twice: the CUPS queue is created under this name, and the label test writes the same name
// into the settings, so the two cannot drift apart.
const QString YaziciAdi = QStringLiteral("VELD_BARKOD_YAZICISI");

// One open product card with its own store. The card is deleted in the destructor body, before the
// members, so the store it works on still exists at that moment.
struct Kart
{
    UrunTestDeposu depo;
    QPointer<TFormUrunKayit2> w;

    Kart()
    {
        // Product number 0 opens the card for a new product; a real number opens it for editing,
        // as openForEditingAndTellTheCaller does.
        w = urunKartiniAc(nullptr, *depo.veri, QStringLiteral("AHMET"), 0);
    }
    ~Kart()
    {
        // Tests may have closed the card already. The QPointer is null then, and there is nothing
        // left to delete.
        if (w)
            delete w.data();
    }

    // Clicks a button by object name. A missing button is recorded as a failure with its name, but
    // QVERIFY2 leaves this helper only, not the test that called it.
    void tikla(const char *ad)
    {
        auto *b = w->findChild<QPushButton *>(QLatin1String(ad));
        QVERIFY2(b, ad);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Replaces the barcode and presses Return, which runs the card's lookup. Tests that must not
    // trigger a lookup use setText on the field instead.
    void barkodYaz(const QString &barkod)
    {
        w->seriNumarasi->clear();
        QTest::keyClicks(w->seriNumarasi, barkod);
        QTest::keyClick(w->seriNumarasi, Qt::Key_Return);
    }

    // Fills in everything a new product needs, so that saving succeeds or fails only for what a
    // test adds. The barcode comes first because its Return runs the lookup, which can fill the
    // other fields. giris is the stock to add and may be empty.
    void yeniUrunYaz(const QString &barkod, const QString &giris)
    {
        barkodYaz(barkod);
        w->urunAdi->setText(QStringLiteral("ŞALGAM SUYU"));
        w->ComboKategoriler->setCurrentIndex(w->ComboKategoriler->findText(QStringLiteral("GENEL")));
        QTest::keyClicks(w->Edit6, giris);
        QTest::keyClicks(w->birimAlisFiyati, QStringLiteral("3"));
        QTest::keyClicks(w->birimSatisFiyati, QStringLiteral("4,5"));
    }
};

// The amount keypad on screen, if one is open.
TFormTUTARGIR *acikTusTakimi()
{
    // A keypad that has been closed can stay among the top-level widgets until it is deleted, so
    // only a visible one counts.
    for (QWidget *p : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<TFormTUTARGIR *>(p); t && t->isVisible())
            return t;
    return nullptr;
}

// A touch on a key of the open keypad, through the window system.
void tusTakimindaDokun(const char *tus)
{
    TFormTUTARGIR *tt = acikTusTakimi();
    QVERIFY2(tt, tus);
    auto *b = tt->findChild<QPushButton *>(QLatin1String(tus));
    QVERIFY2(b, tus);
    // click reports whether the touch reached the button; a failure names the key. Unlike
    // QTest::mouseClick this depends on the window being on screen, so callers wait until the
    // keypad is exposed.
    QVERIFY2(WindowInput::click(b), tus);
}

// What the label previews received instead of showing.
struct Onizlemeler
{
    // Holds copies of the reports, so they can be read after the preview call has returned.
    QList<RenderedReport> raporlar;
    ReportPreview::Handler onceki;
    Onizlemeler()
    {
        // The handler keeps a pointer to this object. The destructor puts the former handler back,
        // so no preview can reach an object that is gone.
        onceki = ReportPreview::setHandler([this](const RenderedReport &r, const QString &) { raporlar.append(r); });
    }
    ~Onizlemeler() { ReportPreview::setHandler(onceki); }
};

// Runs an outside tool for up to 30 seconds and returns its output without surrounding white
// space, so a result can be compared without the final line break. A program that cannot be
// started or does not end gives a text that no test expects, which makes the comparison fail and
// shows the cause.
QString calistir(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("(did not finish)");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

// The print queue is the one thing the tests share, because setting it up once is enough. Store
// and card are made anew inside each test.
class TestTFormUrunKayit2 : public QObject
{
    Q_OBJECT

    std::unique_ptr<CupsQueue> m_cups;

private slots:
    // Qt Test calls this once before the first test. A queue that cannot be set up is only
    // reported here, so the tests that need no printer still run.
    void initTestCase()
    {
        m_cups = std::make_unique<CupsQueue>(YaziciAdi);
        if (!m_cups->problem().isEmpty())
            qWarning("CUPS queue tests are skipped: %s", qPrintable(m_cups->problem()));
    }

    // Gives the queue up after the last test, while the application is still running.
    void cleanupTestCase() { m_cups.reset(); }

    void opensWithItsLists()
    {
        Kart p;
        MessageRecorder m;
        QCOMPARE(p.w->windowTitle(), QStringLiteral("ÜRÜN EKLE"));
        QCOMPARE(p.w->kaydet->text(), QStringLiteral("KAYDET"));
        // Two groups are offered and none is chosen beforehand; the save refuses a product without
        // a group.
        QCOMPARE(p.w->ComboKategoriler->count(), 2);
        QCOMPARE(p.w->ComboKategoriler->currentIndex(), -1);
        QCOMPARE(p.w->ComboBox3->itemText(0), QStringLiteral("%0"));
        QCOMPARE(p.w->ComboBox3->count(), 4);
        QCOMPARE(p.w->ComboBox4->itemText(1), QStringLiteral("KG"));
        QCOMPARE(p.w->Label2->text(), QStringLiteral("BEDEN"));
        QCOMPARE(p.w->Label19->text(), QStringLiteral("MODEL"));
        QCOMPARE(p.w->findChild<QPushButton *>("BitBtn6")->text(), QStringLiteral("BEDEN\nEKLE"));
        QVERIFY(p.w->isModal());
    }

    void createThroughTheWindow()
    {
        Kart p;
        MessageRecorder m;
        p.yeniUrunYaz(QStringLiteral("100"), QStringLiteral("5"));
        p.tikla("kaydet");
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Yeni Stok Kaydedildi.")});
        QCOMPARE(p.w->kaydet->text(), QStringLiteral("GÜNCELLE"));
        // After the save the card shows the product as stored: the 5 typed as stock in has become
        // the stock, and the entry field is empty, so a second press would not add it again.
        QCOMPARE(p.w->stoktakiBirimMiktari->text(), QStringLiteral("5"));
        QCOMPARE(p.w->Edit6->text(), QString());
        // Fields left empty are filled in by the save: the second price takes the sale price of
        // 4,5 and the limit becomes 0.
        QCOMPARE(p.w->Edit1->text(), QStringLiteral("4,5"));
        QCOMPARE(p.w->Edit2->text(), QStringLiteral("0"));
        QCOMPARE(p.w->Label11->text(), QString::number(p.w->yukluUrunNo()));
        // The opening stock is also written as a movement whose balance is 5, not just as a figure
        // on the product.
        QCOMPARE(p.depo.sayi("SELECT COUNT(*) FROM UrunHareketleri WHERE UrunNo = ? AND Bakiye = ?",
                             {p.w->yukluUrunNo(), QVariant::fromValue(tl("5"))}),
                 1);

        // The same barcode again after "YENİ KAYIT" is refused.
        m.clear();
        p.tikla("Label29");
        QCOMPARE(p.w->kaydet->text(), QStringLiteral("KAYDET"));
        QCOMPARE(p.w->urunAdi->text(), QString());
        // The barcode is set without Return, so no lookup loads the existing product. The
        // duplicate has to be found by the save itself.
        p.w->seriNumarasi->setText(QStringLiteral("100"));
        p.w->urunAdi->setText(QStringLiteral("BAŞKA"));
        p.w->ComboKategoriler->setCurrentIndex(0);
        QTest::keyClicks(p.w->birimAlisFiyati, QStringLiteral("1"));
        QTest::keyClicks(p.w->birimSatisFiyati, QStringLiteral("2"));
        p.tikla("kaydet");
        QCOMPARE(m.last(), QStringLiteral("Aynı Barkod ile başka ürün Mevcut, Lütfen barkodu değiştirip tekrar deneyiniz."));
        QCOMPARE(p.depo.sayi("SELECT COUNT(*) FROM Urunler"), 1);
    }

    // What was pasted into a field comes back in a message as its start
    // only: the whole of a 10,000-character paste made a box taller than
    // the screen. A name or barcode with a tab, a line break or an
    // invisible character is refused with a sentence, and nothing stored.
    void pastedTextsAreRefusedShortly_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yapistirilan");
        QTest::addColumn<QString>("mesaj");
        // The piece has 16 characters, so 625 repeats make exactly 10,000.
        const QString uzun = QStringLiteral("ÇAY İÇİM 500 GR ").repeated(625);
        // The message keeps 30 characters and an ellipsis: one whole piece of 16 and 14 characters
        // of the next, ending in 500 G.
        QTest::newRow("10,000 characters in the sale price")
            << "birimSatisFiyati" << uzun << QStringLiteral("'ÇAY İÇİM 500 GR ÇAY İÇİM 500 G…' geçerli bir sayı değil");
        // Digits alone look like a number, so this row checks that one far too long is refused
        // too, and that the message is cut to 30 nines in the same way.
        QTest::newRow("10,000 digits in the purchase price")
            << "birimAlisFiyati" << QString(10000, QLatin1Char('9'))
            << QStringLiteral("'%1…' geçerli bir sayı değil").arg(QString(30, QLatin1Char('9')));
        QTest::newRow("tab and line break in the name")
            << "urunAdi" << QStringLiteral("ÇAY\tİÇİM\n500 GR") << MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Stok Adı"), false);
        QTest::newRow("\\x01 and \\x7f in the name")
            << "urunAdi" << QStringLiteral("ÇAY") + QChar(0x01) + QStringLiteral("İÇİM") + QChar(0x7F) + QStringLiteral("500")
            << MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Stok Adı"), false);
        QTest::newRow("tab in the barcode")
            << "seriNumarasi" << QStringLiteral("8690\t123") << MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Barkod"), false);
    }
    void pastedTextsAreRefusedShortly()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yapistirilan);
        QFETCH(QString, mesaj);
        Kart p;
        // A complete valid product is entered first, so the pasted field is the only reason left
        // for a refusal.
        p.yeniUrunYaz(QStringLiteral("100"), QString());
        MessageRecorder m;
        auto *kutu = p.w->findChild<QLineEdit *>(alan);
        QVERIFY(kutu);
        kutu->selectAll();
        QGuiApplication::clipboard()->setText(yapistirilan);
        kutu->setFocus();
        QTest::keyClick(kutu, Qt::Key_V, Qt::ControlModifier);
        // Makes sure that the paste really arrived and was not cut by the field. A field may drop
        // white space at the ends, so the trimmed length less one is enough: 9,998 for the long
        // text.
        QVERIFY(kutu->text().size() >= yapistirilan.trimmed().size() - 1);
        p.tikla("kaydet");
        // One message exactly, compared in full, so a second box or a longer quotation fails as
        // well.
        QCOMPARE(m.texts(), QStringList{mesaj});
        QCOMPARE(p.depo.sayi("SELECT COUNT(*) FROM Urunler"), 0);
    }

    void updateThroughTheWindow()
    {
        Kart p;
        MessageRecorder m;
        p.depo.urunEkle(QStringLiteral("AYRAN"), QStringLiteral("100"), tl("10"));
        p.barkodYaz(QStringLiteral("100"));
        QCOMPARE(p.w->urunAdi->text(), QStringLiteral("AYRAN"));
        QCOMPARE(p.w->ComboKategoriler->currentText(), QStringLiteral("GENEL"));
        QTest::keyClicks(p.w->Edit6, QStringLiteral("5"));
        QTest::keyClicks(p.w->Edit5, QStringLiteral("3"));
        p.tikla("kaydet");
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Stok Başarıyla Güncellendi.")});
        // Both entries count in one save: 10 + 5 - 3 = 12. They are stored as two movements, one
        // in and one out; the product put in directly by the store helper has none.
        QCOMPARE(p.w->stoktakiBirimMiktari->text(), QStringLiteral("12"));
        QCOMPARE(p.w->Edit6->text(), QString());
        QCOMPARE(p.w->Edit5->text(), QString());
        QCOMPARE(p.depo.sayi("SELECT COUNT(*) FROM UrunHareketleri"), 2);
    }

    void barcodeCheckSelectsTheField()
    {
        Kart p;
        MessageRecorder m;
        p.w->activateWindow();
        // Two digits, one short of the least allowed. The field has to come back with its text
        // selected, so that the next scan or key replaces it.
        p.w->seriNumarasi->setText(QStringLiteral("12"));
        p.tikla("kaydet");
        QCOMPARE(m.last(), QStringLiteral("Lütfen Geçerli Bir BARKOD No Giriniz. En az üç basamaklı olmalı, Örn. ( 100 )"));
        QCOMPARE(p.w->seriNumarasi->selectedText(), QStringLiteral("12"));
    }

    void enterTwiceLooksUpOnce()
    {
        Kart p;
        MessageRecorder m;
        p.depo.urunEkle(QStringLiteral("AYRAN"), QStringLiteral("100"));
        p.barkodYaz(QStringLiteral("100"));
        // The name is changed after loading. A second Return on the same barcode must not load the
        // product again, or the unsaved change would be lost.
        p.w->urunAdi->setText(QStringLiteral("DEĞİŞTİ"));
        QTest::keyClick(p.w->seriNumarasi, Qt::Key_Return);
        QCOMPARE(p.w->urunAdi->text(), QStringLiteral("DEĞİŞTİ"));
    }

    // typed is sent key by key and shown is what the field keeps. A refused key is dropped and
    // typing goes on: of 2,5,1 the second comma is lost, leaving 2,51.
    void amountKeyRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma first refused") << ",5" << "5";
        QTest::newRow("2,5") << "2,5" << "2,5";
        QTest::newRow("second comma refused") << "2,5,1" << "2,51";
        QTest::newRow("letters and minus refused") << "-1a2" << "12";
    }

    void amountKeyRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Kart p;
        // Stock in, stock out and limit follow the same rule, and each is still empty when its
        // turn comes, so a leading comma is tested in all three.
        for (QLineEdit *e : {p.w->Edit6, p.w->Edit5, p.w->Edit2}) {
            QTest::keyClicks(e, typed);
            QCOMPARE(e->text(), shown);
        }
        // Prices have no key rule.
        QTest::keyClicks(p.w->birimSatisFiyati, typed);
        QCOMPARE(p.w->birimSatisFiyati->text(), typed);
    }

    // The same save is answered both ways; only the barcode that ends up on the product differs.
    void unknownBarcodeAfterLoadAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes: the product takes the new barcode") << true;
        QTest::newRow("no: nothing is written") << false;
    }

    void unknownBarcodeAfterLoadAsks()
    {
        QFETCH(bool, yes);
        Kart p;
        MessageRecorder m;
        const qlonglong no = p.depo.urunEkle(QStringLiteral("AYRAN"), QStringLiteral("100"));
        p.barkodYaz(QStringLiteral("100"));
        // Nothing has this barcode, yet the loaded product stays loaded and the key still reads
        // GÜNCELLE. The save cannot tell a new barcode for this product from a new product, so it
        // asks.
        p.barkodYaz(QStringLiteral("999"));
        QCOMPARE(p.w->kaydet->text(), QStringLiteral("GÜNCELLE"));
        m.answerNext(yes ? Mesaj::Cevap::Evet : Mesaj::Cevap::Hayir);
        p.tikla("kaydet");
        QCOMPARE(m.messages().first().dugmeler, Mesaj::Dugmeler::EvetHayir);
        QVERIFY(m.messages().first().metin.contains(QStringLiteral("999")));
        // The count is 1 in both rows: the product is found under 999 after a yes and still under
        // 100 after a no.
        QCOMPARE(p.depo.sayi("SELECT COUNT(*) FROM Urunler WHERE UrunNo = ? AND SeriNumarasi = ?",
                             {no, yes ? QStringLiteral("999") : QStringLiteral("100")}),
                 1);
    }

    void groupNotInTheListStopsTheSave()
    {
        Kart p;
        MessageRecorder m;
        // The group text on the product has no entry in the group table. The box can then show
        // nothing, and the save stops instead of writing the product without a group.
        p.depo.urunEkle(QStringLiteral("AYRAN"), QStringLiteral("100"), Money(), QStringLiteral("ESKİ GRUP"));
        p.barkodYaz(QStringLiteral("100"));
        QCOMPARE(p.w->ComboKategoriler->currentIndex(), -1);
        p.tikla("kaydet");
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Lütfen Bir Grup Seçiniz.")});
    }

    // The two generator keys put a barcode in the field and choose the matching group, without
    // saving anything: Label33 gives an ordinary barcode of eight digits and Label32 one of seven
    // for weighed goods.
    void generators()
    {
        Kart p;
        MessageRecorder m;
        p.tikla("Label33");
        QCOMPARE(p.w->seriNumarasi->text(), QStringLiteral("70000001"));
        QCOMPARE(p.w->ComboKategoriler->currentText(), QStringLiteral("GENEL"));
        QCOMPARE(p.w->kaydet->text(), QStringLiteral("KAYDET"));
        p.tikla("Label32");
        QCOMPARE(p.w->seriNumarasi->text(), QStringLiteral("2700001"));
        QCOMPARE(p.w->ComboKategoriler->currentText(), QStringLiteral("Terazili Ürün Grubu"));
        QCOMPARE(m.texts(), QStringList());
    }

    void scaleGeneratorNeedsTheWeighedGroup()
    {
        UrunTestDeposu depo;
        // Removed before the card opens, so the group is missing from the start.
        Sorgu(depo.b(), "DELETE FROM Kategoriler WHERE KategoriAdi = 'Terazili Ürün Grubu'").exec();
        QPointer<TFormUrunKayit2> w = urunKartiniAc(nullptr, *depo.veri, QStringLiteral("AHMET"), 0);
        MessageRecorder m;
        w->seriNumarasi->setText(QStringLiteral("555"));
        QTest::mouseClick(w->findChild<QPushButton *>("Label32"), Qt::LeftButton);
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Lütfen Önce \"Terazili Ürün Grubu\" Adında bir Grup Oluşturunuz.")});
        // The refusal leaves the card as it was: the typed barcode stays, and no last number is
        // stored for weighed goods, so no number is used up.
        QCOMPARE(w->seriNumarasi->text(), QStringLiteral("555"));
        QCOMPARE(Ayarlar::sonOlusanBarkod(Ayarlar::BarkodTuru::Terazili), std::nullopt);
        delete w.data();
    }

    // command is the button to press: Label426 searches names and Label21 barcodes. An empty
    // loaded means that no product may be loaded, an empty message that none may be shown.
    void searches_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("empty text") << "Label426" << "" << "LÜTFEN ARAMAK İÇİN ÖNCE BİR ŞEYLER YAZIN." << "";
        QTest::newRow("name: none") << "Label426" << "KAHVE" << "Bu Şekilde Kaydedilmiş Ürün Bulunamadı." << "";
        // The apostrophe belongs to the text searched for and must not end a string in the SQL.
        QTest::newRow("name: one, with a quote") << "Label426" << "O'NEIL" << "" << "O'NEIL ŞAPKA";
        // Three names contain ÇAY, but one is exactly that and is loaded directly. With a space at
        // the end, in the next row, no name is exact and two still contain it, so the list opens.
        QTest::newRow("name: exact beats contains") << "Label426" << "ÇAY" << "" << "ÇAY";
        QTest::newRow("name: several") << "Label426" << "ÇAY " << "" << "";
        // 869 fits both 8691 and 869001, and a barcode search answers that with a message instead
        // of a list. 86900 below fits only 869001 and loads it.
        QTest::newRow("barcode: several") << "Label21" << "869"
                                          << "Bu Şekilde Kaydedilmiş birden falza Ürün bulundu.\r\n Lütfen daha belirleyici şekilde tekrar arayınız.."
                                          << "";
        QTest::newRow("barcode: one") << "Label21" << "86900" << "" << "ÇAY BARDAĞI";
        QTest::newRow("barcode: quote") << "Label21" << "8'" << "Bu Şekilde Kaydedilmiş Ürün Bulunamadı." << "";
    }

    void searches()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, loaded);
        Kart p;
        MessageRecorder m;
        p.depo.urunEkle(QStringLiteral("ÇAY"), QStringLiteral("8691"));
        p.depo.urunEkle(QStringLiteral("ÇAY BARDAĞI"), QStringLiteral("869001"));
        p.depo.urunEkle(QStringLiteral("ÇAY KAŞIĞI"), QStringLiteral("777"));
        p.depo.urunEkle(QStringLiteral("O'NEIL ŞAPKA"), QStringLiteral("778"));
        p.w->sEdit1->setText(text);
        p.tikla(command.toLatin1());
        QCOMPARE(m.last(), message);
        QCOMPARE(p.w->urunAdi->text(), loaded);
        QCOMPARE(p.w->kaydet->text(), loaded.isEmpty() ? QStringLiteral("KAYDET") : QStringLiteral("GÜNCELLE"));
        // The search text is emptied whatever the result, also after a search that found nothing.
        QCOMPARE(p.w->sEdit1->text(), QString());
        // Several names open the product list searched for the text.
        QCOMPARE(bool(TFormURUN_LISTESI::acik()), text == QStringLiteral("ÇAY "));
        // The list is reached through a static pointer and could stay open into the next row, so
        // it is deleted here; where none is open this does nothing.
        delete TFormURUN_LISTESI::acik();
    }

    // "LİSTEDEN ÜRÜN ÇEK": the chosen product is loaded for updating.
    void listedenCek()
    {
        Kart p;
        p.depo.urunEkle(QStringLiteral("ÇAY"), QStringLiteral("8691"));
        p.depo.urunEkle(QStringLiteral("KAHVE"), QStringLiteral("8692"));
        p.tikla("Label27");
        QVERIFY(TFormURUN_LISTESI::acik());
        QCOMPARE(TFormURUN_LISTESI::acik()->mod(), TFormURUN_LISTESI::Mod::URUNEKLE2);
        // The row is looked for by name, so the test does not depend on how the list is sorted.
        // Making it current is what Label3Click then takes as the choice.
        auto *m = TFormURUN_LISTESI::acik()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->satir(r).UrunAdi == QStringLiteral("KAHVE"))
                TFormURUN_LISTESI::acik()->DBGrid1->setCurrentIndex(m->index(r, 1));
        TFormURUN_LISTESI::acik()->Label3Click();
        QTRY_VERIFY(!TFormURUN_LISTESI::acik());
        QCOMPARE(p.w->urunAdi->text(), QStringLiteral("KAHVE"));
        QCOMPARE(p.w->seriNumarasi->text(), QStringLiteral("8692"));
        QCOMPARE(p.w->kaydet->text(), QStringLiteral("GÜNCELLE"));
    }

    // "HAREKET" opens the product's sales and stock movements with the
    // product shown chosen; with no product loaded nothing is chosen.
    void movementsOfTheShownProduct()
    {
        Kart p;
        MessageRecorder m;
        p.yeniUrunYaz(QStringLiteral("100"), QStringLiteral("5"));
        p.tikla("kaydet");
        // The card still has the product loaded after the first save, so this second one is an
        // update that takes 2 out of the 5.
        QTest::keyClicks(p.w->Edit5, QStringLiteral("2"));
        p.tikla("kaydet");
        p.tikla("Label26");
        QPointer<TformUrunlereGoreS> hareket = p.w->findChild<TformUrunlereGoreS *>();
        QVERIFY(hareket);
        QCOMPARE(hareket->windowTitle(), QStringLiteral("ÜRÜN/STOK HAREKET"));
        QCOMPARE(hareket->sLabel9->text(), p.w->urunAdi->text());
        // The window opens with the product chosen but loads no rows until its show button is
        // pressed.
        QCOMPARE(hareket->DBGrid1->rowCount(), 0);
        hareket->findChild<QPushButton *>(QStringLiteral("BtnGosterS"))->click();
        QCOMPARE(hareket->DBGrid1->rowCount(), 2);
        // The first row is the 5 that came in; the second has 2 out and the balance left, 5 - 2 =
        // 3. The labels below hold the totals in and out.
        QCOMPARE(hareket->DBGrid1->item(0, 1)->text(), QStringLiteral("5,00"));
        QCOMPARE(hareket->DBGrid1->item(1, 2)->text(), QStringLiteral("2,00"));
        QCOMPARE(hareket->DBGrid1->item(1, 3)->text(), QStringLiteral("3,00"));
        QCOMPARE(hareket->Label5->text(), QStringLiteral("5,00"));
        QCOMPARE(hareket->Label17->text(), QStringLiteral("2,00"));
        hareket->close();
        QTRY_VERIFY(!hareket);

        // Label29 clears the card, so the movements window now opens without a product number.
        // Exactly one such window may exist: the one closed above must not linger.
        p.tikla("Label29");
        p.tikla("Label26");
        QTRY_VERIFY(p.w->findChildren<TformUrunlereGoreS *>().size() == 1);
        QCOMPARE(p.w->findChild<TformUrunlereGoreS *>()->urunnogizli->text(), QString());
    }

    void labelNeedsALoadedProduct()
    {
        Kart p;
        MessageRecorder m;
        Onizlemeler o;
        p.tikla("Label34");
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Lütfen Önce Bir Ürün verisini çekin.")});
        QCOMPARE(o.raporlar.size(), 0);
    }

    void labelWithoutPrinterIsPreviewed()
    {
        Kart p;
        MessageRecorder m;
        Onizlemeler o;
        p.depo.urunEkle(QStringLiteral("AYRAN"), QStringLiteral("70000001"));
        p.barkodYaz(QStringLiteral("70000001"));
        // Zero copies still give one label: one report with one page is expected below.
        p.w->sEdit2->setText(QStringLiteral("0"));
        p.tikla("Label34");
        QCOMPARE(m.texts(), QStringList{QStringLiteral("AYARLARDAN BARKOD YAZICISINI SEÇİNİZ.")});
        QCOMPARE(o.raporlar.size(), 1);
        QCOMPARE(o.raporlar.first().pages.size(), 1);
        // The page size is in millimetres, 78 × 38, the label itself and not a sheet of paper.
        QCOMPARE(o.raporlar.first().pages.first().size, QSizeF(78, 38));
        QCOMPARE(o.raporlar.first().pages.first().item(QStringLiteral("UrunAdi"))->text, QStringLiteral("AYRAN"));
    }

    void labelPrintsOnTheLabelPrinter()
    {
        QVERIFY2(m_cups->problem().isEmpty(), qPrintable(m_cups->problem()));
        // Drops jobs received earlier, so that the count of one belongs to this test.
        m_cups->clear();
        Kart p;
        MessageRecorder m;
        QVERIFY(Ayarlar::barkodYazicisiYaz(YaziciAdi));
        p.depo.urunEkle(QStringLiteral("ŞALGAM"), QStringLiteral("70000042"));
        p.barkodYaz(QStringLiteral("70000042"));
        p.tikla("Label34");
        QCOMPARE(m.texts(), QStringList());
        // The job passes through CUPS outside this process, so it is waited for, up to 20 seconds,
        // before its contents are read.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobs(), 1, 20000);
        QVERIFY(m_cups->received().startsWith("%PDF"));

        const QString pdf = p.depo.env.filePath(QStringLiteral("etiket.pdf"));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_cups->received());
        f.close();
        // 78 x 38 mm in points.
        const QString info = calistir(QStringLiteral("pdfinfo"), {pdf});
        // 78 mm × 72 / 25.4 is about 221.1 points and 38 mm about 107.7. The pattern takes 107 or
        // 108 with decimals, so rounding in the PDF does not fail the test.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+221(\\.\\d+)? x 10[78](\\.\\d+)? pts"))), qPrintable(info));
        const QString png = p.depo.env.filePath(QStringLiteral("etiket"));
        // Draws the label at 300 dots per inch. With -singlefile the tool adds only .png to the
        // name, without a page number, which is the name the next step reads.
        calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, png});
        // Reads the bars back from the picture. This proves that the printed code can be scanned
        // and holds the right number, which the text of the report alone would not show.
        QCOMPARE(calistir(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")}),
                 QStringLiteral("CODE-128:70000042"));
    }

    void rememberBoxWithoutDesign()
    {
        Kart p;
        MessageRecorder m;
        // The box takes its own tick back when there is no design to remember, and the setting
        // stays empty.
        p.w->CheckBox1->setChecked(true);
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Lütfen Önce Bir Barkod Tasarımı Seçiniz.")});
        QVERIFY(!p.w->CheckBox1->isChecked());
        QCOMPARE(Ayarlar::urunEkleBarkod(), QString());
    }

    void rememberBoxKeepsTheDesign()
    {
        UrunTestDeposu depo;
        // An empty file is enough, since the card only has to list the design by name. It is
        // created before the card opens.
        QFile tasarim(depo.env.filePath(QStringLiteral("raf.fr3")));
        QVERIFY(tasarim.open(QIODevice::WriteOnly));
        tasarim.close();
        MessageRecorder m;
        {
            // This first card is deleted inside the block, so the second one can know the design
            // only from the stored setting.
            QPointer<TFormUrunKayit2> w = urunKartiniAc(nullptr, *depo.veri, QStringLiteral("AHMET"), 0);
            QCOMPARE(w->ComboBarkod->count(), 1);
            w->ComboBarkod->setCurrentIndex(0);
            w->CheckBox1->setChecked(true);
            QCOMPARE(m.last(), QStringLiteral("Harika! Artık barkod tasarımını hatırlayacağız."));
            QCOMPARE(w->Label24->text(), QStringLiteral("UNUT"));
            delete w.data();
        }
        QCOMPARE(Ayarlar::urunEkleBarkod(), QStringLiteral("raf.fr3"));
        QPointer<TFormUrunKayit2> w = urunKartiniAc(nullptr, *depo.veri, QStringLiteral("AHMET"), 0);
        QVERIFY(w->CheckBox1->isChecked());
        QCOMPARE(w->ComboBarkod->currentText(), QStringLiteral("raf.fr3"));
        // Taking the tick off forgets the design at once: the setting is empty straight after,
        // without a save.
        w->CheckBox1->setChecked(false);
        QCOMPARE(m.last(), QStringLiteral("Barkod tasarımı hatırlama, devre dışı bırakıldı."));
        QCOMPARE(w->Label24->text(), QStringLiteral("HATIRLA"));
        QCOMPARE(Ayarlar::urunEkleBarkod(), QString());
        delete w.data();
    }

    // Label36 adds a copy and Label35 takes one off. From an empty field the first press gives 1,
    // taking one off stays at 1, and two more presses give 3. Keys other than digits are ignored.
    void copiesKeys()
    {
        Kart p;
        p.w->sEdit2->clear();
        p.tikla("Label36");
        QCOMPARE(p.w->sEdit2->text(), QStringLiteral("1"));
        p.tikla("Label35");
        QCOMPARE(p.w->sEdit2->text(), QStringLiteral("1"));
        p.tikla("Label36");
        p.tikla("Label36");
        QCOMPARE(p.w->sEdit2->text(), QStringLiteral("3"));
        QTest::keyClicks(p.w->sEdit2, QStringLiteral("a,-"));
        QCOMPARE(p.w->sEdit2->text(), QStringLiteral("3"));
    }

    void openForEditingAndTellTheCaller()
    {
        UrunTestDeposu depo;
        MessageRecorder m;
        const qlonglong no = depo.urunEkle(QStringLiteral("AYRAN"), QStringLiteral("100"), tl("7"));
        int kapandi = 0;
        // The last argument is called when the card has closed. The counter shows that it runs
        // once, not never and not twice.
        QPointer<TFormUrunKayit2> w = urunKartiniAc(nullptr, *depo.veri, QStringLiteral("AHMET"), no, [&] { ++kapandi; });
        QVERIFY(w->isVisible());
        QCOMPARE(w->kaydet->text(), QStringLiteral("GÜNCELLE"));
        QCOMPARE(w->seriNumarasi->text(), QStringLiteral("100"));
        QCOMPARE(w->stoktakiBirimMiktari->text(), QStringLiteral("7"));
        QVERIFY(w->DUZENLEDENGELDI->isChecked());
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(!w);
        QCOMPARE(kapandi, 1);

        // A product gone meanwhile: the user is told, the window closes.
        kapandi = 0;
        // no + 100 is a number no product has. The call back still comes once, so a caller waiting
        // for the card is not left waiting.
        w = urunKartiniAc(nullptr, *depo.veri, QStringLiteral("AHMET"), no + 100, [&] { ++kapandi; });
        QCOMPARE(m.last(), QStringLiteral("Bu Ürün Kayıtlı Değil."));
        QTRY_VERIFY(!w);
        QCOMPARE(kapandi, 1);
    }

    // A product an older version or an outside tool stored with characters
    // a field refuses in several fields takes one press to be told all of
    // them: its price change is refused once, naming each, and goes through
    // once they are mended (the group by choosing a group of a plain name).
    void oldProductNamesEveryRefusedField()
    {
        UrunTestDeposu depo;
        MessageRecorder m;
        const qlonglong no = depo.urunEkle(QStringLiteral("AYRAN"), QStringLiteral("100"), tl("7"));
        // The group name ends in U+202E, a Unicode direction mark that takes no space on screen.
        // Written in plain SQL, it does not pass the checks of the windows.
        Sorgu(depo.b(), QStringLiteral("INSERT INTO Kategoriler (KategoriAdi) VALUES (?)"))
            .bind(QStringLiteral("İÇECEK") + QChar(0x202E))
            .exec();
        // Puts an invisible character in the name (U+200B), the barcode (U+FEFF), the brand
        // (U+00AD) and the group. MAX(KategoriNo) points the product at the group just inserted,
        // so the group box can show it.
        Sorgu(depo.b(), QStringLiteral("UPDATE Urunler SET UrunAdi = ?, SeriNumarasi = ?, marka = ?, GrupAdi = ?, "
                                       "KategoriNo = (SELECT MAX(KategoriNo) FROM Kategoriler) WHERE UrunNo = ?"))
            .bind(QStringLiteral("AYRAN") + QChar(0x200B))
            .bind(QStringLiteral("100") + QChar(0xFEFF))
            .bind(QStringLiteral("SÜT") + QChar(0x00AD) + QStringLiteral("AŞ"))
            .bind(QStringLiteral("İÇECEK") + QChar(0x202E))
            .bind(no)
            .exec();
        QPointer<TFormUrunKayit2> w = urunKartiniAc(nullptr, *depo.veri, QStringLiteral("AHMET"), no);
        QCOMPARE(w->ComboKategoriler->currentText(), QStringLiteral("İÇECEK") + QChar(0x202E));
        w->birimSatisFiyati->selectAll();
        QTest::keyClicks(w->birimSatisFiyati, QStringLiteral("9"));
        QTest::mouseClick(w->kaydet, Qt::LeftButton);
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Barkod, Stok Adı, Grup ve Marka görünmeyen bir karakter (sekme, "
                                                       "satır sonu ya da başka bir denetim karakteri) içeriyor; "
                                                       "kaydedilemez. Lütfen metinleri düzeltip tekrar deneyiniz.")});
        // The focus goes to the first field named in the message, the barcode, and the new price
        // has not been stored.
        QCOMPARE(w->focusWidget(), w->seriNumarasi);
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE BirimSatisFiyati = ?"), {QVariant::fromValue(tl("9"))}), 0);

        // The barcode without its mark is another barcode: asked, as any change of it.
        m.clear();
        w->seriNumarasi->setText(QStringLiteral("100"));
        w->urunAdi->setText(QStringLiteral("AYRAN"));
        w->Edit3->setText(QStringLiteral("SÜTAŞ"));
        w->ComboKategoriler->setCurrentIndex(w->ComboKategoriler->findText(QStringLiteral("GENEL")));
        // Answers the question about the barcode; the success message after it needs no answer.
        m.answerNext(Mesaj::Cevap::Evet);
        QTest::mouseClick(w->kaydet, Qt::LeftButton);
        QCOMPARE(m.texts(), (QStringList{QStringLiteral("100 barkodu kayıtlı değil. Yüklü ürünün (AYRAN) barkodu 100 olarak "
                                                        "değiştirilsin mi?\n\nYeni bir ürün için önce \"YENİ KAYIT\" seçiniz."),
                                         QStringLiteral("Stok Başarıyla Güncellendi.")}));
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE BirimSatisFiyati = ? AND UrunAdi = 'AYRAN' "
                                          "AND SeriNumarasi = '100' AND marka = 'SÜTAŞ' AND GrupAdi = 'GENEL'"),
                           {QVariant::fromValue(tl("9"))}),
                 1);
        delete w.data();
    }

    // The keys 1, comma and 5 are pressed for every row. Amounts and prices take them as 1,5,
    // while the barcode field drops the comma and shows 15.
    void keypadWritesItsField_data()
    {
        QTest::addColumn<QString>("tus");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("metin"); // after "1", ",", "5"
        QTest::newRow("barcode") << "BitBtn11" << "seriNumarasi" << "15";
        QTest::newRow("stock in") << "BitBtn12" << "Edit6" << "1,5";
        QTest::newRow("stock out") << "BitBtn20" << "Edit5" << "1,5";
        QTest::newRow("purchase price") << "BitBtn13" << "birimAlisFiyati" << "1,5";
        QTest::newRow("sale price") << "BitBtn14" << "birimSatisFiyati" << "1,5";
        QTest::newRow("second price") << "BitBtn15" << "Edit1" << "1,5";
        QTest::newRow("limit") << "BitBtn16" << "Edit2" << "1,5";
    }
    void keypadWritesItsField()
    {
        QFETCH(QString, tus);
        QFETCH(QString, alan);
        QFETCH(QString, metin);
        MessageRecorder mesajlar;
        Kart k;
        k.tikla(qPrintable(tus));
        TFormTUTARGIR *tt = nullptr;
        for (QWidget *p : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<TFormTUTARGIR *>(p); t && t->isVisible())
                tt = t;
        QVERIFY(tt);
        // The card is locked while the keypad is open and must be usable again as soon as TAMAM
        // has closed it.
        QVERIFY(!k.w->isEnabled());
        for (const char *t : {"1", ",", "5"})
            tt->tusClick(QLatin1String(t));
        // Each key shows in the field at once.
        QCOMPARE(k.w->findChild<QLineEdit *>(alan)->text(), metin);
        tt->TAMAMClick();
        QVERIFY(k.w->isEnabled());
        QCOMPARE(k.w->findChild<QLineEdit *>(alan)->text(), metin);
        QCOMPARE(mesajlar.texts(), QStringList());
    }

    // "VAZGEÇ" puts the field back as it stood when the keypad opened,
    // whatever was keyed; "TAMAM" keeps what was keyed.
    void keypadCancelPutsTheFieldBack_data()
    {
        // once is the text before the keypad opens, kapat the object name of the closing key and
        // sonra the text expected afterwards. Only the last row keeps the keyed 5.
        QTest::addColumn<QString>("tus");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("kapat");
        QTest::addColumn<QString>("sonra");
        QTest::newRow("stock in, empty") << "BitBtn12" << "Edit6" << "" << "VAZGEC" << "";
        QTest::newRow("stock in, typed before") << "BitBtn12" << "Edit6" << "2" << "VAZGEC" << "2";
        QTest::newRow("stock out") << "BitBtn20" << "Edit5" << "" << "VAZGEC" << "";
        QTest::newRow("barcode") << "BitBtn11" << "seriNumarasi" << "869" << "VAZGEC" << "869";
        QTest::newRow("purchase price") << "BitBtn13" << "birimAlisFiyati" << "3" << "VAZGEC" << "3";
        QTest::newRow("sale price") << "BitBtn14" << "birimSatisFiyati" << "4,5" << "VAZGEC" << "4,5";
        QTest::newRow("second price") << "BitBtn15" << "Edit1" << "" << "VAZGEC" << "";
        QTest::newRow("limit") << "BitBtn16" << "Edit2" << "7" << "VAZGEC" << "7";
        QTest::newRow("stock in, TAMAM") << "BitBtn12" << "Edit6" << "2" << "TAMAM" << "5";
    }
    void keypadCancelPutsTheFieldBack()
    {
        QFETCH(QString, tus);
        QFETCH(QString, alan);
        QFETCH(QString, once);
        QFETCH(QString, kapat);
        QFETCH(QString, sonra);
        MessageRecorder mesajlar;
        Kart k;
        auto *alanKutusu = k.w->findChild<QLineEdit *>(alan);
        alanKutusu->setText(once);
        k.w->show();
        // The clicks here go through the window system, which can reach only windows that are
        // really on screen, so both the card and the keypad are waited for.
        QVERIFY(QTest::qWaitForWindowExposed(k.w));
        QVERIFY(WindowInput::click(k.w->findChild<QPushButton *>(tus)));
        QVERIFY(acikTusTakimi());
        QVERIFY(QTest::qWaitForWindowExposed(acikTusTakimi()));
        tusTakimindaDokun("Tus5");
        // The first key replaces what the field held: 2 or 869 becomes 5, not 25 or 8695.
        // Cancelling has to bring back that replaced text.
        QCOMPARE(alanKutusu->text(), QStringLiteral("5"));
        tusTakimindaDokun(qPrintable(kapat));
        QTRY_VERIFY(!acikTusTakimi());
        QVERIFY(k.w->isEnabled());
        QCOMPARE(alanKutusu->text(), sonra);
    }

    // The stock typed on the keypad and cancelled is not stored with the
    // next product updated.
    void cancelledStockEntryIsNotStored()
    {
        MessageRecorder mesajlar;
        Kart k;
        k.depo.urunEkle(QStringLiteral("AYRAN"), QStringLiteral("100"), tl("10"));
        k.depo.urunEkle(QStringLiteral("KEFİR"), QStringLiteral("200"), tl("10"));
        k.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(k.w));
        k.barkodYaz(QStringLiteral("100"));
        QVERIFY(WindowInput::click(k.w->findChild<QPushButton *>(QStringLiteral("BitBtn12"))));
        QVERIFY(acikTusTakimi());
        QVERIFY(QTest::qWaitForWindowExposed(acikTusTakimi()));
        tusTakimindaDokun("Tus5");
        tusTakimindaDokun("VAZGEC");
        QTRY_VERIFY(!acikTusTakimi());
        // Loads another product after the cancelled entry and saves it without typing an amount. A
        // 5 left behind in the card would now be added to this product.
        k.barkodYaz(QStringLiteral("200"));
        QCOMPARE(k.w->urunAdi->text(), QStringLiteral("KEFİR"));
        k.tikla("kaydet");
        QCOMPARE(mesajlar.last(), QStringLiteral("Stok Başarıyla Güncellendi."));
        // Both products still have 10 and no movement exists, so the entry reached neither the
        // product it was meant for nor the next one.
        for (const char *barkod : {"100", "200"})
            QCOMPARE(k.depo.para(QStringLiteral("SELECT StoktakiBirimMiktari FROM Urunler WHERE SeriNumarasi = ?"),
                                 {QString::fromLatin1(barkod)}),
                     tl("10"));
        QCOMPARE(k.depo.sayi("SELECT COUNT(*) FROM UrunHareketleri"), 0);
    }

    // The keys beside the text fields open the on-screen keyboard along the
    // bottom of the screen; what is typed on it stands in the field at once,
    // and closing it leaves the field as typed and runs nothing else.
    void keyboardWritesItsField_data()
    {
        QTest::addColumn<QString>("tus");
        QTest::addColumn<QString>("alan");
        QTest::newRow("search") << "BitBtn17" << "sEdit1";
        QTest::newRow("name") << "BitBtn10" << "urunAdi";
        QTest::newRow("brand") << "BitBtn19" << "Edit3";
        QTest::newRow("model") << "BitBtn18" << "Edit4";
    }
    // Opens the keyboard from a field's key and follows the field while text is written on it.
    void keyboardWritesItsField()
    {
        QFETCH(QString, tus);
        QFETCH(QString, alan);
        MessageRecorder mesajlar;
        Kart k;
        k.tikla(qPrintable(tus));
        QPointer<TFormKlavye> klavye;
        for (QWidget *p : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<TFormKlavye *>(p); t && t->isVisible())
                klavye = t;
        QVERIFY(klavye);
        QVERIFY(klavye->isModal());
        // Full width and flush with the lower edge of the 1366 × 768 screen given to the macro at
        // the end; a change there has to be made here too.
        QCOMPARE(klavye->geometry(), QRect(0, 768 - klavye->height(), 1366, klavye->height()));
        QTest::keyClicks(klavye->sEdit1(), QStringLiteral("CAY '"));
        QCOMPARE(k.w->findChild<QLineEdit *>(alan)->text(), QStringLiteral("CAY '"));
        // insert changes the text without a key press, so the card's field has to follow the text
        // itself and not the keys.
        klavye->sEdit1()->insert(QStringLiteral("İ"));
        QCOMPARE(k.w->findChild<QLineEdit *>(alan)->text(), QStringLiteral("CAY 'İ"));
        klavye->sBitBtn46Click();
        // The keyboard is deleted through the event loop after its closing key, and the field is
        // checked once more when it is gone.
        QTRY_VERIFY(!klavye);
        QCOMPARE(k.w->findChild<QLineEdit *>(alan)->text(), QStringLiteral("CAY 'İ"));
        QCOMPARE(mesajlar.texts(), QStringList());
    }
};

VELD_TEST_WITH_SCREEN(TestTFormUrunKayit2, 1366, 768)
#include "tst_tformurunkayit2.moc"
