// Scanning a barcode into the cart on a store of 200,000 products: the
// entry path of the sales window without its widgets (pending receipt
// number, lookup, quantity, line, insert, running total and its text),
// beside the bare indexed SELECT and INSERT through plain sqlite3 calls on
// the same store.

#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"
#include "sales/SepetToplami.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kUrunSayisi = 200000;
// A cart as long as a big shop's: emptied, off the clock, after this many
// lines, so neither side measures a table or a list that only grows.
constexpr int kSepetBoyu = 100;

struct Depo
{
    QTemporaryDir klasor;
    // Both connections open the same file: products, receipts and the counter go through baglanti,
    // the cart through baglanti2. Declared after klasor, they close before the folder is removed.
    Baglanti baglanti{QStringLiteral("baglanti")};
    Baglanti baglanti2{QStringLiteral("baglanti2")};

    Depo()
    {
        QDir::setCurrent(klasor.path());
        qputenv("XDG_CONFIG_HOME", klasor.filePath(QStringLiteral("config")).toUtf8());
        DeliveredStore::create(klasor.path());
        baglanti.openFile(QStringLiteral("veritabani.mdb"));
        baglanti2.openFile(QStringLiteral("veritabani.mdb"));
        Islem islem(baglanti);
        Sorgu urun(baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, "
                                            "BirimSatisFiyati2, GrupAdi, StoktakiBirimMiktari, BirimAlisFiyati) "
                                            "VALUES (?, ?, ?, ?, 'GENEL', ?, ?)"));
        for (int i = 0; i < kUrunSayisi; ++i)
            urun.bind(QStringLiteral("ÜRÜN %1").arg(i))
                .bind(barkod(i))
                .bind(Money::fromUnits(10000 + i))
                .bind(Money::fromUnits(9000 + i))
                .bind(Money::fromWhole(50))
                .bind(Money::fromUnits(7000 + i))
                .exec();
        // A shop that has sold before ...
        Sorgu satis(baglanti, QStringLiteral("INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (?, ?)"));
        // 10,000 receipts, 7000001 to 7010000, so the counter stored next matches the highest
        // number and the first free one is 7010001.
        for (int n = 7000001; n <= 7010000; ++n)
            satis.bind(n).bind(Money::fromWhole(1)).exec();
        // ... and whose receipt counter has moved with its sales.
        Sorgu(baglanti, QStringLiteral("INSERT INTO Sayaclar (Ad, Deger) VALUES ('SatisNo', 7010000)")).exec();
        islem.commit();
    }

    static QString barkod(int i) { return QString::number(8690000000000LL + i); }
};

Depo &depo()
{
    static Depo d;
    return d;
}

// A fixed walk over the catalogue, so both runs look up the same codes.
int siradaki(quint32 &tohum)
{
    // Unsigned arithmetic wraps at 2^32 by definition, which keeps the walk repeatable. tohum is
    // advanced in place: from 1 it becomes 1015568748, which gives product index 168748.
    tohum = tohum * 1664525u + 1013904223u;
    return int(tohum % kUrunSayisi);
}

void check(int rc, sqlite3 *db, const char *what)
{
    // qFatal ends the process, which suits setup; inside the timed loops a failure is reported
    // with SkipWithError and a break instead.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("%s: %s", what, sqlite3_errmsg(db));
}

