/*
 * Builds and runs the dashboard window: tile buttons over a background picture or logo, a
 * low-stock banner, a theme bar and a hidden store-folder entry. The constructor creates the
 * controls at design size, then FormCreate() scales and places them; later notices from
 * ArkaPlanDuyurusu change picture and layout. Stored colours and the low-stock count are not read
 * while building, but when kutuRenkleriniYukle() and tukenecekUrunleriHazirla() are called. The
 * tile number ties panel, button, colour and colour menu together. Work that opens tile windows or
 * reads the store for tiles and banner runs through komut().
 */
#include "dashboard/TFORMANA.h"

#include "core/ArkaPlanDuyurusu.h"
#include "dashboard/PanoDuzeni.h"
#include "dashboard/PanoKomutlari.h"
#include "dashboard/PanoRenkleri.h"
#include "dashboard/PanoSimgeleri.h"
#include "dashboard/TukenecekUrunler.h"
#include "platform/VeldHata.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/Baglanti.h"
#include "platform/store/StorePlace.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "platform/ui/Tema.h"
#include "quickbuttons/TiklanirEtiket.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kBasarili = QStringLiteral("İşleminiz başarıyla gerçekleştirilmiştir.");

QSize birincilEkranBoyu()
{
    const QScreen *ekran = QGuiApplication::primaryScreen();
    // Without a screen the layout still needs a size to divide, so a fixed one stands in.
    return ekran ? ekran->geometry().size() : QSize(1024, 768);
}

QString afisStili(const QColor &zemin, const QColor &yazi)
{
    return QStringLiteral("background-color: %1; color: %2;").arg(zemin.name(), yazi.name());
}

QString kutuDugmesiStili(int ustBosluk)
{
    // The button's background is transparent so that the panel behind it shows the tile's colour;
    // a press only darkens it with a translucent black.
    return QStringLiteral("QToolButton { color: white; border: none; background: transparent; padding-top: %1px; }"
                          "QToolButton:pressed { background: rgba(0, 0, 0, 50); }")
        .arg(ustBosluk);
}

} // namespace

// A main window of the program, as the sales window is: the navigation opens
// it after the menu pop-up has closed, so no modal window stands over it.
TFORMANA::TFORMANA(const Oturum &oturum, QSize ekran)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_oturum(oturum)
    , m_veri(*oturum.veriModulu)
    , m_ekran(ekran.isEmpty() ? birincilEkranBoyu() : ekran)
{
    setObjectName(QStringLiteral("FORMANA"));
    // Closing deletes the window, so it must be created with new, and a pointer kept elsewhere is
    // invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(QStringLiteral("VELDKAS"));
    // FormCreate() scales and moves the controls that kontrolleriKur() makes, so this order is
    // fixed.
    kontrolleriKur();
    FormCreate();

    // The connections name this window as context or receiver, so Qt drops them when it is deleted
    // and a later notice can't reach a dead dashboard.
    const ArkaPlanDuyurusu &duyuru = ArkaPlanDuyurusu::ornek();
    connect(&duyuru, &ArkaPlanDuyurusu::resimUygulandi, this,
            [this](const QString &yol) { arkaPlanResmiYukle(yol); });
    connect(&duyuru, &ArkaPlanDuyurusu::resimKaldirildi, this, &TFORMANA::arkaPlanResmiKaldir);
    // Without a picture the tiles move left and the logo comes back. With one, only the layout
    // changes here; the picture itself arrives through resimUygulandi.
    connect(&duyuru, &ArkaPlanDuyurusu::kutularDizilsin, this, [this](bool resimVar) {
        AnaSayfaButonlariniDiz(resimVar);
        if (!resimVar)
            arkaPlanResmiKaldir();
    });
}

TFORMANA::~TFORMANA() = default;

