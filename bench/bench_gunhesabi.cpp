// The day account on a busy shop's store: the cash summary over "Bu Yıl", the
// day close of a month left open and the Z report of a year, each beside the
// same aggregates run directly on SQLite in the same run.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_store --benchmark_filter=OpenDataModule/large   (makes the large store once)
//   build/bench/bench_gunhesabi
//
// The large store of bench_store (300,000 receipts over two years, 1,500,000
// sold lines) is copied once to $VELD_BENCH_DIR/gunhesabi, since the close
// writes to it.

#include "backoffice/GunHesabi.h"
#include "backoffice/GunKapanisi.h"
#include "backoffice/ZRaporu.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"
#include "platform/store/VeriModulu.h"

#include "BenchOrtak.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The last day of the large store, as "today".
const QDate Bugun(2026, 12, 31);

// Returns the path of the private copy, making it on the first call. An existing copy is returned
// as it is, so the rows that earlier runs reopened or closed are still in that state.
QString storeFile()
{
    const QString kaynak = benchDir() + QStringLiteral("/large/veritabani.mdb");
    const QString hedef = benchDir() + QStringLiteral("/gunhesabi/veritabani.mdb");
    // Checked before the source, so once the copy exists the large store itself is no longer
    // needed.
    if (QFileInfo::exists(hedef))
        return hedef;
    if (!QFileInfo::exists(kaynak))
        throw std::runtime_error("no large store: run build/bench/bench_store --benchmark_filter=OpenDataModule/large once");
    QDir().mkpath(QFileInfo(hedef).path());
    // The copy is written under a .yapim name and renamed only when complete, so a copy cut short
    // is not taken for a finished store by the check above.
    if (!QFile::copy(kaynak, hedef + QStringLiteral(".yapim")) || !QFile::rename(hedef + QStringLiteral(".yapim"), hedef))
        throw std::runtime_error("cannot copy the large store");
    return hedef;
}

// Two separate connections to the same file, each opened on first use and kept for the benchmarks
// that follow. A filtered run of raw benchmarks alone therefore opens no VeriModulu.
std::unique_ptr<VeriModulu> veri;
sqlite3 *direct = nullptr;

VeriModulu &modul()
{
    if (!veri)
        veri = std::make_unique<VeriModulu>(storeFile());
    return *veri;
}

sqlite3 *db()
{
    if (!direct) {
        // Writable because ayiAc and the raw close change rows. Without the create flag, a missing
        // file is an error instead of a new empty store.
        if (sqlite3_open_v2(storeFile().toUtf8().constData(), &direct, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("open");
        // The store's indexes compare names with the Turkish folding collation.
        TurkishFold::registerWithSqlite(direct);
        // The module may hold a lock on the same file, so a statement here waits up to five
        // seconds for it before it fails as busy.
        sqlite3_busy_timeout(direct, 5000);
    }
    return direct;
}

// Runs SQL that returns no rows on the direct connection. A failure throws up to main, which ends
// the run, so a transaction begun earlier is never committed.
void exec(const char *sql)
{
    char *hata = nullptr;
    if (sqlite3_exec(db(), sql, nullptr, nullptr, &hata) != SQLITE_OK) {
        // The message is copied before it is freed, since the exception needs it afterwards.
        const std::string m = hata ? hata : "?";
        sqlite3_free(hata);
        throw std::runtime_error(m + ": " + sql);
    }
}

// Runs a SELECT with its text-date bounds and reads every row.
std::int64_t sec(const char *sql, const QDate &ilk, const QDate &son)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db(), sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db()));
    const int n = sqlite3_bind_parameter_count(s);
    // The last day is taken whole by an exclusive bound on the next midnight: for 2026-12-31 the
    // upper bound is "2027-01-01 00:00:00", so a receipt at 23:59 still counts.
    const QByteArray a = ilk.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    const QByteArray b = son.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    // The placeholders must come in pairs, lower bound first. A statement with none skips the
    // loop, which is why the raw close can pass null dates.
    for (int i = 1; i <= n; i += 2) {
        sqlite3_bind_text(s, i, a.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, i + 1, b.constData(), -1, SQLITE_TRANSIENT);
    }
    // Only the first column is added up, as proof that the rows were read. The total has no
    // meaning as a figure: for the Finans query it adds up the islemTipi values.
    std::int64_t toplam = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        toplam += sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return toplam;
}

