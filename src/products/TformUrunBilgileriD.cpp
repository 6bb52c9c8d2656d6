/*
 * Runs the stock browser as a chain from the product list to the grid: m_liste holds the query,
 * VeriKaynagi presents it as a Qt model, StokTablosuModeli adds titles and colours, and the grid
 * shows the result. Filters and edits change m_liste; a model reset then leads to listeDegisti,
 * which lays the columns out again and makes the first row current. A change of row moves the
 * list's own current record, which the stock, delete and edit commands read. Commands that touch
 * data run through komut, so an error ends in a message box. The dashboard is disabled on opening
 * and released in closeEvent, or after editing by the product card.
 */
#include "products/TformUrunBilgileriD.h"

#include "platform/VeldHata.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/VeriKaynagi.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "products/EnvanterRaporu.h"
#include "products/TFormExcelAktar.h"
#include "products/SeciliUrunEtiketleri.h"
#include "products/UrunKartiAcici.h"
#include "products/UrunlerExcel.h"
#include "sales/EkranKlavyesi.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>


namespace {

// Describes one grid column; the position in the table is the column number in the list, so the
// two orders must stay the same. The visible shares add up to 164.83, not 100: the columns up to
// the second price take 96.99, and the last four are reached by scrolling sideways.
struct IzgaraSutunu
{
    // Read as UTF-8 by headerData, which the Turkish letters need.
    const char *baslik;
    double pay; // share of the grid's width; 0 = hidden
    bool ortali;
};

// In the list's column order (StokListesi).
const IzgaraSutunu kIzgaraSutunlari[15] = {
    {"S.No", 4.36, false},
    {"Stok Adı", 29.76, false},
    {"Ürün Açıklaması", 0, false},
    {"Grup No", 0, false},
    {"Üretici No", 0, false},
    {"Barkod No", 11.21, false},
    {"Grup Adı", 12.89, false},
    {"Stok Adedi", 7.83, true},
    {"Birim Alış Fiyatı", 10.51, false},
    {"Birim Satış Fiyatı", 10.91, false},
    {"Birim 2. Fiyat", 9.52, true},
    {"Beden", 16.96, false},
    {"Renk", 16.96, false},
    {"Marka", 16.96, false},
    {"Model", 16.96, false},
};
// These two numbers are positions in the table above and must move with their rows if columns are
// added or reordered.
constexpr int BarkodSutunu = 5;
constexpr int StokSutunu = 7;

} // namespace

// The titles, the stock as a plain number and the row colours of the grid.
class StokTablosuModeli : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Columns past the fifteenth and row headers keep the source's own titles, so the table is not
    // read beyond its end.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 15)
            return QString::fromUtf8(kIzgaraSutunlari[section].baslik);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    // Overrides only display, alignment and background; the other roles, EditRole among them, pass
    // through unchanged, and seciliUrunler relies on that for its product numbers.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            if (index.column() == StokSutunu) {
                // The raw value is read through EditRole, because the display text may already be
                // formatted. A null stock shows as an empty cell rather than as 0.
                const QVariant v = QIdentityProxyModel::data(index, Qt::EditRole);
                return v.isNull() ? QString() : Texts::number(DegerDonusumu::toMoney(v).toDouble());
            }
            break;
        case Qt::TextAlignmentRole:
            // The limit guards the table lookup; a column beyond it falls to the left alignment
            // below.
            if (index.column() < 15 && kIzgaraSutunlari[index.column()].ortali)
                return QVariant(Qt::AlignCenter);
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // The first, third, ... row of the list in one colour, the others in the second.
            return index.row() % 2 == 0 ? Renk::tekSatir : Renk::ciftSatir;
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The order counts: the controls must exist before FormCreate scales them, fills them and attaches
// the model to the grid.
TformUrunBilgileriD::TformUrunBilgileriD(QWidget *pano, VeriModulu &veriModulu, const QString &kullaniciAdi, QSize ekran)
    : QWidget(pano, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::CustomizeWindowHint)
    , m_pano(pano)
    , m_veri(veriModulu)
    , m_kullaniciAdi(kullaniciAdi)
    , m_ekran(ekran)
    , m_liste(veriModulu.baglanti)
{
    if (!m_ekran.isValid() || m_ekran.isEmpty())
        m_ekran = QGuiApplication::primaryScreen()->geometry().size();
    setObjectName(QStringLiteral("formUrunBilgileriD"));
    // The window deletes itself once closed, so code that may run later must hold it through a
    // QPointer, as BitBtn8Click does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("STOK DETAY"));
    resize(TasarimGenislik, TasarimYukseklik);
    // A window of the dashboard's own: it goes when the dashboard goes, and
    // takes input under whatever window holds the dashboard modal.
    kontrolleriKur();
    FormCreate();
}

