#include "core/TMdiForm.h"

#include "core/ArkaPlanDuyurusu.h"
#include "core/GirisKontrolu.h"
#include "core/GirisOlcegi.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/StorePlace.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Ses.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <cmath>


namespace {

// Design client area of the window; every position below is in these units.
constexpr int kTasarimGenislik = 1000;
constexpr int kTasarimYukseklik = 585;
constexpr int kDurumCubuguYukseklik = 19;

// The background: a horizontal gradient from dark grey to white.
class GradientPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x60, 0x60, 0x60));
        g.setColorAt(1, Qt::white);
        p.fillRect(rect(), g);
    }
};

QFont aileYazisi(const QStringList &aileler, int piksel, bool kalin = false)
{
    QFont f;
    f.setFamilies(aileler);
    f.setPixelSize(piksel);
    f.setBold(kalin);
    return f;
}

// A control that is never shown: other windows keep their state in it.
template <class T>
T *gizliKontrol(QWidget *ust, const QString &ad)
{
    auto *w = new T(ust);
    w->setObjectName(ad);
    w->hide();
    return w;
}

// The shop's name casts a soft shadow. Blurring it is by far the costliest
// part of painting the login window, and the window is painted again at every
// login (the welcome line, the sales window opening over it and taking the
// focus, and the window's return at a logout) while the name stays as it was.
// Qt's own drawing of the name and its shadow is kept as an image, drawn again
// only when the text, font, size or look of the label changes.
class SaklananGolge : public QGraphicsDropShadowEffect
{
public:
    explicit SaklananGolge(QLabel *etiket)
        : QGraphicsDropShadowEffect(etiket)
        , m_etiket(etiket)
    {
        const auto unut = [this] { m_resim = QImage(); };
        connect(this, &QGraphicsDropShadowEffect::offsetChanged, this, unut);
        connect(this, &QGraphicsDropShadowEffect::blurRadiusChanged, this, unut);
        connect(this, &QGraphicsDropShadowEffect::colorChanged, this, unut);
    }

protected:
    void draw(QPainter *painter) override
    {
        // The widget is painted at whole-pixel offsets; anything else is drawn as Qt draws it.
        const QTransform donusum = painter->worldTransform();
        if (donusum.type() > QTransform::TxTranslate || donusum.dx() != std::round(donusum.dx())
            || donusum.dy() != std::round(donusum.dy())) {
            QGraphicsDropShadowEffect::draw(painter);
            return;
        }
        const Anahtar anahtar = simdikiAnahtar(painter);
        const QRect yer = boundingRectFor(QRectF(m_etiket->rect())).toAlignedRect();
        if (m_resim.isNull() || !(anahtar == m_anahtar)) {
            // The base class draws in the device's coordinates, from where
            // the shadow's corner falls on the device; the image starts there.
            const QPoint aygitta = yer.topLeft() + QPoint(int(donusum.dx()), int(donusum.dy()));
            QImage resim(yer.size() * anahtar.oran, QImage::Format_ARGB32_Premultiplied);
            resim.setDevicePixelRatio(anahtar.oran);
            resim.fill(Qt::transparent);
            QPainter p(&resim);
            p.setWindow(QRect(aygitta, yer.size()));
            p.setViewport(QRect(QPoint(0, 0), yer.size()));
            QGraphicsDropShadowEffect::draw(&p);
            p.end();
            m_resim = resim;
            m_anahtar = anahtar;
        }
        painter->drawImage(yer.topLeft(), m_resim);
    }

private:
    struct Anahtar
    {
        QString metin;
        QFont yazi;
        QSize boyut;
        QString stil;
        QRgb renk = 0;
        int hizalama = 0;
        bool etkin = true;
        qreal oran = 1.0;
        bool operator==(const Anahtar &o) const
        {
            return metin == o.metin && yazi == o.yazi && boyut == o.boyut && stil == o.stil && renk == o.renk
                   && hizalama == o.hizalama && etkin == o.etkin && oran == o.oran;
        }
    };

    Anahtar simdikiAnahtar(const QPainter *painter) const
    {
        Anahtar a;
        a.metin = m_etiket->text();
        a.yazi = m_etiket->font();
        a.boyut = m_etiket->size();
        a.stil = m_etiket->styleSheet();
        a.renk = m_etiket->palette().color(m_etiket->foregroundRole()).rgba();
        a.hizalama = int(m_etiket->alignment()) | (m_etiket->wordWrap() ? int(Qt::TextWordWrap) : 0);
        a.etkin = m_etiket->isEnabled();
        a.oran = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        return a;
    }

