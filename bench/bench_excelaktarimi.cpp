// The Excel product import: reading a 50,000-record .xlsx sheet, writing
// 50,000 records into the products (all new, then all known with a changed
// stock, each with its movement row), and how fast hostile workbooks are refused.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_excelaktarimi
//
// The store is a fresh delivered store in a temporary folder; BM_YazYilDeposu
// writes into a copy of the year store that bench_store makes (200,000
// products with their history) under $VELD_BENCH_DIR (default
// /tmp/veldkas-bench): run bench_store once first. BM_YazHamYilDeposu is the
// same write into the year store by plain sqlite3 calls, the raw side of
// that figure; run both with --benchmark_enable_random_interleaving=true.
// BM_KlasorKilidi times how long the same write holds the write lock of a
// store in a folder, and what of that comes before its first write.

#include "platform/VeldHata.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "platform/store/AdAramasi.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Schema.h"
#include "platform/store/TurkishFold.h"
#include "platform/store/VeriModulu.h"
#include "products/ExcelUrunAktarimi.h"

#include "../tests/platform/excel/XlsxFixture.h"
#include "../tests/support/SurecBellegi.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <minizip/zip.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr int Kayit = 50000;

ExcelSayfasi sayfa(int stok, qint64 ilkBarkod = 8690000000000LL)
{
    ExcelSayfasi s;
    s.basliklar = {"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"};
    s.satirlar.reserve(Kayit);
    for (int i = 0; i < Kayit; ++i)
        s.satirlar.append({QStringLiteral("Ürün %1").arg(i), QString::number(ilkBarkod + i), QStringLiteral("12,5"),
                           QStringLiteral("19,9"), QString::number(stok)});
    return s;
}

// A copy of the store file `kaynak` (its write-ahead log with it) in `klasor`.
QString kopyala(const QString &kaynak, const QTemporaryDir &klasor)
{
    const QString hedef = klasor.filePath(QStringLiteral("veritabani.mdb"));
    for (const QString &ek : {QString(), QStringLiteral("-wal")})
        if (QFile::exists(kaynak + ek) && !QFile::copy(kaynak + ek, hedef + ek))
            throw std::runtime_error("the year store was not copied");
    return hedef;
}

struct Depo
{
    QTemporaryDir dir;
    std::unique_ptr<VeriModulu> veri;
    Depo()
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir::setCurrent(dir.path());
        DeliveredStore::create(dir.path());
        veri = std::make_unique<VeriModulu>();
    }
    explicit Depo(const QString &kaynak)
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir::setCurrent(dir.path());
        kopyala(kaynak, dir);
        veri = std::make_unique<VeriModulu>();
    }
};

QString yilDeposu()
{
    const QByteArray dir = qgetenv("VELD_BENCH_DIR");
    return (dir.isEmpty() ? QStringLiteral("/tmp/veldkas-bench") : QString::fromLocal8Bit(dir))
           + QStringLiteral("/large/veritabani.mdb");
}

void BM_Yaz(benchmark::State &state)
{
    const bool bilinen = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Depo d;
        ExcelUrunAktarimi a(*d.veri);
        if (bilinen) {
            a.yukle(sayfa(5), false);
            a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
        }
        a.yukle(sayfa(7), false);
        state.ResumeTiming();
        const auto sonuc = a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
        benchmark::DoNotOptimize(sonuc.yeni);
        state.PauseTiming();
        a.bosalt();
        d.veri.reset();
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Yaz)->Arg(0)->Arg(1)->ArgName("known")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same 50,000 records written into the year store: new products (barcodes
// the store lacks), or the store's own products found by their barcodes with
// a changed stock. Each iteration on a fresh copy, made off the clock.
void BM_YazYilDeposu(benchmark::State &state)
{
    const bool bilinen = state.range(0) != 0;
    if (!QFile::exists(yilDeposu())) {
        state.SkipWithError("no year store: run bench_store first");
        return;
    }
    const ExcelSayfasi s = sayfa(7, bilinen ? 8690000000001LL : 8691000000000LL);
    for (auto _ : state) {
        state.PauseTiming();
        Depo d(yilDeposu());
        ExcelUrunAktarimi a(*d.veri);
        a.yukle(s, false);
        state.ResumeTiming();
        const auto sonuc = a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
        benchmark::DoNotOptimize(sonuc.yeni);
        if (sonuc.yeni + sonuc.guncellenen != Kayit)
            state.SkipWithError("records were not written");
        state.PauseTiming();
        a.bosalt();
        d.veri.reset();
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_YazYilDeposu)->Arg(0)->Arg(1)->ArgName("known")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void kontrol(int rc, sqlite3 *db, const char *ne)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(ne) + ": " + sqlite3_errmsg(db));
}

