/*
 * Takes products from a workbook into the store in two separate steps. The first reads, checks and
 * previews the sheet; the second writes it, reports the result, prints labels and exports the
 * rejected records. m_aktarim carries the loaded sheet and its labels from one step to the next,
 * while the check boxes decide whether and which labels are printed. The file dialog, the label
 * printing and the export can each be replaced through a static setter. Closing empties the
 * import, reopens the shared product table if it was open, releases the caller and then signals.
 */
#include "products/TFormExcelAktar.h"

#include "platform/VeldHata.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/excel/GirdiYutucu.h"
#include "platform/excel/SayfaModeli.h"
#include "platform/store/AktarimDongusu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/DosyaPenceresi.h"
#include "platform/ui/IlerlemeGosterimi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/OnizlemeGosterimi.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace {

// The function-local static is created on first use, so a setter may be called at any time, even
// before a window exists. While it is empty, ExcelSayfasiniYukle opens DosyaPenceresi instead.
TFormExcelAktar::DosyaSecici &urunKitabiSecici()
{
    static TFormExcelAktar::DosyaSecici s;
    return s;
}

// Empty stands for redleriKitabaYaz. BitBtn16Click chooses between the two when it exports, so a
// replacement set while the window is open still counts.
TFormExcelAktar::RedAktarici &redAktarici()
{
    static TFormExcelAktar::RedAktarici a;
    return a;
}

// Empty stands for AktarimEtiketleri::bas. A replacement reports failure by returning false and
// putting the text to show into hata.
TFormExcelAktar::EtiketBasici &etiketBasici()
{
    static TFormExcelAktar::EtiketBasici b;
    return b;
}

// The parent widget owns the button, so nothing here deletes it. The position is absolute, which
// works because the window has a fixed size.
QPushButton *dugmeExcelAktar(QWidget *ust, const char *ad, const QString &metin, const QRect &yer)
{
    auto *b = new QPushButton(metin, ust);
    b->setObjectName(QLatin1String(ad));
    b->setGeometry(yer);
    return b;
}

QLabel *etiketExcelAktar(QWidget *ust, const QString &metin, const QRect &yer)
{
    auto *l = new QLabel(metin, ust);
    l->setGeometry(yer);
    return l;
}

const QString AktifIslem = QStringLiteral("Aktif Bir işleminiz bulunmktadır.");
const QString VeriYok = QStringLiteral("Lütfen önce excel verisi ekleyiniz.");
const QString SecimYok = QStringLiteral("Lütfen Hangi barkodların basılacağını seçin. Örneğin Tümü ya da Güncellenecekler.");
const QString Basarili = QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.");
// The rejected records into a workbook the user saves where they choose,
// opened afterwards as every list export is: the headers in row 1, the
// records from row 2, every cell as the text the sheet held (a barcode keeps
// its leading zeros and all its digits).
void redleriKitabaYaz(const QStringList &basliklar, const QList<QStringList> &satirlar, QWidget *parent)
{
    // The target is asked for before anything is built; a cancelled dialog ends the export with no
    // workbook written.
    const QString hedef = ExcelAktarimi::kayitYeriSor(parent, QStringLiteral("Kaydedilmeyen Ürünler.xlsx"));
    if (hedef.isEmpty())
        return;
    ExcelYazici sayfa;
    for (int c = 0; c < basliklar.size(); ++c)
        sayfa.metin(1, c + 1, basliklar.at(c));
    // Lists count from 0 and sheet cells from 1: record r = 0 goes to row 2, and its field c = 0
    // to column 1. The inner bound comes from the record itself, so records of different lengths
    // are handled.
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar.at(r).size(); ++c)
            sayfa.metin(r + 2, c + 1, satirlar.at(r).at(c));
    ExcelAktarimi::kaydetVeAc(sayfa, hedef, parent);
}

const QString RedEki = QStringLiteral("FAKAT SORUN TEŞKİL EDİP KAYDEDİLMEYEN ÜRÜNLER TESPİT ETTİK. İŞLEM SONRASI EXCEL DOSYASI "
                                      "OLARAK SİZE SUNACAĞIZ.\nDÜZENLEYİP TEKRAR YÜKLEYİNİZ.");

} // namespace

