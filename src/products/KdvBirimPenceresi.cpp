/*
 * Builds the window by hand, one text field per slot, and fills the fields from the stored row as
 * the constructor's last step. "KAYDET" collects the fields and hands them to KdvBirimSatiri;
 * "ÇIKIŞ" and Escape both call close(), and the close event emits kapandi() for the opener.
 * Loading and saving run inside Komut::calistir, whose result decides whether the success message
 * appears. A field's position in alanlar is its slot number less one, and loading, saving and the
 * tab order all rely on that.
 */
#include "products/KdvBirimPenceresi.h"

#include "platform/store/VeriModulu.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Komut.h"
#include "platform/ui/AlanSiniri.h"
#include "quickbuttons/TiklanirEtiket.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace {

constexpr int Genislik = 340;
constexpr int Satir = 36;

// Makes a coloured panel with a clickable label over its whole area, so a click anywhere on the
// panel reaches the label. The label is returned and the panel comes back through `panel`; Qt's
// parent chain (window, panel, label) owns both.
TiklanirEtiket *kutucuk(QWidget *pencere, const char *panelAdi, const char *etiketAdi, const QRect &alan,
                        const QString &metin, const QColor &renk, QFrame *&panel)
{
    panel = new QFrame(pencere);
    panel->setObjectName(QLatin1String(panelAdi));
    panel->setGeometry(alan);
    // A child widget does not fill its background by default; without this the Window colour set
    // below would not show.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, renk);
    p.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(p);
    auto *etiket = new TiklanirEtiket(metin, panel);
    etiket->setObjectName(QLatin1String(etiketAdi));
    etiket->setGeometry(0, 0, alan.width(), alan.height());
    etiket->setAlignment(Qt::AlignCenter);
    etiket->setCursor(Qt::PointingHandCursor);
    QFont f = etiket->font();
    f.setBold(true);
    f.setPixelSize(18);
    etiket->setFont(f);
    return etiket;
}

} // namespace

KdvBirimPenceresi::KdvBirimPenceresi(QWidget *sahibi, VeriModulu &veri, KdvBirimSatiri::Tur tur, const QString &ad,
                                     const QList<int> &sekmeSirasi)
    : QWidget(sahibi, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_satir(veri.baglanti, tur)
{
    // The window deletes itself once closed, so it has to be created with new, and a pointer to it
    // must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(ad);
    const int ustBosluk = 52;
    // With twelve slots: 52 + 12 * 36 + 76 = 560 pixels high.
    resize(Genislik, ustBosluk + KdvBirimSatiri::SlotSayisi * Satir + 76);

    sLabelFX5 = new QLabel(ad + QStringLiteral(" Ekle ve Düzenle"), this);
    sLabelFX5->setObjectName(QStringLiteral("sLabelFX5"));
    sLabelFX5->setGeometry(10, 8, Genislik - 20, 36);
    sLabelFX5->setAlignment(Qt::AlignCenter);
    QFont f = sLabelFX5->font();
    f.setBold(true);
    f.setPixelSize(20);
    sLabelFX5->setFont(f);

    for (int n = 1; n <= KdvBirimSatiri::SlotSayisi; ++n) {
        const int y = ustBosluk + (n - 1) * Satir;
        auto *etiket = new QLabel(QStringLiteral("%1 - %2 :").arg(ad).arg(n), this);
        etiket->setGeometry(10, y + 4, 110, 24);
        etiket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *alan = new QLineEdit(this);
        alan->setObjectName(QStringLiteral("Edit%1").arg(n));
        alan->setGeometry(126, y, Genislik - 136, 30);
        AlanSiniri::koy(alan, KdvBirimSatiri::EnUzunDeger);
        alanlar.append(alan);
    }
    // Slot numbers count from 1 and list positions from 0, hence the "- 1": the order 1, 3, 2
    // links Edit1 to Edit3 and Edit3 to Edit2. The numbers must lie within 1 … SlotSayisi, since
    // at() does not accept a position outside the list.
    for (int i = 0; i + 1 < sekmeSirasi.size(); ++i)
        setTabOrder(alanlar.at(sekmeSirasi.at(i) - 1), alanlar.at(sekmeSirasi.at(i + 1) - 1));
    // The first slot of the tab order gets the focus; an empty order falls back to slot 1.
    alanlar.at(sekmeSirasi.value(0, 1) - 1)->setFocus();

    // 52 + 432 + 10 = 494, so the 56 pixel high buttons end at 550, ten above the lower edge.
    const int altY = ustBosluk + KdvBirimSatiri::SlotSayisi * Satir + 10;
    Label15 = kutucuk(this, "sPanel13", "Label15", QRect(10, altY, 155, 56), QStringLiteral("KAYDET"),
                      QColor(0x2e, 0x7d, 0x32), sPanel13);
    Label14 = kutucuk(this, "sPanel12", "Label14", QRect(Genislik - 165, altY, 155, 56), QStringLiteral("ÇIKIŞ"),
                      QColor(0xc6, 0x28, 0x28), sPanel12);
    connect(Label15, &TiklanirEtiket::tiklandi, this, &KdvBirimPenceresi::Label15Click);
    connect(Label14, &TiklanirEtiket::tiklandi, this, &KdvBirimPenceresi::Label14Click);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    // Has to come after the loop that makes the fields. A missing row leaves all of them empty.
    Komut::calistir(this, [this] {
        const std::optional<QStringList> degerler = m_satir.oku();
        for (int i = 0; i < alanlar.size(); ++i)
            alanlar.at(i)->setText(degerler ? degerler->value(i) : QString());
    });
}

KdvBirimPenceresi::~KdvBirimPenceresi() = default;

void KdvBirimPenceresi::kapaninca(std::function<void()> is)
{
    // An empty function is not connected, because calling it would throw. Connections add up:
    // after two calls both functions run.
    if (is)
        connect(this, &KdvBirimPenceresi::kapandi, this, [is = std::move(is)] { is(); });
}

void KdvBirimPenceresi::Label15Click()
{
    // Empty fields are collected too, since leaving one out would move the later texts into the
    // wrong slots. The window stays open after saving.
    QStringList degerler;
    for (QLineEdit *alan : std::as_const(alanlar))
        degerler << alan->text();
    if (Komut::calistir(this, [&] { m_satir.yaz(degerler); }))
        Mesaj::bilgi(QStringLiteral("İşleminiz başarılı bir şekilde kaydedilmiştir."), this);
}

void KdvBirimPenceresi::Label14Click()
{
    close();
}

void KdvBirimPenceresi::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The object still exists here; the deletion asked for by WA_DeleteOnClose follows the close
    // event, so receivers can still reach the window.
    emit kapandi();
}
