/*
 * Builds and runs the full-screen sales window of a till. The constructor creates the controls at
 * a fixed design size; FormCreate then scales them, brings back a cart left in the store, fills
 * the lists and starts the devices, and duzeniUygula fits the columns to the real screen height.
 * The open sale lives in m_satis, and the cart grid, the total label, the customer's monitor and
 * the price display are refreshed from it. Command keys are kept by name in m_tuslar, so handlers
 * can be attached only after the keys exist. Closing the window tries to cancel the open sale.
 */
#include "sales/TFormUrunSatis.h"

#include "customers/CariSecimi.h"
#include "products/UrunKartiAcici.h"

#include "platform/settings/Ayarlar.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Gorunum.h"
#include "platform/store/KayitDuyurusu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/RakamGosterimi.h"
#include "quickbuttons/HizliButonIzgarasi.h"
#include "quickbuttons/HizliButonModeli.h"
#include "quickbuttons/SarmaliDugme.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/SatisDuzeni.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Gosterge.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"
#include "sales/SepetModeli.h"
#include "sales/TForm2.h"
#include "sales/TFormCOKLUODEME.h"
#include "sales/TeraziOkuyucu.h"
#include "sales/UrunAdlari.h"
#include "sales/YetkiKontrolu.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QSignalBlocker>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QToolButton>

namespace {

// Design sizes of the 1187 × 631 design; creation stretches them to the screen.
constexpr int kSutunYuksekligi = 604; // above the 27-pixel status bar
// The side width is used twice, so the three columns take 81 + 498 + 81 = 660 of the 1187 design
// pixels and leave 527 to their right.
constexpr int kKenarSutun = 81;
constexpr int kOrtaSutun = 498;

const QColor kPencereZemini(0x23, 0x2a, 0x34);
const QColor kKutu(0x34, 0x49, 0x5e);
const QColor kIptal(0xc0, 0x39, 0x2b);
const QColor kNakit(0x1e, 0x8e, 0x3e);
const QColor kKart(0x1f, 0x6f, 0xb5);
const QColor kVeresiye(0xd3, 0x6b, 0x00);
const QColor kCoklu(0x7d, 0x3c, 0x98);
const QColor kAltSira(0x4a, 0x5a, 0x6a);

QString satirli(const char *metin)
{
    // Captions are given with "\r\n"; a Qt caption breaks at "\n".
    return QString::fromUtf8(metin).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

using Pencere::arial;

// Sets the background through the palette. autoFillBackground is needed as well, because a plain
// child widget does not paint its own Window colour and would show its parent through.
void boya(QWidget *w, const QColor &renk)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, renk);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A command tile: a panel filled by one flat key, which is kept by its name.
QFrame *kutu(QHash<QString, QAbstractButton *> &tuslar, QWidget *ebeveyn, const QString &dugmeAdi,
             const char *baslik, const QRect &alan, const QColor &renk, int fontPiksel = 14)
{
    auto *panel = new QFrame(ebeveyn);
    // The default panel name comes from the key's name; a caller that needs another one sets it on
    // the returned panel, as the multiplier and page keys do.
    panel->setObjectName(dugmeAdi + QStringLiteral("Paneli"));
    panel->setGeometry(alan);
    boya(panel, renk);
    auto *yerlesim = new QGridLayout(panel);
    yerlesim->setContentsMargins(1, 1, 1, 1);
    auto *dugme = SarmaliDugme::beyaz(panel, dugmeAdi, satirli(baslik), arial(fontPiksel));
    // No key keeps the focus: the next scan goes to the barcode field.
    dugme->setFocusPolicy(Qt::NoFocus);
    dugme->setStyleSheet(QStringLiteral("QToolButton { color: white; border: 1px solid rgba(255,255,255,40); }"
                                        "QToolButton:pressed { background: rgba(0,0,0,90); }"));
    yerlesim->addWidget(dugme, 0, 0);
    // Names must be unique in the window: a second key inserted under the same name would replace
    // the first one here, and tus() would no longer find it.
    tuslar.insert(dugmeAdi, dugme);
    return panel;
}

// A key whose caption lines are too wide for it gets a smaller font, so the
// caption shows whole at every screen width.
void yaziyiSigdir(QAbstractButton *tus)
{
    QFont font = tus->font();
    const int bosluk = 8; // the key's frame and padding on both sides
    // Shrinks one pixel at a time and stops at 6, even if the caption is still too wide. In a key
    // with 100 pixels inside, the widest caption line has to come down to 92. A font set in points
    // reports pixelSize -1, so the loop would leave it as it is.
    while (font.pixelSize() > 6
           && QFontMetrics(font).boundingRect(QRect(), 0, tus->text()).width() + bosluk > tus->contentsRect().width())
        font.setPixelSize(font.pixelSize() - 1);
    tus->setFont(font);
}

// Makes a hidden child that the parent owns. The result may be ignored, as it is for
// FiyatlaSatEdit1 and FiyatlaSatEdit2; such a control can still be found by its object name.
template<typename T>
T *gizli(QWidget *ebeveyn, const char *ad)
{
    auto *w = new T(ebeveyn);
    w->setObjectName(QLatin1String(ad));
    w->hide();
    return w;
}

// The label type is a parameter so that the figures can be made as RakamEtiketi with the same
// set-up as a plain QLabel. The text is read as UTF-8, while the object name has to be Latin-1.
template<class Etiket = QLabel>
Etiket *yaziEtiketi(QWidget *ebeveyn, const char *ad, const char *metin, const QRect &alan, int fontPiksel,
                    const QColor &renk = Qt::white)
{
    auto *l = new Etiket(QString::fromUtf8(metin), ebeveyn);
    l->setObjectName(QLatin1String(ad));
    l->setGeometry(alan);
    l->setFont(arial(fontPiksel));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, renk);
    l->setPalette(p);
    return l;
}

} // namespace

