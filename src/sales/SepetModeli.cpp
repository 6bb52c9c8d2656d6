/*
 * Shows the lines of a Sepet as a five-column table, reading them live through a reference, so the
 * cart must outlive the model. As nothing is copied, views learn of changes only when told:
 * goster() after lines come, go or change order, degerlerDegisti() when only values changed.
 * satirIndeksi() turns grid rows into cart positions for both data() and urunSatisNo(). Edits
 * leave through the handler; the model never alters the cart.
 */
#include "sales/SepetModeli.h"

#include "platform/text/Texts.h"
#include "sales/Sepet.h"

SepetModeli::SepetModeli(const Sepet &sepet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_sepet(sepet)
{
}

void SepetModeli::goster(bool enYeniUstte)
{
    // The order flag changes inside the reset, so views drop their old row positions and reread
    // every line in the new order.
    beginResetModel();
    m_enYeniUstte = enYeniUstte;
    endResetModel();
}

void SepetModeli::degerlerDegisti()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int SepetModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sepet.satirlar().size());
}

int SepetModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

// With three lines and the newest on top, row 0 maps to 2 and row 2 to 0. The row is not checked
// here; callers do that first.
int SepetModeli::satirIndeksi(int row) const
{
    const int n = int(m_sepet.satirlar().size());
    return m_enYeniUstte ? n - 1 - row : row;
}

qint64 SepetModeli::urunSatisNo(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return m_sepet.satirlar().at(satirIndeksi(row)).UrunSatisNo;
}

QVariant SepetModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char *const basliklar[] = {"S.No", "Stok Adı", "Miktar", "Fiyat", "Tutar"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
        return QString::fromUtf8(basliklar[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant SepetModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int sutun = index.column();
    if (role == Qt::TextAlignmentRole) {
        if (sutun == 0 || sutun == 2)
            return int(Qt::AlignCenter);
        if (sutun >= 3)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == UrunNoRolu)
        return m_sepet.satirlar().at(satirIndeksi(index.row())).UrunNo;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The edit role shares the display texts except for the name, which keeps its line break so
    // that an editor gets it as stored. A missing unit price shows as an empty cell, not as 0,00.
    const SepetSatiri &s = m_sepet.satirlar().at(satirIndeksi(index.row()));
    switch (sutun) {
    case 0: return s.MasaAdi;
    case 1:
        // A free sale's name is its slot caption on two lines (group, margin
        // tag); the grid row has room for one, so show both parts side by side.
        if (role == Qt::DisplayRole)
            return QString(s.UrunAdi).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        return s.UrunAdi;
    case 2: return s.BirimAdedi.toText();
    case 3: return s.BirimSatisFiyati ? Texts::money(*s.BirimSatisFiyati) : QString();
    case 4: return Texts::money(s.UrunSatisTutari);
    }
    return {};
}

// Tests the member, because the parameter has just been moved from. Without a handler the column
// list is emptied, and with the default empty list no cell is editable even when a handler is set.
void SepetModeli::setDuzenleyici(Duzenleyici duzenleyici, QList<int> columns)
{
    m_duzenleyici = std::move(duzenleyici);
    m_duzenlenebilir = m_duzenleyici ? columns : QList<int>();
}

Qt::ItemFlags SepetModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_duzenleyici && m_duzenlenebilir.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// The row is translated to the line's key, so the handler does not depend on the display order.
// Repainting is left to goster() or degerlerDegisti().
bool SepetModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !m_duzenleyici || !m_duzenlenebilir.contains(index.column()))
        return false;
    return m_duzenleyici(urunSatisNo(index.row()), index.column(), value.toString());
}
