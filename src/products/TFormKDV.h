#pragma once

#include "products/KdvBirimPenceresi.h"

// "KDV": the VAT rates, offered with "%" before them by the record window.
class TFormKDV : public KdvBirimPenceresi
{
    Q_OBJECT

public:
    // ekran: the screen's size (empty: the primary screen's).
    TFormKDV(QWidget *sahibi, VeriModulu &veri, QSize ekran = {});
};

// Opens the window over the product record window (its tile "KDV\r\nEKLE");
// kapaninca runs once the window has closed, however it closed: the record
// window then fills its VAT list anew.
TFormKDV *kdvPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca = {});
