#include "sales/TFormDialog.h"

#include "platform/ui/Pencere.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

QFont kalinArial()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

QLabel *etiket(QWidget *ebeveyn, const char *ad, const QString &metin, int x, int y)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setObjectName(QLatin1String(ad));
    l->setFont(kalinArial());
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton *dugme(QWidget *ebeveyn, const char *ad, const QString &metin, const QRect &alan)
{
    auto *b = new QPushButton(metin, ebeveyn);
    b->setObjectName(QLatin1String(ad));
    b->setFont(kalinArial());
    b->setGeometry(alan);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

TFormDialog::TFormDialog(QWidget *satisPenceresi, int ekranGenisligi)
    // Not a child of the sales window: a child window would be disabled with it.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_satis(satisPenceresi)
{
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

    m_label1 = etiket(panel, "Label1", QStringLiteral("Müşteri Adı :"), 24, 24);
    m_label3 = etiket(panel, "Label3", QStringLiteral("Toplam Tutar :"), 24, 64);
    m_label4 = etiket(panel, "Label4", QStringLiteral("İndirim :"), 232, 64);
    etiket(panel, "Label7", QStringLiteral("Satış Notu"), 152, 89);
    m_not = new QLineEdit(panel);
    m_not->setObjectName(QStringLiteral("sEdit1"));
    m_not->setGeometry(24, 112, 321, 25);
    m_not->setFrame(false);
    auto *klavye = dugme(panel, "BitBtn18", QString(), QRect(343, 110, 37, 29));
    etiket(panel, "Label5", QStringLiteral("Yazdırmak ister misiniz?"), 112, 144);
    auto *evet = dugme(panel, "BitBtn3", QStringLiteral("EVET"), QRect(24, 168, 113, 57));
    auto *hayir = dugme(panel, "BitBtn1", QStringLiteral("HAYIR"), QRect(144, 167, 113, 58));
    auto *kapat = dugme(panel, "BitBtn2", QStringLiteral("KAPAT"), QRect(264, 167, 113, 58));
    setTabOrder(evet, kapat);
    setTabOrder(kapat, hayir);
    setTabOrder(hayir, klavye);
    setTabOrder(klavye, m_not);

    connect(evet, &QPushButton::clicked, this, &TFormDialog::BitBtn3Click);
    connect(hayir, &QPushButton::clicked, this, &TFormDialog::BitBtn1Click);
    connect(kapat, &QPushButton::clicked, this, &TFormDialog::BitBtn2Click);
    connect(klavye, &QPushButton::clicked, this, &TFormDialog::BitBtn18Click);
    if (m_satis)
        connect(m_satis, &QObject::destroyed, this, &QObject::deleteLater);

    FormCreate(ekranGenisligi);
}

TFormDialog::~TFormDialog()
{
    // However the question ends, the sales window must not stay locked.
    if (!m_kapandi)
        satisPenceresiniAc();
}

void TFormDialog::FormCreate(int ekranGenisligi)
{
    satisPenceresiniKilitle();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 1024.0);
    if (qApp->property("veldTema").toString().isEmpty()) {
        for (const char *ad : {"Panel1", "BitBtn3", "BitBtn2", "BitBtn1"}) {
            auto *w = findChild<QWidget *>(QLatin1String(ad));
            Pencere::yuvarlakBolge(w, 2, 2, w->width() - 2, w->height() - 2, 50, 50);
        }
    }
}

void TFormDialog::satisPenceresiniAc()
{
    if (m_satis)
        m_satis->setEnabled(true);
}

void TFormDialog::satisPenceresiniKilitle()
{
    if (m_satis)
        m_satis->setEnabled(false);
}

void TFormDialog::notuYaz()
{
    if (!m_satis)
        return;
    if (auto *edit4 = m_satis->findChild<QLineEdit *>(QStringLiteral("Edit4")))
        edit4->setText(m_not->text());
}

bool TFormDialog::cagir(const char *komut, bool onizleme, bool argumanli)
{
    if (!m_satis)
        return false;
    bool sonuc = false;
    const bool bulundu = argumanli ? QMetaObject::invokeMethod(m_satis, komut, Qt::DirectConnection,
                                                               Q_RETURN_ARG(bool, sonuc), Q_ARG(bool, onizleme))
                                   : QMetaObject::invokeMethod(m_satis, komut, Qt::DirectConnection,
                                                               Q_RETURN_ARG(bool, sonuc));
    return bulundu && sonuc;
}

void TFormDialog::BitBtn3Click()
{
    satisPenceresiniAc();
    // A receipt that did not print leaves the question open and the sale
    // unstored; the sales window stays locked under it, so that the cart
    // cannot change while this payment is still open.
    if (!cagir("SatisFisiYazdir", false, true)) {
        satisPenceresiniKilitle();
        return;
    }
    notuYaz();
    if (cagir("SatisTamamClick"))
        close();
    else
        satisPenceresiniKilitle();
}

void TFormDialog::BitBtn1Click()
{
    satisPenceresiniAc();
    notuYaz();
    if (cagir("SatisTamamClick"))
        close();
    else
        satisPenceresiniKilitle();
}

void TFormDialog::BitBtn2Click()
{
    satisPenceresiniAc();
    if (m_satis) {
        if (auto *barkod = m_satis->findChild<QWidget *>(QStringLiteral("seriNumarasi")))
            barkod->setFocus();
    }
    close();
}

void TFormDialog::BitBtn18Click()
{
    // The on-screen keyboard for the note belongs to the keyboard window;
    // until it is there the note is typed on the physical keyboard.
    m_not->setFocus();
}

void TFormDialog::closeEvent(QCloseEvent *olay)
{
    // The sales window is unlocked at once, not when the dialog is freed
    // later: a dialog opened next (the print question) locks it again.
    m_kapandi = true;
    satisPenceresiniAc();
    olay->accept();
}