// Takes the chain apart from the view back to the source, so that no part is left pointing at a
// deleted model. Members are destroyed before the base class deletes child widgets, so leaving the
// grid to Qt would let it outlive m_liste.
TformUrunBilgileriD::~TformUrunBilgileriD()
{
    // The grid's source listens to the list, which goes first.
    delete m_grid;
    // eventFilter and listeDegisti test this pointer, so it must not keep the address of the
    // deleted grid.
    m_grid = nullptr;
    delete m_model_;
    delete m_kaynak;
}

namespace {

// Changes two colours in a copy of the box's palette and leaves its other colours as they were.
void renklendir(QLineEdit *kutu, const QColor &zemin, const QColor &yazi)
{
    QPalette p = kutu->palette();
    p.setColor(QPalette::Base, zemin);
    p.setColor(QPalette::Text, yazi);
    kutu->setPalette(p);
}

} // namespace

// Places the controls in design units for a window of 1025 by 565; FormCreate scales them
// afterwards, so a new control belongs here with unscaled coordinates. The signals are connected
// here too, except those that need the grid's model.
void TformUrunBilgileriD::kontrolleriKur()
{
    Pencere::kontrol<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Barkod :"), QRect(10, 12, 60, 24));
    m_seriNumarasi = Pencere::kontrol<QLineEdit>(this, QStringLiteral("seriNumarasi"), QRect(72, 8, 190, 32));
    QFont buyuk = m_seriNumarasi->font();
    buyuk.setPixelSize(18);
    buyuk.setBold(true);
    m_seriNumarasi->setFont(buyuk);
    renklendir(m_seriNumarasi, QColor(0, 128, 0), Qt::yellow);

    Pencere::kontrol<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Stok Adı :"), QRect(280, 12, 70, 24));
    m_urunAdi = Pencere::kontrol<QLineEdit>(this, QStringLiteral("urunAdi"), QRect(352, 8, 300, 32));
    Pencere::kontrol<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Grup :"), QRect(670, 12, 50, 24));
    m_kategoriler = Pencere::kontrol<QComboBox>(this, QStringLiteral("ComboKategoriler"), QRect(722, 8, 190, 32));

    // The four labels are kept in the order of the custom code names: listeleriDoldur writes
    // OzelKod1Adi into index 0 and OzelKod4Adi into index 3.
    m_ozelKodEtiketleri[0] =
        Pencere::kontrol<QLabel>(this, QStringLiteral("Label12"), QStringLiteral("Beden :"), QRect(10, 50, 150, 18));
    m_bedenler = Pencere::kontrol<QComboBox>(this, QStringLiteral("ComboBox1"), QRect(10, 68, 150, 28));
    m_ozelKodEtiketleri[1] =
        Pencere::kontrol<QLabel>(this, QStringLiteral("Label13"), QStringLiteral("Renk :"), QRect(170, 50, 150, 18));
    m_renkler = Pencere::kontrol<QComboBox>(this, QStringLiteral("ComboBox2"), QRect(170, 68, 150, 28));
    m_ozelKodEtiketleri[2] =
        Pencere::kontrol<QLabel>(this, QStringLiteral("Label14"), QStringLiteral("Marka"), QRect(330, 50, 150, 18));
    m_marka = Pencere::kontrol<QLineEdit>(this, QStringLiteral("Edit1"), QRect(330, 68, 150, 28));
    m_ozelKodEtiketleri[3] =
        Pencere::kontrol<QLabel>(this, QStringLiteral("Label15"), QStringLiteral("Model"), QRect(490, 50, 150, 18));
    m_model = Pencere::kontrol<QLineEdit>(this, QStringLiteral("Edit2"), QRect(490, 68, 150, 28));
    auto *temizle = Pencere::kontrol<QPushButton>(this, QStringLiteral("temizle"), QStringLiteral("Temizle"),
                                                  QRect(650, 58, 100, 38));
    auto *filtrele = Pencere::kontrol<QPushButton>(this, QStringLiteral("BitBtn5"), QStringLiteral("Filtrele"),
                                                   QRect(756, 58, 100, 38));
    auto *envanter = Pencere::kontrol<QPushButton>(this, QStringLiteral("BitBtn6"),
                                                   QStringLiteral("Envanter\nDetay\nRAPORLA"), QRect(922, 4, 95, 92));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setGeometry(8, 104, 1009, 318);

    auto *stok = new QGroupBox(QStringLiteral("Stok Adedi Ekle"), this);
    stok->setObjectName(QStringLiteral("GroupBox1"));
    stok->setGeometry(8, 428, 300, 62);
    Pencere::kontrol<QLabel>(stok, QStringLiteral("Label4"), QStringLiteral("Bu Üründen "), QRect(8, 26, 80, 24));
    m_birimMiktari = Pencere::kontrol<QLineEdit>(stok, QStringLiteral("birimMiktari"), QRect(88, 22, 80, 30));
    Pencere::kontrol<QLabel>(stok, QStringLiteral("Label5"), QStringLiteral("adet"), QRect(174, 26, 36, 24));
    auto *ekle =
        Pencere::kontrol<QPushButton>(stok, QStringLiteral("ekle"), QStringLiteral("Ekle"), QRect(214, 20, 78, 34));

    auto *duzenle = Pencere::kontrol<QPushButton>(this, QStringLiteral("BitBtn4"), QStringLiteral("Düzenle"),
                                                  QRect(8, 498, 145, 58));
    m_barkodTasarimlari = Pencere::kontrol<QComboBox>(this, QStringLiteral("ComboBarkod"), QRect(318, 432, 200, 28));
    auto *barkod = Pencere::kontrol<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("BARKOD Bas"),
                                                 QRect(524, 430, 120, 32));
    Pencere::kontrol<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("NOT: Seçili olan ürünün barkodu basılır."),
                             QRect(318, 464, 330, 18));
    Pencere::kontrol<QLabel>(this, QStringLiteral("Label7"), QStringLiteral("Birden fazla ürün seçebilirsiniz."),
                             QRect(318, 482, 330, 18));
    auto *excel = Pencere::kontrol<QPushButton>(this, QStringLiteral("BitBtnExcel"),
                                                QStringLiteral("Ürünler Excel\nDışa Aktar"), QRect(160, 498, 150, 58));
    auto *ice = Pencere::kontrol<QPushButton>(
        this, QStringLiteral("BitBtn8"), QStringLiteral("Ürünler Excel\nİçe Ekle/Güncelle"), QRect(318, 504, 160, 52));
    auto *sil = Pencere::kontrol<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("Ürünü Sil"),
                                              QRect(660, 504, 110, 52));
    auto *klavye = Pencere::kontrol<QPushButton>(this, QStringLiteral("BitBtn3"), QStringLiteral("Klavye"),
                                                 QRect(780, 504, 110, 52));
    auto *kapat =
        Pencere::kontrol<QPushButton>(this, QStringLiteral("kapat"), QStringLiteral("Kapat"), QRect(900, 504, 117, 52));

    // A hidden flag, not a user option: BitBtn4Click checks it so that closeEvent leaves the
    // dashboard disabled while the product card is open.
    m_duzenleden = new QCheckBox(QStringLiteral("DUZENLEDEN"), this);
    m_duzenleden->setObjectName(QStringLiteral("DUZENLEDEN"));
    m_duzenleden->hide();

    connect(ekle, &QPushButton::clicked, this, &TformUrunBilgileriD::ekleClick);
    connect(sil, &QPushButton::clicked, this, &TformUrunBilgileriD::BitBtn1Click);
    connect(barkod, &QPushButton::clicked, this, &TformUrunBilgileriD::BitBtn2Click);
    connect(klavye, &QPushButton::clicked, this, &TformUrunBilgileriD::BitBtn3Click);
    connect(duzenle, &QPushButton::clicked, this, &TformUrunBilgileriD::BitBtn4Click);
    connect(filtrele, &QPushButton::clicked, this, &TformUrunBilgileriD::BitBtn5Click);
    connect(envanter, &QPushButton::clicked, this, &TformUrunBilgileriD::BitBtn6Click);
    connect(ice, &QPushButton::clicked, this, &TformUrunBilgileriD::BitBtn8Click);
    connect(excel, &QPushButton::clicked, this, &TformUrunBilgileriD::BitBtnExcelClick);
    connect(temizle, &QPushButton::clicked, this, &TformUrunBilgileriD::temizleClick);
    connect(kapat, &QPushButton::clicked, this, &TformUrunBilgileriD::kapatClick);

    // Only typing changes the list: texts the program puts in do not.
    connect(m_urunAdi, &QLineEdit::textEdited, this, &TformUrunBilgileriD::urunAdiChange);
    connect(m_seriNumarasi, &QLineEdit::textEdited, this, &TformUrunBilgileriD::seriNumarasiChange);
    connect(m_seriNumarasi, &QLineEdit::returnPressed, this, &TformUrunBilgileriD::seriNumarasiKeyDown);
    // The activated signal comes only from a choice by the user, so setting the index in
    // temizleClick or seriNumarasiEnter does not start a group filter.
    connect(m_kategoriler, &QComboBox::activated, this, &TformUrunBilgileriD::ComboKategorilerChange);
    // The filter turns focus changes of the barcode field into seriNumarasiEnter and
    // seriNumarasiExit, and lets a click in the quantity box select its text.
    m_seriNumarasi->installEventFilter(this);
    m_birimMiktari->installEventFilter(this);

    // Escape closes the window whatever control has the focus.
    auto *kacis = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    kacis->setContext(Qt::WindowShortcut);
    connect(kacis, &QShortcut::activated, this, &TformUrunBilgileriD::kapatClick);
}

