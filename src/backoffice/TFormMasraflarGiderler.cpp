/*
 * Records expenses, lists them, and sums them for today, for the last 30 days and for a chosen
 * range. Two ranges are kept apart: m_aralik is the one last chosen with the date fields and feeds
 * Label6, while m_liste is the one the grid is showing. Saving and deleting call toplamlariYenile
 * and then listele(m_liste), which brings the figures up to date and leaves the filter as it was.
 * A click on a total lists the records of that total's range. listele also keeps the rows in
 * m_satirlar, where seciliyiSil finds the key of the record to delete.
 */
#include "backoffice/TFormMasraflarGiderler.h"

#include "backoffice/TformTumSatislar.h"
#include "platform/text/Texts.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/EkranKlavyesi.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

// Builds everything at design coordinates, scales the window, sets the column widths and fonts
// from the result, and loads the data last, when the labels and the grid it fills exist.
TFormMasraflarGiderler::TFormMasraflarGiderler(QWidget *acan, Baglanti &baglanti, int ekranGenisligi)
    : QWidget(acan, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
    , m_defter(baglanti)
{
    setObjectName(QStringLiteral("FormMasraflarGiderler"));
    setWindowTitle(QStringLiteral("Masraflar & Giderler"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(1100, 640);

    auto *baslik = new QLabel(QStringLiteral("Masraflar ve Giderler"), this);
    baslik->setGeometry(12, 6, 600, 40);
    baslik->setFont(Pencere::arial(26));

    // In group box and button captions a single & marks a shortcut letter, so && is needed to show
    // one. Table headers and the window title have no shortcuts and take it single.
    auto *ekle = new QGroupBox(QStringLiteral("Masraf && Gider Ekle"), this);
    ekle->setGeometry(12, 52, 400, 250);
    ekle->setFont(Pencere::arial(13));
    // Adds a caption and its input field at height y. Positions are relative to the group box,
    // which is the parent of both.
    auto alan = [ekle](const char *ad, const QString &etiket, int y) {
        auto *l = new QLabel(etiket, ekle);
        l->setGeometry(10, y, 90, 30);
        l->setFont(Pencere::arial(13));
        auto *e = new QLineEdit(ekle);
        e->setObjectName(QLatin1String(ad));
        e->setGeometry(100, y, 285, 30);
        e->setFont(Pencere::arial(14, false));
        return e;
    };
    EdtGiderAdi = alan("EdtGiderAdi", QStringLiteral("Gider *"), 32);
    EdtGiderAciklamasi = alan("EdtGiderAciklamasi", QStringLiteral("Not "), 72);
    EdtGiderMiktari = alan("EdtGiderMiktari", QStringLiteral("Miktar *"), 112);
    // Lets eventFilter see Escape in this field. The filter on DBGrid1 further down does the same
    // for Ctrl+Delete.
    EdtGiderAdi->installEventFilter(this);
    auto *BitBtn1 = new QPushButton(ekle);
    BitBtn1->setText(QStringLiteral("Masraf && Gideri Kaydet"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(100, 156, 285, 40);
    auto *BitBtn2 = new QPushButton(QStringLiteral("Klavye"), ekle);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(100, 202, 285, 36);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMasraflarGiderler::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMasraflarGiderler::BitBtn2Click);

    auto *analiz = new QGroupBox(QStringLiteral("Analiz && Detay"), this);
    analiz->setGeometry(12, 310, 400, 320);
    analiz->setFont(Pencere::arial(13));
    // The parent is a parameter because the totals sit in different group boxes. The text is a
    // placeholder until toplamlariYenile writes the first sums. If the named font is not
    // installed, Qt falls back to another one.
    auto toplamEtiketi = [](QWidget *ebeveyn, const char *ad, const QRect &yer) {
        auto *l = new TiklanirEtiket(QStringLiteral("0, 00"), ebeveyn);
        l->setObjectName(QLatin1String(ad));
        l->setGeometry(yer);
        l->setAlignment(Qt::AlignCenter);
        QFont f(QStringLiteral("Digital Display"));
        f.setPixelSize(30);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #ff2e32;"));
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    auto *gunluk = new QGroupBox(QStringLiteral("Günlük Gider"), analiz);
    gunluk->setGeometry(10, 28, 185, 80);
    LabelGunluk = toplamEtiketi(gunluk, "LabelGunluk", {5, 25, 175, 48});
    auto *aylik = new QGroupBox(QStringLiteral("Aylık Gider"), analiz);
    aylik->setGeometry(205, 28, 185, 80);
    LabelAylik = toplamEtiketi(aylik, "LabelAylik", {5, 25, 175, 48});

    auto *l1 = new QLabel(QStringLiteral("Başlangıç"), analiz);
    l1->setGeometry(10, 118, 120, 24);
    // The two date fields start with the same span as otuzGun(), but count for nothing until
    // BtnZamanagoreClick takes them over into m_aralik.
    tarih1 = new QDateEdit(QDate::currentDate().addDays(-30), analiz);
    tarih1->setObjectName(QStringLiteral("tarih1"));
    tarih1->setGeometry(10, 142, 150, 30);
    auto *l2 = new QLabel(QStringLiteral("Bitiş"), analiz);
    l2->setGeometry(170, 118, 120, 24);
    tarih2 = new QDateEdit(QDate::currentDate(), analiz);
    tarih2->setObjectName(QStringLiteral("tarih2"));
    tarih2->setGeometry(170, 142, 150, 30);
    for (QDateEdit *t : {tarih1, tarih2}) {
        t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        t->setCalendarPopup(true);
    }
    auto *BtnZamanagore = new QPushButton(QStringLiteral("Zamana Göre\nBak"), analiz);
    BtnZamanagore->setObjectName(QStringLiteral("BtnZamanagore"));
    BtnZamanagore->setGeometry(10, 180, 150, 50);
    connect(BtnZamanagore, &QPushButton::clicked, this, &TFormMasraflarGiderler::BtnZamanagoreClick);
    Label7 = new QLabel(QStringLiteral("Zaman Aralığındaki"), analiz);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(170, 176, 220, 22);
    Label8 = new QLabel(QStringLiteral("Toplam Gideriniz"), analiz);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setGeometry(170, 198, 220, 22);
    Label6 = toplamEtiketi(analiz, "Label6", {10, 240, 380, 60});
    // The range total and its two captions stay hidden until BtnZamanagoreClick has a range to
    // sum.
    Label6->hide();
    Label7->hide();
    Label8->hide();
    connect(LabelGunluk, &TiklanirEtiket::tiklandi, this, &TFormMasraflarGiderler::LabelGunlukClick);
    connect(LabelAylik, &TiklanirEtiket::tiklandi, this, &TFormMasraflarGiderler::LabelAylikClick);
    connect(Label6, &TiklanirEtiket::tiklandi, this, &TFormMasraflarGiderler::Label6Click);

    auto *Label5 = new QLabel(QStringLiteral("*Giderleri Filtrelemek  için Gider Kutucuklarda ki Sayılara Tıklayın."), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(420, 30, 668, 22);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(420, 58, 668, 520);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Gider Adı & Masrafın Ne Olduğu"),
                                        QStringLiteral("Gider Açıklaması & Not"), QStringLiteral("Miktar"),
                                        QStringLiteral("Tarih")});
    // Selection is by whole row and one at a time, so a delete concerns exactly one record.
    // Editing is off because a changed cell would not be written back to m_defter.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    auto *Button2 = new QPushButton(QStringLiteral("Kapat"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(938, 588, 150, 42);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);

    // Zero or less means the primary screen's width. The scaling has to come before the column
    // widths, which are shares of the grid's final width.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / double(TasarimGenislik));
    // Percentages of the grid's width, 96.32 in all. Unscaled, the 668 pixel grid gives 37, 217,
    // 214, 83 and 92, which leaves 25 pixels free.
    const double yuzde[] = {5.58, 32.45, 32.01, 12.48, 13.8};
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, Texts::roundHalfEven(DBGrid1->width() * yuzde[i] / 100.0));
    // The point sizes follow the screen: 1024 gives 9 for the header and 8 for the cells, 1920
    // gives 17 and 15. The lower limit of 1 is there because a very small width would round to 0,
    // which Qt does not accept as a point size.
    if (ekranGenisligi > 0) {
        QFont baslikYazisi = DBGrid1->horizontalHeader()->font();
        baslikYazisi.setPointSize(std::max(1, Texts::roundHalfEven(ekranGenisligi * 9 / 1000.0)));
        DBGrid1->horizontalHeader()->setFont(baslikYazisi);
        QFont hucreYazisi = DBGrid1->font();
        hucreYazisi.setPointSize(std::max(1, Texts::roundHalfEven(ekranGenisligi * 8 / 1000.0)));
        DBGrid1->setFont(hucreYazisi);
    }
    IzgaraBasligi::sigdir(DBGrid1->horizontalHeader());

    // The list starts without a range, while the two totals always cover their own spans and do
    // not depend on what is listed.
    Komut::calistir(this, [this] {
        toplamlariYenile();
        listele(std::nullopt);
    });
}

// Centres the window only when it is shown, because the constructor has settled its size by then.
// The screen's geometry is in desktop coordinates, so this also holds on a second screen.
void TFormMasraflarGiderler::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

// A single day is a range with the same date at both ends. The clock is read at each call, so a
// window left open past midnight uses the new day from the next click or refresh on.
MasrafDefteri::Aralik TFormMasraflarGiderler::bugun() const
{
    const QDate b = QDate::currentDate();
    return {b, b};
}

// With both ends this spans 31 days and does not follow the calendar month: on 31 March 2026 it
// starts on 1 March, on 10 March it starts on 8 February.
MasrafDefteri::Aralik TFormMasraflarGiderler::otuzGun() const
{
    // Today and the 30 days before it.
    const QDate b = QDate::currentDate();
    return {b.addDays(-30), b};
}

void TFormMasraflarGiderler::toplamlariYenile()
{
    LabelGunluk->setText(m_defter.toplam(bugun()).toText());
    LabelAylik->setText(m_defter.toplam(otuzGun()).toText());
    // Without a chosen range Label6 is hidden and has nothing to sum. Once there is one, it must
    // follow every save and delete like the other two.
    if (m_aralik)
        Label6->setText(m_defter.toplam(*m_aralik).toText());
}

// Remembers the range so that a later refresh can repeat the same list. Grid row i is
// m_satirlar[i], and seciliyiSil relies on that, so the two must be replaced together as they are
// here.
void TFormMasraflarGiderler::listele(std::optional<MasrafDefteri::Aralik> aralik)
{
    m_liste = aralik;
    m_satirlar = m_defter.satirlar(aralik);
    DBGrid1->setRowCount(int(m_satirlar.size()));
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const MasrafDefteri::Satir &s = m_satirlar[i];
        const QStringList hucreler{QString::number(s.kimlik), s.giderAdi, s.aciklama, s.miktar.toText(),
                                   Texts::date(s.tarih)};
        for (int c = 0; c < hucreler.size(); ++c) {
            auto *h = new QTableWidgetItem(hucreler[c]);
            // The number and the amount are right-aligned, the texts and the date keep the
            // default.
            if (c == 0 || c == 3)
                h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, h);
        }
    }
}

// The order of the tests decides which message appears when several things are wrong: blank
// amount, blank name, then unreadable amount. A field holding only spaces counts as blank. The
// note is not tested, since it may be left out.
void TFormMasraflarGiderler::BitBtn1Click()
{
    Komut::calistir(this, [this] {
        if (EdtGiderMiktari->text().trimmed().isEmpty()) {
            Mesaj::bilgi(QStringLiteral("Lütfen Miktarı Boş Bırakmayınız."), this);
            EdtGiderMiktari->setFocus();
            EdtGiderMiktari->selectAll();
            return;
        }
        if (EdtGiderAdi->text().trimmed().isEmpty()) {
            Mesaj::bilgi(QStringLiteral("Lütfen Giderin Ne Olduğunu Yazınız."), this);
            EdtGiderAdi->setFocus();
            return;
        }
        const std::optional<Money> miktar = MasrafDefteri::miktarOku(EdtGiderMiktari->text());
        if (!miktar) {
            Mesaj::uyari(QStringLiteral("Miktar geçerli bir tutar değil (örnek: 125,50). Lütfen düzeltip tekrar deneyiniz."), this);
            EdtGiderMiktari->setFocus();
            EdtGiderMiktari->selectAll();
            return;
        }
        // The expense is dated today, whatever the date fields of the analysis show. The inputs
        // are cleared after this call, so an exception from ekle would leave them as typed.
        m_defter.ekle(EdtGiderAdi->text(), EdtGiderAciklamasi->text(), *miktar, QDate::currentDate());
        Mesaj::bilgi(QStringLiteral("Yeni Masraf & Gider Kaydedildi."), this);
        EdtGiderAdi->clear();
        EdtGiderAciklamasi->clear();
        EdtGiderMiktari->clear();
        toplamlariYenile();
        // Lists the range shown before and does not switch to today. If that range ended earlier,
        // the daily total rises although the new record is not in the list.
        listele(m_liste);
    });
}

void TFormMasraflarGiderler::BitBtn2Click()
{
    EkranKlavyesi::ac(this);
}

void TFormMasraflarGiderler::LabelGunlukClick()
{
    Komut::calistir(this, [this] { listele(bugun()); });
}

void TFormMasraflarGiderler::LabelAylikClick()
{
    Komut::calistir(this, [this] { listele(otuzGun()); });
}

// Uses the range stored at the last press of BtnZamanagore, not the present contents of the date
// fields, so the list matches the sum shown in the label. The 30 days stand in only while no range
// has been stored.
void TFormMasraflarGiderler::Label6Click()
{
    Komut::calistir(this, [this] { listele(m_aralik ? m_aralik : otuzGun()); });
}

void TFormMasraflarGiderler::BtnZamanagoreClick()
{
    Komut::calistir(this, [this] {
        // If the check fails, the method leaves at once, and the stored range, the list and the
        // total all keep their earlier state.
        if (!TformTumSatislar::tarihAraligiKontrol(tarih1, tarih2, this))
            return;
        // Stored before anything is shown, because later refreshes in toplamlariYenile and clicks
        // on Label6 read the range from here.
        m_aralik = MasrafDefteri::Aralik{tarih1->date(), tarih2->date()};
        listele(m_aralik);
        Label6->setText(m_defter.toplam(*m_aralik).toText());
        Label6->show();
        Label7->show();
        Label8->show();
    });
}

// Does nothing without a current row, when currentRow() is -1. The record is deleted by its kimlik
// and not by its row number, and the totals and the list are then read again under the same
// filter.
void TFormMasraflarGiderler::seciliyiSil()
{
    Komut::calistir(this, [this] {
        const int satir = DBGrid1->currentRow();
        if (satir < 0 || satir >= m_satirlar.size())
            return;
        if (!Mesaj::soru(QStringLiteral("Kayıt silinsin mi?"), this))
            return;
        m_defter.sil(m_satirlar[satir].kimlik);
        toplamlariYenile();
        listele(m_liste);
    });
}

bool TFormMasraflarGiderler::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress) {
        // The cast is valid because the event type has just been tested as KeyPress.
        auto *tus = static_cast<QKeyEvent *>(olay);
        if (nesne == EdtGiderAdi && tus->key() == Qt::Key_Escape) {
            // Closing leads to deletion because of WA_DeleteOnClose, but Qt defers that to the
            // event loop, so the object still exists when this returns. Returning true keeps the
            // key from being handled further by the field.
            close();
            return true;
        }
        // Delete alone is left to the grid. The modifier is tested as a bit, so Ctrl+Shift+Delete
        // passes as well.
        if (nesne == DBGrid1 && tus->key() == Qt::Key_Delete && (tus->modifiers() & Qt::ControlModifier)) {
            seciliyiSil();
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}
