#include "quickbuttons/SarmaliDugme.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

void SarmaliDugme::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const QString metin = opt.text;
    opt.text.clear();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    if (metin.isEmpty())
        return;
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(font());
    p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, metin);
}