// Scales and centres the window, opens the list, builds the models over it and only then lets list
// changes through. The first listeDegisti is called by hand, because the list was opened before
// anything listened to it.
void TformUrunBilgileriD::FormCreate()
{
    // The factor is the screen width over 1277: a screen 1920 wide gives about 1.50, one 1277 wide
    // leaves the design size.
    Pencere::olcekle(this, m_ekran.width() / double(OlcekGenisligi));
    move((m_ekran.width() - width()) / 2, (m_ekran.height() - height()) / 2);
    if (m_pano) {
        m_pano->setEnabled(false);
        // A child window stays enabled while its owner is not.
        setEnabled(true);
    }

    // The list is opened before a model is built on its view. If opening fails, the error is shown
    // and the rest of the window is still set up; the commands therefore test isOpen themselves.
    komut([this] {
        m_liste.ac();
        listeleriDoldur();
    });
    // With the custom codes' names in their labels.
    Pencere::etiketleriSigdir(this);

    // Neither model has a parent, so the destructor must delete both.
    m_kaynak = new VeriKaynagi(m_liste.gorunum());
    m_model_ = new StokTablosuModeli;
    m_model_->setSourceModel(m_kaynak);
    m_grid->setModel(m_model_);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected for label printing, while stock entry, deletion and editing
    // work on the single current row.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setShowGrid(true);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: %1; selection-color: palette(window-text); }"
                       "QHeaderView::section { background-color: %1; color: %2; border: 1px solid %3; }")
            .arg(Renk::vurgu.name(), Renk::ciftSatir.name(), Renk::tekSatir.name()));
    // Wheel events of a scroll area arrive at its viewport, not at the grid itself, so the filter
    // has to sit there.
    m_grid->viewport()->installEventFilter(this);
    // The selection model is created by setModel, so this connection must follow it; giving the
    // grid another model later would leave the connection on the old selection model.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // A reset or an emptied list can leave no current row, and there is then no record
                // to move to.
                if (!current.isValid())
                    return;
                // Moves the list's own record along with the grid, so that guncel and the commands
                // read the product the user sees as current.
                komut([&] { m_kaynak->setCurrentRow(current.row()); });
                dSetUrunlerAfterScroll();
            });
    // Connected after setSourceModel, so the proxy handles the reset first and listeDegisti finds
    // proxy and grid already up to date.
    connect(m_kaynak, &QAbstractItemModel::modelReset, this, &TformUrunBilgileriD::listeDegisti);

    // Opens the gate that listeDegisti and dSetUrunlerAfterScroll test; before this point they
    // return at once.
    m_yuklendi = true;
    listeDegisti();
    // Staff look products up by name first; entering the barcode field
    // would empty it and reorder the list.
    m_urunAdi->setFocus();
    tasarimlariListele();
}

