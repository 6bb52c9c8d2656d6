#include "platform/settings/AyarDeposu.h"
#include "platform/DosyaKilidi.h"
#include "platform/KayitDosyasi.h"
#include "platform/ui/Mesaj.h"
#include "support/DoluDisk.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/YalnizIzinler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A till of the shop's own user in a process of its own, for what a till
// that is not root meets (root writes any file whatever its mode): it gives
// up root's rights, starts as the program does, then saves one value, and
// writes each box it would show and the save's outcome on standard output,
// one a line.
constexpr const char *kAyarKasasi = "--kasa";
// A till that saves the values ONEK1 … ONEKn, one save each.
constexpr const char *kYazar = "--yazar";

QString tekSatir(const QString &metin)
{
    return QString(metin).replace(u'\n', u'¶');
}

void ayarCiktisi(const QString &metin)
{
    std::fputs((tekSatir(metin) + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int ayarKasasi(int argc, char *argv[])
{
    if (argc < 4 || !YalnizIzinler::kaliciOlarakBirak())
        return 4;
    QCoreApplication app(argc, argv);
    Mesaj::setHandler([](const Mesaj::Istek &istek) {
        ayarCiktisi(QStringLiteral("kutu|") + istek.metin);
        return Mesaj::Cevap::Tamam;
    });
    ayarCiktisi(QStringLiteral("baslangic|") + AyarDeposu::okunamayanlariAyir());
    AyarDeposu d;
    const bool yazildi = d.yaz(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]));
    ayarCiktisi(QStringLiteral("kayit|%1|%2").arg(int(yazildi)).arg(d.hata()));
    return 0;
}

int ayarYazari(int argc, char *argv[])
{
    if (argc < 4)
        return 4;
    QCoreApplication app(argc, argv);
    Mesaj::setHandler([](const Mesaj::Istek &istek) {
        ayarCiktisi(QStringLiteral("kutu|") + istek.metin);
        return Mesaj::Cevap::Tamam;
    });
    const QString onek = QString::fromUtf8(argv[2]);
    const int kac = std::atoi(argv[3]);
    for (int i = 1; i <= kac; ++i) {
        AyarDeposu d;
        if (!d.yaz(onek + QString::number(i), QStringLiteral("değer \"%1\"; %1").arg(i))) {
            ayarCiktisi(QStringLiteral("hata|") + d.hata());
            return 1;
        }
    }
    return 0;
}

// The lines the child printed, as it printed them.
QStringList ayarCocugu(const QStringList &argumanlar, int *cikis)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments(argumanlar));
    if (!p.waitForFinished(60000))
        p.kill();
    *cikis = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    QStringList satirlar = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (QString &s : satirlar)
        s.replace(u'¶', u'\n');
    return satirlar;
}

enum class KilitKalintisi { BosKilit, OlenYazarinKilidi, OlenSiraKilidi };

