#include "platform/report/ReportEngine.h"
#include "platform/report/StoreReportData.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QtTest>

class TestStoreReportData : public QObject
{
    Q_OBJECT

private slots:
    void templatesReadTheDataModulesViews()
    {
        TestEnv env;
        DeliveredStore::create(env.path());
        VeriModulu veri;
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
        urunler.setFilter(QStringLiteral("[UrunAdi]='Şalgam'"));
        urunler.setFiltered(true);

        const ReportData data = storeReportData(veri);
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
        QCOMPARE(p.item(QStringLiteral("shop"))->text, QStringLiteral("MAĞAZA ADI Şalgam"));
        QCOMPARE(p.itemsNamed(QStringLiteral("row")).size(), 1);
        QCOMPARE(p.item(QStringLiteral("row"))->text, QStringLiteral("12,50"));
        // Printing leaves the view as it was.
        QVERIFY(urunler.isOpen());
        QCOMPARE(urunler.text(QStringLiteral("UrunAdi")), QStringLiteral("Şalgam"));
    }
};

VELD_TEST_MAIN(TestStoreReportData)
#include "tst_storereportdata.moc"