// The lookup and the cart line straight through SQLite: statements prepared
// once, the same WAL file and durability as the till's connection, each
// insert its own commit as the cart's are.
void BM_HamSelectInsert(benchmark::State &state)
{
    Depo &d = depo();
    // Clears what an earlier run left, so satirlar, which starts at 0, matches the rows in the
    // table.
    Sorgu(d.baglanti2, QStringLiteral("DELETE FROM GeciciSatilanUrunler")).exec();
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(d.klasor.filePath(QStringLiteral("veritabani.mdb")).toUtf8().constData(), &db,
                          SQLITE_OPEN_READWRITE, nullptr),
          db, "open");
    TurkishFold::registerWithSqlite(db);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr), db,
          "pragma");
    sqlite3_stmt *bul = nullptr;
    sqlite3_stmt *ekle = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT UrunNo, UrunAdi, BirimSatisFiyati, BirimSatisFiyati2, GrupAdi, "
                             "StoktakiBirimMiktari, BirimAlisFiyati, SeriNumarasi FROM Urunler "
                             "WHERE SeriNumarasi = ? ORDER BY UrunNo LIMIT 1",
                             -1, &bul, nullptr),
          db, "prepare select");
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, "
                             "BirimSatisFiyati, UrunSatisTutari, AlisFiyati, barkod) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &ekle, nullptr),
          db, "prepare insert");
    quint32 tohum = 1;
    int satirlar = 0;
    for (auto _ : state) {
        const QByteArray barkod = Depo::barkod(siradaki(tohum)).toUtf8();
        // SQLITE_STATIC makes no copy: barkod outlives the step below, and the parameter is bound
        // again before the next one.
        sqlite3_bind_text(bul, 1, barkod.constData(), int(barkod.size()), SQLITE_STATIC);
        if (sqlite3_step(bul) != SQLITE_ROW) {
            state.SkipWithError("lookup failed");
            break;
        }
        // The number after the last stored receipt, fixed because no sale is completed here.
        sqlite3_bind_int64(ekle, 1, 7010001);
        sqlite3_bind_int64(ekle, 2, sqlite3_column_int64(bul, 0));
        // The text belongs to bul and is gone after its reset, which comes before ekle is stepped,
        // so it has to be copied with SQLITE_TRANSIENT.
        sqlite3_bind_text(ekle, 3, reinterpret_cast<const char *>(sqlite3_column_text(bul, 1)),
                          sqlite3_column_bytes(bul, 1), SQLITE_TRANSIENT);
        sqlite3_bind_double(ekle, 4, 1.0);
        sqlite3_bind_int64(ekle, 5, sqlite3_column_int64(bul, 2));
        sqlite3_bind_int64(ekle, 6, sqlite3_column_int64(bul, 2));
        // With a quantity of 1 the line total is the unit price, so column 2 is bound twice and
        // nothing is multiplied.
        sqlite3_bind_int64(ekle, 7, sqlite3_column_int64(bul, 6));
        sqlite3_bind_text(ekle, 8, reinterpret_cast<const char *>(sqlite3_column_text(bul, 7)),
                          sqlite3_column_bytes(bul, 7), SQLITE_TRANSIENT);
        sqlite3_reset(bul);
        if (sqlite3_step(ekle) != SQLITE_DONE) {
            state.SkipWithError("insert failed");
            break;
        }
        sqlite3_reset(ekle);
        if (++satirlar == kSepetBoyu) {
            state.PauseTiming();
            sqlite3_exec(db, "DELETE FROM GeciciSatilanUrunler", nullptr, nullptr, nullptr);
            satirlar = 0;
            state.ResumeTiming();
        }
    }
    // Reached after a break as well, so a failed run still finalizes both statements, without
    // which sqlite3_close would refuse.
    sqlite3_finalize(bul);
    sqlite3_finalize(ekle);
    sqlite3_close(db);
}

void BM_OkutmaSepetSatiri(benchmark::State &state)
{
    Depo &d = depo();
    // Emptied before sepet is made: the test below wants a size of exactly kSepetBoyu, which a
    // cart that began with more lines would miss.
    Sorgu(d.baglanti2, QStringLiteral("DELETE FROM GeciciSatilanUrunler")).exec();
    SepetGirisi giris(d.baglanti);
    Sepet sepet(d.baglanti2);
    SatisNoAtayici atayici(d.baglanti);
    SepetToplami toplam;
    quint32 tohum = 1;
    for (auto _ : state) {
        // The pending number is asked for on each scan, as a line cannot be prepared without it;
        // it and the product are both checked before either is dereferenced.
        const auto satisNo = atayici.bekleyen(sepet).numara;
        const auto urun = giris.barkodlaBul(Depo::barkod(siradaki(tohum)));
        if (!satisNo || !urun) {
            state.SkipWithError("lookup failed");
            break;
        }
        const auto miktar = SepetGirisi::miktarBelirle(*urun, QStringLiteral("1"), std::nullopt);
        const SepetSatiri satir = SepetGirisi::satirHazirla(*urun, *satisNo, toplam.ilerle(), false, *miktar.deger,
                                                            QDateTime::currentDateTime());
        sepet.ekle(satir);
        toplam.ekle(satir.UrunSatisTutari);
        // The text has no other use here, so without DoNotOptimize the compiler could drop work
        // done to make it.
        benchmark::DoNotOptimize(toplam.metin());
        if (sepet.satirlar().size() == kSepetBoyu) {
            state.PauseTiming();
            // Cart and total are reset together, so the running total starts again from an empty
            // cart.
            sepet.bosalt();
            toplam.sifirla();
            state.ResumeTiming();
        }
    }
}

// Benchmarks run in the order they are registered, so the raw path is timed both before and after
// the till's path. The gap between its two figures shows how far conditions such as a warming page
// cache shifted during the run.
BENCHMARK(BM_HamSelectInsert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OkutmaSepetSatiri)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HamSelectInsert)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Called after app is made, because Qt loads its SQL drivers as plugins and needs the
    // application object for that.
    depo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
