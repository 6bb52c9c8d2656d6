#include "platform/store/MotorDosyalari.h"

#include "platform/store/BozukIsareti.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits.h>
#include <mutex>
#include <stdlib.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace MotorDosyalari {

namespace {

// Runs inside the engine's file calls: no allocation, no Qt.
struct SonHata
{
    bool var = false;
    int sistemHatasi = 0;
    char yol[PATH_MAX] = {};
};

thread_local SonHata t_son;

// The first failure of the system's open inside one open of the layer. A
// file the engine could not make (no room for it on the disk) it tries again
// for reading only, and that second try's "no such file" would hide why.
thread_local bool t_aciyor = false;
thread_local int t_ilkAcmaHatasi = 0;
sqlite3_syscall_ptr g_sistemAcmasi = nullptr;

int sistemdenAc(const char *yol, int bayraklar, int kip)
{
    const int fd = reinterpret_cast<int (*)(const char *, int, int)>(g_sistemAcmasi)(yol, bayraklar, kip);
    if (fd < 0 && t_aciyor && t_ilkAcmaHatasi == 0 && errno != EINTR)
        t_ilkAcmaHatasi = errno;
    return fd;
}

sqlite3_vfs *g_alt = nullptr;
sqlite3_vfs g_katman;

struct Dosya
{
    sqlite3_file taban;
    const char *ad;
    sqlite3_file *alt;
    // The store file this one is, or whose -wal or -journal it is; null
    // for every other file (a copy being written, the engine's temporary ones).
    const char *vt;
    // For a store file: the path of its damage mark (BozukIsareti), made
    // when it is opened; null for every other file.
    char *isaret;
};

sqlite3_file *alti(sqlite3_file *f)
{
    return reinterpret_cast<Dosya *>(f)->alt;
}

// The store files found damaged, by the names the engine gives them, and
// the connections open on store files with the thread each is used on.
// Looked at on every write only once a file has been found damaged.
struct AcikBaglanti
{
    sqlite3 *db;
    std::thread::id is;
};
std::mutex g_bozukKilidi;
std::vector<std::string> g_bozuklar;
std::vector<AcikBaglanti> g_baglantilar;
std::atomic<bool> g_bozukVar{false};

bool bozukDosya(const char *vt)
{
    if (!vt || !*vt || !g_bozukVar.load(std::memory_order_acquire))
        return false;
    const std::lock_guard<std::mutex> kilit(g_bozukKilidi);
    return std::find(g_bozuklar.cbegin(), g_bozuklar.cend(), vt) != g_bozuklar.cend();
}

bool yazilamaz(sqlite3_file *f)
{
    return bozukDosya(reinterpret_cast<Dosya *>(f)->vt);
}

void bozukSay(const char *vt)
{
    const std::lock_guard<std::mutex> kilit(g_bozukKilidi);
    if (std::find(g_bozuklar.cbegin(), g_bozuklar.cend(), vt) == g_bozuklar.cend())
        g_bozuklar.emplace_back(vt);
    g_bozukVar.store(true, std::memory_order_release);
}

// A write of the store file begins: another till, or a run before this
// one, may have found it damaged since this connection opened it. Whatever
// stands under the mark's name makes it damaged here too from now on: the
// write, and every one after it, the copy of the log at the close included,
// is refused. A look at the name costs no lock and opens nothing.
void yazmadanOnceBak(sqlite3_file *f)
{
    const Dosya *d = reinterpret_cast<const Dosya *>(f);
    if (d->isaret && !bozukDosya(d->vt) && BozukIsareti::adDuruyor(d->isaret))
        bozukSay(d->vt);
}

const char *dosyasi(sqlite3 *db)
{
    return db ? sqlite3_db_filename(db, "main") : nullptr;
}

void yazmayiDurdur(sqlite3 *db)
{
    sqlite3_exec(db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
}

// `hata` is errno as the system's call left it; a full disk the engine
// found through a short write leaves none.
int kaydet(sqlite3_file *f, int sonuc, int hata)
{
    const char *ad = reinterpret_cast<Dosya *>(f)->ad;
    if (sonuc == SQLITE_OK || sonuc == SQLITE_IOERR_SHORT_READ || !ad)
        return sonuc;
    if ((sonuc & 0xff) == SQLITE_FULL && (hata == 0 || hata == EINTR))
        hata = ENOSPC;
    t_son.var = true;
    t_son.sistemHatasi = hata;
    std::strncpy(t_son.yol, ad, sizeof t_son.yol - 1);
    t_son.yol[sizeof t_son.yol - 1] = '\0';
    return sonuc;
}

int kapat(sqlite3_file *f)
{
    auto *d = reinterpret_cast<Dosya *>(f);
    std::free(std::exchange(d->isaret, nullptr));
    return alti(f)->pMethods->xClose(alti(f));
}

int oku(sqlite3_file *f, void *v, int n, sqlite3_int64 o)
{
    errno = 0;
    const int s = alti(f)->pMethods->xRead(alti(f), v, n, o);
    return kaydet(f, s, errno);
}

int yaz(sqlite3_file *f, const void *v, int n, sqlite3_int64 o)
{
    if (yazilamaz(f))
        return SQLITE_READONLY;
    errno = 0;
    const int s = alti(f)->pMethods->xWrite(alti(f), v, n, o);
    // A write that fails and says nothing took less than it was given: a
    // network folder tells a full disk so.
    return kaydet(f, s, errno == 0 ? ENOSPC : errno);
}

int kisalt(sqlite3_file *f, sqlite3_int64 boy)
{
    if (yazilamaz(f))
        return SQLITE_READONLY;
    errno = 0;
    const int s = alti(f)->pMethods->xTruncate(alti(f), boy);
    return kaydet(f, s, errno);
}

int esitle(sqlite3_file *f, int bayrak)
{
    errno = 0;
    const int s = alti(f)->pMethods->xSync(alti(f), bayrak);
    return kaydet(f, s, errno);
}

int boyu(sqlite3_file *f, sqlite3_int64 *boy)
{
    return alti(f)->pMethods->xFileSize(alti(f), boy);
}

// In rollback mode a write begins with the reserved lock; the playback of
// a hot journal takes the exclusive one straight away.
int kilitle(sqlite3_file *f, int tur)
{
    if (tur >= SQLITE_LOCK_RESERVED)
        yazmadanOnceBak(f);
    return alti(f)->pMethods->xLock(alti(f), tur);
}

int coz(sqlite3_file *f, int tur)
{
    return alti(f)->pMethods->xUnlock(alti(f), tur);
}

int ayrilmisMi(sqlite3_file *f, int *sonuc)
{
    return alti(f)->pMethods->xCheckReservedLock(alti(f), sonuc);
}

int denetle(sqlite3_file *f, int islem, void *arg)
{
    return alti(f)->pMethods->xFileControl(alti(f), islem, arg);
}

int kesimBoyu(sqlite3_file *f)
{
    return alti(f)->pMethods->xSectorSize(alti(f));
}

int ozellikler(sqlite3_file *f)
{
    return alti(f)->pMethods->xDeviceCharacteristics(alti(f));
}

int paylasimEsle(sqlite3_file *f, int bolge, int boy, int uzat, void volatile **yer)
{
    errno = 0;
    const int s = alti(f)->pMethods->xShmMap(alti(f), bolge, boy, uzat, yer);
    return kaydet(f, s, errno);
}

// In write-ahead mode a write begins with the log's write lock (slot 0),
// a copy of the log into the file with its checkpoint lock (slot 1). The
// rebuilding of the log's index takes the write lock as well; it writes
// only the index, and goes on.
int paylasimKilidi(sqlite3_file *f, int bas, int n, int bayrak)
{
    if ((bayrak & SQLITE_SHM_LOCK) && (bayrak & SQLITE_SHM_EXCLUSIVE) && bas < 2)
        yazmadanOnceBak(f);
    return alti(f)->pMethods->xShmLock(alti(f), bas, n, bayrak);
}

void paylasimEngeli(sqlite3_file *f)
{
    alti(f)->pMethods->xShmBarrier(alti(f));
}

int paylasimBirak(sqlite3_file *f, int sil)
{
    return alti(f)->pMethods->xShmUnmap(alti(f), sil);
}

int getir(sqlite3_file *f, sqlite3_int64 o, int n, void **p)
{
    return alti(f)->pMethods->xFetch(alti(f), o, n, p);
}

int birak(sqlite3_file *f, sqlite3_int64 o, void *p)
{
    return alti(f)->pMethods->xUnfetch(alti(f), o, p);
}

// The engine asks a file's methods for what their version has: the layer
// gives each file the version its own file has.
const sqlite3_io_methods &yontemler(int surum)
{
    static const sqlite3_io_methods hepsi[3] = {
        {1, kapat, oku, yaz, kisalt, esitle, boyu, kilitle, coz, ayrilmisMi, denetle, kesimBoyu, ozellikler, nullptr,
         nullptr, nullptr, nullptr, nullptr, nullptr},
        {2, kapat, oku, yaz, kisalt, esitle, boyu, kilitle, coz, ayrilmisMi, denetle, kesimBoyu, ozellikler,
         paylasimEsle, paylasimKilidi, paylasimEngeli, paylasimBirak, nullptr, nullptr},
        {3, kapat, oku, yaz, kisalt, esitle, boyu, kilitle, coz, ayrilmisMi, denetle, kesimBoyu, ozellikler,
         paylasimEsle, paylasimKilidi, paylasimEngeli, paylasimBirak, getir, birak},
    };
    return hepsi[std::clamp(surum, 1, 3) - 1];
}

int ac(sqlite3_vfs *, sqlite3_filename ad, sqlite3_file *f, int bayraklar, int *cikan)
{
    auto *d = reinterpret_cast<Dosya *>(f);
    d->ad = ad;
    d->alt = reinterpret_cast<sqlite3_file *>(d + 1);
    d->vt = nullptr;
    d->isaret = nullptr;
    if (ad && (bayraklar & SQLITE_OPEN_MAIN_DB))
        d->vt = ad;
    else if (ad && (bayraklar & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)))
        d->vt = sqlite3_filename_database(ad);
    // Only a writer makes a journal. A -wal is made by readers too, and goes
    // again when the last of them closes with nothing in it.
    if ((bayraklar & SQLITE_OPEN_MAIN_JOURNAL) && (bayraklar & SQLITE_OPEN_CREATE) && bozukDosya(d->vt)) {
        d->taban.pMethods = nullptr;
        return SQLITE_READONLY;
    }
    errno = 0;
    t_aciyor = true;
    t_ilkAcmaHatasi = 0;
    const int s = g_alt->xOpen(g_alt, ad, d->alt, bayraklar, cikan);
    const int hata = s != SQLITE_OK && t_ilkAcmaHatasi ? t_ilkAcmaHatasi : errno;
    t_aciyor = false;
    // A file whose own methods are set is closed through the layer, even
    // when its open failed.
    d->taban.pMethods = d->alt->pMethods ? &yontemler(d->alt->pMethods->iVersion) : nullptr;
    if (s == SQLITE_OK && d->taban.pMethods && (bayraklar & SQLITE_OPEN_MAIN_DB) && ad)
        d->isaret = ::strdup(QFile::encodeName(BozukIsareti::yolu(QFile::decodeName(ad))).constData());
    return kaydet(f, s, hata);
}

// A damaged store's write-ahead log stays beside it when the last
// connection closes, emptied or not: it tells the next start, even one
// that finds no mark (one that could not be written), that the file must
// be checked before it is used (BozukIsareti::denetle).
int sil(sqlite3_vfs *, const char *ad, int esitle)
{
    static constexpr char wal[] = "-wal";
    const size_t boy = ad ? std::strlen(ad) : 0;
    if (boy > sizeof wal - 1 && std::strcmp(ad + boy - (sizeof wal - 1), wal) == 0
        && bozukDosya(std::string(ad, boy - (sizeof wal - 1)).c_str()))
        return SQLITE_IOERR_DELETE;
    return g_alt->xDelete(g_alt, ad, esitle);
}

int erisim(sqlite3_vfs *, const char *ad, int bayrak, int *sonuc)
{
    return g_alt->xAccess(g_alt, ad, bayrak, sonuc);
}

int tamYol(sqlite3_vfs *, const char *ad, int n, char *cikan)
{
    return g_alt->xFullPathname(g_alt, ad, n, cikan);
}

void *kitaplikAc(sqlite3_vfs *, const char *ad)
{
    return g_alt->xDlOpen(g_alt, ad);
}

void kitaplikHatasi(sqlite3_vfs *, int n, char *cikan)
{
    g_alt->xDlError(g_alt, n, cikan);
}

void (*kitaplikSimgesi(sqlite3_vfs *, void *k, const char *ad))(void)
{
    return g_alt->xDlSym(g_alt, k, ad);
}

void kitaplikKapat(sqlite3_vfs *, void *k)
{
    g_alt->xDlClose(g_alt, k);
}

int rastgele(sqlite3_vfs *, int n, char *cikan)
{
    return g_alt->xRandomness(g_alt, n, cikan);
}

int uyu(sqlite3_vfs *, int mikro)
{
    return g_alt->xSleep(g_alt, mikro);
}

int saat(sqlite3_vfs *, double *cikan)
{
    return g_alt->xCurrentTime(g_alt, cikan);
}

int sonSistemHatasi(sqlite3_vfs *, int n, char *cikan)
{
    return g_alt->xGetLastError(g_alt, n, cikan);
}

int saat64(sqlite3_vfs *, sqlite3_int64 *cikan)
{
    return g_alt->xCurrentTimeInt64(g_alt, cikan);
}

int cagriKoy(sqlite3_vfs *, const char *ad, sqlite3_syscall_ptr f)
{
    return g_alt->xSetSystemCall(g_alt, ad, f);
}

sqlite3_syscall_ptr cagriAl(sqlite3_vfs *, const char *ad)
{
    return g_alt->xGetSystemCall(g_alt, ad);
}

const char *sonrakiCagri(sqlite3_vfs *, const char *ad)
{
    return g_alt->xNextSystemCall(g_alt, ad);
}

} // namespace

