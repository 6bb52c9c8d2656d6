#include "platform/excel/GirdiYutucu.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

GirdiYutucu::GirdiYutucu()
{
    // Only the windows' thread has input to drop (a tool without an
    // application object, or a reader on a thread of its own, has none).
    QCoreApplication *app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread()) {
        app->installEventFilter(this);
        m_kurulu = true;
    }
}

GirdiYutucu::~GirdiYutucu()
{
    birak();
}

void GirdiYutucu::birak()
{
    if (!m_kurulu)
        return;
    // Input that came while the work ended still waits to be handed out:
    // it was given during the work all the same.
    QCoreApplication::processEvents();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    m_kurulu = false;
}

bool GirdiYutucu::eventFilter(QObject *, QEvent *olay)
{
    switch (olay->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::NativeGesture:
        olay->accept();
        return true;
    case QEvent::Close:
        // The window must outlive the work that runs from it.
        if (!olay->spontaneous())
            return false;
        olay->ignore();
        return true;
    default:
        return false;
    }
}
