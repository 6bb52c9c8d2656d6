#include "platform/settings/AyarDeposu.h"
#include "platform/DosyaKilidi.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Kalinti { BosKilit, OlenYazarinKilidi, OlenSiraKilidi };

// What a writer killed in the middle of a settings write leaves behind.
void kalintiBirak(Kalinti kalinti, const QString &ayarDosyasi)
{
    const QString qtKilidi = ayarDosyasi + QStringLiteral(".lock");
    if (kalinti == Kalinti::BosKilit) {
        QFile bos(qtKilidi);
        QVERIFY(bos.open(QIODevice::WriteOnly));
        return;
    }
    const pid_t cocuk = ::fork();
    QVERIFY(cocuk >= 0);
    if (cocuk == 0) {
        if (kalinti == Kalinti::OlenYazarinKilidi) {
            QLockFile kilit(qtKilidi);
            kilit.lock();
        } else {
            DosyaKilidi sira(ayarDosyasi + QStringLiteral(".yazim"));
            sira.dene();
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int durum = 0;
    QCOMPARE(::waitpid(cocuk, &durum, 0), cocuk);
    QVERIFY(WIFSIGNALED(durum));
}

} // namespace

Q_DECLARE_METATYPE(Kalinti)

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

    void crashLeftoversCostNoWait_data()
    {
        QTest::addColumn<Kalinti>("kalinti");
        QTest::newRow("empty lock file of a fresh crash") << Kalinti::BosKilit;
        QTest::newRow("lock of a killed writer") << Kalinti::OlenYazarinKilidi;
        QTest::newRow("turn lock of a killed writer") << Kalinti::OlenSiraKilidi;
    }

    void crashLeftoversCostNoWait()
    {
        QFETCH(Kalinti, kalinti);
        TestEnv env;
        AyarDeposu d;
        QVERIFY(d.yaz(QStringLiteral("SonSatisNo"), QStringLiteral("7000001")));
        kalintiBirak(kalinti, d.dosyaYolu());
        if (QTest::currentTestFailed())
            return;

        // Qt waits 30 s for a lock file it cannot read the owner of; after a
        // crash the till must store the next receipt number without that wait.
        QElapsedTimer sure;
        sure.start();
        QVERIFY2(d.yaz(QStringLiteral("SonSatisNo"), QStringLiteral("7000002")), qPrintable(d.hata()));
        QVERIFY2(sure.elapsed() < 10000, "the write waited for a dead writer's lock");
        QCOMPARE(AyarDeposu().oku(QStringLiteral("SonSatisNo")), QStringLiteral("7000002"));
        QVERIFY(!QFile::exists(d.dosyaYolu() + QStringLiteral(".lock")));
    }

    void filesAreOwnerOnly()
    {
        TestEnv env;
        AyarDeposu d;
        QVERIFY(d.yaz(QStringLiteral("SonSatisNo"), QStringLiteral("1")));
        QVERIFY(d.yaz(QStringLiteral("SonSatisNo"), QStringLiteral("2")));
        const auto sahip = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const auto digerleri = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                               | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QFileInfo dosya(d.dosyaYolu());
        QCOMPARE(dosya.permissions() & (sahip | digerleri), sahip);
        QCOMPARE(QFileInfo(dosya.absolutePath()).permissions() & digerleri, QFileDevice::Permissions());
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

VELD_TEST_GUILESS(TestAyarDeposu)
#include "tst_ayardeposu.moc"
