/*
 * Builds small stocks, turns them into the inventory report and compares the texts, colours and
 * pages that come out. Each test makes its own StokTestDeposu, fills it through urun, opens a
 * StokListesi on it and hands the list's view to EnvanterRaporu::hazirla; the helpers metinler and
 * ilk then read the rendered items by name. The list must be opened, and sorted by group where a
 * test wants that, before the report is made, because the report follows the order of the view.
 * Checks cover group and grand totals, quantity colours, group breaks, PDF output and exact
 * rounding.
 */
#include "platform/report/ReportOutput.h"
#include "platform/store/Sorgu.h"
#include "products/EnvanterRaporu.h"
#include "products/StokListesi.h"
#include "products/StokTestDeposu.h"
#include "support/KesinCarpimlar.h"
#include "support/SunucuDeposu.h"
#include "support/VeldTestMain.h"

#include <QFile>
#include <QtTest>

namespace {

// Collects the texts of all items of one name, page by page. Empty texts are kept, so the lists of
// two items on the same report line match index by index.
QStringList metinler(const RenderedReport &r, const QString &ad)
{
    QStringList out;
    for (const RenderedPage &p : r.pages)
        for (const RenderedItem *i : p.itemsNamed(ad))
            out << i->text;
    return out;
}

// Finds the first item with this name and text, or gives nullptr. The caller does not own the
// result and uses it only while the report lives.
const RenderedItem *ilk(const RenderedReport &r, const QString &ad, const QString &metin)
{
    for (const RenderedPage &p : r.pages)
        for (const RenderedItem *i : p.itemsNamed(ad))
            if (i->text == metin)
                return i;
    return nullptr;
}

// Makes a product whose barcode is its name plus "-b", so products with different names get
// different barcodes. Both C strings are read as UTF-8 and copied into QStrings, which lets a
// caller pass a temporary buffer.
StokTestDeposu::Urun urun(const char *ad, const char *grup, int kategori, Money stok, Money alis, Money satis)
{
    StokTestDeposu::Urun u;
    u.ad = QString::fromUtf8(ad);
    u.barkod = u.ad + QStringLiteral("-b");
    u.grup = QString::fromUtf8(grup);
    u.kategoriNo = kategori;
    u.stok = stok;
    u.alis = alis;
    u.satis = satis;
    return u;
}

// Two groups: ÇAY with 5 × 10/15 and 2,5 × 4/6; GENEL with 6 × 1/2 and −1 × 3/5.
void doldur(StokTestDeposu &d)
{
    const auto tl = [](qint64 lira) { return Money::fromWhole(lira); };
    d.ekle(urun("A çay", "ÇAY", 2, tl(5), tl(10), tl(15)));
    // Money counts in ten-thousandths here: 25000 units are 2,5.
    d.ekle(urun("B çay", "ÇAY", 2, Money::fromUnits(25000), tl(4), tl(6)));
    d.ekle(urun("C genel", "GENEL", 1, tl(6), tl(1), tl(2)));
    d.ekle(urun("D genel", "GENEL", 1, tl(-1), tl(3), tl(5)));
}

} // namespace

class TestEnvanterRaporu : public QObject
{
    Q_OBJECT

private slots:
    void groupsAndTotalsOfAListByGroup();
    void quantityColoursAtFive();
    void aListByNameStartsAGroupAtEveryChange();
    void rendersToPdf();
    void groupQuantityHasTwoDecimals_data();
    void groupQuantityHasTwoDecimals();
    void stockValuesAreExact_data();
    void stockValuesAreExact();
};

