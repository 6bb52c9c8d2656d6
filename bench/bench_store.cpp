// How the store layer performs on a busy shop's store, each figure beside the
// same work done directly on SQLite in the same run.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_store
//
// The large store (200,000 products, 5,000 customers, 300,000 receipts with
// 1,500,000 sold lines and stock movements) is made once under
// $VELD_BENCH_DIR (default /tmp/veldkas-bench) and reused by later runs.

#include "platform/store/AdDizinleri.h"
#include "dashboard/TukenecekUrunler.h"
#include "platform/store/AdAramasi.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "products/UrunListesi.h"
#include "sales/SatisKaydedici.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Sepet.h"
#include "platform/store/Gorunum.h"
#include "platform/store/TurkishFold.h"
#include "platform/store/VeriModulu.h"
#include "platform/store/Schema.h"

#include "BenchOrtak.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Products = 200000;
constexpr int Customers = 5000;
constexpr int Receipts = 300000;
constexpr int LinesPerReceipt = 5;
constexpr int Days = 730;
const QDate FirstDay(2025, 1, 1);

QString barcodeOf(int product)
{
    return QStringLiteral("869%1").arg(product, 10, 10, QLatin1Char('0'));
}

QDate dayOfReceipt(int receipt)
{
    return FirstDay.addDays(qint64(receipt) * Days / Receipts);
}

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

sqlite3 *openDirect(const QString &file)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db, "open");
    TurkishFold::registerWithSqlite(db);
    AdAramasi::registerWithSqlite(db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    return db;
}

