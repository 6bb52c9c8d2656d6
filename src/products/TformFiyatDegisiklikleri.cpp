/*
 * Lets the user raise or lower product prices by a percentage, for the whole catalogue or one
 * group, and take the last such change back. The constructor builds the controls, then scales the
 * window and loads the groups. Both the change and the undo follow one path: check the input or
 * the stored record, ask, show the progress bar, let TopluFiyatDegistirici do the work on the
 * shared connection, hide the bar, then report. The undo link is enabled from what the store
 * holds, and it is checked again after each change or undo that completes.
 */
#include "products/TformFiyatDegisiklikleri.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Komut.h"
#include "products/OranAlani.h"
#include "products/TopluFiyatDegistirici.h"
#include "quickbuttons/TiklanirEtiket.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

namespace {

const QString Baslik = QStringLiteral("Fiyat Değişiklikleri");
const QString KapsamDegeri = QStringLiteral("SystemStartOptions2");
const QString OranDegeri = QStringLiteral("SystemStartOptions3");

// True only for Tamam; any other answer counts as a refusal, so callers simply return.
bool sor(const QString &metin, QWidget *pencere)
{
    return Mesaj::goster({metin, Baslik, Mesaj::Simge::Soru, Mesaj::Dugmeler::TamamIptal}, pencere)
           == Mesaj::Cevap::Tamam;
}

void bilgiVer(const QString &metin, QWidget *pencere)
{
    Mesaj::goster({metin, Baslik, Mesaj::Simge::Bilgi, Mesaj::Dugmeler::Tamam}, pencere);
}

// Shared by the change and the undo, so both questions read alike. A scope "Gıda" with a rate
// "12,5" gives "Kategori : Gıda,   Zam Oranı : %12,5".
QString soruMetni(const QString &kapsam, const QString &oran)
{
    return QStringLiteral("Kategori : ") + kapsam + QStringLiteral(",   Zam Oranı : %") + oran;
}

} // namespace