// The order of the steps matters. The connections are settled first, because m_satis is built on
// the terminal one; m_satis comes before the controls, because the grid's model is built on its
// cart; and FormCreate needs the finished controls to scale and fill them.
TFormUrunSatis::TFormUrunSatis(QWidget *sahip, const SatisOturumu &oturum, QSize ekran)
    : QWidget(sahip, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_oturum(oturum)
    , m_ekran(ekran)
{
    // The default QSize is invalid, so a caller that gives no size gets the whole primary screen.
    // The later layout divides up this size and relies on it being a real one.
    if (!m_ekran.isValid() || m_ekran.isEmpty())
        m_ekran = QGuiApplication::primaryScreen()->geometry().size();
    setObjectName(QStringLiteral("FormUrunSatis"));
    // The window frees itself once it is closed, so a callback that may run later must hold it
    // through a QPointer, as sSpeedButton27Click does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ürün Satışı - POS"));
    CariSecimi::kur();
    // A connection the session already names is kept; the data module fills in just the missing
    // ones. This changes the window's own copy of the session, not the caller's.
    if (m_oturum.veriModulu) {
        if (!m_oturum.baglanti)
            m_oturum.baglanti = &m_oturum.veriModulu->baglanti;
        if (!m_oturum.baglanti2)
            m_oturum.baglanti2 = &m_oturum.veriModulu->baglanti2;
    }
    Q_ASSERT(m_oturum.baglanti && m_oturum.baglanti2);
    m_satis = std::make_unique<AcikSatis>(terminalBaglantisi(), m_oturum.kullaniciTipi);
    kontrolleriOlustur();
    FormCreate();
    girisiBagla();
    izgaraOdaginiHazirla(); // after girisiBagla, which gives the grid its delegate
    barkodOdaginiHazirla(); // after every key of the window exists
}

TFormUrunSatis::~TFormUrunSatis()
{
    // ~QWidget still moves the focus out of the closing window's children
    // and lays out the hidden grid; by then this object's members are gone.
    disconnect(m_odakBaglantisi);
    disconnect(m_izgaraOdakBaglantisi);
    delete m_cokluOdeme;
    // The grid lets go of the model before the model is deleted. The model is deleted by hand
    // because it reads the cart inside m_satis: as a child object it would otherwise live until
    // ~QWidget, after m_satis is gone.
    m_DBGrid1->setModel(nullptr);
    delete m_sepetModeli;
}

// Product and customer names, the products behind the quick buttons and the sale numbers are read
// through this connection. It is dereferenced without a test, so the constructor must have found
// one.
Baglanti &TFormUrunSatis::isBaglantisi() const
{
    return *m_oturum.baglanti;
}

// The open cart and the captions of the quick-button pages are kept behind this connection, apart
// from the product and customer data. It has the same precondition as isBaglantisi.
Baglanti &TFormUrunSatis::terminalBaglantisi() const
{
    return *m_oturum.baglanti2;
}

// Creates the controls with design coordinates; nothing here depends on the real screen. The key
// tables, the panels and m_tuslar are filled first, the cart model is attached near the end, and
// the handlers are connected last because they look their keys up by name.
void TFormUrunSatis::kontrolleriOlustur()
{
    resize(SatisDuzeni::TasarimGenislik, SatisDuzeni::TasarimYukseklik);
    setFont(arial(16, false));
    boya(this, kPencereZemini);

    // Left column: eight command tiles. Each tile is named after its
    // command's handler, so a command is attached by the tile's name.
    m_panel15 = new QWidget(this);
    m_panel15->setObjectName(QStringLiteral("Panel15"));
    m_panel15->setGeometry(0, 0, kKenarSutun, kSutunYuksekligi);
    static const char *const kSol[8][2] = {
        {"sSpeedButton39", "KASA\r\nEKSTRE"}, {"sSpeedButton38", "RAPOR"},   {"sSpeedButton37", "FİYAT\r\nGÖR"},
        {"sSpeedButton29", "CARİ"},           {"sSpeedButton26", "İADE"},    {"sSpeedButton34", "ÇEKMECE"},
        {"sSpeedButton33", "İNTERNET SATIŞI"}, {"sSpeedButton32", "YAZDIR"}};
    // Eight tiles of 75 take 600 of the 604 design pixels. The heights are provisional:
    // duzeniUygula divides the real height again, using the order of the tiles in m_solKutular.
    for (int i = 0; i < 8; ++i)
        m_solKutular.append(kutu(m_tuslar, m_panel15, QLatin1String(kSol[i][0]), kSol[i][1],
                                 QRect(0, i * 75, kKenarSutun, 75), kKutu, 13));

    // Centre column.
    m_panel16 = new QWidget(this);
    m_panel16->setObjectName(QStringLiteral("Panel16"));
    m_panel16->setGeometry(kKenarSutun, 0, kOrtaSutun, kSutunYuksekligi);

    m_panel17 = new QWidget(m_panel16);
    m_panel17->setObjectName(QStringLiteral("Panel17"));
    m_panel17->setGeometry(0, 0, kOrtaSutun, 48);
    static const char *const kCarpan[8][3] = {
        {"BitBtn3", "sSpeedButton2", "2x"},  {"BitBtn10", "sSpeedButton3", "3x"}, {"BitBtn9", "sSpeedButton4", "4x"},
        {"BitBtn8", "sSpeedButton7", "5x"},  {"BitBtn7", "sSpeedButton8", "6x"},  {"BitBtn6", "sSpeedButton9", "7x"},
        {"BitBtn5", "sSpeedButton10", "8x"}, {"BitBtn4", "sSpeedButton11", "9x"}};
    // The first name in each row goes to the panel and the second to the key, replacing the panel
    // name that kutu gave. Eight tiles of 55 end at 440, where the page keys begin.
    for (int i = 0; i < 8; ++i) {
        QFrame *k = kutu(m_tuslar, m_panel17, QLatin1String(kCarpan[i][1]), kCarpan[i][2], QRect(i * 55, 0, 55, 48), kAltSira, 16);
        k->setObjectName(QLatin1String(kCarpan[i][0]));
    }
    static const char *const kSonraki[3][2] = {
        {"BitBtn14", "sSpeedButton12"}, {"BitBtn15", "sSpeedButton13"}, {"BitBtn16", "sSpeedButton14"}};
    // The three keys share one rectangle and only the first starts visible. m_sayfaKutulari keeps
    // them in table order, so an index into it means the same key as the row of kSonraki.
    for (int i = 0; i < 3; ++i) {
        QFrame *k = kutu(m_tuslar, m_panel17, QLatin1String(kSonraki[i][1]), "»", QRect(440, 0, 58, 48), kKutu, 22);
        k->setObjectName(QLatin1String(kSonraki[i][0]));
        m_sayfaKutulari.append(k);
        k->setVisible(i == 0);
    }

    // Entry area: barcode, product name and customer on the left, the total
    // and the weight and stock on the right.
    m_panel18 = new QWidget(m_panel16);
    m_panel18->setObjectName(QStringLiteral("Panel18"));
    m_panel18->setGeometry(0, 48, kOrtaSutun, 123);
    boya(m_panel18, QColor(0x2c, 0x3e, 0x50));
    yaziEtiketi(m_panel18, "Label1", "BARKOD", QRect(4, 4, 58, 35), 12);
    m_seriNumarasi = new QLineEdit(m_panel18);
    m_seriNumarasi->setObjectName(QStringLiteral("seriNumarasi"));
    m_seriNumarasi->setGeometry(60, 4, 136, 35);
    m_seriNumarasi->setFont(arial(18));
    kutu(m_tuslar, m_panel18, QStringLiteral("sSpeedButton21"), "123", QRect(198, 4, 36, 35), kAltSira, 12);

    m_urunAdi = new QComboBox(m_panel18);
    m_urunAdi->setObjectName(QStringLiteral("urunAdi"));
    m_urunAdi->setEditable(true);
    m_urunAdi->setInsertPolicy(QComboBox::NoInsert);
    m_urunAdi->setGeometry(4, 43, 156, 35);
    m_urunAdi->lineEdit()->setPlaceholderText(QStringLiteral("Ürün adı"));
    kutu(m_tuslar, m_panel18, QStringLiteral("BitBtn1"), "Stok\r\nListesi", QRect(162, 43, 46, 35), kAltSira, 11);
    kutu(m_tuslar, m_panel18, QStringLiteral("sSpeedButton20"), "⌨", QRect(210, 43, 24, 35), kAltSira, 14);

    m_comboMusteriAdi = new QComboBox(m_panel18);
    m_comboMusteriAdi->setObjectName(QStringLiteral("comboMusteriAdi"));
    m_comboMusteriAdi->setEditable(true);
    m_comboMusteriAdi->setInsertPolicy(QComboBox::NoInsert);
    m_comboMusteriAdi->setGeometry(4, 82, 156, 35);
    m_comboMusteriAdi->lineEdit()->setPlaceholderText(QStringLiteral("Müşteri"));
    kutu(m_tuslar, m_panel18, QStringLiteral("BitBtn2"), "Cari\r\nListesi", QRect(162, 82, 46, 35), kAltSira, 11);
    kutu(m_tuslar, m_panel18, QStringLiteral("sSpeedButton19"), "⌨", QRect(210, 82, 24, 35), kAltSira, 14);

    // The figures of the entry area are shown whole or not at all (RakamGosterimi).
    m_labelToplamTutar = yaziEtiketi<RakamEtiketi>(m_panel18, "labelToplamTutar", "0,00", QRect(238, 2, 258, 80), 40,
                                                   QColor(0x7c, 0xfc, 0x00));
    m_labelToplamTutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    boya(m_labelToplamTutar, Qt::black);
    m_label451 = yaziEtiketi(m_panel18, "Label451", "TERAZİ GRAMAJ", QRect(240, 84, 126, 14), 10);
    m_gramaj = yaziEtiketi<RakamEtiketi>(m_panel18, "gramaj", "000,000", QRect(240, 98, 126, 23), 18,
                                         QColor(0xff, 0xd7, 0x00));
    // Lies on the same rectangle as gramaj, so just one of the two may be visible. FormCreate
    // swaps them when the second price is to be shown in place of the weight.
    m_gramajKAPALI = yaziEtiketi<RakamEtiketi>(m_panel18, "gramajKAPALI", "0,00", QRect(240, 98, 126, 23), 18,
                                               QColor(0xff, 0xd7, 0x00));
    m_gramajKAPALI->hide();
    m_teraziButon = new QPushButton(QStringLiteral("Terazi"), m_panel18);
    m_teraziButon->setObjectName(QStringLiteral("TeraziButon"));
    m_teraziButon->setFocusPolicy(Qt::NoFocus);
    m_teraziButon->hide();
    yaziEtiketi(m_panel18, "Label452", "STOK BİLGİSİ", QRect(370, 84, 126, 14), 10);
    m_sEdit1 = new QLineEdit(m_panel18);
    m_sEdit1->setObjectName(QStringLiteral("sEdit1"));
    m_sEdit1->setReadOnly(true);
    m_sEdit1->setGeometry(370, 98, 126, 23);

    // The cart grid fills what the entry and payment areas leave.
    m_DBGrid1 = new QTableView(m_panel16);
    m_DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_DBGrid1->setGeometry(0, 171, kOrtaSutun, 283);
    m_DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGrid1->verticalHeader()->hide();
    m_DBGrid1->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #EF9B3F; "
                                            "selection-color: black; }"
                                            "QHeaderView::section { padding: 0px; }"));
    // Stays disabled until a line count says otherwise; FormCreate and sepetiYenile switch it on
    // when the cart has lines.
    m_DBGrid1->setEnabled(false);

    // The memo and its closing key cover the cart grid's rectangle: 380 for the text, a gap of 2
    // and 116 for the key make the full 498 of the centre column. Both start hidden.
    m_memo1 = gizli<QPlainTextEdit>(m_panel16, "Memo1");
    m_memo1->setReadOnly(true);
    m_memo1->setGeometry(0, 171, 380, 283);
    m_memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #c0392b; color: white; }"));
    m_memoKapat = gizli<QPushButton>(m_panel16, "sBitBtn1");
    m_memoKapat->setText(satirli("KAYITLI OLMAYAN\r\nBARKOD\r\n\r\nKAPAT"));
    m_memoKapat->setGeometry(382, 171, 116, 283);
    m_memoKapat->setFont(arial(14));
    m_memoKapat->setFocusPolicy(Qt::NoFocus);
    // This key is not made by kutu, so it has to be entered by hand for tus() to find it; sBitBtn2
    // below is entered the same way.
    m_tuslar.insert(QStringLiteral("sBitBtn1"), m_memoKapat);

    // Payment keys, two rows.
    m_panel19 = new QWidget(m_panel16);
    m_panel19->setObjectName(QStringLiteral("Panel19"));
    m_panel19->setGeometry(0, 454, kOrtaSutun, 150);
    m_panel21 = new QWidget(m_panel19);
    m_panel21->setObjectName(QStringLiteral("Panel21"));
    m_panel21->setGeometry(0, 0, kOrtaSutun, 75);
    m_panel22 = new QWidget(m_panel19);
    m_panel22->setObjectName(QStringLiteral("Panel22"));
    m_panel22->setGeometry(0, 75, kOrtaSutun, 75);
    struct Tus { const char *ad; const char *baslik; QColor renk; };
    const Tus ust[4] = {{"VeresiyeSatis", "ÇOKLU ÖDEME", kCoklu}, {"VeresiyeSatis2", "VERESİYE", kVeresiye},
                        {"NakitSatis", "NAKİT", kNakit}, {"KartliSatis", "KART", kKart}};
    const Tus alt[4] = {{"sSpeedButton62", "FİŞ\r\nLİSTESİ", kAltSira}, {"sSpeedButton5", "MÜŞTERİ\r\nBEKLET", kAltSira},
                        {"BitBtn12", "2. FİYAT", kAltSira}, {"sSpeedButton24", "SERBEST\r\nSATIŞ", kAltSira}};
    // One loop fills both rows, so the two tables must have the same length. The last key is 2
    // pixels wider to close the row: 3 * 124 + 126 = 498.
    for (int i = 0; i < 4; ++i) {
        m_odemeUst.append(kutu(m_tuslar, m_panel21, QLatin1String(ust[i].ad), ust[i].baslik,
                               QRect(i * 124, 0, i == 3 ? 126 : 124, 75), ust[i].renk, 16));
        m_odemeAlt.append(kutu(m_tuslar, m_panel22, QLatin1String(alt[i].ad), alt[i].baslik,
                               QRect(i * 124, 0, i == 3 ? 126 : 124, 75), alt[i].renk, 15));
    }
    // Kept apart because its caption changes while the window is open: SatisEkraniniSifirla sets
    // it back once no cart is on hold.
    m_beklet = m_tuslar.value(QStringLiteral("sSpeedButton5"));

    // Right column: eight command tiles, the menu key at the bottom.
    m_panel20 = new QWidget(this);
    m_panel20->setObjectName(QStringLiteral("Panel20"));
    m_panel20->setGeometry(kKenarSutun + kOrtaSutun, 0, kKenarSutun, kSutunYuksekligi);
    static const char *const kSag[8][2] = {
        {"sSpeedButton63", "MASA\r\nÜSTÜ"},   {"sSpeedButton27", "ÜRÜN\r\nEKLE"},
        {"sSpeedButton60", "İNDİRİM"},        {"sSpeedButton22", "SATIR\r\nFİYATI"},
        {"sil", "SATIR\r\nSİL"},              {"sSpeedButton23", "SATIR\r\nMİKTARI"},
        {"sSpeedButton57", "SATIŞ\r\nİPTAL"}, {"sSpeedButton40", "•MENÜ•"}};
    // The cancel colour goes by position, not by name: index 6 is the sSpeedButton57 row of kSag.
    // If the rows are reordered, the index has to follow.
    for (int i = 0; i < 8; ++i)
        m_sagKutular.append(kutu(m_tuslar, m_panel20, QLatin1String(kSag[i][0]), kSag[i][1], QRect(0, i * 75, kKenarSutun, 75),
                                 i == 6 ? kIptal : kKutu, 13));
    m_menuTusu = m_tuslar.value(QStringLiteral("sSpeedButton40"));

    // Page tabs and the 448 quick-sale buttons.
    m_izgara = new HizliButonIzgarasi(this);

    // Status bar.
    m_panel32 = new QWidget(this);
    m_panel32->setObjectName(QStringLiteral("Panel32"));
    m_panel32->setGeometry(0, kSutunYuksekligi, SatisDuzeni::TasarimGenislik, 27);
    boya(m_panel32, QColor(0x17, 0x1c, 0x23));
    // A plain QLabel has no double-click signal; this type supplies the ciftTiklandi that is
    // connected further down to log the user out.
    m_kullaniciLabel = new TiklanirEtiket(QStringLiteral("KULLANICI : "), m_panel32);
    m_kullaniciLabel->setObjectName(QStringLiteral("KuallaniciLabel"));
    m_kullaniciLabel->setGeometry(8, 0, 400, 27);
    m_kullaniciLabel->setFont(arial(15));
    m_kullaniciLabel->setToolTip(QStringLiteral("Çift Tıklayın ve Çıkış Yapın"));
    QPalette beyaz = m_kullaniciLabel->palette();
    beyaz.setColor(QPalette::WindowText, Qt::white);
    m_kullaniciLabel->setPalette(beyaz);
    m_image1 = new QLabel(m_panel32);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(580, 1, 25, 25);
    m_warningLabel = yaziEtiketi(m_panel32, "WarningLabel", "•", QRect(610, 0, 40, 27), 81);
    m_warningLabel->setAlignment(Qt::AlignCenter);
    m_warningLabel->setToolTip(QStringLiteral("DİKKAT ! UYARI SİSTEMİDİR. TIKLAYINIZ."));
    m_warningLabel->hide();
    m_yerelDepoLabel = yaziEtiketi(m_panel32, "YerelDepoLabel", "", QRect(655, 0, 330, 27), 11, QColor(0xff, 0xd5, 0x4f));
    // The text is set once here. Later only the label's visibility changes, from
    // yerelDepoNotunuGoster, which runs now and again on each tick of Timer999.
    m_yerelDepoLabel->setText(VeriModulu::yerelDepoNotu());
    m_yerelDepoLabel->setToolTip(VeriModulu::yerelDepoNotu());
    m_yerelDepoLabel->setWordWrap(true);
    yerelDepoNotunuGoster();
    m_tarihTimeri = yaziEtiketi(m_panel32, "TarihTimeri", "", QRect(990, 0, 100, 27), 15);
    m_saatTimeri = yaziEtiketi(m_panel32, "SaatTimeri", "", QRect(1095, 0, 86, 27), 15);

    // Low-stock strip over the top edge, closed until a warning opens it.
    m_sSplitView1 = gizli<QFrame>(this, "sSplitView1");
    // The strip is created after the columns, so as a later sibling it is stacked above them and
    // covers their top edge when it is shown.
    m_sSplitView1->setGeometry(0, 0, SatisDuzeni::TasarimGenislik, 49);
    auto *gradient = new QFrame(m_sSplitView1);
    gradient->setObjectName(QStringLiteral("sGradientPanel1"));
    gradient->setGeometry(0, 0, SatisDuzeni::TasarimGenislik, 49);
    boya(gradient, QColor(0xb0, 0x3a, 0x2e));
    m_sLabelFX1 = yaziEtiketi(gradient, "sLabelFX1", "UYARI ! TÜKENMEKTE OLAN ÜRÜNLERİNİZ BULUNMAKTA..",
                                  QRect(8, 0, 900, 49), 22);
    auto *uyariKapat = new QPushButton(satirli("KAPAT\r\nBİR DAHA GÖSTERME"), gradient);
    uyariKapat->setObjectName(QStringLiteral("sBitBtn2"));
    uyariKapat->setGeometry(1000, 2, 180, 45);
    uyariKapat->setFocusPolicy(Qt::NoFocus);
    m_tuslar.insert(QStringLiteral("sBitBtn2"), uyariKapat);

    // Hidden controls that show the payment in progress and the modes.
    m_odemeBayraklari = {{OdemeTuru::Nakit, gizli<QCheckBox>(this, "NAKIT")},
                         {OdemeTuru::Kart, gizli<QCheckBox>(this, "KART")},
                         {OdemeTuru::Veresiye, gizli<QCheckBox>(this, "VERESIYE")},
                         {OdemeTuru::CokluOdeme, gizli<QCheckBox>(this, "COKLUODEME")},
                         {OdemeTuru::Internet, gizli<QCheckBox>(this, "INTERNET")}};
    m_fiyatGorAktif = gizli<QCheckBox>(this, "FiyatGorAktif");
    m_fiyatModu = gizli<QCheckBox>(this, "FiyatModu");
    m_densiAktiflik = gizli<QCheckBox>(this, "DENSIAKTIFLIK");
    m_uyariGosterme = gizli<QCheckBox>(this, "uyarigosterme");
    m_gostergeAcik = gizli<QCheckBox>(this, "GOSTERGEACIK");
    m_formanaAcik = gizli<QCheckBox>(this, "FORMANAacik");
    m_cokluNakit = gizli<QLabel>(this, "COKLUODEMEnakit");
    m_cokluKart = gizli<QLabel>(this, "COKLUODEMEkart");
    m_cokluBorc = gizli<QLabel>(this, "COKLUODEMEborc");
    m_label450 = gizli<QLabel>(this, "Label450");
    m_musteriNoEtiketi = gizli<QLabel>(this, "musterino");
    m_musteriNoEtiketi->setText(QStringLiteral("musterinogizli"));
    m_indirim = gizli<QLineEdit>(this, "indirim");
    m_edit2 = gizli<QLineEdit>(this, "Edit2");
    m_edit2->setText(QStringLiteral("1"));
    m_edit4 = gizli<QLineEdit>(this, "Edit4");
    gizli<QLineEdit>(this, "FiyatlaSatEdit1");
    gizli<QLineEdit>(this, "FiyatlaSatEdit2");

    // Devices and timers.
    m_comPort1 = new TeraziOkuyucu(this);
    m_comPort1->setObjectName(QStringLiteral("ComPort1"));
    connect(m_comPort1, &TeraziOkuyucu::agirlikGeldi, this, &TFormUrunSatis::teraziAgirligiGeldi);
    connect(m_comPort1, &TeraziOkuyucu::mesaj, this, [this](const QString &metin) { Mesaj::hata(metin, this); });
    m_comPort2 = new Gosterge(this);
    m_comPort2->setObjectName(QStringLiteral("ComPort2"));
    // The timers are only given a name and an interval here. Timer1, Timer2 and Timer3 do not run
    // yet; Timer999 is connected and started below, so the clock gets its first text about a
    // second after the event loop runs.
    auto zamanlayici = [this](const char *ad, int aralik) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(ad));
        t->setInterval(aralik);
        return t;
    };
    m_timer1 = zamanlayici("Timer1", 333);
    m_timer2 = zamanlayici("Timer2", 600);
    m_timer3 = zamanlayici("Timer3", 771);
    m_timer999 = zamanlayici("Timer999", 1000);
    connect(m_timer999, &QTimer::timeout, this, &TFormUrunSatis::Timer999Timer);
    m_timer999->start();

    // The model works on the cart inside m_satis, so m_satis must exist before this line and must
    // outlive the model; the destructor deletes the model by hand for that reason.
    m_sepetModeli = new SepetModeli(m_satis->sepet(), this);
    m_sepetModeli->setObjectName(QStringLiteral("dsGeciciSatilanUrunler"));
    m_DBGrid1->setModel(m_sepetModeli);

    // From here on the handlers are attached. tus() asserts that the key exists, so these lines
    // have to stay below the tables that create the keys.
    connect(tus("sSpeedButton57"), &QAbstractButton::clicked, this, &TFormUrunSatis::ButtonSilClick);
    connect(m_kullaniciLabel, &TiklanirEtiket::ciftTiklandi, this, &TFormUrunSatis::KuallaniciLabelDblClick);
    connect(m_menuTusu, &QAbstractButton::clicked, this, &TFormUrunSatis::Button3Click);
    connect(tus("sSpeedButton27"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton27Click);
    odemeKomutlariniHazirla();
    beklemeKomutlariniHazirla();
    satirKomutlariniHazirla();
    iadeKomutlariniHazirla();
    aracKomutlariniHazirla();
    hizliButonKomutlariniHazirla();
    cariKomutlariniHazirla();
    kasaKomutlariniHazirla();
    raporKomutlariniHazirla();
    adTamamlamayiHazirla();
    uyariPaneliniHazirla();
}

