#pragma once

#include <QAbstractTableModel>

#include <functional>

class Sepet;

// The cart as the grid shows it: "S.No", "Stok Adı", "Miktar", "Fiyat",
// "Tutar", newest line first until a line is added (then in entry order).
// It shows the lines of the cart object; it reads and writes no store itself.
class SepetModeli : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The product number of a line's product (0 for a free sale without
    // one), in every column.
    static constexpr int UrunNoRolu = Qt::UserRole + 1;

    explicit SepetModeli(const Sepet &sepet, QObject *parent = nullptr);

    // Shows the cart's lines as they are now.
    void goster(bool enYeniUstte);
    bool enYeniUstte() const { return m_enYeniUstte; }
    // The values of the lines shown changed, not their number or order.
    void degerlerDegisti();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The cart line (UrunSatisNo) shown in a grid row; 0 when there is none.
    qint64 urunSatisNo(int row) const;

    // Cell editing in the grid: while a handler is set, the cells of the
    // columns it accepts are editable and a typed value goes to it (row's
    // UrunSatisNo, column, text); it returns whether the line was changed.
    using Duzenleyici = std::function<bool(qint64 urunSatisNo, int column, const QString &text)>;
    void setDuzenleyici(Duzenleyici duzenleyici, QList<int> columns = {});
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    int satirIndeksi(int row) const;

    const Sepet &m_sepet;
    bool m_enYeniUstte = true;
    Duzenleyici m_duzenleyici;
    QList<int> m_duzenlenebilir;
};
