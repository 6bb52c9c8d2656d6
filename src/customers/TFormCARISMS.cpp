/*
 * Drives a three-tab window that sends SMS to one customer, to a list with a personal text each,
 * or to a list with one shared text. The customer tables are filled from the database, and double
 * clicks or the buttons move entries into m_ozel and m_toplu, the recipient lists kept in memory.
 * Each send button checks its input, gets a freshly read account from gonderimHesabi() and hands
 * jobs to baslat(), which opens the progress dialog and starts m_gonderim. The run reports back
 * through signals, and gonderimSonu() removes the dialog, stores the personal results and tells
 * the user. One run at a time is allowed, because m_tur, m_hesap and m_atlananNumara describe the
 * current one.
 */
#include "customers/TFormCARISMS.h"

#include "customers/SmsIstegi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Marks blacklisted people in the customer tables and in the recipient tables alike.
const QColor KaraListeRengi(0x9E, 0x9E, 0x9E); // 10395294

// Shown in two places: before sending, when the system reports no network, and after a run that
// ended with Baglanamadi.
const QString InternetYok =
    QStringLiteral("İnternet Bağlantınız olmadığı için SMS gönderme işleminizi gerçekleştiremiyoruz.");

// The first two lines are always there; the others appear only above zero. With 5 sent, 1 failed,
// 2 skipped and none waiting the text has three lines, without "Gönderilmeyen". The atlanan
// argument is for numbers left out before the run began, which the run itself cannot count.
QString sayimMetni(const SmsGonderimi::Sayim &s, int atlanan)
{
    QString m = QStringLiteral("Gönderilen : %1\nGönderilemeyen : %2").arg(s.gonderilen).arg(s.basarisiz);
    if (s.atlanan + atlanan > 0)
        m += QStringLiteral("\nAtlanan (geçersiz telefon numarası) : %1").arg(s.atlanan + atlanan);
    if (s.bekleyen > 0)
        m += QStringLiteral("\nGönderilmeyen : %1").arg(s.bekleyen);
    return m;
}

} // namespace

