// The payment commands of the sales window: the five payment keys, the
// storing of the sale and the printing of its receipt.

#include "sales/TFormUrunSatis.h"

#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/FisBasligi.h"
#include "sales/FisYazdirici.h"
#include "sales/OdemeKurallari.h"
#include "sales/SatisKaydedici.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Sepet.h"
#include "sales/TFormCOKLUODEME.h"
#include "sales/TFormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const char *bayrakAdi(OdemeTuru tur)
{
    switch (tur) {
    case OdemeTuru::Nakit: return "NAKIT";
    case OdemeTuru::Kart: return "KART";
    case OdemeTuru::Veresiye: return "VERESIYE";
    case OdemeTuru::Internet: return "INTERNET";
    case OdemeTuru::CokluOdeme: return "COKLUODEME";
    }
    return "NAKIT";
}

constexpr OdemeTuru kTurler[] = {OdemeTuru::Nakit, OdemeTuru::Kart, OdemeTuru::Veresiye, OdemeTuru::CokluOdeme,
                                 OdemeTuru::Internet};

const QString kBosSepet = QStringLiteral("Satılacak Ürünler Listesi Boş.");
const QString kVeriYok = QStringLiteral("Veritabanı bağlantısı kurulmadığından satış yapılamıyor.");
const QString kDahaOnceKaydedilmis = QStringLiteral("Bu sepetin satışı daha önce kaydedilmiş; sepet boşaltıldı.");

} // namespace

void TFormUrunSatis::odemeKomutlariniHazirla()
{
    auto baglaTus = [this](const char *ad, void (TFormUrunSatis::*komut)()) {
        if (auto *tus = findChild<QToolButton *>(QLatin1String(ad)))
            connect(tus, &QToolButton::clicked, this, komut);
    };
    baglaTus("NakitSatis", &TFormUrunSatis::NakitSatisClick);
    baglaTus("KartliSatis", &TFormUrunSatis::KartliSatisClick);
    baglaTus("VeresiyeSatis2", &TFormUrunSatis::VeresiyeSatis2Click);
    baglaTus("sSpeedButton33", &TFormUrunSatis::sSpeedButton33Click);
    baglaTus("VeresiyeSatis", &TFormUrunSatis::VeresiyeSatisClick);
    baglaTus("sSpeedButton34", &TFormUrunSatis::sSpeedButton34Click);

    // The hidden commands of the payment keep their names.
    auto gizliTus = [this](const char *ad) {
        auto *tus = findChild<QPushButton *>(QLatin1String(ad));
        if (!tus) {
            tus = new QPushButton(this);
            tus->setObjectName(QLatin1String(ad));
            tus->hide();
        }
        return tus;
    };
    connect(gizliTus("SatisTamam"), &QPushButton::clicked, this, [this] { SatisTamamClick(); });
    connect(gizliTus("veresiyeSatisGizli"), &QPushButton::clicked, this, &TFormUrunSatis::veresiyeSatisGizliClick);
    connect(gizliTus("CokluOdemeButon"), &QPushButton::clicked, this, [this] { CokluOdemeButonClick(); });
    odemeyiYansit();

    // A sale whose storing a crash interrupted is settled before the window
    // shows the cart again: a cart already stored must not be sold twice.
    if (m_oturum.veriModulu) {
        yarimKalanDegisimiTamamla();
        Komut::calistir(this, [this] {
            SatisKaydedici::eskiIsaretiTasi(terminalBaglantisi());
            if (SatisKaydedici(isBaglantisi(), terminalBaglantisi()).yarimKalaniTamamla()
                == SatisKaydedici::YarimKalan::Kaydedilmis)
                Mesaj::bilgi(kDahaOnceKaydedilmis, this);
        });
    }
}

void TFormUrunSatis::odemeyiYansit()
{
    for (OdemeTuru t : kTurler)
        if (auto *bayrak = findChild<QCheckBox *>(QLatin1String(bayrakAdi(t))))
            bayrak->setChecked(m_odeme.satisNo && t == m_odeme.tur);
    auto yaz = [this](const char *ad, const QString &metin) {
        if (auto *l = findChild<QLabel *>(QLatin1String(ad)))
            l->setText(metin);
    };
    yaz("musterino", m_odeme.musteriNo);
    yaz("COKLUODEMEnakit", m_odeme.parcalar.nakit);
    yaz("COKLUODEMEkart", m_odeme.parcalar.kart);
    yaz("COKLUODEMEborc", m_odeme.parcalar.borc);
    m_edit4->setText(m_odeme.satisNotu);
}

void TFormUrunSatis::yeniOdeme()
{
    m_odeme = SatisOdemesi();
    m_odeme.musteriAdi = m_comboMusteriAdi->currentText();
    odemeyiYansit();
}

