#include "platform/ui/MesajKutusu.h"

#include "platform/ui/Mesaj.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>

namespace {

// The characters after which a long path, file name or code reads best
// broken: a folder, a word of a name, a part of a date or a number.
bool kirilirSonrasi(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// A line the layout left wider than `en` (a word longer than a line) is
// cut back to what fits: after the last "/", "_", "-" or "." that keeps at
// least half of the line filled, otherwise after the last whole character
// that fits, as the layout breaks a line where it may break anywhere. The
// lines after it wrap between words again.
void uzunSozcuguKir(QTextLayout &duzen, QTextLine &satir, qreal en)
{
    const QString &metin = duzen.text();
    const QTextOption kelimeden = duzen.textOption();
    QTextOption heryerden = kelimeden;
    heryerden.setWrapMode(QTextOption::WrapAnywhere);
    duzen.setTextOption(heryerden);
    satir.setLineWidth(en);
    const int bas = satir.textStart();
    const int sig = bas + satir.textLength();
    for (int i = sig; i > bas && satir.cursorToX(i) >= en / 2; --i) {
        if (kirilirSonrasi(metin.at(i - 1)) && duzen.isValidCursorPosition(i)) {
            // A column is a glyph, and a letter with its mark may be drawn
            // as one: the most columns that end at or before the break.
            int az = 1;
            int cok = i - bas;
            while (az < cok) {
                const int orta = (az + cok + 1) / 2;
                satir.setNumColumns(orta);
                if (satir.textStart() + satir.textLength() <= i)
                    az = orta;
                else
                    cok = orta - 1;
            }
            satir.setNumColumns(az);
            break;
        }
    }
    duzen.setTextOption(kelimeden);
}

// What a screen reader reads of the text: the text as given.
class MesajMetniErisimi : public QAccessibleWidget
{
public:
    explicit MesajMetniErisimi(QWidget *w)
        : QAccessibleWidget(w, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text tur) const override
    {
        if (tur == QAccessible::Name || tur == QAccessible::Value)
            return static_cast<const MesajMetni *>(widget())->metin();
        return QAccessibleWidget::text(tur);
    }
};

QAccessibleInterface *mesajMetniErisimi(const QString &sinif, QObject *nesne)
{
    if (sinif == QLatin1String("MesajMetni") && nesne && nesne->isWidgetType())
        return new MesajMetniErisimi(static_cast<QWidget *>(nesne));
    return nullptr;
}

} // namespace

MesajMetni::MesajMetni(QWidget *parent)
    : QWidget(parent)
{
    static const bool erisimKuruldu = [] {
        QAccessible::installFactory(mesajMetniErisimi);
        return true;
    }();
    Q_UNUSED(erisimKuruldu);
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politika.setHeightForWidth(true);
    setSizePolicy(politika);
    // As Qt's label with a text selectable by mouse: a click gives it the
    // focus that Ctrl+C needs, the keys of the box keep theirs otherwise.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    setForegroundRole(QPalette::WindowText);
}

MesajMetni::~MesajMetni() = default;

void MesajMetni::metinKoy(const QString &metin)
{
    m_metin = metin;
    m_secimBasi = m_secimSonu = 0;
    m_dizilenGenislik = -1;
    m_boyGenisligi = -1;
    updateGeometry();
    update();
    QAccessibleEvent degisti(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&degisti);
}

void MesajMetni::setEnGenis(int piksel)
{
    m_enGenis = qMax(1, piksel);
    updateGeometry();
}

QString MesajMetni::secili() const
{
    const qsizetype bas = qMin(m_secimBasi, m_secimSonu);
    return m_metin.mid(bas, qMax(m_secimBasi, m_secimSonu) - bas);
}

void MesajMetni::tumunuSec()
{
    secimiSec(0, m_metin.size());
    secimiPanoya();
}

void MesajMetni::kopyala() const
{
    if (seciliVarMi())
        QGuiApplication::clipboard()->setText(secili());
}

MesajMetni::Dizgi MesajMetni::diz(int genislik) const
{
    const qreal en = qMax(1, genislik);
    Dizgi dizgi;
    qreal y = 0;
    qsizetype bas = 0;
    for (;;) {
        qsizetype son = m_metin.indexOf(QLatin1Char('\n'), bas);
        if (son < 0)
            son = m_metin.size();
        Paragraf paragraf;
        paragraf.bas = bas;
        paragraf.duzen = std::make_unique<QTextLayout>(m_metin.mid(bas, son - bas), font());
        QTextOption secenek;
        secenek.setWrapMode(QTextOption::WordWrap);
        // As Qt's label: the paragraph runs the widget's way. Left to the
        // text, the layout looks through all of it for its first letter at
        // every line, which a long word of digits makes slow.
        secenek.setTextDirection(layoutDirection());
        paragraf.duzen->setTextOption(secenek);
        paragraf.duzen->setCacheEnabled(true);
        paragraf.duzen->beginLayout();
        for (QTextLine satir = paragraf.duzen->createLine(); satir.isValid(); satir = paragraf.duzen->createLine()) {
            satir.setLeadingIncluded(true);
            satir.setLineWidth(en);
            if (satir.naturalTextWidth() > en)
                uzunSozcuguKir(*paragraf.duzen, satir, en);
            satir.setPosition(QPointF(0, y));
            y += satir.height();
        }
        paragraf.duzen->endLayout();
        dizgi.push_back(std::move(paragraf));
        if (son >= m_metin.size())
            break;
        bas = son + 1;
    }
    return dizgi;
}

const MesajMetni::Dizgi &MesajMetni::dizilmis() const
{
    const int genislik = contentsRect().width();
    if (m_dizilenGenislik != genislik) {
        m_dizgi = diz(genislik);
        m_dizilenGenislik = genislik;
    }
    return m_dizgi;
}

int MesajMetni::dogalGenislik() const
{
    const QFontMetricsF olcu(font());
    qreal en = 0;
    for (const QString &paragraf : m_metin.split(QLatin1Char('\n')))
        en = qMax(en, olcu.horizontalAdvance(paragraf));
    return int(std::ceil(en));
}

QStringList MesajMetni::satirlar(int genislik) const
{
    QStringList sonuc;
    const Dizgi dizgi = diz(genislik);
    for (const Paragraf &p : dizgi) {
        for (int i = 0; i < p.duzen->lineCount(); ++i) {
            const QTextLine satir = p.duzen->lineAt(i);
            sonuc << p.duzen->text().mid(satir.textStart(), satir.textLength());
        }
    }
    return sonuc;
}

int MesajMetni::heightForWidth(int genislik) const
{
    // Asked again and again while the box takes its size.
    if (genislik == m_boyGenisligi)
        return m_boy;
    const QMargins kenar = contentsMargins();
    const Dizgi dizgi = diz(genislik - kenar.left() - kenar.right());
    qreal boy = 0;
    if (!dizgi.empty()) {
        const QTextLayout &son = *dizgi.back().duzen;
        if (son.lineCount() > 0)
            boy = son.lineAt(son.lineCount() - 1).rect().bottom();
    }
    m_boyGenisligi = genislik;
    m_boy = int(std::ceil(boy)) + kenar.top() + kenar.bottom();
    return m_boy;
}

QSize MesajMetni::sizeHint() const
{
    const QMargins kenar = contentsMargins();
    const int genislik = qMin(dogalGenislik(), m_enGenis) + kenar.left() + kenar.right();
    return {genislik, heightForWidth(genislik)};
}

QSize MesajMetni::minimumSizeHint() const
{
    return sizeHint();
}

bool MesajMetni::event(QEvent *olay)
{
    switch (olay->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        m_dizilenGenislik = -1;
        m_boyGenisligi = -1;
        updateGeometry();
        break;
    default:
        break;
    }
    return QWidget::event(olay);
}

void MesajMetni::paintEvent(QPaintEvent *)
{
    QPainter ressam(this);
    ressam.setPen(palette().color(foregroundRole()));
    const qsizetype secimBasi = qMin(m_secimBasi, m_secimSonu);
    const qsizetype secimSonu = qMax(m_secimBasi, m_secimSonu);
    for (const Paragraf &p : dizilmis()) {
        QList<QTextLayout::FormatRange> secim;
        const qsizetype bas = qMax(secimBasi, p.bas);
        const qsizetype son = qMin(secimSonu, p.bas + p.duzen->text().size());
        if (son > bas) {
            QTextLayout::FormatRange aralik;
            aralik.start = int(bas - p.bas);
            aralik.length = int(son - bas);
            aralik.format.setBackground(palette().brush(QPalette::Highlight));
            aralik.format.setForeground(palette().brush(QPalette::HighlightedText));
            secim << aralik;
        }
        p.duzen->draw(&ressam, contentsRect().topLeft(), secim);
    }
}

qsizetype MesajMetni::konum(const QPoint &nokta) const
{
    const QPointF yer = nokta - contentsRect().topLeft();
    const Dizgi &dizgi = dizilmis();
    for (const Paragraf &p : dizgi) {
        for (int i = 0; i < p.duzen->lineCount(); ++i) {
            const QTextLine satir = p.duzen->lineAt(i);
            if (yer.y() < satir.rect().bottom())
                return p.bas + satir.xToCursor(yer.x());
        }
    }
    return m_metin.size();
}

void MesajMetni::secimiSec(qsizetype bas, qsizetype son)
{
    m_secimBasi = bas;
    m_secimSonu = son;
    update();
}

void MesajMetni::secimiPanoya() const
{
    // The X selection, which a middle click pastes.
    QClipboard *pano = QGuiApplication::clipboard();
    if (seciliVarMi() && pano->supportsSelection())
        pano->setText(secili(), QClipboard::Selection);
}

void MesajMetni::mousePressEvent(QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(olay);
        return;
    }
    const qsizetype yer = konum(olay->position().toPoint());
    secimiSec(olay->modifiers() & Qt::ShiftModifier ? m_secimBasi : yer, yer);
    m_seciliyor = true;
}