// The connection is kept as a reference and used by later searches and sends, so it must outlive
// the window. The controls must be built first: the scaling, the first fill of the lists and the
// message text all work on them.
TFormCARISMS::TFormCARISMS(QWidget *finans, Baglanti &baglanti, int ekranGenisligi)
    : QWidget(finans, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
    , m_gonderim(m_istemci)
{
    setObjectName(QStringLiteral("FormCARISMS"));
    setWindowTitle(QStringLiteral("CARİ SMS"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(606, 507);
    setStyleSheet(QStringLiteral("TFormCARISMS{background:#eceff1;border:1px solid #607d8b;}"));
    kontrolleriKur();
    connect(&m_gonderim, &SmsGonderimi::bitti, this, &TFormCARISMS::gonderimSonu);
    // Progress can only be shown while a dialog exists; the pointer is null between runs. The
    // maximum is held at 1 or more because a range of 0 to 0 would turn the bar into a busy
    // indicator.
    connect(&m_gonderim, &SmsGonderimi::ilerleme, this, [this](int bitti, int toplam) {
        if (ilerleme) {
            ilerleme->setMaximum(qMax(1, toplam));
            ilerleme->setValue(qMin(bitti, toplam));
        }
    });

    // A width of zero or less means that the caller gave none, so the primary screen decides. If
    // there is no screen either, the window keeps its design size.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 1174.0);

    // The clear buttons' handlers do the first fill: with an empty search they load the customers
    // into both tables.
    Komut::calistir(this, [this] {
        m_hesap = SmsAyarlari::oku(m_b);
        sBitBtn2Click();
        sBitBtn4Click();
    });
    // setChecked() does not emit clicked, so the handlers stay quiet here and the message has to
    // be built explicitly afterwards, once both boxes have their state.
    sCheckBox1->setChecked(m_hesap.isimBasta);
    sCheckBox2->setChecked(true);
    memoOlustur(true);
}

TFormCARISMS::~TFormCARISMS()
{
    // No answer may arrive for a window that is gone.
    m_gonderim.disconnect(this);
    m_istemci.iptal();
}

// Creates every control at its design position and connects it. Each object name equals the
// member's name. The tab pages are created without a parent; addTab() hands them to the tab
// widget, which then owns them and their children.
void TFormCARISMS::kontrolleriKur()
{
    // Returns the label so that the few whose text changes later can be kept; the parent owns the
    // rest.
    auto etiket = [](QWidget *ust, const QString &metin, const QRect &yer) {
        auto *l = new QLabel(metin, ust);
        l->setGeometry(yer);
        l->setFont(Pencere::arial(11));
        return l;
    };
    auto tus = [](QWidget *ust, const char *ad, const QString &metin, const QRect &yer, const QString &renk) {
        auto *d = new QPushButton(metin, ust);
        d->setObjectName(QLatin1String(ad));
        d->setGeometry(yer);
        d->setFont(Pencere::arial(11));
        d->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;}").arg(renk));
        return d;
    };
    auto kutu = [](QWidget *ust, const char *ad, const QRect &yer) {
        auto *e = new QLineEdit(ust);
        e->setObjectName(QLatin1String(ad));
        e->setGeometry(yer);
        return e;
    };
    // Read only with single selection, so a double click leaves the clicked row as the current
    // one, which is what the double click handlers read.
    auto liste = [](QWidget *ust, const char *ad, const QRect &yer) {
        auto *t = new QTableWidget(0, 1, ust);
        t->setObjectName(QLatin1String(ad));
        t->setGeometry(yer);
        t->setHorizontalHeaderLabels({QStringLiteral("ADI SOYADI")});
        t->horizontalHeader()->setStretchLastSection(true);
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        return t;
    };
    const QString mavi = QStringLiteral("#216fc5");
    const QString kirmizi = QStringLiteral("#d32f2f");
    const QString gri = QStringLiteral("#455a64");

    sPageControl1 = new QTabWidget(this);
    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    sPageControl1->setGeometry(3, 3, 600, 501);

    // ---- "SEÇİLİ CARİ SMS"
    auto *tek = new QWidget;
    tek->setObjectName(QStringLiteral("sTabSheet1"));
    etiket(tek, QStringLiteral("ADI SOYADI : "), {10, 10, 100, 24});
    cariadi = etiket(tek, QString(), {110, 10, 470, 24});
    cariadi->setObjectName(QStringLiteral("cariadi"));
    etiket(tek, QStringLiteral("TELEFON : "), {10, 36, 100, 24});
    caritel = etiket(tek, QString(), {110, 36, 470, 24});
    caritel->setObjectName(QStringLiteral("caritel"));
    etiket(tek, QStringLiteral("BORÇ : "), {10, 62, 100, 24});
    cariborc = etiket(tek, QString(), {110, 62, 470, 24});
    cariborc->setObjectName(QStringLiteral("cariborc"));
    sCheckBox1 = new QCheckBox(QStringLiteral("SMS başında, Cari/Müşteri Adı görünsün. (Örn: Sayın Müşteri Adı )"), tek);
    sCheckBox1->setObjectName(QStringLiteral("sCheckBox1"));
    sCheckBox1->setGeometry(10, 92, 570, 22);
    sCheckBox2 = new QCheckBox(QStringLiteral("SMS sonunda, Cari/Müşteri Borç Bilgisi Görünsün. (Örn: 4.500,00)"), tek);
    sCheckBox2->setObjectName(QStringLiteral("sCheckBox2"));
    sCheckBox2->setGeometry(10, 116, 570, 22);
    etiket(tek, QStringLiteral("SMS"), {10, 142, 100, 20});
    Memo1 = new QPlainTextEdit(tek);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 164, 574, 200);
    Button2 = tus(tek, "Button2", QStringLiteral("GÖNDER"), {10, 380, 282, 70}, mavi);
    Button1 = tus(tek, "Button1", QStringLiteral("KAPAT"), {302, 380, 282, 70}, kirmizi);
    sPageControl1->addTab(tek, QStringLiteral("SEÇİLİ CARİ SMS"));

    // ---- "TOPLU KİŞİYE ÖZEL SMS"
    auto *ozel = new QWidget;
    ozel->setObjectName(QStringLiteral("sTabSheet2"));
    etiket(ozel, QStringLiteral("MÜŞTERİLER"), {10, 4, 270, 18});
    etiket(ozel, QStringLiteral("Müşteri Adı : "), {10, 24, 90, 24});
    Edit2 = kutu(ozel, "Edit2", {100, 24, 130, 24});
    sBitBtn4 = tus(ozel, "sBitBtn4", QStringLiteral("X"), {234, 24, 46, 24}, gri);
    DBGrid4 = liste(ozel, "DBGrid4", {10, 52, 270, 220});
    etiket(ozel, QStringLiteral("SMS GÖNDERİLECEKLER"), {314, 4, 270, 18});
    etiket(ozel, QStringLiteral("Müşteri Adı : "), {314, 24, 90, 24});
    Edit1 = kutu(ozel, "Edit1", {404, 24, 130, 24});
    sBitBtn3 = tus(ozel, "sBitBtn3", QStringLiteral("X"), {538, 24, 46, 24}, gri);
    DBGrid3 = liste(ozel, "DBGrid3", {314, 52, 270, 220});
    etiket(ozel, QStringLiteral("NOT: Çift Tıklayarak Müşteri Ekleyiniz."), {10, 274, 270, 18});
    etiket(ozel, QStringLiteral("NOT: Çift Tıklayarak Müşteri çıkarınız."), {314, 274, 270, 18});
    Button11 = tus(ozel, "Button11", QStringLiteral("Tümünü\nEkle"), {10, 296, 130, 44}, mavi);
    Button12 = tus(ozel, "Button12", QStringLiteral("Tümünü\nÇıkar"), {314, 296, 130, 44}, gri);
    etiket(ozel, QStringLiteral("TUTAR BAŞLANGIÇ"), {10, 346, 130, 18});
    sEdit1 = kutu(ozel, "sEdit1", {10, 366, 130, 26});
    etiket(ozel, QStringLiteral("TUTAR BİTİŞ"), {150, 346, 130, 18});
    sEdit2 = kutu(ozel, "sEdit2", {150, 366, 130, 26});
    // Whole amounts only, as the till's touch keypad gives them.
    for (QLineEdit *e : {sEdit1, sEdit2})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), e));
    Button13 = tus(ozel, "Button13", QStringLiteral("TUTAR ARASINDA BORCU OLANLARI EKLE"), {314, 356, 270, 36}, gri);
    Button10 = tus(ozel, "Button10", QStringLiteral("GÖNDER"), {10, 404, 282, 56}, mavi);
    Button9 = tus(ozel, "Button9", QStringLiteral("KAPAT"), {302, 404, 282, 56}, kirmizi);
    sPageControl1->addTab(ozel, QStringLiteral("TOPLU KİŞİYE ÖZEL SMS"));

    // ---- "TOPLU SMS"
    auto *toplu = new QWidget;
    toplu->setObjectName(QStringLiteral("sTabSheet3"));
    etiket(toplu, QStringLiteral("MÜŞTERİLER"), {10, 4, 230, 18});
    etiket(toplu, QStringLiteral("Müşteri Adı : "), {10, 24, 90, 24});
    Edit5 = kutu(toplu, "Edit5", {100, 24, 100, 24});
    sBitBtn2 = tus(toplu, "sBitBtn2", QStringLiteral("X"), {204, 24, 36, 24}, gri);
    DBGrid1 = liste(toplu, "DBGrid1", {10, 52, 230, 200});
    etiket(toplu, QStringLiteral("SMS GÖNDERİLECEKLER"), {354, 4, 230, 18});
    etiket(toplu, QStringLiteral("Müşteri Adı : "), {354, 24, 90, 24});
    Edit6 = kutu(toplu, "Edit6", {444, 24, 100, 24});
    sBitBtn1 = tus(toplu, "sBitBtn1", QStringLiteral("X"), {548, 24, 36, 24}, gri);
    DBGrid2 = liste(toplu, "DBGrid2", {354, 52, 230, 200});
    Button8 = tus(toplu, "Button8", QStringLiteral("Kara Liste\nHariç Ekle"), {246, 52, 102, 46}, mavi);
    Button7 = tus(toplu, "Button7", QStringLiteral("Tümünü\nEkle"), {246, 102, 102, 46}, mavi);
    Button6 = tus(toplu, "Button6", QStringLiteral("Kara Liste\nÇıkar"), {246, 156, 102, 46}, gri);
    Button3 = tus(toplu, "Button3", QStringLiteral("Tümünü\nÇıkar"), {246, 206, 102, 46}, gri);
    etiket(toplu, QStringLiteral("SMS"), {10, 256, 100, 18});
    Memo3 = new QPlainTextEdit(toplu);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setGeometry(10, 276, 574, 118);
    // Never shown: Button4Click() writes the joined numbers of a bulk send into it.
    Edit7 = kutu(toplu, "Edit7", {0, 0, 10, 10});
    Edit7->setVisible(false);
    Button4 = tus(toplu, "Button4", QStringLiteral("GÖNDER"), {10, 404, 282, 56}, mavi);
    Button5 = tus(toplu, "Button5", QStringLiteral("KAPAT"), {302, 404, 282, 56}, kirmizi);
    sPageControl1->addTab(toplu, QStringLiteral("TOPLU SMS"));

    // clicked, not toggled: a box set from the settings rebuilds nothing.
    connect(sCheckBox1, &QCheckBox::clicked, this, &TFormCARISMS::sCheckBox1Click);
    // As with the box above, only a user's click rebuilds the message.
    connect(sCheckBox2, &QCheckBox::clicked, this, &TFormCARISMS::sCheckBox2Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCARISMS::Button2Click);
    connect(Button10, &QPushButton::clicked, this, &TFormCARISMS::Button10Click);
    connect(Button4, &QPushButton::clicked, this, &TFormCARISMS::Button4Click);
    connect(Button11, &QPushButton::clicked, this, &TFormCARISMS::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TFormCARISMS::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &TFormCARISMS::Button13Click);
    connect(Button7, &QPushButton::clicked, this, &TFormCARISMS::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TFormCARISMS::Button8Click);
    connect(Button6, &QPushButton::clicked, this, &TFormCARISMS::Button6Click);
    connect(Button3, &QPushButton::clicked, this, &TFormCARISMS::Button3Click);
    // close() leads to closeEvent(), so these buttons also cancel a running send.
    for (QPushButton *k : {Button1, Button9, Button5})
        connect(k, &QPushButton::clicked, this, &QWidget::close);
    // The signal carries row and column, but the handlers take no arguments and ask the table for
    // its current row.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormCARISMS::DBGrid1DblClick);
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, &TFormCARISMS::DBGrid2DblClick);
    connect(DBGrid3, &QTableWidget::cellDoubleClicked, this, &TFormCARISMS::DBGrid3DblClick);
    connect(DBGrid4, &QTableWidget::cellDoubleClicked, this, &TFormCARISMS::DBGrid4DblClick);
    // textChanged also fires when code changes the text, which matters to the clear handlers
    // below.
    connect(Edit5, &QLineEdit::textChanged, this, &TFormCARISMS::Edit5Change);
    connect(Edit6, &QLineEdit::textChanged, this, &TFormCARISMS::Edit6Change);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormCARISMS::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TFormCARISMS::Edit2Change);
    connect(sBitBtn1, &QPushButton::clicked, this, &TFormCARISMS::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &TFormCARISMS::sBitBtn2Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &TFormCARISMS::sBitBtn3Click);
    connect(sBitBtn4, &QPushButton::clicked, this, &TFormCARISMS::sBitBtn4Click);
}

