#pragma once

// What this process holds in memory, for tests that bound what a piece of
// work costs: its peak while the work ran, and what it still holds after.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <malloc.h>

namespace SurecBellegi {

// Whether the figures tell what the program holds. AddressSanitizer keeps
// freed blocks in quarantine and pads every block, so there they measure
// the sanitizer; the bounds are checked in the release build, and the
// sanitizer build still runs the work for its own checks.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool olculur = false;
#else
constexpr bool olculur = true;
#endif

// A figure of /proc/self/status ("VmRSS:", "VmHWM:") in bytes; -1 when unread.
inline qint64 durum(const char *ad)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray onek(ad);
    for (const QByteArray &satir : f.readAll().split('\n')) {
        if (satir.startsWith(onek))
            return satir.mid(onek.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// The resident memory now.
inline qint64 simdi()
{
    return durum("VmRSS:");
}

// The highest resident memory since the last tepeyiSifirla().
inline qint64 tepe()
{
    return durum("VmHWM:");
}

// Starts a new measure of the peak from what is resident now. Memory freed
// by earlier work goes back to the system first, or the allocator would
// hand it out again without the measure seeing it.
inline bool tepeyiSifirla()
{
    malloc_trim(0);
    QFile sifirla(QStringLiteral("/proc/self/clear_refs"));
    return sifirla.open(QIODevice::WriteOnly) && sifirla.write("5") == 1;
}

// "12 MB", for failure messages.
inline QString mb(qint64 bayt)
{
    return QString::number(bayt >> 20) + QStringLiteral(" MB");
}

} // namespace SurecBellegi
