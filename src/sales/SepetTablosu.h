#pragma once

#include "platform/text/Money.h"

#include <QIdentityProxyModel>

class Baglanti;

// The open cart GeciciSatilanUrunler of the terminal's local file: it
// outlives the window and the program, so a restarted till resumes it.
// Every failure throws StoreError.
class SepetTablosu
{
public:
    explicit SepetTablosu(Baglanti &yerelBaglanti);

    Money toplam() const; // sum of the line totals
    qint64 satirSayisi() const;
    void bosalt();        // removes every line
    // True when none of the three held-cart slots holds a cart.
    bool beklemedeSepetYok() const;

private:
    Baglanti &m_baglanti;
};

// The cart as the grid shows it: the columns "S.No", "Stok Adı", "Miktar",
// "Fiyat", "Tutar" of the window's cart view, titled and aligned.
class SepetIzgaraModeli : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The cart columns the grid shows, in order.
    static const QStringList &sutunlar();

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
