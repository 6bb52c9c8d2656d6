#include "platform/settings/AyarDeposu.h"
#include "platform/DosyaKilidi.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>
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

    void fileTheReaderCannotReadIsSetAsideBeforeASave_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("okunur");
        QTest::addColumn<QString>("nakitFisi"); // what the till reads before the save
        const QByteArray sonrakiler("VeresiyeSatisFisi=4\nSonSatir=KALSIN\n");
        // Bytes that are not text, then keys the shop set: the reader takes
        // the bytes without a word and loses the keys after them.
        QByteArray rastgele(600, '\0');
        QRandomGenerator uretec(81);
        for (char &c : rastgele)
            c = char(uretec.bounded(256));
        QTest::newRow("random bytes") << rastgele + '\n' + sonrakiler << false << QString();
        QTest::newRow("a quote and a byte that is not UTF-8")
            << QByteArray("NakitSatisFisi=4\n\"\xff\\\n") + sonrakiler << false << QString();
        QTest::newRow("a control character") << QByteArray("NakitSatisFisi=4\n\x01\n") + sonrakiler << false
                                             << QString();
        QTest::newRow("a section left open (FormatError)") << QByteArray("NakitSatisFisi=4\n[General\n") + sonrakiler
                                                           << false << QString();
        QTest::newRow("empty file") << QByteArray() << false << QString();
        QTest::newRow("a value its setting does not take")
            << QByteArray("NakitSatisFisi=abc\n") + sonrakiler << true << QStringLiteral("abc");
        QTest::newRow("Turkish letters and a tab") << QByteArray("NakitSatisFisi=4\nSonSatir=\"KAL\tSIN İŞ\"\n") << true
                                                   << QStringLiteral("4");
    }

    // A file the reader cannot read as the till wrote it reads as empty, and
    // the next save keeps it aside, byte for byte, instead of rewriting it
    // from what the reader made of it. A readable file keeps every key.
    void fileTheReaderCannotReadIsSetAsideBeforeASave()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(bool, okunur);
        QFETCH(QString, nakitFisi);
        TestEnv env;
        AyarDeposu d;
        QVERIFY(QDir().mkpath(QFileInfo(d.dosyaYolu()).absolutePath()));
        {
            QFile f(d.dosyaYolu());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(icerik), icerik.size());
        }
        QCOMPARE(AyarDeposu::okunabilir(d.dosyaYolu()), okunur);
        QCOMPARE(d.oku(QStringLiteral("NakitSatisFisi")), nakitFisi);

        QVERIFY2(d.yaz(QStringLiteral("KrediKartSatisFisi"), QStringLiteral("2")), qPrintable(d.hata()));
        const QDir klasor(QFileInfo(d.dosyaYolu()).absolutePath());
        const QStringList ayrilanlar = klasor.entryList({QStringLiteral("VELDKAS2_1.conf.okunamadi-*")}, QDir::Files);
        QCOMPARE(d.oku(QStringLiteral("KrediKartSatisFisi")), QStringLiteral("2"));
        if (okunur) {
            QVERIFY2(ayrilanlar.isEmpty(), qPrintable(ayrilanlar.join(u' ')));
            if (!icerik.isEmpty()) {
                QCOMPARE(d.oku(QStringLiteral("VeresiyeSatisFisi")).isEmpty(), !icerik.contains("Veresiye"));
                QCOMPARE(d.oku(QStringLiteral("NakitSatisFisi")), nakitFisi);
            }
            return;
        }
        QCOMPARE(ayrilanlar.size(), 1);
        QFile ayrilan(klasor.filePath(ayrilanlar.constFirst()));
        QVERIFY(ayrilan.open(QIODevice::ReadOnly));
        QCOMPARE(ayrilan.readAll(), icerik);
        // The new file holds what was saved, nothing the reader made up.
        QCOMPARE(QSettings(d.dosyaYolu(), QSettings::IniFormat).allKeys(), QStringList{QStringLiteral("KrediKartSatisFisi")});
    }

    // At start each of the three files is looked at once; the shop is told
    // which could not be read and where it is kept.
    void unreadableFilesAreToldOnceAtStart()
    {
        TestEnv env;
        const AyarDeposu program(AyarDeposu::Anahtar::Program);
        const AyarDeposu sistem(AyarDeposu::Anahtar::System);
        QVERIFY(QDir().mkpath(QFileInfo(program.dosyaYolu()).absolutePath()));
        for (const auto &[yol, icerik] : {std::pair{program.dosyaYolu(), QByteArray("A=1\n\xfe\xff\n")},
                                          std::pair{sistem.dosyaYolu(), QByteArray()}}) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        const QString metin = AyarDeposu::okunamayanlariAyir();
        QVERIFY2(metin.startsWith(QStringLiteral("Ayar dosyası okunamadı: ") + program.dosyaYolu() + u'\n'), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("varsayılanları kullanılıyor")), qPrintable(metin));
        // The till never leaves a settings file empty: one that is has lost what it held.
        QVERIFY2(metin.contains(QStringLiteral("\n\nAyar dosyası boş: ") + sistem.dosyaYolu() + u'\n'), qPrintable(metin));
        QVERIFY(!QFile::exists(program.dosyaYolu()));
        QVERIFY(!QFile::exists(sistem.dosyaYolu()));
        QCOMPARE(AyarDeposu::okunamayanlariAyir(), QString());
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
