/*
 * Works out a sale's discount on a touch keypad and hands it to the caller. The keys write into
 * sEdit1 or sEdit7, whichever was touched last, while "+" and "-" change sEdit7 only. The two blue
 * discount buttons carry sEdit7 over to sEdit1, and each change of sEdit1 recomputes the total in
 * sEdit4 from the fixed m_tutar. The two apply buttons pass the text of sEdit1 to the caller's
 * callbacks through uygula. The lock on the caller is taken at the end of construction, dropped
 * before a callback runs, and taken again if the callback refuses.
 */
#include "sales/TFormINDIRIMLER.h"

#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "sales/IndirimHesabi.h"
#include "sales/SayiTuslari.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// A figure under its caption, the column the keypad writes into.
QLineEdit *baslikliAlan(QWidget *ebeveyn, const QString &ad, const QString &baslik, int y)
{
    if (!baslik.isEmpty())
        Pencere::etiket(ebeveyn, {}, baslik, QRect(10, y, 270, 22), 16);
    // The caption takes 22 pixels and the field 48 below it: y = 78 puts the field at 100 to 148,
    // so the next block can start at 150.
    QLineEdit *e = Pencere::alan(ebeveyn, ad, QRect(10, y + 22, 270, 48), 28);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

} // namespace

TFormINDIRIMLER::TFormINDIRIMLER(QWidget *cagiran, Money tutar, const QString &indirim, Islemler islemler, QSize ekran)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_tutar(tutar)
    , m_islemler(std::move(islemler))
    , m_cagiran(cagiran)
{
    Pencere::tusTakimiPenceresi(this, cagiran, QStringLiteral("FormINDIRIMLER"), QStringLiteral("INDIRIMLER"),
                                QSize(814, 474), Renk::tusTakimiZemini);

    m_sEdit6 = baslikliAlan(this, QStringLiteral("sEdit6"), QStringLiteral("TUTAR"), 6);
    m_sEdit6->setReadOnly(true);
    m_sEdit1 = baslikliAlan(this, QStringLiteral("sEdit1"), QStringLiteral("İNDİRİM"), 78);
    // The validator filters only what is typed on a real keyboard. setText passes it by, which is
    // why tusClick applies the same Ondalik rule itself.
    m_sEdit1->setValidator(SayiTuslari::dogrulayici(SayiTuslari::Kural::Ondalik, m_sEdit1));
    m_sEdit4 = baslikliAlan(this, QStringLiteral("sEdit4"), QStringLiteral("GENEL TOPLAM"), 150);
    m_sEdit4->setReadOnly(true);

    auto *tl = Pencere::tus(this, QStringLiteral("TLIndirim"), QStringLiteral("TL İNDİRİM"), QRect(10, 228, 270, 64),
                            Renk::mavi, 22);
    auto *yuzde = Pencere::tus(this, QStringLiteral("YuzdeIndirim"), QStringLiteral("% İNDİRİM"),
                               QRect(10, 298, 270, 64), Renk::mavi, 22);
    auto *eksi =
        Pencere::tus(this, QStringLiteral("Eksi"), QStringLiteral("-"), QRect(10, 370, 64, 64), Renk::mavi, 36);
    m_sEdit7 = Pencere::alan(this, QStringLiteral("sEdit7"), QRect(80, 370, 130, 64), 28);
    m_sEdit7->setAlignment(Qt::AlignCenter);
    m_sEdit7->setReadOnly(true); // the keys and "+"/"-" change it, never typing
    auto *arti =
        Pencere::tus(this, QStringLiteral("Arti"), QStringLiteral("+"), QRect(216, 370, 64, 64), Renk::mavi, 36);

    // Never shown: the check box is just the flag for the keypad's target, checked for sEdit1 and
    // unchecked for sEdit7. It starts checked, so the first keys edit the discount itself.
    m_indirim = new QCheckBox(this);
    m_indirim->setObjectName(QStringLiteral("indirim"));
    m_indirim->setChecked(true);
    m_indirim->hide();

    QList<QWidget *> yuvarlanacak = {tl, yuzde, eksi, arti};
    static const char *const kTuslar[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "0", "SİL"};
    // Three keys to a row, 106 pixels apart across and 98 down: i = 11, "SİL", lands in column 2
    // of row 3, at 508, 300.
    for (int i = 0; i < 12; ++i) {
        const QString metin = QString::fromUtf8(kTuslar[i]);
        auto *b = Pencere::tus(this, QStringLiteral("Tus%1").arg(i + 1), metin,
                               QRect(296 + (i % 3) * 106, 6 + (i / 3) * 98, 100, 90), Renk::mavi, i == 11 ? 22 : 44);
        connect(b, &QPushButton::clicked, this, [this, metin] { tusClick(metin); });
        yuvarlanacak << b;
    }
    auto *secili = Pencere::tus(this, QStringLiteral("SeciliUygula"), QStringLiteral("SEÇİLİ ÜRÜNE\nİNDİRİM\nUYGULA"),
                                QRect(624, 6, 180, 127), Renk::yesil, 18);
    auto *genel = Pencere::tus(this, QStringLiteral("GenelUygula"), QStringLiteral("GENEL\nİNDİRİM\nUYGULA"),
                               QRect(624, 139, 180, 127), Renk::yesil, 18);
    auto *cikis = Pencere::tus(this, QStringLiteral("Cikis"), QStringLiteral("ÇIKIŞ"), QRect(624, 272, 180, 130),
                               Renk::kirmizi, 24);
    yuvarlanacak << secili << genel << cikis;

    connect(tl, &QPushButton::clicked, this, &TFormINDIRIMLER::tlIndirimClick);
    connect(yuzde, &QPushButton::clicked, this, &TFormINDIRIMLER::yuzdeIndirimClick);
    connect(eksi, &QPushButton::clicked, this, &TFormINDIRIMLER::eksiClick);
    connect(arti, &QPushButton::clicked, this, &TFormINDIRIMLER::artiClick);
    connect(secili, &QPushButton::clicked, this, &TFormINDIRIMLER::seciliUygulaClick);
    connect(genel, &QPushButton::clicked, this, &TFormINDIRIMLER::genelUygulaClick);
    connect(cikis, &QPushButton::clicked, this, &QWidget::close);
    connect(m_sEdit1, &QLineEdit::textChanged, this,
            [this](const QString &metin) { m_sEdit4->setText(IndirimHesabi::genelToplam(m_tutar, metin)); });
    // Touching a field makes it the keypad's target.
    m_sEdit1->installEventFilter(this);
    m_sEdit7->installEventFilter(this);

    m_sEdit6->setText(Texts::money(m_tutar));
    // Needed when no discount stands yet: setting an empty text on the empty sEdit1 emits no
    // textChanged, so the total would stay blank. A discount that stands replaces this figure
    // through the connection made above.
    m_sEdit4->setText(Texts::money(m_tutar));
    m_sEdit1->setText(indirim);

    Pencere::tusTakiminiYerlestir(this, ekran, 1227.0, yuvarlanacak);

    m_kilit.kilitle(m_cagiran, this);
}