// Turns the design-size controls into a working window. Scaling comes first, because the fonts,
// the column widths and duzeniUygula start from the scaled sizes. The layout comes last, so it
// sees the final widths of the columns it lines up.
void TFormUrunSatis::FormCreate()
{
    const int W = m_ekran.width();

    // Tells the session that the sales window is open; closeEvent makes the opposite call with
    // true. The callback is optional.
    if (m_oturum.posKapali)
        m_oturum.posKapali(false);
    // The factor is worked out from the width alone. On a screen of other proportions the height
    // would not fit, which is why duzeniUygula sets the heights again afterwards.
    Pencere::olcekle(this, SatisDuzeni::olcek(W));
    m_satis->toplam().sifirla();

    QFont toplamFontu = m_labelToplamTutar->font();
    toplamFontu.setPointSize(SatisDuzeni::toplamIlkFontu(W));
    m_labelToplamTutar->setFont(toplamFontu);

    // A cart left from before (a restart, or a cashier who may not cancel)
    // comes back newest line first, with its discount and the total the
    // customer was shown; new lines are numbered after the ones it has.
    qint64 satirlar = 0;
    bool indirimKalkti = false;
    // If the command fails before the count is read, satirlar stays 0 and the grid stays disabled.
    // The model is refreshed after the command in either case.
    Komut::calistir(this, [&] {
        indirimKalkti = m_satis->geriYukle();
        satirlar = m_satis->sepet().satirSayisi();
    });
    m_sepetModeli->goster(true);
    modlariYansit();
    // An exchange's value waiting beside an empty cart comes back too.
    if (satirlar > 0 || !m_satis->toplam().toplam().isZero()) {
        m_labelToplamTutar->setText(m_satis->toplam().metin());
        ToplamFontAyarla();
        if (m_oturum.ikinciEkran)
            IkinciEkranToplamGoster(m_satis->toplam().metin());
    }
    m_DBGrid1->setEnabled(satirlar > 0);
    if (indirimKalkti)
        Mesaj::bilgi(AcikSatis::indirimKalktiMesaji(), this);

    m_kullaniciLabel->setText(QStringLiteral("KULLANICI : ") + m_oturum.kullaniciAdi);
    filtreleriKaldir({QStringLiteral("tableUrunler"), QStringLiteral("tableMusteriler")});
    kombolariDoldur();
    // Only the caption differs for a user who is not a manager. The key still emits menuIstendi,
    // so the receiver of that signal has to tell the two cases apart.
    if (m_oturum.kullaniciTipi != YetkiKontrolu::Yonetici)
        m_menuTusu->setText(QStringLiteral("KAPAT"));

    // The widths are computed from the grid's scaled width, so this must come after the scaling.
    // duzeniUygula later changes the grid's height but keeps its width, and the columns stay
    // valid.
    const QList<int> genislikler = SatisDuzeni::sepetSutunGenislikleri(m_DBGrid1->width());
    QHeaderView *baslik = m_DBGrid1->horizontalHeader();
    for (int i = 0; i < genislikler.size(); ++i)
        m_DBGrid1->setColumnWidth(i, genislikler.at(i));
    QFont baslikFontu = baslik->font();
    baslikFontu.setPointSize(SatisDuzeni::izgaraBaslikFontu(W));
    baslik->setFont(baslikFontu);
    IzgaraBasligi::sigdir(baslik);
    QFont hucreFontu = m_DBGrid1->font();
    hucreFontu.setPointSize(SatisDuzeni::izgaraHucreFontu(W));
    m_DBGrid1->setFont(hucreFontu);
    // The row height follows the cell font: text 20 pixels high gives rows of 28. It has to be set
    // after the font has its final size.
    m_DBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(hucreFontu).height() + 8);

    const Ayarlar::GostergeAyari gosterge = Ayarlar::gosterge();
    // The line mode is stored even when the display is switched off; the connection below is
    // opened only when it is active.
    m_gostergeSatirSayisi = gosterge.satirModu;
    if (gosterge.aktif)
        GostergeBagla();
    temaUygula();
    // The second price takes the place of the scale's weight: the caption changes and the two
    // overlapping labels are swapped. The scale is still connected afterwards.
    if (Ayarlar::ikinciFiyatGoster()) {
        m_label451->setText(QStringLiteral("STOK İKİNCİ FİYAT"));
        m_gramaj->hide();
        m_gramajKAPALI->show();
    }
    TeraziBagla();
    // Both conditions are needed: the setting alone opens nothing on a till with a single screen.
    if (QGuiApplication::screens().size() > 1 && Ayarlar::ikinciEkranAktif())
        IkinciEkraniAc();

    duzeniUygula();
}