// Returns the previous chooser so that the caller can put it back later. The setting belongs to
// the program, not to one window; an empty function restores the standard dialog.
TFormExcelAktar::DosyaSecici TFormExcelAktar::setDosyaSecici(DosyaSecici secici)
{
    return std::exchange(urunKitabiSecici(), std::move(secici));
}

// Swaps the export for all windows of this class and hands back the one set before, which is empty
// when the default was in force.
TFormExcelAktar::RedAktarici TFormExcelAktar::setRedAktarici(RedAktarici aktarici)
{
    return std::exchange(redAktarici(), std::move(aktarici));
}

// Works like the other two setters: the old function comes back, and an empty one brings the
// built-in printing back.
TFormExcelAktar::EtiketBasici TFormExcelAktar::setEtiketBasici(EtiketBasici basici)
{
    return std::exchange(etiketBasici(), std::move(basici));
}

// Without an explicit parent the caller becomes the parent, and with neither the window blocks the
// whole application. m_cagiran is a QPointer, so it turns null if the caller is destroyed first.
TFormExcelAktar::TFormExcelAktar(VeriModulu &veri, const QString &kullaniciAdi, QWidget *cagiran, QWidget *parent)
    : QWidget(parent ? parent : cagiran, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_veri(veri)
    , m_kullaniciAdi(kullaniciAdi)
    , m_cagiran(cagiran)
    , m_aktarim(veri)
{
    setObjectName(QStringLiteral("FormExcelAktar"));
    setWindowTitle(QStringLiteral("EXCELDEN İÇERİ AKTAR"));
    // Qt deletes the window after it closes, so a pointer kept from excelAktarimiAc must not be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // A modal child of its caller takes input even when the caller is modal itself.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedSize(Genislik, Yukseklik);
    kontrolleriKur();
    // This is only the starting selection; EtiketSablonuUygula replaces it with a result built
    // from the two text fields before a write or a reprint.
    m_etiketSecimi = AktarimEtiketleri::yerlesik();
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        // The available area leaves out space taken by a taskbar. The top left corner lies half a
        // window from its centre: 479 pixels left and 271 up for 959 x 543.
        const QRect r = ekran->availableGeometry();
        move(r.center() - QPoint(Genislik / 2, Yukseklik / 2));
    }
    // FormCreate: the stock browser waits while products are imported.
    m_kilit.kilitle(m_cagiran, this);
}

TFormExcelAktar::~TFormExcelAktar() = default;

