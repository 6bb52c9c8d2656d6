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

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

using DetayKontrolleri::sonucEtiketi;


TformUrunlereGoreS::TformUrunlereGoreS(QWidget *acan, Baglanti &baglanti)
    : QWidget(acan, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
    , m_baglanti(baglanti)
{
    setObjectName(QStringLiteral("formUrunlereGoreS"));
    setWindowTitle(QStringLiteral("Ürünlere Göre Satışlar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(690, 560);

    auto *barkod = new QLabel(QStringLiteral("BARKOD"), this);
    barkod->setGeometry(12, 8, 200, 22);
    seriNumarasi = new QLineEdit(this);
    seriNumarasi->setObjectName(QStringLiteral("seriNumarasi"));
    seriNumarasi->setGeometry(12, 30, 360, 40);
    seriNumarasi->setFont(Pencere::arial(22));
    seriNumarasi->setStyleSheet(QStringLiteral("background: #008cfd;"));
    seriNumarasi->installEventFilter(this);

    auto *bilgi = new QGroupBox(QStringLiteral("Stok Bilgileri"), this);
    bilgi->setGeometry(12, 78, 360, 200);
    DetayKontrolleri::stokBilgileri(bilgi, SatisDetayi(m_baglanti).ozelKodBasliklari(), 232,
                                    {&sLabel9, &sLabel10, &sLabel11, &sLabel12, &sLabel13, &sLabel14, &sLabel15});
    urunnogizli = new QLabel(this);
    urunnogizli->setObjectName(QStringLiteral("urunnogizli"));
    urunnogizli->hide();

    DetayKontrolleri::donem(this, tumKayitlar, zamanAraligi, tarih1, tarih2, 12, 290);
    connect(tumKayitlar, &QRadioButton::clicked, this, &TformUrunlereGoreS::tumKayitlarClick);
    connect(zamanAraligi, &QRadioButton::clicked, this, &TformUrunlereGoreS::zamanAraligiClick);
    auto *goster = new QPushButton(QStringLiteral("Göster"), this);
    goster->setObjectName(QStringLiteral("BtnGosterS"));
    goster->setGeometry(12, 372, 268, 44);
    connect(goster, &QPushButton::clicked, this, &TformUrunlereGoreS::BtnGosterSClick);
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("Button3"));
    kapat->setGeometry(12, 500, 268, 44);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    auto *detay = new QGroupBox(QStringLiteral("Ürüne Göre Satış Detayı"), this);
    detay->setGeometry(385, 8, 290, 250);
    sg = new QTableWidget(0, 2, detay);
    sg->setObjectName(QStringLiteral("sg"));
    sg->setGeometry(8, 24, 274, 218);
    sg->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Birim Adedi")});
    sg->setColumnWidth(0, 129);
    sg->setColumnWidth(1, 114);
    sg->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->verticalHeader()->hide();

    Label6 = sonucEtiketi(this, "Label6", QStringLiteral("Adet başı kar oranı :"), 300, 300 - 20);
    Label4 = sonucEtiketi(this, "Label4", QStringLiteral("Satış Fiyatı :"), 300, 310);
    Label3 = sonucEtiketi(this, "Label3", QStringLiteral("Alış Fiyatı :"), 300, 340);
    Label1 = sonucEtiketi(this, "Label1", QStringLiteral("Toplam Satış Adedi :"), 300, 370);
    Label2 = sonucEtiketi(this, "Label2", QStringLiteral("Toplam Ciro :"), 300, 400);
    Label7 = sonucEtiketi(this, "Label7", QStringLiteral("Toplam Kar :"), 300, 430);
    DetayKontrolleri::ekranaYerlestir(this);
}

bool TformUrunlereGoreS::eventFilter(QObject *nesne, QEvent *olay)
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

void TformUrunlereGoreS::keyPressEvent(QKeyEvent *olay)
{
    if (olay->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(olay);
}

void TformUrunlereGoreS::seriNumarasiKeyDown(int tus)
{
    if ((tus != Qt::Key_Return && tus != Qt::Key_Enter) || seriNumarasi->text().isEmpty())
        return;
    Komut::calistir(this, [this] {
        const auto urun = SatisDetayi(m_baglanti).barkodlaBul(seriNumarasi->text());
        const bool bulundu = urun.has_value();
        if (bulundu) {
            Ses::bip(700, 200);
            urunnogizli->setText(QString::number(urun->urunNo));
            sLabel9->setText(urun->urunAdi);
            sLabel11->setText(urun->ikinciFiyat.toText());
            sLabel10->setText(urun->stok ? Texts::number(urun->stok->toDouble()) : QString());
            sLabel14->setText(urun->beden);
            sLabel13->setText(urun->renk);
            sLabel12->setText(urun->marka);
            sLabel15->setText(urun->model);
        }
        seriNumarasi->clear();
        if (!bulundu) {
            Ses::bip(472, 571);
            Mesaj::bilgi(QStringLiteral("Bu Ürün Kayıtlı Değil."), this);
            seriNumarasi->setFocus();
        }
    });
}

void TformUrunlereGoreS::temizle()
{
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label6, Label7})
        l->setText(QStringLiteral(" "));
    sg->setRowCount(0);
}

void TformUrunlereGoreS::tumKayitlarClick()
{
    if (!tumKayitlar->isChecked())
        return;
    tarih1->setEnabled(false);
    tarih2->setEnabled(false);
    temizle();
}

void TformUrunlereGoreS::zamanAraligiClick()
{
    if (!zamanAraligi->isChecked())
        return;
    tarih1->setEnabled(true);
    tarih2->setEnabled(true);
    temizle();
}

void TformUrunlereGoreS::BtnGosterSClick()
{
    Komut::calistir(this, [this] {
        if (zamanAraligi->isChecked() && !TformTumSatislar::tarihAraligiKontrol(tarih1, tarih2, this))
            return;
        if (urunnogizli->text().isEmpty())
            return;
        const qint64 urunNo = urunnogizli->text().toLongLong();
        const auto urun = SatisDetayi(m_baglanti).numarayla(urunNo);
        if (!urun)
            return;
        const Money alis = urun->alisFiyati;
        const Money satis = urun->satisFiyati;
        const auto gunler = SatisDetayi(m_baglanti).gunlukAdetler(urunNo, DetayKontrolleri::aralik(zamanAraligi, tarih1, tarih2));
        sg->setRowCount(int(gunler.size()));
        Money toplam;
        for (int i = 0; i < gunler.size(); ++i) {
            sg->setItem(i, 0, new QTableWidgetItem(Texts::date(gunler[i].tarih)));
            sg->setItem(i, 1, new QTableWidgetItem(Texts::number(gunler[i].adet.toDouble())));
            toplam += gunler[i].adet;
        }
        const double adet = toplam.toDouble();
        Label1->setText(Texts::number(adet));
        Label2->setText(satis.times(adet).toText());
        Label3->setText(alis.toText());
        Label4->setText(satis.toText());
        Label6->setText(gunler.isEmpty() ? QStringLiteral("0") : SatisDetayi::karOraniMetni(alis, satis));
        Label7->setText((satis - alis).times(adet).toText());
    });
}

TformGrupEkstresi::TformGrupEkstresi(QWidget *acan, Baglanti &baglanti)
    : TformGrupEkstresi(acan, baglanti, true)
{
}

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
        std::sort(gruplar.begin(), gruplar.end(),
                  [](const QString &a, const QString &b) { return Texts::turkishSortKey(a) < Texts::turkishSortKey(b); });
        GrupAdi->addItems(gruplar);
        GrupAdi->setCurrentIndex(-1);
    }
    connect(GrupAdi, &QComboBox::currentIndexChanged, this, &TformGrupEkstresi::GrupDetayTemizle);
    DetayKontrolleri::donem(this, tumKayitlar, zamanAraligi, tarih1, tarih2, 12, 70);
    for (QRadioButton *r : {tumKayitlar, zamanAraligi})
        connect(r, &QRadioButton::clicked, this, [this] {
            tarih1->setEnabled(zamanAraligi->isChecked());
            tarih2->setEnabled(zamanAraligi->isChecked());
            GrupDetayTemizle();
        });
    auto *goster = new QPushButton(QStringLiteral("Göster"), this);
    goster->setObjectName(QStringLiteral("BtnGosterS"));
    goster->setGeometry(12, 152, 268, 44);
    connect(goster, &QPushButton::clicked, this, &TformGrupEkstresi::BtnGosterSClick);
    auto *kapat = new QPushButton(istatistiktenAcildi ? QStringLiteral("Kapat") : QStringLiteral("KAPAT"), this);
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
        const auto aralik = DetayKontrolleri::aralik(zamanAraligi, tarih1, tarih2);
        // A large group over years of sales takes seconds.
        const auto r = TFormBekleyin::bekle(this, [&] { return SatisDetayi(m_baglanti).grup(grup, aralik); });
        liste->setRowCount(int(r.satirlar.size()));
        for (int i = 0; i < r.satirlar.size(); ++i) {
            liste->setItem(i, 0, new QTableWidgetItem(r.satirlar[i].urunAdi));
            liste->setItem(i, 1, new QTableWidgetItem(Texts::number(r.satirlar[i].adet.toDouble())));
        }
        Label1->setText(Texts::number(r.toplamAdet.toDouble()));
        Label2->setText(r.ciro.toText());
        Label7->setText(r.kar.toText());
    });
}

TformGrupEkstresi2::TformGrupEkstresi2(QWidget *acan, Baglanti &baglanti)
    : TformGrupEkstresi(acan, baglanti, false)
{
}
