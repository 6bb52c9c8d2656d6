/*
 * Lays out the reports window as a three by three grid of tiles, with the period panel in the
 * middle of the bottom row, and starts a report from each tile but the closing one. The slots that
 * build their report here run inside Komut::calistir, and the longer ones go through uzunRapor or
 * the wait box before the preview opens. Stock movement and group turnover take their period from
 * donem(), while returns read the pickers directly. The Z report and the customer sales report are
 * handed to free functions that receive the window itself. The day close is read once, at
 * construction, and donem() works from that copy.
 */
#include "backoffice/TFormRAPORLAR2.h"

#include "backoffice/RaporlarCiktilari.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/TFormBekleyin.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

const QColor Mavi(0x21, 0x6f, 0xc5);

} // namespace

TFormRAPORLAR2::TFormRAPORLAR2(QWidget *acan, Baglanti &baglanti, int ekranGenisligi)
    : QWidget(acan, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_baglanti(baglanti)
{
    setObjectName(QStringLiteral("FormRAPORLAR2"));
    setWindowTitle(QStringLiteral("RAPORLAR"));
    // Closing the window also deletes it, so it has to be created with new, and a pointer kept by
    // the opener dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(TasarimGenislik, TasarimYukseklik);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TFormRAPORLAR2 { background: #e3e9f1; }"));

    // One tile: the object names of its frame and key, the caption, its cell in the grid, its
    // ground colour and the slot a click runs.
    struct Karo
    {
        const char *panel;
        const char *dugme;
        const char *metin;
        int satir, sutun;
        QColor renk;
        void (TFormRAPORLAR2::*slot)();
    };
    const Karo karolar[] = {
        {"sPanel3", "sSpeedButton3", "Z RAPORU", 0, 0, Mavi, &TFormRAPORLAR2::sSpeedButton3Click},
        {"sPanel0", "sSpeedButton17", "GENEL CARİ\nBAKİYE RAPORU", 0, 1, Mavi, &TFormRAPORLAR2::sSpeedButton17Click},
        {"sPanel2", "sSpeedButton2", "TÜM ÜRÜNLER\n(ENVANTER)\nRAPORU", 0, 2, Mavi, &TFormRAPORLAR2::sSpeedButton2Click},
        {"sPanel4", "sSpeedButton4", "STOK HAREKET\nRAPORU", 1, 0, Mavi, &TFormRAPORLAR2::sSpeedButton4Click},
        {"sPanel1", "sSpeedButton1", "CARİ SATIŞ\nRAPORU", 1, 1, Mavi, &TFormRAPORLAR2::sSpeedButton1Click},
        {"sPanel5", "sSpeedButton6", "GRUPLARA GÖRE CİRO", 1, 2, Mavi, &TFormRAPORLAR2::sSpeedButton6Click},
        {"sPanel9", "sSpeedButton9", "İADE EDİLEN ÜRÜNLER\nRAPORU", 2, 0, Mavi, &TFormRAPORLAR2::sSpeedButton9Click},
        {"sPanel6", "sSpeedButton7", "KAPAT", 2, 2, QColor(0xe0, 0x10, 0x10), &TFormRAPORLAR2::sSpeedButton5Click},
    };
    // Cells step 183 pixels across and 127 down. Row 2, column 1, the cell left free for the
    // period panel, starts at 8 + 183 = 191 and 8 + 254 = 262.
    auto panelYeri = [](int satir, int sutun) { return QRect(8 + sutun * 183, 8 + satir * 127, 170, 121); };
    for (const Karo &k : karolar) {
        auto *panel = new QFrame(this);
        panel->setObjectName(QLatin1String(k.panel));
        panel->setGeometry(panelYeri(k.satir, k.sutun));
        // The rule names the frame by its object name, because a style sheet also reaches a
        // widget's children.
        panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 10px; }").arg(QLatin1String(k.panel), k.renk.name()));
        auto *d = new QToolButton(panel);
        d->setObjectName(QLatin1String(k.dugme));
        d->setText(QString::fromUtf8(k.metin));
        d->setGeometry(0, 0, 170, 121);
        d->setAutoRaise(true);
        d->setCursor(Qt::PointingHandCursor);
        // A caption line wider than the tile is set smaller rather than cut.
        int piksel = qstrcmp(k.dugme, "sSpeedButton7") == 0 ? 19 : 16;
        // The size drops one pixel at a time until the widest line fits in 170 - 12 = 158 pixels.
        // It stops at 9 even if the line is still too wide there.
        while (piksel > 9) {
            const QFontMetrics olcu(Pencere::arial(piksel));
            int enGenis = 0;
            for (const QString &satir : d->text().split(QLatin1Char('\n')))
                enGenis = std::max(enGenis, olcu.horizontalAdvance(satir));
            if (enGenis <= 170 - 12)
                break;
            --piksel;
        }
        d->setFont(Pencere::arial(piksel));
        d->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; background: transparent; }"));
        connect(d, &QToolButton::clicked, this, k.slot);
    }

    // The period panel.
    auto *sPanel8 = new QFrame(this);
    sPanel8->setObjectName(QStringLiteral("sPanel8"));
    sPanel8->setGeometry(panelYeri(2, 1));
    // QLabel is itself a QFrame, so a rule for plain QFrame would give the labels the panel's
    // rounded ground too; hence the object name.
    sPanel8->setStyleSheet(QStringLiteral("QFrame#sPanel8 { background: #00a400; border-radius: 10px; } QLabel, QCheckBox { color: white; }"));
    auto *Label1 = new QLabel(QStringLiteral("Başlangıç"), sPanel8);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 6, 154, 18);
    Label1->setFont(Pencere::arial(13));
    tarih1 = new QDateEdit(QDate::currentDate(), sPanel8);
    tarih1->setObjectName(QStringLiteral("tarih1"));
    tarih1->setGeometry(8, 24, 154, 24);
    tarih1->setCalendarPopup(true);
    auto *Label2 = new QLabel(QStringLiteral("Bitiş"), sPanel8);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 50, 154, 18);
    Label2->setFont(Pencere::arial(13));
    tarih2 = new QDateEdit(QDate::currentDate(), sPanel8);
    tarih2->setObjectName(QStringLiteral("tarih2"));
    tarih2->setGeometry(8, 68, 154, 24);
    tarih2->setCalendarPopup(true);
    for (QDateEdit *t : {tarih1, tarih2}) {
        t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        t->setFont(Pencere::arial(13, false));
    }
    tariharaligi = new QCheckBox(QStringLiteral("Tarih Aralığı"), sPanel8);
    tariharaligi->setObjectName(QStringLiteral("tariharaligi"));
    tariharaligi->setGeometry(8, 96, 154, 20);
    tariharaligi->setFont(Pencere::arial(13));

    auto *not_ = new QLabel(QStringLiteral("NOT: Raporlar Başlangıç ve Bitiş Tarihleri baz alınarak raporlanır."), this);
    not_->setGeometry(8, 392, 541, 20);
    not_->setFont(Pencere::arial(12));

    // A width of zero or less means the primary screen's. Without a screen it stays as given and
    // neither branch below scales the window.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    // A 1920 pixel screen gives a factor of about 1.63, and 1024 gives about 1.05. Other widths up
    // to 1027 keep the design size. The call comes after the last control is made, since a control
    // added later would miss it.
    if (ekranGenisligi > 1027)
        Pencere::olcekle(this, ekranGenisligi / 1177.0);
    else if (ekranGenisligi == 1024)
        Pencere::olcekle(this, 1024.0 / 977.0);

    // donem() uses these stored texts, so a day close saved while the window is open does not
    // reach it by itself.
    const AyarDeposu ayar;
    RaporGunSonuTarih = ayar.oku(QStringLiteral("GunSonuTarih"));
    RaporGunSonuSaat = ayar.oku(QStringLiteral("GunSonuSaat"));
}