// Centring waits until here because the constructor may have scaled the window; rect() now holds
// the final size.
void TFormCARISMS::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

void TFormCARISMS::closeEvent(QCloseEvent *olay)
{
    // A send that is running is cancelled first; the window then closes.
    if (gonderiyor())
        m_gonderim.iptal();
    QWidget::closeEvent(olay);
}

bool TFormCARISMS::gonderiyor() const
{
    return m_gonderim.calisiyor();
}

// Fills in the customer of the first tab and builds the message again, since the constructor made
// it with empty labels. The debt arrives as ready text and is shown unchanged.
void TFormCARISMS::cariYaz(const QString &ad, const QString &telefon, const QString &borc)
{
    cariadi->setText(ad);
    caritel->setText(telefon);
    cariborc->setText(borc);
    memoOlustur(true);
}

// Builds the first tab's message from the labels, the template in m_hesap and the two boxes. It
// replaces the whole text, so whatever the user typed into Memo1 is lost when a box is clicked.
void TFormCARISMS::memoOlustur(bool bosluk)
{
    Memo1->setPlainText(SmsIstegi::tekMesaj(cariadi->text(), m_hesap.sablon, cariborc->text(), sCheckBox1->isChecked(),
                                            sCheckBox2->isChecked(), bosluk));
}