void TFORMANA::kontrolleriKur()
{
    // The positions here are design units that FormCreate() multiplies by one factor. The tile
    // panels' position is only a placeholder, replaced by AnaSayfaButonlariniDiz().
    setGeometry(0, 0, 1029, 596);
    QPalette p = palette();
    p.setColor(QPalette::Window, Renk::ciftSatir);
    setPalette(p);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is stretched to the whole label, so its proportions follow the window and not
    // the file.
    Image1->setScaledContents(true);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setGeometry(rect());

    Image2 = new TiklanirEtiket(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setGeometry(736, 40, 209, 497);
    connect(Image2, &TiklanirEtiket::ciftTiklandi, this, &TFORMANA::Image2DblClick);

    for (const PanoDuzeni::Kutu &k : PanoDuzeni::kutular()) {
        auto *panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("sPanel%1").arg(k.numara));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setCursor(Qt::PointingHandCursor);
        panel->setAutoFillBackground(true);
        panel->setGeometry(0, 0, 201, 141);

        auto *dugme = new QToolButton(panel);
        // sSpeedButton0MouseDown() cuts the tile number back out of this name, so the prefix must
        // stay the same in both places.
        dugme->setObjectName(QStringLiteral("sSpeedButton%1").arg(k.numara));
        dugme->setText(Pencere::satirli(k.baslik));
        dugme->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        dugme->setAutoRaise(true);
        dugme->setCursor(Qt::PointingHandCursor);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(16);
        dugme->setFont(f);
        dugme->setStyleSheet(kutuDugmesiStili(0));
        dugme->setGeometry(panel->rect());
        // clicked() comes from the left button only; the filter lets the window see the right
        // press that opens the colour menu.
        dugme->installEventFilter(this);
        m_paneller.insert(k.numara, panel);
        m_dugmeler.insert(k.numara, dugme);
        // kutuRengiVer() looks the panel up in m_paneller, so the panel has to be inserted before
        // this call.
        kutuRengiVer(k.numara, PanoDuzeni::tasarimRengi());
    }
    // Each number used here must be in kutular(): the loop above has filled the table from it, and
    // a number not found would give connect() a null button.
    connect(m_dugmeler[0], &QToolButton::clicked, this, &TFORMANA::MenuYeniUrunClick);
    connect(m_dugmeler[1], &QToolButton::clicked, this, &TFORMANA::MenuYeniMusteriClick);
    connect(m_dugmeler[2], &QToolButton::clicked, this, &TFORMANA::MenuUrunSatisClick);
    connect(m_dugmeler[5], &QToolButton::clicked, this, &TFORMANA::MenuTumSatislarClick);
    connect(m_dugmeler[7], &QToolButton::clicked, this, &TFORMANA::Masraflar1Click);
    connect(m_dugmeler[8], &QToolButton::clicked, this, &TFORMANA::menuUreticiBilgileriDClick);
    connect(m_dugmeler[10], &QToolButton::clicked, this, &TFORMANA::sSpeedButton10Click);
    connect(m_dugmeler[11], &QToolButton::clicked, this, &TFORMANA::menuAcilisSifresiClick);
    connect(m_dugmeler[15], &QToolButton::clicked, this, &TFORMANA::MenuCikisClick);

    Panel1 = new TiklanirEtiket(QStringLiteral("DİKKAT!  Tükenmekte olan ürünleriniz bulunmakta."), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, width(), 24);
    Panel1->setAlignment(Qt::AlignCenter);
    QFont afisFontu = Panel1->font();
    afisFontu.setBold(true);
    afisFontu.setPixelSize(12);
    Panel1->setFont(afisFontu);
    // The banner's text and ground swap at every blink.
    Panel1->setStyleSheet(afisStili(Renk::ciftSatir, Renk::vurgu));
    Panel1->setCursor(Qt::PointingHandCursor);
    Panel1->setToolTip(QStringLiteral("Göz atmak için tıklayın!"));
    Panel1->hide();
    connect(Panel1, &TiklanirEtiket::tiklandi, this, &TFORMANA::Panel1Click);

    // As a child of the banner, the cross disappears and returns with it, and its position counts
    // from the banner's corner.
    Image3 = new TiklanirEtiket(QStringLiteral("✕"), Panel1);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setAlignment(Qt::AlignCenter);
    Image3->setGeometry(Panel1->width() - 29, 1, 29, 22);
    Image3->setStyleSheet(QStringLiteral("color: #c0392b; font-weight: bold;"));
    Image3->setCursor(Qt::PointingHandCursor);
    connect(Image3, &TiklanirEtiket::tiklandi, this, &TFORMANA::Image3Click);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TFORMANA::Timer2Timer);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(326, 0, 377, 25);
    auto *temaEtiketi = new QLabel(QStringLiteral("TEMA"), Panel2);
    temaEtiketi->setGeometry(4, 0, 38, 25);
    sSkinSelector1 = new QComboBox(Panel2);
    sSkinSelector1->setObjectName(QStringLiteral("sSkinSelector1"));
    sSkinSelector1->setGeometry(44, 1, 165, 23);
    sSkinSelector1->addItem(QStringLiteral("Standart"));
    sSkinSelector1->addItems(Tema::adlar());
    // findText() gives -1 when the theme in force is not in the list; qMax turns that into entry
    // 0, "Standart".
    sSkinSelector1->setCurrentIndex(qMax(0, sSkinSelector1->findText(Tema::etkin())));
    // activated() fires on a user's choice only, so setting the index from code, as above and in
    // sBitBtn2Click(), doesn't apply a theme.
    connect(sSkinSelector1, &QComboBox::activated, this, &TFORMANA::sSkinSelector1Change);
    sBitBtn1 = new QPushButton(QStringLiteral("Kaydet"), Panel2);
    sBitBtn1->setObjectName(QStringLiteral("sBitBtn1"));
    sBitBtn1->setGeometry(213, 0, 80, 25);
    connect(sBitBtn1, &QPushButton::clicked, this, &TFORMANA::sBitBtn1Click);
    sBitBtn2 = new QPushButton(QStringLiteral("Sıfırla"), Panel2);
    sBitBtn2->setObjectName(QStringLiteral("sBitBtn2"));
    sBitBtn2->setGeometry(296, 0, 80, 25);
    connect(sBitBtn2, &QPushButton::clicked, this, &TFORMANA::sBitBtn2Click);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(728, 456, 241, 21);
    Edit1->setStyleSheet(QStringLiteral("color: red;"));
    Edit1->hide();
    Button1 = new QPushButton(QStringLiteral("veritabanını bağla"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(728, 480, 145, 25);
    Button1->hide();
    connect(Button1, &QPushButton::clicked, this, &TFORMANA::Button1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    R3 = PopupMenu1->addAction(QStringLiteral("BUTON RENGİ DEĞİŞTİR"));
    R3->setObjectName(QStringLiteral("R3"));
    connect(R3, &QAction::triggered, this, &TFORMANA::R3Click);
    // This label is never shown. It carries the tile number from the mouse press to R3Click(),
    // which runs only once the menu entry is chosen.
    butonAdiRENK = new QLabel(this);
    butonAdiRENK->setObjectName(QStringLiteral("butonAdiRENK"));
    butonAdiRENK->hide();

    // The picture goes behind all its siblings, and the theme bar in front of them, as it shares
    // the top edge with the banner.
    Image1->lower();
    Panel2->raise();
}

void TFORMANA::FormCreate()
{
    const int SW = m_ekran.width();
    const int SH = m_ekran.height();
    Pencere::olcekle(this, double(SW) / PanoDuzeni::TasarimGenislik);
    // A menu is not a child widget that the window's scaling reaches.
    Pencere::menuOlcekle(PopupMenu1, double(SW) / PanoDuzeni::TasarimGenislik);
    // Taken after scaling and before the first layout moves the entry. Later layouts start again
    // from this rectangle, so a value read after a move would make the shifted place the design
    // place.
    m_klasorTasarimi = Edit1->geometry() | Button1->geometry();

    // A stored picture that no longer reads still counts as set for the
    // layout: the shop chose a picture, it has only gone missing.
    const QString resimYolu = Ayarlar::resimYolu();
    if (!resimYolu.isEmpty() && !arkaPlanResmiYukle(resimYolu))
        Mesaj::bilgi(QStringLiteral("Arka Plan Resmi Silinmiş Veya Konumu Değiştirilmiş!"), this);
    AnaSayfaButonlariniDiz(!resimYolu.isEmpty());

    // The mask is cut from the panel's size, so this has to follow the layout. It also marks the
    // tile as rounded for later layouts; with a theme in force the tiles stay square.
    if (!Tema::etkinMi())
        for (QFrame *panel : std::as_const(m_paneller))
            Pencere::yuvarlakBolge(panel, 7, 7, panel->width() - 2, panel->height() - 2, 27, 27);

    // The logo's column gets the full screen height, so the centred picture stands midway down the
    // screen.
    Image2->setGeometry(Image2->x(), Image2->y(), Image2->width(), SH);
    logoyuCiz();
    Panel2->move(0, 0);
    // Scaled by the width alone the design is taller than a wide screen
    // (1111 lines at 1920 × 1080) and shorter than a 4:3 one: the dashboard
    // covers the screen from its top left corner at every size, whoever
    // opens it.
    setGeometry(0, 0, width(), SH);
}

void TFORMANA::AnaSayfaButonlariniDiz(bool resimVar)
{
    // Areas and tiles are paired by index, which holds because both come from kutular() in the
    // same order.
    const QList<QRect> alanlar = PanoDuzeni::AnaSayfaButonlariniDiz(m_ekran, resimVar);
    const QList<PanoDuzeni::Kutu> &kutular = PanoDuzeni::kutular();
    for (int i = 0; i < kutular.size(); ++i) {
        QFrame *panel = m_paneller.value(kutular.at(i).numara);
        panel->setGeometry(alanlar.at(i));
        QToolButton *dugme = m_dugmeler.value(kutular.at(i).numara);
        dugme->setGeometry(panel->rect());
        // Two fifths of the tile's height, but at least 16 pixels: a tile 229 high gets an icon of
        // 91.
        const int simge = qMax(16, panel->height() * 2 / 5);
        dugme->setIcon(QIcon(PanoSimgeleri::kutuSimgesi(kutular.at(i).numara, simge)));
        dugme->setIconSize(QSize(simge, simge));
        // The style puts the icon at the top; padding centres icon and caption together.
        const int satirlar = int(dugme->text().count(QLatin1Char('\n'))) + 1;
        // The 6 allows for the space between icon and caption. With an icon of 91 and two lines of
        // 20 each the content is 137 high, so a tile of 229 gets (229 - 137) / 2 = 46 of padding.
        // Content taller than the tile gets 0, as a negative padding makes no sense.
        const int icerik = simge + 6 + satirlar * dugme->fontMetrics().lineSpacing();
        dugme->setStyleSheet(kutuDugmesiStili(qMax(0, (panel->height() - icerik) / 2)));
        // A mask keeps its old outline when the panel is resized and would cut the tile wrongly,
        // so a rounded tile gets a new one.
        if (!panel->mask().isEmpty() && !Tema::etkinMi())
            Pencere::yuvarlakBolge(panel, 7, 7, panel->width() - 2, panel->height() - 2, 27, 27);
    }
    // The free room depends on where the tiles now lie, so the entry is placed anew after each
    // layout, even while hidden.
    klasorGirisiniYerlestir(alanlar);
}

void TFORMANA::klasorGirisiniYerlestir(const QList<QRect> &kutular)
{
    // The entry stands over the tiles once shown: where it lay on one, it
    // would hide part of it and take the clicks meant for it.
    const int ust = qMax(Panel1->height(), Panel2->height());
    // The height comes from the screen and not the window: on the first call, from FormCreate(),
    // the window still has its scaled design height. The width is already final.
    const QRect yer = PanoDuzeni::klasorGirisiYeri(m_klasorTasarimi, kutular, QSize(width(), m_ekran.height()), ust);
    // Field and key move by one common offset, which keeps their places relative to each other. If
    // their joint corner goes from (728, 456) to (700, 500), both move by (-28, 44).
    const QPoint kayma = yer.topLeft() - (Edit1->geometry() | Button1->geometry()).topLeft();
    Edit1->move(Edit1->pos() + kayma);
    Button1->move(Button1->pos() + kayma);
}

void TFORMANA::kutuRenkleriniYukle()
{
    komut([this] {
        // All colours are read before the first is painted, so a failed read leaves the tiles as
        // they were.
        const QHash<int, QColor> renkler = PanoRenkleri::oku(m_veri.baglanti2);
        for (auto it = renkler.cbegin(); it != renkler.cend(); ++it)
            kutuRengiVer(it.key(), it.value());
    });
}

QColor TFORMANA::kutuRengi(int numara) const
{
    // The panel's palette is where the dashboard keeps a tile's colour. An unknown number gives an
    // invalid QColor.
    const QFrame *panel = m_paneller.value(numara);
    return panel ? panel->palette().color(QPalette::Window) : QColor();
}

void TFORMANA::kutuRengiVer(int numara, const QColor &renk)
{
    // Default colours, stored colours and the editor's preview all arrive here; a number without a
    // panel is ignored.
    QFrame *panel = m_paneller.value(numara);
    if (!panel)
        return;
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, renk);
    panel->setPalette(p);
}

void TFORMANA::tukenecekUrunleriHazirla()
{
    komut([this] {
        // The refill returns how many rows it found. Banner and blinking follow that count
        // together, so the timer doesn't run for a hidden banner.
        const int satir = TukenecekUrunler(m_veri.baglanti, m_veri.baglanti2).yenidenDoldur();
        Panel1->setVisible(satir > 0);
        if (satir > 0)
            Timer2->start();
        else
            Timer2->stop();
    });
}

bool TFORMANA::arkaPlanResmiYukle(const QString &yol, QString *hata)
{
    QImageReader okuyucu(yol);
    const QImage resim = okuyucu.read();
    // On failure the present picture and logo stay as they are, and the caller learns the reason
    // only if it passed hata. The tiles aren't moved here; that is left to
    // AnaSayfaButonlariniDiz().
    if (resim.isNull()) {
        if (hata)
            *hata = okuyucu.errorString();
        return false;
    }
    Image1->setPixmap(QPixmap::fromImage(resim));
    Image2->hide();
    return true;
}

void TFORMANA::arkaPlanResmiKaldir()
{
    // The counterpart of a successful load: logo and picture take turns, and the logo's double
    // click is available only while the logo shows.
    Image1->clear();
    Image2->show();
}

void TFORMANA::logoyuCiz()
{
    // The height of 3/2 of the width matches the logo's own proportions, so it fills the label's
    // width. The label must have its scaled width by now.
    Image2->setPixmap(PanoSimgeleri::logo(QSize(Image2->width(), Image2->width() * 3 / 2)));
}

void TFORMANA::kenarlariYerlestir()
{
    Image1->setGeometry(rect());
    // The banner is widened first because the cross is placed from its new width: in a banner of
    // 1920 a cross 54 wide starts at 1866.
    Panel1->setGeometry(0, 0, width(), Panel1->height());
    // The theme bar lies over the banner's left end: the text centres in the rest.
    Panel1->setContentsMargins(Panel2->width(), 0, Image3->width(), 0);
    Image3->setGeometry(Panel1->width() - Image3->width(), (Panel1->height() - Image3->height()) / 2, Image3->width(),
                        Image3->height());
}

void TFORMANA::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    // Before the controls exist there is nothing to place. kenarlariYerlestir() also uses Panel1,
    // Panel2 and Image3, so these must exist by the time a resize event is handled.
    if (Image1)
        kenarlariYerlestir();
}

