/*
 * Builds and runs a frameless window that shows one product's name and price and then goes away.
 * The constructor lays the children out at the design size and ends in FormCreate, which scales
 * and centres the window and starts the timer. The timer and the close button both lead to
 * close(), so closeEvent is the one place that stops the timer and reports kapandi. The window
 * deletes itself once closed, so a caller must not use a bare pointer to it after that.
 */
#include "sales/TFormFiyatGor.h"

#include "platform/ui/Pencere.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// The price stands out on the dark ground in a colour of its own.
QLabel *renkliYazi(QWidget *ebeveyn, const char *ad, const QRect &yer, int piksel, const QColor &renk)
{
    QLabel *l = Pencere::etiket(ebeveyn, QLatin1String(ad), {}, yer, piksel);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, renk);
    l->setPalette(p);
    return l;
}

} // namespace

TFormFiyatGor::TFormFiyatGor(QWidget *cagiran, QSize ekran)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_ekran(ekran)
{
    // The caller takes no input while the price shows.
    setWindowModality(cagiran ? Qt::WindowModal : Qt::ApplicationModal);
    // A default QSize is invalid. isEmpty also catches a zero width or height, which would give
    // FormCreate a scale factor of zero.
    if (!m_ekran.isValid() || m_ekran.isEmpty())
        m_ekran = QGuiApplication::primaryScreen()->geometry().size();
    setObjectName(QStringLiteral("FormFiyatGor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("FİYAT GÖR"));
    resize(TasarimGenislik, TasarimYukseklik);

    m_urunAdi = renkliYazi(this, "UrunAdi", QRect(60, 50, 836, 170), 45, Qt::white);
    m_urunAdi->setWordWrap(true);
    m_urunFiyati = renkliYazi(this, "UrunFiyati", QRect(20, 230, 916, 240), 161, QColor(0xff, 0xd7, 0x00));
    auto *not_ = renkliYazi(this, "Label1", QRect(60, 540, 836, 40), 22, QColor(0xdd, 0xdd, 0xdd));
    not_->setText(QStringLiteral("5 sn sonra otomatik kapanacaktır."));

    auto *kapatResmi = new QToolButton(this);
    kapatResmi->setObjectName(QStringLiteral("sImage1"));
    kapatResmi->setGeometry(872, 44, 48, 48);
    kapatResmi->setAutoRaise(true);
    kapatResmi->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    kapatResmi->setIconSize(QSize(40, 40));
    connect(kapatResmi, &QToolButton::clicked, this, &TFormFiyatGor::sBitBtn1Click);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(5000);
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &TFormFiyatGor::Timer1Timer);

    // Comes last because FormCreate starts m_timer1, which must exist by then.
    FormCreate();
}

TFormFiyatGor::~TFormFiyatGor() = default;

void TFormFiyatGor::FormCreate()
{
    // The factor is the screen width over 1335: a 1920 wide screen gives about 1.44. The centring
    // below reads width() and height() afterwards, so it must stay behind this call.
    Pencere::olcekle(this, m_ekran.width() / 1335.0);
    move((m_ekran.width() - width()) / 2, (m_ekran.height() - height()) / 2);
    // The five seconds count from construction, not from the moment the window is shown.
    m_timer1->start();
}

void TFormFiyatGor::setUrun(const QString &urunAdi, const QString &fiyatMetni)
{
    m_urunAdi->setText(urunAdi);
    m_urunFiyati->setText(fiyatMetni);
}

void TFormFiyatGor::Timer1Timer()
{
    close();
}

void TFormFiyatGor::sBitBtn1Click()
{
    close();
}

void TFormFiyatGor::closeEvent(QCloseEvent *event)
{
    // After a close by hand the timer is still running; stopping it keeps a late timeout from
    // calling close() again.
    m_timer1->stop();
    event->accept();
    // The window still exists here, as deletion on close comes only after this handler returns.
    emit kapandi();
}

void TFormFiyatGor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient zemin(0, 0, 0, height());
    zemin.setColorAt(0.0, QColor(0x1f, 0x3a, 0x5f));
    zemin.setColorAt(1.0, QColor(0x0b, 0x16, 0x26));
    p.fillRect(rect(), zemin);
}
