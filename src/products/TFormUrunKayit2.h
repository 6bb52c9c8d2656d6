#pragma once

#include "platform/settings/Ayarlar.h"
#include "products/KatalogListeleri.h"
#include "products/UrunKaydi.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VeriModulu;

// The product record window "ÜRÜN EKLE": creates and updates one product at
// a time with its stock taken in and out, gives new products a barcode of
// the shop, prints the product's labels, and finds products by name or
// barcode. It frees itself when closed and keeps the windows beneath it
// blocked while it is open.
class TFormUrunKayit2 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 794;
    static constexpr int TasarimYukseklik = 689;

    // kullaniciAdi: the user the movement rows name. ekran: the screen's
    // size; empty means the primary screen's.
    TFormUrunKayit2(VeriModulu &veri, const QString &kullaniciAdi, QSize ekran = {}, QWidget *parent = nullptr);
    ~TFormUrunKayit2() override;

    // Shows product urunNo in update mode, as an editing caller asks;
    // false (after telling the user) when there is no such product.
    bool urunuDuzenle(qlonglong urunNo);

    // The loaded product's number (Label11); 0 in create mode.
    qlonglong yukluUrunNo() const { return m_urunNo; }
    bool guncellemeModu() const;

    // Named controls.
    QLineEdit *sEdit1 = nullptr;
    QLineEdit *seriNumarasi = nullptr;
    QLineEdit *urunAdi = nullptr;
    QComboBox *ComboKategoriler = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *stoktakiBirimMiktari = nullptr;
    QLineEdit *birimAlisFiyati = nullptr;
    QLineEdit *birimSatisFiyati = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QComboBox *ComboBox4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label11 = nullptr;
    QPushButton *kaydet = nullptr;
    QComboBox *ComboBarkod = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Label24 = nullptr;
    QLineEdit *sEdit2 = nullptr;
    QCheckBox *DUZENLEDENGELDI = nullptr;
    QLineEdit *UrunAciklamasi = nullptr;
    QLineEdit *ureticiNo = nullptr;
    QLineEdit *sonKullanmaTarihi = nullptr;

signals:
    void kapandi();

public slots:
    void seriNumarasiKeyDown(int key);
    void kaydetClick();
    void TemizleClick();  // "YENİ KAYIT"
    void Button3Click();  // "ÇIKIŞ"
    void BitBtn3Click();  // normal barcode
    void BitBtn2Click();  // scale barcode
    void BitBtn4Click();  // print labels
    void BitBtn8Click();  // copies +
    void BitBtn9Click();  // copies -
    void CheckBox1Click();
    void Label426Click(); // search by name
    void Label21Click();  // search by barcode
    void BitBtn21Click(); // "HAREKET"

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void kontrolleriKur();
    void FormCreate();
    void listeleriDoldur();
    void grupSec(const QString &ad);
    UrunFormu formuOku() const;
    void urunuGoster(const UrunVerisi &u);
    void alanaOdaklan(UrunAlani alan);
    void ara(UrunKaydi::AramaAlani alan);
    // "LİSTEDEN ÜRÜN ÇEK": the product list, searched for `arama`; the chosen product is loaded for updating.
    void listedenUrunCek(const QString &arama = {});
    void barkodUret(Ayarlar::BarkodTuru tur);
    // Runs a command and shows any error it throws, so none crosses a Qt frame.
    void komut(const std::function<void()> &is);

    VeriModulu &m_veri;
    QString m_kullaniciAdi;
    QSize m_ekran;
    UrunKaydi m_kayit;
    KatalogListeleri m_listeler;
    QList<KatalogListeleri::Grup> m_gruplar;
    qlonglong m_urunNo = 0;
    QString m_yukluBarkod;     // the loaded product's stored barcode
    bool m_barkodYuklendi = false; // BarkodYuklendi, the load guard
    bool m_kapandi = false;
};
