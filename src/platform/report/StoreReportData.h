#pragma once

#include "platform/report/ReportData.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class Baglanti;
class Gorunum;
class SatirOkuyucu;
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

// A report dataset read from a query as the report walks it: only a window
// of rows around the one last asked for is held, so a catalogue of 200,000
// products costs the memory of a few hundred. Rows are expected in order (a
// data band); a row behind the window runs the query again from its start.
// The rows' order is given apart from the query (and must be a fixed one):
// counting them then needs no sort, and on a whole table the engine counts
// from its index without reading a row.
class QueryDataSource : public ReportDataSource
{
public:
    // Makes one row's values, in the order of `fields`, from the query's current row.
    using RowReader = std::function<QVariantList(const SatirOkuyucu &row)>;

    QueryDataSource(Baglanti &baglanti, const QString &sql, const QString &orderBy, const QVariantList &values,
                    const QStringList &fields, RowReader reader, int window = 512);
    ~QueryDataSource() override;

    int rowCount() const override;
    bool hasField(const QString &field) const override;
    QVariant value(int row, const QString &field) const override;
    QStringList fieldNames() const override { return m_fields; }
    // Closes the statement; the next read runs the query again.
    void release() const override;

    // How often the query ran (for tests: a walk in order runs it once).
    int passes() const { return m_passes; }

private:
    void restart() const;
    bool advance() const;

    Baglanti &m_baglanti;
    QString m_sql;
    QString m_orderBy;
    QVariantList m_values;
    QStringList m_fields;
    RowReader m_reader;
    int m_window;
    mutable int m_count = -1;
    mutable std::unique_ptr<SatirOkuyucu> m_query;
    mutable int m_first = 0; // row number of m_rows.first()
    mutable QList<QVariantList> m_rows;
    mutable bool m_atEnd = false;
    mutable int m_passes = 0;
};

// The data module's report datasets under their report names
// ("frxDBDatasetURUNLER", "TABLO3" ...), read afresh for each report made from it.
ReportData storeReportData(VeriModulu &veriModulu);
