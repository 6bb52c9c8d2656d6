#include "support/MotorArizasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits.h>
#include <unistd.h>

namespace {

// Read by the calls below, which run inside the engine: no Qt there.
struct Ariza
{
    bool acik = false;
    MotorArizasi::Cagri cagri = MotorArizasi::Cagri::Yazma;
    int sistemHatasi = 0;
    char klasor[PATH_MAX] = {}; // ends with "/"
    char ek[64] = {};
};

Ariza g_ariza;
std::atomic<int> g_kacKez{0};

sqlite3_syscall_ptr g_acma = nullptr;
sqlite3_syscall_ptr g_pwrite = nullptr;
sqlite3_syscall_ptr g_pwrite64 = nullptr;
sqlite3_syscall_ptr g_write = nullptr;
sqlite3_syscall_ptr g_silme = nullptr;

sqlite3_vfs *sistemKatmani()
{
    return sqlite3_vfs_find("unix");
}

bool eslesir(const char *yol)
{
    if (!g_ariza.acik || !yol)
        return false;
    const size_t k = std::strlen(g_ariza.klasor);
    const size_t n = std::strlen(yol);
    const size_t e = std::strlen(g_ariza.ek);
    return n > k && std::strncmp(yol, g_ariza.klasor, k) == 0 && std::strchr(yol + k, '/') == nullptr && n >= e
           && std::strcmp(yol + n - e, g_ariza.ek) == 0;
}

bool eslesir(int fd)
{
    if (!g_ariza.acik)
        return false;
    char baglanti[64];
    std::snprintf(baglanti, sizeof baglanti, "/proc/self/fd/%d", fd);
    char yol[PATH_MAX];
    const ssize_t n = ::readlink(baglanti, yol, sizeof yol - 1);
    if (n <= 0)
        return false;
    yol[n] = '\0';
    return eslesir(yol);
}

int arizaliAcma(const char *yol, int bayraklar, int kip)
{
    if (g_ariza.cagri == MotorArizasi::Cagri::Acma && eslesir(yol)) {
        ++g_kacKez;
        errno = g_ariza.sistemHatasi;
        return -1;
    }
    return reinterpret_cast<int (*)(const char *, int, int)>(g_acma)(yol, bayraklar, kip);
}

// -1 (with the errno, if any), or the part of `boy` a short write takes
// (0: nothing); 1 when the call is not to fail.
ssize_t yazmaArizasi(int fd, size_t boy, size_t *kisa)
{
    if (g_ariza.cagri != MotorArizasi::Cagri::Yazma || !eslesir(fd))
        return 1;
    ++g_kacKez;
    if (g_ariza.sistemHatasi > 0) {
        errno = g_ariza.sistemHatasi;
        return -1;
    }
    *kisa = boy > 512 ? boy / 2 : 0;
    return *kisa == 0 && g_ariza.sistemHatasi < 0 ? -1 : 0;
}

ssize_t arizaliPwrite(int fd, const void *veri, size_t boy, off_t yer)
{
    size_t kisa = boy;
    const ssize_t a = yazmaArizasi(fd, boy, &kisa);
    if (a < 0 || kisa == 0)
        return a < 0 ? -1 : 0;
    return reinterpret_cast<ssize_t (*)(int, const void *, size_t, off_t)>(g_pwrite)(fd, veri, kisa, yer);
}

ssize_t arizaliPwrite64(int fd, const void *veri, size_t boy, off64_t yer)
{
    size_t kisa = boy;
    const ssize_t a = yazmaArizasi(fd, boy, &kisa);
    if (a < 0 || kisa == 0)
        return a < 0 ? -1 : 0;
    return reinterpret_cast<ssize_t (*)(int, const void *, size_t, off64_t)>(g_pwrite64)(fd, veri, kisa, yer);
}

ssize_t arizaliWrite(int fd, const void *veri, size_t boy)
{
    size_t kisa = boy;
    const ssize_t a = yazmaArizasi(fd, boy, &kisa);
    if (a < 0 || kisa == 0)
        return a < 0 ? -1 : 0;
    return reinterpret_cast<ssize_t (*)(int, const void *, size_t)>(g_write)(fd, veri, kisa);
}

// A stick that fails its writes with an error fails its removals too: the
// engine's journal of a failed write stays where it is.
int arizaliSilme(const char *yol)
{
    if (g_ariza.cagri == MotorArizasi::Cagri::Yazma && g_ariza.sistemHatasi > 0 && eslesir(yol)) {
        ++g_kacKez;
        errno = g_ariza.sistemHatasi;
        return -1;
    }
    return reinterpret_cast<int (*)(const char *)>(g_silme)(yol);
}

// Puts `yeni` in the engine's table under `ad`, keeping what was there (the
// guard's own call, for an open) to go on to; false when the engine has no
// such call.
bool koy(const char *ad, sqlite3_syscall_ptr yeni, sqlite3_syscall_ptr &eski)
{
    sqlite3_vfs *vfs = sistemKatmani();
    eski = vfs->xGetSystemCall(vfs, ad);
    if (!eski)
        return false;
    return vfs->xSetSystemCall(vfs, ad, yeni) == SQLITE_OK;
}

void geriKoy(const char *ad, sqlite3_syscall_ptr eski)
{
    if (eski) {
        sqlite3_vfs *vfs = sistemKatmani();
        vfs->xSetSystemCall(vfs, ad, eski);
    }
}

} // namespace

MotorArizasi::MotorArizasi(const QString &klasor, Cagri cagri, int sistemHatasi, const QString &ek)
{
    // The engine names a file by its full path, links resolved.
    const QByteArray k = QFile::encodeName(QFileInfo(klasor).canonicalFilePath()) + '/';
    const QByteArray e = QFile::encodeName(ek);
    std::strncpy(g_ariza.klasor, k.constData(), sizeof g_ariza.klasor - 1);
    std::strncpy(g_ariza.ek, e.constData(), sizeof g_ariza.ek - 1);
    g_ariza.cagri = cagri;
    g_ariza.sistemHatasi = sistemHatasi;
    g_kacKez = 0;
    koy("open", reinterpret_cast<sqlite3_syscall_ptr>(&arizaliAcma), g_acma);
    koy("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&arizaliPwrite), g_pwrite);
    koy("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&arizaliPwrite64), g_pwrite64);
    koy("write", reinterpret_cast<sqlite3_syscall_ptr>(&arizaliWrite), g_write);
    koy("unlink", reinterpret_cast<sqlite3_syscall_ptr>(&arizaliSilme), g_silme);
    g_ariza.acik = true;
}

MotorArizasi::~MotorArizasi()
{
    g_ariza.acik = false;
    geriKoy("open", g_acma);
    geriKoy("pwrite", g_pwrite);
    geriKoy("pwrite64", g_pwrite64);
    geriKoy("write", g_write);
    geriKoy("unlink", g_silme);
    g_acma = g_pwrite = g_pwrite64 = g_write = g_silme = nullptr;
}

int MotorArizasi::kacKez()
{
    return g_kacKez;
}
