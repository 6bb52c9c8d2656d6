/*
 * Runs the window where a cashier looks up a stored receipt and takes back one line or the whole
 * of it. Search results go through fisleriGoster, which keeps them in m_fisler and fills the
 * upper-level grid; the selected receipt's lines are then loaded into m_satirlar, and grid row
 * numbers index straight into these two lists. A return checks that the receipt still has the
 * total on the screen, asks the cashier, stores through m_iade and reads the lists again. Store
 * access runs inside Komut::calistir, and m_doldururken marks the customer box being filled by
 * code, so that its change signal starts no search.
 */
#include "sales/TformUrunSatisIptali.h"

#include "platform/VeldHata.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/settings/Ayarlar.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Izgara.h"
#include "platform/ui/Pencere.h"
#include "sales/DegisimKaydedici.h"
#include "sales/EkranKlavyesi.h"
#include "sales/FisListesi.h"
#include "sales/IadeFisleri.h"
#include "sales/TFormDEGISIMYAP.h"
#include "sales/TFormIADEDEGISIM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// Splits the viewport by percentages, then hands the unused rest to columns too narrow for their
// text. At 600 pixels the receipt grid's shares give 71, 79, 120, 65, 123 and 95, together 553, so
// 47 pixels remain; if column 0 needs 90 it takes 19, and 28 are left for the columns after it.
void genislikler(QTableView *g, std::initializer_list<double> paylar)
{
    const int w = g->viewport()->width();
    int i = 0;
    int toplam = 0;
    for (const double p : paylar) {
        // The cast cuts the fraction off, so shares that total at most 100 cannot make the columns
        // wider than the viewport.
        const int c = int(w * p / 100.0);
        g->setColumnWidth(i++, c);
        toplam += c;
    }
    // The shares leave part of the grid unused. On a small screen a column
    // whose text would be cut (a receipt number, a time) takes what it needs
    // from that room, left to right, so the cashier reads it whole.
    int bos = w - toplam;
    for (int c = 0; c < i && bos > 0; ++c) {
        // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, hence the
        // cast. The header's hint counts too, so a title wider than its cells also asks for room.
        const int gerekli = std::max(static_cast<QAbstractItemView *>(g)->sizeHintForColumn(c),
                                     g->horizontalHeader()->sectionSizeHint(c));
        // Negative when the column is already wide enough; the test below skips that, so no column
        // shrinks. The cap at bos keeps the columns inside the viewport.
        const int ek = std::min(gerekli - g->columnWidth(c), bos);
        if (ek > 0) {
            g->setColumnWidth(c, g->columnWidth(c) + ek);
            bos -= ek;
        }
    }
}

// A return's question: what the cashier pays the receipt's customer and
// where the money goes (IadeKaydedici::odemeMetni).
QString iadeSorusu(const QString &soru, const IadeKaydedici::Dagilim &iade)
{
    return soru + IadeKaydedici::odemeMetni(iade);
}

} // namespace

