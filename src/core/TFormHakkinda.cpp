#include "core/TFormHakkinda.h"

#include "core/AyarGorunusu.h"
#include "core/DisProgramlar.h"
#include "core/PencereKomutu.h"
#include "core/TMdiForm.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int TasarimGenislik = 638;
constexpr int TasarimYukseklik = 330;
// The box scales by the screen width over this reference width.
constexpr double ReferansGenislik = 1030;

} // namespace

TFormHakkinda::TFormHakkinda(QWidget *dashboard)
    : TFormHakkinda(MdiForm ? &MdiForm->veriModulu() : nullptr, dashboard)
{
}

TFormHakkinda::TFormHakkinda(VeriModulu *veri, QWidget *dashboard)
    : QWidget(dashboard, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint)
    , m_veri(veri)
{
    setObjectName(QStringLiteral("FormHakkinda"));
    setWindowTitle(QStringLiteral("VELDKAS"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TasarimGenislik, TasarimYukseklik);

    auto *grup = new QGroupBox(QStringLiteral("VELDKAS Satış Noktası Programı"), this);
    grup->setObjectName(QStringLiteral("GroupBox1"));
    grup->setFont(AyarGorunusu::arial(12, true));
    grup->setGeometry(4, 2, TasarimGenislik - 8, TasarimYukseklik - 6);
    grup->setCursor(Qt::PointingHandCursor);
    grup->installEventFilter(this);
    m_grup = grup;

    struct Kutu
    {
        const char *ad;
        QString baslik;
        QStyle::StandardPixmap resim;
        void (TFormHakkinda::*yuva)();
    };
    const Kutu kutular[] = {
        {"Image1", QStringLiteral("UZAKTAN\nBAĞLANTI"), QStyle::SP_ComputerIcon, &TFormHakkinda::Image1Click},
        {"Image2", QStringLiteral("WHATSAPP\nİLETİŞİM"), QStyle::SP_MessageBoxInformation, &TFormHakkinda::Image2Click},
        {"Image3", QStringLiteral("BİZE YORUM\nYAPIN"), QStyle::SP_DialogApplyButton, &TFormHakkinda::Image3Click},
    };
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(grup);
        b->setObjectName(QLatin1String(kutular[i].ad));
        b->setText(kutular[i].baslik);
        b->setIcon(style()->standardIcon(kutular[i].resim));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(AyarGorunusu::arial(13, true));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid #c8c8c8; }"
                                        "QToolButton:pressed { background: #e6e6e6; }"));
        b->setGeometry(36 + i * 190, 24, 170, 121);
        connect(b, &QToolButton::clicked, this, kutular[i].yuva);
    }

    auto *tesekkur = new QLabel(QStringLiteral("Bizi tercih ettiğiniz için teşekkürler..."), grup);
    tesekkur->setObjectName(QStringLiteral("Label1"));
    tesekkur->setFont(AyarGorunusu::arial(20, true));
    tesekkur->setAlignment(Qt::AlignCenter);
    tesekkur->setGeometry(8, 156, grup->width() - 16, 32);

    auto *uretici = new QLabel(QStringLiteral("VELDKAS — küçük işletmeler için satış noktası programı.\n"
                                              "Destek için yukarıdaki uzaktan bağlantı ve iletişim kısayollarını "
                                              "kullanabilirsiniz.\nTüm hakları saklıdır."),
                               grup);
    uretici->setObjectName(QStringLiteral("Label2"));
    uretici->setFont(AyarGorunusu::arial(11));
    uretici->setAlignment(Qt::AlignCenter);
    uretici->setWordWrap(true);
    uretici->setGeometry(8, 192, grup->width() - 16, 58);

    auto *simge = new QLabel(grup);
    simge->setObjectName(QStringLiteral("Image4"));
    simge->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(40, 40));
    simge->setGeometry(grup->width() - 56, grup->height() - 56, 44, 44);

    auto *tamam = new QPushButton(QStringLiteral("TAMAM"), grup);
    tamam->setObjectName(QStringLiteral("OKButton"));
    tamam->setFont(AyarGorunusu::arial(13, true));
    tamam->setGeometry((grup->width() - 120) / 2, 262, 120, 44);
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, this, &TFormHakkinda::OKButtonClick);

    const QRect ekran = TMdiForm::birincilEkran();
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
    QString metin;
    if (m_veri)
        komutCalistir(this, [&] {
            // The single row of page names, whatever filter another window left on the view.
            metin = m_veri->tablePLUTUSLARI.lookup(QStringLiteral("no"), 1, sutun).toString();
        });
    return metin;
}

void TFormHakkinda::baglantiyiAc(const QString &metin)
{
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
    if (!ureticiAdresi().isEmpty())
        baglantiyiAc(ureticiAdresi());
}

void TFormHakkinda::OKButtonClick()
{
    close();
}

bool TFormHakkinda::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grup && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        GroupBox1Click();
    return QWidget::eventFilter(watched, event);
}
