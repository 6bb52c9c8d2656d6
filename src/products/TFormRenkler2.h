#pragma once

#include "products/AdListesiPenceresi.h"

#include <functional>

// The colours: the sizes window on Renkler. Its list stays empty until the
// first search, "Temizle" or a save.
class TFormRenkler2 : public AdListesiPenceresi
{
    Q_OBJECT

public:
    // ekran: the screen's size (empty: the primary screen's).
    TFormRenkler2(QWidget *sahibi, VeriModulu &veri, QSize ekran = {});
};

// Opens the window over the product record window (its tile "RENK\r\nEKLE");
// kapaninca runs once the window has closed: the record window then fills
// its colour list anew.
TFormRenkler2 *renkPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca = {});
