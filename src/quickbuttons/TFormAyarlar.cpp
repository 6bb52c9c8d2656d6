/*
 * Builds the settings window with its two tabs and carries what is set there to the store and then
 * to the open sales window. The constructor loads the stored page names, but both pickers start on
 * black, so m_renksecti records whether a strip colour was really chosen. Each save handler writes
 * first, and touches the button grid only when the write succeeded. The grid is held through a
 * QPointer, so a save still works after the grid is gone.
 */
#include "quickbuttons/TFormAyarlar.h"

#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/AlanSiniri.h"
#include "quickbuttons/HizliButonDolgusu.h"
#include "quickbuttons/HizliButonIzgarasi.h"
#include "quickbuttons/HizliButonModeli.h"
#include "quickbuttons/RenkMetni.h"

#include <QApplication>
#include <QColorDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The plain widget flag embeds the dialog in the tab instead of opening it as its own window. This
// needs Qt's own dialog, because a native one cannot be laid out inside a parent. Without the
// dialog's buttons, the tab's own key is what stores the colour.
QColorDialog *secici(QWidget *ebeveyn, const char *ad)
{
    auto *c = new QColorDialog(Qt::black, ebeveyn);
    c->setObjectName(QLatin1String(ad));
    c->setWindowFlags(Qt::Widget);
    c->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    return c;
}

QPushButton *kaydetTusu(QWidget *ebeveyn, const char *ad)
{
    auto *t = new QPushButton(QStringLiteral("KAYDET"), ebeveyn);
    t->setObjectName(QLatin1String(ad));
    t->setFont(Pencere::arial(16));
    t->setMinimumHeight(40);
    return t;
}

QLabel *baslik(QWidget *ebeveyn, const char *ad, const QString &metin)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setObjectName(QLatin1String(ad));
    l->setFont(Pencere::arial(14));
    return l;
}

} // namespace

