/*
 * Runs a window that lists sales with the lines of the selected one, works out totals on demand
 * and previews them as a report. The two radio buttons decide the period; aralik turns them into
 * an optional date range that both the list and the statistics use. Filling the sales table
 * selects its first row, and that selection loads the lower table through satisSecildi. Figures
 * are calculated only by hesaplaClick, which leaves them in labels, and gunOzeti builds the report
 * from those label texts. A report therefore shows whatever was last calculated, even if the
 * period was changed afterwards.
 */
#include "backoffice/TformTumSatislar.h"

#include "backoffice/RaporVerileri.h"
#include "backoffice/TformUrunlereGoreS.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Izgara.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/TFormBekleyin.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

#include <algorithm>

namespace {

// Shown in every figure, counts included, until hesaplaClick writes results; a report previewed
// before that carries this text too.
const char *const IlkDeger = "0 00";

// Starts with no rows; the captions alone fix the number of columns, so the column loops elsewhere
// in the file must match them. The parent widget owns the table.
QTableWidget *satisTablosu(QWidget *ebeveyn, const char *ad, const QStringList &basliklar, const QRect &yer)
{
    auto *t = new QTableWidget(0, int(basliklar.size()), ebeveyn);
    t->setObjectName(QLatin1String(ad));
    t->setGeometry(yer);
    t->setHorizontalHeaderLabels(basliklar);
    Izgara::kur(t, {});
    return t;
}

// The table takes ownership of the new item and deletes the one it replaces. The row must exist
// already, which is why the callers set the row count before writing cells.
void hucreYaz(QTableWidget *t, int satir, int sutun, const QString &metin, bool sag = false)
{
    auto *h = new QTableWidgetItem(metin);
    if (sag)
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(satir, sutun, h);
}

} // namespace

// Checks in a fixed order and stops at the first failure, so one call gives at most one message,
// with the focus put on a field to correct. Today is accepted for both dates, and so is a range of
// a single day.
bool TformTumSatislar::tarihAraligiKontrol(QDateEdit *tarih1, QDateEdit *tarih2, QWidget *pencere)
{
    // Comparing with tomorrow makes today the last valid day: if today is 10 May, 10 May passes
    // and 11 May is refused.
    const QDate yarin = QDate::currentDate().addDays(1);
    if (tarih1->date() >= yarin) {
        Mesaj::bilgi(QStringLiteral("Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."), pencere);
        tarih1->setFocus();
        return false;
    }
    if (tarih2->date() >= yarin) {
        Mesaj::bilgi(QStringLiteral("Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ."), pencere);
        tarih2->setFocus();
        return false;
    }
    if (tarih1->date() > tarih2->date()) {
        Mesaj::bilgi(QStringLiteral("Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."), pencere);
        tarih2->setFocus();
        return false;
    }
    return true;
}

