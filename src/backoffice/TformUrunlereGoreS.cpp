/*
 * Fills two drill-down windows, one for a single product and one for a product group, with figures
 * SatisDetayi reads from the store. In the product window a barcode or a pick from the list ends
 * in urunuGoster, which keeps the product's number in a hidden label; "Göster" reads that number
 * back, fetches the product again and fills the table and result labels for the chosen period. The
 * group window goes from its combo box and period straight to one SatisDetayi call. Changing the
 * period, or the group, blanks the result labels until "Göster" is pressed again. Both windows
 * delete themselves on close, and their handlers that reach the store run inside Komut::calistir.
 */
#include "backoffice/TformUrunlereGoreS.h"

#include "platform/store/Sorgu.h"
#include "backoffice/DetayKontrolleri.h"
#include "backoffice/TformTumSatislar.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/TFormBekleyin.h"
#include "platform/ui/Ses.h"
#include "products/TFormURUN_LISTESI.h"
#include "sales/EkranKlavyesi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

using DetayKontrolleri::sonucEtiketi;


namespace {

const char *urunlereGoreAdi(TformUrunlereGoreS::Mod mod)
{
    // There is no default label, so a compiler that checks enum switches can point out a new Mod.
    // Until it gets its own case, a new Mod would take the KasaOzeti name below.
    switch (mod) {
    case TformUrunlereGoreS::Mod::Istatistik:
        return "formUrunlereGoreS";
    case TformUrunlereGoreS::Mod::UrunKarti:
        return "formUrunlereGoreS2";
    case TformUrunlereGoreS::Mod::KasaOzeti:
        break;
    }
    return "formUrunlereGoreS3";
}

// The product list's mode tells the list which drill-down it serves.
TFormURUN_LISTESI::Mod urunListesiModu(TformUrunlereGoreS::Mod mod)
{
    // Follows the same pattern as urunlereGoreAdi: KasaOzeti leaves the switch and takes the last
    // return, so the two functions must be extended together when a Mod is added.
    switch (mod) {
    case TformUrunlereGoreS::Mod::Istatistik:
        return TFormURUN_LISTESI::Mod::STOKDETAY;
    case TformUrunlereGoreS::Mod::UrunKarti:
        return TFormURUN_LISTESI::Mod::STOKDETAY1;
    case TformUrunlereGoreS::Mod::KasaOzeti:
        break;
    }
    return TFormURUN_LISTESI::Mod::STOKDETAY2;
}

// A quantity kept in a money column, with every decimal it has: 0,755 kg
// sold must not read as 0,76, nor the stock left as 99,25 beside 99,245.
// The stock beside the product is a plain number ("21,5"); the movement
// figures print as amounts do ("21,50", "1,00"), a weighed one whole.
QString miktarMetni(const Money &kayitli)
{
    return Quantity::fromStored(kayitli).toText();
}

QString hareketMiktari(const Money &kayitli)
{
    return Quantity::fromStored(kayitli).toText(2, Quantity::Thousands::Grouped);
}

} // namespace