void TFormCARISMS::sCheckBox1Click()
{
    // The one caller that passes false; the other callers pass true.
    memoOlustur(false);
}

void TFormCARISMS::sCheckBox2Click()
{
    memoOlustur(true);
}

// ---- Lists ------------------------------------------------------------------

void TFormCARISMS::musterileriGoster(QTableWidget *grid, QList<CariSatiri> &liste, const QString &arama)
{
    // Row r of the grid is always entry r of liste; the double click handlers rely on this to find
    // the customer, so the two must be refilled together and the grid must not be sorted on its
    // own. setItem() frees the item that was in the cell before.
    Komut::calistir(this, [&] {
        liste = CariListesi::adIcerir(m_b, arama);
        grid->setRowCount(int(liste.size()));
        for (int r = 0; r < liste.size(); ++r) {
            auto *h = new QTableWidgetItem(liste[r].AdiSoyadi);
            if (liste[r].karaListede)
                h->setBackground(KaraListeRengi);
            grid->setItem(r, 0, h);
        }
    });
}

void TFormCARISMS::alicilariGoster(QTableWidget *grid, const SmsAlicilari &alicilar, const QString &arama)
{
    // Only recipients matching the search are drawn, so a row number says nothing about the
    // position in the full list.
    const QList<SmsAlicilari::Alici> gorunen = alicilar.gorunen(arama);
    grid->setRowCount(int(gorunen.size()));
    for (int r = 0; r < gorunen.size(); ++r) {
        auto *h = new QTableWidgetItem(gorunen[r].ad);
        // The customer number travels with the row, and removal by double click uses it instead of
        // the row number.
        h->setData(Qt::UserRole, gorunen[r].musteriNo);
        if (gorunen[r].karaListe)
            h->setBackground(KaraListeRengi);
        // Only a sent recipient gets a mark; waiting, failed and skipped ones look the same here.
        if (gorunen[r].durum == SmsDurumu::Gonderildi)
            h->setText(gorunen[r].ad + QStringLiteral("  ✓"));
        grid->setItem(r, 0, h);
    }
}

