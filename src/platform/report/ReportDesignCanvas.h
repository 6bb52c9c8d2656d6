#pragma once

#include "platform/report/ReportDesignModel.h"

#include <QWidget>

#include <optional>

// The page of the designer at a zoom: bands, objects, the selection with its
// handles. Objects are placed, moved and resized with the mouse (a finger
// works the same: Qt turns touches into mouse events), snapped to the
// millimetre grid of their band.
class ReportDesignCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit ReportDesignCanvas(ReportDesignModel &model, QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Screen pixels per millimetre at the current zoom.
    double pixelsPerMm() const;
    QPointF toMm(QPointF px) const { return px / pixelsPerMm(); }
    QPointF toPx(QPointF mm) const { return mm * pixelsPerMm(); }

    ReportObjectRef selection() const { return m_selection; }
    // The band that is selected when no object is (-1: none).
    int selectedBand() const { return m_selectedBand; }
    void select(const ReportObjectRef &ref);
    void selectBand(int band);

    // The next click on the page places an object of that kind there.
    void placeNext(std::optional<ReportObject::Kind> kind) { m_placing = kind; }
    std::optional<ReportObject::Kind> placing() const { return m_placing; }

    // Keeps the size and selection in step with the model after a change.
    void refresh();

    QSize sizeHint() const override;

signals:
    void selectionChanged();
    // The Delete key on the page (not in a field of the panel).
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Which edges a handle moves.
    struct Edges
    {
        bool left = false, top = false, right = false, bottom = false;
        bool any() const { return left || top || right || bottom; }
    };
    Edges handleAt(QPointF px) const;
    QList<QPair<QRectF, Edges>> handles() const;

    ReportDesignModel &m_model;
    double m_zoom = 1.0;
    ReportObjectRef m_selection;
    int m_selectedBand = -1;
    std::optional<ReportObject::Kind> m_placing;

    bool m_dragging = false;
    Edges m_dragEdges; // none: a move
    QPointF m_pressMm;
    QRectF m_startRect; // mm, in its band
    QString m_dragKey;
    int m_drags = 0;
};
