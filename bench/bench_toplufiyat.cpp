// The bulk price change on a large catalogue: every product raised in one
// transaction with its undo record, and the undo of it.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_toplufiyat
//   VELD_BENCH_PG_URI=postgresql://postgres@127.0.0.1:5432/postgres build/bench/bench_toplufiyat
//
// The store (200,000 products in 50 groups) is made afresh under
// $VELD_BENCH_DIR/toplufiyat (default /tmp/veldkas-bench/toplufiyat).
//
// With a server (VELD_BENCH_PG_URI, else VELD_TEST_PG_URI, naming its
// administrative database) the `/server` rows change and undo 100,000
// products in a database of the benchmark's own (dropped at the end), beside
// the same change written with plain libpq calls: the products read, the new
// prices worked out as the program does, the prices and the undo rows each
// written by one statement of bound arrays, in one transaction. `ifade` is
// the statements (round trips) the program sent per change.

#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "products/TopluFiyatDegistirici.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Times raising or lowering the prices of a large catalogue and undoing that change, on a local
// file and on a PostgreSQL server. Each target is filled on first use and then shared by its
// benchmarks, so the prices one run leaves behind are what the next one starts from. A timed
// change is paired with an untimed undo, or the reverse, except in the one-group run, which keeps
// its raises. The server runs are skipped when no URI is set. The plain libpq run writes the same
// kind of undo record as the program, so the program's own undo can reverse it.
constexpr int Products = 200000;
constexpr int Groups = 50;

// Builds the store on the first call and hands the same connection to later callers. The
// benchmarks call it before their timing loop, so filling 200,000 products is not in the measured
// time.
Baglanti &store()
{
    static std::unique_ptr<Baglanti> b;
    if (b)
        return *b;
    const QByteArray env = qgetenv("VELD_BENCH_DIR");
    const QString dir = (env.isEmpty() ? QStringLiteral("/tmp/veldkas-bench") : QString::fromLocal8Bit(env))
                        + QStringLiteral("/toplufiyat");
    // Only the toplufiyat folder below the base directory is wiped, with whatever an earlier run
    // left in it; the base directory itself stays.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    DeliveredStore::create(dir);
    b = std::make_unique<Baglanti>(QStringLiteral("bench"));
    b->openFile(dir + QStringLiteral("/veritabani.mdb"));
    // One transaction spans all the inserts below. Without it SQLite would commit each row by
    // itself, and the fill would take far longer.
    Islem islem(*b);
    // Products fall in groups 1 to 50, but only 3 to 50 are inserted here; 1 and 2 are not added
    // by this loop.
    for (int g = 3; g <= Groups; ++g)
        Sorgu(*b, QStringLiteral("INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (?, ?)"))
            .bind(g)
            .bind(QStringLiteral("GRUP %1").arg(g))
            .exec();
    Sorgu ekle(*b, QStringLiteral("INSERT INTO Urunler (UrunAdi, KategoriNo, SeriNumarasi, BirimSatisFiyati, "
                                  "BirimSatisFiyati2) VALUES (?, ?, ?, ?, ?)"));
    // Prices are spread by a fixed formula, so each build gives the same catalogue. Product 30000
    // goes to group 1 with barcode 8690000030000; 30000 * 37 % 990000 is 120000, so its first
    // price is 130000 units, or 13.0000, and its second is 252000 units, or 25.2000.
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
        // Undone outside the timing so that the next iteration starts from the same prices.
        // Otherwise three raises of 10 percent would compound to about 33 percent.
        d.geriAl(*d.sonDegisiklik());
        state.ResumeTiming();
    }
    state.counters["products"] = Products;
}

void BM_UndoEveryProduct(benchmark::State &state)
{
    TopluFiyatDegistirici d(store());
    // The rate is written with a decimal comma: 12.5 percent off.
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("-12,5"));
    for (auto _ : state) {
        state.PauseTiming();
        // Each timed undo needs a fresh change to reverse, so the change is made here while the
        // clock stands.
        d.degistir(FiyatKapsami::tumUrunler(), oran);
        state.ResumeTiming();
        benchmark::DoNotOptimize(d.geriAl(*d.sonDegisiklik()));
    }
}

