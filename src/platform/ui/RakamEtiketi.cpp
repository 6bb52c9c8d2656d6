/*
 * Draws a label's text in the largest type that fits its width, or draws only the frame. Painting
 * and both queries go through one fitting step, which works from the current text, font and room
 * on every call, so nothing cached can go stale.
 */
#include "platform/ui/RakamEtiketi.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Line breaks count here, so a text of several lines is as wide as its widest one.
int genislik(const QFont &font, const QString &metin)
{
    return QFontMetrics(font).size(0, metin).width();
}

} // namespace

RakamEtiketi::RakamEtiketi(const QString &metin, QWidget *ebeveyn)
    : QLabel(metin, ebeveyn)
{
    // Plain text keeps the string measured the same as the string drawn; markup would make them
    // differ.
    setTextFormat(Qt::PlainText);
}

RakamEtiketi::RakamEtiketi(QWidget *ebeveyn)
    : QLabel(ebeveyn)
{
    setTextFormat(Qt::PlainText);
}

QRect RakamEtiketi::yaziAlani() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

RakamEtiketi::Sigan RakamEtiketi::sigdir() const
{
    const QString metin = text();
    const int yer = yaziAlani().width();
    const QFont font = this->font();
    const int gereken = genislik(font, metin);
    if (metin.isEmpty() || gereken <= yer)
        return {font, true};
    // The largest whole size below the label's own (in the unit its font was
    // given in) at which the text fits: the room's share of the size is the
    // first guess, and the glyphs' rounding moves it a step or two.
    const bool piksel = font.pixelSize() > 0;
    const double boy = piksel ? font.pixelSize() : font.pointSizeF();
    // The pixel limit in the font's own unit: a 12 pt font that resolves to 16 px gives 6 * 12 /
    // 16 = 4.5 pt.
    const double enKucuk = EnKucukPiksel * boy / QFontInfo(font).pixelSize();
    auto boyunda = [&](double b) {
        QFont f = font;
        if (piksel)
            f.setPixelSize(int(b));
        else
            f.setPointSizeF(b);
        return f;
    };
    auto sigar = [&](double b) { return genislik(boyunda(b), metin) <= yer; };
    // A 20 px font needing 130 px in a room of 90 starts at floor(13.8) = 13; the cap of 19 keeps
    // the guess below the full size.
    double b = std::min(std::floor(boy * yer / gereken), std::ceil(boy) - 1);
    while (b + 1 < boy && sigar(b + 1))
        b += 1;
    while (b >= enKucuk && !sigar(b))
        b -= 1;
    if (b >= enKucuk)
        return {boyunda(b), true};
    return {font, false};
}

QFont RakamEtiketi::gosterilenFont() const
{
    return sigdir().font;
}

bool RakamEtiketi::sigiyor() const
{
    return sigdir().sigiyor;
}

void RakamEtiketi::paintEvent(QPaintEvent *olay)
{
    const Sigan sigan = sigdir();
    if (sigan.sigiyor && sigan.font == font()) {
        QLabel::paintEvent(olay);
        return;
    }
    QPainter p(this);
    // QLabel's own painting is bypassed from here on, so the frame has to be drawn by hand.
    drawFrame(&p);
    if (!sigan.sigiyor)
        return;
    p.setFont(sigan.font);
    const int hiza = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&p, yaziAlani(), hiza, palette(), isEnabled(), text(), foregroundRole());
}
