/*
 * Mounts small tmpfs disks that this process alone sees, and fills or empties the first of them.
 * kur() takes the namespace and mounts that one; the read-only and the one-file disk are mounted
 * when first asked for, and only after kur() has succeeded. The three paths are kept in
 * function-local statics, which stay empty until their mount has worked and which kaldir goes
 * through at exit.
 */
#include "support/DoluDisk.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace DoluDisk {

namespace {

QString &yer()
{
    static QString k;
    return k;
}

QString &saltOkunurYer()
{
    static QString k;
    return k;
}

QString &tekDosyalikYer()
{
    static QString k;
    return k;
}

bool dosyayaYaz(const char *yol, const QByteArray &metin)
{
    const int fd = ::open(yol, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The kernel takes an ID map in a single write, so a short write is a failure and is not
    // continued.
    const bool tamam = ::write(fd, metin.constData(), size_t(metin.size())) == metin.size();
    ::close(fd);
    return tamam;
}

bool basarisiz(const char *ne)
{
    std::fprintf(stderr, "DoluDisk: %s: %s\n", ne, std::strerror(errno));
    return false;
}

// The mounts would go with the process, but their folders lie in the real temporary folder and
// would stay. MNT_DETACH unmounts even while a file there is still open, so that rmdir finds an
// empty folder.
void kaldir()
{
    for (const QString &klasor : {yer(), saltOkunurYer(), tekDosyalikYer()}) {
        if (klasor.isEmpty())
            continue;
        const QByteArray k = QFile::encodeName(klasor);
        ::umount2(k.constData(), MNT_DETACH);
        ::rmdir(k.constData());
    }
}

} // namespace

bool kur()
{
    // Read before unshare: in a new user namespace without a map both calls return the overflow
    // ID.
    const uid_t kullanici = ::geteuid();
    const gid_t grup = ::getegid();
    if (kullanici == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return basarisiz("unshare(CLONE_NEWNS)");
    } else {
        // Taken together, the mount namespace belongs to the new user namespace, which gives the
        // right to mount. "setgroups" must be denied before an unprivileged process may write
        // gid_map. A map such as "1000 1000 1" keeps one ID as it is.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return basarisiz("unshare(CLONE_NEWUSER | CLONE_NEWNS): unprivileged user namespaces are needed");
        // The same IDs inside: files keep their owner, and the process its
        // rights in the new namespace.
        if (!dosyayaYaz("/proc/self/setgroups", "deny")
            || !dosyayaYaz("/proc/self/uid_map", QByteArray::number(kullanici) + ' ' + QByteArray::number(kullanici) + " 1")
            || !dosyayaYaz("/proc/self/gid_map", QByteArray::number(grup) + ' ' + QByteArray::number(grup) + " 1"))
            return basarisiz("uid_map");
    }
    // The mount stays in this namespace, whatever the system's mounts share.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return basarisiz("mount --make-rprivate /");
    QByteArray klasor = QFile::encodeName(QDir::tempPath()) + "/veld-dolu-disk-XXXXXX";
    // mkdtemp replaces the X's in place, so `klasor` holds the real name from here on.
    if (!::mkdtemp(klasor.data()))
        return basarisiz("mkdtemp");
    if (::mount("tmpfs", klasor.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0) {
        ::rmdir(klasor.constData());
        return basarisiz("mount -t tmpfs");
    }
    yer() = QFile::decodeName(klasor);
    // Both names are made before the clean-up is registered, so they are
    // still there when it runs.
    saltOkunurYer().clear();
    tekDosyalikYer().clear();
    std::atexit(kaldir);
    return true;
}

QString klasor()
{
    return yer();
}

QString saltOkunurKlasor()
{
    // Mounted once, then remembered. After a failed mount the path is still empty, and the next
    // call tries again.
    if (yer().isEmpty() || !saltOkunurYer().isEmpty())
        return saltOkunurYer();
    QByteArray klasor = QFile::encodeName(QDir::tempPath()) + "/veld-salt-okunur-XXXXXX";
    if (!::mkdtemp(klasor.data()))
        return {};
    if (::mount("tmpfs", klasor.constData(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0) {
        basarisiz("mount -o ro -t tmpfs");
        ::rmdir(klasor.constData());
        return {};
    }
    saltOkunurYer() = QFile::decodeName(klasor);
    return saltOkunurYer();
}

QString tekDosyalikKlasor()
{
    if (yer().isEmpty() || !tekDosyalikYer().isEmpty())
        return tekDosyalikYer();
    QByteArray klasor = QFile::encodeName(QDir::tempPath()) + "/veld-tek-dosya-XXXXXX";
    if (!::mkdtemp(klasor.data()))
        return {};
    // The disk's own folder is one of its two files.
    if (::mount("tmpfs", klasor.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m,nr_inodes=2,mode=0700") != 0) {
        basarisiz("mount -o nr_inodes=2 -t tmpfs");
        ::rmdir(klasor.constData());
        return {};
    }
    tekDosyalikYer() = QFile::decodeName(klasor);
    return tekDosyalikYer();
}

void bosalt()
{
    QDir d(klasor());
    if (d.path().isEmpty())
        return;
    for (const QString &ad : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // QFile::remove does not take folders; those go with all they hold.
        if (!QFile::remove(d.filePath(ad)))
            QDir(d.filePath(ad)).removeRecursively();
    }
}

qint64 doldur(qint64 bosluk)
{
    const QString k = klasor();
    if (k.isEmpty())
        return -1;
    const QByteArray dolgu = QFile::encodeName(QDir(k).filePath(QStringLiteral("dolgu")));
    // O_APPEND lets a second call go on at the end of the same file and take up what was freed
    // since.
    const int fd = ::open(dolgu.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    const QByteArray parca(4096, 'd');
    bool dolu = false;
    while (!dolu) {
        const ssize_t n = ::write(fd, parca.constData(), size_t(parca.size()));
        // A short write and -1 both end the loop.
        dolu = n < parca.size();
    }
    struct stat boy = {};
    bool tamam = ::fstat(fd, &boy) == 0;
    // A gap larger than the file empties it. tmpfs frees whole pages: with pages of 4096 bytes, a
    // file of 65536 cut by 10000 still takes 14 pages, and 8192 bytes are free.
    if (tamam && bosluk > 0)
        tamam = ::ftruncate(fd, std::max<qint64>(0, boy.st_size - bosluk)) == 0;
    ::close(fd);
    struct statvfs bilgi = {};
    if (!tamam || ::statvfs(QFile::encodeName(k).constData(), &bilgi) != 0)
        return -1;
    // Measured, not taken from `bosluk`, as the two can differ.
    return qint64(bilgi.f_bavail) * qint64(bilgi.f_frsize);
}

} // namespace DoluDisk
