#pragma once

#include "customers/CariListesi.h"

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

// FİNANS window of the sales window, laid out for touch: the customer list
// with name, code and type searches, the selected customer's balance and
// account movements, a quick-add box to add or change a customer, deletion,
// the blacklist menu, the on-screen keyboard for every entry field, and the
// tiles that open the collection, payment and statement windows and the
// report chooser. Modal to the sales window, freed when it closes.
class TformAylikOdemeler3 : public QWidget
{
    Q_OBJECT

public:
    TformAylikOdemeler3(QWidget *acan, Baglanti &baglanti, int ekranGenisligi = 0);

    const QList<CariSatiri> &satirlar() const { return m_satirlar; }
    // The selected customer's number; 0 when the list is empty.
    qint64 seciliNo() const;
    // The field the on-screen keyboard types into (its target's name).
    QString klavyeHedefi() const;

    // quick-add box
    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *Edit2 = nullptr;      // "CARİ ADI SOYADI"
    QLineEdit *Edit4 = nullptr;      // "CARİ KODU"
    QComboBox *ComboBox2 = nullptr;  // "CARİ TİPİ"
    QLineEdit *Edit3 = nullptr;      // "TELEFON"
    QPlainTextEdit *Memo1 = nullptr; // "ADRES"
    QPlainTextEdit *Memo2 = nullptr; // "AÇIKLAMA / NOT"
    QLabel *Label10 = nullptr;       // number of the customer being changed
    QPushButton *Button1 = nullptr;  // "Kaydet" / "Güncelle"
    // list
    QLineEdit *Edit5 = nullptr;      // customer code search
    QComboBox *ComboBox1 = nullptr;  // type filter
    QLineEdit *musteriAdi = nullptr; // name search
    QTableWidget *DBGrid1 = nullptr;
    QTableWidget *DBGrid2 = nullptr; // the selected customer's movements
    QLabel *lBorc = nullptr;
    QMenu *PopupMenu1 = nullptr;

public slots:
    void musteriAdiChange();
    void musteriAdiKeyDown(); // Enter in the name search
    void Edit5KeyDown();      // Enter in the code search
    void ComboBox1Change();
    void BitBtn10Click();  // "Temizle"
    void Button1Click();   // "Kaydet" / "Güncelle"
    void Button2Click();   // "Yeni Cari"
    void Button3Click();   // "Klavye", beside the name search and in the quick-add box
    void BitBtn1Click();   // "CARİ SİL"
    void C1Click();        // "Cari Düzenle"
    void K1Click();        // "Kara Listeye Al"
    void K2Click();        // "Kara Listeden Çıkar"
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
    void yenidenListele(qint64 secilecek = 0);
    void secileniGoster();
    void adAramasi(const QString &metin);
    void karaListe(bool al);
    void tahsilatOdeme(bool tahsilat);
    void excelSmsTuslari();

    Baglanti &m_b;
    std::function<QList<CariSatiri>()> m_sorgu;
    QList<CariSatiri> m_satirlar;
    KlavyeHedefleri *m_hedefler = nullptr;
    bool m_aramada = false;
};
