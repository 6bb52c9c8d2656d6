/*
 * Builds a small stay-on-top window in code and connects its shortcuts. The constructor places
 * every widget in design units, then scales and centres the whole window. The two link shortcuts
 * read their text from the store through baglantiMetni and pass it to baglantiyiAc, while the
 * remote shortcut starts its program without the store. On both paths, a result other than Acildi
 * becomes a warning over this window. A click on the frame comes in through eventFilter.
 */
#include "core/TFormHakkinda.h"

#include "core/DisProgramlar.h"
#include "core/PencereKomutu.h"
#include "platform/ui/Komut.h"
#include "core/TMdiForm.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace {

enum class Resim { Uzak, Sohbet, Yorum, Program };

// The tiles' pictures, drawn so that they stay sharp at every scale.
QPixmap resim(Resim tur, int boy)
{
    QPixmap pm(boy, boy);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All shapes below use a 64 by 64 grid. With boy 128 the factor is 2, so the rectangle at (4,
    // 8) sized 34 by 24 covers 68 by 48 pixels from (8, 16).
    p.scale(boy / 64.0, boy / 64.0);
    switch (tur) {
    case Resim::Uzak:
        p.setPen(QPen(QColor(0x33, 0x33, 0x33), 3));
        p.setBrush(QColor(0xd9, 0x3f, 0x2b));
        p.drawRoundedRect(QRectF(4, 8, 34, 24), 3, 3);
        p.setBrush(QColor(0x21, 0x6f, 0xc5));
        p.drawRoundedRect(QRectF(26, 30, 34, 24), 3, 3);
        break;
    case Resim::Sohbet: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x25, 0xd3, 0x66));
        p.drawEllipse(QRectF(6, 6, 52, 48));
        // The tail overlaps the ellipse in the same colour without an outline, so both read as one
        // bubble.
        p.drawPolygon(QPolygonF({QPointF(12, 44), QPointF(6, 60), QPointF(24, 52)}));
        p.setBrush(Qt::white);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(18 + i * 11, 27, 7, 7));
        break;
    }
    case Resim::Yorum: {
        QPolygonF yildiz;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, alternate between radius 28 and 12. The start at -90
            // degrees points up because y grows downwards: i = 0 gives (32, 6).
            const double aci = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 ? 12 : 28;
            yildiz << QPointF(32 + r * std::cos(aci), 34 + r * std::sin(aci));
        }
        p.setPen(QPen(QColor(0xb0, 0x80, 0x00), 2));
        p.setBrush(QColor(0xff, 0xc1, 0x07));
        p.drawPolygon(yildiz);
        break;
    }
    case Resim::Program:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x21, 0x6f, 0xc5));
        p.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
        p.setPen(Qt::white);
        p.setFont(Pencere::arial(40));
        p.drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, QStringLiteral("V"));
        break;
    }
    return pm;
}

} // namespace

