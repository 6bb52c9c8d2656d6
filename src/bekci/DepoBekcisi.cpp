#include "bekci/DepoBekcisi.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Everything here runs inside other libraries' calls to open a file (or to
// rename, remove, truncate or link one), at any time (before main, in a
// child between fork and exec, on any thread): no Qt, no allocation, errno
// kept as the caller expects it.

namespace {

// The files the engine holds open: a small fixed table. The engine changes
// it under a lock; an open elsewhere reads it without one, so an open never
// waits (nor hangs in a child forked while the lock was held).
struct Tutulan
{
    std::atomic<unsigned long long> aygit{0};
    std::atomic<unsigned long long> dugum{0};
    std::atomic<int> sayi{0};
};

constexpr int TabloBoyu = 128;
Tutulan g_tablo[TabloBoyu];
std::atomic<int> g_dolu{0};
pthread_mutex_t g_yazim = PTHREAD_MUTEX_INITIALIZER;

std::atomic<int> g_reddedilen{0};
char g_ilkReddedilen[1024];
std::atomic<const char *> g_ilkCagri{""};
std::atomic<DepoBekcisi::Gozcu> g_gozcu{nullptr};

// The C library's streams, looked up past this executable (after a
// sanitizer's runtime, when there is one, which wraps them too).
void *gercek(std::atomic<void *> &yer, const char *ad)
{
    void *f = yer.load(std::memory_order_acquire);
    if (!f) {
        f = dlsym(RTLD_NEXT, ad);
        yer.store(f, std::memory_order_release);
    }
    return f;
}

#define GERCEK(tur, ad)                                                                                \
    ([]() {                                                                                            \
        static std::atomic<void *> yer{nullptr};                                                       \
        return reinterpret_cast<tur>(gercek(yer, #ad));                                               \
    }())

void kaydet(const struct stat &st)
{
    pthread_mutex_lock(&g_yazim);
    Tutulan *bos = nullptr;
    for (Tutulan &t : g_tablo) {
        if (t.sayi.load(std::memory_order_relaxed) > 0 && t.aygit.load(std::memory_order_relaxed) == st.st_dev
            && t.dugum.load(std::memory_order_relaxed) == st.st_ino) {
            t.sayi.fetch_add(1, std::memory_order_release);
            pthread_mutex_unlock(&g_yazim);
            return;
        }
        if (!bos && t.sayi.load(std::memory_order_relaxed) == 0)
            bos = &t;
    }
    if (bos) {
        bos->aygit.store(st.st_dev, std::memory_order_relaxed);
        bos->dugum.store(st.st_ino, std::memory_order_relaxed);
        bos->sayi.store(1, std::memory_order_release);
        g_dolu.fetch_add(1, std::memory_order_release);
    } else {
        static const char dolu[] = "veldkas: motorun açık dosyaları tabloya sığmadı; koruma eksik\n";
        [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, dolu, sizeof dolu - 1);
    }
    pthread_mutex_unlock(&g_yazim);
}

void unut(const struct stat &st)
{
    pthread_mutex_lock(&g_yazim);
    for (Tutulan &t : g_tablo) {
        if (t.sayi.load(std::memory_order_relaxed) > 0 && t.aygit.load(std::memory_order_relaxed) == st.st_dev
            && t.dugum.load(std::memory_order_relaxed) == st.st_ino) {
            if (t.sayi.fetch_sub(1, std::memory_order_release) == 1)
                g_dolu.fetch_sub(1, std::memory_order_release);
            break;
        }
    }
    pthread_mutex_unlock(&g_yazim);
}

bool tabloda(const struct stat &st)
{
    for (const Tutulan &t : g_tablo) {
        if (t.sayi.load(std::memory_order_acquire) > 0 && t.aygit.load(std::memory_order_relaxed) == st.st_dev
            && t.dugum.load(std::memory_order_relaxed) == st.st_ino)
            return true;
    }
    return false;
}

bool tutulan(int klasor, const char *yol, int bayrak)
{
    struct stat st;
    return fstatat(klasor, yol, &st, bayrak) == 0 && S_ISREG(st.st_mode) && tabloda(st);
}

// The engine makes its journals beside a store as they are needed and
// removes them again: a rollback journal for each change of a store in a
// network folder, a write-ahead log and its index when a store opens in WAL
// mode. Such a name is the engine's even while nothing has it: a file
// another put there first is, to the next connection of any process, a hot
// journal to play back into the store, or a log and index to recover from,
// and that connection then takes the store for broken or removes it. So
// the name of a file the engine holds, with one of these endings added, is
// the engine's too, in whatever folder's spelling.
constexpr const char *const Gunlukler[] = {"-journal", "-wal", "-shm"};

// `yol` (of `uzunluk` bytes, its trailing slashes left off) names a
// journal of a file the engine holds.
bool motorunGunlugu(int klasor, const char *yol, size_t uzunluk)
{
    size_t bas = uzunluk;
    while (bas > 0 && yol[bas - 1] != '/')
        --bas;
    for (const char *ek : Gunlukler) {
        const size_t ekBoyu = std::strlen(ek);
        if (uzunluk - bas <= ekBoyu || std::memcmp(yol + uzunluk - ekBoyu, ek, ekBoyu) != 0)
            continue;
        char sahibi[PATH_MAX];
        const size_t boy = uzunluk - ekBoyu;
        if (boy >= sizeof sahibi)
            return false;
        std::memcpy(sahibi, yol, boy);
        sahibi[boy] = '\0';
        return tutulan(klasor, sahibi, 0);
    }
    return false;
}

// Whether `yol` names one of the engine's journals; `izle`: through its
// chain of symbolic links, as the kernel would follow it to the name it
// creates (`baglanti`: the path's last entry is a link). Read into fixed
// buffers, the links resolved by hand: no allocation, no descriptor.
bool gunlukAdi(int klasor, const char *yol, bool izle, bool baglanti)
{
    char yer[PATH_MAX];
    size_t uzunluk = std::strlen(yol);
    if (uzunluk == 0 || uzunluk >= sizeof yer)
        return false;
    std::memcpy(yer, yol, uzunluk + 1);
    for (int adim = 0; adim < 40; ++adim) {
        while (uzunluk > 1 && yer[uzunluk - 1] == '/')
            yer[--uzunluk] = '\0';
        if (motorunGunlugu(klasor, yer, uzunluk))
            return true;
        if (!izle || !baglanti)
            return false;
        char hedef[PATH_MAX];
        const ssize_t n = readlinkat(klasor, yer, hedef, sizeof hedef - 1);
        if (n <= 0)
            return false;
        hedef[n] = '\0';
        // A relative target is read from the link's own folder.
        size_t klasorBoyu = 0;
        if (hedef[0] != '/') {
            klasorBoyu = uzunluk;
            while (klasorBoyu > 0 && yer[klasorBoyu - 1] != '/')
                --klasorBoyu;
        }
        if (klasorBoyu + size_t(n) >= sizeof yer)
            return false;
        std::memcpy(yer + klasorBoyu, hedef, size_t(n) + 1);
        uzunluk = klasorBoyu + size_t(n);
    }
    return false;
}

// stat takes no lock and opens nothing, so looking costs the engine nothing.
// `izle`: the path's last link is followed (as an open or a truncate does),
// or the entry itself is meant (as a rename, an unlink or a new link means
// it: replacing or removing a link to the store leaves the store alone).
bool motorunDosyasi(int klasor, const char *yol, bool izle)
{
    if (!yol || g_dolu.load(std::memory_order_acquire) == 0)
        return false;
    const int hata = errno;
    struct stat st;
    const bool var = fstatat(klasor, yol, &st, AT_SYMLINK_NOFOLLOW) == 0;
    const bool baglanti = var && S_ISLNK(st.st_mode);
    const bool motorun = (var && S_ISREG(st.st_mode) && tabloda(st)) || (izle && baglanti && tutulan(klasor, yol, 0))
                         || gunlukAdi(klasor, yol, izle, baglanti);
    errno = hata;
    return motorun;
}

// Counts a refused call, says so on standard error and to the watcher, and
// leaves errno as a refusal by the kernel would.
void reddedildi(const char *cagri, const char *yol)
{
    if (g_reddedilen.fetch_add(1) == 0) {
        std::strncpy(g_ilkReddedilen, yol, sizeof g_ilkReddedilen - 1);
        g_ilkReddedilen[sizeof g_ilkReddedilen - 1] = '\0';
        g_ilkCagri.store(cagri);
    }
    // One write, so that lines of two threads never run into each other.
    char satir[1200] = "veldkas: veritabanının dosyasına motordan başka bir erişim reddedildi (";
    const auto ekle = [&satir](const char *metin) {
        const size_t bas = std::strlen(satir);
        const size_t uzunluk = std::min(std::strlen(metin), sizeof satir - bas - 2);
        std::memcpy(satir + bas, metin, uzunluk);
        satir[bas + uzunluk] = '\0';
    };
    ekle(cagri);
    ekle("): ");
    ekle(yol);
    ekle("\n");
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, satir, std::strlen(satir));
    if (const DepoBekcisi::Gozcu gozcu = g_gozcu.load())
        gozcu(yol);
    errno = EACCES;
}

bool reddet(const char *cagri, int klasor, const char *yol, bool izle)
{
    if (!motorunDosyasi(klasor, yol, izle))
        return false;
    reddedildi(cagri, yol);
    return true;
}

// A descriptor opened only as a path (O_PATH) reads nothing and drops no
// lock when closed.
bool acmayiReddet(const char *cagri, int klasor, const char *yol, int bayraklar)
{
    return !(bayraklar & O_PATH) && reddet(cagri, klasor, yol, !(bayraklar & O_NOFOLLOW));
}

// A descriptor of the store's file outside the engine comes only from
// before the engine opened it; it still must not cut the file short.
bool tanimlayiciyiReddet(const char *cagri, int fd)
{
    if (g_dolu.load(std::memory_order_acquire) == 0)
        return false;
    const int hata = errno;
    struct stat st;
    const bool var = fstat(fd, &st) == 0;
    errno = hata;
    if (!var || !S_ISREG(st.st_mode) || !tabloda(st))
        return false;
    char yol[32] = "/proc/self/fd/";
    char rakamlar[12];
    int n = 0;
    for (unsigned kalan = unsigned(fd); n == 0 || kalan; kalan /= 10)
        rakamlar[n++] = char('0' + kalan % 10);
    size_t bas = std::strlen(yol);
    while (n)
        yol[bas++] = rakamlar[--n];
    yol[bas] = '\0';
    reddedildi(cagri, yol);
    return true;
}

bool kipIster(int bayraklar)
{
    return (bayraklar & O_CREAT) || (bayraklar & O_TMPFILE) == O_TMPFILE;
}

// The open itself, straight to the kernel as the C library's open does: no
// lookup of the C library's function, which could allocate while a
// sanitizer's runtime is still starting and calls open.
int sistemdenAc(int klasor, const char *yol, int bayraklar, mode_t kip)
{
    return int(syscall(SYS_openat, klasor, yol, bayraklar | O_LARGEFILE, kip));
}

int adDegistir(int eskiKlasor, const char *eski, int yeniKlasor, const char *yeni, unsigned bayraklar)
{
#ifdef SYS_renameat
    if (bayraklar == 0)
        return int(syscall(SYS_renameat, eskiKlasor, eski, yeniKlasor, yeni));
#endif
    return int(syscall(SYS_renameat2, eskiKlasor, eski, yeniKlasor, yeni, bayraklar));
}

// The engine's own calls, put into its table of system calls: its opens
// and closes keep the table of its files current, and it removes its
// journals and cuts its log short past the guard.
int motorAcar(const char *yol, int bayraklar, int kip)
{
    const int fd = sistemdenAc(AT_FDCWD, yol, bayraklar, mode_t(kip));
    if (fd >= 0) {
        const int hata = errno;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            kaydet(st);
        errno = hata;
    }
    return fd;
}

sqlite3_syscall_ptr g_motorunKapatmasi = nullptr;

int motorKapatir(int fd)
{
    const int hata = errno;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        unut(st);
    errno = hata;
    return reinterpret_cast<int (*)(int)>(g_motorunKapatmasi)(fd);
}

int motorSiler(const char *yol)
{
    return int(syscall(SYS_unlinkat, AT_FDCWD, yol, 0));
}

int motorKisaltir(int fd, off_t boy)
{
    return int(syscall(SYS_ftruncate, fd, boy));
}

// Before main: no store is open yet, and none opens without the guard.
__attribute__((constructor)) void kur()
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall || !vfs->xGetSystemCall) {
        static const char yok[] = "veldkas: SQLite'ın sistem çağrıları değiştirilemedi\n";
        [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, yok, sizeof yok - 1);
        std::abort();
    }
    g_motorunKapatmasi = vfs->xGetSystemCall(vfs, "close");
    const auto koy = [vfs](const char *ad, auto *islev) {
        return vfs->xSetSystemCall(vfs, ad, reinterpret_cast<sqlite3_syscall_ptr>(islev)) == SQLITE_OK;
    };
    if (!g_motorunKapatmasi || !koy("open", &motorAcar) || !koy("close", &motorKapatir) || !koy("unlink", &motorSiler)
        || !koy("ftruncate", &motorKisaltir))
        std::abort();
}

} // namespace