void TestEnvanterRaporu::groupsAndTotalsOfAListByGroup()
{
    StokTestDeposu d;
    doldur(d);
    Sorgu(d.b(), QStringLiteral("UPDATE Ureticiler SET UreticiAdi = ? WHERE UreticiNo = 1")).bind(QStringLiteral("DENEME MARKET")).exec();
    // The name was changed by direct SQL, so the table is closed and opened again to read the new
    // row before the report uses it.
    d.veri->tableUreticiler.close();
    d.veri->tableUreticiler.open();
    StokListesi liste(d.b());
    liste.ac();
    // Puts the products of a group next to each other; without it a group could be printed in
    // several pieces, as aListByNameStartsAGroupAtEveryChange shows.
    liste.tumuGrupSirasiyla();
    // A fixed time is passed so that the printed date can be compared; the other tests here leave
    // it out.
    const RenderedReport r = EnvanterRaporu::hazirla(liste.gorunum(), *d.veri, QDateTime(QDate(2026, 12, 14), QTime(10, 5)));
    QVERIFY2(r.warnings.isEmpty(), qPrintable(r.warnings.join(QLatin1Char(','))));
    QCOMPARE(r.pages.size(), 1);
    // A4 on its side, in millimetres.
    QCOMPARE(r.pages.first().size, QSizeF(297, 210));
    QCOMPARE(metinler(r, QStringLiteral("DukkanAdi")), QStringList{QStringLiteral("DENEME MARKET")});
    QCOMPARE(metinler(r, QStringLiteral("Tarih")), QStringList{QStringLiteral("14.12.2026")});
    // ÇAY sorts before GENEL in the Turkish alphabet.
    QCOMPARE(metinler(r, QStringLiteral("GrupAdi")), (QStringList{QStringLiteral("ÇAY"), QStringLiteral("GENEL")}));
    // The line number starts again at 1 in each group.
    QCOMPARE(metinler(r, QStringLiteral("MemoSN")), (QStringList{"1", "2", "1", "2"}));
    // Stock times purchase price: 5 × 10, 2,5 × 4, 6 × 1 and −1 × 3. A negative stock gives a
    // negative amount and lowers its group's total.
    QCOMPARE(metinler(r, QStringLiteral("MemoAlisTutar")), (QStringList{"50,00", "10,00", "6,00", "-3,00"}));
    QCOMPARE(metinler(r, QStringLiteral("MemoSatisTutar")), (QStringList{"75,00", "15,00", "12,00", "-5,00"}));
    QCOMPARE(metinler(r, QStringLiteral("GrupUrunSayisi")), (QStringList{"2 -", "2 -"}));
    // Stocks are summed with their sign: 5 + 2,5 = 7,5 and 6 − 1 = 5.
    QCOMPARE(metinler(r, QStringLiteral("GrupMiktar")), (QStringList{"7,50", "5,00"}));
    QCOMPARE(metinler(r, QStringLiteral("GrupCiro")), (QStringList{"90,00", "7,00"}));
    // Sale value less purchase value: 90 − 60 = 30 and 7 − 3 = 4.
    QCOMPARE(metinler(r, QStringLiteral("GrupKar")), (QStringList{"30,00", "4,00"}));
    // A plain sum of unit prices, not weighted by stock: 10 + 4 = 14 and 1 + 3 = 4. The amounts on
    // the next line are the weighted ones.
    QCOMPARE(metinler(r, QStringLiteral("GrupAlisFiyati")), (QStringList{"14,00", "4,00"}));
    QCOMPARE(metinler(r, QStringLiteral("GrupAlisTutari")), (QStringList{"60,00", "3,00"}));
    QCOMPARE(metinler(r, QStringLiteral("GrupSatisFiyati")), (QStringList{"21,00", "7,00"}));
    QCOMPARE(metinler(r, QStringLiteral("GrupSatisTutari")), (QStringList{"90,00", "7,00"}));
    // The grand totals add up the groups: prices 14 + 4 = 18, purchase amounts 60 + 3 = 63, sale
    // amounts 90 + 7 = 97, which leaves a profit of 97 − 63 = 34.
    QCOMPARE(metinler(r, QStringLiteral("GenelAlisFiyati")), QStringList{"18,00"});
    QCOMPARE(metinler(r, QStringLiteral("GenelAlisTutari")), QStringList{"63,00"});
    QCOMPARE(metinler(r, QStringLiteral("GenelSatisFiyati")), QStringList{"28,00"});
    QCOMPARE(metinler(r, QStringLiteral("GenelSatisTutari")), QStringList{"97,00"});
    QCOMPARE(metinler(r, QStringLiteral("GenelCiro")), QStringList{"97,00"});
    QCOMPARE(metinler(r, QStringLiteral("GenelKar")), QStringList{"34,00"});
    // The grand count prints with two decimals, unlike the "2 -" of the groups.
    QCOMPARE(metinler(r, QStringLiteral("GenelUrunSayisi")), QStringList{"4,00"});
    QCOMPARE(metinler(r, QStringLiteral("SayfaNo")), QStringList{"1"});
}

