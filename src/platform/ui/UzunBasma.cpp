/*
 * Turns a left press held still on a widget into a context-menu event for it. An event filter
 * owned by the widget starts a one-shot timer on the press and stops it when the pointer slides,
 * the button is released or the widget hides; the event is sent if the timer runs out. The filter
 * consumes nothing, so the widget still gets its normal mouse events.
 */
#include "platform/ui/UzunBasma.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

class Basili : public QObject
{
public:
    Basili(QWidget *alan, int sureMs)
        : QObject(alan)
        , m_alan(alan)
    {
        m_sayac.setSingleShot(true);
        m_sayac.setInterval(sureMs);
        connect(&m_sayac, &QTimer::timeout, this, &Basili::menuIste);
        alan->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        switch (olay->type()) {
        case QEvent::MouseButtonPress: {
            const auto *fare = static_cast<QMouseEvent *>(olay);
            if (fare->button() == Qt::LeftButton) {
                m_yer = fare->position().toPoint();
                m_sayac.start();
            }
            break;
        }
        // The distance is across plus down: with a drag distance of 10, a slide of 6 and 5 stops
        // the timer, 5 and 5 does not.
        case QEvent::MouseMove:
            // A finger that slides is scrolling, not holding.
            if ((static_cast<QMouseEvent *>(olay)->position().toPoint() - m_yer).manhattanLength()
                > QApplication::startDragDistance())
                m_sayac.stop();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Hide:
        case QEvent::ContextMenu:
            m_sayac.stop();
            break;
        default:
            break;
        }
        return QObject::eventFilter(nesne, olay);
    }

private:
    void menuIste()
    {
        if (!m_alan || !m_alan->isVisible())
            return;
        QContextMenuEvent olay(QContextMenuEvent::Mouse, m_yer, m_alan->mapToGlobal(m_yer));
        QApplication::sendEvent(m_alan, &olay);
    }

    QPointer<QWidget> m_alan;
    QTimer m_sayac;
    QPoint m_yer;
};

} // namespace

void UzunBasma::bagla(QWidget *alan, int sureMs)
{
    // Mouse events of a scroll area arrive at its viewport, so the filter must sit there.
    if (auto *kaydirma = qobject_cast<QAbstractScrollArea *>(alan))
        alan = kaydirma->viewport();
    new Basili(alan, sureMs);
}
