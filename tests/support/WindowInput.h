#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QWidget;

// Touches and key presses sent the way the window system sends them: to
// the top-level window that holds the widget, through QGuiApplication.
// Qt drops them there when a modal window blocks that window, as it drops
// a cashier's touch; an event sent straight to a widget would get through.
namespace WindowInput {

// A left click on the widget (at its centre unless pos is given, in the
// widget's own coordinates). False when the widget has no window on screen.
bool click(QWidget *widget, QPoint pos = {}, Qt::MouseButton button = Qt::LeftButton);

// A left double click, sent as click() sends a click.
bool doubleClick(QWidget *widget, QPoint pos = {});

// A key press and release on the window that holds the widget; the window
// hands it to its focus widget.
bool key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Each character of text as a key press and release, as key() does.
bool type(QWidget *widget, const QString &text);

// A left tap on the widget's centre as the window system queues it while
// the program's thread is busy: the returned function may be called from
// any thread, and the tap reaches the program when its thread next takes
// input from the window system. Empty when the widget has no window on screen.
std::function<void()> queuedClick(QWidget *widget);

// Whether Qt keeps input from the widget's window because a modal window
// stands over it.
bool blocked(const QWidget *widget);

} // namespace WindowInput
