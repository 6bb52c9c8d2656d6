#include "support/WindowInput.h"

#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>

namespace WindowInput {

namespace {

QWindow *handleOf(QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return nullptr;
    QWindow *handle = widget->window()->windowHandle();
    return handle && handle->isVisible() ? handle : nullptr;
}

} // namespace

bool click(QWidget *widget, QPoint pos, Qt::MouseButton button)
{
    QWindow *handle = handleOf(widget);
    if (!handle)
        return false;
    const QPoint inWidget = pos.isNull() ? widget->rect().center() : pos;
    QTest::mouseClick(handle, button, Qt::NoModifier, widget->mapTo(widget->window(), inWidget));
    return true;
}

bool doubleClick(QWidget *widget, QPoint pos)
{
    QWindow *handle = handleOf(widget);
    if (!handle)
        return false;
    const QPoint inWidget = pos.isNull() ? widget->rect().center() : pos;
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), inWidget));
    return true;
}

bool key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow *handle = handleOf(widget);
    if (!handle)
        return false;
    QTest::keyClick(handle, key, modifiers);
    return true;
}

bool type(QWidget *widget, const QString &text)
{
    QWindow *handle = handleOf(widget);
    if (!handle)
        return false;
    for (const QChar c : text) {
        const char ascii = c.unicode() < 128 ? char(c.unicode()) : '\0';
        const Qt::Key code = ascii ? Qt::Key(QTest::asciiToKey(ascii)) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, handle, code, QString(c), Qt::NoModifier);
    }
    return true;
}

std::function<void()> queuedClick(QWidget *widget)
{
    QWindow *handle = handleOf(widget);
    if (!handle)
        return {};
    const QPointF local = widget->mapTo(widget->window(), widget->rect().center());
    const QPointF global = handle->mapToGlobal(local.toPoint());
    QWindow *window = handle;
    return [window, local, global] {
        // Asynchronous delivery only appends to the window system's queue,
        // which is guarded for other threads; the window outlives the call.
        using Kuyruk = QWindowSystemInterface::AsynchronousDelivery;
        QWindowSystemInterface::handleMouseEvent<Kuyruk>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                         QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Kuyruk>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                         QEvent::MouseButtonRelease);
    };
}

bool blocked(const QWidget *widget)
{
    const QWindow *handle = widget ? widget->window()->windowHandle() : nullptr;
    return handle && QGuiApplicationPrivate::instance()->isWindowBlocked(const_cast<QWindow *>(handle));
}

} // namespace WindowInput
