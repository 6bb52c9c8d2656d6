#include "platform/ui/Izgara.h"

#include "platform/text/Texts.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/UzunBasma.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTableView>

#include <algorithm>

namespace Izgara {

namespace {

// Room above and below a row's text, so a finger can pick a row.
constexpr int kSatirPayi = 10;

void satirYuksekligi(QTableView *izgara)
{
    izgara->verticalHeader()->setDefaultSectionSize(QFontMetrics(izgara->font()).height() + kSatirPayi);
}

// A row's height follows its font: set at design size, then scaled with the
// window or sized by the screen, the text would otherwise be cut by rows of
// the old height.
class SatirIzleyici : public QObject
{
public:
    explicit SatirIzleyici(QTableView *izgara)
        : QObject(izgara)
    {
        izgara->installEventFilter(this);
    }

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::FontChange && nesne == parent())
            satirYuksekligi(static_cast<QTableView *>(parent()));
        return false;
    }
};

} // namespace

void kur(QTableView *izgara, const Gorunum &gorunum)
{
    izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izgara->setSelectionBehavior(gorunum.satirSecimi ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    izgara->verticalHeader()->hide();
    izgara->setAlternatingRowColors(true);

    // Bold by the font, not by the style sheet: a style-sheet font would
    // override the sizes the window's scaling gives, and the fitting of the
    // titles to their columns.
    const QColor baslikYazisi = gorunum.baslikYazisi.isValid() ? gorunum.baslikYazisi : QColor(Qt::black);
    QString baslikStili = QStringLiteral("QHeaderView::section{color:%1;").arg(baslikYazisi.name());
    if (gorunum.vurgu.isValid())
        baslikStili += QStringLiteral("background:%1;").arg(gorunum.vurgu.name());
    izgara->horizontalHeader()->setStyleSheet(baslikStili + QLatin1Char('}'));
    izgara->horizontalHeader()->setFont(Pencere::arial(gorunum.baslikPiksel, true));

    QString stil = QStringLiteral("QTableView{");
    if (gorunum.vurgu.isValid())
        stil += QStringLiteral("selection-background-color:%1;selection-color:black;").arg(gorunum.vurgu.name());
    if (gorunum.ikinciSatir.isValid())
        stil += QStringLiteral("alternate-background-color:%1;").arg(gorunum.ikinciSatir.name());
    izgara->setStyleSheet(stil + QLatin1Char('}'));

    izgara->setFont(Pencere::arial(gorunum.hucrePiksel, false));
    satirYuksekligi(izgara);
    bool izleniyor = false;
    for (QObject *c : izgara->children())
        izleniyor = izleniyor || dynamic_cast<SatirIzleyici *>(c);
    if (!izleniyor)
        new SatirIzleyici(izgara);
}

void ekranaGore(QTableView *izgara, int ekranGenisligi, double baslikBinde, double hucreBinde)
{
    if (ekranGenisligi <= 0)
        return;
    QFont baslik = izgara->horizontalHeader()->font();
    baslik.setPointSize(std::max(1, Texts::roundHalfEven(ekranGenisligi * baslikBinde / 1000.0)));
    izgara->horizontalHeader()->setFont(baslik);
    QFont hucre = izgara->font();
    hucre.setPointSize(std::max(1, Texts::roundHalfEven(ekranGenisligi * hucreBinde / 1000.0)));
    izgara->setFont(hucre);
    satirYuksekligi(izgara);
    IzgaraBasligi::sigdir(izgara->horizontalHeader());
}

void menuBagla(QTableView *izgara, QMenu *menu)
{
    izgara->setContextMenuPolicy(Qt::CustomContextMenu);
    UzunBasma::bagla(izgara);
    const QPointer<QTableView> g = izgara;
    QObject::connect(izgara, &QWidget::customContextMenuRequested, menu, [g, menu](const QPoint &yer) {
        if (g)
            menu->popup(g->viewport()->mapToGlobal(yer));
    });
    // Taken when the menu opens: by then the window has scaled the grid.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [g, menu] {
        if (g)
            menu->setFont(g->font());
    });
}

QTableView *salt(QWidget *sahip, const QString &ad, QAbstractItemModel *model)
{
    auto *g = new QTableView(sahip);
    g->setObjectName(ad);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

} // namespace Izgara
