#include "platform/settings/AyarDeposu.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QtTest>

class TestAyarDeposu : public QObject
{
    Q_OBJECT

private slots:
    void missingReadsEmpty()
    {
        TestEnv env;
        QCOMPARE(AyarDeposu().oku(QStringLiteral("SonSatisNo")), QString());
    }

    void writtenValueSeenByNextStore()
    {
        TestEnv env;
        AyarDeposu yazan;
        QVERIFY(yazan.yaz(QStringLiteral("SonSatisNo"), QStringLiteral("7000001")));
        QVERIFY(yazan.yaz(QStringLiteral("2Ekran"), QStringLiteral("Aktif")));
        QVERIFY(yazan.yaz(QStringLiteral("FisTasarim"), QStringLiteral("fiş şablonu.fr3")));
        AyarDeposu okuyan;
        QCOMPARE(okuyan.oku(QStringLiteral("SonSatisNo")), QStringLiteral("7000001"));
        QCOMPARE(okuyan.oku(QStringLiteral("2Ekran")), QStringLiteral("Aktif"));
        QCOMPARE(okuyan.oku(QStringLiteral("FisTasarim")), QStringLiteral("fiş şablonu.fr3"));
        QVERIFY(QFile::exists(env.configPath() + QStringLiteral("/VELD/VELDKAS2_1.conf")));
    }

    void keysAreSeparate()
    {
        TestEnv env;
        QVERIFY(AyarDeposu(AyarDeposu::Anahtar::System).yaz(QStringLiteral("SystemStartOptions2"), QStringLiteral("GENEL")));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("SystemStartOptions2")), QString());
        QCOMPARE(AyarDeposu(AyarDeposu::Anahtar::System).oku(QStringLiteral("SystemStartOptions2")), QStringLiteral("GENEL"));
    }

    void deleteAndEmpty()
    {
        TestEnv env;
        AyarDeposu d;
        QVERIFY(d.yaz(QStringLiteral("ResimYolu"), QStringLiteral("/tmp/a.jpg")));
        QVERIFY(d.sil(QStringLiteral("ResimYolu")));
        QCOMPARE(d.oku(QStringLiteral("ResimYolu")), QString());
        QVERIFY(d.yaz(QStringLiteral("ZRAPORUYAZICI"), QString()));
        QCOMPARE(d.oku(QStringLiteral("ZRAPORUYAZICI")), QString());
    }

    void unwritableFolderIsReported()
    {
        TestEnv env;
        // A file where the settings folder should be makes every write fail.
        QVERIFY(env.blockSettings());
        AyarDeposu d;
        QVERIFY(!d.yaz(QStringLiteral("SonSatisNo"), QStringLiteral("1")));
        QVERIFY(!d.hata().isEmpty());
        QCOMPARE(d.oku(QStringLiteral("SonSatisNo")), QString());
    }
};

QTEST_GUILESS_MAIN(TestAyarDeposu)
#include "tst_ayardeposu.moc"
