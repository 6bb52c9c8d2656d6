/*
 * Runs a customer finance window in two layouts, chosen by m_aile, that share one set of slots.
 * The constructor builds a layout, connects its buttons by object name, scales it and loads the
 * full list. Searches go through listele, which keeps the rows in m_satirlar and the query in
 * m_sorgu, so that yenidenListele can repeat it after a save, a deletion or a payment. seciliNo
 * turns the grid's current row into the customer number the commands work on, and secileniGoster
 * brings the balance, the search fields and, in Satis, the movements into line with that row.
 */
#include "customers/TformAylikOdemeler.h"

#include "customers/CariAlanlari.h"
#include "customers/CariDefteri.h"
#include "customers/CariEkstre.h"
#include "customers/CariKomutlari.h"
#include "customers/KlavyeHedefleri.h"
#include "customers/TFormCariHesapEkstresi.h"
#include "platform/text/Texts.h"
#include "platform/ui/Izgara.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "platform/ui/AlanSiniri.h"
#include "sales/EkranKlavyesi.h"
#include "sales/TFormKlavye.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

const QString FinansBosListe = QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.");

// A blacklisted customer's row stays grey when selected: the selection colour
// would hide the one mark that warns the cashier before giving credit.
class KaraListeBoyamasi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // listele sets this role on the cells of a blacklisted row. On other cells data() gives an
    // invalid value, which toBool() reads as false, so ordinary rows need no mark.
    static constexpr int Rol = Qt::UserRole + 1;

    void paint(QPainter *boyaci, const QStyleOptionViewItem &secenek, const QModelIndex &hucre) const override
    {
        if (!hucre.data(Rol).toBool()) {
            QStyledItemDelegate::paint(boyaci, secenek, hucre);
            return;
        }
        // The option arrives const, so the flag is taken off a copy. Without State_Selected the
        // base class paints the cell's own background, the grey set in listele.
        QStyleOptionViewItem gri(secenek);
        gri.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(boyaci, gri, hucre);
    }
};

// A read-only grid of whole rows under the light-blue titles.
QTableWidget *finansIzgarasi(QWidget *sahip, const char *ad, const QStringList &basliklar, const QRect &yer)
{
    // The column count comes from the titles, so the code that fills a grid has to write its cells
    // in the same order as basliklar.
    auto *t = new QTableWidget(0, int(basliklar.size()), sahip);
    t->setObjectName(QLatin1String(ad));
    t->setGeometry(yer);
    t->setHorizontalHeaderLabels(basliklar);
    Izgara::kur(t, {Renk::vurgu});
    return t;
}

} // namespace

// The order of steps matters: the layout function creates the widgets that the connects and
// findChild calls look for, scaling needs them all in place, and the closing BitBtn10Click fills
// the finished grid.
TformAylikOdemeler::TformAylikOdemeler(QWidget *acan, Baglanti &baglanti, Aile aile, int ekranGenisligi,
                                       const CariDefteri::Kullanici &kullanici)
    : QWidget(acan, aile == Aile::Pano ? Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint
                                       : Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
    , m_aile(aile)
    , m_kullanici(kullanici)
{
    setObjectName(aile == Aile::Pano ? QStringLiteral("formAylikOdemeler2") : QStringLiteral("formAylikOdemeler3"));
    setWindowTitle(QStringLiteral("FİNANS"));
    // The window deletes itself when closed. Code that may run later has to hold it through a
    // QPointer, as klavyeClick does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);

    if (aile == Aile::Pano)
        panoDuzeni();
    else
        satisDuzeni();
    // A view does not take ownership of its delegate; the grid is passed as parent so that the
    // delegate is deleted with it.
    DBGrid1->setItemDelegate(new KaraListeBoyamasi(DBGrid1));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto eylem = [this](const char *ad, const QString &metin, void (TformAylikOdemeler::*slot)()) {
        QAction *a = PopupMenu1->addAction(metin);
        a->setObjectName(QLatin1String(ad));
        connect(a, &QAction::triggered, this, slot);
    };
    eylem("K1", QStringLiteral("Kara Listeye Al"), &TformAylikOdemeler::K1Click);
    eylem("K2", QStringLiteral("Kara Listeden Çıkar"), &TformAylikOdemeler::K2Click);
    eylem("C1", QStringLiteral("Cari Düzenle"), &TformAylikOdemeler::C1Click);

    connect(musteriAdi, &QLineEdit::textEdited, this, &TformAylikOdemeler::musteriAdiChange);
    // activated comes only from a choice by the user. secileniGoster also sets this box, and with
    // currentIndexChanged each selected row would start a search by type.
    connect(ComboBox1, &QComboBox::activated, this, &TformAylikOdemeler::ComboBox1Change);
    connect(kaydet, &QPushButton::clicked, this, &TformAylikOdemeler::kaydetClick);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TformAylikOdemeler::secileniGoster);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TformAylikOdemeler::DBGrid1DblClick);
    Izgara::menuBagla(DBGrid1, PopupMenu1);
    // One table serves both layouts: a name the current layout did not create gives null from
    // findChild and is passed over. For the same reason a button renamed in a layout but not here
    // stays unconnected without an error.
    const QList<std::pair<const char *, void (TformAylikOdemeler::*)()>> komutlar{
        {"BitBtn10", &TformAylikOdemeler::BitBtn10Click},
        {"BitBtn1", &TformAylikOdemeler::BitBtn1Click},
        {"BitBtn9", &TformAylikOdemeler::BitBtn9Click},
        {"BitBtn7", &TformAylikOdemeler::BitBtn7Click},
        {"BitBtn5", &TformAylikOdemeler::BitBtn5Click},
        // Pano's names
        {"Temizle", &TformAylikOdemeler::TemizleClick},
        {"Button1", &TformAylikOdemeler::klavyeClick},
        {"BitBtn2", &TformAylikOdemeler::tahsilatClick},
        {"BitBtn3", &TformAylikOdemeler::odemeClick},
        {"BitBtn6", &TformAylikOdemeler::ekstreClick},
        // Satis's names
        {"Button2", &TformAylikOdemeler::TemizleClick},
        {"Button3", &TformAylikOdemeler::klavyeClick},
        {"Button8", &TformAylikOdemeler::klavyeClick},
        {"sSpeedButton3", &TformAylikOdemeler::tahsilatClick},
        {"sSpeedButton1", &TformAylikOdemeler::odemeClick},
        {"sSpeedButton2", &TformAylikOdemeler::ekstreClick},
    };
    for (const auto &[ad, slot] : komutlar)
        // Satis's save key is also named Button1; it is wired above.
        if (auto *d = findChild<QPushButton *>(QLatin1String(ad)); d && d != kaydet)
            connect(d, &QPushButton::clicked, this, slot);
    for (const char *ad : {"kapat", "sSpeedButton63"})
        if (auto *d = findChild<QPushButton *>(QLatin1String(ad)))
            connect(d, &QPushButton::clicked, this, &QWidget::close);

    olcekleVeSutunlar(ekranGenisligi);
    BitBtn10Click();
}

