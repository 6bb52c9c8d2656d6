#pragma once

#include <QObject>
#include <QSet>

// While it lives, input given to the windows that stood open when it was
// made (taps, keys, wheel, a close from the window's close button) is
// dropped, and so is the input still queued when it is let go: a local
// event loop that merely leaves input out has Qt deliver it once the loop
// ends, and a busy thread gets it when it next takes events, so a tap made
// while a workbook is read or shown would act afterwards on what the user
// has not seen. Timers and painting go on, and a window opened meanwhile (a
// message a timer raises) takes its input: the work waits for it to be
// answered. Made and let go on the windows' thread; several may stand at
// once.
class GirdiYutucu : public QObject
{
public:
    GirdiYutucu();
    ~GirdiYutucu() override;
    GirdiYutucu(const GirdiYutucu &) = delete;
    GirdiYutucu &operator=(const GirdiYutucu &) = delete;

    // Takes the events waiting (painting what is due, dropping the input
    // that came meanwhile) and lets input through from then on. A message
    // box needs it let go first, or the user could not answer it.
    void birak();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    bool m_kurulu = false;
    // Every window shown while it lives, with its controls: each is shown
    // then, and input may reach them.
    QSet<const QObject *> m_yeniler;
};
