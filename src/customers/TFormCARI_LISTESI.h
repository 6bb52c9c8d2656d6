#pragma once

#include "customers/CariListesi.h"

#include <QWidget>

class Baglanti;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The customer picker ("Cari Listesi"): a list of the customers searched by
// name; a double click or "SEÇ" chooses one and hands back its number and
// name through secildi(). A blacklisted customer is shown grey and cannot be
// chosen. Window-modal over its opener, freed when it closes.
class TFormCARI_LISTESI : public QWidget
{
    Q_OBJECT

public:
    // CARIHAREKETRAPORU: choosing shows the customer's sales report (the
    // opener acts on secildi) instead of handing the customer to a sale.
    enum class Mod { URUNSATIS, COKLUODEME, CARIHAREKETRAPORU };

    TFormCARI_LISTESI(QWidget *acan, Baglanti &baglanti, Mod mod, int ekranGenisligi = 0);

    Mod mod() const { return m_mod; }
    // The rows as listed.
    const QList<CariSatiri> &satirlar() const { return m_satirlar; }

    QLineEdit *Edit1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;

signals:
    void secildi(qint64 musteriNo, const QString &adiSoyadi);

public slots:
    void Edit1Change();
    void Label15Click(); // "TEMİZLE"
    void Label10Click(); // "SEÇ", the same as a double click
    void Label11Click(); // "CARİ EKLE"
    void Label9Click();  // "KLAVYE"

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void goster(const QList<CariSatiri> &satirlar);

    Baglanti &m_b;
    Mod m_mod;
    QList<CariSatiri> m_satirlar;
};
