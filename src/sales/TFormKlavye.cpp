/*
 * Builds an on-screen keyboard and forwards what is typed on it to a field of another window.
 * Character, space and delete keys edit the keyboard's own line, sEdit1; its textChanged leads to
 * sEdit1Change, which shapes the text by the tied field's rule and calls m_yaz. Until hedefle ties
 * a field, typing reaches nothing. Closing carries out the field's closing action and then emits
 * kapandi.
 */
#include "sales/TFormKlavye.h"

#include "platform/ui/Komut.h"
#include "platform/ui/Pencere.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <utility>

namespace {

// Row height before scaling. The tops 122 and 183 below are two and three of these rows written
// out, so they must change with it.
constexpr int kSatir = 61;
// Left edges of the 82-pixel keys of the three letter rows.
constexpr int kSol[11] = {0, 83, 166, 248, 331, 413, 496, 579, 662, 745, 828};

} // namespace

TFormKlavye::TFormKlavye(QWidget *sahip, QSize ekran)
    : QWidget(sahip, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_ekran(ekran)
{
    // The default QSize is invalid and takes this path; without an owner the primary screen
    // counts.
    if (!m_ekran.isValid() || m_ekran.isEmpty()) {
        QScreen *s = sahip && sahip->screen() ? sahip->screen() : QGuiApplication::primaryScreen();
        m_ekran = s->geometry().size();
    }
    setObjectName(QStringLiteral("FormKlavye"));
    setWindowTitle(QStringLiteral("VELDKAS KLAVYE"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The opening window takes no input while its keyboard is open.
    setWindowModality(sahip ? Qt::WindowModal : Qt::ApplicationModal);
    resize(999, 344);
    setFont(Pencere::arial(28, false));
    QPalette zemin = palette();
    zemin.setColor(QPalette::Window, QColor(0xd7, 0xe4, 0xf2));
    setPalette(zemin);
    setAutoFillBackground(true);

    // Key names follow the order of creation: digits take 1 to 10, letters and the comma 11 to 43,
    // then the full stop jumps to 47 and "_" ends at 51, just below the case key's 52. Reordering
    // the calls renames keys.
    int numara = 0;
    auto siradaki = [&numara] {
        ++numara;
        if (numara == 44)
            numara = 47; // 44 to 46 are "BOŞLUK", "SİL" and "KAPAT"
        return numara;
    };
    auto tus = [this](const QString &ad, const QString &metin, const QRect &alan, int piksel, bool kalin = false) {
        auto *t = new QPushButton(metin, this);
        t->setObjectName(ad);
        t->setGeometry(alan);
        t->setFont(Pencere::arial(piksel, kalin));
        // Pressing a key must not take the focus from the typing line, or a real keyboard would
        // stop working there.
        t->setFocusPolicy(Qt::NoFocus);
        return t;
    };
    auto karakter = [&](const QString &metin, const QRect &alan) {
        auto *t = tus(QStringLiteral("sBitBtn%1").arg(siradaki()), metin, alan, 36);
        // The label is read at the press, not captured here, so the case key only has to relabel
        // the letters.
        connect(t, &QPushButton::clicked, this, [this, t] { karakterTusu(t); });
        return t;
    };

    // The remainder puts 0 last: i = 0 gives 1 and i = 9 gives 0.
    for (int i = 0; i < 10; ++i)
        karakter(QString::number((i + 1) % 10), QRect(i * 100, 0, 100, kSatir));
    const QStringList &harfler = KlavyeKurallari::buyukHarfler();
    // Letters are taken in table order, 12, 11 and 9 of them from offsets 0, 12 and 23.
    // sBitBtn52Click relies on m_harfler.at(i) matching entry i.
    for (int i = 0; i < 12; ++i)
        m_harfler << karakter(harfler.at(i), i < 11 ? QRect(kSol[i], kSatir, 82, kSatir) : QRect(911, kSatir, 88, kSatir));
    m_harfTusu = tus(QStringLiteral("sBitBtn52"), QStringLiteral("Harfleri\nKüçült"), QRect(0, 122, 82, kSatir), 16, true);
    for (int i = 0; i < 11; ++i)
        m_harfler << karakter(harfler.at(12 + i),
                              i < 10 ? QRect(kSol[i + 1], 122, 82, kSatir) : QRect(911, 122, 88, kSatir));
    m_rakamDisi << karakter(QStringLiteral(","), QRect(0, 183, 82, kSatir));
    for (int i = 0; i < 9; ++i)
        m_harfler << karakter(harfler.at(23 + i), QRect(kSol[i + 1], 183, 82, kSatir));
    m_rakamDisi << karakter(QStringLiteral("."), QRect(828, 183, 82, kSatir));
    m_rakamDisi << karakter(QStringLiteral("-"), QRect(911, 183, 88, 30));
    m_rakamDisi << karakter(QStringLiteral("+"), QRect(911, 215, 88, 30));
    m_rakamDisi << karakter(QStringLiteral("@"), QRect(688, 245, 74, 59));
    m_rakamDisi << karakter(QStringLiteral("_"), QRect(763, 245, 74, 59));
    // Digits, "SİL", "KAPAT" and the case key are not in this list, so they stay enabled for
    // digits-only fields.
    m_rakamDisi << m_harfler;

    auto *sil = tus(QStringLiteral("sBitBtn45"), QStringLiteral("SİL"), QRect(0, 245, 239, 59), 23);
    auto *bosluk = tus(QStringLiteral("sBitBtn44"), QStringLiteral("BOŞLUK"), QRect(240, 245, 449, 59), 28);
    auto *kapat = tus(QStringLiteral("sBitBtn46"), QStringLiteral("KAPAT"), QRect(838, 245, 162, 59), 23);
    m_rakamDisi << bosluk;
    connect(sil, &QPushButton::clicked, this, &TFormKlavye::sBitBtn45Click);
    connect(bosluk, &QPushButton::clicked, this, &TFormKlavye::sBitBtn44Click);
    connect(kapat, &QPushButton::clicked, this, &TFormKlavye::sBitBtn46Click);
    connect(m_harfTusu, &QPushButton::clicked, this, &TFormKlavye::sBitBtn52Click);

    m_sEdit1 = new QLineEdit(this);
    m_sEdit1->setObjectName(QStringLiteral("sEdit1"));
    m_sEdit1->setGeometry(0, 304, 1000, 40);
    m_sEdit1->setFont(Pencere::arial(24, false));
    connect(m_sEdit1, &QLineEdit::textChanged, this, &TFormKlavye::sEdit1Change);

    // A screen 1920 pixels wide gives a factor of 1.92.
    Pencere::olcekle(this, double(m_ekran.width()) / TasarimGenislik);
}

// An unknown name sets m_hedef to null and leaves the callbacks as they were, so sEdit1Change
// writes nothing. baglanti is kept as a bare pointer and must stay valid while the keyboard is
// typed on.
bool TFormKlavye::hedefle(const QString &bayrak, std::function<void(const QString &)> yaz,
                          std::function<void()> enter, Baglanti *baglanti)
{
    m_hedef = KlavyeKurallari::hedef(bayrak);
    if (!m_hedef)
        return false;
    m_yaz = std::move(yaz);
    m_enter = std::move(enter);
    m_baglanti = baglanti;
    // Sets both states, so tying an unrestricted field after a digits-only one enables the keys
    // again.
    for (QPushButton *t : std::as_const(m_rakamDisi))
        t->setEnabled(!m_hedef->sadeceRakam);
    return true;
}

TFormKlavye *TFormKlavye::ac(QWidget *sahip, const QString &bayrak, std::function<void(const QString &)> yaz,
                             std::function<void()> enter, Baglanti *baglanti)
{
    auto *klavye = new TFormKlavye(sahip);
    klavye->show();
    klavye->hedefle(bayrak, std::move(yaz), std::move(enter), baglanti);
    const QRect ekran = klavye->screen()->geometry();
    // QRect::bottom() is the last row inside the screen, hence the + 1: with a screen 1080 high
    // and a keyboard 660 high, 1079 + 1 - 660 = 420, and the keyboard fills rows 420 to 1079.
    klavye->setGeometry(ekran.left(), ekran.bottom() + 1 - klavye->height(), ekran.width(), klavye->height());
    return klavye;
}

// Appends at the end wherever the cursor is; setText emits textChanged, which carries the new text
// on.
void TFormKlavye::karakterTusu(QPushButton *tus)
{
    m_sEdit1->setText(m_sEdit1->text() + tus->text());
}

void TFormKlavye::sBitBtn44Click()
{
    m_sEdit1->setText(m_sEdit1->text() + QLatin1Char(' '));
}

void TFormKlavye::sBitBtn45Click()
{
    // The last letter goes whole, as the reader sees it: dropping one UTF-16
    // unit would leave half an emoji (or a loose joiner) for the field.
    const QString metin = m_sEdit1->text();
    QTextBoundaryFinder harfler(QTextBoundaryFinder::Grapheme, metin);
    harfler.toEnd();
    // Gives -1 when the line is already empty, which qMax turns into 0. For "ab" the boundary is
    // 1, so "a" remains.
    const qsizetype onceki = harfler.toPreviousBoundary();
    m_sEdit1->setText(metin.left(qMax<qsizetype>(0, onceki)));
}

void TFormKlavye::sBitBtn46Click()
{
    close();
}

void TFormKlavye::sBitBtn52Click()
{
    // Text already typed keeps its case. The key's label names what its next press will do.
    m_buyuk = !m_buyuk;
    const QStringList &harfler = m_buyuk ? KlavyeKurallari::buyukHarfler() : KlavyeKurallari::kucukHarfler();
    for (int i = 0; i < m_harfler.size(); ++i)
        m_harfler.at(i)->setText(harfler.at(i));
    m_harfTusu->setText(m_buyuk ? QStringLiteral("Harfleri\nKüçült") : QStringLiteral("Harfleri\nBüyüt"));
}

void TFormKlavye::sEdit1Change(const QString &metin)
{
    if (!m_hedef || !m_yaz)
        return;
    // An empty telephone line leaves the field as it was.
    if (m_hedef->kural == KlavyeKurallari::CanliKural::Telefon && metin.isEmpty())
        return;
    QString alan;
    // If working out the field's text fails, the field still gets the line as typed.
    if (!Komut::calistir(this, [&] { alan = KlavyeKurallari::canliMetin(m_hedef->kural, metin, m_baglanti); }))
        alan = metin;
    m_yaz(alan);
}

void TFormKlavye::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The target window takes input again before its Enter handler runs.
    hide();
    // Untied before anything else runs: a further close event, even one set off by the Enter
    // handler, finds no field and does not press Enter twice.
    const KlavyeKurallari::Hedef *hedef = std::exchange(m_hedef, nullptr);
    if (hedef && hedef->kapanis == KlavyeKurallari::Kapanis::Ortala && parentWidget()) {
        QWidget *pencere = parentWidget()->window();
        const QRect ekran = pencere->screen()->geometry();
        // An 800 by 600 window on a screen centred at 959, 539 goes to 559, 239.
        pencere->move(ekran.center() - QPoint(pencere->width() / 2, pencere->height() / 2));
    }
    if (hedef && hedef->kapanis == KlavyeKurallari::Kapanis::Enter && m_enter)
        m_enter();
    // Comes after the Enter handler has returned, so listeners see its results.
    emit kapandi();
}
