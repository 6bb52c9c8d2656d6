/*
 * Lists the stored day closes in a frameless window and previews or prints the summary of one of
 * them. The constructor opens the table, sorts it, lays a source model and a display proxy over
 * it, and passes each row chosen in the grid on to that source. The output buttons share
 * gunSonuCiktisi, which takes the key of the table's current row, has GunOzeti build the report
 * and sends it to the preview or the printer. What gets printed therefore depends on the table's
 * current row, and the grid has to be kept in step with it.
 */
#include "backoffice/TFormGUN_SONLARI.h"

#include "backoffice/GunOzeti.h"
#include "backoffice/KasaYazdirma.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/VeriKaynagi.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Izgara.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Pencere.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <cmath>

namespace {

// The title "TARİH" and the money columns right-aligned.
class GunSonuBasliklari : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the caption changes. The column's own name stays TARIH, and that is the name the
    // constructor looks up in columnNames().
    QVariant headerData(int bolum, Qt::Orientation yon, int rol) const override
    {
        const QVariant ad = QIdentityProxyModel::headerData(bolum, yon, Qt::DisplayRole);
        if (rol == Qt::DisplayRole && yon == Qt::Horizontal && ad.toString() == QLatin1String("TARIH"))
            return QStringLiteral("TARİH");
        return QIdentityProxyModel::headerData(bolum, yon, rol);
    }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        // Columns are recognised by the source's header text, not by index, so the rules below
        // hold wherever a column stands in the table.
        const QString ad = QIdentityProxyModel::headerData(i.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        if (rol == Qt::TextAlignmentRole && (ad == QLatin1String("CIRO") || ad == QLatin1String("KAR")))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // The time of day is kept with the zero date; the list shows the time alone.
        if (rol == Qt::DisplayRole && ad == QLatin1String("SAAT"))
            return Texts::timeOfDay(QIdentityProxyModel::data(i, rol).toString());
        return QIdentityProxyModel::data(i, rol);
    }
};

// Returns the button, not the coloured frame around it. The frame is reached through
// parentWidget(), as the constructor does when it rounds the corners.
QPushButton *panelTusu(QWidget *ebeveyn, const char *ad, const QString &metin, const QRect &yer, const QColor &renk)
{
    auto *panel = new QFrame(ebeveyn);
    panel->setGeometry(yer);
    panel->setStyleSheet(QStringLiteral("QFrame{background:%1;}").arg(renk.name()));
    auto *t = new QPushButton(metin, panel);
    t->setObjectName(QLatin1String(ad));
    t->setGeometry(0, 0, yer.width(), yer.height());
    t->setFont(Pencere::arial(13));
    t->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:white;border:none;}"));
    return t;
}

} // namespace

