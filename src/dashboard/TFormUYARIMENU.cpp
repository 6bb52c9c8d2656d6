#include "dashboard/TFormUYARIMENU.h"

#include "dashboard/TFORMANA.h"
#include "platform/VeldHata.h"
#include "platform/store/VeriHatasi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Tema.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/TFormUrunSatis.h"
#include "sales/YetkiKontrolu.h"

#include <QFrame>
#include <QLineEdit>
#include <QTimer>

QPointer<TFormUYARIMENU> FormUYARIMENU;

namespace {

// The pop-up is designed for a screen 927 pixels wide.
constexpr int kTasarimGenislikUyarimenu = 927;

void saatiDurdur(TFormUrunSatis *satis)
{
    if (auto *saat = satis->findChild<QTimer *>(QStringLiteral("Timer999")))
        saat->stop();
}

} // namespace

TFormUYARIMENU::TFormUYARIMENU(TFormUrunSatis *satis)
    : QWidget(satis, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_satis(satis)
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
    FormCreate();
}

TFormUYARIMENU::~TFormUYARIMENU() = default;

void TFormUYARIMENU::FormCreate()
{
    const QSize ekran = m_satis ? m_satis->ekran() : QSize(kTasarimGenislikUyarimenu, 600);
    Pencere::olcekle(this, double(ekran.width()) / kTasarimGenislikUyarimenu);
    move((ekran.width() - width()) / 2, (ekran.height() - height()) / 2);
    if (!Tema::etkinMi())
        for (QFrame *f : {sPanel1, sPanel2, sPanel3})
            Pencere::yuvarlakBolge(f, 7, 7, f->width(), f->height(), 27, 27);
}

void TFormUYARIMENU::komut(const std::function<void()> &is)
{
    Komut::calistir(this, is);
}

void TFormUYARIMENU::Label2Click()
{
    // Back to the sale: the cart is not touched.
    close();
    if (!m_satis)
        return;
    m_satis->activateWindow();
    if (auto *barkod = m_satis->findChild<QLineEdit *>(QStringLiteral("seriNumarasi")))
        barkod->setFocus();
}

void TFormUYARIMENU::Label1Click()
{
    komut([this] {
        TFormUrunSatis *satis = m_satis;
        if (!satis || !satis->oturum().veriModulu)
            throw VeldHata(QStringLiteral("Satış ekranı açık değil."));
        saatiDurdur(satis);

        // One dashboard at a time: one left beneath a sales window opened
        // from its tile gives way to the new one.
        panolariKapat();
        auto *pano = new TFORMANA(*satis->oturum().veriModulu, satis->oturum().kullaniciTipi, satis->ekran(),
                                  satis->oturum().kullaniciAdi);
        FORMANA = pano;
        pano->show();
        pano->setGeometry(0, 0, pano->width(), pano->ekran().height());
        pano->kutuRenkleriniYukle();
        pano->tukenecekUrunleriHazirla();

        // The open sale is discarded: nothing is stored, held or printed.
        satis->SatisEkraniniSifirla();
        close();
        satis->close();
        pano->raise();
        pano->activateWindow();
    });
}

void TFormUYARIMENU::Label11Click()
{
    komut([this] {
        if (m_satis) {
            saatiDurdur(m_satis);
            m_satis->SatisEkraniniSifirla();
        }
        Pano::programiBitir();
    });
}

void satisMenuTusu(TFormUrunSatis *satis)
{
    if (!satis)
        return;
    if (satis->oturum().kullaniciTipi != YetkiKontrolu::Yonetici) {
        const Mesaj::Cevap cevap =
            Mesaj::goster({QStringLiteral("Programı Kapatmak İstediğinizden Emin misiniz ?"), QStringLiteral("VELDKAS"),
                           Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir},
                          satis);
        if (cevap == Mesaj::Cevap::Evet) {
            saatiDurdur(satis);
            Pano::programiBitir();
        }
        return;
    }
    auto *menu = new TFormUYARIMENU(satis);
    FormUYARIMENU = menu;
    menu->show();
    Pencere::yuvarlakBolge(menu, 7, 7, menu->width(), menu->height(), 27, 27);
}
