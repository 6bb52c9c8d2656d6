/*
 * Runs a keypad window that turns a keyed amount and a touched slot into a sale made by the
 * caller's m_sat. The number keys go through tusClick into m_edit1; a slot goes through slotClick,
 * which passes the amount and the slot's caption to m_sat and closes only if the sale went
 * through. The last pressed slot is kept as text in the hidden m_label19, written by slotSec and
 * read by the three menu handlers. Panels, keys and captions sit in three parallel lists, indexed
 * by the slot number less IlkSlot. m_kilit is taken on the caller during construction and let go
 * around a sale and on closing.
 */
#include "sales/TFormFiyatlaSat.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "quickbuttons/RenkMetni.h"
#include "quickbuttons/TFormRENK_DEGISTIRME.h"
#include "sales/SayiTuslari.h"
#include "sales/SerbestSatis.h"
#include "sales/TFormGRUP_LISTESI.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// A free-sale slot shows its colour on the panel around its key.
QString slotZemini(const QColor &renk)
{
    return QStringLiteral("background: %1;").arg(renk.name());
}

} // namespace

void serbestSatisRengiDegistir(TFormFiyatlaSat *tusTakimi, int slot)
{
    // The colour editor may call back after the keypad is gone; the QPointer is null by then and
    // the colour is not painted.
    QPointer<TFormFiyatlaSat> pencere(tusTakimi);
    // Where the stored text does not yield a colour, the editor starts from silver, the same
    // colour the constructor gives a panel.
    const QColor simdiki = RenkMetni::oku(AyarDeposu().oku(SerbestSatis::renkAyari(slot))).value_or(Renk::gumus);
    RenkDuzenleyici::serbestSatisIcinAc(
        tusTakimi, slot,
        [pencere, slot](const QColor &renk) {
            if (pencere)
                pencere->slotPaneli(slot)->setStyleSheet(slotZemini(renk));
        },
        simdiki);
}