void TFormCARISMS::topluGoster()
{
    alicilariGoster(DBGrid2, m_toplu, Edit6->text());
}

void TFormCARISMS::ozelGoster()
{
    alicilariGoster(DBGrid3, m_ozel, Edit1->text());
}

void TFormCARISMS::DBGrid1DblClick()
{
    // currentRow() is -1 when no cell is current. The table is redrawn only if ekle() returns
    // true.
    const int r = DBGrid1->currentRow();
    if (r >= 0 && r < m_musteriler1.size() && m_toplu.ekle(m_musteriler1[r]))
        topluGoster();
}

void TFormCARISMS::DBGrid4DblClick()
{
    const int r = DBGrid4->currentRow();
    if (r >= 0 && r < m_musteriler4.size() && m_ozel.ekle(m_musteriler4[r]))
        ozelGoster();
}

void TFormCARISMS::DBGrid2DblClick()
{
    // item() returns null for a row of -1, so nothing happens without a current row. The number is
    // read before topluGoster() replaces the item that holds it.
    if (const QTableWidgetItem *h = DBGrid2->item(DBGrid2->currentRow(), 0)) {
        m_toplu.cikar(h->data(Qt::UserRole).toLongLong());
        topluGoster();
    }
}

void TFormCARISMS::DBGrid3DblClick()
{
    if (const QTableWidgetItem *h = DBGrid3->item(DBGrid3->currentRow(), 0)) {
        m_ozel.cikar(h->data(Qt::UserRole).toLongLong());
        ozelGoster();
    }
}

void TFormCARISMS::Button7Click()
{
    // m_musteriler1 holds the result of the last search, so with a name typed in Edit5 only the
    // matching customers are added, not the whole customer table.
    m_toplu.ekleHepsi(m_musteriler1);
    topluGoster();
}

void TFormCARISMS::Button8Click()
{
    // The same list as in Button7Click(); the extra argument is what leaves out the blacklisted.
    m_toplu.ekleHepsi(m_musteriler1, true);
    topluGoster();
}

void TFormCARISMS::Button6Click()
{
    // Works on the rows that the search in Edit6 shows. Blacklisted recipients hidden by it stay
    // in the list, although they would be sent to once the search is cleared.
    m_toplu.cikarHepsi(m_toplu.gorunen(Edit6->text()), true);
    topluGoster();
}

void TFormCARISMS::Button3Click()
{
    // Also limited to the visible rows: with a search typed, the hidden recipients remain.
    m_toplu.cikarHepsi(m_toplu.gorunen(Edit6->text()));
    topluGoster();
}

void TFormCARISMS::Button11Click()
{
    m_ozel.ekleHepsi(m_musteriler4);
    ozelGoster();
}

void TFormCARISMS::Button12Click()
{
    // Removes what the search in Edit1 shows; an empty search box is needed to empty the list.
    m_ozel.cikarHepsi(m_ozel.gorunen(Edit1->text()));
    ozelGoster();
}

