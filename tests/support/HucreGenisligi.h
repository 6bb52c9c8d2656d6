#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyleOptionViewItem>

// The width a grid's cell needs for its text to show whole, as the grid's
// own delegate lays it out in the grid's font.
inline int gerekenGenislik(QAbstractItemView *grid, const QModelIndex &hucre)
{
    QStyleOptionViewItem secenek;
    secenek.initFrom(grid->viewport());
    secenek.font = grid->font();
    secenek.fontMetrics = QFontMetrics(grid->font());
    secenek.widget = grid;
    return grid->itemDelegateForIndex(hucre)->sizeHint(secenek, hucre).width();
}