struct Statement
{
    Statement(sqlite3 *db, const char *sql) : m_db(db) { check(sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr), db, sql); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement &text(int i, const QString &v)
    {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &integer(int i, std::int64_t v) { sqlite3_bind_int64(m_stmt, i, v); return *this; }
    void run()
    {
        check(sqlite3_step(m_stmt), m_db, "step");
        sqlite3_reset(m_stmt);
    }
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

QString date(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

void fillLargeStore(const QString &file)
{
    sqlite3 *db = openDirect(file);
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    std::uint64_t rnd = 42;
    {
        Statement p(db, "INSERT INTO Urunler (UrunAdi, KategoriNo, UreticiNo, SeriNumarasi, StoktakiBirimMiktari, "
                        "BirimAlisFiyati, BirimSatisFiyati, GrupAdi, HIZLIBUTON_NO, BirimSatisFiyati2, \"LIMIT\") "
                        "VALUES (?, 1, 0, ?, ?, ?, ?, 'GENEL', ?, ?, 0)");
        for (int i = 1; i <= Products; ++i) {
            const std::int64_t price = std::int64_t(nextRandom(rnd) % 50000 + 100) * 100;
            p.text(1, QStringLiteral("ÜRÜN %1 ŞEKER İÇECEK").arg(i)).text(2, barcodeOf(i))
                .integer(3, std::int64_t(nextRandom(rnd) % 500) * 10000).integer(4, price * 7 / 10).integer(5, price)
                .integer(7, price);
            if (i <= 448)
                p.text(6, QString::number(i + 1));
            else
                sqlite3_bind_null(p.m_stmt, 6);
            p.run();
        }
    }
    {
        Statement c(db, "INSERT INTO Musteriler (AdiSoyadi, BabaAdi, TelefonNumarasi, ToplamBorc, MusteriTipi) VALUES (?, '0', ?, ?, 'Şahıs')");
        for (int i = 1; i <= Customers; ++i)
            c.text(1, QStringLiteral("MÜŞTERİ %1 YILMAZ").arg(i)).text(2, QStringLiteral("05%1").arg(i, 9, 10, QLatin1Char('0')))
                .integer(3, std::int64_t(nextRandom(rnd) % 100000) * 100).run();
    }
    Statement sale(db, "INSERT INTO Satislar (MusteriNo, SatisTarihi, ToplamTutar, MusteriAdi, Kazanc, AlisFiyati, SatisSaati, "
                       "KullaniciAdi, KullaniciTipi, SatisTipi, deger, SatisNo) VALUES (?, ?, ?, '', 0, ?, '12:00', 'YÖNETİCİ', 'Yönetici', ?, ?, ?)");
    Statement line(db, "INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, BirimAlisFiyati, "
                       "BirimSatisFiyati, SatisTarihi, MusteriNo, MusteriAdi, barkod, deger) VALUES (?, ?, ?, 10000, ?, ?, ?, ?, ?, 'Müşteri', ?, ?)");
    Statement move(db, "INSERT INTO UrunHareketleri (Tarih, UrunAdi, UrunNo, Giris, Cikis, Bakiye, Ekleyen, Saat, AlisFiyati, SatisFiyati) "
                       "VALUES (?, ?, ?, 0, 10000, ?, 'YÖNETİCİ', '1899-12-30 12:00:00', ?, ?)");
    Statement pay(db, "INSERT INTO satisHareketleri (borc, kart, nakit, satisNo, tarih, indirim, paraUstu, alinanPara, KullaniciTuru, "
                      "KullaniciAdi, DetayliTarih, deger, internet) VALUES (?, 0, ?, ?, ?, 0, 0, 0, 'Yönetici', 'YÖNETİCİ', '1899-12-30 12:00:00', ?, 0)");
    for (int r = 0; r < Receipts; ++r) {
        const int number = 7000001 + r;
        const QString day = date(dayOfReceipt(r));
        const bool open = r >= Receipts - 400;
        const bool credit = nextRandom(rnd) % 10 == 0;
        const int customer = credit ? int(nextRandom(rnd) % Customers) + 1 : 0;
        std::int64_t total = 0;
        for (int l = 0; l < LinesPerReceipt; ++l) {
            const int product = int(nextRandom(rnd) % Products) + 1;
            const std::int64_t price = std::int64_t(product % 5000 + 100) * 100;
            total += price;
            const QString name = QStringLiteral("ÜRÜN %1 ŞEKER İÇECEK").arg(product);
            line.integer(1, number).integer(2, product).text(3, name).integer(4, price).integer(5, price * 7 / 10)
                .integer(6, price).text(7, day).integer(8, customer).text(9, barcodeOf(product)).integer(10, open ? 1 : 0).run();
            move.text(1, day).text(2, name).integer(3, product).integer(4, 1000000).integer(5, price * 7 / 10).integer(6, price).run();
        }
        sale.integer(1, customer).text(2, day).integer(3, total).integer(4, total * 7 / 10)
            .text(5, credit ? QStringLiteral("VERESIYE") : QStringLiteral("NAKIT")).integer(6, open ? 1 : 0).integer(7, number).run();
        pay.integer(1, credit ? total : 0).integer(2, credit ? 0 : total).text(3, QString::number(number)).text(4, day)
            .integer(5, open ? 1 : 0).run();
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

QString storeFile(const QString &name, bool large)
{
    const QString folder = benchDir() + QLatin1Char('/') + name;
    const QString file = folder + QStringLiteral("/veritabani.mdb");
    if (QFileInfo::exists(file))
        return file;
    QDir().mkpath(folder);
    QElapsedTimer timer;
    timer.start();
    std::fprintf(stderr, "Making the %s store in %s ...\n", qPrintable(name), qPrintable(folder));
    // Built beside and moved in at the end, so a stopped run leaves no half store.
    const QString work = folder + QStringLiteral("/yapim");
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    DeliveredStore::create(work);
    if (large)
        fillLargeStore(work + QStringLiteral("/veritabani.mdb"));
    QFile::rename(work + QStringLiteral("/veritabani.mdb"), file);
    QDir(work).removeRecursively();
    std::fprintf(stderr, "... done in %.1f s\n", timer.elapsed() / 1000.0);
    return file;
}

QString emptyStore() { static const QString f = storeFile(QStringLiteral("empty"), false); return f; }
QString largeStore() { static const QString f = storeFile(QStringLiteral("large"), true); return f; }

std::unique_ptr<VeriModulu> module;
std::unique_ptr<VeriModulu> oldModule; // the names' /before twins
sqlite3 *direct = nullptr;

VeriModulu &largeModule()
{
    if (!module)
        module = std::make_unique<VeriModulu>(largeStore());
    return *module;
}

sqlite3 *largeDirect()
{
    if (!direct)
        direct = openDirect(largeStore());
    return direct;
}

// Connections go before the application object does.
void closeLowStock();

void closeStores()
{
    closeLowStock();
    module.reset();
    oldModule.reset();
    if (direct)
        sqlite3_close(direct);
    direct = nullptr;
}

// --- opening -----------------------------------------------------------------

void OpenDataModule(benchmark::State &state, bool large)
{
    const QString file = large ? largeStore() : emptyStore();
    for (auto _ : state) {
        VeriModulu veri(file);
        benchmark::DoNotOptimize(&veri);
    }
}

// The same work without the layer: open the file and read the first page of
// every table that the data module opens.
void OpenDirect(benchmark::State &state, bool large)
{
    const QString file = large ? largeStore() : emptyStore();
    QStringList tables;
    for (const TableDef &t : Schema::tables())
        tables.append(t.name);
    for (auto _ : state) {
        sqlite3 *db = openDirect(file);
        for (const QString &t : std::as_const(tables)) {
            sqlite3_stmt *s = nullptr;
            const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1 LIMIT 100").arg(t).toUtf8();
            sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
            while (sqlite3_step(s) == SQLITE_ROW) {
            }
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
    }
}

// --- barcode -----------------------------------------------------------------

void BarcodeLookupView(benchmark::State &state)
{
    Gorunum &urunler = largeModule().tableUrunler;
    std::uint64_t rnd = 7;
    for (auto _ : state) {
        const QString code = barcodeOf(int(nextRandom(rnd) % Products) + 1);
        const QVariant found = urunler.lookup(QStringLiteral("SeriNumarasi"), code, QStringLiteral("UrunNo;UrunAdi;BirimSatisFiyati"));
        if (found.isNull())
            state.SkipWithError("barcode not found");
        benchmark::DoNotOptimize(found);
    }
}

// What the sales window does with a scanned code: filter the product view to it.
void BarcodeFilterView(benchmark::State &state)
{
    Gorunum &urunler = largeModule().tableUrunler;
    std::uint64_t rnd = 7;
    for (auto _ : state) {
        const QString code = barcodeOf(int(nextRandom(rnd) % Products) + 1);
        urunler.setFiltered(false);
        urunler.setFilter(QStringLiteral("[SeriNumarasi]='%1'").arg(code));
        urunler.setFiltered(true);
        const QString name = urunler.text(QStringLiteral("UrunAdi"));
        if (name.isEmpty())
            state.SkipWithError("barcode not found");
        benchmark::DoNotOptimize(name);
    }
    urunler.setFiltered(false);
}

void BarcodeDirect(benchmark::State &state)
{
    sqlite3 *db = largeDirect();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT UrunNo, UrunAdi, BirimSatisFiyati FROM Urunler WHERE SeriNumarasi = ?", -1, &s, nullptr);
    std::uint64_t rnd = 7;
    for (auto _ : state) {
        const QByteArray code = barcodeOf(int(nextRandom(rnd) % Products) + 1).toUtf8();
        sqlite3_bind_text(s, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_ROW)
            state.SkipWithError("barcode not found");
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 2));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// --- receipt number ----------------------------------------------------------

void ReceiptProbeView(benchmark::State &state)
{
    Gorunum &satislar = largeModule().tableSatislar;
    std::uint64_t rnd = 11;
    for (auto _ : state) {
        // Half the probes hit a used number, half a free one.
        const int number = 7000001 + int(nextRandom(rnd) % (Receipts * 2));
        const QVariant found = satislar.lookup(QStringLiteral("SatisNo"), QString::number(number), QStringLiteral("SatisNo"));
        benchmark::DoNotOptimize(found);
    }
}

void ReceiptProbeDirect(benchmark::State &state)
{
    sqlite3 *db = largeDirect();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT SatisNo FROM Satislar WHERE SatisNo = ?", -1, &s, nullptr);
    std::uint64_t rnd = 11;
    for (auto _ : state) {
        const int number = 7000001 + int(nextRandom(rnd) % (Receipts * 2));
        sqlite3_bind_int64(s, 1, number);
        const bool found = sqlite3_step(s) == SQLITE_ROW;
        benchmark::DoNotOptimize(found);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// --- date range --------------------------------------------------------------

QPair<QDate, QDate> rangeFor(std::uint64_t &rnd, int days)
{
    const QDate first = FirstDay.addDays(qint64(nextRandom(rnd) % (Days - days)));
    return {first, first.addDays(days - 1)};
}

QString rangeFilter(const QPair<QDate, QDate> &range)
{
    return QStringLiteral("([SatisTarihi]>='%1') and ([SatisTarihi]<='%2')")
        .arg(range.first.toString(QStringLiteral("dd.MM.yyyy")), range.second.toString(QStringLiteral("dd.MM.yyyy")));
}

void bindRange(sqlite3_stmt *s, const QPair<QDate, QDate> &range)
{
    const QByteArray from = date(range.first).toUtf8();
    const QByteArray to = date(range.second).toUtf8();
    sqlite3_bind_text(s, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, to.constData(), int(to.size()), SQLITE_TRANSIENT);
}

// The filter itself: switch the receipts to a date range, read the first
// receipt and the number of receipts.
void DateRangeFilterView(benchmark::State &state)
{
    const int days = int(state.range(0));
    Gorunum &satislar = largeModule().tableSatislar;
    std::uint64_t rnd = 13;
    for (auto _ : state) {
        satislar.setFiltered(false);
        satislar.setFilter(rangeFilter(rangeFor(rnd, days)));
        satislar.setFiltered(true);
        benchmark::DoNotOptimize(satislar.integer(QStringLiteral("SatisNo")));
        benchmark::DoNotOptimize(satislar.count());
    }
    satislar.setFiltered(false);
}

void DateRangeFilterDirect(benchmark::State &state)
{
    const int days = int(state.range(0));
    sqlite3 *db = largeDirect();
    sqlite3_stmt *count = nullptr;
    sqlite3_stmt *first = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Satislar WHERE SatisTarihi >= ? AND SatisTarihi <= ?", -1, &count, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM Satislar WHERE SatisTarihi >= ? AND SatisTarihi <= ? LIMIT 1", -1, &first, nullptr);
    std::uint64_t rnd = 13;
    for (auto _ : state) {
        const auto range = rangeFor(rnd, days);
        bindRange(first, range);
        bindRange(count, range);
        sqlite3_step(first);
        benchmark::DoNotOptimize(sqlite3_column_int64(first, 15));
        sqlite3_reset(first);
        sqlite3_step(count);
        benchmark::DoNotOptimize(sqlite3_column_int(count, 0));
        sqlite3_reset(count);
    }
    sqlite3_finalize(count);
    sqlite3_finalize(first);
}

// The cash summary's totals: walk every receipt of the range and add up what
// they took.
void DateRangeWalkView(benchmark::State &state)
{
    const int days = int(state.range(0));
    Gorunum &satislar = largeModule().tableSatislar;
    std::uint64_t rnd = 17;
    std::int64_t rows = 0;
    for (auto _ : state) {
        satislar.setFiltered(false);
        satislar.setFilter(rangeFilter(rangeFor(rnd, days)));
        satislar.setFiltered(true);
        Money total;
        for (; !satislar.eof(); satislar.next()) {
            total += satislar.money(QStringLiteral("ToplamTutar"));
            ++rows;
        }
        benchmark::DoNotOptimize(total);
    }
    satislar.setFiltered(false);
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// The same walk directly. A view holds whole rows, so every column of each
// row is read here as well (the /amount variant reads only the amount).
void DateRangeWalkDirect(benchmark::State &state, bool allColumns)
{
    const int days = int(state.range(0));
    sqlite3 *db = largeDirect();
    sqlite3_stmt *rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Satislar WHERE SatisTarihi >= ? AND SatisTarihi <= ?", -1, &rows, nullptr);
    const int columns = sqlite3_column_count(rows);
    std::uint64_t rnd = 17;
    for (auto _ : state) {
        bindRange(rows, rangeFor(rnd, days));
        std::int64_t total = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            if (allColumns) {
                for (int c = 0; c < columns; ++c) {
                    if (sqlite3_column_type(rows, c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(sqlite3_column_text(rows, c));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_int64(rows, c));
                }
            }
            total += sqlite3_column_int64(rows, 3);
        }
        sqlite3_reset(rows);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(rows);
}

// --- names -------------------------------------------------------------------
//
// Names are ordered by the Turkish alphabet. Each figure has a /before twin:
// the same work on a copy of the store whose name indexes are in the order
// of earlier versions (folded code points), with that order's comparison
// registered in place of the till's on the view's connections.

// The order the name indexes were written in before the alphabet's.
int codePointOrder(void *, int la, const void *a, int lb, const void *b)
{
    return TurkishFold::compareUtf8ByCodePoint(static_cast<const char *>(a), la, static_cast<const char *>(b), lb);
}

// The engine's own handle of a connection of the store layer.
sqlite3 *engineHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(handle.constData())
                                                                           : nullptr;
}

// A copy of the large store made once under `name`, `change` run on it
// through the store's own connection, so that the functions its triggers
// and indexes call are there as in the till.
QString largeStoreCopy(const QString &name, const std::function<void(sqlite3 *)> &change)
{
    const QString file = benchDir() + QLatin1Char('/') + name;
    if (QFileInfo::exists(file))
        return file;
    const QString source = largeStore();
    closeStores();
    const QString work = file + QStringLiteral(".yapim");
    // A run stopped half way leaves its copy's journal, which the engine
    // would play back into the new copy.
    for (const QString &f : {work, work + QStringLiteral("-journal"), work + QStringLiteral("-wal"), work + QStringLiteral("-shm")})
        QFile::remove(f);
    QFile::copy(source, work);
    {
        Baglanti b(QStringLiteral("bench-copy"));
        b.openFile(work);
        sqlite3 *db = engineHandle(b.database());
        if (!db)
            throw std::runtime_error("no engine handle");
        change(db);
    }
    QFile::rename(work, file);
    return file;
}

// A copy of the large store made once under `name`, `change` run on it
// with the old order's comparison registered in place of the alphabet's:
// its name indexes are then written in that order.
QString oldOrderCopy(const QString &name, const std::function<void(sqlite3 *)> &change)
{
    return largeStoreCopy(name, [&](sqlite3 *db) {
        sqlite3_create_collation(db, "trfold", SQLITE_UTF8, nullptr, codePointOrder);
        change(db);
    });
}

// The large store with its name indexes in that order.
QString oldOrderStore()
{
    return oldOrderCopy(QStringLiteral("large-old-order.mdb"), [](sqlite3 *db) {
        check(sqlite3_exec(db, "REINDEX trfold", nullptr, nullptr, nullptr), db, "REINDEX");
    });
}

// A data module as the till had it before: opened on a copy of the old-order
// store (the views write to their store), comparing in the old order.
VeriModulu &oldOrderModule()
{
    if (!oldModule) {
        const QString source = oldOrderStore();
        closeStores();
        const QString copy = benchDir() + QStringLiteral("/large-old-order-view.mdb");
        for (const QString &f : {copy, copy + QStringLiteral("-wal"), copy + QStringLiteral("-shm")})
            QFile::remove(f);
        QFile::copy(source, copy);
        oldModule = std::make_unique<VeriModulu>(copy);
        // Its connections are the only ones open now.
        for (const QString &name : QSqlDatabase::connectionNames()) {
            if (sqlite3 *db = engineHandle(QSqlDatabase::database(name, false)))
                sqlite3_create_collation(db, "trfold", SQLITE_UTF8, nullptr, codePointOrder);
        }
    }
    return *oldModule;
}

VeriModulu &namesModule(bool before)
{
    if (before)
        return oldOrderModule();
    oldModule.reset();
    return largeModule();
}

// A product found by its name typed in another case, as the stock windows
// look one up: the name index compared by the store's collation.
void NameLookupView(benchmark::State &state, bool before)
{
    Gorunum &urunler = namesModule(before).tableUrunler;
    std::uint64_t rnd = 11;
    for (auto _ : state) {
        const QString name = QStringLiteral("ürün %1 şeker içecek").arg(int(nextRandom(rnd) % Products) + 1);
        const QVariant found = urunler.lookup(QStringLiteral("UrunAdi"), name, QStringLiteral("UrunNo;BirimSatisFiyati"));
        if (found.isNull())
            state.SkipWithError("name not found");
        benchmark::DoNotOptimize(found);
    }
}

// A picker opened on a table sorted by name: a new view and its first page.
void PickerFirstPage(benchmark::State &state, const char *table, const char *sort, bool before)
{
    VeriModulu &veri = namesModule(before);
    for (auto _ : state) {
        Gorunum view(veri.baglanti, QString::fromLatin1(table));
        view.open();
        view.setSort(QString::fromLatin1(sort));
        const QList<QVariantList> page = view.rows(0, 40);
        if (page.size() != 40)
            throw std::runtime_error("short page");
        benchmark::DoNotOptimize(page);
    }
}

// The generated names all begin alike ("ÜRÜN 1…", "MÜŞTERİ 1…"), which both
// orders sort the same. A shop's names begin with any letter: here every
// name column gets "VİŞNE " before half its names and "ÜZÜM " before the
// other half (V before Ü by code point, Ü before V in the alphabet), written
// in the old order. Made once.
QString oldOrderShopStore()
{
    return oldOrderCopy(QStringLiteral("large-old-order-shop.mdb"), [](sqlite3 *db) {
        QList<QPair<QByteArray, QByteArray>> columns;
        {
            Statement q(db, "SELECT DISTINCT m.name, ii.name FROM sqlite_master m, pragma_index_list(m.name) il, "
                            "pragma_index_xinfo(il.name) ii WHERE m.type = 'table' AND ii.seqno = 0 AND ii.key = 1 "
                            "AND ii.coll = 'trfold' AND ii.name IS NOT NULL");
            while (sqlite3_step(q.m_stmt) == SQLITE_ROW)
                columns.append(qMakePair(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q.m_stmt, 0))),
                                         QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q.m_stmt, 1)))));
        }
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto &[table, column] : std::as_const(columns)) {
            const QByteArray sql = "UPDATE \"" + table + "\" SET \"" + column + "\" = CASE WHEN rowid % 2 = 0 THEN 'VİŞNE ' "
                                   "ELSE 'ÜZÜM ' END || \"" + column + "\" WHERE \"" + column + "\" <> ''";
            check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, sql.constData());
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
}

// The check at start: every name index read in its own order; with
// `rebuild`, on a copy of a shop's store whose indexes are in the old order,
// so that each one found out of order is rebuilt (once in a store's life).
void NameIndexesAtStart(benchmark::State &state, bool rebuild)
{
    const QString source = rebuild ? oldOrderShopStore() : largeStore();
    closeStores();
    const QString file = benchDir() + QStringLiteral("/large-check.mdb");
    qsizetype rebuilt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        QFile::copy(source, file);
        {
            Baglanti b(QStringLiteral("bench-check"));
            b.openFile(file);
            state.ResumeTiming();
            rebuilt = AdDizinleri::denetleVeOnar(b).dizinler.size();
            state.PauseTiming();
        }
        for (const QString &f : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
            QFile::remove(f);
        state.ResumeTiming();
    }
    state.counters["indexes_rebuilt"] = double(rebuilt);
}

// The first open of a store in a run, as at the till's start: nothing beside
// the store (a clean stop); a damage mark beside a sound store (the file
// alone checked by the engine, then the mark lifted); a write-ahead log a run
// that did not end left beside it (the store checked with its log before
// anything can fold the log in); a hot rollback journal so left (the store
// and journal copied to the temporary folder and checked there). Each on its
// own copy of the year's store, since a run checks a file once.
void FirstOpenBesideWhatARunLeft(benchmark::State &state)
{
    const int left = int(state.range(0));
    const QString source = largeStore();
    closeStores();
    static int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = benchDir() + QStringLiteral("/first-open-%1").arg(++n);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/veritabani.mdb");
        QFile::copy(source, file);
        if (left == 1) {
            QFile mark(file + QStringLiteral(".bozuk"));
            mark.open(QIODevice::WriteOnly);
        } else if (left == 2) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; UPDATE Sayaclar SET Deger = Deger + 1", nullptr, nullptr, nullptr),
                  db, "log left");
            sqlite3_close(db);
        } else if (left == 3) {
            // A store in rollback mode (a network folder's) whose till died
            // in the middle of a change that had already written pages into
            // the file: its journal is hot.
            sqlite3 *db = nullptr;
            sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            check(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), db, "rollback mode");
            sqlite3_close(db);
            if (const pid_t child = fork(); child == 0) {
                sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
                sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; UPDATE Sayaclar SET Deger = Deger + 1; "
                                 "UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari + 1 WHERE UrunNo <= 2000",
                             nullptr, nullptr, nullptr);
                _exit(0);
            } else {
                waitpid(child, nullptr, 0);
            }
        }
        state.ResumeTiming();
        {
            Baglanti b(QStringLiteral("bench-first-open"));
            b.openFile(file, Baglanti::Journal::Kept);
        }
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["store_MiB"] = double(QFileInfo(source).size()) / (1 << 20);
}

