#pragma once

#include <QPointer>
#include <QWidget>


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
