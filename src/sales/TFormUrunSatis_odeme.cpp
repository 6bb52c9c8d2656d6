// The payment commands of the sales window: the five payment keys, the
// storing of the sale and the printing of its receipt.

#include "sales/TFormUrunSatis.h"

#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/FisBasligi.h"
#include "sales/FisYazdirici.h"
#include "sales/OdemeKurallari.h"
#include "sales/SatisKaydedici.h"
#include "sales/SepetTablosu.h"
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

// The order in which the storing tests the flags.
constexpr OdemeTuru kBayrakSirasi[] = {OdemeTuru::Nakit, OdemeTuru::Kart, OdemeTuru::Veresiye, OdemeTuru::CokluOdeme,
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

    // The hidden commands the dialogs click.
    auto gizliTus = [this](const char *ad) {
        auto *tus = findChild<QPushButton *>(QLatin1String(ad));
        if (!tus) {
            tus = new QPushButton(this);
            tus->setObjectName(QLatin1String(ad));
            tus->hide();
        }
        return tus;
    };
    connect(gizliTus("SatisTamam"), &QPushButton::clicked, this, &TFormUrunSatis::SatisTamamClick);
    connect(gizliTus("veresiyeSatisGizli"), &QPushButton::clicked, this, &TFormUrunSatis::veresiyeSatisGizliClick);
    connect(gizliTus("CokluOdemeButon"), &QPushButton::clicked, this, &TFormUrunSatis::CokluOdemeButonClick);

    // A sale whose storing a crash interrupted is settled before the window
    // shows the cart again: a cart already stored must not be sold twice.
    if (m_oturum.veriModulu) {
        try {
            if (SatisKaydedici(m_oturum.veriModulu->baglanti, m_oturum.veriModulu->baglanti2).yarimKalaniTamamla()
                == SatisKaydedici::YarimKalan::Kaydedilmis)
                Mesaj::bilgi(kDahaOnceKaydedilmis, this);
        } catch (const VeldHata &hata) {
            hataGoster(hata.metin());
        }
    }
}