int DepoBekcisi::reddedilenler()
{
    return g_reddedilen.load();
}

const char *DepoBekcisi::ilkReddedilen()
{
    return g_reddedilen.load() ? g_ilkReddedilen : "";
}

const char *DepoBekcisi::ilkReddedilenCagri()
{
    return g_reddedilen.load() ? g_ilkCagri.load() : "";
}

void DepoBekcisi::reddedilenleriUnut()
{
    g_reddedilen.store(0);
}

void DepoBekcisi::setGozcu(Gozcu gozcu)
{
    g_gozcu.store(gozcu);
}

// The calls that open, rename, remove, truncate or link files, in the names
// the libraries call (see nm -D --undefined-only on Qt, its plugins, SQLite,
// libstdc++, fontconfig, minizip and libxlsxwriter). The C library's headers
// may rename these (large files, fortified builds), so each takes its
// symbol's name outright. Each goes straight to the kernel after its check,
// as the C library's own would.
extern "C" {

int bekciOpen(const char *yol, int bayraklar, ...) __asm__("open");
int bekciOpen64(const char *yol, int bayraklar, ...) __asm__("open64");
int bekciOpenat(int klasor, const char *yol, int bayraklar, ...) __asm__("openat");
int bekciOpenat64(int klasor, const char *yol, int bayraklar, ...) __asm__("openat64");
int bekciOpen2(const char *yol, int bayraklar) __asm__("__open_2");
int bekciOpen64_2(const char *yol, int bayraklar) __asm__("__open64_2");
int bekciOpenat2(int klasor, const char *yol, int bayraklar) __asm__("__openat_2");
int bekciOpenat64_2(int klasor, const char *yol, int bayraklar) __asm__("__openat64_2");
int bekciCreat(const char *yol, mode_t kip) __asm__("creat");
int bekciCreat64(const char *yol, mode_t kip) __asm__("creat64");
FILE *bekciFopen(const char *yol, const char *kip) __asm__("fopen");
FILE *bekciFopen64(const char *yol, const char *kip) __asm__("fopen64");
FILE *bekciFreopen(const char *yol, const char *kip, FILE *akis) __asm__("freopen");
FILE *bekciFreopen64(const char *yol, const char *kip, FILE *akis) __asm__("freopen64");
int bekciRename(const char *eski, const char *yeni) __asm__("rename");
int bekciRenameat(int eskiKlasor, const char *eski, int yeniKlasor, const char *yeni) __asm__("renameat");
int bekciRenameat2(int eskiKlasor, const char *eski, int yeniKlasor, const char *yeni, unsigned bayraklar)
    __asm__("renameat2");
int bekciUnlink(const char *yol) __asm__("unlink");
int bekciUnlinkat(int klasor, const char *yol, int bayraklar) __asm__("unlinkat");
int bekciRemove(const char *yol) __asm__("remove");
int bekciTruncate(const char *yol, off_t boy) __asm__("truncate");
int bekciTruncate64(const char *yol, off_t boy) __asm__("truncate64");
int bekciFtruncate(int fd, off_t boy) __asm__("ftruncate");
int bekciFtruncate64(int fd, off_t boy) __asm__("ftruncate64");
int bekciLink(const char *eski, const char *yeni) __asm__("link");
int bekciLinkat(int eskiKlasor, const char *eski, int yeniKlasor, const char *yeni, int bayraklar) __asm__("linkat");
int bekciSymlink(const char *hedef, const char *yol) __asm__("symlink");
int bekciSymlinkat(const char *hedef, int klasor, const char *yol) __asm__("symlinkat");

#define BEKCI_KIP(bayraklar)                                                                           \
    mode_t kip = 0;                                                                                    \
    if (kipIster(bayraklar)) {                                                                         \
        va_list ap;                                                                                    \
        va_start(ap, bayraklar);                                                                       \
        kip = va_arg(ap, mode_t);                                                                      \
        va_end(ap);                                                                                    \
    }

int bekciOpen(const char *yol, int bayraklar, ...)
{
    BEKCI_KIP(bayraklar)
    if (acmayiReddet("open", AT_FDCWD, yol, bayraklar))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, bayraklar, kip);
}

