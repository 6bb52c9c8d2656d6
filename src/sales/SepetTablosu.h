#pragma once

#include "platform/text/Money.h"

#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>

#include <functional>
#include <optional>

// The open cart GeciciSatilanUrunler of the terminal's local file: it
// outlives the window and the program, so a restarted till resumes it.
class SepetTablosu
{
public:
    explicit SepetTablosu(const QSqlDatabase &yerelVeritabani);

    // Sum of the line totals; nullopt (and hata()) when the table cannot be read.
    std::optional<Money> toplam() const;
    std::optional<qint64> satirSayisi() const;
    // Removes every line; false (and hata()) when it failed.
    bool bosalt();
    // True when none of the three held-cart slots holds a cart.
    bool beklemedeSepetYok() const;

    QString hata() const { return m_hata; }

private:
    QSqlDatabase m_db;
    mutable QString m_hata;
};

// The cart as the grid shows it: "S.No", "Stok Adı", "Miktar", "Fiyat",
// "Tutar", newest line first until a line is added (then in entry order).
class SepetModeli : public QSqlQueryModel
{
    Q_OBJECT

public:
    SepetModeli(const QSqlDatabase &yerelVeritabani, QObject *parent = nullptr);

    void yenile(bool enYeniUstte);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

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
    QSqlDatabase m_db;
    Duzenleyici m_duzenleyici;
    QList<int> m_duzenlenebilir;
};
