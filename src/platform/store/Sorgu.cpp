#include "platform/store/Sorgu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/VeriHatasi.h"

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

} // namespace

Sorgu::Sorgu(Baglanti &baglanti, const QString &sql)
    : m_baglanti(baglanti)
    , m_statement(baglanti.prepared(sql))
    , m_query(*m_statement)
{
}

Sorgu::Sorgu(Sorgu &&other) noexcept
    : m_baglanti(other.m_baglanti)
    , m_statement(std::move(other.m_statement))
    , m_query(other.m_query)
    , m_position(other.m_position)
    , m_returnsKey(other.m_returnsKey)
    , m_key(std::move(other.m_key))
{
}

Sorgu::~Sorgu()
{
    // The kept statement goes back to the connection without an open read.
    if (m_statement)
        m_query.finish();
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
    m_query.bindValue(m_position++, DegerDonusumu::toStoreUntyped(value, m_baglanti.dialect()));
    return *this;
}

Sorgu &Sorgu::bind(const QString &placeholder, const QVariant &value)
{
    m_query.bindValue(placeholder, DegerDonusumu::toStoreUntyped(value, m_baglanti.dialect()));
    return *this;
}

Sorgu &Sorgu::exec()
{
    m_baglanti.run(m_query);
    m_position = 0;
    if (m_returnsKey) {
        m_key = m_baglanti.next(m_query) ? m_query.value(0) : QVariant();
        m_query.finish();
    }
    return *this;
}

bool Sorgu::next()
{
    return m_baglanti.next(m_query);
}

void Sorgu::drain()
{
    while (next()) {
    }
}

QVariant Sorgu::scalar()
{
    exec();
    QVariant v;
    if (next())
        v = m_query.value(0);
    m_query.finish();
    return v;
}

QVariant Sorgu::value(int column) const
{
    return m_query.value(column);
}

bool Sorgu::isNull(int column) const
{
    return m_query.isNull(column);
}

QString Sorgu::text(int column) const
{
    return m_query.value(column).toString();
}

qlonglong Sorgu::integer(int column) const
{
    return m_query.value(column).toLongLong();
}

double Sorgu::number(int column) const
{
    return m_query.value(column).toDouble();
}

Money Sorgu::money(int column) const
{
    return DegerDonusumu::moneyFromStore(m_query.value(column), m_baglanti.dialect());
}

std::optional<Money> Sorgu::moneyOrNull(int column) const
{
    return DegerDonusumu::optionalMoneyFromStore(m_query.value(column), m_baglanti.dialect());
}

QDateTime Sorgu::dateTime(int column) const
{
    const QVariant v = m_query.value(column);
    if (v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return DegerDonusumu::storedDateTime(v.toString());
}

bool Sorgu::yesNo(int column) const
{
    const QVariant v = m_query.value(column);
    return !v.isNull() && v.toLongLong() != 0;
}

int Sorgu::rowsAffected() const
{
    // An insert that returned its key wrote that one row; the engine counts
    // a statement that returns rows as a query.
    if (m_returnsKey)
        return m_key.isNull() ? 0 : 1;
    return m_query.numRowsAffected();
}

qlonglong Sorgu::lastInsertId() const
{
    if (m_returnsKey)
        return m_key.toLongLong();
    return m_baglanti.lastInsertId(m_query).toLongLong();
}
