#include "platform/KayitDosyasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The hidden files being written now, known by device and inode: the engine
// names a file as its own path reader spells it (links resolved), which need
// not be the spelling it was given.
struct Yaziliyor
{
    dev_t aygit;
    ino_t dugum;
    QString ne;
    QString hedef;
};

std::mutex g_kilit;
QList<Yaziliyor> g_yazilanlar;

void birak(dev_t aygit, ino_t dugum)
{
    const std::lock_guard<std::mutex> l(g_kilit);
    g_yazilanlar.removeIf([&](const Yaziliyor &y) { return y.aygit == aygit && y.dugum == dugum; });
}

} // namespace

KayitDosyasi::KayitDosyasi(QString ne, QString hedef)
    : m_ne(std::move(ne))
    , m_hedef(std::move(hedef))
{
}

KayitDosyasi::~KayitDosyasi()
{
    kaldir();
}

QString KayitDosyasi::hataMetni(const QString &ne, const QString &hedef, const QString &neden)
{
    return QStringLiteral("%1 kaydedilemedi: %2\nNeden: %3").arg(ne, QDir::toNativeSeparators(hedef), neden);
}

QString KayitDosyasi::sistemNedeni(int sistemHatasi)
{
    char yer[256];
    return QString::fromLocal8Bit(strerror_r(sistemHatasi, yer, sizeof yer));
}

QString KayitDosyasi::motorHatasi(const QString &yol, int sistemHatasi)
{
    // The engine's journal of the file is written for the file, whether the
    // journal is still there or not.
    QStringList adaylar{yol};
    for (const QLatin1String ek : {QLatin1String("-journal"), QLatin1String("-wal"), QLatin1String("-shm")}) {
        if (yol.endsWith(ek))
            adaylar.append(yol.chopped(ek.size()));
    }
    for (const QString &dosya : std::as_const(adaylar)) {
        struct stat bilgi = {};
        if (::stat(QFile::encodeName(dosya).constData(), &bilgi) != 0)
            continue;
        const std::lock_guard<std::mutex> l(g_kilit);
        for (const Yaziliyor &y : std::as_const(g_yazilanlar)) {
            if (y.aygit == bilgi.st_dev && y.dugum == bilgi.st_ino)
                return hataMetni(y.ne, y.hedef, sistemNedeni(sistemHatasi));
        }
    }
    return {};
}

QByteArray KayitDosyasi::gizliAdBasi(const QByteArray &klasor, const QByteArray &ad)
{
    // The system takes names up to its length (255 bytes on most disks); the
    // hidden name adds a dot before and seven characters after, and the
    // engine, writing a backup's copy, its "-journal" after that. A target
    // whose name is that long keeps only the end of it in the hidden name
    // (its ending, a backup's date), cut at a whole character, so that a name
    // the system takes is saved.
    long enUzun = ::pathconf(klasor.constData(), _PC_NAME_MAX);
    if (enUzun <= 0)
        enUzun = NAME_MAX;
    const qsizetype sigan = std::max<qsizetype>(0, qsizetype(enUzun) - 1 - 7 - qsizetype(sizeof "-journal" - 1));
    qsizetype bas = std::max<qsizetype>(0, ad.size() - sigan);
    while (bas < ad.size() && (uchar(ad.at(bas)) & 0xc0) == 0x80)
        ++bas;
    return klasor + "/." + ad.mid(bas) + '.';
}

QString KayitDosyasi::yazilacakYol(const QString &hedef)
{
    // A target that is a link is written where the link leads, as a
    // QSaveFile would: the link stays a link.
    QFileInfo yazilacak(hedef);
    int derinlik = 128;
    while (--derinlik && yazilacak.isSymLink())
        yazilacak.setFile(yazilacak.symLinkTarget());
    return derinlik > 0 ? yazilacak.absoluteFilePath() : QFileInfo(hedef).absoluteFilePath();
}

void KayitDosyasi::ac()
{
    kaldir();
    m_yazilacak = yazilacakYol(m_hedef);
    const QFileInfo hedef(m_yazilacak);
    // In the target's own folder, so that the rename is one step.
    QByteArray ad = gizliAdBasi(QFile::encodeName(hedef.absolutePath()), QFile::encodeName(hedef.fileName())) + "XXXXXX";
    // Made owner-only: the shop's figures, customers and secrets.
    const int fd = ::mkostemp(ad.data(), O_CLOEXEC);
    if (fd < 0)
        basarisiz(errno);
    m_fd = fd;
    m_gecici = QFile::decodeName(ad);
    m_yazmaHatasi = 0;
    m_tampon.clear();
    struct stat bilgi = {};
    if (::fstat(m_fd, &bilgi) != 0)
        basarisiz(errno);
    {
        const std::lock_guard<std::mutex> l(g_kilit);
        g_yazilanlar.append({bilgi.st_dev, bilgi.st_ino, m_ne, m_hedef});
    }
    QIODevice::open(QIODevice::WriteOnly);
}

