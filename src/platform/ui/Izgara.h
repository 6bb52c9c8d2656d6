#pragma once

#include <QColor>

class QAbstractItemModel;
class QMenu;
class QString;
class QTableView;
class QWidget;

// The list grids of the back office: one set-up for all of them, so that a
// grid's text grows and shrinks with its window like every other text on it.
namespace Izgara {

struct Gorunum
{
    // Title background and selected rows.
    QColor vurgu = {};
    // Title text; black when not given.
    QColor baslikYazisi = {};
    // Every second row; the style's own when not given.
    QColor ikinciSatir = {};
    // Whole rows are selected, or single cells.
    bool satirSecimi = true;
    // Text sizes at the window's design size, in pixels.
    int hucrePiksel = 13;
    int baslikPiksel = 13;
};

// A read-only list: one selection, no row numbers, alternating rows, bold
// titles on the highlight colour and selected rows in it with black text.
// Rows and titles get fonts of their own at the design size, so the window's
// scaling (Pencere::olcekle) grows them with the rest of its text, and the
// rows stay as high as their text whatever size it gets.
void kur(QTableView *izgara, const Gorunum &gorunum);

// A grid over a model that only shows it: whole rows, one at a time, no row
// numbers, in the window's own look.
QTableView *salt(QWidget *sahip, const QString &ad, QAbstractItemModel *model);

// The grid rule that sizes text by the screen itself: titles at screen width
// × baslikBinde / 1000 points, rows at screen width × hucreBinde / 1000,
// rounded; the titles are then kept within their columns.
void ekranaGore(QTableView *izgara, int ekranGenisligi, double baslikBinde, double hucreBinde);

// The grid's context menu: opened where the grid asks for it (a right click
// or a long press), in the grid's own text size, so a finger finds its items
// on a large screen as in the rows beside it.
void menuBagla(QTableView *izgara, QMenu *menu);

} // namespace Izgara
