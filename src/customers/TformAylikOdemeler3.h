#pragma once

#include "customers/CariListesi.h"

#include <QWidget>

#include <functional>

class Baglanti;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// FİNANS window of the sales window, laid out for touch: the customer list
// with name, code and type searches, the selected customer's balance and
// account movements, and the tiles that open the collection, payment and
// statement windows and the report chooser. Modal to the sales window,
// freed when it closes.
class TformAylikOdemeler3 : public QWidget
{
    Q_OBJECT

public:
    TformAylikOdemeler3(QWidget *acan, Baglanti &baglanti, int ekranGenisligi = 0);

    const QList<CariSatiri> &satirlar() const { return m_satirlar; }
    // The selected customer's number; 0 when the list is empty.
    qint64 seciliNo() const;

    QLineEdit *Edit5 = nullptr;      // customer code search
    QComboBox *ComboBox1 = nullptr;  // type filter
    QLineEdit *musteriAdi = nullptr; // name search
    QTableWidget *DBGrid1 = nullptr;
    QTableWidget *DBGrid2 = nullptr; // the selected customer's movements
    QLabel *lBorc = nullptr;

public slots:
    void musteriAdiChange();
    void Edit5KeyDown();   // Enter in the code search
    void ComboBox1Change();
    void BitBtn10Click();  // "Temizle"
    void sSpeedButton3Click(); // "TAHSİLAT (AL)"
    void sSpeedButton1Click(); // "ÖDEME (VER)"
    void sSpeedButton2Click(); // "CARİ EKSTRE (DETAY)"
    void DBGrid1DblClick();
    void BitBtn9Click();   // "SEÇİLİ CARİ RAPORLAR"
    void BitBtn5Click();   // "EXCEL"
    void BitBtn7Click();   // "CARİ SMS"

protected:
    void showEvent(QShowEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void listele(std::function<QList<CariSatiri>()> sorgu);
    void yenidenListele();
    void secileniGoster();
    void tahsilatOdeme(bool tahsilat);
    void excelSmsTuslari();

    Baglanti &m_b;
    std::function<QList<CariSatiri>()> m_sorgu;
    QList<CariSatiri> m_satirlar;
};