// Creates the controls as children of the window and connects them last, once all of them exist.
// The coordinates assume the fixed window size, so a change to Genislik or Yukseklik needs new
// positions here.
void TFormExcelAktar::kontrolleriKur()
{
    QFont kalin = font();
    kalin.setBold(true);

    etiketExcelAktar(this, QStringLiteral("Excel'i Seç "), QRect(8, 8, 90, 40))->setFont(kalin);
    BitBtn18 = dugmeExcelAktar(this, "BitBtn18", QStringLiteral("(*.xlsx)"), QRect(100, 8, 100, 40));
    BitBtn14 = dugmeExcelAktar(this, "BitBtn14", QStringLiteral("(*.xls)"), QRect(206, 8, 100, 40));
    Label29 = etiketExcelAktar(this, QString(), QRect(316, 8, 220, 40));
    Label29->setObjectName(QStringLiteral("Label29"));
    Label29->setFont(kalin);

    etiketExcelAktar(this, QStringLiteral("NOT: Kullanım talimatını mutlaka okuyunuz."), QRect(540, 0, 410, 16));
    BitBtn16 = dugmeExcelAktar(this, "BitBtn16", QStringLiteral("Excel'i Veritabanına\nYükle / Güncelle"), QRect(540, 16, 150, 44));
    BitBtn15 = dugmeExcelAktar(this, "BitBtn15", QStringLiteral("Kullanım Talimatları"), QRect(696, 16, 150, 44));
    BitBtn21 = dugmeExcelAktar(this, "BitBtn21", QStringLiteral("KAPAT"), QRect(852, 16, 99, 44));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 68, 737, 443);
    // The grid is a read-only preview: the write takes its records from m_aktarim, not from these
    // cells.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setAlternatingRowColors(true);
    QFont baslik(QStringLiteral("Arial"));
    baslik.setPixelSize(16);
    DBGrid1->horizontalHeader()->setFont(baslik);
    DBGrid1->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #51a8ff; }"));
    m_model = new SayfaModeli(this);
    DBGrid1->setModel(m_model);

    ilerlemeCubugu = new QProgressBar(this);
    ilerlemeCubugu->setObjectName(QStringLiteral("ilerlemeCubugu"));
    ilerlemeCubugu->setGeometry(8, 517, 737, 20);
    // Hidden while idle; the checking of a sheet and the write each hand the bar to an
    // IlerlemeGosterimi for as long as they run.
    ilerlemeCubugu->setVisible(false);

    // The right column starts 11 pixels past the grid, which ends at 745, and reaches 951, leaving
    // the same 8 pixel margin as on the left.
    const int x = 756;
    const int w = 195;
    etiketExcelAktar(this, QStringLiteral("Yükleme / Güncelleme\nSonrası \nBarkod Basma"), QRect(x, 68, w, 52))->setFont(kalin);
    TumBARKOD = new QCheckBox(QStringLiteral("Tümü"), this);
    TumBARKOD->setObjectName(QStringLiteral("TumBARKOD"));
    TumBARKOD->setGeometry(x, 122, w, 24);
    GuncelBARKOD = new QCheckBox(QStringLiteral("Güncellenecekler"), this);
    GuncelBARKOD->setObjectName(QStringLiteral("GuncelBARKOD"));
    GuncelBARKOD->setGeometry(x, 148, w, 24);
    // Stays hidden and has no caption: it stores the answer to the label question asked before a
    // load, which the write and the reprint buttons read later.
    barkodbasilacak = new QCheckBox(this);
    barkodbasilacak->setObjectName(QStringLiteral("barkodbasilacak"));
    barkodbasilacak->setVisible(false);

    etiketExcelAktar(this, QStringLiteral("Barkod Yazıcı"), QRect(x, 180, w, 18));
    ComboBox18 = new QLineEdit(QStringLiteral("BOŞ"), this);
    ComboBox18->setObjectName(QStringLiteral("ComboBox18"));
    ComboBox18->setGeometry(x, 198, w, 26);
    etiketExcelAktar(this, QStringLiteral("Barkod Tasarım"), QRect(x, 230, w, 18));
    ComboBox17 = new QLineEdit(QStringLiteral("BOŞ"), this);
    ComboBox17->setObjectName(QStringLiteral("ComboBox17"));
    ComboBox17->setGeometry(x, 248, w, 26);
    etiketExcelAktar(this, QStringLiteral("NOT : \nBarkod basım durumuna \ngöre işlem uzayabilir"), QRect(x, 282, w, 52));

    BitBtn23 = dugmeExcelAktar(this, "BitBtn23", QStringLiteral("Tüm Ürünlerin \nBarkodlarını BAS"), QRect(x, 344, w, 48));
    BitBtn24 = dugmeExcelAktar(this, "BitBtn24", QStringLiteral("Güncellenecek Ürünlerin \nBarkodlarını BAS"), QRect(x, 398, w, 48));
    // The reprint buttons appear only after a write that left labels in m_aktarim.
    BitBtn23->setVisible(false);
    BitBtn24->setVisible(false);

    connect(BitBtn18, &QPushButton::clicked, this, &TFormExcelAktar::BitBtn18Click);
    connect(BitBtn14, &QPushButton::clicked, this, &TFormExcelAktar::BitBtn14Click);
    connect(BitBtn16, &QPushButton::clicked, this, &TFormExcelAktar::BitBtn16Click);
    connect(BitBtn15, &QPushButton::clicked, this, &TFormExcelAktar::BitBtn15Click);
    connect(BitBtn21, &QPushButton::clicked, this, &TFormExcelAktar::kapatClick);
    connect(BitBtn23, &QPushButton::clicked, this, &TFormExcelAktar::BitBtn23Click);
    connect(BitBtn24, &QPushButton::clicked, this, &TFormExcelAktar::BitBtn24Click);
    // clicked, not toggled: clearing the other box is no click on it.
    connect(TumBARKOD, &QCheckBox::clicked, this, &TFormExcelAktar::TumBARKODClick);
    connect(GuncelBARKOD, &QCheckBox::clicked, this, &TFormExcelAktar::GuncelBARKODClick);
}