struct Ifade
{
    Ifade(sqlite3 *db, const char *sql) : m_db(db) { kontrol(sqlite3_prepare_v2(db, sql, -1, &m_ifade, nullptr), db, sql); }
    ~Ifade() { sqlite3_finalize(m_ifade); }
    Ifade &metin(int i, const QByteArray &v)
    {
        sqlite3_bind_text(m_ifade, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Ifade &sayi(int i, sqlite3_int64 v)
    {
        sqlite3_bind_int64(m_ifade, i, v);
        return *this;
    }
    bool adim()
    {
        const int rc = sqlite3_step(m_ifade);
        kontrol(rc, m_db, "step");
        return rc == SQLITE_ROW;
    }
    void bitir() { sqlite3_reset(m_ifade); }
    sqlite3 *m_db;
    sqlite3_stmt *m_ifade = nullptr;
};

void calistir(sqlite3 *db, const QString &sql)
{
    kontrol(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db, "exec");
}

// The same 50,000 records written into a copy of the year store by plain
// sqlite3 calls, statements prepared once, in one transaction: each record
// found by its barcode, inserted or updated, with its movement. With
// `tetik` 0 the name search table is brought up to date in one statement
// before the commit and the page cache holds the transaction (the plan the
// program follows), with 1 its triggers keep it row by row in the
// connection's usual cache (the plan before).
void BM_YazHamYilDeposu(benchmark::State &state)
{
    const bool bilinen = state.range(0) != 0;
    const bool tetik = state.range(1) != 0;
    if (!QFile::exists(yilDeposu())) {
        state.SkipWithError("no year store: run bench_store first");
        return;
    }
    const qint64 ilkBarkod = bilinen ? 8690000000001LL : 8691000000000LL;
    QList<QByteArray> adlar, barkodlar;
    for (int i = 0; i < Kayit; ++i) {
        adlar.append(QStringLiteral("Ürün %1").arg(i).toUtf8());
        barkodlar.append(QByteArray::number(ilkBarkod + i));
    }
    const QString tablo = Schema::nameSearchTable();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString dosya = kopyala(yilDeposu(), dir);
        sqlite3 *db = nullptr;
        kontrol(sqlite3_open_v2(dosya.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db, "open");
        TurkishFold::registerWithSqlite(db);
        AdAramasi::registerWithSqlite(db);
        calistir(db, QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL"));
        QStringList tetikler;
        state.ResumeTiming();
        calistir(db, QStringLiteral("BEGIN IMMEDIATE"));
        if (!tetik) {
            calistir(db, QStringLiteral("PRAGMA cache_size = -262144"));
            Ifade t(db, "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name IN (?, ?)");
            t.metin(1, (tablo + QStringLiteral("_ekle")).toUtf8()).metin(2, (tablo + QStringLiteral("_degis")).toUtf8());
            while (t.adim())
                tetikler.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(t.m_ifade, 0))));
            t.bitir();
            calistir(db, QStringLiteral("DROP TRIGGER %1_ekle; DROP TRIGGER %1_degis").arg(tablo));
        }
        QList<sqlite3_int64> eklenen, degisen;
        {
            Ifade bul(db, "SELECT UrunNo, StoktakiBirimMiktari, BirimSatisFiyati, UrunAdi FROM Urunler "
                          "WHERE SeriNumarasi = ? ORDER BY UrunNo");
            Ifade ekle(db, "INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimAlisFiyati, BirimSatisFiyati, "
                           "StoktakiBirimMiktari, KategoriNo, GrupAdi) VALUES (?, ?, ?, ?, ?, 1, 'GENEL')");
            Ifade guncelle(db, "UPDATE Urunler SET UrunAdi = ?, BirimAlisFiyati = ?, BirimSatisFiyati = ?, "
                               "StoktakiBirimMiktari = ? WHERE UrunNo = ?");
            Ifade hareket(db, "INSERT INTO UrunHareketleri (Tarih, UrunAdi, UrunNo, Giris, Cikis, Bakiye, Ekleyen, "
                              "Saat, AlisFiyati, SatisFiyati) SELECT '2026-12-15 00:00:00', UrunAdi, UrunNo, ?, ?, "
                              "StoktakiBirimMiktari, 'K', '1899-12-30 10:00:00', BirimAlisFiyati, BirimSatisFiyati "
                              "FROM Urunler WHERE UrunNo = ?");
            constexpr sqlite3_int64 Alis = 125000, Satis = 199000, Stok = 70000;
            for (int i = 0; i < Kayit; ++i) {
                bul.metin(1, barkodlar.at(i));
                sqlite3_int64 no = 0, eskiStok = 0;
                if (bul.adim()) {
                    no = sqlite3_column_int64(bul.m_ifade, 0);
                    eskiStok = sqlite3_column_int64(bul.m_ifade, 1);
                    const bool adAyni = adlar.at(i) == reinterpret_cast<const char *>(sqlite3_column_text(bul.m_ifade, 3));
                    bul.bitir();
                    guncelle.metin(1, adlar.at(i)).sayi(2, Alis).sayi(3, Satis).sayi(4, Stok).sayi(5, no).adim();
                    guncelle.bitir();
                    if (!adAyni)
                        degisen.append(no);
                } else {
                    bul.bitir();
                    ekle.metin(1, adlar.at(i)).metin(2, barkodlar.at(i)).sayi(3, Alis).sayi(4, Satis).sayi(5, Stok).adim();
                    ekle.bitir();
                    no = sqlite3_last_insert_rowid(db);
                    eklenen.append(no);
                }
                if (Stok != eskiStok) {
                    hareket.sayi(1, Stok > eskiStok ? Stok - eskiStok : 0).sayi(2, Stok < eskiStok ? eskiStok - Stok : 0)
                        .sayi(3, no)
                        .adim();
                    hareket.bitir();
                }
            }
        }
        if (!tetik) {
            auto dizi = [](const QList<sqlite3_int64> &l) {
                QByteArray s = "[";
                for (sqlite3_int64 no : l)
                    s += QByteArray::number(no) + ',';
                if (s.endsWith(','))
                    s.chop(1);
                return s + ']';
            };
            Ifade sil(db, QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT value FROM json_each(?))")
                              .arg(tablo)
                              .toUtf8()
                              .constData());
            sil.metin(1, dizi(degisen)).adim();
            sil.bitir();
            Ifade yaz(db, QStringLiteral("INSERT INTO %1 (rowid, ad) SELECT UrunNo, trkatla(UrunAdi) FROM Urunler "
                                         "WHERE UrunNo IN (SELECT value FROM json_each(?)) AND UrunAdi IS NOT NULL")
                              .arg(tablo)
                              .toUtf8()
                              .constData());
            yaz.metin(1, dizi(eklenen + degisen)).adim();
            yaz.bitir();
            for (const QString &t : tetikler)
                calistir(db, t);
            calistir(db, QStringLiteral("PRAGMA cache_size = -2000"));
        }
        calistir(db, QStringLiteral("COMMIT"));
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_YazHamYilDeposu)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"known", "triggers"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The moments of an import's transaction on SQLite, read from the engine's
// own trace of the connection: the lock is the store's from the end of
// BEGIN IMMEDIATE to the end of COMMIT.
struct KilitIzi
{
    using Saat = std::chrono::steady_clock;
    std::atomic<bool> tutuyor = false;
    bool yaziyor = false;
    Saat::time_point alindi, aramaBasi, aramaSonu, yazimBasi, commitBasi, birakildi;