// Builds the controls at design size, then scales the whole window, then sets the column widths,
// and lists the sales last. The order matters: the widths are shares of the scaled tables, and
// listing needs both tables and the radio buttons to exist.
TformTumSatislar::TformTumSatislar(QWidget *acan, Baglanti &baglanti, const QString &kullaniciSatiri, int ekranGenisligi)
    : QWidget(acan, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
    , m_baglanti(baglanti)
    , m_kullaniciSatiri(kullaniciSatiri)
{
    setObjectName(QStringLiteral("formTumSatislar"));
    setWindowTitle(QStringLiteral("Stok Raporları"));
    // Closing destroys the window, so a pointer kept by the opener is no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(1120, 640);
    // A font of the window's own, so its captions, choices and date fields
    // grow with it instead of keeping the system's size on a large screen.
    setFont(Pencere::arial(13, false));

    auto *baslik = new QLabel(QStringLiteral("Tüm Satışlar"), this);
    baslik->setGeometry(12, 4, 400, 40);
    baslik->setFont(Pencere::arial(26));

    tumKayitlar = new QRadioButton(QStringLiteral("Tüm Kayıtlar"), this);
    tumKayitlar->setObjectName(QStringLiteral("tumKayitlar"));
    tumKayitlar->setGeometry(12, 50, 130, 24);
    tumKayitlar->setChecked(true);
    zamanAraligi = new QRadioButton(QStringLiteral("Zaman Aralığı"), this);
    zamanAraligi->setObjectName(QStringLiteral("zamanAraligi"));
    zamanAraligi->setGeometry(150, 50, 140, 24);
    auto *l1 = new QLabel(QStringLiteral("Başlangıç"), this);
    l1->setGeometry(300, 50, 80, 24);
    tarih1 = new QDateEdit(QDate::currentDate().addDays(-30), this);
    tarih1->setObjectName(QStringLiteral("tarih1"));
    tarih1->setGeometry(380, 48, 130, 28);
    auto *l2 = new QLabel(QStringLiteral("Bitiş"), this);
    l2->setGeometry(520, 50, 50, 24);
    tarih2 = new QDateEdit(QDate::currentDate(), this);
    tarih2->setObjectName(QStringLiteral("tarih2"));
    tarih2->setGeometry(570, 48, 130, 28);
    // The dates get their first values before dateChanged is connected, so setting them up starts
    // no query. Both fields begin disabled to match the checked "Tüm Kayıtlar" button.
    for (QDateEdit *t : {tarih1, tarih2}) {
        t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        t->setCalendarPopup(true);
        t->setEnabled(false);
        connect(t, &QDateEdit::dateChanged, this, &TformTumSatislar::zamanAraligiClick);
    }
    connect(tumKayitlar, &QRadioButton::clicked, this, &TformTumSatislar::tumKayitlarClick);
    connect(zamanAraligi, &QRadioButton::clicked, this, &TformTumSatislar::zamanAraligiClick);

    auto *satislarBasligi = new QLabel(QStringLiteral("Satışlar :"), this);
    satislarBasligi->setGeometry(12, 84, 200, 22);
    DBGrid1 = satisTablosu(this, "DBGrid1",
                           {QStringLiteral("Fiş No"), QStringLiteral("Cari No"), QStringLiteral("Satış Tarihi"),
                            QStringLiteral("Toplam Tutar"), QStringLiteral("Yapılan İndirim")},
                           {12, 108, 560, 280});
    auto *satirBasligi = new QLabel(QStringLiteral("Satışa Ait Stoklar :"), this);
    satirBasligi->setGeometry(12, 394, 200, 22);
    DBGrid2 = satisTablosu(this, "DBGrid2",
                           {QStringLiteral("Stok No"), QStringLiteral("Stok Adı"), QStringLiteral("Adet"),
                            QStringLiteral("Stok Satış Tutarı")},
                           {12, 418, 560, 210});
    // Follows the current cell, so moving with the keyboard loads the lines just as a click does.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TformTumSatislar::satisSecildi);

    auto *detay = new QGroupBox(QStringLiteral("Satış Detayı"), this);
    detay->setGeometry(585, 84, 523, 480);
    detay->setFont(Pencere::arial(13));
    // Each row ties an object name and a caption to the address of the member that will hold the
    // label, so one loop creates the labels and fills the members. The captions contain non-ASCII
    // letters and are read as UTF-8.
    struct Sekil
    {
        const char *ad;
        const char *baslik;
        QLabel **hedef;
    };
    const Sekil sekiller[] = {
        {"Label7", "Satış Sayısı : ", &Label7},          {"Label5", "Toplam Ciro : ", &Label5},
        {"Label8", "Toplam Satış Kârı : ", &Label8},     {"Label10", "Toplam İndirim : ", &Label10},
        {"Label12", "Masraf&Gider :", &Label12},          {"Label6", "Toplam Nakit Satış :", &Label6},
        {"Label11", "Toplam Kartlı Satış :", &Label11},  {"Label32", "Toplam Veresiye :", &Label32},
        {"Label35", "Yapılan Ödeme :", &Label35},
    };
    // Nine rows of 28 starting at 30 bring y to 282, and the gap below puts the cashier headings
    // at 288. The five cashier rows then run from 314 to 418 and end at 442, inside the box height
    // of 480.
    int y = 30;
    for (const Sekil &s : sekiller) {
        auto *b = new QLabel(QString::fromUtf8(s.baslik), detay);
        b->setGeometry(10, y, 240, 26);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *s.hedef = new QLabel(QString::fromLatin1(IlkDeger), detay);
        (*s.hedef)->setObjectName(QLatin1String(s.ad));
        (*s.hedef)->setGeometry(260, y, 250, 26);
        (*s.hedef)->setFont(Pencere::arial(15));
        y += 28;
    }
    y += 6;
    const QStringList basliklar{QStringLiteral("Kasiyer"), QStringLiteral("Satış Sayısı"), QStringLiteral("Satış Tutarı")};
    for (int c = 0; c < 3; ++c) {
        auto *b = new QLabel(basliklar[c], detay);
        b->setGeometry(10 + c * 170, y, 165, 24);
    }
    // The names of the count labels are not consecutive and need a table, while those of the
    // amount labels follow from the index: Label26 to Label30.
    const char *sayiAdlari[] = {"Label17", "Label22", "Label23", "Label24", "Label25"};
    for (int i = 0; i < 5; ++i) {
        y += 26;
        auto *k = new QLabel(QStringLiteral("Kasiyer %1").arg(i + 1), detay);
        k->setGeometry(10, y, 165, 24);
        kasiyerSayisi[i] = new QLabel(QString::fromLatin1(IlkDeger), detay);
        kasiyerSayisi[i]->setObjectName(QLatin1String(sayiAdlari[i]));
        kasiyerSayisi[i]->setGeometry(180, y, 165, 24);
        kasiyerTutari[i] = new QLabel(QString::fromLatin1(IlkDeger), detay);
        kasiyerTutari[i]->setObjectName(QStringLiteral("Label%1").arg(26 + i));
        kasiyerTutari[i]->setGeometry(350, y, 165, 24);
    }

    // Takes the slot as a member function pointer, so a wrong handler fails to compile instead of
    // failing at run time.
    auto dugme = [this](const char *ad, const QString &metin, const QRect &yer, void (TformTumSatislar::*slot)()) {
        auto *d = new QPushButton(metin, this);
        d->setObjectName(QLatin1String(ad));
        d->setGeometry(yer);
        d->setFont(Pencere::arial(13));
        connect(d, &QPushButton::clicked, this, slot);
        return d;
    };
    dugme("hesapla", QStringLiteral("İstatistikleri Hesapla"), {585, 572, 200, 56}, &TformTumSatislar::hesaplaClick);
    dugme("BitBtn2", QStringLiteral("Rapor"), {790, 572, 100, 56}, &TformTumSatislar::BitBtn2Click);
    dugme("BitBtn1", QStringLiteral("Ürüne Göre Detay"), {720, 40, 190, 40}, &TformTumSatislar::BitBtn1Click);
    dugme("BitBtn3", QStringLiteral("Gruplara Göre Detay"), {918, 40, 190, 40}, &TformTumSatislar::BitBtn3Click);
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("Kapat"));
    kapat->setGeometry(1008, 572, 100, 56);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    // A width of zero or less means the primary screen's own width; a positive one is used as
    // given, though the height limit below still comes from the real screen.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 0) {
        // By the screen's width, but never taller than the screen with the
        // window's caption bar: a wide 768-line screen would cut its keys.
        double olcek = ekranGenisligi / double(TasarimGenislik);
        // height() is still the 640 set by resize, so this must be worked out before scaling. On a
        // 768-line screen the factor stays below 768 / 640 = 1.2, because the caption bar and the
        // margins are taken off first.
        if (const QScreen *ekran = QGuiApplication::primaryScreen())
            olcek = std::min(olcek, (ekran->geometry().height() - BaslikCubugu - 2 * EkranPayi) / double(height()));
        Pencere::olcekle(this, olcek);
    }
    // Percentages of the table's current width. At the unscaled 560 the first column gets 560 *
    // 14.81 / 100 = 82.9, so 83 pixels. The shares add up to about 95, which leaves some room at
    // the right.
    const double yuzde1[] = {14.81, 15.2, 23.19, 21.24, 20.66};
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, Texts::roundHalfEven(DBGrid1->width() * yuzde1[i] / 100.0));
    const double yuzde2[] = {13.45, 48.73, 9.94, 23.39};
    for (int i = 0; i < 4; ++i)
        DBGrid2->setColumnWidth(i, Texts::roundHalfEven(DBGrid2->width() * yuzde2[i] / 100.0));
    IzgaraBasligi::sigdir(DBGrid1->horizontalHeader());
    IzgaraBasligi::sigdir(DBGrid2->horizontalHeader());

    Komut::calistir(this, [this] { satislariListele(); });
}

