#pragma once

#include "backoffice/SatisDetayi.h"
#include "products/TFormURUN_LISTESI.h"

#include <QWidget>

#include <optional>

class Baglanti;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTableWidget;

// "ÜRÜN/STOK HAREKET" as the product record window opens it: one product,
// chosen by its barcode or from the product list, with the quantity sold,
// turnover and profit at its current prices, and its stock movements (goods
// in, goods out, what remains). The window that opened it is blocked while
// it is open.
class TformUrunlereGoreS2 : public QWidget
{
    Q_OBJECT

public:
    TformUrunlereGoreS2(QWidget *acan, Baglanti &baglanti);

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
    QProgressBar *pBar = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *Label1 = nullptr;  // quantity sold
    QLabel *Label2 = nullptr;  // turnover
    QLabel *Label3 = nullptr;  // purchase price
    QLabel *Label4 = nullptr;  // sale price
    QLabel *Label6 = nullptr;  // margin
    QLabel *Label7 = nullptr;  // profit
    QLabel *Label5 = nullptr;  // goods in
    QLabel *Label17 = nullptr; // goods out
    QLabel *Label19 = nullptr; // stock when the product was chosen

public slots:
    // Enter looks the barcode up; any other key, or an empty entry, does nothing.
    void seriNumarasiKeyDown(int tus);
    void sBitBtn1Click(); // "STOK LİSTESİ"
    void tumKayitlarClick();
    void zamanAraligiClick();
    void BtnGosterSClick();
    void BitBtn1Click(); // "KLAVYE"

protected:
    // The product list's mode tells the list which drill-down it serves.
    TformUrunlereGoreS2(QWidget *acan, Baglanti &baglanti, const char *ad, TFormURUN_LISTESI::Mod listeModu);
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void urunuGoster(const SatisDetayi::Urun &urun);
    void UrunDetayTemizle();

    Baglanti &m_baglanti;
    TFormURUN_LISTESI::Mod m_listeModu;
    std::optional<Money> m_stok; // as read when the product was chosen
};

// The same window as the cash summary opens it.
class TformUrunlereGoreS3 : public TformUrunlereGoreS2
{
    Q_OBJECT

public:
    TformUrunlereGoreS3(QWidget *acan, Baglanti &baglanti);
};

// Opens the movement window over the product record window; with a barcode
// (an existing product shown there) that product is chosen already.
TformUrunlereGoreS2 *urunHareketleriniAc(QWidget *acan, Baglanti &baglanti, const QString &seriNumarasi);