void BM_ChangeOneGroup(benchmark::State &state)
{
    TopluFiyatDegistirici d(store());
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("5"));
    // Nothing is undone here, so the raises compound: five iterations of 5 percent leave the group
    // about 27.6 percent dearer. Group 7 holds the products with i % 50 == 6, which is 4,000 of
    // the 200,000.
    for (auto _ : state)
        benchmark::DoNotOptimize(d.degistir(FiyatKapsami::grup(7, QStringLiteral("GRUP 7")), oran));
    state.counters["products"] = Products / Groups;
}

// ---- On a server --------------------------------------------------------

constexpr int ServerProducts = 100000;

// The benchmark's own variable wins over the test one. An empty result means no server, and
// server() must check for that before anything connects.
QString serverUri()
{
    QString uri = QString::fromLocal8Bit(qgetenv("VELD_BENCH_PG_URI"));
    if (uri.isEmpty())
        uri = QString::fromLocal8Bit(qgetenv("VELD_TEST_PG_URI"));
    return uri;
}

// A database of its own with the delivered tables and 100,000 products in
// 50 groups, dropped when the program ends.
struct ServerStore
{
    QString database;
    std::unique_ptr<Baglanti> b;

    ServerStore()
    {
        // The process id keeps two runs at the same time from taking the same database name.
        database = QStringLiteral("veld_bench_toplufiyat_%1").arg(QCoreApplication::applicationPid());
        {
            Baglanti admin(QStringLiteral("bench-admin"));
            admin.openUri(serverUri());
            // template0 lets the encoding be chosen even where the server's default template uses
            // another one.
            Sorgu(admin, QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(admin.quote(database)))
                .exec();
        }
        DeliveredStore::create(uri());
        b = std::make_unique<Baglanti>(QStringLiteral("bench-server"));
        b->openUri(uri());
        for (int g = 3; g <= Groups; ++g)
            Sorgu(*b, QStringLiteral("INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (?, ?)"))
                .bind(g)
                .bind(QStringLiteral("GRUP %1").arg(g))
                .exec();
        // The same prices as the file's products, written by the server itself.
        Sorgu(*b, QStringLiteral("INSERT INTO Urunler (UrunAdi, KategoriNo, SeriNumarasi, BirimSatisFiyati, "
                                 "BirimSatisFiyati2) SELECT 'ÜRÜN ' || i, 1 + i % ?, '869' || lpad(i::text, 10, '0'), "
                                 "(10000 + (i * 37) % 990000) / 10000.0, (12000 + (i * 41) % 990000) / 10000.0 "
                                 "FROM generate_series(0, ? - 1) AS i"))
            .bind(Groups)
            .bind(ServerProducts)
            .exec();
        // Gives the planner statistics for the rows just loaded, so the first timed change does
        // not depend on when autovacuum gets to them.
        Sorgu(*b, QStringLiteral("ANALYZE")).exec();
    }

    ~ServerStore()
    {
        // The store's own connection is closed before its database is dropped.
        b.reset();
        // An exception leaving a destructor would end the program, so a failed drop is swallowed
        // and the database stays on the server.
        try {
            Baglanti admin(QStringLiteral("bench-admin"));
            admin.openUri(serverUri());
            Sorgu(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(admin.quote(database))).exec();
        } catch (...) {
        }
    }

    QString uri() const
    {
        // Keeps the host, user and options of the administrative URI and swaps only the database:
        // a path of /postgres becomes /veld_bench_toplufiyat_4711 for process 4711.
        QUrl url(serverUri());
        url.setPath(QLatin1Char('/') + database);
        return url.toString();
    }
};

ServerStore *server(benchmark::State &state)
{
    if (serverUri().isEmpty()) {
        state.SkipWithError("no server: set VELD_BENCH_PG_URI");
        return nullptr;
    }
    // Reached only once a URI is known, so a run without a server never tries to create a
    // database. The three server benchmarks share this one store, and its destructor drops the
    // database at program exit.
    static std::unique_ptr<ServerStore> s = std::make_unique<ServerStore>();
    return s.get();
}

