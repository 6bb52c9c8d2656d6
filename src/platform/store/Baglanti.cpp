#include "platform/store/Baglanti.h"

#include "platform/store/Gorunum.h"
#include "platform/store/StoreError.h"
#include "platform/store/TurkishFold.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QStorageInfo>
#include <QUrl>

#include <sqlite3.h>

#include <atomic>

namespace {

QString uniqueConnectionName(const QString &name)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("veld-%1-%2").arg(name).arg(++counter);
}

QString errorText(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    return text.trimmed();
}

} // namespace

Baglanti::Baglanti(const QString &name)
    : m_name(name)
{
}

Baglanti::~Baglanti()
{
    for (Gorunum *view : std::as_const(m_views))
        view->m_baglanti = nullptr;
    m_views.clear();
    clearStatements();
    if (!m_connectionName.isEmpty()) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool Baglanti::isNetworkFolder(const QString &path)
{
    static const QStringList network = {
        QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"), QStringLiteral("smb3"),
        QStringLiteral("smbfs"), QStringLiteral("smb2"), QStringLiteral("9p"), QStringLiteral("afs"),
        QStringLiteral("ncpfs"), QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.gvfsd-fuse"),
        QStringLiteral("davfs"), QStringLiteral("fuse.davfs"), QStringLiteral("fuse.rclone"),
    };
    const QStorageInfo info(path);
    return network.contains(QString::fromLatin1(info.fileSystemType()).toLower());
}

void Baglanti::openFile(const QString &filePath, Journal journal)
{
    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile())
        throw StoreError(QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(info.absoluteFilePath()));

    const QString connectionName = uniqueConnectionName(m_name);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        // mode=rw: the engine must not create a file that is not there.
        db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                           + QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
        QString failure;
        if (!db.open()) {
            failure = errorText(db.lastError());
        } else {
            const QVariant handle = db.driver()->handle();
            sqlite3 *raw = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                               ? *static_cast<sqlite3 *const *>(handle.constData())
                               : nullptr;
            if (!raw || !TurkishFold::registerWithSqlite(raw)) {
                failure = QStringLiteral("Metin karşılaştırması kurulamadı.");
            } else {
                // A quoted name that is not a column must be an error, never
                // quietly a text: a store lacking a column has to say so.
                sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
                sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
            }
        }
        if (failure.isEmpty()) {
            QSqlQuery q(db);
            // Reading the catalogue proves the file is a store and not some other file.
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                failure = errorText(q.lastError());
        }
        if (failure.isEmpty()) {
            const bool network = journal == Journal::Rollback
                                 || (journal == Journal::Automatic && isNetworkFolder(info.absolutePath()));
            QSqlQuery q(db);
            const QString mode = network ? QStringLiteral("DELETE") : QStringLiteral("WAL");
            if (!q.exec(QStringLiteral("PRAGMA journal_mode=%1").arg(mode))
                || !q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
                failure = errorText(q.lastError());
        }
        if (!failure.isEmpty()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw StoreError(failure);
        }
    }

    close();
    m_connectionName = connectionName;
    m_filePath = info.absoluteFilePath();
    m_dialect = Dialect::Sqlite;
}

void Baglanti::close()
{
    for (Gorunum *view : std::as_const(m_views))
        view->close();
    clearStatements();
    if (!m_connectionName.isEmpty()) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_connectionName.clear();
    m_filePath.clear();
    m_depth = 0;
}

bool Baglanti::isOpen() const
{
    return !m_connectionName.isEmpty() && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Baglanti::database() const
{
    if (m_connectionName.isEmpty())
        throw StoreError(QStringLiteral("Veritabanı bağlantısı kapalı (%1).").arg(m_name));
    return QSqlDatabase::database(m_connectionName, false);
}

QString Baglanti::journalMode()
{
    QSqlQuery q(database());
    if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next())
        return q.value(0).toString().toLower();
    return QString();
}

void Baglanti::swapStore(Baglanti &other)
{
    for (Gorunum *view : std::as_const(m_views))
        view->close();
    for (Gorunum *view : std::as_const(other.m_views))
        view->close();
    clearStatements();
    other.clearStatements();
    std::swap(m_connectionName, other.m_connectionName);
    std::swap(m_filePath, other.m_filePath);
    std::swap(m_dialect, other.m_dialect);
    m_depth = other.m_depth = 0;
}

QStringList Baglanti::missingTables(const QStringList &names)
{
    const QStringList present = database().tables(QSql::Tables);
    QStringList missing;
    for (const QString &name : names) {
        bool found = false;
        for (const QString &p : present)
            found = found || p.compare(name, Qt::CaseInsensitive) == 0;
        if (!found)
            missing.append(name);
    }
    return missing;
}

std::shared_ptr<QSqlQuery> Baglanti::prepared(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end())
        return it.value();
    // A handful of statements serve a window; an unbounded cache would hold
    // every search text ever typed.
    if (m_statements.size() > 200)
        clearStatements();
    auto q = std::make_shared<QSqlQuery>(database());
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throw StoreError(errorText(q->lastError()));
    m_statements.insert(sql, q);
    return q;
}

void Baglanti::run(QSqlQuery &query)
{
    if (!query.exec()) {
        const QString text = errorText(query.lastError());
        query.finish();
        throw StoreError(text);
    }
}

void Baglanti::execSimple(const QString &sql)
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        throw StoreError(errorText(q.lastError()));
}

void Baglanti::beginTransaction()
{
    // Reads still pending on cached statements would keep the old snapshot.
    for (const auto &q : std::as_const(m_statements))
        q->finish();
    if (m_depth == 0)
        execSimple(m_dialect == Dialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else
        execSimple(QStringLiteral("SAVEPOINT veld_%1").arg(m_depth));
    ++m_depth;
}

void Baglanti::commitTransaction()
{
    if (m_depth <= 0)
        return;
    for (const auto &q : std::as_const(m_statements))
        q->finish();
    if (m_depth == 1)
        execSimple(QStringLiteral("COMMIT"));
    else
        execSimple(QStringLiteral("RELEASE SAVEPOINT veld_%1").arg(m_depth - 1));
    --m_depth;
}

void Baglanti::rollbackTransaction()
{
    if (m_depth <= 0)
        return;
    for (const auto &q : std::as_const(m_statements))
        q->finish();
    --m_depth;
    if (m_depth == 0) {
        execSimple(QStringLiteral("ROLLBACK"));
    } else {
        execSimple(QStringLiteral("ROLLBACK TO SAVEPOINT veld_%1").arg(m_depth));
        execSimple(QStringLiteral("RELEASE SAVEPOINT veld_%1").arg(m_depth));
    }
}

void Baglanti::attach(Gorunum *view)
{
    m_views.append(view);
}

void Baglanti::detach(Gorunum *view)
{
    m_views.removeAll(view);
}

void Baglanti::clearStatements()
{
    for (const auto &q : std::as_const(m_statements))
        q->finish();
    m_statements.clear();
}
