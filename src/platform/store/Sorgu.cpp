#include "platform/store/Sorgu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/VeriHatasi.h"

#include <QSqlError>

Sorgu::Sorgu(Baglanti &baglanti, const QString &sql)
    : m_baglanti(baglanti)
    , m_statement(baglanti.prepareNew(sql))
    , m_query(*m_statement)
{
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
    return *this;
}

bool Sorgu::next()
{
    if (m_query.next())
        return true;
    m_query.finish();
    return false;
}

QVariant Sorgu::scalar()
{
    exec();
    QVariant v;
    if (m_query.next())
        v = m_query.value(0);
    m_query.finish();
    return v;
}

QVariant Sorgu::value(int column) const
{
    return m_query.value(column);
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
    const QVariant v = m_query.value(column);
    if (v.isNull())
        return Money();
    if (m_baglanti.dialect() == Dialect::Sqlite)
        return Money::fromUnits(v.toLongLong());
    return Money::parse(v.toString().replace(QLatin1Char('.'), QLatin1Char(','))).value_or(Money());
}

QDateTime Sorgu::dateTime(int column) const
{
    const QVariant v = m_query.value(column);
    if (v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return QDateTime::fromString(v.toString(), QLatin1String(DegerDonusumu::DateTimeFormat));
}

int Sorgu::rowsAffected() const
{
    return m_query.numRowsAffected();
}

qlonglong Sorgu::lastInsertId() const
{
    return m_query.lastInsertId().toLongLong();
}