TFormFiyatlaSat::TFormFiyatlaSat(QWidget *cagiran, Baglanti &baglanti, Satici sat, QSize ekran)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_baglanti(baglanti)
    , m_sat(std::move(sat))
    , m_cagiran(cagiran)
{
    Pencere::tusTakimiPenceresi(this, cagiran, QStringLiteral("FormFiyatlaSat"), QStringLiteral("FİYATLA SAT"),
                                QSize(927, 494), Renk::ciftSatir);

    QList<QWidget *> yuvarlanacak;
    static const char *const kTuslar[15] = {"1", "2", "3", "0,5", "4", "5", "6", "1,5", "7", "8", "9", "SİL",
                                            "0", "00", ","};
    // Four keys to a row: "SİL" has index 11, so it lands in column 3 of row 2, at x = 10 + 3 * 95
    // = 295 and y = 10 + 2 * 87 = 184. Captions of three characters get the smaller type.
    for (int i = 0; i < 15; ++i) {
        const QString metin = QString::fromUtf8(kTuslar[i]);
        auto *b =
            Pencere::tus(this, QStringLiteral("sPanel%1").arg(i), metin,
                         QRect(10 + (i % 4) * 95, 10 + (i / 4) * 87, 89, 81), Renk::mavi, metin.size() > 2 ? 24 : 36);
        connect(b, &QPushButton::clicked, this, [this, metin] { tusClick(metin); });
        yuvarlanacak << b;
    }
    // Takes the cell that index 15 would have had, at 295, 271, and reaches down beside the amount
    // field.
    auto *cikis = Pencere::tus(this, QStringLiteral("BitBtn3"), QStringLiteral("ÇIKIŞ"), QRect(295, 271, 89, 145),
                               Renk::kirmizi, 20);
    connect(cikis, &QPushButton::clicked, this, &QWidget::close);
    yuvarlanacak << cikis;

    m_edit1 = Pencere::alan(this, QStringLiteral("Edit1"), QRect(10, 358, 279, 58), 36);
    m_edit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edit1->setValidator(SayiTuslari::dogrulayici(SayiTuslari::Kural::Ondalik, m_edit1));

    auto *alan = new QFrame(this);
    alan->setObjectName(QStringLiteral("sPanel15"));
    alan->setGeometry(400, 10, 517, 474);
    // The selector names this frame alone; a bare QFrame rule would also colour the panels and
    // labels inside it.
    alan->setStyleSheet(QStringLiteral("QFrame#sPanel15 { background: %1; }").arg(Renk::tekSatir.name()));
    for (int slot = SerbestSatis::IlkSlot; slot <= SerbestSatis::SonSlot; ++slot) {
        // i counts from zero whatever the first slot number is. The fifth slot has i = 4, so its
        // panel sits at x = 8 + 169 = 177 and y = 8 + 109 = 117.
        const int i = slot - SerbestSatis::IlkSlot;
        auto *panel = new QFrame(alan);
        panel->setObjectName(QStringLiteral("sPanel%1").arg(slot));
        panel->setGeometry(8 + (i % 3) * 169, 8 + (i / 3) * 109, 157, 101);
        panel->setAttribute(Qt::WA_StyledBackground);
        panel->setStyleSheet(slotZemini(Renk::gumus));
        auto *duzen = new QGridLayout(panel);
        duzen->setContentsMargins(0, 0, 0, 0);
        auto *b = new QPushButton(panel);
        b->setObjectName(QStringLiteral("sSpeedButton%1").arg(slot));
        b->setFlat(true);
        // Without this a touch on a slot would take the focus away from the amount field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(Pencere::arial(15));
        b->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; background: transparent; }"
                                        "QPushButton:pressed { background: rgba(0, 0, 0, 90); }"));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        duzen->addWidget(b);
        // The filter sees the press before the button does, which is how a right press can open
        // the menu.
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, slot] { slotClick(slot); });
        m_paneller << panel;
        m_tuslar << b;
        // An empty placeholder keeps this list as long as the other two; etiketleriYukle assigns
        // by index and does not append.
        m_etiketler << QString();
        yuvarlanacak << panel;
    }
    auto *not_ = new QLabel(QStringLiteral("NOT: Sağ Tıkla Ekle veya Çıkar"), alan);
    not_->setGeometry(250, 448, 260, 22);
    not_->setFont(Pencere::arial(12, false));
    not_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Never shown: it only holds the slot the menu is to act on.
    m_label19 = new QLabel(this);
    m_label19->setObjectName(QStringLiteral("Label19"));
    m_label19->hide();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu2"));
    m_menu->addAction(QStringLiteral("SERBEST SATIŞ EKLE"), this, &TFormFiyatlaSat::H1Click)
        ->setObjectName(QStringLiteral("H1"));
    m_menu->addAction(QStringLiteral("SERBEST SATIŞ ÇIKAR"), this, &TFormFiyatlaSat::N1Click)
        ->setObjectName(QStringLiteral("N1"));
    m_menu->addAction(QStringLiteral("BUTON RENGİNİ DEĞİŞTİR"), this, &TFormFiyatlaSat::B1Click)
        ->setObjectName(QStringLiteral("B1"));

    Pencere::tusTakiminiYerlestir(this, ekran, 1335.0, yuvarlanacak);

    // Must follow the slot loop, because it writes into the lists filled there.
    etiketleriYukle();
    // The slot colours the colour editor keeps; a missing one stays silver.
    const AyarDeposu ayarlar;
    for (int slot = SerbestSatis::IlkSlot; slot <= SerbestSatis::SonSlot; ++slot)
        if (const auto renk = RenkMetni::oku(ayarlar.oku(SerbestSatis::renkAyari(slot))))
            slotPaneli(slot)->setStyleSheet(slotZemini(*renk));

    // closeEvent gives this lock back; slotClick also lets it go while the sale runs.
    m_kilit.kilitle(m_cagiran, this);
    m_edit1->setFocus();
}

QString TFormFiyatlaSat::tutar() const
{
    return m_edit1->text();
}

QString TFormFiyatlaSat::etiket(int slot) const
{
    // value() gives an empty string for a slot outside the range; slotTusu and slotPaneli give a
    // null pointer in the same case.
    return m_etiketler.value(slot - SerbestSatis::IlkSlot);
}

QPushButton *TFormFiyatlaSat::slotTusu(int slot) const
{
    return m_tuslar.value(slot - SerbestSatis::IlkSlot);
}

QFrame *TFormFiyatlaSat::slotPaneli(int slot) const
{
    return m_paneller.value(slot - SerbestSatis::IlkSlot);
}

