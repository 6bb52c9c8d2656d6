#pragma once

#include "platform/excel/ExcelOkuyucu.h"

#include <QAbstractTableModel>

// A loaded sheet as the import windows' grids show it: read-only, titles
// from the sheet's first row.
class SayfaModeli : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void ayarla(const ExcelSayfasi &sayfa);
    const ExcelSayfasi &sayfa() const { return m_sayfa; }

    int rowCount(const QModelIndex &p = {}) const override;
    int columnCount(const QModelIndex &p = {}) const override;
    QVariant data(const QModelIndex &i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

private:
    ExcelSayfasi m_sayfa;
};