void BM_ChangeEveryProductOnServer(benchmark::State &state)
{
    ServerStore *s = server(state);
    if (!s)
        return;
    TopluFiyatDegistirici d(*s->b);
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("10"));
    quint64 statements = 0;
    for (auto _ : state) {
        const quint64 before = s->b->statementsSent();
        benchmark::DoNotOptimize(d.degistir(FiyatKapsami::tumUrunler(), oran));
        // Counted before the undo below, which sends its statements on the same connection and
        // would otherwise be included.
        statements += s->b->statementsSent() - before;
        state.PauseTiming();
        d.geriAl(*d.sonDegisiklik());
        state.ResumeTiming();
    }
    state.counters["products"] = ServerProducts;
    // The library divides the sum by the number of iterations, giving statements per change.
    state.counters["ifade"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
}

void BM_UndoEveryProductOnServer(benchmark::State &state)
{
    ServerStore *s = server(state);
    if (!s)
        return;
    TopluFiyatDegistirici d(*s->b);
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("-12,5"));
    quint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.degistir(FiyatKapsami::tumUrunler(), oran);
        state.ResumeTiming();
        // Read after the untimed change, so only the undo's statements are counted.
        const quint64 before = s->b->statementsSent();
        benchmark::DoNotOptimize(d.geriAl(*d.sonDegisiklik()));
        statements += s->b->statementsSent() - before;
    }
    state.counters["ifade"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
}

