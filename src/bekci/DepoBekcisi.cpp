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
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Everything here runs inside other libraries' calls to open, at any time
// (before main, in a child between fork and exec, on any thread): no Qt, no
// allocation, errno kept as the caller expects it.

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

// stat takes no lock and opens nothing, so looking costs the engine nothing.
bool motorunDosyasi(int klasor, const char *yol, int bayraklar)
{
    if (!yol || g_dolu.load(std::memory_order_acquire) == 0)
        return false;
    const int hata = errno;
    struct stat st;
    const bool var = fstatat(klasor, yol, &st, (bayraklar & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0) == 0;
    errno = hata;
    return var && S_ISREG(st.st_mode) && tabloda(st);
}

// A descriptor opened only as a path (O_PATH) reads nothing and drops no
// lock when closed.
bool reddet(int klasor, const char *yol, int bayraklar)
{
    if ((bayraklar & O_PATH) || !motorunDosyasi(klasor, yol, bayraklar))
        return false;
    if (g_reddedilen.fetch_add(1) == 0) {
        std::strncpy(g_ilkReddedilen, yol, sizeof g_ilkReddedilen - 1);
        g_ilkReddedilen[sizeof g_ilkReddedilen - 1] = '\0';
    }
    // One write, so that lines of two threads never run into each other.
    char satir[1200] = "veldkas: veritabanının dosyasını motordan başka açma isteği reddedildi: ";
    const size_t bas = std::strlen(satir);
    const size_t uzunluk = std::min(std::strlen(yol), sizeof satir - bas - 2);
    std::memcpy(satir + bas, yol, uzunluk);
    satir[bas + uzunluk] = '\n';
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, satir, bas + uzunluk + 1);
    if (const DepoBekcisi::Gozcu gozcu = g_gozcu.load())
        gozcu(yol);
    errno = EACCES;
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

// The engine's own open and close, put into its table of system calls.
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
    if (!g_motorunKapatmasi || vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&motorAcar)) != SQLITE_OK
        || vfs->xSetSystemCall(vfs, "close", reinterpret_cast<sqlite3_syscall_ptr>(&motorKapatir)) != SQLITE_OK)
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

void DepoBekcisi::reddedilenleriUnut()
{
    g_reddedilen.store(0);
}

void DepoBekcisi::setGozcu(Gozcu gozcu)
{
    g_gozcu.store(gozcu);
}

// The open family in the names the libraries call (see nm -D
// --undefined-only on Qt, its plugins, SQLite, fontconfig, minizip and
// libxlsxwriter). The C library's headers may rename these (large files,
// fortified builds), so each takes its symbol's name outright.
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
    if (reddet(AT_FDCWD, yol, bayraklar))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, bayraklar, kip);
}

int bekciOpen64(const char *yol, int bayraklar, ...)
{
    BEKCI_KIP(bayraklar)
    if (reddet(AT_FDCWD, yol, bayraklar))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, bayraklar, kip);
}

int bekciOpenat(int klasor, const char *yol, int bayraklar, ...)
{
    BEKCI_KIP(bayraklar)
    if (reddet(klasor, yol, bayraklar))
        return -1;
    return sistemdenAc(klasor, yol, bayraklar, kip);
}

int bekciOpenat64(int klasor, const char *yol, int bayraklar, ...)
{
    BEKCI_KIP(bayraklar)
    if (reddet(klasor, yol, bayraklar))
        return -1;
    return sistemdenAc(klasor, yol, bayraklar, kip);
}

int bekciOpen2(const char *yol, int bayraklar)
{
    if (reddet(AT_FDCWD, yol, bayraklar))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, bayraklar, 0);
}

int bekciOpen64_2(const char *yol, int bayraklar)
{
    if (reddet(AT_FDCWD, yol, bayraklar))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, bayraklar, 0);
}

int bekciOpenat2(int klasor, const char *yol, int bayraklar)
{
    if (reddet(klasor, yol, bayraklar))
        return -1;
    return sistemdenAc(klasor, yol, bayraklar, 0);
}

int bekciOpenat64_2(int klasor, const char *yol, int bayraklar)
{
    if (reddet(klasor, yol, bayraklar))
        return -1;
    return sistemdenAc(klasor, yol, bayraklar, 0);
}

int bekciCreat(const char *yol, mode_t kip)
{
    if (reddet(AT_FDCWD, yol, O_CREAT))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, O_CREAT | O_WRONLY | O_TRUNC, kip);
}

int bekciCreat64(const char *yol, mode_t kip)
{
    if (reddet(AT_FDCWD, yol, O_CREAT))
        return -1;
    return sistemdenAc(AT_FDCWD, yol, O_CREAT | O_WRONLY | O_TRUNC, kip);
}

FILE *bekciFopen(const char *yol, const char *kip)
{
    if (reddet(AT_FDCWD, yol, 0))
        return nullptr;
    return GERCEK(FILE * (*)(const char *, const char *), fopen)(yol, kip);
}

FILE *bekciFopen64(const char *yol, const char *kip)
{
    if (reddet(AT_FDCWD, yol, 0))
        return nullptr;
    return GERCEK(FILE * (*)(const char *, const char *), fopen64)(yol, kip);
}

// Without a path, freopen only changes the stream's mode.
FILE *bekciFreopen(const char *yol, const char *kip, FILE *akis)
{
    if (reddet(AT_FDCWD, yol, 0))
        return nullptr;
    return GERCEK(FILE * (*)(const char *, const char *, FILE *), freopen)(yol, kip, akis);
}

FILE *bekciFreopen64(const char *yol, const char *kip, FILE *akis)
{
    if (reddet(AT_FDCWD, yol, 0))
        return nullptr;
    return GERCEK(FILE * (*)(const char *, const char *, FILE *), freopen64)(yol, kip, akis);
}

} // extern "C"
