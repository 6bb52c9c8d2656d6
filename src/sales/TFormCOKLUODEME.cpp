/*
 * Splits a sale's total over three payment parts, m_borc, m_nakit and m_kart, in a modal dialog
 * with its own keypad. The field last touched or focused is the target that tusaBasildi() edits,
 * and each text change leads to kalaniHesapla(), which shows what is left. TamamlaClick() checks
 * the parts against the total and hands the amounts out through tamamlandi(); nothing is booked
 * here. The opener supplies the total through tutarGoster().
 */
#include "sales/TFormCOKLUODEME.h"

#include "platform/VeldHata.h"
#include "platform/text/Texts.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/RakamGosterimi.h"
#include "platform/ui/Renk.h"
#include "platform/ui/Komut.h"
#include "sales/OdemeKurallari.h"
#include "sales/SatisOdemesi.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shared by all instances of the dialog. A function static is built on first use, so it can be set
// before any dialog exists.
TFormCOKLUODEME::CariSecici &cariSecici()
{
    static TFormCOKLUODEME::CariSecici secici;
    return secici;
}

} // namespace

TFormCOKLUODEME::CariSecici TFormCOKLUODEME::setCariSecici(CariSecici secici)
{
    // The earlier picker is handed back, so a caller can put it in again afterwards.
    return std::exchange(cariSecici(), std::move(secici));
}

