/*
 * Builds windows from widgets placed at fixed coordinates, scales them to the screen and clips
 * them to rounded shapes. The builders give their widgets a font in pixels, and olcekle later
 * looks for such fonts of a widget's own as it multiplies geometry and text down the tree. A
 * rounded shape is kept by a YuvarlakMaske object, a child of the widget it clips, which redraws
 * the mask on resize. Scaling works on the geometry it finds, so a window is filled with its
 * controls first and scaled and centred last.
 */
#include "platform/ui/Pencere.h"

#include "platform/text/Texts.h"

#include <QBitmap>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    // A widget without a font of its own follows its parent's scaled font; setting one here would
    // cut that tie. QFont reports -1 for the unit not in use, hence the two branches, and the
    // floor of 1 keeps out sizes Qt rejects.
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

// Multiplies whatever size is there, so calls compound: 1.5 twice gives 2.25. Child windows are
// skipped together with all they contain.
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

// Shrinks the font of single-line labels one unit at a time until the text fits the label's
// present width or the size reaches 6. Run it after the labels have their final geometry.
void etiketleriSigdir(QWidget *pencere)
{
    const auto etiketler = pencere->findChildren<QLabel *>();
    for (QLabel *etiket : etiketler) {
        if (etiket->wordWrap() || etiket->text().isEmpty() || etiket->text().contains(QLatin1Char('\n')))
            continue;
        QFont font = etiket->font();
        const bool piksel = font.pixelSize() > 0;
        int boy = piksel ? font.pixelSize() : font.pointSize();
        while (boy > 6 && etiket->sizeHint().width() > etiket->width()) {
            --boy;
            if (piksel)
                font.setPixelSize(boy);
            else
                font.setPointSize(boy);
            // sizeHint() measures with the label's own font, so each trial size has to be set
            // before the loop tests again.
            etiket->setFont(font);
        }
    }
}

namespace {

// In a mask, color1 pixels stay visible and color0 pixels are cut away. The bitmap starts with
// undefined content, so it is filled before the shape is drawn.
QBitmap roundedMask(const QSize &size, const QRectF &rect, double rx, double ry)
{
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(rect, rx, ry);
    p.end();
    return mask;
}

// Keeps a rounded region fitted to its widget: a mask set at the design size
// would show only the top-left of a key once the window is scaled up, and
// cut into it once scaled down. The insets and corners grow and shrink with
// the widget, as the rest of the window does.
class YuvarlakMaske : public QObject
{
public:
    YuvarlakMaske(QWidget *widget, const QRect &rect, int koseGenislik, int koseYukseklik)
        : QObject(widget)
    {
        ayarla(rect, koseGenislik, koseYukseklik);
        widget->installEventFilter(this);
    }

    // Takes the widget's size at this moment as the design size that rect and corners refer to.
    void ayarla(const QRect &rect, int koseGenislik, int koseYukseklik)
    {
        auto *w = static_cast<QWidget *>(parent());
        m_tasarim = w->size();
        m_rect = rect;
        m_koseGenislik = koseGenislik;
        m_koseYukseklik = koseYukseklik;
        uygula();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            uygula();
        // False lets the resize event go on to the widget itself.
        return false;
    }

private:
    // Works from the design values each time, so rounding does not build up over resizes. A 100x50
    // design with rect 2,2 96x46 and corner 27, grown to 200x100, gives 4,4 192x92 and radius 27,
    // as the corner values are diameters.
    void uygula()
    {
        auto *w = static_cast<QWidget *>(parent());
        const double fx = m_tasarim.width() > 0 ? double(w->width()) / m_tasarim.width() : 1.0;
        const double fy = m_tasarim.height() > 0 ? double(w->height()) / m_tasarim.height() : 1.0;
        const QRectF r(m_rect.x() * fx, m_rect.y() * fy, m_rect.width() * fx, m_rect.height() * fy);
        w->setMask(roundedMask(w->size(), r.toRect(), m_koseGenislik * fx / 2.0, m_koseYukseklik * fy / 2.0));
    }

    QSize m_tasarim;
    QRect m_rect;
    int m_koseGenislik = 0;
    int m_koseYukseklik = 0;
};

} // namespace

// Reuses the mask object already on the widget, since two would overwrite each other's mask at
// each resize. A new one is owned by the widget and dies with it.
void yuvarlakBolge(QWidget *widget, const QRect &rect, int koseGenislik, int koseYukseklik)
{
    for (QObject *child : widget->children()) {
        if (auto *var = dynamic_cast<YuvarlakMaske *>(child)) {
            var->ayarla(rect, koseGenislik, koseYukseklik);
            return;
        }
    }
    new YuvarlakMaske(widget, rect, koseGenislik, koseYukseklik);
}

// x2 and y2 lie just outside the region: 2 to 98 is 96 pixels wide.
void yuvarlakBolge(QWidget *widget, int x1, int y1, int x2, int y2, int koseGenislik, int koseYukseklik)
{
    yuvarlakBolge(widget, QRect(x1, y1, x2 - x1, y2 - y1), koseGenislik, koseYukseklik);
}