// The sums the cash summary shows, straight on SQLite.
void hamKasaOzeti(const QDate &ilk, const QDate &son)
{
    benchmark::DoNotOptimize(sec("SELECT COUNT(*), SUM(ToplamTutar), SUM(Kazanc), SUM(AlisFiyati) FROM Satislar "
                                 "WHERE SatisTarihi >= ? AND SatisTarihi < ?", ilk, son));
    benchmark::DoNotOptimize(sec("SELECT SUM(Miktar) FROM MasrafGiderler WHERE Tarih >= ? AND Tarih < ?", ilk, son));
    benchmark::DoNotOptimize(sec("SELECT SUM(nakit), SUM(kart), SUM(borc), SUM(internet) FROM satisHareketleri "
                                 "WHERE tarih >= ? AND tarih < ?", ilk, son));
    benchmark::DoNotOptimize(sec("SELECT SUM(Tutar) FROM Uruniade WHERE Tarih >= ? AND Tarih < ?", ilk, son));
    benchmark::DoNotOptimize(sec("SELECT islemTipi, SUM(TahsilatMiktari), SUM(OdemeMiktari), SUM(indirim) FROM Finans "
                                 "WHERE Tarih >= ? AND Tarih < ? GROUP BY islemTipi", ilk, son));
}

void KasaOzeti_BuYil(benchmark::State &state)
{
    // Opened before the loop, so the cost of opening the store is not timed.
    VeriModulu &v = modul();
    // 365 days before 2026-12-31 is 2025-12-31, so the range starts on the last day of the
    // previous year and not on 1 January as in the Z report.
    const GunKapsami yil = GunKapsami::aralik(Bugun.addDays(-365), Bugun);
    for (auto _ : state)
        benchmark::DoNotOptimize(GunHesabi::KasaOzetHesapla(v.baglanti, yil, yil));
}

void KasaOzeti_BuYil_Ham(benchmark::State &state)
{
    for (auto _ : state)
        hamKasaOzeti(Bugun.addDays(-365), Bugun);
}

// A month left open: every row of the six day tables dated in December.
void ayiAc()
{
    // One transaction around all seven statements gives a single commit, and the write lock is
    // taken at the start instead of at the first update.
    exec("BEGIN IMMEDIATE");
    // The dates are compared as text: "2026-12-01 00:00:00" sorts after its own prefix
    // "2026-12-01", so the first day is included. There is no upper bound.
    for (const char *t : {"UPDATE Satislar SET deger = 1 WHERE SatisTarihi >= '2026-12-01'",
                          "UPDATE SatilanUrunler SET deger = 1 WHERE SatisTarihi >= '2026-12-01'",
                          "UPDATE satisHareketleri SET deger = 1 WHERE tarih >= '2026-12-01'",
                          "UPDATE MasrafGiderler SET deger = 1 WHERE Tarih >= '2026-12-01'",
                          "UPDATE Uruniade SET deger = 1 WHERE Tarih >= '2026-12-01'",
                          "UPDATE Finans SET deger = 1 WHERE Tarih >= '2026-12-01'",
                          "DELETE FROM GunSonlari"})
        exec(t);
    exec("COMMIT");
}

void GunKapanisi_BirAy(benchmark::State &state)
{
    VeriModulu &v = modul();
    for (auto _ : state) {
        state.PauseTiming();
        // Each close sets the month's rows back to closed, so they are reopened before every
        // iteration, or the next one would find nothing to close. The commit inside also frees the
        // write lock before the module needs it.
        ayiAc();
        state.ResumeTiming();
        GunKapanisi k(v.baglanti);
        benchmark::DoNotOptimize(k.kapat(k.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime(Bugun, QTime(23, 0))));
    }
}

void GunKapanisi_BirAy_Ham(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ayiAc();
        state.ResumeTiming();
        exec("BEGIN IMMEDIATE");
        // The open rows are chosen by deger alone, as a close does not go by dates, so these
        // statements have no placeholders and the dates stay empty.
        benchmark::DoNotOptimize(sec("SELECT COUNT(*), SUM(ToplamTutar), SUM(Kazanc), SUM(AlisFiyati) FROM Satislar WHERE deger = 1", {}, {}));
        benchmark::DoNotOptimize(sec("SELECT SUM(Miktar) FROM MasrafGiderler WHERE deger = 1", {}, {}));
        benchmark::DoNotOptimize(sec("SELECT SUM(nakit), SUM(kart), SUM(borc), SUM(internet) FROM satisHareketleri WHERE deger = 1", {}, {}));
        benchmark::DoNotOptimize(sec("SELECT SUM(Tutar) FROM Uruniade WHERE deger = 1", {}, {}));
        benchmark::DoNotOptimize(sec("SELECT islemTipi, SUM(TahsilatMiktari) FROM Finans WHERE deger = 1 GROUP BY islemTipi", {}, {}));
        // A fixed row, not the sums read above: it only adds the cost of one insert. The next
        // ayiAc deletes it.
        exec("INSERT INTO GunSonlari (CIRO, KULLANICI) VALUES ('0,00', 'YÖNETİCİ')");
        // Table names cannot be bound as parameters, so each statement is built from this fixed
        // list. The temporary string lives until exec returns.
        for (const char *t : {"Satislar", "SatilanUrunler", "MasrafGiderler", "Uruniade", "satisHareketleri", "Finans"})
            exec(("UPDATE " + std::string(t) + " SET deger = 0 WHERE deger = 1").c_str());
        exec("COMMIT");
    }
}

