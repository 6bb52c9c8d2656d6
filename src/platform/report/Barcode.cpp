/*
 * Turns a string into a bar code held as plain rectangles and text positions, then draws these
 * with QPainter. paint() calls encode(), which picks the symbology through effectiveType(), has
 * zint lay the symbol out in memory and copies its shapes into a Drawing in zint's units. paint()
 * then scales that Drawing to the target rectangle. A failure travels in Drawing::error, and
 * paint() draws nothing for it.
 */
#include "platform/report/Barcode.h"

#include "platform/report/ReportFonts.h"

#include <QFont>
#include <QPainter>

#include <zint.h>

#include <memory>

namespace Barcode {

bool isValidEan13(const QString &data)
{
    if (data.size() != 13)
        return false;
    // Digits at odd indexes weigh 3, the others 1. For 1234567890128 the sum is 26 + 3 * 22 = 92,
    // so the check digit is 10 - 2 = 8. The outer % 10 below turns a 10 into 0 when the sum is a
    // multiple of ten.
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = data.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        sum += c.digitValue() * (i % 2 ? 3 : 1);
    }
    const QChar last = data.at(12);
    return last >= QLatin1Char('0') && last <= QLatin1Char('9') && (10 - sum % 10) % 10 == last.digitValue();
}

BarcodeType effectiveType(BarcodeType wanted, const QString &data)
{
    if (wanted == BarcodeType::Ean13 && !isValidEan13(data))
        return BarcodeType::Code128;
    return wanted;
}

Drawing encode(BarcodeType type, const QString &data, bool showText)
{
    Drawing d;
    if (data.isEmpty()) {
        d.error = QStringLiteral("no data");
        return d;
    }
    // The deleter frees the symbol on each return, so shapes and errtxt must be copied out before
    // then.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        d.error = QStringLiteral("out of memory");
        return d;
    }
    const BarcodeType used = effectiveType(type, data);
    symbol->symbology = used == BarcodeType::Ean13 ? BARCODE_EANX_CHK : BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = showText ? 1 : 0;
    symbol->height = 50;
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                                     int(bytes.size()), 0);
    // Codes below ZINT_ERROR are warnings: the symbol was still made and is used.
    if (rc >= ZINT_ERROR || !symbol->vector) {
        d.error = QString::fromUtf8(symbol->errtxt);
        return d;
    }
    d.size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (auto *r = symbol->vector->rectangles; r; r = r->next)
        d.bars.append(QRectF(r->x, r->y, r->width, r->height));
    for (auto *s = symbol->vector->strings; s; s = s->next) {
        Text t;
        t.size = s->fsize;
        t.text = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        t.centre = QPointF(s->x, s->y);
        // zint's x is the left edge for halign 1 and the right edge for 2; half the width moves it
        // to the centre that paint() expects.
        if (s->halign == 1)
            t.centre.rx() += s->width / 2;
        else if (s->halign == 2)
            t.centre.rx() -= s->width / 2;
        d.texts.append(t);
    }
    return d;
}

void paint(QPainter &painter, const QRectF &rect, BarcodeType type, const QString &data, bool showText, int rotation)
{
    const Drawing d = encode(type, data, showText);
    if (!d.isValid() || d.size.isEmpty())
        return;
    painter.save();
    painter.translate(rect.topLeft());
    QSizeF target = rect.size();
    if (rotation == 90) {
        // Reads bottom to top: the code's width runs up the rect's height.
        painter.translate(0, rect.height());
        // The origin is now the bottom-left corner and x runs up the page. A 20 by 60 rect becomes
        // a 60 by 20 target.
        painter.rotate(-90);
        target.transpose();
    }
    // Both axes scale separately, so the code fills the rect without keeping its proportions.
    painter.scale(target.width() / d.size.width(), target.height() / d.size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF &bar : d.bars)
        painter.drawRect(bar);
    if (!d.texts.isEmpty()) {
        // Drawn ten times larger and scaled down, for a fine font size.
        painter.scale(0.1, 0.1);
        painter.setPen(Qt::black);
        for (const Text &t : d.texts) {
            QFont f(ReportFonts::family(QStringLiteral("Arial")));
            // Pixel sizes are whole numbers: a size of 8.4 becomes 84 here instead of being
            // rounded to 8.
            f.setPixelSize(qMax(1, qRound(t.size * 10)));
            f.setHintingPreference(QFont::PreferNoHinting);
            painter.setFont(f);
            const QFontMetricsF fm(f);
            const double w = fm.horizontalAdvance(t.text);
            painter.drawText(QPointF(t.centre.x() * 10 - w / 2, t.centre.y() * 10), t.text);
        }
    }
    painter.restore();
}

} // namespace Barcode
