#include "platform/ui/RakamGosterimi.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace RakamGosterimi {

namespace {

int genislik(const QFont &font, const QString &metin)
{
    return QFontMetrics(font).size(0, metin).width();
}

} // namespace

std::optional<QFont> sigan(const QFont &font, const QString &metin, int yer)
{
    const int gereken = genislik(font, metin);
    if (metin.isEmpty() || gereken <= yer)
        return font;
    // The largest whole size below the font's own at which the text fits:
    // the room's share of the size is the first guess, and the glyphs'
    // rounding moves it a step or two.
    const bool piksel = font.pixelSize() > 0;
    const double boy = piksel ? font.pixelSize() : font.pointSizeF();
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
    double b = std::min(std::floor(boy * yer / gereken), std::ceil(boy) - 1);
    while (b + 1 < boy && sigar(b + 1))
        b += 1;
    while (b >= enKucuk && !sigar(b))
        b -= 1;
    if (b < enKucuk)
        return std::nullopt;
    return boyunda(b);
}

void hucreyiSigdir(QStyleOptionViewItem &secenek)
{
    if (secenek.text.isEmpty())
        return;
    const QWidget *w = secenek.widget;
    const QStyle *stil = w ? w->style() : QApplication::style();
    // The style keeps a margin on both sides of a cell's text.
    const int kenar = stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const int yer = stil->subElementRect(QStyle::SE_ItemViewItemText, &secenek, w).width() - 2 * kenar;
    if (const auto font = sigan(secenek.font, secenek.text, yer)) {
        secenek.font = *font;
        secenek.fontMetrics = QFontMetrics(*font);
    } else {
        secenek.text.clear();
    }
}

} // namespace RakamGosterimi

RakamEtiketi::RakamEtiketi(const QString &metin, QWidget *ebeveyn)
    : QLabel(metin, ebeveyn)
{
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

QFont RakamEtiketi::gosterilenFont() const
{
    return RakamGosterimi::sigan(font(), text(), yaziAlani().width()).value_or(font());
}

bool RakamEtiketi::sigiyor() const
{
    return RakamGosterimi::sigan(font(), text(), yaziAlani().width()).has_value();
}

void RakamEtiketi::paintEvent(QPaintEvent *olay)
{
    const std::optional<QFont> sigan = RakamGosterimi::sigan(font(), text(), yaziAlani().width());
    if (sigan && *sigan == font()) {
        QLabel::paintEvent(olay);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    if (!sigan)
        return;
    p.setFont(*sigan);
    const int hiza = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&p, yaziAlani(), hiza, palette(), isEnabled(), text(), foregroundRole());
}

void RakamHucresi::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem secenek(option);
    initStyleOption(&secenek, index);
    RakamGosterimi::hucreyiSigdir(secenek);
    const QWidget *w = secenek.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &secenek, painter, w);
}
