/*
 * Keeps the cash journal of one day: amounts are typed in, and the day's rows, totals, Excel sheet
 * and report come out. gunuGoster sets the day and runs yenile, which reads the rows into
 * m_satirlar and rebuilds the grid and the footer from them. Saving and deleting end in yenile as
 * well, so the grid and m_satirlar keep the same order. Delete, Excel and report work from
 * m_satirlar, not from the grid's cells. The keypad writes into the field marked by one of three
 * hidden check boxes, and a mouse press on a field moves that mark.
 */
#include "backoffice/TFormKASA.h"

#include "backoffice/KasaCiktilari.h"
#include "platform/VeldHata.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/Texts.h"
#include "platform/ui/Izgara.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/EkranKlavyesi.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableWidget>

#include <cmath>

namespace {

// The locale is named explicitly, so month and weekday come out in Turkish whatever language the
// system uses.
QString gunMetni(QDate gun)
{
    // The long date: "10 Mart 2026 Salı".
    return QLocale(QLocale::Turkish).toString(gun, QStringLiteral("d MMMM yyyy dddd"));
}

} // namespace

// Builds the widgets at design coordinates, scales them, then derives the column widths and the
// footer from the scaled grid. The first target and the first day come last, because hedefSec and
// gunuGoster write to the check boxes, labels and grid without testing for null.
TFormKASA::TFormKASA(QWidget *acan, Baglanti &baglanti, const QString &kullaniciAdi, const QString &kullaniciTuru,
                     int ekranGenisligi)
    : QWidget(acan, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_baglanti(baglanti)
    , m_defter(baglanti)
    , m_kullaniciAdi(kullaniciAdi)
    , m_kullaniciTuru(kullaniciTuru)
{
    setObjectName(QStringLiteral("FormKASA"));
    setWindowTitle(QStringLiteral("KASA GİRİŞ ÇIKIŞ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(1081, 594);
    setAutoFillBackground(true);
    // The rule names the class, so the background applies to the window alone. A bare
    // "background:" would pass down to the child widgets too.
    setStyleSheet(QStringLiteral("TFormKASA { background: #dfe8f3; }"));

    auto *baslik = new QLabel(QStringLiteral("KASA GİRİŞ ÇIKIŞ"), this);
    baslik->setGeometry(10, 6, 500, 36);
    baslik->setFont(Pencere::arial(24));

    auto etiket = [this](const QString &metin, const QRect &yer) {
        auto *l = new QLabel(metin, this);
        l->setGeometry(yer);
        l->setFont(Pencere::arial(14));
        return l;
    };
    // The validator limits the characters, not the form of the number: "1,2,3" can be typed.
    // Whether a text is an amount is decided by tutarOku when saving. The event filter is what
    // lets a press on the field make it the keypad's target.
    auto tutarAlani = [this](const char *ad, int y) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        e->setGeometry(170, y, 230, 44);
        e->setFont(Pencere::arial(24));
        e->setAlignment(Qt::AlignRight);
        // The physical keyboard types digits only; the decimal comma comes from the keypad.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
        e->installEventFilter(this);
        return e;
    };
    etiket(QStringLiteral("ALINAN PARA"), {10, 52, 155, 44});
    sEdit1 = tutarAlani("sEdit1", 52);
    etiket(QStringLiteral("VERİLEN PARA"), {10, 102, 155, 44});
    sEdit2 = tutarAlani("sEdit2", 102);
    etiket(QStringLiteral("KREDİ KARTI"), {10, 152, 155, 44});
    sEdit3 = tutarAlani("sEdit3", 152);
    etiket(QStringLiteral("AÇIKLAMA"), {10, 202, 155, 30});
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(170, 202, 230, 70);
    Memo1->setFont(Pencere::arial(14, false));
    // Mouse presses in a text area arrive at its viewport and not at the widget itself, so the
    // filter has to sit there.
    Memo1->viewport()->installEventFilter(this);

    // These boxes are hidden state, not controls: the checked one tells hedefAlan which field the
    // keypad fills.
    auto bayrak = [this](const char *ad) {
        auto *c = new QCheckBox(this);
        c->setObjectName(QLatin1String(ad));
        c->hide();
        return c;
    };
    ALINAN = bayrak("ALINAN");
    VERILEN = bayrak("VERILEN");
    KART = bayrak("KART");

    auto tus = [this](const char *ad, const QString &metin, const QRect &yer, const QColor &renk) {
        auto *l = new TiklanirEtiket(metin, this);
        l->setObjectName(QLatin1String(ad));
        l->setGeometry(yer);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(Pencere::arial(20));
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px;").arg(renk.name()));
        return l;
    };
    auto *klavye = tus("sImage1", QStringLiteral("⌨"), {405, 202, 50, 50}, Renk::mavi);
    connect(klavye, &TiklanirEtiket::tiklandi, this, &TFormKASA::sImage1Click);

    // The keypad: 1 2 3 / 4 5 6 / 7 8 9 / , 0 SİL
    const char *adlar[] = {"Label426", "Label8", "Label9", "Label10", "Label11", "Label12",
                           "Label13",  "Label14", "Label15", "Label16", "Label17", "Label18"};
    // Runs parallel to adlar, and the loop relies on index 11 being the delete key.
    const QString metinler[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "0", "SİL"};
    for (int i = 0; i < 12; ++i) {
        // i % 3 is the column and i / 3 the row. The key "8" has i = 7, so column 1 and row 2,
        // which puts it at x 100 and y 409.
        auto *t = tus(adlar[i], metinler[i], {10 + (i % 3) * 90, 285 + (i / 3) * 62, 84, 56}, Renk::mavi);
        if (i == 11)
            connect(t, &TiklanirEtiket::tiklandi, this, &TFormKASA::silTusu);
        else
            connect(t, &TiklanirEtiket::tiklandi, this, [this, m = metinler[i]] { tusBasildi(m); });
    }
    // One command key: its object name, caption, vertical position, colour and the slot it calls.
    // The y values repeat the keypad's row step of 62, so each command stands level with a keypad
    // row.
    struct KomutTusu
    {
        const char *ad;
        const char *metin;
        int y;
        QColor renk;
        void (TFormKASA::*slot)();
    };
    const KomutTusu komutlar[] = {
        {"Label5", "KAYDET", 285, QColor(0x00, 0x8a, 0x3e), &TFormKASA::Label5Click},
        {"Label3", "SİL", 347, QColor(0xc0, 0x60, 0x00), &TFormKASA::Label3Click},
        {"Label7", "EXCEL", 409, QColor(0x1d, 0x6f, 0x42), &TFormKASA::Label7Click},
        {"Label6", "YAZDIR", 471, Renk::mavi, &TFormKASA::Label6Click},
    };
    for (const KomutTusu &k : komutlar) {
        // The captions are plain char pointers holding Turkish letters, so they are decoded as
        // UTF-8 explicitly.
        auto *t = tus(k.ad, QString::fromUtf8(k.metin), {285, k.y, 170, 56}, k.renk);
        connect(t, &TiklanirEtiket::tiklandi, this, k.slot);
    }
    auto *cikis = tus("Label19", QStringLiteral("ÇIKIŞ"), {285, 533, 170, 50}, QColor(0xd0, 0x20, 0x20));
    connect(cikis, &TiklanirEtiket::tiklandi, this, &QWidget::close);

    // The day line over the journal.
    auto *geri = tus("Label22", QStringLiteral("<"), {470, 10, 50, 36}, Renk::mavi);
    connect(geri, &TiklanirEtiket::tiklandi, this, &TFormKASA::Label22Click);
    sLabelFX2 = new QLabel(this);
    sLabelFX2->setObjectName(QStringLiteral("sLabelFX2"));
    sLabelFX2->setGeometry(525, 10, 490, 36);
    sLabelFX2->setAlignment(Qt::AlignCenter);
    sLabelFX2->setFont(Pencere::arial(20));
    auto *ileri = tus("Label23", QStringLiteral(">"), {1020, 10, 50, 36}, Renk::mavi);
    connect(ileri, &TiklanirEtiket::tiklandi, this, &TFormKASA::Label23Click);
    // Hidden, it merely follows the day set in gunuGoster. The form itself works with m_gun.
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->hide();

    DBGrid1 = new QTableWidget(0, 6, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(470, 52, 600, 496);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("TARİH"), QStringLiteral("ALINAN PARA"),
                                        QStringLiteral("VERILEN PARA"), QStringLiteral("KREDI KARTI"),
                                        QStringLiteral("ACIKLAMA"), QStringLiteral("KASA_BAKIYE")});
    // Rows large enough to stay readable at 1024, where the window is
    // scaled to three quarters.
    Izgara::kur(DBGrid1, {.hucrePiksel = 14});

    // No position is given here, because the footer labels are placed under their columns once the
    // column widths are known.
    auto altEtiket = [this](const char *ad, const QString &metin) {
        auto *l = new QLabel(metin, this);
        l->setObjectName(QLatin1String(ad));
        l->setFont(Pencere::arial(13));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto *toplamEtiketi = altEtiket("Label2", QStringLiteral("Toplam :"));
    Label24 = altEtiket("Label24", QString());
    Label4 = altEtiket("Label4", QString());
    Label1 = altEtiket("Label1", QString());

    // At 1335 the factor is 1. At 1024 it is about 0.77, which makes the 1081 pixel window about
    // 829 wide.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / double(TasarimGenislik));

    // Percentages of the scaled grid width for the first five columns; KASA_BAKIYE, the sixth, has
    // no share here. The order of alt must match the first four columns, so that each total stands
    // under its own figures.
    const double yuzde[] = {13.37, 16.35, 17.92, 15.93, 32.85};
    int x = DBGrid1->x();
    QLabel *alt[] = {toplamEtiketi, Label24, Label4, Label1};
    for (int i = 0; i < 5; ++i) {
        const int w = Texts::roundHalfEven(DBGrid1->width() * yuzde[i] / 100.0);
        DBGrid1->setColumnWidth(i, w);
        // x adds up the widths so far. Unscaled, the 600 pixel grid gives 80, 98, 108 and 96, so
        // Label4 starts at 470 + 80 + 98 = 648 and is 108 wide, exactly like VERILEN PARA above
        // it.
        if (i < 4) {
            alt[i]->setGeometry(x, DBGrid1->geometry().bottom() + 4, w, 30);
            x += w;
        }
    }
    IzgaraBasligi::sigdir(DBGrid1->horizontalHeader());

    // The keypad starts on ALINAN, which agrees with the focus showEvent gives to sEdit1.
    hedefSec(ALINAN);
    gunuGoster(QDate::currentDate());
}

void TFormKASA::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
    // The corners are cut from rect() at show time, when the scaling in the constructor has
    // already settled the size.
    Pencere::yuvarlakBolge(this, rect(), 27, 27);
    sEdit1->setFocus();
}

// Only watches: the press goes on to the base class, so the field still gets its focus and cursor.
// Just mouse presses count, so reaching a field with the Tab key leaves the keypad's target where
// it was. A press in the note clears the target, and the keypad then does nothing.
bool TFormKASA::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::MouseButtonPress) {
        if (nesne == sEdit1)
            hedefSec(ALINAN);
        else if (nesne == sEdit2)
            hedefSec(VERILEN);
        else if (nesne == sEdit3)
            hedefSec(KART);
        else if (nesne == Memo1->viewport())
            hedefSec(nullptr);
    }
    return QWidget::eventFilter(nesne, olay);
}