void TFORMANA::komut(const std::function<void()> &is)
{
    Komut::calistir(this, is);
}

// ---- Tiles ----------------------------------------------------------------------

void TFORMANA::MenuYeniUrunClick()
{
    komut([this] { PanoKomutlari::stokDetayiAc(this); });
}

void TFORMANA::MenuYeniMusteriClick()
{
    komut([this] { PanoKomutlari::finansAc(this); });
}

void TFORMANA::MenuUrunSatisClick()
{
    // Unlike the other tiles this one opens no window itself; whoever is connected to the signal
    // brings up the sales screen.
    komut([this] { emit satisEkraniIstendi(); });
}

void TFORMANA::MenuTumSatislarClick()
{
    komut([this] { PanoKomutlari::satisDetayiAc(this); });
}

void TFORMANA::Masraflar1Click()
{
    komut([this] { PanoKomutlari::masraflarAc(this); });
}

void TFORMANA::menuUreticiBilgileriDClick()
{
    komut([this] { PanoKomutlari::ayarlarAc(this); });
}

void TFORMANA::sSpeedButton10Click()
{
    komut([this] { PanoKomutlari::hakkindaAc(this); });
}

void TFORMANA::menuAcilisSifresiClick()
{
    komut([this] { PanoKomutlari::kullanicilarAc(this); });
}

