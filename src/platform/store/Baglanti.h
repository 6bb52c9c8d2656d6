#pragma once

#include "platform/store/HamSatir.h"
#include "platform/store/Schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <memory>

class AyriYazici;
class Gorunum;
struct pg_result;
struct sqlite3;
struct sqlite3_stmt;

// One connection to a store file. The program has two, `baglanti` for the
// business tables and `baglanti2` for the terminal's own; every view and
// statement runs on one of them. Opening never creates a file: a shop's
// missing store must not be replaced by an empty one.
class Baglanti
{
public:
    // How the file is journalled: write-ahead on a local disk, the rollback
    // journal in a network folder (WAL needs shared memory that network file
    // systems do not give). Automatic decides by the folder's file system.
    // Kept leaves the mode the file has, so that opening writes nothing: for
    // reading a store that may yet be refused.
    enum class Journal { Automatic, WriteAhead, Rollback, Kept };

    // How long, in seconds, a statement on a server waits for a lock another
    // session holds.
    static constexpr int serverWaitSeconds = 10;
    // How long the server lets a session of the till sit idle inside a
    // transaction before it ends it: clearly shorter than the lock wait, so
    // that a till already waiting when another till hangs gets the lock
    // instead of giving up first.
    static constexpr int serverIdleSeconds = 5;

    explicit Baglanti(const QString &name);
    ~Baglanti();
    Baglanti(const Baglanti &) = delete;
    Baglanti &operator=(const Baglanti &) = delete;

    QString name() const { return m_name; }

    // Opens an existing SQLite store file; throws VeriHatasi when the file
    // is missing or is not a store (BozukDepoHatasi when it is damaged). A file that does not begin as a store
    // does (an empty one included) is refused before the engine touches it,
    // so it is never written to.
    void openFile(const QString &filePath, Journal journal = Journal::Automatic);
    // Opens the business tables on a PostgreSQL server named by a
    // "postgresql://user@host:port/database?sslmode=..." URI, read and
    // checked as StorePlace says. The password comes from libpq's password
    // or service file; a URI carrying one is refused. Throws VeriHatasi
    // with what failed.
    void openUri(const QString &uri);
    // After a lost server connection: connects again, as every statement
    // outside a transaction does itself; views stay, a transaction is gone.
    void reconnect();
    // False when the server no longer answers (the connection was lost).
    bool isAlive();
    // The same for a store being made: the file may also be empty.
    void openNewFile(const QString &filePath, Journal journal);
    // Uses the store `other` has open through the very same engine
    // connection: with the business tables in the local file, a transaction
    // then covers writes through both connections (a sale and its cart).
    void shareStore(Baglanti &other);
    // Closes every view on this connection, then the connection.
    void close();
    bool isOpen() const;
    // A store file the system lets this user read but not write (no write
    // permission, a read-only disk) is opened by the engine for reading
    // without a word, and the first sale fails on it. These throw VeriHatasi
    // naming the file (or its folder, where the engine keeps its journal)
    // and the system's reason: before it is opened, asked of the system
    // without opening it (reading a store in WAL mode leaves its -wal and
    // -shm beside it), and after, asked of the engine.
    static void requireWritable(const QString &filePath);
    void requireWritable() const;
    // True once the open store file was found damaged, in this run or in
    // an earlier one that left it marked so (BozukIsareti): it takes no
    // more writes (MotorDosyalari::bozukBulundu). A marked file is taken so
    // from its open on, before the engine reads it.
    bool isDamaged() const;
    // Throws BozukDepoHatasi, in the sentence of a damaged store, when
    // isDamaged().
    void requireUndamaged() const;
    QString filePath() const;
    Dialect dialect() const;
    QSqlDatabase database() const;
    // "wal" or "delete": the journal the open file uses.
    QString journalMode();
    // A writer of short transactions beside this connection, on a thread of
    // its own, made at the first call; none (null) unless the store is a
    // file in write-ahead mode.
    AyriYazici *separateWriter();

    // Exchanges the open stores of the two connections. The views of both
    // are closed first; they stay with their connection and open again on
    // its new store.
    void swapStore(Baglanti &other);

    // The tables of `names` that the open store lacks.
    QStringList missingTables(const QStringList &names);
    // Makes the tables of Schema::laterTables() and the columns of
    // Schema::laterColumns() that the open store lacks; throws VeriHatasi
    // when the store refuses.
    void addLaterTables();
    // Makes what the products table carries beside its own columns and
    // indexes (Schema::productExtras()) where the open store lacks it.
    void addProductExtras();

    QString quote(const QString &identifier) const { return Schema::quoteName(identifier, dialect()); }

    // A prepared statement for `sql`, kept for reuse on this connection.
    // Holding the pointer is using it: while one user holds it, a second
    // asking for the same text gets a statement of its own, so a statement
    // run inside the rows of the same one does not end the outer walk.
    // Throws VeriHatasi when it does not prepare.
    std::shared_ptr<QSqlQuery> prepared(const QString &sql);
    // A prepared statement of the caller's own.
    std::shared_ptr<QSqlQuery> prepareNew(const QString &sql);
    // Runs a prepared statement, throwing VeriHatasi with the engine's text on failure.
    void run(QSqlQuery &query);
    // Binds `values` to the statement's placeholders in order, then runs it.
    void run(QSqlQuery &query, const QVariantList &values);
    // The next row of a running statement; false at the end. A step that
    // fails throws VeriHatasi instead of reading as the end of the rows.
    bool next(QSqlQuery &query);

    // The auto number the INSERT just run by `query` gave its row.
    QVariant lastInsertId(const QSqlQuery &query);

    // The rows of a SELECT, read the cheapest way the engine allows.
    QList<HamSatir> select(const QString &sql, const QVariantList &values, int expectedRows = 16);
    // Runs a statement that changes rows, its values given as Sorgu::bind
    // takes them (money, dates, booleans), and gives the rows it returns
    // (RETURNING). On SQLite the values go straight to the engine's kept
    // statement: a sale's multi-row inserts bind hundreds of them.
    QList<HamSatir> write(const QString &sql, const QVariantList &values, int expectedRows = 0);

    // On a server: runs `sql` with `values` (in the store's form) as a
    // statement libpq prepared once on this connection, and gives all it
    // returned. Null when the statement or a value is of a kind only Qt's
    // driver sends; the caller then runs it as a prepared QSqlQuery.
    std::shared_ptr<pg_result> runOnServer(const QString &sql, const QVariantList &values);
    // A column of such a result, as Qt's driver would give it.
    static QVariant serverValue(const pg_result *result, int row, int column);
    static int serverRows(const pg_result *result);
    static int serverRowsAffected(const pg_result *result);

    // Used by Islem: nested transactions become savepoints. A read-only
    // transaction takes no write lock and reads from one snapshot. With
    // `currentRows` each statement on a server takes the rows as they are
    // when it runs instead of as they were at the first one.
    void beginTransaction(bool readOnly = false, bool currentRows = false);
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const;

    // How many statements the open store has been sent (prepares on a server
    // included): on a server each is a round trip. For benchmarks.
    quint64 statementsSent() const;

    static bool isNetworkFolder(const QString &path);

private:
    void open(const QString &filePath, Journal journal, bool emptyAllowed);
    friend class Gorunum;
    struct Store;
    void attach(Gorunum *view);
    void detach(Gorunum *view);
    void closeViews();
    Store &store() const;

    QString m_name;
    std::shared_ptr<Store> m_store;
    QList<Gorunum *> m_views;
};