// --- a sale as the window runs it, and what it waits for after ---------------

constexpr int SaleLines = 20;

// The cart of a 20-line sale, written off the clock in one transaction. Its
// commit is not made durable, so that `strace -c` over a fixed number of
// sales counts the sales' own fdatasync calls and no others.
void fillCart(sqlite3 *db, std::uint64_t &rnd)
{
    check(sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), db, "begin");
    static Statement *line = nullptr;
    if (!line || line->m_db != db)
        line = new Statement(db, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                                 "BirimSatisFiyati, UrunSatisTutari, AlisFiyati) VALUES (?7, ?1, ?2, ?3, 1, ?4, ?5, ?6)");
    // The lines carry the pending number, as the scans wrote it.
    std::int64_t pending = 7000001;
    {
        Statement next(db, "SELECT Deger + 1 FROM Sayaclar WHERE Ad = 'SatisNo'");
        if (sqlite3_step(next.m_stmt) == SQLITE_ROW)
            pending = sqlite3_column_int64(next.m_stmt, 0);
    }
    for (int l = 0; l < SaleLines; ++l) {
        const int product = int(nextRandom(rnd) % Products) + 1;
        line->integer(7, pending).integer(1, product).text(2, QStringLiteral("ÜRÜN %1 ŞEKER İÇECEK").arg(product)).text(3, barcodeOf(product))
            .integer(4, 1000000).integer(5, 1000000).integer(6, 700000).run();
    }
    check(sqlite3_exec(db, "COMMIT; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), db, "commit");
}

// "NAKİT" on a 20-line cart, windowless, as the sales window runs it: the
// number, the sale stored with its cart emptied, the cart emptied again by the
// screen's reset, the low-stock check, the next pending number.
void SaleWindowPath(benchmark::State &state)
{
    VeriModulu &veri = largeModule();
    Baglanti &is = veri.baglanti;
    Baglanti &terminal = veri.baglanti2;
    // The scans write the cart through the till's own engine connection, the
    // one the sale then runs on; a second connection's writes would empty
    // that connection's page cache before every sale.
    const QVariant handle = terminal.database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("not an SQLite connection");
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    std::uint64_t rnd = 7;
    for (auto _ : state) {
        state.PauseTiming();
        fillCart(db, rnd);
        state.ResumeTiming();
        SatisKaydedici kaydedici(is, terminal);
        kaydedici.yarimKalaniTamamla();
        const qint64 numara = *SatisNoAtayici(is).siradaki().numara;
        Sepet sepet(terminal);
        sepet.yenile();
        sepet.satisNoVer(numara);
        SatisGirdisi g;
        g.odeme.satisNo = numara;
        g.odeme.tur = OdemeTuru::Nakit;
        g.satirlar = kaydedici.sepetiOku();
        for (const SepetSatiri &l : std::as_const(g.satirlar))
            g.toplam += l.UrunSatisTutari;
        g.kullaniciAdi = QStringLiteral("YÖNETİCİ");
        g.kullaniciTipi = QStringLiteral("Yönetici");
        g.zaman = QDateTime::currentDateTime();
        kaydedici.kaydet(g);
        sepet.bosalt();
        benchmark::DoNotOptimize(TukenecekUrunler::varMi(is, TukenecekUrunler::Limit::Var));
        benchmark::DoNotOptimize(SatisNoAtayici(is).bekleyen(sepet));
    }
    state.counters["low_stock"] = double(TukenecekUrunler::say(is, TukenecekUrunler::Limit::Var));
}

// The same sale as a careful programmer writes it straight on SQLite: the
// cart read, then one transaction with one statement per table (the stock of
// all lines in one UPDATE … FROM, the lines and the movements as multi-row
// inserts), the number counter and the emptied cart; every statement
// prepared once.
void SaleRaw(benchmark::State &state)
{
    sqlite3 *db = largeDirect();
    std::uint64_t rnd = 11;
    QString values;
    for (int i = 0; i < SaleLines; ++i)
        values += i ? QStringLiteral(",(?,?)") : QStringLiteral("(?,?)");
    auto rows = [](int columns) {
        QString one = QStringLiteral("(") + QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        return QStringList(SaleLines, one).join(QLatin1Char(','));
    };
    Statement cart(db, "SELECT UrunNo, UrunAdi, barkod, BirimAdedi, BirimSatisFiyati, UrunSatisTutari, AlisFiyati "
                       "FROM GeciciSatilanUrunler ORDER BY UrunSatisNo");
    Statement next(db, "SELECT Deger + 1 FROM Sayaclar WHERE Ad = 'SatisNo'");
    Statement used(db, "SELECT 1 FROM Satislar WHERE SatisNo = ?");
    Statement sale(db, "INSERT INTO Satislar (SatisNo, SatisTarihi, SatisSaati, ToplamTutar, AlisFiyati, Kazanc, "
                       "MusteriAdi, MusteriNo, SatisTipi, KullaniciTipi, KullaniciAdi) VALUES (?, ?, ?, ?, ?, 0, '', 0, "
                       "'NAKIT', 'Yönetici', 'YÖNETİCİ')");
    Statement stock(db, QStringLiteral("WITH d (no, adet) AS (VALUES %1) UPDATE Urunler SET StoktakiBirimMiktari = "
                                       "COALESCE(StoktakiBirimMiktari, 0) - d.adet FROM d WHERE Urunler.UrunNo = d.no "
                                       "RETURNING UrunNo, StoktakiBirimMiktari").arg(values).toUtf8().constData());
    Statement lines(db, (QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, barkod, UrunAdi, BirimAdedi, "
                                        "UrunSatisTutari, BirimSatisFiyati, SatisTarihi, MusteriNo, MusteriAdi, "
                                        "BirimAlisFiyati) VALUES ") + rows(11)).toUtf8().constData());
    Statement moves(db, (QStringLiteral("INSERT INTO UrunHareketleri (Tarih, UrunAdi, UrunNo, Giris, Cikis, Bakiye, "
                                        "Ekleyen, Saat, AlisFiyati, SatisFiyati) VALUES ") + rows(10)).toUtf8().constData());
    Statement pay(db, "INSERT INTO satisHareketleri (tarih, DetayliTarih, deger, satisNo, nakit, kart, borc, internet, "
                      "indirim, alinanPara, paraUstu, KullaniciTuru, KullaniciAdi) VALUES (?, ?, 1, ?, ?, 0, 0, 0, 0, 0, "
                      "0, 'Yönetici', 'YÖNETİCİ')");
    Statement counter(db, "UPDATE Sayaclar SET Deger = ? WHERE Ad = 'SatisNo'");
    Statement empty(db, "DELETE FROM GeciciSatilanUrunler");
    // A store no sale has been stored on yet has no counter: it starts after
    // the highest number stored, as the till's first sale starts it, so this
    // side never depends on the window's side having run first.
    check(sqlite3_exec(db, "INSERT INTO Sayaclar (Ad, Deger) SELECT 'SatisNo', COALESCE(MAX(SatisNo), 7000000) "
                           "FROM Satislar WHERE true ON CONFLICT (Ad) DO NOTHING",
                       nullptr, nullptr, nullptr),
          db, "counter");
    struct Line { std::int64_t no, qty, price, total, cost; QByteArray name, barcode; };
    for (auto _ : state) {
        state.PauseTiming();
        fillCart(db, rnd);
        state.ResumeTiming();
        std::vector<Line> cartLines;
        while (sqlite3_step(cart.m_stmt) == SQLITE_ROW) {
            Line l;
            l.no = sqlite3_column_int64(cart.m_stmt, 0);
            l.name = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(cart.m_stmt, 1)));
            l.barcode = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(cart.m_stmt, 2)));
            l.qty = std::int64_t(sqlite3_column_double(cart.m_stmt, 3) * 10000);
            l.price = sqlite3_column_int64(cart.m_stmt, 4);
            l.total = sqlite3_column_int64(cart.m_stmt, 5);
            l.cost = sqlite3_column_int64(cart.m_stmt, 6);
            cartLines.push_back(l);
        }
        sqlite3_reset(cart.m_stmt);
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString day = now.left(10) + QStringLiteral(" 00:00:00");
        const QString time = QStringLiteral("1899-12-30 ") + now.mid(11);
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
        std::int64_t number = 7000001;
        if (sqlite3_step(next.m_stmt) == SQLITE_ROW)
            number = sqlite3_column_int64(next.m_stmt, 0);
        sqlite3_reset(next.m_stmt);
        used.integer(1, number);
        if (sqlite3_step(used.m_stmt) == SQLITE_ROW)
            throw std::runtime_error("number used");
        sqlite3_reset(used.m_stmt);
        std::int64_t total = 0, cost = 0;
        for (const Line &l : cartLines) {
            total += l.total;
            cost += l.cost;
        }
        sale.integer(1, number).text(2, day).text(3, time).integer(4, total).integer(5, cost).run();
        int p = 1;
        for (const Line &l : cartLines) {
            stock.integer(p, l.no).integer(p + 1, l.qty);
            p += 2;
        }
        std::vector<std::pair<std::int64_t, std::int64_t>> balances;
        while (sqlite3_step(stock.m_stmt) == SQLITE_ROW)
            balances.emplace_back(sqlite3_column_int64(stock.m_stmt, 0), sqlite3_column_int64(stock.m_stmt, 1));
        sqlite3_reset(stock.m_stmt);
        p = 1;
        for (const Line &l : cartLines) {
            lines.integer(p, number).integer(p + 1, l.no);
            sqlite3_bind_text(lines.m_stmt, p + 2, l.barcode.constData(), int(l.barcode.size()), SQLITE_STATIC);
            sqlite3_bind_text(lines.m_stmt, p + 3, l.name.constData(), int(l.name.size()), SQLITE_STATIC);
            lines.integer(p + 4, l.qty).integer(p + 5, l.total).integer(p + 6, l.price).text(p + 7, day)
                .integer(p + 8, 0).text(p + 9, QStringLiteral("Müşteri")).integer(p + 10, l.cost);
            p += 11;
        }
        lines.run();
        p = 1;
        for (const Line &l : cartLines) {
            std::int64_t balance = 0;
            for (const auto &b : balances)
                if (b.first == l.no)
                    balance = b.second;
            moves.text(p, day);
            sqlite3_bind_text(moves.m_stmt, p + 1, l.name.constData(), int(l.name.size()), SQLITE_STATIC);
            moves.integer(p + 2, l.no).integer(p + 3, 0).integer(p + 4, l.qty).integer(p + 5, balance)
                .text(p + 6, QStringLiteral("YÖNETİCİ")).text(p + 7, time).integer(p + 8, l.cost).integer(p + 9, l.price);
            p += 10;
        }
        moves.run();
        pay.text(1, day).text(2, time).text(3, QString::number(number)).integer(4, total).run();
        counter.integer(1, number).run();
        empty.run();
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    }
}

