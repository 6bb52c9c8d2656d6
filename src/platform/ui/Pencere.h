#pragma once

#include <QRect>

class QWidget;

// Helpers every window uses to fit the screen and get its touch look.
namespace Pencere {

// Scales the widget and all its children by the factor: positions, sizes and
// the font sizes of widgets that set a font of their own, each rounded to the
// nearest whole number with halves to the even neighbour.
void olcekle(QWidget *widget, double factor);

// Gives the widget a rounded visible region: the rectangle with corner
// ellipses of the given size (as the old platform's rounded-rectangle region).
void yuvarlakBolge(QWidget *widget, const QRect &rect, int koseGenislik, int koseYukseklik);

// The common rounding: the rectangle from (2, 2) to (width - 2, height - 2).
void yuvarlakKenar(QWidget *widget, int kose);

} // namespace Pencere