TFormGUN_SONLARI::TFormGUN_SONLARI(QWidget *acan, VeriModulu &veri, int ekranGenisligi)
    : QWidget(acan, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , tableGunSonlari(veri.baglanti, QStringLiteral("GunSonlari"))
    , m_veri(veri)
{
    setObjectName(QStringLiteral("FormGUN_SONLARI"));
    setWindowTitle(QStringLiteral("GÜN SONLARI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(525, 435);
    setStyleSheet(QStringLiteral("TFormGUN_SONLARI{background:#2b3e50;}"));

    auto *baslik = new QLabel(QStringLiteral("GÜN SONLARI"), this);
    baslik->setGeometry(10, 6, 505, 40);
    baslik->setFont(Pencere::arial(28));
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setStyleSheet(QStringLiteral("color:white;"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 52, 505, 280);
    Izgara::kur(DBGrid1, {});

    const QColor mavi(0x21, 0x6F, 0xC5);
    connect(panelTusu(this, "sSpeedButton27", QStringLiteral("SEÇİLİ\nGÜN SONU\nGÖSTER"), {10, 342, 120, 83}, mavi),
            &QPushButton::clicked, this, &TFormGUN_SONLARI::sSpeedButton27Click);
    connect(panelTusu(this, "sSpeedButton2", QStringLiteral("SEÇİLİ\nGÜN SONU\nDİREKT YAZDIR"), {138, 342, 120, 83}, mavi),
            &QPushButton::clicked, this, &TFormGUN_SONLARI::sSpeedButton2Click);
    connect(panelTusu(this, "sSpeedButton3", QStringLiteral("SON\nGÜN SONU\nYAZDIR"), {266, 342, 120, 83}, mavi),
            &QPushButton::clicked, this, &TFormGUN_SONLARI::sSpeedButton3Click);
    connect(panelTusu(this, "sSpeedButton1", QStringLiteral("ÇIKIŞ"), {394, 342, 121, 83}, QColor(0xD3, 0x2F, 0x2F)),
            &QPushButton::clicked, this, &TFormGUN_SONLARI::sSpeedButton1Click);

    // At a width of 1177 the factor is 1, at 1024 it is about 0.87. With no width given and no
    // primary screen, the window keeps its design size.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 1177.0);
    // This has to follow the scaling, since the region is computed from each button's final width
    // and height.
    for (QPushButton *t : findChildren<QPushButton *>())
        Pencere::yuvarlakBolge(t->parentWidget(), 7, 7, t->width() - 2, t->height() - 2, 27, 27);

    Komut::calistir(this, [this, ekranGenisligi] {
        tableGunSonlari.open();
        // The highest number comes first. sSpeedButton3Click depends on this order when it takes
        // the first row as the newest close.
        tableGunSonlari.setSort(QStringLiteral("[NO] DESC"));
        m_kaynak = new VeriKaynagi(tableGunSonlari, this);
        auto *vekil = new GunSonuBasliklari(DBGrid1);
        vekil->setSourceModel(m_kaynak);
        DBGrid1->setModel(vekil);
        // The size grows with the screen but never drops below 8: a width of 1024 gives 8, 1920
        // gives 15.
        DBGrid1->horizontalHeader()->setFont(Pencere::arial(std::max(8, int(std::lround(ekranGenisligi * 8 / 1000.0)))));
        const QStringList tum = tableGunSonlari.columnNames();
        const QStringList gorunen = {QStringLiteral("KULLANICI"), QStringLiteral("TARIH"), QStringLiteral("SAAT"),
                                     QStringLiteral("CIRO"), QStringLiteral("KAR")};
        // Percentages of the grid's width, in the order of gorunen. They add up to 94.36, so a
        // little under 6 percent stays free.
        const double paylar[] = {25.15, 17.87, 12.05, 21.62, 17.67};
        for (int c = 0; c < tum.size(); ++c) {
            const qsizetype i = gorunen.indexOf(tum.at(c));
            DBGrid1->setColumnHidden(c, i < 0);
            if (i >= 0)
                DBGrid1->setColumnWidth(c, int(std::lround(DBGrid1->width() * paylar[i] / 100.0)));
        }
        // Every move shifts the sections in between, so the visual index is looked up again each
        // time. The logical index c stays the same throughout.
        for (int k = 0; k < gorunen.size(); ++k) {
            const int c = int(tum.indexOf(gorunen.at(k)));
            DBGrid1->horizontalHeader()->moveSection(DBGrid1->horizontalHeader()->visualIndex(c), k);
        }
        // Connected after setModel, because setModel gives the view a new selection model and an
        // earlier connection would stay on the old one. The proxy keeps the row order, so i.row()
        // is also the source's row.
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &i) {
                    if (i.isValid())
                        Komut::calistir(this, [this, i] { m_kaynak->setCurrentRow(i.row()); });
                });
    });
}

// The pointer is still null if the load in the constructor did not get that far, and deleting null
// does nothing. Deleting the source here also takes it off the child list, so QWidget does not
// delete it again.
TFormGUN_SONLARI::~TFormGUN_SONLARI()
{
    // The grid's source listens to the view, which goes before the children do.
    delete m_kaynak;
}

void TFormGUN_SONLARI::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

void TFormGUN_SONLARI::gunSonuCiktisi(Cikti cikti)
{
    Komut::calistir(this, [this, cikti] {
        // A number is set on both paths, so kapanistan never gets an empty optional from this
        // window.
        std::optional<qint64> no;
        if (!tableGunSonlari.isEmpty())
            no = tableGunSonlari.keyValue().toLongLong();
        else
            no = -1; // rows of empty texts
        const RenderedReport rapor = GunOzeti::hazirla(GunOzeti::kapanistan(m_veri.baglanti, no), m_veri);
        const QString yazici = Ayarlar::fisYazicisi();
        if (cikti == Cikti::Onizle)
            ReportPreview::show(rapor, yazici, this);
        else
            KasaYazdirma::pencereyleYazdir(rapor, yazici, this);
    });
}

void TFormGUN_SONLARI::sSpeedButton27Click()
{
    gunSonuCiktisi(Cikti::Onizle);
}

void TFormGUN_SONLARI::sSpeedButton2Click()
{
    gunSonuCiktisi(Cikti::Yazdir);
}

// Moves the table and the grid to the first row before printing. The explicit first() matters
// because selectRow(0) reports no row change when row 0 is already the current one. The model is
// null if the load in the constructor did not finish.
void TFormGUN_SONLARI::sSpeedButton3Click()
{
    Komut::calistir(this, [this] {
        tableGunSonlari.first();
        if (DBGrid1->model() && DBGrid1->model()->rowCount() > 0)
            DBGrid1->selectRow(0);
    });
    gunSonuCiktisi(Cikti::Yazdir);
}

void TFormGUN_SONLARI::sSpeedButton1Click()
{
    close();
}