// Fills the three filter boxes from their tables and renames the four attribute labels from the
// custom codes.
void TformUrunBilgileriD::listeleriDoldur()
{
    // Turkish order differs from plain code order: ç comes directly after c and ı before i, where
    // a plain comparison would put them behind z.
    QCollator turkce{QLocale(QLocale::Turkish)};
    turkce.setCaseSensitivity(Qt::CaseInsensitive);
    const auto doldur = [&](Gorunum &tablo, const QString &sutun, QComboBox *combo) {
        // A filter left on the shared table by other code would otherwise cut names from the box.
        tablo.setFiltered(false);
        QStringList adlar;
        for (tablo.first(); !tablo.eof(); tablo.next())
            adlar << tablo.text(sutun);
        std::sort(adlar.begin(), adlar.end(), [&](const QString &a, const QString &b) { return turkce.compare(a, b) < 0; });
        combo->clear();
        // The empty entry at index 0 stands for no choice; temizleClick and seriNumarasiEnter
        // reset the boxes by selecting index 0.
        combo->addItem(QString());
        combo->addItems(adlar);
    };
    doldur(m_veri.tableBedenler, QStringLiteral("BedenAdi"), m_bedenler);
    doldur(m_veri.tableRenkler, QStringLiteral("RenkAdi"), m_renkler);
    doldur(m_veri.tableKategoriler, QStringLiteral("KategoriAdi"), m_kategoriler);

    Gorunum &ozel = m_veri.tableOzelKodlar;
    // Without a custom code record the labels keep the texts given in kontrolleriKur.
    if (ozel.isOpen() && !ozel.isEmpty()) {
        for (int i = 0; i < 4; ++i)
            m_ozelKodEtiketleri[i]->setText(ozel.text(QStringLiteral("OzelKod%1Adi").arg(i + 1)));
    }
}

