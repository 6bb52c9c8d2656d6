#include "customers/TformAylikOdemeler3.h"

#include "customers/CariEkstre.h"
#include "customers/TFormCariHesapEkstresi.h"
#include "customers/TFormCariRapor.h"
#include "customers/TFormTahsilatOdeme.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

namespace {

const QColor Baslik(0x51, 0xA8, 0xFF);         // 16754769
const QColor KaraListeRengi(0x9E, 0x9E, 0x9E); // 10395294
const QString BosListe = QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.");

QTableWidget *tablo(QWidget *sahip, const char *ad, const QStringList &basliklar, const QRect &yer)
{
    auto *t = new QTableWidget(0, int(basliklar.size()), sahip);
    t->setObjectName(QLatin1String(ad));
    t->setGeometry(yer);
    t->setHorizontalHeaderLabels(basliklar);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->setAlternatingRowColors(true);
    t->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section{background:%1;font:bold;}").arg(Baslik.name()));
    t->setStyleSheet(QStringLiteral("QTableWidget{selection-background-color:%1;selection-color:black;}")
                         .arg(Baslik.name()));
    return t;
}

} // namespace

TformAylikOdemeler3::TformAylikOdemeler3(QWidget *acan, Baglanti &baglanti, int ekranGenisligi)
    : QWidget(acan, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
{
    setObjectName(QStringLiteral("formAylikOdemeler3"));
    setWindowTitle(QStringLiteral("FİNANS"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(882, 543);
    setStyleSheet(QStringLiteral("TformAylikOdemeler3{background:#eceff1;border:1px solid #607d8b;}"));

    auto etiket = [this](const QString &metin, const QRect &yer, int boy = 11) {
        auto *l = new QLabel(metin, this);
        l->setGeometry(yer);
        l->setFont(Pencere::arial(boy));
        return l;
    };
    auto tus = [this](const char *ad, const QString &metin, const QRect &yer, const QString &renk) {
        auto *d = new QPushButton(metin, this);
        d->setObjectName(QLatin1String(ad));
        d->setGeometry(yer);
        d->setFont(Pencere::arial(13));
        d->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;}").arg(renk));
        return d;
    };

    etiket(QStringLiteral("Cari\nKodu"), {8, 6, 40, 32});
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setGeometry(50, 8, 130, 30);
    Edit5->setFont(Pencere::arial(13, false));
    Edit5->installEventFilter(this);
    etiket(QStringLiteral("Cari\nTipi"), {188, 6, 40, 32});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(230, 8, 130, 30);
    ComboBox1->addItems({QStringLiteral("Şahıs"), QStringLiteral("Şirket"), QStringLiteral("Parekende"),
                         QStringLiteral("Toptancı")});
    ComboBox1->setCurrentIndex(-1);
    etiket(QStringLiteral("Cari Adı :"), {368, 8, 70, 30});
    musteriAdi = new QLineEdit(this);
    musteriAdi->setObjectName(QStringLiteral("musteriAdi"));
    musteriAdi->setGeometry(440, 8, 320, 30);
    musteriAdi->setFont(Pencere::arial(13, false));
    auto *temizle = tus("BitBtn10", QStringLiteral("Temizle"), {768, 6, 106, 34}, QStringLiteral("#216fc5"));

    DBGrid1 = tablo(this, "DBGrid1",
                    {QStringLiteral("Adı Soyadı"), QStringLiteral("Telefon"), QStringLiteral("Cari Kodu"),
                     QStringLiteral("Cari Tipi")},
                    {8, 46, 400, 300});
    DBGrid2 = tablo(this, "DBGrid2",
                    {QStringLiteral("Tarih"), QStringLiteral("Hareket"), QStringLiteral("Açıklama"),
                     QStringLiteral("Alınan"), QStringLiteral("Verilen"), QStringLiteral("Bakiye")},
                    {416, 46, 458, 300});
    const int hareketGenislik[] = {96, 70, 110, 58, 58, 58};
    for (int i = 0; i < 6; ++i)
        DBGrid2->setColumnWidth(i, hareketGenislik[i]);

    etiket(QStringLiteral("Seçili Cari\nTOPLAM BORÇ\n(Bakiye)"), {8, 354, 120, 56});
    lBorc = new QLabel(QStringLiteral("0,00 "), this);
    lBorc->setObjectName(QStringLiteral("lBorc"));
    lBorc->setGeometry(130, 354, 278, 56);
    lBorc->setFont(Pencere::arial(24));
    lBorc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lBorc->setStyleSheet(QStringLiteral("background:#d32f2f;color:white;padding-right:6px;"));

    const QString mavi = QStringLiteral("#216fc5"); // 12939041
    auto *ekstre = tus("sSpeedButton2", QStringLiteral("CARİ EKSTRE\n(DETAY)"), {8, 418, 150, 76}, mavi);
    auto *tahsilat = tus("sSpeedButton3", QStringLiteral("TAHSİLAT\n(AL)"), {162, 418, 150, 76}, mavi);
    auto *odeme = tus("sSpeedButton1", QStringLiteral("ÖDEME\n(VER)"), {316, 418, 150, 76}, mavi);
    auto *raporlar = tus("BitBtn9", QStringLiteral("SEÇİLİ CARİ\nRAPORLAR"), {470, 418, 100, 76},
                         QStringLiteral("#455a64"));
    raporlar->setFont(Pencere::arial(10));
    // 574…777 of this row is kept for the SMS and Excel keys.
    auto *kapat = tus("sSpeedButton63", QStringLiteral("KAPAT"), {782, 418, 92, 76}, QStringLiteral("#d32f2f"));
    etiket(QStringLiteral("NOT: Cari Kodu Enter ile Arama yapar."), {8, 508, 866, 24}, 10)->setObjectName(
        QStringLiteral("Label9"));

    connect(musteriAdi, &QLineEdit::textEdited, this, &TformAylikOdemeler3::musteriAdiChange);
    connect(ComboBox1, &QComboBox::activated, this, &TformAylikOdemeler3::ComboBox1Change);
    connect(temizle, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn10Click);
    connect(ekstre, &QPushButton::clicked, this, &TformAylikOdemeler3::sSpeedButton2Click);
    connect(tahsilat, &QPushButton::clicked, this, &TformAylikOdemeler3::sSpeedButton3Click);
    connect(odeme, &QPushButton::clicked, this, &TformAylikOdemeler3::sSpeedButton1Click);
    connect(raporlar, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn9Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TformAylikOdemeler3::secileniGoster);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TformAylikOdemeler3::DBGrid1DblClick);
    excelSmsTuslari();

    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 1027)
        Pencere::olcekle(this, ekranGenisligi / 1047.0);
    else if (ekranGenisligi == 1024)
        Pencere::olcekle(this, 1024 / 977.0);
    DBGrid1->setColumnWidth(0, Texts::roundHalfEven(DBGrid1->width() * 62.3 / 100.0));
    DBGrid1->setColumnWidth(1, Texts::roundHalfEven(DBGrid1->width() * 30.84 / 100.0));
    Pencere::yuvarlakBolge(this, 0, 0, width(), height(), 27, 27);

    BitBtn10Click();
}

