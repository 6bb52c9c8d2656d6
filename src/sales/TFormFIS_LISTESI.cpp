/*
 * Lists stored receipts page by page and lets the cashier preview, print or recall one. The model
 * asks FisListesi for a page at a time, continuing from the last receipt it holds, and m_bitti
 * tells it when to stop. The window's buttons turn the current row into a receipt number; printing
 * then goes through fisiYazdir, which picks a template, fills it and sends the result to the
 * preview or the printer. Recalling only emits the number and leaves loading the cart to the
 * receiver.
 */
#include "sales/TFormFIS_LISTESI.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/settings/Ayarlar.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"

#include <algorithm>

#include <QCloseEvent>
#include <QResizeEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// The order must match the cases in FisListesiModeli::data, and the count of 7 is repeated in
// columnCount and headerData.
const char *const kBasliklar[7] = {"FİŞ NO", "TARİH", "SAAT", "İŞLEM", "İNDİRİM", "TUTAR", "NOT"};

} // namespace

FisListesiModeli::FisListesiModeli(FisListesi &liste, QObject *parent)
    : QAbstractTableModel(parent)
    , m_liste(liste)
{
}

void FisListesiModeli::yenile()
{
    // m_bitti has to be cleared as well as the rows, or fetchMore would return at once after a
    // finished or failed read. The first page is fetched directly so that rowCount() is already
    // right when this returns.
    beginResetModel();
    m_fisler.clear();
    m_bitti = false;
    endResetModel();
    fetchMore({});
}

std::optional<qint64> FisListesiModeli::satisNo(int satir) const
{
    // Any row outside the list gives no number, so callers may pass row 0 of an empty list.
    if (satir < 0 || satir >= m_fisler.size())
        return std::nullopt;
    return m_fisler.at(satir).SatisNo;
}

int FisListesiModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fisler.size());
}

int FisListesiModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant FisListesiModeli::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_fisler.size())
        return {};
    const FisOzeti &f = m_fisler.at(index.row());
    // The fields follow the titles in kBasliklar: Kazanc is shown under "İNDİRİM" and MusteriAdi
    // under "NOT".
    switch (index.column()) {
    case 0: return QString::number(f.SatisNo);
    case 1: return f.SatisTarihi.isValid() ? Texts::date(f.SatisTarihi.date()) : QString();
    case 2: return Texts::timeOfDay(f.SatisSaati);
    case 3: return f.SatisTipi;
    case 4: return Texts::money(f.Kazanc);
    case 5: return Texts::money(f.ToplamTutar);
    case 6: return f.MusteriAdi;
    }
    return {};
}

QVariant FisListesiModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 7)
        return QString::fromUtf8(kBasliklar[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool FisListesiModeli::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_bitti;
}

void FisListesiModeli::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_bitti)
        return;
    QList<FisOzeti> sayfa;
    // The number of the last receipt held marks where the next page goes on; an empty list passes
    // none and gets the first page.
    const std::optional<qint64> son =
        m_fisler.isEmpty() ? std::nullopt : std::optional<qint64>(m_fisler.last().SatisNo);
    // The view asks for more while a failure's box waits: the failed page is
    // not read again behind it. The receipts read before it are shown.
    m_bitti = true;
    // A page shorter than SayfaBoyu is the last one. If the total is an exact multiple, one more
    // read returns nothing and ends it. After a failure m_bitti stays true, so reading resumes
    // only through yenile().
    if (Komut::calistir(nullptr, [&] { m_liste.sayfaEkle(sayfa, son); }))
        m_bitti = sayfa.size() < FisListesi::SayfaBoyu;
    if (sayfa.isEmpty())
        return;
    // Qt wants the first and last new row, both inclusive, before the data changes: with 20 rows
    // held and 5 read, that is 20 to 24. An empty page would make the range invalid, hence the
    // return above.
    beginInsertRows({}, int(m_fisler.size()), int(m_fisler.size() + sayfa.size() - 1));
    m_fisler += sayfa;
    endInsertRows();
}

