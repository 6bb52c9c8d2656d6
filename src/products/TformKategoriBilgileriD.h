#pragma once

#include "products/AdListesiPenceresi.h"

#include <functional>

// "GRUP EKLE - LİSTELE": the product groups. Groups are found by number; the
// weighed-goods group "Terazili Ürün Grubu" is neither renamed nor deleted.
class TformKategoriBilgileriD : public AdListesiPenceresi
{
    Q_OBJECT

public:
    // ekran: the screen's size (empty: the primary screen's).
    TformKategoriBilgileriD(QWidget *sahibi, VeriModulu &veri, QSize ekran = {});
};

// Opens the window over the product record window ("GRUP EKLE\r\nLİSTELE");
// kapaninca runs once it has closed, however it closed: the record window
// then fills its group list anew.
TformKategoriBilgileriD *grupPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca = {});
