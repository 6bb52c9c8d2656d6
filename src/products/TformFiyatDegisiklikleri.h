#pragma once

#include <QSize>
#include <QWidget>

class OranAlani;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TiklanirEtiket;
class VeriModulu;

// "Fiyat Değişiklikleri": raises or lowers both sale prices of every
// product or of one group by one percentage, and takes the last such change
// back. Window-modal over its opener (the settings
// window), which takes no input while it is open.
class TformFiyatDegisiklikleri : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 420;
    static constexpr int Yukseklik = 154;
    static constexpr int IlerlemeliYukseklik = 179;

    // ekran: the screen's size (empty: the primary screen's).
    TformFiyatDegisiklikleri(QWidget *sahibi, VeriModulu &veri, QSize ekran = {});
    ~TformFiyatDegisiklikleri() override;

    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *tumKategoriler = nullptr;
    QRadioButton *sadeceBuKategori = nullptr;
    QComboBox *ComboKategoriler = nullptr;
    QLabel *Label1 = nullptr;
    OranAlani *zamOrani = nullptr;
    QPushButton *degistir = nullptr;
    QPushButton *Button3 = nullptr;
    TiklanirEtiket *Label2 = nullptr;
    QProgressBar *pBar = nullptr;

signals:
    void kapandi();

public slots:
    void tumKategorilerClick();
    void sadeceBuKategoriClick();
    void degistirClick();
    void Label2Click();
    void Button3Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void FormCreate(QSize ekran);
    void ilerlemeyiGoster(bool goster);
    void geriAlmaDurumu();

    VeriModulu &m_veri;
    double m_olcek = 1.0;
};

// Opens the window above the settings window (its tile "TOPLU FİYAT
// DEĞİŞTİRME"); returns the window shown.
TformFiyatDegisiklikleri *fiyatDegisiklikleriniAc(QWidget *ayarlarPenceresi, VeriModulu &veri);
