#pragma once

#include "backoffice/MasrafDefteri.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TiklanirEtiket;

// "Masraflar & Giderler": enters the shop's expenses, shows today's total,
// the last 30 days' total and a chosen range's total, and lists the
// expenses (all of them, or those of today, of 30 days or of the range).
// The dashboard is blocked while it is open; freed when it closes.
class TFormMasraflarGiderler : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 1335;

    TFormMasraflarGiderler(QWidget *acan, Baglanti &baglanti, int ekranGenisligi = 0);

    const QList<MasrafDefteri::Satir> &satirlar() const { return m_satirlar; }

    QLineEdit *EdtGiderAdi = nullptr;
    QLineEdit *EdtGiderAciklamasi = nullptr;
    QLineEdit *EdtGiderMiktari = nullptr;
    TiklanirEtiket *LabelGunluk = nullptr;
    TiklanirEtiket *LabelAylik = nullptr;
    TiklanirEtiket *Label6 = nullptr; // range total
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QDateEdit *tarih1 = nullptr;
    QDateEdit *tarih2 = nullptr;
    QTableWidget *DBGrid1 = nullptr;

public slots:
    void BitBtn1Click();        // "Masraf && Gideri Kaydet"
    void BitBtn2Click();        // "Klavye"
    void LabelGunlukClick();    // list: today
    void LabelAylikClick();     // list: the last 30 days
    void Label6Click();         // list: the chosen range
    void BtnZamanagoreClick();  // range total
    void seciliyiSil();         // Ctrl+Delete in the list

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void listele(std::optional<MasrafDefteri::Aralik> aralik);
    void toplamlariYenile();
    MasrafDefteri::Aralik bugun() const;
    MasrafDefteri::Aralik otuzGun() const;

    MasrafDefteri m_defter;
    std::optional<MasrafDefteri::Aralik> m_liste;   // the list's filter
    std::optional<MasrafDefteri::Aralik> m_aralik;  // the last range queried
    QList<MasrafDefteri::Satir> m_satirlar;
};