void TformAylikOdemeler3::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

bool TformAylikOdemeler3::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == Edit5 && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            Edit5KeyDown();
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

qint64 TformAylikOdemeler3::seciliNo() const
{
    const int satir = DBGrid1->currentRow();
    return satir >= 0 && satir < m_satirlar.size() ? m_satirlar[satir].MusteriNo : 0;
}

void TformAylikOdemeler3::listele(std::function<QList<CariSatiri>()> sorgu)
{
    Komut::calistir(this, [&] {
        QList<CariSatiri> satirlar = sorgu();
        m_sorgu = std::move(sorgu);
        m_satirlar = std::move(satirlar);
        const QSignalBlocker sessiz(DBGrid1);
        DBGrid1->setRowCount(0);
        DBGrid1->setRowCount(int(m_satirlar.size()));
        for (int r = 0; r < m_satirlar.size(); ++r) {
            const CariSatiri &s = m_satirlar[r];
            const QStringList metinler{s.AdiSoyadi, s.TelefonNumarasi, s.SirketAdi, s.MusteriTipi};
            for (int c = 0; c < 4; ++c) {
                auto *h = new QTableWidgetItem(metinler[c]);
                if (s.karaListede)
                    h->setBackground(KaraListeRengi);
                DBGrid1->setItem(r, c, h);
            }
        }
    });
    if (!m_satirlar.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    secileniGoster();
}

void TformAylikOdemeler3::yenidenListele()
{
    if (!m_sorgu)
        return;
    const qint64 secili = seciliNo();
    listele(m_sorgu);
    for (int r = 0; r < m_satirlar.size(); ++r)
        if (m_satirlar[r].MusteriNo == secili) {
            DBGrid1->setCurrentCell(r, 0);
            break;
        }
    secileniGoster();
}

void TformAylikOdemeler3::secileniGoster()
{
    const qint64 no = seciliNo();
    DBGrid2->setRowCount(0);
    if (no == 0) {
        // Nothing selected: nothing of an earlier customer may stay on show.
        lBorc->setText(Texts::money(Money()));
        return;
    }
    const CariSatiri &s = m_satirlar[DBGrid1->currentRow()];
    lBorc->setText(Texts::money(s.ToplamBorc));
    if (!Edit5->hasFocus())
        Edit5->setText(s.SirketAdi);
    Komut::calistir(this, [&] {
        const QList<EkstreSatiri> hareketler = CariEkstre::hareketler(m_b, no, CariEkstre::Sira::TarihAzalan);
        DBGrid2->setRowCount(int(hareketler.size()));
        for (int r = 0; r < hareketler.size(); ++r) {
            const EkstreSatiri &h = hareketler[r];
            const QStringList metinler{Texts::generalDateTime(h.DetayliTarih), h.HareketTipi, h.Aciklama,
                                       Texts::money(h.Alacak), Texts::money(h.Borc), Texts::money(h.Bakiye)};
            for (int c = 0; c < 6; ++c) {
                auto *i = new QTableWidgetItem(metinler[c]);
                if (c == 1)
                    i->setTextAlignment(Qt::AlignCenter);
                else if (c >= 3)
                    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                DBGrid2->setItem(r, c, i);
            }
        }
    });
}

void TformAylikOdemeler3::musteriAdiChange()
{
    const QString metin = musteriAdi->text();
    listele([this, metin] { return CariListesi::adIcerir(m_b, metin); });
}

void TformAylikOdemeler3::Edit5KeyDown()
{
    const QString kod = Edit5->text().trimmed();
    if (kod.isEmpty())
        return;
    listele([this, kod] { return CariListesi::koduIcerir(m_b, kod); });
}

void TformAylikOdemeler3::ComboBox1Change()
{
    const QString tip = ComboBox1->currentText();
    listele([this, tip] { return CariListesi::tipi(m_b, tip); });
}

void TformAylikOdemeler3::BitBtn10Click()
{
    musteriAdi->clear();
    Edit5->clear();
    ComboBox1->setCurrentIndex(-1);
    listele([this] { return CariListesi::adSirasiyla(m_b); });
}

void TformAylikOdemeler3::tahsilatOdeme(bool tahsilat)
{
    const qint64 no = seciliNo();
    if (no == 0) {
        Mesaj::uyari(BosListe, this);
        return;
    }
    using T = TahsilatOdemePenceresi;
    if (T *p = tahsilatOdemeAc(this, m_b, tahsilat ? T::Tur::Tahsilat : T::Tur::Odeme, T::Aile::Satis, no))
        connect(p, &T::kaydedildi, this, &TformAylikOdemeler3::yenidenListele);
}

void TformAylikOdemeler3::sSpeedButton3Click()
{
    tahsilatOdeme(true);
}

void TformAylikOdemeler3::sSpeedButton1Click()
{
    tahsilatOdeme(false);
}

void TformAylikOdemeler3::sSpeedButton2Click()
{
    const qint64 no = seciliNo();
    if (no == 0) {
        Mesaj::uyari(BosListe, this);
        return;
    }
    if (CariEkstrePenceresi *p = cariEkstreAc(this, m_b, CariEkstrePenceresi::Aile::Satis, no))
        connect(p, &CariEkstrePenceresi::kapandi, this, &TformAylikOdemeler3::yenidenListele);
}

void TformAylikOdemeler3::DBGrid1DblClick()
{
    if (seciliNo() != 0)
        sSpeedButton2Click();
}

void TformAylikOdemeler3::BitBtn9Click()
{
    (new TFormCariRapor(this, m_b, [this] { return seciliNo(); }))->show();
}
