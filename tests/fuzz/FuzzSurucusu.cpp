// A small mutation driver for the fuzz targets under gcc, which has no
// libFuzzer: random edits of a pool of inputs (bytes flipped, inserted,
// deleted, chunks repeated to deepen nesting, pieces of the seeds spliced
// in), each fed to the target for a fixed time. Without coverage feedback it
// finds less than libFuzzer would, but under the sanitizers it still turns
// a crash, an overflow or a hang on deep input into a failing test.
//
// Usage: fuzz_x [seconds] [seed]

#include "FuzzSurucusu.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr qsizetype MaxGirdi = 64 * 1024;
constexpr qsizetype MaxHavuz = 512;

QByteArray degistir(const QByteArray &girdi, const QByteArrayList &havuz, std::mt19937_64 &rng)
{
    QByteArray g = girdi;
    auto sayi = [&rng](qsizetype ust) { return ust <= 0 ? qsizetype(0) : qsizetype(rng() % std::uint64_t(ust)); };
    const int adim = 1 + int(rng() % 4);
    for (int i = 0; i < adim; ++i) {
        switch (rng() % 7) {
        case 0: // flip a bit
            if (!g.isEmpty())
                g[sayi(g.size())] ^= char(1 << (rng() % 8));
            break;
        case 1: // a random byte in
            g.insert(sayi(g.size() + 1), char(rng() % 256));
            break;
        case 2: // a range out
            if (!g.isEmpty()) {
                const qsizetype at = sayi(g.size());
                g.remove(at, 1 + sayi(std::min<qsizetype>(16, g.size() - at)));
            }
            break;
        case 3: { // a chunk repeated: deep nesting, long runs
            if (g.isEmpty())
                break;
            const qsizetype at = sayi(g.size());
            const qsizetype len = 1 + sayi(std::min<qsizetype>(8, g.size() - at));
            const QByteArray parca = g.mid(at, len).repeated(1 + int(sayi(2000)));
            g.insert(at, parca);
            break;
        }
        case 4: { // a piece of a pool entry spliced in
            const QByteArray &diger = havuz.at(sayi(havuz.size()));
            if (diger.isEmpty())
                break;
            const qsizetype at = sayi(diger.size());
            g.insert(sayi(g.size() + 1), diger.mid(at, 1 + sayi(diger.size() - at)));
            break;
        }
        case 5: // an interesting byte
            if (!g.isEmpty()) {
                static const char ilginc[] = {'\0', '[', ']', '(', ')', '<', '>', '"', '\'', ',', '.', '-', '9', '%', '&', '\xff'};
                g[sayi(g.size())] = ilginc[rng() % sizeof(ilginc)];
            }
            break;
        default: // cut short
            g.truncate(sayi(g.size() + 1));
            break;
        }
    }
    if (g.size() > MaxGirdi)
        g.truncate(MaxGirdi);
    return g;
}

void calistir(const QByteArray &g)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(g.constData()), std::size_t(g.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int saniye = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::uint64_t tohum = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : std::random_device{}();
    std::printf("fuzz: %d s, tohum %llu\n", saniye, static_cast<unsigned long long>(tohum));
    std::fflush(stdout);
    std::mt19937_64 rng(tohum);

    QByteArrayList havuz = fuzzTohumlari();
    havuz.append(QByteArray());
    for (const QByteArray &t : std::as_const(havuz))
        calistir(t);

    const auto bitis = std::chrono::steady_clock::now() + std::chrono::seconds(saniye);
    long long sayac = 0;
    while (std::chrono::steady_clock::now() < bitis) {
        const QByteArray g = degistir(havuz.at(qsizetype(rng() % std::uint64_t(havuz.size()))), havuz, rng);
        calistir(g);
        ++sayac;
        if (havuz.size() < MaxHavuz)
            havuz.append(g);
        else if (rng() % 8 == 0)
            havuz[qsizetype(rng() % std::uint64_t(havuz.size()))] = g;
    }
    std::printf("fuzz: %lld girdi\n", sayac);
    return 0;
}
