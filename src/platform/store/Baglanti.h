#pragma once

#include "platform/store/RawRow.h"
#include "platform/store/Schema.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <memory>

class Gorunum;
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
    enum class Journal { Automatic, WriteAhead, Rollback };

    explicit Baglanti(const QString &name);
    ~Baglanti();
    Baglanti(const Baglanti &) = delete;
    Baglanti &operator=(const Baglanti &) = delete;

    QString name() const { return m_name; }

    // Opens an existing SQLite store file; throws StoreError when the file
    // is missing or is not a store.
    void openFile(const QString &filePath, Journal journal = Journal::Automatic);
    // Closes every view on this connection, then the connection.
    void close();
    bool isOpen() const;
    QString filePath() const { return m_filePath; }
    Dialect dialect() const { return m_dialect; }
    QSqlDatabase database() const;
    // "wal" or "delete": the journal the open file uses.
    QString journalMode();

    // Exchanges the open stores of the two connections. The views of both
    // are closed first; they stay with their connection and open again on
    // its new store.
    void swapStore(Baglanti &other);

    // The tables of `names` that the open store lacks.
    QStringList missingTables(const QStringList &names);

    QString quote(const QString &identifier) const { return Schema::quoteName(identifier, m_dialect); }

    // A prepared statement for `sql`, kept for reuse on this connection.
    // Throws StoreError when it does not prepare.
    std::shared_ptr<QSqlQuery> prepared(const QString &sql);
    // Runs a prepared statement, throwing StoreError with the engine's text on failure.
    void run(QSqlQuery &query);

    // The rows of a SELECT, read the cheapest way the engine allows.
    QList<RawRow> select(const QString &sql, const QVariantList &values);

    // Used by Islem: nested transactions become savepoints.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const { return m_depth; }

    static bool isNetworkFolder(const QString &path);

private:
    friend class Gorunum;
    void attach(Gorunum *view);
    void detach(Gorunum *view);
    void execSimple(const QString &sql);
    void clearStatements();

    QString m_name;
    QString m_connectionName;
    QString m_filePath;
    Dialect m_dialect = Dialect::Sqlite;
    int m_depth = 0;
    QList<Gorunum *> m_views;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    sqlite3 *m_sqlite = nullptr;
    QHash<QString, sqlite3_stmt *> m_sqliteStatements;
};