// The low-stock count on the year store as made (few products low), and the
// full scan it was before the low-stock index.
void LowStockCount(benchmark::State &state)
{
    Baglanti &is = largeModule().baglanti;
    qint64 n = 0;
    for (auto _ : state)
        n = TukenecekUrunler::say(is, TukenecekUrunler::Limit::Var);
    state.counters["count"] = double(n);
}

void LowStockScanDirect(benchmark::State &state)
{
    sqlite3 *db = largeDirect();
    Statement q(db, "SELECT COUNT(*) FROM Urunler NOT INDEXED WHERE \"LIMIT\" IS NOT NULL AND "
                    "COALESCE(StoktakiBirimMiktari, 0) <= \"LIMIT\"");
    for (auto _ : state) {
        sqlite3_step(q.m_stmt);
        benchmark::DoNotOptimize(sqlite3_column_int64(q.m_stmt, 0));
        sqlite3_reset(q.m_stmt);
    }
}

// The sales window's check after every sale beside the exact count, on a
// copy of the large store where the first `low` products (by number) are at
// their limit of 0 and the others above it: in a shop that keeps no stock
// every product sold falls to its limit, so all of them may be low.
std::unique_ptr<VeriModulu> lowModule;
sqlite3 *lowDirect = nullptr;

VeriModulu &lowStockModule(qint64 low)
{
    if (!lowModule) {
        const QString file = largeStoreCopy(QStringLiteral("large-low-stock.mdb"), [](sqlite3 *) {});
        lowModule = std::make_unique<VeriModulu>(file);
        lowDirect = openDirect(file);
    }
    Baglanti &is = lowModule->baglanti;
    const auto tam = [&] {
        return Sorgu(is, QStringLiteral("SELECT COUNT(*) = ? AND COALESCE(MAX(UrunNo), 0) = ? FROM Urunler WHERE ")
                             + Schema::lowStockCondition(Dialect::Sqlite, false))
            .bind(low)
            .bind(low)
            .scalar()
            .toBool();
    };
    if (!tam()) {
        Islem islem(is);
        Sorgu(is, QStringLiteral("UPDATE Urunler SET \"LIMIT\" = 0, StoktakiBirimMiktari = CASE WHEN UrunNo <= ? "
                                 "THEN 0 ELSE 10000 END"))
            .bind(low)
            .exec();
        islem.commit();
        if (!tam())
            throw std::runtime_error("low-stock products not set");
    }
    return *lowModule;
}

