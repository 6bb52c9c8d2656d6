/*
 * Builds the quick-button area in the constructor and afterwards only refills, repaints and
 * switches it. Both tab sets use the same places and the pages lie on top of each other, so
 * showing one means hiding the others. A fill writes captions and colours into the widgets at once
 * but only notes picture files in m_bekleyenResimler; a page's files are decoded when that page is
 * shown. A filter object on each caption label shrinks its font to fit the key. Presses and clicks
 * leave as signals for the window to act on.
 */
#include "quickbuttons/HizliButonIzgarasi.h"

#include "platform/text/Texts.h"
#include "platform/ui/Pencere.h"
#include "quickbuttons/HizliButonModeli.h"
#include "quickbuttons/SarmaliDugme.h"
#include "quickbuttons/RenkMetni.h"
#include "quickbuttons/TiklanirEtiket.h"

#include <QFrame>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// Design places (of the 1187-pixel design) of the tab column and the pages.
constexpr int kSekmeSutunuSol = 579;
constexpr int kSayfaSol = 660;
constexpr int kSutunYuksekligiHizliButonIzgarasi = 604;
constexpr int kSayfaGenisligi = 527;
// Neighbours are placed one pixel further apart than their size, which leaves a thin line between
// them: tabs every 76 pixels, cells every 105 across and 81 down.
constexpr int kTasarimSlot = 75;
constexpr int kTasarimHucreG = 104;
constexpr int kTasarimHucreY = 80;

QIcon ciftOk()
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int x : {8, 24}) {
        const QPoint uclar[3] = {QPoint(x, 10), QPoint(x + 16, 24), QPoint(x, 38)};
        p.drawPolygon(uclar, 3);
    }
    return QIcon(pm);
}

// A key's caption is the product's name and, on its own line, the price. A
// long name at the grid's font would run past the key and the label would
// cut its first line and the price; such a caption takes a smaller font,
// never below a readable floor, until every word and every line fits the
// key. A short one keeps the grid's font. The grid's font is what the window
// last set (its scaling included); the fitted one is this filter's own.
//
// Fitting lays the caption out once per font size tried, for each of the 448
// keys, and the window changes their fonts, sizes and texts several times
// while it opens. A caption is therefore fitted only while its page is the
// one shown (the other pages' captions when their page is first shown), and
// only when its text, its grid font or its key's size has changed since its
// last fit.
class HizliTusBasligi : public QObject
{
public:
    // The label is the parent, so the filter is deleted with it. The font the label has at this
    // moment becomes the grid's font, so it must be set before the filter is made.
    explicit HizliTusBasligi(QLabel *etiket)
        : QObject(etiket)
        , m_etiket(etiket)
        , m_tam(etiket->font())
    {
        etiket->installEventFilter(this);
    }

    static void sigdir(QLabel *etiket)
    {
        if (auto *b = etiket->findChild<HizliTusBasligi *>(QString(), Qt::FindDirectChildrenOnly))
            b->sigdir();
    }

    // Returns false throughout, so the label still handles its events. Without the m_kendi test a
    // font shrunk by sigdir would be taken for the grid's font, and the caption could not grow
    // back.
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (nesne == m_etiket) {
            if (olay->type() == QEvent::FontChange && !m_kendi) {
                m_tam = m_etiket->font();
                sigdir();
            } else if (olay->type() == QEvent::Resize || olay->type() == QEvent::Show) {
                sigdir();
            }
        }
        return false;
    }

