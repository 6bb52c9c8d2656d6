#pragma once

#include "products/StokListesi.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class VeriKaynagi;
class VeriModulu;
class StokTablosuModeli;

// "STOK DETAY": the back-office browser of the products. It lists them a
// page at a time in a read-only grid with several rows selectable, narrows
// the list by barcode, name, group and the four attributes, adds stock to
// the current product, deletes it, opens it for editing ("Düzenle"), exports
// the products to Excel, prints the inventory list and the labels of the
// selected products. The dashboard that opens it stays disabled while it is
// open.
class TformUrunBilgileriD : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 1025;
    static constexpr int TasarimYukseklik = 565;
    static constexpr int OlcekGenisligi = 1277;

    // pano: the dashboard, disabled while the browser is open; kullaniciAdi:
    // the user recorded with stock movements; ekran: the screen's size
    // (empty: the primary screen's).
    TformUrunBilgileriD(QWidget *pano, VeriModulu &veriModulu, const QString &kullaniciAdi, QSize ekran = {});
    ~TformUrunBilgileriD() override;

    StokListesi &liste() { return m_liste; }
    QTableView *grid() const { return m_grid; }

    static inline const QString SoruBasligi = QStringLiteral("Ürün Bilgileri Değişikliği");
    static inline const QString KriterYokMesaji = QStringLiteral("Filtreleme için en az bir değer seçilmeli.");
    static inline const QString BarkodYokMesaji = QStringLiteral("Belirtilen Seri Numarasına Sahip Bir Ürün Bulunamadı.");
    static inline const QString UrunYokMesaji = QStringLiteral("Lütfen Önce Ürün Ekleyiniz.");

    // The products of the grid's selected rows, in the order of the list.
    QList<qlonglong> seciliUrunler() const;

public slots:
    void ekleClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn8Click();
    void BitBtnExcelClick();
    void temizleClick();
    void kapatClick();
    // Writes the product export to `hedef` and opens it; the Excel command
    // asks where first.
    void urunleriExceleAktar(const QString &hedef);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void kontrolleriKur();
    void FormCreate();
    void listeleriDoldur();
    void tasarimlariListele();
    void sutunlariAyarla();
    void seriNumarasiEnter();
    void seriNumarasiExit();
    void seriNumarasiKeyDown();
    void seriNumarasiChange(const QString &metin);
    void urunAdiChange(const QString &metin);
    void ComboKategorilerChange();
    void dSetUrunlerAfterScroll();
    void DBGridMouseWheel(int delta);
    void listeDegisti();
    StokListesi::Kriterler kriterler() const;
    QVariant guncel(const QString &sutun);
    // Runs a command; an error ends it with the standard error box.
    void komut(const std::function<void()> &is);

    QPointer<QWidget> m_pano;
    VeriModulu &m_veri;
    QString m_kullaniciAdi;
    QSize m_ekran;
    StokListesi m_liste;
    bool m_yuklendi = false;
    bool m_girisYapildi = false;

    QLineEdit *m_seriNumarasi = nullptr;
    QLineEdit *m_urunAdi = nullptr;
    QComboBox *m_kategoriler = nullptr;
    QComboBox *m_bedenler = nullptr;
    QComboBox *m_renkler = nullptr;
    QLineEdit *m_marka = nullptr;
    QLineEdit *m_model = nullptr;
    QLabel *m_ozelKodEtiketleri[4] = {};
    QTableView *m_grid = nullptr;
    VeriKaynagi *m_kaynak = nullptr;
    StokTablosuModeli *m_model_ = nullptr;
    QLineEdit *m_birimMiktari = nullptr;
    QComboBox *m_barkodTasarimlari = nullptr;
    QCheckBox *m_duzenleden = nullptr;
};

