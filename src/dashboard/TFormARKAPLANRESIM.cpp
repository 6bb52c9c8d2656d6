/*
 * Takes a picture file from the dialog through decoding, storing its path and announcing it, and
 * builds the three-tile window that repeats or undoes this. Nothing here touches the dashboard or
 * the login window directly: changes travel as ArkaPlanDuyurusu signals, one for the picture and a
 * separate one for the tile layout. The layout signal comes from the command when no picture was
 * set, and from the window's close event otherwise.
 */
#include "dashboard/TFormARKAPLANRESIM.h"

#include "core/ArkaPlanDuyurusu.h"
#include "dashboard/PanoDuzeni.h"
#include "platform/settings/Ayarlar.h"
#include "platform/ui/DosyaPenceresi.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Tema.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Shown both after a picture is set and after one is removed.
const QString kResimKaydedildi = QStringLiteral("İşleminiz başarıyla Gerçekleşmiştir.");

QSize ekranBoyu()
{
    const QScreen *ekran = QGuiApplication::primaryScreen();
    // With no primary screen the window is laid out for 1024 x 768, so the scale and the centring
    // still get usable numbers.
    return ekran ? ekran->geometry().size() : QSize(1024, 768);
}

} // namespace

namespace ArkaPlanResmi {

namespace {

// The one chooser shared by setTestSecici and resimSor, made on first use; while it is empty,
// resimSor opens the real dialog.
Secici &testSecici()
{
    static Secici s;
    return s;
}

// Returns the chosen path; an empty one counts as a cancelled choice in ArkaPlanResmiSec.
QString resimSor(QWidget *sahip)
{
    if (testSecici())
        return testSecici()(sahip);
    return DosyaPenceresi::acilacakDosya(
        sahip, QString(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("All (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp)"));
}

} // namespace

Secici setTestSecici(Secici secici)
{
    Secici eski = std::move(testSecici());
    testSecici() = std::move(secici);
    return eski;
}

// Leaves the tile layout to its caller: arkaPlanResmiKomutu sends that signal itself, and the
// window sends it as it closes.
bool ArkaPlanResmiSec(QWidget *sahip)
{
    const QString yol = resimSor(sahip);
    if (yol.isEmpty())
        return false;
    // Read before anything changes: a file that does not read leaves the
    // setting, both pictures and the tiles as they were.
    QImageReader okuyucu(yol);
    const QImage resim = okuyucu.read();
    if (resim.isNull()) {
        Mesaj::hataGoster(okuyucu.errorString(), sahip);
        return false;
    }
    QString hata;
    // Stored before it is announced, so a failed write leaves the open windows with the picture
    // they had.
    if (!Ayarlar::resimYoluYaz(yol, &hata)) {
        Mesaj::hataGoster(hata, sahip);
        return false;
    }
    emit ArkaPlanDuyurusu::ornek().resimUygulandi(yol, resim);
    Mesaj::bilgi(kResimKaydedildi, sahip);
    return true;
}

void arkaPlanResmiKomutu(QWidget *genelAyarlar)
{
    // The path alone decides; whether the file still reads is not checked here.
    if (!Ayarlar::resimYolu().isEmpty()) {
        (new TFormARKAPLANRESIM(genelAyarlar))->show();
        return;
    }
    if (ArkaPlanResmiSec(genelAyarlar))
        emit ArkaPlanDuyurusu::ornek().kutularDizilsin(true);
}

} // namespace ArkaPlanResmi

TFormARKAPLANRESIM::TFormARKAPLANRESIM(QWidget *genelAyarlar)
    : QWidget(genelAyarlar, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormARKAPLANRESIM"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (genelAyarlar)
        setWindowModality(Qt::WindowModal);
    setGeometry(0, 0, 653, 171);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(215, 228, 242));
    setPalette(p);
    setAutoFillBackground(true);

    struct Kutu
    {
        const char *panel, *dugme, *baslik;
        QColor renk;
    };
    // Design places follow the row number: panels start at x = 15, 226 and 437, each 201 wide, so
    // the last ends at 638 and leaves the same 15 margin in the 653 wide window.
    const Kutu kutular[] = {
        {"sPanel8", "sSpeedButton8", "RESMİ\nDEĞİŞTİR", PanoDuzeni::tasarimRengi()},
        {"sPanel1", "sSpeedButton1", "RESMİ\nKALDIR", PanoDuzeni::tasarimRengi()},
        {"sPanel2", "sSpeedButton2", "KAPAT", Qt::red},
    };
    QToolButton *dugmeler[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QFrame(this);
        panel->setObjectName(QLatin1String(kutular[i].panel));
        panel->setGeometry(15 + i * 211, 15, 201, 141);
        QPalette pp = panel->palette();
        pp.setColor(QPalette::Window, kutular[i].renk);
        panel->setPalette(pp);
        panel->setAutoFillBackground(true);
        auto *dugme = new QToolButton(panel);
        dugme->setObjectName(QLatin1String(kutular[i].dugme));
        dugme->setText(QString::fromUtf8(kutular[i].baslik));
        dugme->setAutoRaise(true);
        dugme->setCursor(Qt::PointingHandCursor);
        // The button covers its whole panel and is transparent, so the panel's colour shows and a
        // click anywhere on the tile counts.
        dugme->setGeometry(panel->rect());
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(18);
        dugme->setFont(f);
        dugme->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; background: transparent; }"));
        dugmeler[i] = dugme;
        m_paneller.append(panel);
    }
    // Follows the order of the table above; moving a row there would connect a caption to another
    // tile's action.
    sSpeedButton8 = dugmeler[0];
    sSpeedButton1 = dugmeler[1];
    sSpeedButton2 = dugmeler[2];
    connect(sSpeedButton8, &QToolButton::clicked, this, &TFormARKAPLANRESIM::sSpeedButton8Click);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TFormARKAPLANRESIM::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TFormARKAPLANRESIM::sSpeedButton2Click);

    const QSize ekran = ekranBoyu();
    // Scaled before it is centred and rounded, since both steps read the sizes as they then stand.
    Pencere::olcekle(this, double(ekran.width()) / PanoDuzeni::TasarimGenislik);
    move((ekran.width() - width()) / 2, (ekran.height() - height()) / 2);
    if (!Tema::etkinMi())
        for (QFrame *panel : std::as_const(m_paneller))
            Pencere::yuvarlakBolge(panel, 7, 7, panel->width() - 2, panel->height() - 2, 27, 27);
}

TFormARKAPLANRESIM::~TFormARKAPLANRESIM() = default;

// Closes even when the choice was cancelled or failed; the close event then lays the tiles out for
// the picture still set.
void TFormARKAPLANRESIM::sSpeedButton8Click()
{
    ArkaPlanResmi::ArkaPlanResmiSec(this);
    close();
}

void TFormARKAPLANRESIM::sSpeedButton1Click()
{
    QString hata;
    // A failed removal keeps the window open and sends no signal, so the picture stays on show.
    if (!Ayarlar::resimYoluSil(&hata))
        return Mesaj::hataGoster(hata, this);
    emit ArkaPlanDuyurusu::ornek().resimKaldirildi();
    Mesaj::bilgi(kResimKaydedildi, this);
    close();
}

void TFormARKAPLANRESIM::sSpeedButton2Click()
{
    close();
}

void TFormARKAPLANRESIM::closeEvent(QCloseEvent *olay)
{
    // However it closes, the tiles follow the picture as it now stands.
    emit ArkaPlanDuyurusu::ornek().kutularDizilsin(!Ayarlar::resimYolu().isEmpty());
    olay->accept();
}