bool TFormINDIRIMLER::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::MouseButtonPress) {
        if (nesne == m_sEdit1)
            m_indirim->setChecked(true);
        else if (nesne == m_sEdit7)
            m_indirim->setChecked(false);
    }
    // The press is passed on, so the field still handles it after the target has moved.
    return QWidget::eventFilter(nesne, olay);
}

QLineEdit *TFormINDIRIMLER::hedefAlan() const
{
    return m_indirim->isChecked() ? m_sEdit1 : m_sEdit7;
}

// Rewrites the target's whole text instead of inserting at the cursor, so a key acts the same
// wherever the cursor stands.
void TFormINDIRIMLER::tusClick(const QString &tus)
{
    QLineEdit *e = hedefAlan();
    if (tus == QStringLiteral("SİL"))
        e->setText(SayiTuslari::sil(e->text()));
    else
        e->setText(SayiTuslari::tusaBas(e->text(), tus, SayiTuslari::Kural::Ondalik));
}

// Like eksiClick, works on sEdit7 whatever the keypad's target is. The total stays as it was until
// a discount button carries the value to sEdit1.
void TFormINDIRIMLER::artiClick()
{
    m_sEdit7->setText(IndirimHesabi::artir(m_sEdit7->text()));
}

void TFormINDIRIMLER::eksiClick()
{
    m_sEdit7->setText(IndirimHesabi::azalt(m_sEdit7->text()));
}

// Takes the percentage of m_tutar, the sum before any discount, so a second press replaces the
// earlier discount and does not compound it.
void TFormINDIRIMLER::yuzdeIndirimClick()
{
    if (m_sEdit7->text().isEmpty()) {
        Mesaj::uyari(QStringLiteral("artı eksi olarak, Lütfen % Değer Giriniz"), this);
        return;
    }
    // A share beyond any amount is refused with the money type's own message.
    std::optional<Money> indirim;
    // Two failures are kept apart: a false result ends here without a second message, while an
    // empty optional after a true one gets the message below.
    if (!Komut::calistir(this, [&] { indirim = IndirimHesabi::yuzde(m_sEdit7->text(), m_tutar); }))
        return;
    if (!indirim) {
        Mesaj::uyari(QStringLiteral("'%1' geçerli bir değer değil.").arg(Texts::quoted(m_sEdit7->text())), this);
        return;
    }
    // The discount as it will be taken off, to the kuruş, so the field and
    // "GENEL TOPLAM" show what the till then charges.
    m_sEdit1->setText(Texts::number(indirim->toDouble()));
}

void TFormINDIRIMLER::tlIndirimClick()
{
    if (m_sEdit7->text().isEmpty()) {
        Mesaj::uyari(QStringLiteral("artı eksi olarak, Lütfen Değer Giriniz"), this);
        return;
    }
    // The keyed text goes over as it stands, and textChanged then works out the new total.
    m_sEdit1->setText(m_sEdit7->text());
}

// The common path of both apply buttons. An empty field is refused before the caller is released,
// and an unset callback counts as a refusal, since kabul stays false.
void TFormINDIRIMLER::uygula(const std::function<bool(const QString &)> &islem)
{
    if (m_sEdit1->text().isEmpty()) {
        Mesaj::uyari(QStringLiteral("İndirim Boş Olamaz."), this);
        return;
    }
    // The sales window answers (and shows its messages) as a usable window.
    m_kilit.birak();
    bool kabul = false;
    // After a refusal or a failure the caller is disabled again and the discount text stays for
    // another try. calistir has to be the left operand, because kabul gets its value while it
    // runs.
    if (!Komut::calistir(this, [&] { kabul = islem && islem(m_sEdit1->text()); }) || !kabul) {
        m_kilit.kilitle(m_cagiran, this);
        return;
    }
    close();
}

void TFormINDIRIMLER::genelUygulaClick()
{
    uygula(m_islemler.genel);
}

void TFormINDIRIMLER::seciliUygulaClick()
{
    uygula(m_islemler.secili);
}

// The flag lets the release and the signal happen once, however many close events arrive. The lock
// goes first, so slots of kapandi find the caller already released.
void TFormINDIRIMLER::closeEvent(QCloseEvent *event)
{
    if (!m_kapandi) {
        m_kapandi = true;
        m_kilit.birak();
        emit kapandi();
    }
    event->accept();
}