// Sets all three boxes in one go, so at most one is ever checked by this form, and none for
// nullptr. hedefAlan relies on that and returns the first checked one.
void TFormKASA::hedefSec(QCheckBox *hedef)
{
    ALINAN->setChecked(hedef == ALINAN);
    VERILEN->setChecked(hedef == VERILEN);
    KART->setChecked(hedef == KART);
}

QLineEdit *TFormKASA::hedefAlan() const
{
    if (ALINAN->isChecked())
        return sEdit1;
    if (VERILEN->isChecked())
        return sEdit2;
    if (KART->isChecked())
        return sEdit3;
    return nullptr;
}

// Appends at the end of the text, wherever the cursor stands. Without a target the key is ignored.
void TFormKASA::tusBasildi(const QString &karakter)
{
    if (QLineEdit *alan = hedefAlan())
        alan->setText(alan->text() + karakter);
}

void TFormKASA::silTusu()
{
    // chopped() must not be asked for more characters than there are, hence the 0 for an empty
    // text. "12," becomes "12".
    if (QLineEdit *alan = hedefAlan())
        alan->setText(alan->text().chopped(alan->text().isEmpty() ? 0 : 1));
}

void TFormKASA::gunuGoster(QDate gun)
{
    // Must be set before yenile, which reads the rows of m_gun.
    m_gun = gun;
    DateTimePicker1->setDate(gun);
    sLabelFX2->setText(gunMetni(gun));
    Komut::calistir(this, [this] { yenile(); });
}