void MesajMetni::mouseMoveEvent(QMouseEvent *olay)
{
    if (m_seciliyor)
        secimiSec(m_secimBasi, konum(olay->position().toPoint()));
}

void MesajMetni::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() == Qt::LeftButton && m_seciliyor) {
        m_seciliyor = false;
        secimiPanoya();
    }
}

void MesajMetni::mouseDoubleClickEvent(QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton)
        return;
    // The word under the finger, as a text field selects it.
    const qsizetype yer = konum(olay->position().toPoint());
    QTextBoundaryFinder sozcukler(QTextBoundaryFinder::Word, m_metin);
    sozcukler.setPosition(yer);
    qsizetype bas = sozcukler.isAtBoundary() && (sozcukler.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                        ? yer
                        : sozcukler.toPreviousBoundary();
    sozcukler.setPosition(yer);
    qsizetype son = sozcukler.toNextBoundary();
    if (bas < 0)
        bas = 0;
    if (son < 0)
        son = m_metin.size();
    secimiSec(bas, son);
    secimiPanoya();
}

void MesajMetni::keyPressEvent(QKeyEvent *olay)
{
    if (olay->matches(QKeySequence::Copy)) {
        kopyala();
        olay->accept();
    } else if (olay->matches(QKeySequence::SelectAll)) {
        tumunuSec();
        olay->accept();
    } else {
        // Enter, Escape and the rest are the box's.
        QWidget::keyPressEvent(olay);
    }
}