private:
    void sigdir()
    {
        // isVisibleTo ignores whether the window itself is on screen, so the captions of page 1
        // can be fitted before it opens. Captions on a hidden page leave here.
        if (!m_etiket->isVisibleTo(m_etiket->window()))
            return;
        const QString metin = m_etiket->text();
        const QRect yer = m_etiket->contentsRect();
        // The label's font is compared too: when the window sets the same grid font again, text,
        // grid font and size are unchanged, but the label has lost its fitted font.
        if (m_sigdirildi && metin == m_sonMetin && m_tam == m_sonTam && yer.size() == m_sonYer
            && m_etiket->font() == m_sonuc)
            return;
        QFont f = m_tam;
        if (!metin.isEmpty() && yer.width() > 0 && yer.height() > 0) {
            static const QRegularExpression bosluk(QStringLiteral("\\s+"));
            const QStringList kelimeler = metin.split(bosluk, Qt::SkipEmptyParts);
            // A QFont holds its size in pixels or in points and answers -1 for the other, so the
            // size is read and written in the grid font's own unit.
            const bool piksel = m_tam.pixelSize() > 0;
            const int taban = piksel ? 8 : 6;
            // The floor itself is not tried: a 16-point font goes through 16, 15 … 7. If none
            // fits, f keeps the last size, 7 points or 9 pixels. A font already at or below the
            // floor skips the loop unchanged.
            for (int boy = piksel ? m_tam.pixelSize() : m_tam.pointSize(); boy > taban; --boy) {
                piksel ? f.setPixelSize(boy) : f.setPointSize(boy);
                const QFontMetrics fm(f);
                int enGenis = 0;
                for (const QString &kelime : kelimeler)
                    enGenis = qMax(enGenis, fm.horizontalAdvance(kelime));
                // A word wider than the key needs a smaller font whatever the lines take.
                if (enGenis > yer.width())
                    continue;
                // The rectangle is far taller than a key, so the height returned is what the
                // wrapped caption needs, not what the key offers.
                const int yukseklik =
                    fm.boundingRect(QRect(0, 0, yer.width(), 100000), Qt::TextWordWrap | Qt::AlignCenter, metin).height();
                if (yukseklik <= yer.height())
                    break;
            }
        }
        m_sigdirildi = true;
        m_sonMetin = metin;
        m_sonTam = m_tam;
        m_sonYer = yer.size();
        m_sonuc = f;
        if (f == m_etiket->font())
            return;
        // setFont delivers FontChange before it returns, so the flag must be up around it to keep
        // eventFilter from starting another fit.
        m_kendi = true;
        m_etiket->setFont(f);
        m_kendi = false;
    }

    QLabel *m_etiket;
    QFont m_tam;
    bool m_kendi = false;
    // What the last fit was made for.
    bool m_sigdirildi = false;
    QString m_sonMetin;
    QFont m_sonTam;
    QSize m_sonYer;
    QFont m_sonuc;
};

} // namespace