// Replaces rows, grid and totals together. Grid row i is always m_satirlar[i], and Label3Click
// uses the grid's row number as an index on that ground. The callers run it inside their
// Komut::calistir block.
void TFormKASA::yenile()
{
    m_satirlar = m_defter.satirlar(m_gun);
    DBGrid1->setRowCount(int(m_satirlar.size()));
    KasaDefteri::Toplam toplam;
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const KasaDefteri::Satir &s = m_satirlar[i];
        const QStringList hucreler{Texts::date(s.tarih), s.alinan.toText(), s.verilen.toText(), s.kart.toText(),
                                   s.aciklama, s.bakiye.toText()};
        for (int c = 0; c < hucreler.size(); ++c) {
            auto *h = new QTableWidgetItem(hucreler[c]);
            // Columns 1, 2, 3 and 5 hold money and are right-aligned. The date (0) and the note
            // (4) keep the default.
            if (c >= 1 && c != 4)
                h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so a refresh
            // leaves no old cells behind.
            DBGrid1->setItem(i, c, h);
        }
        toplam.alinan += s.alinan;
        toplam.verilen += s.verilen;
        toplam.kart += s.kart;
    }
    // Gives the delete key a current row right after a refresh. An empty day has none.
    if (!m_satirlar.isEmpty())
        DBGrid1->selectRow(0);
    // The footer always sums the rows shown.
    Label24->setText(toplam.alinan.toText());
    Label4->setText(toplam.verilen.toText());
    Label1->setText(toplam.kart.toText());
}