void TFORMANA::MenuCikisClick()
{
    const Mesaj::Cevap cevap = Mesaj::goster({QStringLiteral("Çıkış Yapmak İstediğinizden Emin misiniz ?"),
                                              QStringLiteral("ÇIKIŞ"), Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir},
                                             this);
    // Only a clear yes ends the program; any other answer leaves it running.
    if (cevap == Mesaj::Cevap::Evet)
        Pano::programiBitir();
}

// ---- Tile colour menu -------------------------------------------------------------

bool TFORMANA::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::MouseButtonPress) {
        auto *dugme = qobject_cast<QToolButton *>(nesne);
        // The filter may see other objects too, so only buttons registered as tiles count.
        if (dugme && m_dugmeler.values().contains(dugme)) {
            const auto *fare = static_cast<QMouseEvent *>(olay);
            sSpeedButton0MouseDown(dugme, fare->button(), fare->globalPosition().toPoint());
        }
    }
    // The press is watched and not consumed: the base class's answer goes back, so the button
    // still gets the event and a left click works as usual.
    return QWidget::eventFilter(nesne, olay);
}

void TFORMANA::sSpeedButton0MouseDown(QToolButton *dugme, Qt::MouseButton tus, const QPoint &ekranKonumu)
{
    // Skinned tiles keep their skin's colours.
    if (Tema::etkinMi())
        return;
    // "sSpeedButton11" leaves "11". The number is noted at a press of any mouse button, and before
    // the menu opens, because popup() returns at once and the choice comes later.
    QString numara = dugme->objectName();
    numara.remove(QStringLiteral("sSpeedButton"), Qt::CaseInsensitive);
    butonAdiRENK->setText(numara);
    if (tus == Qt::RightButton)
        PopupMenu1->popup(ekranKonumu);
}

