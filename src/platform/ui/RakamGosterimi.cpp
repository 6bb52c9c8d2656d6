#include "platform/ui/RakamGosterimi.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace RakamGosterimi {

namespace {

int genislik(const QFont &font, const QString &metin)
{
    return QFontMetrics(font).size(0, metin).width();
}

// Keeps one field's figure within it (alaniSigdir).
class AlanSigdirici : public QObject
{
public:
    explicit AlanSigdirici(QLineEdit *alan)
        : QObject(alan)
        , m_alan(alan)
        , m_font(alan->font())
    {
        alan->installEventFilter(this);
        QObject::connect(alan, &QLineEdit::textChanged, this, &AlanSigdirici::sigdir);
        sigdir();
    }

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (nesne == m_alan) {
            // A font set from outside (the window's scaling) is the new
            // largest; the one set here is not.
            if (olay->type() == QEvent::FontChange && !m_ayarlaniyor)
                m_font = m_alan->font();
            if ((olay->type() == QEvent::FontChange && !m_ayarlaniyor) || olay->type() == QEvent::Resize)
                sigdir();
        }
        return false;
    }

private:
    // The pixels the field's text has across before it scrolls: the style's
    // contents, less the field's text margins, the 2 pixels the field keeps
    // on each side and its cursor.
    int yer() const
    {
        QStyleOptionFrame secenek;
        secenek.initFrom(m_alan);
        secenek.rect = m_alan->contentsRect();
        secenek.lineWidth =
            m_alan->hasFrame() ? m_alan->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &secenek, m_alan) : 0;
        secenek.midLineWidth = 0;
        secenek.state |= QStyle::State_Sunken;
        const QRect r = m_alan->style()
                            ->subElementRect(QStyle::SE_LineEditContents, &secenek, m_alan)
                            .marginsRemoved(m_alan->textMargins());
        return r.width() - 2 * 2 - 2;
    }

    void sigdir()
    {
        const std::optional<QFont> font = sigan(m_font, m_alan->text(), yer());
        m_ayarlaniyor = true;
        m_alan->setFont(font.value_or(m_font));
        m_ayarlaniyor = false;
        // A figure that fits nowhere is not drawn: a part of it would read
        // as another figure.
        if (!font != m_gizli) {
            QPalette p = m_alan->palette();
            if (!font)
                m_yazi = p.color(QPalette::Text);
            p.setColor(QPalette::Text, font ? m_yazi : QColor(Qt::transparent));
            m_alan->setPalette(p);
            m_gizli = !font;
        }
    }

    QLineEdit *m_alan;
    QFont m_font;
    QColor m_yazi;
    bool m_gizli = false;
    bool m_ayarlaniyor = false;
};

} // namespace

void alaniSigdir(QLineEdit *alan)
{
    new AlanSigdirici(alan);
}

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
