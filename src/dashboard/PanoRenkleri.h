#pragma once

#include <QColor>
#include <QHash>

class Baglanti;

// The dashboard's tile colours, stored as colour texts in row 1 of the
// terminal table ANASAYFABUTONLAR, column BUTON + tile number.
namespace PanoRenkleri {

// Tile number → colour for the nine tiles. A missing row, or a text that
// names no colour, gives the tile its design colour: a damaged row must not
// keep the administrator out of the back office. Throws VeriHatasi.
QHash<int, QColor> oku(Baglanti &yerel);

} // namespace PanoRenkleri
