/*
 * Drives the stock detail window through its real controls and checks what it leaves on screen, in
 * the test database and in the recorded messages. A test builds a Kurulum, puts products in its
 * store, opens the window with ac() and then works it by object name through kontrol and tikla,
 * reading the result back with gridAdlari or SQL counts. The data has to be in the store before
 * ac(), since the tests expect the opened window to show it. Hooks for message boxes, report
 * previews, file choosing and program starts are shared by the whole process, so a test that
 * replaces one puts it back before the variables its lambda captured go out of scope.
 */
#include "core/DisProgramlar.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/Sorgu.h"
#include "platform/store/DegerDonusumu.h"
#include "products/StokTestDeposu.h"
#include "products/TFormUrunKayit2.h"
#include "products/TformUrunBilgileriD.h"
#include "support/HucreGenisligi.h"
#include "support/MessageRecorder.h"
#include "support/VeldTestMain.h"
#include "support/XlsxIcerigi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Looks a control up by type and object name, at any depth below w. A missing control, or one of
// another type, ends the whole test program through qFatal, so callers use the result without a
// null check. Renaming a control in the window therefore stops the run at the first test that uses
// it.
template<typename T>
T *kontrol(QWidget *w, const char *ad)
{
    T *c = w->findChild<T *>(QLatin1String(ad));
    if (!c)
        qFatal("no control %s", ad);
    return c;
}

// Sends a press and release to the middle of the button instead of calling its slot, so the
// window's own signal connection is tested too.
void tikla(QWidget *w, const char *ad)
{
    QTest::mouseClick(kontrol<QPushButton>(w, ad), Qt::LeftButton);
}

// Returns the names from column 1 in the order of the rows, so a comparison with its result checks
// the sorting as well as the contents.
QStringList gridAdlari(TformUrunBilgileriD *f)
{
    QStringList out;
    QAbstractItemModel *m = f->grid()->model();
    // A model that loads its rows in portions counts only those fetched so far in rowCount().
    // Without this loop a long list would look shorter than it is.
    while (m->canFetchMore({}))
        m->fetchMore({});
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 1).data().toString();
    return out;
}

// Opens the desktop's program for a file: records the file instead.
class AcilanDosyalar : public QObject
{
    Q_OBJECT
public:
    // Local paths in the order they were opened; a file opened twice stands here twice.
    QStringList dosyalar;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it has to stay a slot
    // taking one QUrl, and a rename must be repeated in that string.
    void ac(const QUrl &url) { dosyalar << url.toLocalFile(); }
};

// What a test needs around the window: store, dashboard, message recorder and the window itself.
// The destructor body runs before the members are destroyed, so the window is deleted while the
// store and the dashboard it was given still exist.
struct Kurulum
{
    StokTestDeposu depo;
    QWidget pano;
    MessageRecorder mesajlar;
    // Turns null by itself when the window is deleted. Tests wait on that to see that the window
    // has closed, and the destructor then deletes a null pointer, which does nothing.
    QPointer<TformUrunBilgileriD> f;

    Kurulum() { pano.show(); }
    // Opens the window as the user AHMET. The screen size is handed in as a plain value, so the
    // layout for 1024 × 768 or 1920 × 1080 can be tested without changing the real screen; the
    // default is the size given to the test macro at the end.
    TformUrunBilgileriD *ac(QSize ekran = QSize(1366, 768))
    {
        f = new TformUrunBilgileriD(&pano, *depo.veri, QStringLiteral("AHMET"), ekran);
        f->show();
        return f;
    }
    ~Kurulum() { delete f; }
};

} // namespace

class TestTformUrunBilgileriD : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data is no test: it fills
    // the table of rows for the test of the same name, which then runs once per row.
    void opensOverTheDisabledDashboardWithItsLists();
    void escapeClosesAndEnablesTheDashboard();
    void stockEntryAsksAndAddsToTheCurrentProduct_data();
    void stockEntryAsksAndAddsToTheCurrentProduct();
    void stockEntryOnAnEmptyListDoesNothing();
    void barcodeFieldNarrowsAndTellsWhenNothingMatches();
    void filterWithoutCriteriaTellsAndClearBringsBackEverything();
    void deletingTheOnlyProductLeavesAnEmptyGrid();
    void editClosesAndTheRecordWindowGivesTheDashboardBack();
    void excelExportWritesEveryProductWhateverTheList();
    void excelExportRefusesAnEmptyList();
    void labelsOneJobPerSelectedProductByNumber();
    void inventoryNarrowsByTheCriteriaAndPreviews();
    void wheelMovesTheCurrentRowByTheSystemsLines();
    void keyboardKeyStartsTheOutsideProgram_data();
    void keyboardKeyStartsTheOutsideProgram();
    void barcodeColumnShowsAWholeEan13_data();
    void barcodeColumnShowsAWholeEan13();
    void offersTheBrowsersCommandsOnly();
    void titlesAndLabelsShowWhole_data();
    void titlesAndLabelsShowWhole();
};

