/*
 * Turns mouse events into signals, each sent before QLabel's own handling; a left release outside
 * the label is no click, and a double-click also reports its two single clicks.
 */
#include "quickbuttons/TiklanirEtiket.h"

#include <QMouseEvent>

void TiklanirEtiket::mousePressEvent(QMouseEvent *event)
{
    emit basildi(event->button());
    QLabel::mousePressEvent(event);
}

void TiklanirEtiket::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tiklandi();
    QLabel::mouseReleaseEvent(event);
}

void TiklanirEtiket::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit ciftTiklandi();
    QLabel::mouseDoubleClickEvent(event);
}
