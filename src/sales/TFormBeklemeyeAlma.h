#pragma once

#include "sales/BeklemeSlotlari.h"

#include <QSize>
#include <QWidget>

class Baglanti;
class Sepet;
class TiklanirEtiket;

// The hold dialog ("BEKLEMEYE AL/ÇEK"): three slots for parked carts and
// "KAPAT". Touching an empty slot holds the open cart in it; touching a
// filled one brings its cart back in place of the open one. The caller
// (the sales window) is blocked while it is open.
class TFormBeklemeyeAlma : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 319;
    static constexpr int TasarimYukseklik = 279;

    // cagiran: the blocked window; ekran: the screen's size (empty: the primary screen's).
    // terminal: the connection of the cart and the slots.
    TFormBeklemeyeAlma(QWidget *cagiran, Baglanti &terminal, Sepet &sepet, QSize ekran = {});
    ~TFormBeklemeyeAlma() override;

    // The slot's command label ("BEKLEMEYE\nAL" or "BEKLEYEN\nÇEK") and sum label.
    QString komutMetni(int slot) const;
    QString toplamMetni(int slot) const;

public slots:
    void beklemeBtnClick();
    void beklemeBtn2Click();
    void beklemeBtn3Click();
    void sPanel3Click(); // "KAPAT"

signals:
    // The open cart was held: the caller resets its sale.
    void beklemeyeAlindi();
    // A held cart replaced the open one: the caller shows it as a new sale.
    void cagirildi();
    // The dialog closes; hepsiBos: no slot holds a cart.
    void kapandi(bool hepsiBos);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void slotKomutu(int slot);
    void slotlariGoster();

    BeklemeSlotlari m_slotlar;
    Sepet &m_sepet;
    QSize m_ekran;
    TiklanirEtiket *m_komut[3] = {};
    TiklanirEtiket *m_toplam[3] = {};
};