void TestTformUrunBilgileriD::opensOverTheDisabledDashboardWithItsLists()
{
    Kurulum k;
    k.depo.urun(QStringLiteral("ÇAY"), QStringLiteral("111"), QStringLiteral("GENEL"));
    // Renames the third special code before the window opens; Label14 must then show this name in
    // place of a fixed caption.
    Sorgu(k.depo.b(), QStringLiteral("UPDATE OzelKodAdlari SET OzelKod3Adi = ?")).bind(QStringLiteral("Üretici")).exec();
    // The table was opened before the UPDATE went past it in plain SQL, so it is closed and opened
    // again to read the new name.
    k.depo.veri->tableOzelKodlar.close();
    k.depo.veri->tableOzelKodlar.open();
    // Puts an empty design file in the current directory for ComboBarkod to list. The temporary
    // QFile closes at the end of the statement, so the file exists before the window is built.
    QFile(QStringLiteral("raf.fr3")).open(QIODevice::WriteOnly);
    TformUrunBilgileriD *f = k.ac();
    QCOMPARE(f->windowTitle(), QStringLiteral("STOK DETAY"));
    QVERIFY(!k.pano.isEnabled());
    QVERIFY(f->isEnabled());
    // The width follows the screen: 1025 × 1366 / 1277 is about 1096.4, rounded to 1096. The
    // divisor is a double, so the fraction survives until qRound.
    QCOMPARE(f->width(), qRound(1025 * 1366 / 1277.0));
    auto *gruplar = kontrol<QComboBox>(f, "ComboKategoriler");
    // Entry 0 is blank and stands for no group. findText gives -1 for a missing text, so a result
    // above 0 says both that GENEL is listed and that it comes after the blank entry.
    QCOMPARE(gruplar->itemText(0), QString());
    QVERIFY(gruplar->findText(QStringLiteral("GENEL")) > 0);
    QCOMPARE(kontrol<QComboBox>(f, "ComboBox1")->itemText(0), QString());
    QCOMPARE(kontrol<QLabel>(f, "Label14")->text(), QStringLiteral("Üretici"));
    QCOMPARE(kontrol<QComboBox>(f, "ComboBarkod")->count(), 1);
    // The one design is listed but not chosen; -1 is a combo box with no current entry.
    QCOMPARE(kontrol<QComboBox>(f, "ComboBarkod")->currentIndex(), -1);
    QCOMPARE(gridAdlari(f), QStringList{QStringLiteral("ÇAY")});
    QCOMPARE(f->grid()->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Barkod No"));
    QVERIFY(f->grid()->isColumnHidden(2));
    QVERIFY(!f->grid()->isColumnHidden(14));
    QVERIFY(f->grid()->isColumnHidden(15));
    // The barcode field shows the current product's barcode.
    QCOMPARE(kontrol<QLineEdit>(f, "seriNumarasi")->text(), QStringLiteral("111"));
}

void TestTformUrunBilgileriD::escapeClosesAndEnablesTheDashboard()
{
    Kurulum k;
    TformUrunBilgileriD *f = k.ac();
    QVERIFY(QTest::qWaitForWindowActive(f));
    // The filter is set on the store's own table, which outlives the window. Closing has to take
    // it off again, or whoever uses the table next would see only product 1.
    k.depo.veri->tableUrunler.setFilter(QStringLiteral("[UrunNo]='1'"));
    k.depo.veri->tableUrunler.setFiltered(true);
    QTest::keyClick(kontrol<QLineEdit>(f, "Edit1"), Qt::Key_Escape);
    // The window goes away through the event loop and not inside the key press, so the test keeps
    // processing events until the pointer is null. Only then are the dashboard and the filter
    // looked at.
    QTRY_VERIFY(k.f.isNull());
    QVERIFY(k.pano.isEnabled());
    QVERIFY(!k.depo.veri->tableUrunler.isFiltered());
}

// The product starts with a stock of 10. Each row gives the typed amount, the answer to the
// question, the messages expected, the stock afterwards and the number of movement records.
void TestTformUrunBilgileriD::stockEntryAsksAndAddsToTheCurrentProduct_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("evet");
    QTest::addColumn<QStringList>("mesajlar");
    QTest::addColumn<Money>("stok");
    QTest::addColumn<int>("hareketler");

    const QString soru = QStringLiteral("Bu Ürüne %1 Birim Ekleme Yapmak İstediğinizden Emin Misiniz ?");
    // Money counts in ten-thousandths here: 125000 units are 12.5, the 10 in stock plus the 2,5
    // typed. The next row takes stock off with a minus sign, 10 - 3 = 7, and still writes one
    // movement.
    QTest::newRow("2,5 yes") << QStringLiteral("2,5") << true << QStringList{soru.arg(QStringLiteral("2,5"))}
                             << Money::fromUnits(125000) << 1;
    QTest::newRow("-3 yes") << QStringLiteral("-3") << true << QStringList{soru.arg(QStringLiteral("-3"))}
                            << Money::fromWhole(7) << 1;
    QTest::newRow("2,5 no") << QStringLiteral("2,5") << false << QStringList{soru.arg(QStringLiteral("2,5"))}
                            << Money::fromWhole(10) << 0;
    // Zero is a valid number that changes nothing, so it passes without a question and without a
    // movement. Empty text, two rows below, is not taken as zero: it is refused like letters.
    QTest::newRow("0 asks nothing") << QStringLiteral("0") << true << QStringList{} << Money::fromWhole(10) << 0;
    QTest::newRow("abc refused") << QStringLiteral("abc") << true
                                 << QStringList{QStringLiteral("'abc' geçerli bir sayı değil.")}
                                 << Money::fromWhole(10) << 0;
    QTest::newRow("empty refused") << QString() << true
                                   << QStringList{QStringLiteral("'' geçerli bir sayı değil.")}
                                   << Money::fromWhole(10) << 0;
}

