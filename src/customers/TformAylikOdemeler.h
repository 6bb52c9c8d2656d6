#pragma once

#include "customers/CariListesi.h"
#include "customers/TFormTahsilatOdeme.h"

#include <QWidget>

#include <functional>

class Baglanti;
class KlavyeHedefleri;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The FİNANS window: the customer list with its name search and type filter,
// the selected customer's balance, an editor to add or change a customer,
// deletion, the blacklist menu and the keys that open the collection,
// payment and statement windows. Modal to its opener, freed when it closes.
// Each family of customer windows opens it in its own form:
// - Pano (the dashboard's, formAylikOdemeler2): the full customer record on
//   the form, a balance column, its own reports and Excel export, the outside
//   keyboard, Esc closes;
// - Satis (the sales window's, formAylikOdemeler3): laid out for touch, a
//   quick-add box, a code search, the selected customer's movements, the
//   report and Excel choosers, SMS, and the on-screen keyboard typing into
//   the field last touched.
class TformAylikOdemeler : public QWidget
{
    Q_OBJECT

public:
    using Aile = TahsilatOdemePenceresi::Aile;

    // kullanici: who is logged in, handed to the entry and statement windows
    // opened from here.
    TformAylikOdemeler(QWidget *acan, Baglanti &baglanti, Aile aile, int ekranGenisligi = 0,
                       const CariDefteri::Kullanici &kullanici = {});

    Aile aile() const { return m_aile; }
    const QList<CariSatiri> &satirlar() const { return m_satirlar; }
    // The selected customer's number; 0 when the list is empty.
    qint64 seciliNo() const;
    // The field the on-screen keyboard types into (its target's name); Satis only.
    QString klavyeHedefi() const;

    // The editor. The two families name their fields alike for different
    // columns: Pano's Edit2…Edit5 are firm name, tax office, tax number and
    // e-mail, Satis's are name, phone, customer code and the code search.
    QLineEdit *adiSoyadi = nullptr;      // Pano: "Cari Adı Soyadı :"
    QLineEdit *telefonNo = nullptr;      // Pano: "Telefon No :"
    QPlainTextEdit *faturaAdresi = nullptr; // Pano: "Adres :"
    QComboBox *ComboBox2 = nullptr;      // the customer's type
    QLineEdit *Edit2 = nullptr;          // Pano "Firma Adı :"; Satis "CARİ ADI SOYADI"
    QLineEdit *Edit3 = nullptr;          // Pano "Vergi Dairesi :"; Satis "TELEFON"
    QLineEdit *Edit4 = nullptr;          // Pano "Vergi Numarası :"; Satis "CARİ KODU"
    QLineEdit *Edit5 = nullptr;          // Pano "E-Mail :"; Satis the customer code search
    QLineEdit *Edit6 = nullptr;          // Pano: "2. Telefon :"
    QPlainTextEdit *Memo1 = nullptr;     // Pano "Açıklama NOT"; Satis "ADRES"
    QPlainTextEdit *Memo2 = nullptr;     // Satis: "AÇIKLAMA / NOT"
    QGroupBox *GroupBox1 = nullptr;      // Satis: the quick-add box
    QLabel *MusteriNoGizli = nullptr;    // number of the customer being changed (Satis: Label10)
    QPushButton *kaydet = nullptr;       // "KAYDET" / "Güncelle" (Satis: Button1, "Kaydet")
    // The list.
    QLineEdit *musteriAdi = nullptr;     // name search
    QComboBox *ComboBox1 = nullptr;      // type filter
    QTableWidget *DBGrid1 = nullptr;
    QTableWidget *DBGrid2 = nullptr;     // Satis: the selected customer's movements
    QLabel *lBorc = nullptr;
    QMenu *PopupMenu1 = nullptr;

public slots:
    void musteriAdiChange();
    void musteriAdiKeyDown(); // Enter in the name search; Satis
    void Edit5KeyDown();      // Enter in the code search; Satis
    void ComboBox1Change();
    void BitBtn10Click();     // "Temizle"
    void TemizleClick();      // "YENİ " / "Yeni Cari" (Satis: Button2)
    void kaydetClick();
    void klavyeClick();       // "KLAVYE" (Pano: Button1) / "Klavye" (Satis: Button3, Button8)
    void BitBtn1Click();      // "CARİ SİL"
    void C1Click();           // "Cari Düzenle"
    void K1Click();           // "Kara Listeye Al"
    void K2Click();           // "Kara Listeden Çıkar"
    void tahsilatClick();     // "TAHSİLAT (AL)" (Pano: BitBtn2; Satis: sSpeedButton3)
    void odemeClick();        // "ÖDEME (VER)" (Pano: BitBtn3; Satis: sSpeedButton1)
    void ekstreClick();       // "CARİ EKSTRE (DETAY)" (Pano: BitBtn6; Satis: sSpeedButton2)
    void DBGrid1DblClick();
    void BitBtn9Click();      // Pano "CARİ SATIŞ RAPORU"; Satis "SEÇİLİ CARİ RAPORLAR"
    void BitBtn7Click();      // Pano "CARİ TAHSİLAT/ÖDEME RAPORU"; Satis "CARİ SMS"
    void BitBtn5Click();      // Pano "EXCEL'E AKTAR"; Satis "EXCEL"

protected:
    void keyPressEvent(QKeyEvent *olay) override;
    void showEvent(QShowEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void panoDuzeni();
    void satisDuzeni();
    void olcekleVeSutunlar(int ekranGenisligi);
    void listele(std::function<QList<CariSatiri>()> sorgu);
    void yenidenListele(qint64 secilecek = 0);
    void secileniGoster();
    void hareketleriGoster(qint64 musteriNo);
    void adAramasi(const QString &metin);
    void kaydetPano();
    void kaydetSatis();
    void karaListe(bool al);
    void tahsilatOdeme(bool tahsilat);
    bool seciliVar();

    Baglanti &m_b;
    Aile m_aile;
    CariDefteri::Kullanici m_kullanici;
    std::function<QList<CariSatiri>()> m_sorgu; // the list's current search, kept across saves
    QList<CariSatiri> m_satirlar;
    KlavyeHedefleri *m_hedefler = nullptr;
    bool m_aramada = false;
};
