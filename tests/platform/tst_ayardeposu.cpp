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

QByteArray baytlari(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files set aside beside the settings so far.
QStringList ayrilanlar()
{
    const QDir klasor(AyarDeposu::ayarKlasoru() + QStringLiteral("/VELD"));
    return klasor.entryList({QStringLiteral("*.okunamadi-*")}, QDir::Files);
}

} // namespace

Q_DECLARE_METATYPE(Kalinti)
Q_DECLARE_METATYPE(AyarDeposu::Anahtar)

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

    void whatTheLibraryWritesIsReadAtStart_data()
    {
        QTest::addColumn<QString>("deger");
        // Written by Qt as they are.
        QTest::newRow("a template name with U+0092, copied from another system") << QStringLiteral("fis\u0092.fr3");
        QTest::newRow("DEL") << QStringLiteral("Merhaba\x7f");
        QTest::newRow("U+0085, the next line") << QStringLiteral("Sayın\u0085müşterimiz");
        QTest::newRow("U+0080 and U+009F") << QStringLiteral("\u0080a\u009f");
        // Escaped by Qt: the file holds none of them.
        QTest::newRow("below a blank: a tab, line breaks, U+0001, U+001F")
            << QStringLiteral("a\tb\nc\r\x01" "d\x1f");
    }

    // Whatever text the till saves, the next start reads the file as it is,
    // tells nothing, and every setting keeps what was chosen.
    void whatTheLibraryWritesIsReadAtStart()
    {
        QFETCH(QString, deger);
        TestEnv env;
        AyarDeposu d;
        QVERIFY2(d.yaz(QStringLiteral("FisTasarim"), deger), qPrintable(d.hata()));
        QVERIFY2(d.yaz(QStringLiteral("NakitSatisFisi"), QStringLiteral("4")), qPrintable(d.hata()));
        QCOMPARE(AyarDeposu::okunamayanlariAyir(), QString());
        QCOMPARE(ayrilanlar(), QStringList());
        QCOMPARE(AyarDeposu().oku(QStringLiteral("FisTasarim")), deger);
        QCOMPARE(AyarDeposu().oku(QStringLiteral("NakitSatisFisi")), QStringLiteral("4"));
    }

    // A file the previous version wrote with such characters is read whole,
    // and a save keeps every key of it.
    void aFileThePreviousVersionWroteIsRead()
    {
        TestEnv env;
        const QByteArray onceki =
            baytlari(qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/tests/fixtures/settings/onceki-surum.conf"));
        QVERIFY(!onceki.isEmpty());
        const QList<QPair<QString, QString>> degerler{
            {QStringLiteral("FisTasarim"), QStringLiteral("fis\u0092.fr3")},
            {QStringLiteral("NakitSatisFisi"), QStringLiteral("4")},
            {QStringLiteral("ResimYolu"), QStringLiteral("/home/kasa/vitrin\x7f\u0085.jpg")},
            {QStringLiteral("ZRAPORUYAZICI"), QStringLiteral("Yaz\u0080cı \u009f")},
        };
        AyarDeposu d;
        // The fixture holds the bytes Qt's writer makes of these values.
        QVERIFY2(d.yaz(degerler), qPrintable(d.hata()));
        QCOMPARE(baytlari(d.dosyaYolu()), onceki);
        QVERIFY(QFile::remove(d.dosyaYolu()));
        {
            QFile f(d.dosyaYolu());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(onceki), onceki.size());
        }

        QCOMPARE(AyarDeposu::okunamayanlariAyir(), QString());
        QCOMPARE(ayrilanlar(), QStringList());
        QVERIFY2(d.yaz(QStringLiteral("KrediKartSatisFisi"), QStringLiteral("2")), qPrintable(d.hata()));
        for (const auto &[ad, deger] : degerler)
            QCOMPARE(AyarDeposu().oku(ad), deger);
        QCOMPARE(AyarDeposu().oku(QStringLiteral("KrediKartSatisFisi")), QStringLiteral("2"));
    }

    void noSaveLeavesAnEmptyFile_data()
    {
        QTest::addColumn<AyarDeposu::Anahtar>("anahtar");
        QTest::addColumn<QStringList>("once"); // the keys the file holds first
        QTest::addColumn<QString>("silinen");
        QTest::newRow("the background picture, the only key (RESMİ KALDIR)")
            << AyarDeposu::Anahtar::Program << QStringList{QStringLiteral("ResimYolu")} << "ResimYolu";
        QTest::newRow("the last of two keys")
            << AyarDeposu::Anahtar::Program << QStringList{QStringLiteral("UrunEkleBarkod"), QStringLiteral("ResimYolu")}
            << "ResimYolu";
        QTest::newRow("a key never set, on a fresh till") << AyarDeposu::Anahtar::Program << QStringList() << "UrunEkleBarkod";
        QTest::newRow("the System file's only key")
            << AyarDeposu::Anahtar::System << QStringList{QStringLiteral("SystemStartOptions2")} << "SystemStartOptions2";
    }

    // Every save of every file passes here: however the last key goes, the
    // next start finds no empty file to take for a damaged one, and the
    // settings read as the defaults they are.
    void noSaveLeavesAnEmptyFile()
    {
        QFETCH(AyarDeposu::Anahtar, anahtar);
        QFETCH(QStringList, once);
        QFETCH(QString, silinen);
        TestEnv env;
        AyarDeposu d(anahtar);
        for (const QString &ad : std::as_const(once))
            QVERIFY2(d.yaz(ad, QStringLiteral("/home/kasa/vitrin.jpg")), qPrintable(d.hata()));
        for (const QString &ad : std::as_const(once)) {
            if (ad != silinen)
                QVERIFY2(d.sil(ad), qPrintable(d.hata()));
        }
        QVERIFY2(d.sil(silinen), qPrintable(d.hata()));
        const QFileInfo dosya(d.dosyaYolu());
        QVERIFY2(!dosya.exists() || dosya.size() > 0, "the save left the settings file empty");
        QCOMPARE(AyarDeposu::okunamayanlariAyir(), QString());
        QCOMPARE(ayrilanlar(), QStringList());
        QCOMPARE(d.oku(silinen), QString());

        // The next save makes the file again, owner-only.
        QVERIFY2(d.yaz(silinen, QStringLiteral("1")), qPrintable(d.hata()));
        QCOMPARE(AyarDeposu(anahtar).oku(silinen), QStringLiteral("1"));
        QCOMPARE(QFileInfo(d.dosyaYolu()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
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
