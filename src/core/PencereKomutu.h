#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// Runs one command of a window: an error of the store or of the program
// that the command did not handle ends it and is shown in the standard error
// box, so no exception crosses a Qt frame. False when the command failed.
bool komutCalistir(QWidget *pencere, const std::function<void()> &komut);

// Disables the window that opened a dialog for as long as the dialog is
// open, and enables it again however the dialog goes away (closed, or
// destroyed with its owner). The dialog itself stays usable.
class AcanKilidi
{
public:
    AcanKilidi() = default;
    ~AcanKilidi() { birak(); }
    AcanKilidi(const AcanKilidi &) = delete;
    AcanKilidi &operator=(const AcanKilidi &) = delete;

    void kilitle(QWidget *acan, QWidget *pencere);
    void birak();

private:
    QPointer<QWidget> m_acan;
};
