/*
 * Checks what a report template reads from the store. One test fills the product view, turns it
 * into report data and prints a small template, so filter, current row and number format show in
 * the finished text. The other reads ten products through a QueryDataSource that keeps three rows
 * and counts its passes over the query. It then prints one template from that source and from a
 * copy in memory, and expects the same pages and texts.
 */
#include "platform/report/ReportEngine.h"
#include "platform/report/StoreReportData.h"
#include "platform/report/PagedReport.h"
#include "platform/store/Baglanti.h"
#include "platform/store/SatirOkuyucu.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "support/TestDeposu.h"
#include "support/VeldTestMain.h"

#include <QtTest>

class TestStoreReportData : public QObject
{
    Q_OBJECT

private slots:
    void templatesReadTheDataModulesViews()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        Gorunum &urunler = veri.tableUrunler;
        for (const auto &[name, price] : {std::pair{"Ayran", "3"}, std::pair{"Şalgam", "12,5"}, std::pair{"Simit", "10"}}) {
            urunler.append();
            urunler.setText(QStringLiteral("UrunAdi"), QString::fromUtf8(name));
            urunler.setMoney(QStringLiteral("BirimSatisFiyati"), *Money::parse(QString::fromUtf8(price)));
            urunler.post();
        }
        // A filter narrows what a template prints; the current row is what
        // a template reads outside its data band.
        urunler.setFiltered(false);
        // Only Şalgam passes, which leaves one row for the data band and makes it the current row
        // that the title reads.
        urunler.setFilter(QStringLiteral("[UrunAdi]='Şalgam'"));
        urunler.setFiltered(true);

        const ReportData data = storeReportData(veri);
        // Names are matched without regard to case: this one is all lower case, while the template
        // below writes frxDBDatasetURUNLER.
        QVERIFY(data.find(QStringLiteral("frxdbdataseturunler")));
        QVERIFY(data.find(QStringLiteral("TABLO3")));
        QVERIFY(!data.find(QStringLiteral("frxDBDatasetfaturamusteri"))); // a name without a view

