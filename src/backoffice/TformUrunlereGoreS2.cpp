/*
 * Builds and runs a window that shows one product's stock movements and sales figures. A product
 * comes in through the barcode field or the product list, and both routes end in urunuGoster,
 * which keeps its number in the hidden urunnogizli label and its stock in m_stok. BtnGosterSClick
 * works from that number, so a product has to be chosen before it shows anything. Choosing a
 * period option blanks the result labels until figures are asked for again. Queries go through
 * short-lived SatisDetayi objects over one connection held by reference, which must outlive the
 * window.
 */
#include "backoffice/TformUrunlereGoreS2.h"

#include "backoffice/DetayKontrolleri.h"
#include "backoffice/TformTumSatislar.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Ses.h"
#include "sales/EkranKlavyesi.h"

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

using DetayKontrolleri::sonucEtiketi;

TformUrunlereGoreS2::TformUrunlereGoreS2(QWidget *acan, Baglanti &baglanti)
    : TformUrunlereGoreS2(acan, baglanti, "formUrunlereGoreS2", TFormURUN_LISTESI::Mod::STOKDETAY1)
{
}

// Both public constructors, here and in TformUrunlereGoreS3, delegate to this one; only the object
// name and the list mode differ between them.
TformUrunlereGoreS2::TformUrunlereGoreS2(QWidget *acan, Baglanti &baglanti, const char *ad,
                                         TFormURUN_LISTESI::Mod listeModu)
    : QWidget(acan, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
    , m_baglanti(baglanti)
    , m_listeModu(listeModu)
{
    setObjectName(QLatin1String(ad));
    setWindowTitle(QStringLiteral("ÜRÜN/STOK HAREKET"));
    // Closing destroys the object, so a pointer to this window is no longer valid after KAPAT or
    // the title bar's close button.
    setAttribute(Qt::WA_DeleteOnClose);
    // The opener stays blocked until this window closes.
    setWindowModality(Qt::WindowModal);
    // Children are placed by hand, without a layout, so a change of size has to be carried through
    // the other coordinates. The left column runs from 12 to 430 (12 + 418) and the movement box
    // from 445 to 818 (445 + 373), inside the width of 830.
    resize(830, 560);

    auto *barkod = new QLabel(QStringLiteral("BARKOD"), this);
    barkod->setGeometry(12, 8, 200, 22);
    seriNumarasi = new QLineEdit(this);
    seriNumarasi->setObjectName(QStringLiteral("seriNumarasi"));
    seriNumarasi->setGeometry(12, 30, 300, 40);
    seriNumarasi->setFont(Pencere::arial(22));
    seriNumarasi->setStyleSheet(QStringLiteral("background: #008cfd;"));
    // Enter in the field reaches seriNumarasiKeyDown only through this filter; the field has no
    // other connection to the lookup.
    seriNumarasi->installEventFilter(this);
    auto *listeDugmesi = new QPushButton(QStringLiteral("STOK\r\nLİSTESİ"), this);
    listeDugmesi->setObjectName(QStringLiteral("sBitBtn1"));
    listeDugmesi->setGeometry(320, 30, 110, 40);
    connect(listeDugmesi, &QPushButton::clicked, this, &TformUrunlereGoreS2::sBitBtn1Click);

    auto *bilgi = new QGroupBox(QStringLiteral("STOK BİLGİLERİ"), this);
    bilgi->setGeometry(12, 78, 418, 200);
    DetayKontrolleri::stokBilgileri(bilgi, SatisDetayi(m_baglanti).ozelKodBasliklari(), 290,
                                    {&sLabel9, &sLabel10, &sLabel11, &sLabel12, &sLabel13, &sLabel14, &sLabel15});
    // Holds the chosen product's number as text. Empty means that no product has been chosen yet,
    // which BtnGosterSClick tests.
    urunnogizli = new QLabel(this);
    urunnogizli->setObjectName(QStringLiteral("urunnogizli"));
    urunnogizli->hide();

    // Has to run before the two connects below, which need the radio buttons it puts into these
    // members.
    DetayKontrolleri::donem(this, tumKayitlar, zamanAraligi, tarih1, tarih2, 12, 290);
    connect(tumKayitlar, &QRadioButton::clicked, this, &TformUrunlereGoreS2::tumKayitlarClick);
    connect(zamanAraligi, &QRadioButton::clicked, this, &TformUrunlereGoreS2::zamanAraligiClick);
    auto *goster = new QPushButton(QStringLiteral("GÖSTER"), this);
    goster->setObjectName(QStringLiteral("BtnGosterS"));
    goster->setGeometry(12, 372, 205, 44);
    connect(goster, &QPushButton::clicked, this, &TformUrunlereGoreS2::BtnGosterSClick);
    auto *klavye = new QPushButton(QStringLiteral("KLAVYE"), this);
    klavye->setObjectName(QStringLiteral("BitBtn1"));
    klavye->setGeometry(225, 372, 205, 44);
    connect(klavye, &QPushButton::clicked, this, &TformUrunlereGoreS2::BitBtn1Click);
    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setGeometry(12, 426, 418, 18);
    pBar->setValue(0);
    auto *kapat = new QPushButton(QStringLiteral("KAPAT"), this);
    kapat->setObjectName(QStringLiteral("Button3"));
    kapat->setGeometry(12, 500, 418, 44);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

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
    // The last column takes whatever width the others leave, so the 59 set for it above gives way
    // to the stretch.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();

    // Rows are 28 apart, with a wider step of 36 between 420 and 456 that sets the stock movement
    // totals off from the sales figures.
    const int x = 440;
    Label6 = sonucEtiketi(this, "Label6", QStringLiteral("Adet başı kar oranı :"), x, 280);
    Label4 = sonucEtiketi(this, "Label4", QStringLiteral("Satış Fiyatı :"), x, 308);
    Label3 = sonucEtiketi(this, "Label3", QStringLiteral("Alış Fiyatı :"), x, 336);
    Label1 = sonucEtiketi(this, "Label1", QStringLiteral("Toplam Satış Adedi :"), x, 364);
    Label2 = sonucEtiketi(this, "Label2", QStringLiteral("Toplam Ciro :"), x, 392);
    Label7 = sonucEtiketi(this, "Label7", QStringLiteral("Toplam Kar :"), x, 420);
    Label5 = sonucEtiketi(this, "Label5", QStringLiteral("Toplam Giriş Miktarı :"), x, 456);
    Label17 = sonucEtiketi(this, "Label17", QStringLiteral("Toplam Çıkış Miktarı :"), x, 484);
    Label19 = sonucEtiketi(this, "Label19", QStringLiteral("(Sonuç) Kalan Miktar :"), x, 512);
    DetayKontrolleri::ekranaYerlestir(this);
}

// Handles Return and the keypad's Enter alike and returns true, so the field itself doesn't
// process the key as well. Other keys and other objects go on to the base class.
bool TformUrunlereGoreS2::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == seriNumarasi && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            seriNumarasiKeyDown(tus);
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

// Makes a product the current one for the whole window. A product without a stock value gets an
// empty stock label here and an empty m_stok, which BtnGosterSClick later shows as a blank.
void TformUrunlereGoreS2::urunuGoster(const SatisDetayi::Urun &urun)
{
    urunnogizli->setText(QString::number(urun.urunNo));
    sLabel9->setText(urun.urunAdi);
    sLabel10->setText(urun.stok ? Texts::number(urun.stok->toDouble()) : QString());
    sLabel11->setText(urun.ikinciFiyat.toText());
    sLabel12->setText(urun.marka);
    sLabel13->setText(urun.renk);
    sLabel14->setText(urun.beden);
    sLabel15->setText(urun.model);
    m_stok = urun.stok;
}

void TformUrunlereGoreS2::seriNumarasiKeyDown(int tus)
{
    if ((tus != Qt::Key_Return && tus != Qt::Key_Enter) || seriNumarasi->text().isEmpty())
        return;
    Komut::calistir(this, [this] {
        const auto urun = SatisDetayi(m_baglanti).barkodlaBul(seriNumarasi->text());
        // Cleared after the lookup has read the text, and whether or not a product was found, so
        // the next barcode starts in an empty field. An unknown barcode leaves the previously
        // chosen product in place.
        seriNumarasi->clear();
        if (urun) {
            urunuGoster(*urun);
            return;
        }
        Ses::bip(472, 571);
        Mesaj::bilgi(QStringLiteral("Bu Ürün Kayıtlı Değil."), this);
        seriNumarasi->setFocus();
    });
}

void TformUrunlereGoreS2::sBitBtn1Click()
{
    Komut::calistir(this, [this] {
        // The list's callback may run when this window has already been closed and deleted; the
        // guarded pointer turns null then, where a captured `this` would dangle.
        QPointer<TformUrunlereGoreS2> ben(this);
        TFormURUN_LISTESI::ac(this, m_baglanti, m_listeModu, [ben](const UrunListesiSatiri &satir) {
            if (!ben)
                return;
            // The list's row may be older than the store: the product is read afresh.
            if (const auto urun = SatisDetayi(ben->m_baglanti).numarayla(satir.UrunNo))
                ben->urunuGoster(*urun);
        });
    });
}

void TformUrunlereGoreS2::BitBtn1Click()
{
    EkranKlavyesi::ac(this);
}

// Blanks the result labels only. The product's own labels, its number, m_stok and the rows of the
// movement grid stay, so GÖSTER can be pressed again without choosing the product anew.
void TformUrunlereGoreS2::UrunDetayTemizle()
{
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label6, Label7, Label5, Label17, Label19})
        l->setText(QStringLiteral(" "));
}

