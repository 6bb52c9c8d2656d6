#pragma once

#include "platform/report/ReportData.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class Gorunum;
class VeriModulu;

// A report dataset over a view of the store: the rows its filter lets
// through, in its order, read once when a template first needs them. The
// view is neither moved nor closed; outside a data band a template reads the
// view's current row.
class ViewDataSource : public ReportDataSource
{
public:
    explicit ViewDataSource(Gorunum &view) : m_view(view) {}

    int rowCount() const override;
    int currentRow() const override { return Current; }
    bool hasField(const QString &field) const override;
    QVariant value(int row, const QString &field) const override;
    QStringList fieldNames() const override
    {
        load();
        return m_columns;
    }

private:
    void load() const;

    Gorunum &m_view;
    mutable bool m_loaded = false;
    mutable QStringList m_columns;
    mutable QList<QVariantList> m_rows;
};

// The data module's report datasets under their report names
// ("frxDBDatasetURUNLER", "TABLO3" ...), read afresh for each report made from it.
ReportData storeReportData(VeriModulu &veriModulu);