void closeLowStock()
{
    lowModule.reset();
    if (lowDirect)
        sqlite3_close(lowDirect);
    lowDirect = nullptr;
}

// What the window runs after a sale: is any product low?
void LowStockCheck(benchmark::State &state)
{
    Baglanti &is = lowStockModule(state.range(0)).baglanti;
    bool any = false;
    for (auto _ : state)
        any = TukenecekUrunler::varMi(is, TukenecekUrunler::Limit::Var);
    state.counters["any"] = any ? 1 : 0;
}

// What it ran before: how many are.
void LowStockCheckCount(benchmark::State &state)
{
    Baglanti &is = lowStockModule(state.range(0)).baglanti;
    qint64 n = 0;
    for (auto _ : state)
        n = TukenecekUrunler::say(is, TukenecekUrunler::Limit::Var);
    state.counters["count"] = double(n);
}

// The check straight on SQLite, one prepared statement.
void LowStockCheckDirect(benchmark::State &state)
{
    lowStockModule(state.range(0));
    Statement q(lowDirect, "SELECT EXISTS (SELECT 1 FROM Urunler WHERE \"LIMIT\" IS NOT NULL AND "
                           "(StoktakiBirimMiktari <= \"LIMIT\" OR (StoktakiBirimMiktari IS NULL AND \"LIMIT\" >= 0)))");
    for (auto _ : state) {
        sqlite3_step(q.m_stmt);
        benchmark::DoNotOptimize(sqlite3_column_int64(q.m_stmt, 0));
        sqlite3_reset(q.m_stmt);
    }
}

