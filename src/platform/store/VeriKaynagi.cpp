/*
 * Feeds a grid from a view one page at a time. A reset empties the cached rows, and fetchMore then
 * appends pages until one comes back short. Cells are answered from that cache, and
 * satirlarDegisti starts the cycle again.
 */
#include "platform/store/VeriKaynagi.h"

#include "platform/store/DegerDonusumu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"

namespace {
constexpr int Batch = 200;
}

VeriKaynagi::VeriKaynagi(Gorunum &gorunum, QObject *parent)
    : QAbstractTableModel(parent)
    , m_gorunum(gorunum)
{
    m_gorunum.addListener(this);
    satirlarDegisti();
}

VeriKaynagi::~VeriKaynagi()
{
    m_gorunum.removeListener(this);
}

int VeriKaynagi::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int VeriKaynagi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant VeriKaynagi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return QVariant();
    // A row shorter than the column list gives an invalid QVariant here, not an out-of-range
    // access.
    const QVariant v = m_rows.at(index.row()).value(index.column());
    if (role == Qt::DisplayRole) {
        const ColumnDef *def = m_gorunum.columnDef(m_columns.at(index.column()));
        if (def && def->type == ColumnType::Currency && !v.isNull())
            return Texts::money(v.value<Money>());
        return DegerDonusumu::toText(v);
    }
    if (role == Qt::EditRole)
        return v;
    return QVariant();
}

QVariant VeriKaynagi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    return section + 1;
}

bool VeriKaynagi::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_more;
}

void VeriKaynagi::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_more || !m_gorunum.isOpen())
        return;
    // The cached row count is the next offset, so the cache must hold the view's first rows
    // without gaps. Reading before beginInsertRows leaves the model unchanged if the read throws.
    const QList<QVariantList> rows = m_gorunum.rows(int(m_rows.size()), Batch);
    // Only a short page ends the reading: 450 rows come as 200, 200 and 50, while 400 need a
    // third, empty read.
    m_more = rows.size() == Batch;
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(rows);
    endInsertRows();
}

void VeriKaynagi::setCurrentRow(int row)
{
    m_gorunum.moveTo(row);
}

void VeriKaynagi::satirlarDegisti()
{
    beginResetModel();
    m_rows.clear();
    m_columns.clear();
    // A closed view stays at no rows, no columns and nothing to fetch.
    m_more = false;
    if (m_gorunum.isOpen()) {
        m_columns = m_gorunum.columnNames();
        m_more = true;
    }
    endResetModel();
}
