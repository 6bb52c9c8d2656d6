/*
 * Imports customers from an Excel workbook in two steps: yukle() reads and checks the sheet and
 * shows it in the table, kaydet() writes the shown rows to the database. The model holds the only
 * lasting copy of the sheet, and m_yuklu records that a checked one is in it; kaydet() refuses to
 * run before that. Both steps start through Komut::calistir. After a successful import the window
 * emits kaydedildi and closes itself, while a failed one leaves it open with its rows.
 */
#include "customers/TFormExcelCariAktar.h"

#include "customers/CariExcelAktarimi.h"
#include "platform/excel/GirdiYutucu.h"
#include "platform/excel/SayfaModeli.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"
#include "platform/ui/DosyaPenceresi.h"
#include "platform/ui/IlerlemeGosterimi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/OnizlemeGosterimi.h"
#include "platform/ui/Pencere.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace {

// One chooser shared by all windows of this class, created at first use. While it is empty,
// yukle() opens the ordinary file dialog.
TFormExcelCariAktar::DosyaSecici &cariKitabiSecici()
{
    static TFormExcelCariAktar::DosyaSecici s;
    return s;
}

} // namespace

TFormExcelCariAktar::DosyaSecici TFormExcelCariAktar::setDosyaSecici(DosyaSecici secici)
{
    // The previous chooser is handed back, so a caller can put it in for a while and restore it
    // afterwards.
    return std::exchange(cariKitabiSecici(), std::move(secici));
}

TFormExcelCariAktar::~TFormExcelCariAktar()
{
    // The sheet goes with the window, and its memory back to the system.
    m_model->ayarla(ExcelSayfasi());
    ExcelOkuyucu::bellegiBirak();
}

