/*
 * Shows the first page of a report template at a chosen zoom and lets the user select, place, move
 * and resize its objects. The model owns the report in millimetres; the widget keeps the
 * selection, the zoom and the state of a drag, and converts between pixels and millimetres. Mouse
 * and key handlers change the model, then call refresh() to drop stale references and repaint, and
 * emit selectionChanged() so that listeners can follow. A drag runs from press through move to
 * release and always measures from the rectangle stored at the press.
 */
#include "platform/report/ReportDesignCanvas.h"

#include "platform/report/ReportOutput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double ScreenDpi = 96;
constexpr double HandlePx = 10; // big enough for a finger at any zoom

QColor bandColour(ReportBand::Type t)
{
    switch (t) {
    case ReportBand::Type::MasterData:
        return QColor(235, 243, 255);
    case ReportBand::Type::PageHeader:
    case ReportBand::Type::PageFooter:
        return QColor(240, 240, 240);
    default:
        return QColor(255, 248, 230);
    }
}

} // namespace

ReportDesignCanvas::ReportDesignCanvas(ReportDesignModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("tasarimSayfasi"));
    // Qt does not clear the background with this set, so paintEvent() must cover the whole widget;
    // its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    refresh();
}

// At zoom 1 this is 96 / 25.4, about 3.78 pixels per millimetre.
double ReportDesignCanvas::pixelsPerMm() const
{
    return m_zoom * ScreenDpi / 25.4;
}

void ReportDesignCanvas::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 8.0);
    refresh();
}

// Rounds up and adds a pixel, leaving room for lines drawn on the far edges. A canvas 210 mm wide
// at zoom 1 needs 793.7 pixels, so it gets 794 + 1 = 795.
QSize ReportDesignCanvas::sizeHint() const
{
    const QSizeF mm = m_model.canvasSize(0);
    return QSize(int(std::ceil(mm.width() * pixelsPerMm())) + 1, int(std::ceil(mm.height() * pixelsPerMm())) + 1);
}

// A reference the model does not know clears the object selection but leaves the selected band as
// it was. A valid one also marks the band it lies in.
void ReportDesignCanvas::select(const ReportObjectRef &ref)
{
    m_selection = m_model.object(ref) ? ref : ReportObjectRef();
    if (m_selection.isValid())
        m_selectedBand = m_selection.band;
    update();
    emit selectionChanged();
}

void ReportDesignCanvas::selectBand(int band)
{
    m_selection = {};
    m_selectedBand = band;
    update();
    emit selectionChanged();
}

// To be called after a change to the model: references and band numbers may no longer exist, and
// the size may differ. It emits nothing, so a caller that needs listeners told must emit
// selectionChanged() itself.
void ReportDesignCanvas::refresh()
{
    if (m_selection.isValid() && !m_model.object(m_selection))
        m_selection = {};
    if (m_selectedBand >= 0 && (m_model.report().pages.isEmpty() || m_selectedBand >= m_model.report().pages[0].bands.size()))
        m_selectedBand = -1;
    resize(sizeHint());
    update();
}

QList<QPair<QRectF, ReportDesignCanvas::Edges>> ReportDesignCanvas::handles() const
{
    QList<QPair<QRectF, Edges>> out;
    if (!m_selection.isValid())
        return out;
    const QRectF r(toPx(m_model.canvasRect(m_selection).topLeft()), toPx(m_model.canvasRect(m_selection).bottomRight()));
    const double h = HandlePx;
    // The flags of Edges stand in the order left, top, right, bottom.
    auto at = [&](QPointF c, Edges e) { out.append({QRectF(c.x() - h / 2, c.y() - h / 2, h, h), e}); };
    at(r.topLeft(), {true, true, false, false});
    at(r.topRight(), {false, true, true, false});
    at(r.bottomLeft(), {true, false, false, true});
    at(r.bottomRight(), {false, false, true, true});
    // Handles in the middle of a side appear only when it is longer than 30 pixels, so they stay
    // clear of the corner ones. At zoom 1 a side of 10 mm (37.8 pixels) has one, a side of 7 mm
    // (26.5) does not.
    if (r.width() > 3 * h) {
        at(QPointF(r.center().x(), r.top()), {false, true, false, false});
        at(QPointF(r.center().x(), r.bottom()), {false, false, false, true});
    }
    if (r.height() > 3 * h) {
        at(QPointF(r.left(), r.center().y()), {true, false, false, false});
        at(QPointF(r.right(), r.center().y()), {false, false, true, false});
    }
    return out;
}