bool TFormUrunSatis::odemeKontrolleri(OdemeTuru tur)
{
    qint64 satirlar = 0;
    if (!Komut::calistir(this, [&] { satirlar = m_sepet->satirSayisi(); }))
        return false;
    if (satirlar == 0) {
        Mesaj::bilgi(kBosSepet, this);
        m_seriNumarasi->setFocus();
        return false;
    }
    if (tur == OdemeTuru::Veresiye && m_odeme.musteriAdi.isEmpty()) {
        Mesaj::bilgi(QStringLiteral("Lütfen Önce Müşteriyi Seçiniz."), this);
        return false;
    }
    return YetkiKontrolu(Odeme::yetkiSutunu(tur));
}

void TFormUrunSatis::NakitSatisClick()
{
    if (odemeKontrolleri(OdemeTuru::Nakit))
        odemeyiBaslat(OdemeTuru::Nakit);
}

void TFormUrunSatis::KartliSatisClick()
{
    if (odemeKontrolleri(OdemeTuru::Kart))
        odemeyiBaslat(OdemeTuru::Kart);
}

void TFormUrunSatis::VeresiyeSatis2Click()
{
    if (odemeKontrolleri(OdemeTuru::Veresiye))
        veresiyeSatisGizliClick();
}

void TFormUrunSatis::veresiyeSatisGizliClick()
{
    odemeyiBaslat(OdemeTuru::Veresiye);
}

void TFormUrunSatis::sSpeedButton33Click()
{
    if (odemeKontrolleri(OdemeTuru::Internet))
        odemeyiBaslat(OdemeTuru::Internet);
}

void TFormUrunSatis::VeresiyeSatisClick()
{
    if (!odemeKontrolleri(OdemeTuru::CokluOdeme))
        return;
    auto *d = new TFormCOKLUODEME(this, m_ekran.width(), m_odeme);
    d->setAttribute(Qt::WA_DeleteOnClose);
    m_cokluOdeme = d;
    connect(d, &TFormCOKLUODEME::tamamlandi, this, &TFormUrunSatis::cokluOdemeTamamlandi);
    d->show();
    d->move(m_ekran.width() / 2 - d->width() / 2, m_ekran.height() / 2 - d->height() / 2);
    d->tutarGoster(m_labelToplamTutar->text(), Texts::money(m_toplam.toplam()));
    Pencere::yuvarlakBolge(d, 7, 7, d->width() - 2, d->height() - 2, 27, 27);
}

void TFormUrunSatis::cokluOdemeTamamlandi(const OdemeKurallari::Parcalar &parcalar)
{
    m_odeme.parcalar = parcalar;
    odemeyiYansit();
    // The payment closes the dialog itself when it asks the print question;
    // otherwise a stored sale closes it and one not stored leaves it open
    // for other parts or "VAZGEÇ".
    if (CokluOdemeButonClick() && m_cokluOdeme)
        m_cokluOdeme->close();
}

bool TFormUrunSatis::CokluOdemeButonClick()
{
    return odemeyiBaslat(OdemeTuru::CokluOdeme);
}

FisBasligi::Girdi TFormUrunSatis::fisBasligi() const
{
    FisBasligi::Girdi f;
    // Every payment type gets its own payment line, the split payment too,
    // whether the receipt is printed at once or from the print question.
    f.odeme = m_odeme;
    if (f.odeme.tur != OdemeTuru::CokluOdeme)
        f.odeme.parcalar = {};
    f.kullaniciAdi = m_oturum.kullaniciAdi;
    f.kullaniciTipi = m_oturum.kullaniciTipi;
    f.indirim = m_indirim->text();
    f.toplam = m_labelToplamTutar->text();
    return f;
}