// The window deletes itself when closed, so it must be created with new, and pointers to it end
// with the close. The connection is kept as a reference and must outlive the window.
TFormAyarlar::TFormAyarlar(QWidget *satisPenceresi, Baglanti &yerel, HizliButonIzgarasi *izgara, int ekranGenisligi)
    : QWidget(satisPenceresi, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_yerel(yerel)
    , m_izgara(izgara)
{
    setObjectName(QStringLiteral("FormAyarlar"));
    setWindowTitle(QStringLiteral("GENEL AYARLAR"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // A non-empty text in this application property counts as an active skin; a property that was
    // not set reads as empty.
    const bool tema = !qApp->property("veldTema").toString().isEmpty();

    auto *yerlesim = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    ust->addStretch();
    auto *kapat = new QToolButton(this);
    kapat->setObjectName(QStringLiteral("BitBtn34"));
    kapat->setText(QStringLiteral("✕"));
    kapat->setFont(Pencere::arial(18));
    ust->addWidget(kapat);
    yerlesim->addLayout(ust);
    sPageControl1 = new QTabWidget(this);
    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    yerlesim->addWidget(sPageControl1);

    auto *sayfa1 = new QWidget;
    sayfa1->setObjectName(QStringLiteral("sTabSheet1"));
    auto *y1 = new QVBoxLayout(sayfa1);
    auto *l2 = baslik(sayfa1, "sLabel2", QStringLiteral("TOPLU HIZLI BUTON (PULU) TUŞLARI"));
    auto *l3 = baslik(sayfa1, "sLabel3", QStringLiteral("RENK AYARLAMA"));
    HexaColorPicker77 = secici(sayfa1, "HexaColorPicker77");
    auto *bitBtn3 = kaydetTusu(sayfa1, "BitBtn3");
    y1->addWidget(l2);
    y1->addWidget(l3);
    y1->addWidget(HexaColorPicker77);
    y1->addWidget(bitBtn3);
    y1->addStretch();
    sPageControl1->addTab(sayfa1, QStringLiteral("    HIZLI TUŞLARI   "));

    auto *sayfa2 = new QWidget;
    sayfa2->setObjectName(QStringLiteral("sTabSheet2"));
    auto *y2 = new QGridLayout(sayfa2);
    y2->addWidget(baslik(sayfa2, "sLabelFX2", QStringLiteral("PLU BAŞLIK TUŞ İSİMLERİ")), 0, 0, 1, 2);
    auto *fx3 = baslik(sayfa2, "sLabelFX3", QStringLiteral("PLU BAŞLIK RENGİ"));
    y2->addWidget(fx3, 0, 2);
    for (int k = 1; k <= 14; ++k) {
        auto *e = new QLineEdit(sayfa2);
        e->setObjectName(QStringLiteral("sEdit%1").arg(k));
        AlanSiniri::koy(e, 255);
        e->setFont(Pencere::arial(14, false));
        // The field of page k sits at index k - 1. sEdit(), the loading of the names and the save
        // all rely on this order, not on the place in the grid.
        m_adlar.append(e);
    }
    // Left column: pages 1 … 6 and 11; right column: 7 … 10 and 12 … 14.
    const int sol[7] = {1, 2, 3, 4, 5, 6, 11};
    const int sag[7] = {7, 8, 9, 10, 12, 13, 14};
    // The last round, i = 6, puts field 11 in the left column and field 14 in the right one, both
    // in grid row 7.
    for (int i = 0; i < 7; ++i) {
        y2->addWidget(m_adlar.at(sol[i] - 1), i + 1, 0);
        y2->addWidget(m_adlar.at(sag[i] - 1), i + 1, 1);
    }
    // Tab follows the page numbers, not the columns: from field 6 it goes to 7 at the top right,
    // not to 11 below it.
    for (int k = 1; k < 14; ++k)
        setTabOrder(m_adlar.at(k - 1), m_adlar.at(k));
    HexaColorPicker1 = secici(sayfa2, "HexaColorPicker1");
    y2->addWidget(HexaColorPicker1, 1, 2, 8, 1);
    auto *bitBtn2 = kaydetTusu(sayfa2, "BitBtn2");
    y2->addWidget(bitBtn2, 9, 0, 1, 3);
    sPageControl1->addTab(sayfa2, QStringLiteral("     PLU TUŞLARI   "));

    // Under a skin the colours are the skin's: only the names are offered.
    for (QWidget *w : std::initializer_list<QWidget *>{HexaColorPicker77, l3, l2, bitBtn3, HexaColorPicker1, fx3})
        w->setVisible(!tema);

    // A page without a stored name gets an empty field.
    const HizliButonDolgusu::SayfaBasliklari b = HizliButonDolgusu::sayfaBasliklariniOku(yerel);
    for (int k = 0; k < 14; ++k)
        m_adlar.at(k)->setText(b.adlar.value(k));

    // The picker does not show the stored strip colour, so a save of names alone must be told
    // apart from a pick. The flag is not lowered after a save, so later saves in this window write
    // the colour again.
    connect(HexaColorPicker1, &QColorDialog::currentColorChanged, this, [this] { m_renksecti = true; });
    connect(bitBtn2, &QPushButton::clicked, this, &TFormAyarlar::BitBtn2Click);
    connect(bitBtn3, &QPushButton::clicked, this, &TFormAyarlar::BitBtn3Click);
    connect(kapat, &QToolButton::clicked, this, &QWidget::close);

    // A width of zero or less means the caller gave none, and the primary screen's is used.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    adjustSize();
    // Only narrower screens shrink the window: at 1024 the factor is 1024 / 1335, about 0.77,
    // while at 1335 or more the size from adjustSize() stays.
    if (ekranGenisligi > 0 && ekranGenisligi < 1335)
        Pencere::olcekle(this, ekranGenisligi / 1335.0);
}

void TFormAyarlar::BitBtn2Click()
{
    QStringList adlar;
    for (QLineEdit *e : std::as_const(m_adlar))
        adlar.append(e->text());
    const QColor renk = HexaColorPicker1->currentColor();
    // With no pick the optional stays empty, so the write is told that there is no colour rather
    // than being given the picker's black.
    std::optional<QString> renkMetni;
    if (m_renksecti)
        renkMetni = RenkMetni::yaz(renk);
    // On failure nothing on the sales window changes, so it does not show names that were not
    // stored.
    if (!Komut::calistir(this, [&] { HizliButonDolgusu::sayfaAdlariniYaz(m_yerel, adlar, renkMetni); }))
        return;
    if (m_izgara) {
        // The list has 14 names and at() does not accept an index past its end, so SayfaSayisi
        // must not exceed 14.
        for (int k = 1; k <= HizliButonModeli::SayfaSayisi; ++k)
            m_izgara->sekmeDugmesi(k)->setText(adlar.at(k - 1));
        if (m_renksecti) {
            for (int k = 1; k <= HizliButonModeli::SayfaSayisi; ++k)
                HizliButonIzgarasi::paneliBoya(m_izgara->sekmePaneli(k), renk);
            HizliButonIzgarasi::paneliBoya(m_izgara->okPaneliA(), renk);
            HizliButonIzgarasi::paneliBoya(m_izgara->okPaneliB(), renk);
        }
    }
    Mesaj::bilgi(KaydedildiMesaji, this);
}

// Stores one colour for all quick-sale buttons, then paints their panels from IlkNo to SonNo, both
// included. A failed write leaves the panels as they were.
void TFormAyarlar::BitBtn3Click()
{
    const QColor renk = HexaColorPicker77->currentColor();
    if (!Komut::calistir(this, [&] { HizliButonDolgusu::ortakButonRenginiYaz(m_yerel, RenkMetni::yaz(renk)); }))
        return;
    if (m_izgara)
        for (int n = HizliButonModeli::IlkNo; n <= HizliButonModeli::SonNo; ++n)
            HizliButonIzgarasi::paneliBoya(m_izgara->buton(n).panel, renk);
}

// The signal goes out while the window still exists; the deletion asked for by WA_DeleteOnClose
// comes after this event.
void TFormAyarlar::closeEvent(QCloseEvent *olay)
{
    emit kapandi();
    QWidget::closeEvent(olay);
}

// Centres the window each time it is shown, once its size is settled. On a 1920 by 1080 screen at
// the origin, an 800 by 600 window moves to (959 - 399, 539 - 299) = (560, 240).
void TFormAyarlar::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}