int bekciOpen64(const char *yol, int bayraklar, ...)
{
    BEKCI_KIP(bayraklar)
    if (acmayiReddet("open64", AT_FDCWD, yol, bayraklar))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, bayraklar, kip);
}

int bekciOpenat(int klasor, const char *yol, int bayraklar, ...)
{
    BEKCI_KIP(bayraklar)
    if (acmayiReddet("openat", klasor, yol, bayraklar))
        return -1;
    return sistemdenAc(klasor, yol, bayraklar, kip);
}

int bekciOpenat64(int klasor, const char *yol, int bayraklar, ...)
{
    BEKCI_KIP(bayraklar)
    if (acmayiReddet("openat64", klasor, yol, bayraklar))
        return -1;
    return sistemdenAc(klasor, yol, bayraklar, kip);
}

int bekciOpen2(const char *yol, int bayraklar)
{
    if (acmayiReddet("__open_2", AT_FDCWD, yol, bayraklar))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, bayraklar, 0);
}

int bekciOpen64_2(const char *yol, int bayraklar)
{
    if (acmayiReddet("__open64_2", AT_FDCWD, yol, bayraklar))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, bayraklar, 0);
}

int bekciOpenat2(int klasor, const char *yol, int bayraklar)
{
    if (acmayiReddet("__openat_2", klasor, yol, bayraklar))
        return -1;
    return sistemdenAc(klasor, yol, bayraklar, 0);
}