void lowArgs(benchmark::internal::Benchmark *b)
{
    b->ArgName("low")->Arg(0)->Arg(1)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond);
}

// The product picker's first page for a part of a name: a rare one (one
// product), one found nowhere, a common one.
const char *const PickerTexts[] = {"N 123457 Ş", "KAHVE", "ŞEKER"};

void PickerSearch(benchmark::State &state)
{
    Baglanti &is = largeModule().baglanti;
    const QString text = QString::fromUtf8(PickerTexts[state.range(0)]);
    qsizetype n = 0;
    for (auto _ : state) {
        UrunListesi liste(is);
        liste.ara(text);
        n = liste.sonrakiSayfa(64).size();
    }
    state.counters["rows"] = double(n);
}

// The LIKE search it was, straight on SQLite: the name index walked in order.
void PickerSearchLikeDirect(benchmark::State &state)
{
    sqlite3 *db = largeDirect();
    Statement q(db, "SELECT UrunNo, UrunAdi FROM Urunler WHERE UrunAdi LIKE ? ESCAPE '\\' ORDER BY UrunAdi, UrunNo LIMIT 64");
    const QString pattern = QLatin1Char('%') + QString::fromUtf8(PickerTexts[state.range(0)]) + QLatin1Char('%');
    qsizetype n = 0;
    for (auto _ : state) {
        q.text(1, pattern);
        n = 0;
        while (sqlite3_step(q.m_stmt) == SQLITE_ROW)
            ++n;
        sqlite3_reset(q.m_stmt);
    }
    state.counters["rows"] = double(n);
}

} // namespace

