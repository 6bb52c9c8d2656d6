/*
 * Builds a customer window with a record editor on the left, a searchable customer list on the
 * right and command buttons below. List loads go through listele, which runs a query, remembers
 * it, refills the grid from m_satirlar and shows the first customer. Grid row and m_satirlar index
 * are the same number, and seciliNo and secileniGoster depend on that. After a save, deletion,
 * blacklist change, payment or statement, yenidenListele reruns the remembered query and looks up
 * the earlier customer again. The editor is separate from the selection: the caption of kaydet and
 * the hidden number in MusteriNoGizli decide whether a save adds or updates.
 */
#include "customers/TformAylikOdemeler2.h"

#include "customers/CariAlanlari.h"
#include "customers/CariDefteri.h"
#include "customers/CariKomutlari.h"
#include "customers/CariRaporKomutlari.h"
#include "customers/TFormCariHesapEkstresi.h"
#include "customers/TFormTahsilatOdeme.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/text/Texts.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/UzunBasma.h"
#include "sales/EkranKlavyesi.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <cmath>

namespace {

// The trailing numbers are the same colours with the bytes ordered blue, green, red: 0xFFA851 is
// 16754769, while QColor takes red, green, blue. The grey reads the same either way.
const QColor BaslikAylikOdemeler2(0x51, 0xA8, 0xFF);    // 16754769
const QColor KaraListeRengiAylikOdemeler2(0x9E, 0x9E, 0x9E); // 10395294
const QString BosListe = QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.");

} // namespace

