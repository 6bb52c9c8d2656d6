#pragma once

#include "sales/FisBasligi.h"

#include <QSize>
#include <QWidget>

class Baglanti;
class Sepet;
class VeriModulu;

// The print menu ("YAZDIR") of the open cart: the informal cart slip in the
// receipt's layout and the shipping label to the chosen customer. Neither
// stores anything or uses a receipt number. The caller is blocked while it is open.
class TFormYAZDIR : public QWidget
{
    Q_OBJECT

public:
    // What the sales window shows of the open sale.
    struct Satis
    {
        FisBasligi::Girdi fis;      // user, payment, discount text, total caption
        bool odemeBasladi = false; // a payment command has been given for this cart
        QString musteriAdi;         // the customer field's text
    };

    TFormYAZDIR(QWidget *cagiran, VeriModulu &veri, Baglanti &isBaglantisi, Sepet &sepet, const Satis &satis,
                QSize ekran = {});
    ~TFormYAZDIR() override;

public slots:
    void sSpeedButton2Click();  // "NORMAL KAYITSIZ FİŞ YAZDIR"
    void sSpeedButton17Click(); // "KARGO KAĞIDI YAZDIR"
    void sSpeedButton6Click();  // "KAPAT"

signals:
    void kapandi();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool sepetBos();

    VeriModulu &m_veri;
    Baglanti &m_is;
    Sepet &m_sepet;
    Satis m_satis;
    QSize m_ekran;
};
