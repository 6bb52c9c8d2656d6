/*
 * A tool button whose caption wraps over several lines, which QToolButton does not do by itself.
 * The style draws the button without its text, and the text is then painted on top.
 */
#include "quickbuttons/SarmaliDugme.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

SarmaliDugme *SarmaliDugme::beyaz(QWidget *ebeveyn, const QString &ad, const QString &metin, const QFont &font)
{
    auto *dugme = new SarmaliDugme(ebeveyn);
    QPalette yazi = dugme->palette();
    yazi.setColor(QPalette::ButtonText, Qt::white);
    dugme->setPalette(yazi);
    dugme->setObjectName(ad);
    dugme->setText(metin);
    dugme->setFont(font);
    // With both directions ignored, a long caption cannot widen the layout; the panel alone
    // decides the size.
    dugme->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    dugme->setAutoRaise(true);
    return dugme;
}

void SarmaliDugme::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const QString metin = opt.text;
    // The text is taken out of the option, or the style would draw it a second time on one line.
    // An icon stays in and is drawn by the style.
    opt.text.clear();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    if (metin.isEmpty())
        return;
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(font());
    p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, metin);
}