TFormFIS_LISTESI::TFormFIS_LISTESI(QWidget *cagiran, VeriModulu &veri, Baglanti &isBaglantisi, Baglanti &terminal,
                                   QSize ekran)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_veri(veri)
    , m_liste(isBaglantisi, terminal)
    , m_ekran(ekran)
{
    setWindowModality(cagiran ? Qt::WindowModal : Qt::ApplicationModal);
    // The default ekran is an invalid size, and the scaling, font and centring below all divide up
    // this width and height, so the primary screen stands in.
    if (!m_ekran.isValid() || m_ekran.isEmpty())
        m_ekran = QGuiApplication::primaryScreen()->geometry().size();
    setObjectName(QStringLiteral("FormFIS_LISTESI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("FİŞ LİSTESİ"));
    resize(1100, 640);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x2c, 0x3e, 0x50));
    setPalette(p);
    setAutoFillBackground(true);

    auto *yerlesim = new QGridLayout(this);
    m_model = new FisListesiModeli(m_liste, this);
    m_DBGrid1 = new QTableView(this);
    m_DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_DBGrid1->setModel(m_model);
    m_DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGrid1->verticalHeader()->hide();
    yerlesim->addWidget(m_DBGrid1, 0, 0, 1, 5);

    struct Tus { const char *ad; const char *baslik; void (TFormFIS_LISTESI::*isleyici)(); QColor renk; };
    const Tus tuslar[5] = {
        {"sSpeedButton27", "SEÇİLİ FİŞİ\nGÖSTER", &TFormFIS_LISTESI::sSpeedButton27Click, QColor(0x1f, 0x6f, 0xb5)},
        {"sSpeedButton2", "SEÇİLİ FİŞİ\nDİREKT YAZDIR", &TFormFIS_LISTESI::sSpeedButton2Click, QColor(0x1e, 0x8e, 0x3e)},
        {"sSpeedButton3", "SON FİŞİ YAZDIR", &TFormFIS_LISTESI::sSpeedButton3Click, QColor(0x1e, 0x8e, 0x3e)},
        {"sSpeedButton4", "SEÇİLİ FİŞİ ÇAĞIR", &TFormFIS_LISTESI::sSpeedButton4Click, QColor(0xd3, 0x6b, 0x00)},
        {"sSpeedButton1", "ÇIKIŞ", &TFormFIS_LISTESI::sSpeedButton1Click, QColor(0xc0, 0x39, 0x2b)}};
    for (int i = 0; i < 5; ++i) {
        auto *tus = new QToolButton(this);
        tus->setObjectName(QLatin1String(tuslar[i].ad));
        tus->setText(QString::fromUtf8(tuslar[i].baslik));
        tus->setFont(Pencere::arial(16));
        tus->setMinimumHeight(70);
        tus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tus->setStyleSheet(QStringLiteral("QToolButton { color: white; background: %1; border: none; }")
                               .arg(tuslar[i].renk.name()));
        connect(tus, &QToolButton::clicked, this, tuslar[i].isleyici);
        yerlesim->addWidget(tus, 1, i);
    }

    Pencere::olcekle(this, m_ekran.width() / 1177.0);
    // Titles and rows grow with the screen, so the list reads as well on a
    // 1920 screen as on a 1024 one.
    const int punto = Texts::roundHalfEven(m_ekran.width() * 8 / 1000.0);
    // The same size serves rows and titles: a width of 1366 gives 10.93, so 11 points, and 1920
    // gives 15. Row height follows from the font, with 10 pixels to spare.
    QFont satirYazisi = m_DBGrid1->font();
    satirYazisi.setPointSize(punto);
    m_DBGrid1->setFont(satirYazisi);
    m_DBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(satirYazisi).height() + 10);
    QFont baslikYazisi = m_DBGrid1->horizontalHeader()->font();
    baslikYazisi.setPointSize(punto);
    m_DBGrid1->horizontalHeader()->setFont(baslikYazisi);
    move((m_ekran.width() - width()) / 2, (m_ekran.height() - height()) / 2);
    // Reads the first page, so the newest receipt can be selected as soon as the window opens.
    m_model->yenile();
    if (m_model->rowCount() > 0)
        m_DBGrid1->selectRow(0);
}

TFormFIS_LISTESI::~TFormFIS_LISTESI() = default;

std::optional<qint64> TFormFIS_LISTESI::seciliFis() const
{
    // Without a current row the first one, the newest receipt, is taken. Only an empty list gives
    // no number.
    const QModelIndex i = m_DBGrid1->currentIndex();
    return m_model->satisNo(i.isValid() ? i.row() : 0);
}

