// The sales report of one customer who bought on credit every day for a
// year, in a store where other customers bought ten times as much: reading
// the customer's lines and laying out the A4 pages.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   QT_QPA_PLATFORM=offscreen build/bench/bench_carirapor

#include "customers/CariRaporlari.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// These give each customer 365 * 4 * 6 = 8,760 lines, and the eleven customers together 96,360.
constexpr int Days = 365;
constexpr int ReceiptsPerDay = 4;
constexpr int LinesPerReceipt = 6;
constexpr int OtherCustomers = 10;

struct Store
{
    QTemporaryDir dir;
    std::unique_ptr<VeriModulu> veri;

    Store()
    {
        // The order matters: VeriModulu is given no path, so the settings folder, working
        // directory and store file are prepared before it is made.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir::setCurrent(dir.path());
        DeliveredStore::create(dir.path());
        veri = std::make_unique<VeriModulu>();
        Baglanti &b = veri->baglanti;
        Islem islem(b);
        // Customer 1 is the one the report is asked for; 2 to 11 only fill the table around it.
        for (int m = 1; m <= OtherCustomers + 1; ++m)
            Sorgu(b, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (?, ?, 0)")
                .bind(m)
                .bind(QStringLiteral("MÜŞTERİ %1").arg(m))
                .exec();
        // Raised before each receipt, so numbers run from 7000001 to 7016060 and no two customers
        // or days share one. The six lines of a receipt carry the same number.
        qint64 fis = 7000000;
        // The last day filled is Days - 1 after this one, which is yesterday; no sale is dated
        // today.
        const QDate ilk = QDate::currentDate().addDays(-Days);
        for (int g = 0; g < Days; ++g)
            for (int m = 1; m <= OtherCustomers + 1; ++m)
                for (int r = 0; r < ReceiptsPerDay; ++r) {
                    ++fis;
                    // The quantity is 1, so unit price and line amount are equal. Prices run from
                    // 5 to 10, which makes every receipt 45.
                    for (int l = 0; l < LinesPerReceipt; ++l)
                        Sorgu(b, "INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, BirimSatisFiyati, "
                                 "UrunSatisTutari, SatisTarihi, MusteriNo, deger) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 0)")
                            .bind(fis)
                            .bind(l + 1)
                            .bind(QStringLiteral("Ürün %1").arg(l + 1))
                            .bind(Money::fromWhole(l + 5))
                            .bind(Money::fromWhole(l + 5))
                            .bind(QDateTime(ilk.addDays(g), QTime(0, 0)))
                            .bind(m)
                            .exec();
                }
        islem.commit();
    }
};

void BM_CariSatisRaporu(benchmark::State &state)
{
    // The library may call this function several times while it settles the iteration count. Being
    // static, the store is filled on the first call only, outside the timed loop.
    static Store store;
    for (auto _ : state) {
        const auto rapor = CariRaporlari::satisRaporu(store.veri->baglanti, 1);
        // Stops the program instead of reporting a time for a report that was missing or had no
        // pages.
        if (!rapor || rapor->pages.isEmpty())
            throw std::runtime_error("no report");
        benchmark::DoNotOptimize(rapor->pages.size());
    }
    // Computed from the constants, not counted in the report: the 8,760 lines stored for customer
    // 1.
    state.counters["lines"] = Days * ReceiptsPerDay * LinesPerReceipt;
}
BENCHMARK(BM_CariSatisRaporu)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    // Qt needs a GUI application object before fonts can be used, so this program has its own main
    // instead of the shared one with the core object.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