ReportDesignCanvas::Edges ReportDesignCanvas::handleAt(QPointF px) const
{
    const auto hs = handles();
    // The bottom-right handle wins where handles overlap on a thin object.
    for (auto it = hs.rbegin(); it != hs.rend(); ++it)
        if (it->first.contains(px))
            return it->second;
    // No edge set means no handle was hit; the mouse handlers take that as a move, not a resize.
    return {};
}

// Paints from back to front: page, margins, bands, objects, their frames, then the selection, so
// that the handles are not covered by anything.
void ReportDesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (m_model.report().pages.isEmpty())
        return;
    const ReportPage &page = m_model.report().pages[0];
    const double k = pixelsPerMm();
    const QSizeF size = m_model.canvasSize(0);
    p.fillRect(QRectF(0, 0, size.width() * k, size.height() * k), Qt::white);

    // Margins, then the bands with their names.
    p.setPen(QPen(QColor(180, 180, 180), 1, Qt::DashLine));
    p.drawRect(QRectF(page.margins.left() * k, page.margins.top() * k, page.printableWidth() * k,
                      (size.height() - page.margins.top() - page.margins.bottom()) * k));
    QFont labelFont = font();
    labelFont.setPixelSize(10);
    p.setFont(labelFont);
    for (const auto &a : m_model.bandAreas(0)) {
        const ReportBand &b = page.bands[a.band];
        const QRectF r(a.rect.left() * k, a.rect.top() * k, a.rect.width() * k, a.rect.height() * k);
        // Selecting an object sets m_selectedBand too, so the band is darkened only when no object
        // is selected.
        p.fillRect(r, a.band == m_selectedBand && !m_selection.isValid() ? bandColour(b.type).darker(110) : bandColour(b.type));
        p.setPen(QColor(150, 150, 150));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(QColor(120, 120, 160));
        QString label = b.name;
        if (!b.dataset.isEmpty())
            label += QStringLiteral(": ") + b.dataset;
        p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignRight | Qt::AlignTop, label);
    }

    // Objects as they print, their own texts in place of the data: drawn on
    // an image of the zoom's resolution so fonts scale with the page.
    const RenderedPage shown = m_model.designPage(0);
    // The image's resolution follows the zoom, and the same dpi goes to paintPage(), so
    // millimetres land on the same pixels as k gives. At zoom 1, 96 / 0.0254 rounds to 3780 dots
    // per metre.
    const double dpi = m_zoom * ScreenDpi;
    QImage layer(QSize(int(std::ceil(size.width() * k)), int(std::ceil(size.height() * k))), QImage::Format_ARGB32_Premultiplied);
    layer.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    layer.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    // The bands painted before must show through where no object draws.
    layer.fill(Qt::transparent);
    {
        // Each object inside its own frame: a long expression must not hide
        // its neighbours while the shop lays the page out.
        QPainter lp(&layer);
        for (const RenderedItem &item : shown.items) {
            // One page per object lets each be painted under its own clip. The two extra pixels
            // leave room for a border that straddles the frame.
            RenderedPage one;
            one.size = shown.size;
            one.items.append(item);
            const QRectF r(item.rect.left() * k, item.rect.top() * k, item.rect.width() * k, item.rect.height() * k);
            lp.setClipRect(r.adjusted(-2, -2, 2, 2));
            ReportOutput::paintPage(lp, one, dpi);
        }
    }
    p.drawImage(QPointF(0, 0), layer);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // Dotted frames show where an object lies even when it has nothing visible to print.
    for (const RenderedItem &i : shown.items)
        p.drawRect(QRectF(i.rect.left() * k, i.rect.top() * k, i.rect.width() * k, i.rect.height() * k));

    if (m_selection.isValid()) {
        const QRectF r = m_model.canvasRect(m_selection);
        p.setPen(QPen(QColor(0, 90, 200), 1));
        p.drawRect(QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k));
        p.setBrush(QColor(0, 90, 200));
        // The squares are drawn 6 pixels wide but react over the full 10.
        for (const auto &h : handles())
            p.drawRect(h.first.adjusted(2, 2, -2, -2));
    }
}