int bekciOpenat64_2(int klasor, const char *yol, int bayraklar)
{
    if (acmayiReddet("__openat64_2", klasor, yol, bayraklar))
        return -1;
    return sistemdenAc(klasor, yol, bayraklar, 0);
}

int bekciCreat(const char *yol, mode_t kip)
{
    if (acmayiReddet("creat", AT_FDCWD, yol, O_CREAT))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, O_CREAT | O_WRONLY | O_TRUNC, kip);
}

int bekciCreat64(const char *yol, mode_t kip)
{
    if (acmayiReddet("creat64", AT_FDCWD, yol, O_CREAT))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, O_CREAT | O_WRONLY | O_TRUNC, kip);
}

FILE *bekciFopen(const char *yol, const char *kip)
{
    if (acmayiReddet("fopen", AT_FDCWD, yol, 0))
        return nullptr;
    return GERCEK(FILE * (*)(const char *, const char *), fopen)(yol, kip);
}

FILE *bekciFopen64(const char *yol, const char *kip)
{
    if (acmayiReddet("fopen64", AT_FDCWD, yol, 0))
        return nullptr;
    return GERCEK(FILE * (*)(const char *, const char *), fopen64)(yol, kip);
}

// Without a path, freopen only changes the stream's mode.
FILE *bekciFreopen(const char *yol, const char *kip, FILE *akis)
{
    if (acmayiReddet("freopen", AT_FDCWD, yol, 0))
        return nullptr;
    return GERCEK(FILE * (*)(const char *, const char *, FILE *), freopen)(yol, kip, akis);
}

