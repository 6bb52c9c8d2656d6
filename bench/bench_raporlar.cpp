// The reports window and its drill-downs on a busy shop's store, each beside
// the same aggregates run directly on SQLite in the same run, and the
// inventory of every product written to PDF a page at a time.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_store --benchmark_filter=OpenDataModule/large   (makes the large store once)
//   build/bench/bench_raporlar
//   /usr/bin/time -v build/bench/bench_raporlar --envanter-pdf /tmp/envanter.pdf
//
// The second form writes the inventory PDF once and prints the resident
// memory after several page counts: with pages laid out and dropped one at a
// time it stays flat however many pages are written.
//
// The large store of bench_store (200,000 products in one group, 300,000
// receipts over two years, 1,500,000 sold lines and stock movements) is read,
// never written.

#include "backoffice/RaporVerileri.h"
#include "backoffice/RaporlarCiktilari.h"
#include "backoffice/SatisDetayi.h"
#include "backoffice/SatisIstatistigi.h"
#include "platform/report/ReportOutput.h"
#include "platform/store/Baglanti.h"
#include "platform/store/TurkishFold.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

const QDate YilBasi(2026, 1, 1);
const QDate YilSonu(2026, 12, 31);

QString storeFile()
{
    const QByteArray dir = qgetenv("VELD_BENCH_DIR");
    const QString f = (dir.isEmpty() ? QStringLiteral("/tmp/veldkas-bench") : QString::fromLocal8Bit(dir))
        + QStringLiteral("/large/veritabani.mdb");
    if (!QFileInfo::exists(f))
        throw std::runtime_error("no large store: run build/bench/bench_store --benchmark_filter=OpenDataModule/large once");
    return f;
}

std::unique_ptr<Baglanti> baglanti;
sqlite3 *direct = nullptr;

Baglanti &b()
{
    if (!baglanti) {
        baglanti = std::make_unique<Baglanti>(QStringLiteral("raporlar"));
        baglanti->openFile(storeFile());
    }
    return *baglanti;
}

sqlite3 *db()
{
    if (!direct) {
        if (sqlite3_open_v2(storeFile().toUtf8().constData(), &direct, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("open");
        TurkishFold::registerWithSqlite(direct);
    }
    return direct;
}

// Runs a SELECT, binding the year's text-date bounds to every pair of "?"
// (and `metin` to a lone last one), and reads every row.
std::int64_t sec(const char *sql, const char *metin = nullptr)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db(), sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db()));
    const int n = sqlite3_bind_parameter_count(s);
    int i = 1;
    if (metin)
        sqlite3_bind_text(s, i++, metin, -1, SQLITE_STATIC);
    for (; i + 1 <= n; i += 2) {
        sqlite3_bind_text(s, i, "2026-01-01 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, i + 1, "2027-01-01 00:00:00", -1, SQLITE_STATIC);
    }
    std::int64_t toplam = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        toplam += sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return toplam;
}

const RaporDonemi Yil = RaporDonemi::gun(YilBasi, YilSonu);

void StokHareket_Yil(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RaporVerileri(b()).stokHareket(Yil));
}

void StokHareket_Yil_Ham(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sec("SELECT g.adet, u.SeriNumarasi, u.UrunAdi, son.SatisTarihi, g.ciro, g.satis, g.alis "
                                     "FROM (SELECT UrunNo, SUM(BirimAdedi) AS adet, SUM(UrunSatisTutari) AS ciro, "
                                     "SUM(BirimSatisFiyati * BirimAdedi) AS satis, SUM(BirimAlisFiyati * BirimAdedi) AS alis, "
                                     "MAX(UrunSatisNo) AS sonNo FROM SatilanUrunler WHERE SatisTarihi >= ? AND SatisTarihi < ? "
                                     "GROUP BY UrunNo) g JOIN Urunler u ON u.UrunNo = g.UrunNo "
                                     "JOIN SatilanUrunler son ON son.UrunSatisNo = g.sonNo ORDER BY u.UrunNo"));
}

void GrupCiro_Yil(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RaporVerileri(b()).grupCiro(Yil));
}

