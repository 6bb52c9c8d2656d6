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

bool GirdiYutucu::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::Show && nesne && !m_yeniler.contains(nesne)) {
        // A window opened now and its controls each get a Show event; those
        // of the windows that stood open do not, and the window system's
        // input reaches a control only through its window.
        m_yeniler.insert(nesne);
        connect(nesne, &QObject::destroyed, this, [this, nesne] { m_yeniler.remove(nesne); });
        return false;
    }
    if (m_yeniler.contains(nesne))
        return false;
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