FILE *bekciFreopen64(const char *yol, const char *kip, FILE *akis)
{
    if (acmayiReddet("freopen64", AT_FDCWD, yol, 0))
        return nullptr;
    return GERCEK(FILE * (*)(const char *, const char *, FILE *), freopen64)(yol, kip, akis);
}

// A rename takes the store's file away from its name, or puts another file
// in its place (a QSaveFile resolves a link to the store and renames its
// new file over the store itself); an exchange does both.
int bekciRename(const char *eski, const char *yeni)
{
    if (reddet("rename", AT_FDCWD, eski, false) || reddet("rename", AT_FDCWD, yeni, false))
        return -1;
    return adDegistir(AT_FDCWD, eski, AT_FDCWD, yeni, 0);
}

int bekciRenameat(int eskiKlasor, const char *eski, int yeniKlasor, const char *yeni)
{
    if (reddet("renameat", eskiKlasor, eski, false) || reddet("renameat", yeniKlasor, yeni, false))
        return -1;
    return adDegistir(eskiKlasor, eski, yeniKlasor, yeni, 0);
}

int bekciRenameat2(int eskiKlasor, const char *eski, int yeniKlasor, const char *yeni, unsigned bayraklar)
{
    if (reddet("renameat2", eskiKlasor, eski, false) || reddet("renameat2", yeniKlasor, yeni, false))
        return -1;
    return adDegistir(eskiKlasor, eski, yeniKlasor, yeni, bayraklar);
}

