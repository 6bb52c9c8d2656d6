/*
 * Shows the result of one stored query at a time and hangs the rest of the window on the row
 * selected in it. A search hands its query to listele, which fills m_satirlar and DBGrid1 row for
 * row; secileniGoster then shows that row's balance, search texts and movements. Commands take the
 * customer from seciliNo, and after a change yenidenListele runs the same query again and looks
 * for the earlier selection. The quick-add box works apart from the list: the caption of Button1
 * and the number in Label10 together decide whether saving adds or updates.
 */
#include "customers/TformAylikOdemeler3.h"

#include "customers/CariAlanlari.h"
#include "customers/CariDefteri.h"
#include "customers/CariEkstre.h"
#include "customers/CariKomutlari.h"
#include "customers/KlavyeHedefleri.h"
#include "customers/TFormCariHesapEkstresi.h"
#include "customers/TFormCariRapor.h"
#include "customers/TFormTahsilatOdeme.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/UzunBasma.h"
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
#include <QTableWidget>

namespace {

// The decimal beside a colour is the same value with red in the lowest byte: 0x51 + 0xA8 * 256 +
// 0xFF * 65536 = 16754769.
const QColor BaslikAylikOdemeler3(0x51, 0xA8, 0xFF);         // 16754769
const QColor KaraListeRengiAylikOdemeler3(0x9E, 0x9E, 0x9E); // 10395294
const QString BosListeAylikOdemeler3 = QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.");

// Builds a read-only grid with one column per header text, owned by sahip. Whole-row, single
// selection matters to the callers: seciliNo treats the current row as the one selected customer.
QTableWidget *tablo(QWidget *sahip, const char *ad, const QStringList &basliklar, const QRect &yer)
{
    auto *t = new QTableWidget(0, int(basliklar.size()), sahip);
    t->setObjectName(QLatin1String(ad));
    t->setGeometry(yer);
    t->setHorizontalHeaderLabels(basliklar);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->setAlternatingRowColors(true);
    t->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section{background:%1;font:bold;}").arg(BaslikAylikOdemeler3.name()));
    t->setStyleSheet(QStringLiteral("QTableWidget{selection-background-color:%1;selection-color:black;}")
                         .arg(BaslikAylikOdemeler3.name()));
    return t;
}

} // namespace

