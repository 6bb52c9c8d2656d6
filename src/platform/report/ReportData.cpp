/*
 * Holds report rows in memory and finds datasets by name. MemoryDataSource stores each row as a
 * list of values in the order of m_fields, so a field name is first turned into a column number.
 * ReportData looks names up in its own table and then up the chain of parents.
 */
#include "platform/report/ReportData.h"

MemoryDataSource::MemoryDataSource(const QStringList &fields)
    : m_fields(fields)
{
}

void MemoryDataSource::addRow(const QVariantList &values)
{
    QVariantList row = values;
    while (row.size() < m_fields.size())
        row.append(QVariant());
    m_rows.append(row);
}

// A key not yet known becomes a new last column, and the rows already stored get a null there, as
// does the row being built, so that column numbers stay valid for them.
void MemoryDataSource::addRow(const QVariantMap &values)
{
    QVariantList row(m_fields.size());
    for (auto it = values.begin(); it != values.end(); ++it) {
        int c = column(it.key());
        if (c < 0) {
            m_fields.append(it.key());
            for (QVariantList &r : m_rows)
                r.append(QVariant());
            row.append(QVariant());
            c = int(m_fields.size()) - 1;
        }
        row[c] = it.value();
    }
    m_rows.append(row);
}

int MemoryDataSource::column(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool MemoryDataSource::hasField(const QString &field) const
{
    return column(field) >= 0;
}

QVariant MemoryDataSource::value(int row, const QString &field) const
{
    const int c = column(field);
    if (c < 0 || row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).value(c);
}

void ReportData::add(const QString &name, std::shared_ptr<ReportDataSource> source)
{
    // A later source whose name differs only in case replaces the earlier one.
    m_sources.insert(name.toLower(), std::move(source));
}

const ReportDataSource *ReportData::find(const QString &name) const
{
    const auto it = m_sources.constFind(name.toLower());
    if (it != m_sources.constEnd())
        return it->get();
    return m_parent ? m_parent->find(name) : nullptr;
}

void ReportData::release() const
{
    for (const auto &s : m_sources)
        s->release();
    if (m_parent)
        m_parent->release();
}
