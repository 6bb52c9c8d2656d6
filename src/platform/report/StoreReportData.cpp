/*
 * Feeds report templates from the store in two ways: ViewDataSource copies a view's rows into
 * memory on first need, while QueryDataSource runs its SQL lazily and holds a sliding window of
 * rows. In the second, value() drives the work: it calls restart() when going forward cannot reach
 * the row, then advance() until the window holds it. The reading methods are const but fill
 * mutable caches, so a read can change what is held.
 */
#include "platform/report/StoreReportData.h"

#include "platform/store/Gorunum.h"
#include "platform/store/SatirOkuyucu.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"

void ViewDataSource::load() const
{
    if (m_loaded)
        return;
    // Set before the open check, so a view found closed at the first read leaves this source
    // without rows or columns from then on.
    m_loaded = true;
    if (!m_view.isOpen())
        return;
    m_columns = m_view.columnNames();
    const int n = m_view.count();
    if (n > 0)
        m_rows = m_view.rows(0, n);
}

int ViewDataSource::rowCount() const
{
    load();
    return int(m_rows.size());
}

bool ViewDataSource::hasField(const QString &field) const
{
    load();
    return m_columns.contains(field, Qt::CaseInsensitive);
}

QVariant ViewDataSource::value(int row, const QString &field) const
{
    load();
    // Current bypasses the copy and follows the view as it moves; numbered rows come from the
    // copy.
    if (row == Current) {
        if (!m_view.isOpen() || m_view.isEmpty() || !m_view.hasColumn(field))
            return {};
        return m_view.value(field);
    }
    int c = -1;
    for (int i = 0; i < m_columns.size() && c < 0; ++i)
        if (m_columns.at(i).compare(field, Qt::CaseInsensitive) == 0)
            c = i;
    if (c < 0 || row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).value(c);
}

QueryDataSource::QueryDataSource(Baglanti &baglanti, const QString &sql, const QString &orderBy,
                                 const QVariantList &values, const QStringList &fields, RowReader reader, int window)
    : m_baglanti(baglanti)
    , m_sql(sql)
    , m_orderBy(orderBy)
    , m_values(values)
    , m_fields(fields)
    , m_reader(std::move(reader))
    , m_window(std::max(window, 2))
{
}

// Defined here because the header only declares SatirOkuyucu, and unique_ptr needs the whole type
// to delete it.
QueryDataSource::~QueryDataSource() = default;

int QueryDataSource::rowCount() const
{
    // -1 means not counted yet; the count is then kept, even across restart().
    if (m_count < 0) {
        Sorgu s(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM (%1) n").arg(m_sql));
        for (const QVariant &v : m_values)
            s.bind(v);
        m_count = int(s.scalar().toLongLong());
    }
    return m_count;
}

bool QueryDataSource::hasField(const QString &field) const
{
    return m_fields.contains(field, Qt::CaseInsensitive);
}

void QueryDataSource::restart() const
{
    m_query.reset();
    m_query = std::make_unique<SatirOkuyucu>(m_baglanti, m_sql + QStringLiteral(" ORDER BY ") + m_orderBy, m_values);
    ++m_passes;
    m_first = 0;
    m_rows.clear();
    m_atEnd = false;
}

void QueryDataSource::release() const
{
    if (!m_query)
        return;
    // The rows read stay readable; a row past them runs the query again.
    m_query.reset();
    m_atEnd = false;
}

// Needs a live m_query unless m_atEnd is set; value() sees to that through restart().
bool QueryDataSource::advance() const
{
    if (m_atEnd || !m_query->next()) {
        m_atEnd = true;
        m_query.reset(); // the statement is free for others again
        return false;
    }
    m_rows.append(m_reader(*m_query));
    // With a window of 512, reading row 512 makes 513 rows: row 0 is dropped and m_first becomes
    // 1.
    if (m_rows.size() > m_window) {
        m_rows.removeFirst();
        ++m_first;
    }
    return true;
}

QVariant QueryDataSource::value(int row, const QString &field) const
{
    // Templates name a field as it was declared; any spelling of case is
    // still accepted.
    int c = int(m_fields.indexOf(field));
    for (int i = 0; i < m_fields.size() && c < 0; ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            c = i;
    if (c < 0 || row < 0)
        return {};
    // A row already dropped, or one past the held rows with no statement open, needs a new run.
    // m_atEnd keeps a row past the last from causing one.
    if (row < m_first || (!m_query && !m_atEnd && row >= m_first + m_rows.size()))
        restart();
    while (row >= m_first + m_rows.size())
        if (!advance())
            return {};
    return m_rows.at(row - m_first).value(c);
}

ReportData storeReportData(VeriModulu &veriModulu)
{
    ReportData data;
    for (const QString &name : veriModulu.raporVeriKumesiAdlari()) {
        // A name without a view is skipped. The sources hold references, so the views must outlive
        // the returned data.
        if (Gorunum *view = veriModulu.raporVeriKumesi(name))
            data.add(name, std::make_shared<ViewDataSource>(*view));
    }
    return data;
}