// The connections and the store module are kept as references, so they must outlive the window.
// The search and the return routine both work on isBaglantisi; terminal is needed for exchanges
// and for reprinting a receipt.
TformUrunSatisIptali::TformUrunSatisIptali(QWidget *cagiran, VeriModulu &veri, Baglanti &isBaglantisi,
                                           Baglanti &terminal, const IadeKaydedici::Kullanici &kullanici,
                                           QSize ekran)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_veri(veri)
    , m_is(isBaglantisi)
    , m_terminal(terminal)
    , m_kullanici(kullanici)
    , m_ekran(ekran)
    , m_arama(isBaglantisi)
    , m_iade(std::make_unique<IadeKaydedici>(isBaglantisi))
{
    // Window modality blocks the parent chain, so without a caller there would be nothing to
    // block; application modality takes its place then.
    setWindowModality(cagiran ? Qt::WindowModal : Qt::ApplicationModal);
    // The default argument is an invalid QSize, which means the primary screen. m_ekran must be
    // settled here because the scaling, the grid fonts and the centring below are computed from
    // it.
    if (!m_ekran.isValid() || m_ekran.isEmpty())
        m_ekran = QGuiApplication::primaryScreen()->geometry().size();
    setObjectName(QStringLiteral("formUrunSatisIptali"));
    // Closing the window also destroys it, so a caller must not use its pointer after that unless
    // it tracks the object's life.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Stok İade Satış İptali"));
    resize(1120, 640);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x2c, 0x3e, 0x50));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    auto *y = new QGridLayout(this);
    auto *baslik = new QLabel(QStringLiteral("Stok İade Satış İptali"), this);
    baslik->setFont(Pencere::arial(20));
    y->addWidget(baslik, 0, 0, 1, 6);

    auto etiket = [this](const char *metin) {
        auto *l = new QLabel(QString::fromUtf8(metin), this);
        l->setFont(Pencere::arial(13));
        return l;
    };
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit2 = new QLineEdit(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_comboMusteriAdi = new QComboBox(this);
    m_comboMusteriAdi->setObjectName(QStringLiteral("comboMusteriAdi"));
    m_comboMusteriAdi->setEditable(true);
    // Text typed to search must not become an entry of the list when Enter is pressed.
    m_comboMusteriAdi->setInsertPolicy(QComboBox::NoInsert);
    m_tarih1 = new QDateEdit(this);
    m_tarih1->setObjectName(QStringLiteral("tarih1"));
    m_tarih2 = new QDateEdit(this);
    m_tarih2->setObjectName(QStringLiteral("tarih2"));
    for (QDateEdit *t : {m_tarih1, m_tarih2}) {
        t->setCalendarPopup(true);
        t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    for (QWidget *alan : std::initializer_list<QWidget *>{m_edit1, m_edit2, m_comboMusteriAdi, m_tarih1, m_tarih2})
        alan->setFont(Pencere::arial(12, false));
    y->addWidget(etiket("Fiş No"), 1, 0);
    y->addWidget(m_edit1, 1, 1);
    y->addWidget(etiket("Tutar"), 1, 2);
    y->addWidget(m_edit2, 1, 3);
    y->addWidget(etiket("Cari Adı"), 1, 4);
    y->addWidget(m_comboMusteriAdi, 1, 5);
    y->addWidget(etiket("Başlangıç"), 2, 0);
    y->addWidget(m_tarih1, 2, 1);
    y->addWidget(etiket("Bitiş"), 2, 2);
    y->addWidget(m_tarih2, 2, 3);

    // fisleriGoster appends its items in this column order, and seciliFisiYenile writes the total
    // and the discount by position, to columns 4 and 5. A column added or moved here has to be
    // followed in both, and in the width shares in resizeEvent.
    m_fisModeli = new QStandardItemModel(0, 6, this);
    m_fisModeli->setHorizontalHeaderLabels({QStringLiteral("Fiş No"), QStringLiteral("Cari No"), QStringLiteral("Tarih"),
                                            QStringLiteral("Saat"), QStringLiteral("Toplam Tutar"),
                                            QStringLiteral("İndirim")});
    m_satirModeli = new QStandardItemModel(0, 4, this);
    m_satirModeli->setHorizontalHeaderLabels(
        {QStringLiteral("Stok No"), QStringLiteral("Stok Adı"), QStringLiteral("Adet"), QStringLiteral("Tutar")});
    m_DBGrid1 = Izgara::salt(this, QStringLiteral("DBGrid1"), m_fisModeli);
    m_DBGrid2 = Izgara::salt(this, QStringLiteral("DBGrid2"), m_satirModeli);
    y->addWidget(etiket("KAYITLI (SON) FİŞLER"), 3, 0, 1, 3);
    y->addWidget(etiket("FİŞ DETAY"), 3, 3, 1, 3);
    y->addWidget(m_DBGrid1, 4, 0, 1, 3);
    y->addWidget(m_DBGrid2, 4, 3, 1, 3);

    struct Tus { const char *ad; const char *baslik; void (TformUrunSatisIptali::*isleyici)(); QColor renk; };
    // One row makes one button: object name, caption, handler and colour. The row's position
    // decides the place in the grid, so reordering rows moves buttons.
    const Tus tuslar[] = {
        {"Label14", "SEÇİLİ STOK\r\nİADE AL", &TformUrunSatisIptali::Label14Click, QColor(0xd3, 0x6b, 0x00)},
        {"Label12", "FİŞİ İADE\r\nAL", &TformUrunSatisIptali::Label12Click, QColor(0xd3, 0x6b, 0x00)},
        {"Label11", "FİŞİ İADE AL\r\nYAZDIR", &TformUrunSatisIptali::Label11Click, QColor(0xd3, 0x6b, 0x00)},
        {"Label10", "SEÇİLİ FİŞİ\r\nYAZDIR", &TformUrunSatisIptali::Label10Click, QColor(0x1e, 0x8e, 0x3e)},
        {"Label13", "DEĞİŞİM FİŞİ\r\nVER", &TformUrunSatisIptali::Label13Click, QColor(0x1e, 0x8e, 0x3e)},
        {"Label17", "İADE AL\r\nDEĞİŞİM YAP", &TformUrunSatisIptali::Label17Click, QColor(0x1f, 0x6f, 0xb5)},
        {"Label18", "DEĞİŞİM\r\nİADE\r\nAYARI", &TformUrunSatisIptali::Label18Click, QColor(0x55, 0x55, 0x55)},
        {"Label16", "TARİH\r\nFİLTRELE", &TformUrunSatisIptali::Label16Click, QColor(0x1f, 0x6f, 0xb5)},
        {"Label15", "TEMİZLE", &TformUrunSatisIptali::Label15Click, QColor(0x55, 0x55, 0x55)},
        {"Label9", "KLAVYE", &TformUrunSatisIptali::Label9Click, QColor(0x55, 0x55, 0x55)},
        {"Label4", "KAPAT", &TformUrunSatisIptali::KapatClick, QColor(0xc0, 0x39, 0x2b)},
    };
    int i = 0;
    for (const Tus &t : tuslar) {
        auto *tus = new QToolButton(this);
        tus->setObjectName(QLatin1String(t.ad));
        // The captions carry Windows line ends; the label text needs a plain newline for its
        // breaks.
        tus->setText(QString::fromUtf8(t.baslik).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        tus->setFont(Pencere::arial(13));
        tus->setMinimumHeight(64);
        tus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tus->setStyleSheet(
            QStringLiteral("QToolButton { color: white; background: %1; border: none; }").arg(t.renk.name()));
        connect(tus, &QToolButton::clicked, this, t.isleyici);
        // Six buttons to a row, starting at grid row 5: the eighth entry has i = 7 and lands in
        // row 6, column 1.
        y->addWidget(tus, 5 + i / 6, i % 6);
        ++i;
    }

    // textEdited fires for the user's typing but not for clear() or setText(), so Label15Click can
    // empty these two fields without starting a search. editTextChanged on the customer box also
    // fires for changes made by code, which is why that handler needs m_doldururken.
    connect(m_edit1, &QLineEdit::textEdited, this, &TformUrunSatisIptali::Edit1Change);
    connect(m_edit2, &QLineEdit::textEdited, this, &TformUrunSatisIptali::Edit2Change);
    connect(m_comboMusteriAdi, &QComboBox::editTextChanged, this, &TformUrunSatisIptali::comboMusteriAdiChange);
    m_edit1->installEventFilter(this);
    m_edit2->installEventFilter(this);
    connect(m_DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { fisSecildi(); });

    // The factor is the screen's width against 1147: a 1366 pixel screen gives about 1.19. The
    // grid fonts are set after this call so that the sizes chosen below are the ones that stand.
    Pencere::olcekle(this, m_ekran.width() / 1147.0);
    // The grids read at the till's distance: titles and cells grow with the
    // screen's width.
    for (QTableView *g : {m_DBGrid1, m_DBGrid2}) {
        QFont hucre = g->font();
        // Eight thousandths of the screen's width: 1366 gives 10.928, so 11 points. The lower
        // bound of 1 is there because setPointSize does not accept zero or less.
        hucre.setPointSize(std::max(1, Texts::roundHalfEven(m_ekran.width() * 8 / 1000.0)));
        g->setFont(hucre);
        // Row height follows the cell font, with 10 pixels of air, or larger text would be cut.
        g->verticalHeader()->setDefaultSectionSize(QFontMetrics(hucre).height() + 10);
        QFont baslik = g->horizontalHeader()->font();
        baslik.setPointSize(std::max(1, Texts::roundHalfEven(m_ekran.width() * 9 / 1000.0)));
        baslik.setBold(true);
        g->horizontalHeader()->setFont(baslik);
    }
    move((m_ekran.width() - width()) / 2, (m_ekran.height() - height()) / 2);
    // The first fill uses the same path as the clear button. It comes last because it touches the
    // fields, the customer box and both grids, which must exist by now.
    Label15Click();
}

TformUrunSatisIptali::~TformUrunSatisIptali() = default;

// The former routine is destroyed here, so a reference taken earlier from iadeKaydedici() is no
// longer valid. A null pointer must not be passed: m_iade is dereferenced without a test.
void TformUrunSatisIptali::setIadeKaydedici(std::unique_ptr<IadeKaydedici> iade)
{
    m_iade = std::move(iade);
}

std::unique_ptr<DegisimKaydedici> TformUrunSatisIptali::degisimKaydedici()
{
    // A new object for each call, owned by the caller, working on both the business and the
    // terminal connection.
    return std::make_unique<DegisimKaydedici>(m_is, m_terminal);
}

void TformUrunSatisIptali::fisleriGoster(const QList<IadeFisi> &fisler)
{
    // The list is replaced before the model's rows: removing and selecting rows can move the
    // current row, which runs fisSecildi, and that already looks up its receipt in m_fisler.
    m_fisler = fisler;
    m_fisModeli->removeRows(0, m_fisModeli->rowCount());
    for (const IadeFisi &f : fisler) {
        QList<QStandardItem *> satir{new QStandardItem(QString::number(f.SatisNo)),
                                     new QStandardItem(QString::number(f.MusteriNo)),
                                     new QStandardItem(Texts::date(f.SatisTarihi)),
                                     new QStandardItem(Texts::timeOfDay(f.SatisSaati)),
                                     new QStandardItem(Texts::money(f.ToplamTutar)),
                                     new QStandardItem(Texts::money(f.Kazanc))};
        m_fisModeli->appendRow(satir);
    }
    if (!fisler.isEmpty())
        m_DBGrid1->selectRow(0);
    // Called directly as well as through the grid's signal, because an empty result selects no row
    // and the lines of the former receipt would otherwise stay on the screen.
    fisSecildi();
}

std::optional<IadeFisi> TformUrunSatisIptali::seciliFisKaydi() const
{
    // With no current cell the first receipt counts as selected. An empty list then gives row 0
    // against size 0 and so no receipt. The result is a copy, which stays usable after the list is
    // loaded again.
    const QModelIndex i = m_DBGrid1->currentIndex();
    const int satir = i.isValid() ? i.row() : 0;
    if (satir < 0 || satir >= m_fisler.size())
        return std::nullopt;
    return m_fisler.at(satir);
}

std::optional<qint64> TformUrunSatisIptali::seciliFis() const
{
    if (const auto f = seciliFisKaydi())
        return f->SatisNo;
    return std::nullopt;
}

// Follows the same rule as seciliFisKaydi: no current cell means the first line, an empty grid
// means none. The number returned is that of the sale line, not the stock number in the first
// column.
std::optional<qint64> TformUrunSatisIptali::seciliSatir() const
{
    const QModelIndex i = m_DBGrid2->currentIndex();
    const int satir = i.isValid() ? i.row() : 0;
    if (satir < 0 || satir >= m_satirlar.size())
        return std::nullopt;
    return m_satirlar.at(satir).UrunSatisNo;
}

void TformUrunSatisIptali::fisSecildi()
{
    satirlariGoster();
    // The customer box shows the receipt's own customer; cash, card and
    // internet receipts have none.
    const auto f = seciliFisKaydi();
    // While the cashier is typing in the box, the search results must not overwrite the half-typed
    // name.
    if (m_comboMusteriAdi->hasFocus())
        return;
    // Without the flag setEditText would count as a search: a name would reload the receipts by
    // customer, and an empty text would reset the whole window through Label15Click.
    m_doldururken = true;
    QString ad;
    if (f && f->MusteriNo > 0)
        for (const IadeMusterisi &m : std::as_const(m_musteriler))
            if (m.MusteriNo == f->MusteriNo)
                ad = m.AdiSoyadi;
    m_comboMusteriAdi->setEditText(ad);
    m_doldururken = false;
}

void TformUrunSatisIptali::satirlariGoster()
{
    // Emptied before the read, so that a failed read leaves no lines of another receipt behind
    // that could be taken back by mistake.
    m_satirlar.clear();
    m_satirModeli->removeRows(0, m_satirModeli->rowCount());
    const auto no = seciliFis();
    if (no)
        Komut::calistir(this, [&] { m_satirlar = m_iade->satirlar(*no); });
    for (const SatilanSatir &s : std::as_const(m_satirlar))
        m_satirModeli->appendRow({new QStandardItem(QString::number(s.UrunNo)), new QStandardItem(s.UrunAdi),
                                  new QStandardItem(s.BirimAdedi.toText()),
                                  new QStandardItem(Texts::money(s.UrunSatisTutari))});
    if (!m_satirlar.isEmpty())
        m_DBGrid2->selectRow(0);
}

void TformUrunSatisIptali::fisiSec(qint64 satisNo)
{
    std::optional<IadeFisi> f;
    // A failed read leaves the lists as they were, whereas a receipt that does not exist empties
    // them.
    if (!Komut::calistir(this, [&] { f = m_arama.fis(satisNo); }))
        return;
    fisleriGoster(f ? QList<IadeFisi>{*f} : QList<IadeFisi>{});
}

void TformUrunSatisIptali::KapatClick()
{
    close();
}

// Puts the window back to its starting state: the last 30 days in the date fields, no search text,
// customers and recent receipts read again. The search handlers also come here when their field is
// emptied, so that clears the other fields too.
void TformUrunSatisIptali::Label15Click()
{
    m_tarih1->setDate(QDate::currentDate().addDays(-30));
    m_tarih2->setDate(QDate::currentDate());
    m_edit1->clear();
    m_edit2->clear();
    // Covers clear(), addItem() and setCurrentIndex(), each of which can change the box's text. If
    // the customers cannot be read, m_musteriler keeps its former content and the box is filled
    // from that.
    m_doldururken = true;
    Komut::calistir(this, [&] { m_musteriler = m_arama.musteriler(); });
    m_comboMusteriAdi->clear();
    // The blank first entry stands for no customer and is what index 0 selects below.
    m_comboMusteriAdi->addItem(QString());
    for (const IadeMusterisi &m : std::as_const(m_musteriler))
        m_comboMusteriAdi->addItem(m.AdiSoyadi, m.MusteriNo);
    m_comboMusteriAdi->setCurrentIndex(0);
    // Lowered before fisleriGoster, because fisSecildi raises and lowers the same flag; it is a
    // plain bool, not a counter, so the two uses must not be nested.
    m_doldururken = false;
    QList<IadeFisi> fisler;
    Komut::calistir(this, [&] { fisler = m_arama.sonFisler(); });
    // When the read failed, fisler is still empty and both grids are emptied.
    fisleriGoster(fisler);
}

void TformUrunSatisIptali::Label9Click()
{
    EkranKlavyesi::ac(this);
}

// Searches by the two dates alone; text in the other fields is not combined with them. A failed
// search keeps the receipts already shown.
void TformUrunSatisIptali::Label16Click()
{
    QList<IadeFisi> fisler;
    if (Komut::calistir(this, [&] { fisler = m_arama.tarihIle(m_tarih1->date(), m_tarih2->date()); }))
        fisleriGoster(fisler);
}

// Runs at each edit of the receipt number, and again on Enter through eventFilter. Each result
// replaces the list rather than narrowing what another field found.
void TformUrunSatisIptali::Edit1Change(const QString &metin)
{
    if (metin.isEmpty()) {
        Label15Click();
        return;
    }
    QList<IadeFisi> fisler;
    if (Komut::calistir(this, [&] { fisler = m_arama.fisNoIle(metin); }))
        fisleriGoster(fisler);
}

void TformUrunSatisIptali::Edit2Change(const QString &metin)
{
    if (metin.isEmpty()) {
        Label15Click();
        return;
    }
    QList<IadeFisi> fisler;
    if (Komut::calistir(this, [&] { fisler = m_arama.tutarIle(metin); }))
        fisleriGoster(fisler);
}

// The name is first turned into a customer, then into that customer's receipts. When several
// customers are found, the first one decides; when none is found, or the read fails, the grids are
// emptied.
void TformUrunSatisIptali::comboMusteriAdiChange(const QString &metin)
{
    if (m_doldururken)
        return;
    if (metin.isEmpty()) {
        Label15Click();
        return;
    }
    QList<IadeFisi> fisler;
    Komut::calistir(this, [&] {
        const QList<IadeMusterisi> bulunan = m_arama.musteriler(metin);
        if (!bulunan.isEmpty())
            fisler = m_arama.musteriIle(bulunan.first().MusteriNo);
    });
    fisleriGoster(fisler);
}

// Gives the two search fields their keys: Down moves to the receipt grid, Enter searches again
// with the text as it stands, which textEdited would not do since nothing changed. Returning true
// keeps the key from the field itself.
bool TformUrunSatisIptali::eventFilter(QObject *nesne, QEvent *olay)
{
    if ((nesne == m_edit1 || nesne == m_edit2) && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Down) {
            m_DBGrid1->setFocus();
            return true;
        }
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            auto *alan = static_cast<QLineEdit *>(nesne);
            nesne == m_edit1 ? Edit1Change(alan->text()) : Edit2Change(alan->text());
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

// With hemen one copy goes straight to the receipt printer and a failure is shown to the cashier;
// without it the report opens in the preview, which is given the same printer.
void TformUrunSatisIptali::yazdir(const RenderedReport &rapor, bool hemen)
{
    const QString yazici = Ayarlar::fisYazicisi();
    if (!hemen) {
        ReportPreview::show(rapor, yazici, this);
        return;
    }
    QString hata;
    if (!ReportOutput::print(rapor, yazici, 1, &hata))
        Mesaj::hataGoster(hata, this);
}

// Runs after the return has been stored, so a failure here costs the slip but does not undo the
// return.
void TformUrunSatisIptali::iadeFisiYazdir(const IadeKaydedici::Sonuc &iade, const Money &indirim)
{
    IadeFisleri::Hazir hazir;
    if (!Komut::calistir(this, [&] {
            const ReportData ust = storeReportData(m_veri);
            hazir = IadeFisleri::hazirla(Ayarlar::iadeTasarim(), IadeFisleri::IadeSablonu,
                                         IadeFisleri::iadeFisiSatirlari(iade, indirim), &ust);
        }))
        return;
    // A problem with the design is only a warning: hazirla still delivered a report, and it goes
    // out below.
    if (!hazir.sorun.isEmpty())
        Mesaj::uyari(hazir.sorun, this);
    // Only the Yazdir mode prints at once; other modes open the preview.
    yazdir(hazir.rapor, Ayarlar::ciktiModu(Ayarlar::Belge::IadeFisi) == Ayarlar::CiktiModu::Yazdir);
}

void TformUrunSatisIptali::Label14Click()
{
    // Both are taken once, before the question, so the line that is checked, confirmed and
    // returned is the same one.
    const auto fis = seciliFisKaydi();
    const auto satir = seciliSatir();
    if (!fis || !satir)
        return;
    IadeKaydedici::Dagilim iade;
    // The check comes before the question, because the question names the sum to pay out. If it
    // fails, the receipt is read again so that the cashier sees its present state.
    if (!Komut::calistir(this, [&] { iade = degismediyse(*fis, {*satir}); })) {
        seciliFisiYenile();
        return;
    }
    const QString metin = iadeSorusu(QStringLiteral("Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? "), iade);
    if (Mesaj::goster({metin, QStringLiteral("Satış İptali"), Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir}, this)
        != Mesaj::Cevap::Evet)
        return;
    // The receipt total and the refund the cashier agreed to go along with the line, so the return
    // routine receives the figures the answer was based on.
    Komut::calistir(this, [&] { m_iade->satirIade(*satir, m_kullanici, {}, {fis->ToplamTutar, iade.iade}); });
    // The lists show the store as it is now, whether or not the return went through.
    seciliFisiYenile();
}

// Throws instead of returning a flag, so it belongs inside Komut::calistir. If the list shows
// 120,00 and another till has since taken back 20,00, fisToplami comes as 100,00 and the return
// stops before any money is promised.
IadeKaydedici::Dagilim TformUrunSatisIptali::degismediyse(const IadeFisi &fis, const QList<qint64> &satirlar)
{
    const IadeKaydedici::Dagilim d = m_iade->dagilim(fis.SatisNo, satirlar);
    // The list was read before: another till may have returned or exchanged
    // some of the receipt since, and the cashier pays what the list shows.
    if (d.fisToplami != fis.ToplamTutar)
        throw VeldHata(IadeKaydedici::DegistiMesaji);
    return d;
}

// Updates the selected row in place, so the search result and the selection survive. When the
// receipt is no longer found, or cannot be read, the window falls back to the recent receipts
// through Label15Click.
void TformUrunSatisIptali::seciliFisiYenile()
{
    const auto fis = seciliFisKaydi();
    if (!fis)
        return;
    std::optional<IadeFisi> kalan;
    Komut::calistir(this, [&] { kalan = m_arama.fis(fis->SatisNo); });
    if (kalan) {
        // Same fallback to row 0 as in seciliFisKaydi, so the row written is the one whose receipt
        // was read. m_fisler and the model must change together, because the next return compares
        // against m_fisler.
        const int yer = m_DBGrid1->currentIndex().isValid() ? m_DBGrid1->currentIndex().row() : 0;
        m_fisler[yer] = *kalan;
        m_fisModeli->item(yer, 4)->setText(Texts::money(kalan->ToplamTutar));
        // The return took its lines' share of the discount with it.
        m_fisModeli->item(yer, 5)->setText(Texts::money(kalan->Kazanc));
        // Only the lines are loaded again; fisSecildi is not needed, as the receipt's customer is
        // still the one shown.
        satirlariGoster();
    } else {
        Label15Click();
    }
}

// Takes back the whole receipt; yazdir chooses the wording of the question and whether a slip
// follows. Inside this method the parameter hides the method of the same name. The result is true
// only when the return was stored, whatever becomes of the slip.
bool TformUrunSatisIptali::fisIadesi(bool yazdir)
{
    const auto fis = seciliFisKaydi();
    if (!fis)
        return false;
    IadeKaydedici::Dagilim iade;
    if (!Komut::calistir(this, [&] {
            QList<qint64> hepsi;
            // The lines are read from the store rather than taken from m_satirlar, so the refund
            // is worked out for what the receipt holds now.
            for (const SatilanSatir &s : m_iade->satirlar(fis->SatisNo))
                hepsi << s.UrunSatisNo;
            iade = degismediyse(*fis, hepsi);
        })) {
        seciliFisiYenile();
        return false;
    }
    const QString metin =
        iadeSorusu(yazdir ? QStringLiteral("Seçili Fişi İade Etmek İstediğinizden Emin misiniz ? ")
                          : QStringLiteral("Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? "),
                   iade);
    if (Mesaj::goster({metin, yazdir ? QStringLiteral("Satış İade") : QStringLiteral("Satış İptali"),
                       Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir},
                      this)
        != Mesaj::Cevap::Evet)
        return false;
    IadeKaydedici::Sonuc sonuc;
    const bool oldu = Komut::calistir(
        this, [&] { sonuc = m_iade->fisIade(fis->SatisNo, m_kullanici, {}, {fis->ToplamTutar, iade.iade}); });
    // A refused return leaves the receipt selected, as it now is, to look at again.
    if (oldu)
        Label15Click();
    else
        seciliFisiYenile();
    // fis is a copy, so its discount is still at hand although Label15Click has just replaced the
    // list.
    if (oldu && yazdir)
        iadeFisiYazdir(sonuc, fis->Kazanc);
    return oldu;
}

void TformUrunSatisIptali::Label11Click()
{
    fisIadesi(true);
}

void TformUrunSatisIptali::Label12Click()
{
    fisIadesi(false);
}

// Reprints with the built-in template and straight to the printer; unlike the return and exchange
// slips, it does not consult the output mode.
void TformUrunSatisIptali::Label10Click()
{
    const auto no = seciliFis();
    if (!no)
        return;
    RenderedReport rapor;
    if (!Komut::calistir(this, [&] {
            FisListesi liste(m_is, m_terminal);
            const ReportData ust = storeReportData(m_veri);
            const ReportData veriler = liste.raporVerisi(*no, &ust);
            rapor = ReportEngine(veriler).run(ReportTemplates::builtIn(FisListesi::YerlesikSablon));
        }))
        return;
    yazdir(rapor, true);
}

// The slip is built from lines read at this moment, and nothing is stored or asked. A design
// problem is shown first, and the slip still goes out.
void TformUrunSatisIptali::Label13Click()
{
    const auto no = seciliFis();
    if (!no)
        return;
    IadeFisleri::Hazir hazir;
    if (!Komut::calistir(this, [&] {
            const ReportData ust = storeReportData(m_veri);
            hazir = IadeFisleri::hazirla(Ayarlar::degisimTasarim(), IadeFisleri::DegisimSablonu,
                                         IadeFisleri::degisimFisiSatirlari(*no, m_iade->satirlar(*no)), &ust);
        }))
        return;
    if (!hazir.sorun.isEmpty())
        Mesaj::uyari(hazir.sorun, this);
    yazdir(hazir.rapor, Ayarlar::ciktiModu(Ayarlar::Belge::DegisimFisi) == Ayarlar::CiktiModu::Yazdir);
}

void TformUrunSatisIptali::Label17Click()
{
    auto *d = new TFormDEGISIMYAP(this);
    // The signal is passed on before close(), because closing emits kapandi and leads to this
    // window's destruction; a listener thus learns of the exchange before it hears that the window
    // is gone.
    connect(d, &TFormDEGISIMYAP::degisimYapildi, this, [this](qint64 satisNo, Money deger) {
        emit degisimYapildi(satisNo, deger);
        close();
    });
    d->show();
}

void TformUrunSatisIptali::Label18Click()
{
    (new TFormIADEDEGISIM(this, m_ekran))->show();
}

void TformUrunSatisIptali::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The grids get their own sizes only once the layout has run after this
    // resize: share the columns out then.
    QTimer::singleShot(0, this, [this] {
        // The shares total 92.69 and 94.11, and the remainder is what genislikler can hand to
        // narrow columns. Widths are worked out here only, so they fit the rows loaded at the time
        // of the resize, not those of a later search.
        genislikler(m_DBGrid1, {11.94, 13.24, 20, 10.9, 20.63, 15.98});
        genislikler(m_DBGrid2, {12.94, 53.88, 9.88, 17.41});
    });
}

// Reached from the KAPAT button as well as after an exchange. The object still exists while
// kapandi is emitted, since WA_DeleteOnClose takes effect after this handler.
void TformUrunSatisIptali::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit kapandi();
}