BENCHMARK(SaleWindowPath)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(SaleRaw)->Unit(benchmark::kMillisecond)->MinTime(3);
// A fixed number of sales, for `strace -f -c -e trace=fdatasync,fsync` (run
// one at a time, --benchmark_filter='SaleWindowPath/iterations').
BENCHMARK(SaleWindowPath)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(SaleRaw)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(LowStockCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(LowStockScanDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(LowStockCheck)->Apply(lowArgs);
BENCHMARK(LowStockCheckCount)->Apply(lowArgs);
BENCHMARK(LowStockCheckDirect)->Apply(lowArgs);
BENCHMARK(PickerSearch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(PickerSearchLikeDirect)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(OpenDataModule, empty, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenDataModule, large, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenDirect, empty, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenDirect, large, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BarcodeLookupView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BarcodeFilterView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BarcodeDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NameLookupView, before, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NameLookupView, now, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PickerFirstPage, products_before, "Urunler", "[UrunAdi]", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PickerFirstPage, products_now, "Urunler", "[UrunAdi]", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PickerFirstPage, customers_before, "Musteriler", "[AdiSoyadi]", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PickerFirstPage, customers_now, "Musteriler", "[AdiSoyadi]", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NameIndexesAtStart, in_order, false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameIndexesAtStart, old_order, true)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstOpenBesideWhatARunLeft)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceiptProbeView)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReceiptProbeDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(DateRangeFilterView)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(DateRangeFilterDirect)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(DateRangeWalkView)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DateRangeWalkDirect, all_columns, true)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DateRangeWalkDirect, amount, false)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