// Gives the scaled controls their final places on the real screen. Widths and horizontal positions
// mostly come from the scaling, while heights are worked out again from the screen. The tab and
// page columns are moved on from where they stand, so a second call would shift them again.
void TFormUrunSatis::duzeniUygula()
{
    const int W = m_ekran.width();
    const int H = m_ekran.height();
    const int S = m_panel32->height();
    const int govde = H - S;

    // The window fills the screen; the aligned columns follow its height.
    resize(W, H);
    // The body takes what the status bar leaves: on a screen 768 high with a bar of 34, govde is
    // 734 and the bar starts at y = 734.
    m_panel32->setGeometry(0, govde, W, S);
    m_panel15->setGeometry(0, 0, m_panel15->width(), govde);
    m_panel16->setGeometry(m_panel15->width(), 0, m_panel16->width(), govde);
    m_panel20->setGeometry(m_panel16->x() + m_panel16->width(), 0, m_panel20->width(), govde);

    // Tab column: the two sets of eight share the same slots.
    const int h = SatisDuzeni::sekmeYuksekligi(H, S);
    QWidget *sekmeler = m_izgara->sekmeSutunu();
    // The tabs start to the right of their scaled position by the width of the right command
    // column, which makes room for that column.
    sekmeler->setGeometry(sekmeler->x() + m_panel20->width(), 0, sekmeler->width(), govde);
    const QList<QFrame *> setA = m_izgara->sekmeSetiA();
    const QList<QFrame *> setB = m_izgara->sekmeSetiB();
    for (int k = 0; k < 8; ++k) {
        setB.at(k)->setGeometry(0, SatisDuzeni::sekmeUstu(k, h), sekmeler->width(), h);
        setA.at(k)->setGeometry(0, SatisDuzeni::sekmeUstu(k, h), sekmeler->width(), h);
    }

    // Command tiles and the payment rows.
    const int t = SatisDuzeni::kutuYuksekligi(H, S);
    // The tiles are stacked by their index in the list, so the order in which kontrolleriOlustur
    // appended them is the order on the screen. Their widths are kept.
    for (const QList<QFrame *> *sutun : {&m_sagKutular, &m_solKutular})
        for (int i = 0; i < sutun->size(); ++i)
            sutun->at(i)->setGeometry(0, i * t, sutun->at(i)->width(), t);
    const int ortaG = m_panel16->width();
    // The two payment rows stand on the status bar. With a body of 734 and a tile height of 91,
    // for example, they start at 734 - 182 = 552. The grid's height below depends on this
    // position, so this line must run first.
    m_panel19->setGeometry(0, govde - 2 * t, ortaG, 2 * t);
    m_panel21->setGeometry(0, 0, ortaG, t);
    m_panel22->setGeometry(0, t, ortaG, t);
    for (const QList<QFrame *> *sira : {&m_odemeUst, &m_odemeAlt})
        for (int i = 0; i < sira->size(); ++i)
            sira->at(i)->setGeometry(sira->at(i)->x(), 0, sira->at(i)->width(), t);
    m_panel17->setGeometry(0, 0, ortaG, m_panel17->height());
    m_panel18->setGeometry(0, m_panel17->height(), ortaG, m_panel18->height());
    // The grid gets the space between the entry area and the payment rows. If those areas are 60
    // and 154 high and the rows start at 552, it begins at 214 and is 338 high.
    const int gridUst = m_panel17->height() + m_panel18->height();
    m_DBGrid1->setGeometry(0, gridUst, m_DBGrid1->width(), m_panel19->y() - gridUst);
    for (QWidget *w : {static_cast<QWidget *>(m_memo1), static_cast<QWidget *>(m_memoKapat)})
        w->setGeometry(w->x(), gridUst, w->width(), m_DBGrid1->height());
    // Called after the geometry is set, because the fitting measures the key's present width.
    yaziyiSigdir(m_memoKapat);

    // Pages fill the rest of the screen; each page's buttons follow its size.
    QWidget *ilk = m_izgara->sayfa(1);
    // Worked out before the loop, because the loop moves page 1 itself; reading its x inside the
    // loop would add the tab width again for the later pages.
    const int sayfaSol = ilk->x() + sekmeler->width();
    for (int k = 1; k <= HizliButonModeli::SayfaSayisi; ++k) {
        QWidget *sayfa = m_izgara->sayfa(k);
        sayfa->setGeometry(sayfaSol, 0, W - sayfaSol, govde);
        const SatisDuzeni::ButonOlcusu olcu = SatisDuzeni::butonOlcusu(sayfa->width(), sayfa->height());
        // Button numbers run on from page to page, 32 to a page, and hucre turns such a number
        // into the column and row within its page. The cell size comes from the page, so the
        // page's geometry is set before its buttons are placed.
        for (int n = HizliButonModeli::sayfaninIlkButonu(k); n < HizliButonModeli::sayfaninIlkButonu(k) + 32; ++n) {
            const HizliButonModeli::Hucre c = HizliButonModeli::hucre(n);
            m_izgara->buton(n).panel->setGeometry(SatisDuzeni::butonAlani(c.sutun, c.satir, olcu));
        }
    }
}