TFormExcelCariAktar::TFormExcelCariAktar(Baglanti &baglanti, QWidget *acan)
    : QWidget(acan, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
{
    setObjectName(QStringLiteral("FormExcelCariAktar"));
    setWindowTitle(QStringLiteral("EXCELDEN İÇERİ AKTAR"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The chooser under it waits while customers are imported.
    setWindowModality(Qt::WindowModal);
    setFixedSize(Genislik, Yukseklik);

    auto dugme = [this](const char *ad, const QString &metin, const QRect &yer) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(QLatin1String(ad));
        b->setGeometry(yer);
        return b;
    };
    auto etiket = [this](const QString &metin, const QRect &yer) {
        auto *l = new QLabel(metin, this);
        l->setGeometry(yer);
        return l;
    };
    QFont kalin = font();
    kalin.setBold(true);

    etiket(QStringLiteral("Excel'i Seç "), QRect(8, 8, 90, 40))->setFont(kalin);
    BitBtn14 = dugme("BitBtn14", QStringLiteral("(*.xls)"), QRect(100, 8, 100, 40));
    Label29 = etiket(QString(), QRect(210, 8, 230, 40));
    Label29->setObjectName(QStringLiteral("Label29"));
    Label29->setFont(kalin);
    BitBtn16 = dugme("BitBtn16", QStringLiteral("Excel'i Veritabanına\nYükle / Güncelle"), QRect(440, 8, 150, 44));
    BitBtn15 = dugme("BitBtn15", QStringLiteral("Kullanım Talimatları"), QRect(596, 8, 120, 44));
    BitBtn21 = dugme("BitBtn21", QStringLiteral("KAPAT"), QRect(722, 8, 66, 44));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 60, 780, 420);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView{selection-background-color:#51a8ff;selection-color:black;}"));
    // setModel() does not take ownership; the window as parent is what frees the model.
    m_model = new SayfaModeli(this);
    DBGrid1->setModel(m_model);

    ilerlemeCubugu = new QProgressBar(this);
    ilerlemeCubugu->setObjectName(QStringLiteral("ilerlemeCubugu"));
    ilerlemeCubugu->setGeometry(8, 484, 780, 14);
    ilerlemeCubugu->setVisible(false);
    // The trailing underscore is needed: "not" is an operator word in C++ and cannot name a
    // variable.
    auto *not_ = etiket(QStringLiteral("NOT: Kullanım talimatını mutlaka okuyunuz."), QRect(8, 500, 780, 20));
    not_->setObjectName(QStringLiteral("Label28"));
    not_->setFont(kalin);

    connect(BitBtn14, &QPushButton::clicked, this, &TFormExcelCariAktar::BitBtn14Click);
    connect(BitBtn16, &QPushButton::clicked, this, &TFormExcelCariAktar::BitBtn16Click);
    connect(BitBtn15, &QPushButton::clicked, this, &TFormExcelCariAktar::BitBtn15Click);
    connect(BitBtn21, &QPushButton::clicked, this, &TFormExcelCariAktar::kapatClick);
}

void TFormExcelCariAktar::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

int TFormExcelCariAktar::satirSayisi() const
{
    return m_model->rowCount();
}

QString TFormExcelCariAktar::yardimMetni()
{
    // The empty entries become blank lines once the list is joined.
    return QStringList{
        QStringLiteral(".xls örnek dosyayı, VELDKAS Konumundan bulabilirsiniz."),
        QString(),
        QStringLiteral(" İLK SATIR BAŞLIK GÖREVİ GÖRMEKTEDİR BOŞ BIRAKINIZ."),
        QStringLiteral("EXCEL SAYFANIZIN ADI \"Sayfa1\" OLARAK BELİRLEMENİZ GEREKİR.  "),
        QString(),
        QStringLiteral("1.SUTUN Müşteri Adını barındırmalıdır. "),
        QStringLiteral("2.SUTUN Ürünün Telefon Numarasını barındırmalıdır. "),
        QStringLiteral("Ve en önemlisi Telefon 05 ile başlamalı ve 11 basmak olmalıdır."),
    }.join(QLatin1Char('\n'));
}

void TFormExcelCariAktar::BitBtn14Click()
{
    Komut::calistir(this, [this] { yukle(); });
}

void TFormExcelCariAktar::yukle()
{
    // Once a sheet has passed the check, this window takes no other: the user imports it or closes
    // the window and starts again.
    if (m_yuklu) {
        Mesaj::uyari(QStringLiteral("Aktif Bir işleminiz bulunmktadır."), this);
        return;
    }
    // Both formats: the reader tells them apart by their first bytes.
    const QString filtre = QStringLiteral("Excel (*.xls *.xlsx)");
    // A chooser set through setDosyaSecici() replaces the dialog and gets the same filter. Either
    // way an empty path means nothing was picked.
    const QString yol = cariKitabiSecici() ? cariKitabiSecici()(this, filtre)
                                      : DosyaPenceresi::acilacakDosya(this, QString(), QString(), filtre);
    if (yol.isEmpty())
        return;

    // A workbook that cannot be read leaves the window empty (the reader
    // holds no file open afterwards): another one can be chosen.
    m_model->ayarla(ExcelSayfasi());
    Label29->clear();
    // From the read until the sheet is on screen, taps and keys are dropped,
    // then and afterwards: "Excel'i Veritabanına Yükle / Güncelle" stores
    // without asking, so nothing may act on a sheet before it was seen.
    GirdiYutucu yutucu;
    // The sheet is asked for by the name "Sayfa1", the one the instructions in yardimMetni() tell
    // the user to give it.
    ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    Label29->setText(QStringLiteral("Toplam Müşteri Sayısı :") + QString::number(sayfa.satirlar.size()));
    const QString hata = CariExcelAktarimi::denetle(sayfa);
    if (!hata.isEmpty()) {
        // A refused sheet never reaches the model. Its rows are released before the memory is
        // given back, and input is let through again before the message, because the user has to
        // answer that.
        sayfa = ExcelSayfasi();
        ExcelOkuyucu::bellegiBirak();
        yutucu.birak();
        Mesaj::uyari(hata, this);
        return;
    }
    m_model->ayarla(sayfa);
    // Set only after the check: when reading throws or the sheet is refused it stays false, so the
    // user can pick another file.
    m_yuklu = true;
    // The two columns share about 96 percent of the visible width. In a viewport of 750 pixels
    // they get 467 and 254, which leaves 29 free.
    const int genislik = DBGrid1->viewport()->width();
    DBGrid1->setColumnWidth(0, Texts::roundHalfEven(genislik * 62.3 / 100.0));
    DBGrid1->setColumnWidth(1, Texts::roundHalfEven(genislik * 33.84 / 100.0));
    onizlemeyiGoster(DBGrid1, yutucu);
}

void TFormExcelCariAktar::BitBtn16Click()
{
    Komut::calistir(this, [this] { kaydet(); });
}

void TFormExcelCariAktar::kaydet()
{
    // A loaded sheet without rows is turned away like no sheet at all, so the progress display
    // below starts with a total of at least 1.
    if (!m_yuklu || m_model->rowCount() == 0) {
        Mesaj::bilgi(QStringLiteral("Lütfen önce excel verisi ekleyiniz."), this);
        return;
    }
    IlerlemeGosterimi ilerleme(ilerlemeCubugu, m_model->rowCount());
    CariExcelAktarimi::Sonuc sonuc;
    // The message promises that no customer was changed, so yaz() has to store all rows or none
    // when it throws VeriHatasi. The sheet and m_yuklu stay as they are, and the same button can
    // try again. Other exceptions leave through the lambda to Komut::calistir.
    try {
        sonuc = CariExcelAktarimi::yaz(m_b, m_model->sayfa(), ilerleme.adim());
    } catch (const VeriHatasi &e) {
        Mesaj::hataGoster(QStringLiteral("Müşteriler kaydedilemedi; hiçbir müşteri değiştirilmedi.\n") + e.metin(), this);
        return;
    }
    Mesaj::bilgi(CariExcelAktarimi::sonucMetni(sonuc), this);
    // Emitted before closing and after the result was shown: the chooser's handler runs directly
    // within this call, so the customer list is read again while this window still exists.
    emit kaydedildi();
    close();
}

void TFormExcelCariAktar::BitBtn15Click()
{
    Mesaj::bilgi(yardimMetni(), this);
}

void TFormExcelCariAktar::kapatClick()
{
    close();
}
