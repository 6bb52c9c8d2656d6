#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// The dashboard's nine tiles: their numbers, captions and places in the
// 3 × 3 grid, and the one rule that lays them out for a screen. The tile
// number is also the key of the tile's stored colour (column BUTON + number).
namespace PanoDuzeni {

// The dashboard is designed for a screen 1030 pixels wide.
constexpr int TasarimGenislik = 1030;

struct Kutu
{
    int numara;      // 0, 1, 2, 5, 7, 8, 10, 11 or 15
    int satir;       // 0 … 2
    int sutun;       // 0 … 2
    const char *baslik; // "\r\n" breaks the caption into two lines
};

// Row by row, left to right.
const QList<Kutu> &kutular();

// The colour a tile has until a stored colour replaces it.
QColor tasarimRengi();

// AnaSayfaButonlariniDiz: each tile's place on the screen, in the order of
// kutular(). The grid is centred vertically; with a background picture it is
// centred horizontally too, without one it keeps to the left and leaves the
// right side to the logo.
QList<QRect> AnaSayfaButonlariniDiz(QSize ekran, bool resimVar);

// Where the store-folder entry (its field and key, `tasarim` the rectangle
// round both at their design place over the logo) goes on a window of size
// `pencere` whose top `ust` pixels its bars take, so that it covers none of
// the tiles at `kutular`: its design place while no tile lies there; else
// beneath the grid, else above it, its right end on the grid's right edge.
// With the grid centred over a picture (or the logo of a picture gone) the
// design place lies on the grid's right column.
QRect klasorGirisiYeri(const QRect &tasarim, const QList<QRect> &kutular, QSize pencere, int ust);

} // namespace PanoDuzeni