bool TFormUrunSatis::odemeKontrolleri(OdemeTuru tur)
{
    SepetTablosu sepet(m_oturum.baglanti2);
    const auto satirlar = sepet.satirSayisi();
    if (!satirlar) {
        hataGoster(sepet.hata());
        return false;
    }
    if (*satirlar == 0) {
        Mesaj::bilgi(kBosSepet, this);
        m_seriNumarasi->setFocus();
        return false;
    }
    if (tur == OdemeTuru::Veresiye && m_comboMusteriAdi->currentText().isEmpty()) {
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
    auto *d = new TFormCOKLUODEME(this, m_ekran.width());
    m_cokluOdeme = d;
    d->show();
    d->move(m_ekran.width() / 2 - d->width() / 2, m_ekran.height() / 2 - d->height() / 2);
    d->sEdit6()->setText(m_labelToplamTutar->text());
    d->sEdit4()->setText(Texts::money(m_toplam.toplam()));
    Pencere::yuvarlakBolge(d, 7, 7, d->width() - 2, d->height() - 2, 27, 27);
}

bool TFormUrunSatis::CokluOdemeButonClick()
{
    return odemeyiBaslat(OdemeTuru::CokluOdeme);
}

OdemeTuru TFormUrunSatis::isaretliOdemeTuru() const
{
    for (OdemeTuru tur : kBayrakSirasi) {
        auto *bayrak = findChild<QCheckBox *>(QLatin1String(bayrakAdi(tur)));
        if (bayrak && bayrak->isChecked())
            return tur;
    }
    return OdemeTuru::Nakit;
}

FisBasligi::Girdi TFormUrunSatis::fisBasligi() const
{
    auto etiket = [this](const char *ad) {
        auto *l = findChild<QLabel *>(QLatin1String(ad));
        return l ? l->text() : QString();
    };
    FisBasligi::Girdi f;
    // Every payment type gets its own payment line, the split payment too,
    // whether the receipt is printed at once or from the print question.
    switch (isaretliOdemeTuru()) {
    case OdemeTuru::Nakit: f.odeme = FisBasligi::OdemeTuru::Nakit; break;
    case OdemeTuru::Kart: f.odeme = FisBasligi::OdemeTuru::Kart; break;
    case OdemeTuru::Veresiye: f.odeme = FisBasligi::OdemeTuru::Veresiye; break;
    case OdemeTuru::Internet: f.odeme = FisBasligi::OdemeTuru::Internet; break;
    case OdemeTuru::CokluOdeme:
        f.odeme = FisBasligi::OdemeTuru::CokluOdeme;
        f.nakit = etiket("COKLUODEMEnakit");
        f.kart = etiket("COKLUODEMEkart");
        f.borc = etiket("COKLUODEMEborc");
        break;
    }
    f.kullaniciAdi = m_oturum.kullaniciAdi;
    f.kullaniciTipi = m_oturum.kullaniciTipi;
    f.musteri = m_comboMusteriAdi->currentText();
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
    VeriModulu &veri = *m_oturum.veriModulu;
    const OdemeKurallari::OdemeAdimi adim = OdemeKurallari::adim(tur);
    QString indirimMetni;
    try {
        indirimMetni = OdemeKurallari::indirimMetni(m_indirim->text());
        if (SatisKaydedici(veri.baglanti, veri.baglanti2).yarimKalaniTamamla()
            == SatisKaydedici::YarimKalan::Kaydedilmis) {
            Mesaj::bilgi(kDahaOnceKaydedilmis, this);
            SatisEkraniniSifirla();
            return false;
        }
    } catch (const VeldHata &hata) {
        hataGoster(hata.metin());
        return false;
    }

    // The receipt number is taken once, here: the receipt prints it from the
    // cart lines and the sale is stored under it.
    const std::optional<qint64> satisNo = SiradakiSatisNo();
    if (!satisNo)
        return false;
    try {
        Sorgu(veri.baglanti2, QStringLiteral("UPDATE %1 SET %2 = ?")
                                  .arg(veri.baglanti2.quote(QStringLiteral("GeciciSatilanUrunler")),
                                       veri.baglanti2.quote(QStringLiteral("SatisNo"))))
            .bind(*satisNo)
            .exec();
    } catch (const VeriHatasi &hata) {
        hataGoster(hata.metin());
        return false;
    }
    m_odemeSatisNo = satisNo;

    for (OdemeTuru t : kBayrakSirasi)
        if (auto *bayrak = findChild<QCheckBox *>(QLatin1String(bayrakAdi(t))))
            bayrak->setChecked(t == tur);

    switch (adim) {
    case OdemeKurallari::OdemeAdimi::YazdirVeKaydet:
        return SatisFisiYazdir(false) && SatisTamamClick();
    case OdemeKurallari::OdemeAdimi::OnizleVeKaydet:
        return SatisFisiYazdir(true) && SatisTamamClick();
    case OdemeKurallari::OdemeAdimi::Kaydet:
        return SatisTamamClick();
    case OdemeKurallari::OdemeAdimi::Sor:
        break;
    }

    if (tur == OdemeTuru::CokluOdeme && m_cokluOdeme)
        m_cokluOdeme->close();
    const bool modUc = AyarDeposu().oku(Ayarlar::degerAdi(Odeme::fisAyari(tur))) == QLatin1String("3");
    QString soru;
    try {
        const FisBasligi::Girdi f = fisBasligi();
        soru = OdemeKurallari::soruOdemeMetni(tur, f.musteri, f.nakit, f.kart, f.borc, modUc);
    } catch (const VeldHata &hata) {
        hataGoster(hata.metin());
        return false;
    }
    auto *d = new TFormDialog(this, m_ekran.width());
    d->show();
    d->move(m_ekran.width() / 2 - d->width() / 2, m_ekran.height() / 2 - d->height() / 2);
    Pencere::yuvarlakBolge(d, 7, 7, d->width() - 2, d->height() - 2, 27, 27);
    d->Label1()->setText(soru);
    d->Label1()->adjustSize();
    d->Label3()->setText(QStringLiteral("Toplam Tutar : ") + m_labelToplamTutar->text());
    d->Label3()->adjustSize();
    d->Label4()->setText(QStringLiteral("İndirim : ") + indirimMetni);
    d->Label4()->adjustSize();
    return true;
}

bool TFormUrunSatis::SatisFisiYazdir(bool onizleme)
{
    if (!m_oturum.veriModulu) {
        hataGoster(kVeriYok);
        return false;
    }
    // The printing shows its own errors; a receipt that did not print stops the payment.
    return FisYazdirici(*m_oturum.veriModulu)
        .yazdir(fisBasligi(), onizleme ? FisYazdirici::Cikti::Onizle : FisYazdirici::Cikti::Yazdir, this);
}

bool TFormUrunSatis::SatisTamamClick()
{
    if (!m_oturum.veriModulu) {
        hataGoster(kVeriYok);
        return false;
    }
    VeriModulu &veri = *m_oturum.veriModulu;
    SatisKaydedici kaydedici(veri.baglanti, veri.baglanti2);
    auto etiket = [this](const char *ad) {
        auto *l = findChild<QLabel *>(QLatin1String(ad));
        return l ? l->text() : QString();
    };
    try {
        if (kaydedici.yarimKalaniTamamla() == SatisKaydedici::YarimKalan::Kaydedilmis) {
            Mesaj::bilgi(kDahaOnceKaydedilmis, this);
            SatisEkraniniSifirla();
            return false;
        }
        if (!m_odemeSatisNo) {
            m_odemeSatisNo = SiradakiSatisNo();
            if (!m_odemeSatisNo)
                return false;
        }
        SatisGirdisi g;
        g.satisNo = *m_odemeSatisNo;
        g.odemeTuru = isaretliOdemeTuru();
        g.toplam = m_toplam.toplam();
        g.indirim = m_indirim->text();
        g.satisNotu = m_edit4->text();
        g.musteriAdi = m_comboMusteriAdi->currentText();
        g.musteriNo = etiket("musterino");
        if (g.odemeTuru == OdemeTuru::CokluOdeme) {
            g.nakitParca = etiket("COKLUODEMEnakit");
            g.kartParca = etiket("COKLUODEMEkart");
            g.borcParca = etiket("COKLUODEMEborc");
        }
        g.kullaniciAdi = m_oturum.kullaniciAdi;
        g.kullaniciTipi = m_oturum.kullaniciTipi;
        g.satirlar = kaydedici.sepetiOku();
        g.zaman = QDateTime::currentDateTime();
        kaydedici.kaydet(g);
    } catch (const VeldHata &hata) {
        hataGoster(hata.metin());
        return false;
    }
    m_odemeSatisNo.reset();
    SatisEkraniniSifirla();
    return true;
}