// The window owns all widgets, directly or through their panels. Tabs, tab keys and pages are
// appended in page order, because the accessors look up page k at index k - 1.
HizliButonIzgarasi::HizliButonIzgarasi(QWidget *pencere)
    : QObject(pencere)
{
    using namespace HizliButonModeli;

    m_sekmeSutunu = new QWidget(pencere);
    m_sekmeSutunu->setObjectName(QStringLiteral("Panel23"));
    m_sekmeSutunu->setGeometry(kSekmeSutunuSol, 0, 81, kSutunYuksekligiHizliButonIzgarasi);

    static const char *const kSetA[7][2] = {
        {"sPanel2", "sSpeedButton42"}, {"sPanel3", "sSpeedButton43"}, {"sPanel4", "sSpeedButton44"},
        {"sPanel5", "sSpeedButton45"}, {"sPanel6", "sSpeedButton46"}, {"sPanel7", "sSpeedButton47"},
        {"sPanel8", "sSpeedButton48"}};
    static const char *const kSetB[7][2] = {
        {"sPanel19", "sSpeedButton55"}, {"sPanel18", "sSpeedButton54"}, {"sPanel17", "sSpeedButton53"},
        {"sPanel16", "sSpeedButton52"}, {"sPanel15", "sSpeedButton51"}, {"sPanel14", "sSpeedButton50"},
        {"sPanel13", "sSpeedButton49"}};
    for (int k = 1; k <= SayfaSayisi; ++k) {
        const bool setA = k <= 7;
        const auto &ad = setA ? kSetA[k - 1] : kSetB[k - 8];
        const QString baslik = k == 1 ? QStringLiteral("GENEL") : QStringLiteral("PULU %1").arg(k);
        // Both sets fill slots 0 … 6, so page 9 takes slot 1, the place of page 2. Only set A
        // starts visible.
        QFrame *panel = sekmeOlustur(QLatin1String(ad[0]), QLatin1String(ad[1]), baslik, setA ? k - 1 : k - 8);
        panel->setVisible(setA);
        m_sekmePanelleri.append(panel);
        auto *dugme = panel->findChild<QToolButton *>();
        m_sekmeDugmeleri.append(dugme);
        connect(dugme, &QToolButton::clicked, this, [this, k] { sayfayiGoster(k); });
    }
    m_okPaneliA = sekmeOlustur(QStringLiteral("sPanel1"), QStringLiteral("sSpeedButton41"), QString(), 7);
    m_okPaneliB = sekmeOlustur(QStringLiteral("sPanel20"), QStringLiteral("sSpeedButton56"), QString(), 7);
    m_okPaneliB->hide();
    for (QFrame *ok : {m_okPaneliA, m_okPaneliB}) {
        auto *dugme = ok->findChild<QToolButton *>();
        dugme->setIcon(ciftOk());
        dugme->setIconSize(QSize(48, 48));
    }
    connect(m_okPaneliA->findChild<QToolButton *>(), &QToolButton::clicked, this, &HizliButonIzgarasi::setByiGoster);
    connect(m_okPaneliB->findChild<QToolButton *>(), &QToolButton::clicked, this, &HizliButonIzgarasi::setAyiGoster);

    for (int k = 1; k <= SayfaSayisi; ++k) {
        auto *sayfa = new QWidget(pencere);
        sayfa->setObjectName(QStringLiteral("Panel%1").arg(k));
        sayfa->setGeometry(kSayfaSol, 0, kSayfaGenisligi, kSutunYuksekligiHizliButonIzgarasi);
        sayfa->setVisible(k == 1);
        m_sayfalar.append(sayfa);
    }

    for (int n = IlkNo; n <= SonNo; ++n) {
        const Hucre h = hucre(n);
        auto *panel = new QFrame(m_sayfalar.at(HizliButonModeli::sayfa(n) - 1));
        panel->setObjectName(panelAdi(n));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setCursor(Qt::PointingHandCursor);
        // Button 2, for example, lies in column 0, row 2 of page 1, so its panel starts at y = 2 ×
        // 81 = 162.
        panel->setGeometry(h.sutun * (kTasarimHucreG + 1), h.satir * (kTasarimHucreY + 1), kTasarimHucreG,
                           kTasarimHucreY);
        paneliBoya(panel, TasarimButonRengi);

        auto *yerlesim = new QGridLayout(panel);
        yerlesim->setContentsMargins(0, 0, 0, 0);
        yerlesim->setSpacing(0);
        // Picture and caption share one grid cell. The caption is created second and so lies on
        // top, where it is drawn over the picture and receives the mouse.
        auto *resim = new QLabel(panel);
        resim->setObjectName(resimAdi(n));
        resim->setScaledContents(true);
        auto *etiket = new TiklanirEtiket(panel);
        etiket->setObjectName(etiketAdi(n));
        etiket->setAlignment(Qt::AlignCenter);
        etiket->setWordWrap(true);
        etiket->setFont(Pencere::arial(16));
        new HizliTusBasligi(etiket);
        QPalette p = etiket->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        etiket->setPalette(p);
        yerlesim->addWidget(resim, 0, 0);
        yerlesim->addWidget(etiket, 0, 0);
        connect(etiket, &TiklanirEtiket::tiklandi, this, [this, n] { emit butonTiklandi(n); });
        connect(etiket, &TiklanirEtiket::basildi, this, [this, n](Qt::MouseButton d) { emit butonaBasildi(n, d); });
        // Stored under the button number itself, so entries 0 and 1 of the 450 stay empty and no
        // offset is needed.
        m_butonlar[n] = {panel, resim, etiket};
    }
}

QList<QToolButton *> HizliButonIzgarasi::tuslar() const
{
    QList<QToolButton *> l = m_sekmeDugmeleri;
    for (QFrame *ok : {m_okPaneliA, m_okPaneliB})
        l.append(ok->findChild<QToolButton *>());
    return l;
}

QFrame *HizliButonIzgarasi::sekmeOlustur(const QString &panelAdi, const QString &dugmeAdi, const QString &baslik,
                                         int slot)
{
    auto *panel = new QFrame(m_sekmeSutunu);
    panel->setObjectName(panelAdi);
    panel->setGeometry(0, slot * (kTasarimSlot + 1), 81, kTasarimSlot);
    paneliBoya(panel, TasarimSekmeRengi);
    auto *yerlesim = new QGridLayout(panel);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    auto *dugme = SarmaliDugme::beyaz(panel, dugmeAdi, baslik, Pencere::arial(13));
    dugme->setFocusPolicy(Qt::NoFocus);
    dugme->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; }"));
    yerlesim->addWidget(dugme, 0, 0);
    connect(dugme, &QToolButton::pressed, this, [this] { emit sekmeyeBasildi(Qt::LeftButton); });
    // The right button opens the page menu.
    dugme->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dugme, &QWidget::customContextMenuRequested, this, [this] { emit sekmeyeBasildi(Qt::RightButton); });
    return panel;
}

