// Only the store's engine opens the store's files: any other open of the
// database, its write-ahead log or its index, by whatever path names them,
// fails while the engine holds them, so the engine keeps its locks; and so
// does any rename over them or of them, removal, truncation or link over
// them, so the store stays where the till writes. Nor does anything but the
// engine make, rename over or link at a journal's name beside the store,
// there or not. Every other file, a link to the store replaced or removed,
// and the store once closed, are handled as before.

#include "bekci/DepoBekcisi.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/text/CLocaleScope.h"
#include "support/DisAraci.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"

#include <QSaveFile>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The roads by which code opens a file: Qt's files (which Qt's image
// readers, dialogs and copies take), the C library's streams, and an open
// relative to a folder's descriptor (as a folder's listing does).
enum class Acis { QtDosyasi, CAkisi, KlasordenAcis };

// Opens `yol` for reading by `acis` and closes it again: 0 when it opened,
// or why not (errno).
int acipKapat(Acis acis, const QString &yol)
{
    const QByteArray ad = QFile::encodeName(yol);
    switch (acis) {
    case Acis::QtDosyasi: {
        QFile f(yol);
        if (f.open(QIODevice::ReadOnly))
            return 0;
        // Qt words this error as the C library does in its C locale, on a
        // machine in any language.
        const CLocaleScope c;
        return f.errorString() == QString::fromLocal8Bit(std::strerror(EACCES)) ? EACCES : -1;
    }
    case Acis::CAkisi:
        if (FILE *f = std::fopen(ad.constData(), "rb")) {
            std::fclose(f);
            return 0;
        }
        return errno;
    case Acis::KlasordenAcis: {
        const QFileInfo bilgi(yol);
        const int klasor = ::open(QFile::encodeName(bilgi.path()).constData(), O_RDONLY | O_DIRECTORY);
        if (klasor < 0)
            return -1;
        const int fd = ::openat(klasor, QFile::encodeName(bilgi.fileName()).constData(), O_RDONLY);
        const int neden = errno;
        ::close(klasor);
        if (fd >= 0) {
            ::close(fd);
            return 0;
        }
        return neden;
    }
    }
    return -1;
}

// The engine's own descriptor of `dosya`, as /proc shows it.
QString motorunTanimlayicisi(const QString &dosya)
{
    const QString gercek = QFileInfo(dosya).canonicalFilePath();
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QString &n : fd.entryList(QDir::Files | QDir::System)) {
        if (QFileInfo(fd.filePath(n)).symLinkTarget() == gercek)
            return fd.filePath(n);
    }
    return {};
}

// The guard's calls are taken by their symbols' names, as a library that
// calls them gets them: the C library's headers would turn some names into
// others (large files, fortified builds), and a name the guard forgot would
// reach the C library's own.
template <class F>
F sembol(const QByteArray &ad)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, ad.constData()));
}

// What a call is given: the store's file as it names it, relative to
// `klasor`; a plain file of the test's own for the other side of a rename or
// a link; the engine's own descriptor of the store's file.
struct Hedef
{
    int klasor = AT_FDCWD;
    QByteArray yol;
    QByteArray diger;
    int fd = -1;
    bool kaynak = false; // the store's file is the one renamed (else the one renamed over)
};

int hataVeya(long sonuc)
{
    return sonuc == -1 ? errno : 0;
}