// Sets fonts, row height and column widths from the screen and grid widths. It runs after each
// model reset, so widths the user dragged last only until the list next changes.
void TformUrunBilgileriD::sutunlariAyarla()
{
    const int genislik = m_grid->width();
    QFont baslik = m_grid->horizontalHeader()->font();
    // The header font is 1.1 percent of the screen width and the cell font 0.9 percent: at 1920
    // that is 21.12, so 21 points, and 17.28, so 17. The lower limit of 1 is there because Qt
    // accepts only point sizes above zero.
    baslik.setPointSize(qMax(1, Texts::roundHalfEven(m_ekran.width() * 11 / 1000.0)));
    m_grid->horizontalHeader()->setFont(baslik);
    QFont hucre = m_grid->font();
    hucre.setPointSize(qMax(1, Texts::roundHalfEven(m_ekran.width() * 9 / 1000.0)));
    m_grid->setFont(hucre);
    m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(hucre).height() + 6);
    const int sutunSayisi = m_model_->columnCount();
    for (int c = 0; c < sutunSayisi; ++c) {
        // Hides the columns with share 0 and whatever the list returns beyond the table, which the
        // first test also keeps from being read past its end.
        if (c >= 15 || kIzgaraSutunlari[c].pay == 0) {
            m_grid->setColumnHidden(c, true);
            continue;
        }
        // In a grid 1000 pixels wide, the name column with share 29.76 comes to 297.6 and so 298
        // pixels.
        m_grid->setColumnWidth(c, Texts::roundHalfEven(genislik * kIzgaraSutunlari[c].pay / 100.0));
    }
    // Staff compare the code with the one on the pack: the column's share
    // leaves an EAN-13 cut at the cell font, so it holds thirteen digits
    // whole at every screen size.
    const int kenar = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1) + 2;
    const int barkodGenisligi = QFontMetrics(hucre).horizontalAdvance(QStringLiteral("8690000000000")) + kenar;
    // The share wins where it is already wider, so the column grows on narrow screens and does not
    // shrink on wide ones.
    m_grid->setColumnWidth(BarkodSutunu, qMax(m_grid->columnWidth(BarkodSutunu), barkodGenisligi));
    IzgaraBasligi::sigdir(m_grid->horizontalHeader());
}

// Offers the label designs found in the program's current working directory. No entry is
// preselected, so until the user picks one BitBtn2Click passes on an empty name.
void TformUrunBilgileriD::tasarimlariListele()
{
    m_barkodTasarimlari->clear();
    m_barkodTasarimlari->addItems(QDir::current().entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Unsorted));
    m_barkodTasarimlari->setCurrentIndex(-1);
}

// A return inside the passed function leaves only that function; code after the komut call still
// runs, also after an error.
void TformUrunBilgileriD::komut(const std::function<void()> &is)
{
    Komut::calistir(this, is);
}

// Without an open, non-empty list the result is an invalid value, which callers turn into an empty
// text or the number 0.
QVariant TformUrunBilgileriD::guncel(const QString &sutun)
{
    Gorunum &g = m_liste.gorunum();
    if (!g.isOpen() || g.isEmpty())
        return {};
    return g.value(sutun);
}

// Brings the grid in line after a reset: layout first, then the first row as current, then the
// barcode field.
void TformUrunBilgileriD::listeDegisti()
{
    if (!m_yuklendi || !m_grid || !m_grid->selectionModel())
        return;
    // A new list resets the header: its hidden columns, widths and fonts.
    sutunlariAyarla();
    // The first page of the new list, so that its first row can be the current one.
    if (m_model_->rowCount() == 0 && m_model_->canFetchMore({}))
        m_model_->fetchMore({});
    // NoUpdate makes the row current without selecting it, so seciliUrunler stays empty until the
    // user selects rows.
    if (m_model_->rowCount() > 0)
        m_grid->selectionModel()->setCurrentIndex(m_model_->index(0, 0), QItemSelectionModel::NoUpdate);
    dSetUrunlerAfterScroll();
}

