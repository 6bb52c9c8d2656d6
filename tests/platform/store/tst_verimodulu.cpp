#include "platform/store/DeliveredStore.h"
#include "platform/store/StoreError.h"
#include "platform/store/VeriModulu.h"
#include "support/TestEnv.h"

#include <QtTest>

class TestVeriModulu : public QObject
{
    Q_OBJECT

private slots:
    void opensEveryViewOnTheDeliveredStore();
    void withoutALocalStoreItFailsAndCreatesNothing();
};

void TestVeriModulu::opensEveryViewOnTheDeliveredStore()
{
    TestEnv env;
    DeliveredStore::create(env.path());
    VeriModulu veri;
    for (const QString &name : veri.gorunumAdlari()) {
        Gorunum *view = veri.gorunum(name);
        QVERIFY2(view, qPrintable(name));
        QCOMPARE(view->isOpen(), name != QLatin1String("dsTAMAMLA"));
    }
    QCOMPARE(veri.gorunumAdlari().size(), 41);
    QCOMPARE(veri.tableKullanicilar.count(), 6);
    QVERIFY(veri.raporVeriKumesi(QStringLiteral("frxDBDatasetURUNLER")) == &veri.tableUrunler);
    QVERIFY(veri.raporVeriKumesi(QStringLiteral("frxDBDatasetfaturamusteri")) == nullptr);
    QVERIFY(veri.veriKaynagi(QStringLiteral("dsUrunler")));
}

void TestVeriModulu::withoutALocalStoreItFailsAndCreatesNothing()
{
    TestEnv env;
    QVERIFY_THROWS_EXCEPTION(StoreError, VeriModulu());
    QVERIFY(!QFile::exists(env.filePath(QStringLiteral("veritabani.mdb"))));
}

QTEST_GUILESS_MAIN(TestVeriModulu)
#include "tst_verimodulu.moc"