// Calls `cagri` (a symbol, or a library's road to one) on `h`: 0 when it
// did what it does, else why not (errno; -1 for a library's failure).
int cagir(const QByteArray &cagri, const Hedef &h)
{
    using Ac = int (*)(const char *, int, ...);
    using AcFortified = int (*)(const char *, int);
    using Klasorden = int (*)(int, const char *, int, ...);
    using KlasordenFortified = int (*)(int, const char *, int);
    using Akis = FILE *(*)(const char *, const char *);
    using YenidenAkis = FILE *(*)(const char *, const char *, FILE *);
    const char *yol = h.yol.constData();
    const char *diger = h.diger.constData();
    const char *eski = h.kaynak ? yol : diger;
    const char *yeni = h.kaynak ? diger : yol;
    const int eskiKlasor = h.kaynak ? h.klasor : AT_FDCWD;
    const int yeniKlasor = h.kaynak ? AT_FDCWD : h.klasor;
    const auto kapat = [](int fd) {
        if (fd < 0)
            return errno;
        ::close(fd);
        return 0;
    };
    const auto akisiKapat = [](FILE *f) {
        if (!f)
            return errno;
        std::fclose(f);
        return 0;
    };
    errno = 0;
    // Opens that make the file when it is not there, as a writer's would
    // (the fortified ones take no mode, and so make nothing).
    if (cagri == "open" || cagri == "open64")
        return kapat(sembol<Ac>(cagri)(yol, O_RDWR | O_CREAT, 0600));
    if (cagri == "__open_2" || cagri == "__open64_2")
        return kapat(sembol<AcFortified>(cagri)(yol, O_RDWR));
    if (cagri == "openat" || cagri == "openat64")
        return kapat(sembol<Klasorden>(cagri)(h.klasor, yol, O_RDWR | O_CREAT, 0600));
    if (cagri == "__openat_2" || cagri == "__openat64_2")
        return kapat(sembol<KlasordenFortified>(cagri)(h.klasor, yol, O_RDWR));
    if (cagri == "creat" || cagri == "creat64")
        return kapat(sembol<int (*)(const char *, mode_t)>(cagri)(yol, 0600));
    if (cagri == "fopen" || cagri == "fopen64")
        return akisiKapat(sembol<Akis>(cagri)(yol, "ab"));
    if (cagri == "freopen" || cagri == "freopen64") {
        FILE *bos = std::fopen("/dev/null", "rb");
        FILE *f = sembol<YenidenAkis>(cagri)(yol, "ab", bos);
        const int neden = akisiKapat(f);
        if (!f)
            std::fclose(bos);
        return neden;
    }
    if (cagri == "rename")
        return hataVeya(sembol<int (*)(const char *, const char *)>(cagri)(eski, yeni));
    if (cagri == "renameat")
        return hataVeya(sembol<int (*)(int, const char *, int, const char *)>(cagri)(eskiKlasor, eski, yeniKlasor, yeni));
    if (cagri == "renameat2")
        return hataVeya(sembol<int (*)(int, const char *, int, const char *, unsigned)>(cagri)(eskiKlasor, eski, yeniKlasor,
                                                                                              yeni, 0));
    if (cagri == "unlink" || cagri == "remove")
        return hataVeya(sembol<int (*)(const char *)>(cagri)(yol));
    if (cagri == "unlinkat")
        return hataVeya(sembol<int (*)(int, const char *, int)>(cagri)(h.klasor, yol, 0));
    if (cagri == "truncate" || cagri == "truncate64")
        return hataVeya(sembol<int (*)(const char *, off_t)>(cagri)(yol, 0));
    if (cagri == "ftruncate" || cagri == "ftruncate64")
        return hataVeya(sembol<int (*)(int, off_t)>(cagri)(h.fd, 0));
    if (cagri == "link")
        return hataVeya(sembol<int (*)(const char *, const char *)>(cagri)(diger, yol));
    if (cagri == "linkat")
        return hataVeya(sembol<int (*)(int, const char *, int, const char *, int)>(cagri)(AT_FDCWD, diger, h.klasor, yol, 0));
    if (cagri == "symlink")
        return hataVeya(sembol<int (*)(const char *, const char *)>(cagri)(diger, yol));
    if (cagri == "symlinkat")
        return hataVeya(sembol<int (*)(const char *, int, const char *)>(cagri)(diger, h.klasor, yol));
    // The libraries' own roads to them.
    if (cagri == "QSaveFile") {
        QSaveFile f(QFile::decodeName(h.yol));
        const bool yazildi = f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0 && f.commit();
        return yazildi ? 0 : -1;
    }
    if (cagri == "QFile::remove")
        return QFile::remove(QFile::decodeName(h.yol)) ? 0 : -1;
    if (cagri == "QFile::resize")
        return QFile::resize(QFile::decodeName(h.yol), 0) ? 0 : -1;
    std::error_code hata;
    if (cagri == "std::filesystem::rename")
        std::filesystem::rename(std::filesystem::path(eski), std::filesystem::path(yeni), hata);
    else if (cagri == "std::filesystem::remove")
        std::filesystem::remove(std::filesystem::path(yol), hata);
    else
        qFatal("no call %s", cagri.constData());
    return hata ? -1 : 0;
}