TFormCOKLUODEME::TFormCOKLUODEME(QWidget *satisPenceresi, int ekranGenisligi, const SatisOdemesi &odeme)
    : QWidget(satisPenceresi, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_satis(satisPenceresi)
    , m_odeme(odeme)
{
    setWindowModality(satisPenceresi ? Qt::WindowModal : Qt::ApplicationModal);
    setObjectName(QStringLiteral("FormCOKLUODEME"));
    setWindowTitle(QStringLiteral("ÇOKLU ÖDEME"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(813, 450);

    struct Alan
    {
        const char *ad;
        const char *baslik;
        // Points at the member to fill, which lets the loop below create the fields and store each
        // one in its place.
        QLineEdit **hedef;
    };
    const Alan alanlar[5] = {{"sEdit6", "TUTAR", &m_tutar},
                             {"sEdit1", "VERESİYE", &m_borc},
                             {"sEdit2", "NAKİT", &m_nakit},
                             {"sEdit3", "KREDİ KARTI", &m_kart},
                             {"sEdit4", "KALAN", &m_kalan}};
    // The column starts below the rounded top edge the opener cuts (7 px),
    // level with the keys, and the captions stand over the middle of their
    // fields, clear of the cut corner: "TUTAR" is read whole at every size.
    for (int i = 0; i < 5; ++i) {
        // Each row is 87 px: the first caption starts at 12, and its field runs from 42 to 95, 4
        // px above the next caption at 99. The fifth field ends at 443, inside the height of 450.
        QLabel *baslik = Pencere::etiket(this, QStringLiteral("Baslik%1").arg(i + 1),
                                         QString::fromUtf8(alanlar[i].baslik), QRect(10, 12 + i * 87, 177, 30), 23);
        baslik->setAlignment(Qt::AlignCenter);
        QLineEdit *e = Pencere::alan(this, QLatin1String(alanlar[i].ad), QRect(10, 42 + i * 87, 177, 53), 41);
        Pencere::yuvarlakBolge(e, 0, 0, e->width(), e->height(), 7, 7);
        *alanlar[i].hedef = e;
    }
    m_tutar->setReadOnly(true);
    m_kalan->setReadOnly(true);
    // Only the three parts get the filter, so the read-only total and remainder cannot become the
    // keypad's target.
    for (QLineEdit *parca : {m_borc, m_nakit, m_kart}) {
        parca->installEventFilter(this);
        connect(parca, &QLineEdit::textChanged, this, &TFormCOKLUODEME::kalaniHesapla);
    }
    // m_kalan is left unconnected: kalaniHesapla() writes to it and must not be called by its own
    // result.
    connect(m_tutar, &QLineEdit::textChanged, this, &TFormCOKLUODEME::kalaniHesapla);

    auto gizliKutu = [this](const char *ad) {
        auto *k = new QCheckBox(this);
        k->setObjectName(QLatin1String(ad));
        k->hide();
        return k;
    };
    // These hidden boxes remember the keypad's target, so a key press does not depend on which
    // widget has the focus. They do not exclude one another by themselves; hedefSec() sets all
    // three together.
    m_borcHedef = gizliKutu("indirim");
    m_nakitHedef = gizliKutu("nakit");
    m_kartHedef = gizliKutu("kart");
    m_borcHedef->setChecked(true);

    QList<QPushButton *> yuvarlanacak;
    const QStringList tuslar = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "0", "SİL"};
    // Three keys to a row: "0" has index 10, so it stands in column 1 of row 3, at x = 215 + 107 =
    // 322 and y = 12 + 3 * 97 = 303.
    for (int i = 0; i < tuslar.size(); ++i) {
        const QString &t = tuslar.at(i);
        auto *b = Pencere::tus(this, QStringLiteral("Tus%1").arg(i + 1), t,
                               QRect(215 + (i % 3) * 107, 12 + (i / 3) * 97, 100, 90), Renk::mavi, t == "SİL" ? 23 : 36,
                               Pencere::TusTuru::Komut);
        // t is captured by value because the list it refers to ends with the constructor.
        connect(b, &QPushButton::clicked, this, [this, t] { tusaBasildi(t); });
        yuvarlanacak << b;
    }
    auto *cari = Pencere::tus(this, QStringLiteral("CariSec"), QStringLiteral("CARİ SEÇ"), QRect(670, 12, 130, 102),
                              Renk::mavi, 20, Pencere::TusTuru::Komut);
    auto *tamamla = Pencere::tus(this, QStringLiteral("Tamamla"), QStringLiteral("TAMAMLA"), QRect(670, 121, 130, 127),
                                 Renk::yesil, 20, Pencere::TusTuru::Komut);
    auto *vazgec = Pencere::tus(this, QStringLiteral("Vazgec"), QStringLiteral("VAZGEÇ"), QRect(670, 255, 130, 127),
                                Renk::koyuKirmizi, 20, Pencere::TusTuru::Komut);
    connect(cari, &QPushButton::clicked, this, &TFormCOKLUODEME::CariSecClick);
    connect(tamamla, &QPushButton::clicked, this, &TFormCOKLUODEME::TamamlaClick);
    connect(vazgec, &QPushButton::clicked, this, &TFormCOKLUODEME::VazgecClick);
    yuvarlanacak << cari << tamamla << vazgec;
    for (QPushButton *b : std::as_const(yuvarlanacak))
        Pencere::yuvarlakBolge(b, 0, 0, b->width(), b->height(), 27, 27);

    // A width of 0 or less keeps the design size. A width of 1335 gives a factor of 1.0, and 2670
    // gives 2.0.
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 1335.0);
    // A total of hundreds of thousands is wider than a field at its design
    // type: the figures are kept whole in them (after the scaling, whose
    // type is the largest they take).
    for (QLineEdit *e : {m_tutar, m_borc, m_nakit, m_kart, m_kalan})
        RakamGosterimi::alaniSigdir(e);
}

TFormCOKLUODEME::~TFormCOKLUODEME() = default;

void TFormCOKLUODEME::tutarGoster(const QString &tutar, const QString &kalan)
{
    // The total goes first: its change runs kalaniHesapla(), which may write a remainder of its
    // own. Setting kalan afterwards makes the caller's text the one that stands until a part is
    // edited.
    m_tutar->setText(tutar);
    m_kalan->setText(kalan);
}

void TFormCOKLUODEME::hedefSec(QLineEdit *alan)
{
    m_borcHedef->setChecked(alan == m_borc);
    m_nakitHedef->setChecked(alan == m_nakit);
    m_kartHedef->setChecked(alan == m_kart);
}

QLineEdit *TFormCOKLUODEME::hedef() const
{
    if (m_nakitHedef->isChecked())
        return m_nakit;
    if (m_kartHedef->isChecked())
        return m_kart;
    // The fallback when neither of the other two boxes is checked, so the keypad has a field to
    // write to in every state.
    return m_borc;
}

bool TFormCOKLUODEME::eventFilter(QObject *nesne, QEvent *olay)
{
    auto *alan = qobject_cast<QLineEdit *>(nesne);
    if (!alan)
        return QWidget::eventFilter(nesne, olay);
    // Falls through to the base class, so the field still receives the click or focus.
    if (olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::FocusIn) {
        hedefSec(alan);
    } else if (olay->type() == QEvent::KeyPress) {
        auto *tusOlayi = static_cast<QKeyEvent *>(olay);
        const QString metin = tusOlayi->text();
        // Backspace is passed to the rule as 0x08 whatever text the event carries. A key that
        // yields no single character becomes a null QChar.
        const QChar karakter = tusOlayi->key() == Qt::Key_Backspace ? QChar(0x08)
                               : metin.size() == 1                  ? metin.at(0)
                                                                    : QChar();
        // Moving the cursor or leaving the field changes no text, so these keys skip the rule. For
        // the others, returning true swallows a refused key before the field sees it.
        const bool duzenleme = tusOlayi->key() == Qt::Key_Left || tusOlayi->key() == Qt::Key_Right
                               || tusOlayi->key() == Qt::Key_Tab || tusOlayi->key() == Qt::Key_Backtab;
        if (!duzenleme && !OdemeKurallari::tusKabulEdilir(alan->text(), karakter))
            return true;
    }
    return QWidget::eventFilter(nesne, olay);
}

void TFormCOKLUODEME::tusaBasildi(const QString &tusCokluodeme)
{
    QLineEdit *alan = hedef();
    // chopped() must not be asked for more characters than there are, so an empty field gives up 0
    // and "12,5" becomes "12,". Either setText() updates the remainder through textChanged.
    if (tusCokluodeme == QStringLiteral("SİL"))
        alan->setText(alan->text().chopped(qMin<qsizetype>(1, alan->text().size())));
    else
        alan->setText(alan->text() + tusCokluodeme);
}

void TFormCOKLUODEME::kalaniHesapla()
{
    // A part that is not a number yet (a lone ",") leaves the last remainder shown.
    const auto kalan = OdemeKurallari::kalan(m_tutar->text(), {m_borc->text(), m_nakit->text(), m_kart->text()});
    if (kalan)
        m_kalan->setText(Texts::money(*kalan));
}

void TFormCOKLUODEME::CariSecClick()
{
    // Without a picker set, the key does nothing. The picker gets both the sales window and this
    // dialog.
    if (cariSecici())
        cariSecici()(m_satis, this);
}

void TFormCOKLUODEME::TamamlaClick()
{
    // The texts are taken once, so the check and the conversion work on the same input. The order
    // is debt, cash, card, as in kalaniHesapla(); positions and not names decide which part is
    // which.
    const OdemeKurallari::Parcalar parcalar{m_borc->text(), m_nakit->text(), m_kart->text()};
    QString ret;
    OdemeKurallari::ParcaTutarlari tutarlar;
    if (!Komut::calistir(this, [&] {
            // An empty ret means accepted, and only then are the texts turned into amounts. The
            // last argument tells the check whether the payment has a customer name.
            ret = OdemeKurallari::tamamlaKontrolu(m_tutar->text(), parcalar, !m_odeme.musteriAdi.isEmpty());
            if (ret.isEmpty())
                tutarlar = OdemeKurallari::tutarlar(parcalar);
        }))
        return;
    // A refusal keeps the dialog open.
    if (!ret.isEmpty()) {
        Mesaj::uyari(ret, this);
        return;
    }
    // Reached only with checked amounts. The dialog does not close itself here; that is left to
    // whoever receives the signal.
    emit tamamlandi(tutarlar);
}

void TFormCOKLUODEME::VazgecClick()
{
    // Leaves without tamamlandi(), so the receiver gets no amounts; WA_DeleteOnClose then deletes
    // the dialog.
    close();
}
