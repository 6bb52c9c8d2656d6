#pragma once

#include "backoffice/KasaDefteri.h"

#include <QDate>
#include <QWidget>

#include <optional>

class Baglanti;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class TiklanirEtiket;

// The cash in/out journal "KASA GİRİŞ ÇIKIŞ": a touch screen with a keypad
// to enter money put into or taken out of the drawer, the journal of one day
// with its totals, its Excel export and its 80 mm report. The opener is
// blocked while it is open; the window is freed when it closes.
class TFormKASA : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 1335;

    // acan: the blocked window; kullaniciAdi/kullaniciTuru: who enters;
    // ekranGenisligi: the screen's width (0: the primary screen's).
    TFormKASA(QWidget *acan, Baglanti &baglanti, const QString &kullaniciAdi, const QString &kullaniciTuru,
              int ekranGenisligi = 0);

    // The day shown; the journal's rows are always this day's.
    QDate gun() const { return m_gun; }
    const QList<KasaDefteri::Satir> &satirlar() const { return m_satirlar; }

    QLineEdit *sEdit1 = nullptr; // "ALINAN PARA"
    QLineEdit *sEdit2 = nullptr; // "VERİLEN PARA"
    QLineEdit *sEdit3 = nullptr; // "KREDİ KARTI"
    QPlainTextEdit *Memo1 = nullptr;
    QCheckBox *ALINAN = nullptr;
    QCheckBox *VERILEN = nullptr;
    QCheckBox *KART = nullptr;
    QLabel *sLabelFX2 = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *Label24 = nullptr; // day total received
    QLabel *Label4 = nullptr;  // paid out
    QLabel *Label1 = nullptr;  // card

public slots:
    void Label5Click();  // "KAYDET"
    void Label3Click();  // "SİL"
    void Label7Click();  // "EXCEL"
    void Label6Click();  // "YAZDIR"
    void Label22Click(); // "<"
    void Label23Click(); // ">"
    void sImage1Click(); // on-screen keyboard
    void tusBasildi(const QString &karakter); // keypad digit or ","
    void silTusu();                           // keypad "SİL"

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void hedefSec(QCheckBox *hedef);
    QLineEdit *hedefAlan() const;
    void gunuGoster(QDate gun);
    void yenile();

    Baglanti &m_baglanti;
    KasaDefteri m_defter;
    QString m_kullaniciAdi;
    QString m_kullaniciTuru;
    QDate m_gun;
    QList<KasaDefteri::Satir> m_satirlar;
};