// Places everything at the design size of 1065 by 622; olcekleVeSutunlar scales it afterwards. The
// members shared with satisDuzeni do not hold the same data in both: Edit4 is the tax number here
// and the customer code there, Edit2 the firm here and the name there. Slots that read or fill
// them must branch on m_aile.
void TformAylikOdemeler::panoDuzeni()
{
    resize(1065, 622);
    auto etiket = [this](const QString &metin, const QRect &yer) {
        QLabel *l = Pencere::etiket(this, {}, metin, yer, 12);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    // Each field is cut at its column's length as it is typed or pasted.
    auto alan = [this](const char *ad, int y, const char *sutun) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        e->setGeometry(130, y, 230, 26);
        e->setFont(Pencere::arial(12, false));
        if (sutun)
            AlanSiniri::koy(e, QStringLiteral("Musteriler"), QLatin1String(sutun));
        return e;
    };

    etiket(QStringLiteral("Cari Adı Soyadı :"), {5, 10, 122, 26});
    adiSoyadi = alan("adiSoyadi", 10, "AdiSoyadi");
    etiket(QStringLiteral("Telefon No :"), {5, 42, 122, 26});
    // nullptr skips the column limit, because the phone number gets a fixed one of 11 below. The
    // "05" it starts with is also what TemizleClick puts back.
    telefonNo = alan("telefonNo", 42, nullptr);
    telefonNo->setText(QStringLiteral("05"));
    AlanSiniri::koy(telefonNo, 11);
    etiket(QStringLiteral("Adres :"), {5, 74, 122, 26});
    faturaAdresi = new QPlainTextEdit(this);
    faturaAdresi->setObjectName(QStringLiteral("faturaAdresi"));
    faturaAdresi->setGeometry(130, 74, 230, 60);
    AlanSiniri::koy(faturaAdresi, QStringLiteral("Musteriler"), QStringLiteral("FaturaAdresi"));
    etiket(QStringLiteral("Cari Tipi:"), {5, 140, 122, 26});
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(130, 140, 230, 26);
    ComboBox2->addItems(CariAlanlari::tipler());
    // With index -1 the current text is empty, so a save does not pass on the first type of the
    // list as if the user had chosen it.
    ComboBox2->setCurrentIndex(-1);
    etiket(QStringLiteral("Firma Adı :"), {5, 172, 122, 26});
    Edit2 = alan("Edit2", 172, "FirmaAdi");
    etiket(QStringLiteral("Vergi Dairesi :"), {5, 204, 122, 26});
    Edit3 = alan("Edit3", 204, "VergiDairesi");
    etiket(QStringLiteral("Vergi Numarası :"), {5, 236, 122, 26});
    Edit4 = alan("Edit4", 236, "VergiNo");
    etiket(QStringLiteral("E-Mail :"), {5, 268, 122, 26});
    Edit5 = alan("Edit5", 268, "mail");
    etiket(QStringLiteral("2. Telefon :"), {5, 300, 122, 26});
    Edit6 = alan("Edit6", 300, "Tel2");
    etiket(QStringLiteral("Açıklama\nNOT"), {5, 332, 122, 40});
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(130, 332, 230, 60);
    AlanSiniri::koy(Memo1, QStringLiteral("Musteriler"), QStringLiteral("Aciklama"));
    // Carries the number of the customer being edited, from C1Click to the save. It counts only
    // while the save key reads "Güncelle".
    MusteriNoGizli = new QLabel(this);
    MusteriNoGizli->setObjectName(QStringLiteral("MusteriNoGizli"));
    MusteriNoGizli->hide();
    Pencere::dugme(this, QStringLiteral("Temizle"), QStringLiteral("YENİ "), {20, 404, 105, 44}, 11);
    kaydet = Pencere::dugme(this, QStringLiteral("kaydet"), QStringLiteral("KAYDET"), {135, 404, 105, 44}, 11);
    Pencere::dugme(this, QStringLiteral("Button1"), QStringLiteral("KLAVYE"), {250, 404, 105, 44}, 11);

    etiket(QStringLiteral("Cari Adı :"), {370, 10, 80, 26});
    musteriAdi = new QLineEdit(this);
    musteriAdi->setObjectName(QStringLiteral("musteriAdi"));
    musteriAdi->setGeometry(455, 10, 250, 26);
    etiket(QStringLiteral("Cari Tipi :"), {710, 10, 80, 26});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(795, 10, 150, 26);
    ComboBox1->addItems(CariAlanlari::tipler());
    ComboBox1->setCurrentIndex(-1);
    Pencere::dugme(this, QStringLiteral("BitBtn10"), QStringLiteral("Temizle"), {955, 8, 100, 30}, 11);

    DBGrid1 = finansIzgarasi(this, "DBGrid1",
                             {QStringLiteral("Müşteri No"), QStringLiteral("Adı Soyadı"), QStringLiteral("Adresi"),
                              QStringLiteral("Telefon No"), QStringLiteral("Güncel Bakiye")},
                             {370, 44, 685, 420});

    Pencere::etiket(this, {}, QStringLiteral("Seçili Cari\nTOPLAM BORÇ:"), {370, 474, 150, 50}, 13);
    lBorc = new QLabel(QStringLiteral("0,00 "), this);
    lBorc->setObjectName(QStringLiteral("lBorc"));
    lBorc->setGeometry(525, 474, 230, 50);
    lBorc->setFont(Pencere::arial(24));
    lBorc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lBorc->setStyleSheet(
        QStringLiteral("background:%1;color:white;padding-right:6px;").arg(Renk::kapatKirmizisi.name()));
    Pencere::dugme(this, QStringLiteral("BitBtn1"), QStringLiteral("CARİ SİL"), {765, 474, 140, 50}, 11);
    Pencere::dugme(this, QStringLiteral("kapat"), QStringLiteral("KAPAT"), {915, 474, 140, 50}, 11);

    const QList<std::pair<const char *, QString>> komutlar{
        {"BitBtn6", QStringLiteral("CARİ EKSTRE\n(DETAY)")},
        {"BitBtn2", QStringLiteral("TAHSİLAT\n(AL)")},
        {"BitBtn3", QStringLiteral("ÖDEME\n(VER)")},
        {"BitBtn5", QStringLiteral("EXCEL'E\nAKTAR")},
        {"BitBtn9", QStringLiteral("CARİ SATIŞ\nRAPORU")},
        {"BitBtn7", QStringLiteral("CARİ TAHSİLAT/ÖDEME\nRAPORU")},
    };
    // Six buttons 165 wide at steps of 172 leave gaps of 7. The last one starts at 20 + 5 * 172 =
    // 880 and ends at 1045, inside the design width of 1065; a seventh would not fit.
    int x = 20;
    for (const auto &[ad, metin] : komutlar) {
        Pencere::dugme(this, QLatin1String(ad), metin, {x, 540, 165, 64}, 11);
        x += 172;
    }
}