std::optional<HizliButonIzgarasi::Buton> HizliButonIzgarasi::HizliButonBul(const QString &numara) const
{
    const auto n = HizliButonModeli::numaraOku(numara);
    if (!n)
        return std::nullopt;
    // numaraOku has already limited the number to 2 … 449, so the entry exists.
    return m_butonlar.at(*n);
}

QList<QFrame *> HizliButonIzgarasi::sekmeSetiA() const
{
    QList<QFrame *> l = m_sekmePanelleri.mid(0, 7);
    l.append(m_okPaneliA);
    return l;
}

QList<QFrame *> HizliButonIzgarasi::sekmeSetiB() const
{
    QList<QFrame *> l = m_sekmePanelleri.mid(7, 7);
    l.append(m_okPaneliB);
    return l;
}

int HizliButonIzgarasi::gorunenSayfa() const
{
    // isHidden reports the page's own explicit state, so the answer holds even before the window
    // is shown, when isVisible would be false for all pages. The result is 0 when every page is
    // hidden.
    for (int k = 0; k < m_sayfalar.size(); ++k)
        if (!m_sayfalar.at(k)->isHidden())
            return k + 1;
    return 0;
}

// k must be 1 … 14, since it becomes button numbers that index the arrays unchecked. Pictures are
// loaded before the page is revealed, so it does not first appear without them. The tab set is
// left as it is.
void HizliButonIzgarasi::sayfayiGoster(int k)
{
    sayfaResimleriniYukle(k);
    for (int i = 0; i < m_sayfalar.size(); ++i)
        m_sayfalar.at(i)->setVisible(i == k - 1);
    // A shown window fits the page's captions as they appear; one not shown
    // yet is fitted here.
    const int ilk = HizliButonModeli::sayfaninIlkButonu(k);
    for (int n = ilk; n < ilk + HizliButonModeli::SayfadakiButon; ++n)
        HizliTusBasligi::sigdir(m_butonlar[n].etiket);
}

// Moving to the first page of the set keeps the shown page among the visible tabs.
void HizliButonIzgarasi::setAyiGoster()
{
    for (QFrame *p : sekmeSetiB())
        p->hide();
    for (QFrame *p : sekmeSetiA())
        p->show();
    sayfayiGoster(1);
}

void HizliButonIzgarasi::setByiGoster()
{
    for (QFrame *p : sekmeSetiA())
        p->hide();
    for (QFrame *p : sekmeSetiB())
        p->show();
    sayfayiGoster(8);
}

// The palette is also where the colour is kept, as panelRengi reads it back from there. Without
// autoFillBackground a child widget would not paint its Window colour.
void HizliButonIzgarasi::paneliBoya(QFrame *panel, const QColor &renk)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, renk);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

QColor HizliButonIzgarasi::panelRengi(const QFrame *panel)
{
    return panel->palette().color(QPalette::Window);
}

void HizliButonIzgarasi::PLUBasliklariYukle(const HizliButonDolgusu::SayfaBasliklari &b)
{
    // Names are shown exactly as stored; a missing row leaves the design names.
    if (b.bulundu)
        for (int k = 1; k <= HizliButonModeli::SayfaSayisi; ++k)
            m_sekmeDugmeleri.at(k - 1)->setText(b.adlar.value(k - 1));
    if (const auto renk = RenkMetni::oku(b.sekmeRengi)) {
        for (QFrame *p : m_sekmePanelleri)
            paneliBoya(p, *renk);
        paneliBoya(m_okPaneliB, *renk);
        paneliBoya(m_okPaneliA, *renk);
    }
    // This repaints all 448 buttons, including those showing a product's own colour, so
    // HizliButonlariYukle has to run afterwards to put those colours on top.
    if (const auto renk = RenkMetni::oku(b.butonRengi))
        for (int n = HizliButonModeli::IlkNo; n <= HizliButonModeli::SonNo; ++n)
            paneliBoya(m_butonlar[n].panel, *renk);
}

