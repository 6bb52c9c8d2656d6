/*
 * Parks the open cart in one of three slots, or brings a parked one back, from a small modal
 * dialog. A touch on a slot's labels leads to slotKomutu(), which asks m_slotlar whether the slot
 * is filled and holds or recalls accordingly. A finished command signals the caller and closes the
 * dialog; otherwise the labels are read again. On closing, closeEvent() reports whether any cart
 * is still parked.
 */
#include "sales/TFormBeklemeyeAlma.h"

#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/BeklemeSlotlari.h"
#include "sales/Sepet.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

const QString kBeklemeyeAl = QStringLiteral("BEKLEMEYE\nAL");
const QString kCekYazisi = QStringLiteral("BEKLEYEN\nÇEK");
const QString kDegistirSorusu =
    QStringLiteral("Aktif olarak var olan bir işleminiz mevcut, devam etmen istediğinize emin misiniz?");

// The colours go into the palette so that labels placed inside inherit the white text.
// autoFillBackground is needed because a plain child widget does not paint its Window colour by
// itself.
void zemineBoya(QWidget *w, const QColor &zemin)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, zemin);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

TiklanirEtiket *slotYazisi(QWidget *panel, const QString &ad, const QString &metin, const QRect &alan, int piksel)
{
    auto *l = new TiklanirEtiket(metin, panel);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    l->setGeometry(alan);
    l->setFont(Pencere::arial(piksel));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

TFormBeklemeyeAlma::TFormBeklemeyeAlma(QWidget *cagiran, Baglanti &terminal, Sepet &sepet, QSize ekran)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_slotlar(terminal)
    , m_sepet(sepet)
    , m_ekran(ekran)
{
    // Window modality needs a parent to block; without one the dialog blocks the whole
    // application.
    setWindowModality(cagiran ? Qt::WindowModal : Qt::ApplicationModal);
    // A default QSize is (-1, -1), so leaving the argument out lands here. The width also sets the
    // scale below.
    if (!m_ekran.isValid() || m_ekran.isEmpty())
        m_ekran = QGuiApplication::primaryScreen()->geometry().size();
    setObjectName(QStringLiteral("FormBeklemeyeAlma"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("BEKLEMEYE AL/ÇEK"));
    // The four panels of 150 x 131 fill this size exactly: 6 + 150 + 7 + 150 + 6 = 319 across and
    // 6 + 131 + 5 + 131 + 6 = 279 down.
    resize(TasarimGenislik, TasarimYukseklik);
    zemineBoya(this, QColor(0x20, 0x20, 0x20));

    // Slot 1 top left, slot 2 top right, slot 3 bottom left, "KAPAT" bottom right.
    const QPoint yerler[4] = {{6, 6}, {163, 6}, {6, 142}, {163, 142}};
    const char *const paneller[3] = {"sPanel0", "sPanel2", "sPanel4"};
    const char *const komutlar[3] = {"beklemeBtn", "beklemeBtn2", "beklemeBtn3"};
    const char *const toplamlar[3] = {"sLabelFX4", "sLabelFX7", "sLabelFX9"};
    void (TFormBeklemeyeAlma::*const isleyiciler[3])() = {&TFormBeklemeyeAlma::beklemeBtnClick,
                                                          &TFormBeklemeyeAlma::beklemeBtn2Click,
                                                          &TFormBeklemeyeAlma::beklemeBtn3Click};
    // Index i stands for slot i + 1 in these tables. Building the label array also fills m_komut
    // and m_toplam, which slotlariGoster() writes to later. The label heights 44 + 50 + 37 make up
    // the panel's 131.
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QWidget(this);
        panel->setObjectName(QLatin1String(paneller[i]));
        panel->setGeometry(QRect(yerler[i], QSize(150, 131)));
        zemineBoya(panel, QColor(0x1f, 0x6f, 0xb5));
        // Any of the slot's three labels runs its command.
        TiklanirEtiket *etiketler[3] = {
            slotYazisi(panel, QString(), QString::number(i + 1), QRect(0, 0, 150, 44), 36),
            m_komut[i] = slotYazisi(panel, QLatin1String(komutlar[i]), kBeklemeyeAl, QRect(0, 44, 150, 50), 16),
            m_toplam[i] = slotYazisi(panel, QLatin1String(toplamlar[i]), QString(), QRect(0, 94, 150, 37), 14)};
        for (TiklanirEtiket *e : etiketler)
            connect(e, &TiklanirEtiket::tiklandi, this, isleyiciler[i]);
    }
    auto *kapatPaneli = new QWidget(this);
    kapatPaneli->setObjectName(QStringLiteral("sPanel3"));
    kapatPaneli->setGeometry(QRect(yerler[3], QSize(150, 131)));
    zemineBoya(kapatPaneli, QColor(0xc0, 0x39, 0x2b));
    auto *kapat =
        slotYazisi(kapatPaneli, QStringLiteral("sPanel3Etiketi"), QStringLiteral("KAPAT"), QRect(0, 0, 150, 131), 22);
    connect(kapat, &TiklanirEtiket::tiklandi, this, &TFormBeklemeyeAlma::sPanel3Click);

    // Scaling follows the last child, so that the whole dialog is in place, and precedes move(),
    // which centres by the final size. A screen 2048 wide gives a factor of 2.0; 1024 keeps the
    // design size.
    Pencere::olcekle(this, m_ekran.width() / 1024.0);
    move((m_ekran.width() - width()) / 2, (m_ekran.height() - height()) / 2);
    slotlariGoster();
}

TFormBeklemeyeAlma::~TFormBeklemeyeAlma() = default;

QString TFormBeklemeyeAlma::komutMetni(int slot) const
{
    // slot must be 1 to 3: it indexes the array without a check, as in toplamMetni().
    return m_komut[slot - 1]->text();
}

QString TFormBeklemeyeAlma::toplamMetni(int slot) const
{
    return m_toplam[slot - 1]->text();
}

void TFormBeklemeyeAlma::slotlariGoster()
{
    // The slots are asked afresh on each call; nothing is remembered between calls. If reading one
    // of them throws, the labels of the slots after it keep their earlier text.
    Komut::calistir(this, [this] {
        for (int slot = 1; slot <= BeklemeSlotlari::SlotSayisi; ++slot) {
            const bool dolu = m_slotlar.dolu(slot);
            m_komut[slot - 1]->setText(dolu ? kCekYazisi : kBeklemeyeAl);
            m_toplam[slot - 1]->setText(dolu ? BeklemeSlotlari::toplamMetni(slot, m_slotlar.toplam(slot)) : QString());
        }
    });
}

void TFormBeklemeyeAlma::beklemeBtnClick()
{
    slotKomutu(1);
}

void TFormBeklemeyeAlma::beklemeBtn2Click()
{
    slotKomutu(2);
}

void TFormBeklemeyeAlma::beklemeBtn3Click()
{
    slotKomutu(3);
}

void TFormBeklemeyeAlma::slotKomutu(int slot)
{
    // Set only as the last step of the command, so an empty cart, a declined question or an
    // exception all leave it false and the dialog open.
    bool kapat = false;
    Komut::calistir(this, [&] {
        if (!m_slotlar.dolu(slot)) {
            // A cart without lines or an exchange's value has nothing to
            // hold; the dialog stays open.
            if (!m_slotlar.beklemeyeAl(slot, m_sepet))
                return;
            emit beklemeyeAlindi();
        } else {
            // A recall replaces the open cart: the cashier confirms before its
            // lines go; an exchange's value waiting for it stops the recall first.
            m_slotlar.cagrilabilir();
            // With no lines in the open cart nothing would be lost, so the question is skipped.
            if (m_sepet.satirSayisi() > 0 && !Mesaj::soru(kDegistirSorusu, this))
                return;
            m_slotlar.cagir(slot, m_sepet);
            emit cagirildi();
        }
        kapat = true;
    });
    // The signals above go out before close(), so a directly connected caller has dealt with the
    // cart by the time kapandi() arrives.
    if (kapat)
        close();
    else
        slotlariGoster();
}

void TFormBeklemeyeAlma::sPanel3Click()
{
    close();
}

void TFormBeklemeyeAlma::closeEvent(QCloseEvent *event)
{
    // Starts as false so that a failed lookup does not tell the caller that no cart is waiting.
    bool hepsiBos = false;
    Komut::calistir(this, [&] { hepsiBos = m_slotlar.hepsiBos(); });
    event->accept();
    emit kapandi(hepsiBos);
}