// Fills the product and customer boxes with lists that load as they are scrolled, and keeps the
// customer list up to date. FormCreate removes the filters of the two views before calling it.
void TFormUrunSatis::kombolariDoldur()
{
    // Each list starts with an empty item, then the names in the order of
    // their index; the rest of a list is read as it is scrolled to.
    m_urunAdlari = new UrunAdlari::AdListesi(isBaglantisi(), QStringLiteral("Urunler"), QStringLiteral("UrunAdi"), m_urunAdi);
    m_musteriAdlari = new UrunAdlari::AdListesi(isBaglantisi(), QStringLiteral("Musteriler"),
                                                QStringLiteral("AdiSoyadi"), m_comboMusteriAdi);
    // An empty prefix asks for the whole list. Both lists are read in one command, so a failure on
    // the products leaves the customers unread too.
    Komut::calistir(this, [this] {
        m_urunAdlari->setOnEk(QString());
        m_musteriAdlari->setOnEk(QString());
    });
    m_urunAdi->setModel(m_urunAdlari);
    m_comboMusteriAdi->setModel(m_musteriAdlari);
    // Giving a combo box a model with items selects the first one. The index is set back to -1 so
    // that a new sale starts with no product and no customer chosen.
    m_urunAdi->setCurrentIndex(-1);
    m_comboMusteriAdi->setCurrentIndex(-1);
    // A customer added, renamed or deleted in another window of this
    // program is in the list at once; the sale's chosen customer stays.
    connect(&KayitDuyurusu::ornek(), &KayitDuyurusu::degisti, this, [this](const QString &tablo) {
        // Notices about other tables are ignored, so this connection does not reload the product
        // list. The window is the connection's context object, and Qt drops the connection when
        // the window is destroyed.
        if (tablo == QLatin1String("Musteriler"))
            musteriListesiniYenile();
    });
}