void MesajMetni::contextMenuEvent(QContextMenuEvent *olay)
{
    QMenu menu(this);
    QAction *kopyala = menu.addAction(QStringLiteral("Kopyala"), this, &MesajMetni::kopyala);
    kopyala->setShortcut(QKeySequence::Copy);
    kopyala->setEnabled(seciliVarMi());
    menu.addAction(QStringLiteral("Tümünü Seç"), this, &MesajMetni::tumunuSec)->setShortcut(QKeySequence::SelectAll);
    menu.exec(olay->globalPos());
}

namespace {

// A box is as tall as its text: a long one (a list, a text quoted whole)
// would put its buttons below the screen, where a touch till cannot reach
// them. The box is held to the screen it shows on, its text cut with "…"
// where the rest would not fit. Its text stands in a MesajMetni in place of
// Qt's label, which stays hidden with the same text (the box's text()).
class EkranaSiganKutu : public QMessageBox
{
public:
    explicit EkranaSiganKutu(QWidget *sahip)
        : QMessageBox(sahip)
        , m_metin(new MesajMetni(this))
    {
        m_metin->setObjectName(QStringLiteral("MesajMetni"));
        // Shown as given: a text that happens to begin like markup is not
        // taken for it.
        setTextFormat(Qt::PlainText);
    }

