#include "platform/store/BozukIsareti.h"

#include "platform/KayitDosyasi.h"
#include "platform/store/AdAramasi.h"
#include "platform/store/TurkishFold.h"
#include "platform/store/VeriHatasi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace BozukIsareti {

namespace {

std::mutex g_kilit;
// The store files whose first open in this run has been made, by their own
// paths, and what it found.
QHash<QString, Acilis> g_acilanlar;
QStringList g_duyurular;

QString gercekYolu(const QString &depo)
{
    const QFileInfo bilgi(depo);
    const QString gercek = bilgi.canonicalFilePath();
    return gercek.isEmpty() ? bilgi.absoluteFilePath() : gercek;
}

QString gorunen(const QString &yol)
{
    return QDir::toNativeSeparators(yol);
}

bool adVar(const QString &yol)
{
    return adDuruyor(QFile::encodeName(yol).constData());
}

qint64 boyu(const QString &yol)
{
    struct stat bilgi = {};
    return ::stat(QFile::encodeName(yol).constData(), &bilgi) == 0 && S_ISREG(bilgi.st_mode) ? qint64(bilgi.st_size)
                                                                                              : 0;
}

// A folder's new and removed names survive a power cut once the folder
// itself is on the disk.
void klasoruEsitle(const QString &klasor)
{
    const int fd = ::open(QFile::encodeName(klasor).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

const QStringList &gunlukEkleri()
{
    static const QStringList ekler{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    return ekler;
}

QString gunlukAdlari(const QString &dosya)
{
    const QString ad = QFileInfo(dosya).fileName();
    return QStringLiteral("%1-wal, %1-shm ve %1-journal").arg(ad);
}

[[noreturn]] void denetlenemedi(const QString &dosya, const QString &neden)
{
    throw VeriHatasi(QStringLiteral("Veritabanı dosyası denetlenemedi: %1\nNeden: %2").arg(gorunen(dosya), neden));
}

// A file of the store opened as the engine opens it, through the system's
// own layer of the engine: only the engine opens the store's files, and this
// open is no till's, whose writes the program's own layer watches
// (MotorDosyalari).
class MotorDosyasi
{
public:
    MotorDosyasi(const QString &yol, int bayraklar)
        : m_vfs(sqlite3_vfs_find("unix"))
    {
        const QByteArray yerel = QFile::encodeName(yol);
        m_ad = sqlite3_create_filename(yerel.constData(), "", "", 0, nullptr);
        if (!m_vfs || !m_ad) {
            m_hata = ENOMEM;
            return;
        }
        m_dosya = static_cast<sqlite3_file *>(sqlite3_malloc(m_vfs->szOsFile));
        if (!m_dosya) {
            m_hata = ENOMEM;
            return;
        }
        std::memset(m_dosya, 0, size_t(m_vfs->szOsFile));
        int cikan = 0;
        errno = 0;
        if (m_vfs->xOpen(m_vfs, m_ad, m_dosya, bayraklar | SQLITE_OPEN_MAIN_DB, &cikan) != SQLITE_OK)
            m_hata = errno ? errno : EIO;
    }
    ~MotorDosyasi()
    {
        if (m_dosya && m_dosya->pMethods) {
            m_dosya->pMethods->xUnlock(m_dosya, SQLITE_LOCK_NONE);
            m_dosya->pMethods->xClose(m_dosya);
        }
        sqlite3_free(m_dosya);
        sqlite3_free_filename(m_ad);
    }
    MotorDosyasi(const MotorDosyasi &) = delete;
    MotorDosyasi &operator=(const MotorDosyasi &) = delete;

    bool acik() const { return m_hata == 0; }
    int hata() const { return m_hata; }
    sqlite3_file *operator->() const { return m_dosya; }
    sqlite3_file *dosya() const { return m_dosya; }

private:
    sqlite3_vfs *m_vfs;
    sqlite3_filename m_ad = nullptr;
    sqlite3_file *m_dosya = nullptr;
    int m_hata = 0;
};

// Whether a connection of another process has the store open now: a till
// running on it, whose log beside it is in use. In write-ahead mode every
// open connection holds a shared lock on the file, in rollback mode a
// writer holds one from its first change on: either keeps this one from
// taking the file whole.
bool baskasiTutuyor(const QString &dosya)
{
    const MotorDosyasi f(dosya, SQLITE_OPEN_READWRITE);
    if (!f.acik())
        denetlenemedi(dosya, KayitDosyasi::sistemNedeni(f.hata()));
    return f->pMethods->xLock(f.dosya(), SQLITE_LOCK_SHARED) != SQLITE_OK
           || f->pMethods->xLock(f.dosya(), SQLITE_LOCK_RESERVED) != SQLITE_OK
           || f->pMethods->xLock(f.dosya(), SQLITE_LOCK_EXCLUSIVE) != SQLITE_OK;
}

// A rollback journal that the next connection would play back into the
// file: there, not empty, its first byte written (as the engine itself
// tells one, once no other process holds the store).
bool sicakGunluk(const QString &dosya)
{
    const QString gunluk = dosya + QStringLiteral("-journal");
    if (boyu(gunluk) <= 0)
        return false;
    const MotorDosyasi f(gunluk, SQLITE_OPEN_READONLY);
    char ilk = 0;
    return !f.acik() || f->pMethods->xRead(f.dosya(), &ilk, 1, 0) != SQLITE_OK || ilk != 0;
}

// Copies a file of the store, read as the engine reads it, to `hedef`.
void motorlaKopyala(const QString &kaynak, const QString &hedef)
{
    const MotorDosyasi f(kaynak, SQLITE_OPEN_READONLY);
    if (!f.acik())
        denetlenemedi(kaynak, KayitDosyasi::sistemNedeni(f.hata()));
    QFile kopya(hedef);
    // A copy that cannot be made names where it was going.
    const auto yazilamadi = [&] { denetlenemedi(kaynak, gorunen(hedef) + QStringLiteral(": ") + kopya.errorString()); };
    if (!kopya.open(QIODevice::WriteOnly))
        yazilamadi();
    sqlite3_int64 boy = 0;
    if (f->pMethods->xFileSize(f.dosya(), &boy) != SQLITE_OK)
        denetlenemedi(kaynak, KayitDosyasi::sistemNedeni(EIO));
    QByteArray parca(1 << 20, '\0');
    for (sqlite3_int64 konum = 0; konum < boy;) {
        const int n = int(std::min<sqlite3_int64>(parca.size(), boy - konum));
        if (f->pMethods->xRead(f.dosya(), parca.data(), n, konum) != SQLITE_OK)
            denetlenemedi(kaynak, KayitDosyasi::sistemNedeni(EIO));
        if (kopya.write(parca.constData(), n) != n)
            yazilamadi();
        konum += n;
    }
    if (!kopya.flush())
        yazilamadi();
}

struct Denetim
{
    bool saglam = false;
    QString neden;
};

// The engine's own check of the store's structure (every page read, every
// tree walked) on the file `acilan`, opened with the URI options `secenek`;
// `dosya` is the store it tells of. Damage it meets, or pages it names, say
// the store is damaged; a check that cannot run (the file will not open,
// the disk fails) fails closed. The check does not compare an index's order
// with its table: a name index of an earlier version's order is no damage
// and the start rebuilds it (AdDizinleri).
Denetim motorlaDenetle(const QString &dosya, const QString &acilan, const QString &secenek, int bayraklar)
{
    const QByteArray uri = (QUrl::fromLocalFile(acilan).toString(QUrl::FullyEncoded) + secenek).toUtf8();
    sqlite3 *ham = nullptr;
    const int acma = sqlite3_open_v2(uri.constData(), &ham, bayraklar | SQLITE_OPEN_URI, "unix");
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(ham, &sqlite3_close);
    const auto sonuc = [&](int rc) -> Denetim {
        const QString metin = QString::fromUtf8(ham ? sqlite3_errmsg(ham) : sqlite3_errstr(rc));
        if ((rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_NOTADB)
            denetlenemedi(dosya, metin);
        return {false, metin};
    };
    if (acma != SQLITE_OK)
        return sonuc(acma);
    // The log stays beside the file as it is: the check folds nothing in.
    sqlite3_db_config(ham, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!TurkishFold::registerWithSqlite(ham) || !AdAramasi::registerWithSqlite(ham))
        denetlenemedi(dosya, QStringLiteral("Metin karşılaştırması kurulamadı."));
    sqlite3_stmt *hamIfade = nullptr;
    int rc = sqlite3_prepare_v2(ham, "PRAGMA quick_check", -1, &hamIfade, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> ifade(hamIfade, &sqlite3_finalize);
    if (rc != SQLITE_OK)
        return sonuc(rc);
    QStringList satirlar;
    while ((rc = sqlite3_step(hamIfade)) == SQLITE_ROW) {
        if (satirlar.size() < 3)
            satirlar.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(hamIfade, 0))));
    }
    if (rc != SQLITE_DONE)
        return sonuc(rc);
    if (satirlar == QStringList{QStringLiteral("ok")})
        return {true, {}};
    return {false, QStringLiteral("quick_check: ") + satirlar.join(QStringLiteral("; "))};
}

// The file alone, as it is on the disk: its log, whatever it holds, is not read.
Denetim yalnizDenetle(const QString &dosya)
{
    return motorlaDenetle(dosya, dosya, QStringLiteral("?immutable=1"), SQLITE_OPEN_READONLY);
}

// The store as the next connection would read it with the log left beside
// it, nothing written into the file or the log: a write-ahead log is read
// in place, by a connection that may not write; a hot rollback journal is
// played back into a copy of the two in a folder of this user's own.
Denetim gunluguyleDenetle(const QString &dosya, bool geriAlma)
{
    if (!geriAlma)
        return motorlaDenetle(dosya, dosya, QStringLiteral("?mode=ro"), SQLITE_OPEN_READONLY);
    const QTemporaryDir klasor;
    if (!klasor.isValid())
        denetlenemedi(dosya, klasor.errorString());
    const QString kopya = klasor.filePath(QStringLiteral("veritabani"));
    motorlaKopyala(dosya, kopya);
    for (const QString &ek : gunlukEkleri())
        if (ek != QLatin1String("-shm") && boyu(dosya + ek) > 0)
            motorlaKopyala(dosya + ek, kopya + ek);
    return motorlaDenetle(dosya, kopya, QString(), SQLITE_OPEN_READWRITE);
}

// Moves the log files beside the store into a folder of their own beside
// it, named by the time, made anew (so nothing can be written over), the
// files keeping their names. Nothing is removed. The folder, or empty when
// there was nothing to move.
QString gunlukleriAyir(const QString &dosya)
{
    QStringList bulunan;
    for (const QString &ek : gunlukEkleri())
        if (adVar(dosya + ek))
            bulunan.append(ek);
    if (bulunan.isEmpty())
        return {};
    if (baskasiTutuyor(dosya))
        throw VeriHatasi(QStringLiteral("Veritabanı dosyasının yanındaki eski günlük dosyaları kenara alınmalı, ama "
                                        "veritabanını başka bir kasa açık tutuyor: %1\nBu veritabanını kullanan bütün "
                                        "kasaları kapatın, sonra programı yeniden başlatın.")
                             .arg(gorunen(dosya)));
    const auto kenaraAlinamadi = [&](const QString &yol, int hata) {
        throw VeriHatasi(QStringLiteral("Veritabanı dosyasının yanındaki eski günlük dosyaları kenara alınamadı: %1\n"
                                        "Neden: %2\nBu dosyalar veritabanına katılmasın diye veritabanı açılmadı. %3 "
                                        "dosyalarını başka bir klasöre taşıyın, sonra programı yeniden başlatın.")
                             .arg(gorunen(yol), KayitDosyasi::sistemNedeni(hata), gunlukAdlari(dosya)));
    };
    const QString kok = dosya + QStringLiteral(".ayrilan-gunluk-")
                        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString klasor;
    for (int n = 1; klasor.isEmpty(); ++n) {
        const QString aday = n == 1 ? kok : kok + QStringLiteral("-%1").arg(n);
        if (::mkdir(QFile::encodeName(aday).constData(), 0700) == 0)
            klasor = aday;
        else if (errno != EEXIST || n >= 1000)
            kenaraAlinamadi(aday, errno);
    }
    for (const QString &ek : std::as_const(bulunan)) {
        const QString eski = dosya + ek;
        const QString yeni = QDir(klasor).filePath(QFileInfo(eski).fileName());
        if (::rename(QFile::encodeName(eski).constData(), QFile::encodeName(yeni).constData()) != 0 && errno != ENOENT)
            kenaraAlinamadi(eski, errno);
    }
    klasoruEsitle(klasor);
    klasoruEsitle(QFileInfo(dosya).absolutePath());
    return klasor;
}

void isaretiKaldir(const QString &dosya)
{
    const QString isaret = yolu(dosya);
    // A file, a link or an empty folder; anything else stays, and is said.
    if (::remove(QFile::encodeName(isaret).constData()) != 0 && errno != ENOENT)
        throw VeriHatasi(QStringLiteral("Veritabanı dosyası denetlendi ve sağlam bulundu, ama yanındaki bozukluk "
                                        "işareti kaldırılamadı: %1\nNeden: %2\nİşaret durdukça hiçbir kasa bu dosyaya "
                                        "yazmaz. İşareti silin (gerekirse onun ya da klasörün sahibi olan "
                                        "kullanıcıyla), sonra programı yeniden başlatın.")
                             .arg(gorunen(isaret), KayitDosyasi::sistemNedeni(errno)));
    klasoruEsitle(QFileInfo(isaret).absolutePath());
}

void duyur(const QString &metin)
{
    const std::lock_guard<std::mutex> kilit(g_kilit);
    g_duyurular.append(metin);
}

Acilis ilkAcilis(const QString &dosya)
{
    if (var(dosya)) {
        const Denetim yalniz = yalnizDenetle(dosya);
        if (!yalniz.saglam)
            return {true, yalniz.neden};
        const QString klasor = gunlukleriAyir(dosya);
        isaretiKaldir(dosya);
        if (!klasor.isEmpty())
            duyur(QStringLiteral("Veritabanı dosyası denetlendi ve sağlam bulundu: dosya yedekten geri yüklenmiş, "
                                 "bozukluk işareti kaldırıldı.\nBozuk dosyadan kalan günlük dosyaları bu dosyaya "
                                 "katılmadı; olduğu gibi şu klasörde saklandı: %1")
                      .arg(gorunen(klasor)));
        return {};
    }
    // A run that ends as it should takes its write-ahead log away; one that
    // met damage leaves it, emptied or not.
    const bool walKaldi = QFileInfo(dosya + QStringLiteral("-wal")).isFile();
    if (!walKaldi && boyu(dosya + QStringLiteral("-journal")) <= 0)
        return {};
    // A till running on the store holds its log: it is no log left behind.
    if (baskasiTutuyor(dosya))
        return {};
    const bool geriAlma = sicakGunluk(dosya);
    if (!geriAlma && !walKaldi)
        return {};
    if (gunluguyleDenetle(dosya, geriAlma).saglam)
        return {};
    const Denetim yalniz = yalnizDenetle(dosya);
    if (!yalniz.saglam)
        return {true, yalniz.neden};
    // The file is sound and its log does not fit it: another file's log (a
    // backup put back beside it), or one damaged itself.
    const QString klasor = gunlukleriAyir(dosya);
    duyur(QStringLiteral("Veritabanının yanında kalan günlük dosyaları bu dosyaya uymuyor (başka bir dosyanın ya da "
                         "bozuk): veritabanı dosyası denetlendi ve sağlam bulundu, günlük ona katılmadı.\nGünlük "
                         "dosyaları olduğu gibi şu klasörde saklandı: %1\nSon satışlar veritabanında görünmüyorsa "
                         "teknik destek alın.")
              .arg(gorunen(klasor)));
    return {};
}

} // namespace

bool adDuruyor(const char *yol)
{
    const int hata = errno;
    struct stat bilgi;
    const bool duruyor = ::lstat(yol, &bilgi) == 0 || (errno != ENOENT && errno != ENAMETOOLONG);
    errno = hata;
    return duruyor;
}

QString yolu(const QString &depo)
{
    return gercekYolu(depo) + QStringLiteral(".bozuk");
}

bool var(const QString &depo)
{
    return adVar(yolu(depo));
}

QString birak(const QString &depo)
{
    const QString dosya = gercekYolu(depo);
    const QString isaret = yolu(dosya);
    // Made only where no name stands (a link to nothing is not followed): any
    // mark there already says the same.
    const int fd = ::open(QFile::encodeName(isaret).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? QString() : KayitDosyasi::sistemNedeni(errno);
    // The mark is its name; its words are for whoever finds it. A disk too
    // full for them still keeps the name.
    const QByteArray metin = QStringLiteral("Bu işaret, yanındaki veritabanı dosyasının (%1) bozuk bulunduğunu söyler: "
                                            "işaret durdukça hiçbir kasa o dosyaya yazmaz. Dosya yedekten geri "
                                            "yüklenince program onu denetler ve sağlam bulursa işareti kendisi "
                                            "kaldırır.\n")
                                 .arg(QFileInfo(dosya).fileName())
                                 .toUtf8();
    if (::write(fd, metin.constData(), size_t(metin.size())) == metin.size())
        ::fsync(fd);
    ::close(fd);
    klasoruEsitle(QFileInfo(isaret).absolutePath());
    return {};
}

QString cumlesi(const QString &depo)
{
    const QString isaret = yolu(depo);
    const QString neden = var(depo) ? QString() : birak(depo);
    if (neden.isEmpty())
        return QStringLiteral("Bozukluk, veritabanının yanına bırakılan şu işaretle kaydedildi: %1\nİşaret durdukça "
                              "hiçbir kasa bu dosyaya yazmaz. Dosyayı yedekten geri yükleyin: program onu açarken "
                              "denetler, sağlam bulursa işareti kendisi kaldırır.")
            .arg(gorunen(isaret));
    return QStringLiteral("Bozukluk işareti yazılamadı: %1\nNeden: %2\nİşaret olmadan öteki kasalar ve programın sonraki "
                          "açılışı bozukluğu bilmeyebilir. Programı bu dosyayla yeniden başlatmayın: klasörü yazılabilir "
                          "yapın ya da diskte yer açın, sonra dosyayı son yedekten geri yükleyin; geri yüklerken "
                          "yanındaki %3 dosyalarını başka bir klasöre taşıyın.")
        .arg(gorunen(isaret), neden, gunlukAdlari(gercekYolu(depo)));
}

Acilis denetle(const QString &depo)
{
    const QString dosya = gercekYolu(depo);
    {
        const std::lock_guard<std::mutex> kilit(g_kilit);
        if (const auto acilan = g_acilanlar.constFind(dosya); acilan != g_acilanlar.cend())
            return *acilan;
    }
    const Acilis acilis = ilkAcilis(dosya);
    const std::lock_guard<std::mutex> kilit(g_kilit);
    g_acilanlar.insert(dosya, acilis);
    return acilis;
}

QStringList duyurular()
{
    const std::lock_guard<std::mutex> kilit(g_kilit);
    return std::exchange(g_duyurular, {});
}

QString neden(const QString &depo)
{
    const std::lock_guard<std::mutex> kilit(g_kilit);
    return g_acilanlar.value(gercekYolu(depo)).neden;
}

} // namespace BozukIsareti
