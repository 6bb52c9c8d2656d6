/*
 * Draws laid-out pages, measured in millimetres, through QPainter onto an image, a paged device or
 * a PDF file. The page painter scales each item by the device's resolution and draws it by kind,
 * in list order, so later items lie over earlier ones. The image and paged paths both go through
 * it, and the PDF path adds the file handling around the paged one. The resolution passed along
 * must be the device's own, because fonts are sized in points by the device while boxes are scaled
 * here.
 */
#include "platform/report/ReportOutput.h"

#include "platform/KayitDosyasi.h"
#include "platform/report/Barcode.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace ReportOutput {

namespace {

void drawText(QPainter &p, const RenderedItem &item, const QRectF &rect, double pxPerMm)
{
    QFont f = ReportFonts::font(item.font);
    p.setFont(f);
    p.setPen(item.font.color);
    const QFontMetricsF fm(f, p.device());
    QRectF box = rect;
    if (item.rotation == 90) {
        // Reads bottom to top: draw in a box turned a quarter to the left.
        p.save();
        // After the move to the bottom-left corner and the quarter turn, x runs up the page and y
        // to the right. A box 10 wide and 40 high becomes 40 wide and 10 high, so the alignment
        // code below needs no case for rotation.
        p.translate(rect.left(), rect.bottom());
        p.rotate(-90);
        box = QRectF(0, 0, rect.height(), rect.width());
    }
    const QRectF inner = box.adjusted(ReportTextLayout::GapX * pxPerMm, ReportTextLayout::GapY * pxPerMm,
                                      -ReportTextLayout::GapX * pxPerMm, -ReportTextLayout::GapY * pxPerMm);
    const double lineHeight = fm.lineSpacing();
    const double blockHeight = lineHeight * item.lines.size();
    double y = inner.top();
    // A block taller than the box spills evenly over both edges: 120 of text in 100 of height
    // starts 10 above the inner top.
    if (item.alignment & Qt::AlignVCenter)
        y = inner.top() + (inner.height() - blockHeight) / 2;
    else if (item.alignment & Qt::AlignBottom)
        y = inner.bottom() - blockHeight;
    Qt::Alignment h = Qt::AlignLeft;
    if (item.alignment & Qt::AlignHCenter)
        h = Qt::AlignHCenter;
    else if (item.alignment & Qt::AlignRight)
        h = Qt::AlignRight;
    for (const QString &line : item.lines) {
        // The lines come already broken, so each is drawn as a single line, and one wider than the
        // box runs past it instead of being cut.
        p.drawText(QRectF(inner.left(), y, inner.width(), lineHeight), int(h | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), line);
        y += lineHeight;
    }
    if (item.rotation == 90)
        p.restore();
}

} // namespace

void paintPage(QPainter &p, const RenderedPage &page, double dpi)
{
    const double k = dpi / 25.4; // device pixels per millimetre
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const RenderedItem &item : page.items) {
        const QRectF r(item.rect.left() * k, item.rect.top() * k, item.rect.width() * k, item.rect.height() * k);
        switch (item.kind) {
        case ReportObject::Kind::Text:
            if (item.fill.isValid())
                p.fillRect(r, item.fill);
            drawText(p, item, r, k);
            break;
        case ReportObject::Kind::Line: {
            // At least one device pixel, so a hairline does not vanish at low resolution. The flat
            // cap keeps the line from growing past its end points.
            QPen pen(item.penColor, std::max(item.penMm * k, 1.0));
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ReportObject::Kind::Rect:
            if (item.fill.isValid())
                p.fillRect(r, item.fill);
            // A width of zero means no outline here; Qt would draw a pen of width 0 as a one-pixel
            // line.
            if (item.penMm > 0) {
                p.setPen(QPen(item.penColor, item.penMm * k));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        case ReportObject::Kind::Picture:
            if (!item.picture.isNull()) {
                // Fits the picture whole and centres it: 200 by 100 in a box of 50 by 50 is drawn
                // 50 by 25, with 12.5 free above and below.
                const QSizeF s = QSizeF(item.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
                const QRectF target(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
                p.drawImage(target, item.picture);
            }
            break;
        case ReportObject::Kind::Barcode:
            Barcode::paint(p, r, item.barcodeType, item.text, item.showText, item.rotation);
            break;
        }
    }
    p.restore();
}

QImage pageImage(const RenderedPage &page, double dpi)
{
    const double k = dpi / 25.4;
    // Rounded up so that no part of the last pixel is lost: 80 mm at 203 dpi is 639.4, giving 640
    // pixels.
    QImage img(QSize(int(std::ceil(page.size.width() * k)), int(std::ceil(page.size.height() * k))), QImage::Format_RGB32);
    // Set before the painter begins, since font sizes in points are turned into pixels by the
    // image's own resolution. 203 dpi gives 7992 dots per metre.
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page, dpi);
    return img;
}

namespace {

QPageSize pageSizeOf(const RenderedPage &page)
{
    // ExactMatch keeps Qt from swapping the size for a standard paper that is nearly the same.
    return QPageSize(page.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

// Each page is drawn as it is laid out and then dropped: a long report
// never has more than one page in memory here.
bool paintPages(const PagedReport &report, QPagedPaintDevice &device, double dpi, QString *error)
{
    // With no margins the painter's origin is the corner of the paper, which is where the page
    // coordinates start.
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    bool begun = false;
    bool failed = false;
    report.forEachPage([&](const RenderedPage &page) {
        // The size has to be set before the page is started, whether by begin() for the first one
        // or by newPage() for the rest.
        device.setPageSize(pageSizeOf(page));
        if (!begun) {
            if (!painter.begin(&device)) {
                failed = true;
                return false;
            }
            begun = true;
        } else {
            device.newPage();
        }
        paintPage(painter, page, dpi);
        return true;
    });
    // Tested before begun, which is also false after a refused start and would give the message
    // for an empty report.
    if (failed) {
        if (error)
            *error = QStringLiteral("Yazdırma başlatılamadı.");
        return false;
    }
    if (!begun) {
        if (error)
            *error = QStringLiteral("Yazdırılacak sayfa yok.");
        return false;
    }
    // Ended here and not left to the destructor, so that a failure while finishing can still be
    // reported.
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Yazdırma tamamlanamadı.");
        return false;
    }
    return true;
}

bool writePdf(const RenderedReport &report, const QString &path, QString *error)
{
    return writePdf(PagedReport(report), path, error);
}

bool writePdf(const PagedReport &report, const QString &path, QString *error)
{
    try {
        KayitDosyasi file(QStringLiteral("PDF"), path);
        file.ac();
        {
            // The inner block destroys the writer before bitir() is called, so nothing writes to
            // the file after that.
            QPdfWriter writer(&file);
            writer.setResolution(1200);
            writer.setCreator(QStringLiteral("VELDKAS"));
            QString why;
            // The throw skips bitir(), and the catch below reports a painting failure the same way
            // as one from the file.
            if (!paintPages(report, writer, writer.resolution(), &why))
                throw KayitHatasi(KayitDosyasi::hataMetni(QStringLiteral("PDF"), path, why));
        }
        file.bitir();
    } catch (const KayitHatasi &e) {
        if (error)
            *error = e.metin();
        return false;
    }
    return true;
}

} // namespace ReportOutput