// A press does one of three things, in this order: places a waiting new object, grabs a handle of
// the selection, or selects what lies under the pointer. Handles come before objects because they
// reach outside the selected object and may cover a neighbour.
void ReportDesignCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    const QPointF mm = toMm(event->position());
    if (m_placing) {
        const int band = m_model.bandAt(0, mm);
        // Objects are stored relative to their band's origin, so the canvas position is converted
        // first.
        const QPointF local = mm - m_model.origin(0, band);
        const ReportObjectRef ref = m_model.addObject(*m_placing, 0, band, local);
        // Placing lasts for one click; the next press selects again.
        m_placing.reset();
        refresh();
        select(ref);
        return;
    }
    const Edges edges = handleAt(event->position());
    if (!edges.any()) {
        const ReportObjectRef hit = m_model.objectAt(0, mm);
        if (hit.isValid())
            select(hit);
        else
            selectBand(m_model.bandAt(0, mm));
    }
    // An object selected by this very press can be dragged at once, without a second click.
    if (m_selection.isValid()) {
        m_dragging = true;
        m_dragEdges = edges;
        m_pressMm = mm;
        m_startRect = m_model.object(m_selection)->rect;
        // The counter gives each drag its own key. Its moves and a change of band at the end share
        // that key, so they form one undo step, apart from the drag before.
        m_dragKey = QStringLiteral("drag%1").arg(++m_drags);
    }
}

void ReportDesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // The selected object may have gone from the model since the press.
    if (!m_dragging || !m_model.object(m_selection))
        return;
    // The distance is taken from the press, not from the last event, so rounding to the grid does
    // not add up and small movements are not lost.
    const QPointF d = toMm(event->position()) - m_pressMm;
    QRectF r = m_startRect;
    if (!m_dragEdges.any()) {
        r.moveTopLeft(QPointF(ReportDesignModel::snap(r.left() + d.x()), ReportDesignModel::snap(r.top() + d.y())));
    } else {
        // Lines may be flat; anything else keeps a millimetre to grab.
        const double minimum = m_model.object(m_selection)->kind == ReportObject::Kind::Line ? 0 : ReportDesignModel::GridMm;
        // Each moving edge is held against the opposite one, so a rectangle cannot turn inside
        // out. With a 1 mm grid and an object from 10 to 30, pulling the left edge to 35 gives
        // min(35, 30 - 1) = 29.
        double left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
        if (m_dragEdges.left)
            left = std::min(ReportDesignModel::snap(left + d.x()), right - minimum);
        if (m_dragEdges.right)
            right = std::max(ReportDesignModel::snap(right + d.x()), left + minimum);
        if (m_dragEdges.top)
            top = std::min(ReportDesignModel::snap(top + d.y()), bottom - minimum);
        if (m_dragEdges.bottom)
            bottom = std::max(ReportDesignModel::snap(bottom + d.y()), top + minimum);
        r = QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    // The model is changed during the drag, not at its end, so the canvas shows the result as the
    // pointer moves.
    m_model.setGeometry(m_selection, r, m_dragKey);
    refresh();
    emit selectionChanged();
}

void ReportDesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    // An object dropped into another band belongs to that band from now on
    // (one undo step with the move). Objects on a page without bands stay there.
    if (!m_dragEdges.any() && m_model.object(m_selection) && m_model.object(m_selection)->rect != m_startRect) {
        // The object's top-left corner decides the band, not the pointer. A resize or a plain
        // click never gets here, so neither can change the band.
        const int band = m_model.bandAt(0, m_model.canvasRect(m_selection).topLeft());
        if (band >= 0 && band != m_selection.band) {
            // The old reference names a place in the old band, so the selection must take the one
            // returned.
            m_selection = m_model.moveToBand(m_selection, band, m_dragKey);
            m_selectedBand = band;
            refresh();
            emit selectionChanged();
        }
    }
}

void ReportDesignCanvas::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        // Nothing is removed here; whoever receives the signal has to do it.
        emit deleteRequested();
        return;
    }
    const ReportObject *o = m_model.object(m_selection);
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    default:
        // Other keys go on to QWidget whether or not an object is selected, which is why o is
        // checked only after the switch.
        QWidget::keyPressEvent(event);
        return;
    }
    if (!o)
        return;
    // Arrows move by one grid step; with Shift they resize.
    QRectF r = o->rect;
    step *= ReportDesignModel::GridMm;
    if (event->modifiers() & Qt::ShiftModifier) {
        const double minimum = o->kind == ReportObject::Kind::Line ? 0 : ReportDesignModel::GridMm;
        // setWidth() and setHeight() keep the top-left corner, so Shift moves the right or bottom
        // edge only. The minimum stops an object from shrinking to nothing, while a line may
        // become flat.
        r.setWidth(std::max(r.width() + step.x(), minimum));
        r.setHeight(std::max(r.height() + step.y(), minimum));
    } else {
        r.translate(step);
    }
    m_model.setGeometry(m_selection, r);
    refresh();
    emit selectionChanged();
}
