#pragma once

#include <QPixmap>
#include <QSize>

// The dashboard's pictures, drawn rather than shipped: a white line icon
// above each tile's caption and the program's logo beside the tiles.
namespace PanoSimgeleri {

// The icon of tile `numara`, `boyut` pixels square; transparent around it.
QPixmap kutuSimgesi(int numara, int boyut);
// The logo, drawn to fit `alan` with its proportions kept.
QPixmap logo(QSize alan);

} // namespace PanoSimgeleri
