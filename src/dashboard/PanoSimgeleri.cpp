/*
 * Paints the tile icons and the logo into transparent pixmaps with QPainter. Both public functions
 * scale the painter first, so the drawing code works in fixed design units whatever the pixel
 * size. kutuSimgesi() sets pen and brush and leaves the shape to ciz(), which picks it by tile
 * number.
 */
#include "dashboard/PanoSimgeleri.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace PanoSimgeleri {

namespace {

// Every icon is drawn on a 100 × 100 grid and scaled.
void ciz(QPainter &p, int numara)
{
    switch (numara) {
    case 0: { // a box of goods
        p.drawPolygon(QPolygonF({{50, 12}, {88, 30}, {50, 48}, {12, 30}}));
        p.drawPolyline(QPolygonF({{12, 30}, {12, 72}, {50, 90}, {88, 72}, {88, 30}}));
        p.drawLine(QPointF(50, 48), QPointF(50, 90));
        break;
    }
    case 1: // a customer
        p.drawEllipse(QPointF(50, 32), 17, 17);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // From 0 over 180 * 16 is the upper half of the ellipse: shoulders from (82, 86) over (50,
        // 56) to (18, 86).
        p.drawArc(QRectF(18, 56, 64, 60), 0, 180 * 16);
        break;
    case 2: // a shopping cart
        p.drawPolyline(QPolygonF({{8, 18}, {22, 18}, {32, 64}, {80, 64}, {90, 30}, {26, 30}}));
        p.drawEllipse(QPointF(38, 80), 7, 7);
        p.drawEllipse(QPointF(74, 80), 7, 7);
        break;
    case 5: // a bar chart
        p.drawLine(QPointF(12, 88), QPointF(90, 88));
        p.drawRect(QRectF(20, 56, 14, 32));
        p.drawRect(QRectF(43, 34, 14, 54));
        p.drawRect(QRectF(66, 16, 14, 72));
        break;
    case 7: // a banknote
        p.drawRoundedRect(QRectF(8, 26, 84, 48), 6, 6);
        p.drawEllipse(QPointF(50, 50), 12, 12);
        p.drawLine(QPointF(18, 38), QPointF(26, 38));
        p.drawLine(QPointF(74, 62), QPointF(82, 62));
        break;
    case 8: { // a gear
        p.drawEllipse(QPointF(50, 50), 14, 14);
        QPainterPath disli;
        for (int i = 0; i < 16; ++i) {
            const double aci = qDegreesToRadians(i * 22.5 - 5.6);
            // Even steps lie on radius 40, odd ones on 30, which gives eight teeth. Each step adds
            // two points 11.25 degrees apart: step 0 runs from -5.6 to 5.65, step 1 from 16.9 to
            // 28.15, and the lines between them form the flanks.
            const double r = (i % 2 == 0) ? 40 : 30;
            const QPointF a(50 + r * qCos(aci), 50 + r * qSin(aci));
            const QPointF b(50 + r * qCos(aci + qDegreesToRadians(11.25)), 50 + r * qSin(aci + qDegreesToRadians(11.25)));
            if (i == 0)
                disli.moveTo(a);
            else
                disli.lineTo(a);
            disli.lineTo(b);
        }
        disli.closeSubpath();
        p.drawPath(disli);
        break;
    }
    case 10: { // information
        p.drawEllipse(QPointF(50, 50), 38, 38);
        p.drawLine(QPointF(50, 44), QPointF(50, 72));
        // Only the dot is filled; restore() brings back the empty brush.
        p.save();
        p.setBrush(p.pen().color());
        p.drawEllipse(QPointF(50, 30), 3, 3);
        p.restore();
        break;
    }
    case 11: // a padlock
        p.drawRoundedRect(QRectF(22, 46, 56, 42), 6, 6);
        p.drawArc(QRectF(32, 14, 36, 60), 0, 180 * 16);
        // The arc ends at y = 44, the middle of its box, and the body starts at 46; these two
        // short lines close the gap.
        p.drawLine(QPointF(32, 44), QPointF(32, 46));
        p.drawLine(QPointF(68, 44), QPointF(68, 46));
        p.drawLine(QPointF(50, 62), QPointF(50, 72));
        break;
    case 15: // power
        // Starting at 120 degrees and sweeping 300, the arc ends at 60, so the 60 degrees around
        // the top stay open for the stroke.
        p.drawArc(QRectF(16, 20, 68, 68), 120 * 16, 300 * 16);
        p.drawLine(QPointF(50, 10), QPointF(50, 50));
        break;
    // An unknown number draws nothing, so its icon stays fully transparent.
    default:
        break;
    }
}

} // namespace

QPixmap kutuSimgesi(int numara, int boyut)
{
    QPixmap pm(boyut, boyut);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is scaled too: its width of 6 becomes 3 pixels in an icon of 50.
    p.scale(boyut / 100.0, boyut / 100.0);
    QPen kalem(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    ciz(p, numara);
    return pm;
}

QPixmap logo(QSize alan)
{
    // Drawn at 200 × 300 and fitted into the place it is given.
    const QSize tasarim(200, 300);
    // A place of 400 × 400 gives a logo of 266 × 400.
    const QSize boyut = tasarim.scaled(alan, Qt::KeepAspectRatio);
    // QPainter can't paint on a null pixmap, so a place without area gets a single transparent
    // pixel and returns early.
    QPixmap pm(boyut.isEmpty() ? QSize(1, 1) : boyut);
    pm.fill(Qt::transparent);
    if (boyut.isEmpty())
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(boyut.width() / 200.0, boyut.height() / 300.0);

    // The gradient runs from y = 40 to 200, the top and bottom of the disc drawn with it.
    QLinearGradient zemin(0, 40, 0, 200);
    zemin.setColorAt(0, QColor(33, 111, 197));
    zemin.setColorAt(1, QColor(20, 66, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(zemin);
    p.drawEllipse(QPointF(100, 120), 80, 80);

    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{52, 82}, {68, 82}, {80, 140}, {142, 140}, {154, 98}, {74, 98}}));
    p.drawEllipse(QPointF(88, 158), 8, 8);
    p.drawEllipse(QPointF(134, 158), 8, 8);

    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(38);
    p.setFont(f);
    p.setPen(QColor(20, 66, 130));
    p.drawText(QRectF(0, 212, 200, 46), Qt::AlignCenter, QStringLiteral("VELDKAS"));
    return pm;
}

} // namespace PanoSimgeleri
