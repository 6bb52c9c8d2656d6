#include "quickbuttons/TFormRENK_DEGISTIRME.h"

#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "quickbuttons/HizliButonModeli.h"
#include "quickbuttons/RenkKaydi.h"
#include "quickbuttons/RenkMetni.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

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
    ColorBox1->setWindowFlags(Qt::Widget);
    ColorBox1->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    yerlesim->addWidget(ColorBox1);
    auto *kaydetTusu = new QPushButton(QStringLiteral("KAYDET"), this);
    kaydetTusu->setObjectName(QStringLiteral("BitBtn1"));
    kaydetTusu->setFont(Pencere::arial(16));
    kaydetTusu->setMinimumHeight(40);
    yerlesim->addWidget(kaydetTusu);
    auto *not_ = new QLabel(QStringLiteral("NOT: KAYDETMEYİ UNUTMAYIN. AKSİ HATIRLAMAYACAKTIR."), this);
    not_->setObjectName(QStringLiteral("sLabel1"));
    yerlesim->addWidget(not_);

    const char *bayraklar[] = {"hizlibutodangeldi", "mdiFormdangeldi", "fiyatlasat"};
    for (int i = 0; i < 3; ++i) {
        auto *k = new QCheckBox(this);
        k->setObjectName(QLatin1String(bayraklar[i]));
        k->setChecked(i == int(mod));
        k->hide();
    }
    auto *no = new QLabel(numara, this);
    no->setObjectName(mod == Mod::fiyatlasat ? QStringLiteral("fiyatlasatNo") : QStringLiteral("hizlibutonNo"));
    no->hide();

    connect(ColorBox1, &QColorDialog::currentColorChanged, this, &TFormRENK_DEGISTIRME::ColorBox1Change);
    connect(kaydetTusu, &QPushButton::clicked, this, &TFormRENK_DEGISTIRME::BitBtn1Click);

    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    adjustSize();
    if (ekranGenisligi > 0 && ekranGenisligi < 1335)
        Pencere::olcekle(this, ekranGenisligi / 1335.0);
}

void TFormRENK_DEGISTIRME::ColorBox1Change(const QColor &renk)
{
    if (m_onizleme)
        m_onizleme(renk);
}

void TFormRENK_DEGISTIRME::BitBtn1Click()
{
    const QString metin = RenkMetni::yaz(ColorBox1->currentColor());
    bool yazildi = false;
    // Success is told only once the colour is stored; on an error the
    // editor stays open with the colour still picked.
    if (!Komut::calistir(this, [&] { yazildi = m_kaydet && m_kaydet(metin); }))
        return;
    if (!yazildi) {
        Mesaj::uyari(KaydedilmediMesaji, this);
        return;
    }
    Mesaj::bilgi(m_mod == Mod::fiyatlasat ? SlotKaydedildiMesaji : KaydedildiMesaji, this);
    close();
}

namespace RenkDuzenleyici {

namespace {
TFormRENK_DEGISTIRME *goster(TFormRENK_DEGISTIRME *p)
{
    p->show();
    return p;
}
} // namespace

TFormRENK_DEGISTIRME *hizliButonIcinAc(QWidget *satisPenceresi, Baglanti &is, int n,
                                       TFormRENK_DEGISTIRME::Onizleme onizleme)
{
    Baglanti *b = &is;
    return goster(new TFormRENK_DEGISTIRME(
        satisPenceresi, TFormRENK_DEGISTIRME::Mod::hizlibutodangeldi, QString::number(n), std::move(onizleme),
        [b, n](const QString &t) { return RenkKaydi::hizliButonRengiYaz(*b, n, t); }));
}

TFormRENK_DEGISTIRME *karoIcinAc(QWidget *pano, Baglanti &yerel, int n, TFormRENK_DEGISTIRME::Onizleme onizleme)
{
    Baglanti *b = &yerel;
    // Only the tiles that exist are previewed; the store takes every column.
    auto goruntu = [n, onizleme = std::move(onizleme)](const QColor &c) {
        if (RenkKaydi::karoVar(n) && onizleme)
            onizleme(c);
    };
    return goster(new TFormRENK_DEGISTIRME(pano, TFormRENK_DEGISTIRME::Mod::mdiFormdangeldi, QString::number(n),
                                           goruntu,
                                           [b, n](const QString &t) { return RenkKaydi::karoRengiYaz(*b, n, t); }));
}

TFormRENK_DEGISTIRME *serbestSatisIcinAc(QWidget *serbestSatisPenceresi, int slot,
                                         TFormRENK_DEGISTIRME::Onizleme onizleme)
{
    auto goruntu = [slot, onizleme = std::move(onizleme)](const QColor &c) {
        if (RenkKaydi::slotVar(slot) && onizleme)
            onizleme(c);
    };
    auto *p = new TFormRENK_DEGISTIRME(serbestSatisPenceresi, TFormRENK_DEGISTIRME::Mod::fiyatlasat,
                                       QString::number(slot), goruntu,
                                       [slot](const QString &t) { return RenkKaydi::slotRengiYaz(slot, t); });
    p->show();
    if (serbestSatisPenceresi)
        p->move(serbestSatisPenceresi->x() + 27, p->y());
    return p;
}

} // namespace RenkDuzenleyici

void TFormRENK_DEGISTIRME::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}