// Reloads the customer list without losing what the box shows. The text is saved first and written
// back after the index is cleared. The box's signals are blocked meanwhile, so the reload does not
// look like the cashier choosing a customer. The row selection itself is not restored, just the
// text.
void TFormUrunSatis::musteriListesiniYenile()
{
    const QString metin = m_comboMusteriAdi->currentText();
    const QSignalBlocker sessiz(m_comboMusteriAdi);
    Komut::calistir(this, [this] { m_musteriAdlari->setOnEk(QString()); });
    m_comboMusteriAdi->setCurrentIndex(-1);
    m_comboMusteriAdi->setEditText(metin);
}

void TFormUrunSatis::temaUygula()
{
    // Skins are style sheets; "0" or nothing means the plain look. A skin
    // that is already on stays, as the shop chose it before.
    const QString tema = Ayarlar::tema();
    const QString etkin = qApp->property("veldTema").toString();
    // With skin A in the settings and nothing active, A is switched on; with B active, B stays.
    // Emptying the setting clears the property, and after that another skin can take effect.
    if (tema.isEmpty())
        qApp->setProperty("veldTema", QString());
    else if (etkin.isEmpty())
        qApp->setProperty("veldTema", tema);
}

void TFormUrunSatis::filtreleriKaldir(const QStringList &gorunumler)
{
    // The data module's views keep a filter for the next user; the sales
    // window hands them on unfiltered.
    if (!m_oturum.veriModulu)
        return;
    // Each view gets its own command, so a failure on one does not keep the next from being
    // cleared. An unknown name or a view that is not open is passed over.
    for (const QString &ad : gorunumler) {
        Gorunum *g = m_oturum.veriModulu->gorunum(ad);
        Komut::calistir(this, [g] {
            if (g && g->isOpen())
                g->setFiltered(false);
        });
    }
}