// The store is borrowed, not owned: the pointer is kept for later clicks, so a store passed here
// must outlive the window.
TFormHakkinda::TFormHakkinda(VeriModulu *veri, QWidget *dashboard)
    : QWidget(dashboard, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint)
    , m_veri(veri)
{
    setObjectName(QStringLiteral("FormHakkinda"));
    setWindowTitle(QStringLiteral("VELDKAS"));
    // Closing destroys the object, so it must be created with new, and callers must not use their
    // pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TasarimGenislik, TasarimYukseklik);

    auto *grup = new QGroupBox(QStringLiteral("VELDKAS Satış Noktası Programı"), this);
    grup->setObjectName(QStringLiteral("GroupBox1"));
    grup->setFont(Pencere::arial(12));
    grup->setGeometry(4, 2, TasarimGenislik - 8, TasarimYukseklik - 6);
    grup->setCursor(Qt::PointingHandCursor);
    // A group box emits clicked only when it is checkable, so the frame's clicks are caught by a
    // filter.
    grup->installEventFilter(this);
    m_grup = grup;

    struct Kutu
    {
        const char *ad;
        QString baslik;
        Resim resim;
        // A pointer to member lets the loop below connect each button to its own slot.
        void (TFormHakkinda::*yuva)();
    };
    const Kutu kutular[] = {
        {"Image1", QStringLiteral("UZAKTAN\nBAĞLANTI"), Resim::Uzak, &TFormHakkinda::Image1Click},
        {"Image2", QStringLiteral("WHATSAPP\nİLETİŞİM"), Resim::Sohbet, &TFormHakkinda::Image2Click},
        {"Image3", QStringLiteral("BİZE YORUM\nYAPIN"), Resim::Yorum, &TFormHakkinda::Image3Click},
    };
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(grup);
        b->setObjectName(QLatin1String(kutular[i].ad));
        b->setText(kutular[i].baslik);
        // QIcon does not enlarge a pixmap beyond its own size; 128 leaves room above the 56 of the
        // design.
        b->setIcon(QIcon(resim(kutular[i].resim, 128)));
        b->setIconSize(QSize(56, 56));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(Pencere::arial(13));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid #c8c8c8; }"
                                        "QToolButton:pressed { background: #e6e6e6; }"));
        // The left edges are 36, 226 and 416, leaving gaps of 20; the last tile ends at 586 in a
        // group 630 wide.
        b->setGeometry(36 + i * 190, 24, 170, 121);
        connect(b, &QToolButton::clicked, this, kutular[i].yuva);
    }

    auto *tesekkur = new QLabel(QStringLiteral("Bizi tercih ettiğiniz için teşekkürler..."), grup);
    tesekkur->setObjectName(QStringLiteral("Label1"));
    tesekkur->setFont(Pencere::arial(20));
    tesekkur->setAlignment(Qt::AlignCenter);
    tesekkur->setGeometry(8, 156, grup->width() - 16, 32);

    auto *uretici = new QLabel(QStringLiteral("VELDKAS — küçük işletmeler için satış noktası programı.\n"
                                              "Destek için yukarıdaki uzaktan bağlantı ve iletişim kısayollarını "
                                              "kullanabilirsiniz.\nTüm hakları saklıdır."),
                               grup);
    uretici->setObjectName(QStringLiteral("Label2"));
    uretici->setFont(Pencere::arial(11, false));
    uretici->setAlignment(Qt::AlignCenter);
    uretici->setWordWrap(true);
    uretici->setGeometry(8, 192, grup->width() - 16, 58);

    auto *simge = new QLabel(grup);
    simge->setObjectName(QStringLiteral("Image4"));
    simge->setPixmap(resim(Resim::Program, 128));
    simge->setScaledContents(true);
    simge->setGeometry(grup->width() - 56, grup->height() - 56, 44, 44);

    auto *tamam = new QPushButton(QStringLiteral("TAMAM"), grup);
    tamam->setObjectName(QStringLiteral("OKButton"));
    tamam->setFont(Pencere::arial(13));
    tamam->setGeometry((grup->width() - 120) / 2, 262, 120, 44);
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, this, &TFormHakkinda::OKButtonClick);

    const QRect ekran = TMdiForm::birincilEkran();
    // Scaling precedes the move because centring needs the final size. A screen 2060 wide gives
    // the factor 2.
    Pencere::olcekle(this, ekran.width() / ReferansGenislik);
    move(ekran.center() - rect().center());
}

TFormHakkinda::~TFormHakkinda() = default;

QString TFormHakkinda::ureticiAdresi()
{
    // The maker's page is given with the release; none is built in.
    return QString();
}

QString TFormHakkinda::baglantiMetni(const QString &sutun)
{
    // Stays empty without a store. The lambda fills it by reference, so the return below relies on
    // calistir having run it by then.
    QString metin;
    if (m_veri)
        Komut::calistir(this, [&] {
            // The single row of page names, whatever filter another window left on the view.
            metin = m_veri->tablePLUTUSLARI.lookup(QStringLiteral("no"), 1, sutun).toString();
        });
    return metin;
}

void TFormHakkinda::baglantiyiAc(const QString &metin)
{
    // Success is silent here; any other result, including one added later, shows a warning.
    const DisProgramlar::Sonuc sonuc = DisProgramlar::baglantiAc(metin);
    if (sonuc != DisProgramlar::Sonuc::Acildi)
        Mesaj::uyari(DisProgramlar::mesaj(sonuc, QStringLiteral("Bağlantı")), this);
}

void TFormHakkinda::Image1Click()
{
    const DisProgramlar::Sonuc sonuc = DisProgramlar::uzakBaglantiBaslat();
    if (sonuc != DisProgramlar::Sonuc::Acildi)
        Mesaj::uyari(DisProgramlar::mesaj(sonuc, QStringLiteral("Uzaktan bağlantı programı")), this);
}

void TFormHakkinda::Image2Click()
{
    baglantiyiAc(baglantiMetni(QStringLiteral("WHATSAPP_ILETISIM")));
}

void TFormHakkinda::Image3Click()
{
    baglantiyiAc(baglantiMetni(QStringLiteral("GOOGLE_DEGERLENDIR")));
}

void TFormHakkinda::GroupBox1Click()
{
    // With no address set, a click on the frame does nothing and shows no warning.
    if (!ureticiAdresi().isEmpty())
        baglantiyiAc(ureticiAdresi());
}

void TFormHakkinda::OKButtonClick()
{
    close();
}

bool TFormHakkinda::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, which is valid only for mouse events. Labels ignore
    // mouse events, so a click on their text propagates to the frame and counts too.
    if (watched == m_grup && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        GroupBox1Click();
    return QWidget::eventFilter(watched, event);
}
