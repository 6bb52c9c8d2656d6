#include "platform/ui/OnizlemeGosterimi.h"

#include "platform/excel/GirdiYutucu.h"

#include <QAbstractItemView>

void onizlemeyiGoster(QAbstractItemView *izgara, GirdiYutucu &yutucu)
{
    // The view lays out its rows on a timer of its own and paints when the
    // event loop next runs; both now, so the sheet is what the screen shows.
    izgara->doItemsLayout();
    QWidget *pencere = izgara->window();
    if (pencere->isVisible())
        pencere->repaint();
    yutucu.birak();
}