void TestEnvanterRaporu::quantityColoursAtFive()
{
    StokTestDeposu d;
    doldur(d);
    StokListesi liste(d.b());
    liste.ac();
    const RenderedReport r = EnvanterRaporu::hazirla(liste.gorunum(), *d.veri);
    // Red at 5 and below (a negative stock too), green above; the other text of the line stays empty.
    QCOMPARE(metinler(r, QStringLiteral("MemoMiktar")), (QStringList{"5", "2,5", "", "-1"}));
    // Two items share each line's quantity and exactly one of them holds text, so this list is the
    // complement of the red one above.
    QCOMPARE(metinler(r, QStringLiteral("MemoMiktarYesil")), (QStringList{"", "", "6", ""}));
    // ilk cannot give nullptr here: the comparisons above have found both texts, and a failed one
    // leaves the test.
    QCOMPARE(ilk(r, QStringLiteral("MemoMiktar"), QStringLiteral("5"))->font.color, QColor(Qt::red));
    QCOMPARE(ilk(r, QStringLiteral("MemoMiktarYesil"), QStringLiteral("6"))->font.color, QColor(0, 128, 0));
}

void TestEnvanterRaporu::aListByNameStartsAGroupAtEveryChange()
{
    StokTestDeposu d;
    const auto tl = [](qint64 lira) { return Money::fromWhole(lira); };
    d.ekle(urun("A", "ÇAY", 2, tl(1), tl(1), tl(1)));
    d.ekle(urun("B", "GENEL", 1, tl(1), tl(1), tl(1)));
    d.ekle(urun("C", "ÇAY", 2, tl(1), tl(1), tl(1)));
    StokListesi liste(d.b());
    liste.ac();
    // The list stays in name order, so ÇAY is interrupted by GENEL and gets a second header. A
    // group is a run of equal names, not all products of that name.
    const RenderedReport r = EnvanterRaporu::hazirla(liste.gorunum(), *d.veri);
    QCOMPARE(metinler(r, QStringLiteral("GrupAdi")), (QStringList{"ÇAY", "GENEL", "ÇAY"}));
    QCOMPARE(metinler(r, QStringLiteral("GenelUrunSayisi")), QStringList{"3,00"});
}

void TestEnvanterRaporu::rendersToPdf()
{
    StokTestDeposu d;
    // Numbers padded to three digits make name order equal number order. The first 60 products are
    // ÇAY and the rest GENEL, and stocks run from 0 to 8, so red and green quantities both occur.
    for (int i = 0; i < 120; ++i)
        d.ekle(urun(QStringLiteral("Ürün %1").arg(i, 3, 10, QLatin1Char('0')).toUtf8().constData(), i < 60 ? "ÇAY" : "GENEL",
                    i < 60 ? 2 : 1, Money::fromWhole(i % 9), Money::fromWhole(2), Money::fromWhole(3)));
    StokListesi liste(d.b());
    liste.ac();
    liste.tumuGrupSirasiyla();
    const RenderedReport r = EnvanterRaporu::hazirla(liste.gorunum(), *d.veri);
    QVERIFY(r.pages.size() >= 3);
    // Every page has its footer note and page number.
    for (int p = 0; p < r.pages.size(); ++p) {
        // Tested for presence only; the page number below is also compared, counting from 1.
        QVERIFY(r.pages[p].item(QStringLiteral("AltNot")));
        QCOMPARE(r.pages[p].item(QStringLiteral("SayfaNo"))->text, QString::number(p + 1));
    }
    QString hata;
    const QString pdf = d.env.filePath(QStringLiteral("envanter.pdf"));
    // On failure the text left in hata becomes the test's message.
    QVERIFY2(ReportOutput::writePdf(r, pdf, &hata), qPrintable(hata));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5).startsWith("%PDF"));
}

