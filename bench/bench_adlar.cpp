// The sales window's name lists and the till's tones, each beside what they
// replaced, in one run:
//   - the name lists: every product name read and sorted when the window
//     opens (what the window used to do) against the first page of the
//     indexed list and a typed prefix's completion, and plain sqlite3 calls
//     for the same indexed query;
//   - a tone: played on the caller's thread (the key waited for it) against
//     queued for the tone worker.
//
//   cmake -S . -B build-bench -DVELD_BENCH=ON && cmake --build build-bench
//   build-bench/bench/bench_adlar
//
// The store (200,000 products) is made once under $VELD_BENCH_DIR (default
// /tmp/veldkas-bench) and reused.

#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"
#include "platform/ui/Ses.h"
#include "sales/UrunAdlari.h"

#include "BenchOrtak.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

constexpr int Products = 200000;

QString nameOf(int i)
{
    return QStringLiteral("ÜRÜN %1 ŞEKER İÇECEK").arg(i);
}

QString storeFile()
{
    const QString folder = benchDir() + QStringLiteral("/adlar");
    const QString file = folder + QStringLiteral("/veritabani.mdb");
    if (QFileInfo::exists(file))
        return file;
    std::fprintf(stderr, "Making the store in %s ...\n", qPrintable(folder));
    const QString work = folder + QStringLiteral("/yapim");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    DeliveredStore::create(work);
    sqlite3 *db = nullptr;
    sqlite3_open_v2((work + QStringLiteral("/veritabani.mdb")).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    TurkishFold::registerWithSqlite(db);
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Urunler (UrunAdi, SeriNumarasi) VALUES (?, ?)", -1, &s, nullptr);
    for (int i = 1; i <= Products; ++i) {
        const QByteArray ad = nameOf(i).toUtf8();
        const QByteArray kod = QByteArray::number(8690000000000LL + i);
        sqlite3_bind_text(s, 1, ad.constData(), int(ad.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, kod.constData(), int(kod.size()), SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT; PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::rename(work + QStringLiteral("/veritabani.mdb"), file);
    QDir(work).removeRecursively();
    return file;
}

std::unique_ptr<Baglanti> baglanti;

Baglanti &store()
{
    if (!baglanti) {
        baglanti = std::make_unique<Baglanti>(QStringLiteral("bench"));
        baglanti->openFile(storeFile());
    }
    return *baglanti;
}

// Resident memory in KiB, from the kernel's account of this process.
long residentKib()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> p = f.readAll().split(' ');
    return p.size() > 1 ? p.at(1).toLong() * 4 : 0;
}

// --- name lists --------------------------------------------------------------

// What the window did at opening: every name read, then sorted.
void BM_AdlarHepsiOkunur(benchmark::State &state)
{
    Baglanti &b = store();
    long artis = 0;
    for (auto _ : state) {
        const long once = residentKib();
        QStringList adlar;
        Sorgu q(b, QStringLiteral("SELECT UrunAdi FROM Urunler WHERE UrunAdi IS NOT NULL"));
        q.exec();
        while (q.next())
            adlar.append(q.text(0));
        UrunAdlari::turkceSirala(adlar);
        artis = std::max(artis, residentKib() - once);
        benchmark::DoNotOptimize(adlar);
    }
    state.counters["rows"] = Products;
    state.counters["rss_KiB"] = double(artis);
}

// What it does now: the first page of the index.
void BM_AdListesiIlkSayfa(benchmark::State &state)
{
    Baglanti &b = store();
    for (auto _ : state) {
        UrunAdlari::AdListesi l(b, QStringLiteral("Urunler"), QStringLiteral("UrunAdi"));
        l.setOnEk(QString());
        benchmark::DoNotOptimize(l.rowCount());
    }
}

// One typed letter's completion: the first page of a random prefix.
void BM_AdListesiYazilan(benchmark::State &state)
{
    Baglanti &b = store();
    UrunAdlari::AdListesi l(b, QStringLiteral("Urunler"), QStringLiteral("UrunAdi"));
    std::uint64_t rnd = 5;
    for (auto _ : state) {
        const QString onEk = QStringLiteral("ürün %1").arg(int(nextRandom(rnd) % Products) + 1);
        l.setOnEk(onEk);
        if (l.ilkEslesen().isEmpty())
            state.SkipWithError("no completion");
    }
}

// Scrolling the list: each further page is read from the last name shown,
// so page 3,000 costs what page 2 does.
void BM_AdListesiSonrakiSayfa(benchmark::State &state)
{
    Baglanti &b = store();
    UrunAdlari::AdListesi l(b, QStringLiteral("Urunler"), QStringLiteral("UrunAdi"));
    l.setOnEk(QString());
    for (auto _ : state) {
        if (!l.canFetchMore(QModelIndex())) {
            state.PauseTiming();
            l.setOnEk(QString());
            state.ResumeTiming();
        }
        l.fetchMore(QModelIndex());
    }
    state.counters["rows_reached"] = l.rowCount();
}

// The completion's query through plain sqlite3 calls, prepared once.
void BM_AdTamamlamaDogrudan(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(storeFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    TurkishFold::registerWithSqlite(db);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT DISTINCT UrunAdi FROM Urunler WHERE UrunAdi >= ? AND UrunAdi < ? AND UrunAdi <> '' "
                       "ORDER BY UrunAdi LIMIT 64",
                       -1, &s, nullptr);
    std::uint64_t rnd = 5;
    for (auto _ : state) {
        const QString onEk = QStringLiteral("ürün %1").arg(int(nextRandom(rnd) % Products) + 1);
        const QByteArray alt = onEk.toUtf8();
        const QByteArray ust = (onEk + QString::fromUcs4(U"\U0010FFFF")).toUtf8();
        sqlite3_bind_text(s, 1, alt.constData(), int(alt.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, ust.constData(), int(ust.size()), SQLITE_TRANSIENT);
        QStringList sayfa;
        while (sqlite3_step(s) == SQLITE_ROW)
            sayfa.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))));
        sqlite3_reset(s);
        if (sayfa.isEmpty())
            state.SkipWithError("no completion");
        benchmark::DoNotOptimize(sayfa);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// --- tones -------------------------------------------------------------------

// A speaker that takes as long as the tone.
void hoparlor(int, int sureMs)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(sureMs));
}

// The scan's tone as it was: the key waits until the tone has ended.
void BM_TonBeklenir(benchmark::State &state)
{
    for (auto _ : state)
        hoparlor(700, int(state.range(0)));
}

// Now: the tone is queued and the key goes on at once.
void BM_TonKuyruga(benchmark::State &state)
{
    Ses::Kuyruk kuyruk(&hoparlor);
    for (auto _ : state) {
        kuyruk.ekle(700, int(state.range(0)));
        state.PauseTiming();
        kuyruk.bekle(); // the next scan comes after this tone
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_AdlarHepsiOkunur)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AdListesiIlkSayfa)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdListesiYazilan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdListesiSonrakiSayfa)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdTamamlamaDogrudan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TonBeklenir)->Arg(200)->Arg(571)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TonKuyruga)->Arg(200)->Arg(571)->Unit(benchmark::kMicrosecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    store();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    baglanti.reset();
    return 0;
}
