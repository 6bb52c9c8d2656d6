#pragma once

#include "platform/store/Gorunum.h"

#include <QAbstractTableModel>
#include <QList>

// A data source: what a grid shows of a view. Rows are read in pages as the
// grid scrolls (never the whole table), and choosing a row in the grid makes
// it the view's current row (setCurrentRow).
class VeriKaynagi : public QAbstractTableModel, public GorunumDinleyici
{
    Q_OBJECT
public:
    explicit VeriKaynagi(Gorunum &gorunum, QObject *parent = nullptr);
    ~VeriKaynagi() override;

    Gorunum &gorunum() const { return m_gorunum; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Makes grid row `row` the view's current row.
    void setCurrentRow(int row);

    void satirlarDegisti() override;

private:
    Gorunum &m_gorunum;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    bool m_more = false;
};
