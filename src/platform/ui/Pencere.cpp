#include "platform/ui/Pencere.h"

#include "platform/text/Texts.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace Pencere {

namespace {
int scaled(int v, double f)
{
    return Texts::roundHalfEven(v * f);
}

void scaleOne(QWidget *w, double f)
{
    const QRect g = w->geometry();
    w->setGeometry(scaled(g.x(), f), scaled(g.y(), f), scaled(g.width(), f), scaled(g.height(), f));
    if (w->testAttribute(Qt::WA_SetFont)) {
        QFont font = w->font();
        if (font.pixelSize() > 0)
            font.setPixelSize(qMax(1, scaled(font.pixelSize(), f)));
        else if (font.pointSizeF() > 0)
            font.setPointSize(qMax(1, scaled(font.pointSize(), f)));
        w->setFont(font);
    }
}
} // namespace

void olcekle(QWidget *widget, double factor)
{
    if (!widget || factor == 1.0)
        return;
    // Children first: a parent's font change must not be mistaken for theirs.
    const auto children = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        if (!child->isWindow())
            olcekle(child, factor);
    scaleOne(widget, factor);
}

void yuvarlakBolge(QWidget *widget, const QRect &rect, int koseGenislik, int koseYukseklik)
{
    QBitmap mask(widget->size());
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(rect, koseGenislik / 2.0, koseYukseklik / 2.0);
    p.end();
    widget->setMask(mask);
}

void yuvarlakBolge(QWidget *widget, int x1, int y1, int x2, int y2, int koseGenislik, int koseYukseklik)
{
    yuvarlakBolge(widget, QRect(x1, y1, x2 - x1, y2 - y1), koseGenislik, koseYukseklik);
}

void yuvarlakKenar(QWidget *widget, int kose)
{
    yuvarlakBolge(widget, 2, 2, widget->width() - 2, widget->height() - 2, kose, kose);
}

QFont arial(int piksel, bool kalin)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(piksel);
    f.setBold(kalin);
    return f;
}

} // namespace Pencere