// Builds the touch layout at its design size of 882 by 543: the entry box on the left, the search
// row and two grids on the right, the command tiles below. The keyboard targets come last because
// they point at fields made earlier.
void TformAylikOdemeler::satisDuzeni()
{
    resize(882, 543);
    setStyleSheet(QStringLiteral("TformAylikOdemeler{background:#eceff1;border:1px solid #607d8b;}"));

    GroupBox1 = new QGroupBox(QStringLiteral("Hızlı Cari/Müşteri Ekle"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 4, 280, 300);
    GroupBox1->setFont(Pencere::arial(10));
    int y = 22;
    // Each call places one row and moves y down by the field's height plus 4, so the order of the
    // calls is the order on screen. Four rows of 26 and two of 50 take y from 22 to 22 + 4 * 30 +
    // 2 * 54 = 250; the buttons then stand at 252 and end at 288, inside the box's 300.
    auto kutuSatiri = [this, &y](const QString &etiket, QWidget *alan, const char *ad, int yukseklik = 26) {
        alan->setObjectName(QLatin1String(ad));
        Pencere::etiket(GroupBox1, {}, etiket, {6, y, 100, 26}, 9);
        alan->setGeometry(106, y, 166, yukseklik);
        alan->setFont(Pencere::arial(11, false));
        y += yukseklik + 4;
    };
    Edit2 = new QLineEdit(GroupBox1);
    AlanSiniri::koy(Edit2, QStringLiteral("Musteriler"), QStringLiteral("AdiSoyadi"));
    CariAlanlari::buyukHarfle(Edit2);
    kutuSatiri(QStringLiteral("CARİ ADI SOYADI"), Edit2, "Edit2");
    Edit4 = new QLineEdit(GroupBox1);
    // The customer code lives in the SirketAdi column. The grid shows that column as "Cari Kodu",
    // and C1Click and kaydetSatis use the same pairing.
    AlanSiniri::koy(Edit4, QStringLiteral("Musteriler"), QStringLiteral("SirketAdi"));
    CariAlanlari::buyukHarfle(Edit4);
    kutuSatiri(QStringLiteral("CARİ KODU"), Edit4, "Edit4");
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->addItems(CariAlanlari::tipler());
    ComboBox2->setCurrentIndex(-1);
    kutuSatiri(QStringLiteral("CARİ TİPİ"), ComboBox2, "ComboBox2");
    Edit3 = new QLineEdit(GroupBox1);
    CariAlanlari::telefonMaskesi(Edit3);
    kutuSatiri(QStringLiteral("TELEFON"), Edit3, "Edit3");
    // Memo1 is the address in this layout and the note in Pano; the note here is Memo2.
    Memo1 = new QPlainTextEdit(GroupBox1);
    AlanSiniri::koy(Memo1, QStringLiteral("Musteriler"), QStringLiteral("FaturaAdresi"));
    kutuSatiri(QStringLiteral("ADRES"), Memo1, "Memo1", 50);
    Memo2 = new QPlainTextEdit(GroupBox1);
    AlanSiniri::koy(Memo2, QStringLiteral("Musteriler"), QStringLiteral("Aciklama"));
    kutuSatiri(QStringLiteral("AÇIKLAMA / NOT"), Memo2, "Memo2", 50);
    // The starting text is not a number. kaydetSatis reads it only in update mode, and by then
    // C1Click or an earlier save has put a real number in.
    MusteriNoGizli = new QLabel(QStringLiteral("MusteriNoGizli"), GroupBox1);
    MusteriNoGizli->setObjectName(QStringLiteral("Label10"));
    MusteriNoGizli->hide();
    Pencere::dugme(GroupBox1, QStringLiteral("Button8"), QStringLiteral("Klavye"), {6, y + 2, 86, 36}, 11);
    Pencere::dugme(GroupBox1, QStringLiteral("Button2"), QStringLiteral("Yeni Cari"), {96, y + 2, 86, 36}, 11);
    kaydet = Pencere::dugme(GroupBox1, QStringLiteral("Button1"), QStringLiteral("Kaydet"), {186, y + 2, 86, 36}, 11);

    Pencere::etiket(this, {}, QStringLiteral("Seçili Cari\nTOPLAM BORÇ\n(Bakiye)"), {8, 312, 100, 60}, 10);
    lBorc = new QLabel(QStringLiteral("0,00 "), this);
    lBorc->setObjectName(QStringLiteral("lBorc"));
    lBorc->setGeometry(110, 312, 178, 60);
    lBorc->setFont(Pencere::arial(22));
    lBorc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lBorc->setStyleSheet(
        QStringLiteral("background:%1;color:white;padding-right:6px;").arg(Renk::kapatKirmizisi.name()));
    Pencere::tus(this, QStringLiteral("BitBtn1"), QStringLiteral("CARİ SİL"), {8, 378, 280, 32}, Renk::arduvaz, 13,
                 Pencere::TusTuru::Duz);

    // search row
    Pencere::etiket(this, {}, QStringLiteral("Cari\nKodu"), {296, 6, 36, 34}, 9);
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setGeometry(332, 8, 80, 30);
    Edit5->setFont(Pencere::arial(12, false));
    // Enter in this field and in musteriAdi reaches eventFilter, which starts the search.
    Edit5->installEventFilter(this);
    CariAlanlari::buyukHarfle(Edit5);
    Pencere::etiket(this, {}, QStringLiteral("Cari\nTipi"), {416, 6, 34, 34}, 9);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(450, 8, 92, 30);
    ComboBox1->addItems(CariAlanlari::tipler());
    ComboBox1->setCurrentIndex(-1);
    Pencere::etiket(this, {}, QStringLiteral("Cari Adı :"), {546, 8, 60, 30}, 9);
    musteriAdi = new QLineEdit(this);
    musteriAdi->setObjectName(QStringLiteral("musteriAdi"));
    musteriAdi->setGeometry(606, 8, 132, 30);
    musteriAdi->setFont(Pencere::arial(12, false));
    musteriAdi->installEventFilter(this);
    CariAlanlari::buyukHarfle(musteriAdi);
    for (QPushButton *t : {Pencere::tus(this, QStringLiteral("Button3"), QStringLiteral("Klavye"), {742, 6, 62, 34},
                                        Renk::mavi, 13, Pencere::TusTuru::Duz),
                           Pencere::tus(this, QStringLiteral("BitBtn10"), QStringLiteral("Temizle"), {808, 6, 66, 34},
                                        Renk::mavi, 13, Pencere::TusTuru::Duz)})
        t->setFont(Pencere::arial(10));

    DBGrid1 = finansIzgarasi(this, "DBGrid1",
                             {QStringLiteral("Adı Soyadı"), QStringLiteral("Telefon"), QStringLiteral("Cari Kodu"),
                              QStringLiteral("Cari Tipi")},
                             {296, 46, 578, 176});
    DBGrid2 = finansIzgarasi(this, "DBGrid2",
                             {QStringLiteral("Tarih"), QStringLiteral("Hareket"), QStringLiteral("Açıklama"),
                              QStringLiteral("Alınan"), QStringLiteral("Verilen"), QStringLiteral("Bakiye")},
                             {296, 228, 578, 182});

    Pencere::tus(this, QStringLiteral("sSpeedButton2"), QStringLiteral("CARİ EKSTRE\n(DETAY)"), {8, 418, 150, 76},
                 Renk::mavi, 13, Pencere::TusTuru::Duz);
    Pencere::tus(this, QStringLiteral("sSpeedButton3"), QStringLiteral("TAHSİLAT\n(AL)"), {162, 418, 150, 76},
                 Renk::mavi, 13, Pencere::TusTuru::Duz);
    Pencere::tus(this, QStringLiteral("sSpeedButton1"), QStringLiteral("ÖDEME\n(VER)"), {316, 418, 150, 76}, Renk::mavi,
                 13, Pencere::TusTuru::Duz);
    Pencere::tus(this, QStringLiteral("BitBtn9"), QStringLiteral("SEÇİLİ CARİ\nRAPORLAR"), {470, 418, 100, 76},
                 Renk::arduvaz, 13, Pencere::TusTuru::Duz)
        ->setFont(Pencere::arial(10));
    Pencere::tus(this, QStringLiteral("BitBtn5"), QStringLiteral("EXCEL"), {574, 418, 100, 76}, Renk::mavi, 13,
                 Pencere::TusTuru::Duz);
    Pencere::tus(this, QStringLiteral("BitBtn7"), QStringLiteral("CARİ\nSMS"), {678, 418, 100, 76}, Renk::mavi, 13,
                 Pencere::TusTuru::Duz);
    Pencere::tus(this, QStringLiteral("sSpeedButton63"), QStringLiteral("KAPAT"), {782, 418, 92, 76},
                 Renk::kapatKirmizisi, 13, Pencere::TusTuru::Duz);
    QLabel *not_ =
        Pencere::etiket(this, {},
                        QStringLiteral("NOT: Seçili Cari Sağ Tıklama ya da dokumatik ekranlarda basılı tutarak "
                                       "farklı seçeneklere ulaşabilirsiniz. Cari Kodu Enter ile Arama yapar."),
                        {8, 500, 866, 38}, 9);
    not_->setObjectName(QStringLiteral("Label9"));
    not_->setWordWrap(true);

    // The field the on-screen keyboard types into; the name search at first.
    m_hedefler = new KlavyeHedefleri(this);
    // These names are keys: TemizleClick, BitBtn10Click and klavyeClick use the same strings, so a
    // name changed here has to change there too.
    m_hedefler->ekle(QStringLiteral("CARIKODU"), Edit4);
    m_hedefler->ekle(QStringLiteral("CARIADI"), Edit2);
    m_hedefler->ekle(QStringLiteral("CARITEL"), Edit3);
    m_hedefler->ekle(QStringLiteral("CARIADRES"), Memo1);
    m_hedefler->ekle(QStringLiteral("CARINOT"), Memo2);
    // A click into a search field empties it; the emptied name search lists everyone.
    m_hedefler->ekle(QStringLiteral("CARIKODUARAMA"), Edit5, [this] { Edit5->clear(); });
    m_hedefler->ekle(QStringLiteral("CARIADIARAMA"), musteriAdi, [this] {
        musteriAdi->clear();
        adAramasi(QString());
    });
    m_hedefler->sec(QStringLiteral("CARIADIARAMA"));
}

// Scaling comes first and the column widths after it, because the widths are shares of the grid's
// width after scaling. A width of 0 or less means the caller gave none, and the primary screen's
// is taken.
void TformAylikOdemeler::olcekleVeSutunlar(int ekranGenisligi)
{
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (m_aile == Aile::Pano) {
        // The divisor is a double so that the fraction survives: a screen 1920 wide gives about
        // 1.635, one 1174 wide exactly 1. With no known width the window keeps its design size.
        if (ekranGenisligi > 0)
            Pencere::olcekle(this, ekranGenisligi / 1174.0);
        // Percent of the grid's width per column, in the order of the titles. They add up to
        // 96.37, so the columns together stay a little narrower than the grid.
        const double yuzde[] = {9, 24, 34.57, 15.24, 13.56};
        for (int i = 0; i < 5; ++i)
            DBGrid1->setColumnWidth(i, int(std::lround(DBGrid1->width() * yuzde[i] / 100.0)));
    } else {
        // Three cases: above 1027 the factor is the width over 1047, about 1.305 for 1366; exactly
        // 1024 has its own divisor and gives about 1.048; other widths, such as 800 or 1025, leave
        // the design size as it is.
        if (ekranGenisligi > 1027)
            Pencere::olcekle(this, ekranGenisligi / 1047.0);
        else if (ekranGenisligi == 1024)
            Pencere::olcekle(this, 1024 / 977.0);
        DBGrid1->setColumnWidth(0, Texts::roundHalfEven(DBGrid1->width() * 62.3 / 100.0));
        DBGrid1->setColumnWidth(1, Texts::roundHalfEven(DBGrid1->width() * 30.84 / 100.0));
        const double hareketYuzde[] = {19.29, 13.06, 20.07, 13.84, 13.84, 14.81};
        for (int i = 0; i < 6; ++i)
            DBGrid2->setColumnWidth(i, Texts::roundHalfEven(DBGrid2->width() * hareketYuzde[i] / 100.0));
        IzgaraBasligi::sigdir(DBGrid2->horizontalHeader());
        // The rounded shape is cut from the current width and height, so it has to follow the
        // scaling; cut earlier, it would keep the design size and clip a window that grew.
        Pencere::yuvarlakBolge(this, 0, 0, width(), height(), 27, 27);
    }
    IzgaraBasligi::sigdir(DBGrid1->horizontalHeader());
}

void TformAylikOdemeler::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    const QScreen *ekran = screen();
    if (!ekran)
        return;
    // A framed window is placed by its frame, and the caption bar above the
    // client area counts: centring the client area alone pushes the bottom
    // of the tall dashboard window off a 768-line screen.
    int cubuk = 0;
    // At the first show the frame may not be known yet, and frameGeometry() then equals the client
    // area, a difference of 0. The style's title bar height serves as the lower bound.
    if (!(windowFlags() & Qt::FramelessWindowHint))
        cubuk = std::max(frameGeometry().height() - height(),
                         style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    // move() places the frame's corner, so the centred rectangle includes the bar. For a client
    // height of 622 and a bar of 30, a 768-line screen gives a top of (768 - 652) / 2 = 58 and a
    // lower edge of 710.
    QRect yer(QPoint(), QSize(width(), height() + cubuk));
    yer.moveCenter(ekran->geometry().center());
    move(yer.topLeft());
}

void TformAylikOdemeler::keyPressEvent(QKeyEvent *olay)
{
    // The touch window has no Esc: it is left by its "KAPAT" tile.
    if (m_aile == Aile::Pano && olay->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(olay);
}

// Gives the two search fields of Satis their Enter key, both the main one (Key_Return) and the
// keypad's (Key_Enter). Returning true ends the event here, so the field does not handle the same
// key again.
bool TformAylikOdemeler::eventFilter(QObject *nesne, QEvent *olay)
{
    if (m_aile == Aile::Satis && (nesne == Edit5 || nesne == musteriAdi) && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (nesne == Edit5)
                Edit5KeyDown();
            else
                musteriAdiKeyDown();
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

// Gives 0 when no row is current, and the rest of the class reads 0 as "no customer". The row is
// used directly as an index into m_satirlar, so the grid must keep the order in which listele
// filled it; sorting the grid alone would pair rows with other customers.
qint64 TformAylikOdemeler::seciliNo() const
{
    const int satir = DBGrid1->currentRow();
    return satir >= 0 && satir < m_satirlar.size() ? m_satirlar[satir].MusteriNo : 0;
}

// Only satisDuzeni creates targets; without them the answer is an empty string.
QString TformAylikOdemeler::klavyeHedefi() const
{
    return m_hedefler ? m_hedefler->secili() : QString();
}

// For commands that need a customer. On false the user has already seen the warning, so the caller
// simply returns.
bool TformAylikOdemeler::seciliVar()
{
    if (seciliNo() != 0)
        return true;
    Mesaj::uyari(FinansBosListe, this);
    return false;
}

// Every list shown in DBGrid1 comes through here. The query runs before a member is changed: if it
// throws, m_sorgu, m_satirlar and the grid still belong together. sorgu is taken by value because
// yenidenListele passes m_sorgu itself, which is overwritten here.
void TformAylikOdemeler::listele(std::function<QList<CariSatiri>()> sorgu)
{
    Komut::calistir(this, [&] {
        QList<CariSatiri> satirlar = sorgu();
        m_sorgu = std::move(sorgu);
        m_satirlar = std::move(satirlar);
        // Emptying and refilling the grid would otherwise emit currentCellChanged and run
        // secileniGoster on a half-filled grid. The block ends with the lambda.
        const QSignalBlocker sessiz(DBGrid1);
        DBGrid1->setRowCount(0);
        DBGrid1->setRowCount(int(m_satirlar.size()));
        for (int r = 0; r < m_satirlar.size(); ++r) {
            const CariSatiri &s = m_satirlar[r];
            // The order follows the titles each layout gave DBGrid1. The balance is a column in
            // Pano alone; Satis shows it in lBorc for the selected customer.
            const QStringList metinler = m_aile == Aile::Pano
                ? QStringList{QString::number(s.MusteriNo), s.AdiSoyadi, s.FaturaAdresi, s.TelefonNumarasi,
                              Texts::money(s.ToplamBorc)}
                : QStringList{s.AdiSoyadi, s.TelefonNumarasi, s.SirketAdi, s.MusteriTipi};
            for (int c = 0; c < metinler.size(); ++c) {
                auto *h = new QTableWidgetItem(metinler[c]);
                if (m_aile == Aile::Pano && c == 0)
                    h->setTextAlignment(Qt::AlignCenter);
                else if (m_aile == Aile::Pano && c == 4)
                    h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (s.karaListede) {
                    h->setBackground(Renk::karaListe);
                    h->setData(KaraListeBoyamasi::Rol, true);
                }
                DBGrid1->setItem(r, c, h);
            }
        }
    });
    // Signals are on again, so this normally runs secileniGoster by itself. The direct call below
    // covers the cases without a signal: an empty list, or a failed query that left row 0 current.
    if (!m_satirlar.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    secileniGoster();
}

// Repeats the last search as it was made, with the text stored in its lambda and not what the
// fields show now. The number to select, where 0 stands for the current customer, must be read
// before listele, which moves the selection to row 0. A customer the search no longer finds, for
// example a deleted one, leaves row 0 selected.
void TformAylikOdemeler::yenidenListele(qint64 secilecek)
{
    if (!m_sorgu)
        return;
    if (secilecek == 0)
        secilecek = seciliNo();
    listele(m_sorgu);
    // The customer just worked on stays selected, with the new balance.
    for (int r = 0; r < m_satirlar.size(); ++r)
        if (m_satirlar[r].MusteriNo == secilecek) {
            DBGrid1->setCurrentCell(r, 0);
            break;
        }
    secileniGoster();
}

// Runs at each change of the current row and at the end of each listing, so the fields around the
// grid follow the selection.
void TformAylikOdemeler::secileniGoster()
{
    const qint64 no = seciliNo();
    // Pano has no movements grid. In Satis it is emptied before the new customer is read, so old
    // rows cannot stay beside another name.
    if (DBGrid2)
        DBGrid2->setRowCount(0);
    if (no == 0) {
        // Nothing selected: nothing of an earlier customer may stay on show.
        lBorc->setText(Texts::money(Money()));
        return;
    }
    // A number other than 0 from seciliNo means that currentRow() is within m_satirlar, so the
    // index needs no second check.
    const CariSatiri &s = m_satirlar[DBGrid1->currentRow()];
    lBorc->setText(Texts::money(s.ToplamBorc));
    // What the user is typing into a search stays as typed.
    if (!m_aramada && !musteriAdi->hasFocus()) {
        // setText() does not emit textEdited, so no search starts here; the blocker holds back
        // textChanged as well.
        const QSignalBlocker sessiz(musteriAdi);
        musteriAdi->setText(s.AdiSoyadi);
    }
    // A type that is not in the list gives -1 from indexOf, which leaves the box without a choice
    // instead of keeping the previous customer's type.
    ComboBox1->setCurrentIndex(CariAlanlari::tipler().indexOf(s.MusteriTipi));
    if (m_aile == Aile::Satis) {
        if (!Edit5->hasFocus())
            Edit5->setText(s.SirketAdi);
        hareketleriGoster(no);
    }
}

void TformAylikOdemeler::hareketleriGoster(qint64 musteriNo)
{
    Komut::calistir(this, [&] {
        // secileniGoster has just emptied the grid, so if this read throws, it stays blank.
        const QList<EkstreSatiri> hareketler = CariEkstre::hareketler(m_b, musteriNo, CariEkstre::Sira::TarihAzalan);
        DBGrid2->setRowCount(int(hareketler.size()));
        for (int r = 0; r < hareketler.size(); ++r) {
            const EkstreSatiri &h = hareketler[r];
            // Six texts for the six titles of DBGrid2: Alacak stands under "Alınan" and Borc under
            // "Verilen". The loop's 6 and the alignment from column 3 on depend on this order.
            const QStringList metinler{Texts::generalDateTime(h.DetayliTarih), h.HareketTipi, h.Aciklama,
                                       Texts::money(h.Alacak), Texts::money(h.Borc), Texts::money(h.Bakiye)};
            for (int c = 0; c < 6; ++c) {
                auto *i = new QTableWidgetItem(metinler[c]);
                if (c == 1)
                    i->setTextAlignment(Qt::AlignCenter);
                else if (c >= 3)
                    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                DBGrid2->setItem(r, c, i);
            }
        }
    });
}

void TformAylikOdemeler::adAramasi(const QString &metin)
{
    // The searched text stays in the field, not the first name found.
    m_aramada = true;
    // metin is captured by value because m_sorgu keeps the lambda for later refreshes. The flag
    // needs to cover this call alone, since listele runs secileniGoster before it returns.
    listele([this, metin] { return CariListesi::adIcerir(m_b, metin); });
    m_aramada = false;
}

void TformAylikOdemeler::musteriAdiChange()
{
    // Only what the user types searches (textEdited), at every key: the
    // program showing the selected name searches nothing.
    adAramasi(musteriAdi->text());
}

// Enter on an empty field does nothing, while emptying the field by typing lists everyone through
// musteriAdiChange.
void TformAylikOdemeler::musteriAdiKeyDown()
{
    const QString metin = musteriAdi->text();
    if (!metin.isEmpty())
        adAramasi(metin);
}

void TformAylikOdemeler::Edit5KeyDown()
{
    const QString kod = Edit5->text().trimmed();
    if (kod.isEmpty())
        return;
    listele([this, kod] { return CariListesi::koduIcerir(m_b, kod); });
}

void TformAylikOdemeler::ComboBox1Change()
{
    // The type is copied into the query because secileniGoster sets the box to the selected
    // customer's type afterwards; a refresh must not depend on what the box shows then.
    const QString tip = ComboBox1->currentText();
    listele([this, tip] { return CariListesi::tipi(m_b, tip); });
}

void TformAylikOdemeler::BitBtn10Click()
{
    if (m_aile == Aile::Satis) {
        // Clearing from code emits neither textEdited nor activated, so the listing at the end is
        // the one query made by these steps.
        musteriAdi->clear();
        Edit5->clear();
        ComboBox1->setCurrentIndex(-1);
        m_hedefler->sec(QStringLiteral("CARIADIARAMA"));
    }
    listele([this] { return CariListesi::adSirasiyla(m_b); });
}

// Puts the entry box back to a new customer. The number and the key's text must be reset together:
// with "Güncelle" left on the key, the next save would take the update path with an emptied
// number, which reads as 0.
void TformAylikOdemeler::TemizleClick()
{
    MusteriNoGizli->clear();
    Edit2->clear();
    Edit4->clear();
    Memo1->clear();
    ComboBox2->setCurrentIndex(-1);
    if (m_aile == Aile::Pano) {
        kaydet->setText(QStringLiteral("KAYDET"));
        for (QLineEdit *e : {adiSoyadi, Edit3, Edit5, Edit6})
            e->clear();
        faturaAdresi->clear();
        telefonNo->setText(QStringLiteral("05"));
        adiSoyadi->setFocus();
    } else {
        Memo2->clear();
        Edit3->setText(QStringLiteral("05"));
        m_hedefler->sec(QStringLiteral("CARIADI"));
        kaydet->setText(QStringLiteral("Kaydet"));
    }
}

void TformAylikOdemeler::C1Click()
{
    if (!seciliVar())
        return;
    const qint64 no = seciliNo();
    Komut::calistir(this, [&] {
        // The customer may be gone since the list was read. The box then keeps its content and its
        // mode, because nothing is filled in before this check.
        const auto k = CariDefteri(m_b).kayitOku(no);
        if (!k)
            return;
        ComboBox2->setCurrentIndex(CariAlanlari::tipler().indexOf(k->MusteriTipi));
        MusteriNoGizli->setText(QString::number(k->MusteriNo));
        // This text is the switch to update mode: both save methods compare it with "Güncelle",
        // letter for letter.
        kaydet->setText(QStringLiteral("Güncelle"));
        if (m_aile == Aile::Pano) {
            adiSoyadi->setText(k->AdiSoyadi);
            faturaAdresi->setPlainText(k->FaturaAdresi);
            telefonNo->setText(k->TelefonNumarasi);
            Edit2->setText(k->FirmaAdi);
            Edit4->setText(k->VergiNo);
            Edit3->setText(k->VergiDairesi);
            Edit5->setText(k->mail);
            Edit6->setText(k->Tel2);
            Memo1->setPlainText(k->Aciklama);
        } else {
            // The same members as above with other contents: Edit2 is the name here and the firm
            // in Pano. Each assignment must match the field kaydetSatis reads back.
            Edit2->setText(k->AdiSoyadi);
            Edit3->setText(k->TelefonNumarasi);
            Edit4->setText(k->SirketAdi);
            Memo1->setPlainText(k->FaturaAdresi);
            Memo2->setPlainText(k->Aciklama);
        }
    });
}

void TformAylikOdemeler::kaydetClick()
{
    if (m_aile == Aile::Pano)
        kaydetPano();
    else
        kaydetSatis();
}

void TformAylikOdemeler::kaydetPano()
{
    // The key's text tells an update from a new customer. For a new one the number stays 0,
    // whatever the hidden label holds.
    const bool guncelle = kaydet->text() == QStringLiteral("Güncelle");
    CariDefteri::MusteriKaydi k;
    k.MusteriNo = guncelle ? MusteriNoGizli->text().toLongLong() : 0;
    k.AdiSoyadi = adiSoyadi->text().trimmed();
    k.TelefonNumarasi = telefonNo->text().trimmed();
    k.FaturaAdresi = faturaAdresi->toPlainText();
    k.MusteriTipi = ComboBox2->currentText();
    k.FirmaAdi = Edit2->text();
    k.VergiDairesi = Edit3->text();
    k.VergiNo = Edit4->text();
    k.mail = Edit5->text();
    k.Tel2 = Edit6->text();
    k.Aciklama = Memo1->toPlainText();
    const QString hata = CariDefteri::denetle(k);
    if (!hata.isEmpty()) {
        Mesaj::uyari(hata, this);
        // Puts the cursor in the first of the two fields found empty, the name before the phone.
        // For other messages the focus stays where it was.
        if (k.AdiSoyadi.isEmpty())
            adiSoyadi->setFocus();
        else if (k.TelefonNumarasi.isEmpty())
            telefonNo->setFocus();
        return;
    }
    // Answering no leaves the lambda by a plain return, without an exception, so calistir's result
    // cannot show it. The flag keeps the success message from appearing for a record that was not
    // stored.
    bool vazgecildi = false;
    const bool kaydedildi = Komut::calistir(this, [&] {
        CariDefteri defter(m_b);
        // Two customers may share a name, but a second one is usually a slip.
        if (defter.adKullaniliyor(k.AdiSoyadi, k.MusteriNo)
            && !Mesaj::soru(QStringLiteral("Bu isimde bir cari/müşteri zaten kayıtlı. Yine de kaydedilsin mi?"), this)) {
            vazgecildi = true;
            return;
        }
        defter.kaydet(k);
    });
    if (!kaydedildi || vazgecildi)
        return;
    Mesaj::bilgi(guncelle ? QStringLiteral("Müşteri Başarıyla Güncellendi.") : QStringLiteral("Yeni Müşteri Kaydedildi."),
                 this);
    yenidenListele();
    // Pano goes back to an empty box for the next customer, while Satis keeps the stored one open
    // for changes.
    TemizleClick();
}

void TformAylikOdemeler::kaydetSatis()
{
    const bool guncelle = kaydet->text() == QStringLiteral("Güncelle");
    const qint64 no = guncelle ? MusteriNoGizli->text().toLongLong() : 0;
    // The values are matched by position: name, code, type, phone, address, note. Swapping two
    // texts would still compile and store them in each other's place.
    const CariDefteri::YeniMusteri k{Edit2->text().trimmed(), Edit4->text().trimmed(), ComboBox2->currentText(),
                                     Edit3->text(),          Memo1->toPlainText(),   Memo2->toPlainText()};
    const QString hata = CariDefteri::denetle(k);
    if (!hata.isEmpty()) {
        Mesaj::uyari(hata, this);
        // The field is picked by the first word of the message, so this depends on the wording of
        // CariDefteri::denetle; a phone message that begins otherwise moves no focus.
        if (hata.startsWith(QLatin1String("Telefon")))
            Edit3->setFocus();
        return;
    }
    // Stays 0 if the user answers no or the store throws, so the one check below covers both. It
    // is set after the store call has returned.
    qint64 kaydedilen = 0;
    Komut::calistir(this, [&] {
        CariDefteri defter(m_b);
        // Two customers may share a name, but a second one is usually a slip.
        if (defter.adKullaniliyor(k.AdiSoyadi, no)
            && !Mesaj::soru(QStringLiteral("Bu isimde bir cari/müşteri zaten kayıtlı. Yine de kaydedilsin mi?"), this))
            return;
        if (guncelle) {
            defter.musteriGuncelle(no, k);
            kaydedilen = no;
        } else {
            kaydedilen = defter.musteriEkle(k);
        }
    });
    if (kaydedilen == 0)
        return;
    Mesaj::bilgi(guncelle ? QStringLiteral("Cari/Müşteri Başarıyla Güncellendi.")
                          : QStringLiteral("Cari/Müşteri Başarıyla Kaydedildi."),
                 this);
    // The box now holds that stored customer: a second tap changes it
    // again instead of storing the same customer twice.
    MusteriNoGizli->setText(QString::number(kaydedilen));
    kaydet->setText(QStringLiteral("Güncelle"));
    // Selects the stored customer if the last search finds it. After a search for "ALİ", a new
    // "VELİ" is stored but not in the repeated list, and the first row is selected instead.
    yenidenListele(kaydedilen);
}

void TformAylikOdemeler::BitBtn1Click()
{
    if (CariKomutlari::sil(this, m_b, seciliNo())) {
        // The deleted number is still the current one at this point; the repeated list has no such
        // row, so the selection falls to the first.
        yenidenListele();
        // In Satis the entry box can still hold the deleted customer after a save. Emptying it
        // also ends update mode, so the next save adds a customer.
        if (m_aile == Aile::Satis)
            TemizleClick();
    }
    musteriAdi->setFocus();
}

// A false from CariKomutlari::karaListe ends here without a new listing. With no customer selected
// nothing is marked, but the list is still read again.
void TformAylikOdemeler::karaListe(bool al)
{
    if (const qint64 no = seciliNo(); no != 0 && !CariKomutlari::karaListe(this, m_b, no, al))
        return;
    yenidenListele();
}

void TformAylikOdemeler::K1Click()
{
    karaListe(true);
}

void TformAylikOdemeler::K2Click()
{
    karaListe(false);
}

// Pano opens a keyboard for the whole window. Satis opens one tied to the target chosen at this
// moment: the field and the Enter action are fixed now, and a target chosen later needs a new
// call.
void TformAylikOdemeler::klavyeClick()
{
    if (m_aile == Aile::Pano) {
        EkranKlavyesi::ac(this);
        return;
    }
    const QString bayrak = m_hedefler->secili();
    // The keyboard's callbacks may outlive the field and this window, which deletes itself on
    // closing. QPointer turns null then, and the callbacks do nothing.
    const QPointer<QWidget> alan = m_hedefler->alan(bayrak);
    const QPointer<TformAylikOdemeler> pencere = this;
    // Stays empty for the entry fields; the two search targets alone get an Enter action, the same
    // one a real Enter key runs through eventFilter.
    std::function<void()> enter;
    if (bayrak == QLatin1String("CARIKODUARAMA"))
        enter = [pencere] {
            if (pencere)
                pencere->Edit5KeyDown();
        };
    else if (bayrak == QLatin1String("CARIADIARAMA"))
        enter = [pencere] {
            if (pencere)
                pencere->musteriAdiKeyDown();
        };
    TFormKlavye::ac(
        this, bayrak,
        [alan](const QString &metin) {
            if (alan)
                KlavyeHedefleri::yaz(alan, metin);
        },
        enter, &m_b);
}

void TformAylikOdemeler::tahsilatOdeme(bool tahsilat)
{
    if (!seciliVar())
        return;
    using T = TahsilatOdemePenceresi;
    // The new window works on its own after this call, so the list is refreshed from its signal
    // and not here. A null pointer means there is nothing to connect. With this as context, the
    // connection ends when this window is destroyed.
    if (T *p = tahsilatOdemeAc(this, m_b, tahsilat ? T::Tur::Tahsilat : T::Tur::Odeme, m_aile, seciliNo(), 0,
                                m_kullanici))
        connect(p, &T::kaydedildi, this, [this] { yenidenListele(); });
}

void TformAylikOdemeler::tahsilatClick()
{
    tahsilatOdeme(true);
}

void TformAylikOdemeler::odemeClick()
{
    tahsilatOdeme(false);
}

void TformAylikOdemeler::ekstreClick()
{
    if (!seciliVar())
        return;
    // An edit or deletion from the statement changes the balance shown here.
    if (CariEkstrePenceresi *p = cariEkstreAc(this, m_b, m_aile, seciliNo(), 0, m_kullanici))
        connect(p, &CariEkstrePenceresi::kapandi, this, [this] { yenidenListele(); });
}

// Checks seciliNo directly because ekstreClick would answer an empty grid with the seciliVar
// warning; that suits the button but not a stray double click.
void TformAylikOdemeler::DBGrid1DblClick()
{
    // A double click on an empty grid opens nothing: a statement needs a customer.
    if (seciliNo() != 0)
        ekstreClick();
}