// The screen's centre minus the window's own centre gives its top left corner. This waits for the
// show because the size is final by then.
void TFormRAPORLAR2::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
    Pencere::yuvarlakKenar(this, 27);
}

RaporDonemi TFormRAPORLAR2::donem() const
{
    return RaporDonemi::sec(tariharaligi->isChecked(), Texts::parseDate(RaporGunSonuTarih), QDate::currentDate(),
                            tarih1->date(), tarih2->date());
}

// It catches no error itself, so its callers wrap it in Komut::calistir. The builder runs inside
// the wait box, and the preview opens once that has returned.
void TFormRAPORLAR2::uzunRapor(const std::function<PagedReport()> &hazirla)
{
    const PagedReport rapor = TFormBekleyin::bekle(this, [&] {
        PagedReport r = hazirla();
        // The pages are counted behind the wait box; the preview then lays
        // out only the pages it shows.
        r.pageCount();
        return r;
    });
    ReportPreview::show(rapor, QString(), this);
}

void TFormRAPORLAR2::sSpeedButton3Click()
{
    raporlarZRaporuAc(*this);
}

void TFormRAPORLAR2::sSpeedButton1Click()
{
    raporlarCariSatisRaporuAc(*this);
}

void TFormRAPORLAR2::sSpeedButton17Click()
{
    Komut::calistir(this, [this] { ReportPreview::show(RaporlarCiktilari::musteriBakiyeleri(m_baglanti), QString(), this); });
}

void TFormRAPORLAR2::sSpeedButton2Click()
{
    Komut::calistir(this, [this] { uzunRapor([this] { return RaporlarCiktilari::envanter(m_baglanti); }); });
}

void TFormRAPORLAR2::sSpeedButton4Click()
{
    Komut::calistir(this, [this] {
        // With no products the command ends here without opening a preview.
        if (!RaporVerileri(m_baglanti).urunVarMi())
            return;
        // The period is read once and captured by value, so the builder works with the dates as
        // they stood at the click.
        const RaporDonemi d = donem();
        uzunRapor([this, d] { return RaporlarCiktilari::stokHareket(m_baglanti, d); });
    });
}

void TFormRAPORLAR2::sSpeedButton6Click()
{
    Komut::calistir(this, [this] {
        if (!RaporVerileri(m_baglanti).satisVarMi())
            return;
        const RaporDonemi d = donem();
        uzunRapor([this, d] { return RaporlarCiktilari::grupCiro(m_baglanti, d); });
    });
}

void TFormRAPORLAR2::sSpeedButton9Click()
{
    Komut::calistir(this, [this] {
        // The returns report always covers the pickers' days, whatever the box and the day account.
        const QDate ilk = tarih1->date();
        const QDate son = tarih2->date();
        // The references to the two dates are good because bekle hands back the result before they
        // go out of scope.
        const std::optional<RenderedReport> rapor =
            TFormBekleyin::bekle(this, [&] { return RaporlarCiktilari::iadeler(m_baglanti, ilk, son); });
        // An empty result means there were no returns in the range; leaving here also keeps the
        // dereference below valid.
        if (!rapor) {
            Mesaj::bilgi(QStringLiteral("İade edilmiş ürün bulunmamaktadır."), this);
            return;
        }
        ReportPreview::show(*rapor, QString(), this);
    });
}

void TFormRAPORLAR2::sSpeedButton5Click()
{
    close();
}
