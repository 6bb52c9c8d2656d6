// The product picker on a store of 200,000 products: its first page (what
// the picker shows on opening and after "TEMİZLE"), a search for part of a
// name, and reading on from the middle of the list.

#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "products/UrunListesi.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The names take (i * 7919) % count. As 7919 is prime and does not divide 200,000, each number
// comes up once: i = 1 gives 7919, i = 26 gives 5894. The product must also fit an int, which
// holds for counts up to about 271,000.
constexpr int kUrunSayisi = 200000;

struct Depo
{
    // Declared before the connection, so it is destroyed after it: the connection goes first, then
    // the folder is deleted.
    QTemporaryDir klasor;
    Baglanti baglanti{QStringLiteral("baglanti")};

    Depo()
    {
        QDir::setCurrent(klasor.path());
        // Set before the store is created, so that code looking up this variable finds the
        // temporary folder and not the user's own configuration.
        qputenv("XDG_CONFIG_HOME", klasor.filePath(QStringLiteral("config")).toUtf8());
        DeliveredStore::create(klasor.path());
        baglanti.openFile(QStringLiteral("veritabani.mdb"));
        Islem islem(baglanti);
        // One statement serves every row. The group is a literal in the SQL, so seven columns take
        // six bound values, in the order of the placeholders.
        Sorgu urun(baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, "
                                            "BirimSatisFiyati2, GrupAdi, StoktakiBirimMiktari, BirimAlisFiyati) "
                                            "VALUES (?, ?, ?, ?, 'GENEL', ?, ?)"));
        // Names in no particular order, as a catalogue grows.
        for (int i = 0; i < kUrunSayisi; ++i)
            urun.bind(QStringLiteral("ÜRÜN %1 %2").arg((i * 7919) % kUrunSayisi).arg(i % 97))
                .bind(QString::number(8690000000000LL + i))
                .bind(Money::fromUnits(10000 + i))
                .bind(Money::fromUnits(9000 + i))
                .bind(Money::fromWhole(50))
                .bind(Money::fromUnits(7000 + i))
                .exec();
        islem.commit();
    }
};

Depo &depo()
{
    static Depo d;
    return d;
}

void BM_IlkSayfa(benchmark::State &state)
{
    Depo &d = depo();
    UrunListesiModeli model(d.baglanti);
    for (auto _ : state) {
        model.ara(QString());
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_AramaIlkSayfa(benchmark::State &state)
{
    Depo &d = depo();
    UrunListesiModeli model(d.baglanti);
    for (auto _ : state) {
        // The text spans the space between the two numbers of a name: i = 41 is stored as "ÜRÜN
        // 124679 41", which contains it.
        model.ara(QStringLiteral("9 4"));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_SonrakiSayfa(benchmark::State &state)
{
    Depo &d = depo();
    UrunListesi liste(d.baglanti);
    liste.ara(QString());
    // Moves 1,000 pages into the list before timing starts.
    for (int i = 0; i < 1000; ++i)
        liste.sonrakiSayfa(UrunListesiModeli::SayfaBoyutu);
    for (auto _ : state) {
        // The list keeps its own position, so each pass reads the page after the last one.
        const auto sayfa = liste.sonrakiSayfa(UrunListesiModeli::SayfaBoyutu);
        benchmark::DoNotOptimize(sayfa.size());
        // At the end the search starts over, so later passes still have rows to read.
        if (liste.bitti())
            liste.ara(QString());
    }
}

} // namespace

BENCHMARK(BM_IlkSayfa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AramaIlkSayfa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SonrakiSayfa)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Fills the store before any benchmark runs, which keeps the inserts out of the timings.
    depo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
