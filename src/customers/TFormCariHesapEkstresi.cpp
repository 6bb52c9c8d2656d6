/*
 * Shows one customer's account movements in a grid with totals, and from there filters by date,
 * prints, exports to Excel, opens a collection or payment for editing and previews an old receipt.
 * CariEkstre does the reading and summing, while goster() keeps the grid and m_satirlar in step so
 * that a grid row leads back to its movement. The two families share this code but differ in
 * window style, scaling, row order and the edit windows they open. A flag per family, raised by
 * the constructor and lowered by the destructor, lets cariEkstreAc() refuse a second window.
 */
#include "customers/TFormCariHesapEkstresi.h"

#include "customers/CariDefteri.h"
#include "customers/CariRaporVerisi.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/settings/Ayarlar.h"
#include "platform/text/Texts.h"
#include "platform/ui/Izgara.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "sales/FisListesi.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <cmath>

namespace {

// One flag for each family, Pano at 0 and Satis at 1, so a statement of one family does not keep
// the other from opening. They are flags and not counts, which relies on at most one window per
// family existing at a time.
bool s_acik[2] = {};

bool &acikBayragi(CariEkstrePenceresi::Aile aile)
{
    return s_acik[aile == CariEkstrePenceresi::Aile::Pano ? 0 : 1];
}

} // namespace

bool CariEkstrePenceresi::EkstreAcik(Aile aile)
{
    return acikBayragi(aile);
}

