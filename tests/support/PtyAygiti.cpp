/*
 * Opens a raw pseudo-terminal pair and plays the device on its master end, while the program opens
 * the other end by name. The master end does not block, so a read returns at once when nothing is
 * waiting; oku() makes its timed wait out of such reads with turns of the event loop between them.
 */
#include "PtyAygiti.h"

#include <QDeadlineTimer>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyAygiti::PtyAygiti()
{
    char ad[256] = {};
    termios ham{};
    // Raw mode keeps the terminal from echoing bytes or translating line ends, so binary data
    // passes unchanged.
    cfmakeraw(&ham);
    if (openpty(&m_usta, &m_uc, ad, &ham, nullptr) != 0) {
        m_usta = m_uc = -1;
        return;
    }
    fcntl(m_usta, F_SETFL, fcntl(m_usta, F_GETFL) | O_NONBLOCK);
    m_ad = QString::fromLocal8Bit(ad);
}

PtyAygiti::~PtyAygiti()
{
    if (m_uc >= 0)
        ::close(m_uc);
    if (m_usta >= 0)
        ::close(m_usta);
}

QByteArray PtyAygiti::bekleyen()
{
    QByteArray sonuc;
    char tampon[512];
    for (;;) {
        const ssize_t n = ::read(m_usta, tampon, sizeof tampon);
        if (n <= 0)
            break;
        sonuc.append(tampon, n);
    }
    return sonuc;
}

// The result can be longer than enAz, as whatever is waiting is taken, and shorter when the time
// runs out.
QByteArray PtyAygiti::oku(int enAz, int msSiniri)
{
    QByteArray sonuc = bekleyen();
    QDeadlineTimer son(msSiniri);
    while (sonuc.size() < enAz && !son.hasExpired()) {
        QTest::qWait(5);
        sonuc += bekleyen();
    }
    return sonuc;
}

bool PtyAygiti::yaz(const QByteArray &veri)
{
    qsizetype yazilan = 0;
    while (yazilan < veri.size()) {
        const ssize_t n = ::write(m_usta, veri.constData() + yazilan, size_t(veri.size() - yazilan));
        if (n < 0) {
            if (errno == EAGAIN)
                continue;
            return false;
        }
        yazilan += n;
    }
    return true;
}
