#pragma once

#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// Bar codes drawn with zint as vectors, so they stay sharp on any printer.
namespace Barcode {

// True for 13 digits whose last is the right check digit.
bool isValidEan13(const QString &data);

// The type that is printed: a code that is not a valid EAN-13 prints as
// Code 128, which carries any text, never as a wrong EAN.
BarcodeType effectiveType(BarcodeType wanted, const QString &data);

struct Text
{
    QPointF centre; // of the text's baseline
    double size = 0;
    QString text;
};

struct Drawing
{
    QSizeF size; // in zint's units
    QList<QRectF> bars;
    QList<Text> texts;
    QString error;
    bool isValid() const { return error.isEmpty() && !bars.isEmpty(); }
};

Drawing encode(BarcodeType type, const QString &data, bool showText);

// Draws the code fitted into rect (in the painter's units); rotation 90
// turns it to read bottom to top.
void paint(QPainter &painter, const QRectF &rect, BarcodeType type, const QString &data, bool showText, int rotation = 0);

} // namespace Barcode
