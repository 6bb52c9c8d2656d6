// The stock browser's product export on a busy shop's catalogue: 200,000
// products written to a real .xlsx file, from reading the store to the file
// on disk.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_urunlerexcel
//
// The store is made once under $VELD_BENCH_DIR (default /tmp/veldkas-bench-excel).

#include "platform/excel/ExcelYazici.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "products/UrunlerExcel.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

constexpr int Products = 200000;

QString benchDir()
{
    const QByteArray dir = qgetenv("VELD_BENCH_DIR");
    return dir.isEmpty() ? QStringLiteral("/tmp/veldkas-bench-excel") : QString::fromLocal8Bit(dir);
}

// Built once, on the first call, and kept until exit. The folder is made and becomes the current
// directory first, because the database is then looked up by its bare name.
VeriModulu &store()
{
    static std::unique_ptr<VeriModulu> veri = [] {
        QDir().mkpath(benchDir());
        QDir::setCurrent(benchDir());
        // Read before create() runs, since the same answer later decides whether the rows are
        // inserted. A database already in place is reused as it is.
        const bool fresh = !QFileInfo::exists(QStringLiteral("veritabani.mdb"));
        if (fresh)
            DeliveredStore::create(benchDir());
        auto v = std::make_unique<VeriModulu>();
        if (fresh) {
            // One transaction spans all the inserts, and they stay only through the commit after
            // the loop.
            Islem islem(v->baglanti);
            for (int i = 0; i < Products; ++i) {
                Sorgu(v->baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, GrupAdi, KategoriNo, "
                                                  "StoktakiBirimMiktari, BirimAlisFiyati, BirimSatisFiyati) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"))
                    .bind(QStringLiteral("ÜRÜN ADI %1 İÇİN UZUNCA BİR AD").arg(i))
                    .bind(QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')))
                    .bind(QStringLiteral("GRUP %1").arg(i % 40))
                    .bind(i % 40 + 1)
                    .bind(Money::fromUnits(qint64(i % 500) * 2500))
                    .bind(Money::fromUnits(qint64(i % 997) * 1250))
                    .bind(Money::fromUnits(qint64(i % 997) * 1750))
                    .exec();
            }
            islem.commit();
        }
        return v;
    }();
    return *veri;
}

void BM_UrunlerExcel(benchmark::State &state)
{
    VeriModulu &veri = store();
    const QString hedef = QDir(benchDir()).filePath(QStringLiteral("urunler.xlsx"));
    int satirlar = 0;
    for (auto _ : state) {
        // A new writer for each pass, so no pass adds to the rows of the one before.
        ExcelYazici sayfa;
        satirlar = UrunlerExcel::doldur(veri.baglanti, sayfa);
        sayfa.kaydet(hedef);
    }
    state.counters["products"] = satirlar;
    // Size of the file left by the last pass, in millions of bytes.
    state.counters["MB"] = QFileInfo(hedef).size() / 1e6;
}
BENCHMARK(BM_UrunlerExcel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
