#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// What a template reads: named datasets of rows and fields. Field names are
// matched without regard to case, as the shop's templates spell them freely.
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    // The row number that stands for "the current row as the dataset has it".
    static constexpr int Current = -1;

    virtual int rowCount() const = 0;
    // The row a template reads outside a band that runs over this dataset:
    // a row number, or Current.
    virtual int currentRow() const { return 0; }
    virtual bool hasField(const QString &field) const = 0;
    // Null for a row or field that does not exist.
    virtual QVariant value(int row, const QString &field) const = 0;
    // The field names, for a designer's field list; empty when not known.
    virtual QStringList fieldNames() const { return {}; }
    // A report pass is over: let go of what is held only while rows are
    // read (an open statement keeps the store's readers' lock).
    virtual void release() const {}
};

// Rows held in memory: for tests and for data a caller has at hand.
class MemoryDataSource : public ReportDataSource
{
public:
    explicit MemoryDataSource(const QStringList &fields = {});

    void addRow(const QVariantList &values);
    void addRow(const QVariantMap &values);
    void setCurrentRow(int row) { m_current = row; }

    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return m_current; }
    bool hasField(const QString &field) const override;
    QVariant value(int row, const QString &field) const override;
    QStringList fieldNames() const override { return m_fields; }

private:
    int column(const QString &field) const;

    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_current = 0;
};

// The datasets a report may name. A window's own datasets are asked first;
// names it does not have fall through to the parent (the data module's).
class ReportData
{
public:
    explicit ReportData(const ReportData *parent = nullptr) : m_parent(parent) {}

    void add(const QString &name, std::shared_ptr<ReportDataSource> source);
    // Null when neither this set nor its parents have the name (case ignored).
    const ReportDataSource *find(const QString &name) const;
    // release() on every dataset of this set and its parents.
    void release() const;

private:
    const ReportData *m_parent;
    QHash<QString, std::shared_ptr<ReportDataSource>> m_sources; // key: lower-case name
};
