/*
 * Renders the built-in receipt, shelf label, product label and shipping label from small in-memory
 * tables and checks texts, positions in millimetres, font sizes and page sizes. The helpers build
 * the receipt's data and run the engine with a fixed clock. Receipts are also written to PDF and
 * read back as text, and label images are decoded by a barcode reader, so pdftotext and zbarimg
 * must be installed. The last test covers the choice between a shop's own template file and the
 * built-in one.
 */
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportTemplates.h"
#include "platform/text/Money.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QProcess>
#include "support/VeldTestMain.h"

#include <QtTest>

namespace {

// Takes an amount in Turkish notation, such as "1.150,00". The parse result is dereferenced
// unchecked, so the text must be a valid amount.
QVariant money(const char *text)
{
    return QVariant::fromValue(*Money::parse(QString::fromUtf8(text)));
}

// The strings are borrowed UTF-8 pointers. They need to live only until receiptData() returns,
// because it converts them to QString and money values.
struct Line
{
    const char *name;
    double quantity;
    const char *price;
    const char *total;
};

// Long enough to need more than one line in the name column, and full of letters outside ASCII.
const QString LongName = QStringLiteral("ŞEKERSİZ ÖĞÜTÜLMÜŞ TÜRK KAHVESİ ÇİFTE KAVRULMUŞ 250 GR");

// Builds the three tables the receipt template reads: the cart lines, the shop and one row of
// ready-made footer texts. The names given to data.add() are the ones the template looks up, so
// renaming one here would cut it off from its fields.
ReportData receiptData(const QList<Line> &lines)
{
    auto cart = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("UrunSatisNo"), QStringLiteral("SatisNo"),
                                                               QStringLiteral("UrunAdi"), QStringLiteral("BirimAdedi"),
                                                               QStringLiteral("BirimSatisFiyati"), QStringLiteral("UrunSatisTutari")});
    // Line numbers count from 1, while the sale number 7000001 is the same on each line and is
    // what the receipt prints as its number.
    int no = 1;
    for (const Line &l : lines)
        cart->addRow({no++, 7000001, QString::fromUtf8(l.name), l.quantity, money(l.price), money(l.total)});
    auto shop = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("UreticiNo"), QStringLiteral("UreticiAdi"),
                                                               QStringLiteral("Notlar"), QStringLiteral("Adres")});
    shop->addRow({1, QStringLiteral("ŞİRİN BÜFE"), QStringLiteral("Bizi tercih ettiğiniz için teşekkürler"),
                  QStringLiteral("Çarşı Mah. İnönü Cad. No: 7 Ödemiş / İzmir")});
    auto header = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("Alan1"), QStringLiteral("Alan2"),
                                                                 QStringLiteral("Alan3"), QStringLiteral("Alan4"),
                                                                 QStringLiteral("Alan5")});
    // These texts are printed as given; nothing adds up the cart. They do fit the three-line
    // receipt: 25,00 + 1.150,00 + 80,50 = 1.255,50, less 5,00 is 1.250,50. The sixty-line receipt
    // carries the same row although its lines come to another sum.
    header->addRow(QVariantList{QStringLiteral("Yönetici : AYŞE"), QStringLiteral("Ödeme Türü : VERESIYE"),
                                QStringLiteral("Müşteri :Şükrü Öztürk"), QStringLiteral("İndirim : 5,00"),
                                QStringLiteral("1.250,50")});
    ReportData data;
    data.add(QStringLiteral("frxDBDatasetGeciciSatilanUrunler"), cart);
    data.add(QStringLiteral("frxDBDatasetureticiler"), shop);
    data.add(QStringLiteral("TABLO3"), header);
    return data;
}

RenderedReport receipt(const ReportData &data)
{
    ReportEngine engine(data);
    // Fixes the clock so that the printed date 14.12.2026 and time 09:05 can be compared,
    // including the leading zero of the hour.
    engine.setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
    return engine.run(ReportTemplates::builtIn(QStringLiteral(":/reports/fis.xml")));
}