void ZRaporu_Yil(benchmark::State &state)
{
    VeriModulu &v = modul();
    const GunKapsami yil = GunKapsami::aralik(QDate(2026, 1, 1), Bugun);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZRaporu::hesapla(v.baglanti, v.baglanti2, yil, QStringLiteral("YÖNETİCİ")));
}

void ZRaporu_Yil_Ham(benchmark::State &state)
{
    // The calendar year, 1 January to 31 December, the same two dates that ZRaporu_Yil passes.
    const QDate ilk(2026, 1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sec("SELECT SUM(nakit), SUM(kart), SUM(borc), SUM(internet) FROM satisHareketleri "
                                     "WHERE tarih >= ? AND tarih < ?", ilk, Bugun));
        // The CASE adds up gains only: Kazanc values of 10 and -4 give 10, where a plain sum would
        // give 6.
        benchmark::DoNotOptimize(sec("SELECT COUNT(*), SUM(ToplamTutar), SUM(ToplamTutar - AlisFiyati), "
                                     "SUM(CASE WHEN Kazanc > 0 THEN Kazanc ELSE 0 END) FROM Satislar "
                                     "WHERE SatisTarihi >= ? AND SatisTarihi < ?", ilk, Bugun));
        benchmark::DoNotOptimize(sec("SELECT SUM(TahsilatMiktari), SUM(OdemeMiktari) FROM Finans WHERE Tarih >= ? AND Tarih < ?", ilk, Bugun));
        benchmark::DoNotOptimize(sec("SELECT COUNT(*), SUM(Tutar) FROM Uruniade WHERE Tarih >= ? AND Tarih < ?", ilk, Bugun));
        benchmark::DoNotOptimize(sec("SELECT SUM(Miktar) FROM MasrafGiderler WHERE Tarih >= ? AND Tarih < ?", ilk, Bugun));
        // One row per product sold in the year, and sec steps through them all, so the cost grows
        // with the number of products as well as lines.
        benchmark::DoNotOptimize(sec("SELECT UrunNo, SUM(BirimAdedi), SUM(UrunSatisTutari), "
                                     "SUM(BirimAdedi * (BirimSatisFiyati - BirimAlisFiyati)) FROM SatilanUrunler "
                                     "WHERE SatisTarihi >= ? AND SatisTarihi < ? GROUP BY UrunNo", ilk, Bugun));
        benchmark::DoNotOptimize(sec("SELECT KullaniciAdi, COUNT(*), SUM(ToplamTutar) FROM Satislar "
                                     "WHERE SatisTarihi >= ? AND SatisTarihi < ? GROUP BY KullaniciAdi", ilk, Bugun));
    }
}

} // namespace

BENCHMARK(KasaOzeti_BuYil)->Unit(benchmark::kMillisecond);
BENCHMARK(KasaOzeti_BuYil_Ham)->Unit(benchmark::kMillisecond);
// The count is fixed at three because every iteration needs the slow, untimed reopening. Left to
// itself, the library would repeat until enough timed work had gathered.
BENCHMARK(GunKapanisi_BirAy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GunKapanisi_BirAy_Ham)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ZRaporu_Yil)->Unit(benchmark::kMillisecond);
BENCHMARK(ZRaporu_Yil_Ham)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Takes the library's own flags, such as --benchmark_filter, out of argc and argv.
    benchmark::Initialize(&argc, argv);
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Closed here while the application object still exists. As a static, the module would
    // otherwise be destroyed after main has returned.
    veri.reset();
    if (direct)
        sqlite3_close(direct);
    benchmark::Shutdown();
    return 0;
}
