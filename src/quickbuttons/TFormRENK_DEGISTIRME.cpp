/*
 * Builds the colour editor and the functions that open it for each kind of target. The opener
 * hands in one callback that shows a colour on the target and one that stores its text, so the
 * editor itself knows neither the target nor the store. A change in the picker runs through
 * ColorBox1Change to the sample strip and the preview. Closing passes through closeEvent, where
 * m_kaydedildi decides whether the starting colour goes back on the target.
 */
#include "quickbuttons/TFormRENK_DEGISTIRME.h"

#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "quickbuttons/HizliButonModeli.h"
#include "quickbuttons/RenkKaydi.h"
#include "quickbuttons/RenkMetni.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Either callback may be empty: without a preview only the sample strip changes, and without a
// store function a save ends in the warning. The editor deletes itself on closing, so a pointer to
// it must not be used after that.
TFormRENK_DEGISTIRME::TFormRENK_DEGISTIRME(QWidget *acan, Mod mod, const QString &numara, Onizleme onizleme,
                                           Kaydet kaydet, int ekranGenisligi)
    : QWidget(acan, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_mod(mod)
    , m_onizleme(std::move(onizleme))
    , m_kaydet(std::move(kaydet))
{
    setObjectName(QStringLiteral("FormRENK_DEGISTIRME"));
    setWindowTitle(QStringLiteral("ÜRÜN BUTON RENK DEĞİŞTİRME"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);

    auto *yerlesim = new QVBoxLayout(this);
    ColorBox1 = new QColorDialog(Qt::black, this);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    // As a plain widget without its own buttons the dialog sits inside the layout; a native dialog
    // could not be embedded this way.
    ColorBox1->setWindowFlags(Qt::Widget);
    ColorBox1->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    yerlesim->addWidget(ColorBox1);
    // The picked colour large enough to judge, even where the target is
    // hidden behind the editor.
    m_ornek = new QWidget(this);
    m_ornek->setObjectName(QStringLiteral("renkOrnegi"));
    m_ornek->setMinimumHeight(32);
    // The strip paints its palette's window colour only with this set; ornegiBoya() depends on it.
    m_ornek->setAutoFillBackground(true);
    yerlesim->addWidget(m_ornek);
    auto *tuslar = new QHBoxLayout;
    auto *kaydetTusu = new QPushButton(QStringLiteral("KAYDET"), this);
    kaydetTusu->setObjectName(QStringLiteral("BitBtn1"));
    kaydetTusu->setFont(Pencere::arial(16, true));
    kaydetTusu->setMinimumHeight(40);
    tuslar->addWidget(kaydetTusu, 2);
    auto *kapatTusu = new QPushButton(QStringLiteral("KAPAT"), this);
    kapatTusu->setObjectName(QStringLiteral("BitBtn2"));
    kapatTusu->setFont(Pencere::arial(16, true));
    kapatTusu->setMinimumHeight(40);
    tuslar->addWidget(kapatTusu, 1);
    yerlesim->addLayout(tuslar);
    auto *not_ = new QLabel(QStringLiteral("NOT: KAYDETMEYİ UNUTMAYIN. AKSİ HATIRLAMAYACAKTIR."), this);
    not_->setObjectName(QStringLiteral("sLabel1"));
    yerlesim->addWidget(not_);

    // The names stand in the order of Mod, because the index is compared with the mode's number.
    // For mdiFormdangeldi, which is 1, the second box is the checked one. A change of order in one
    // place must be made in the other.
    const char *bayraklar[] = {"hizlibutodangeldi", "mdiFormdangeldi", "fiyatlasat"};
    for (int i = 0; i < 3; ++i) {
        auto *k = new QCheckBox(this);
        k->setObjectName(QLatin1String(bayraklar[i]));
        k->setChecked(i == int(mod));
        k->hide();
    }
    auto *no = new QLabel(numara, this);
    // Dashboard tiles share the object name hizlibutonNo with the quick-sale buttons; only the
    // slots have a name of their own.
    no->setObjectName(mod == Mod::fiyatlasat ? QStringLiteral("fiyatlasatNo") : QStringLiteral("hizlibutonNo"));
    no->hide();

    connect(ColorBox1, &QColorDialog::currentColorChanged, this, &TFormRENK_DEGISTIRME::ColorBox1Change);
    connect(kaydetTusu, &QPushButton::clicked, this, &TFormRENK_DEGISTIRME::BitBtn1Click);
    connect(kapatTusu, &QPushButton::clicked, this, &QWidget::close);
    // The embedded picker would hide itself on Escape and leave an empty
    // editor behind: Escape leaves the editor instead.
    installEventFilter(this);
    ColorBox1->installEventFilter(this);
    // Key events go to the focused widget first, which is usually a field deep inside the picker,
    // so every descendant is watched. The loop finds only children that exist by now and must stay
    // after the picker is set up.
    for (QWidget *w : ColorBox1->findChildren<QWidget *>())
        w->installEventFilter(this);
    // Gives the editor a valid start and a painted strip even if the opener names no colour.
    baslangicRengiVer(Qt::black);

    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    adjustSize();
    if (ekranGenisligi > 0 && ekranGenisligi < 1335)
        Pencere::olcekle(this, ekranGenisligi / 1335.0);
}

// Sets both the colour the picker shows and the one closeEvent() compares with and restores. An
// invalid colour, the openers' default, becomes black.
void TFormRENK_DEGISTIRME::baslangicRengiVer(const QColor &renk)
{
    m_baslangic = renk.isValid() ? renk : QColor(Qt::black);
    // Setting the start is no pick: the target is not repainted.
    const QSignalBlocker sessiz(ColorBox1);
    ColorBox1->setCurrentColor(m_baslangic);
    // The blocked signal also keeps ColorBox1Change() from running, so the strip has to be painted
    // here.
    ornegiBoya(m_baslangic);
}

void TFormRENK_DEGISTIRME::ornegiBoya(const QColor &renk)
{
    QPalette p = m_ornek->palette();
    p.setColor(QPalette::Window, renk);
    m_ornek->setPalette(p);
}

void TFormRENK_DEGISTIRME::ColorBox1Change(const QColor &renk)
{
    ornegiBoya(renk);
    if (m_onizleme)
        m_onizleme(renk);
}

// Returning true ends the key press here, so the picker does not see Escape. close() takes the
// same path as KAPAT, which includes giving the target its colour back.
bool TFormRENK_DEGISTIRME::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(olay)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(nesne, olay);
}

// Sends the starting colour back only if the picker has moved away from it: opened on red and left
// on blue, the target gets red again; left on red, there is nothing to undo.
void TFormRENK_DEGISTIRME::closeEvent(QCloseEvent *olay)
{
    // Left without saving: the target shows what is stored again.
    if (!m_kaydedildi && m_onizleme && ColorBox1->currentColor() != m_baslangic)
        m_onizleme(m_baslangic);
    QWidget::closeEvent(olay);
}

void TFormRENK_DEGISTIRME::BitBtn1Click()
{
    const QString metin = RenkMetni::yaz(ColorBox1->currentColor());
    // Two outcomes are kept apart: calistir() returning false means the write failed, while
    // yazildi staying false after a completed run means there was nothing to store the colour in.
    bool yazildi = false;
    // Success is told only once the colour is stored; on an error the
    // editor stays open with the colour still picked.
    if (!Komut::calistir(this, [&] { yazildi = m_kaydet && m_kaydet(metin); }))
        return;
    // The editor stays open after this warning and m_kaydedildi stays false, so a later close
    // still restores the target.
    if (!yazildi) {
        Mesaj::uyari(KaydedilmediMesaji, this);
        return;
    }
    // Must be set before close(), or closeEvent() would paint the old colour over the one just
    // stored.
    m_kaydedildi = true;
    Mesaj::bilgi(m_mod == Mod::fiyatlasat ? SlotKaydedildiMesaji : KaydedildiMesaji, this);
    close();
}

namespace RenkDuzenleyici {

namespace {
TFormRENK_DEGISTIRME *goster(TFormRENK_DEGISTIRME *p, const QColor &simdiki)
{
    p->baslangicRengiVer(simdiki);
    p->show();
    return p;
}
} // namespace

TFormRENK_DEGISTIRME *hizliButonIcinAc(QWidget *satisPenceresi, Baglanti &is, int n,
                                       TFormRENK_DEGISTIRME::Onizleme onizleme, const QColor &simdiki)
{
    // The store callback lives as long as the editor, well past this call, so it holds a pointer
    // to the connection, which must outlive the editor.
    Baglanti *b = &is;
    return goster(new TFormRENK_DEGISTIRME(
                      satisPenceresi, TFormRENK_DEGISTIRME::Mod::hizlibutodangeldi, QString::number(n),
                      std::move(onizleme), [b, n](const QString &t) { return RenkKaydi::hizliButonRengiYaz(*b, n, t); }),
                  simdiki);
}

// For a number without a tile the editor still opens and saves; the check inside the preview only
// keeps the colour from being shown.
TFormRENK_DEGISTIRME *karoIcinAc(QWidget *pano, Baglanti &yerel, int n, TFormRENK_DEGISTIRME::Onizleme onizleme,
                                 const QColor &simdiki)
{
    Baglanti *b = &yerel;
    // Only the tiles that exist are previewed; the store takes every column.
    auto goruntu = [n, onizleme = std::move(onizleme)](const QColor &c) {
        if (RenkKaydi::karoVar(n) && onizleme)
            onizleme(c);
    };
    return goster(new TFormRENK_DEGISTIRME(pano, TFormRENK_DEGISTIRME::Mod::mdiFormdangeldi, QString::number(n),
                                           goruntu,
                                           [b, n](const QString &t) { return RenkKaydi::karoRengiYaz(*b, n, t); }),
                  simdiki);
}

// The slot's colour is stored without a connection, by slot number alone. As with the tiles, the
// slot is checked at each preview, not at opening.
TFormRENK_DEGISTIRME *serbestSatisIcinAc(QWidget *serbestSatisPenceresi, int slot,
                                         TFormRENK_DEGISTIRME::Onizleme onizleme, const QColor &simdiki)
{
    auto goruntu = [slot, onizleme = std::move(onizleme)](const QColor &c) {
        if (RenkKaydi::slotVar(slot) && onizleme)
            onizleme(c);
    };
    auto *p = new TFormRENK_DEGISTIRME(serbestSatisPenceresi, TFormRENK_DEGISTIRME::Mod::fiyatlasat,
                                       QString::number(slot), goruntu,
                                       [slot](const QString &t) { return RenkKaydi::slotRengiYaz(slot, t); });
    p->baslangicRengiVer(simdiki);
    p->show();
    // This must follow show(), because showEvent() centres the editor and would undo an earlier
    // move. With the sales window at x = 100 the editor lands at x = 127, level with its top.
    if (serbestSatisPenceresi)
        p->move(serbestSatisPenceresi->x() + 27, p->y());
    return p;
}

} // namespace RenkDuzenleyici

// Centres the editor on its screen at each show; an opener that wants another place has to move it
// afterwards.
void TFormRENK_DEGISTIRME::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}
