/*
 * Tests how report templates become printed pages: value formats, expressions, datasets, bands,
 * sums, page breaks, pictures and fonts, along with the parsing of templates and its limits. Most
 * slots follow one path: rows go into a MemoryDataSource, the source goes into ReportData under a
 * name, parse() turns a small XML text into a template, and ReportEngine lays it out. The results
 * are then looked up by object name on the rendered pages. Expected texts use the Turkish style,
 * with a decimal comma and dots between thousands.
 */
#include "platform/report/PagedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportTemplate.h"
#include "platform/text/Money.h"
#include "support/TestEnv.h"

#include "support/VeldTestMain.h"

#include <QtTest>

namespace {

// Three rows in two groups, with rows of the same group next to each other. Money counts 10,000
// units to one, so the amounts are 5,00, 12,50 and 7,50. Several expected sums and expressions
// below depend on these values.
std::shared_ptr<MemoryDataSource> products()
{
    auto s = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("Grup"), QStringLiteral("UrunAdi"),
                                                            QStringLiteral("Adet"), QStringLiteral("Tutar")});
    s->addRow({QStringLiteral("İÇECEK"), QStringLiteral("Ayran"), 2, QVariant::fromValue(Money::fromUnits(50000))});
    s->addRow({QStringLiteral("İÇECEK"), QStringLiteral("Şalgam"), 1, QVariant::fromValue(Money::fromUnits(125000))});
    s->addRow({QStringLiteral("GIDA"), QStringLiteral("Simit"), 3, QVariant::fromValue(Money::fromUnits(75000))});
    return s;
}

// Parses a template that the test itself supplies. The function returns a value, so QVERIFY, which
// returns without one, cannot be used here. A parse error stops the whole program with the
// parser's message.
ReportTemplate parse(const QByteArray &xml)
{
    QString error;
    const auto t = ReportTemplate::fromXml(xml, &error);
    if (!t)
        qFatal("template does not parse: %s", qPrintable(error));
    return *t;
}

