#include "platform/report/StoreReportData.h"

#include "platform/store/Gorunum.h"
#include "platform/store/VeriModulu.h"

void ViewDataSource::load() const
{
    if (m_loaded)
        return;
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

ReportData storeReportData(VeriModulu &veriModulu)
{
    ReportData data;
    for (const QString &name : veriModulu.raporVeriKumesiAdlari()) {
        if (Gorunum *view = veriModulu.raporVeriKumesi(name))
            data.add(name, std::make_shared<ViewDataSource>(*view));
    }
    return data;
}