void TFORMANA::R3Click()
{
    komut([this] {
        bool sayi = false;
        const int numara = butonAdiRENK->text().toInt(&sayi);
        // Before the first press the label is empty, toInt() reports failure and no editor opens.
        // The second test keeps out numbers without a tile.
        if (sayi && m_paneller.contains(numara))
            PanoKomutlari::renkDuzenleyiciAc(this, numara);
    });
}

// ---- Low-stock banner ---------------------------------------------------------------

void TFORMANA::Panel1Click()
{
    komut([this] {
        TukenecekUrunler liste(m_veri.baglanti, m_veri.baglanti2);
        // The rows "MENÜ" left are shown as they are; later clicks build the list afresh.
        if (liste.satirSayisi() == 0)
            liste.yenidenDoldur();
        // An open dsTABLO4 still holds the rows from before a refill, so it is read again before
        // the report takes its data.
        if (m_veri.dsTABLO4.isOpen())
            m_veri.dsTABLO4.requery();
        const ReportData veriler = storeReportData(m_veri);
        const RenderedReport rapor =
            ReportEngine(veriler).run(ReportTemplates::builtIn(QStringLiteral(":/reports/tukenecekurunler.xml")));
        ReportPreview::show(rapor, QString(), this);
        // The list is emptied only after the report has been rendered from it; the other way round
        // there would be no rows to print. The empty list is also what makes the next click refill
        // it. dsTABLO4 is then read again so that it doesn't go on showing the removed rows.
        liste.bosalt();
        if (m_veri.dsTABLO4.isOpen())
            m_veri.dsTABLO4.requery();
    });
}