    QLabel *m_etiket;
    QImage m_resim;
    Anahtar m_anahtar;
};

const char *const kTusStili =
    "QPushButton { color: #3B3B3B; border: 1px solid #8C8C8C; border-radius: 7px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #D9D9D9); }"
    "QPushButton:pressed { background: #BEBEBE; }";

} // namespace

TMdiForm::TMdiForm(std::unique_ptr<VeriModulu> veriModulu, const QRect &ekran, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_veriModulu(std::move(veriModulu))
    , m_kullanicilar(std::make_unique<KullanicilarGorunumu>(m_veriModulu->baglanti2,
                                                            m_veriModulu->tableKullanicilar))
    , m_ekran(ekran)
{
    setObjectName(QStringLiteral("MdiForm"));
    setWindowTitle(QStringLiteral("VELDKAS GIRIS"));
    kontrolleriKur();
    FormCreate();

    // The background picture follows the settings while the program runs.
    const ArkaPlanDuyurusu &duyuru = ArkaPlanDuyurusu::ornek();
    connect(&duyuru, &ArkaPlanDuyurusu::resimUygulandi, this, [this](const QString &, const QImage &resim) {
        Image1->setPixmap(QPixmap::fromImage(resim));
        Image1->show();
        Image1->lower();
    });
    connect(&duyuru, &ArkaPlanDuyurusu::resimKaldirildi, this, [this] {
        Image1->clear();
        Image1->hide();
    });
}

TMdiForm::~TMdiForm() = default;

QRect TMdiForm::birincilEkran()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, kTasarimGenislik, kTasarimYukseklik);
}

