#pragma once

#include "products/AdListesiPenceresi.h"

#include <functional>

// The sizes ("BEDEN EKLE - LİSTELE", or the shop's own word for size).
// Products carry a size as text; a size that a product carries stays.
class TFormBedenler2 : public AdListesiPenceresi
{
    Q_OBJECT

public:
    // ekran: the screen's size (empty: the primary screen's).
    TFormBedenler2(QWidget *sahibi, VeriModulu &veri, QSize ekran = {});
};

// Opens the window over the product record window (its tile "BEDEN\r\nEKLE");
// kapaninca runs once the window has closed, however it closed: the record
// window then fills its size list anew.
TFormBedenler2 *bedenPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca = {});
