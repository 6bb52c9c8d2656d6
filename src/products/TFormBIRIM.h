#pragma once

#include "products/KdvBirimPenceresi.h"

// "BIRIM": the units of measure; the focus starts in field 9.
class TFormBIRIM : public KdvBirimPenceresi
{
    Q_OBJECT

public:
    TFormBIRIM(QWidget *sahibi, VeriModulu &veri);
};

// Opens the window over the product record window (its tile "BİRİM\r\nEKLE");
// kapaninca runs once the window has closed, however it closed: the record
// window then fills its unit list anew.
TFormBIRIM *birimPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca = {});