void TFormUrunSatis::hataGoster(const QString &metin)
{
    Mesaj::hataGoster(metin, this);
}

// Finds a key by the name it has in the tables of kontrolleriOlustur. The name must match exactly:
// the assertion stops a debug build, while a release build would return null to the caller.
QAbstractButton *TFormUrunSatis::tus(const char *ad) const
{
    QAbstractButton *t = m_tuslar.value(QLatin1String(ad));
    Q_ASSERT(t);
    return t;
}

// Returns true only when the check ran and granted the right. There are two ways to get false: a
// refusal shows the refusal message, while a check that failed leaves izin false without that
// message, so a store error is not shown as a missing right.
bool TFormUrunSatis::YetkiKontrolu(SatisKomutu komut)
{
    bool izin = false;
    if (Komut::calistir(this, [&] { izin = m_satis->yetkili(komut); }) && !izin)
        Mesaj::bilgi(::YetkiKontrolu::RedMesaji, this);
    return izin;
}

std::optional<qint64> TFormUrunSatis::SiradakiSatisNo()
{
    // The lines carry the number the sale is likely to get; the sale's own
    // is fixed when payment starts or when the sale is stored (AcikSatis::satisNumarasi).
    const AcikSatis::Numara s = m_satis->bekleyenSatisNo(isBaglantisi());
    // The error is already shown when the result is empty, so a caller has to test for a value and
    // stop, without a message of its own.
    if (!s.numara)
        hataGoster(s.hata);
    return s.numara;
}

// Text that is not a whole number, such as "12a" or an empty string, gives false without asking
// the store. False therefore does not prove that the text is a usable number.
bool TFormUrunSatis::SatisNoKullanimda(const QString &satisNo)
{
    bool ok = false;
    const qint64 no = satisNo.toLongLong(&ok);
    return ok && SatisNoAtayici(isBaglantisi()).satisNoKullanimda(no);
}

// The size depends on the length of the text on the label, so this must be called after setText,
// never before. When fontBoyutu gives no value, the present size stays.
void TFormUrunSatis::ToplamFontAyarla()
{
    if (const auto boyut = SepetToplami::fontBoyutu(m_ekran.width(), m_labelToplamTutar->text().size())) {
        QFont f = m_labelToplamTutar->font();
        f.setPointSize(*boyut);
        m_labelToplamTutar->setFont(f);
    }
}

void TFormUrunSatis::ToplamGoster(const QString &urunMetni, const QString &fiyatMetni)
{
    m_labelToplamTutar->setText(m_satis->toplam().metin());
    ToplamFontAyarla();
    // A null text means "keep what the display showed last", while an empty but non-null text
    // replaces it. The last texts are remembered only while the display is open; the total is
    // taken from the sale each time.
    if (m_gostergeAcikDurumu) {
        if (!urunMetni.isNull())
            m_gostergeUrunMetni = urunMetni;
        if (!fiyatMetni.isNull())
            m_gostergeFiyatMetni = fiyatMetni;
        m_gostergeToplamMetni = m_satis->toplam().metin();
        GostergeUrunYaz();
    }
    if (m_oturum.ikinciEkran)
        IkinciEkranToplamGoster(m_satis->toplam().metin());
}

// Corrects the running total from the line's old and new amounts and returns the new total,
// without reading the whole cart again. Only the label is updated here; the price display and the
// customer's monitor follow through ToplamGoster.
Money TFormUrunSatis::tableGeciciSatilanUrunlerBeforePost(Money eskiSatirTutari, Money yeniSatirTutari)
{
    const Money yeni = m_satis->toplam().satirKaydedildi(eskiSatirTutari, yeniSatirTutari);
    m_labelToplamTutar->setText(m_satis->toplam().metin());
    ToplamFontAyarla();
    return yeni;
}

void TFormUrunSatis::tableGeciciSatilanUrunlerAfterPost()
{
    sepetiYenile();
}

void TFormUrunSatis::sepetiYenile()
{
    // The grid is usable only while the cart has lines.
    qint64 satirlar = 0;
    // If the count fails, satirlar stays 0 and the grid is disabled, the same as for an empty
    // cart.
    Komut::calistir(this, [&] { satirlar = m_satis->sepet().satirSayisi(); });
    m_DBGrid1->setEnabled(satirlar > 0);
}

// Needs the same work as a stored line, since only the number of lines left decides whether the
// grid is usable.
void TFormUrunSatis::tableGeciciSatilanUrunlerAfterDelete()
{
    tableGeciciSatilanUrunlerAfterPost();
}

// Reads the page captions from the terminal's store. An error is shown, but the grid is still
// given whatever was read, so the window stays in use.
void TFormUrunSatis::PLUBasliklariYukle()
{
    QString hata;
    const auto basliklar = HizliButonDolgusu::sayfaBasliklariniOku(terminalBaglantisi(), &hata);
    if (!hata.isEmpty())
        hataGoster(hata);
    m_izgara->PLUBasliklariYukle(basliklar);
}

void TFormUrunSatis::HizliButonFontlari()
{
    m_izgara->HizliButonFontlari(m_ekran.width());
}

// Reads the products linked to the quick buttons through the shop connection, not the terminal
// one. The result is also kept in m_bagliUrunler, so the member and the buttons on the screen are
// renewed together.
void TFormUrunSatis::HizliButonlariYukle()
{
    QString hata;
    m_bagliUrunler = HizliButonDolgusu::bagliUrunleriOku(isBaglantisi(), &hata);
    if (!hata.isEmpty())
        hataGoster(hata);
    m_izgara->HizliButonlariYukle(m_bagliUrunler);
}

bool TFormUrunSatis::formanaAcik() const
{
    return m_formanaAcikDurumu;
}

// The flag and the hidden check box must change together. formanaAcik reads the flag, so a change
// made to the check box alone would go unnoticed.
void TFormUrunSatis::setFormanaAcik(bool acik)
{
    m_formanaAcikDurumu = acik;
    m_formanaAcik->setChecked(acik);
}