void TestTformUrunBilgileriD::stockEntryAsksAndAddsToTheCurrentProduct()
{
    QFETCH(QString, metin);
    QFETCH(bool, evet);
    Kurulum k;
    // A second product with another stock shows whether the entry went to the chosen row or simply
    // to the first one. It gets number 1, which the check on its 50 relies on.
    k.depo.urun(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("GENEL"), Money::fromWhole(50));
    const qlonglong no = k.depo.urun(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("GENEL"), Money::fromWhole(10));
    TformUrunBilgileriD *f = k.ac();
    // Selecting the row must also move the current record of the list's view, because the entry
    // goes to that record. The next line makes sure of it before anything is written.
    f->grid()->selectRow(1);
    QCOMPARE(f->liste().gorunum().value(QStringLiteral("UrunNo")).toLongLong(), no);
    kontrol<QLineEdit>(f, "birimMiktari")->setText(metin);
    // Only a refusal is queued. In the rows answered yes the recorder's own default answer
    // confirms the question.
    if (!evet)
        k.mesajlar.answerNext(Mesaj::Cevap::Hayir);
    tikla(f, "ekle");
    QTEST(k.mesajlar.texts(), "mesajlar");
    // The title is checked for the question alone; the rows for abc and empty text produce another
    // kind of message, and the row for 0 produces none.
    if (!k.mesajlar.messages().isEmpty() && k.mesajlar.messages().first().simge == Mesaj::Simge::Soru)
        QCOMPARE(k.mesajlar.messages().first().baslik, QStringLiteral("Ürün Bilgileri Değişikliği"));
    QTEST(k.depo.stok(no), "stok");
    QCOMPARE(k.depo.stok(1), Money::fromWhole(50));
    // QTEST compares with the column of the same type, so the count is cast to the int declared
    // for hareketler.
    QTEST(int(k.depo.sayi(QStringLiteral("SELECT COUNT(*) FROM UrunHareketleri"))), "hareketler");
    // The grid shows the change at once, still on the same product.
    QCOMPARE(f->liste().gorunum().value(QStringLiteral("UrunNo")).toLongLong(), no);
    // Read from the window's view and compared with the same expected stock as the database above,
    // so a write without a refresh of the view would fail here.
    QTEST(f->liste().gorunum().money(QStringLiteral("StoktakiBirimMiktari")), "stok");
    QCOMPARE(kontrol<QLineEdit>(f, "birimMiktari")->text(), metin);
}

void TestTformUrunBilgileriD::stockEntryOnAnEmptyListDoesNothing()
{
    Kurulum k;
    TformUrunBilgileriD *f = k.ac();
    // 5 is an amount that would be accepted, so the missing current product is the only thing that
    // can stop the entry.
    kontrol<QLineEdit>(f, "birimMiktari")->setText(QStringLiteral("5"));
    tikla(f, "ekle");
    QVERIFY(k.mesajlar.messages().isEmpty());
    QCOMPARE(k.depo.sayi(QStringLiteral("SELECT COUNT(*) FROM UrunHareketleri")), 0);
    QCOMPARE(k.depo.sayi(QStringLiteral("SELECT COUNT(*) FROM Urunler")), 0);
}