TformFiyatDegisiklikleri::TformFiyatDegisiklikleri(QWidget *sahibi, VeriModulu &veri, QSize ekran)
    : QWidget(sahibi, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
    , m_veri(veri)
{
    setObjectName(QStringLiteral("formFiyatDegisiklikleri"));
    // The window deletes itself on closing, so a pointer kept by an opener is invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(Baslik);
    resize(TasarimGenislik, Yukseklik);

    GroupBox1 = Pencere::kontrol<QGroupBox>(this, QStringLiteral("GroupBox1"), QRect(8, 6, 404, 78));
    GroupBox1->setTitle(QStringLiteral(" Değişiklik Yapılacak Gruplar"));
    tumKategoriler =
        Pencere::kontrol<QRadioButton>(GroupBox1, QStringLiteral("tumKategoriler"), QRect(12, 22, 150, 22));
    tumKategoriler->setText(QStringLiteral("Tüm Gruplar "));
    // Matches the disabled group list below. setChecked does not emit clicked, so the two states
    // have to be set to agree by hand.
    tumKategoriler->setChecked(true);
    sadeceBuKategori =
        Pencere::kontrol<QRadioButton>(GroupBox1, QStringLiteral("sadeceBuKategori"), QRect(12, 48, 130, 22));
    sadeceBuKategori->setText(QStringLiteral("Sadece Bu Grup "));
    ComboKategoriler =
        Pencere::kontrol<QComboBox>(GroupBox1, QStringLiteral("ComboKategoriler"), QRect(146, 46, 246, 26));
    ComboKategoriler->setEditable(false);
    ComboKategoriler->setEnabled(false);

    Label1 = Pencere::kontrol<QLabel>(this, QStringLiteral("Label1"), QRect(10, 94, 80, 26));
    Label1->setText(QStringLiteral("Zam Oranı : "));
    zamOrani = new OranAlani(this);
    zamOrani->setObjectName(QStringLiteral("zamOrani"));
    zamOrani->setGeometry(90, 94, 70, 26);
    zamOrani->setMetin(QStringLiteral("10"));
    degistir = Pencere::kontrol<QPushButton>(this, QStringLiteral("degistir"), QRect(170, 92, 140, 30));
    degistir->setText(QStringLiteral("Fiyatları Değiştir"));
    Button3 = Pencere::kontrol<QPushButton>(this, QStringLiteral("Button3"), QRect(316, 92, 96, 30));
    Button3->setText(QStringLiteral("Kapat"));
    Label2 = Pencere::kontrol<TiklanirEtiket>(this, QStringLiteral("Label2"), QRect(10, 128, 200, 20));
    Label2->setText(QStringLiteral("Son Değişikliği Geri Al"));
    Label2->setCursor(Qt::PointingHandCursor);
    QFont altiCizili = Label2->font();
    altiCizili.setUnderline(true);
    Label2->setFont(altiCizili);
    Label2->setAttribute(Qt::WA_Hover);
    Label2->installEventFilter(this);
    pBar = Pencere::kontrol<QProgressBar>(this, QStringLiteral("pBar"), QRect(8, 154, 404, 18));
    pBar->setValue(0);
    pBar->hide();

    connect(tumKategoriler, &QRadioButton::clicked, this, &TformFiyatDegisiklikleri::tumKategorilerClick);
    connect(sadeceBuKategori, &QRadioButton::clicked, this, &TformFiyatDegisiklikleri::sadeceBuKategoriClick);
    connect(degistir, &QPushButton::clicked, this, &TformFiyatDegisiklikleri::degistirClick);
    connect(Button3, &QPushButton::clicked, this, &TformFiyatDegisiklikleri::Button3Click);
    // Queued: the undo resizes the window and opens messages, which must not
    // happen inside the label's own release of the mouse, or the label takes
    // no click afterwards while it stays enabled for a change still standing.
    connect(Label2, &TiklanirEtiket::tiklandi, this, &TformFiyatDegisiklikleri::Label2Click, Qt::QueuedConnection);
    // Esc closes the window whichever control has the focus.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    // Must come after every control exists: the geometries above are design units, and the scaling
    // in FormCreate is applied to the finished window.
    FormCreate(ekran);
}

TformFiyatDegisiklikleri::~TformFiyatDegisiklikleri() = default;

void TformFiyatDegisiklikleri::FormCreate(QSize ekran)
{
    if (!ekran.isValid() || ekran.isEmpty())
        ekran = QGuiApplication::primaryScreen()->geometry().size();
    // The scale follows the screen's width alone: a width of 2114 gives 2.0. It is kept in a
    // member because ilerlemeyiGoster needs it again for the height.
    m_olcek = ekran.width() / 1057.0;
    Pencere::olcekle(this, m_olcek);
    setFixedSize(size());
    move((ekran.width() - width()) / 2, (ekran.height() - height()) / 2);

    // If loading the groups fails, the window still opens, and degistirClick then refuses a
    // single-group change for want of a selection.
    Komut::calistir(this, [this] {
        TopluFiyatDegistirici d(m_veri.baglanti);
        // The group's number travels as item data; degistirClick reads it back, so the change does
        // not depend on the displayed name being unique.
        for (const auto &g : d.gruplar())
            ComboKategoriler->addItem(g.ad, g.kategoriNo);
        ComboKategoriler->setCurrentIndex(ComboKategoriler->count() > 0 ? 0 : -1);
    });
    geriAlmaDurumu();
}

// Asks the store whether a change stands that can be undone. If the read fails, var stays false
// and the link is disabled.
void TformFiyatDegisiklikleri::geriAlmaDurumu()
{
    bool var = false;
    Komut::calistir(this, [&] { var = TopluFiyatDegistirici(m_veri.baglanti).sonDegisiklik().has_value(); });
    Label2->setEnabled(var);
}

void TformFiyatDegisiklikleri::ilerlemeyiGoster(bool goster)
{
    // Computed from the design heights each time, not from the current height, so repeated showing
    // and hiding gathers no rounding error. The height is fixed, so setFixedHeight is what resizes
    // the window.
    setFixedHeight(Texts::roundHalfEven((goster ? IlerlemeliYukseklik : Yukseklik) * m_olcek));
    pBar->setValue(0);
    pBar->setVisible(goster);
}

void TformFiyatDegisiklikleri::tumKategorilerClick()
{
    ComboKategoriler->setEnabled(false);
}

void TformFiyatDegisiklikleri::sadeceBuKategoriClick()
{
    ComboKategoriler->setEnabled(true);
}

void TformFiyatDegisiklikleri::degistirClick()
{
    // The text is kept as typed for the question and the settings, while the parsed rate drives
    // the change.
    const QString metin = zamOrani->text();
    const std::optional<ZamOrani> oran = ZamOrani::oku(metin);
    if (!oran) {
        Mesaj::uyari(QStringLiteral("Zam oranı -99 ile 1000 arasında bir sayı olmalıdır (örneğin 10, -5 ya da 12,5)."),
                     this);
        zamOrani->setFocus();
        zamOrani->selectAll();
        return;
    }
    FiyatKapsami kapsam = FiyatKapsami::tumUrunler();
    if (sadeceBuKategori->isChecked()) {
        if (ComboKategoriler->currentIndex() < 0) {
            Mesaj::uyari(QStringLiteral("Lütfen bir grup seçiniz."), this);
            return;
        }
        // The number and the name are both taken now, before the question, so what the user
        // confirms is the scope that is applied.
        kapsam = FiyatKapsami::grup(ComboKategoriler->currentData().toLongLong(), ComboKategoriler->currentText());
    }
    if (!sor(soruMetni(kapsam.metin, metin), this))
        return;

    ilerlemeyiGoster(true);
    const bool tamam = Komut::calistir(this, [&] {
        TopluFiyatDegistirici(m_veri.baglanti).degistir(kapsam, *oran, [this](int yapilan, int toplam) {
            // QProgressBar shows an endless busy animation when minimum and maximum are both 0.
            // With no products the maximum becomes 1 and the bar stays an ordinary empty one.
            pBar->setMaximum(qMax(toplam, 1));
            pBar->setValue(yapilan);
        });
    });
    // Runs before the result is tested, so the window returns to its normal height after a failure
    // too.
    ilerlemeyiGoster(false);
    if (!tamam)
        return;
    // The settings keep the last change's scope and percentage as the
    // question showed them; the undo itself reads the store's record.
    AyarDeposu ayar(AyarDeposu::Anahtar::System);
    // The prices are already changed here, so a failed write does not stop the flow: it is
    // remembered and reported after the success message.
    const bool yazildi = ayar.yaz({{KapsamDegeri, kapsam.metin}, {OranDegeri, metin}});
    geriAlmaDurumu();
    bilgiVer(QStringLiteral("Fiyatlar Değiştirildi."), this);
    if (!yazildi)
        Mesaj::uyari(QStringLiteral("Son değişiklik ayarlara yazılamadı: ") + ayar.hata(), this);
}

void TformFiyatDegisiklikleri::Label2Click()
{
    // The click arrives through a queued connection, so the link may have been disabled between
    // the click and this call.
    if (!Label2->isEnabled())
        return;
    std::optional<TopluFiyatDegistirici::SonDegisiklik> son;
    // Reads the record afresh, since the link's state dates from the last check and other tills
    // share the store.
    if (!Komut::calistir(this, [&] { son = TopluFiyatDegistirici(m_veri.baglanti).sonDegisiklik(); }))
        return;
    if (!son) {
        // Another till took it back in the meantime.
        Label2->setEnabled(false);
        return;
    }
    if (!sor(soruMetni(son->kapsam, son->zamOrani), this))
        return;

    ilerlemeyiGoster(true);
    TopluFiyatDegistirici::GeriAlmaSonucu sonuc;
    const bool tamam = Komut::calistir(this, [&] {
        // The record the user confirmed is handed over, so the undo concerns that change and not
        // whichever is latest by now. A refusal comes back as text in yapilmadi, not as a failed
        // command.
        sonuc = TopluFiyatDegistirici(m_veri.baglanti).geriAl(*son, [this](int yapilan, int toplam) {
            pBar->setMaximum(qMax(toplam, 1));
            pBar->setValue(yapilan);
        });
    });
    ilerlemeyiGoster(false);
    if (!tamam)
        return;
    if (!sonuc.yapilmadi.isEmpty()) {
        // The change asked about was taken back or replaced on another
        // till: nothing was done, and the link offers what stands now.
        geriAlmaDurumu();
        Mesaj::uyari(sonuc.yapilmadi, this);
        return;
    }
    AyarDeposu ayar(AyarDeposu::Anahtar::System);
    ayar.yaz({{KapsamDegeri, QString()}, {OranDegeri, QString()}});
    // A change another till made at the same moment may still stand, and
    // can be taken back in turn.
    geriAlmaDurumu();
    QString mesaj = QStringLiteral("Değişiklik Geri Alındı.");
    // Products left alone are mentioned only when there are some; a count of 3 puts "3 ürünün" in
    // the message's second line.
    if (sonuc.dokunulmayan > 0)
        mesaj += QStringLiteral("\nDeğişiklikten sonra fiyatı değiştirilen ya da eklenen %1 ürünün fiyatına "
                                "dokunulmadı.")
                     .arg(sonuc.dokunulmayan);
    bilgiVer(mesaj, this);
}

void TformFiyatDegisiklikleri::Button3Click()
{
    close();
}

void TformFiyatDegisiklikleri::closeEvent(QCloseEvent *event)
{
    // The Kapat button, Esc and the title bar's close button all arrive here, so kapandi is
    // emitted for each. Deletion is deferred until after this handler, so receivers still find a
    // live window.
    event->accept();
    emit kapandi();
}

bool TformFiyatDegisiklikleri::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == Label2 && (olay->type() == QEvent::Enter || olay->type() == QEvent::Leave)) {
        QPalette p = Label2->palette();
        // On leaving, the colour comes from the window's own palette, not the label's, which still
        // holds the blue set on entry.
        p.setColor(QPalette::WindowText, olay->type() == QEvent::Enter ? QColor(Qt::blue)
                                                                        : palette().color(QPalette::WindowText));
        Label2->setPalette(p);
    }
    // The event is passed on, so the label still handles it itself.
    return QWidget::eventFilter(nesne, olay);
}

// The caller does not own the returned window: it deletes itself on closing, or goes with its
// parent if that is destroyed first.
TformFiyatDegisiklikleri *fiyatDegisiklikleriniAc(QWidget *ayarlarPenceresi, VeriModulu &veri)
{
    auto *pencere = new TformFiyatDegisiklikleri(ayarlarPenceresi, veri);
    pencere->show();
    return pencere;
}