// Builds the window at its design size, scales it for the Satis family only, and then loads the
// customer's name and the whole account. The Pano family gets a tool window with a title bar and
// close button, the Satis family a frameless one.
CariEkstrePenceresi::CariEkstrePenceresi(QWidget *finans, Baglanti &baglanti, Aile aile, qint64 musteriNo,
                                         int ekranGenisligi, const CariDefteri::Kullanici &kullanici)
    : QWidget(finans, aile == Aile::Pano ? Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint
                                         : Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
    , m_aile(aile)
    , m_musteriNo(musteriNo)
    , m_kullanici(kullanici)
{
    setObjectName(QLatin1String(aile == Aile::Pano ? "FormCariHesapEkstresi2" : "FormCariHesapEkstresi3"));
    setWindowTitle(QStringLiteral("Cari Hesap Ekstresi"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the FİNANS window, which keeps its selected customer while
    // this is open; the edit windows opened from here stay usable.
    setWindowModality(Qt::WindowModal);
    resize(1004, 559);
    acikBayragi(m_aile) = true;

    // A null name is allowed and leaves the label without an object name; the other two helpers
    // need a real one.
    auto etiket = [this](const char *ad, const QString &metin, const QRect &yer, int boy = 12) {
        auto *l = new QLabel(metin, this);
        if (ad)
            l->setObjectName(QLatin1String(ad));
        l->setGeometry(yer);
        l->setFont(Pencere::arial(boy));
        return l;
    };
    auto dugme = [this](const char *ad, const QString &metin, const QRect &yer) {
        auto *d = new QPushButton(metin, this);
        d->setObjectName(QLatin1String(ad));
        d->setGeometry(yer);
        d->setFont(Pencere::arial(12));
        return d;
    };
    auto tarih = [this](const char *ad, const QRect &yer) {
        auto *t = new QDateEdit(this);
        t->setObjectName(QLatin1String(ad));
        t->setGeometry(yer);
        t->setFont(Pencere::arial(12, false));
        t->setCalendarPopup(true);
        // No day is shown until the user picks one: an untouched picker
        // means "the whole account" to "Raporla".
        t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        t->setStyleSheet(QStringLiteral("QDateEdit{color:transparent;selection-color:transparent;"
                                        "selection-background-color:transparent;}"));
        // The filter reports mouse presses on the pickers to eventFilter(), which is how the
        // window learns that a date was chosen.
        t->installEventFilter(this);
        return t;
    };

    etiket("Label5", QStringLiteral("Müşteri Adı :"), {10, 10, 110, 28});
    Label2 = etiket("Label2", QString(), {120, 10, 400, 28}, 16);
    Label2->setStyleSheet(QStringLiteral("color:#b71c1c;"));
    etiket("Label3", QStringLiteral("Tarih : "), {530, 10, 50, 28});
    etiket("Label1", QStringLiteral("Başlangıç "), {580, 10, 75, 28});
    tarih1 = tarih("tarih1", {655, 10, 115, 28});
    etiket("Label4", QStringLiteral("Bitiş"), {778, 10, 40, 28});
    tarih2 = tarih("tarih2", {818, 10, 115, 28});
    BitBtn4 = dugme("BitBtn4", QStringLiteral("Tamam"), {938, 8, 60, 32});
    const QDate bugun = QDate::currentDate();
    // The pickers hold real dates from the start, although their text is hidden. "Tamam" uses
    // these values even if neither picker was touched, so its first range is the last 30 days and
    // today.
    tarih1->setDate(bugun.addDays(-30));
    tarih2->setDate(bugun);

    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 46, 988, 400);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Detaylı Tarih"), QStringLiteral("Hareket Tipi"),
                                        QStringLiteral("İşlem Tipi"), QStringLiteral("Açıklama"),
                                        QStringLiteral("Alınan(Borç)"), QStringLiteral("Verilen(Alacak)"),
                                        QStringLiteral("Güncel Bakiye")});
    Izgara::kur(DBGrid1, {Renk::vurgu});
    // The widths add up to 975 in a grid of 988. They stay in force for the Pano family; for Satis
    // the percentages below replace them after scaling.
    const int genislik[] = {132, 103, 96, 216, 145, 143, 140};
    for (int i = 0; i < 7; ++i)
        DBGrid1->setColumnWidth(i, genislik[i]);

    // The strip has to be created before the total labels: a sibling made later is drawn above an
    // earlier one, so in the other order it would cover the figures.
    auto *panel = new QLabel(this);
    panel->setGeometry(8, 450, 988, 40);
    panel->setStyleSheet(QStringLiteral("background:#dfe6ee;"));
    etiket("Label8", QStringLiteral("Toplam :"), {380, 455, 80, 30});
    Label6 = etiket("Label6", QString(), {470, 455, 140, 30}, 14);
    Label7 = etiket("Label7", QString(), {615, 455, 140, 30}, 14);
    Label9 = etiket("Label9", QString(), {760, 455, 140, 30}, 14);
    for (QLabel *l : {Label6, Label7, Label9})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiket("Label10", QStringLiteral("NOT: Çift Tıklayın ya da Sağ tıklama ile Düzenleyin."), {10, 495, 500, 24}, 11);
    BitBtn3 = dugme("BitBtn3", QStringLiteral("Excel"), {560, 500, 135, 48});
    BitBtn1 = dugme("BitBtn1", QStringLiteral("Raporla"), {705, 500, 135, 48});
    BitBtn2 = dugme("BitBtn2", QStringLiteral("KAPAT"), {850, 500, 146, 48});
    BitBtn2->setStyleSheet(QStringLiteral("background:#d32f2f;color:white;"));
    // Never shown; it only carries the customer number as text for a lookup by name.
    Label11 = new QLabel(QString::number(musteriNo), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *d1 = PopupMenu1->addAction(QStringLiteral("Düzenle"));
    d1->setObjectName(QStringLiteral("D1"));
    QAction *g1 = PopupMenu1->addAction(QStringLiteral("Geriye Dönük Fişe Bak"));
    g1->setObjectName(QStringLiteral("G1"));

    connect(BitBtn4, &QPushButton::clicked, this, &CariEkstrePenceresi::BitBtn4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &CariEkstrePenceresi::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &CariEkstrePenceresi::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &CariEkstrePenceresi::BitBtn2Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &CariEkstrePenceresi::DBGrid1DblClick);
    Izgara::menuBagla(DBGrid1, PopupMenu1);
    connect(d1, &QAction::triggered, this, &CariEkstrePenceresi::D1Click);
    connect(g1, &QAction::triggered, this, &CariEkstrePenceresi::G1Click);

    if (m_aile == Aile::Satis) {
        if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
            ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
        if (ekranGenisligi > 0) {
            // Scaling comes first because the column widths are taken from the grid's new width.
            // At an unscaled 988 the first column would get 988 * 13.18 / 100 = 130.2, so 130.
            Pencere::olcekle(this, ekranGenisligi / 1336.0);
            const double yuzde[] = {13.18, 10.28, 9.59, 21.57, 14.48, 14.28, 13.98};
            for (int i = 0; i < 7; ++i)
                DBGrid1->setColumnWidth(i, Texts::roundHalfEven(DBGrid1->width() * yuzde[i] / 100.0));
            Izgara::ekranaGore(DBGrid1, ekranGenisligi, 9, 8);
        }
    }
    // Has to follow the scaling, since it measures with the grid's font and compares against the
    // column widths set so far.
    tarihSutununuSigdir();
    IzgaraBasligi::sigdir(DBGrid1->horizontalHeader());

    Komut::calistir(this, [&] {
        // If no customer has this number, the name stays empty; the window still opens and the
        // movements are read all the same.
        if (const auto m = CariDefteri(m_b).bul(musteriNo))
            m_musteriAdi = m->AdiSoyadi;
    });
    Label2->setText(m_musteriAdi);
    yenile();
}

CariEkstrePenceresi::~CariEkstrePenceresi()
{
    // Runs when the window is really deleted, which is later than its closing, and also when the
    // FİNANS window takes it along. Without it no further statement of this family could be
    // opened.
    acikBayragi(m_aile) = false;
}

void CariEkstrePenceresi::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
    tarih1->setFocus();
}