void kur()
{
    static std::once_flag bir;
    std::call_once(bir, [] {
        g_alt = sqlite3_vfs_find(nullptr);
        if (!g_alt || g_alt->iVersion < 3)
            return;
        // What was put in the system's place before (a test's guard) stays under it.
        g_sistemAcmasi = g_alt->xGetSystemCall(g_alt, "open");
        if (g_sistemAcmasi)
            g_alt->xSetSystemCall(g_alt, "open", reinterpret_cast<sqlite3_syscall_ptr>(&sistemdenAc));
        g_katman = sqlite3_vfs{3, int(sizeof(Dosya)) + g_alt->szOsFile, g_alt->mxPathname, nullptr, "veld",
                               nullptr, ac, sil, erisim, tamYol, kitaplikAc, kitaplikHatasi, kitaplikSimgesi,
                               kitaplikKapat, rastgele, uyu, saat, sonSistemHatasi, saat64, cagriKoy, cagriAl,
                               sonrakiCagri};
        sqlite3_vfs_register(&g_katman, 1);
    });
}

std::optional<Hata> sonHata()
{
    if (!t_son.var)
        return std::nullopt;
    t_son.var = false;
    return Hata{QFile::decodeName(t_son.yol), t_son.sistemHatasi};
}

void baglantiAcildi(sqlite3 *db)
{
    {
        const std::lock_guard<std::mutex> kilit(g_bozukKilidi);
        g_baglantilar.push_back({db, std::this_thread::get_id()});
    }
    if (bozukMu(db))
        yazmayiDurdur(db);
}

