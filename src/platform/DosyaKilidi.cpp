#include "platform/DosyaKilidi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

DosyaKilidi::DosyaKilidi(QString yol)
    : m_yol(std::move(yol))
{
}

DosyaKilidi::~DosyaKilidi()
{
    birak();
}

bool DosyaKilidi::dene()
{
    return al(false);
}

bool DosyaKilidi::bekle()
{
    return al(true);
}

bool DosyaKilidi::al(bool beklenir)
{
    if (m_fd >= 0)
        return true;
    const QString klasor = QFileInfo(m_yol).absolutePath();
    if (!QFileInfo::exists(klasor)) {
        if (!QDir().mkpath(klasor))
            return false;
        QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray ad = QFile::encodeName(m_yol);
    const int fd = ::open(ad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    int sonuc;
    do {
        sonuc = ::flock(fd, LOCK_EX | (beklenir ? 0 : LOCK_NB));
    } while (sonuc != 0 && errno == EINTR);
    if (sonuc != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    // The owner's process number, for a person looking at the file; the lock
    // itself never depends on it.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, pid.constData(), size_t(pid.size()), 0) < 0) {
        // A full disk leaves the file empty; the lock holds all the same.
    }
    return true;
}

void DosyaKilidi::birak()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}