bool TFormUrunSatis::odemeyiBaslat(OdemeTuru tur)
{
    if (!m_oturum.veriModulu) {
        hataGoster(kVeriYok);
        return false;
    }
    const OdemeKurallari::OdemeAdimi adim = OdemeKurallari::adim(tur);
    QString indirimMetni;
    bool dahaOnceKaydedilmis = false;
    if (!Komut::calistir(this, [&] {
            indirimMetni = OdemeKurallari::indirimMetni(m_indirim->text());
            dahaOnceKaydedilmis = SatisKaydedici(isBaglantisi(), terminalBaglantisi()).yarimKalaniTamamla()
                                  == SatisKaydedici::YarimKalan::Kaydedilmis;
        }))
        return false;
    if (dahaOnceKaydedilmis) {
        Mesaj::bilgi(kDahaOnceKaydedilmis, this);
        SatisEkraniniSifirla();
        return false;
    }

    // The receipt number is taken once, here: the receipt prints it from the
    // cart lines and the sale is stored under it.
    // A payment cancelled and started again keeps the number it reserved.
    // With the business tables in the till's own file no other till takes
    // numbers: the number is the next free one, and the sale moves the
    // counter in its own commit.
    std::optional<qint64> satisNo = m_odeme.satisNo;
    if (!satisNo) {
        const SatisNoAtayici atayici(isBaglantisi());
        const SatisNoAtayici::Sonuc ayrilan =
            SatisKaydedici::tekDosyada(isBaglantisi(), terminalBaglantisi()) ? atayici.siradaki() : atayici.ayir();
        if (!ayrilan.numara) {
            hataGoster(ayrilan.hata);
            return false;
        }
        satisNo = ayrilan.numara;
    }
    if (!Komut::calistir(this, [&] { m_sepet->satisNoVer(*satisNo); }))
        return false;
    m_odeme.satisNo = satisNo;
    m_odeme.tur = tur;
    odemeyiYansit();

    switch (adim) {
    case OdemeKurallari::OdemeAdimi::YazdirVeKaydet:
        return fisiYazdir(false) && satisiKaydet();
    case OdemeKurallari::OdemeAdimi::OnizleVeKaydet:
        return fisiYazdir(true) && satisiKaydet();
    case OdemeKurallari::OdemeAdimi::Kaydet:
        return satisiKaydet();
    case OdemeKurallari::OdemeAdimi::Sor:
        break;
    }

    if (tur == OdemeTuru::CokluOdeme && m_cokluOdeme)
        m_cokluOdeme->close();
    const bool modUc = AyarDeposu().oku(Ayarlar::degerAdi(Odeme::fisAyari(tur))) == QLatin1String("3");
    auto *d = new TFormDialog(this, m_ekran.width());
    d->setAttribute(Qt::WA_DeleteOnClose);
    if (!Komut::calistir(this, [&] { d->sor(fisBasligi().odeme, m_labelToplamTutar->text(), indirimMetni, modUc); })) {
        d->close();
        return false;
    }
    connect(d, &TFormDialog::cevaplandi, this,
            [this, d](TFormDialog::Cevap cevap, const QString &satisNotu) { soruCevaplandi(d, cevap, satisNotu); });
    d->show();
    d->move(m_ekran.width() / 2 - d->width() / 2, m_ekran.height() / 2 - d->height() / 2);
    Pencere::yuvarlakBolge(d, 7, 7, d->width() - 2, d->height() - 2, 27, 27);
    return true;
}

void TFormUrunSatis::soruCevaplandi(TFormDialog *soru, TFormDialog::Cevap cevap, const QString &satisNotu)
{
    switch (cevap) {
    case TFormDialog::Cevap::Kapat:
        soru->close();
        m_seriNumarasi->setFocus();
        return;
    case TFormDialog::Cevap::Evet:
        // A receipt that did not print leaves the question open and the sale
        // unstored, so that the cart cannot change while this payment is open.
        if (!fisiYazdir(false))
            return;
        break;
    case TFormDialog::Cevap::Hayir:
        break;
    }
    m_odeme.satisNotu = satisNotu;
    odemeyiYansit();
    if (satisiKaydet())
        soru->close();
}

bool TFormUrunSatis::SatisFisiYazdir(bool onizleme)
{
    return fisiYazdir(onizleme);
}

bool TFormUrunSatis::fisiYazdir(bool onizleme)
{
    if (!m_oturum.veriModulu) {
        hataGoster(kVeriYok);
        return false;
    }
    // The printing shows its own errors; a receipt that did not print stops the payment.
    bool yazdi = false;
    Komut::calistir(this, [&] {
        yazdi = FisYazdirici(*m_oturum.veriModulu)
                    .yazdir(fisBasligi(), onizleme ? FisYazdirici::Cikti::Onizle : FisYazdirici::Cikti::Yazdir, this);
    });
    return yazdi;
}

bool TFormUrunSatis::SatisTamamClick()
{
    return satisiKaydet();
}

bool TFormUrunSatis::satisiKaydet()
{
    if (!m_oturum.veriModulu) {
        hataGoster(kVeriYok);
        return false;
    }
    SatisKaydedici kaydedici(isBaglantisi(), terminalBaglantisi());
    bool dahaOnceKaydedilmis = false;
    bool numaraYok = false;
    const bool kaydedildi = Komut::calistir(this, [&] {
        if (kaydedici.yarimKalaniTamamla() == SatisKaydedici::YarimKalan::Kaydedilmis) {
            dahaOnceKaydedilmis = true;
            return;
        }
        if (!m_odeme.satisNo) {
            const SatisNoAtayici atayici(isBaglantisi());
            m_odeme.satisNo = (SatisKaydedici::tekDosyada(isBaglantisi(), terminalBaglantisi()) ? atayici.siradaki()
                                                                                                 : atayici.ayir())
                                  .numara;
            if (!m_odeme.satisNo) {
                numaraYok = true;
                return;
            }
        }
        SatisGirdisi g;
        g.odeme = m_odeme;
        if (g.odeme.tur != OdemeTuru::CokluOdeme)
            g.odeme.parcalar = {};
        g.toplam = m_toplam.toplam();
        g.indirim = m_indirim->text();
        g.kullaniciAdi = m_oturum.kullaniciAdi;
        g.kullaniciTipi = m_oturum.kullaniciTipi;
        g.satirlar = kaydedici.sepetiOku();
        g.zaman = QDateTime::currentDateTime();
        kaydedici.kaydet(g);
    });
    if (dahaOnceKaydedilmis) {
        Mesaj::bilgi(kDahaOnceKaydedilmis, this);
        SatisEkraniniSifirla();
        return false;
    }
    if (!kaydedildi || numaraYok)
        return false;
    SatisEkraniniSifirla();
    return true;
}