void TFormFiyatlaSat::etiketleriYukle()
{
    QMap<int, QString> etiketler;
    // If the read does not complete, the map stays empty and the loop below blanks the captions.
    Komut::calistir(this, [&] { etiketler = SerbestSatis::Slotlar(m_baglanti).etiketler(); });
    for (int slot = SerbestSatis::IlkSlot; slot <= SerbestSatis::SonSlot; ++slot) {
        const QString e = etiketler.value(slot);
        m_etiketler[slot - SerbestSatis::IlkSlot] = e;
        // Only the key's text has its line breaks changed, on a copy. m_etiketler keeps the
        // caption as it was read, and that is what slotClick passes to the sale.
        slotTusu(slot)->setText(QString(e).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

void TFormFiyatlaSat::tusClick(const QString &tus)
{
    // "SİL" empties the whole field. The two half-step keys replace the text, so "0,5" after "12"
    // leaves "0,5" and not "120,5". The other keys are worked into the present text by tusaBas,
    // which is given the decimal rule because setText does not consult the field's validator.
    if (tus == QStringLiteral("SİL"))
        m_edit1->clear();
    else if (tus == QStringLiteral("0,5") || tus == QStringLiteral("1,5"))
        m_edit1->setText(tus);
    else
        m_edit1->setText(SayiTuslari::tusaBas(m_edit1->text(), tus, SayiTuslari::Kural::Ondalik));
}

void TFormFiyatlaSat::slotClick(int slot)
{
    // The slot is remembered even when the empty amount below ends the call without a sale.
    slotSec(slot);
    if (m_edit1->text().isEmpty())
        return;
    // The caller is unlocked before its own m_sat runs, and locked again below if nothing was
    // sold.
    m_kilit.birak();
    bool satildi = false;
    // Three cases count as not sold: calistir reports failure, m_sat is empty, or m_sat returns
    // false. The keypad then stays open with the amount still in the field.
    if (!Komut::calistir(this, [&] { satildi = m_sat && m_sat(m_edit1->text(), etiket(slot)); }) || !satildi) {
        m_kilit.kilitle(m_cagiran, this);
        return;
    }
    // closeEvent calls birak a second time on this path, so birak has to bear being repeated.
    close();
}

void TFormFiyatlaSat::slotSec(int slot)
{
    m_label19->setText(QString::number(slot));
}

bool TFormFiyatlaSat::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::MouseButtonPress) {
        // An object that is not a push button casts to null, which is not in the list, so indexOf
        // gives -1.
        const int i = m_tuslar.indexOf(qobject_cast<QPushButton *>(nesne));
        if (i >= 0) {
            slotSec(SerbestSatis::IlkSlot + i);
            auto *fare = static_cast<QMouseEvent *>(olay);
            if (fare->button() == Qt::RightButton) {
                m_menu->popup(fare->globalPosition().toPoint());
                // The right press ends here. A left press goes on to the button and becomes the
                // click that sells.
                return true;
            }
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

void TFormFiyatlaSat::H1Click()
{
    // Before a slot has been pressed the label is empty and toInt gives 0, which the range check
    // turns away. N1Click and B1Click rely on the same check.
    const int slot = m_label19->text().toInt();
    if (slot < SerbestSatis::IlkSlot || slot > SerbestSatis::SonSlot)
        return;
    // The slot is captured by value, so the group goes to the slot chosen now whatever m_label19
    // says later. The list calls this back inside its own Komut::calistir and stays open if that
    // fails.
    auto *liste = new TFormGRUP_LISTESI(this, m_baglanti, [this, slot](qint64 kategoriNo) {
        SerbestSatis::Slotlar(m_baglanti).bagla(kategoriNo, slot);
        etiketleriYukle();
    });
    liste->show();
}

void TFormFiyatlaSat::N1Click()
{
    const int slot = m_label19->text().toInt();
    if (slot < SerbestSatis::IlkSlot || slot > SerbestSatis::SonSlot)
        return;
    Komut::calistir(this, [&] { SerbestSatis::Slotlar(m_baglanti).birak(slot); });
    // Read again whether or not the release worked, so that the keys follow what is stored.
    etiketleriYukle();
}

void TFormFiyatlaSat::B1Click()
{
    const int slot = m_label19->text().toInt();
    if (slot >= SerbestSatis::IlkSlot && slot <= SerbestSatis::SonSlot)
        serbestSatisRengiDegistir(this, slot);
}

void TFormFiyatlaSat::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormFiyatlaSat::closeEvent(QCloseEvent *event)
{
    // A window can receive more than one close event; the flag lets the lock go and emits kapandi
    // once only.
    if (!m_kapandi) {
        m_kapandi = true;
        m_kilit.birak();
        emit kapandi();
    }
    event->accept();
}
