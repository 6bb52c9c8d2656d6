#pragma once

#include "customers/CariListesi.h"

#include <QWidget>

#include <functional>

class Baglanti;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// FİNANS window of the dashboard: the customer list with its name search and
// type filter, the selected customer's balance, the full customer record to
// add or change a customer, deletion and the blacklist menu. Freed when it
// closes.
class TformAylikOdemeler2 : public QWidget
{
    Q_OBJECT

public:
    TformAylikOdemeler2(QWidget *acan, Baglanti &baglanti, int ekranGenisligi = 0);

    const QList<CariSatiri> &satirlar() const { return m_satirlar; }
    // The selected customer's number; 0 when the list is empty.
    qint64 seciliNo() const;

    // record
    QLineEdit *adiSoyadi = nullptr;
    QLineEdit *telefonNo = nullptr;
    QPlainTextEdit *faturaAdresi = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLineEdit *Edit2 = nullptr; // "Firma Adı :"
    QLineEdit *Edit3 = nullptr; // "Vergi Dairesi :"
    QLineEdit *Edit4 = nullptr; // "Vergi Numarası :"
    QLineEdit *Edit5 = nullptr; // "E-Mail :"
    QLineEdit *Edit6 = nullptr; // "2. Telefon :"
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *MusteriNoGizli = nullptr;
    QPushButton *kaydet = nullptr;
    // list
    QLineEdit *musteriAdi = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *lBorc = nullptr;
    QMenu *PopupMenu1 = nullptr;

public slots:
    void TemizleClick();
    void kaydetClick();
    void Button1Click(); // "KLAVYE"
    void musteriAdiChange();
    void ComboBox1Change();
    void BitBtn10Click(); // "Temizle"
    void BitBtn1Click();  // "CARİ SİL"
    void C1Click();       // "Cari Düzenle"
    void K1Click();       // "Kara Listeye Al"
    void K2Click();       // "Kara Listeden Çıkar"
    void BitBtn2Click();  // "TAHSİLAT (AL)"
    void BitBtn3Click();  // "ÖDEME (VER)"
    void BitBtn6Click();  // "CARİ EKSTRE (DETAY)"
    void DBGrid1DblClick();
    void BitBtn7Click(); // "CARİ TAHSİLAT/ÖDEME RAPORU"
    void BitBtn9Click(); // "CARİ SATIŞ RAPORU"
    void BitBtn5Click(); // "EXCEL'E AKTAR"

protected:
    void keyPressEvent(QKeyEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void listele(std::function<QList<CariSatiri>()> sorgu);
    void yenidenListele();
    void secileniGoster();
    void karaListe(bool al);
    void tahsilatOdeme(bool tahsilat);

    Baglanti &m_b;
    std::function<QList<CariSatiri>()> m_sorgu; // the list's current search, kept across saves
    QList<CariSatiri> m_satirlar;
    bool m_aramada = false;
};