bool TFormFIS_LISTESI::fisiYazdir(qint64 satisNo, bool onizle)
{
    const QString yazici = Ayarlar::fisYazicisi();
    RenderedReport rapor;
    // Template choice, data and rendering run as one command, so a failure in any of them means
    // nothing is previewed or printed. A template problem is only a warning: the run goes on with
    // the report that shopTemplate returned.
    const bool hazirlandi = Komut::calistir(this, [&] {
        // A shop's own layout in the working directory takes precedence over the built-in one.
        const QString dosya = QStringLiteral("GeriyeDonukFis.fr3");
        const ReportTemplates::Choice sablon = ReportTemplates::shopTemplate(
            QFile::exists(QDir::current().filePath(dosya)) ? dosya : QString(), FisListesi::YerlesikSablon);
        if (!sablon.problem.isEmpty())
            Mesaj::uyari(sablon.problem, this);
        const ReportData ust = storeReportData(m_veri);
        const ReportData veriler = m_liste.raporVerisi(satisNo, &ust);
        ReportEngine engine(veriler);
        rapor = engine.run(sablon.report);
    });
    if (!hazirlandi)
        return false;
    // A preview counts as success once shown; only direct printing can still fail, and then the
    // printer's message is displayed.
    if (onizle) {
        ReportPreview::show(rapor, yazici, this);
        return true;
    }
    QString hata;
    if (!ReportOutput::print(rapor, yazici, 1, &hata)) {
        Mesaj::hataGoster(hata, this);
        return false;
    }
    return true;
}

void TFormFIS_LISTESI::sSpeedButton27Click()
{
    if (const auto no = seciliFis())
        fisiYazdir(*no, true);
}

void TFormFIS_LISTESI::sSpeedButton2Click()
{
    if (const auto no = seciliFis())
        fisiYazdir(*no, false);
}

void TFormFIS_LISTESI::sSpeedButton3Click()
{
    // The last receipt is the one with the highest number, whatever the
    // list's selection and however many receipts share the latest date.
    std::optional<qint64> son;
    // Stops both on a failed read and when there is no receipt at all.
    if (!Komut::calistir(this, [&] { son = m_liste.sonFisNo(); }) || !son)
        return;
    fisiYazdir(*son, false);
}

void TFormFIS_LISTESI::sSpeedButton4Click()
{
    // The list closes first, so the sales window's question stands alone.
    const std::optional<qint64> no = seciliFis();
    // The number is read before closing. close() emits kapandi first, so a receiver sees that
    // before fisCagir; the window itself is deleted later, from the event loop.
    close();
    if (no)
        emit fisCagir(*no);
}

void TFormFIS_LISTESI::sSpeedButton1Click()
{
    close();
}

void TFormFIS_LISTESI::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The columns keep their shares of the grid; "NOT" takes the rest. The
    // grid gets its own size only once the layout has run after this resize.
    QTimer::singleShot(0, this, [this] {
        const int genislik = m_DBGrid1->viewport()->width();
        // Percentages of the visible width, 94.16 in total. Each width is rounded down and "NOT"
        // collects the remainder: at 1000 pixels the six take 938 and leave 62.
        const double paylar[6] = {11.85, 18.08, 9.14, 17.74, 17.68, 19.67};
        int kalan = genislik;
        for (int i = 0; i < 6; ++i) {
            const int w = int(genislik * paylar[i] / 100.0);
            m_DBGrid1->setColumnWidth(i, w);
            kalan -= w;
        }
        // A stretched last column never gets narrower than the header's
        // default, wider than what the six leave on a 1024 or 1366 screen:
        // "NOT" is given the rest itself so the list never scrolls sideways.
        QHeaderView *baslik = m_DBGrid1->horizontalHeader();
        // The header refuses sections below its minimum, so the minimum is lowered when the
        // remainder is smaller, but never under 1 pixel. It is not raised again on a later, wider
        // resize.
        baslik->setMinimumSectionSize(std::min(baslik->minimumSectionSize(), std::max(kalan, 1)));
        m_DBGrid1->setColumnWidth(6, std::max(kalan, baslik->minimumSectionSize()));
    });
}

void TFormFIS_LISTESI::closeEvent(QCloseEvent *event)
{
    // Every accepted close reports kapandi, whether it came from a button or from the window
    // system.
    event->accept();
    emit kapandi();
}