// A return inside the passed function leaves only that function, and code after the call still
// runs. closeEvent depends on this to release the caller even when the product table cannot be
// reopened.
void TFormExcelAktar::komut(const std::function<void()> &is)
{
    Komut::calistir(this, is);
}

QString TFormExcelAktar::yardimMetni()
{
    return QStringList{
        QStringLiteral("xlsx uzantılı dosya seçiminde bilgisayarınızda"),
        QStringLiteral("Office 2007 programı yüklü olmak zorundadır.!"),
        QStringLiteral("Eğer .xls değilde .xls kullanmanız gerekiyorsa örnek dosyayı, VELDKAS Konumundan bulabilirsiniz."),
        QString(),
        QStringLiteral(" İLK SATIR BAŞLIK GÖREVİ GÖRMEKTEDİR BOŞ BIRAKINIZ."),
        QStringLiteral("EXCEL SAYFANIZIN ADI \"Sayfa1\" OLARAK BELİRLEMENİZ GEREKİR.  "),
        QString(),
        QStringLiteral("1.SUTUN Ürün Adını barındırmalıdır. "),
        QStringLiteral("2.SUTUN Ürünün Barkodunu barındırmalıdır. "),
        QStringLiteral("3.SUTUN Ürünün Alış Fiyatını barındırmalıdır."),
        QStringLiteral("4.SUTUN Ürünün Satış Fiyatını barındırmalıdır."),
        QStringLiteral("Ürün Barkoda göre kontrol edilir eğer varsa Barkod hariç hepsini günceller."),
    }.join(QLatin1Char('\n'));
}

void TFormExcelAktar::BitBtn18Click()
{
    komut([this] { ExcelSayfasiniYukle(Tur::Xlsx); });
}

void TFormExcelAktar::BitBtn14Click()
{
    komut([this] { ExcelSayfasiniYukle(Tur::Xls); });
}

