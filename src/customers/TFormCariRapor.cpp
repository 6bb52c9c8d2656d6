/*
 * Builds a small tile window in code and turns two of its tiles into reports about one customer.
 * The customer's number is not stored here: musteri() asks the opener's callback at each click and
 * tells the user when there is none. The report handlers pass on only a positive number, with this
 * window as the parent. Positions are fixed first, then scaled to the screen's width, and the
 * window is centred when shown.
 */
#include "customers/TFormCariRapor.h"

#include "customers/CariRaporKomutlari.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

TFormCariRapor::TFormCariRapor(QWidget *finans, Baglanti &baglanti, std::function<qint64()> seciliMusteri,
                               int ekranGenisligi)
    : QWidget(finans, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
    , m_seciliMusteri(std::move(seciliMusteri))
{
    setObjectName(QStringLiteral("FormCariRapor"));
    setWindowTitle(QStringLiteral("CARİ RAPOR"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(431, 126);

    auto tus = [this](const char *panel, const char *ad, const QString &metin, int x, const QColor &renk) {
        QPushButton *d =
            Pencere::tus(this, QLatin1String(ad), metin, QRect(x, 18, 130, 90), renk, 13, Pencere::TusTuru::Duz);
        d->setProperty("panel", QLatin1String(panel));
        return d;
    };
    // The tiles are 130 wide and start at 8, 150 and 292: 12 pixels lie between them and the last
    // ends at 422 of 431.
    Label2 = tus("sPanel2", "Label2", QStringLiteral("CARİ\nSATIŞ\nRAPORU"), 8, Renk::mavi);
    Label1 = tus("sPanel1", "Label1", QStringLiteral("CARİ \nTAHSİLAT/ÖDEME\nRAPORU"), 150, Renk::mavi);
    Label11 = tus("sPanel3", "Label11", QStringLiteral("KAPAT"), 292, Renk::parlakKirmizi);
    for (QPushButton *d : {Label2, Label1, Label11})
        Pencere::yuvarlakBolge(d, 7, 7, d->width(), d->height(), 27, 27);

    connect(Label2, &QPushButton::clicked, this, &TFormCariRapor::Label2Click);
    connect(Label1, &QPushButton::clicked, this, &TFormCariRapor::Label1Click);
    connect(Label11, &QPushButton::clicked, this, &TFormCariRapor::Label11Click);

    // A width of 0 or less means the primary screen's; without a screen the window keeps its
    // unscaled size. The factor is 1 at a width of 927, and about 1.38 at 1280.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 927.0);
}

void TFormCariRapor::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

// An unset callback counts as no customer, since calling an empty std::function would throw. The
// number is returned even after the message, so callers must still test it for > 0.
qint64 TFormCariRapor::musteri()
{
    const qint64 no = m_seciliMusteri ? m_seciliMusteri() : 0;
    if (no <= 0)
        Mesaj::bilgi(QStringLiteral("Lütfen Önce Müşteri Ekleyiniz."), this);
    return no;
}

void TFormCariRapor::Label2Click()
{
    if (const qint64 no = musteri(); no > 0)
        CariRaporKomutlari::satisRaporu(this, m_b, no);
}

void TFormCariRapor::Label1Click()
{
    if (const qint64 no = musteri(); no > 0)
        CariRaporKomutlari::finansRaporu(this, m_b, no);
}

void TFormCariRapor::Label11Click()
{
    close();
}
