#pragma once

#include "sales/TFormUrunSatis.h"

// Opens the sales window for the user who has just logged in: full screen,
// the focus in the barcode field, the page tabs named and coloured and every
// quick-sale button showing its product. Returns the new window.
TFormUrunSatis *satisEkraniniAc(QWidget *sahip, const SatisOturumu &oturum, QSize ekran = {});