void CariEkstrePenceresi::closeEvent(QCloseEvent *olay)
{
    QWidget::closeEvent(olay);
    // The window still exists at this point, so its family's flag is still up: a receiver that
    // calls cariEkstreAc() for the same family straight from this signal gets nullptr.
    emit kapandi();
}

void CariEkstrePenceresi::keyPressEvent(QKeyEvent *olay)
{
    if (olay->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    // Enter starts the report from anywhere except a focused push button, where the key is left to
    // the normal handling. Otherwise Enter on "KAPAT" or "Excel" would print instead.
    if ((olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) && !qobject_cast<QPushButton *>(focusWidget())) {
        BitBtn1Click();
        return;
    }
    QWidget::keyPressEvent(olay);
}

bool CariEkstrePenceresi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::FocusIn) {
        // Only a mouse press counts as choosing a date. The focus that showEvent() gives to the
        // first picker must not, or the window would open with a start date already chosen and no
        // end date.
        if (nesne == tarih1 && olay->type() == QEvent::MouseButtonPress)
            tarih1Click();
        else if (nesne == tarih2 && olay->type() == QEvent::MouseButtonPress)
            tarih2Click();
    }
    // The press is passed on after being noted, so the picker still reacts to it as usual.
    return QWidget::eventFilter(nesne, olay);
}

void CariEkstrePenceresi::tarih1Click()
{
    // The flag is what BitBtn1Click() goes by; dropping the style sheet makes the date, until now
    // transparent, readable.
    m_tarih1Secildi = true;
    tarih1->setStyleSheet(QString());
}

void CariEkstrePenceresi::tarih2Click()
{
    m_tarih2Secildi = true;
    tarih2->setStyleSheet(QString());
}

CariEkstre::Sira CariEkstrePenceresi::sira() const
{
    // Applies to the grid only: Satis lists by descending date, Pano in the order of the records.
    // The printed report of the whole account uses record order for both families.
    return m_aile == Aile::Satis ? CariEkstre::Sira::TarihAzalan : CariEkstre::Sira::Kayit;
}

void CariEkstrePenceresi::toplamlariYaz(const Money &alinan, const Money &verilen, const Money &bakiye)
{
    Label6->setText(Texts::money(alinan));
    Label7->setText(Texts::money(verilen));
    Label9->setText(Texts::money(bakiye));
}

// Loads the whole account again, at the start and after an edit window has saved. A date range
// shown before is given up, although the pickers keep their dates.
void CariEkstrePenceresi::yenile()
{
    Komut::calistir(this, [&] {
        // The balance is the account's own, not one rebuilt from the
        // movements: an edit or deletion never re-chains older movements, and
        // a balance brought in from before the movements were kept has no
        // movement of its own. It is read with the movements, so the newest
        // one's figure always matches it.
        Money bakiye;
        // Fills bakiye through the pointer as well as returning the rows. The sums of the two
        // amount columns come from the rows, the balance does not.
        const QList<EkstreSatiri> satirlar = CariEkstre::hareketler(m_b, m_musteriNo, sira(), &bakiye);
        const CariEkstre::Toplam t = CariEkstre::topla(satirlar);
        goster(satirlar);
        toplamlariYaz(t.alinan, t.verilen, bakiye);
    });
}

