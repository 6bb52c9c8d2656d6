#pragma once

#include "customers/TFormCARI_LISTESI.h"

class TFormUrunSatis;

// How the sales window and its split-payment dialog open the customer
// picker: the chosen customer goes into the sale in progress.
namespace CariSecimi {

// Opens the picker over `acan` (the sales window or its split dialog).
TFormCARI_LISTESI *ac(TFormUrunSatis *satis, QWidget *acan, TFormCARI_LISTESI::Mod mod);
// Installs the picker as the split dialog's "CARİ SEÇ".
void kur();

} // namespace CariSecimi
