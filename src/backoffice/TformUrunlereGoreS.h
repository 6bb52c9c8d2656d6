#pragma once

#include "backoffice/SatisDetayi.h"

#include <QWidget>

#include <optional>

class Baglanti;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTableWidget;

// What happened to one product, chosen by its barcode or from the product
// list, over all records or a date range. The window that opened it is
// blocked while it is open. Three openers, one window:
// - Istatistik, "Ürünlere Göre Satışlar" from the sales statistics: the
//   quantity sold per day with the totals at the current prices and the margin;
// - UrunKarti and KasaOzeti, "ÜRÜN/STOK HAREKET" from the product record
//   and the cash summary: quantity sold, turnover and profit at the current
//   prices, and the stock movements (goods in, goods out, what remains).
class TformUrunlereGoreS : public QWidget
{
    Q_OBJECT

public:
    enum class Mod { Istatistik, UrunKarti, KasaOzeti };
    Q_ENUM(Mod)

    TformUrunlereGoreS(QWidget *acan, Baglanti &baglanti, Mod mod);

    Mod mod() const { return m_mod; }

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
    QTableWidget *sg = nullptr;      // sales per day; Istatistik only
    QTableWidget *DBGrid1 = nullptr; // stock movements; the other two only
    QLabel *Label1 = nullptr;  // quantity sold
    QLabel *Label2 = nullptr;  // turnover
    QLabel *Label3 = nullptr;  // purchase price
    QLabel *Label4 = nullptr;  // sale price
    QLabel *Label6 = nullptr;  // margin
    QLabel *Label7 = nullptr;  // profit
    QLabel *Label5 = nullptr;  // goods in; not in Istatistik
    QLabel *Label17 = nullptr; // goods out; not in Istatistik
    QLabel *Label19 = nullptr; // stock when the product was chosen; not in Istatistik

public slots:
    // Enter looks the barcode up; any other key, or an empty entry, does nothing.
    void seriNumarasiKeyDown(int tus);
    void sBitBtn1Click(); // "STOK LİSTESİ"
    void tumKayitlarClick();
    void zamanAraligiClick();
    void BtnGosterSClick();
    void BitBtn1Click(); // "Klavye"

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;

private:
    bool hareketler() const { return m_mod != Mod::Istatistik; }
    void urunuGoster(const SatisDetayi::Urun &urun);
    void UrunDetayTemizle();
    void gunlukSatislariGoster(qint64 urunNo, const SatisDetayi::Urun &urun);
    void hareketleriGoster(qint64 urunNo, const SatisDetayi::Urun &urun);

    Baglanti &m_baglanti;
    Mod m_mod;
    std::optional<Money> m_stok; // as read when the product was chosen
};

// Opens the movement window over the product record window; with a barcode
// (an existing product shown there) that product is chosen already.
TformUrunlereGoreS *urunHareketleriniAc(QWidget *acan, Baglanti &baglanti, const QString &seriNumarasi);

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
    void BitBtn1Click(); // "Klavye"; the statistics' window only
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
