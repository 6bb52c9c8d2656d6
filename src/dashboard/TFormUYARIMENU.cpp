/*
 * Builds a frameless pop-up of three tiles, scales it to the given screen and reports the tile
 * pressed. Each label's click goes through its slot to sec, which closes the window and then sends
 * secildi. Closing it by other means sends no signal, so the owner can't count on an answer.
 */
#include "dashboard/TFormUYARIMENU.h"

#include "platform/ui/Pencere.h"
#include "platform/ui/Tema.h"
#include "quickbuttons/TiklanirEtiket.h"

#include <QFrame>

// An empty size, with a width or height of zero or less, falls back to 927 x 600, which gives a
// scale of exactly 1.
TFormUYARIMENU::TFormUYARIMENU(QWidget *sahip, QSize ekran)
    : QWidget(sahip, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_ekran(ekran.isEmpty() ? QSize(TasarimGenislik, 600) : ekran)
{
    setObjectName(QStringLiteral("FormUYARIMENU"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the pop-up takes input while it is open.
    setWindowModality(Qt::WindowModal);
    setGeometry(0, 0, 447, 120);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(215, 228, 242));
    setPalette(p);
    setAutoFillBackground(true);

    // Makes one tile: a coloured frame with a label over its whole area, so the label receives the
    // clicks. The label comes back through the last argument, the frame as the result.
    auto panel = [this](const char *ad, const char *etiketAdi, const QString &baslik, const QRect &alan,
                        const QColor &renk, TiklanirEtiket **etiket) {
        auto *f = new QFrame(this);
        f->setObjectName(QLatin1String(ad));
        f->setGeometry(alan);
        f->setCursor(Qt::PointingHandCursor);
        QPalette pp = f->palette();
        pp.setColor(QPalette::Window, renk);
        f->setPalette(pp);
        f->setAutoFillBackground(true);
        auto *e = new TiklanirEtiket(baslik, f);
        e->setObjectName(QLatin1String(etiketAdi));
        e->setGeometry(f->rect());
        e->setAlignment(Qt::AlignCenter);
        e->setWordWrap(true);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(20);
        e->setFont(font);
        e->setStyleSheet(QStringLiteral("color: white;"));
        *etiket = e;
        return f;
    };
    sPanel2 = panel("sPanel2", "Label2", QStringLiteral("VAZGEÇ"), QRect(15, 16, 130, 90), Qt::red, &Label2);
    sPanel1 = panel("sPanel1", "Label1", QStringLiteral("MENÜ"), QRect(151, 16, 130, 90), QColor(33, 111, 197), &Label1);
    sPanel3 = panel("sPanel3", "Label11", QStringLiteral("SİSTEMDEN\nÇIKIŞ"), QRect(287, 16, 147, 90), Qt::red,
                    &Label11);
    connect(Label2, &TiklanirEtiket::tiklandi, this, &TFormUYARIMENU::Label2Click);
    connect(Label1, &TiklanirEtiket::tiklandi, this, &TFormUYARIMENU::Label1Click);
    connect(Label11, &TiklanirEtiket::tiklandi, this, &TFormUYARIMENU::Label11Click);
    // Last, because it rounds the three panels made above.
    FormCreate();
}

TFormUYARIMENU::~TFormUYARIMENU() = default;

void TFormUYARIMENU::FormCreate()
{
    // A screen 1854 wide, for example, doubles the design sizes. The centring below needs the
    // width and height after this step.
    Pencere::olcekle(this, double(m_ekran.width()) / TasarimGenislik);
    move((m_ekran.width() - width()) / 2, (m_ekran.height() - height()) / 2);
    if (!Tema::etkinMi())
        for (QFrame *f : {sPanel1, sPanel2, sPanel3})
            Pencere::yuvarlakBolge(f, 7, 7, f->width(), f->height(), 27, 27);
}

// The window's own corners are cut here, from its scaled size; FormCreate rounds only the tiles.
void TFormUYARIMENU::goster()
{
    show();
    Pencere::yuvarlakBolge(this, 7, 7, width(), height(), 27, 27);
}

void TFormUYARIMENU::sec(Secim secim)
{
    // Closed first: what the owner opens next must not sit beneath it.
    close();
    // Still valid after close: WA_DeleteOnClose defers the deletion to the event loop, so the
    // object outlives this call.
    emit secildi(secim);
}

void TFormUYARIMENU::Label2Click()
{
    sec(Secim::Vazgec);
}

void TFormUYARIMENU::Label1Click()
{
    sec(Secim::Menu);
}

void TFormUYARIMENU::Label11Click()
{
    sec(Secim::Cikis);
}