void GrupCiro_Yil_Ham(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sec("SELECT g.adet, u.SeriNumarasi, u.UrunAdi, son.SatisTarihi, g.ciro, g.satis, g.alis, "
                                     "k.KategoriAdi FROM (SELECT UrunNo, SUM(BirimAdedi) AS adet, SUM(UrunSatisTutari) AS ciro, "
                                     "SUM(BirimSatisFiyati * BirimAdedi) AS satis, SUM(BirimAlisFiyati * BirimAdedi) AS alis, "
                                     "MAX(UrunSatisNo) AS sonNo FROM SatilanUrunler WHERE SatisTarihi >= ? AND SatisTarihi < ? "
                                     "GROUP BY UrunNo) g JOIN Urunler u ON u.UrunNo = g.UrunNo "
                                     "JOIN SatilanUrunler son ON son.UrunSatisNo = g.sonNo "
                                     "JOIN Kategoriler k ON k.KategoriNo = u.KategoriNo ORDER BY k.KategoriNo, u.UrunNo"));
}

void Istatistik_Yil(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SatisIstatistigi(b()).hesapla(SatisIstatistigi::Aralik{YilBasi, YilSonu}));
}

void Istatistik_Yil_Ham(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(sec("SELECT COUNT(*), SUM(ToplamTutar), SUM(Kazanc) FROM Satislar "
                                     "WHERE SatisTarihi >= ? AND SatisTarihi < ?"));
        benchmark::DoNotOptimize(sec("SELECT SUM(l.BirimAdedi * u.BirimAlisFiyati) FROM Satislar s "
                                     "JOIN SatilanUrunler l ON l.SatisNo = s.SatisNo LEFT JOIN Urunler u ON u.UrunNo = l.UrunNo "
                                     "WHERE s.SatisTarihi >= ? AND s.SatisTarihi < ?"));
        benchmark::DoNotOptimize(sec("SELECT SUM(nakit), SUM(kart), SUM(borc) FROM satisHareketleri WHERE tarih >= ? AND tarih < ?"));
        benchmark::DoNotOptimize(sec("SELECT SUM(TahsilatMiktari) FROM Finans WHERE Tarih >= ? AND Tarih < ?"));
        benchmark::DoNotOptimize(sec("SELECT SUM(Miktar) FROM MasrafGiderler WHERE Tarih >= ? AND Tarih < ?"));
        benchmark::DoNotOptimize(sec("SELECT SUM(OdemeMiktari) FROM Odemeler WHERE OdemeTarihi >= ? AND OdemeTarihi < ?"));
        benchmark::DoNotOptimize(sec("SELECT KullaniciTipi, COUNT(*), SUM(ToplamTutar) FROM Satislar "
                                     "WHERE SatisTarihi >= ? AND SatisTarihi < ? GROUP BY KullaniciTipi"));
    }
}

// One much-sold product's movement window for a year: sold quantity, goods
// in and out, and its movement list.
void UrunHareket_Yil(benchmark::State &state)
{
    const SatisDetayi::Aralik yil{YilBasi, YilSonu};
    for (auto _ : state) {
        SatisDetayi d(b());
        benchmark::DoNotOptimize(d.hareketOzeti(4242, yil));
        benchmark::DoNotOptimize(d.stokHareketleri(4242, yil));
    }
}

void UrunHareket_Yil_Ham(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(sec("SELECT SUM(BirimAdedi) FROM SatilanUrunler WHERE UrunNo = 4242 "
                                     "AND SatisTarihi >= ? AND SatisTarihi < ?"));
        benchmark::DoNotOptimize(sec("SELECT SUM(Giris), SUM(Cikis) FROM UrunHareketleri WHERE UrunNo = 4242 "
                                     "AND Tarih >= ? AND Tarih < ?"));
        benchmark::DoNotOptimize(sec("SELECT Tarih, Giris, Cikis, Bakiye FROM UrunHareketleri WHERE UrunNo = 4242 "
                                     "AND Tarih >= ? AND Tarih < ? ORDER BY \"No\""));
    }
}

// The group window over the one group that holds every product.
void GrupDetay_Yil(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SatisDetayi(b()).grup(QStringLiteral("GENEL"), SatisDetayi::Aralik{YilBasi, YilSonu}));
}

void GrupDetay_Yil_Ham(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sec("SELECT g.adet, son.UrunAdi, g.ciro, g.adet * (u.BirimSatisFiyati - u.BirimAlisFiyati) "
                                     "FROM (SELECT l.UrunNo, SUM(l.BirimAdedi) AS adet, SUM(l.UrunSatisTutari) AS ciro, "
                                     "MAX(l.UrunSatisNo) AS sonNo FROM SatilanUrunler l JOIN Urunler u ON u.UrunNo = l.UrunNo "
                                     "WHERE u.GrupAdi = ? AND l.SatisTarihi >= ? AND l.SatisTarihi < ? GROUP BY l.UrunNo) g "
                                     "JOIN Urunler u ON u.UrunNo = g.UrunNo JOIN SatilanUrunler son ON son.UrunSatisNo = g.sonNo "
                                     "ORDER BY u.UrunNo",
                                     "GENEL"));
}