// A movement's day and time must be read whole: the date column is widened
// to its widest text in the grid's font, the room taken from the note column.
void CariEkstrePenceresi::tarihSutununuSigdir()
{
    const QString enGenis = Texts::generalDateTime(QDateTime(QDate(2000, 12, 28), QTime(20, 48, 48)));
    // The sample has two digits in every part of the date and time, and 14 pixels are added as
    // room around the text.
    const int gerekli = QFontMetrics(DBGrid1->font()).horizontalAdvance(enGenis) + 14;
    const int eksik = gerekli - DBGrid1->columnWidth(0);
    if (eksik <= 0)
        return;
    DBGrid1->setColumnWidth(0, gerekli);
    // The note column gives up what the date column gained, but never more than half its width. At
    // 216 and 18 missing it becomes 198; at 120 missing it stops at 108 instead of 96, and the
    // columns together grow wider.
    DBGrid1->setColumnWidth(3, std::max(DBGrid1->columnWidth(3) - eksik, DBGrid1->columnWidth(3) / 2));
}

void CariEkstrePenceresi::goster(const QList<EkstreSatiri> &satirlar)
{
    // Row r of the grid must stay element r of this list, because seciliHareket() and the Excel
    // export rely on it. Replacing the list also ends the life of pointers that seciliHareket()
    // returned earlier.
    m_satirlar = satirlar;
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_satirlar.size()));
    for (int r = 0; r < m_satirlar.size(); ++r) {
        const EkstreSatiri &s = m_satirlar[r];
        const QStringList metinler{Texts::generalDateTime(s.DetayliTarih), s.HareketTipi, s.islemTipi, s.Aciklama,
                                   Texts::money(s.Alacak), Texts::money(s.Borc), Texts::money(s.GuncelBakiye)};
        for (int c = 0; c < 7; ++c) {
            auto *h = new QTableWidgetItem(metinler[c]);
            if (c == 1)
                h->setTextAlignment(Qt::AlignCenter);
            else if (c >= 4)
                h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, h);
        }
    }
    // Makes the first movement current, so that the menu's actions have a row to work on; with no
    // rows seciliHareket() returns null.
    if (!m_satirlar.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

const EkstreSatiri *CariEkstrePenceresi::seciliHareket() const
{
    const int r = DBGrid1->currentRow();
    // The pointer leads into m_satirlar and holds only until the next goster(). Callers check for
    // null and take what they need before anything can reload the list.
    return r >= 0 && r < m_satirlar.size() ? &m_satirlar[r] : nullptr;
}

bool CariEkstrePenceresi::araligiDenetle()
{
    // Set by the check to tell which end is at fault: true sends the focus to the end date, false
    // to the start date. The message has been shown by the time false is returned, so callers just
    // stop.
    bool sona = false;
    const QString hata = CariEkstre::tarihAraligiKontrol(tarih1->date(), tarih2->date(), QDate::currentDate(), &sona);
    if (hata.isEmpty())
        return true;
    Mesaj::uyari(hata, this);
    (sona ? tarih2 : tarih1)->setFocus();
    return false;
}

void CariEkstrePenceresi::BitBtn4Click()
{
    if (!araligiDenetle())
        return;
    Komut::calistir(this, [&] {
        // Whether the customer ever moved, not whether the last range held
        // anything: a wider range after an empty one still finds movements.
        if (!CariEkstre::hareketVar(m_b, m_musteriNo)) {
            Mesaj::bilgi(QStringLiteral("Şimdiye Kadar hiç tahsilat veya ödeme yapılmamış."), this);
            return;
        }
        const QList<EkstreSatiri> satirlar
            = CariEkstre::aralik(m_b, m_musteriNo, tarih1->date(), tarih2->date(), sira());
        const CariEkstre::Toplam t = CariEkstre::topla(satirlar);
        goster(satirlar);
        // Here the balance comes from the listed rows, unlike in yenile(), where it is the
        // account's own. The third total can therefore change when a range is applied. An empty
        // range clears the grid and still rewrites all three totals.
        toplamlariYaz(t.alinan, t.verilen, t.bakiye);
    });
}

// With no date chosen the whole account is printed, with both chosen the range, and with just one
// the user is asked for the other. The movements are read afresh, so the report follows the
// pickers and not what the grid happens to show.
void CariEkstrePenceresi::BitBtn1Click()
{
    if (m_tarih1Secildi && !m_tarih2Secildi) {
        Mesaj::uyari(QStringLiteral("Başlangıç Tarihi seçtikten sonra Bitiş Tarihi Boş Olamaz"), this);
        return;
    }
    if (m_tarih2Secildi && !m_tarih1Secildi) {
        Mesaj::uyari(QStringLiteral("Bitiş Tarihi seçtikten sonra Başlangıç Tarihi Boş Olamaz"), this);
        return;
    }
    const bool aralikla = m_tarih1Secildi && m_tarih2Secildi;
    if (aralikla && !araligiDenetle())
        return;
    RenderedReport rapor;
    if (!Komut::calistir(this, [&] {
            Money bakiye;
            const QList<EkstreSatiri> satirlar
                = aralikla ? CariEkstre::aralik(m_b, m_musteriNo, tarih1->date(), tarih2->date())
                           : CariEkstre::hareketler(m_b, m_musteriNo, CariEkstre::Sira::Kayit, &bakiye);
            // bakiye is filled only when the whole account is read. For a range it was never set,
            // so the balance is taken from the rows instead.
            rapor = CariEkstre::rapor(m_b, satirlar, aralikla ? CariEkstre::topla(satirlar).bakiye : bakiye);
        }))
        return;
    // Shown after the command has ended, and only if it succeeded; that is why rapor is declared
    // outside the lambda.
    ReportPreview::show(rapor, QString(), this);
}

void CariEkstrePenceresi::BitBtn3Click()
{
    if (m_satirlar.isEmpty()) {
        Mesaj::uyari(QStringLiteral("Lütfen Önce Veri Ekleyiniz."), this);
        return;
    }
    // Asked before anything is built, and an empty path ends the export without writing a file.
    const QString hedef = ExcelAktarimi::kayitYeriSor(this, QStringLiteral("Cari Hesap Ekstresi.xlsx"));
    if (hedef.isEmpty())
        return;
    Komut::calistir(this, [&] {
        ExcelYazici sayfa;
        // Exports what is on screen: the listed rows and the totals as their labels show them.
        // After "Tamam" this is the range, otherwise the whole account.
        CariEkstre::excelDoldur(sayfa, m_musteriAdi, m_satirlar, {Label6->text(), Label7->text(), Label9->text()});
        ExcelAktarimi::kaydetVeAc(sayfa, hedef, this);
    });
}

void CariEkstrePenceresi::BitBtn2Click()
{
    close();
}

void CariEkstrePenceresi::DBGrid1DblClick()
{
    D1Click();
}

// Opens the collection or payment behind the selected movement for editing. The kind is told from
// the movement's type text, so other types, such as a POS sale, end with a message.
void CariEkstrePenceresi::D1Click()
{
    const EkstreSatiri *h = seciliHareket();
    if (!h)
        return;
    using T = TahsilatOdemePenceresi;
    T::Tur tur;
    if (h->HareketTipi == QLatin1String("Tahsilat"))
        tur = T::Tur::Tahsilat;
    else if (h->HareketTipi == QStringLiteral("Ödeme"))
        tur = T::Tur::Odeme;
    else {
        Mesaj::bilgi(QStringLiteral("Hareket Tipi, Tahislat veya Ödeme olanlarda düzenleme yapılabilmektedir."), this);
        return;
    }
    // An entry window of the same kind and family is already open, so the request is dropped
    // without a message.
    if (T::acik(tur, m_aile))
        return;
    bool sayi = false;
    // For these movements SatisNo holds the number of the collection or payment record as text.
    // "125" gives 125, while an empty text, letters or 0 end in the warning below.
    const qint64 finansNo = h->SatisNo.toLongLong(&sayi);
    if (!sayi || finansNo <= 0) {
        Mesaj::uyari(QStringLiteral("Bu hareketin tahsilat/ödeme kaydı bulunamadı."), this);
        return;
    }
    // Owned by the FİNANS window, like a new entry; this statement stays usable.
    QWidget *finans = parentWidget() ? parentWidget() : this;
    T *p = nullptr;
    if (m_aile == Aile::Pano)
        p = tur == T::Tur::Tahsilat ? static_cast<T *>(new TFormTahsilat2(finans, m_b, m_musteriNo, 0, m_kullanici))
                                    : new TFormOdeme2(finans, m_b, m_musteriNo, 0, m_kullanici);
    else
        p = tur == T::Tur::Tahsilat ? static_cast<T *>(new TFormTahsilat3(finans, m_b, m_musteriNo, 0, m_kullanici))
                                    : new TFormOdeme3(finans, m_b, m_musteriNo, 0, m_kullanici);
    // The window is not visible yet, so if the record cannot be opened for editing it is deleted
    // directly and the user never sees an empty form.
    if (!p->duzenle(finansNo)) {
        delete p;
        return;
    }
    // Saving reloads this statement, deleting closes it. With this window as the receiver, both
    // connections vanish if the statement is closed before the edit window.
    connect(p, &T::kaydedildi, this, &CariEkstrePenceresi::yenile);
    connect(p, &T::silindi, this, &QWidget::close);
    p->show();
}

void CariEkstrePenceresi::G1Click()
{
    const EkstreSatiri *h = seciliHareket();
    if (!h)
        return;
    if (h->HareketTipi != QStringLiteral("POS Satış")) {
        Mesaj::bilgi(
            QStringLiteral("Geriye Dönük Fiş Sadece Hareket Tipi POS Satış olan Harekette görüntülenebilir. "), this);
        return;
    }
    // The receipt number leads the description ("7000001 nolu fişe ait
    // ürünler."); the movement also keeps it as its document number.
    const int nolu = h->Aciklama.indexOf(QLatin1String("nolu"));
    // In "7000001 nolu" the word starts at 8, so the first 8 characters, trimmed, give 7000001. If
    // the word is missing (-1) or comes first (0), there is no number before it and the document
    // number is used.
    QString metin = nolu > 0 ? h->Aciklama.left(nolu).trimmed() : h->SatisNo;
    bool sayi = false;
    const qint64 satisNo = metin.toLongLong(&sayi);
    RenderedReport rapor;
    if (!Komut::calistir(this, [&] {
            ReportData ust;
            ust.add(QStringLiteral("frxDBDatasetureticiler"), CariRaporVerisi::dukkan(m_b));
            // Text that is not a number is passed on as -1. The shop's data in ust goes along by
            // pointer, so ust has to live until this call returns.
            const ReportData veri = FisListesi(m_b, m_b).raporVerisi(sayi ? satisNo : -1, &ust);
            rapor = ReportEngine(veri).run(ReportTemplates::builtIn(FisListesi::YerlesikSablon));
        }))
        return;
    ReportPreview::show(rapor, Ayarlar::fisYazicisi(), this);
}

// Returns null if the customer number is not positive or the family's statement is already open,
// so callers must check. The window belongs to finans and deletes itself on closing, so a plain
// pointer to it must not be kept beyond that.
CariEkstrePenceresi *cariEkstreAc(QWidget *finans, Baglanti &baglanti, CariEkstrePenceresi::Aile aile,
                                  qint64 musteriNo, int ekranGenisligi, const CariDefteri::Kullanici &kullanici)
{
    if (musteriNo <= 0 || CariEkstrePenceresi::EkstreAcik(aile))
        return nullptr;
    CariEkstrePenceresi *p = nullptr;
    if (aile == CariEkstrePenceresi::Aile::Pano)
        p = new TFormCariHesapEkstresi2(finans, baglanti, musteriNo, ekranGenisligi, kullanici);
    else
        p = new TFormCariHesapEkstresi3(finans, baglanti, musteriNo, ekranGenisligi, kullanici);
    p->show();
    return p;
}
