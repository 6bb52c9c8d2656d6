// The bulk price change on a large catalogue: every product raised in one
// transaction with its undo record, and the undo of it.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_toplufiyat
//
// The store (200,000 products in 50 groups) is made afresh under
// $VELD_BENCH_DIR/toplufiyat (default /tmp/veldkas-bench/toplufiyat).

#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "products/TopluFiyatDegistirici.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Products = 200000;
constexpr int Groups = 50;

Baglanti &store()
{
    static std::unique_ptr<Baglanti> b;
    if (b)
        return *b;
    const QByteArray env = qgetenv("VELD_BENCH_DIR");
    const QString dir = (env.isEmpty() ? QStringLiteral("/tmp/veldkas-bench") : QString::fromLocal8Bit(env))
                        + QStringLiteral("/toplufiyat");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    DeliveredStore::create(dir);
    b = std::make_unique<Baglanti>(QStringLiteral("bench"));
    b->openFile(dir + QStringLiteral("/veritabani.mdb"));
    Islem islem(*b);
    for (int g = 3; g <= Groups; ++g)
        Sorgu(*b, QStringLiteral("INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (?, ?)"))
            .bind(g)
            .bind(QStringLiteral("GRUP %1").arg(g))
            .exec();
    Sorgu ekle(*b, QStringLiteral("INSERT INTO Urunler (UrunAdi, KategoriNo, SeriNumarasi, BirimSatisFiyati, "
                                  "BirimSatisFiyati2) VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < Products; ++i)
        ekle.bind(QStringLiteral("ÜRÜN %1").arg(i))
            .bind(1 + i % Groups)
            .bind(QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')))
            .bind(Money::fromUnits(10000 + (i * 37) % 990000))
            .bind(Money::fromUnits(12000 + (i * 41) % 990000))
            .exec();
    islem.commit();
    return *b;
}

void BM_ChangeEveryProduct(benchmark::State &state)
{
    TopluFiyatDegistirici d(store());
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("10"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.degistir(FiyatKapsami::tumUrunler(), oran));
        state.PauseTiming();
        d.geriAl();
        state.ResumeTiming();
    }
    state.counters["products"] = Products;
}

void BM_UndoEveryProduct(benchmark::State &state)
{
    TopluFiyatDegistirici d(store());
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("-12,5"));
    for (auto _ : state) {
        state.PauseTiming();
        d.degistir(FiyatKapsami::tumUrunler(), oran);
        state.ResumeTiming();
        benchmark::DoNotOptimize(d.geriAl());
    }
}

void BM_ChangeOneGroup(benchmark::State &state)
{
    TopluFiyatDegistirici d(store());
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("5"));
    for (auto _ : state)
        benchmark::DoNotOptimize(d.degistir(FiyatKapsami::grup(7, QStringLiteral("GRUP 7")), oran));
    state.counters["products"] = Products / Groups;
}

} // namespace

BENCHMARK(BM_ChangeEveryProduct)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoEveryProduct)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChangeOneGroup)->Unit(benchmark::kMillisecond)->Iterations(5);