// The inventory's rows as the report reads them, beside reading them raw.
void EnvanterSatirlari(benchmark::State &state)
{
    for (auto _ : state) {
        const auto kaynak = RaporVerileri(b()).envanter();
        const int n = kaynak->rowCount();
        for (int r = 0; r < n; ++r)
            benchmark::DoNotOptimize(kaynak->value(r, QStringLiteral("SatisTutari")));
    }
}

// Raw: the count, then every column of every row taken from the engine as
// it keeps it (the texts' bytes, the numbers), none made into a value.
void EnvanterSatirlari_Ham(benchmark::State &state)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db(),
                           "SELECT SeriNumarasi, UrunAdi, StoktakiBirimMiktari, BirimAlisFiyati, BirimSatisFiyati, "
                           "BirimAlisFiyati * StoktakiBirimMiktari, BirimSatisFiyati * StoktakiBirimMiktari "
                           "FROM Urunler ORDER BY UrunNo",
                           -1, &s, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(sec("SELECT COUNT(*) FROM Urunler"));
        std::int64_t toplam = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            toplam += sqlite3_column_bytes(s, 0) + sqlite3_column_bytes(s, 1);
            benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
            for (int c = 2; c < 7; ++c)
                toplam += sqlite3_column_int64(s, c);
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(toplam);
    }
    sqlite3_finalize(s);
}

long kbOf(const char *alan)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray ad(alan);
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith(ad))
            return satir.mid(ad.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// Writes the whole inventory to PDF as the preview's "PDF Olarak Kaydet"
// does, printing the resident memory every few seconds while it runs.
int envanterPdf(const QString &yol)
{
    const PagedReport rapor = RaporlarCiktilari::envanter(b());
    QElapsedTimer t;
    t.start();
    std::atomic<bool> bitti = false;
    std::thread izleyici([&] {
        while (!bitti) {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            std::printf("%6.1f s  VmRSS %ld kB\n", t.elapsed() / 1000.0, kbOf("VmRSS:"));
            std::fflush(stdout);
        }
    });
    QString hata;
    const bool yazildi = ReportOutput::writePdf(rapor, yol, &hata);
    bitti = true;
    izleyici.join();
    if (!yazildi)
        throw std::runtime_error(hata.toStdString());
    std::printf("writePdf: %.1f s  pages %d  PDF %lld bytes  VmHWM %ld kB\n", t.elapsed() / 1000.0,
                rapor.pageCount(), QFileInfo(yol).size(), kbOf("VmHWM:"));
    return 0;
}

} // namespace

BENCHMARK(StokHareket_Yil)->Unit(benchmark::kMillisecond);
BENCHMARK(StokHareket_Yil_Ham)->Unit(benchmark::kMillisecond);
BENCHMARK(GrupCiro_Yil)->Unit(benchmark::kMillisecond);
BENCHMARK(GrupCiro_Yil_Ham)->Unit(benchmark::kMillisecond);
BENCHMARK(Istatistik_Yil)->Unit(benchmark::kMillisecond);
BENCHMARK(Istatistik_Yil_Ham)->Unit(benchmark::kMillisecond);
BENCHMARK(UrunHareket_Yil)->Unit(benchmark::kMillisecond);
BENCHMARK(UrunHareket_Yil_Ham)->Unit(benchmark::kMillisecond);
BENCHMARK(GrupDetay_Yil)->Unit(benchmark::kMillisecond);
BENCHMARK(GrupDetay_Yil_Ham)->Unit(benchmark::kMillisecond);
BENCHMARK(EnvanterSatirlari)->Unit(benchmark::kMillisecond);
BENCHMARK(EnvanterSatirlari_Ham)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Text is measured and drawn with the GUI module's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int sonuc = 0;
    try {
        if (argc == 3 && std::strcmp(argv[1], "--envanter-pdf") == 0) {
            sonuc = envanterPdf(QString::fromLocal8Bit(argv[2]));
        } else {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        sonuc = 1;
    }
    baglanti.reset();
    if (direct)
        sqlite3_close(direct);
    return sonuc;
}