void TestTformUrunBilgileriD::barcodeFieldNarrowsAndTellsWhenNothingMatches()
{
    Kurulum k;
    k.depo.urun(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("GENEL"));
    k.depo.urun(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("GENEL"));
    TformUrunBilgileriD *f = k.ac();
    // The field empties itself when it gains focus, and a window gets keyboard focus only once it
    // is active. Without the wait the typed digit would depend on the window manager's timing.
    QVERIFY(QTest::qWaitForWindowActive(f));
    auto *barkod = kontrol<QLineEdit>(f, "seriNumarasi");
    barkod->setFocus();
    QTRY_VERIFY(barkod->hasFocus());
    QCOMPARE(barkod->text(), QString()); // emptied on entering
    QTest::keyClicks(barkod, QStringLiteral("2"));
    // Return applies the barcode. The Backspace that follows leaves the field empty, and the whole
    // list has to come back without another Return.
    QTest::keyClick(barkod, Qt::Key_Return);
    QCOMPARE(gridAdlari(f), QStringList{QStringLiteral("B")});
    QTest::keyClick(barkod, Qt::Key_Backspace);
    QCOMPARE(gridAdlari(f), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // No product has barcode 9. The user is told and the list keeps both products instead of going
    // empty.
    QTest::keyClicks(barkod, QStringLiteral("9"));
    QTest::keyClick(barkod, Qt::Key_Return);
    QCOMPARE(k.mesajlar.texts(), QStringList{TformUrunBilgileriD::BarkodYokMesaji});
    QCOMPARE(gridAdlari(f), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // Typing a name lists the products that begin with it.
    auto *ad = kontrol<QLineEdit>(f, "urunAdi");
    ad->setFocus();
    QTRY_VERIFY(ad->hasFocus());
    // Taken before the name search, because the search gives the grid a new list, and a new list
    // could reset widths and hidden columns. The same figure is compared at the end of the test.
    const int barkodGenisligi = f->grid()->columnWidth(5);
    // The lower-case b finds B, so the search by name ignores case.
    QTest::keyClicks(ad, QStringLiteral("b"));
    QCOMPARE(gridAdlari(f), QStringList{QStringLiteral("B")});
    QCOMPARE(barkod->text(), QStringLiteral("2")); // left: the current product's barcode
    // The new list keeps the columns as they were laid out.
    QVERIFY(f->grid()->isColumnHidden(2));
    QVERIFY(f->grid()->isColumnHidden(15));
    QCOMPARE(f->grid()->columnWidth(5), barkodGenisligi);
}

void TestTformUrunBilgileriD::filterWithoutCriteriaTellsAndClearBringsBackEverything()
{
    Kurulum k;
    k.depo.urun(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("ÇAY"));
    k.depo.urun(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("GENEL"));
    TformUrunBilgileriD *f = k.ac();
    tikla(f, "BitBtn5");
    QCOMPARE(k.mesajlar.texts(), QStringList{TformUrunBilgileriD::KriterYokMesaji});
    QCOMPARE(gridAdlari(f), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    auto *grup = kontrol<QComboBox>(f, "ComboKategoriler");
    grup->setCurrentIndex(grup->findText(QStringLiteral("GENEL")));
    // setCurrentIndex from code changes the entry without the activated signal, which Qt sends
    // only for a choice by the user. It is sent by hand so that the window filters as it would
    // after a click.
    emit grup->activated(grup->currentIndex());
    QCOMPARE(gridAdlari(f), QStringList{QStringLiteral("B")});
    // Gives the clear command a text field to empty as well as a group to reset.
    kontrol<QLineEdit>(f, "Edit1")->setText(QStringLiteral("x"));

    tikla(f, "temizle");
    QCOMPARE(gridAdlari(f), (QStringList{QStringLiteral("A"), QStringLiteral("B")})); // by group: ÇAY, GENEL
    QCOMPARE(grup->currentIndex(), 0);
    QCOMPARE(kontrol<QLineEdit>(f, "Edit1")->text(), QString());
    QVERIFY(!f->liste().gorunum().isFiltered());
}

void TestTformUrunBilgileriD::deletingTheOnlyProductLeavesAnEmptyGrid()
{
    Kurulum k;
    k.depo.urun(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("GENEL"));
    TformUrunBilgileriD *f = k.ac();
    // The first press is answered no and must leave the product; the second, with no answer
    // queued, is confirmed by the recorder's default and removes it.
    k.mesajlar.answerNext(Mesaj::Cevap::Hayir);
    tikla(f, "BitBtn1");
    QCOMPARE(k.depo.sayi(QStringLiteral("SELECT COUNT(*) FROM Urunler")), 1);
    tikla(f, "BitBtn1");
    QCOMPARE(k.mesajlar.texts().last(), QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"));
    QCOMPARE(k.depo.sayi(QStringLiteral("SELECT COUNT(*) FROM Urunler")), 0);
    QCOMPARE(gridAdlari(f), QStringList());
}

void TestTformUrunBilgileriD::editClosesAndTheRecordWindowGivesTheDashboardBack()
{
    Kurulum k;
    k.depo.urun(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("GENEL"));
    TformUrunBilgileriD *f = k.ac();
    // The record window opens on the browser's store for the product; the
    // dashboard stays disabled while it is open and comes back once it closes.
    tikla(f, "BitBtn4");
    QTRY_VERIFY(k.f.isNull());
    QPointer<TFormUrunKayit2> kayit;
    // The record window does not belong to the fixture, so it is looked for among the
    // application's top-level windows. Asking for visibility leaves out one that exists but is not
    // shown.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TFormUrunKayit2 *>(w); p && p->isVisible())
            kayit = p;
    QVERIFY(kayit);
    QVERIFY(!k.pano.isEnabled());
    kayit->close();
    QTRY_VERIFY(k.pano.isEnabled());
    QCOMPARE(k.mesajlar.texts(), QStringList());
}

void TestTformUrunBilgileriD::excelExportWritesEveryProductWhateverTheList()
{
    Kurulum k;
    StokTestDeposu::Urun u;
    // Two values a spreadsheet could spoil: a name that looks like a formula and a barcode with
    // leading zeros. Both must arrive as text, while the number, stock and prices arrive as
    // numbers.
    u.ad = QStringLiteral("=1+1");
    u.barkod = QStringLiteral("0086");
    u.grup = QStringLiteral("GENEL");
    // In ten-thousandths: 25000 is 2.5 and 45500, the sale price below, is 4.55, the values
    // expected in E3 and G3.
    u.stok = Money::fromUnits(25000);
    u.alis = Money::fromWhole(3);
    u.satis = Money::fromUnits(45500);
    k.depo.ekle(u);
    k.depo.urun(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("GENEL"));
    k.depo.urun(QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("ÇAY"));
    TformUrunBilgileriD *f = k.ac();
    f->liste().barkodaGore(QStringLiteral("2")); // the list narrowed to one product

    const QString hedef = k.depo.env.filePath(QStringLiteral("urunler.xlsx"));
    // Takes the place of the file chooser. It gives the target only when the suggested name is
    // Urunler.xlsx; any other suggestion gets an empty answer, and the comparisons below would
    // fail. The lambda holds hedef by reference, so it is removed before the test ends.
    ExcelAktarimi::setYerSecici([&](QWidget *, const QString &oneri) {
        return oneri == QLatin1String("Urunler.xlsx") ? hedef : QString();
    });
    AcilanDosyalar acilan;
    // The finished workbook is opened through the desktop, so file links are sent to acilan for
    // the length of the click. The handler is taken off before acilan is destroyed.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &acilan, "ac");
    tikla(f, "BitBtnExcel");
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ExcelAktarimi::setYerSecici({});
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QCOMPARE(acilan.dosyalar, QStringList{hedef});

    const XlsxIcerigi xl = XlsxIcerigi::oku(hedef);
    QVERIFY2(xl.hata.isEmpty(), qPrintable(xl.hata));
    const auto hucre = [&](const char *ref) { return xl.hucreler.value(QLatin1String(ref)); };
    QCOMPARE(hucre("A1").deger, QStringLiteral("VELDKAS"));
    const QStringList basliklar{"Ürün No", "Ürün Adı", "Barkod", "Grup Adı", "Stok Birim Miktarı", "Birim Alış Fiyatı",
                                "Birim Satış Fiyatı"};
    // Builds the references A2 to G2 by counting up from the letter A. Row 1 holds the company
    // title, so the headings are in row 2 and the products start in row 3.
    for (int c = 0; c < 7; ++c)
        QCOMPARE(xl.hucreler.value(QString(QChar('A' + c)) + QLatin1Char('2')).deger, basliklar.at(c));
    // Title, headings and three products make five rows, although the window's list had been
    // narrowed to one product.
    QCOMPARE(xl.satirSayisi, 5);
    QCOMPARE(hucre("A3").tur, XlsxIcerigi::Tur::Sayi);
    QCOMPARE(hucre("A3").deger, QStringLiteral("1"));
    QCOMPARE(hucre("B3").tur, XlsxIcerigi::Tur::Metin);
    QCOMPARE(hucre("B3").deger, QStringLiteral("=1+1"));
    QCOMPARE(hucre("C3").tur, XlsxIcerigi::Tur::Metin);
    QCOMPARE(hucre("C3").deger, QStringLiteral("0086"));
    QCOMPARE(hucre("D3").deger, QStringLiteral("GENEL"));
    QCOMPARE(hucre("E3").tur, XlsxIcerigi::Tur::Sayi);
    QCOMPARE(hucre("E3").deger, QStringLiteral("2.5"));
    QCOMPARE(hucre("F3").deger, QStringLiteral("3"));
    QCOMPARE(hucre("G3").deger, QStringLiteral("4.55"));
    // The last row is C, the last product added, although its group ÇAY sorts before GENEL: the
    // export follows the product numbers and not the groups.
    QCOMPARE(hucre("B5").deger, QStringLiteral("C"));
    for (int c = 1; c <= 7; ++c)
        QVERIFY(xl.genislik(c) > 0);
}

void TestTformUrunBilgileriD::excelExportRefusesAnEmptyList()
{
    Kurulum k;
    k.depo.urun(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("GENEL"));
    TformUrunBilgileriD *f = k.ac();
    // A product exists, but no product has this group, so the list shown is empty. That is enough
    // to refuse the export.
    f->liste().grubaGore(QStringLiteral("YOK"));
    // Stays false when the refusal comes before the place for the file is asked for.
    bool soruldu = false;
    ExcelAktarimi::setYerSecici([&](QWidget *, const QString &) {
        soruldu = true;
        return QString();
    });
    tikla(f, "BitBtnExcel");
    ExcelAktarimi::setYerSecici({});
    QVERIFY(!soruldu);
    QCOMPARE(k.mesajlar.texts(), QStringList{TformUrunBilgileriD::UrunYokMesaji});
}

void TestTformUrunBilgileriD::labelsOneJobPerSelectedProductByNumber()
{
    Kurulum k;
    k.depo.urun(QStringLiteral("SÜT"), QStringLiteral("111"), QStringLiteral("GENEL"));
    k.depo.urun(QStringLiteral("SÜT"), QStringLiteral("222"), QStringLiteral("GENEL"));
    k.depo.urun(QStringLiteral("ARMUT"), QStringLiteral("333"), QStringLiteral("GENEL"));
    TformUrunBilgileriD *f = k.ac();
    QStringList barkodlar;
    ReportPreview::Handler onceki = ReportPreview::setHandler([&](const RenderedReport &r, const QString &) {
        // Collects the barcodes of one report and joins them with a plus sign. Two labels in a
        // single job would give one entry, 111+222, where two jobs give two entries, so the
        // comparison below tells the cases apart.
        QStringList bu;
        for (const RenderedPage &p : r.pages)
            for (const RenderedItem &i : p.items)
                if (i.kind == ReportObject::Kind::Barcode)
                    bu << i.text;
        barkodlar << bu.join(QLatin1Char('+'));
    });
    tikla(f, "BitBtn2"); // nothing selected: nothing at all
    QVERIFY(barkodlar.isEmpty());
    QVERIFY(k.mesajlar.messages().isEmpty());

    // Rows by name: ARMUT, SÜT (111), SÜT (222); select the two of one name.
    f->grid()->selectRow(1);
    // Adds the third row to the selection without dropping the second. Both products are called
    // SÜT, so labels looked up by name could repeat 111; by number they give 111 and 222.
    f->grid()->selectionModel()->select(f->grid()->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tikla(f, "BitBtn2");
    ReportPreview::setHandler(onceki);
    QCOMPARE(barkodlar, (QStringList{QStringLiteral("111"), QStringLiteral("222")}));
    // With no label printer set, each of the two jobs gives its own message and goes to the
    // preview.
    QCOMPARE(k.mesajlar.texts(), (QStringList{QStringLiteral("AYARLARDAN BARKOD YAZICISINI SEÇİNİZ."),
                                              QStringLiteral("AYARLARDAN BARKOD YAZICISINI SEÇİNİZ.")}));
    QVERIFY(!k.depo.veri->tableUrunler.isFiltered());
}

void TestTformUrunBilgileriD::inventoryNarrowsByTheCriteriaAndPreviews()
{
    Kurulum k;
    // The group box offers groups from this table, and a product's group text alone does not put
    // one there. Without the row, findText below would return -1 and no criterion would be set.
    Sorgu(k.depo.b(), QStringLiteral("INSERT INTO Kategoriler (KategoriAdi) VALUES (?)")).bind(QStringLiteral("ÇAY")).exec();
    k.depo.urun(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("ÇAY"));
    k.depo.urun(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("GENEL"));
    TformUrunBilgileriD *f = k.ac();
    int onizleme = 0;
    QStringList adlar;
    ReportPreview::Handler onceki = ReportPreview::setHandler([&](const RenderedReport &r, const QString &) {
        ++onizleme;
        for (const RenderedPage &p : r.pages)
            for (const RenderedItem *i : p.itemsNamed(QStringLiteral("MemoStokAdi")))
                adlar << i->text;
    });
    tikla(f, "BitBtn6"); // no criterion: told, then the list as it stands
    QCOMPARE(k.mesajlar.texts(), QStringList{TformUrunBilgileriD::KriterYokMesaji});
    QCOMPARE(onizleme, 1);
    QCOMPARE(adlar, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    adlar.clear();
    auto *grup = kontrol<QComboBox>(f, "ComboKategoriler");
    // No activated signal is sent here, so the list is still whole when the report is asked for.
    // The inventory command has to read the group from the box itself.
    grup->setCurrentIndex(grup->findText(QStringLiteral("ÇAY")));
    tikla(f, "BitBtn6");
    ReportPreview::setHandler(onceki);
    QCOMPARE(onizleme, 2);
    QCOMPARE(adlar, QStringList{QStringLiteral("A")});
    QCOMPARE(gridAdlari(f), QStringList{QStringLiteral("A")}); // the list stays narrowed
}

void TestTformUrunBilgileriD::wheelMovesTheCurrentRowByTheSystemsLines()
{
    Kurulum k;
    // Eight products with the barcodes 100 to 107, so a barcode tells at once which row is
    // current.
    for (int i = 0; i < 8; ++i)
        k.depo.urun(QStringLiteral("Ü%1").arg(i), QString::number(100 + i), QStringLiteral("GENEL"));
    TformUrunBilgileriD *f = k.ac();
    QApplication::setWheelScrollLines(3);
    QWidget *alan = f->grid()->viewport();
    // Sends one wheel event to the middle of the grid. A negative delta turns the wheel towards
    // the user and moves down the list; 120 is one notch of a usual mouse.
    const auto teker = [&](int delta) {
        const QPointF p(alan->width() / 2.0, alan->height() / 2.0);
        QWheelEvent e(p, alan->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(alan, &e);
    };
    const auto guncelBarkod = [&] { return f->liste().gorunum().text(QStringLiteral("SeriNumarasi")); };
    QCOMPARE(guncelBarkod(), QStringLiteral("100"));
    teker(120); // away from the user at the first row: nothing further
    QCOMPARE(guncelBarkod(), QStringLiteral("100"));
    // Three lines per event lead from 100 to 103. A delta of -360 also moves three, to 106, and
    // the next step stops at the last row, 107, where 109 would lie outside the list. Going back
    // gives 107 - 3 = 104.
    teker(-120);
    QCOMPARE(guncelBarkod(), QStringLiteral("103"));
    teker(-360); // the size of the delta does not matter
    QCOMPARE(guncelBarkod(), QStringLiteral("106"));
    teker(-120);
    QCOMPARE(guncelBarkod(), QStringLiteral("107"));
    teker(0);
    QCOMPARE(guncelBarkod(), QStringLiteral("107"));
    teker(120);
    QCOMPARE(guncelBarkod(), QStringLiteral("104"));
    QCOMPARE(kontrol<QLineEdit>(f, "seriNumarasi")->text(), QStringLiteral("104"));
}


// The setting is written as it stands, and baslar tells whether a program start is expected. The
// first path has to exist on the machine, and the last must not.
void TestTformUrunBilgileriD::keyboardKeyStartsTheOutsideProgram_data()
{
    QTest::addColumn<QString>("ayar");
    QTest::addColumn<bool>("baslar");
    QTest::newRow("absolute path") << "/bin/true" << true;
    QTest::newRow("empty setting") << "" << false;
    QTest::newRow("missing file") << "/yok/klavye" << false;
}

void TestTformUrunBilgileriD::keyboardKeyStartsTheOutsideProgram()
{
    QFETCH(QString, ayar);
    QFETCH(bool, baslar);
    Kurulum k;
    // Stored before the window is opened, so whenever the window reads the setting it finds this
    // row's value.
    QVERIFY(AyarDeposu().yaz(DisProgramlar::KlavyeAyari, ayar));
    QStringList baslatilanlar;
    // Notes the program and reports success without starting anything. The former starter is kept
    // and put back straight after the click, because this one refers to a local list.
    const auto eski = DisProgramlar::setProgramBaslatici([&](const QString &program, const QStringList &) {
        baslatilanlar << program;
        return true;
    });
    tikla(k.ac(), "BitBtn3");
    DisProgramlar::setProgramBaslatici(eski);
    QCOMPARE(baslatilanlar, baslar ? QStringList{ayar} : QStringList{});
    // With no program set the till's own keyboard opens instead of a message.
    QCOMPARE(k.mesajlar.texts().size(), baslar || ayar.isEmpty() ? 0 : 1);
}

// Also called by titlesAndLabelsShowWhole_data, so a size added here is tested by both tests.
void TestTformUrunBilgileriD::barcodeColumnShowsAWholeEan13_data()
{
    QTest::addColumn<QSize>("ekran");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// A code compared with the one on the pack must show whole, not as
// "869000000…", whatever the column's share of the grid gives.
void TestTformUrunBilgileriD::barcodeColumnShowsAWholeEan13()
{
    QFETCH(QSize, ekran);
    Kurulum k;
    k.depo.urun(QStringLiteral("ÇAYKUR RİZE TURİST ÇAYI 1 KG"), QStringLiteral("8690000000001"), QStringLiteral("GENEL"));
    TformUrunBilgileriD *f = k.ac(ekran);
    QTableView *grid = f->grid();
    const QModelIndex hucre = grid->model()->index(0, 5);
    QCOMPARE(hucre.data().toString(), QStringLiteral("8690000000001"));
    // The width the cell needs to show its text uncut, compared with what column 5 really got at
    // this screen size.
    const int gerekli = gerekenGenislik(grid, hucre);
    QVERIFY2(gerekli <= grid->columnWidth(5),
             qPrintable(QStringLiteral("needs %1, has %2").arg(gerekli).arg(grid->columnWidth(5))));
}

// The browser's keys are its own commands; prices are changed in bulk from
// the settings window only, for every product or one group.
void TestTformUrunBilgileriD::offersTheBrowsersCommandsOnly()
{
    Kurulum k;
    TformUrunBilgileriD *f = k.ac();
    QStringList tuslar;
    for (const QPushButton *t : f->findChildren<QPushButton *>())
        tuslar << t->text();
    // Both lists are sorted, so the order in which the buttons were created plays no part. A
    // button added, removed or renamed in the window has to be entered here too.
    tuslar.sort();
    QStringList beklenen = {QStringLiteral("Temizle"),
                            QStringLiteral("Filtrele"),
                            QStringLiteral("Envanter\nDetay\nRAPORLA"),
                            QStringLiteral("Ekle"),
                            QStringLiteral("Düzenle"),
                            QStringLiteral("BARKOD Bas"),
                            QStringLiteral("Ürünler Excel\nDışa Aktar"),
                            QStringLiteral("Ürünler Excel\nİçe Ekle/Güncelle"),
                            QStringLiteral("Ürünü Sil"),
                            QStringLiteral("Klavye"),
                            QStringLiteral("Kapat")};
    beklenen.sort();
    QCOMPARE(tuslar, beklenen);
}

void TestTformUrunBilgileriD::titlesAndLabelsShowWhole_data()
{
    barcodeColumnShowsAWholeEan13_data();
}

// Every column title of the grid and every label of the window shows whole,
// as the style lays it out in its font, down to a 1024 × 768 screen.
void TestTformUrunBilgileriD::titlesAndLabelsShowWhole()
{
    QFETCH(QSize, ekran);
    Kurulum k;
    TformUrunBilgileriD *f = k.ac(ekran);
    // Sizes and visibility are final only once the window has been laid out and shown, so nothing
    // is measured before that.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // Collects every text that is cut and is compared once at the end, so a single run names them
    // all instead of stopping at the first.
    QStringList kesik;
    QHeaderView *baslik = f->grid()->horizontalHeader();
    // The header measures its titles in its font (bold, as it draws those of
    // the chosen row's columns) and paints them in its viewport's.
    if (baslik->viewport()->font() != baslik->font())
        kesik << QStringLiteral("titles painted at %1 pt, measured at %2 pt")
                     .arg(baslik->viewport()->font().pointSize())
                     .arg(baslik->font().pointSize());
    for (int c = 0; c < baslik->count(); ++c) {
        if (baslik->isSectionHidden(c))
            continue;
        // The width the header asks for to show this title in full; hidden columns were passed
        // over above because they have no width to compare.
        const int gerekli = baslik->sectionSizeHint(c);
        if (gerekli > baslik->sectionSize(c))
            kesik << QStringLiteral("title \"%1\" needs %2, has %3")
                         .arg(baslik->model()->headerData(c, Qt::Horizontal).toString())
                         .arg(gerekli)
                         .arg(baslik->sectionSize(c));
    }
    // A label is measured only when it is visible and has text; sizeHint is the width the style
    // wants for the text in the label's own font.
    for (const QLabel *etiket : f->findChildren<QLabel *>()) {
        if (etiket->isVisible() && !etiket->text().isEmpty() && etiket->sizeHint().width() > etiket->width())
            kesik << QStringLiteral("label \"%1\" needs %2, has %3")
                         .arg(etiket->text())
                         .arg(etiket->sizeHint().width())
                         .arg(etiket->width());
    }
    QCOMPARE(kesik.join(QLatin1Char('\n')), QString());
}

// The screen size here is the default of Kurulum::ac. The moc file is included below because the
// classes with Q_OBJECT stand in this source file and not in a header.
VELD_TEST_WITH_SCREEN(TestTformUrunBilgileriD, 1366, 768)
#include "tst_tformurunbilgilerid.moc"
