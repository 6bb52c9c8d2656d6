#include "platform/store/Baglanti.h"

#include "platform/store/Gorunum.h"
#include "platform/store/Islem.h"
#include "platform/store/TurkishFold.h"
#include "platform/store/VeriHatasi.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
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

// The engine's own text, with anything that is not printable (a damaged
// page can put raw bytes into it) shown as "?".
QString technicalText(const QString &text)
{
    QString t = text.trimmed();
    for (QChar &c : t)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return t.left(500);
}

// What a shopkeeper reads when the store fails: what is wrong and what to do,
// in Turkish, with the engine's text below it for whoever gives support.
QString storeErrorText(int code, const QString &engineText)
{
    const QString technical = technicalText(engineText);
    QString user;
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        user = QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil. Programı kapatın, "
                              "dosyayı son yedekten geri yükleyin ya da teknik destek alın.");
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        user = QStringLiteral("Veritabanı dosyasına yazılamıyor: dosya ya da klasörü salt okunur veya erişim izni yok. "
                              "Dosyanın ve klasörünün yazma iznini kontrol edin.");
        break;
    case SQLITE_FULL:
        user = QStringLiteral("Disk dolu: veritabanına yazılamadı, son işlem kaydedilmedi. Diskte yer açıp işlemi "
                              "yeniden deneyin.");
        break;
    case SQLITE_IOERR:
        user = QStringLiteral("Veritabanı dosyası okunurken ya da yazılırken disk hatası oluştu. Diski ve bağlantısını "
                              "kontrol edin, gerekirse son yedeği kullanın.");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        user = QStringLiteral("Veritabanı başka bir işlem tarafından kullanılıyor. Biraz bekleyip işlemi yeniden deneyin.");
        break;
    default:
        if (technical.contains(QLatin1String("no such table")) || technical.contains(QLatin1String("no such column"))
            || technical.contains(QLatin1String("has no column")))
            user = QStringLiteral("Veritabanında bir tablo ya da sütun eksik: veritabanı bu programın sürümüne uymuyor. "
                                  "Teknik destek alın.");
        break;
    }
    if (user.isEmpty())
        return technical;
    return user + QStringLiteral("\n\nTeknik bilgi: ") + technical;
}

QString errorText(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    return storeErrorText(numeric ? code : SQLITE_ERROR, text);
}

