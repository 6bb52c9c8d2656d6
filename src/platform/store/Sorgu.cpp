#include "platform/store/Sorgu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/VeriHatasi.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace {

QString columnList(Baglanti &baglanti, const Sorgu::Sutunlar &columns, const QString &suffix)
{
    QStringList names;
    names.reserve(columns.size());
    for (const auto &c : columns)
        names.append(baglanti.quote(c.first) + suffix);
    return names.join(QStringLiteral(", "));
}

// A query whose rows a caller may walk: on a server Qt's driver streams
// them a row at a time, where a whole result read at once could be a
// year's lines in memory.
bool sorguSatirlariYurur(const QString &sql)
{
    static const QRegularExpression okuma(QStringLiteral("^\\s*\\(?\\s*(SELECT|VALUES)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return okuma.match(sql).hasMatch();
}

} // namespace

Sorgu::Sorgu(Baglanti &baglanti, const QString &sql)
    : m_baglanti(baglanti)
    , m_sql(sql)
    , m_server(baglanti.dialect() == Dialect::Postgres)
{
    if (!m_server)
        m_statement = baglanti.prepared(sql);
}

Sorgu::Sorgu(Sorgu &&other) noexcept
    : m_baglanti(other.m_baglanti)
    , m_sql(std::move(other.m_sql))
    , m_statement(std::move(other.m_statement))
    , m_server(other.m_server)
    , m_values(std::move(other.m_values))
    , m_result(std::move(other.m_result))
    , m_row(other.m_row)
    , m_position(other.m_position)
    , m_returnsKey(other.m_returnsKey)
    , m_key(std::move(other.m_key))
{
}

Sorgu::~Sorgu()
{
    // The kept statement goes back to the connection without an open read.
    if (m_statement)
        m_statement->finish();
}

QSqlQuery &Sorgu::query()
{
    if (!m_statement) {
        m_statement = m_baglanti.prepared(m_sql);
        for (int i = 0; i < m_values.size(); ++i)
            m_statement->bindValue(i, m_values.at(i));
        m_server = false;
    }
    return *m_statement;
}

Sorgu Sorgu::insert(Baglanti &baglanti, const QString &table, const Sutunlar &columns)
{
    if (const QString uzun = MetinSiniri::satirDenetle(table, columns); !uzun.isEmpty())
        throw VeriHatasi(uzun);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(baglanti.quote(table), columnList(baglanti, columns, QString()), marks.join(QStringLiteral(", ")));
    // The key comes back with the insert: on a server, asking for it after
    // would be another round trip. SQLite has RETURNING from 3.35 on.
    const TableDef *def = Schema::table(table);
    const ColumnDef *key = def ? def->key() : nullptr;
    const bool returning = key && (baglanti.dialect() == Dialect::Postgres || sqlite3_libversion_number() >= 3035000);
    if (returning)
        sql += QStringLiteral(" RETURNING ") + baglanti.quote(key->name);
    Sorgu q(baglanti, sql);
    q.m_returnsKey = returning;
    for (const auto &c : columns)
        q.bind(c.second);
    return q;
}

Sorgu Sorgu::update(Baglanti &baglanti, const QString &table, const Sutunlar &columns, const QString &where)
{
    if (const QString uzun = MetinSiniri::satirDenetle(table, columns); !uzun.isEmpty())
        throw VeriHatasi(uzun);
    Sorgu q(baglanti, QStringLiteral("UPDATE %1 SET %2 %3")
                          .arg(baglanti.quote(table), columnList(baglanti, columns, QStringLiteral(" = ?")), where));
    for (const auto &c : columns)
        q.bind(c.second);
    return q;
}

Sorgu &Sorgu::bind(const QVariant &value)
{
    const QVariant stored = DegerDonusumu::toStoreUntyped(value, m_baglanti.dialect());
    if (m_server) {
        if (m_position < m_values.size())
            m_values[m_position] = stored;
        else
            m_values.append(stored);
        ++m_position;
        return *this;
    }
    query().bindValue(m_position++, stored);
    return *this;
}

Sorgu &Sorgu::bind(const QString &placeholder, const QVariant &value)
{
    // Named marks are the driver's to bind.
    query().bindValue(placeholder, DegerDonusumu::toStoreUntyped(value, m_baglanti.dialect()));
    return *this;
}

Sorgu &Sorgu::exec()
{
    return calistir(false);
}

Sorgu &Sorgu::calistir(bool tekSatir)
{
    m_position = 0;
    m_row = -1;
    m_result.reset();
    // A change, and a query of which one row is read, go through libpq
    // whole; a walk over a query's rows stays with the driver.
    if (m_server && (tekSatir || !sorguSatirlariYurur(m_sql)))
        m_result = m_baglanti.runOnServer(m_sql, m_values);
    if (!m_result)
        m_baglanti.run(query());
    if (m_returnsKey) {
        m_key = next() ? value(0) : QVariant();
        if (m_statement)
            m_statement->finish();
    }
    return *this;
}

bool Sorgu::next()
{
    if (m_result)
        return ++m_row < Baglanti::serverRows(m_result.get());
    if (!m_statement)
        return false; // not run yet
    return m_baglanti.next(*m_statement);
}

void Sorgu::drain()
{
    while (next()) {
    }
}

QVariant Sorgu::scalar()
{
    calistir(true);
    QVariant v;
    if (next())
        v = value(0);
    if (m_statement)
        m_statement->finish();
    return v;
}

QVariant Sorgu::value(int column) const
{
    if (m_result) {
        if (m_row < 0 || m_row >= Baglanti::serverRows(m_result.get()))
            return QVariant();
        return Baglanti::serverValue(m_result.get(), m_row, column);
    }
    return m_statement ? m_statement->value(column) : QVariant();
}

bool Sorgu::isNull(int column) const
{
    if (m_result)
        return value(column).isNull();
    return !m_statement || m_statement->isNull(column);
}

QString Sorgu::text(int column) const
{
    return value(column).toString();
}

qlonglong Sorgu::integer(int column) const
{
    return value(column).toLongLong();
}

double Sorgu::number(int column) const
{
    return value(column).toDouble();
}

Money Sorgu::money(int column) const
{
    return DegerDonusumu::moneyFromStore(value(column), m_baglanti.dialect());
}

std::optional<Money> Sorgu::moneyOrNull(int column) const
{
    return DegerDonusumu::optionalMoneyFromStore(value(column), m_baglanti.dialect());
}

QDateTime Sorgu::dateTime(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return DegerDonusumu::storedDateTime(v.toString());
}

bool Sorgu::yesNo(int column) const
{
    const QVariant v = value(column);
    return !v.isNull() && v.toLongLong() != 0;
}

int Sorgu::rowsAffected() const
{
    // An insert that returned its key wrote that one row; the engine counts
    // a statement that returns rows as a query.
    if (m_returnsKey)
        return m_key.isNull() ? 0 : 1;
    if (m_result)
        return Baglanti::serverRowsAffected(m_result.get());
    return m_statement ? m_statement->numRowsAffected() : 0;
}

qlonglong Sorgu::lastInsertId() const
{
    if (m_returnsKey)
        return m_key.toLongLong();
    // On a server the number comes from the session, not the statement.
    if (m_statement)
        return m_baglanti.lastInsertId(*m_statement).toLongLong();
    return m_baglanti.lastInsertId(QSqlQuery()).toLongLong();
}