// Asks about labels, then for the file, then reads, checks and shows the sheet. Nothing is written
// to the products here; m_aktarim keeps the accepted sheet for BitBtn16Click.
void TFormExcelAktar::ExcelSayfasiniYukle(Tur tur)
{
    // One sheet at a time: while m_aktarim holds one, a further load is refused before any
    // question or dialog appears.
    if (m_aktarim.yuklu()) {
        Mesaj::uyari(AktifIslem, this);
        return;
    }
    Mesaj::Istek soru;
    soru.metin = QStringLiteral("\r      Barkod Basacak misiniz?      ");
    soru.baslik = QStringLiteral(" HIZLI BARKOD BASIM");
    soru.simge = Mesaj::Simge::Soru;
    soru.dugmeler = Mesaj::Dugmeler::EvetHayir;
    // Any answer other than yes counts as no. The answer is stored even if the file dialog is then
    // cancelled, and the next load asks again.
    barkodbasilacak->setChecked(Mesaj::goster(soru, this) == Mesaj::Cevap::Evet);

    // The type only changes what the dialog lists: the xlsx button offers both formats, the xls
    // button just the older one. Reading is the same for both.
    const QString filtre = tur == Tur::Xlsx ? QStringLiteral("Excel (*.xlsx *.xls)") : QStringLiteral("Excel (*.xls)");
    const QString yol = urunKitabiSecici() ? urunKitabiSecici()(this, filtre)
                                      : DosyaPenceresi::acilacakDosya(this, QString(), QString(), filtre);
    // On cancel nothing has been read yet, so the grid and the import stay as they were.
    if (yol.isEmpty())
        return;

    // From the read until the sheet is on screen, taps and keys are dropped,
    // then and afterwards: "Excel'i Veritabanına Yükle / Güncelle" writes
    // without asking, so nothing may act on a sheet before it was seen.
    // The grid is filled from the sheet as it is shown (SayfaModeli), not
    // row by row, and the checks run after the read.
    GirdiYutucu yutucu;
    // A workbook that cannot be read leaves the window empty: another can be loaded.
    ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    // Declared outside the block so that it outlives the progress display, which ends at the
    // closing brace, before a message or the preview appears.
    QString hata;
    {
        IlerlemeGosterimi ilerleme(ilerlemeCubugu, int(sayfa.satirlar.size()));
        // The import learns here whether labels are wanted. An empty text means the sheet was
        // accepted; otherwise the text is the reason shown to the user.
        hata = m_aktarim.yukle(sayfa, barkodbasilacak->isChecked(), ilerleme.adim());
    }
    if (!hata.isEmpty()) {
        // The local sheet and the grid's sheet are both emptied before bellegiBirak, because
        // memory still in use could not be given back.
        sayfa = ExcelSayfasi();
        m_model->ayarla(ExcelSayfasi());
        Label29->clear();
        ExcelOkuyucu::bellegiBirak();
        // Input must be let through again before the message opens, or the user could not answer
        // it.
        yutucu.birak();
        Mesaj::uyari(hata, this);
        return;
    }
    m_model->ayarla(sayfa);
    Label29->setText(QStringLiteral("Toplam Ürün Sayısı :") + QString::number(sayfa.satirlar.size()));
    // Gives a column about a sixth of the grid: 737 / 6 - 5 is 117.8, rounded to 118. Six columns
    // take 708 pixels, which leaves room for the row header; further columns are reached by
    // scrolling.
    const int genislik = qRound(DBGrid1->width() / 6.0 - 5);
    for (int i = 0; i < sayfa.sutunSayisi(); ++i)
        DBGrid1->setColumnWidth(i, genislik);
    // "Güncellenecekler" means something only when the sheet updates products.
    if (m_aktarim.etiketIstendi())
        GuncelBARKOD->setVisible(m_aktarim.bilinenUrunVar());
    onizlemeyiGoster(DBGrid1, yutucu);
}

void TFormExcelAktar::EtiketSablonuUygula()
{
    QString sorun;
    // The design text goes first and the printer text second. Both are plain strings, so swapping
    // them would still compile. A problem is shown as a warning only, and the caller carries on
    // with the returned selection.
    m_etiketSecimi = AktarimEtiketleri::uygula(m_etiketSecimi, ComboBox17->text(), ComboBox18->text(), &sorun);
    if (!sorun.isEmpty())
        Mesaj::uyari(sorun, this);
}

// Prints from the labels m_aktarim holds, without touching the products; yalnizDegisenler is
// passed on to narrow the list. An empty list ends quietly, with no message.
void TFormExcelAktar::AktarimEtiketleriniBas(bool yalnizDegisenler)
{
    const QList<AktarimEtiketi> etiketler = m_aktarim.basilacaklar(yalnizDegisenler);
    if (etiketler.isEmpty())
        return;
    QString hata;
    const bool basildi = etiketBasici() ? etiketBasici()(etiketler, m_etiketSecimi, &hata)
                                        : AktarimEtiketleri::bas(etiketler, m_etiketSecimi, &hata);
    // A printing failure is shown but not thrown, so after a write the export of the rejected
    // records still follows.
    if (!basildi)
        Mesaj::hataGoster(hata, this);
}

