#include "platform/ui/TFormBekleyin.h"

#include "platform/ui/Pencere.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <algorithm>

namespace {

// Window-system events only: no input (it waits in the queue for the window
// that is blocked meanwhile), no timers, no sockets, so nothing of the
// program runs inside the caller's command while the box gets painted.
constexpr QEventLoop::ProcessEventsFlags YalnizBoyama =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

} // namespace

// Parentless on purpose: it takes no input (no focus, user input left out
// while it paints), so a modal window over the one waiting cannot block it,
// and it shows over whichever window asked for it.
TFormBekleyin::TFormBekleyin(QWidget *bekleyen, int ekranGenisligi)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_bekleyen(bekleyen)
{
    setObjectName(QStringLiteral("FormBekleyin"));
    setWindowTitle(QStringLiteral("VELDKAS"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(TasarimGenislik, TasarimYukseklik);

    sBitBtn1 = new QPushButton(QStringLiteral("İŞLEMİNİZ BİRAZ ZAMAN ALABİLİR\nLÜTFEN BEKLEYİNİZ..."), this);
    sBitBtn1->setObjectName(QStringLiteral("sBitBtn1"));
    sBitBtn1->setGeometry(0, 0, 385, 185);
    sBitBtn1->setFocusPolicy(Qt::NoFocus);
    QFont yazi(QStringLiteral("Tahoma"));
    yazi.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    yazi.setPixelSize(23);
    sBitBtn1->setFont(yazi);

    const QScreen *ekran = QGuiApplication::primaryScreen();
    if (ekranGenisligi <= 0 && ekran)
        ekranGenisligi = ekran->geometry().width();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 1024.0);
    // Where the font stands in for Tahoma with wider letters, it is set
    // smaller rather than cut.
    QFont sigan = sBitBtn1->font();
    const QStringList satirlar = sBitBtn1->text().split(QLatin1Char('\n'));
    while (sigan.pixelSize() > 9) {
        const QFontMetrics olcu(sigan);
        int enGenis = 0;
        for (const QString &satir : satirlar)
            enGenis = std::max(enGenis, olcu.horizontalAdvance(satir));
        if (enGenis <= width() - 16)
            break;
        sigan.setPixelSize(sigan.pixelSize() - 1);
    }
    sBitBtn1->setFont(sigan);
    if (ekran)
        move(ekran->geometry().center() - rect().center());

    if (m_bekleyen) {
        m_bekleyenAcikti = m_bekleyen->isEnabled();
        m_bekleyen->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    show();
    Pencere::yuvarlakBolge(this, 7, 7, width() - 2, height() - 2, 27, 27);
    raise();
    boya();
}

TFormBekleyin::~TFormBekleyin()
{
    hide();
    QApplication::restoreOverrideCursor();
    if (m_bekleyen)
        m_bekleyen->setEnabled(m_bekleyenAcikti);
}

void TFormBekleyin::boya()
{
    // The window system shows the box once it has mapped it; a short wait
    // for that, then the box is painted at once.
    QElapsedTimer sure;
    sure.start();
    QCoreApplication::processEvents(YalnizBoyama);
    while (!(windowHandle() && windowHandle()->isExposed()) && sure.elapsed() < 300) {
        QThread::msleep(5);
        QCoreApplication::processEvents(YalnizBoyama);
    }
    repaint();
    QCoreApplication::processEvents(YalnizBoyama);
}