void TMdiForm::kontrolleriKur()
{
    resize(kTasarimGenislik, kTasarimYukseklik);

    m_panel = new GradientPanel(this);
    m_panel->setObjectName(QStringLiteral("sGradientPanel1"));
    m_panel->setGeometry(0, 0, kTasarimGenislik, kTasarimYukseklik - kDurumCubuguYukseklik);

    Image1 = new QLabel(m_panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(m_panel->rect());
    Image1->setScaledContents(true);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->hide();

    sLabelFX2 = new QLabel(QStringLiteral("VELDKAS"), m_panel);
    sLabelFX2->setObjectName(QStringLiteral("sLabelFX2"));
    sLabelFX2->setGeometry(348, 72, 652, 411);
    sLabelFX2->setAlignment(Qt::AlignCenter);
    sLabelFX2->setWordWrap(true);
    sLabelFX2->setFont(aileYazisi(
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, 95,
        true));
    sLabelFX2->setStyleSheet(QStringLiteral("color: #262626;"));
    auto *golge = new SaklananGolge(sLabelFX2);
    golge->setOffset(3, 3);
    golge->setBlurRadius(6);
    golge->setColor(QColor(0, 0, 0, 110));
    sLabelFX2->setGraphicsEffect(golge);

    // Digit keys 1 to 9 in three rows, then "VAZGEÇ", "0" and the login key.
    const int xs[3] = {40, 144, 248};
    const int ys[4] = {72, 176, 280, 383};
    for (int i = 0; i < 12; ++i) {
        auto *tus = new QPushButton(m_panel);
        tus->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        tus->setFocusPolicy(Qt::NoFocus);
        tus->setStyleSheet(QLatin1String(kTusStili));
        tus->setCursor(Qt::PointingHandCursor);
        m_tuslar[i] = tus;
    }
    for (int i = 0; i < 9; ++i) {
        m_tuslar[i]->setText(QString::number(i + 1));
        m_tuslar[i]->setGeometry(xs[i % 3], ys[i / 3], 100, 100);
        m_tuslar[i]->setFont(Pencere::arial(96, false));
    }
    QPushButton *sifir = m_tuslar[9];
    QPushButton *giris = m_tuslar[10];
    QPushButton *vazgec = m_tuslar[11];
    sifir->setText(QStringLiteral("0"));
    sifir->setFont(Pencere::arial(96, false));
    sifir->setGeometry(xs[1], ys[3], 100, 100);
    vazgec->setText(QStringLiteral("VAZGEÇ"));
    vazgec->setFont(Pencere::arial(19, false));
    vazgec->setGeometry(xs[0], ys[3], 100, 100);
    giris->setText(QStringLiteral("SİSTEME\nGİR"));
    giris->setFont(Pencere::arial(19, false));
    giris->setGeometry(xs[2], ys[3], 100, 100);

    void (TMdiForm::*rakamlar[10])() = {
        &TMdiForm::BitBtn1Click, &TMdiForm::BitBtn2Click, &TMdiForm::BitBtn3Click, &TMdiForm::BitBtn4Click,
        &TMdiForm::BitBtn5Click, &TMdiForm::BitBtn6Click, &TMdiForm::BitBtn7Click, &TMdiForm::BitBtn8Click,
        &TMdiForm::BitBtn9Click, &TMdiForm::BitBtn10Click,
    };
    for (int i = 0; i < 10; ++i)
        connect(m_tuslar[i], &QPushButton::clicked, this, rakamlar[i]);
    // A store that fails at the login (a damaged users table) is told in a box
    // and the keypad stays.
    connect(giris, &QPushButton::clicked, this, [this] { Komut::calistir(this, [this] { BitBtn11Click(); }); });
    connect(vazgec, &QPushButton::clicked, this, &TMdiForm::BitBtn12Click);

    // The status line: the band above the keypad, as wide as the window allows.
    sLabelFX1 = new QLabel(QStringLiteral("HOŞGELDİN ADMİN"), m_panel);
    sLabelFX1->setObjectName(QStringLiteral("sLabelFX1"));
    sLabelFX1->setGeometry(40, 6, 920, 62);
    sLabelFX1->setFont(Pencere::arial(36, false));
    sLabelFX1->setWordWrap(true);
    sLabelFX1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sLabelFX1->setMargin(2);
    sLabelFX1->setIndent(6);
    sLabelFX1->setStyleSheet(QStringLiteral("color: white; background: rgba(40, 40, 40, 170);"));
    sLabelFX1->hide();

    Label1 = new QLabel(m_panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(40, 492, 236, 18);
    Label1->setFont(Pencere::arial(12, false));
    Label1->setText(QStringLiteral("NOT:Varsayılan giriş şifresi ") + GirisKontrolu::varsayilanSifre()
                    + QStringLiteral(" 'dir."));
    Label1->hide();

    auto *label3 = new QLabel(QStringLiteral("Şifreni mi unuttun?"), m_panel);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(280, 492, 128, 18);
    label3->setFont(Pencere::arial(12, false));
    label3->setCursor(Qt::PointingHandCursor);

    // Hidden state that other windows read and write.
    tsifre = gizliKontrol<QLineEdit>(m_panel, QStringLiteral("tsifre"));
    tsifre->setEchoMode(QLineEdit::Password);
    tsifre->setFocusPolicy(Qt::NoFocus);
    kullaniciAdi = gizliKontrol<QLabel>(m_panel, QStringLiteral("kullaniciAdi"));
    kullaniciTipi = gizliKontrol<QLabel>(m_panel, QStringLiteral("kullaniciTipi"));
    gizliKontrol<QLabel>(m_panel, QStringLiteral("sLabelFX3"))->setText(QStringLiteral("KULLANICI TİPİ :"));
    gizliKontrol<QLabel>(m_panel, QStringLiteral("sLabelFX4"))->setText(QStringLiteral("KULLANICI (USER) :"));
    ikinciEkran = gizliKontrol<QCheckBox>(m_panel, QStringLiteral("ikinciEkran"));
    POSKapali = gizliKontrol<QCheckBox>(m_panel, QStringLiteral("POSKapali"));
    sEdit9 = gizliKontrol<QLineEdit>(m_panel, QStringLiteral("sEdit9"));
    auto *sBitBtn7 = gizliKontrol<QPushButton>(m_panel, QStringLiteral("sBitBtn7"));
    sBitBtn7->setText(QStringLiteral("Veritabani Bağla"));
    connect(sBitBtn7, &QPushButton::clicked, this, &TMdiForm::sBitBtn7Click);

    m_durumCubugu = new QWidget(this);
    m_durumCubugu->setObjectName(QStringLiteral("StatusBar1"));
    m_durumCubugu->setGeometry(0, kTasarimYukseklik - kDurumCubuguYukseklik, kTasarimGenislik, kDurumCubuguYukseklik);
    m_durumCubugu->setAutoFillBackground(true);
    auto *duzen = new QHBoxLayout(m_durumCubugu);
    duzen->setContentsMargins(4, 0, 4, 0);
    auto *birinci = new QLabel(m_durumCubugu);
    birinci->setFixedWidth(200);
    auto *ikinci = new QLabel(QStringLiteral("VELDKAS Hızlı Satış"), m_durumCubugu);
    ikinci->setAlignment(Qt::AlignCenter);
    ikinci->setFont(Pencere::arial(12, false));
    duzen->addWidget(birinci);
    duzen->addWidget(ikinci, 1);
}

void TMdiForm::FormCreate()
{
    const int w = m_ekran.width();
    const GirisOlcegi olcek = girisOlcegi(w);
    Pencere::olcekle(this, olcek.carpan);
    if (olcek.dukkanAdiPuntosu > 0) {
        QFont f = sLabelFX2->font();
        f.setPointSize(olcek.dukkanAdiPuntosu);
        sLabelFX2->setFont(f);
    }

    // The band of 1024-pixel screens scales the design past the screen's
    // width; keypad and shop name are laid out within the screen, so the
    // window ends at its edge instead of running off it.
    resize(qMin(width(), m_ekran.width()), m_ekran.height());
    kenarlaraYerlestir();
    move(m_ekran.x() + (m_ekran.width() - width()) / 2, m_ekran.y() + (m_ekran.height() - height()) / 2);

    for (QPushButton *tus : m_tuslar)
        Pencere::yuvarlakKenar(tus, 15);

    QPushButton *bir = m_tuslar[0];
    QPushButton *uc = m_tuslar[2];
    QPushButton *alti = m_tuslar[5];
    sLabelFX1->setGeometry(bir->x(), sLabelFX1->y(), width() - bir->x() - sLabelFX1->y(),
                           sLabelFX1->height());
    m_durumYaziBoyu = sLabelFX1->font().pixelSize();
    sLabelFX2->resize(w - (alti->x() + alti->width()), sLabelFX2->height());
    if (olcek.dukkanAdiTusunYaninda)
        sLabelFX2->move(uc->x() + uc->width() + 3, sLabelFX2->y());

    // The name always comes from the local store: it is read before any
    // network store is connected.
    Gorunum &ureticiler = m_veriModulu->tableUreticiler;
    try {
        if (ureticiler.isOpen() && !ureticiler.isEmpty())
            sLabelFX2->setText(ureticiler.text(QStringLiteral("UreticiAdi")));
    } catch (const VeriHatasi &) {
        // An unreadable identity row leaves the design caption, as a closed table does.
    }

    const QString resimYolu = Ayarlar::resimYolu();
    const QString veritabaniYolu = Ayarlar::veritabaniYolu();

    if (!veritabaniYolu.isEmpty()) {
        sLabelFX1->show();
        // A server's URI is tried as it is: whether the server answers only
        // the connection itself can tell.
        if (StorePlace::isServerAddress(veritabaniYolu)
            || QFileInfo::exists(veritabaniYolu + QStringLiteral("/veritabani.mdb"))) {
            sEdit9->setText(veritabaniYolu);
            sBitBtn7Click();
        } else {
            durumYaz(QStringLiteral(
                "Uzak Veritabanı, bağlantıda problem yaşıyoruz. İşleyişi aksatmamak adına işleminize devam "
                "ediliyor ama veriler uzak bağlantı cihazı yerine yerel cihazınıza kaydediliyor olacaktır."));
            sEdit9->clear();
        }
    }

    if (!resimYolu.isEmpty()) {
        Image1->show();
        QImageReader okuyucu(resimYolu);
        const QImage resim = okuyucu.read();
        if (resim.isNull()) {
            Image1->clear();
            Mesaj::bilgi(QStringLiteral("Arka Plan Resmi Silinmiş Veya Konumu Değiştirilmiş!"), this);
        } else {
            Image1->setPixmap(QPixmap::fromImage(resim));
        }
        Image1->lower();
    }

    varsayilanSifreNotunuGuncelle();
}

void TMdiForm::kenarlaraYerlestir()
{
    if (!m_panel || !m_durumCubugu)
        return;
    const int cubuk = m_durumCubugu->height();
    m_durumCubugu->setGeometry(0, height() - cubuk, width(), cubuk);
    m_panel->setGeometry(0, 0, width(), height() - cubuk);
    Image1->setGeometry(m_panel->rect());
}

void TMdiForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    kenarlaraYerlestir();
}

bool TMdiForm::event(QEvent *event)
{
    // The administrator may change the password while the program runs; the
    // note is checked again whenever the login window comes to the front.
    if (event->type() == QEvent::WindowActivate)
        varsayilanSifreNotunuGuncelle();
    return QWidget::event(event);
}

void TMdiForm::varsayilanSifreNotunuGuncelle()
{
    bool goster = false;
    try {
        goster = GirisKontrolu(*m_kullanicilar).varsayilanSifreGecerli();
    } catch (const VeriHatasi &) {
        // Without a readable users table there is no default password to tell.
    }
    Label1->setVisible(goster);
}

void TMdiForm::durumYaz(const QString &metin)
{
    // A long text (the network store's failure) takes a smaller font rather
    // than spreading over the keys, which must stay readable.
    sLabelFX1->setText(metin);
    const int genislik = sLabelFX1->width() - 2 * (sLabelFX1->margin() + sLabelFX1->indent());
    const int yukseklik = sLabelFX1->height() - 2 * sLabelFX1->margin();
    QFont f = sLabelFX1->font();
    for (int boy = m_durumYaziBoyu; boy >= 10; --boy) {
        f.setPixelSize(boy);
        const QRect sigan = QFontMetrics(f).boundingRect(QRect(0, 0, genislik, 100000), Qt::TextWordWrap, metin);
        if (sigan.height() <= yukseklik)
            break;
    }
    sLabelFX1->setFont(f);
    sLabelFX1->raise();
}

void TMdiForm::rakamTusu(QChar rakam)
{
    Ses::bip(777, 177);
    tsifre->setText(tsifre->text() + rakam);
}

void TMdiForm::BitBtn1Click() { rakamTusu(u'1'); }
void TMdiForm::BitBtn2Click() { rakamTusu(u'2'); }
void TMdiForm::BitBtn3Click() { rakamTusu(u'3'); }
void TMdiForm::BitBtn4Click() { rakamTusu(u'4'); }
void TMdiForm::BitBtn5Click() { rakamTusu(u'5'); }
void TMdiForm::BitBtn6Click() { rakamTusu(u'6'); }
void TMdiForm::BitBtn7Click() { rakamTusu(u'7'); }
void TMdiForm::BitBtn8Click() { rakamTusu(u'8'); }
void TMdiForm::BitBtn9Click() { rakamTusu(u'9'); }
void TMdiForm::BitBtn10Click() { rakamTusu(u'0'); }

void TMdiForm::BitBtn11Click()
{
    using Durum = GirisKontrolu::Durum;
    const GirisKontrolu::Sonuc sonuc = GirisKontrolu(*m_kullanicilar).dene(tsifre->text());

    switch (sonuc.durum) {
    case Durum::SifreBos:
    case Durum::SifreYanlis:
        if (sonuc.durum == Durum::SifreYanlis)
            tsifre->clear();
        Mesaj::bilgi(GirisKontrolu::mesaj(sonuc.durum), this);
        return;
    case Durum::BaglantiKapali:
    case Durum::KullaniciYok:
        Mesaj::hata(GirisKontrolu::mesaj(sonuc.durum), this);
        return;
    case Durum::Basarili:
        break;
    }

    // Nothing later reads the typed digits, so they are not kept once hashed.
    tsifre->clear();
    sLabelFX1->show();
    kullaniciAdi->setText(sonuc.kullaniciAdi);
    kullaniciTipi->setText(sonuc.kullaniciTipi);
    durumYaz(QStringLiteral("Hoşgeldin ") + sonuc.kullaniciAdi);
    emit girisYapildi();
}

void TMdiForm::BitBtn12Click()
{
    QCoreApplication::exit(0);
}

void TMdiForm::sBitBtn7Click()
{
    const VeriModulu::BaglantiSonucu sonuc = m_veriModulu->uzakVeritabaniBagla(sEdit9->text());
    // The engine's text alone reads as if the till had stopped; it has not,
    // and the shopkeeper must know where the sales now go.
    if (!sonuc.basarili && m_veriModulu->yerelDepoda(sEdit9->text()))
        durumYaz(VeriModulu::yerelDepoNotu() + QLatin1Char('\n') + sonuc.metin);
    else
        durumYaz(sonuc.metin);
}