// Cancels the open sale. The right is tested first, and degisimAlacaginiBirak is asked only if it
// is granted; if either says no, the cart and the screen stay as they are. closeEvent goes through
// here too, so both tests also apply when the window closes.
void TFormUrunSatis::ButtonSilClick()
{
    if (!YetkiKontrolu(SatisKomutu::SatisIptal) || !degisimAlacaginiBirak())
        return;
    SatisEkraniniSifirla();
}

void TFormUrunSatis::SatisEkraniniSifirla()
{
    // The grid is refreshed whether or not the cart could be emptied. On failure the method stops
    // there, so the total, the customer and the payment state still belong to the lines that
    // remain.
    const bool bosaldi = Komut::calistir(this, [this] { m_satis->sepet().bosalt(); });
    m_sepetModeli->goster(true);
    if (!bosaldi)
        return;
    tableGeciciSatilanUrunlerAfterDelete();
    bool beklemedeYok = false;
    // If the query fails, beklemedeYok stays false and the key keeps its present caption, rather
    // than claiming that no cart is on hold.
    Komut::calistir(this, [&] { beklemedeYok = m_satis->sepet().beklemedeSepetYok(); });
    if (beklemedeYok)
        m_beklet->setText(satirli("MÜŞTERİ\r\nBEKLET"));
    m_comboMusteriAdi->setCurrentIndex(-1);
    m_urunAdi->setCurrentIndex(-1);
    // An exchange's value waiting for the open sale (an exchange was just
    // stored) starts it; a held cart's value went into its slot.
    Money bekleyen;
    Komut::calistir(this, [&] { bekleyen = m_satis->sepet().toplam(); });
    // Set before the label is written further down, because the label, and the customer's monitor
    // if there is one, take their text from this total.
    m_satis->toplam().ayarla(bekleyen);
    m_satis->yeniSatis(QString());
    m_sEdit1->clear();
    m_gramajKAPALI->setText(QStringLiteral("0,00"));
    m_comboMusteriAdi->setEditText(QString());
    m_urunAdi->setEditText(QString());
    yeniOdeme();
    m_labelToplamTutar->setText(m_satis->toplam().metin());
    // The font may have been fitted to a long total, so it goes back to its starting size: a width
    // of 1366 gives 77.862, rounded to 78 points, and 1920 gives 109. A screen 1024 wide keeps the
    // size it has.
    if (m_ekran.width() != 1024) {
        QFont f = m_labelToplamTutar->font();
        f.setPointSize(Texts::roundHalfEven(m_ekran.width() * 57 / 1000.0));
        m_labelToplamTutar->setFont(f);
    }
    if (m_oturum.ikinciEkran)
        IkinciEkranToplamGoster(m_satis->toplam().metin());
    if (m_gostergeAcikDurumu)
        GostergeHosgeldin();
    TukenecekUrunleriSay();
    // The line numbering starts over with the new sale, and the focus goes back to the barcode
    // field so that the next scan lands there.
    m_satis->toplam().siraNoAyarla(0);
    m_seriNumarasi->setFocus();
}

// The session is told first, while the window's state can still be read. close() then runs
// closeEvent, which tries to cancel the open cart, and the window is freed afterwards.
void TFormUrunSatis::KuallaniciLabelDblClick()
{
    if (m_oturum.oturumKapat)
        m_oturum.oturumKapat(formanaAcik());
    close();
}

// Only passes the wish on; the window neither opens a menu nor closes itself here, whichever
// caption the key has.
void TFormUrunSatis::Button3Click()
{
    emit menuIstendi();
}

// Stops more than the clock: the blinking of the low-stock warning and the check for the local
// store note run on the same timer, so they stand still as well.
void TFormUrunSatis::saatiDurdur()
{
    m_timer999->stop();
}

// The window is activated first, because a field in an inactive window gets no keys even when it
// holds the window's focus.
void TFormUrunSatis::barkodaOdaklan()
{
    activateWindow();
    m_seriNumarasi->setFocus();
}

void TFormUrunSatis::sSpeedButton27Click()
{
    if (!YetkiKontrolu(SatisKomutu::UrunEkle))
        return;
    // The product card may close after this window has been freed. The weak pointer then reads
    // null and the callback does nothing.
    const QPointer<TFormUrunSatis> satis = this;
    // The card is given the data module itself, so this command needs a session that has one; the
    // two connections alone are not enough.
    urunKartiniAc(this, *m_oturum.veriModulu, m_oturum.kullaniciAdi, 0, [satis] {
        if (satis)
            satis->pencereKapaninca();
    });
}

// Read again every second: the shared store may come back from another
// window while this one stays open. The store the till is set to use is the
// one the settings name (the dashboard keeps a new one only once connected).
void TFormUrunSatis::yerelDepoNotunuGoster()
{
    m_yerelDepoLabel->setVisible(m_oturum.veriModulu
                                 && m_oturum.veriModulu->yerelDepoda(Ayarlar::veritabaniYolu()));
}

void TFormUrunSatis::Timer999Timer()
{
    // The clock is read once for both labels, so the date and the time cannot come from different
    // sides of midnight.
    const QDateTime simdi = QDateTime::currentDateTime();
    m_tarihTimeri->setText(Texts::date(simdi.date()));
    m_saatTimeri->setText(simdi.time().toString(QStringLiteral("HH:mm:ss")));
    uyariyiYakSondur();
    yerelDepoNotunuGoster();
}

// Hands the shared state back before the window goes: the session is told, the filters are lifted,
// the timers and the scale are stopped, and only then is the sale cancelled. The steps are not
// undone if the cancel is refused, because the window closes in either case.
void TFormUrunSatis::closeEvent(QCloseEvent *event)
{
    if (m_oturum.posKapali)
        m_oturum.posKapali(true);
    // Lifts the filters of four views, two more than at opening, so the sales views are handed on
    // unfiltered as well.
    filtreleriKaldir({QStringLiteral("tableMusteriler"), QStringLiteral("tableUrunler"), QStringLiteral("tableSatislar"),
                      QStringLiteral("tableSatilanUrunler")});
    // The timers and the scale are stopped before the cancel, so that no tick or weight reaches
    // the window if a message shown during the cancel runs its own event loop.
    m_timer3->stop();
    m_timer2->stop();
    m_timer1->stop();
    m_timer999->stop();
    m_comPort1->kes();
    // Closing cancels the open sale with its rights test: a cashier who may
    // not cancel leaves the cart for the next login. A cart whose store was
    // found damaged stays as it is: the shop has been told, and the cancel
    // would only be refused.
    if (!terminalBaglantisi().isDamaged())
        ButtonSilClick();
    // The customer's monitor outlives this window: it shows no cart of a
    // window that is gone.
    if (TForm2 *ekran = TForm2::acik(); ekran && ekran->bagliSepet() == m_sepetModeli)
        ekran->sepetiBagla(nullptr, nullptr);
    // Accepted whatever ButtonSilClick did: a refused cancel does not keep the window open, it
    // only leaves the cart in the store, where the next FormCreate finds it.
    event->accept();
}