// The order matters: conditions are checked before the write, the result is shown after it, and
// labels and the export come last because the message announces them.
void TFormExcelAktar::BitBtn16Click()
{
    komut([this] {
        // A loaded sheet without records is treated like no sheet at all.
        if (!m_aktarim.yuklu() || m_aktarim.sayfa().satirlar.isEmpty()) {
            Mesaj::bilgi(VeriYok, this);
            return;
        }
        EtiketSablonuUygula();
        // Stops only when labels were asked for and neither box is ticked. With the answer no, the
        // write goes ahead without a choice; with yes and "Tümü" ticked it goes ahead too.
        if (barkodbasilacak->isChecked() && !TumBARKOD->isChecked() && !GuncelBARKOD->isChecked()) {
            Mesaj::bilgi(SecimYok, this);
            return;
        }

        // The write holds a transaction on the store.
        IlerlemeGosterimi ilerleme(ilerlemeCubugu, int(m_aktarim.sayfa().satirlar.size()));
        ExcelUrunAktarimi::Sonuc sonuc;
        // Only a store error is handled here, with a text saying that no product was changed;
        // other errors go on to komut. The return skips the result, the labels and the export.
        try {
            sonuc = m_aktarim.yaz(m_kullaniciAdi, QDateTime::currentDateTime(), ilerleme.adim());
        } catch (const VeriHatasi &e) {
            Mesaj::hataGoster(QStringLiteral("Ürünler kaydedilemedi; hiçbir ürün değiştirilmedi.\n") + e.metin(), this);
            return;
        }
        sonucuGoster(sonuc);

        if (!m_aktarim.etiketler().isEmpty()) {
            // Exactly one box must be ticked for printing to start. With both or neither nothing
            // is printed, yet the reprint buttons below still appear.
            if (TumBARKOD->isChecked() && !GuncelBARKOD->isChecked())
                AktarimEtiketleriniBas(false);
            else if (GuncelBARKOD->isChecked() && !TumBARKOD->isChecked())
                AktarimEtiketleriniBas(true);
            BitBtn23->setVisible(true);
            BitBtn24->setVisible(true);
        }

        if (!sonuc.redler.isEmpty()) {
            QList<QStringList> satirlar;
            // In the columns the import reads (name, barcode, prices, stock),
            // so the corrected workbook loads again as it is.
            for (const AktarimReddi &r : sonuc.redler)
                satirlar.append({r.ad, r.barkod, r.alisFiyati, r.satisFiyati, r.miktar});
            // The header order must match the field order of the rows built above; change both
            // together.
            const RedAktarici aktar = redAktarici() ? redAktarici() : RedAktarici(redleriKitabaYaz);
            aktar({QStringLiteral("Ürün Adı"), QStringLiteral("Barkod"), QStringLiteral("Birim Alış Fiyatı"),
                   QStringLiteral("Birim Satış Fiyatı"), QStringLiteral("Stok Birim Miktarı")},
                  satirlar, this);
        }
    });
}

// Builds one message from the success text, the label announcement for the ticked box and, if
// records were rejected, a short list of them with reasons.
void TFormExcelAktar::sonucuGoster(const ExcelUrunAktarimi::Sonuc &sonuc)
{
    QString metin = Basarili;
    const bool redVar = !sonuc.redler.isEmpty();
    if (TumBARKOD->isChecked())
        metin += QStringLiteral(" Şimdi Tüm Barkodlar basılmaya başlanacaktır. ");
    else if (GuncelBARKOD->isChecked())
        metin += redVar ? QStringLiteral(" Şimdi Güncellenen Barkodlar basılmaya başlanacaktır. ")
                        : QStringLiteral(" Şimdi Güncellenen Barkodlar basılmaya başlanacaktır.");
    if (redVar) {
        metin += QLatin1Char('\n') + RedEki;
        // Which records were left out, so the user need not wait for the export.
        metin += QStringLiteral("\n\nKaydedilmeyen ürünler (%1):").arg(sonuc.redler.size());
        // At most ten records are listed. With 12 rejected, the heading says 12, ten lines follow
        // and "…" marks the rest; with exactly 10 there is no "…".
        const int gosterilen = qMin<int>(int(sonuc.redler.size()), 10);
        for (int i = 0; i < gosterilen; ++i) {
            const AktarimReddi &r = sonuc.redler.at(i);
            // One arg call fills in all three texts, so a "%1" inside a product name stays as it
            // is instead of being taken for a placeholder.
            metin += QStringLiteral("\n%1 %2: %3")
                         .arg(AktarimDongusu::alinti(r.barkod), AktarimDongusu::alinti(r.ad), r.neden);
        }
        if (sonuc.redler.size() > gosterilen)
            metin += QStringLiteral("\n…");
    }
    Mesaj::bilgi(metin, this);
}