qint64 KayitDosyasi::writeData(const char *veri, qint64 boy)
{
    if (m_fd < 0 || m_yazmaHatasi != 0)
        return -1;
    // A PDF writer hands over a few bytes at a time.
    m_tampon.append(veri, boy);
    if (m_tampon.size() >= TamponBoyu && !bosalt())
        return -1;
    return boy;
}

bool KayitDosyasi::bosalt()
{
    qint64 yazilan = 0;
    while (yazilan < m_tampon.size() && m_yazmaHatasi == 0) {
        errno = 0;
        const ssize_t n = ::write(m_fd, m_tampon.constData() + yazilan, size_t(m_tampon.size() - yazilan));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing, or fails, and says nothing is a
            // full disk (a network folder's way of telling it).
            m_yazmaHatasi = n < 0 && errno != 0 ? errno : ENOSPC;
            setErrorString(sistemNedeni(m_yazmaHatasi));
        } else {
            yazilan += n;
        }
    }
    m_tampon.clear();
    return m_yazmaHatasi == 0;
}

void KayitDosyasi::yaz(const QByteArray &veri)
{
    if (write(veri) != veri.size() || !bosalt())
        basarisiz(m_yazmaHatasi != 0 ? m_yazmaHatasi : EIO);
}

void KayitDosyasi::bitir()
{
    if (m_fd < 0)
        basarisiz(EBADF);
    if (!bosalt())
        basarisiz(m_yazmaHatasi);
    // A disk in a network folder may tell only now that it took no more.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        basarisiz(errno);
    struct stat bilgi = {};
    ::fstat(m_fd, &bilgi);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        basarisiz(errno);
    if (std::rename(QFile::encodeName(m_gecici).constData(), QFile::encodeName(m_yazilacak).constData()) != 0)
        basarisiz(errno);
    birak(bilgi.st_dev, bilgi.st_ino);
    m_gecici.clear();
    QIODevice::close();
}

void KayitDosyasi::kaydet(const QString &ne, const QString &hedef, const QByteArray &veri)
{
    KayitDosyasi dosya(ne, hedef);
    dosya.ac();
    dosya.yaz(veri);
    dosya.bitir();
}

void KayitDosyasi::dene(const QString &ne, const QString &hedef)
{
    KayitDosyasi dosya(ne, hedef);
    dosya.ac();
    const QByteArray ad = QFile::encodeName(dosya.m_yazilacak);
    struct stat bilgi = {};
    if (::lstat(ad.constData(), &bilgi) == 0) {
        // The save renames over a file, never over a folder.
        if (S_ISDIR(bilgi.st_mode))
            dosya.basarisiz(EISDIR);
        return;
    }
    if (errno != ENOENT)
        dosya.basarisiz(errno);
    // Only the system knows which names it takes: one is made, and goes.
    const int fd = ::open(ad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        dosya.basarisiz(errno);
    ::close(fd);
    ::unlink(ad.constData());
}

void KayitDosyasi::basarisiz(int sistemHatasi)
{
    kaldir();
    throw KayitHatasi(hataMetni(m_ne, m_hedef, sistemNedeni(sistemHatasi)));
}

void KayitDosyasi::kaldir()
{
    if (isOpen())
        QIODevice::close();
    struct stat bilgi = {};
    bool bilinen = false;
    if (m_fd >= 0) {
        bilinen = ::fstat(m_fd, &bilgi) == 0;
        ::close(m_fd);
        m_fd = -1;
    } else if (!m_gecici.isEmpty()) {
        bilinen = ::lstat(QFile::encodeName(m_gecici).constData(), &bilgi) == 0;
    }
    if (bilinen)
        birak(bilgi.st_dev, bilgi.st_ino);
    if (!m_gecici.isEmpty()) {
        const QByteArray gecici = QFile::encodeName(m_gecici);
        ::unlink(gecici.constData());
        // The engine's journal of a write it failed on is left for a later
        // connection to play back; with the hidden file gone, nothing will.
        const QByteArray gunluk = gecici + "-journal";
        struct stat gunlukBilgisi = {};
        if (::lstat(gunluk.constData(), &gunlukBilgisi) == 0 && S_ISREG(gunlukBilgisi.st_mode))
            ::unlink(gunluk.constData());
    }
    m_gecici.clear();
}
