/*
 * Builds a frameless window with three side-by-side name and amount tables, each with its total
 * below. All the work happens in the constructor: it lays out the controls, runs
 * CariDetay::hesapla once for the given days through Komut::calistir, then copies the three lists
 * and totals into the widgets. Nothing is read again afterwards, so fresh figures need a new
 * window. Showing the window only centres it.
 */
#include "customers/TFormCARIDETAY.h"

#include "customers/CariDetay.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Pencere.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

namespace {

void satirlariDoldur(QTableWidget *t, const QList<CariDetay::Satir> &satirlar)
{
    // An empty list keeps one empty row under its titles.
    t->setRowCount(std::max<int>(1, int(satirlar.size())));
    // Runs over the list, not the row count: for an empty list the one row kept above gets no
    // items and stays blank.
    for (int r = 0; r < satirlar.size(); ++r) {
        t->setItem(r, 0, new QTableWidgetItem(satirlar[r].adiSoyadi));
        auto *tutar = new QTableWidgetItem(Texts::money(satirlar[r].tutar));
        tutar->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(r, 1, tutar);
    }
}

} // namespace

// The connection and the dates are used only inside this constructor; none is stored.
// WA_DeleteOnClose makes the window free itself, so an opener must not use the pointer after
// closing.
TFormCARIDETAY::TFormCARIDETAY(QWidget *acan, Baglanti &baglanti, const QDate &bas, const QDate &son)
    : QWidget(acan, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormCARIDETAY"));
    setWindowTitle(QStringLiteral("CARİ DETAY"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(931, 521);
    setStyleSheet(QStringLiteral("TFormCARIDETAY{background:#eceff1;border:1px solid #607d8b;}"));

    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setGeometry(8, 6, 915, 16);
    pBar->setValue(0);
    pBar->setTextVisible(false);

    // These arrays run in parallel: index i picks the title, the object names and the total of one
    // column, so their order must stay the same in all of them.
    const char *basliklar[] = {"Borç  ile alış veriş yapan Cariler", "Tahsilat yapan Borç alınan Cariler",
                               "Ödeme yapılan Borç verilen Cariler"};
    const char *etiketler[] = {"Label1", "Label16", "Label2"};
    const char *gridler[] = {"sg", "sg1", "sg2"};
    const char *toplamlar[] = {"Label4", "Label6", "Label8"};
    const char *toplamBasliklari[] = {"Label3", "Label5", "Label7"};
    QTableWidget *tablolar[3];
    QLabel *toplamEtiketleri[3];
    for (int i = 0; i < 3; ++i) {
        // Gives x = 8, 315 and 622; the last column is 301 wide and ends at 923, level with the
        // right edge of the bar above.
        const int x = 8 + i * 307;
        auto *l = new QLabel(QString::fromUtf8(basliklar[i]), this);
        l->setObjectName(QLatin1String(etiketler[i]));
        l->setGeometry(x, 28, 301, 24);
        l->setFont(Pencere::arial(12));
        auto *t = new QTableWidget(0, 2, this);
        t->setObjectName(QLatin1String(gridler[i]));
        t->setGeometry(x, 54, 301, 380);
        t->setHorizontalHeaderLabels({QStringLiteral("Cari/Müşteri Adı"), QStringLiteral("Toplam Tutar")});
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->verticalHeader()->hide();
        t->verticalHeader()->setDefaultSectionSize(20);
        t->setColumnWidth(0, 170);
        t->setColumnWidth(1, 114);
        tablolar[i] = t;
        auto *tb = new QLabel(QStringLiteral("TOPLAM : "), this);
        tb->setObjectName(QLatin1String(toplamBasliklari[i]));
        tb->setGeometry(x, 440, 90, 26);
        tb->setFont(Pencere::arial(12));
        auto *tt = new QLabel(this);
        tt->setObjectName(QLatin1String(toplamlar[i]));
        tt->setGeometry(x + 90, 440, 211, 26);
        tt->setFont(Pencere::arial(14));
        tt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        toplamEtiketleri[i] = tt;
    }
    // The order follows the arrays above: 0 is filled with satislar, 1 with tahsilatlar, 2 with
    // odemeler.
    sg = tablolar[0];
    sg1 = tablolar[1];
    sg2 = tablolar[2];
    Label4 = toplamEtiketleri[0];
    Label6 = toplamEtiketleri[1];
    Label8 = toplamEtiketleri[2];
    Button3 = new QPushButton(QStringLiteral("KAPAT"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(781, 474, 142, 40);
    Button3->setFont(Pencere::arial(13));
    Button3->setStyleSheet(QStringLiteral("background:#d32f2f;color:white;"));
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);

    // Declared outside the lambda, which fills it by reference, so the tables and totals below can
    // still read it.
    CariDetay::Sonuc sonuc;
    Komut::calistir(this, [&] { sonuc = CariDetay::hesapla(baglanti, bas, son); });
    satirlariDoldur(sg, sonuc.satislar);
    satirlariDoldur(sg1, sonuc.tahsilatlar);
    satirlariDoldur(sg2, sonuc.odemeler);
    Label4->setText(Texts::money(sonuc.satisToplami));
    Label6->setText(Texts::money(sonuc.tahsilatToplami));
    Label8->setText(Texts::money(sonuc.odemeToplami));
}

void TFormCARIDETAY::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // The screen's geometry is in desktop coordinates, so this also works on a second monitor. On
    // 1920x1080 at the origin, (959, 539) minus (465, 260) puts the corner at (494, 279).
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}