// Shows the current product's barcode in the barcode field. While that field has the focus it is
// left alone, or a list change would overwrite what is being typed or scanned.
void TformUrunBilgileriD::dSetUrunlerAfterScroll()
{
    if (!m_yuklendi || m_seriNumarasi->hasFocus())
        return;
    komut([this] {
        if (!m_liste.gorunum().isOpen() || m_liste.gorunum().isEmpty())
            return;
        m_seriNumarasi->setText(m_liste.gorunum().text(QStringLiteral("SeriNumarasi")));
    });
}

// Moves the current row by the system's wheel lines, upwards for a positive delta. With 3 lines,
// row 10 goes to 7 and row 1 stops at 0; downwards it stops at the last row loaded so far.
void TformUrunBilgileriD::DBGridMouseWheel(int delta)
{
    if (delta == 0 || !m_model_)
        return;
    const int satirlar = m_model_->rowCount();
    // The early return also protects the clamp below, whose upper bound would be -1 for an empty
    // list.
    if (satirlar == 0) {
        m_grid->viewport()->update();
        return;
    }
    const int n = QApplication::wheelScrollLines();
    // With no current row the index is -1, which counts as row 0 here.
    const int simdiki = qMax(0, m_grid->currentIndex().row());
    const int hedef = std::clamp(delta > 0 ? simdiki - n : simdiki + n, 0, satirlar - 1);
    if (hedef != simdiki)
        m_grid->selectionModel()->setCurrentIndex(m_model_->index(hedef, qMax(0, m_grid->currentIndex().column())),
                                                  QItemSelectionModel::NoUpdate);
    m_grid->viewport()->update();
}

// Only watches: the events are passed on through the base class, so the controls still handle them
// in their usual way.
bool TformUrunBilgileriD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_seriNumarasi) {
        if (event->type() == QEvent::FocusIn)
            seriNumarasiEnter();
        else if (event->type() == QEvent::FocusOut)
            seriNumarasiExit();
    } else if (watched == m_birimMiktari && event->type() == QEvent::MouseButtonPress) {
        // The box handles the press after this filter and would place the cursor, dropping a
        // selection made now; the zero timer selects once that is done.
        QTimer::singleShot(0, m_birimMiktari, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::Wheel && m_grid && watched == m_grid->viewport()) {
        // (The type is tested first: the grid may already be half destroyed
        // when its last events pass through here.)
        // Moves the current row, then lets the grid scroll as it always does.
        DBGridMouseWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
    }
    return QWidget::eventFilter(watched, event);
}

// Starts a fresh barcode search: empties the name, group and barcode and lifts the filters.
// Clearing the fields in code sends neither textEdited nor activated, so the list is reset
// explicitly.
void TformUrunBilgileriD::seriNumarasiEnter()
{
    // Tells temizleClick that the focus change already did this work, so that it is not done
    // twice.
    m_girisYapildi = true;
    komut([this] {
        m_seriNumarasi->clear();
        m_liste.filtreyiKaldir();
        m_kategoriler->setCurrentIndex(0);
        m_urunAdi->clear();
        m_liste.adaGore(QString());
    });
    renklendir(m_seriNumarasi, QColor(0, 128, 0), Qt::yellow);
}

// On leaving, the typed text gives way to the current product's barcode, or to nothing if the list
// is empty. Red marks the field as showing a product, green as waiting for a code.
void TformUrunBilgileriD::seriNumarasiExit()
{
    komut([this] {
        m_seriNumarasi->setText(guncel(QStringLiteral("SeriNumarasi")).toString());
    });
    renklendir(m_seriNumarasi, QColor(200, 0, 0), Qt::yellow);
}

// Searches when Return is pressed, not at each character, so a partly entered code brings no
// message. Return in an empty field does nothing.
void TformUrunBilgileriD::seriNumarasiKeyDown()
{
    const QString barkod = m_seriNumarasi->text();
    if (barkod.isEmpty())
        return;
    komut([&] {
        if (!m_liste.barkodaGore(barkod))
            Mesaj::bilgi(BarkodYokMesaji, this);
    });
}

// Reacts only when the field is emptied by hand, which brings back the unfiltered list; other text
// waits for Return.
void TformUrunBilgileriD::seriNumarasiChange(const QString &metin)
{
    if (metin.isEmpty())
        komut([this] { m_liste.filtreyiKaldir(); });
}

void TformUrunBilgileriD::urunAdiChange(const QString &metin)
{
    komut([&] { m_liste.adaGore(metin); });
}

void TformUrunBilgileriD::ComboKategorilerChange()
{
    komut([this] { m_liste.grubaGore(m_kategoriler->currentText()); });
}

