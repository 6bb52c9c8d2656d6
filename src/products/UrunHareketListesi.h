#pragma once

#include <QDialog>

class Baglanti;
class QLabel;
class QTableWidget;

// "ÜRÜN/STOK HAREKET" as the product record window opens it: the stock
// movements of the loaded product, newest first, or an empty list when no
// product is loaded. It frees itself when closed.
class UrunHareketListesi : public QDialog
{
    Q_OBJECT

public:
    UrunHareketListesi(Baglanti &baglanti, QWidget *parent = nullptr);

    // Lists the movements of product urunNo under its name and stock.
    void urunuGoster(qlonglong urunNo, const QString &urunAdi, const QString &stok);

    QTableWidget *DBGrid1 = nullptr;
    QLabel *sLabel9 = nullptr;  // product name
    QLabel *sLabel10 = nullptr; // stock

private:
    Baglanti &m_baglanti;
};