void TformTumSatislar::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // Centred with its caption bar: the window manager puts the frame, not
    // the window's contents, where the window is moved to.
    if (const QScreen *ekran = screen()) {
        const QRect e = ekran->geometry();
        // The lower bound of zero keeps the top edge on the screen when the window and its caption
        // are taller than it.
        move(e.x() + (e.width() - width()) / 2, e.y() + std::max(0, (e.height() - height() - BaslikCubugu) / 2));
    }
}

// No value means no date limit. Otherwise both dates belong to the range, and users of the last
// one must cover that whole day.
std::optional<SatisIstatistigi::Aralik> TformTumSatislar::aralik() const
{
    if (!zamanAraligi->isChecked())
        return std::nullopt;
    return SatisIstatistigi::Aralik{tarih1->date(), tarih2->date()};
}

// Reloads the sales for the chosen period and then the lines of the first one. It does not wrap
// itself in Komut::calistir; its callers do.
void TformTumSatislar::satislariListele()
{
    const auto a = aralik();
    Sorgu s(m_baglanti, QStringLiteral("SELECT SatisNo, MusteriNo, SatisTarihi, ToplamTutar, Kazanc FROM Satislar")
                            + (a ? QStringLiteral(" WHERE SatisTarihi >= ? AND SatisTarihi < ?") : QString())
                            + QStringLiteral(" ORDER BY SatisNom"));
    // Bound in the order of the question marks. The end is the day after the last date, compared
    // with "less than", so a sale at 23:59 on the last day still counts: 1 to 31 March becomes
    // from 1 March up to but not including 1 April.
    if (a)
        s.bind(a->ilk).bind(a->son.addDays(1));
    s.exec();
    // Cleared before the rows go, so a selection change raised while the table empties finds no
    // sale number and loads nothing.
    m_satisNolari.clear();
    DBGrid1->setRowCount(0);
    QList<QStringList> satirlar;
    while (s.next()) {
        // Kept in step with the table rows: the number at index i belongs to row i. Sorting or
        // removing rows in the table alone would break that link.
        m_satisNolari << s.integer(0);
        satirlar << QStringList{s.text(0), s.text(1), Texts::generalDateTime(s.dateTime(2)), s.money(3).toText(),
                                s.money(4).toText()};
    }
    DBGrid1->setRowCount(int(satirlar.size()));
    for (int i = 0; i < satirlar.size(); ++i)
        for (int c = 0; c < 5; ++c)
            hucreYaz(DBGrid1, i, c, satirlar[i][c], c >= 3);
    if (!satirlar.isEmpty())
        DBGrid1->selectRow(0);
    // Called directly as well, because an empty result selects no row and the lines of the earlier
    // sale must still be cleared.
    satisSecildi();
}