// Lets pdftotext write to standard output, which is what the last "-" asks for. If the tool is
// missing or fails to start, the result is an empty string and the caller's text checks fail.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pictures of the pages for a person to look at, kept in the build tree.
void keepPicture(const RenderedPage &page, const QString &name)
{
    // Falls back to the temporary folder when the test is started without the build's environment
    // variable.
    const QString dir = qEnvironmentVariable("VELD_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/report-samples");
    QDir().mkpath(dir);
    // The results of saving are not checked, so a folder that cannot be written does not fail a
    // test.
    ReportOutput::pageImage(page, 200).save(dir + QLatin1Char('/') + name);
    RenderedReport one;
    one.pages.append(page);
    // The PDF name comes from replacing ".png", so the name must contain it; otherwise the PDF
    // would be written over the picture.
    ReportOutput::writePdf(one, dir + QLatin1Char('/') + QString(name).replace(QStringLiteral(".png"), QStringLiteral(".pdf")));
}

// A failed check returns only from this helper, not from the calling test, which records the
// failure and carries on. Callers therefore cannot rely on the item being there afterwards.
void compareRect(const RenderedItem *item, const QRectF &expected)
{
    // Must come first, since the comparison and its message both read through the pointer.
    QVERIFY(item);
    // Positions are sums of fractions such as 0.7 and 3.7, so they are compared within a millionth
    // of a millimetre instead of exactly.
    QVERIFY2(qAbs(item->rect.left() - expected.left()) < 1e-6 && qAbs(item->rect.top() - expected.top()) < 1e-6
                 && qAbs(item->rect.width() - expected.width()) < 1e-6 && qAbs(item->rect.height() - expected.height()) < 1e-6,
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(item->name).arg(item->rect.left()).arg(item->rect.top())
                            .arg(item->rect.width()).arg(item->rect.height())));
}

} // namespace

