/*
 * Moves a caller's progress bar from inside a long write, letting waiting events other than the
 * user's input run at each step.
 */
#include "platform/ui/IlerlemeGosterimi.h"

#include <QCoreApplication>
#include <QProgressBar>

IlerlemeGosterimi::IlerlemeGosterimi(QProgressBar *cubuk, int toplam)
    : m_cubuk(cubuk)
{
    m_cubuk->setRange(0, toplam);
    m_cubuk->setValue(0);
    m_cubuk->setVisible(true);
}

IlerlemeGosterimi::~IlerlemeGosterimi()
{
    m_cubuk->setVisible(false);
}

std::function<void(int, int)> IlerlemeGosterimi::adim() const
{
    // Captured by itself, so the step needs the bar alive but not this object.
    QProgressBar *cubuk = m_cubuk;
    return [cubuk](int bitti, int) {
        cubuk->setValue(bitti);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}