// Empties the lines first, so an invalid row leaves the table blank. The current row is looked up
// in m_satisNolari, and the size check covers moments when the table and that list differ during a
// reload.
void TformTumSatislar::satisSecildi()
{
    Komut::calistir(this, [this] {
        const int satir = DBGrid1->currentRow();
        DBGrid2->setRowCount(0);
        if (satir < 0 || satir >= m_satisNolari.size())
            return;
        Sorgu s(m_baglanti, QStringLiteral("SELECT UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari FROM SatilanUrunler "
                                           "WHERE SatisNo = ? ORDER BY UrunSatisNo"));
        s.bind(m_satisNolari[satir]).exec();
        while (s.next()) {
            const int i = DBGrid2->rowCount();
            DBGrid2->setRowCount(i + 1);
            hucreYaz(DBGrid2, i, 0, s.text(0));
            hucreYaz(DBGrid2, i, 1, s.text(1));
            // The quantity is read through the money type but written as a plain number, not in
            // the money format of the next column.
            hucreYaz(DBGrid2, i, 2, Texts::number(s.money(2).toDouble()), true);
            hucreYaz(DBGrid2, i, 3, s.money(3).toText(), true);
        }
    });
}

void TformTumSatislar::tumKayitlarClick()
{
    if (!tumKayitlar->isChecked())
        return;
    tarih1->setEnabled(false);
    tarih2->setEnabled(false);
    Komut::calistir(this, [this] { satislariListele(); });
}