class TestBuiltInTemplates : public QObject
{
    Q_OBJECT

private slots:
    void receiptOfThreeLines()
    {
        TestEnv env;
        // The bytes made by toUtf8() are a temporary that lives to the end of this statement,
        // which is long enough because receiptData() copies the text. Storing the pointer in a
        // variable first would leave it dangling.
        const ReportData data = receiptData({{"Ayran 200 ml", 2, "12,50", "25,00"},
                                             {LongName.toUtf8().constData(), 1, "1.150,00", "1.150,00"},
                                             {"Kaşar Peyniri (kg)", 0.75, "107,34", "80,50"}});
        const RenderedReport r = receipt(data);
        QCOMPARE(r.pages.size(), 1);
        const RenderedPage &p = r.pages.first();
        // The width is that of an 80 mm roll; the height depends on the content and is checked at
        // the end.
        QCOMPARE(p.size.width(), 80.0);

        // Report title: 5 mm margins, objects at their places.
        QCOMPARE(p.item(QStringLiteral("FirmaAdi"))->text, QStringLiteral("ŞİRİN BÜFE"));
        // Rectangles are measured from the paper's corner, so they include the 5 mm margin.
        compareRect(p.item(QStringLiteral("FirmaAdi")), QRectF(6.5, 5, 67, 15));
        QCOMPARE(p.item(QStringLiteral("FirmaAdi"))->font.sizePt, 21.0);
        QCOMPARE(p.item(QStringLiteral("Tarih"))->text, QStringLiteral("14.12.2026"));
        compareRect(p.item(QStringLiteral("Tarih")), QRectF(5, 19, 21, 4));
        QCOMPARE(p.item(QStringLiteral("Saat"))->text, QStringLiteral("09:05"));
        QCOMPARE(p.item(QStringLiteral("FisNoBaslik"))->text, QStringLiteral("Fiş No :"));
        QCOMPARE(p.item(QStringLiteral("FisNo"))->text, QStringLiteral("7000001"));
        // Ends at 61 + 14 = 75 mm, exactly at the right margin of the 80 mm paper.
        compareRect(p.item(QStringLiteral("FisNo")), QRectF(61, 23, 14, 4));
        // Page header after the 25 mm title.
        compareRect(p.item(QStringLiteral("BaslikUrunAdi")), QRectF(6, 31, 25, 5));
        QCOMPARE(p.item(QStringLiteral("BaslikTutar"))->text, QStringLiteral("Tutar"));
        compareRect(p.item(QStringLiteral("BaslikCizgi")), QRectF(5, 36, 70, 0));

        // One line per cart line from 37 mm; a line's columns share its top.
        const auto names = p.itemsNamed(QStringLiteral("UrunAdi"));
        // Each list holds one item per cart line in cart order, so the same index in the four
        // lists means the same line.
        const auto quantities = p.itemsNamed(QStringLiteral("BirimAdedi"));
        const auto prices = p.itemsNamed(QStringLiteral("BirimSatisFiyati"));
        const auto totals = p.itemsNamed(QStringLiteral("UrunSatisTutari"));
        QCOMPARE(names.size(), 3);
        QCOMPARE(names[0]->text, QStringLiteral("Ayran 200 ml"));
        QCOMPARE(names[1]->text, LongName);
        QCOMPARE(names[2]->text, QStringLiteral("Kaşar Peyniri (kg)"));
        QCOMPARE(names[0]->rect.topLeft(), QPointF(6, 37));
        QCOMPARE(quantities[0]->rect.topLeft(), QPointF(50, 37));
        QCOMPARE(prices[0]->rect.topLeft(), QPointF(56, 37));
        QCOMPARE(totals[0]->rect.topLeft(), QPointF(65, 37));
        // A whole quantity prints without decimals and a weighed one with a decimal comma.
        QCOMPARE(quantities[0]->text, QStringLiteral("2"));
        QCOMPARE(quantities[2]->text, QStringLiteral("0,75"));
        QCOMPARE(prices[1]->text, QStringLiteral("1.150,00"));
        QCOMPARE(totals[2]->text, QStringLiteral("80,50"));
        // Amounts too wide for their column print smaller instead of running
        // into the next column.
        QCOMPARE(prices[0]->font.sizePt, 8.25);
        // "1.150,00" is the wide amount of the test; "12,50" in the same column keeps the full
        // 8.25 points.
        QVERIFY(prices[1]->font.sizePt < 8.25);
        QVERIFY(totals[1]->font.sizePt < 8.25);
        // The long name wraps within its 44 mm and its line grows; the next
        // line starts under it.
        QVERIFY(names[1]->lines.size() >= 2);
        // Joining the wrapped lines with blanks must give the whole name again, so no word was
        // cut, lost or split.
        QCOMPARE(names[1]->lines.join(QLatin1Char(' ')), LongName);
        // Two wrapped lines take about twice the height of one; 1.9 leaves a little room, since
        // the height need not double exactly.
        QVERIFY(names[1]->rect.height() > names[0]->rect.height() * 1.9);
        // Lines follow each other without a gap or an overlap, also after a line that has grown.
        QCOMPARE(names[1]->rect.top(), names[0]->rect.bottom());
        QCOMPARE(names[2]->rect.top(), names[1]->rect.bottom());
        // The wrapped name above pushes down the whole third line, not just its name column.
        QCOMPARE(prices[2]->rect.top(), names[2]->rect.top());

        // Footer of the lines: the header row of Tablo3.
        const double footer = names[2]->rect.bottom();
        // From here on positions are relative to the bottom of the last line, because the height
        // of the wrapped name depends on the font. Alan5 supplies this total, Alan4 the discount
        // and Alan1 to Alan3 the three text rows below.
        QCOMPARE(p.item(QStringLiteral("Toplam"))->text, QStringLiteral("1.250,50"));
        compareRect(p.item(QStringLiteral("Toplam")), QRectF(56, footer + 2, 18, 5));
        QCOMPARE(p.item(QStringLiteral("ToplamBaslik"))->text, QStringLiteral("Toplam :"));
        QCOMPARE(p.item(QStringLiteral("Indirim"))->text, QStringLiteral("İndirim : 5,00"));
        QCOMPARE(p.item(QStringLiteral("Satir1"))->text, QStringLiteral("Yönetici : AYŞE"));
        QCOMPARE(p.item(QStringLiteral("Satir2"))->text, QStringLiteral("Ödeme Türü : VERESIYE"));
        QCOMPARE(p.item(QStringLiteral("Satir3"))->text, QStringLiteral("Müşteri :Şükrü Öztürk"));
        compareRect(p.item(QStringLiteral("Satir3")), QRectF(6, footer + 15, 66, 3.7));
        // Under them the line of a sale an exchange was carried into.
        compareRect(p.item(QStringLiteral("Degisim")), QRectF(6, footer + 19, 34, 3.7));
        compareRect(p.item(QStringLiteral("Odenen")), QRectF(41, footer + 19, 33, 3.7));

        // Page footer right after the footer; the roll ends 5 mm under it.
        const double pageFooter = footer + 22.7;
        // The footer is 22.7 mm high: its last row starts at 19 mm and is 3.7 mm tall.
        QCOMPARE(p.item(QStringLiteral("DegisimNotu"))->text, QStringLiteral("BARKODSUZ VE ETİKETSİZ ÜRÜNLERDE DEĞİŞİM YAPILMAZ"));
        QCOMPARE(p.item(QStringLiteral("DegisimNotu"))->rect.top(), pageFooter);
        QCOMPARE(p.item(QStringLiteral("MaliDeger"))->text, QStringLiteral("***MALİ DEĞERİ YOKTUR***"));
        QCOMPARE(p.item(QStringLiteral("Notlar"))->text, QStringLiteral("Bizi tercih ettiğiniz için teşekkürler"));
        QCOMPARE(p.item(QStringLiteral("Adres"))->text, QStringLiteral("Çarşı Mah. İnönü Cad. No: 7 Ödemiş / İzmir"));
        QCOMPARE(p.item(QStringLiteral("UrunMarkasi"))->text, QStringLiteral("VELDKAS"));
        // The page footer takes 35 mm and the bottom margin 5 mm, so the paper is cut to the
        // content and not to a fixed length.
        QVERIFY(qAbs(p.size.height() - (pageFooter + 35 + 5)) < 1e-6);

        // The PDF carries the texts with their Turkish letters.
        const QString pdf = env.filePath(QStringLiteral("fis.pdf"));
        QString error;
        QVERIFY2(ReportOutput::writePdf(r, pdf, &error), qPrintable(error));
        const QString text = pdfText(pdf);
        // Only one word of the long name is looked for, because the name is wrapped and so does
        // not appear in the PDF text in one piece.
        for (const QString &expected : {QStringLiteral("ŞİRİN BÜFE"), QStringLiteral("Kaşar Peyniri (kg)"),
                                        QStringLiteral("ÖĞÜTÜLMÜŞ"), QStringLiteral("1.250,50"), QStringLiteral("***MALİ DEĞERİ YOKTUR***"),
                                        QStringLiteral("Müşteri :Şükrü Öztürk"), QStringLiteral("Fiş No :")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        keepPicture(p, QStringLiteral("fis-3.png"));
    }

    void receiptOfSixtyLinesIsOnePage()
    {
        QList<Line> lines;
        // Owns the bytes that the lines point to, so it has to outlive the call to receiptData().
        // Passing a temporary's pointer inside the loop would leave each line with freed memory.
        QList<QByteArray> names;
        for (int i = 1; i <= 60; ++i)
            names.append(QStringLiteral("Ürün %1 çiğ köfte ığdır").arg(i).toUtf8());
        // The names were numbered from 1 and are indexed from 0 here, so the last row prints "Ürün
        // 60".
        for (int i = 0; i < 60; ++i)
            lines.append({names[i].constData(), 1, "10,00", "10,00"});
        const RenderedReport r = receipt(receiptData(lines));
        // A receipt roll has no page breaks; the page grows with its lines.
        QCOMPARE(r.pages.size(), 1);
        const RenderedPage &p = r.pages.first();
        const auto rows = p.itemsNamed(QStringLiteral("UrunAdi"));
        QCOMPARE(rows.size(), 60);
        QCOMPARE(rows.last()->text, QStringLiteral("Ürün 60 çiğ köfte ığdır"));
        // Starts at the second row, as each one is compared with the row before it.
        for (int i = 1; i < rows.size(); ++i)
            QCOMPARE(rows[i]->rect.top(), rows[i - 1]->rect.bottom());
        // Much longer than the nominal 297 mm, and exactly as long as its content.
        QVERIFY(p.size.height() > 297);
        // This note is the topmost item of the page footer, so its top marks where that footer
        // begins.
        const double pageFooter = p.item(QStringLiteral("DegisimNotu"))->rect.top();
        // The same 22.7 mm footer as on the short receipt. QCOMPARE compares doubles with a
        // relative tolerance, so the sum need not match to the last bit.
        QCOMPARE(pageFooter, rows.last()->rect.bottom() + 22.7);
        QVERIFY(qAbs(p.size.height() - (pageFooter + 35 + 5)) < 1e-6);
        keepPicture(p, QStringLiteral("fis-60.png"));
    }

    void shelfLabel()
    {
        TestEnv env;
        auto products = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("UrunNo"), QStringLiteral("UrunAdi"),
                                                                       QStringLiteral("BirimSatisFiyati"), QStringLiteral("SeriNumarasi")});
        products->addRow({1, QStringLiteral("Ayran"), money("3,00"), QStringLiteral("8690000000012")});
        // The code must be a valid EAN-13 for the reader to accept it. Its check digit:
        // 5+0+2+4+2+4 = 17, plus 3 * (9+1+3+1+3+5) = 66, makes 83, and 7 is missing to 90.
        products->addRow({2, QStringLiteral("Çiğ Süt Tereyağı 500 g"), money("1250,5"), QStringLiteral("5901234123457")});
        // Rows count from 0, so this selects the second product. The shelf label prints just the
        // current row, unlike the product label below, which makes a page for each row.
        products->setCurrentRow(1);
        ReportData data;
        data.add(QStringLiteral("frxDBDatasetURUNLER"), products);
        const RenderedReport r = ReportEngine(data).run(ReportTemplates::builtIn(QStringLiteral(":/reports/etiket.xml")));
        QCOMPARE(r.pages.size(), 1);
        const RenderedPage &p = r.pages.first();
        // The label is upright, 38 mm wide and 100 mm high, and its name runs along the long side.
        QCOMPARE(p.size, QSizeF(38, 100));
        // Positions from the printable area's corner, 1 mm in.
        compareRect(p.item(QStringLiteral("dsBarkodSTOKADI")), QRectF(2, 1.7, 15, 96));
        compareRect(p.item(QStringLiteral("dsBarkodFIYAT")), QRectF(17, 15, 14, 33));
        compareRect(p.item(QStringLiteral("BarCode1")), QRectF(17.1, 55, 14.1, 35.4));
        compareRect(p.item(QStringLiteral("Picture1")), QRectF(19.1, 6, 25, 7));
        QCOMPARE(p.item(QStringLiteral("dsBarkodSTOKADI"))->text, QStringLiteral("Çiğ Süt Tereyağı 500 g"));
        // The name is turned by 90 degrees, so its line length is the 96 mm height of the
        // rectangle and not the 15 mm width.
        QCOMPARE(p.item(QStringLiteral("dsBarkodSTOKADI"))->rotation, 90);
        QCOMPARE(p.item(QStringLiteral("dsBarkodSTOKADI"))->font.bold, true);
        // The template gives sizes in pixels at 96 per inch and fonts are measured in points at 72
        // per inch, hence the factor 0.75: 29 pixels are 21.75 points.
        QCOMPARE(p.item(QStringLiteral("dsBarkodSTOKADI"))->font.sizePt, 29 * 0.75);
        // The input was "1250,5"; printing adds the thousands point and the second decimal.
        QCOMPARE(p.item(QStringLiteral("dsBarkodFIYAT"))->text, QStringLiteral("1.250,50"));
        // 48 px high digits; a price too long for the 33 mm prints smaller, whole.
        QVERIFY(p.item(QStringLiteral("dsBarkodFIYAT"))->font.sizePt < 48 * 0.75);
        // The full size would be 48 * 0.75 = 36 points. The lower bound makes sure that the price
        // shrinks only as far as needed and stays readable.
        QVERIFY(p.item(QStringLiteral("dsBarkodFIYAT"))->font.sizePt > 20);
        QCOMPARE(p.item(QStringLiteral("BarCode1"))->text, QStringLiteral("5901234123457"));
        QCOMPARE(p.item(QStringLiteral("BarCode1"))->barcodeType, BarcodeType::Ean13);
        // The picture's place is part of the layout even though nothing fills it here.
        QVERIFY(p.item(QStringLiteral("Picture1"))->picture.isNull());

        // The drawn label's code reads back.
        const QString png = env.filePath(QStringLiteral("etiket.png"));
        QVERIFY(ReportOutput::pageImage(p, 300).save(png));
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
        // Fails when zbarimg is not installed or does not finish within 30 seconds.
        QVERIFY(zbar.waitForFinished(30000));
        // zbarimg prints the symbology, a colon and the data followed by a line break, which
        // trimmed() removes. The prefix proves the code type as well as the digits.
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral("EAN-13:5901234123457"));
        keepPicture(p, QStringLiteral("etiket.png"));
    }

    void productLabelOnePerProduct()
    {
        // No current row is chosen here, since this template walks through the whole table.
        auto products = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("UrunAdi"), QStringLiteral("BirimSatisFiyati"),
                                                                       QStringLiteral("SeriNumarasi")});
        products->addRow({QStringLiteral("Ayran"), money("3"), QStringLiteral("70000001")});
        products->addRow({QStringLiteral("Şalgam Suyu"), money("1250,5"), QStringLiteral("70000002")});
        ReportData data;
        data.add(QStringLiteral("frxDBDatasetURUNLER"), products);
        const RenderedReport r = ReportEngine(data).run(ReportTemplates::builtIn(QStringLiteral(":/reports/barkod.xml")));
        // One page per product, in table order, so pages[1] belongs to the second product.
        QCOMPARE(r.pages.size(), 2);
        QCOMPARE(r.pages[1].size, QSizeF(78, 38));
        QCOMPARE(r.pages[1].item(QStringLiteral("UrunAdi"))->text, QStringLiteral("Şalgam Suyu"));
        QCOMPARE(r.pages[1].item(QStringLiteral("Fiyat"))->text, QStringLiteral("1.250,50"));
        QCOMPARE(r.pages[1].item(QStringLiteral("BarCode1"))->text, QStringLiteral("70000002"));
        // An eight-digit shop code is drawn as Code 128, while the 13-digit code on the shelf
        // label became EAN-13.
        QCOMPARE(r.pages[1].item(QStringLiteral("BarCode1"))->barcodeType, BarcodeType::Code128);
        // The name along the top, the code on the left and a large price on
        // its right; positions from the printable area's corner, 3.3 mm in.
        const RenderedPage &p = r.pages[1];
        compareRect(p.item(QStringLiteral("UrunAdi")), QRectF(5.3, 3.3, 68, 12));
        compareRect(p.item(QStringLiteral("BarCode1")), QRectF(11.3, 15.3, 20.9, 14.9));
        compareRect(p.item(QStringLiteral("Fiyat")), QRectF(35.3, 13.3, 41, 14));
        QCOMPARE(p.item(QStringLiteral("UrunAdi"))->font.sizePt, 13 * 0.75);
        QCOMPARE(p.item(QStringLiteral("UrunAdi"))->font.bold, true);
        // 36 px high digits; a price too long for the 41 mm prints smaller, whole.
        QCOMPARE(r.pages[0].item(QStringLiteral("Fiyat"))->font.sizePt, 36 * 0.75);
        // Equality is allowed here because the long price may just fit the 41 mm, depending on the
        // font. The short price on the first page has to keep the full 27 points.
        QVERIFY(p.item(QStringLiteral("Fiyat"))->font.sizePt <= 36 * 0.75);
        QVERIFY(p.item(QStringLiteral("Fiyat"))->font.sizePt > 20);
        QCOMPARE(p.item(QStringLiteral("Fiyat"))->font.bold, true);
        // The digits are printed with the bars, so the code can be typed in by hand.
        QVERIFY(p.item(QStringLiteral("BarCode1"))->showText);

        // The drawn label's code reads back.
        TestEnv env;
        const QString png = env.filePath(QStringLiteral("barkod.png"));
        QVERIFY(ReportOutput::pageImage(p, 300).save(png));
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
        QVERIFY(zbar.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral("CODE-128:70000002"));
        keepPicture(p, QStringLiteral("barkod.png"));
    }

    // The shipping label prints a quantity with two decimals, a weighed
    // one with its grams, whichever type the cart's column reads as.
    void shippingLabelQuantity_data()
    {
        // The column is a QVariant so that one table can hold both plain doubles and Money values.
        QTest::addColumn<QVariant>("quantity");
        QTest::addColumn<QString>("printed");
        // At least two decimals are printed and a third only when it is needed: 1.0 gives "1,00"
        // and 0.755 gives "0,755".
        QTest::newRow("whole") << QVariant(1.0) << "1,00";
        QTest::newRow("one decimal") << QVariant(2.5) << "2,50";
        QTest::newRow("two decimals") << QVariant(1.25) << "1,25";
        QTest::newRow("weighed") << QVariant(0.755) << "0,755";
        QTest::newRow("weighed, kept exact") << money("0,755") << "0,755";
        QTest::newRow("negative") << QVariant(-2.0) << "-2,00";
        QTest::newRow("zero") << QVariant(0.0) << "0,00";
        // Quantities carry no thousands point, unlike prices, where the same number prints as
        // "1.250,00".
        QTest::newRow("no thousands") << QVariant(1250.0) << "1250,00";
    }
    void shippingLabelQuantity()
    {
        QFETCH(QVariant, quantity);
        QFETCH(QString, printed);
        auto cart = std::make_shared<MemoryDataSource>(
            QStringList{QStringLiteral("UrunAdi"), QStringLiteral("barkod"), QStringLiteral("BirimAdedi")});
        // The same variant goes into the cart unconverted, so the template sees the type the row
        // was written with.
        cart->addRow({QStringLiteral("ELMA"), QStringLiteral("5901234123457"), quantity});
        ReportData data;
        data.add(QStringLiteral("frxDBDatasetGeciciSatilanUrunler"), cart);
        const RenderedReport r = ReportEngine(data).run(ReportTemplates::builtIn(QStringLiteral(":/reports/kargo80mm.xml")));
        QCOMPARE(r.pages.size(), 1);
        const RenderedItem *line = r.pages.first().item(QStringLiteral("BirimAdedi"));
        // Ends the test before the text is read if the template has no such item.
        QVERIFY(line);
        QCOMPARE(line->text, printed);
    }

    void shopTemplateFile_data()
    {
        // Empty content means that no file is created, and an empty problemStart that no problem
        // may be reported. The report name tells which template was taken: "frxReportFisim" is the
        // built-in one.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("problemStart");
        QTest::newRow("empty setting: built-in") << "" << QByteArray() << "frxReportFisim" << "";
        QTest::newRow("shop's own file") << "benim fişim.fr3" << QByteArray("<report name='kendi'><page width='58' height='100'/></report>")
                                         << "kendi" << "";
        QTest::newRow("missing") << "yok.fr3" << QByteArray() << "frxReportFisim" << "Tasarım dosyası bulunamadı: yok.fr3";
        // Well-formed XML whose root element is not a report, so it must be turned down for its
        // structure and not for its syntax.
        QTest::newRow("not ours") << "eski.fr3" << QByteArray("<?xml version=\"1.0\"?><TfrxReport/>") << "frxReportFisim"
                                  << "Tasarım dosyası okunamadı: eski.fr3";
        // Such names are refused for their form, with a message of their own, before it matters
        // whether a file exists there.
        QTest::newRow("a folder in the name") << "../fis.fr3" << QByteArray() << "frxReportFisim" << "Tasarım dosyasının adı geçersiz";
        QTest::newRow("absolute path") << "/etc/passwd" << QByteArray() << "frxReportFisim" << "Tasarım dosyasının adı geçersiz";
        // Wraps a text in an otherwise valid template, so a refusal can only come from the text or
        // its format. The text goes into the XML as it is, so a "<" has to be given as &lt;. When
        // the template is accepted, the report is named "bozuk".
        const auto metinli = [](const QByteArray &metin, const QByteArray &bicim = QByteArray()) {
            return QByteArray("<report name='bozuk'><page width='58' height='100'><band type='MasterData' dataset='d' "
                              "height='5'><text left='0' top='0' width='10' height='5'")
                + (bicim.isEmpty() ? QByteArray() : " format='" + bicim + "'") + ">" + metin
                + "</text></band></page></report>";
        };
        // Nesting this deep could exhaust the stack of a recursive parser, so it has to be refused
        // while the template is loaded.
        QTest::newRow("30,000 nested brackets") << "derin.fr3" << metinli("[" + QByteArray(30000, '(') + "1" + QByteArray(30000, ')') + "]")
                                                << "frxReportFisim" << "Tasarım dosyası okunamadı: derin.fr3";
        QTest::newRow("SUM inside SUM") << "toplam.fr3"
                                        << metinli("[SUM(SUM(&lt;d.\"Tutar\"&gt;, MasterData1), MasterData1)]")
                                        << "frxReportFisim" << "Tasarım dosyası okunamadı: toplam.fr3";
        QTest::newRow("format of 2147483647 wide") << "genis.fr3" << metinli("[1]", "%2147483647n") << "frxReportFisim"
                                                   << "Tasarım dosyası okunamadı: genis.fr3";
        // Replacing each of the 2500 plus signs by "+1" gives 5000 characters after the leading 1.
        // The expression is flat, so its length is what is refused here and not its depth.
        QTest::newRow("an expression of 5000 characters") << "uzun.fr3" << metinli("[1" + QByteArray(2500, '+').replace("+", "+1") + "]")
                                                          << "frxReportFisim" << "Tasarım dosyası okunamadı: uzun.fr3";
        // The counterpart to the deep nesting above: 60 levels must still load, which keeps the
        // limit from being drawn too tightly.
        QTest::newRow("a bracket as deep as allowed") << "sinirda.fr3"
                                                      << metinli("[" + QByteArray(60, '(') + "1" + QByteArray(60, ')') + "]")
                                                      << "bozuk" << "";
    }

    void shopTemplateFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, expectedName);
        QFETCH(QString, problemStart);
        TestEnv env;
        if (!content.isEmpty()) {
            // The file object ends with this block, which flushes and closes it before the
            // template is read below.
            QFile f(env.filePath(fileName));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // The second argument names the built-in template to fall back on when the shop's file
        // cannot be used.
        const auto c = ReportTemplates::shopTemplate(fileName, QStringLiteral(":/reports/fis.xml"));
        QCOMPARE(c.report.name, expectedName);
        // Without an expected problem the message must be empty; otherwise its beginning has to
        // match, which includes the file name where the row gives one.
        QVERIFY2(problemStart.isEmpty() ? c.problem.isEmpty() : c.problem.startsWith(problemStart), qPrintable(c.problem));
        // Each refusal must also tell the user that the built-in design is used instead.
        if (!problemStart.isEmpty())
            QVERIFY(c.problem.endsWith(QStringLiteral("Programın kendi tasarımı kullanılacak.")));
    }
};

VELD_TEST(TestBuiltInTemplates)
#include "tst_builtintemplates.moc"
