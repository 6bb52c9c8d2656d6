#include "sales/TFormDialog.h"

#include "platform/ui/Pencere.h"
#include "platform/ui/RakamGosterimi.h"
#include "sales/OdemeKurallari.h"
#include "sales/SatisOdemesi.h"
#include "sales/TFormKlavye.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

namespace {

// The captions take the size of their text.
QLabel *kendiBoyundaEtiket(QWidget *ebeveyn, const char *ad, const QString &metin, int x, int y)
{
    QLabel *l = Pencere::etiket(ebeveyn, QLatin1String(ad), metin, 16);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The payment's texts carry its figures, which may be long (a total of
// millions, a split in three parts, a customer's long name): each has a
// room of its own that ends where its neighbour begins, and a text too wide
// for it is drawn smaller, never cut nor run into the next one.
QLabel *odemeEtiketi(QWidget *ebeveyn, const char *ad, const QString &metin, const QRect &yer)
{
    auto *l = new RakamEtiketi(metin, ebeveyn);
    l->setObjectName(QLatin1String(ad));
    l->setFont(Pencere::arial(16));
    l->setGeometry(yer);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QPushButton *cevapTusu(QWidget *ebeveyn, const char *ad, const QString &metin, const QRect &yer)
{
    QPushButton *b = Pencere::dugme(ebeveyn, QLatin1String(ad), metin, yer, 16);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

TFormDialog::TFormDialog(QWidget *satisPenceresi, int ekranGenisligi)
    : QWidget(satisPenceresi, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The cart must not change while this payment is still open.
    setWindowModality(satisPenceresi ? Qt::WindowModal : Qt::ApplicationModal);
    setObjectName(QStringLiteral("FormDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(408, 255);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Highlight));
    setPalette(p);
    setAutoFillBackground(true);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 393, 241);
    panel->setAutoFillBackground(true);

    // Two lines for the payment (the customer above it), the total up to
    // the discount, the discount up to the right edge of the answers.
    m_label1 = odemeEtiketi(panel, "Label1", QStringLiteral("Müşteri Adı :"), QRect(24, 24, 353, 38));
    m_label3 = odemeEtiketi(panel, "Label3", QStringLiteral("Toplam Tutar :"), QRect(24, 64, 204, 22));
    m_label4 = odemeEtiketi(panel, "Label4", QStringLiteral("İndirim :"), QRect(232, 64, 145, 22));
    kendiBoyundaEtiket(panel, "Label7", QStringLiteral("Satış Notu"), 152, 89);
    m_not = new QLineEdit(panel);
    m_not->setObjectName(QStringLiteral("sEdit1"));
    m_not->setGeometry(24, 112, 321, 25);
    m_not->setFrame(false);
    // A type of its own, so the note grows with the question on a large screen.
    m_not->setFont(Pencere::arial(16, false));
    // The keyboard key shows the keyboard sign, as the sales window's do.
    auto *klavye = cevapTusu(panel, "BitBtn18", QStringLiteral("⌨"), QRect(343, 110, 37, 29));
    kendiBoyundaEtiket(panel, "Label5", QStringLiteral("Yazdırmak ister misiniz?"), 112, 144);
    auto *evet = cevapTusu(panel, "BitBtn3", QStringLiteral("EVET"), QRect(24, 168, 113, 57));
    auto *hayir = cevapTusu(panel, "BitBtn1", QStringLiteral("HAYIR"), QRect(144, 167, 113, 58));
    auto *kapat = cevapTusu(panel, "BitBtn2", QStringLiteral("KAPAT"), QRect(264, 167, 113, 58));
    setTabOrder(evet, kapat);
    setTabOrder(kapat, hayir);
    setTabOrder(hayir, klavye);
    setTabOrder(klavye, m_not);

    connect(evet, &QPushButton::clicked, this, &TFormDialog::BitBtn3Click);
    connect(hayir, &QPushButton::clicked, this, &TFormDialog::BitBtn1Click);
    connect(kapat, &QPushButton::clicked, this, &TFormDialog::BitBtn2Click);
    connect(klavye, &QPushButton::clicked, this, &TFormDialog::BitBtn18Click);

    FormCreate(ekranGenisligi);
}

TFormDialog::~TFormDialog() = default;

void TFormDialog::FormCreate(int ekranGenisligi)
{
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 1024.0);
    if (qApp->property("veldTema").toString().isEmpty()) {
        for (const char *ad : {"Panel1", "BitBtn3", "BitBtn2", "BitBtn1"}) {
            auto *w = findChild<QWidget *>(QLatin1String(ad));
            Pencere::yuvarlakBolge(w, 2, 2, w->width() - 2, w->height() - 2, 50, 50);
        }
    }
}

void TFormDialog::sor(const SatisOdemesi &odeme, const QString &toplam, const QString &indirim, bool modUc)
{
    m_label1->setText(OdemeKurallari::soruOdemeMetni(odeme.tur, odeme.musteriAdi, odeme.parcalar, modUc));
    m_label3->setText(QStringLiteral("Toplam Tutar : ") + toplam);
    m_label4->setText(QStringLiteral("İndirim : ") + indirim);
}

void TFormDialog::BitBtn3Click()
{
    emit cevaplandi(Cevap::Evet, m_not->text());
}

void TFormDialog::BitBtn1Click()
{
    emit cevaplandi(Cevap::Hayir, m_not->text());
}

void TFormDialog::BitBtn2Click()
{
    emit cevaplandi(Cevap::Kapat, m_not->text());
}

void TFormDialog::BitBtn18Click()
{
    // The keyboard is this question's modal child: the question takes no
    // answer while the note is being typed, and goes with the keyboard when
    // it closes. It starts from what the note holds, so a word begun on a
    // physical keyboard is carried on, not replaced.
    const QPointer<QLineEdit> not_ = m_not;
    const QString once = m_not->text();
    TFormKlavye *klavye = TFormKlavye::ac(this, QStringLiteral("DiyalogNot"), [not_](const QString &metin) {
        if (not_)
            not_->setText(metin);
    });
    klavye->sEdit1()->setText(once);
}
