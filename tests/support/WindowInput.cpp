#include "support/WindowInput.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// Qt offers no public way to queue input as the window system does, from
// another thread; its platform interface does.
#include <qpa/qwindowsysteminterface.h>

namespace WindowInput {

namespace {

// The windows Qt keeps input from: Qt tells a window when a modal window
// starts or stops blocking it, the same mark it drops input by.
class Engeller : public QObject
{
public:
    using QObject::QObject;

    bool engelli(const QWindow *pencere) const { return m_engelli.contains(pencere); }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (!nesne->isWindowType())
            return false;
        if (olay->type() == QEvent::WindowBlocked && !m_engelli.contains(nesne)) {
            m_engelli.insert(nesne);
            connect(nesne, &QObject::destroyed, this, [this, nesne] { m_engelli.remove(nesne); });
        } else if (olay->type() == QEvent::WindowUnblocked) {
            m_engelli.remove(nesne);
        }
        return false;
    }

private:
    QSet<const QObject *> m_engelli;
};

Engeller *engeller = nullptr;

// Watching from the start: a window blocked before the first question
// would not be told again.
void engelleriIzle()
{
    engeller = new Engeller(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(engeller);
}
Q_COREAPP_STARTUP_FUNCTION(engelleriIzle)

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
    return handle && engeller && engeller->engelli(handle);
}

} // namespace WindowInput