void TFORMANA::Image3Click()
{
    Image3->hide();
    Panel1->hide();
    // Without the banner there is nothing to blink, so the timer stops with it.
    Timer2->stop();
}

void TFORMANA::Timer2Timer()
{
    // The banner's background and text colours change places each second.
    m_afisTers = !m_afisTers;
    Panel1->setStyleSheet(m_afisTers ? afisStili(Renk::vurgu, Renk::ciftSatir)
                                     : afisStili(Renk::ciftSatir, Renk::vurgu));
}

// ---- Theme bar -------------------------------------------------------------------------

void TFORMANA::sSkinSelector1Change(int secilen)
{
    // Entry 0 is the plain look, passed on as an empty name. The choice takes effect at once but
    // is stored only by sBitBtn1Click().
    Tema::uygula(secilen <= 0 ? QString() : sSkinSelector1->itemText(secilen));
}

void TFORMANA::sBitBtn1Click()
{
    const int secilen = sSkinSelector1->currentIndex();
    const QString ad = secilen <= 0 ? QString() : sSkinSelector1->itemText(secilen);
    Tema::uygula(ad);
    // An entry without a name stores nothing; the first entry is the plain look.
    if (secilen > 0 && ad.isEmpty())
        return Mesaj::bilgi(kBasarili, this);
    QString hata;
    // The theme is already applied here, so a failed write costs only the storing: the user sees
    // the error and keeps the chosen look on the screen.
    if (!Ayarlar::temaYaz(ad, &hata))
        return Mesaj::hataGoster(hata, this);
    Mesaj::bilgi(kBasarili, this);
}