// The order of the steps counts: widgets first, then the keyboard targets that point at them, the
// connections, the scaling, the sizes derived from the scaled grids, and last the first listing,
// which touches nearly all of these. Geometry is given in unscaled pixels of an 882 x 543 window.
TformAylikOdemeler3::TformAylikOdemeler3(QWidget *acan, Baglanti &baglanti, int ekranGenisligi)
    : QWidget(acan, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
{
    setObjectName(QStringLiteral("formAylikOdemeler3"));
    setWindowTitle(QStringLiteral("FİNANS"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(882, 543);
    // The selector is the class name, so a renamed class needs the same change here or the style
    // no longer applies.
    setStyleSheet(QStringLiteral("TformAylikOdemeler3{background:#eceff1;border:1px solid #607d8b;}"));

    auto etiket = [this](const QString &metin, const QRect &yer, int boy = 11) {
        auto *l = new QLabel(metin, this);
        l->setGeometry(yer);
        l->setFont(Pencere::arial(boy));
        return l;
    };
    auto tus = [this](const char *ad, const QString &metin, const QRect &yer, const QString &renk) {
        auto *d = new QPushButton(metin, this);
        d->setObjectName(QLatin1String(ad));
        d->setGeometry(yer);
        d->setFont(Pencere::arial(13));
        d->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;}").arg(renk));
        return d;
    };

    // quick-add box
    GroupBox1 = new QGroupBox(QStringLiteral("Hızlı Cari/Müşteri Ekle"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 4, 280, 300);
    GroupBox1->setFont(Pencere::arial(10));
    // Running top edge of the next row in the box. kutuSatiri holds it by reference and moves it
    // on by the row's height plus 4: the rows start at 22, 52, 82, 112, 142 and 196, which leaves
    // 250 for the keys.
    int y = 22;
    auto kutuSatiri = [this, &y](const QString &etiket, QWidget *alan, const char *ad, int yukseklik = 26) {
        alan->setObjectName(QLatin1String(ad));
        auto *l = new QLabel(etiket, GroupBox1);
        l->setGeometry(6, y, 100, 26);
        l->setFont(Pencere::arial(9));
        alan->setGeometry(106, y, 166, yukseklik);
        alan->setFont(Pencere::arial(11, false));
        y += yukseklik + 4;
    };
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setMaxLength(50);
    CariAlanlari::buyukHarfle(Edit2);
    kutuSatiri(QStringLiteral("CARİ ADI SOYADI"), Edit2, "Edit2");
    Edit4 = new QLineEdit(GroupBox1);
    Edit4->setMaxLength(50);
    CariAlanlari::buyukHarfle(Edit4);
    kutuSatiri(QStringLiteral("CARİ KODU"), Edit4, "Edit4");
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->addItems(CariAlanlari::tipler());
    // Filling an empty combo box selects its first entry. Index -1 takes that back, so
    // currentText() is empty until a type is really chosen.
    ComboBox2->setCurrentIndex(-1);
    kutuSatiri(QStringLiteral("CARİ TİPİ"), ComboBox2, "ComboBox2");
    Edit3 = new QLineEdit(GroupBox1);
    CariAlanlari::telefonMaskesi(Edit3);
    kutuSatiri(QStringLiteral("TELEFON"), Edit3, "Edit3");
    Memo1 = new QPlainTextEdit(GroupBox1);
    kutuSatiri(QStringLiteral("ADRES"), Memo1, "Memo1", 50);
    Memo2 = new QPlainTextEdit(GroupBox1);
    kutuSatiri(QStringLiteral("AÇIKLAMA / NOT"), Memo2, "Memo2", 50);
    // Hidden storage rather than a caption: it carries the number of the customer loaded in the
    // box, as text. Button1Click reads it only in update mode, and that mode is set together with
    // a number, so this starting text is not parsed.
    Label10 = new QLabel(QStringLiteral("MusteriNoGizli"), GroupBox1);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->hide();
    // Takes y by value, so it has to be defined after the last kutuSatiri call. With y at 250 the
    // keys start at 252 and end at 288, inside the box's height of 300.
    auto kutuTusu = [this, y](const char *ad, const QString &metin, int x) {
        auto *d = new QPushButton(metin, GroupBox1);
        d->setObjectName(QLatin1String(ad));
        d->setGeometry(x, y + 2, 86, 36);
        d->setFont(Pencere::arial(11));
        return d;
    };
    auto *kutuKlavye = kutuTusu("Button8", QStringLiteral("Klavye"), 6);
    auto *yeniCari = kutuTusu("Button2", QStringLiteral("Yeni Cari"), 96);
    Button1 = kutuTusu("Button1", QStringLiteral("Kaydet"), 186);

    etiket(QStringLiteral("Seçili Cari\nTOPLAM BORÇ\n(Bakiye)"), {8, 312, 100, 60}, 10);
    lBorc = new QLabel(QStringLiteral("0,00 "), this);
    lBorc->setObjectName(QStringLiteral("lBorc"));
    lBorc->setGeometry(110, 312, 178, 60);
    lBorc->setFont(Pencere::arial(22));
    lBorc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lBorc->setStyleSheet(QStringLiteral("background:#d32f2f;color:white;padding-right:6px;"));
    auto *sil = tus("BitBtn1", QStringLiteral("CARİ SİL"), {8, 378, 280, 32}, QStringLiteral("#455a64"));

    // search row
    etiket(QStringLiteral("Cari\nKodu"), {296, 6, 36, 34}, 9);
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setGeometry(332, 8, 80, 30);
    Edit5->setFont(Pencere::arial(12, false));
    // Enter in this field is caught by eventFilter; the code search has no per-key search like the
    // name field.
    Edit5->installEventFilter(this);
    CariAlanlari::buyukHarfle(Edit5);
    etiket(QStringLiteral("Cari\nTipi"), {416, 6, 34, 34}, 9);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(450, 8, 92, 30);
    ComboBox1->addItems(CariAlanlari::tipler());
    ComboBox1->setCurrentIndex(-1);
    etiket(QStringLiteral("Cari Adı :"), {546, 8, 60, 30}, 9);
    musteriAdi = new QLineEdit(this);
    musteriAdi->setObjectName(QStringLiteral("musteriAdi"));
    musteriAdi->setGeometry(606, 8, 132, 30);
    musteriAdi->setFont(Pencere::arial(12, false));
    musteriAdi->installEventFilter(this);
    CariAlanlari::buyukHarfle(musteriAdi);
    auto *aramaKlavye = tus("Button3", QStringLiteral("Klavye"), {742, 6, 62, 34}, QStringLiteral("#216fc5"));
    auto *temizle = tus("BitBtn10", QStringLiteral("Temizle"), {808, 6, 66, 34}, QStringLiteral("#216fc5"));
    for (QPushButton *t : {aramaKlavye, temizle})
        t->setFont(Pencere::arial(10));

    DBGrid1 = tablo(this, "DBGrid1",
                    {QStringLiteral("Adı Soyadı"), QStringLiteral("Telefon"), QStringLiteral("Cari Kodu"),
                     QStringLiteral("Cari Tipi")},
                    {296, 46, 578, 176});
    // Without this policy the grid would not emit customContextMenuRequested, the signal that
    // opens PopupMenu1.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    UzunBasma::bagla(DBGrid1);
    DBGrid2 = tablo(this, "DBGrid2",
                    {QStringLiteral("Tarih"), QStringLiteral("Hareket"), QStringLiteral("Açıklama"),
                     QStringLiteral("Alınan"), QStringLiteral("Verilen"), QStringLiteral("Bakiye")},
                    {296, 228, 578, 182});

    const QString mavi = QStringLiteral("#216fc5"); // 12939041
    auto *ekstre = tus("sSpeedButton2", QStringLiteral("CARİ EKSTRE\n(DETAY)"), {8, 418, 150, 76}, mavi);
    auto *tahsilat = tus("sSpeedButton3", QStringLiteral("TAHSİLAT\n(AL)"), {162, 418, 150, 76}, mavi);
    auto *odeme = tus("sSpeedButton1", QStringLiteral("ÖDEME\n(VER)"), {316, 418, 150, 76}, mavi);
    auto *raporlar = tus("BitBtn9", QStringLiteral("SEÇİLİ CARİ\nRAPORLAR"), {470, 418, 100, 76},
                         QStringLiteral("#455a64"));
    raporlar->setFont(Pencere::arial(10));
    // 574…777 of this row is kept for the SMS and Excel keys.
    auto *kapat = tus("sSpeedButton63", QStringLiteral("KAPAT"), {782, 418, 92, 76}, QStringLiteral("#d32f2f"));
    auto *not_ = etiket(QStringLiteral("NOT: Seçili Cari Sağ Tıklama ya da dokumatik ekranlarda basılı tutarak farklı "
                                       "seçeneklere ulaşabilirsiniz. Cari Kodu Enter ile Arama yapar."),
                        {8, 500, 866, 38}, 9);
    not_->setObjectName(QStringLiteral("Label9"));
    not_->setWordWrap(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Menu entries call the slots directly; those take the customer from the current row when
    // triggered, not from the place where the menu was opened.
    auto eylem = [this](const char *ad, const QString &metin, void (TformAylikOdemeler3::*slot)()) {
        QAction *a = PopupMenu1->addAction(metin);
        a->setObjectName(QLatin1String(ad));
        connect(a, &QAction::triggered, this, slot);
    };
    eylem("K1", QStringLiteral("Kara Listeye Al"), &TformAylikOdemeler3::K1Click);
    eylem("K2", QStringLiteral("Kara Listeden Çıkar"), &TformAylikOdemeler3::K2Click);
    eylem("C1", QStringLiteral("Cari Düzenle"), &TformAylikOdemeler3::C1Click);

    // The field the on-screen keyboard types into; the name search at first.
    m_hedefler = new KlavyeHedefleri(this);
    // The names are keys that must stay the same everywhere: Button3Click compares the two search
    // names literally to decide what Enter does, and BitBtn10Click and Button2Click select targets
    // by name.
    m_hedefler->ekle(QStringLiteral("CARIKODU"), Edit4);
    m_hedefler->ekle(QStringLiteral("CARIADI"), Edit2);
    m_hedefler->ekle(QStringLiteral("CARITEL"), Edit3);
    m_hedefler->ekle(QStringLiteral("CARIADRES"), Memo1);
    m_hedefler->ekle(QStringLiteral("CARINOT"), Memo2);
    // A click into a search field empties it; the emptied name search lists everyone.
    m_hedefler->ekle(QStringLiteral("CARIKODUARAMA"), Edit5, [this] { Edit5->clear(); });
    // clear() does not emit textEdited, so the list would stay on the old search without the
    // explicit call. The code field above is only emptied, because its search waits for Enter.
    m_hedefler->ekle(QStringLiteral("CARIADIARAMA"), musteriAdi, [this] {
        musteriAdi->clear();
        adAramasi(QString());
    });
    m_hedefler->sec(QStringLiteral("CARIADIARAMA"));

    connect(musteriAdi, &QLineEdit::textEdited, this, &TformAylikOdemeler3::musteriAdiChange);
    // activated comes only from a choice by the user. With currentIndexChanged, secileniGoster
    // showing the type of a selected row would start a type search and replace the list being
    // browsed.
    connect(ComboBox1, &QComboBox::activated, this, &TformAylikOdemeler3::ComboBox1Change);
    connect(temizle, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn10Click);
    connect(aramaKlavye, &QPushButton::clicked, this, &TformAylikOdemeler3::Button3Click);
    connect(kutuKlavye, &QPushButton::clicked, this, &TformAylikOdemeler3::Button3Click);
    connect(yeniCari, &QPushButton::clicked, this, &TformAylikOdemeler3::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TformAylikOdemeler3::Button1Click);
    connect(sil, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn1Click);
    connect(ekstre, &QPushButton::clicked, this, &TformAylikOdemeler3::sSpeedButton2Click);
    connect(tahsilat, &QPushButton::clicked, this, &TformAylikOdemeler3::sSpeedButton3Click);
    connect(odeme, &QPushButton::clicked, this, &TformAylikOdemeler3::sSpeedButton1Click);
    connect(raporlar, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn9Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    // Also fires when only the column changes, so moving sideways within a row reads the movements
    // again.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TformAylikOdemeler3::secileniGoster);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TformAylikOdemeler3::DBGrid1DblClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &yer) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(yer)); });
    // Called before the scaling so that these two keys already belong to the window when it is
    // passed to Pencere::olcekle.
    excelSmsTuslari();

    // A caller may pass the width; zero or less means that of the primary screen. Above 1027 the
    // factor is width / 1047, so 1366 gives about 1.305 and 1920 about 1.834. Exactly 1024 gives
    // about 1.048. Other widths, such as 800 or 1026, keep the unscaled layout.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 1027)
        Pencere::olcekle(this, ekranGenisligi / 1047.0);
    else if (ekranGenisligi == 1024)
        Pencere::olcekle(this, 1024 / 977.0);
    // Shares of the grid's width, so they are taken after scaling. At the unscaled 578 pixels the
    // name gets 360 and the phone 178; the code and type columns keep the default width and are
    // reached by scrolling.
    DBGrid1->setColumnWidth(0, Texts::roundHalfEven(DBGrid1->width() * 62.3 / 100.0));
    DBGrid1->setColumnWidth(1, Texts::roundHalfEven(DBGrid1->width() * 30.84 / 100.0));
    // One share per movement column, in header order. They add up to 94.91 percent, so the columns
    // stay a little narrower than the grid.
    const double hareketYuzde[] = {19.29, 13.06, 20.07, 13.84, 13.84, 14.81};
    for (int i = 0; i < 6; ++i)
        DBGrid2->setColumnWidth(i, Texts::roundHalfEven(DBGrid2->width() * hareketYuzde[i] / 100.0));
    // Uses width() and height(), so it must follow the scaling; a region taken earlier would have
    // the unscaled size.
    Pencere::yuvarlakBolge(this, 0, 0, width(), height(), 27, 27);

    // Doubles as the first listing. It needs both grids, the search fields and m_hedefler to
    // exist, hence its place at the end.
    BitBtn10Click();
}

// Centres the window on the screen it is shown on. This waits for the show event, when the size is
// final and screen() is the one in use.
void TformAylikOdemeler3::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

// Turns Return and the keypad's Enter in the two search fields into their searches. Returning true
// ends the key press there, so neither the field nor the window handles it again; other events go
// on to the base class.
bool TformAylikOdemeler3::eventFilter(QObject *nesne, QEvent *olay)
{
    if ((nesne == Edit5 || nesne == musteriAdi) && olay->type() == QEvent::KeyPress) {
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

// Relies on row r of DBGrid1 showing m_satirlar[r], so sorting the grid on its own would return
// wrong customers. The range test covers a current row of -1 as well as an empty list, and 0 then
// stands for no customer.
qint64 TformAylikOdemeler3::seciliNo() const
{
    const int satir = DBGrid1->currentRow();
    return satir >= 0 && satir < m_satirlar.size() ? m_satirlar[satir].MusteriNo : 0;
}

QString TformAylikOdemeler3::klavyeHedefi() const
{
    return m_hedefler->secili();
}

// The one place that fills the list. sorgu is taken by value because yenidenListele passes m_sorgu
// itself, which is reassigned inside.
void TformAylikOdemeler3::listele(std::function<QList<CariSatiri>()> sorgu)
{
    Komut::calistir(this, [&] {
        // The query runs before any member changes: if it throws, the old rows and the old m_sorgu
        // still belong together.
        QList<CariSatiri> satirlar = sorgu();
        m_sorgu = std::move(sorgu);
        m_satirlar = std::move(satirlar);
        // Emptying and refilling the grid moves its current cell. Unblocked, that would run
        // secileniGoster, with a database read, on a half-built grid. The block ends with this
        // lambda, so the setCurrentCell below is signalled again.
        const QSignalBlocker sessiz(DBGrid1);
        DBGrid1->setRowCount(0);
        DBGrid1->setRowCount(int(m_satirlar.size()));
        for (int r = 0; r < m_satirlar.size(); ++r) {
            const CariSatiri &s = m_satirlar[r];
            // The customer code is held in SirketAdi; it appears under the "Cari Kodu" header here
            // and in Edit4 and Edit5 elsewhere.
            const QStringList metinler{s.AdiSoyadi, s.TelefonNumarasi, s.SirketAdi, s.MusteriTipi};
            for (int c = 0; c < 4; ++c) {
                auto *h = new QTableWidgetItem(metinler[c]);
                if (s.karaListede)
                    h->setBackground(KaraListeRengiAylikOdemeler3);
                DBGrid1->setItem(r, c, h);
            }
        }
    });
    if (!m_satirlar.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    // An empty list gives no cell change, so the old balance and movements would stay without this
    // call.
    secileniGoster();
}

// Runs the current search again and selects secilecek, or the customer selected so far when it is
// 0. If that number is no longer among the rows, as after a deletion or when an edited name stops
// matching, the first row chosen by listele stays selected.
void TformAylikOdemeler3::yenidenListele(qint64 secilecek)
{
    if (!m_sorgu)
        return;
    // Must be read before listele, which moves the selection to the first row. With customers 12,
    // 7 and 30 listed and 7 selected, reading it afterwards would give 12.
    if (secilecek == 0)
        secilecek = seciliNo();
    listele(m_sorgu);
    for (int r = 0; r < m_satirlar.size(); ++r)
        if (m_satirlar[r].MusteriNo == secilecek) {
            DBGrid1->setCurrentCell(r, 0);
            break;
        }
    secileniGoster();
}

// Brings everything that depends on the selection in line with it. The texts set here do not start
// searches, because the search slots listen to textEdited and activated, which program changes do
// not emit.
void TformAylikOdemeler3::secileniGoster()
{
    const qint64 no = seciliNo();
    // Emptied before the read, so that a failed read cannot leave another customer's movements
    // under this balance.
    DBGrid2->setRowCount(0);
    if (no == 0) {
        // Nothing selected: nothing of an earlier customer may stay on show.
        lBorc->setText(Texts::money(Money()));
        return;
    }
    // The index is valid here: a number other than 0 from seciliNo means that the current row lies
    // within m_satirlar.
    const CariSatiri &s = m_satirlar[DBGrid1->currentRow()];
    lBorc->setText(Texts::money(s.ToplamBorc));
    // What the user is typing into a search stays as typed.
    if (!m_aramada && !musteriAdi->hasFocus())
        musteriAdi->setText(s.AdiSoyadi);
    if (!Edit5->hasFocus())
        Edit5->setText(s.SirketAdi);
    // A type missing from tipler() gives -1, which shows the combo box empty.
    ComboBox1->setCurrentIndex(CariAlanlari::tipler().indexOf(s.MusteriTipi));
    Komut::calistir(this, [&] {
        const QList<EkstreSatiri> hareketler = CariEkstre::hareketler(m_b, no, CariEkstre::Sira::TarihAzalan);
        DBGrid2->setRowCount(int(hareketler.size()));
        for (int r = 0; r < hareketler.size(); ++r) {
            const EkstreSatiri &h = hareketler[r];
            // Must follow the header order of DBGrid2: Alacak goes under "Alınan" and Borc under
            // "Verilen".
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

// Lists the customers for a name text. The query holds its own copy of metin, because m_sorgu may
// run it again long after the field has changed.
void TformAylikOdemeler3::adAramasi(const QString &metin)
{
    // The searched text stays in the field, not the first name found.
    m_aramada = true;
    listele([this, metin] { return CariListesi::adIcerir(m_b, metin); });
    m_aramada = false;
}

void TformAylikOdemeler3::musteriAdiChange()
{
    // Only what the user types searches (textEdited), at every key: the
    // program showing the selected name searches nothing.
    adAramasi(musteriAdi->text());
}

// Enter on an empty field keeps the list as it is, whereas deleting the last letter searches with
// the empty text through musteriAdiChange.
void TformAylikOdemeler3::musteriAdiKeyDown()
{
    const QString metin = musteriAdi->text();
    if (!metin.isEmpty())
        adAramasi(metin);
}

// A blank code is ignored and leaves the list alone. m_aramada is not set here, so the name field
// takes the name of the first customer found unless it has the focus.
void TformAylikOdemeler3::Edit5KeyDown()
{
    const QString kod = Edit5->text().trimmed();
    if (kod.isEmpty())
        return;
    listele([this, kod] { return CariListesi::koduIcerir(m_b, kod); });
}

// Replaces a running name or code search rather than narrowing it, as m_sorgu holds a single
// query.
void TformAylikOdemeler3::ComboBox1Change()
{
    const QString tip = ComboBox1->currentText();
    listele([this, tip] { return CariListesi::tipi(m_b, tip); });
}

// Goes back to the full list. The fields are cleared before listing because secileniGoster then
// fills them from the first customer; with no customers at all they stay empty.
void TformAylikOdemeler3::BitBtn10Click()
{
    musteriAdi->clear();
    Edit5->clear();
    ComboBox1->setCurrentIndex(-1);
    m_hedefler->sec(QStringLiteral("CARIADIARAMA"));
    listele([this] { return CariListesi::adSirasiyla(m_b); });
}

// Puts the box into add mode. The caption set at the end is the switch that Button1Click reads, so
// it must change along with the cleared Label10.
void TformAylikOdemeler3::Button2Click()
{
    Label10->clear();
    Edit2->clear();
    Edit4->clear();
    Memo1->clear();
    Memo2->clear();
    // Turkish mobile numbers begin with 05, so the user goes on from there.
    Edit3->setText(QStringLiteral("05"));
    ComboBox2->setCurrentIndex(-1);
    m_hedefler->sec(QStringLiteral("CARIADI"));
    Button1->setText(QStringLiteral("Kaydet"));
}

// Loads the selected customer into the box for changing, read from the database rather than from
// the list row. If the record is not found, the box and its mode stay as they were.
void TformAylikOdemeler3::C1Click()
{
    const qint64 no = seciliNo();
    if (no == 0) {
        Mesaj::uyari(BosListeAylikOdemeler3, this);
        return;
    }
    Komut::calistir(this, [&] {
        const auto k = CariDefteri(m_b).kayitOku(no);
        if (!k)
            return;
        Edit2->setText(k->AdiSoyadi);
        Edit3->setText(k->TelefonNumarasi);
        Edit4->setText(k->SirketAdi);
        Memo1->setPlainText(k->FaturaAdresi);
        Memo2->setPlainText(k->Aciklama);
        ComboBox2->setCurrentIndex(CariAlanlari::tipler().indexOf(k->MusteriTipi));
        // Number and caption belong together: the caption selects the update and the number says
        // which customer it applies to.
        Label10->setText(QString::number(k->MusteriNo));
        Button1->setText(QStringLiteral("Güncelle"));
    });
}

void TformAylikOdemeler3::Button1Click()
{
    // The caption is the mode itself, so its wording has to match the texts set in C1Click and
    // Button2Click and after a save.
    const bool guncelle = Button1->text() == QStringLiteral("Güncelle");
    const qint64 no = guncelle ? Label10->text().toLongLong() : 0;
    // Filled by position with six strings, so the compiler would not notice two swapped fields.
    // The order is name, code, type, phone, address, note.
    const CariDefteri::YeniMusteri k{Edit2->text().trimmed(), Edit4->text().trimmed(), ComboBox2->currentText(),
                                     Edit3->text(),          Memo1->toPlainText(),   Memo2->toPlainText()};
    const QString hata = CariDefteri::denetle(k);
    if (!hata.isEmpty()) {
        Mesaj::uyari(hata, this);
        // Depends on the wording of the message from denetle: one that no longer starts with
        // "Telefon" would still be shown, but the focus would not move to the phone field.
        if (hata.startsWith(QLatin1String("Telefon")))
            Edit3->setFocus();
        return;
    }
    // Stays 0 when the user declines the duplicate name or the save fails, so one test below ends
    // both cases without a success message. If a new customer gets number 41, Label10 becomes
    // "41", the list looks for 41, and the next tap updates 41.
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
    Label10->setText(QString::number(kaydedilen));
    Button1->setText(QStringLiteral("Güncelle"));
    yenidenListele(kaydedilen);
}

void TformAylikOdemeler3::BitBtn1Click()
{
    // seciliNo may be 0 here; the answer of sil alone decides whether anything below runs.
    if (!CariKomutlari::sil(this, m_b, seciliNo()))
        return;
    yenidenListele();
    // The box may still hold the deleted customer in update mode; going back to add mode keeps a
    // later save from addressing that number.
    Button2Click();
    musteriAdi->setFocus();
}

void TformAylikOdemeler3::karaListe(bool al)
{
    // A command that returns false ends here. With no customer selected the command is skipped,
    // but the list is still read again.
    if (const qint64 no = seciliNo(); no != 0 && !CariKomutlari::karaListe(this, m_b, no, al))
        return;
    yenidenListele();
}

void TformAylikOdemeler3::K1Click()
{
    karaListe(true);
}

void TformAylikOdemeler3::K2Click()
{
    karaListe(false);
}

// Serves both keyboard keys, as the selected target and not the key pressed decides where the text
// goes. Enter runs a search only for the two search targets; for the box fields enter stays an
// empty function.
void TformAylikOdemeler3::Button3Click()
{
    const QString bayrak = m_hedefler->secili();
    // The callbacks below are handed to the keyboard, while this window is deleted on closing.
    // QPointer turns null when its object goes, so a late call does nothing.
    const QPointer<QWidget> alan = m_hedefler->alan(bayrak);
    const QPointer<TformAylikOdemeler3> pencere = this;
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

// Shared by both tiles. The balance shown comes from the list rows, so a saved entry has to run
// the query again before lBorc can change.
void TformAylikOdemeler3::tahsilatOdeme(bool tahsilat)
{
    const qint64 no = seciliNo();
    if (no == 0) {
        Mesaj::uyari(BosListeAylikOdemeler3, this);
        return;
    }
    using T = TahsilatOdemePenceresi;
    if (T *p = tahsilatOdemeAc(this, m_b, tahsilat ? T::Tur::Tahsilat : T::Tur::Odeme, T::Aile::Satis, no))
        connect(p, &T::kaydedildi, this, [this] { yenidenListele(); });
}

void TformAylikOdemeler3::sSpeedButton3Click()
{
    tahsilatOdeme(true);
}

void TformAylikOdemeler3::sSpeedButton1Click()
{
    tahsilatOdeme(false);
}

// Opens the account statement of the selected customer and reads the list again once it closes.
// With this window as the connection's context, the connection ends when the window is freed.
void TformAylikOdemeler3::sSpeedButton2Click()
{
    const qint64 no = seciliNo();
    if (no == 0) {
        Mesaj::uyari(BosListeAylikOdemeler3, this);
        return;
    }
    if (CariEkstrePenceresi *p = cariEkstreAc(this, m_b, CariEkstrePenceresi::Aile::Satis, no))
        connect(p, &CariEkstrePenceresi::kapandi, this, [this] { yenidenListele(); });
}

void TformAylikOdemeler3::DBGrid1DblClick()
{
    // Tested here as well, so that a double click without a customer does nothing instead of
    // showing the warning of sSpeedButton2Click.
    if (seciliNo() != 0)
        sSpeedButton2Click();
}

// Hands over a function rather than a number, so the report window gets the customer selected at
// the moment it asks, not the one selected when it was opened.
void TformAylikOdemeler3::BitBtn9Click()
{
    (new TFormCariRapor(this, m_b, [this] { return seciliNo(); }))->show();
}
