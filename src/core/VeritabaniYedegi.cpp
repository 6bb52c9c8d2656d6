#include "core/VeritabaniYedegi.h"

#include "platform/KayitDosyasi.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace VeritabaniYedegi {

namespace {

QString baglantiAdi(const QString &ne)
{
    static std::atomic<int> sayac{0};
    return QStringLiteral("yedek-%1-%2").arg(ne).arg(++sayac);
}

// The shop is told why under the sentence: a full disk, a folder it may
// not write, a name taken by a folder, in the system's own words.
Sonuc hata(const QString &ayrinti)
{
    Sonuc s;
    s.mesaj = hataMesaji() + QLatin1Char('\n') + ayrinti;
    s.ayrinti = ayrinti;
    return s;
}

// The tables the copy must hold: every table when the business tables live
// in the file that also holds the terminal's, else the business ones.
QStringList beklenenTablolar(Baglanti &kaynak)
{
    QStringList hepsi;
    for (const TableDef &t : Schema::tables())
        hepsi.append(t.name);
    return kaynak.missingTables(hepsi).isEmpty() ? hepsi : Schema::businessTables();
}

// A backup writes its copy under a hidden name beside the target ("." and
// the target's name, which ends in the date and ".mdb", then the six
// characters the temporary file takes) and the engine keeps its journal
// beside that; a run killed half-way leaves both behind. A shop's own file
// may look alike (".yedek.mdb.kopya1"): only this shape is the program's.
const QRegularExpression &yarimKopyaAdi()
{
    static const QRegularExpression ad(
        QStringLiteral("^(\\..*[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}\\.mdb\\.[A-Za-z0-9]{6})(-journal)?$"));
    return ad;
}

// What a killed run leaves holds the engine's bytes or nothing yet: a
// database begins with its header, or with zeros where the engine writes
// its first page only as the copy is done (a large copy's later pages reach
// the disk long before it, so a run killed then leaves them after an empty
// first page); a journal begins with its own header, or with zeros where
// the engine writes it once the pages before it are safely on disk. A file
// of the shop's under such a name holds anything else and stays.
bool motorunBiraktigi(int fd, bool gunluk)
{
    static const char veritabani[] = "SQLite format 3";
    static const char gunlukBasi[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    static const char sifirlar[sizeof veritabani] = {};
    const size_t boy = gunluk ? sizeof gunlukBasi - 1 : sizeof veritabani;
    char bas[16] = {};
    ssize_t okunan;
    do {
        okunan = ::pread(fd, bas, boy, 0);
    } while (okunan < 0 && errno == EINTR);
    if (okunan == 0)
        return true;
    if (okunan != ssize_t(boy))
        return false;
    if (std::memcmp(bas, sifirlar, boy) == 0)
        return true;
    return std::memcmp(bas, gunluk ? gunlukBasi : veritabani, boy) == 0;
}

// A run marks its copy as being written with a lock on its first byte, on
// the open file description: the engine's own opens and closes of the copy
// never drop it (as they would a process's POSIX lock), the engine locks
// other bytes, and the kernel lets go of it when the run ends, however it
// ends. Another till's run on the same folder sees it as taken.
bool kilitle(int fd, short tur)
{
    struct flock kilit = {};
    kilit.l_type = tur;
    kilit.l_whence = SEEK_SET;
    kilit.l_start = 0;
    kilit.l_len = 1;
    int sonuc;
    do {
        sonuc = ::fcntl(fd, F_OFD_SETLK, &kilit);
    } while (sonuc != 0 && errno == EINTR);
    return sonuc == 0;
}

// A plain file of one name only: never a link to another file (the store
// among them), which is neither opened nor removed.
bool tekAdliDosya(const QByteArray &yol, struct stat &bilgi)
{
    return ::lstat(yol.constData(), &bilgi) == 0 && S_ISREG(bilgi.st_mode) && bilgi.st_nlink == 1;
}

bool ayniDosya(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the plain file `yol` of one name for a look at its first bytes;
// -1 when it is no such file, or no longer the one `bilgi` describes.
int bakmakIcinAc(const QByteArray &yol, const struct stat &bilgi)
{
    const int fd = ::open(yol.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat acik = {};
    if (::fstat(fd, &acik) != 0 || !ayniDosya(acik, bilgi)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes the journal `gunluk` when it holds what the engine leaves.
void gunluguSil(const QByteArray &gunluk)
{
    struct stat bilgi = {};
    if (!tekAdliDosya(gunluk, bilgi))
        return;
    const int fd = bakmakIcinAc(gunluk, bilgi);
    if (fd < 0)
        return;
    if (motorunBiraktigi(fd, true))
        ::unlink(gunluk.constData());
    ::close(fd);
}

// Removes from `klasor` the hidden copies, and their journals, of backups
// that ended before they were done: a copy no live run holds. A copy
// another run is writing now, every file of another name or of other
// contents, stays.
void yarimKalanlariSil(const QString &klasor)
{
    const QStringList adlar =
        QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &ad : adlar) {
        const QRegularExpressionMatch m = yarimKopyaAdi().match(ad);
        if (!m.hasMatch())
            continue;
        const QByteArray kopya = QFile::encodeName(klasor + QLatin1Char('/') + m.captured(1));
        const QByteArray gunluk = kopya + "-journal";
        struct stat once = {};
        if (!m.captured(2).isEmpty()) {
            // A journal whose copy is gone: its run ended while the copy was
            // being removed; a live run's copy is never removed.
            if (::lstat(kopya.constData(), &once) != 0 && errno == ENOENT)
                gunluguSil(gunluk);
            continue;
        }
        if (!tekAdliDosya(kopya, once))
            continue;
        const int fd = bakmakIcinAc(kopya, once);
        if (fd < 0)
            continue;
        struct stat simdi = {};
        // Held while the names go, so a run that starts on this copy now
        // finds it taken; the name must still be the file locked.
        if (motorunBiraktigi(fd, false) && kilitle(fd, F_RDLCK) && tekAdliDosya(kopya, simdi) && ayniDosya(simdi, once)) {
            gunluguSil(gunluk);
            ::unlink(kopya.constData());
        }
        ::close(fd);
    }
}

// The empty hidden copy of `hedef`, locked for this run. Throws KayitHatasi.
std::unique_ptr<KayitDosyasi> yarimKopya(const QString &hedef)
{
    for (int deneme = 0; deneme < 3; ++deneme) {
        auto kopya = std::make_unique<KayitDosyasi>(QStringLiteral("Yedek"), hedef);
        kopya->ac();
        const int fd = kopya->tanimlayici();
        struct stat acik = {};
        struct stat yerinde = {};
        if (kilitle(fd, F_WRLCK)) {
            // Another run's clean-up may have taken the new, empty copy for
            // a left one before it was locked: then the name is gone.
            if (::fstat(fd, &acik) == 0 && ::lstat(QFile::encodeName(kopya->geciciYol()).constData(), &yerinde) == 0
                && ayniDosya(acik, yerinde))
                return kopya;
        } else if (errno != EAGAIN && errno != EACCES) {
            // A folder without locks: nobody can tell a live copy there, so
            // nobody removes one.
            return kopya;
        }
    }
    throw KayitHatasi(KayitDosyasi::hataMetni(QStringLiteral("Yedek"), hedef, QStringLiteral("Geçici dosya tutulamadı.")));
}

} // namespace

QString basariMesaji()
{
    return QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.");
}

QString hataMesaji()
{
    return QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.");
}

QString hedefAdi(const QString &secilen, const QDate &tarih)
{
    return secilen + tarih.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".mdb");
}

Sonuc al(Baglanti &baglanti, const QString &hedef)
{
    if (!baglanti.isOpen())
        return hata(QStringLiteral("Veritabanı açık değil."));
    if (baglanti.dialect() == Dialect::Postgres) {
        Sonuc s;
        s.mesaj = QStringLiteral("Ortak veritabanı sunucudadır; yedeğini sunucuda pg_dump ile alınız "
                                 "(örnek: pg_dump -Fc -f yedek.dump veritabani).");
        s.ayrinti = QStringLiteral("PostgreSQL");
        return s;
    }
    const QString kaynakDosya = baglanti.filePath();
    if (kaynakDosya.isEmpty())
        return hata(QStringLiteral("Veritabanı dosyası bilinmiyor."));
    const QFileInfo hedefBilgi(hedef);
    if (hedefBilgi.absoluteFilePath() == QFileInfo(kaynakDosya).absoluteFilePath())
        return hata(QStringLiteral("Yedek, kullanılan veritabanının üzerine yazılamaz."));

    // What earlier runs killed half-way left in this folder goes first.
    yarimKalanlariSil(hedefBilgi.absolutePath());

    try {
        // An empty file of our own beside the target: the engine writes the
        // copy into it, and only a complete, proven copy takes the target's
        // name. It stays open, and so locked, until the run ends; a failure
        // removes it, and is told as the copy's, never as the store's.
        const std::unique_ptr<KayitDosyasi> kopyaDosyasi = yarimKopya(hedefBilgi.absoluteFilePath());
        const QString geciciYol = kopyaDosyasi->geciciYol();
        {
            // A connection of its own reads one snapshot of the store,
            // whatever the windows' connection is doing, while other writers
            // go on. It only reads: the store keeps its journal mode.
            Baglanti kaynak(baglantiAdi(QStringLiteral("kaynak")));
            kaynak.openFile(kaynakDosya, Baglanti::Journal::Kept);
            const QStringList tablolar = beklenenTablolar(kaynak);
            Sorgu(kaynak, QStringLiteral("VACUUM INTO ?")).bind(geciciYol).exec();
            kaynak.close();

            Baglanti kopya(baglantiAdi(QStringLiteral("kopya")));
            // A single file without a write-ahead log beside it.
            kopya.openFile(geciciYol, Baglanti::Journal::Rollback);
            const QString denetim = Sorgu(kopya, QStringLiteral("PRAGMA quick_check")).scalar().toString();
            if (denetim != QLatin1String("ok"))
                throw VeriHatasi(QStringLiteral("Yedek denetimi: ") + denetim);
            const QStringList eksik = kopya.missingTables(tablolar);
            if (!eksik.isEmpty())
                throw VeriHatasi(QStringLiteral("Yedekte eksik tablolar: ") + eksik.join(QStringLiteral(", ")));
            kopya.close();
        }
        // Put in place of an older backup of the same name in one step.
        kopyaDosyasi->bitir();
    } catch (const VeldHata &e) {
        return hata(e.metin());
    }

    Sonuc s;
    s.basarili = true;
    s.mesaj = basariMesaji();
    s.dosya = hedefBilgi.absoluteFilePath();
    return s;
}

} // namespace VeritabaniYedegi