// Places the controls at fixed coordinates for a 1065x622 window, connects them, scales the whole
// form, sizes the columns and loads the list last. Controls added later must be created before the
// scaling step, or they keep their unscaled geometry. A width of 0 or less for ekranGenisligi
// means "use the primary screen".
TformAylikOdemeler2::TformAylikOdemeler2(QWidget *acan, Baglanti &baglanti, int ekranGenisligi)
    : QWidget(acan, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
    , m_b(baglanti)
{
    setObjectName(QStringLiteral("formAylikOdemeler2"));
    setWindowTitle(QStringLiteral("FİNANS"));
    // Closing destroys the object, whether by KAPAT, Esc or the title bar, so a pointer kept by
    // the opener is invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(1065, 622);

    auto etiket = [this](const QString &metin, const QRect &yer) {
        auto *l = new QLabel(metin, this);
        l->setGeometry(yer);
        l->setFont(Pencere::arial(12));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // The editor's single-line fields share one column and one size, so only the vertical position
    // is passed in.
    auto alan = [this](const char *ad, int y) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        e->setGeometry(130, y, 230, 26);
        e->setFont(Pencere::arial(12, false));
        return e;
    };
    auto dugme = [this](const char *ad, const QString &metin, const QRect &yer) {
        auto *d = new QPushButton(metin, this);
        d->setObjectName(QLatin1String(ad));
        d->setGeometry(yer);
        d->setFont(Pencere::arial(11));
        return d;
    };

    // record
    etiket(QStringLiteral("Cari Adı Soyadı :"), {5, 10, 122, 26});
    adiSoyadi = alan("adiSoyadi", 10);
    etiket(QStringLiteral("Telefon No :"), {5, 42, 122, 26});
    telefonNo = alan("telefonNo", 42);
    telefonNo->setText(QStringLiteral("05"));
    // The limit counts the "05" already filled in, which leaves room for nine more characters.
    telefonNo->setMaxLength(11);
    etiket(QStringLiteral("Adres :"), {5, 74, 122, 26});
    faturaAdresi = new QPlainTextEdit(this);
    faturaAdresi->setObjectName(QStringLiteral("faturaAdresi"));
    faturaAdresi->setGeometry(130, 74, 230, 60);
    etiket(QStringLiteral("Cari Tipi:"), {5, 140, 122, 26});
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(130, 140, 230, 26);
    ComboBox2->addItems(CariAlanlari::tipler());
    // Index -1 means no type is chosen; currentText() is then empty, and that is what kaydetClick
    // puts in the record.
    ComboBox2->setCurrentIndex(-1);
    etiket(QStringLiteral("Firma Adı :"), {5, 172, 122, 26});
    Edit2 = alan("Edit2", 172);
    etiket(QStringLiteral("Vergi Dairesi :"), {5, 204, 122, 26});
    Edit3 = alan("Edit3", 204);
    etiket(QStringLiteral("Vergi Numarası :"), {5, 236, 122, 26});
    Edit4 = alan("Edit4", 236);
    etiket(QStringLiteral("E-Mail :"), {5, 268, 122, 26});
    Edit5 = alan("Edit5", 268);
    etiket(QStringLiteral("2. Telefon :"), {5, 300, 122, 26});
    Edit6 = alan("Edit6", 300);
    etiket(QStringLiteral("Açıklama\nNOT"), {5, 332, 122, 40});
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(130, 332, 230, 60);
    // Holds the number of the customer loaded into the editor. It is kept apart from the grid's
    // selection, so choosing another row during an edit does not change which customer is saved.
    MusteriNoGizli = new QLabel(this);
    MusteriNoGizli->setObjectName(QStringLiteral("MusteriNoGizli"));
    MusteriNoGizli->hide();
    auto *temizle = dugme("Temizle", QStringLiteral("YENİ "), {20, 404, 105, 44});
    kaydet = dugme("kaydet", QStringLiteral("KAYDET"), {135, 404, 105, 44});
    auto *klavye = dugme("Button1", QStringLiteral("KLAVYE"), {250, 404, 105, 44});

    // list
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
    auto *sifirla = dugme("BitBtn10", QStringLiteral("Temizle"), {955, 8, 100, 30});

    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(370, 44, 685, 420);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Müşteri No"), QStringLiteral("Adı Soyadı"),
                                        QStringLiteral("Adresi"), QStringLiteral("Telefon No"),
                                        QStringLiteral("Güncel Bakiye")});
    // Cells are read-only and selection is one whole row, so the current row alone identifies the
    // customer that every command works on.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section{background:%1;font:bold;}").arg(BaslikAylikOdemeler2.name()));
    DBGrid1->setStyleSheet(QStringLiteral("QTableWidget{selection-background-color:%1;selection-color:black;}")
                               .arg(BaslikAylikOdemeler2.name()));
    // With this policy a context menu request arrives as customContextMenuRequested, which is
    // connected below to open PopupMenu1.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    UzunBasma::bagla(DBGrid1);

    auto *secili = new QLabel(QStringLiteral("Seçili Cari\nTOPLAM BORÇ:"), this);
    secili->setGeometry(370, 474, 150, 50);
    secili->setFont(Pencere::arial(13));
    lBorc = new QLabel(QStringLiteral("0,00 "), this);
    lBorc->setObjectName(QStringLiteral("lBorc"));
    lBorc->setGeometry(525, 474, 230, 50);
    lBorc->setFont(Pencere::arial(24));
    lBorc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lBorc->setStyleSheet(QStringLiteral("background:#d32f2f;color:white;padding-right:6px;"));
    auto *sil = dugme("BitBtn1", QStringLiteral("CARİ SİL"), {765, 474, 140, 50});
    auto *kapat = dugme("kapat", QStringLiteral("KAPAT"), {915, 474, 140, 50});

    // Captions of the bottom row, in left-to-right order. The names become object names and are
    // looked up again below to attach the slots, so a name has to be spelled the same in both
    // lists.
    const QList<std::pair<const char *, QString>> komutlar{
        {"BitBtn6", QStringLiteral("CARİ EKSTRE\n(DETAY)")},
        {"BitBtn2", QStringLiteral("TAHSİLAT\n(AL)")},
        {"BitBtn3", QStringLiteral("ÖDEME\n(VER)")},
        {"BitBtn5", QStringLiteral("EXCEL'E\nAKTAR")},
        {"BitBtn9", QStringLiteral("CARİ SATIŞ\nRAPORU")},
        {"BitBtn7", QStringLiteral("CARİ TAHSİLAT/ÖDEME\nRAPORU")},
    };
    int x = 20;
    for (const auto &[ad, metin] : komutlar) {
        dugme(ad, metin, {x, 540, 165, 64});
        // Each button is 165 wide with a gap of 7. The sixth starts at 20 + 5 * 172 = 880 and ends
        // at 1045, inside the design width of 1065.
        x += 172;
    }
    const QList<std::pair<const char *, void (TformAylikOdemeler2::*)()>> hazirKomutlar{
        {"BitBtn6", &TformAylikOdemeler2::BitBtn6Click},
        {"BitBtn2", &TformAylikOdemeler2::BitBtn2Click},
        {"BitBtn3", &TformAylikOdemeler2::BitBtn3Click},
        {"BitBtn9", &TformAylikOdemeler2::BitBtn9Click},
        {"BitBtn7", &TformAylikOdemeler2::BitBtn7Click},
        {"BitBtn5", &TformAylikOdemeler2::BitBtn5Click},
    };
    // The buttons were created in a loop without keeping pointers, so they are found by object
    // name. An unknown name would give a null sender and the button would do nothing.
    for (const auto &[ad, slot] : hazirKomutlar) {
        connect(findChild<QPushButton *>(QLatin1String(ad)), &QPushButton::clicked, this, slot);
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The action is owned by PopupMenu1, which is owned by the window, so nothing here needs
    // deleting.
    auto eylem = [this](const char *ad, const QString &metin, void (TformAylikOdemeler2::*slot)()) {
        QAction *a = PopupMenu1->addAction(metin);
        a->setObjectName(QLatin1String(ad));
        connect(a, &QAction::triggered, this, slot);
    };
    eylem("K1", QStringLiteral("Kara Listeye Al"), &TformAylikOdemeler2::K1Click);
    eylem("K2", QStringLiteral("Kara Listeden Çıkar"), &TformAylikOdemeler2::K2Click);
    eylem("C1", QStringLiteral("Cari Düzenle"), &TformAylikOdemeler2::C1Click);

    connect(temizle, &QPushButton::clicked, this, &TformAylikOdemeler2::TemizleClick);
    connect(kaydet, &QPushButton::clicked, this, &TformAylikOdemeler2::kaydetClick);
    connect(klavye, &QPushButton::clicked, this, &TformAylikOdemeler2::Button1Click);
    connect(musteriAdi, &QLineEdit::textEdited, this, &TformAylikOdemeler2::musteriAdiChange);
    // activated fires for a choice made by the user, not for setCurrentIndex. secileniGoster can
    // therefore show the selected customer's type in this box without starting a type search.
    connect(ComboBox1, &QComboBox::activated, this, &TformAylikOdemeler2::ComboBox1Change);
    connect(sifirla, &QPushButton::clicked, this, &TformAylikOdemeler2::BitBtn10Click);
    connect(sil, &QPushButton::clicked, this, &TformAylikOdemeler2::BitBtn1Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    // Moving through the rows by mouse or keyboard refreshes the balance, name and type; listele
    // silences this signal while it refills the grid.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TformAylikOdemeler2::secileniGoster);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TformAylikOdemeler2::DBGrid1DblClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &yer) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(yer)); });

    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    // The factor is the screen width over 1174: a 1366-pixel screen gives about 1.16. If there is
    // neither a given width nor a screen, the form keeps its design size.
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 1174.0);
    // Shares of the grid's width, read after scaling so that the columns grow with the form. They
    // add up to 96.37; at the unscaled 685 pixels the columns come to 62, 164, 237, 104 and 93,
    // leaving 25 over.
    const double yuzde[] = {9, 24, 34.57, 15.24, 13.56};
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, int(std::lround(DBGrid1->width() * yuzde[i] / 100.0)));
    IzgaraBasligi::sigdir(DBGrid1->horizontalHeader());

    // The first load uses the full list in name order. It comes last because showing the first
    // customer writes to musteriAdi, ComboBox1 and lBorc.
    BitBtn10Click();
}

