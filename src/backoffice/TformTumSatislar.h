#pragma once

#include "backoffice/SatisIstatistigi.h"
#include "platform/report/RenderedReport.h"

#include <QWidget>

class Baglanti;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTableWidget;

// "Tüm Satışlar": the stored sales, all of them or those of a range of
// days, with the lines of the selected sale; on request the statistics of
// the same period and their "GÜN ÖZETİ" print. The opener is blocked while it
// is open; the window is freed when it closes.
class TformTumSatislar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 1177;
    // The caption bar a window manager adds above the window, and the room
    // kept free above and below it on a screen of few lines.
    static constexpr int BaslikCubugu = 30;
    static constexpr int EkranPayi = 24;

    // kullaniciSatiri: "type : name" of the logged-in user for the print, or empty.
    TformTumSatislar(QWidget *acan, Baglanti &baglanti, const QString &kullaniciSatiri = QString(),
                     int ekranGenisligi = 0);

    // The date check of every window with a start and an end picker, run
    // before it narrows its rows to the range: a start or end after today,
    // or a start after the end, is refused with its message and the focus
    // on the picker to correct.
    static bool tarihAraligiKontrol(QDateEdit *tarih1, QDateEdit *tarih2, QWidget *pencere);

    // The "GÜN ÖZETİ" pages from the labels as they stand.
    RenderedReport gunOzeti(const QDateTime &simdi = QDateTime()) const;

    QRadioButton *tumKayitlar = nullptr;
    QRadioButton *zamanAraligi = nullptr;
    QDateEdit *tarih1 = nullptr;
    QDateEdit *tarih2 = nullptr;
    QTableWidget *DBGrid1 = nullptr; // sales
    QTableWidget *DBGrid2 = nullptr; // lines of the selected sale
    QLabel *Label7 = nullptr;  // sale count
    QLabel *Label5 = nullptr;  // turnover
    QLabel *Label8 = nullptr;  // profit
    QLabel *Label10 = nullptr; // discounts
    QLabel *Label12 = nullptr; // expenses
    QLabel *Label6 = nullptr;  // cash sales
    QLabel *Label11 = nullptr; // card sales
    QLabel *Label32 = nullptr; // credit sales
    QLabel *Label35 = nullptr; // payments received
    QLabel *kasiyerSayisi[5] = {};  // Label17, Label22, Label23, Label24, Label25
    QLabel *kasiyerTutari[5] = {};  // Label26 … Label30

public slots:
    void tumKayitlarClick();
    void zamanAraligiClick();
    void hesaplaClick();
    void BitBtn2Click(); // "Rapor"
    void BitBtn1Click(); // "Ürüne Göre Detay"
    void BitBtn3Click(); // "Gruplara Göre Detay"
    void satisSecildi();

protected:
    void showEvent(QShowEvent *olay) override;

private:
    std::optional<SatisIstatistigi::Aralik> aralik() const;
    void satislariListele();

    Baglanti &m_baglanti;
    QString m_kullaniciSatiri;
    QList<qint64> m_satisNolari;
};
