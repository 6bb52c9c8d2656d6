/*
 * Offers the way out to Excel and the way in from it. Exporting happens here in one go: the
 * customers are written to a sheet in memory, a place is asked for, and the sheet is saved and
 * opened. Importing is left to a TFormExcelCariAktar opened on top, whose kaydedildi signal is
 * passed on to the opener's callback so that its list follows the import. Both work on the same
 * Baglanti, held by reference, which must outlive the window.
 */
#include "customers/TFormEXCELUYARI.h"

#include "customers/CariExcelAktarimi.h"
#include "customers/TFormExcelCariAktar.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

TFormEXCELUYARI::TFormEXCELUYARI(QWidget *finans, Baglanti &baglanti, std::function<void()> listeYenile,
                                 int ekranGenisligi)
    : QWidget(finans, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
    , m_listeYenile(std::move(listeYenile))
{
    setObjectName(QStringLiteral("FormEXCELUYARI"));
    setWindowTitle(QStringLiteral("EXCEL"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(433, 126);

    auto tus = [this](const char *panel, const char *ad, const QString &metin, int x, const QColor &renk) {
        // Three lines of up to 16 letters fit the tile.
        QPushButton *d =
            Pencere::tus(this, QLatin1String(ad), metin, QRect(x, 18, 130, 90), renk, 11, Pencere::TusTuru::Duz);
        d->setProperty("panel", QLatin1String(panel));
        return d;
    };
    Label2 = tus("sPanel2", "Label2", QStringLiteral("CARİ/MÜŞTERİLERİ\nEXCEL OLARAK\nDIŞARI AKTAR"), 8, Renk::mavi);
    Label1 = tus("sPanel1", "Label1", QStringLiteral("CARİ/MÜŞTERİLERİ\nEXCEL OLARAK\nİÇERİ AKTAR"), 150, Renk::mavi);
    Label11 = tus("sPanel3", "Label11", QStringLiteral("KAPAT"), 292, Renk::parlakKirmizi);
    for (QPushButton *d : {Label2, Label1, Label11})
        Pencere::yuvarlakBolge(d, 7, 7, d->width(), d->height(), 27, 27);

    connect(Label2, &QPushButton::clicked, this, &TFormEXCELUYARI::Label2Click);
    connect(Label1, &QPushButton::clicked, this, &TFormEXCELUYARI::Label1Click);
    connect(Label11, &QPushButton::clicked, this, &TFormEXCELUYARI::Label11Click);

    // A caller's positive width wins over the primary screen's. Dividing by 927.0 keeps the
    // fraction: 1920 gives about 2.07, where whole numbers would give 2.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 927.0);
}

void TFormEXCELUYARI::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // The screen's geometry is in desktop coordinates, so the window is centred on its own screen
    // even if that one does not start at 0,0. By now the constructor has scaled it, so rect() has
    // the final size.
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

void TFormEXCELUYARI::Label2Click()
{
    Komut::calistir(this, [this] {
        // Written to a sheet first: the count decides whether there is
        // anything to offer before the user is asked where to save.
        ExcelYazici sayfa;
        if (CariExcelAktarimi::disariYaz(m_b, sayfa) == 0) {
            Mesaj::bilgi(QStringLiteral("Lütfen Önce Müşteri Ekleyiniz."), this);
            return;
        }
        // An empty path means no place was chosen; the sheet is then dropped with the lambda and
        // no file is written.
        const QString hedef = ExcelAktarimi::kayitYeriSor(this, QStringLiteral("Cari Müşteriler.xlsx"));
        if (hedef.isEmpty())
            return;
        ExcelAktarimi::kaydetVeAc(sayfa, hedef, this);
    });
}

void TFormEXCELUYARI::Label1Click()
{
    // No pointer is kept: the import window deletes itself on closing, and is a child of this one
    // until then. Being window-modal it blocks these tiles, so a second click cannot open another.
    auto *p = new TFormExcelCariAktar(m_b, this);
    // The callback is optional and defaults to empty, hence the test. With this as the context the
    // connection ends when the chooser is destroyed, so the lambda cannot run on a dead object.
    connect(p, &TFormExcelCariAktar::kaydedildi, this, [this] {
        if (m_listeYenile)
            m_listeYenile();
    });
    p->show();
}

void TFormEXCELUYARI::Label11Click()
{
    close();
}