// Collects the texts of the items with one name on a page. An object in a data band is printed
// once per row, so one name can give several entries, and a name not on the page gives an empty
// list.
QStringList texts(const RenderedPage &page, const QString &name)
{
    QStringList out;
    for (const RenderedItem *i : page.itemsNamed(name))
        out.append(i->text);
    return out;
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    // The rows cover the value types a dataset can deliver here: money, doubles, integers, text
    // and null. Formats starting with a percent sign come first, then pictures such as #,##0.00.
    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // Takes the amount in units of a ten-thousandth, so 12505000 becomes 1250,50.
        const auto money = [](qint64 units) { return QVariant::fromValue(Money::fromUnits(units)); };
        QTest::newRow("money thousands") << money(12505000) << "%2.2n" << "1.250,50";
        QTest::newRow("double thousands") << QVariant(1250.5) << "%2.2n" << "1.250,50";
        // Text that reads as an amount is formatted like a number. Other text passes through
        // unchanged, as in the next row, so a caption may share a format with amounts.
        QTest::newRow("amount text") << QVariant(QStringLiteral("1.250,50")) << "%2.2n" << "1.250,50";
        QTest::newRow("plain text stays") << QVariant(QStringLiteral("Ödeme Türü : NAKIT")) << "%2.2n" << "Ödeme Türü : NAKIT";
        QTest::newRow("fixed, no thousands") << money(12505000) << "%2.2f" << "1250,50";
        QTest::newRow("millions") << money(12345678900) << "%2.2n" << "1.234.567,89";
        QTest::newRow("negative") << money(-12505000) << "%2.2n" << "-1.250,50";
        // 50 units are 0,005, exactly half of the last printed place, and the result is 0,01.
        QTest::newRow("half kuruş away from zero") << money(50) << "%2.2n" << "0,01";
        QTest::newRow("integer") << QVariant(7) << "%2.2n" << "7,00";
        QTest::newRow("null prints nothing") << QVariant() << "%2.2n" << "";
        QTest::newRow("no format: quantity") << QVariant(0.5) << "" << "0,5";
        // Without a format, trailing zeros are dropped: 12,5 and not 12,50.
        QTest::newRow("no format: money") << money(125000) << "" << "12,5";
        QTest::newRow("unknown format") << QVariant(3) << "%x" << "3";
        // The quantity picture: two decimals at least, a third or fourth
        // where the value has one, never rounded away.
        QTest::newRow("picture: whole") << money(10000) << "#,##0.00##" << "1,00";
        QTest::newRow("picture: one decimal") << money(25000) << "#,##0.00##" << "2,50";
        QTest::newRow("picture: two decimals") << money(12500) << "#,##0.00##" << "1,25";
        // 7550 units are 0,755. The two 0 places of the picture are always printed, and the #
        // places only where the value has a digit for them.
        QTest::newRow("picture: weighed") << money(7550) << "#,##0.00##" << "0,755";
        QTest::newRow("picture: four decimals") << money(992455) << "#,##0.00##" << "99,2455";
        QTest::newRow("picture: zero") << money(0) << "#,##0.00##" << "0,00";
        QTest::newRow("picture: negative") << money(-20000) << "#,##0.00##" << "-2,00";
        QTest::newRow("picture: thousands") << money(12500000) << "#,##0.00##" << "1.250,00";
        QTest::newRow("picture: no grouping") << money(12500000) << "0.00##" << "1250,00";
        // The picture allows three decimals, so 99,2455 is rounded to 99,246.
        QTest::newRow("picture: three at most") << money(992455) << "0.00#" << "99,246";
        // A picture without decimals rounds to a whole number, and the half in 2,5 goes up to 3.
        QTest::newRow("picture: whole only") << money(25000) << "#,##0" << "3";
        // Money has four decimals. A picture that demands five is filled up with zeros.
        QTest::newRow("picture: more zeros than kept") << money(7550) << "0.00000" << "0,75500";
        QTest::newRow("picture: double") << QVariant(0.755) << "#,##0.00##" << "0,755";
        QTest::newRow("picture: double whole") << QVariant(7) << "#,##0.00##" << "7,00";
        // A double can have more digits than the picture, so it is rounded to the last allowed
        // place: 1234.56789 becomes 1.234,5679.
        QTest::newRow("picture: double rounded") << QVariant(1234.56789) << "#,##0.00##" << "1.234,5679";
        QTest::newRow("picture: double negative") << QVariant(-2.0) << "0.00##" << "-2,00";
        QTest::newRow("picture: amount text") << QVariant(QStringLiteral("2,5")) << "#,##0.00##" << "2,50";
        QTest::newRow("picture: plain text stays") << QVariant(QStringLiteral("yok")) << "#,##0.00##" << "yok";
        QTest::newRow("picture: null") << QVariant() << "#,##0.00##" << "";
    }

    void formats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // The variant is first turned into a ReportValue, the same type that the width test builds
        // directly from money, so both tests go through the same formatting function.
        QCOMPARE(formatReportValue(ReportValue::fromVariant(value), format), expected);
    }

    // Expected texts use the first row of products(): Ayran, 2 pieces, 5,00. Field and dataset
    // names are found in any case.
    void expressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field, any case") << "[urunler.\"URUNADI\"]" << "Ayran";
        QTest::newRow("dataset any case") << "[URUNLER.\"UrunAdi\"]" << "Ayran";
        QTest::newRow("literal around") << "Ürün: [Urunler.\"UrunAdi\"]!" << "Ürün: Ayran!";
        // 5,00 * 2 + 0,1 gives 10,1 without the rounding noise that binary fractions could add.
        QTest::newRow("arithmetic exact") << "[Urunler.\"Tutar\" * Urunler.\"Adet\" + 0.1]" << "10,1";
        QTest::newRow("parentheses") << "[(1 + 2) * 3]" << "9";
        QTest::newRow("division") << "[Urunler.\"Adet\" / 4]" << "0,5";
        // What cannot be evaluated is printed as it was written, brackets included. An error in a
        // template is thus visible on paper instead of leaving a blank.
        QTest::newRow("unknown field stays") << "[Urunler.\"Yok\"]" << "[Urunler.\"Yok\"]";
        QTest::newRow("unknown dataset stays") << "[Yok.\"UrunAdi\"]" << "[Yok.\"UrunAdi\"]";
        QTest::newRow("broken expression stays") << "[Urunler.\"UrunAdi\" +]" << "[Urunler.\"UrunAdi\" +]";
        QTest::newRow("unclosed bracket stays") << "a [b" << "a [b";
        QTest::newRow("date and time") << "[Date] [Time]" << "14.12.2026 09:05";
        // Division by zero counts as not evaluable, so the expression itself is printed and no
        // infinity or zero.
        QTest::newRow("division by zero stays") << "[1/0]" << "[1/0]";
    }

    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        ReportData data;
        data.add(QStringLiteral("Urunler"), products());
        const QByteArray xml = "<report><page width='100' height='50' margins='0'>"
                               "<text name='t' left='0' top='0' width='90' height='5'/></page></report>";
        ReportTemplate t = parse(xml);
        // The text is set on the parsed object and not written into the XML, so the quotes and
        // brackets of the test rows need no escaping.
        t.pages[0].objects[0].text = text;
        ReportEngine engine(data);
        // The clock has 30 seconds, but the expected time is 09:05, so [Time] prints hours and
        // minutes only.
        engine.setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30)));
        const RenderedReport r = engine.run(t);
        // The object lies directly on the page and not in a band, yet its expressions see the
        // dataset's first row.
        QCOMPARE(r.pages.at(0).item(QStringLiteral("t"))->text, expected);
    }

    // Datasets are looked up in two levels. A window's own sources hide those of the same name in
    // the data module behind it, and other names fall through to the module.
    void windowNamesComeFirst()
    {
        auto module = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("Ad")});
        module->addRow(QVariantList{QStringLiteral("modül")});
        auto own = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("Ad")});
        own->addRow(QVariantList{QStringLiteral("pencere")});
        ReportData dataModule;
        dataModule.add(QStringLiteral("frxDBDatasetGeciciSatilanUrunler"), module);
        dataModule.add(QStringLiteral("TABLO3"), module);
        // The window gets a pointer to the data module, which is declared before it and so
        // outlives it.
        ReportData window(&dataModule);
        window.add(QStringLiteral("frxDBDatasetGeciciSatilanUrunler"), own);
        // The name is given in lower case to show that the lookup ignores case. The window's own
        // source wins over the module's.
        QCOMPARE(window.find(QStringLiteral("frxdbdatasetgecicisatilanurunler")), own.get());
        QCOMPARE(window.find(QStringLiteral("TABLO3")), module.get());
        // A name unknown on both levels gives null, so callers have to test the result.
        QCOMPARE(window.find(QStringLiteral("YEDEK_1")), nullptr);
    }

    void bandsGroupsAndSums()
    {
        ReportData data;
        data.add(QStringLiteral("Urunler"), products());
        // The condition attribute is in single quotes because the field name inside it needs
        // double ones. The angle brackets around fields in SUM are written as entities, since a
        // bare < would start a tag.
        const ReportTemplate t = parse(R"(<report><page width="100" height="200" margins="10" endless="1">
            <band type="ReportTitle" height="10"><text name="title" left="0" top="0" width="80" height="10">SATIŞLAR</text></band>
            <band type="MasterHeader" height="5"><text name="mh" left="0" top="0" width="80" height="5">Ürün</text></band>
            <band type="GroupHeader" height="5" condition='Urunler."Grup"'><text name="gh" left="0" top="0" width="80" height="5">[Urunler."Grup"]</text></band>
            <band type="MasterData" name="MasterData1" dataset="Urunler" height="5">
              <text name="line" left="0" top="0" width="80" height="5">[Line]/[Line#] [Urunler."UrunAdi"]</text></band>
            <band type="GroupFooter" height="5"><text name="gf" left="0" top="0" width="80" height="5" format="%2.2n">[SUM(&lt;Urunler."Tutar"&gt;, MasterData1)]</text></band>
            <band type="MasterFooter" height="5"><text name="mf" left="0" top="0" width="80" height="5" format="%2.2n">[SUM(&lt;Urunler."Tutar"&gt; * &lt;Urunler."Adet"&gt;, MasterData1)]</text></band>
            <band type="PageFooter" height="6"><text name="pf" left="0" top="0" width="80" height="5">[Page#]/[TotalPages#]</text></band>
            </page></report>)");
        const RenderedReport r = ReportEngine(data).run(t);
        QCOMPARE(r.pages.size(), 1);
        const RenderedPage &p = r.pages.at(0);
        // Each change of the condition's value prints one header. Three rows in two groups give
        // two headers.
        QCOMPARE(texts(p, QStringLiteral("gh")), (QStringList{QStringLiteral("İÇECEK"), QStringLiteral("GIDA")}));
        // The first number restarts with each group and the second runs on through the data. Simit
        // is the first of its group and the third overall, hence 1/3.
        QCOMPARE(texts(p, QStringLiteral("line")),
                 (QStringList{QStringLiteral("1/1 Ayran"), QStringLiteral("2/2 Şalgam"), QStringLiteral("1/3 Simit")}));
        // A SUM in a group footer covers the rows of its own group: 5,00 + 12,50 = 17,50, then
        // 7,50 alone.
        QCOMPARE(texts(p, QStringLiteral("gf")), (QStringList{QStringLiteral("17,50"), QStringLiteral("7,50")}));
        // The product is formed row by row before adding: 5,00 * 2 + 12,50 * 1 + 7,50 * 3 = 45,00.
        // Multiplying the two totals would give a different result.
        QCOMPARE(texts(p, QStringLiteral("mf")), QStringList{QStringLiteral("45,00")});
        QCOMPARE(texts(p, QStringLiteral("pf")), QStringList{QStringLiteral("1/1")});
        // Bands follow each other from the top margin; the endless page ends
        // with its content and the bottom margin: 10 + 10 + 5 + 2*5 + 3*5 + 2*5 + 5 + 6 + 10.
        QCOMPARE(p.item(QStringLiteral("title"))->rect.top(), 10.0);
        QCOMPARE(p.item(QStringLiteral("mh"))->rect.top(), 20.0);
        QCOMPARE(p.itemsNamed(QStringLiteral("gh")).at(0)->rect.top(), 25.0);
        QCOMPARE(p.itemsNamed(QStringLiteral("line")).at(0)->rect.top(), 30.0);
        QCOMPARE(p.itemsNamed(QStringLiteral("gf")).at(0)->rect.top(), 40.0);
        // The second group takes 45 to 60 and the master footer 60 to 65. On an endless page the
        // footer follows directly, without being pushed to the bottom of the paper.
        QCOMPARE(p.item(QStringLiteral("pf"))->rect.top(), 65.0);
        QCOMPARE(p.size, QSizeF(100, 81));
    }

    // A total is the sum of the rows it stands under, each as printed: three
    // rows of 2,4950 print 2,50 and total 7,50 (the exact 7,485 would print
    // 7,49). Money, a product of two amounts (a double) and an amount read
    // from a text alike; without a format a SUM stays exact.
    void sumsAddTheRowsAsPrinted_data()
    {
        QTest::addColumn<QString>("ifade");
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("toplam");
        QTest::newRow("money, %2.2n") << "<d.\"Tutar\">" << "%2.2n" << "2,50" << "7,50";
        QTest::newRow("money, %2.2f") << "<d.\"Tutar\">" << "%2.2f" << "2,50" << "7,50";
        // With no decimals each row prints 2, so the total is 6, although the exact 7,485 would
        // print as 7.
        QTest::newRow("money, whole lira") << "<d.\"Tutar\">" << "%.0n" << "2" << "6";
        // With four decimals nothing is lost in a row, so the printed total equals the exact one.
        QTest::newRow("money, every decimal") << "<d.\"Tutar\">" << "%2.4n" << "2,4950" << "7,4850";
        QTest::newRow("money, no format") << "<d.\"Tutar\">" << "" << "2,495" << "7,485";
        QTest::newRow("amount times amount") << "<d.\"Tutar\"> * <d.\"Bir\">" << "%2.2n" << "2,50" << "7,50";
        QTest::newRow("amount as text") << "<d.\"Metin\">" << "%2.2n" << "2,50" << "7,50";
        QTest::newRow("negative rows") << "-<d.\"Tutar\">" << "%2.2n" << "-2,50" << "-7,50";
        // The optional places keep the third decimal, so each row counts as 2,495 and the total
        // stays 7,485. With the picture in the next row the rows round to 2,50 first.
        QTest::newRow("quantity picture") << "<d.\"Tutar\">" << "#,##0.00##" << "2,495" << "7,485";
        QTest::newRow("picture of two decimals") << "<d.\"Tutar\">" << "#,##0.00" << "2,50" << "7,50";
        QTest::newRow("picture, amount times amount") << "<d.\"Tutar\"> * <d.\"Bir\">" << "0.00" << "2,50" << "7,50";
    }
    void sumsAddTheRowsAsPrinted()
    {
        QFETCH(QString, ifade);
        QFETCH(QString, bicim);
        QFETCH(QString, satir);
        QFETCH(QString, toplam);
        auto rows = std::make_shared<MemoryDataSource>(
            QStringList{QStringLiteral("Tutar"), QStringLiteral("Bir"), QStringLiteral("Metin")});
        for (int i = 0; i < 3; ++i)
            rows->addRow({QVariant::fromValue(Money::fromUnits(24950)), QVariant::fromValue(Money::fromWhole(1)),
                          QStringLiteral("2,4950")});
        ReportData data;
        data.add(QStringLiteral("d"), rows);
        // For a row without a format the attribute is left out entirely, which is the case where a
        // SUM stays exact.
        const QString bicimi = bicim.isEmpty() ? QString() : QStringLiteral(" format=\"%1\"").arg(bicim);
        QString kacis = ifade;
        // The expression becomes part of an XML text, so its angle brackets have to be escaped.
        // The double quotes may stay, since it is element text and not an attribute.
        kacis.replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
        // Both values go into one arg() call, which replaces the markers in a single pass. With
        // two chained calls, the %2 in an inserted format such as %2.2n would be taken for the
        // second marker.
        const ReportTemplate t = parse(QStringLiteral(R"(<report><page width="100" height="200" margins="10" endless="1">
            <band type="MasterData" name="MasterData1" dataset="d" height="5">
              <text name="row" left="0" top="0" width="80" height="5"%1>[%2]</text></band>
            <band type="MasterFooter" height="5"><text name="sum" left="0" top="0" width="80" height="5"%1>[SUM(%2, MasterData1)]</text></band>
            </page></report>)").arg(bicimi, kacis).toUtf8());
        const RenderedReport r = ReportEngine(data).run(t);
        // Checked before the texts, and the warnings are printed on failure, so a problem in the
        // template shows up as such and not as a puzzling difference in a number.
        QVERIFY2(r.warnings.isEmpty(), qPrintable(r.warnings.join(QLatin1Char('\n'))));
        const RenderedPage &p = r.pages.at(0);
        // Row and total share the same format string, and the rows hold equal values, so one
        // expected text stands for the three printed rows.
        QCOMPARE(texts(p, QStringLiteral("row")), QStringList(3, satir));
        QCOMPARE(texts(p, QStringLiteral("sum")), QStringList{toplam});
    }

    void pagesBreakAndNumber()
    {
        auto rows = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("No")});
        for (int i = 1; i <= 25; ++i)
            rows->addRow(QVariantList{i});
        ReportData data;
        data.add(QStringLiteral("ds"), rows);
        // 100 mm page, 10 mm margins, 10 mm header and footer: 6 lines of 10 mm per page.
        const ReportTemplate t = parse(R"(<report><page width="50" height="100" margins="10">
            <band type="PageHeader" height="10"><text name="ph" left="0" top="0" width="30" height="10">başlık</text></band>
            <band type="MasterData" dataset="ds" height="10"><text name="row" left="0" top="0" width="30" height="10">[ds."No"]</text></band>
            <band type="PageFooter" height="10"><text name="pf" left="0" top="0" width="30" height="10">[Page]/[TotalPages#]</text></band>
            </page></report>)");
        const RenderedReport r = ReportEngine(data).run(t);
        // Four full pages take 24 of the 25 rows, and the last row needs a fifth page.
        QCOMPARE(r.pages.size(), 5);
        for (int i = 0; i < 5; ++i) {
            const RenderedPage &p = r.pages.at(i);
            QCOMPARE(p.size, QSizeF(50, 100));
            QCOMPARE(p.item(QStringLiteral("ph"))->rect.top(), 10.0);
            // On a page of fixed height the footer stands at the bottom, 100 - 10 - 10 = 80, even
            // on the last page, which has a single row.
            QCOMPARE(p.item(QStringLiteral("pf"))->rect.top(), 80.0);
            // The total has to be right on the first page too, although it is known only when the
            // last row has been placed.
            QCOMPARE(p.item(QStringLiteral("pf"))->text, QStringLiteral("%1/5").arg(i + 1));
        }
        QCOMPARE(texts(r.pages.at(0), QStringLiteral("row")).size(), 6);
        QCOMPARE(texts(r.pages.at(1), QStringLiteral("row")).first(), QStringLiteral("7"));
        QCOMPARE(texts(r.pages.at(4), QStringLiteral("row")), QStringList{QStringLiteral("25")});
    }

    // Pages handed out one at a time are the pages of the whole run; a sink
    // can stop the pass, and a paged report gives any page asked for in any
    // order (a preview paging back and jumping).
    void pagesComeOneAtATime()
    {
        auto rows = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("No")});
        for (int i = 1; i <= 100; ++i)
            rows->addRow(QVariantList{i});
        ReportData data;
        data.add(QStringLiteral("ds"), rows);
        const ReportTemplate t = parse(R"(<report><page width="50" height="100" margins="10">
            <band type="MasterData" dataset="ds" height="10"><text name="row" left="0" top="0" width="30" height="10">[ds."No"]</text></band>
            <band type="PageFooter" height="10"><text name="pf" left="0" top="0" width="30" height="10">[Page]/[TotalPages#]</text></band>
            </page></report>)");
        // Reduces a page to its texts in item order, so that pages from three different sources
        // can be compared as strings.
        const auto sayfaMetni = [](const RenderedPage &p) {
            QStringList out;
            for (const RenderedItem &i : p.items)
                out << i.text;
            return out.join(QLatin1Char(' '));
        };
        // The same time goes to the engine and to the paged report, so the clock cannot make their
        // pages differ.
        const QDateTime an(QDate(2026, 3, 10), QTime(12, 0));
        ReportEngine engine(data);
        engine.setNow(an);
        const RenderedReport whole = engine.run(t);
        // Without a header band, 100 - 20 - 10 = 70 is left for rows of 10. Fourteen pages take 98
        // rows, and the fifteenth holds 99 and 100.
        QCOMPARE(whole.pages.size(), 15); // 7 rows a page
        QCOMPARE(sayfaMetni(whole.pages.at(14)), QStringLiteral("99 100 15/15"));

        QStringList streamed;
        // The sink returns false on its third page, which ends the pass. The page on which it
        // stops is included in the returned count of 3.
        QCOMPARE(engine.stream(t, [&](RenderedPage &&p) {
            streamed << sayfaMetni(p);
            return streamed.size() < 3;
        }), 3);
        QCOMPARE(streamed, (QStringList{sayfaMetni(whole.pages.at(0)), sayfaMetni(whole.pages.at(1)), sayfaMetni(whole.pages.at(2))}));

        const PagedReport paged(t, data, an);
        QCOMPARE(paged.pageCount(), 15);
        // The order jumps back and forth on purpose. Index 40 lies past the 15 pages: value() then
        // gives an empty page, and the paged report must also give a page without text.
        for (int i : {14, 0, 13, 1, 40, 7, 6, 8, 3})
            QCOMPARE(sayfaMetni(paged.page(i)), sayfaMetni(whole.pages.value(i)));

        QVERIFY(ReportEngine::printsTotalPages(t));
        // A template that prints only the current page number does not need the total, so the
        // answer must be false even though it has a page footer.
        QVERIFY(!ReportEngine::printsTotalPages(parse(R"(<report><page width="50" height="100" margins="10">
            <band type="PageFooter" height="10"><text name="pf" left="0" top="0" width="30" height="10">[Page]</text></band>
            </page></report>)")));
    }

    void growingTextPushesDown()
    {
        auto rows = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("Ad")});
        rows->addRow(QVariantList{QStringLiteral("KISA")});
        rows->addRow(QVariantList{QStringLiteral("ÇOK UZUN BİR ÜRÜN ADI: ŞEKERSİZ ÖĞÜTÜLMÜŞ TÜRK KAHVESİ 100 GR PAKET")});
        ReportData data;
        data.add(QStringLiteral("ds"), rows);
        // In the data band the object alt starts at 5, exactly where ad ends before growing, while
        // yan stands beside ad. The band and ad may grow, the other two may not.
        const ReportTemplate t = parse(R"(<report><page width="80" height="100" margins="5" endless="1">
            <band type="MasterData" dataset="ds" height="8" grows="1">
              <text name="ad" left="0" top="0" width="40" height="5" grows="1">[ds."Ad"]</text>
              <text name="alt" left="0" top="5" width="40" height="3">alt</text>
              <text name="yan" left="45" top="0" width="20" height="5">yan</text></band>
            </page></report>)");
        const RenderedReport r = ReportEngine(data).run(t);
        const RenderedPage &p = r.pages.at(0);
        const auto names = p.itemsNamed(QStringLiteral("ad"));
        QCOMPARE(names.at(0)->lines.size(), 1);
        QVERIFY(names.at(1)->lines.size() >= 3);
        // Lines break at blanks only: joined again with single blanks they give the full text, so
        // no word is cut or lost.
        QCOMPARE(names.at(1)->lines.join(QLatin1Char(' ')), names.at(1)->text);
        QVERIFY(names.at(1)->rect.height() > 10);
        // The object under the long name moves down with it; the one beside it stays.
        const auto below = p.itemsNamed(QStringLiteral("alt"));
        // Index 1 is the second row, the one with the long name. The distance between the two
        // objects was 0 before growing and has to stay 0.
        QCOMPARE(below.at(1)->rect.top(), names.at(1)->rect.bottom());
        QCOMPARE(p.itemsNamed(QStringLiteral("yan")).at(1)->rect.top(), names.at(1)->rect.top());
        // The endless page ends below the last object plus the bottom margin of 5, so the growth
        // also makes the paper longer.
        QCOMPARE(p.size.height(), below.at(1)->rect.bottom() + 5);
    }

    // A picture source may be a plain file name in the working directory. A path with a folder or
    // an absolute path gives an empty picture, as does a file that does not exist.
    void picturesComeFromResourcesOrTheWorkingDirectory()
    {
        TestEnv env;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(env.filePath(QStringLiteral("logo.png"))));
        QDir().mkpath(env.filePath(QStringLiteral("alt")));
        // The file in the sub-folder really exists, so its empty picture below comes from the
        // folder in the path and not from a missing file.
        QVERIFY(logo.save(env.filePath(QStringLiteral("alt/logo.png"))));
        ReportData data;
        const ReportTemplate t = parse(R"(<report><page width="50" height="50" margins="0">
            <picture name="here" left="0" top="0" width="20" height="10" source="logo.png"/>
            <picture name="folder" left="0" top="10" width="20" height="10" source="alt/logo.png"/>
            <picture name="absolute" left="0" top="20" width="20" height="10" source="/etc/logo.png"/>
            <picture name="missing" left="0" top="30" width="20" height="10" source="yok.png"/>
            </page></report>)");
        // The page is copied, because the report returned by run() is a temporary that is gone
        // after this statement. A reference into it would dangle.
        const RenderedPage p = ReportEngine(data).run(t).pages.first();
        // The picture keeps its own size in pixels. The 20 by 10 in the template is the size of
        // the area on the page and does not scale the image here.
        QCOMPARE(p.item(QStringLiteral("here"))->picture.size(), QSize(40, 20));
        QVERIFY(p.item(QStringLiteral("folder"))->picture.isNull());
        QVERIFY(p.item(QStringLiteral("absolute"))->picture.isNull());
        // An item without an image is still on the page. The lookup by name must find it, and only
        // its picture is null.
        QVERIFY(p.item(QStringLiteral("missing"))->picture.isNull());
    }

    void xmlRoundTrip()
    {
        QFile f(QStringLiteral(":/reports/fis.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString error;
        const auto t = ReportTemplate::fromXml(f.readAll(), &error);
        QVERIFY2(t, qPrintable(error));
        const auto again = ReportTemplate::fromXml(t->toXml(), &error);
        QVERIFY2(again, qPrintable(error));
        // The second writing is compared with the first and not with the resource, whose layout
        // and attribute order may differ from what toXml() writes.
        QCOMPARE(again->toXml(), t->toXml());
        const ReportObject *total = again->object(QStringLiteral("Toplam"));
        QVERIFY(total);
        // These values are checked one by one because a property lost in the first parsing would
        // be missing from both writings, and the comparison above would not notice.
        QCOMPARE(total->format, QStringLiteral("%2.2n"));
        QCOMPARE(total->rect, QRectF(51, 2, 18, 5));
        QVERIFY(total->font.bold);
    }

    void expressionLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("breaks");
        // Wraps a text in n pairs of brackets, so ic(2, "1") gives ((1)).
        const auto ic = [](int n, const QString &ic) {
            return QString(n, QLatin1Char('(')) + ic + QString(n, QLatin1Char(')'));
        };
        QTest::newRow("30,000 nested brackets") << ic(30000, QStringLiteral("1")) << true;
        // Together with the row of 60 this encloses the nesting limit: 60 levels are accepted and
        // 65 are refused.
        QTest::newRow("65 nested brackets") << ic(65, QStringLiteral("1")) << true;
        QTest::newRow("60 nested brackets") << ic(60, QStringLiteral("1")) << false;
        // A chain of signs nests without any bracket, since each minus applies to the rest of the
        // text, so it has to be counted as depth too.
        QTest::newRow("30,000 signs") << QString(30000, QLatin1Char('-')) + QStringLiteral("1") << true;
        QTest::newRow("unclosed 30,000 brackets") << QString(30000, QLatin1Char('(')) << true;
        // A SUM walks the rows, so one inside another would walk them again for each row. Two side
        // by side only add up and are allowed.
        QTest::newRow("SUM inside SUM") << "SUM(SUM(<d.\"Tutar\">, MasterData1) * 2, MasterData1)" << true;
        QTest::newRow("SUM beside SUM") << "SUM(<d.\"Tutar\">, MasterData1) + SUM(<d.\"Adet\">, MasterData1)" << false;
        // This text has 4001 characters and is refused. The one with 1000 repeats has 2001 and is
        // within the bound.
        QTest::newRow("too long") << QStringLiteral("1") + QStringLiteral("+1").repeated(2000) << true;
        QTest::newRow("long sum within the bound") << QStringLiteral("1") + QStringLiteral("+1").repeated(1000) << false;
        // An incomplete expression is a different matter from a breached limit. No breach is
        // reported, and the body makes no claim about parsing it.
        QTest::newRow("not an expression, within bounds") << "1 +" << false;
    }
    // Damaged templates end in a message, never in a stack overflow or a
    // walk of rows to the power of the nesting.
    void expressionLimits()
    {
        QFETCH(QString, text);
        QFETCH(bool, breaks);
        // limitBreach() gives a message when a limit is exceeded and an empty string otherwise. A
        // text with a breach must then be refused by parse() as well.
        QCOMPARE(!ReportExpression::limitBreach(text).isEmpty(), breaks);
        if (breaks)
            QVERIFY(!ReportExpression::parse(text));
    }

    void formatWidthIsBounded()
    {
        const ReportValue v = ReportValue::ofMoney(Money::fromWhole(5));
        // The width is the largest 32-bit integer. The output is cut down to MaxFormatWidth, so a
        // number in a template cannot ask for gigabytes of blanks.
        QCOMPARE(formatReportValue(v, QStringLiteral("%2147483647n")).size(), qsizetype(ReportExpression::MaxFormatWidth));
        // A width within the bound pads on the left: 5,00 has four characters and gets four blanks
        // to make eight.
        QCOMPARE(formatReportValue(v, QStringLiteral("%8.2n")), QStringLiteral("    5,00"));
        QVERIFY(!formatLimitBreach(QStringLiteral("%2147483647n")).isEmpty());
        // This number does not fit into 64 bits. It has to be reported as too large and must not
        // pass as zero or as a failed conversion.
        QVERIFY(!formatLimitBreach(QStringLiteral("%99999999999999999999n")).isEmpty());
        QVERIFY(formatLimitBreach(QStringLiteral("%255.2n")).isEmpty());
    }

    void notOurFormat_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other xml") << QByteArray("<?xml version=\"1.0\"?><TfrxReport Version=\"5\"><TfrxReportPage/></TfrxReport>");
        // The length is given explicitly because the data begins with a zero byte. Without it the
        // array would end there and repeat the empty case.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02PK", 5);
        QTest::newRow("no page") << QByteArray("<report/>");
        QTest::newRow("broken xml") << QByteArray("<report><page width='80'>");
        QTest::newRow("bad length") << QByteArray("<report><page width='wide' height='10'/></report>");
        QTest::newRow("unknown band") << QByteArray("<report><page><band type='Script'/></page></report>");
        // A data band has nothing to loop over without a dataset, so the template is refused on
        // reading and not later while printing.
        QTest::newRow("data band without dataset") << QByteArray("<report><page><band type='MasterData' height='5'/></page></report>");
    }

    void notOurFormat()
    {
        QFETCH(QByteArray, bytes);
        QString error;
        // A refused template gives no value and also a message. The message is what a user would
        // see, so an empty one counts as a failure.
        QVERIFY(!ReportTemplate::fromXml(bytes, &error));
        QVERIFY(!error.isEmpty());
    }

    void fontsCarryTurkishLetters_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::newRow("Arial") << "Arial";
        QTest::newRow("Arial Narrow") << "Arial Narrow";
        QTest::newRow("Times New Roman") << "Times New Roman";
        QTest::newRow("Courier New") << "Courier New";
        // A family that is not installed must still lead to a usable one, so the lookup has to
        // fall back instead of returning nothing.
        QTest::newRow("a font nobody has") << "Wingdings Ultra";
    }

    void fontsCarryTurkishLetters()
    {
        QFETCH(QString, requested);
        const QString family = ReportFonts::family(requested);
        // The chosen family is not compared with a fixed name, because it depends on the fonts of
        // the machine. It only has to cover the Turkish letters, and a failure prints which family
        // was picked.
        QVERIFY2(ReportFonts::coversTurkish(family), qPrintable(family));
    }
};

// As the class is defined in this source file, its moc output has to be included here, after the
// class.
VELD_TEST(TestReportEngine)
#include "tst_reportengine.moc"
