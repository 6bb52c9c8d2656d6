#pragma once

#include <QLabel>

// A label that reports clicks, presses and double-clicks, as the till's
// caption labels and the user label act as keys.
class TiklanirEtiket : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void basildi(Qt::MouseButton dugme);
    void tiklandi();
    void ciftTiklandi();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