// What a writer killed in the middle of a settings write leaves behind.
void kalintiBirak(KilitKalintisi kalinti, const QString &ayarDosyasi)
{
    const QString qtKilidi = ayarDosyasi + QStringLiteral(".lock");
    if (kalinti == KilitKalintisi::BosKilit) {
        QFile bos(qtKilidi);
        QVERIFY(bos.open(QIODevice::WriteOnly));
        return;
    }
    const pid_t cocuk = ::fork();
    QVERIFY(cocuk >= 0);
    if (cocuk == 0) {
        if (kalinti == KilitKalintisi::OlenYazarinKilidi) {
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

QByteArray ayarBaytlari(const QString &yol)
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

bool dosyayaYaz(const QString &yol, const QByteArray &icerik)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(icerik) == icerik.size();
}

// The bytes Qt's writer makes of these values, as a file an earlier version
// (or another till) left.
QByteArray qtninYazdigi(const QString &yol, const QList<QPair<QString, QString>> &degerler)
{
    {
        QSettings s(yol, QSettings::IniFormat);
        for (const auto &[ad, deger] : degerler)
            s.setValue(ad, deger);
    }
    const QByteArray b = ayarBaytlari(yol);
    QFile::remove(yol);
    return b;
}

// The shop's choices the damage tests start from: one value Qt quotes (a
// ";"), one it escapes (quotes), Turkish letters.
const QList<QPair<QString, QString>> &dukkaninAyarlari()
{
    static const QList<QPair<QString, QString>> d{
        {QStringLiteral("FisTasarim"), QStringLiteral("fiş şablonu.fr3")},
        {QStringLiteral("NakitSatisFisi"), QStringLiteral("4")},
        {QStringLiteral("ResimYolu"), QStringLiteral("/home/kasa/arka plan;1.jpg")},
        {QStringLiteral("ZRAPORUYAZICI"), QStringLiteral("Yazıcı \"A\" \\ 2")},
    };
    return d;
}

} // namespace

// The file the till has read and what happens to it meanwhile.
enum class AyarHasari { Bosaltildi, KontrolKarakteri, AnahtarOrtasindaKesik, DegerOrtasindaKesik, TirnakIcindeKesik, RastgeleBaytlar };
enum class AyarEngeli { SaltOkunurKlasor, KilitliSaltOkunurKlasor, SaltOkunurDosya, BaskaKullanicininDosyasi, BaskaKullanicininKlasoru };
enum class AyarBaglantisi { Kayit, AnahtarsizKayit, HedefBozuk, HedefYok };

Q_DECLARE_METATYPE(KilitKalintisi)
Q_DECLARE_METATYPE(AyarHasari)
Q_DECLARE_METATYPE(AyarEngeli)
Q_DECLARE_METATYPE(AyarBaglantisi)
Q_DECLARE_METATYPE(AyarDeposu::Anahtar)

class TestAyarDeposu : public QObject
{
    Q_OBJECT

    // Every box a save shows, instead of the box.
    std::optional<MessageRecorder> m_kutular;

private slots:
    void init() { m_kutular.emplace(); }
    void cleanup() { m_kutular.reset(); }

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
        QTest::addColumn<KilitKalintisi>("kalinti");
        QTest::newRow("empty lock file of a fresh crash") << KilitKalintisi::BosKilit;
        QTest::newRow("lock of a killed writer") << KilitKalintisi::OlenYazarinKilidi;
        QTest::newRow("turn lock of a killed writer") << KilitKalintisi::OlenSiraKilidi;
    }

    void crashLeftoversCostNoWait()
    {
        QFETCH(KilitKalintisi, kalinti);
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
        // Lines Qt's writer never makes, which its reader reads without a
        // word, losing what stands after them.
        QTest::newRow("cut short in a key") << QByteArray("NakitSatisFisi=4\nVeresiyeSat") << false << QString();
        QTest::newRow("cut short in a value") << QByteArray("NakitSatisFisi=4\nSonSatir=KAL") << false << QString();
        QTest::newRow("cut short in a quote") << QByteArray("NakitSatisFisi=4\nSonSatir=\"a;b") << false << QString();
        QTest::newRow("a quote left open") << QByteArray("NakitSatisFisi=4\nBaslik=\"a,b\n") + sonrakiler << false << QString();
        QTest::newRow("a backslash at a line's end") << QByteArray("NakitSatisFisi=4\nBaslik=a\\\n") + sonrakiler << false
                                                     << QString();
        QTest::newRow("a line without =") << QByteArray("NakitSatisFisi=4\nVeresiye\n") + sonrakiler << false << QString();
        QTest::newRow("a ; outside quotes") << QByteArray("NakitSatisFisi=4\nResimYolu=/a;b.jpg\n") + sonrakiler << false
                                            << QString();
        QTest::newRow("a value its setting does not take")
            << QByteArray("NakitSatisFisi=abc\n") + sonrakiler << true << QStringLiteral("abc");
        QTest::newRow("Turkish letters and a tab") << QByteArray("NakitSatisFisi=4\nSonSatir=\"KAL\tSIN İŞ\"\n") << true
                                                   << QStringLiteral("4");
        QTest::newRow("a section, a note and lines ended as on Windows")
            << QByteArray("[General]\r\n; kasa 2\r\nNakitSatisFisi=1\r\n\r\n[Diger]\r\nA=\"x;y\"\r\n") << true << QStringLiteral("1");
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
            QCOMPARE(m_kutular->texts(), QStringList());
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
        // The save tells what it set aside, as the start does; this till
        // never read the file whole, so it had nothing of it to keep.
        QCOMPARE(m_kutular->texts(),
                 QStringList{(icerik.isEmpty() ? QStringLiteral("Ayar dosyası boş: ") : QStringLiteral("Ayar dosyası okunamadı: "))
                             + d.dosyaYolu() + QStringLiteral("\nDosya olduğu gibi ") + ayrilan.fileName()
                             + QStringLiteral(" adıyla saklandı; ayarların varsayılanları kullanılıyor.")});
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
        QTest::newRow("quotes and backslashes") << QStringLiteral("\"fiş\" \\\\sunucu\\yazıcı \"");
        QTest::newRow("a lone quote") << QStringLiteral("\"");
        QTest::newRow("a backslash at the end") << QStringLiteral("C:\\Kasa\\");
        QTest::newRow("a ; and a , (the value quoted)") << QStringLiteral("/home/kasa/a;b,c.jpg");
        QTest::newRow("blanks around, an = and a #") << QStringLiteral("  a = b #1  ");
        QTest::newRow("brackets and an @ first") << QStringLiteral("[fiş] @kasa");
        QTest::newRow("Turkish letters") << QStringLiteral("İŞĞÜÖÇ ışğüöç");
        QTest::newRow("U+2028, U+FEFF, U+00A0") << QStringLiteral("a\u2028b\ufeffc\u00a0d");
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
            ayarBaytlari(qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/tests/fixtures/settings/onceki-surum.conf"));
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
        QCOMPARE(ayarBaytlari(d.dosyaYolu()), onceki);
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

    void damageFoundAtASaveKeepsWhatTheTillRead_data()
    {
        QTest::addColumn<AyarHasari>("hasar");
        QTest::newRow("emptied while the till runs") << AyarHasari::Bosaltildi;
        QTest::newRow("a 0x01 byte put in") << AyarHasari::KontrolKarakteri;
        QTest::newRow("cut in a key (head -c)") << AyarHasari::AnahtarOrtasindaKesik;
        QTest::newRow("cut in a value") << AyarHasari::DegerOrtasindaKesik;
        QTest::newRow("cut inside a quote") << AyarHasari::TirnakIcindeKesik;
        QTest::newRow("random bytes") << AyarHasari::RastgeleBaytlar;
    }

    // The file the till read at start is damaged while it runs; the till
    // goes on with what it read, and the next save keeps the damaged file
    // aside byte for byte, writes back what the till had read with the value
    // saved, and tells it as the start does. The next start then finds the
    // shop's choices and nothing to tell.
    void damageFoundAtASaveKeepsWhatTheTillRead()
    {
        QFETCH(AyarHasari, hasar);
        TestEnv env;
        AyarDeposu d;
        const QByteArray onceki = qtninYazdigi(env.filePath(QStringLiteral("onceki.conf")), dukkaninAyarlari());
        QVERIFY(dosyayaYaz(d.dosyaYolu(), onceki));
        QCOMPARE(AyarDeposu::okunamayanlariAyir(), QString());
        for (const auto &[ad, deger] : dukkaninAyarlari())
            QCOMPARE(d.oku(ad), deger);

        QByteArray bozuk;
        const auto icinde = [&](const char *parca, int ileri) { return onceki.left(onceki.indexOf(parca) + ileri); };
        switch (hasar) {
        case AyarHasari::Bosaltildi: break;
        case AyarHasari::KontrolKarakteri: bozuk = QByteArray(onceki).insert(onceki.indexOf('\n') + 1, '\x01'); break;
        case AyarHasari::AnahtarOrtasindaKesik: bozuk = icinde("NakitSatis", 5); break;
        case AyarHasari::DegerOrtasindaKesik: bozuk = icinde("fiş şablonu", 4); break;
        case AyarHasari::TirnakIcindeKesik: bozuk = icinde("=\"/home", 6); break;
        case AyarHasari::RastgeleBaytlar: {
            bozuk = QByteArray(600, '\0');
            QRandomGenerator uretec(87);
            for (char &c : bozuk)
                c = char(uretec.bounded(256));
            bozuk += '\n';
            break;
        }
        }
        QVERIFY(dosyayaYaz(d.dosyaYolu(), bozuk));
        // Until then the till goes on with what it read: a cash sale
        // prints no receipt, as the shop chose.
        for (const auto &[ad, deger] : dukkaninAyarlari())
            QCOMPARE(d.oku(ad), deger);

        QVERIFY2(d.yaz(QStringLiteral("KrediKartSatisFisi"), QStringLiteral("2")), qPrintable(d.hata()));
        const QStringList ayrilan = ayrilanlar();
        QCOMPARE(ayrilan.size(), 1);
        const QString ayrilanYol = QFileInfo(d.dosyaYolu()).absolutePath() + u'/' + ayrilan.constFirst();
        QCOMPARE(ayarBaytlari(ayrilanYol), bozuk);
        QCOMPARE(m_kutular->texts(),
                 QStringList{(bozuk.isEmpty() ? QStringLiteral("Ayar dosyası boş: ") : QStringLiteral("Ayar dosyası okunamadı: "))
                             + d.dosyaYolu() + QStringLiteral("\nDosya olduğu gibi ") + ayrilanYol
                             + QStringLiteral(" adıyla saklandı; bu kasanın okuduğu ayarlar yeniden yazıldı.")});
        QVERIFY(AyarDeposu::okunabilir(d.dosyaYolu()));
        QCOMPARE(QFileInfo(d.dosyaYolu()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        // A restart.
        QCOMPARE(AyarDeposu::okunamayanlariAyir(), QString());
        for (const auto &[ad, deger] : dukkaninAyarlari())
            QCOMPARE(AyarDeposu().oku(ad), deger);
        QCOMPARE(AyarDeposu().oku(QStringLiteral("KrediKartSatisFisi")), QStringLiteral("2"));
        QCOMPARE(ayrilanlar().size(), 1);
    }

    // A file cut anywhere but at the end of a line is one Qt's writer never
    // made, whatever the cut leaves (a key without "=", half a value, an
    // open quote, half a letter); cut at a line's end it is a whole file.
    void aFileCutShortIsNotReadAsWhole()
    {
        TestEnv env;
        AyarDeposu d;
        QVERIFY2(d.yaz(dukkaninAyarlari()), qPrintable(d.hata()));
        QVERIFY2(d.yaz(QStringLiteral("SonSatir"), QStringLiteral("a,b")), qPrintable(d.hata()));
        const QByteArray tam = ayarBaytlari(d.dosyaYolu());
        QVERIFY(tam.endsWith('\n'));
        for (qsizetype n = 1; n < tam.size(); ++n) {
            QVERIFY(dosyayaYaz(d.dosyaYolu(), tam.left(n)));
            QVERIFY2(AyarDeposu::okunabilir(d.dosyaYolu()) == (tam.at(n - 1) == '\n'),
                     qPrintable(QStringLiteral("cut after %1 bytes: %2").arg(n).arg(QString::fromUtf8(tam.left(n)))));
        }
    }

    void aSaveThroughALinkWritesWhereItLeads_data()
    {
        QTest::addColumn<AyarBaglantisi>("durum");
        QTest::addColumn<QStringList>("anahtarlar"); // what the linked file holds after
        QTest::newRow("a save") << AyarBaglantisi::Kayit
                                << QStringList{QStringLiteral("NakitSatisFisi"), QStringLiteral("ResimYolu")};
        QTest::newRow("a save that leaves no key") << AyarBaglantisi::AnahtarsizKayit << QStringList();
        QTest::newRow("the file it leads to damaged before a save")
            << AyarBaglantisi::HedefBozuk << QStringList{QStringLiteral("NakitSatisFisi"), QStringLiteral("ResimYolu")};
        QTest::newRow("a link that leads nowhere") << AyarBaglantisi::HedefYok << QStringList{QStringLiteral("ResimYolu")};
    }

    // Settings the shop keeps elsewhere behind a link: every save reads and
    // writes the file the link leads to, and the link stays as it was; the
    // next start finds nothing to tell.
    void aSaveThroughALinkWritesWhereItLeads()
    {
        QFETCH(AyarBaglantisi, durum);
        QFETCH(QStringList, anahtarlar);
        TestEnv env;
        AyarDeposu d;
        const QString hedef = env.filePath(QStringLiteral("paylasim/kasa-ayarlari.conf"));
        QVERIFY(QDir().mkpath(QFileInfo(hedef).absolutePath()));
        QVERIFY(QDir().mkpath(QFileInfo(d.dosyaYolu()).absolutePath()));
        QVERIFY(QFile::link(hedef, d.dosyaYolu()));
        QByteArray bozuk;
        switch (durum) {
        case AyarBaglantisi::Kayit:
            QVERIFY2(d.yaz(QStringLiteral("NakitSatisFisi"), QStringLiteral("4")), qPrintable(d.hata()));
            break;
        case AyarBaglantisi::AnahtarsizKayit:
            QVERIFY2(d.yaz(QStringLiteral("ResimYolu"), QStringLiteral("/home/kasa/a.jpg")), qPrintable(d.hata()));
            QVERIFY2(d.sil(QStringLiteral("ResimYolu")), qPrintable(d.hata()));
            break;
        case AyarBaglantisi::HedefBozuk:
            QVERIFY2(d.yaz(QStringLiteral("NakitSatisFisi"), QStringLiteral("4")), qPrintable(d.hata()));
            QCOMPARE(d.oku(QStringLiteral("NakitSatisFisi")), QStringLiteral("4"));
            bozuk = ayarBaytlari(hedef) + "\x01\n";
            QVERIFY(dosyayaYaz(hedef, bozuk));
            break;
        case AyarBaglantisi::HedefYok:
            QCOMPARE(AyarDeposu::okunamayanlariAyir(),
                     QStringLiteral("Ayar dosyası bir bağlantı ve gösterdiği dosya yok: %1 → %2\n"
                                    "Ayarların varsayılanları kullanılıyor.")
                         .arg(d.dosyaYolu(), hedef));
            QVERIFY(QFileInfo(d.dosyaYolu()).isSymLink());
            break;
        }
        if (!anahtarlar.isEmpty())
            QVERIFY2(d.yaz(QStringLiteral("ResimYolu"), QStringLiteral("/home/kasa/b.jpg")), qPrintable(d.hata()));

        QVERIFY(QFileInfo(d.dosyaYolu()).isSymLink());
        QCOMPARE(QFileInfo(d.dosyaYolu()).symLinkTarget(), hedef);
        QCOMPARE(ayrilanlar(), QStringList());
        QVERIFY(QFileInfo(hedef).isFile());
        QVERIFY(AyarDeposu::okunabilir(hedef));
        QCOMPARE(QSettings(hedef, QSettings::IniFormat).allKeys(), anahtarlar);
        QCOMPARE(QFileInfo(hedef).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        if (durum == AyarBaglantisi::HedefBozuk) {
            const QFileInfoList yaninda = QDir(QFileInfo(hedef).absolutePath())
                                              .entryInfoList({QStringLiteral("kasa-ayarlari.conf.okunamadi-*")}, QDir::Files);
            QCOMPARE(yaninda.size(), 1);
            QCOMPARE(ayarBaytlari(yaninda.constFirst().absoluteFilePath()), bozuk);
            QCOMPARE(m_kutular->texts(),
                     QStringList{QStringLiteral("Ayar dosyası okunamadı: %1\nDosya olduğu gibi %2 adıyla saklandı; bu kasanın "
                                                "okuduğu ayarlar yeniden yazıldı.")
                                     .arg(d.dosyaYolu(), yaninda.constFirst().absoluteFilePath())});
        } else {
            QCOMPARE(m_kutular->texts(), QStringList());
        }
        QCOMPARE(AyarDeposu::okunamayanlariAyir(), QString());
    }

    // A link into a folder that is not there (a share not mounted): the
    // save is refused with the cause, and no folder is made where the link
    // leads, so the settings never land on the disk below the share.
    void aLinkIntoAMissingFolderMakesNone()
    {
        TestEnv env;
        AyarDeposu d;
        const QString hedef = env.filePath(QStringLiteral("paylasim/kasa/kasa-ayarlari.conf"));
        QVERIFY(QDir().mkpath(QFileInfo(d.dosyaYolu()).absolutePath()));
        QVERIFY(QFile::link(hedef, d.dosyaYolu()));
        QVERIFY(!d.yaz(QStringLiteral("NakitSatisFisi"), QStringLiteral("4")));
        QCOMPARE(d.hata(), QStringLiteral("Ayar yazılamadı: %1\nNeden: %2").arg(d.dosyaYolu(), KayitDosyasi::sistemNedeni(ENOENT)));
        QVERIFY(!QFileInfo::exists(env.filePath(QStringLiteral("paylasim"))));
        QVERIFY(QFileInfo(d.dosyaYolu()).isSymLink());
    }

    void aRefusedSaveNamesItsCause_data()
    {
        QTest::addColumn<AyarEngeli>("engel");
        QTest::addColumn<QString>("baslangic"); // what the start tells; %1 the file, %2 its folder, %3 the reason
        QTest::addColumn<QString>("hata");
        QTest::newRow("a read-only folder") << AyarEngeli::SaltOkunurKlasor << QString()
                                            << "Ayar dosyası kilitlenemedi, klasör yalnızca okunabiliyor: %2\nNeden: %3";
        QTest::newRow("a read-only folder, its lock file there from before")
            << AyarEngeli::KilitliSaltOkunurKlasor << QString() << "Ayar yazılamadı, klasör yalnızca okunabiliyor: %2\nNeden: %3";
        QTest::newRow("a read-only file") << AyarEngeli::SaltOkunurDosya << QString()
                                          << "Ayar yazılamadı, dosya yalnızca okunabiliyor: %1\nNeden: %3";
        QTest::newRow("another user's file (a run as root)")
            << AyarEngeli::BaskaKullanicininDosyasi
            << "Ayar dosyası okunamadı: %1\nNeden: %3\nDosya yerinde bırakıldı; ayarların varsayılanları kullanılıyor."
            << "Ayar yazılamadı: %1\nNeden: %3";
        QTest::newRow("another user's folder")
            << AyarEngeli::BaskaKullanicininKlasoru << "Ayar klasörü okunamadı: %2\nNeden: %3\nAyarların varsayılanları kullanılıyor."
            << "Ayar dosyası kilitlenemedi: %1\nNeden: %3";
    }

    // As the shop's own user (root writes any file whatever its mode): a
    // save that the system refuses says what refused it, the settings file
    // stays as it was and nothing is set aside.
    void aRefusedSaveNamesItsCause()
    {
        QFETCH(AyarEngeli, engel);
        QFETCH(QString, baslangic);
        QFETCH(QString, hata);
        TestEnv env;
        AyarDeposu d;
        QVERIFY2(d.yaz(QStringLiteral("NakitSatisFisi"), QStringLiteral("4")), qPrintable(d.hata()));
        const QString klasor = QFileInfo(d.dosyaYolu()).absolutePath();
        const QByteArray once = ayarBaytlari(d.dosyaYolu());
        const auto klasorIzni = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        switch (engel) {
        case AyarEngeli::SaltOkunurKlasor:
            QVERIFY(QFile::remove(d.dosyaYolu() + QStringLiteral(".yazim")));
            QVERIFY(QFile::setPermissions(klasor, klasorIzni));
            break;
        case AyarEngeli::KilitliSaltOkunurKlasor: QVERIFY(QFile::setPermissions(klasor, klasorIzni)); break;
        case AyarEngeli::SaltOkunurDosya: QVERIFY(QFile::setPermissions(d.dosyaYolu(), QFileDevice::ReadOwner)); break;
        case AyarEngeli::BaskaKullanicininDosyasi:
            QCOMPARE(::chown(QFile::encodeName(d.dosyaYolu()).constData(), 65534, 65534), 0);
            break;
        case AyarEngeli::BaskaKullanicininKlasoru:
            QCOMPARE(::chown(QFile::encodeName(klasor).constData(), 65534, 65534), 0);
            break;
        }
        int cikis = 0;
        const QStringList satirlar = ayarCocugu({QString::fromLatin1(kAyarKasasi), QStringLiteral("NakitSatisFisi"), QStringLiteral("1")},
                                                &cikis);
        QFile::setPermissions(klasor, klasorIzni | QFileDevice::WriteOwner);
        QCOMPARE(::chown(QFile::encodeName(klasor).constData(), ::getuid(), ::getgid()), 0);
        QCOMPARE(cikis, 0);
        const auto metin = [&](QString m) {
            return m.replace(QStringLiteral("%1"), d.dosyaYolu())
                .replace(QStringLiteral("%2"), klasor)
                .replace(QStringLiteral("%3"), KayitDosyasi::sistemNedeni(EACCES));
        };
        QCOMPARE(satirlar, (QStringList{QStringLiteral("baslangic|") + metin(baslangic), QStringLiteral("kayit|0|") + metin(hata)}));
        QCOMPARE(ayarBaytlari(d.dosyaYolu()), once);
        QCOMPARE(ayrilanlar(), QStringList());
    }

    // A disk with no room left: the save names the file and the system's reason.
    void aFullDiskNamesItsCause()
    {
        TestEnv env;
        QVERIFY(!DoluDisk::klasor().isEmpty());
        const QByteArray eski = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(DoluDisk::klasor()));
        const auto geriAl = qScopeGuard([&] {
            qputenv("XDG_CONFIG_HOME", eski);
            DoluDisk::bosalt();
        });
        AyarDeposu d;
        QVERIFY2(d.yaz(QStringLiteral("NakitSatisFisi"), QStringLiteral("4")), qPrintable(d.hata()));
        const QByteArray once = ayarBaytlari(d.dosyaYolu());
        QVERIFY(DoluDisk::doldur() >= 0);
        QVERIFY(!d.yaz(QStringLiteral("ResimYolu"), QString(8192, u'x')));
        QCOMPARE(d.hata(), QStringLiteral("Ayar yazılamadı: %1\nNeden: %2").arg(d.dosyaYolu(), KayitDosyasi::sistemNedeni(ENOSPC)));
        QCOMPARE(ayarBaytlari(d.dosyaYolu()), once);
        QCOMPARE(ayrilanlar(), QStringList());
        QCOMPARE(m_kutular->texts(), QStringList());
    }

    // A file damaged while the till runs, on a disk with no room left: what
    // the till read cannot be written back, so the damaged file stays where
    // it is, nothing is set aside, the save names the file and the system's
    // reason, and the till reads on with what it read.
    void aWriteBackOnAFullDiskLeavesTheFileWhereItIs()
    {
        TestEnv env;
        QVERIFY(!DoluDisk::klasor().isEmpty());
        const QByteArray eski = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(DoluDisk::klasor()));
        const auto geriAl = qScopeGuard([&] {
            qputenv("XDG_CONFIG_HOME", eski);
            DoluDisk::bosalt();
        });
        AyarDeposu d;
        QVERIFY2(d.yaz(dukkaninAyarlari()), qPrintable(d.hata()));
        const QByteArray bozuk = ayarBaytlari(d.dosyaYolu()) + "\x01\n";
        QVERIFY(dosyayaYaz(d.dosyaYolu(), bozuk));
        QVERIFY(DoluDisk::doldur() >= 0);
        QVERIFY(!d.yaz(QStringLiteral("KrediKartSatisFisi"), QStringLiteral("2")));
        QCOMPARE(d.hata(), QStringLiteral("Ayar dosyası kaydedilemedi: %1\nNeden: %2")
                               .arg(d.dosyaYolu(), KayitDosyasi::sistemNedeni(ENOSPC)));
        QCOMPARE(ayarBaytlari(d.dosyaYolu()), bozuk);
        QCOMPARE(ayrilanlar(), QStringList());
        QCOMPARE(m_kutular->texts(), QStringList());
        for (const auto &[ad, deger] : dukkaninAyarlari())
            QCOMPARE(d.oku(ad), deger);

        // With room again, the next save sets the damaged file aside and
        // writes back what the till read.
        DoluDisk::bosalt();
        QVERIFY(dosyayaYaz(d.dosyaYolu(), bozuk));
        QVERIFY2(d.yaz(QStringLiteral("KrediKartSatisFisi"), QStringLiteral("2")), qPrintable(d.hata()));
        QCOMPARE(ayrilanlar().size(), 1);
        for (const auto &[ad, deger] : dukkaninAyarlari())
            QCOMPARE(AyarDeposu().oku(ad), deger);
    }

    void twoTillsSaveAtOnce_data()
    {
        QTest::addColumn<bool>("baglantili");
        QTest::newRow("one user's file") << false;
        QTest::newRow("a file each till's own link leads to") << true;
    }

    // Two tills saving at once into one file, each by its own name for it
    // or through a link of its own: each save waits its turn, no till takes
    // another's file for a damaged one, and every value stays.
    void twoTillsSaveAtOnce()
    {
        QFETCH(bool, baglantili);
        TestEnv env;
        const QString ortak = env.filePath(QStringLiteral("paylasim/kasa-ayarlari.conf"));
        if (baglantili)
            QVERIFY(dosyayaYaz(ortak, qtninYazdigi(env.filePath(QStringLiteral("ilk.conf")), dukkaninAyarlari())));
        constexpr int Kac = 40;
        QList<QProcess *> kasalar;
        for (const char *onek : {"A", "B"}) {
            auto *p = new QProcess(this);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            if (baglantili) {
                const QString ayarlar = env.filePath(QStringLiteral("kasa") + QString::fromLatin1(onek));
                QVERIFY(QDir().mkpath(ayarlar + QStringLiteral("/VELD")));
                QVERIFY(QFile::link(ortak, ayarlar + QStringLiteral("/VELD/VELDKAS2_1.conf")));
                QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
                ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), ayarlar);
                p->setProcessEnvironment(ortam);
            }
            p->start(QCoreApplication::applicationFilePath(),
                     TestProgram::childArguments({QString::fromLatin1(kYazar), QString::fromLatin1(onek), QString::number(Kac)}));
            kasalar.append(p);
        }
        for (QProcess *p : std::as_const(kasalar)) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            const QByteArray cikti = p->readAllStandardOutput();
            QVERIFY2(p->exitCode() == 0 && cikti.isEmpty(), cikti.constData());
            delete p;
        }
        if (baglantili) {
            QVERIFY(QDir().mkpath(QFileInfo(AyarDeposu().dosyaYolu()).absolutePath()));
            QVERIFY(QFile::link(ortak, AyarDeposu().dosyaYolu()));
            QCOMPARE(QDir(QFileInfo(ortak).absolutePath()).entryList({QStringLiteral("*.okunamadi-*")}, QDir::Files),
                     QStringList());
            for (const auto &[ad, deger] : dukkaninAyarlari())
                QCOMPARE(AyarDeposu().oku(ad), deger);
        }
        QCOMPARE(ayrilanlar(), QStringList());
        QCOMPARE(AyarDeposu::okunamayanlariAyir(), QString());
        for (const char *onek : {"A", "B"})
            for (int i = 1; i <= Kac; ++i)
                QCOMPARE(AyarDeposu().oku(QString::fromLatin1(onek) + QString::number(i)),
                         QStringLiteral("değer \"%1\"; %1").arg(i));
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

static int ayarDeposuMain(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], kAyarKasasi) == 0)
        return ayarKasasi(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kYazar) == 0)
        return ayarYazari(argc, argv);
    if (!DoluDisk::kur())
        return 1;
    return TestProgram::runIn<QCoreApplication, TestAyarDeposu>(argc, argv);
}

VELD_TEST_OWN_MAIN(ayarDeposuMain)
#include "tst_ayardeposu.moc"