    static bool basliyor(const char *sql, const char *bas) { return sql && std::strncmp(sql, bas, std::strlen(bas)) == 0; }

    static int izle(unsigned tur, void *baglam, void *ifade, void *metin)
    {
        KilitIzi &k = *static_cast<KilitIzi *>(baglam);
        const Saat::time_point simdi = Saat::now();
        if (tur == SQLITE_TRACE_PROFILE) {
            const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(ifade));
            if (basliyor(sql, "BEGIN")) {
                k.alindi = simdi;
                k.yaziyor = false;
                k.tutuyor = true;
            } else if (basliyor(sql, "COMMIT") || (basliyor(sql, "ROLLBACK") && !basliyor(sql, "ROLLBACK TO"))) {
                k.birakildi = simdi;
                k.tutuyor = false;
            } else if (k.tutuyor && basliyor(sql, "SELECT x.sira")) {
                k.aramaSonu = simdi;
            }
        } else if (tur == SQLITE_TRACE_STMT && k.tutuyor) {
            // The text as prepared; a trigger's statements come as a comment.
            const char *sql = static_cast<const char *>(metin);
            if (basliyor(sql, "SELECT x.sira")) {
                k.aramaBasi = simdi;
            } else if (basliyor(sql, "COMMIT")) {
                k.commitBasi = simdi;
            } else if (!k.yaziyor && !basliyor(sql, "SELECT") && !basliyor(sql, "--")) {
                // The first statement of the pass's write (its page cache
                // and the search table's triggers set aside first).
                k.yazimBasi = simdi;
                k.yaziyor = true;
            }
        }
        return 0;
    }
};

