#pragma once

#include <QFont>
#include <QRect>

class QMenu;
class QWidget;

// Helpers every window uses to fit the screen and get its touch look.
namespace Pencere {

// Scales the widget and all its children by the factor: positions, sizes and
// the font sizes of widgets that set a font of their own, each rounded to the
// nearest whole number with halves to the even neighbour.
void olcekle(QWidget *widget, double factor);

// Gives the widget a rounded visible region: the pixels of the rectangle,
// with its corners cut by ellipses of the given size.
void yuvarlakBolge(QWidget *widget, const QRect &rect, int koseGenislik, int koseYukseklik);
// The same by corner points, as rounded regions are given in the windows'
// descriptions: from (x1, y1) to (x2, y2), the right and bottom edges x2 and
// y2 themselves outside the region.
void yuvarlakBolge(QWidget *widget, int x1, int y1, int x2, int y2, int koseGenislik, int koseYukseklik);

// The common rounding: from (2, 2) to (width - 2, height - 2).
void yuvarlakKenar(QWidget *widget, int kose);

// A context menu of a window scaled by the factor: its items in the window's
// text size (14 px at design size) rather than the small system font, so a
// finger finds them on a large screen. Menus are windows of their own, which
// olcekle() leaves alone.
void menuOlcekle(QMenu *menu, double factor);

// The windows' type: Arial at a pixel size, with its metric stand-in
// "Liberation Sans" where Arial is not installed.
QFont arial(int piksel, bool kalin = true);

} // namespace Pencere
