/*
 * Shows an on-screen keypad over another window and hands the keyed text back through the
 * callbacks in m_islem. Screen keys and typed keys both end in m_sEdit1, whose textChanged signal
 * feeds the live copy. TAMAMClick releases the caller's lock, delivers the text and either closes
 * or takes the lock again. Closing in any other way reaches closeEvent with m_tamamlandi still
 * false, and the live copy is then undone.
 */
#include "sales/TFormTUTARGIR.h"

#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

TFormTUTARGIR::TFormTUTARGIR(QWidget *cagiran, TutarGirHedefi hedef, Hedef islem, QSize ekran)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_kural(TutarGir::kurali(hedef))
    , m_islem(std::move(islem))
    , m_cagiran(cagiran)
{
    // A parentless keypad opened over a modal window (the product record)
    // would get no touch at all: it is modal to its caller.
    Pencere::tusTakimiPenceresi(this, cagiran, QStringLiteral("FormTUTARGIR"), QStringLiteral("TUTAR GİR"),
                                QSize(404, 563), Renk::tusTakimiZemini);

    m_sEdit1 = new QLineEdit(this);
    m_sEdit1->setObjectName(QStringLiteral("sEdit1"));
    m_sEdit1->setGeometry(8, 8, 250, 101);
    QFont f(QStringLiteral("Digital Display"));
    f.setPixelSize(60);
    m_sEdit1->setFont(f);
    m_sEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sEdit1->setValidator(SayiTuslari::dogrulayici(m_kural.kural, m_sEdit1));
    connect(m_sEdit1, &QLineEdit::textChanged, this, &TFormTUTARGIR::metinDegisti);
    connect(m_sEdit1, &QLineEdit::returnPressed, this, &TFormTUTARGIR::TAMAMClick);

    auto *tamam = Pencere::tus(this, QStringLiteral("TAMAM"), QStringLiteral("TAMAM"), QRect(268, 8, 128, 60),
                               Renk::kirmizi, 22, Pencere::TusTuru::TusTakimi, Pencere::Pasifken::Solar);
    auto *vazgec = Pencere::tus(this, QStringLiteral("VAZGEC"), QStringLiteral("VAZGEÇ"), QRect(268, 72, 128, 37),
                                Renk::kirmizi, 18, Pencere::TusTuru::TusTakimi, Pencere::Pasifken::Solar);
    connect(tamam, &QPushButton::clicked, this, &TFormTUTARGIR::TAMAMClick);
    connect(vazgec, &QPushButton::clicked, this, &TFormTUTARGIR::VAZGECClick);

    static const char *const kTuslar[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "0", "SİL"};
    QList<QWidget *> yuvarlanacak = {tamam, vazgec};
    for (int i = 0; i < 12; ++i) {
        const QString metin = QString::fromUtf8(kTuslar[i]);
        // Three columns and four rows with 8 pixels between keys, so the steps are 124 + 8 and 100
        // + 8. For i = 11 the key sits at x = 8 + 2 * 132 = 272 and y = 125 + 3 * 108 = 449.
        const QRect yer(8 + (i % 3) * 132, 125 + (i / 3) * 108, 124, 100);
        auto *b = Pencere::tus(this, QStringLiteral("Tus%1").arg(i + 1), metin, yer, Renk::mavi, i == 11 ? 23 : 63,
                               Pencere::TusTuru::TusTakimi, Pencere::Pasifken::Solar);
        connect(b, &QPushButton::clicked, this, [this, metin] { tusClick(metin); });
        if (metin == QLatin1String(","))
            m_virgul = b;
        yuvarlanacak << b;
    }
    // A barcode has no decimals.
    m_virgul->setEnabled(m_kural.kural != SayiTuslari::Kural::Rakam);

    Pencere::tusTakiminiYerlestir(this, ekran, 1335.0, yuvarlanacak);

    m_kilit.kilitle(m_cagiran, this);
    m_sEdit1->setFocus();
}

QString TFormTUTARGIR::metin() const
{
    return m_sEdit1->text();
}

void TFormTUTARGIR::tusClick(const QString &tus)
{
    // The key sends its caption, so this text must stay equal to the last entry of kTuslar;
    // otherwise the caption would go to tusaBas like a digit.
    if (tus == QStringLiteral("SİL"))
        m_sEdit1->setText(SayiTuslari::sil(m_sEdit1->text()));
    else
        m_sEdit1->setText(SayiTuslari::tusaBas(m_sEdit1->text(), tus, m_kural.kural));
}

void TFormTUTARGIR::metinDegisti(const QString &metin)
{
    // yaz may be left empty by the caller, and calling an empty std::function would throw.
    if (m_kural.canliKopya && m_islem.yaz)
        m_islem.yaz(metin);
}

void TFormTUTARGIR::TAMAMClick()
{
    const QString metin = m_sEdit1->text();
    if (metin.isEmpty()) {
        Mesaj::uyari(QStringLiteral("Değer Boş Gönderemezsiniz. Lütfen Değer giriniz."), this);
        return;
    }
    // The caller is usable again before it acts on the text, so what it
    // shows (a message, a lookup) is in a window that answers.
    m_kilit.birak();
    // Without a teslim callback the text counts as accepted.
    bool kabul = true;
    if (m_islem.teslim) {
        // Teslim hands over the text as teslimMetni returns it, Yok calls nothing, and another
        // kind gets the text as keyed. A failed command counts as a refusal, the same as teslim
        // returning false.
        const QString teslim = m_kural.kapanis == TutarGirKurali::Kapanis::Teslim ? TutarGir::teslimMetni(metin) : metin;
        if (m_kural.kapanis != TutarGirKurali::Kapanis::Yok
            && !Komut::calistir(this, [&] { kabul = m_islem.teslim(teslim); }))
            kabul = false;
    }
    if (!kabul) {
        m_kilit.kilitle(m_cagiran, this);
        return;
    }
    // Set before close(), because closeEvent runs inside that call and reads it.
    m_tamamlandi = true;
    close();
}

void TFormTUTARGIR::VAZGECClick()
{
    close();
}

void TFormTUTARGIR::closeEvent(QCloseEvent *event)
{
    // A widget can get more than one close event; the flag makes the undo and the signal happen
    // once.
    if (!m_kapandi) {
        m_kapandi = true;
        // "VAZGEÇ" (or any close but "TAMAM") keeps nothing of what was keyed.
        if (!m_tamamlandi && m_islem.geriAl)
            m_islem.geriAl();
        m_kilit.birak();
        emit kapandi();
    }
    event->accept();
}