// Takes family and style from the first button's present font and replaces only the size: a width
// of 1920 gives 17.28, so 17 points. Each setFont reaches the caption filter as a new grid font.
// Qt does not accept a point size of 0, hence the lower bound.
void HizliButonIzgarasi::HizliButonFontlari(int ekranGenisligi)
{
    QFont f = m_butonlar[HizliButonModeli::IlkNo].etiket->font();
    f.setPointSize(qMax(1, Texts::roundHalfEven(ekranGenisligi * 9 / 1000.0)));
    for (int n = HizliButonModeli::IlkNo; n <= HizliButonModeli::SonNo; ++n)
        m_butonlar[n].etiket->setFont(f);
}

void HizliButonIzgarasi::HizliButonlariYukle(const QList<HizliButonDolgusu::BagliUrun> &urunler)
{
    // A table by button number lets the loop below meet unbound buttons too. The pointers refer
    // into urunler and live only for this call. If two products name one button, the later wins;
    // numbers outside 2 … 449 are dropped before they could index the table.
    std::array<const HizliButonDolgusu::BagliUrun *, 450> bagli{};
    for (const auto &u : urunler)
        if (HizliButonModeli::gecerli(u.butonNo))
            bagli[u.butonNo] = &u;

    for (int n = HizliButonModeli::IlkNo; n <= HizliButonModeli::SonNo; ++n) {
        const Buton &b = m_butonlar[n];
        const auto *u = bagli[n];
        if (!u) {
            b.etiket->clear();
            continue;
        }
        if (!u->resim.isEmpty())
            m_bekleyenResimler[n] = u->resim;
        // A colour text that names no colour keeps the button's colour.
        if (!u->renk.isEmpty())
            if (const auto renk = RenkMetni::oku(u->renk))
                paneliBoya(b.panel, *renk);
        b.etiket->setText(HizliButonDolgusu::baslik(*u));
        // A change of text is not among the events the filter listens for, so the fit is asked for
        // here.
        HizliTusBasligi::sigdir(b.etiket);
    }
    if (const int k = gorunenSayfa())
        sayfaResimleriniYukle(k);
}

// Decodes a page's waiting pictures in one call. The three lists run in parallel: result i belongs
// to file i, size i and button number i, so they must be filled together.
void HizliButonIzgarasi::sayfaResimleriniYukle(int k)
{
    QList<QString> dosyalar;
    QList<QSize> boyutlar;
    QList<int> numaralar;
    const int ilk = HizliButonModeli::sayfaninIlkButonu(k);
    for (int n = ilk; n < ilk + HizliButonModeli::SayfadakiButon; ++n) {
        if (m_bekleyenResimler[n].isEmpty())
            continue;
        dosyalar.append(m_bekleyenResimler[n]);
        boyutlar.append(m_butonlar[n].panel->size());
        numaralar.append(n);
        // Emptied before decoding, so a file is tried once per fill, whether or not it can be
        // read.
        m_bekleyenResimler[n].clear();
    }
    if (numaralar.isEmpty())
        return;
    const QList<QImage> resimler = HizliButonDolgusu::resimleriOku(dosyalar, boyutlar);
    // A picture that cannot be read leaves the button as it was, silently.
    for (int i = 0; i < numaralar.size(); ++i)
        if (!resimler.at(i).isNull())
            m_butonlar[numaralar.at(i)].resim->setPixmap(QPixmap::fromImage(resimler.at(i)));
}

void HizliButonIzgarasi::resimAyarla(int n, const QPixmap &resim)
{
    if (!HizliButonModeli::gecerli(n))
        return;
    // Otherwise the next sayfayiGoster for this page would put the waiting picture over the one
    // set here.
    m_bekleyenResimler[n].clear();
    if (resim.isNull())
        m_butonlar[n].resim->clear();
    else
        m_butonlar[n].resim->setPixmap(resim);
}

// Unlike the full fill, a button absent from the list keeps its old caption here.
void HizliButonIzgarasi::basliklariYenile(const QList<HizliButonDolgusu::BagliUrun> &urunler, bool ikinciFiyat)
{
    for (const auto &u : urunler)
        if (HizliButonModeli::gecerli(u.butonNo)) {
            m_butonlar[u.butonNo].etiket->setText(HizliButonDolgusu::baslik(u, ikinciFiyat));
            HizliTusBasligi::sigdir(m_butonlar[u.butonNo].etiket);
        }
}