void baglantiKapaniyor(sqlite3 *db)
{
    const std::lock_guard<std::mutex> kilit(g_bozukKilidi);
    g_baglantilar.erase(std::remove_if(g_baglantilar.begin(), g_baglantilar.end(),
                                       [db](const AcikBaglanti &b) { return b.db == db; }),
                        g_baglantilar.end());
}

void bozukBulundu(sqlite3 *db)
{
    const char *ad = dosyasi(db);
    if (!ad || !*ad)
        return;
    bozukSay(ad);
    std::vector<sqlite3 *> ayni;
    {
        const std::lock_guard<std::mutex> kilit(g_bozukKilidi);
        // A connection is used by one thread at a time: those of another
        // thread are left to the layer's own refusal.
        for (const AcikBaglanti &b : g_baglantilar)
            if (b.db != db && b.is == std::this_thread::get_id() && std::strcmp(dosyasi(b.db), ad) == 0)
                ayni.push_back(b.db);
    }
    // Outside the lock: the engine may read the file to run the pragma.
    for (sqlite3 *b : ayni)
        yazmayiDurdur(b);
    yazmayiDurdur(db);
    // A mark that cannot be made now is said, and tried again, where the
    // damage is told (BozukIsareti::cumlesi).
    BozukIsareti::birak(QFile::decodeName(ad));
}

bool bozukMu(sqlite3 *db)
{
    return bozukDosya(dosyasi(db));
}

} // namespace MotorDosyalari