// The floor: the change of BM_ChangeEveryProductOnServer with plain libpq
// calls on a connection of its own, the undo rows included; undone (not
// timed) by the program after each.
void BM_ChangeEveryProductRawLibpq(benchmark::State &state)
{
    ServerStore *s = server(state);
    if (!s)
        return;
    PGconn *pg = PQconnectdb(s->uri().toUtf8().constData());
    if (PQstatus(pg) != CONNECTION_OK) {
        state.SkipWithError(PQerrorMessage(pg));
        PQfinish(pg);
        return;
    }
    // Passes a good result through, and the caller must clear it. On failure the message is copied
    // first, because it lives inside the result that PQclear frees.
    auto check = [&](PGresult *r) {
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            const std::string e = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(e);
        }
        return r;
    };
    // Writes units as decimal text for a numeric array: 10037 becomes 1.0037. The sign is printed
    // apart because -5 has a whole part of 0 and must still read -0.0005; the unsigned subtraction
    // gives the magnitude even for the smallest 64-bit value.
    auto decimal = [](Money m) {
        const std::int64_t u = m.units();
        const std::uint64_t a = u < 0 ? 0 - std::uint64_t(u) : std::uint64_t(u);
        char text[32];
        std::snprintf(text, sizeof text, "%s%llu.%04llu", u < 0 ? "-" : "", (unsigned long long)(a / Money::Scale),
                      (unsigned long long)(a % Money::Scale));
        return std::string(text);
    };
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("10"));
    // Works on the program's connection, not on pg, so it sees the raw change only after the
    // COMMIT.
    TopluFiyatDegistirici undo(*s->b);
    for (auto _ : state) {
        // As the program: the records replaced and the prices read first,
        // then the statements sent back to back under READ COMMITTED.
        PGresult *r = check(PQexec(pg, "SELECT degisiklikno FROM fiyatdegisikligi ORDER BY degisiklikno"));
        std::vector<std::string> replaced;
        for (int i = 0, n = PQntuples(r); i < n; ++i)
            replaced.emplace_back(PQgetvalue(r, i, 0));
        PQclear(r);
        r = check(PQexec(pg, "SELECT urunno, birimsatisfiyati, birimsatisfiyati2 FROM urunler ORDER BY urunno"));
        // Five array literals grow in step, so the same position in each belongs to the same
        // product. No rows would give {}, a valid empty array.
        std::string nos = "{", old1 = "{", old2 = "{", new1 = "{", new2 = "{";
        for (int i = 0, n = PQntuples(r); i < n; ++i) {
            const char *sep = i ? "," : "";
            // A null price counts as zero, which matches the COALESCE in the UPDATE's condition.
            // The server writes a decimal point, while the parser is given a comma.
            const auto money = [&](int c) {
                return PQgetisnull(r, i, c) ? Money() : *Money::parse(QString::fromLatin1(PQgetvalue(r, i, c)).replace('.', ','));
            };
            const Money p1 = money(1), p2 = money(2);
            nos += sep;
            nos += PQgetvalue(r, i, 0);
            (old1 += sep) += decimal(p1);
            (old2 += sep) += decimal(p2);
            (new1 += sep) += decimal(oran.uygula(p1));
            (new2 += sep) += decimal(oran.uygula(p2));
        }
        PQclear(r);
        for (std::string *a : {&nos, &old1, &old2, &new1, &new2})
            *a += '}';
        PQclear(check(PQexec(pg, "BEGIN ISOLATION LEVEL READ COMMITTED")));
        for (const char *table : {"fiyatdegisikligi", "fiyatdegisikligiurunleri"})
            for (const std::string &no : replaced) {
                const std::string sql = std::string("DELETE FROM ") + table + " WHERE degisiklikno = $1";
                const char *value[] = {no.c_str()};
                PQclear(check(PQexecParams(pg, sql.c_str(), 1, nullptr, value, nullptr, nullptr, 0)));
            }
        r = check(PQexec(pg, "INSERT INTO fiyatdegisikligi (tarih, kapsamturu, kapsam, zamorani) "
                             "VALUES (now()::timestamp(0), 0, 'Tüm Kategoriler', '10') RETURNING degisiklikno"));
        // Copied before the result is cleared; the undo rows below are filed under this number.
        const std::string no = PQgetvalue(r, 0, 0);
        PQclear(r);
        // New prices come before old ones here, while the undo rows further down take old before
        // new. Both orders must follow the $ numbers of their statement.
        const char *prices[] = {nos.c_str(), new1.c_str(), new2.c_str(), old1.c_str(), old2.c_str()};
        // unnest pairs the arrays by position, so five parameters carry 500,000 values, far beyond
        // the 65,535 parameters one statement may bind. The products were read before BEGIN, so
        // the old prices are compared again: a row whose price has moved since is left alone.
        PQclear(check(PQexecParams(pg,
                                   "UPDATE urunler SET birimsatisfiyati = d.y1, birimsatisfiyati2 = d.y2 "
                                   "FROM unnest($1::bigint[], $2::numeric[], $3::numeric[], $4::numeric[], $5::numeric[]) "
                                   "AS d(no, y1, y2, e1, e2) "
                                   "WHERE urunler.urunno = d.no AND COALESCE(urunler.birimsatisfiyati, 0) = d.e1 "
                                   "AND COALESCE(urunler.birimsatisfiyati2, 0) = d.e2",
                                   5, nullptr, prices, nullptr, nullptr, 0)));
        const char *rows[] = {no.c_str(), nos.c_str(), old1.c_str(), old2.c_str(), new1.c_str(), new2.c_str()};
        PQclear(check(PQexecParams(pg,
                                   "INSERT INTO fiyatdegisikligiurunleri (degisiklikno, urunno, eskifiyat1, eskifiyat2, "
                                   "yenifiyat1, yenifiyat2) SELECT $1, d.* FROM unnest($2::bigint[], $3::numeric[], "
                                   "$4::numeric[], $5::numeric[], $6::numeric[]) AS d",
                                   6, nullptr, rows, nullptr, nullptr, 0)));
        PQclear(check(PQexec(pg, "COMMIT")));
        state.PauseTiming();
        undo.geriAl(*undo.sonDegisiklik());
        state.ResumeTiming();
    }
    PQfinish(pg);
    state.counters["products"] = ServerProducts;
}

} // namespace

// A fixed iteration count makes the library run each benchmark straight through instead of first
// probing for a count, which matters when one iteration rewrites the whole catalogue.
BENCHMARK(BM_ChangeEveryProductOnServer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoEveryProductOnServer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChangeEveryProductRawLibpq)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChangeEveryProduct)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoEveryProduct)->Unit(benchmark::kMillisecond)->Iterations(3);
// Registered last because order matters: its raises stay in the shared file store, and benchmarks
// run after it would start from the dearer group 7.
BENCHMARK(BM_ChangeOneGroup)->Unit(benchmark::kMillisecond)->Iterations(5);