// Serves both the radio button and the date fields. The check makes a date change count only while
// the range is chosen.
void TformTumSatislar::zamanAraligiClick()
{
    if (!zamanAraligi->isChecked())
        return;
    tarih1->setEnabled(true);
    tarih2->setEnabled(true);
    Komut::calistir(this, [this] { satislariListele(); });
}

void TformTumSatislar::hesaplaClick()
{
    Komut::calistir(this, [this] {
        if (!tarihAraligiKontrol(tarih1, tarih2, this))
            return;
        const auto a = aralik();
        // The work borrows the range by reference, and its result is needed before the labels can
        // be filled, so the labels change only after the calculation has finished.
        const SatisIstatistigi::Sonuc r =
            TFormBekleyin::bekle(this, [&] { return SatisIstatistigi(m_baglanti).hesapla(a); });
        Label7->setText(QString::number(r.satisSayisi));
        Label5->setText(r.ciro.toText());
        Label8->setText(r.kar.toText());
        Label10->setText(r.indirim.toText());
        Label12->setText(r.masraf.toText());
        Label6->setText(r.nakit.toText());
        Label11->setText(r.kart.toText());
        Label32->setText(r.veresiye.toText());
        Label35->setText(r.odeme.toText());
        for (int i = 0; i < 5; ++i) {
            kasiyerSayisi[i]->setText(QString::number(r.kasiyerSayisi[i]));
            kasiyerTutari[i]->setText(r.kasiyerTutari[i].toText());
        }
    });
}

// Takes the figures from the labels and queries only the shop's identity data, so the report
// matches the window. A valid `simdi` replaces the report's clock; otherwise the engine keeps its
// own.
RenderedReport TformTumSatislar::gunOzeti(const QDateTime &simdi) const
{
    auto ozet1 = std::make_shared<MemoryDataSource>(QStringList{"Alan1", "Alan2", "Alan3", "Alan4", "Alan5", "Alan6",
                                                                "Alan7", "Alan8", "Alan9", "Alan10"});
    // Values go in by position: five totals fill Alan1 to Alan5 and the five cashier amounts fill
    // Alan6 to Alan10. Reordering them would silently move figures to other fields of the
    // template.
    QVariantList s1{Label5->text(), Label7->text(), Label8->text(), Label10->text(), Label12->text()};
    for (QLabel *l : kasiyerTutari)
        s1 << l->text();
    ozet1->addRow(s1);
    auto ozet2 = std::make_shared<MemoryDataSource>(QStringList{"Alan1", "Alan2", "Alan3", "Alan4", "Alan5", "Alan6",
                                                                "Alan7", "Alan8", "Alan9", "Alan10"});
    // Same layout as the first row, with the user line as Alan5 and the cashier counts from Alan6
    // on.
    QVariantList s2{Label6->text(), Label11->text(), Label32->text(), Label35->text(), m_kullaniciSatiri};
    for (QLabel *l : kasiyerSayisi)
        s2 << l->text();
    ozet2->addRow(s2);
    ReportData data;
    data.add(QStringLiteral("frxDBDatasetGunOzeti"), ozet1);
    data.add(QStringLiteral("frxDBDatasetGunOzeti2"), ozet2);
    data.add(QStringLiteral("frxDBDatasetureticiler"), RaporVerileri::dukkanKimligi(m_baglanti));
    ReportEngine engine(data);
    if (simdi.isValid())
        engine.setNow(simdi);
    return engine.run(ReportTemplates::builtIn(QStringLiteral(":/reports/tumsatislarozeti.xml")));
}

void TformTumSatislar::BitBtn2Click()
{
    Komut::calistir(this, [this] { ReportPreview::show(gunOzeti(), QString(), this); });
}

// Hands over only the connection and the mode; the period chosen here is not passed on.
void TformTumSatislar::BitBtn1Click()
{
    Komut::calistir(this, [this] { (new TformUrunlereGoreS(this, m_baglanti, TformUrunlereGoreS::Mod::Istatistik))->show(); });
}

void TformTumSatislar::BitBtn3Click()
{
    Komut::calistir(this, [this] { (new TformGrupEkstresi(this, m_baglanti))->show(); });
}
