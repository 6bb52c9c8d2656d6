#pragma once

#include "core/PencereKomutu.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QSlider;
class VeriModulu;

// General settings: the shop identity printed on receipts and reports, the
// names of the four custom product attributes, the weight-display switch,
// and the database backup and held-cart reset. The settings menu that opens
// it is disabled while it is open.
class TFormGENELAYARLAR : public QWidget
{
    Q_OBJECT

public:
    TFormGENELAYARLAR(VeriModulu &veri, QWidget *menu = nullptr);
    ~TFormGENELAYARLAR() override;

    // The backup's save dialog: gives the chosen file name, empty when
    // cancelled. Tests put their own in place; returns the previous one.
    using DosyaSecici = std::function<QString(QWidget *parent, const QString &oneri)>;
    static DosyaSecici setDosyaSecici(DosyaSecici secici);
    // The folder and name the dialog proposes.
    static QString yedekOnerisi();

public slots:
    void sSpeedButton1Click(); // "KAYDET" of the shop identity
    void sBitBtn10Click();     // "Kaydet" of the attribute names
    void sSlider1Changing(int deger);
    void sSpeedButton2Click(); // "VERİTABANI YEDEKLE"
    void sSpeedButton7Click(); // "ARKAPLAN RESİM"
    void sSpeedButton3Click(); // "SMS AYARLARI"
    void sSpeedButton8Click(); // "KLAVYE"
    void sSpeedButton4Click(); // "BEKLEYEN MÜŞTERİLERİ SIFIRLA"
    void VeresiyeSatisClick(); // "KAPAT"

    // VeritabaniYedegi through the save dialog.
    void VeritabaniYedekle();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The design size; the window scales by the screen width over the
    // reference width.
    static constexpr int TasarimGenislik = 1000;
    static constexpr int TasarimYukseklik = 560;
    static constexpr double ReferansGenislik = 1335;

    void FormCreate();

    VeriModulu &m_veri;
    QWidget *m_menu;
    AcanKilidi m_kilit;
    QList<QLineEdit *> m_magaza;  // Edit1 … Edit6
    QList<QLineEdit *> m_ozelKod; // Edit7 … Edit10
    QSlider *m_slider = nullptr;
    QList<QPushButton *> m_kutular;
};