// Collects the group and the four attributes. The product name is not among them, so BitBtn5Click
// and BitBtn6Click look at the name field separately before they ask for a criterion.
StokListesi::Kriterler TformUrunBilgileriD::kriterler() const
{
    StokListesi::Kriterler k;
    k.grup = m_kategoriler->currentText();
    k.beden = m_bedenler->currentText();
    k.renk = m_renkler->currentText();
    k.marka = m_marka->text();
    k.model = m_model->text();
    return k;
}

void TformUrunBilgileriD::BitBtn5Click()
{
    komut([this] {
        // A typed name has already narrowed the list through urunAdiChange, so the message appears
        // only if that field is empty too.
        if (!m_liste.filtrele(kriterler()) && m_urunAdi->text().isEmpty())
            Mesaj::bilgi(KriterYokMesaji, this);
    });
}

void TformUrunBilgileriD::temizleClick()
{
    komut([this] {
        m_liste.tumuGrupSirasiyla();
        m_kategoriler->setCurrentIndex(0);
        m_liste.grubaGore(QString());
        m_birimMiktari->clear();
        m_bedenler->setCurrentIndex(0);
        m_renkler->setCurrentIndex(0);
        m_marka->clear();
        m_model->clear();
        m_urunAdi->clear();
    });
    // The barcode field's entry step lists every product; it runs here also
    // when the field had the focus already and so is not entered again.
    m_girisYapildi = false;
    m_seriNumarasi->setFocus();
    // True when setFocus brought no focus event, because the field had the focus before or the
    // window is not active.
    if (!m_girisYapildi)
        seriNumarasiEnter();
}

// Adds the entered quantity to the current product's stock after a confirmation, then reloads the
// list and returns to the same row.
void TformUrunBilgileriD::ekleClick()
{
    komut([this] {
        Gorunum &g = m_liste.gorunum();
        if (!g.isOpen() || g.isEmpty())
            return;
        const QString metin = m_birimMiktari->text();
        // The text is converted by the definition of the stock column itself, so it follows that
        // column's number rules.
        const ColumnDef *stok = g.columnDef(QStringLiteral("StoktakiBirimMiktari"));
        const QVariant deger = stok ? DegerDonusumu::fromText(*stok, metin) : QVariant();
        // A missing column and unreadable text both end here; komut catches the error and shows
        // it.
        if (deger.isNull())
            throw VeldHata(DegerDonusumu::numberError(metin));
        const Money miktar = DegerDonusumu::toMoney(deger);
        if (miktar.isZero())
            return;
        const Mesaj::Cevap cevap = Mesaj::goster(
            {QStringLiteral("Bu Ürüne ") + metin + QStringLiteral(" Birim Ekleme Yapmak İstediğinizden Emin Misiniz ?"),
             SoruBasligi, Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir},
            this);
        if (cevap != Mesaj::Cevap::Evet)
            return;
        const qlonglong urunNo = g.value(QStringLiteral("UrunNo")).toLongLong();
        m_liste.stokEkle(urunNo, miktar, m_kullaniciAdi);
        // The row is noted before the reload, since the reset makes row 0 current again.
        const int satir = m_grid->currentIndex().row();
        m_liste.yenile();
        // Row 0 needs no restoring. If the noted row is 40 but the reloaded list holds only 30
        // rows so far, the first row stays current.
        if (satir > 0 && satir < m_model_->rowCount())
            m_grid->selectionModel()->setCurrentIndex(m_model_->index(satir, 0), QItemSelectionModel::NoUpdate);
    });
}

// Deletes the one current product, however many rows are selected. After a No the focus stays
// where it is; otherwise it goes to the name field, also when the list was empty.
void TformUrunBilgileriD::BitBtn1Click()
{
    komut([this] {
        Gorunum &g = m_liste.gorunum();
        if (g.isOpen() && !g.isEmpty()) {
            const Mesaj::Cevap cevap = Mesaj::goster({QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"),
                                                      SoruBasligi, Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir},
                                                     this);
            if (cevap != Mesaj::Cevap::Evet)
                return;
            m_liste.sil(g.value(QStringLiteral("UrunNo")).toLongLong());
            m_liste.yenile();
        }
        m_urunAdi->setFocus();
    });
}

// Closes the browser and opens the product card in its place. The order matters: the number is
// read while the list is open, and the flag is set before close runs closeEvent.
void TformUrunBilgileriD::BitBtn4Click()
{
    qlonglong urunNo = 0;
    komut([&] { urunNo = guncel(QStringLiteral("UrunNo")).toLongLong(); });
    m_duzenleden->setChecked(true);
    // The dashboard stays disabled while the product is edited and comes
    // back when the record window closes.
    QPointer<QWidget> pano = m_pano;
    // Deletion on close waits for the event loop, so the members used in the next statement are
    // still there. The callback may run much later and therefore captures only the guarded
    // dashboard pointer.
    close();
    urunKartiniAc(pano, m_veri, m_kullaniciAdi, urunNo, [pano] {
        if (pano)
            pano->setEnabled(true);
    });
}