namespace {

// --- grid pages deep in a large table -------------------------------------
//
// A grid reads its view in pages of 200 rows as it is scrolled. Here the view
// has been read up to row `depth` once (not timed), then each iteration reads
// the next page, as scrolling on does. Before, every page was read with
// LIMIT/OFFSET, whose cost grows with the depth: the /offset twin below runs
// that statement directly on SQLite; the /keyset twin the same page directly
// from the last key read.

constexpr int GridPage = 200;

struct GridTable
{
    const char *table;
    const char *key;
    const char *sort; // the view's sort, empty = by key
};

const GridTable gridTables[] = {
    {"Urunler", "UrunNo", ""},
    {"SatilanUrunler", "UrunSatisNo", ""},
    {"Urunler", "UrunNo", "[UrunAdi]"},
};

void GridPageView(benchmark::State &state)
{
    const GridTable &t = gridTables[state.range(0)];
    const qint64 depth = state.range(1);
    Gorunum view(largeModule().baglanti, QString::fromLatin1(t.table));
    view.open();
    if (*t.sort)
        view.setSort(QString::fromLatin1(t.sort));
    // Scrolled there a page at a time (moving reads the rows without
    // converting them, so that getting there takes seconds, not minutes).
    qint64 row = 0;
    for (; row + 100 < depth; row += 100)
        view.moveTo(int(row));
    row += view.rows(int(row), int(depth - row)).size();
    for (auto _ : state) {
        const QList<QVariantList> page = view.rows(int(row), GridPage);
        if (page.size() != GridPage)
            throw std::runtime_error("short page");
        row += page.size();
    }
}

void GridPageDirect(benchmark::State &state, bool keyset)
{
    const GridTable &t = gridTables[state.range(0)];
    const qint64 depth = state.range(1);
    sqlite3 *db = largeDirect();
    const QByteArray sql = keyset
        ? QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" > ? ORDER BY \"%2\" LIMIT %3").arg(t.table, t.key).arg(GridPage).toUtf8()
        : QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"%2\" LIMIT %3 OFFSET ?").arg(t.table, t.key).arg(GridPage).toUtf8();
    sqlite3_stmt *s = nullptr;
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr), db, sql.constData());
    const int columns = sqlite3_column_count(s);
    // The key at the depth, for the keyset twin.
    std::int64_t last = 0;
    {
        sqlite3_stmt *k = nullptr;
        const QByteArray at = QStringLiteral("SELECT \"%2\" FROM \"%1\" ORDER BY \"%2\" LIMIT 1 OFFSET ?").arg(t.table, t.key).toUtf8();
        sqlite3_prepare_v2(db, at.constData(), -1, &k, nullptr);
        sqlite3_bind_int64(k, 1, depth - 1);
        if (sqlite3_step(k) == SQLITE_ROW)
            last = sqlite3_column_int64(k, 0);
        sqlite3_finalize(k);
    }
    qint64 row = depth;
    for (auto _ : state) {
        sqlite3_bind_int64(s, 1, keyset ? last : row);
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(s, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_int64(s, c));
            }
            last = sqlite3_column_int64(s, 0);
            ++n;
        }
        sqlite3_reset(s);
        row += n;
    }
    sqlite3_finalize(s);
}

void gridArgs(benchmark::internal::Benchmark *b)
{
    b->Args({0, 0})->Args({0, 190000})->Args({1, 0})->Args({1, 1490000});
}

void gridSortedArgs(benchmark::internal::Benchmark *b)
{
    b->Args({2, 0})->Args({2, 190000});
}

} // namespace

// 40 pages: the tables end 10,000 rows after the deepest start.
BENCHMARK(GridPageView)->Apply(gridArgs)->Apply(gridSortedArgs)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GridPageDirect, offset, false)->Apply(gridArgs)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GridPageDirect, keyset, true)->Apply(gridArgs)->Iterations(40)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Make the stores before any timing starts.
    emptyStore();
    largeStore();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeStores();
    return 0;
}
