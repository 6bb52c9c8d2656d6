/*
 * Checks what the program's start does with a sound, damaged, restored, locked or unwritable
 * store, and with settings it cannot read. The test binary plays two parts: run plainly it is the
 * test, run with kBaslat it is the program being started. For each row the test prepares a folder,
 * snapshots the files, starts itself as a child process and reads the child's message boxes and
 * login marker from standard output. It then compares exit code, messages, damage mark and files
 * with what the row expects. The snapshot has to come after the preparation and before the start.
 */
#include "core/ProgramBaslangici.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Baglanti.h"
#include "platform/store/BozukIsareti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/VeldApplication.h"
#include "support/BozukSayfa.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/YalnizIzinler.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstring>

#include <sqlite3.h>

namespace {

// Passed by the parent and compared with argv[1] in programBaslangiciMain; it decides which of its
// two parts the binary plays.
constexpr const char *kBaslat = "--baslat";

// The program's start in a child process, as the shop's user starts it: the
// real start routine, its message boxes written to standard output, one a
// line. Reaching the message loop (the login shown) writes GIRIS and ends it.
int baslat(int argc, char *argv[])
{
    // Exit code 4 differs from the 0 the test expects, so a failure here shows up as a failed
    // start and not as a refusal.
    if (!YalnizIzinler::kaliciOlarakBirak())
        return 4;
    VeldApplication app(argc, argv);
    Mesaj::setHandler([](const Mesaj::Istek &istek) {
        // Each box becomes "icon|text" on one line, with line breaks turned into ¶. The parent
        // splits on real line breaks and turns ¶ back, so both ends must change together.
        const QString satir = QStringLiteral("%1|%2\n").arg(int(istek.simge)).arg(QString(istek.metin).replace(u'\n', u'¶'));
        std::fputs(satir.toUtf8().constData(), stdout);
        // Standard output is a pipe here and would be buffered; flushing gets the line to the
        // parent even if the child is killed later.
        std::fflush(stdout);
        // Answering at once keeps the child from waiting for a user who is not there.
        return Mesaj::Cevap::Tamam;
    });
    // Queued before the start routine runs, but a zero timer fires only once an event loop is
    // running. A start that returns before its loop therefore prints no GIRIS.
    QTimer::singleShot(0, [] {
        std::fputs("GIRIS\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return programiBaslat();
}

// A file that cannot be opened reads as empty, so a missing write-ahead log compares equal before
// and after a start.
QByteArray icerigi(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the folder first, and reports a short write as failure as well as a failed open.
bool yaz(const QString &yol, const QByteArray &icerik)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(icerik) == icerik.size();
}

// The same seed gives the same bytes on each run, so a failing case can be repeated.
QByteArray rastgele(int boy, quint32 tohum)
{
    QByteArray b(boy, '\0');
    QRandomGenerator uretec(tohum);
    for (char &c : b)
        c = char(uretec.bounded(256));
    return b;
}

enum class Hazirlik {
    Yok, DizinSayfasiBozuk, KisaKesilmis, OncedenBozuk, BozukGeriYuklendi, GunlugunYanindaGeriYuklendi,
    KaldirilamayanIsaret, SaltOkunur, SaltOkunurWal, SaltOkunurKlasor, SutunEklenemez, AyarlarBozuk, AyarlarBos,
    FisModuOkunamaz
};

} // namespace

// The test table stores the enum in a QVariant, which needs this declaration; it has to stand
// outside the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Hazirlik)

// What the start does with a store or settings it cannot use.
class TestProgramBaslangici : public QObject
{
    Q_OBJECT

private:
    struct Sonuc
    {
        // Stays -1 if the child did not finish in time and becomes -2 if it crashed; otherwise it
        // is the child's exit code.
        int cikis = -1;
        bool giris = false;
        QStringList mesajlar;
    };

    static Sonuc programiBaslat(const TestEnv &env)
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        const QString calisma = env.filePath(QStringLiteral("run"));
        QDir().mkpath(calisma);
        // The runtime directory is expected to be open to its owner alone, and Qt complains about
        // wider permissions.
        QFile::setPermissions(calisma, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configPath());
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), calisma);
        // The offscreen platform lets the child create its windows without a display.
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(env.path());
        p.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments({QString::fromLatin1(kBaslat)}));
        Sonuc s;
        if (!p.waitForFinished(60000)) {
            // The second wait collects the killed process before the QProcess object goes away.
            // The untouched result, with exit code -1, then fails the test.
            p.kill();
            p.waitForFinished();
            return s;
        }
        s.cikis = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        // The section starting at field 1 runs to the end of the line, so a message that contains
        // a bar itself comes through whole: "2|a|b" gives "a|b".
        for (const QString &satir : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            if (satir == QLatin1String("GIRIS"))
                s.giris = true;
            else
                s.mesajlar.append(satir.section(u'|', 1).replace(u'¶', u'\n'));
        }
        return s;
    }

    // One page of the index of satisHareketleri's receipt numbers (a name
    // index, read whole at each start) overwritten with random bytes.
    static void dizinSayfasiniBoz(const QString &yol)
    {
        qint64 sayfa = 0;
        qint64 boy = 0;
        {
            // The inner scope closes the connection before the file is read and rewritten as plain
            // bytes. Rollback mode keeps the content in the main file, with no write-ahead log
            // beside it.
            Baglanti b(QStringLiteral("bozma"));
            b.openFile(yol, Baglanti::Journal::Rollback);
            sayfa = Sorgu(b, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND "
                                            "tbl_name = 'satisHareketleri' AND sql LIKE '%satisNo%'"))
                        .scalar()
                        .toLongLong();
            boy = Sorgu(b, QStringLiteral("PRAGMA page_size")).scalar().toLongLong();
        }
        // A lookup without a match gives 0, and page 1 holds the file header and schema, whose
        // loss would be another kind of damage.
        QVERIFY(sayfa > 1 && boy > 0);
        QByteArray icerik = icerigi(yol);
        // SQLite numbers pages from 1, so page 5 of 4096 bytes starts at 4 * 4096 = 16384. The
        // replacement is as long as the page and leaves the file size unchanged.
        icerik.replace((sayfa - 1) * boy, boy, rastgele(int(boy), 81));
        QVERIFY(yaz(yol, icerik));
    }

    // A run of the till that met damage in a page no start reads (the
    // newest of 400 sales), while the write-ahead log still held a change
    // the file lacks. With `geriYukle`, the shop then put back a backup
    // taken before: a new file, without a log, or with `gunlukKalsin` beside
    // the damaged run's log.
    static void oncekiCalismadaBoz(const QString &depo, bool geriYukle, bool gunlukKalsin = false)
    {
        {
            Baglanti b(QStringLiteral("satislar"));
            b.openFile(depo, Baglanti::Journal::Rollback);
            Islem islem(b);
            Sorgu satis(b, QStringLiteral("INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar, KullaniciAdi, "
                                          "SatisTipi) VALUES (?, ?, 125000, 'AYŞE', 'NAKİT')"));
            const QDateTime gun(QDate(2026, 1, 1), QTime(9, 0));
            // Enough sales to spread over several pages, so that sale 1 can still be updated after
            // the page of the newest sale is damaged. Sales are a minute apart: number 400 falls
            // at 15:40.
            for (int i = 1; i <= 400; ++i)
                satis.bind(i).bind(gun.addSecs(i * 60)).exec();
            islem.commit();
        }
        const QString yedek = depo + QStringLiteral(".yedek");
        // Copied after the commit and the closing of the connection but before the damage, so the
        // backup is a complete, sound store.
        QVERIFY(QFile::copy(depo, yedek));
        BozukSayfa::boz(depo, QStringLiteral("Satislar"));
        sqlite3 *disArac = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(depo).constData(), &disArac, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Closing the last connection normally copies the log into the store and deletes it; this
        // switch leaves the change in the log.
        sqlite3_db_config(disArac, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const int rc = sqlite3_exec(disArac, "PRAGMA journal_mode=WAL; UPDATE Satislar SET KullaniciAdi = 'MEHMET' "
                                             "WHERE SatisNo = 1", nullptr, nullptr, nullptr);
        // Closed before the result is checked, because a failing QCOMPARE returns at once and
        // would leave the handle open.
        sqlite3_close(disArac);
        QCOMPARE(rc, SQLITE_OK);
        // The header of a write-ahead log is 32 bytes long, so a larger file holds at least part
        // of a logged change.
        QVERIFY(icerigi(depo + QStringLiteral("-wal")).size() > 32);
        {
            Baglanti b(QStringLiteral("fisler"));
            b.openFile(depo);
            try {
                // Summing a column over the whole table has to read its pages through to the
                // damaged one, which must surface as BozukDepoHatasi.
                Sorgu(b, QStringLiteral("SELECT sum(ToplamTutar) FROM Satislar")).scalar();
                QFAIL("the damaged page was read without an error");
            } catch (const BozukDepoHatasi &) {
            }
        }
        if (geriYukle) {
            // The empty suffix stands for the store file itself, which goes in both cases; the log
            // and its shared-memory file stay when gunlukKalsin is set.
            for (const QString &ek : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                if (ek.isEmpty() || !gunlukKalsin)
                    QFile::remove(depo + ek);
            // QFile::rename does not overwrite, so the damaged store must already be gone.
            QVERIFY(QFile::rename(yedek, depo));
        } else {
            QVERIFY(QFile::remove(yedek));
        }
    }

private slots:
    void refusalsAtStart_data()
    {
        QTest::addColumn<Hazirlik>("hazirlik");
        QTest::addColumn<bool>("giris"); // the login was shown
        QTest::addColumn<QString>("mesaj"); // the start of the one message; empty: none
        QTest::addColumn<bool>("isaret"); // the store is left marked damaged
        const QString bozuk = QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil.");
        // Paths are unknown until the test has its folder, so the texts carry markers: %1 the
        // store, %2 the settings file, %3 the store's folder, %4 the damage mark. The test fills
        // them in before comparing.
        const QString saltOkunur = QStringLiteral("Veritabanı dosyasına yazılamıyor, dosya yalnızca okunabiliyor: %1\nNeden: ");
        QTest::newRow("a sound store") << Hazirlik::Yok << true << QString() << false;
        QTest::newRow("a page of a name index damaged") << Hazirlik::DizinSayfasiBozuk << false << bozuk << true;
        QTest::newRow("a store cut short") << Hazirlik::KisaKesilmis << false << bozuk << true;
        QTest::newRow("a store found damaged in the last run") << Hazirlik::OncedenBozuk << false << bozuk << true;
        QTest::newRow("a store found damaged, then restored from a backup")
            << Hazirlik::BozukGeriYuklendi << true << QString() << false;
        QTest::newRow("a store found damaged, then restored beside the damaged run's log")
            << Hazirlik::GunlugunYanindaGeriYuklendi << true
            << QStringLiteral("Veritabanı dosyası denetlendi ve sağlam bulundu: dosya yedekten geri yüklenmiş, bozukluk "
                              "işareti kaldırıldı.\nBozuk dosyadan kalan günlük dosyaları bu dosyaya katılmadı; olduğu "
                              "gibi şu klasörde saklandı: %1.ayrilan-gunluk-")
            << false;
        QTest::newRow("a sound store beside a mark that cannot be removed")
            << Hazirlik::KaldirilamayanIsaret << false
            << QStringLiteral("Veritabanı dosyası denetlendi ve sağlam bulundu, ama yanındaki bozukluk işareti "
                              "kaldırılamadı: %4\nNeden: ")
            << true;
        QTest::newRow("a store file that can only be read") << Hazirlik::SaltOkunur << false << saltOkunur << false;
        QTest::newRow("a store file in WAL mode that can only be read")
            << Hazirlik::SaltOkunurWal << false << saltOkunur << false;
        QTest::newRow("a store in a folder that can only be read")
            << Hazirlik::SaltOkunurKlasor << false
            << QStringLiteral("Veritabanının klasörüne yazılamıyor, klasör yalnızca okunabiliyor: %3\nNeden: ") << false;
        QTest::newRow("an older store that another program holds")
            << Hazirlik::SutunEklenemez << false
            << QStringLiteral("Veritabanı bu sürüme güncellenemedi, satış kaydedilemez: %1\nVeritabanı başka bir işlem "
                              "tarafından kullanılıyor.")
            << false;
        QTest::newRow("a settings file of random bytes")
            << Hazirlik::AyarlarBozuk << true << QStringLiteral("Ayar dosyası okunamadı: %2\nDosya olduğu gibi ") << false;
        QTest::newRow("an empty settings file")
            << Hazirlik::AyarlarBos << true << QStringLiteral("Ayar dosyası boş: %2\nDosya olduğu gibi ") << false;
        QTest::newRow("a receipt mode the till does not take")
            << Hazirlik::FisModuOkunamaz << true
            << QStringLiteral("Ayar okunamadı: NakitSatisFisi=abc (%2)\nBu fiş için varsayılan kullanılıyor: "
                              "Yazdırmak için Sor.")
            << false;
    }

    // A store the start calls damaged, or a run before it found damaged, or
    // the start cannot write is refused before the login and left byte for
    // byte as it was, its write-ahead log too; a damaged one is left marked
    // so, and a restored one is not taken for it: beside the damaged run's
    // log, that log is set aside and the shop hears where. A mark the start
    // cannot lift is said, and the store is not used. A settings file that
    // cannot be read is told once and kept aside as it was, and the till
    // starts.
    void refusalsAtStart()
    {
        QFETCH(Hazirlik, hazirlik);
        QFETCH(bool, giris);
        QFETCH(QString, mesaj);
        QFETCH(bool, isaret);
        TestEnv env;
        DeliveredStore::create(env.path());
        const QString depo = QFileInfo(env.filePath(QStringLiteral("veritabani.mdb"))).absoluteFilePath();
        const QString ayarlar = AyarDeposu().dosyaYolu();
        // Readable keys follow the random bytes, and the copy set aside must still contain them.
        const QByteArray bozukAyar = rastgele(700, 3) + "\nVeresiyeSatisFisi=4\nSonSatir=KALSIN\n";
        const QByteArray fisModuAyari = "[General]\nNakitSatisFisi=abc\nVeresiyeSatisFisi=4\n";
        switch (hazirlik) {
        case Hazirlik::DizinSayfasiBozuk: dizinSayfasiniBoz(depo); break;
        // The first bytes stay, header included, so the file still presents itself as a database
        // while its later pages are missing.
        case Hazirlik::KisaKesilmis: QVERIFY(yaz(depo, icerigi(depo).left(200000))); break;
        case Hazirlik::OncedenBozuk: oncekiCalismadaBoz(depo, false); break;
        case Hazirlik::BozukGeriYuklendi: oncekiCalismadaBoz(depo, true); break;
        case Hazirlik::GunlugunYanindaGeriYuklendi: oncekiCalismadaBoz(depo, true, true); break;
        case Hazirlik::KaldirilamayanIsaret:
            // A folder with another folder inside takes the mark's place: it exists, but neither
            // removing a file nor removing an empty folder gets rid of it.
            QVERIFY(QDir().mkpath(BozukIsareti::yolu(depo) + QStringLiteral("/icinde")));
            break;
        // The block closes the connection before the permissions change below. The journal mode is
        // stored in the file, so the store stays in WAL mode once it is read-only.
        case Hazirlik::SaltOkunurWal: {
            Baglanti b(QStringLiteral("wal"));
            b.openFile(depo, Baglanti::Journal::WriteAhead);
            QCOMPARE(b.journalMode(), QStringLiteral("wal"));
        }
            [[fallthrough]];
        case Hazirlik::SaltOkunur:
            QVERIFY(QFile::setPermissions(depo, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            break;
        case Hazirlik::SaltOkunurKlasor:
            // Read and execute without write: files in the folder can be opened, but none can be
            // created, as a journal would have to be.
            QVERIFY(QFile::setPermissions(env.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                          | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                          | QFileDevice::ExeOther));
            break;
        case Hazirlik::SutunEklenemez: {
            // A store of an earlier version, in write-ahead mode, lacking a
            // column added since.
            Baglanti b(QStringLiteral("eski"));
            b.openFile(depo, Baglanti::Journal::WriteAhead);
            Sorgu(b, QStringLiteral("ALTER TABLE DegisimAlacagi DROP COLUMN Nakit")).exec();
            break;
        }
        case Hazirlik::AyarlarBozuk: QVERIFY(yaz(ayarlar, bozukAyar)); break;
        case Hazirlik::AyarlarBos: QVERIFY(yaz(ayarlar, {})); break;
        case Hazirlik::FisModuOkunamaz: QVERIFY(yaz(ayarlar, fisModuAyari)); break;
        case Hazirlik::Yok: break;
        }
        // A failed check inside a helper returns from that helper alone, so the test must stop
        // here itself instead of starting the program on a half-prepared store.
        if (QTest::currentTestFailed())
            return;
        const QByteArray once = icerigi(depo);
        const QByteArray kayitOnce = icerigi(depo + QStringLiteral("-wal"));
        QStringList dosyalarOnce = QDir(env.path()).entryList(QDir::Files);

        // An outside tool holds the store's write lock while the till starts.
        sqlite3 *disArac = nullptr;
        if (hazirlik == Hazirlik::SutunEklenemez) {
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(depo).constData(), &disArac, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            // BEGIN IMMEDIATE takes the write lock at once. In write-ahead mode others can still
            // read, so the child can open the store and is stopped when it has to write the
            // missing column.
            QCOMPARE(sqlite3_exec(disArac, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        const Sonuc s = programiBaslat(env);
        // Closing gives up the open transaction and its lock; where no tool was opened the pointer
        // is null and the call does nothing.
        sqlite3_close(disArac);
        // Write permission comes back before the first check that can return early, so the
        // temporary folder can still be cleared after a failure.
        if (hazirlik == Hazirlik::SaltOkunurKlasor)
            QVERIFY(QFile::setPermissions(env.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // A refusal is an ordinary end with code 0 as well; a timeout (-1), a crash (-2) and the
        // early exit 4 fail here.
        QCOMPARE(s.cikis, 0);
        QCOMPARE(s.giris, giris);
        if (mesaj.isEmpty()) {
            QVERIFY2(s.mesajlar.isEmpty(), qPrintable(s.mesajlar.join(u'\n')));
        } else {
            QCOMPARE(s.mesajlar.size(), 1);
            mesaj.replace(QStringLiteral("%1"), depo)
                .replace(QStringLiteral("%2"), ayarlar)
                .replace(QStringLiteral("%3"), QFileInfo(depo).absolutePath())
                .replace(QStringLiteral("%4"), BozukIsareti::yolu(depo));
            // Just the beginning is compared, since the expected texts stop before parts that
            // vary, such as the system's reason or the end of a folder name.
            QVERIFY2(s.mesajlar.constFirst().startsWith(mesaj), qPrintable(s.mesajlar.constFirst()));
        }
        QCOMPARE(QFile::exists(BozukIsareti::yolu(depo)), isaret);
        if (!giris) {
            QVERIFY2(icerigi(depo) == once, "the refused store was written");
            QVERIFY2(icerigi(depo + QStringLiteral("-wal")) == kayitOnce, "the refused store's log was written");
            // No journal left beside it; a damaged store's mark is.
            if (isaret && QFileInfo(BozukIsareti::yolu(depo)).isFile()
                && !dosyalarOnce.contains(QFileInfo(BozukIsareti::yolu(depo)).fileName())) {
                // Added only for a mark this start created. One left by the earlier run is already
                // in the list, and the folder used as an irremovable mark is not listed among
                // files. Sorting restores the order entryList delivers.
                dosyalarOnce.append(QFileInfo(BozukIsareti::yolu(depo)).fileName());
                dosyalarOnce.sort();
            }
            // Catches what the content checks cannot: a new but empty log reads the same as a
            // missing one, yet its name appears here.
            QCOMPARE(QDir(env.path()).entryList(QDir::Files), dosyalarOnce);
        }
        if (hazirlik == Hazirlik::AyarlarBozuk || hazirlik == Hazirlik::AyarlarBos) {
            // The unreadable file must be gone from its own name, with exactly one copy beside it
            // whose path the message gives. The count is checked first because constFirst needs a
            // non-empty list.
            QVERIFY(!QFile::exists(ayarlar));
            const QFileInfoList ayrilan = QDir(QFileInfo(ayarlar).absolutePath())
                                              .entryInfoList({QStringLiteral("VELDKAS2_1.conf.okunamadi-*")}, QDir::Files);
            QCOMPARE(ayrilan.size(), 1);
            QVERIFY(s.mesajlar.constFirst().contains(ayrilan.constFirst().absoluteFilePath()));
            QVERIFY(icerigi(ayrilan.constFirst().absoluteFilePath())
                    == (hazirlik == Hazirlik::AyarlarBos ? QByteArray() : bozukAyar));
        }
        // The restored store took nothing of the damaged run's log, which
        // was kept aside whole.
        if (hazirlik == Hazirlik::GunlugunYanindaGeriYuklendi) {
            const QStringList ayrilan = QDir(env.path()).entryList({QStringLiteral("veritabani.mdb.ayrilan-gunluk-*")}, QDir::Dirs);
            QCOMPARE(ayrilan.size(), 1);
            // The log set aside must equal the snapshot taken before the start, byte for byte.
            QVERIFY(icerigi(env.filePath(ayrilan.constFirst() + QStringLiteral("/veritabani.mdb-wal"))) == kayitOnce);
            Baglanti b(QStringLiteral("sonra"));
            b.openFile(depo, Baglanti::Journal::Kept);
            // The backup has AYŞE for sale 1, while the change to MEHMET was in the damaged run's
            // log; reading MEHMET here would mean that log had been applied to the restored store.
            QCOMPARE(Sorgu(b, QStringLiteral("SELECT KullaniciAdi FROM Satislar WHERE SatisNo = 1")).scalar().toString(),
                     QStringLiteral("AYŞE"));
        }
        // A readable file with one value the till does not take keeps every
        // key: only that receipt falls back to asking.
        if (hazirlik == Hazirlik::FisModuOkunamaz)
            QVERIFY(icerigi(ayarlar) == fisModuAyari);
    }
};

static int programBaslangiciMain(int argc, char *argv[])
{
    // The child's part must branch off before an application object is made here: baslat makes its
    // own, and Qt allows one per process.
    if (argc > 1 && std::strcmp(argv[1], kBaslat) == 0)
        return baslat(argc, argv);
    VeldApplication app(argc, argv);
    TestProgramBaslangici test;
    return QTest::qExec(&test, argc, argv);
}

VELD_TEST_OWN_MAIN(programBaslangiciMain)
#include "tst_programbaslangici.moc"