void TFormCARISMS::Button13Click()
{
    // The return inside leaves only the lambda. When tutarAraligi() refuses the amounts, its
    // reason is shown and neither the redraw nor the success message follows. The boxes may be
    // empty, since the validator accepts zero digits.
    Komut::calistir(this, [this] {
        // Every customer counts, whatever the search shows.
        QString hata;
        if (!m_ozel.tutarAraligi(CariListesi::adSirasiyla(m_b), sEdit1->text(), sEdit2->text(), &hata)) {
            Mesaj::uyari(hata, this);
            return;
        }
        ozelGoster();
        Mesaj::bilgi(QStringLiteral("Tutar aralığı SMS GÖNDERİLECEKLER e eklenmiştir."), this);
    });
}

void TFormCARISMS::Edit5Change()
{
    // Queries the database again at each change of the text, unlike the recipient searches, which
    // filter a list in memory.
    musterileriGoster(DBGrid1, m_musteriler1, Edit5->text());
}

void TFormCARISMS::Edit2Change()
{
    musterileriGoster(DBGrid4, m_musteriler4, Edit2->text());
}

void TFormCARISMS::Edit6Change()
{
    topluGoster();
}

void TFormCARISMS::Edit1Change()
{
    ozelGoster();
}

void TFormCARISMS::sBitBtn2Click()
{
    // clear() would otherwise emit textChanged and run the same query a second time through
    // Edit5Change(). The explicit load below is needed anyway, because clearing an empty box emits
    // nothing, as on the first fill.
    const QSignalBlocker sessiz(Edit5);
    Edit5->clear();
    musterileriGoster(DBGrid1, m_musteriler1, QString());
}

void TFormCARISMS::sBitBtn4Click()
{
    // Blocked for the same reason as in sBitBtn2Click().
    const QSignalBlocker sessiz(Edit2);
    Edit2->clear();
    musterileriGoster(DBGrid4, m_musteriler4, QString());
}

void TFormCARISMS::sBitBtn1Click()
{
    // No blocker here: a second redraw reads only memory. The explicit call covers a box that was
    // already empty.
    Edit6->clear();
    topluGoster();
}

void TFormCARISMS::sBitBtn3Click()
{
    Edit1->clear();
    ozelGoster();
}

// ---- Sending ----------------------------------------------------------------

std::optional<SmsHesabi> TFormCARISMS::gonderimHesabi()
{
    // Returns the account to send with, or nothing if sending must not start. The user is told why
    // when sending is switched off, the server address is unusable or there is no network; a run
    // in progress ends the call silently.
    if (gonderiyor())
        return std::nullopt;
    std::optional<SmsHesabi> h;
    // The settings are read again for every send, so a change made while this window is open takes
    // effect. A false result must return here, since h may still be empty and is dereferenced
    // below.
    if (!Komut::calistir(this, [&] { h = SmsAyarlari::oku(m_b); }))
        return std::nullopt;
    // Kept even if a later check refuses the send: the next rebuild of the single message uses the
    // new template. Text already in Memo1 is not touched.
    m_hesap.sablon = h->sablon;
    if (!h->aktif) {
        Mesaj::uyari(QStringLiteral("SMS gönderimi ayarlardan kapatılmış olduğu için hiçbir SMS gönderilmedi."), this);
        return std::nullopt;
    }
    // sunucuDenetle() returns an empty text for an acceptable address, so a non-empty one counts
    // as an error.
    if (h->sunucu.trimmed().isEmpty() || !SmsAyarlari::sunucuDenetle(h->sunucu).isEmpty()) {
        Mesaj::uyari(QStringLiteral("SMS sunucu adresi ayarlanmamış. Lütfen SMS AYARLARI'ndan giriniz."), this);
        return std::nullopt;
    }
    // Bulk sends pass through here too; the path only completes the address. Passing proves no
    // more than that a network may exist, so gonderimSonu() still handles Baglanamadi.
    if (!SmsIstemcisi::internetVar(SmsIstemcisi::adres(h->sunucu, SmsIstegi::TekYolu))) {
        Mesaj::uyari(InternetYok, this);
        return std::nullopt;
    }
    return h;
}

void TFormCARISMS::Button2Click()
{
    const auto h = gonderimHesabi();
    if (!h)
        return;
    // musteriNo stays 0, which is harmless: results are written back by number only for personal
    // runs.
    SmsIsi is;
    is.ad = cariadi->text();
    is.telefon = caritel->text().trimmed();
    // Checked here, before a run exists, so that the user gets a precise warning instead of a run
    // with one skipped job.
    if (!SmsIstegi::telefonGecerli(is.telefon)) {
        Mesaj::uyari(QStringLiteral("Müşterinin telefon numarası geçersiz (05 ile başlayan 11 hane olmalı); SMS "
                                    "gönderilmedi."),
                     this);
        return;
    }
    // The text is taken from Memo1 as it stands, including the user's own edits.
    is.govde = SmsIstegi::tekGovde(*h, is.telefon, Memo1->toPlainText());
    baslat(Tur::Tek, *h, {is}, SmsIstegi::TekYolu);
}