void TformAylikOdemeler2::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // The screen's centre includes its position on the desktop, so the window stays on its own
    // monitor. On a 1920x1080 screen at the origin, an unscaled window moves to (959 - 532, 539 -
    // 310) = (427, 229).
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

void TformAylikOdemeler2::keyPressEvent(QKeyEvent *olay)
{
    // Esc reaches this point when the focused control has not used the key itself; other keys go
    // on to the default handling.
    if (olay->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(olay);
}

// Uses the current grid row as an index into m_satirlar, so sorting the grid by itself would
// return the wrong customer. No current row (-1) or a row past the end gives 0, which callers take
// as "nobody selected".
qint64 TformAylikOdemeler2::seciliNo() const
{
    const int satir = DBGrid1->currentRow();
    return satir >= 0 && satir < m_satirlar.size() ? m_satirlar[satir].MusteriNo : 0;
}

// Replaces the list with the result of sorgu and selects its first row. The function is taken by
// value, so yenidenListele can pass m_sorgu itself while this method assigns to it.
void TformAylikOdemeler2::listele(std::function<QList<CariSatiri>()> sorgu)
{
    Komut::calistir(this, [&] {
        // The query runs before any member changes. If it throws, the previous rows, the
        // remembered search and the grid still belong together.
        QList<CariSatiri> satirlar = sorgu();
        m_sorgu = std::move(sorgu);
        m_satirlar = std::move(satirlar);
        // Removing rows moves the current cell, and each move would call secileniGoster in the
        // middle of the refill. The block ends with this lambda, before the first row is selected.
        const QSignalBlocker sessiz(DBGrid1);
        // Going through zero rows discards the old items and the old current cell, so no selection
        // carries over from the previous result.
        DBGrid1->setRowCount(0);
        DBGrid1->setRowCount(int(m_satirlar.size()));
        for (int r = 0; r < m_satirlar.size(); ++r) {
            const CariSatiri &s = m_satirlar[r];
            const QStringList metinler{QString::number(s.MusteriNo), s.AdiSoyadi, s.FaturaAdresi,
                                       s.TelefonNumarasi, Texts::money(s.ToplamBorc)};
            for (int c = 0; c < 5; ++c) {
                auto *h = new QTableWidgetItem(metinler[c]);
                if (c == 0)
                    h->setTextAlignment(Qt::AlignCenter);
                else if (c == 4)
                    h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The background belongs to a single cell, so it is set on all five to make the
                // whole row of a blacklisted customer grey.
                if (s.karaListede)
                    h->setBackground(KaraListeRengiAylikOdemeler2);
                DBGrid1->setItem(r, c, h);
            }
        }
    });
    if (!m_satirlar.isEmpty()) {
        DBGrid1->setCurrentCell(0, 1);
        // Called directly as well, because setCurrentCell sends no signal when that cell is
        // already current. An empty result is not handled here; the search methods call
        // secileniGoster themselves for it.
        secileniGoster();
    }
}

// Reruns the last successful search, then finds the earlier customer by number, since its row may
// have changed. If it is no longer in the result, for example after a deletion, the first row
// stays selected.
void TformAylikOdemeler2::yenidenListele()
{
    if (!m_sorgu)
        return;
    // Read before listele, which moves the selection to the first row.
    const qint64 secili = seciliNo();
    listele(m_sorgu);
    // The customer just worked on stays selected, with the new balance.
    for (int r = 0; r < m_satirlar.size(); ++r)
        if (m_satirlar[r].MusteriNo == secili) {
            DBGrid1->setCurrentCell(r, 1);
            secileniGoster();
            break;
        }
}

// Copies the selected customer's name, type and balance from the loaded rows to the controls,
// without a database read. A balance changed elsewhere therefore shows up after the list is
// reloaded.
void TformAylikOdemeler2::secileniGoster()
{
    const int satir = DBGrid1->currentRow();
    if (satir < 0 || satir >= m_satirlar.size()) {
        // Nothing selected: nothing of an earlier customer may stay on show.
        lBorc->setText(Texts::money(Money()));
        return;
    }
    const CariSatiri &s = m_satirlar[satir];
    // The name is filled in only when nobody is using the box: a running search or keyboard focus
    // leaves the typed text as it is.
    if (!m_aramada && !musteriAdi->hasFocus()) {
        const QSignalBlocker sessiz(musteriAdi);
        musteriAdi->setText(s.AdiSoyadi);
    }
    // This displays the customer's type and does not filter: m_sorgu stays as it was. A type that
    // is not in the list gives -1 and empties the box.
    ComboBox1->setCurrentIndex(CariAlanlari::tipler().indexOf(s.MusteriTipi));
    lBorc->setText(Texts::money(s.ToplamBorc));
}

void TformAylikOdemeler2::musteriAdiChange()
{
    // Only what the user types searches (textEdited); the program filling in
    // the selected name does not, and the search leaves the typed text alone.
    const QString metin = musteriAdi->text();
    // Raised for the whole of listele, because selecting the first match there calls
    // secileniGoster, which could replace the half-typed name with that customer's.
    m_aramada = true;
    // The text is captured by value because the search is kept and rerun later, when the box may
    // already show a selected customer's name.
    listele([this, metin] { return CariListesi::adIcerir(m_b, metin); });
    m_aramada = false;
    if (m_satirlar.isEmpty())
        secileniGoster();
}

void TformAylikOdemeler2::ComboBox1Change()
{
    const QString tip = ComboBox1->currentText();
    // The type is also captured by value: secileniGoster changes ComboBox1 with each selection, so
    // reading the box on a rerun could filter by a different type.
    listele([this, tip] { return CariListesi::tipi(m_b, tip); });
    if (m_satirlar.isEmpty())
        secileniGoster();
}

// Drops the name or type search and makes the full list the remembered one, so later refreshes
// show everybody too.
void TformAylikOdemeler2::BitBtn10Click()
{
    listele([this] { return CariListesi::adSirasiyla(m_b); });
    if (m_satirlar.isEmpty())
        secileniGoster();
}

// Empties the editor and returns it to adding. The caption is part of the state: kaydetClick
// compares it with "Güncelle" to decide between update and insert. The list and its selection are
// not touched.
void TformAylikOdemeler2::TemizleClick()
{
    kaydet->setText(QStringLiteral("KAYDET"));
    for (QLineEdit *e : {adiSoyadi, Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    faturaAdresi->clear();
    Memo1->clear();
    MusteriNoGizli->clear();
    telefonNo->setText(QStringLiteral("05"));
    ComboBox2->setCurrentIndex(-1);
    adiSoyadi->setFocus();
}

// Loads the selected customer into the editor for changing. The record is read afresh by number,
// because the list rows do not carry the fields shown only in the editor.
void TformAylikOdemeler2::C1Click()
{
    const qint64 no = seciliNo();
    if (no == 0) {
        Mesaj::uyari(BosListe, this);
        return;
    }
    Komut::calistir(this, [&] {
        const auto k = CariDefteri(m_b).kayitOku(no);
        // No record for this number leaves the editor and its mode as they were.
        if (!k)
            return;
        adiSoyadi->setText(k->AdiSoyadi);
        faturaAdresi->setPlainText(k->FaturaAdresi);
        telefonNo->setText(k->TelefonNumarasi);
        ComboBox2->setCurrentIndex(CariAlanlari::tipler().indexOf(k->MusteriTipi));
        Edit2->setText(k->FirmaAdi);
        Edit4->setText(k->VergiNo);
        Edit3->setText(k->VergiDairesi);
        Edit5->setText(k->mail);
        Edit6->setText(k->Tel2);
        Memo1->setPlainText(k->Aciklama);
        // Number and caption are set together after the fields, so a failed read cannot leave the
        // editor in update mode with another customer's number.
        MusteriNoGizli->setText(QString::number(k->MusteriNo));
        kaydet->setText(QStringLiteral("Güncelle"));
    });
}

// Gathers the editor into a record, checks it, asks about a repeated name, then saves. The
// controls are cleared only after success, so a rejected or failed save leaves the typed data in
// place.
void TformAylikOdemeler2::kaydetClick()
{
    const bool guncelle = kaydet->text() == QStringLiteral("Güncelle");
    CariDefteri::MusteriKaydi k;
    // Number 0 marks a new customer; an update takes the number stored by C1Click, not the row
    // selected now.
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
        // The record's trimmed values are tested, so a name made only of spaces also sends the
        // cursor back to the name field. Other errors leave the focus where it is.
        if (k.AdiSoyadi.isEmpty())
            adiSoyadi->setFocus();
        else if (k.TelefonNumarasi.isEmpty())
            telefonNo->setFocus();
        return;
    }
    // The return after a "no" leaves only the lambda, so this flag tells the code below that
    // nothing was saved and the success message must be skipped.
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
    // The customer selected before the save stays selected; a newly added one is not picked
    // automatically and appears only if it matches the current search.
    yenidenListele();
    TemizleClick();
}

void TformAylikOdemeler2::BitBtn1Click()
{
    // The list is reloaded only when the deletion reports success. The deleted number is then not
    // found, so the selection falls to the first row.
    if (CariKomutlari::sil(this, m_b, seciliNo()))
        yenidenListele();
    // Focus moves after the reload, because secileniGoster does not update musteriAdi while it has
    // focus.
    musteriAdi->setFocus();
}

// Adds the selected customer to the blacklist or removes it. A false result from the command
// leaves the list alone; otherwise the reload reads the flag again and repaints the row. With
// nobody selected the command is skipped and the list is just reloaded.
void TformAylikOdemeler2::karaListe(bool al)
{
    if (const qint64 no = seciliNo(); no != 0 && !CariKomutlari::karaListe(this, m_b, no, al))
        return;
    yenidenListele();
}

void TformAylikOdemeler2::K1Click()
{
    karaListe(true);
}

void TformAylikOdemeler2::K2Click()
{
    karaListe(false);
}

void TformAylikOdemeler2::Button1Click()
{
    EkranKlavyesi::ac(this);
}

// Opens the collection or payment window for the selected customer. Its kaydedildi signal reloads
// the list, so the balance follows a save; the null test covers the case where no window is
// returned.
void TformAylikOdemeler2::tahsilatOdeme(bool tahsilat)
{
    const qint64 no = seciliNo();
    if (no == 0) {
        Mesaj::uyari(BosListe, this);
        return;
    }
    using T = TahsilatOdemePenceresi;
    if (T *p = tahsilatOdemeAc(this, m_b, tahsilat ? T::Tur::Tahsilat : T::Tur::Odeme, T::Aile::Pano, no))
        connect(p, &T::kaydedildi, this, &TformAylikOdemeler2::yenidenListele);
}

void TformAylikOdemeler2::BitBtn2Click()
{
    tahsilatOdeme(true);
}

void TformAylikOdemeler2::BitBtn3Click()
{
    tahsilatOdeme(false);
}

// The list is reloaded when the statement closes, not on each change made inside it.
void TformAylikOdemeler2::BitBtn6Click()
{
    const qint64 no = seciliNo();
    if (no == 0) {
        Mesaj::uyari(BosListe, this);
        return;
    }
    // An edit or deletion from the statement changes the balance shown here.
    if (CariEkstrePenceresi *p = cariEkstreAc(this, m_b, CariEkstrePenceresi::Aile::Pano, no))
        connect(p, &CariEkstrePenceresi::kapandi, this, &TformAylikOdemeler2::yenidenListele);
}

void TformAylikOdemeler2::DBGrid1DblClick()
{
    // A double click on an empty grid opens nothing: a statement needs a customer.
    if (seciliNo() != 0)
        BitBtn6Click();
}

void TformAylikOdemeler2::BitBtn7Click()
{
    if (const qint64 no = seciliNo(); no != 0)
        CariRaporKomutlari::finansRaporu(this, m_b, no);
    else
        Mesaj::uyari(BosListe, this);
}

void TformAylikOdemeler2::BitBtn9Click()
{
    if (const qint64 no = seciliNo(); no != 0)
        CariRaporKomutlari::satisRaporu(this, m_b, no);
    else
        Mesaj::uyari(BosListe, this);
}

// Exports the rows now in the grid, taken from m_satirlar without a new query, so a name or type
// search also limits the file.
void TformAylikOdemeler2::BitBtn5Click()
{
    if (m_satirlar.isEmpty()) {
        Mesaj::uyari(BosListe, this);
        return;
    }
    const QString hedef = ExcelAktarimi::kayitYeriSor(this, QStringLiteral("Cari Listesi.xlsx"));
    // Without a destination it stops here, before a workbook is created.
    if (hedef.isEmpty())
        return;
    Komut::calistir(this, [&] {
        ExcelYazici sayfa;
        CariListesi::excelDoldur(sayfa, m_satirlar);
        ExcelAktarimi::kaydetVeAc(sayfa, hedef, this);
    });
}