int bekciUnlink(const char *yol)
{
    if (reddet("unlink", AT_FDCWD, yol, false))
        return -1;
    return int(syscall(SYS_unlinkat, AT_FDCWD, yol, 0));
}

int bekciUnlinkat(int klasor, const char *yol, int bayraklar)
{
    if (reddet("unlinkat", klasor, yol, false))
        return -1;
    return int(syscall(SYS_unlinkat, klasor, yol, bayraklar));
}

// A file, or else an empty folder, as the C library's remove does.
int bekciRemove(const char *yol)
{
    if (reddet("remove", AT_FDCWD, yol, false))
        return -1;
    if (syscall(SYS_unlinkat, AT_FDCWD, yol, 0) == 0)
        return 0;
    if (errno != EISDIR)
        return -1;
    return int(syscall(SYS_unlinkat, AT_FDCWD, yol, AT_REMOVEDIR));
}

int bekciTruncate(const char *yol, off_t boy)
{
    if (reddet("truncate", AT_FDCWD, yol, true))
        return -1;
    return int(syscall(SYS_truncate, yol, boy));
}

int bekciTruncate64(const char *yol, off_t boy)
{
    if (reddet("truncate64", AT_FDCWD, yol, true))
        return -1;
    return int(syscall(SYS_truncate, yol, boy));
}

int bekciFtruncate(int fd, off_t boy)
{
    if (tanimlayiciyiReddet("ftruncate", fd))
        return -1;
    return int(syscall(SYS_ftruncate, fd, boy));
}

int bekciFtruncate64(int fd, off_t boy)
{
    if (tanimlayiciyiReddet("ftruncate64", fd))
        return -1;
    return int(syscall(SYS_ftruncate, fd, boy));
}

// A new link never replaces a name that is there; one that would is a
// fault all the same.
int bekciLink(const char *eski, const char *yeni)
{
    if (reddet("link", AT_FDCWD, yeni, false))
        return -1;
    return int(syscall(SYS_linkat, AT_FDCWD, eski, AT_FDCWD, yeni, 0));
}

int bekciLinkat(int eskiKlasor, const char *eski, int yeniKlasor, const char *yeni, int bayraklar)
{
    if (reddet("linkat", yeniKlasor, yeni, false))
        return -1;
    return int(syscall(SYS_linkat, eskiKlasor, eski, yeniKlasor, yeni, bayraklar));
}

int bekciSymlink(const char *hedef, const char *yol)
{
    if (reddet("symlink", AT_FDCWD, yol, false))
        return -1;
    return int(syscall(SYS_symlinkat, hedef, AT_FDCWD, yol));
}

int bekciSymlinkat(const char *hedef, int klasor, const char *yol)
{
    if (reddet("symlinkat", klasor, yol, false))
        return -1;
    return int(syscall(SYS_symlinkat, hedef, klasor, yol));
}

} // extern "C"