void yuvarlakKenar(QWidget *widget, int kose)
{
    yuvarlakBolge(widget, 2, 2, widget->width() - 2, widget->height() - 2, kose, kose);
}

// Starts from 14 pixels each time, so repeated calls do not compound as they do in olcekle.
void menuOlcekle(QMenu *menu, double factor)
{
    menu->setFont(arial(std::max(1, scaled(14, factor)), false));
}

QFont arial(int piksel, bool kalin)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(piksel);
    f.setBold(kalin);
    return f;
}

QPushButton *tus(QWidget *ebeveyn, const QString &ad, const QString &metin, const QRect &yer, const QColor &renk,
                 int piksel, TusTuru tur, Pasifken pasifken)
{
    auto *b = new QPushButton(metin, ebeveyn);
    b->setObjectName(ad);
    b->setGeometry(yer);
    b->setFont(arial(piksel));
    QString stil = QStringLiteral("QPushButton { background: %1; color: white; border: none; }").arg(renk.name());
    QString soluk;
    switch (tur) {
    case TusTuru::TusTakimi:
        // Pressing a key must not take the focus from the field being typed into.
        b->setFocusPolicy(Qt::NoFocus);
        stil += QStringLiteral("QPushButton:pressed { background: black; }");
        soluk = QStringLiteral("QPushButton:disabled { background: gray; }");
        break;
    case TusTuru::Komut:
        b->setCursor(Qt::PointingHandCursor);
        // Keeps Enter in a dialog from pressing this button by default.
        b->setAutoDefault(false);
        stil += QStringLiteral("QPushButton:pressed { background: %1; }").arg(renk.darker(130).name());
        soluk = QStringLiteral("QPushButton:disabled { background: #9a9a9a; }");
        break;
    case TusTuru::Duz:
        soluk = QStringLiteral("QPushButton:disabled { background: #7a8591; color: #cfd6dc; }");
        break;
    }
    // Without this rule a disabled button keeps the colours of an enabled one.
    if (pasifken == Pasifken::Solar)
        stil += soluk;
    b->setStyleSheet(stil);
    return b;
}

QPushButton *dugme(QWidget *ebeveyn, const QString &ad, const QString &metin, const QRect &yer, int piksel)
{
    auto *b = kontrol<QPushButton>(ebeveyn, ad, yer);
    b->setText(metin);
    b->setFont(arial(piksel));
    return b;
}

QLabel *etiket(QWidget *ebeveyn, const QString &ad, const QString &metin, const QRect &yer, int piksel, bool kalin)
{
    QLabel *l = etiket(ebeveyn, ad, metin, piksel, kalin);
    l->setGeometry(yer);
    return l;
}

QLabel *etiket(QWidget *ebeveyn, const QString &ad, const QString &metin, int piksel, bool kalin)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setObjectName(ad);
    l->setFont(arial(piksel, kalin));
    return l;
}

QLineEdit *alan(QWidget *ebeveyn, const QString &ad, const QRect &yer, int piksel, bool kalin)
{
    auto *e = kontrol<QLineEdit>(ebeveyn, ad, yer);
    e->setFont(arial(piksel, kalin));
    return e;
}

QString satirli(const char *metin)
{
    return satirli(QString::fromUtf8(metin));
}

// Works on a copy; a lone carriage return stays as it is.
QString satirli(const QString &metin)
{
    return QString(metin).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

void kutuKenari(QWidget *kutu)
{
    yuvarlakBolge(kutu, 7, 7, kutu->width() - 2, kutu->height() - 2, 27, 27);
}

// The window deletes itself on close, so it must be created with new and not used afterwards. Call
// this before showing it, since modality does not change on a visible window.
void tusTakimiPenceresi(QWidget *pencere, QWidget *cagiran, const QString &ad, const QString &baslik,
                        const QSize &boyut, const QColor &zemin)
{
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->setWindowModality(cagiran ? Qt::WindowModal : Qt::ApplicationModal);
    pencere->setObjectName(ad);
    pencere->setWindowTitle(baslik);
    pencere->resize(boyut);
    pencere->setAttribute(Qt::WA_StyledBackground);
    // By name: the window's own background, not its children's.
    pencere->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(ad, zemin.name()));
}

// Scales by width alone: a 400x300 window with reference width 1280 on a 1920x1080 screen becomes
// 600x450 and moves to 660,315. Call it once per window, because the scaling compounds.
void tusTakiminiYerlestir(QWidget *pencere, const QSize &ekran, double referansGenislik,
                          const QList<QWidget *> &yuvarlanacak)
{
    const QScreen *birincil = QGuiApplication::primaryScreen();
    const QSize boyut = ekran.isValid() ? ekran : birincil ? birincil->size() : QSize(1366, 768);
    olcekle(pencere, boyut.width() / referansGenislik);
    // Rounded after scaling, so the inset of 2 and the corner of 27 are screen pixels at any
    // factor.
    for (QWidget *w : yuvarlanacak)
        yuvarlakKenar(w, 27);
    yuvarlakKenar(pencere, 27);
    pencere->move((boyut.width() - pencere->width()) / 2, (boyut.height() - pencere->height()) / 2);
}

} // namespace Pencere