QString errorText(sqlite3 *db)
{
    return storeErrorText(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// The first bytes of every SQLite 3 file. A file without them (empty, cut
// short, some other program's) is refused before the engine opens it, since
// the engine would write its own header and journal into it.
bool hasStoreHeader(const QString &path, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    const QByteArray head = file.read(100);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (head.size() < 100 || !head.startsWith(magic)) {
        *why = QStringLiteral("dosyanın başı SQLite 3 başlığı değil (%1 bayt)").arg(file.size());
        return false;
    }
    return true;
}

} // namespace

// One open store file: the engine connection with its prepared statements
// and its transaction. Two Baglanti share one when both serve the same file.
struct Baglanti::Store
{
    QString connectionName;
    QString filePath;
    Dialect dialect = Dialect::Sqlite;
    sqlite3 *sqlite = nullptr;
    int depth = 0;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements;
    QHash<QString, sqlite3_stmt *> sqliteStatements;

    ~Store()
    {
        clearStatements();
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }

    QSqlDatabase database() const { return QSqlDatabase::database(connectionName, false); }

    // Finishes the kept statements nobody is reading from; one that a
    // Sorgu still walks stays as it is, its rows are its user's.
    void finishAll()
    {
        for (const auto &q : std::as_const(statements))
            if (q.use_count() == 1)
                q->finish();
    }

    void clearStatements()
    {
        finishAll();
        statements.clear();
        for (sqlite3_stmt *s : std::as_const(sqliteStatements))
            sqlite3_finalize(s);
        sqliteStatements.clear();
    }

    void exec(const QString &sql)
    {
        QSqlQuery q(database());
        if (!q.exec(sql))
            throw VeriHatasi(errorText(q.lastError()));
    }
};

Baglanti::Baglanti(const QString &name)
    : m_name(name)
{
}

Baglanti::~Baglanti()
{
    for (Gorunum *view : std::as_const(m_views))
        view->m_baglanti = nullptr;
    m_views.clear();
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
    open(filePath, journal, false);
}

void Baglanti::openNewFile(const QString &filePath, Journal journal)
{
    open(filePath, journal, true);
}

void Baglanti::open(const QString &filePath, Journal journal, bool emptyAllowed)
{
    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile())
        throw VeriHatasi(QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(info.absoluteFilePath()));
    QString why;
    if (!(emptyAllowed && info.size() == 0) && !hasStoreHeader(info.absoluteFilePath(), &why)) {
        const int code = QFileInfo(info.absoluteFilePath()).isReadable() ? SQLITE_NOTADB : SQLITE_CANTOPEN;
        throw VeriHatasi(storeErrorText(code, info.absoluteFilePath() + QStringLiteral(": ") + why));
    }

    auto opened = std::make_shared<Store>();
    opened->connectionName = uniqueConnectionName(m_name);
    opened->filePath = info.absoluteFilePath();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), opened->connectionName);
    // mode=rw: the engine must not create a file that is not there.
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw VeriHatasi(errorText(db.lastError()));
    opened->dialect = dialectOf(db);
    const QVariant handle = db.driver()->handle();
    opened->sqlite = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                         ? *static_cast<sqlite3 *const *>(handle.constData())
                         : nullptr;
    if (!opened->sqlite || !TurkishFold::registerWithSqlite(opened->sqlite))
        throw VeriHatasi(QStringLiteral("Metin karşılaştırması kurulamadı."));
    // A quoted name that is not a column must be an error, never quietly a
    // text: a store lacking a column has to say so.
    sqlite3_db_config(opened->sqlite, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(opened->sqlite, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    {
        QSqlQuery q(db);
        // Reading the catalogue proves the file is a store and not some other file.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            throw VeriHatasi(errorText(q.lastError()));
        const bool network = journal == Journal::Rollback
                             || (journal == Journal::Automatic && isNetworkFolder(info.absolutePath()));
        const QString mode = network ? QStringLiteral("DELETE") : QStringLiteral("WAL");
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=%1").arg(mode))
            || !q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
            throw VeriHatasi(errorText(q.lastError()));
    }
    close();
    m_store = opened;
}

void Baglanti::shareStore(Baglanti &other)
{
    if (&other == this)
        return;
    close();
    m_store = other.m_store;
}

void Baglanti::closeViews()
{
    for (Gorunum *view : std::as_const(m_views))
        view->close();
}

void Baglanti::close()
{
    closeViews();
    m_store.reset();
}

bool Baglanti::isOpen() const
{
    return m_store && m_store->database().isOpen();
}

QString Baglanti::filePath() const
{
    return m_store ? m_store->filePath : QString();
}

Dialect Baglanti::dialect() const
{
    return m_store ? m_store->dialect : Dialect::Sqlite;
}

Baglanti::Store &Baglanti::store() const
{
    if (!m_store)
        throw VeriHatasi(QStringLiteral("Veritabanı bağlantısı kapalı (%1).").arg(m_name));
    return *m_store;
}

QSqlDatabase Baglanti::database() const
{
    return store().database();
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
    closeViews();
    other.closeViews();
    std::swap(m_store, other.m_store);
}

void Baglanti::addLaterTables()
{
    const QStringList missing = missingTables(Schema::laterTables());
    if (missing.isEmpty())
        return;
    Islem islem(*this);
    for (const QString &name : missing)
        for (const QString &sql : Schema::createStatements(*Schema::table(name), dialect())) {
            auto statement = prepareNew(sql);
            run(*statement);
        }
    islem.commit();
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
    Store &s = store();
    auto it = s.statements.find(sql);
    if (it != s.statements.end()) {
        // Held elsewhere means in use (a loop running the same statement
        // inside its own rows): that user keeps it, this one gets its own.
        if (it.value().use_count() == 1)
            return it.value();
        return prepareNew(sql);
    }
    // A handful of statements serve a window; an unbounded cache would hold
    // every search text ever typed. A statement still in use lives on with
    // its user.
    if (s.statements.size() > 200)
        s.clearStatements();
    auto q = prepareNew(sql);
    s.statements.insert(sql, q);
    return q;
}

std::shared_ptr<QSqlQuery> Baglanti::prepareNew(const QString &sql)
{
    auto q = std::make_shared<QSqlQuery>(database());
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throw VeriHatasi(errorText(q->lastError()));
    return q;
}

void Baglanti::run(QSqlQuery &query)
{
    if (!query.exec()) {
        const QString text = errorText(query.lastError());
        query.finish();
        throw VeriHatasi(text);
    }
}

void Baglanti::run(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    run(query);
}

bool Baglanti::next(QSqlQuery &query)
{
    if (query.next())
        return true;
    const QSqlError error = query.lastError();
    query.finish();
    if (error.type() != QSqlError::NoError)
        throw VeriHatasi(errorText(error));
    return false;
}

void Baglanti::beginTransaction()
{
    Store &s = store();
    // Reads still pending on cached statements would keep the old snapshot.
    s.finishAll();
    if (s.depth == 0)
        s.exec(s.dialect == Dialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else
        s.exec(QStringLiteral("SAVEPOINT veld_%1").arg(s.depth));
    ++s.depth;
}

void Baglanti::commitTransaction()
{
    Store &s = store();
    if (s.depth <= 0)
        return;
    s.finishAll();
    if (s.depth == 1)
        s.exec(QStringLiteral("COMMIT"));
    else
        s.exec(QStringLiteral("RELEASE SAVEPOINT veld_%1").arg(s.depth - 1));
    --s.depth;
}

void Baglanti::rollbackTransaction()
{
    Store &s = store();
    if (s.depth <= 0)
        return;
    s.finishAll();
    --s.depth;
    if (s.depth == 0) {
        s.exec(QStringLiteral("ROLLBACK"));
    } else {
        s.exec(QStringLiteral("ROLLBACK TO SAVEPOINT veld_%1").arg(s.depth));
        s.exec(QStringLiteral("RELEASE SAVEPOINT veld_%1").arg(s.depth));
    }
}

int Baglanti::transactionDepth() const
{
    return m_store ? m_store->depth : 0;
}

void Baglanti::attach(Gorunum *view)
{
    m_views.append(view);
}

void Baglanti::detach(Gorunum *view)
{
    m_views.removeAll(view);
}

QList<HamSatir> Baglanti::select(const QString &sql, const QVariantList &values, int expectedRows)
{
    QList<HamSatir> rows;
    Store &s0 = store();
    if (!s0.sqlite) {
        auto q = prepared(sql);
        run(*q, values);
        while (q->next()) {
            HamSatir row;
            const int n = q->record().count();
            row.reserve(n);
            for (int c = 0; c < n; ++c)
                row.addVariant(q->value(c));
            rows.append(row);
        }
        q->finish();
        return rows;
    }
    sqlite3_stmt *s = s0.sqliteStatements.value(sql, nullptr);
    if (!s) {
        if (s0.sqliteStatements.size() > 200)
            s0.clearStatements();
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(s0.sqlite, text.constData(), int(text.size()), &s, nullptr) != SQLITE_OK) {
            const QString error = errorText(s0.sqlite);
            sqlite3_finalize(s);
            throw VeriHatasi(error);
        }
        s0.sqliteStatements.insert(sql, s);
    }
    struct Bind
    {
        sqlite3_stmt *s;
        int at;
        void operator()() { sqlite3_bind_null(s, at); }
        void operator()(std::int64_t v) { sqlite3_bind_int64(s, at, v); }
        void operator()(double v) { sqlite3_bind_double(s, at, v); }
        void operator()(const QByteArray &utf8) { sqlite3_bind_text(s, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT); }
    };
    for (int i = 0; i < values.size(); ++i)
        toEngineForm(values.at(i), Bind{s, i + 1});
    const int columns = sqlite3_column_count(s);
    rows.reserve(std::min(expectedRows, 4096));
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        HamSatir row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                row.addInt(sqlite3_column_int64(s, c));
                break;
            case SQLITE_FLOAT:
                row.addReal(sqlite3_column_double(s, c));
                break;
            case SQLITE_NULL:
                row.addNull();
                break;
            default: {
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
                row.addText(text, sqlite3_column_bytes(s, c));
            }
            }
        }
        rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        const QString error = errorText(s0.sqlite);
        sqlite3_reset(s);
        throw VeriHatasi(error);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rows;
}
