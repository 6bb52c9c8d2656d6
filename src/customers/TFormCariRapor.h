#pragma once

#include <QWidget>

#include <functional>

class Baglanti;
class QPushButton;

// "CARİ RAPOR": the small chooser of the sales-window FİNANS window with the
// customer's sales report, its collection-and-payment report and "KAPAT".
// It asks its opener for the selected customer at each click (0 for none).
// Modal to the opener, freed when it closes.
class TFormCariRapor : public QWidget
{
    Q_OBJECT

public:
    TFormCariRapor(QWidget *finans, Baglanti &baglanti, std::function<qint64()> seciliMusteri, int ekranGenisligi = 0);

    QPushButton *Label2 = nullptr;  // "CARİ SATIŞ RAPORU"
    QPushButton *Label1 = nullptr;  // "CARİ TAHSİLAT/ÖDEME RAPORU"
    QPushButton *Label11 = nullptr; // "KAPAT"

public slots:
    void Label2Click();
    void Label1Click();
    void Label11Click();

protected:
    void showEvent(QShowEvent *olay) override;

private:
    qint64 musteri();

    Baglanti &m_b;
    std::function<qint64()> m_seciliMusteri;
};
