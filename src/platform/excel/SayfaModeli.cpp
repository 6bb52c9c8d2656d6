/*
 * Answers Qt's views from its own copy of one sheet, which a model reset replaces whole.
 */
#include "platform/excel/SayfaModeli.h"

void SayfaModeli::ayarla(const ExcelSayfasi &sayfa)
{
    beginResetModel();
    m_sayfa = sayfa;
    endResetModel();
}

int SayfaModeli::rowCount(const QModelIndex &p) const
{
    return p.isValid() ? 0 : int(m_sayfa.satirlar.size());
}

int SayfaModeli::columnCount(const QModelIndex &p) const
{
    return p.isValid() ? 0 : m_sayfa.sutunSayisi();
}

QVariant SayfaModeli::data(const QModelIndex &i, int role) const
{
    if (role != Qt::DisplayRole || !i.isValid())
        return {};
    // Rows are not padded to the widest, so value() gives an empty text for a column past a short
    // row's end.
    return m_sayfa.satirlar.value(i.row()).value(i.column());
}

QVariant SayfaModeli::headerData(int s, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return m_sayfa.basliklar.value(s);
    // The base class numbers the rows from 1.
    return QAbstractTableModel::headerData(s, o, role);
}