// Tests first that something was entered, then that every field can be read, and only then writes.
// A field left blank still goes through tutarOku, so entering a single amount works only as long
// as tutarOku accepts an empty text.
void TFormKASA::Label5Click()
{
    Komut::calistir(this, [this] {
        if (sEdit1->text().isEmpty() && sEdit2->text().isEmpty() && sEdit3->text().isEmpty()) {
            Mesaj::bilgi(QStringLiteral("Lütfen Önce Tutar Giriniz."), this);
            return;
        }
        const std::optional<Money> alinan = KasaDefteri::tutarOku(sEdit1->text());
        const std::optional<Money> verilen = KasaDefteri::tutarOku(sEdit2->text());
        const std::optional<Money> kart = KasaDefteri::tutarOku(sEdit3->text());
        // Picks the first unreadable field from top to bottom, or null when all three were read.
        // Past this test the three optionals hold values and may be dereferenced.
        QLineEdit *hatali = !alinan ? sEdit1 : !verilen ? sEdit2 : !kart ? sEdit3 : nullptr;
        if (hatali) {
            Mesaj::uyari(QStringLiteral("Tutar geçerli bir sayı değil. Lütfen düzeltip tekrar deneyiniz."), this);
            hatali->setFocus();
            hatali->selectAll();
            return;
        }
        KasaDefteri::Giris giris;
        giris.alinan = *alinan;
        giris.verilen = *verilen;
        giris.kart = *kart;
        giris.aciklama = Memo1->toPlainText();
        giris.kullaniciAdi = m_kullaniciAdi;
        giris.kullaniciTuru = m_kullaniciTuru;
        // The entry carries the present moment, not m_gun, while yenile below keeps showing m_gun.
        // The fields are cleared only afterwards, so an exception from ekle would leave the typed
        // amounts in place.
        m_defter.ekle(giris, QDateTime::currentDateTime());
        sEdit1->clear();
        sEdit2->clear();
        sEdit3->clear();
        Memo1->clear();
        yenile();
    });
}

