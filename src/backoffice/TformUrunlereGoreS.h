#pragma once

#include "backoffice/SatisDetayi.h"

#include <QWidget>

class Baglanti;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

// "Ürünlere Göre Satışlar": one product, chosen by its barcode, with the
// quantity sold per day, the totals at its current prices and its margin.
// The sales statistics window is blocked while it is open.
class TformUrunlereGoreS : public QWidget
{
    Q_OBJECT

public:
    TformUrunlereGoreS(QWidget *acan, Baglanti &baglanti);

    QLineEdit *seriNumarasi = nullptr;
    QLabel *sLabel9 = nullptr;  // name
    QLabel *sLabel10 = nullptr; // stock
    QLabel *sLabel11 = nullptr; // second price
    QLabel *sLabel12 = nullptr; // marka
    QLabel *sLabel13 = nullptr; // renk
    QLabel *sLabel14 = nullptr; // beden
    QLabel *sLabel15 = nullptr; // model
    QLabel *urunnogizli = nullptr;
    QRadioButton *tumKayitlar = nullptr;
    QRadioButton *zamanAraligi = nullptr;
    QDateEdit *tarih1 = nullptr;
    QDateEdit *tarih2 = nullptr;
    QTableWidget *sg = nullptr;
    QLabel *Label1 = nullptr; // total quantity
    QLabel *Label2 = nullptr; // turnover
    QLabel *Label3 = nullptr; // purchase price
    QLabel *Label4 = nullptr; // sale price
    QLabel *Label6 = nullptr; // margin
    QLabel *Label7 = nullptr; // profit

public slots:
    void seriNumarasiKeyDown(int tus);
    void tumKayitlarClick();
    void zamanAraligiClick();
    void BtnGosterSClick();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;

private:
    void temizle();

    Baglanti &m_baglanti;
};

// "Gruplara Göre Satış Detayı": the products sold of one product group with
// their quantities, the group's turnover and profit. The sales statistics
// window is blocked while it is open.
class TformGrupEkstresi : public QWidget
{
    Q_OBJECT

public:
    TformGrupEkstresi(QWidget *acan, Baglanti &baglanti);

    QComboBox *GrupAdi = nullptr;
    QRadioButton *tumKayitlar = nullptr;
    QRadioButton *zamanAraligi = nullptr;
    QDateEdit *tarih1 = nullptr;
    QDateEdit *tarih2 = nullptr;
    QTableWidget *liste = nullptr;
    QLabel *Label1 = nullptr; // total quantity
    QLabel *Label2 = nullptr; // turnover
    QLabel *Label7 = nullptr; // profit

public slots:
    void BtnGosterSClick();
    void GrupDetayTemizle();

protected:
    // The cash summary's "GRUP HAREKETLERİ" is the same window under its own
    // caption, without Esc closing it.
    TformGrupEkstresi(QWidget *acan, Baglanti &baglanti, bool istatistiktenAcildi);
    void keyPressEvent(QKeyEvent *olay) override;

private:
    Baglanti &m_baglanti;
    bool m_escKapatir;
};

// "GRUP HAREKETLERİ": the group figures as the cash summary opens them; the
// summary is blocked while it is open.
class TformGrupEkstresi2 : public TformGrupEkstresi
{
    Q_OBJECT

public:
    TformGrupEkstresi2(QWidget *acan, Baglanti &baglanti);
};