void TestEnvanterRaporu::groupQuantityHasTwoDecimals_data()
{
    QTest::addColumn<QStringList>("stoklar");
    QTest::addColumn<QStringList>("satirlar"); // each line's quantity, red or green
    QTest::addColumn<QString>("toplam");
    QTest::newRow("whole") << QStringList{"6"} << QStringList{"6"} << "6,00";
    QTest::newRow("one decimal") << QStringList{"2,5"} << QStringList{"2,5"} << "2,50";
    QTest::newRow("two decimals") << QStringList{"1,25"} << QStringList{"1,25"} << "1,25";
    QTest::newRow("weighed") << QStringList{"0,755"} << QStringList{"0,755"} << "0,755";
    // 0,755 + 99,245 is exactly 100, so the total falls back to two decimals although both parts
    // have three.
    QTest::newRow("weighed, summed") << QStringList{"0,755", "99,245"} << QStringList{"0,755", "99,245"} << "100,00";
    QTest::newRow("negative") << QStringList{"1", "-3"} << QStringList{"1", "-3"} << "-2,00";
    QTest::newRow("zero") << QStringList{"2", "-2"} << QStringList{"2", "-2"} << "0,00";
    // Only the total separates thousands with a dot; the line prints 1250 as it was typed.
    QTest::newRow("thousands") << QStringList{"1250"} << QStringList{"1250"} << "1.250,00";
}

// A line prints its quantity as the stock is typed ("6", "0,755"); the
// group's total prints with two decimals, as the amounts beside it, and
// keeps a third a weighed stock has.
void TestEnvanterRaporu::groupQuantityHasTwoDecimals()
{
    QFETCH(QStringList, stoklar);
    QFETCH(QStringList, satirlar);
    QFETCH(QString, toplam);
    StokTestDeposu d;
    // The index in the name keeps the lines in the order of stoklar. parse is dereferenced
    // unchecked, so a row may only hold texts it can read.
    for (int i = 0; i < stoklar.size(); ++i)
        d.ekle(urun(QStringLiteral("Ürün %1").arg(i).toUtf8().constData(), "GENEL", 1, *Money::parse(stoklar[i]),
                    Money::fromWhole(1), Money::fromWhole(2)));
    StokListesi liste(d.b());
    liste.ac();
    liste.tumuGrupSirasiyla();
    const RenderedReport r = EnvanterRaporu::hazirla(liste.gorunum(), *d.veri);
    QStringList yazilan;
    const QStringList kirmizi = metinler(r, QStringLiteral("MemoMiktar"));
    const QStringList yesil = metinler(r, QStringLiteral("MemoMiktarYesil"));
    // One of the two texts is empty on each line, so joining them gives the quantity whatever its
    // colour: "0,755" + "" and "" + "99,245" for the summed row.
    for (int i = 0; i < kirmizi.size(); ++i)
        yazilan << kirmizi[i] + yesil.value(i);
    QCOMPARE(yazilan, satirlar);
    QCOMPARE(metinler(r, QStringLiteral("GrupUrunSayisi")), QStringList{QStringLiteral("%1 -").arg(stoklar.size())});
    // All products are in GENEL, so a single group total is expected.
    QCOMPARE(metinler(r, QStringLiteral("GrupMiktar")), QStringList{toplam});
}

void TestEnvanterRaporu::stockValuesAreExact_data()
{
    // The shared rows must supply the columns adetler, fiyat, tutar and sunucuda that the test
    // fetches.
    kesinCarpimSatirlari();
}

// The stock's value at each price is the exact quantity times the price,
// rounded once, on either store.
void TestEnvanterRaporu::stockValuesAreExact()
{
    QFETCH(QStringList, adetler);
    QFETCH(QString, fiyat);
    QFETCH(QString, tutar);
    QFETCH(bool, sunucuda);
    // A missing server fails the row instead of skipping it, so the server case cannot drop out
    // unnoticed.
    if (sunucuda && !SunucuDeposu::available())
        QFAIL(qPrintable(SunucuDeposu::missingReason()));
    StokTestDeposu d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
    // The quantities are added up first and stored as the stock of one product, so the report has
    // one multiplication to round.
    Money stok;
    for (const QString &a : adetler)
        stok += *Money::parse(a);
    // Purchase and sale price are the same, so both amounts must equal tutar.
    d.ekle(urun("Tartılı", "GENEL", 1, stok, *Money::parse(fiyat), *Money::parse(fiyat)));
    StokListesi liste(d.b());
    liste.ac();
    const RenderedReport r = EnvanterRaporu::hazirla(liste.gorunum(), *d.veri);
    QCOMPARE(metinler(r, QStringLiteral("MemoAlisTutar")), QStringList{tutar});
    QCOMPARE(metinler(r, QStringLiteral("MemoSatisTutar")), QStringList{tutar});
}

VELD_TEST_WIDGETS(TestEnvanterRaporu)
#include "tst_envanterraporu.moc"