void TFORMANA::sBitBtn2Click()
{
    // Applied by hand, since setCurrentIndex() doesn't fire activated(). The empty name is then
    // stored as the plain look.
    Tema::uygula(QString());
    sSkinSelector1->setCurrentIndex(0);
    QString hata;
    if (!Ayarlar::temaYaz(QString(), &hata))
        return Mesaj::hataGoster(hata, this);
    Mesaj::bilgi(kBasarili, this);
}

// ---- Store folder ------------------------------------------------------------------------

void TFORMANA::Image2DblClick()
{
    // Moving the business tables is the administrator's alone.
    if (!m_oturum.yonetici())
        return;
    // The entry stays hidden from its creation until this double click. raise() puts it in front
    // of its siblings, so nothing covers the field or takes its clicks.
    Edit1->show();
    Button1->show();
    Edit1->raise();
    Button1->raise();
}

void TFORMANA::Button1Click()
{
    const QString klasor = Edit1->text();
    // A text of blanks alone counts as empty and never reaches the store.
    if (klasor.trimmed().isEmpty())
        return Mesaj::bilgi(QStringLiteral("Veritabanı Yolu Boş Olamaz.."), this);
    // The new store is opened and checked first; on failure the till keeps
    // the store it has, and the folder is not kept for the next start.
    const VeriModulu::BaglantiSonucu sonuc = m_veri.uzakVeritabaniBagla(klasor);
    if (!sonuc.basarili) {
        // A refused place stays to be corrected as it was typed, less any
        // password typed into it: the field is on the screen for all to read.
        if (const QString kalan = StorePlace::withoutPassword(klasor); kalan != klasor)
            Edit1->setText(kalan);
        return Mesaj::hata(sonuc.metin, this);
    }
    Mesaj::bilgi(sonuc.metin, this);
    QString hata;
    // Reached only after the store has been connected. If this write fails, its error is shown
    // instead of the closing message, but the connection made above is not undone.
    if (!Ayarlar::veritabaniYoluYaz(klasor, &hata))
        return Mesaj::hataGoster(hata, this);
    Mesaj::bilgi(QStringLiteral("VERİTABANI BAŞARILI BİR ŞEKİLDE BAĞLANTI."), this);
}

// ---- Closing ---------------------------------------------------------------------------------

namespace Pano {

namespace {
// Holds the replacement for the program's end. It starts empty, which programiBitir() takes as the
// sign to end the application for real.
Bitirici &testBitirici()
{
    static Bitirici b;
    return b;
}
} // namespace

// Returns the previous replacement, so a caller can put it back when done. The moved-from value is
// overwritten at once and never called.
Bitirici setTestBitirici(Bitirici bitirici)
{
    Bitirici eski = std::move(testBitirici());
    testBitirici() = std::move(bitirici);
    return eski;
}

void programiBitir()
{
    if (testBitirici()) {
        testBitirici()();
        return;
    }
    // exit() only asks the running event loop to end with code 0 and then returns, so code after a
    // call to programiBitir() still runs. Without a running loop it does nothing.
    QCoreApplication::exit(0);
}

} // namespace Pano