void TFormKASA::Label3Click()
{
    Komut::calistir(this, [this] {
        if (m_satirlar.isEmpty()) {
            Mesaj::bilgi(QStringLiteral("Lütfen Önce Kasa ya veri ekleyiniz.."), this);
            return;
        }
        const int satir = DBGrid1->currentRow();
        // currentRow() is -1 when no row is current. The test keeps such a value from being used
        // as an index into m_satirlar.
        if (satir < 0 || satir >= m_satirlar.size())
            return;
        if (!Mesaj::soru(QStringLiteral("Kasa Verisini Silmek İstediğinize Emin misiniz ?"), this))
            return;
        // The record is named by its kasaNo, not by its place in the list. yenile then replaces
        // m_satirlar, so satir means nothing after that call.
        m_defter.sil(m_satirlar[satir].kasaNo);
        yenile();
        Mesaj::bilgi(QStringLiteral("İşleminiz başarıyla gerçekleştirilmiştir..."), this);
    });
}

void TFormKASA::Label7Click()
{
    Komut::calistir(this, [this] {
        if (m_satirlar.isEmpty()) {
            Mesaj::bilgi(QStringLiteral("Lütfen Önce Veri Ekleyiniz."), this);
            return;
        }
        // The day goes into the suggested name as year, month, day: 10 March 2026 gives
        // Kasa_20260310.xlsx. An empty path ends the export without a message.
        const QString hedef =
            ExcelAktarimi::kayitYeriSor(this, QStringLiteral("Kasa_%1.xlsx").arg(m_gun.toString(QStringLiteral("yyyyMMdd"))));
        if (hedef.isEmpty())
            return;
        ExcelYazici sayfa;
        KasaCiktilari::excel(sayfa, m_satirlar, QStringLiteral("KASA GİRİŞ ÇIKIŞ - ") + Texts::date(m_gun));
        ExcelAktarimi::kaydetVeAc(sayfa, hedef, this);
    });
}

// Has no test for an empty day, unlike the Excel export: the report is then built from an empty
// list.
void TFormKASA::Label6Click()
{
    Komut::calistir(this, [this] {
        ReportPreview::show(KasaCiktilari::rapor(m_baglanti, m_satirlar), QString(), this);
    });
}

// Steps by calendar day across month ends, so 1 March 2026 goes back to 28 February. Label23Click
// has no upper limit, and days after today can be shown.
void TFormKASA::Label22Click()
{
    gunuGoster(m_gun.addDays(-1));
}

void TFormKASA::Label23Click()
{
    gunuGoster(m_gun.addDays(1));
}

void TFormKASA::sImage1Click()
{
    EkranKlavyesi::ac(this);
}