void TFormExcelAktar::BitBtn15Click()
{
    Mesaj::bilgi(yardimMetni(), this);
}

// The boxes exclude each other, but both may be clear: ticking this one clears the other, while
// unticking it changes nothing else.
void TFormExcelAktar::TumBARKODClick()
{
    if (TumBARKOD->isChecked())
        GuncelBARKOD->setChecked(false);
}

void TFormExcelAktar::GuncelBARKODClick()
{
    if (GuncelBARKOD->isChecked())
        TumBARKOD->setChecked(false);
}

// Prints again from the labels of the last write, after applying the current design and printer
// texts. The products are not written again.
void TFormExcelAktar::etiketDugmesi(bool tumu)
{
    komut([this, tumu] {
        EtiketSablonuUygula();
        if (barkodbasilacak->isChecked() && !TumBARKOD->isChecked() && !GuncelBARKOD->isChecked()) {
            Mesaj::bilgi(SecimYok, this);
            return;
        }
        // The pressed button's own box must be the only one ticked: "Tüm Ürünlerin" needs "Tümü"
        // ticked and "Güncellenecekler" clear, and the other button the reverse. Otherwise the
        // press prints nothing.
        const bool kosul = tumu ? TumBARKOD->isChecked() && !GuncelBARKOD->isChecked()
                                : GuncelBARKOD->isChecked() && !TumBARKOD->isChecked();
        // The argument is reversed because the callee asks for changed ones only: tumu true
        // becomes yalnizDegisenler false.
        if (!m_aktarim.etiketler().isEmpty() && kosul)
            AktarimEtiketleriniBas(!tumu);
    });
}

void TFormExcelAktar::BitBtn23Click()
{
    etiketDugmesi(true);
}

void TFormExcelAktar::BitBtn24Click()
{
    etiketDugmesi(false);
}

void TFormExcelAktar::kapatClick()
{
    // Goes through closeEvent like the window's own close button, so the cleanup is the same
    // either way.
    close();
}

void TFormExcelAktar::closeEvent(QCloseEvent *event)
{
    // A window can receive more than one close event; the flag lets the cleanup and the signal
    // happen once.
    if (!m_kapandi) {
        m_kapandi = true;
        m_aktarim.bosalt();
        // The sheet goes with the window, and its memory back to the system.
        m_model->ayarla(ExcelSayfasi());
        ExcelOkuyucu::bellegiBirak();
        // The shared product table shows the imported products from now on.
        komut([this] {
            Gorunum &urunler = m_veri.tableUrunler;
            // A closed table stays closed. An open one is reopened to read the rows anew, and an
            // edit still in progress is cancelled first, so its unsaved values are dropped.
            if (urunler.isOpen()) {
                if (urunler.state() != Gorunum::State::Browse)
                    urunler.cancel();
                urunler.close();
                urunler.open();
            }
        });
        // This stands outside the command so that an error while reopening the table cannot leave
        // the caller disabled.
        m_kilit.birak();
        emit kapandi();
    }
    event->accept();
}

TFormExcelAktar *excelAktarimiAc(QWidget *cagiran, VeriModulu &veri, const QString &kullaniciAdi,
                                 std::function<void()> kapaninca)
{
    auto *pencere = new TFormExcelAktar(veri, kullaniciAdi, cagiran);
    // An empty callback is not connected, since calling an empty std::function throws. The signal
    // is emitted inside closeEvent, so the window still exists while the callback runs.
    if (kapaninca)
        QObject::connect(pencere, &TFormExcelAktar::kapandi, pencere, [kapaninca] { kapaninca(); });
    pencere->show();
    return pencere;
}