void TformUrunBilgileriD::BitBtn3Click()
{
    EkranKlavyesi::ac(this);
}

void TformUrunBilgileriD::BitBtn8Click()
{
    // The import window may finish after this one has been closed and deleted; the guarded pointer
    // is then null and the refresh is skipped.
    const QPointer<TformUrunBilgileriD> tarayici = this;
    excelAktarimiAc(this, m_veri, m_kullaniciAdi, [tarayici] {
        // Imported products show at once in the list.
        if (tarayici)
            tarayici->komut([&] { tarayici->m_liste.gorunum().requery(); });
    });
}

void TformUrunBilgileriD::BitBtnExcelClick()
{
    komut([this] {
        if (!m_liste.gorunum().isOpen() || m_liste.gorunum().isEmpty()) {
            Mesaj::bilgi(UrunYokMesaji, this);
            return;
        }
        const QString hedef = ExcelAktarimi::kayitYeriSor(this, QStringLiteral("Urunler.xlsx"));
        // An empty path ends the command without writing a file.
        if (!hedef.isEmpty())
            urunleriExceleAktar(hedef);
    });
}

void TformUrunBilgileriD::urunleriExceleAktar(const QString &hedef)
{
    komut([&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor puts the cursor back on leaving the function, also when filling or saving
        // throws; a plain call at the end would be skipped by an error.
        struct Imlec
        {
            ~Imlec() { QApplication::restoreOverrideCursor(); }
        } imlec;
        ExcelYazici sayfa;
        // The export is given the connection and not the list, so the filter shown in the grid is
        // not passed to it.
        UrunlerExcel::doldur(m_veri.baglanti, sayfa);
        ExcelAktarimi::kaydetVeAc(sayfa, hedef, this);
    });
}

void TformUrunBilgileriD::BitBtn6Click()
{
    komut([this] {
        // The criteria are applied here as well, so the report follows the boxes even if Filtrele
        // was not pressed.
        const StokListesi::Kriterler k = kriterler();
        if (!k.bosMu())
            m_liste.filtrele(k);
        else if (m_urunAdi->text().isEmpty())
            Mesaj::bilgi(KriterYokMesaji, this);
        // The message above does not end the command: with no criterion and no name, the report is
        // made from the list as it stands.
        const RenderedReport rapor = EnvanterRaporu::hazirla(m_liste.gorunum(), m_veri);
        ReportPreview::show(rapor, QString(), this);
    });
}

// Reads the product number from column 0 of each selected row, through EditRole to get the raw
// value. Qt returns selected rows in no promised order, so they are sorted by row to print labels
// as listed.
QList<qlonglong> TformUrunBilgileriD::seciliUrunler() const
{
    QList<qlonglong> urunler;
    if (!m_grid || !m_grid->selectionModel())
        return urunler;
    QModelIndexList satirlar = m_grid->selectionModel()->selectedRows(0);
    std::sort(satirlar.begin(), satirlar.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &i : std::as_const(satirlar))
        urunler << m_model_->data(i, Qt::EditRole).toLongLong();
    return urunler;
}

void TformUrunBilgileriD::BitBtn2Click()
{
    komut([this] {
        SeciliUrunEtiketleri(m_veri).bas(seciliUrunler(), m_barkodTasarimlari->currentText(), this);
    });
}

void TformUrunBilgileriD::kapatClick()
{
    close();
}

// Kapat, Escape and the title bar's button all end here, which makes it the one place that
// releases the dashboard, except when the product card takes over.
void TformUrunBilgileriD::closeEvent(QCloseEvent *event)
{
    if (!m_duzenleden->isChecked() && m_pano)
        m_pano->setEnabled(true);
    // Nothing of the list is saved back: stock entries and deletions are
    // stored when made, and a row the list read earlier would undo what
    // other tills sold since.
    komut([this] {
        // These tables belong to the shared data module, so filters are lifted for the windows
        // that use them next.
        for (Gorunum *g : {&m_veri.tableMusteriler, &m_veri.tableUrunler, &m_veri.tableSatislar,
                           &m_veri.tableSatilanUrunler, &m_veri.tableKategoriler, &m_veri.tableUreticiler})
            g->setFiltered(false);
        // Closing and reopening makes the shared product table read its rows anew, so it takes in
        // stock changes and deletions made here.
        m_veri.tableUrunler.close();
        m_veri.tableUrunler.open();
    });
    event->accept();
}

