#pragma once

#include <QColor>
#include <QList>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

// Helpers every window uses to fit the screen and get its touch look.
namespace Pencere {

// Scales the widget and all its children by the factor: positions, sizes and
// the font sizes of widgets that set a font of their own, each rounded to the
// nearest whole number with halves to the even neighbour.
void olcekle(QWidget *widget, double factor);

// Keeps the one-line labels of a scaled window whole: a label in the
// system's font, whose box shrank with a small screen, takes a smaller font
// until its text fits its box ("Bu Üründen " read as "Bu Üründe").
void etiketleriSigdir(QWidget *pencere);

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

// The controls of the windows, built the one way: named, so that tests and
// the windows' own code find them, placed at the window's design size
// (olcekle() fits them to the screen afterwards), in Arial.

// How a key answers a touch.
enum class TusTuru {
    // A keypad's key: it never takes the focus from the field it types into,
    // and goes black while pressed.
    TusTakimi,
    // A command tile: a darker shade of its colour while pressed, a hand over it.
    Komut,
    // A key of a list or a report: the same while pressed.
    Duz,
};

// How a key looks while it cannot be used: most keep their colour, so that
// a window locked while another is open over it keeps its look; some fade
// to their kind's grey (the decimal comma while a barcode is typed).
enum class Pasifken {
    AyniKalir,
    Solar,
};

// A flat key of one colour with its caption in white, bold.
QPushButton *tus(QWidget *ebeveyn, const QString &ad, const QString &metin, const QRect &yer, const QColor &renk,
                 int piksel, TusTuru tur = TusTuru::TusTakimi, Pasifken pasifken = Pasifken::AyniKalir);

// A key in the system's own look, as a dialog's answers.
QPushButton *dugme(QWidget *ebeveyn, const QString &ad, const QString &metin, const QRect &yer, int piksel);

// A caption at its place; the one without a place is for a layout to put.
QLabel *etiket(QWidget *ebeveyn, const QString &ad, const QString &metin, const QRect &yer, int piksel,
               bool kalin = true);
QLabel *etiket(QWidget *ebeveyn, const QString &ad, const QString &metin, int piksel, bool kalin = true);

// A field for a figure or a text.
QLineEdit *alan(QWidget *ebeveyn, const QString &ad, const QRect &yer, int piksel, bool kalin = true);

// Any other control, named and placed, in the window's own type.
template <class T>
T *kontrol(QWidget *ebeveyn, const QString &ad, const QRect &yer)
{
    auto *k = new T(ebeveyn);
    k->setObjectName(ad);
    k->setGeometry(yer);
    return k;
}
// The same for a control with a text of its own (a label, a key, an option).
template <class T>
T *kontrol(QWidget *ebeveyn, const QString &ad, const QString &metin, const QRect &yer)
{
    auto *k = new T(metin, ebeveyn);
    k->setObjectName(ad);
    k->setGeometry(yer);
    return k;
}

// A caption written with the line breaks of the stored designs ("\r\n"),
// as a key shows it.
QString satirli(const char *metin);
QString satirli(const QString &metin);

// A keypad window opened over its caller: closed for good when it closes,
// modal to its caller (a modal child takes touches even when its caller is
// modal itself; without a caller, to the whole program), named, titled, at
// its design size, on a plain background of its own.
void tusTakimiPenceresi(QWidget *pencere, QWidget *cagiran, const QString &ad, const QString &baslik,
                        const QSize &boyut, const QColor &zemin);

// Fits a keypad window to the screen (the size given, else the primary
// screen's): scaled by the screen width over its reference width, its keys
// and itself rounded, centred.
void tusTakiminiYerlestir(QWidget *pencere, const QSize &ekran, double referansGenislik,
                          const QList<QWidget *> &yuvarlanacak);

// The rounded outline of a command tile: from (7, 7) to (width - 2,
// height - 2), corners 27 × 27, as the dashboard's tiles.
void kutuKenari(QWidget *kutu);

} // namespace Pencere