        QString error;
        const auto t = ReportTemplate::fromXml(R"(<report><page width="80" height="100" margins="0" endless="1">
            <band type="ReportTitle" height="5"><text name="shop" left="0" top="0" width="80" height="5">[frxDBDatasetureticiler."ureticiadi"] [frxDBDatasetURUNLER."UrunAdi"]</text></band>
            <band type="MasterData" name="Urunler" dataset="frxDBDatasetURUNLER" height="5">
              <text name="row" left="0" top="0" width="80" height="5" format="%2.2n">[frxDBDatasetURUNLER."BirimSatisFiyati"]</text></band>
            </page></report>)",
                                               &error);
        QVERIFY2(t, qPrintable(error));
        const RenderedReport r = ReportEngine(data).run(*t);
        const RenderedPage &p = r.pages.first();
        // The shop name comes from the fixture's store, as the test writes products only. Şalgam
        // was appended second and Simit last, so the title proves that the current row followed
        // the filter.
        QCOMPARE(p.item(QStringLiteral("shop"))->text, QStringLiteral("MAĞAZA ADI Şalgam"));
        QCOMPARE(p.itemsNamed(QStringLiteral("row")).size(), 1);
        QCOMPARE(p.item(QStringLiteral("row"))->text, QStringLiteral("12,50"));
        // Printing leaves the view as it was.
        QVERIFY(urunler.isOpen());
        QCOMPARE(urunler.text(QStringLiteral("UrunAdi")), QStringLiteral("Şalgam"));
    }

    // A query read through a window of 3 rows: reading in order runs it once,
    // a row behind the window runs it again, and the report built on it
    // prints what the same rows held in memory print (groups and sums read
    // rows behind the window).
    void queryRowsAreReadThroughAWindow()
    {
        TestDeposu deposu;
        Baglanti &b = deposu.b();
        const char *gruplar[] = {"A", "A", "A", "A", "B", "C", "C", "C", "C", "C"};
        // Price equals product number, so sums are easy to follow: group A gives 1 + 2 + 3 + 4 =
        // 10, B gives 5 and C gives 40.
        for (int i = 0; i < 10; ++i)
            Sorgu(b, "INSERT INTO Urunler (UrunNo, UrunAdi, GrupAdi, BirimSatisFiyati) VALUES (?, ?, ?, ?)")
                .bind(i + 1).bind(QStringLiteral("Ürün %1").arg(i + 1)).bind(QString::fromLatin1(gruplar[i]))
                .bind(Money::fromWhole(i + 1)).exec();
        const QStringList alanlar{"Grup", "Ad", "Fiyat"};
        const auto okuyucu = [](const SatirOkuyucu &s) { return QVariantList{s.text(0), s.text(1), QVariant::fromValue(s.money(2))}; };
        // The placeholder is bound to 0, so all ten products qualify. The SELECT has no ORDER BY;
        // UrunNo is handed over beside it, and the checks below expect the rows in that order.
        auto kaynak = std::make_shared<QueryDataSource>(
            b, QStringLiteral("SELECT GrupAdi, UrunAdi, BirimSatisFiyati FROM Urunler WHERE UrunNo > ?"),
            QStringLiteral("UrunNo"), QVariantList{0}, alanlar, okuyucu, 3);
        QCOMPARE(kaynak->rowCount(), 10);
        for (int r = 0; r < 10; ++r)
            QCOMPARE(kaynak->value(r, QStringLiteral("ad")).toString(), QStringLiteral("Ürün %1").arg(r + 1));
        QCOMPARE(kaynak->passes(), 1);
        // A row past the end or a field that is not declared gives a null value, and neither costs
        // another pass.
        QVERIFY(kaynak->value(10, QStringLiteral("Ad")).isNull());
        QVERIFY(kaynak->value(9, QStringLiteral("yok")).isNull());
        QCOMPARE(kaynak->value(8, QStringLiteral("Ad")).toString(), QStringLiteral("Ürün 9")); // still in the window
        QCOMPARE(kaynak->passes(), 1);
        // After row 9 the window holds rows 7 to 9, so row 1 lies behind it and can only be had by
        // starting the query over.
        QCOMPARE(kaynak->value(1, QStringLiteral("Ad")).toString(), QStringLiteral("Ürün 2"));
        QCOMPARE(kaynak->passes(), 2);
        // Released half way, the statement is closed; the next row past the
        // window runs the query afresh and sees what was written meanwhile.
        kaynak->release();
        Sorgu(b, "UPDATE Urunler SET UrunAdi = 'Yeni' WHERE UrunNo = 10").exec();
        QCOMPARE(kaynak->value(9, QStringLiteral("Ad")).toString(), QStringLiteral("Yeni"));
        QCOMPARE(kaynak->passes(), 3);
        Sorgu(b, "UPDATE Urunler SET UrunAdi = 'Ürün 10' WHERE UrunNo = 10").exec();

        auto bellek = std::make_shared<MemoryDataSource>(alanlar);
        for (int r = 0; r < 10; ++r)
            bellek->addRow(QVariantList{kaynak->value(r, "Grup"), kaynak->value(r, "Ad"), kaynak->value(r, "Fiyat")});
        QString error;
        // Inside the margins 40 of the height is left, room for eight bands of 5, one of them the
        // page footer. Three group headers, ten rows, three group footers and the master footer
        // make 17 bands at seven a page, hence three pages.
        const auto t = ReportTemplate::fromXml(R"(<report><page width="60" height="50" margins="5">
            <band type="GroupHeader" height="5" condition='d."Grup"'><text name="gh" left="0" top="0" width="50" height="5">[d."Grup"]</text></band>
            <band type="MasterData" name="MasterData1" dataset="d" height="5"><text name="row" left="0" top="0" width="50" height="5">[Line#] [d."Ad"]</text></band>
            <band type="GroupFooter" height="5"><text name="gf" left="0" top="0" width="50" height="5" format="%2.2n">[SUM(&lt;d."Fiyat"&gt;, MasterData1)]</text></band>
            <band type="MasterFooter" height="5"><text name="mf" left="0" top="0" width="50" height="5" format="%2.2n">[SUM(&lt;d."Fiyat"&gt;, MasterData1)]</text></band>
            <band type="PageFooter" height="5"><text name="pf" left="0" top="0" width="50" height="5">[Page]/[TotalPages#]</text></band>
            </page></report>)",
                                               &error);
        QVERIFY2(t, qPrintable(error));
        // Flattens a report to page marks and name=text entries, so the comparison covers page
        // breaks, order and texts but not positions.
        const auto metinler = [](const RenderedReport &r) {
            QStringList out;
            for (const RenderedPage &p : r.pages) {
                out << QStringLiteral("--");
                for (const RenderedItem &i : p.items)
                    out << i.name + QLatin1Char('=') + i.text;
            }
            return out;
        };
        ReportData akis;
        akis.add(QStringLiteral("d"), kaynak);
        ReportData hepsi;
        hepsi.add(QStringLiteral("d"), bellek);
        const RenderedReport beklenen = ReportEngine(hepsi).run(*t);
        QVERIFY(beklenen.pages.size() > 2);
        QVERIFY(metinler(beklenen).contains(QStringLiteral("gf=40,00"))); // 6 + 7 + 8 + 9 + 10
        // The same SUM expression stands in both footers; the band it is in sets its reach, here
        // 10 + 5 + 40.
        QVERIFY(metinler(beklenen).contains(QStringLiteral("mf=55,00")));
        // The page footers print the page total, so the paged run has to know the page count
        // before its first page is complete.
        QCOMPARE(metinler(PagedReport(*t, akis).all()), metinler(beklenen));
    }
};

VELD_TEST(TestStoreReportData)
#include "tst_storereportdata.moc"