void TformUrunlereGoreS2::tumKayitlarClick()
{
    if (!tumKayitlar->isChecked())
        return;
    tarih1->setEnabled(false);
    tarih2->setEnabled(false);
    UrunDetayTemizle();
}

void TformUrunlereGoreS2::zamanAraligiClick()
{
    if (!zamanAraligi->isChecked())
        return;
    tarih1->setEnabled(true);
    tarih2->setEnabled(true);
    UrunDetayTemizle();
}

// Reads the product again by its number, so the figures use the prices stored now and not those at
// the time it was chosen. Each early return comes before the first write to the grid or labels,
// leaving what was shown before untouched.
void TformUrunlereGoreS2::BtnGosterSClick()
{
    Komut::calistir(this, [this] {
        if (zamanAraligi->isChecked() && !TformTumSatislar::tarihAraligiKontrol(tarih1, tarih2, this))
            return;
        if (urunnogizli->text().isEmpty())
            return;
        SatisDetayi detay(m_baglanti);
        const qint64 urunNo = urunnogizli->text().toLongLong();
        const auto urun = detay.numarayla(urunNo);
        if (!urun)
            return;
        const auto aralik = DetayKontrolleri::aralik(zamanAraligi, tarih1, tarih2);
        // The summary and the movement rows are asked for with the same period, so the totals and
        // the grid describe the same span.
        const SatisDetayi::HareketOzeti ozet = detay.hareketOzeti(urunNo, aralik);
        const QList<SatisDetayi::StokHareketi> hareketler = detay.stokHareketleri(urunNo, aralik);
        DBGrid1->setRowCount(int(hareketler.size()));
        for (int i = 0; i < hareketler.size(); ++i) {
            const SatisDetayi::StokHareketi &h = hareketler.at(i);
            const QString hucreler[] = {Texts::date(h.tarih), h.giris.toText(), h.cikis.toText(), h.bakiye.toText()};
            for (int c = 0; c < 4; ++c) {
                // The table takes ownership of the item in setItem and deletes the one it
                // replaces, so repeated runs don't pile up items.
                auto *oge = new QTableWidgetItem(hucreler[c]);
                if (c > 0)
                    oge->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                DBGrid1->setItem(i, c, oge);
            }
        }
        // Brings the latest row of the list into view: with 5 movements, row 4 is selected.
        // Without movements there is no last row, as the index would be -1.
        if (!hareketler.isEmpty()) {
            DBGrid1->selectRow(int(hareketler.size()) - 1);
            DBGrid1->scrollToBottom();
        }
        // Turnover and profit are the quantity sold times today's prices, not the amounts charged
        // at the time. With 3 sold, a purchase price of 6 and a sale price of 10, turnover is 30
        // and profit (10 - 6) x 3 = 12.
        const double adet = ozet.satilanAdet.toDouble();
        Label1->setText(ozet.satilanAdet.toText());
        Label2->setText(urun->satisFiyati.times(adet).toText());
        Label3->setText(urun->alisFiyati.toText());
        Label4->setText(urun->satisFiyati.toText());
        Label6->setText(SatisDetayi::karOraniMetni(urun->alisFiyati, urun->satisFiyati));
        Label7->setText((urun->satisFiyati - urun->alisFiyati).times(adet).toText());
        Label5->setText(ozet.giris.toText());
        Label17->setText(ozet.cikis.toText());
        // The stock kept by urunuGoster, independent of the period: a narrower date range changes
        // the in and out totals above but not this figure.
        Label19->setText(m_stok ? m_stok->toText() : QStringLiteral(" "));
    });
}

TformUrunlereGoreS3::TformUrunlereGoreS3(QWidget *acan, Baglanti &baglanti)
    : TformUrunlereGoreS2(acan, baglanti, "formUrunlereGoreS3", TFormURUN_LISTESI::Mod::STOKDETAY2)
{
}

// Returns a window that deletes itself on closing, so the caller must not delete it afterwards. A
// given barcode takes the same path as one typed and confirmed with Enter: the text goes in first
// because the handler reads it from the field. The window is shown before that, so the message for
// an unknown barcode has a visible window to appear over.
TformUrunlereGoreS2 *urunHareketleriniAc(QWidget *acan, Baglanti &baglanti, const QString &seriNumarasi)
{
    auto *pencere = new TformUrunlereGoreS2(acan, baglanti);
    pencere->show();
    if (!seriNumarasi.isEmpty()) {
        pencere->seriNumarasi->setText(seriNumarasi);
        pencere->seriNumarasiKeyDown(Qt::Key_Return);
    }
    return pencere;
}