void TFormCARISMS::Button10Click()
{
    if (gonderiyor())
        return;
    // Only the recipients that the search shows are sent to; those hidden by it are left for
    // another send.
    const QList<SmsAlicilari::Alici> gorunen = m_ozel.gorunen(Edit1->text());
    if (gorunen.isEmpty()) {
        Mesaj::uyari(QStringLiteral("SMS GÖNDERİLECEKLER listesi boş; hiçbir SMS gönderilmedi."), this);
        return;
    }
    const auto h = gonderimHesabi();
    if (!h)
        return;
    QList<SmsIsi> isler;
    for (const SmsAlicilari::Alici &a : gorunen) {
        SmsIsi is;
        is.musteriNo = a.musteriNo;
        is.ad = a.ad;
        is.telefon = a.telefon.trimmed();
        // Only Gonderildi survives. For recipients that are sent, failed and skipped, the new run
        // starts with Gonderildi, Bekliyor and Bekliyor, so pressing the button again repeats what
        // did not get through without sending twice.
        is.durum = a.durum == SmsDurumu::Gonderildi ? SmsDurumu::Gonderildi : SmsDurumu::Bekliyor;
        // Each body is built from the recipient's own name and debt. Bad numbers are not filtered
        // here, because the run skips them and reports them in its counts.
        is.govde = SmsIstegi::kisiyeOzelGovde(*h, is.telefon, a.ad, a.borc);
        isler.append(is);
    }
    baslat(Tur::Ozel, *h, isler, SmsIstegi::TekYolu);
}

void TFormCARISMS::Button4Click()
{
    // Must come before the counter is reset below: gonderimSonu() still needs the count of the run
    // in progress.
    if (gonderiyor())
        return;
    QStringList numaralar;
    m_atlananNumara = 0;
    for (const SmsAlicilari::Alici &a : m_toplu.gorunen(Edit6->text())) {
        if (SmsIstegi::telefonGecerli(a.telefon.trimmed()))
            numaralar.append(a.telefon.trimmed());
        else
            ++m_atlananNumara;
    }
    // Done after the counting, so a repeated number is not reported as skipped. Valid numbers A, A
    // and B with one invalid number give two to send and m_atlananNumara = 1.
    numaralar.removeDuplicates();
    Edit7->setText(numaralar.join(QLatin1Char(',')));
    if (numaralar.isEmpty()) {
        QString m = QStringLiteral("SMS GÖNDERİLECEKLER listesi boş; hiçbir SMS gönderilmedi.");
        // Tells a list without one valid number from a list with nobody in it.
        if (m_atlananNumara > 0)
            m = QStringLiteral("Listede geçerli telefon numarası yok; hiçbir SMS gönderilmedi.");
        Mesaj::uyari(m, this);
        return;
    }
    const auto h = gonderimHesabi();
    if (!h)
        return;
    SmsIsi is;
    // One request for all: the first number stands for the run's number check.
    is.telefon = numaralar.first();
    is.govde = SmsIstegi::topluGovde(*h, Memo3->toPlainText(), numaralar);
    baslat(Tur::Toplu, *h, {is}, SmsIstegi::TopluYolu);
}

// Everything that gonderimSonu() and the progress handler read is set before the run starts, so
// even a run that ends at once finds the right kind, account and dialog.
void TFormCARISMS::baslat(Tur tur, const SmsHesabi &hesap, const QList<SmsIsi> &isler, const char *yol)
{
    m_tur = tur;
    m_hesap = hesap;
    m_gonderim.setIsler(isler);
    ilerleme = new QProgressDialog(QStringLiteral("SMS gönderiliyor..."), QStringLiteral("İptal"), 0,
                                   qMax(1, int(isler.size())), this);
    ilerleme->setObjectName(QStringLiteral("ilerleme"));
    ilerleme->setWindowTitle(QStringLiteral("CARİ SMS"));
    ilerleme->setWindowModality(Qt::WindowModal);
    // Zero shows the dialog without the usual delay, so that cancelling is possible from the
    // start.
    ilerleme->setMinimumDuration(0);
    // With these two left on, reaching the maximum would reset and hide the dialog by itself;
    // gonderimSonu() is the one to remove it.
    ilerleme->setAutoClose(false);
    ilerleme->setAutoReset(false);
    ilerleme->setValue(0);
    connect(ilerleme, &QProgressDialog::canceled, &m_gonderim, &SmsGonderimi::iptal);
    m_gonderim.baslat(SmsIstemcisi::adres(hesap.sunucu, yol));
}

