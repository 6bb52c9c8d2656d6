#pragma once

// What the benchmark programs share: where their large stores are kept, and
// the fixed walk that picks the same rows on every side of a figure.

#include <QByteArray>
#include <QString>

#include <cstdint>

// $VELD_BENCH_DIR, by default /tmp/veldkas-bench: stores made once and reused.
inline QString benchDir()
{
    const QByteArray dir = qgetenv("VELD_BENCH_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/veldkas-bench") : QString::fromLocal8Bit(dir);
}

inline std::uint64_t nextRandom(std::uint64_t &state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
}