// A file's identity and size as the kernel has it, without opening it.
struct Kimlik
{
    dev_t aygit = 0;
    ino_t dugum = 0;
    off_t boy = -1;
    bool operator==(const Kimlik &) const = default;
};

Kimlik kimlik(const QString &dosya)
{
    struct stat st;
    if (::lstat(QFile::encodeName(dosya).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {st.st_dev, st.st_ino, st.st_size};
}

char *toString(const Kimlik &k)
{
    return QTest::toString(QStringLiteral("%1:%2 (%3 bytes)").arg(k.dugum).arg(k.aygit).arg(k.boy));
}

constexpr const char *CocukDegiskeni = "VELD_BEKCI_COCUK";

// A symbolic link `bag` whose target is the text `hedef` as given (a
// relative one is read from the link's own folder), its folders made.
bool goreliBagla(const QString &hedef, const QString &bag)
{
    return QDir().mkpath(QFileInfo(bag).path())
           && ::symlink(QFile::encodeName(hedef).constData(), QFile::encodeName(bag).constData()) == 0;
}

// The store's file `dosya` (in the working folder) as `yolTuru` names it:
// by its name, through ".." and "//", through a link to the folder, by a
// symbolic or a hard link made for it here, by a relative link in another
// folder or a chain of two such links, or by the engine's own descriptor;
// empty when it cannot be.
QString adlandir(const QString &yolTuru, const QString &dosya)
{
    const QString ad = QFileInfo(dosya).fileName();
    if (yolTuru == QLatin1String("goreliBaglanti")) {
        const QString bag = QStringLiteral("baska/resim.png");
        return goreliBagla(QStringLiteral("../") + ad, bag) ? bag : QString();
    }
    if (yolTuru == QLatin1String("goreliZincir")) {
        const QString bag = QStringLiteral("baska/ic/resim.png");
        return goreliBagla(QStringLiteral("../bag"), bag) && goreliBagla(QStringLiteral("../") + ad, QStringLiteral("baska/bag"))
                   ? bag
                   : QString();
    }
    if (yolTuru == QLatin1String("ad"))
        return ad;
    if (yolTuru == QLatin1String("dolambacli"))
        return QStringLiteral("../") + QDir::current().dirName() + QStringLiteral("//") + ad;
    if (yolTuru == QLatin1String("klasorBaglantisi"))
        return QFile::link(QDir::currentPath(), QStringLiteral("kisayol")) ? QStringLiteral("kisayol/") + ad : QString();
    if (yolTuru == QLatin1String("sembolik")) {
        const QString bag = QDir::current().absoluteFilePath(QStringLiteral("resim.png"));
        return QFile::link(dosya, bag) ? bag : QString();
    }
    if (yolTuru == QLatin1String("sert")) {
        const QString kopya = QDir::current().absoluteFilePath(QStringLiteral("kopya"));
        return ::link(QFile::encodeName(dosya).constData(), QFile::encodeName(kopya).constData()) == 0 ? kopya : QString();
    }
    return motorunTanimlayicisi(dosya);
}

void satirYaz(Baglanti &b, const QString &ad)
{
    Sorgu(b, QStringLiteral("INSERT INTO Kategoriler (KategoriAdi) VALUES (?)")).bind(ad).exec();
}

qlonglong satirSayisi(Baglanti &b, const QString &ad)
{
    return Sorgu(b, QStringLiteral("SELECT count(*) FROM Kategoriler WHERE KategoriAdi = ?")).bind(ad).scalar().toLongLong();
}

} // namespace

Q_DECLARE_METATYPE(Acis)

class TestDepoBekcisi : public QObject
{
    Q_OBJECT

private slots:
    void storeFilesOpenOnlyToTheEngine_data()
    {
        QTest::addColumn<QString>("ek");
        QTest::addColumn<QString>("yolTuru");
        QTest::addColumn<Acis>("acis");
        QTest::newRow("the store by its name") << "" << "ad" << Acis::QtDosyasi;
        QTest::newRow("its index by its name, a C stream") << "-shm" << "ad" << Acis::CAkisi;
        QTest::newRow("its log from the folder's descriptor") << "-wal" << "ad" << Acis::KlasordenAcis;
        QTest::newRow("its index through .. and //") << "-shm" << "dolambacli" << Acis::QtDosyasi;
        QTest::newRow("the store through a symbolic link") << "" << "sembolik" << Acis::QtDosyasi;
        QTest::newRow("its index through a symbolic link, a C stream") << "-shm" << "sembolik" << Acis::CAkisi;
        QTest::newRow("its index through a hard link") << "-shm" << "sert" << Acis::QtDosyasi;
        QTest::newRow("its log through a hard link, from the folder") << "-wal" << "sert" << Acis::KlasordenAcis;
        QTest::newRow("the store through the engine's descriptor") << "" << "tanimlayici" << Acis::CAkisi;
    }

    // A refused open leaves the engine its locks, and the engine keeps
    // working: an outside tool beside the till finds a sound store.
    void storeFilesOpenOnlyToTheEngine()
    {
        QFETCH(QString, ek);
        QFETCH(QString, yolTuru);
        QFETCH(Acis, acis);
        TestDeposu deposu;
        Baglanti &b = deposu.b();
        const QString depo = b.filePath();
        const QString dosya = depo + ek;
        QVERIFY(QFile::exists(dosya));
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));

        const QString yol = adlandir(yolTuru, dosya);
        QVERIFY(!yol.isEmpty());

        QCOMPARE(acipKapat(acis, yol), EACCES);
        QCOMPARE(DepoBekcisi::reddedilenler(), 1);
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(DepoBekcisi::ilkReddedilen())), QFileInfo(yol));
        DepoBekcisi::reddedilenleriUnut();
        QVERIFY2(DisAraci::depoKilitleriTutuluyor(depo), "the engine lost its locks on the store");

        satirYaz(b, QStringLiteral("SONRA"));
        Sorgu(b, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).exec();
        QCOMPARE(satirSayisi(b, QStringLiteral("SONRA")), 1);
        const QString hata = DisAraci::yanYana(b, 40);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
    }

    void everyRoadToTheStoresFilesIsRefused_data()
    {
        QTest::addColumn<QByteArray>("cagri");
        QTest::addColumn<QString>("ek");      // which of the store's files
        QTest::addColumn<QString>("yolTuru"); // how the call names it
        QTest::addColumn<bool>("kaynak");     // a rename of it (else over it)
        QTest::addColumn<QByteArray>("yakalayan");
        QTest::addColumn<QString>("ortakDepo"); // a store in a network folder's journal mode, by that name
        const auto satir = [](const char *cagri, const char *ek, const char *yolTuru, bool kaynak = false,
                              const char *yakalayan = nullptr) {
            QTest::addRow("%s %s by %s%s", cagri, *ek ? ek : "store", yolTuru, kaynak ? ", renamed away" : "")
                << QByteArray(cagri) << QString::fromLatin1(ek) << QString::fromLatin1(yolTuru) << kaynak
                << QByteArray(yakalayan ? yakalayan : cagri) << QString();
        };
        // A journal's name the engine has no file at right now: the rollback
        // journal of a store in WAL mode, and every journal of a store in a
        // network folder between its changes.
        const auto yok = [](const char *cagri, const char *ek, const char *yolTuru, const char *ortakDepo = "",
                            const char *yakalayan = nullptr) {
            QTest::addRow("%s %s of %s, not there, by %s", cagri, ek, *ortakDepo ? ortakDepo : "the store", yolTuru)
                << QByteArray(cagri) << QString::fromLatin1(ek) << QString::fromLatin1(yolTuru) << false
                << QByteArray(yakalayan ? yakalayan : cagri) << QString::fromLatin1(ortakDepo);
        };
        // Each open of the family by its own symbol.
        satir("open", "", "ad");
        satir("open64", "-wal", "sembolik");
        satir("openat", "", "baskaKlasor");
        satir("openat64", "-shm", "baskaKlasor");
        satir("__open_2", "", "sert");
        satir("__open64_2", "-wal", "ad");
        satir("__openat_2", "-shm", "baskaKlasor");
        satir("__openat64_2", "", "baskaKlasor");
        satir("creat", "-wal", "ad");
        satir("creat64", "", "sembolik");
        satir("fopen", "-shm", "sert");
        satir("fopen64", "", "ad");
        satir("freopen", "-wal", "sembolik");
        satir("freopen64", "", "ad");
        // A rename over one of them or of one of them, a removal, a cut,
        // a link over one.
        satir("rename", "", "ad");
        satir("rename", "-wal", "ad", true);
        satir("renameat", "-shm", "baskaKlasor");
        satir("renameat", "", "baskaKlasor", true);
        satir("renameat2", "", "sert");
        satir("renameat2", "-wal", "baskaKlasor", true);
        satir("unlink", "-wal", "ad");
        satir("unlinkat", "", "baskaKlasor");
        satir("remove", "-shm", "sert");
        satir("truncate", "", "sembolik");
        satir("truncate64", "-wal", "ad");
        satir("ftruncate", "", "tanimlayici");
        satir("ftruncate64", "-wal", "tanimlayici");
        satir("link", "", "ad");
        satir("linkat", "-shm", "baskaKlasor");
        satir("symlink", "", "ad");
        satir("symlinkat", "-wal", "baskaKlasor");
        // The libraries' roads: a QSaveFile renames its new file over the
        // target of a link.
        satir("QSaveFile", "", "sembolik", false, "linkat");
        satir("QSaveFile", "-wal", "sembolik", false, "linkat");
        satir("QFile::remove", "", "ad", false, "unlink");
        satir("QFile::resize", "-shm", "sembolik", false, "truncate64");
        satir("std::filesystem::rename", "", "ad", false, "rename");
        satir("std::filesystem::remove", "-wal", "sert", false, "remove");
        // Through a relative link in another folder than the one the call
        // starts from.
        satir("open", "", "goreliBaglanti");
        satir("openat", "-wal", "baskaKlasordenGoreli");
        satir("truncate", "-shm", "goreliZincir");
        // Every call that makes, writes, renames over or links at a name.
        yok("open", "-journal", "ad");
        yok("open64", "-journal", "sembolik");
        yok("openat", "-journal", "baskaKlasor");
        yok("openat64", "-journal", "klasorBaglantisi");
        yok("__open_2", "-journal", "dolambacli");
        yok("__open64_2", "-journal", "ad");
        yok("__openat_2", "-journal", "baskaKlasor");
        yok("__openat64_2", "-journal", "baskaKlasor");
        yok("creat", "-journal", "klasorBaglantisi");
        yok("creat64", "-journal", "sembolik");
        yok("fopen", "-journal", "ad");
        yok("fopen64", "-journal", "dolambacli");
        yok("freopen", "-journal", "sembolik");
        yok("freopen64", "-journal", "ad");
        yok("rename", "-journal", "ad");
        yok("renameat", "-journal", "baskaKlasor");
        yok("renameat2", "-journal", "klasorBaglantisi");
        yok("link", "-journal", "ad");
        yok("linkat", "-journal", "baskaKlasor");
        yok("symlink", "-journal", "dolambacli");
        yok("symlinkat", "-journal", "baskaKlasor");
        yok("QSaveFile", "-journal", "ad", "", "linkat");
        // The calls that follow a link, to a journal's name through a
        // relative link in another folder: a link's target is read from the
        // link's own folder (in a chain, each from its own).
        yok("open", "-journal", "goreliBaglanti");
        yok("open64", "-journal", "goreliZincir");
        yok("openat", "-journal", "baskaKlasordenGoreli");
        yok("openat64", "-journal", "baskaKlasordenGoreli");
        yok("__open_2", "-journal", "goreliZincir");
        yok("__openat64_2", "-journal", "baskaKlasordenGoreli");
        yok("creat64", "-journal", "goreliBaglanti");
        yok("fopen", "-journal", "goreliZincir");
        yok("freopen64", "-journal", "goreliBaglanti");
        yok("truncate", "-journal", "goreliBaglanti");
        yok("truncate64", "-journal", "goreliZincir");
        yok("open", "-wal", "ad", "sube.mdb");
        yok("openat", "-shm", "baskaKlasor", "sube.mdb");
        yok("creat", "-journal", "klasorBaglantisi", "sube.mdb");
        yok("rename", "-wal", "dolambacli", "sube.mdb");
        yok("QSaveFile", "-wal", "sembolik", "sube.mdb", "linkat");
        yok("creat", "-wal", "goreliZincir", "sube.mdb");
        yok("__openat_2", "-shm", "baskaKlasordenGoreli", "sube.mdb");
    }

    // Whatever road a call takes to one of the store's files, by whatever
    // name, it fails and changes nothing: the store keeps its name, its
    // contents and its locks, and the engine and an outside tool go on.
    void everyRoadToTheStoresFilesIsRefused()
    {
        QFETCH(QByteArray, cagri);
        QFETCH(QString, ek);
        QFETCH(QString, yolTuru);
        QFETCH(bool, kaynak);
        QFETCH(QByteArray, yakalayan);
        QFETCH(QString, ortakDepo);
        TestDeposu deposu;
        std::unique_ptr<Baglanti> ortak;
        if (!ortakDepo.isEmpty()) {
            const QString yol = deposu.env.filePath(ortakDepo);
            Sorgu(deposu.b(), QStringLiteral("VACUUM INTO ?")).bind(yol).exec();
            ortak = std::make_unique<Baglanti>(QStringLiteral("ortak"));
            ortak->openFile(yol, Baglanti::Journal::Rollback);
            QCOMPARE(ortak->journalMode(), QStringLiteral("delete"));
        }
        // Between its changes the engine holds no lock on a store in a
        // network folder's journal mode.
        const auto kilitli = [&ortak](const QString &depo) { return ortak || DisAraci::depoKilitleriTutuluyor(depo); };
        Baglanti &b = ortak ? *ortak : deposu.b();
        satirYaz(b, QStringLiteral("ONCE"));
        const QString depo = b.filePath();
        const QString dosya = depo + ek;
        QVERIFY(QDir().mkdir(QStringLiteral("baska")));
        {
            QFile diger(QStringLiteral("diger.pdf"));
            QVERIFY(diger.open(QIODevice::WriteOnly));
            diger.write("%PDF-1.4\n");
        }

        Hedef h;
        h.kaynak = kaynak;
        h.diger = QFile::encodeName(deposu.env.filePath(kaynak ? QStringLiteral("tasinan") : QStringLiteral("diger.pdf")));
        QString yol;
        if (yolTuru == QLatin1String("baskaKlasor")) {
            // Relative to another folder than the working one.
            h.klasor = ::open("baska", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QVERIFY(h.klasor >= 0);
            yol = QStringLiteral("../") + QFileInfo(dosya).fileName();
        } else if (yolTuru == QLatin1String("baskaKlasordenGoreli")) {
            // A relative link below that folder: its target is read from
            // the link's folder, not from the one the call starts from.
            QVERIFY(goreliBagla(QStringLiteral("../../") + QFileInfo(dosya).fileName(), QStringLiteral("baska/ic/resim.png")));
            h.klasor = ::open("baska", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QVERIFY(h.klasor >= 0);
            yol = QStringLiteral("ic/resim.png");
        } else {
            yol = adlandir(yolTuru, dosya);
            QVERIFY(!yol.isEmpty());
            if (yolTuru == QLatin1String("tanimlayici"))
                h.fd = QFileInfo(yol).fileName().toInt();
        }
        h.yol = QFile::encodeName(yol);
        const Kimlik once = kimlik(dosya);
        const bool vardi = QFileInfo(dosya).exists();
        QVERIFY(once.boy > 0 || !ek.isEmpty());
        QVERIFY(kilitli(depo));
        QCOMPARE(DepoBekcisi::reddedilenler(), 0);

        const int neden = cagir(cagri, h);
        if (h.klasor != AT_FDCWD)
            ::close(h.klasor);
        const int reddedilen = DepoBekcisi::reddedilenler();
        const QByteArray reddeden(DepoBekcisi::ilkReddedilenCagri());
        DepoBekcisi::reddedilenleriUnut();
        QVERIFY2(neden != 0, "the call went through");
        if (cagri == yakalayan)
            QCOMPARE(neden, EACCES);
        QCOMPARE(reddedilen, 1);
        QCOMPARE(reddeden, yakalayan);
        QCOMPARE(kimlik(dosya), once);
        QCOMPARE(QFileInfo(dosya).exists() || QFileInfo(dosya).isSymLink(), vardi);
        QVERIFY2(kilitli(depo), "the engine lost its locks on the store");

        // The engine writes on, cuts its log short and so on, unrefused. A
        // journal's name that stayed free changes nothing for the outside
        // tool: a few rounds show it.
        satirYaz(b, QStringLiteral("SONRA"));
        Sorgu(b, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).exec();
        QCOMPARE(satirSayisi(b, QStringLiteral("ONCE")), 1);
        QCOMPARE(satirSayisi(b, QStringLiteral("SONRA")), 1);
        const QString hata = DisAraci::yanYana(b, vardi ? 10 : 3);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(kilitli(depo));
        QCOMPARE(DepoBekcisi::reddedilenler(), 0);
    }

    void namesBesideTheStoreAreLetThrough_data()
    {
        QTest::addColumn<QByteArray>("cagri");
        QTest::addColumn<QString>("klasor"); // what the name is relative to
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sonra"); // what that name is afterwards
        // Another folder holds files named like the store's.
        QTest::newRow("openat, a namesake in another folder") << QByteArray("openat") << "baska" << "veritabani.mdb" << "dosya";
        QTest::newRow("__openat64_2, a namesake in another folder")
            << QByteArray("__openat64_2") << "baska" << "veritabani.mdb-wal" << "dosya";
        QTest::newRow("renameat over a namesake in another folder")
            << QByteArray("renameat") << "baska" << "veritabani.mdb" << "dosya";
        QTest::newRow("unlinkat of a namesake in another folder")
            << QByteArray("unlinkat") << "baska" << "veritabani.mdb-shm" << "yok";
        // A link to the store is a name of its own: replacing or removing it
        // leaves the store alone.
        QTest::newRow("rename over a link to the store") << QByteArray("rename") << "" << "rapor.pdf" << "dosya";
        QTest::newRow("unlink of a link to the store") << QByteArray("unlink") << "" << "rapor.pdf" << "yok";
        QTest::newRow("remove of a link to its log") << QByteArray("remove") << "" << "gunluk" << "yok";
        QTest::newRow("truncate of another file") << QByteArray("truncate64") << "" << "diger.pdf" << "bos";
    }

    // Names that are not the store's, in its folder or in another holding
    // files named like its own, are left to the call.
    void namesBesideTheStoreAreLetThrough()
    {
        QFETCH(QByteArray, cagri);
        QFETCH(QString, klasor);
        QFETCH(QString, ad);
        QFETCH(QString, sonra);
        TestDeposu deposu;
        Baglanti &b = deposu.b();
        const QString depo = b.filePath();
        QVERIFY(QDir().mkdir(QStringLiteral("baska")));
        for (const QString &yan : {QStringLiteral("baska/veritabani.mdb"), QStringLiteral("baska/veritabani.mdb-wal"),
                                   QStringLiteral("baska/veritabani.mdb-shm"), QStringLiteral("diger.pdf")}) {
            QFile f(yan);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        QVERIFY(QFile::link(depo, QStringLiteral("rapor.pdf")));
        QVERIFY(QFile::link(depo + QStringLiteral("-wal"), QStringLiteral("gunluk")));
        const QStringList depoDosyalari{depo, depo + QStringLiteral("-wal"), depo + QStringLiteral("-shm")};
        QList<Kimlik> once;
        for (const QString &d : depoDosyalari)
            once << kimlik(d);

        Hedef h;
        if (!klasor.isEmpty()) {
            h.klasor = ::open(QFile::encodeName(klasor).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QVERIFY(h.klasor >= 0);
        }
        h.yol = QFile::encodeName(ad);
        h.diger = QFile::encodeName(deposu.env.filePath(QStringLiteral("diger.pdf")));
        const int neden = cagir(cagri, h);
        const QString adYolu = klasor.isEmpty() ? ad : klasor + QLatin1Char('/') + ad;
        if (h.klasor != AT_FDCWD)
            ::close(h.klasor);
        const int reddedilen = DepoBekcisi::reddedilenler();
        DepoBekcisi::reddedilenleriUnut();
        QCOMPARE(neden, 0);
        QCOMPARE(reddedilen, 0);
        const QFileInfo bilgi(adYolu);
        if (sonra == QLatin1String("yok"))
            QVERIFY(!bilgi.exists() && !bilgi.isSymLink());
        else
            QVERIFY(bilgi.isFile() && !bilgi.isSymLink() && (bilgi.size() == 0) == (sonra == QLatin1String("bos")));

        for (int i = 0; i < depoDosyalari.size(); ++i)
            QCOMPARE(kimlik(depoDosyalari.at(i)), once.at(i));
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
        const QString hata = DisAraci::yanYana(b, 10);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }

    void aRefusalFailsTheTestProgram_data()
    {
        QTest::addColumn<bool>("unutulur");
        QTest::newRow("left as it is") << false;
        QTest::newRow("forgotten by the test") << true;
    }

    // A test program that met a refused call fails at its end, whatever its
    // tests said, and names the call; one whose test forgot the refusal on
    // purpose passes. The program runs again as a child for each.
    void aRefusalFailsTheTestProgram()
    {
        QFETCH(bool, unutulur);
        if (const QByteArray cocuk = qgetenv(CocukDegiskeni); !cocuk.isEmpty()) {
            TestDeposu deposu;
            QCOMPARE(::unlink(QFile::encodeName(deposu.b().filePath()).constData()), -1);
            if (cocuk == "unut")
                DepoBekcisi::reddedilenleriUnut();
            return;
        }
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QString::fromLatin1(CocukDegiskeni), unutulur ? QStringLiteral("unut") : QStringLiteral("birak"));
        p.setProcessEnvironment(ortam);
        const QString islev = QStringLiteral("aRefusalFailsTheTestProgram:") + QString::fromLatin1(QTest::currentDataTag());
        p.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments({islev}));
        QVERIFY(p.waitForFinished(120000));
        const QString cikti = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString hatalar = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(cikti.contains(QStringLiteral("PASS   : TestDepoBekcisi::aRefusalFailsTheTestProgram(")), qPrintable(cikti));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QRegularExpression ilan(QStringLiteral("FAIL: 1 call\\(s\\) on the store's files outside the engine were "
                                                     "refused, the first: unlink \\S*veritabani\\.mdb\\n"));
        if (unutulur) {
            QCOMPARE(p.exitCode(), 0);
            QVERIFY2(!hatalar.contains(ilan), qPrintable(hatalar));
        } else {
            QVERIFY(p.exitCode() != 0);
            QVERIFY2(hatalar.contains(ilan), qPrintable(hatalar));
        }
    }

    // Files that are not the engine's open as ever; the engine opens the
    // store again while it has it open (a second connection), and once
    // every connection has closed it, the store is a file like any other.
    void otherFilesAndTheClosedStoreOpen()
    {
        TestDeposu deposu;
        const QString depo = deposu.b().filePath();
        {
            QFile yan(deposu.env.filePath(QStringLiteral("veritabani.mdb.yedek")));
            QVERIFY(yan.open(QIODevice::WriteOnly));
            yan.write("kopya");
        }
        QVERIFY(QFile::copy(QStringLiteral(":/store/first-rows.txt"), deposu.env.filePath(QStringLiteral("ilk.txt"))));
        for (const Acis acis : {Acis::QtDosyasi, Acis::CAkisi, Acis::KlasordenAcis}) {
            QCOMPARE(acipKapat(acis, deposu.env.filePath(QStringLiteral("veritabani.mdb.yedek"))), 0);
            QCOMPARE(acipKapat(acis, deposu.env.filePath(QStringLiteral("ilk.txt"))), 0);
        }

        {
            Baglanti ikinci(QStringLiteral("ikinci"));
            ikinci.openFile(depo);
            satirYaz(ikinci, QStringLiteral("IKINCI"));
            QCOMPARE(satirSayisi(deposu.b(), QStringLiteral("IKINCI")), 1);
        }
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));

        deposu.veri.reset();
        QCOMPARE(acipKapat(Acis::QtDosyasi, depo), 0);
        QFile kapali(depo);
        QVERIFY(kapali.open(QIODevice::ReadOnly));
        QCOMPARE(kapali.read(16), QByteArray("SQLite format 3\0", 16));
        kapali.close();
        QCOMPARE(DepoBekcisi::reddedilenler(), 0);

        Baglanti yeniden(QStringLiteral("yeniden"));
        yeniden.openFile(depo);
        satirYaz(yeniden, QStringLiteral("YENIDEN"));
        Sorgu(yeniden, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).exec();
        QCOMPARE(satirSayisi(yeniden, QStringLiteral("IKINCI")), 1);
        QCOMPARE(satirSayisi(yeniden, QStringLiteral("YENIDEN")), 1);
        QCOMPARE(acipKapat(Acis::QtDosyasi, depo), EACCES);
        DepoBekcisi::reddedilenleriUnut();
    }
};

VELD_TEST_GUILESS(TestDepoBekcisi)
#include "tst_depobekcisi.moc"