double saniye(KilitIzi::Saat::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// An import of 50,000 records into a copy of the year store that serves as
// the store of a folder (the store's place a folder: the products in its
// veritabani.mdb, the till's own tables in its local file), journalled as in
// a network folder (`journal:0`, the rollback journal) or on a local disk
// (`journal:1`, write-ahead); new products, or the store's own found by
// their barcodes with a changed stock and name. On SQLite the import checks
// its records, looks their products up and builds its statements' values
// inside its transaction, and no other till writes while it holds the lock.
// Counters per import:
//   hold_s              from the lock taken to the end of the commit
//   before_write_s      of that, up to the import's first write
//   lookup_s            of that, the barcodes' look-up statement, its rows read
//   commit_s            the commit itself
//   other_till_wait_s   how long a second connection (another till's sale,
//                       with the till's 10 s wait) that asks for the write
//                       lock just after the import took it waits
//   other_till_refused  1 when that connection was refused after its 10 s
//   load1               the machine's load average at the start
// Run with --benchmark_repetitions=N: each repetition is one import, on a
// fresh copy made off the clock.
void BM_KlasorKilidi(benchmark::State &state)
{
    const bool bilinen = state.range(0) != 0;
    const bool onceYazim = state.range(1) != 0;
    if (!QFile::exists(yilDeposu())) {
        state.SkipWithError("no year store: run bench_store first");
        return;
    }
    const ExcelSayfasi s = sayfa(7, bilinen ? 8690000000001LL : 8691000000000LL);
    double tutma = 0, yazimdanOnce = 0, arama = 0, kayit = 0, bekleme = 0, reddedilen = 0, yuk = 0;
    for (auto _ : state) {
        state.PauseTiming();
        double yukler[1] = {0};
        if (getloadavg(yukler, 1) == 1)
            yuk += yukler[0];
        Depo d;
        QTemporaryDir klasor;
        kopyala(yilDeposu(), klasor);
        if (!d.veri->uzakVeritabaniBagla(klasor.path()).basarili) {
            state.SkipWithError("the folder's store was not opened");
            return;
        }
        sqlite3 *db = *static_cast<sqlite3 *const *>(d.veri->baglanti.database().driver()->handle().constData());
        if (!onceYazim)
            kontrol(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), db, "journal");
        if (d.veri->baglanti.journalMode() != (onceYazim ? QLatin1String("wal") : QLatin1String("delete"))) {
            state.SkipWithError("the journal was not set");
            return;
        }
        KilitIzi iz;
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &KilitIzi::izle, &iz);
        sqlite3 *kasa = nullptr;
        kontrol(sqlite3_open_v2(klasor.filePath(QStringLiteral("veritabani.mdb")).toUtf8().constData(), &kasa,
                                SQLITE_OPEN_READWRITE, nullptr),
                kasa, "open");
        sqlite3_busy_timeout(kasa, 10000);
        std::atomic<bool> bitti = false;
        int kasaSonucu = SQLITE_OK;
        KilitIzi::Saat::duration kasaBekledi{};
        std::thread digerKasa([&] {
            while (!iz.tutuyor && !bitti)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (bitti)
                return;
            const auto once = KilitIzi::Saat::now();
            kasaSonucu = sqlite3_exec(kasa, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            kasaBekledi = KilitIzi::Saat::now() - once;
            if (kasaSonucu == SQLITE_OK)
                sqlite3_exec(kasa, "ROLLBACK", nullptr, nullptr, nullptr);
        });
        ExcelUrunAktarimi a(*d.veri);
        a.yukle(s, false);
        state.ResumeTiming();
        const auto sonuc = a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
        state.PauseTiming();
        bitti = true;
        digerKasa.join();
        sqlite3_close(kasa);
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        if (sonuc.yeni + sonuc.guncellenen != Kayit || (bilinen ? sonuc.guncellenen : sonuc.yeni) != Kayit) {
            state.SkipWithError("records were not written as expected");
            return;
        }
        tutma += saniye(iz.birakildi - iz.alindi);
        yazimdanOnce += saniye(iz.yazimBasi - iz.alindi);
        arama += saniye(iz.aramaSonu - iz.aramaBasi);
        kayit += saniye(iz.birakildi - iz.commitBasi);
        bekleme += saniye(kasaBekledi);
        reddedilen += kasaSonucu == SQLITE_BUSY ? 1 : 0;
        a.bosalt();
        d.veri.reset();
        state.ResumeTiming();
    }
    const auto ortalama = benchmark::Counter::kAvgIterations;
    state.counters["hold_s"] = benchmark::Counter(tutma, ortalama);
    state.counters["before_write_s"] = benchmark::Counter(yazimdanOnce, ortalama);
    state.counters["lookup_s"] = benchmark::Counter(arama, ortalama);
    state.counters["commit_s"] = benchmark::Counter(kayit, ortalama);
    state.counters["other_till_wait_s"] = benchmark::Counter(bekleme, ortalama);
    state.counters["other_till_refused"] = benchmark::Counter(reddedilen, ortalama);
    state.counters["load1"] = benchmark::Counter(yuk, ortalama);
}
BENCHMARK(BM_KlasorKilidi)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"known", "journal"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_YukleEtiketli(benchmark::State &state)
{
    Depo d;
    ExcelUrunAktarimi a(*d.veri);
    a.yukle(sayfa(5), false);
    a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
    const ExcelSayfasi s = sayfa(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.yukle(s, true));
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_YukleEtiketli)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OkuXlsx(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray yol = dir.filePath(QStringLiteral("b.xlsx")).toUtf8();
    lxw_workbook *wb = workbook_new(yol.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sayfa1");
    worksheet_write_string(ws, 0, 0, "Ürün Adı", nullptr);
    for (int i = 1; i <= Kayit; ++i) {
        worksheet_write_string(ws, i, 0, QStringLiteral("Ürün %1").arg(i).toUtf8().constData(), nullptr);
        worksheet_write_number(ws, i, 1, 8690000000000.0 + i, nullptr);
        worksheet_write_number(ws, i, 2, 12.5, nullptr);
        worksheet_write_number(ws, i, 3, 19.9, nullptr);
        worksheet_write_number(ws, i, 4, 5, nullptr);
    }
    workbook_close(wb);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExcelOkuyucu::oku(QString::fromUtf8(yol), QStringLiteral("Sayfa1")));
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OkuXlsx)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The 200,000 records an import takes, as LibreOffice saves them (every text
// shared, every cell with its reference), read whole; `peak_MiB` is what the
// process grew by at most while it read.
void BM_OkuLibreOffice(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("liste.xlsx"));
    if (!XlsxFixture::libreOfficeListesi(yol, 200000))
        throw std::runtime_error("the workbook was not written");
    qint64 tepe = 0;
    for (auto _ : state) {
        ExcelOkuyucu::bellegiBirak();
        SurecBellegi::tepeyiSifirla();
        const qint64 once = SurecBellegi::simdi();
        benchmark::DoNotOptimize(ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")));
        tepe = qMax(tepe, SurecBellegi::tepe() - once);
    }
    state.counters["records/s"] = benchmark::Counter(200000.0 * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = double(tepe >> 20);
}
BENCHMARK(BM_OkuLibreOffice)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A package whose one part unpacks to `mb` megabytes of one repeated text.
void BM_Reddet(benchmark::State &state)
{
    const int mb = int(state.range(0));
    QTemporaryDir dir;
    const QByteArray yol = dir.filePath(QStringLiteral("bomba.xlsx")).toUtf8();
    zipFile z = zipOpen64(yol.constData(), APPEND_STATUS_CREATE);
    zip_fileinfo bilgi = {};
    auto parca = [&](const char *ad, const QByteArray &icerik) {
        zipOpenNewFileInZip64(z, ad, &bilgi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1);
        zipWriteInFileInZip(z, icerik.constData(), unsigned(icerik.size()));
        zipCloseFileInZip(z);
    };
    parca("xl/workbook.xml", R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                             R"(<sheets><sheet name="Sayfa1" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    parca("xl/_rels/workbook.xml.rels",
          R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>)"
          R"(<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>)");
    parca("xl/worksheets/sheet1.xml", "<worksheet/>");
    zipOpenNewFileInZip64(z, "xl/sharedStrings.xml", &bilgi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 1);
    const QByteArray si = "<si><t>" + QByteArray(1000, 'a') + "</t></si>";
    zipWriteInFileInZip(z, "<sst>", 5);
    for (int i = 0; i < mb * 1024; ++i)
        zipWriteInFileInZip(z, si.constData(), unsigned(si.size()));
    zipWriteInFileInZip(z, "</sst>", 6);
    zipCloseFileInZip(z);
    zipClose(z, nullptr);
    for (auto _ : state) {
        try {
            ExcelOkuyucu::oku(QString::fromUtf8(yol), QStringLiteral("Sayfa1"));
            state.SkipWithError("not refused");
        } catch (const VeldHata &) {
        }
    }
}
BENCHMARK(BM_Reddet)->Arg(200)->Arg(500)->ArgName("MB")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