    void metinKoy(const QString &metin)
    {
        // The text first: the box takes its size from it as its own is set.
        m_metin->metinKoy(metin);
        setText(metin);
    }

protected:
    void showEvent(QShowEvent *olay) override
    {
        yerlestir();
        // The box takes its size for its text here.
        QMessageBox::showEvent(olay);
        sigdir();
    }

private:
    void yerlestir()
    {
        // The box lays itself out anew when its icon or buttons are set,
        // its own label in its place again.
        auto *etiket = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        auto *izgara = qobject_cast<QGridLayout *>(layout());
        if (!etiket || !izgara || izgara->indexOf(etiket) < 0)
            return;
        m_metin->setContentsMargins(etiket->contentsMargins());
        // In the type and colour a skin gives a box's label ("QMessageBox
        // QLabel" in its style sheet), which a label of our own is not.
        etiket->ensurePolished();
        m_metin->setFont(etiket->font());
        QPalette renkler = m_metin->palette();
        renkler.setColor(QPalette::WindowText, etiket->palette().color(QPalette::WindowText));
        m_metin->setPalette(renkler);
        // The item that held Qt's label is given back to be deleted.
        delete izgara->replaceWidget(etiket, m_metin);
        etiket->hide();
        m_metin->show();
        // A long text makes a box as wide as Qt makes the box of one (half
        // the screen, at most 500 pixels), less the icon's column.
        if (const QScreen *ekran = screen()) {
            const QMargins kenar = izgara->contentsMargins();
            int sol = kenar.left() + kenar.right() + izgara->horizontalSpacing();
            if (const auto *simge = findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")); simge && !simge->isHidden())
                sol += simge->sizeHint().width();
            m_metin->setEnGenis(qMin(ekran->availableGeometry().width() / 2, 500) - sol);
        }
    }

    void sigdir()
    {
        const QScreen *ekran = screen();
        if (!ekran)
            return;
        const QRect alan = ekran->availableGeometry();
        // The window manager's frame (a title bar) comes on top of the box;
        // before the box is mapped it is not known yet.
        const int cerceve = qMax(frameGeometry().height() - height(), 40);
        const int enCok = alan.height() - cerceve;
        const QPoint merkez = frameGeometry().center();
        if (height() > enCok) {
            const QString tam = text();
            qsizetype sigan = 0;
            qsizetype sigmayan = tam.size();
            while (sigmayan - sigan > 1) {
                const qsizetype orta = (sigan + sigmayan) / 2;
                metinKoy(kesik(tam, orta));
                (height() <= enCok ? sigan : sigmayan) = orta;
            }
            metinKoy(kesik(tam, sigan));
        }
        // Placed over its opener as before, but never past the screen's
        // edge. On a screen of 1,024 pixels Qt makes a box of a long word as
        // wide as the screen: then its frame, not the box, stands past it.
        QRect yer = frameGeometry();
        const QPoint kenar = geometry().topLeft() - yer.topLeft();
        yer.moveCenter(merkez);
        const auto sinirla = [](int bas, int boy, int alanBasi, int alanBoyu, int kenarPayi) {
            if (boy > alanBoyu)
                return alanBasi - kenarPayi;
            return qBound(alanBasi, bas, alanBasi + alanBoyu - boy);
        };
        move(sinirla(yer.left(), yer.width(), alan.left(), alan.width(), kenar.x()),
             sinirla(yer.top(), yer.height(), alan.top(), alan.height(), kenar.y()));
    }

    static QString kesik(const QString &metin, qsizetype n)
    {
        // Never part of a character as a reader sees it.
        if (n > 0 && n < metin.size()) {
            QTextBoundaryFinder harfler(QTextBoundaryFinder::Grapheme, metin);
            harfler.setPosition(n);
            if (!harfler.isAtBoundary())
                n = qMax<qsizetype>(0, harfler.toPreviousBoundary());
        }
        return metin.first(n) + QChar(0x2026);
    }

    MesajMetni *m_metin;
};

// The window a box stands over: the one asked for while it is on the
// screen. One already closing (hidden, its deferred delete on its way) may
// be deleted inside the box's own loop, and a box that is its child with
// it; the box then stands over the first of its openers still shown. A box
// asked for without a window shown (a list fetching its rows, a rule of the
// shop) stands over the window the cashier works in: a box of no window is
// kept by the window manager under the till's windows that stay on top,
// out of sight while it takes every touch.
QWidget *kutuSahibi(QWidget *istenen)
{
    for (QWidget *w = istenen ? istenen->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w->isVisible())
            return w;
    }
    for (QWidget *w : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (w && w->isVisible())
            return w;
    }
    return nullptr;
}

// The code that opened a box is on the stack below the box's loop: its
// window, a field of it whose event is being handled, and the windows that
// hold it must outlive the box. A window closed just before (its deferred
// delete posted from deeper in its handlers) or meanwhile would otherwise be
// deleted inside the box's loop, and that code would go on in a freed
// object. Those deletes wait until the box has closed.
class SilmeBekletici : public QObject
{
public:
    explicit SilmeBekletici(QWidget *acan)
    {
        for (QObject *o = acan; o; o = o->parent())
            m_korunan << o;
        if (!m_korunan.isEmpty())
            QCoreApplication::instance()->installEventFilter(this);
    }