// Builds the window for one mode. One of sg and DBGrid1 is created and the other stays null;
// Label5, Label17 and Label19 stay null in Istatistik. Code that runs in more than one mode has to
// test these pointers first.
TformUrunlereGoreS::TformUrunlereGoreS(QWidget *acan, Baglanti &baglanti, Mod mod)
    : QWidget(acan, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
    , m_baglanti(baglanti)
    , m_mod(mod)
{
    // hareketler() reads m_mod, which the initializer list has already set.
    const bool istatistik = !hareketler();
    setObjectName(QLatin1String(urunlereGoreAdi(mod)));
    setWindowTitle(istatistik ? QStringLiteral("Ürünlere Göre Satışlar") : QStringLiteral("ÜRÜN/STOK HAREKET"));
    // The window has to be created with new, and a pointer to it dangles once it has closed. This
    // is why sBitBtn1Click holds a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The opener stays blocked until this window closes.
    setWindowModality(Qt::WindowModal);
    resize(istatistik ? 690 : 830, 560);

    // The left column: barcode, product, period and keys.
    const int sol = istatistik ? 360 : 418;
    auto *barkod = new QLabel(QStringLiteral("BARKOD"), this);
    barkod->setGeometry(12, 8, 200, 22);
    seriNumarasi = new QLineEdit(this);
    seriNumarasi->setObjectName(QStringLiteral("seriNumarasi"));
    // The field and the list key share the width sol with a gap of 8: with sol 360 the field runs
    // from 12 to 254 and the key starts at 262.
    seriNumarasi->setGeometry(12, 30, sol - 118, 40);
    seriNumarasi->setFont(Pencere::arial(22));
    seriNumarasi->setStyleSheet(QStringLiteral("background: #008cfd;"));
    // The filter catches Enter before the line edit handles it; see eventFilter.
    seriNumarasi->installEventFilter(this);
    auto *listeDugmesi = new QPushButton(QStringLiteral("STOK\r\nLİSTESİ"), this);
    listeDugmesi->setObjectName(QStringLiteral("sBitBtn1"));
    listeDugmesi->setGeometry(12 + sol - 110, 30, 110, 40);
    connect(listeDugmesi, &QPushButton::clicked, this, &TformUrunlereGoreS::sBitBtn1Click);

    auto *bilgi = new QGroupBox(istatistik ? QStringLiteral("Stok Bilgileri") : QStringLiteral("STOK BİLGİLERİ"), this);
    bilgi->setGeometry(12, 78, sol, 200);
    // The addresses are passed so that the helper can set the seven label pointers. urunuGoster
    // writes to them without a null test, so this call must stay in the constructor.
    DetayKontrolleri::stokBilgileri(bilgi, SatisDetayi(m_baglanti).ozelKodBasliklari(), sol - 128,
                                    {&sLabel9, &sLabel10, &sLabel11, &sLabel12, &sLabel13, &sLabel14, &sLabel15});
    // Holds the chosen product's number as text. It is empty until a product has been found, and
    // BtnGosterSClick takes that as "nothing chosen".
    urunnogizli = new QLabel(this);
    urunnogizli->setObjectName(QStringLiteral("urunnogizli"));
    urunnogizli->hide();

    // The radio buttons and date pickers are null until this call sets them, so the connections
    // must follow it.
    DetayKontrolleri::donem(this, tumKayitlar, zamanAraligi, tarih1, tarih2, 12, 290);
    connect(tumKayitlar, &QRadioButton::clicked, this, &TformUrunlereGoreS::tumKayitlarClick);
    connect(zamanAraligi, &QRadioButton::clicked, this, &TformUrunlereGoreS::zamanAraligiClick);
    // The statistics' window keeps its keys narrow: its results stand beside them.
    const int tuslar = istatistik ? 268 : sol;
    // Two equal keys with a gap of 8: 268 gives 130 each, the left one from 12 to 142 and the
    // right one from 150. With 418 they are 205 wide and the right one starts at 225.
    const int tusGenisligi = (tuslar - 8) / 2;
    auto *goster = new QPushButton(istatistik ? QStringLiteral("Göster") : QStringLiteral("GÖSTER"), this);
    goster->setObjectName(QStringLiteral("BtnGosterS"));
    goster->setGeometry(12, 372, tusGenisligi, 44);
    connect(goster, &QPushButton::clicked, this, &TformUrunlereGoreS::BtnGosterSClick);
    auto *klavye = new QPushButton(istatistik ? QStringLiteral("Klavye") : QStringLiteral("KLAVYE"), this);
    klavye->setObjectName(QStringLiteral("BitBtn1"));
    klavye->setGeometry(12 + tuslar - tusGenisligi, 372, tusGenisligi, 44);
    connect(klavye, &QPushButton::clicked, this, &TformUrunlereGoreS::BitBtn1Click);
    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setGeometry(12, 426, tuslar, 18);
    pBar->setValue(0);
    auto *kapat = new QPushButton(istatistik ? QStringLiteral("Kapat") : QStringLiteral("KAPAT"), this);
    kapat->setObjectName(QStringLiteral("Button3"));
    kapat->setGeometry(12, 500, tuslar, 44);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    // The right column: the list and the results.
    if (istatistik) {
        auto *detay = new QGroupBox(QStringLiteral("Ürüne Göre Satış Detayı"), this);
        detay->setGeometry(385, 8, 290, 250);
        sg = new QTableWidget(0, 2, detay);
        sg->setObjectName(QStringLiteral("sg"));
        sg->setGeometry(8, 24, 274, 218);
        sg->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Birim Adedi")});
        sg->setColumnWidth(0, 129);
        sg->setColumnWidth(1, 114);
    } else {
        auto *hareket = new QGroupBox(QStringLiteral("STOK HAREKET"), this);
        hareket->setGeometry(445, 8, 373, 262);
        DBGrid1 = new QTableWidget(0, 4, hareket);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setGeometry(8, 24, 357, 230);
        DBGrid1->setHorizontalHeaderLabels(
            {QStringLiteral("Tarih"), QStringLiteral("Giriş"), QStringLiteral("Çıkış"), QStringLiteral("Bakiye")});
        const int genislikler[] = {81, 63, 65, 59};
        for (int c = 0; c < 4; ++c)
            DBGrid1->setColumnWidth(c, genislikler[c]);
        // The fixed widths add up to 268 in a table 357 wide; the last column takes up the rest.
        DBGrid1->horizontalHeader()->setStretchLastSection(true);
    }
    // From here on the settings apply to whichever table this mode created.
    QTableWidget *liste = istatistik ? sg : DBGrid1;
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->verticalHeader()->hide();

    const int x = istatistik ? 300 : 440;
    const int y = 280;
    const int adim = istatistik ? 30 : 28;
    // The six shared results run from 280 in steps of 30, down to 430, or in steps of 28, down to
    // 420. The three movement results go on at 456, 484 and 512, the same step of 28 after a
    // slightly wider gap.
    Label6 = sonucEtiketi(this, "Label6", QStringLiteral("Adet başı kar oranı :"), x, y);
    Label4 = sonucEtiketi(this, "Label4", QStringLiteral("Satış Fiyatı :"), x, y + adim);
    Label3 = sonucEtiketi(this, "Label3", QStringLiteral("Alış Fiyatı :"), x, y + 2 * adim);
    Label1 = sonucEtiketi(this, "Label1", QStringLiteral("Toplam Satış Adedi :"), x, y + 3 * adim);
    Label2 = sonucEtiketi(this, "Label2", QStringLiteral("Toplam Ciro :"), x, y + 4 * adim);
    Label7 = sonucEtiketi(this, "Label7", QStringLiteral("Toplam Kar :"), x, y + 5 * adim);
    if (!istatistik) {
        Label5 = sonucEtiketi(this, "Label5", QStringLiteral("Toplam Giriş Miktarı :"), x, 456);
        Label17 = sonucEtiketi(this, "Label17", QStringLiteral("Toplam Çıkış Miktarı :"), x, 484);
        Label19 = sonucEtiketi(this, "Label19", QStringLiteral("(Sonuç) Kalan Miktar :"), x, 512);
    }
    DetayKontrolleri::ekranaYerlestir(this);
}

bool TformUrunlereGoreS::eventFilter(QObject *nesne, QEvent *olay)
{
    // Return and the keypad's Enter are handled here and consumed by returning true, so neither
    // the line edit nor the window sees them. Other keys go on to the field, so typing works as
    // usual.
    if (nesne == seriNumarasi && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            seriNumarasiKeyDown(tus);
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

void TformUrunlereGoreS::keyPressEvent(QKeyEvent *olay)
{
    // Only the statistics' drill-down closes on Esc; the movement window
    // stays until "KAPAT".
    if (!hareketler() && olay->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // QWidget's own handler closes popups on Esc, and this is a tool window, so in the movement
    // modes the key leaves it open.
    QWidget::keyPressEvent(olay);
}

// The one place where a product becomes the chosen one, used for barcode and list alike. The
// hidden number, the visible labels and m_stok are set together and must stay in step, because
// "Göster" relies on the number and the movement results on m_stok.
void TformUrunlereGoreS::urunuGoster(const SatisDetayi::Urun &urun)
{
    urunnogizli->setText(QString::number(urun.urunNo));
    sLabel9->setText(urun.urunAdi);
    // A product without a stock figure shows an empty label, which is different from a stock of 0.
    sLabel10->setText(urun.stok ? miktarMetni(*urun.stok) : QString());
    sLabel11->setText(urun.ikinciFiyat.toText());
    sLabel12->setText(urun.marka);
    sLabel13->setText(urun.renk);
    sLabel14->setText(urun.beden);
    sLabel15->setText(urun.model);
    // Kept as a value because the label holds formatted text: hareketleriGoster prints the same
    // stock as an amount, "21,50" where the label says "21,5".
    m_stok = urun.stok;
}

void TformUrunlereGoreS::seriNumarasiKeyDown(int tus)
{
    // The key is tested here as well as in eventFilter because this is a public slot that
    // urunHareketleriniAc also calls directly.
    if ((tus != Qt::Key_Return && tus != Qt::Key_Enter) || seriNumarasi->text().isEmpty())
        return;
    Komut::calistir(this, [this] {
        const auto urun = SatisDetayi(m_baglanti).barkodlaBul(seriNumarasi->text());
        // Cleared after the lookup has read it and before the result is known, so the next barcode
        // starts in an empty field whether or not this one was found.
        seriNumarasi->clear();
        if (urun) {
            // The statistics' window confirms a found barcode with a tone.
            if (!hareketler())
                Ses::bip(700, 200);
            urunuGoster(*urun);
            return;
        }
        // Not found: urunuGoster is not called, so a product chosen earlier stays chosen.
        Ses::bip(472, 571);
        Mesaj::bilgi(QStringLiteral("Bu Ürün Kayıtlı Değil."), this);
        seriNumarasi->setFocus();
    });
}

void TformUrunlereGoreS::sBitBtn1Click()
{
    Komut::calistir(this, [this] {
        // The callback may run after this window has been closed and deleted. The QPointer is null
        // by then, so the callback captures ben and not this.
        QPointer<TformUrunlereGoreS> ben(this);
        TFormURUN_LISTESI::ac(this, m_baglanti, urunListesiModu(m_mod), [ben](const UrunListesiSatiri &satir) {
            if (!ben)
                return;
            // The list's row may be older than the store: the product is read afresh.
            if (const auto urun = SatisDetayi(ben->m_baglanti).numarayla(satir.UrunNo))
                ben->urunuGoster(*urun);
        });
    });
}

void TformUrunlereGoreS::BitBtn1Click()
{
    EkranKlavyesi::ac(this);
}

void TformUrunlereGoreS::UrunDetayTemizle()
{
    // Label5, Label17 and Label19 are null in Istatistik, hence the test. The chosen product is
    // left alone, so "Göster" can be pressed again for another period without a new barcode.
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label6, Label7, Label5, Label17, Label19})
        if (l)
            l->setText(QStringLiteral(" "));
    if (sg)
        sg->setRowCount(0);
}

void TformUrunlereGoreS::tumKayitlarClick()
{
    if (!tumKayitlar->isChecked())
        return;
    tarih1->setEnabled(false);
    tarih2->setEnabled(false);
    // The results belonged to the previous period, so they are blanked here; new ones are read
    // when "Göster" is pressed.
    UrunDetayTemizle();
}

void TformUrunlereGoreS::zamanAraligiClick()
{
    if (!zamanAraligi->isChecked())
        return;
    tarih1->setEnabled(true);
    tarih2->setEnabled(true);
    UrunDetayTemizle();
}

void TformUrunlereGoreS::BtnGosterSClick()
{
    Komut::calistir(this, [this] {
        // The dates are checked only when a range is chosen; with all records the disabled pickers
        // may hold anything. tarihAraligiKontrol gives the message itself, so a refusal just
        // returns.
        if (zamanAraligi->isChecked() && !TformTumSatislar::tarihAraligiKontrol(tarih1, tarih2, this))
            return;
        if (urunnogizli->text().isEmpty())
            return;
        const qint64 urunNo = urunnogizli->text().toLongLong();
        // Read again so that the prices are those stored now, not those from when the product was
        // chosen. If the product is no longer found, the window stays as it is.
        const auto urun = SatisDetayi(m_baglanti).numarayla(urunNo);
        if (!urun)
            return;
        if (hareketler())
            hareketleriGoster(urunNo, *urun);
        else
            gunlukSatislariGoster(urunNo, *urun);
    });
}

// Fills the table with one row per day and derives the totals. The same aralik goes to both store
// calls, so the quantity and the turnover cover the same period.
void TformUrunlereGoreS::gunlukSatislariGoster(qint64 urunNo, const SatisDetayi::Urun &urun)
{
    const Money alis = urun.alisFiyati;
    const Money satis = urun.satisFiyati;
    const SatisDetayi detay(m_baglanti);
    const auto aralik = DetayKontrolleri::aralik(zamanAraligi, tarih1, tarih2);
    const auto gunler = detay.gunlukAdetler(urunNo, aralik);
    // The row count is set before the cells because setItem needs an existing row. The table owns
    // its items and deletes those it replaces or drops.
    sg->setRowCount(int(gunler.size()));
    // The quantities arrive as Money, so they are added up as Money and turned into a double just
    // for display.
    Money toplam;
    for (int i = 0; i < gunler.size(); ++i) {
        sg->setItem(i, 0, new QTableWidgetItem(Texts::date(gunler[i].tarih)));
        sg->setItem(i, 1, new QTableWidgetItem(Texts::number(gunler[i].adet.toDouble())));
        toplam += gunler[i].adet;
    }
    const double adet = toplam.toDouble();
    // The turnover is what the lines were charged, discounts included.
    const Money ciro = detay.hareketOzeti(urunNo, aralik).ciro;
    Label1->setText(Texts::number(adet));
    Label2->setText(ciro.toText());
    Label3->setText(alis.toText());
    Label4->setText(satis.toText());
    // The margin counts only where the period had a sale.
    Label6->setText(gunler.isEmpty() ? QStringLiteral("0") : SatisDetayi::karOraniMetni(alis, satis));
    // Profit is the turnover less the quantity at today's purchase price: 2 and 3 sold for 70,00
    // in all, bought at 10,00, give 70,00 - 5 x 10,00 = 20,00. fromStored turns the Money sum into
    // a Quantity before the multiplication.
    Label7->setText((ciro - alis.times(Quantity::fromStored(toplam))).toText());
}

// Takes the totals from hareketOzeti and the table rows from stokHareketleri, both for the same
// period. Needs DBGrid1 and the three extra labels, so it must not be called in Istatistik.
void TformUrunlereGoreS::hareketleriGoster(qint64 urunNo, const SatisDetayi::Urun &urun)
{
    SatisDetayi detay(m_baglanti);
    const auto aralik = DetayKontrolleri::aralik(zamanAraligi, tarih1, tarih2);
    const SatisDetayi::HareketOzeti ozet = detay.hareketOzeti(urunNo, aralik);
    const QList<SatisDetayi::StokHareketi> hareketler = detay.stokHareketleri(urunNo, aralik);
    DBGrid1->setRowCount(int(hareketler.size()));
    for (int i = 0; i < hareketler.size(); ++i) {
        const SatisDetayi::StokHareketi &h = hareketler.at(i);
        const QString hucreler[] = {Texts::date(h.tarih), hareketMiktari(h.giris), hareketMiktari(h.cikis),
                                    hareketMiktari(h.bakiye)};
        for (int c = 0; c < 4; ++c) {
            auto *oge = new QTableWidgetItem(hucreler[c]);
            // Column 0 is the date and keeps the default alignment; the three quantities are set
            // to the right so that their digits line up.
            if (c > 0)
                oge->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, oge);
        }
    }
    // An empty list has no last row to select; with five movements row 4 is selected and scrolled
    // into view.
    if (!hareketler.isEmpty()) {
        DBGrid1->selectRow(int(hareketler.size()) - 1);
        DBGrid1->scrollToBottom();
    }
    Label1->setText(hareketMiktari(ozet.satilanAdet));
    Label2->setText(ozet.ciro.toText());
    Label3->setText(urun.alisFiyati.toText());
    Label4->setText(urun.satisFiyati.toText());
    // Comes from the two prices alone, so it is shown here even when the period had no sale, where
    // gunlukSatislariGoster shows "0".
    Label6->setText(SatisDetayi::karOraniMetni(urun.alisFiyati, urun.satisFiyati));
    Label7->setText((ozet.ciro - urun.alisFiyati.times(Quantity::fromStored(ozet.satilanAdet))).toText());
    Label5->setText(hareketMiktari(ozet.giris));
    Label17->setText(hareketMiktari(ozet.cikis));
    // This figure does not depend on the period: it is the stock read when the product was chosen,
    // not the balance of the last row listed. Without a stock figure the label stays blank.
    Label19->setText(m_stok ? hareketMiktari(*m_stok) : QStringLiteral(" "));
}

// The returned window deletes itself on close, so the caller must not delete it or use the pointer
// after that.
TformUrunlereGoreS *urunHareketleriniAc(QWidget *acan, Baglanti &baglanti, const QString &seriNumarasi)
{
    auto *pencere = new TformUrunlereGoreS(acan, baglanti, TformUrunlereGoreS::Mod::UrunKarti);
    pencere->show();
    if (!seriNumarasi.isEmpty()) {
        // The barcode takes the same path as a typed one, including the cleared field and the
        // message when it is not found. The member has to be reached through pencere, as the
        // parameter has the same name.
        pencere->seriNumarasi->setText(seriNumarasi);
        pencere->seriNumarasiKeyDown(Qt::Key_Return);
    }
    return pencere;
}

// The public constructor stands for the statistics' window; the other variant is reached through
// TformGrupEkstresi2.
TformGrupEkstresi::TformGrupEkstresi(QWidget *acan, Baglanti &baglanti)
    : TformGrupEkstresi(acan, baglanti, true)
{
}

// The flag decides the object name, the caption, the "Klavye" key and whether Esc closes the
// window. Everything else is the same for both openers.
TformGrupEkstresi::TformGrupEkstresi(QWidget *acan, Baglanti &baglanti, bool istatistiktenAcildi)
    : QWidget(acan, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
    , m_baglanti(baglanti)
    , m_escKapatir(istatistiktenAcildi)
{
    setObjectName(istatistiktenAcildi ? QStringLiteral("formGrupEkstresi") : QStringLiteral("formGrupEkstresi2"));
    setWindowTitle(istatistiktenAcildi ? QStringLiteral("Gruplara Göre Satış Detayı") : QStringLiteral("GRUP HAREKETLERİ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(690, 480);

    auto *grupBasligi = new QLabel(QStringLiteral("Grup Adı :"), this);
    grupBasligi->setGeometry(12, 4, 268, 20);
    GrupAdi = new QComboBox(this);
    GrupAdi->setObjectName(QStringLiteral("GrupAdi"));
    GrupAdi->setGeometry(12, 24, 268, 36);
    GrupAdi->setMaxVisibleItems(20);
    {
        Sorgu s(m_baglanti, QStringLiteral("SELECT KategoriAdi FROM Kategoriler ORDER BY KategoriNo"));
        s.exec();
        QStringList gruplar;
        while (s.next())
            gruplar << s.text(0);
        // The order shown comes from turkishSortKey. A plain QString comparison goes by character
        // code and would put "Çay" after "Zeytin".
        std::sort(gruplar.begin(), gruplar.end(),
                  [](const QString &a, const QString &b) { return Texts::turkishSortKey(a) < Texts::turkishSortKey(b); });
        GrupAdi->addItems(gruplar);
        // Filling an empty combo box selects its first entry; -1 takes that back, so the current
        // text is empty and "Göster" does nothing until a group is picked.
        GrupAdi->setCurrentIndex(-1);
    }
    // Must come after the box is filled. GrupDetayTemizle uses liste and the labels without a null
    // test, and they are created further down, so an index change signalled while filling would
    // reach null pointers.
    connect(GrupAdi, &QComboBox::currentIndexChanged, this, &TformGrupEkstresi::GrupDetayTemizle);
    DetayKontrolleri::donem(this, tumKayitlar, zamanAraligi, tarih1, tarih2, 12, 70);
    // One handler serves both buttons: it looks at zamanAraligi and not at the button clicked, so
    // the pickers are enabled just when the range is chosen.
    for (QRadioButton *r : {tumKayitlar, zamanAraligi})
        connect(r, &QRadioButton::clicked, this, [this] {
            tarih1->setEnabled(zamanAraligi->isChecked());
            tarih2->setEnabled(zamanAraligi->isChecked());
            GrupDetayTemizle();
        });
    // The statistics' window has "Klavye" beside "Göster", as its product
    // window does; the cash summary's has none.
    const int gosterGenisligi = istatistiktenAcildi ? 130 : 268;
    auto *goster = new QPushButton(QStringLiteral("Göster"), this);
    goster->setObjectName(QStringLiteral("BtnGosterS"));
    goster->setGeometry(12, 152, gosterGenisligi, 44);
    connect(goster, &QPushButton::clicked, this, &TformGrupEkstresi::BtnGosterSClick);
    if (istatistiktenAcildi) {
        auto *klavye = new QPushButton(QStringLiteral("Klavye"), this);
        klavye->setObjectName(QStringLiteral("BitBtn1"));
        // The right edge matches the column's: 12 + 268 - 130 = 150, which leaves 8 after "Göster"
        // ends at 142.
        klavye->setGeometry(12 + 268 - gosterGenisligi, 152, gosterGenisligi, 44);
        connect(klavye, &QPushButton::clicked, this, &TformGrupEkstresi::BitBtn1Click);
    }
    auto *kapat = new QPushButton(QStringLiteral("KAPAT"), this);
    kapat->setObjectName(QStringLiteral("Button3"));
    kapat->setGeometry(12, 420, 268, 44);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    liste = new QTableWidget(0, 2, this);
    liste->setObjectName(QStringLiteral("sg"));
    liste->setGeometry(300, 12, 375, 300);
    liste->setHorizontalHeaderLabels({QStringLiteral("Ürün Adı"), QStringLiteral("Birim Adedi")});
    liste->setColumnWidth(0, 250);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->verticalHeader()->hide();
    Label1 = sonucEtiketi(this, "Label1", QStringLiteral("Toplam Satış Miktarı :"), 300, 330);
    Label2 = sonucEtiketi(this, "Label2", QStringLiteral("Toplam Ciro :"), 300, 360);
    Label7 = sonucEtiketi(this, "Label7", QStringLiteral("Toplam Kar :"), 300, 390);
    DetayKontrolleri::ekranaYerlestir(this);
}

void TformGrupEkstresi::keyPressEvent(QKeyEvent *olay)
{
    if (m_escKapatir && olay->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(olay);
}

void TformGrupEkstresi::BitBtn1Click()
{
    EkranKlavyesi::ac(this);
}

// Runs on a change of group and on a click on a period button, so figures of an earlier selection
// do not stay beside the new one.
void TformGrupEkstresi::GrupDetayTemizle()
{
    liste->setRowCount(0);
    for (QLabel *l : {Label1, Label2, Label7})
        l->setText(QStringLiteral(" "));
}

void TformGrupEkstresi::BtnGosterSClick()
{
    Komut::calistir(this, [this] {
        if (zamanAraligi->isChecked() && !TformTumSatislar::tarihAraligiKontrol(tarih1, tarih2, this))
            return;
        if (GrupAdi->currentText().isEmpty())
            return;
        const QString grup = GrupAdi->currentText();
        // Group and period are copied before the wait, so the call works from one fixed selection
        // and its lambda touches no widget. The lambda refers to these locals, which live until
        // bekle has returned the result.
        const auto aralik = DetayKontrolleri::aralik(zamanAraligi, tarih1, tarih2);
        // A large group over years of sales takes seconds.
        const auto r = TFormBekleyin::bekle(this, [&] { return SatisDetayi(m_baglanti).grup(grup, aralik); });
        liste->setRowCount(int(r.satirlar.size()));
        for (int i = 0; i < r.satirlar.size(); ++i) {
            liste->setItem(i, 0, new QTableWidgetItem(r.satirlar[i].urunAdi));
            liste->setItem(i, 1, new QTableWidgetItem(Texts::number(r.satirlar[i].adet.toDouble())));
        }
        // Totals, turnover and profit come ready from SatisDetayi; nothing is added up from the
        // rows here.
        Label1->setText(Texts::number(r.toplamAdet.toDouble()));
        Label2->setText(r.ciro.toText());
        Label7->setText(r.kar.toText());
    });
}

// Passing false gives the cash summary's variant; the controls and the queries are inherited
// unchanged.
TformGrupEkstresi2::TformGrupEkstresi2(QWidget *acan, Baglanti &baglanti)
    : TformGrupEkstresi(acan, baglanti, false)
{
}
