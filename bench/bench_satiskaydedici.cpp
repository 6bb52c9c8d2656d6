// Storing a 20-line sale durably (one transaction on a write-ahead-logged
// store with full sync, the cart emptied with it), beside the same writes
// done directly on SQLite in one transaction with the same settings. The
// shared-store case (business tables in another file) adds the second
// commit for the cart and the crash marker.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_satiskaydedici
//
// The store is a fresh delivered store with 2,000 products and 100 customers
// in a temporary folder; the settings go to that folder too.

#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "sales/SatisKaydedici.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int Products = 2000;
constexpr int Customers = 100;
constexpr int Lines = 20;

struct Store
{
    QTemporaryDir dir;
    std::unique_ptr<VeriModulu> veri;

    // shared: the business tables in another folder's store, the cart in the
    // terminal's own file.
    explicit Store(bool shared = false)
    {
        // The environment and the current folder belong to the whole process, so each new Store
        // points both at its own folder before the data module is made.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir::setCurrent(dir.path());
        DeliveredStore::create(dir.path());
        veri = std::make_unique<VeriModulu>();
        if (shared) {
            QDir(dir.path()).mkdir(QStringLiteral("ortak"));
            DeliveredStore::create(dir.filePath(QStringLiteral("ortak")));
            // A failed attach throws, because the run would otherwise time the one-file case under
            // the shared label.
            if (!veri->uzakVeritabaniBagla(dir.filePath(QStringLiteral("ortak"))).basarili)
                throw std::runtime_error("shared store");
        }
        Baglanti &b = veri->baglanti;
        // Begun after the shared store is attached, so the rows go to the tables the sales will
        // use. One transaction holds the 2,100 inserts; committed singly, each would wait for its
        // own sync.
        Islem islem(b);
        for (int i = 1; i <= Products; ++i)
            Sorgu(b, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimAlisFiyati, "
                     "BirimSatisFiyati) VALUES (?, ?, ?, ?, ?, ?)")
                .bind(i).bind(QStringLiteral("ÜRÜN %1").arg(i)).bind(QString::number(8690000000000LL + i))
                .bind(Money::fromWhole(1000)).bind(Money::fromWhole(4)).bind(Money::fromWhole(7))
                .exec();
        for (int i = 1; i <= Customers; ++i)
            Sorgu(b, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (?, ?, '0', 0)")
                .bind(i).bind(QStringLiteral("MÜŞTERİ %1").arg(i)).exec();
        islem.commit();
    }
    QString file() const { return dir.filePath(QStringLiteral("veritabani.mdb")); }
};

// Builds the same cart for the same seed, so the two benchmarks, both starting at 7000001, store
// identical lines.
QList<SepetSatiri> cart(int seed)
{
    QList<SepetSatiri> lines;
    for (int i = 0; i < Lines; ++i) {
        SepetSatiri s;
        // 101 shares no factor with 2,000, so the 20 products of a cart differ. Seed 7000001 gives
        // 259000037 % 2000 = 37, hence product 38, then 139, 240 and on, wrapping past 2,000. The
        // int product would overflow from a seed of about 58 million.
        s.UrunNo = 1 + (seed * 37 + i * 101) % Products;
        s.UrunAdi = QStringLiteral("ÜRÜN %1").arg(s.UrunNo);
        s.barkod = QString::number(8690000000000LL + s.UrunNo);
        // Quantities run 1, 2, 3, 1 and so on; the 20 lines hold 39 pieces, so at a price of 7
        // each cart totals 273.
        s.BirimAdedi = Quantity::fromWhole(1 + i % 3);
        s.BirimSatisFiyati = Money::fromWhole(7);
        s.UrunSatisTutari = Money::fromWhole(7).times(s.BirimAdedi);
        s.AlisFiyati = Money::fromWhole(4);
        lines.append(s);
    }
    return lines;
}

Money totalOf(const QList<SepetSatiri> &lines)
{
    Money t;
    for (const auto &s : lines)
        t += s.UrunSatisTutari;
    return t;
}

void BM_SatisKaydedici(benchmark::State &state)
{
    // Made anew on each call of this function, which the library may make several times to settle
    // the iteration count; that is why the receipt numbers can restart at 7000001.
    Store store(state.range(0) == 1);
    SatisKaydedici k(store.veri->baglanti, store.veri->baglanti2);
    SatisGirdisi g;
    g.odeme.tur = OdemeTuru::Veresiye;
    g.odeme.musteriAdi = QStringLiteral("MÜŞTERİ 7");
    g.odeme.musteriNo = 7;
    g.kullaniciAdi = QStringLiteral("AYŞE");
    g.kullaniciTipi = QStringLiteral("Kullanıcı 1");
    qint64 no = 7000001;
    for (auto _ : state) {
        // The cart and its total are built on the clock here and in BM_DirectSqlite alike, so
        // their cost falls on both figures.
        g.satirlar = cart(int(no));
        g.toplam = totalOf(g.satirlar);
        g.odeme.satisNo = no++;
        g.zaman = QDateTime::currentDateTime();
        k.kaydet(g);
    }
    state.SetItemsProcessed(state.iterations());
}
// Arg 0: one file for the business tables and the cart; 1: a shared store.
BENCHMARK(BM_SatisKaydedici)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

// ---- The same rows, straight through SQLite ---------------------------------

void check(int rc, sqlite3 *db, const char *what)
{
    // The three good codes let one function serve open, prepare, exec and step: DONE ends a write,
    // ROW brings a result. sqlite3_errmsg reads the connection's latest error, so check must
    // directly follow the call it tests.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

struct Stmt
{
    // If prepare fails, check throws and the destructor does not run; SQLite has then set s to
    // null, so no statement is left behind.
    Stmt(sqlite3 *db, const char *sql) : db(db) { check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db, sql); }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt &i(int n, sqlite3_int64 v) { sqlite3_bind_int64(s, n, v); return *this; }
    // SQLITE_TRANSIENT has SQLite copy the bytes at once, so v may be a temporary. Parameter
    // numbers start at 1.
    Stmt &t(int n, const std::string &v) { sqlite3_bind_text(s, n, v.c_str(), int(v.size()), SQLITE_TRANSIENT); return *this; }
    int step() { const int rc = sqlite3_step(s); check(rc, db, "step"); return rc; }
    // Needed between uses: SQLite refuses new bindings on a statement that has been stepped and
    // not reset. The old bindings stay until they are replaced.
    void done() { sqlite3_reset(s); }
    sqlite3 *db;
    sqlite3_stmt *s = nullptr;
};

void exec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

void BM_DirectSqlite(benchmark::State &state)
{
    Store store;
    const QString file = store.file();
    // Closes the till's connections so that this run has the file to itself; the folder stays,
    // since dir lives as long as store.
    store.veri.reset();
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db, "open");
    // Comes before the statements are prepared, since the store's name indexes use a collation
    // that SQLite does not have by itself.
    TurkishFold::registerWithSqlite(db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    {
        // The statements live in this inner block so that they are finalized before sqlite3_close,
        // which refuses to close a connection with statements still open.
        Stmt used(db, "SELECT 1 FROM Satislar WHERE SatisNo = ?");
        Stmt customer(db, "SELECT AdiSoyadi, BabaAdi, ToplamBorc FROM Musteriler WHERE MusteriNo = ?");
        Stmt sale(db, "INSERT INTO Satislar (SatisNo, SatisTarihi, SatisSaati, ToplamTutar, AlisFiyati, Kazanc, "
                      "MusteriAdi, MusteriNo, SatisTipi, KullaniciTipi, KullaniciAdi) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
        Stmt line(db, "INSERT INTO SatilanUrunler (SatisNo, UrunNo, barkod, UrunAdi, BirimAdedi, UrunSatisTutari, "
                      "BirimSatisFiyati, SatisTarihi, MusteriNo, MusteriAdi, BirimAlisFiyati) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
        Stmt stock(db, "UPDATE Urunler SET StoktakiBirimMiktari = COALESCE(StoktakiBirimMiktari, 0) - ? WHERE UrunNo = ?");
        Stmt stockNow(db, "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?");
        Stmt move(db, "INSERT INTO UrunHareketleri (Tarih, UrunAdi, UrunNo, Giris, Cikis, Bakiye, Ekleyen, Saat, "
                      "AlisFiyati, SatisFiyati) VALUES (?,?,?,?,?,?,?,?,?,?)");
        Stmt balance(db, "UPDATE Musteriler SET ToplamBorc = COALESCE(ToplamBorc, 0) + ? WHERE MusteriNo = ?");
        Stmt pay(db, "INSERT INTO satisHareketleri (tarih, DetayliTarih, deger, satisNo, nakit, kart, borc, internet, "
                     "indirim, alinanPara, paraUstu, KullaniciTuru, KullaniciAdi) VALUES (?,?,1,?,0,0,?,0,0,0,0,?,?)");
        Stmt account(db, "INSERT INTO cariHareketleri (Tarih, DetayliTarih, SatisNo, Borc, Alacak, islemTipi, "
                         "HareketTipi, Bakiye, Aciklama, MusteriAdi, MusteriNo, KullaniciTuru, KullaniciAdi) "
                         "VALUES (?,?,?,?,0,'Borç','POS Satış',?,?,?,?,?,?)");
        Stmt clearCart(db, "DELETE FROM GeciciSatilanUrunler");
        const std::string date = "2026-12-14 00:00:00", time = "1899-12-30 14:05:30", user = "AYŞE",
                          type = "Kullanıcı 1", name = "MÜŞTERİ 7";
        qint64 no = 7000001;
        for (auto _ : state) {
            const QList<SepetSatiri> lines = cart(int(no));
            const Money total = totalOf(lines);
            const std::string n = std::to_string(no);
            // IMMEDIATE takes the write lock at once, so no other writer can come between the
            // number probe and balance read below and the COMMIT.
            exec(db, "BEGIN IMMEDIATE");
            used.i(1, no).step();
            used.done();
            customer.i(1, 7).step();
            // Read before customer.done(), because a reset ends the row. It is the debt before
            // this sale, and account stores it as Bakiye although balance has raised ToplamBorc by
            // then.
            const sqlite3_int64 before = sqlite3_column_int64(customer.s, 2);
            customer.done();
            sale.i(1, no).t(2, date).t(3, "30.12.1899 14:05").i(4, total.units()).i(5, 0).i(6, 0).t(7, "").i(8, 7)
                .t(9, "VERESIYE").t(10, type).t(11, user).step();
            sale.done();
            for (const SepetSatiri &s : lines) {
                const sqlite3_int64 qty = s.BirimAdedi.units();
                line.i(1, no).i(2, s.UrunNo).t(3, s.barkod.toStdString()).t(4, s.UrunAdi.toStdString()).i(5, qty)
                    .i(6, s.UrunSatisTutari.units()).i(7, s.BirimSatisFiyati->units()).t(8, date).i(9, 7).t(10, name)
                    .i(11, s.AlisFiyati->units()).step();
                line.done();
                stock.i(1, qty).i(2, s.UrunNo).step();
                stock.done();
                // Read after the UPDATE, so the movement records the stock left: in the first sale
                // product 38 starts at 1,000, sells 1 and is written with 999.
                stockNow.i(1, s.UrunNo).step();
                const sqlite3_int64 left = sqlite3_column_int64(stockNow.s, 0);
                stockNow.done();
                move.t(1, date).t(2, s.UrunAdi.toStdString()).i(3, s.UrunNo).i(4, 0).i(5, qty).i(6, left).t(7, user)
                    .t(8, time).i(9, s.AlisFiyati->units()).i(10, s.BirimSatisFiyati->units()).step();
                move.done();
            }
            balance.i(1, total.units()).i(2, 7).step();
            balance.done();
            pay.t(1, date).t(2, time).t(3, n).i(4, total.units()).t(5, type).t(6, user).step();
            pay.done();
            account.t(1, date).t(2, "2026-12-14 14:05:30").t(3, n).i(4, total.units()).i(5, before)
                .t(6, n + " nolu fişe ait ürünler.").t(7, name).t(8, "7").t(9, type).t(10, user).step();
            account.done();
            clearCart.step();
            clearCart.done();
            // With synchronous=FULL the log is synced here, so this is where each sale waits for
            // the disk.
            exec(db, "COMMIT");
            ++no;
        }
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectSqlite)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