    ~SilmeBekletici() override
    {
        for (const QPointer<QObject> &o : std::as_const(m_bekleyen)) {
            if (o)
                QCoreApplication::postEvent(o, new QDeferredDeleteEvent);
        }
    }

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() != QEvent::DeferredDelete)
            return false;
        for (const QPointer<QObject> &o : std::as_const(m_korunan)) {
            if (o == nesne) {
                m_bekleyen << nesne;
                return true;
            }
        }
        return false;
    }

private:
    QList<QPointer<QObject>> m_korunan;
    QList<QPointer<QObject>> m_bekleyen;
};

Mesaj::Cevap modalKutu(const Mesaj::Istek &istek, QWidget *parent)
{
    const SilmeBekletici bekletici(parent);
    // On the heap and watched: whatever deletes its owner meanwhile takes
    // the box with it, and the box's loop then ends as if it was cancelled.
    const QPointer<EkranaSiganKutu> box = new EkranaSiganKutu(kutuSahibi(parent));
    box->setWindowTitle(istek.baslik.isEmpty() ? QStringLiteral("VELDKAS") : istek.baslik);
    box->metinKoy(istek.metin);
    switch (istek.simge) {
    case Mesaj::Simge::Yok: box->setIcon(QMessageBox::NoIcon); break;
    case Mesaj::Simge::Bilgi: box->setIcon(QMessageBox::Information); break;
    case Mesaj::Simge::Uyari: box->setIcon(QMessageBox::Warning); break;
    case Mesaj::Simge::Hata: box->setIcon(QMessageBox::Critical); break;
    case Mesaj::Simge::Soru: box->setIcon(QMessageBox::Question); break;
    }
    switch (istek.dugmeler) {
    case Mesaj::Dugmeler::Tamam: box->setStandardButtons(QMessageBox::Ok); break;
    case Mesaj::Dugmeler::TamamIptal: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Mesaj::Dugmeler::EvetHayir: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Mesaj::Dugmeler::EvetHayirVarsayilanHayir:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::No);
        break;
    case Mesaj::Dugmeler::EvetHayirIptal:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Mesaj::Dugmeler::EvetHayirIptalVarsayilanIptal:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Cancel);
        break;
    }
    const int sonuc = box->exec();
    if (!box)
        return Mesaj::Cevap::Iptal;
    delete box.data();
    switch (sonuc) {
    case QMessageBox::Ok: return Mesaj::Cevap::Tamam;
    case QMessageBox::Yes: return Mesaj::Cevap::Evet;
    case QMessageBox::No: return Mesaj::Cevap::Hayir;
    default: return Mesaj::Cevap::Iptal;
    }
}

// Any program with the windows linked in asks through the modal box; the
// plain classes below only know Mesaj's functions.
const bool kutuKuruldu = [] {
    Mesaj::setGosterici(modalKutu);
    return true;
}();

} // namespace