// Handles every end of a run: complete, cancelled or cut short. The dialog goes first, then the
// results are stored, and only then is the user told.
void TFormCARISMS::gonderimSonu()
{
    if (ilerleme) {
        ilerleme->disconnect(&m_gonderim);
        // Deferred, because a cancel may bring us here while the dialog is still emitting its
        // canceled signal. The pointer is cleared at once so late progress is ignored.
        ilerleme->deleteLater();
        ilerleme = nullptr;
    }
    const SmsGonderimi::Sayim s = m_gonderim.sayim();
    const QList<SmsIsi> &isler = m_gonderim.isler();
    // Stored after a cancel or a break too, so that the next press of the button knows who was
    // already sent to. The redraw brings up the marks.
    if (m_tur == Tur::Ozel) {
        for (const SmsIsi &i : isler)
            m_ozel.durumYaz(i.musteriNo, i.durum, i.neden);
        ozelGoster();
    }

    // Only the first failure's reason goes into the message; the others stay with their recipients
    // in a personal run.
    QString ilk;
    for (const SmsIsi &i : isler)
        if (i.durum == SmsDurumu::Basarisiz) {
            ilk = i.neden;
            break;
        }
    QString mesaj;
    // The order sets the priority: a lost connection outranks a cancel, and a cancel outranks
    // single failures. An empty mesaj means that none of the three applied.
    if (m_gonderim.kesildi() && m_gonderim.kesen().sonuc == SmsIstemcisi::Sonuc::Baglanamadi)
        mesaj = InternetYok + QStringLiteral("\n") + m_gonderim.kesen().aciklama;
    else if (m_gonderim.iptalEdildi())
        mesaj = QStringLiteral("SMS gönderimi iptal edildi.");
    else if (s.basarisiz > 0)
        mesaj = QStringLiteral("SMS gönderilemedi: ") + ilk;

    if (m_tur == Tur::Ozel) {
        // Success needs every job sent. With 10 jobs, 8 sent and 2 skipped, mesaj is empty but 8
        // is not 10, so the counts are shown as a warning.
        if (mesaj.isEmpty() && s.gonderilen == isler.size())
            Mesaj::bilgi(QStringLiteral("SMS BAŞARIYLA GÖNDERİLDİ VE TAMAMLANDI."), this);
        else
            Mesaj::uyari((mesaj.isEmpty() ? QStringLiteral("SMS gönderimi tamamlandı.") : mesaj) + QStringLiteral("\n\n")
                             + sayimMetni(s, 0),
                         this);
    } else if (!mesaj.isEmpty()) {
        Mesaj::uyari(mesaj, this);
    } else {
        // Single and bulk runs have just one job, so the first one's neden describes the whole
        // run.
        const QString durum = isler.isEmpty() ? QString() : isler.first().neden;
        QString metin;
        // okUyarisi switches off only this confirmation. Skipped numbers of a bulk send are
        // reported below regardless, and with neither to tell no message appears.
        if (m_hesap.okUyarisi)
            metin = QStringLiteral("SMS : ") + durum;
        if (m_tur == Tur::Toplu && m_atlananNumara > 0)
            metin += (metin.isEmpty() ? QString() : QStringLiteral("\n"))
                     + QStringLiteral("Geçersiz telefon numarası olduğu için atlanan : %1").arg(m_atlananNumara);
        if (!metin.isEmpty())
            Mesaj::bilgi(metin, this);
    }
    // Reached on every path, since nothing above returns early, and always after the results are
    // stored.
    emit gonderimBitti();
}

// Opens the window for one customer, filled in before it is shown. The window deletes itself on
// closing, so the returned pointer is only good until then and the caller must not delete it
// afterwards.
TFormCARISMS *cariSmsAc(QWidget *finans, Baglanti &baglanti, const QString &ad, const QString &telefon,
                        const QString &borc)
{
    auto *p = new TFormCARISMS(finans, baglanti);
    p->cariYaz(ad, telefon, borc);
    p->show();
    return p;
}
