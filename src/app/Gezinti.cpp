#include "app/Gezinti.h"

#include "core/TMdiForm.h"
#include "dashboard/TFORMANA.h"
#include "dashboard/TFormUYARIMENU.h"
#include "platform/VeldHata.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TForm2.h"
#include "sales/TFormUrunSatis.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

Gezinti::Gezinti(TMdiForm &giris, QObject *parent)
    : QObject(parent)
    , m_giris(giris)
{
    connect(&giris, &TMdiForm::girisYapildi, this, &Gezinti::girisYapildi);
}

Gezinti::~Gezinti() = default;

TFormUrunSatis *Gezinti::satisPenceresi() const
{
    return m_satis;
}

TFORMANA *Gezinti::pano() const
{
    return m_pano;
}

TFormUrunSatis *Gezinti::girisYapildi()
{
    // Every session starts afresh: nothing of the previous user's is kept.
    m_oturum = Oturum();
    m_oturum.veriModulu = &m_giris.veriModulu();
    m_oturum.kullaniciAdi = m_giris.kullaniciAdi->text();
    m_oturum.kullaniciTipi = m_giris.kullaniciTipi->text();
    const QPointer<Gezinti> bu = this;
    m_oturum.ikinciEkraniAc = [bu](const QString &dukkanAdi, QWidget *mesajSahibi) {
        if (bu)
            bu->ikinciEkraniAc(dukkanAdi, mesajSahibi);
    };
    return satisEkraniniAc();
}

TFormUrunSatis *Gezinti::satisEkraniniAc()
{
    if (!m_oturum.veriModulu)
        throw VeldHata(QStringLiteral("Oturum açılmadı."));
    SatisOturumu oturum;
    static_cast<Oturum &>(oturum) = m_oturum;
    oturum.baglanti = &oturum.veriModulu->baglanti;
    oturum.baglanti2 = &oturum.veriModulu->baglanti2;
    const QPointer<TMdiForm> giris = &m_giris;
    // The flag is ticked exactly while the customer's window is open,
    // whoever opens or closes it.
    TForm2::setAcikGozlemcisi([giris](bool acik) {
        if (giris)
            giris->ikinciEkran->setChecked(acik);
    });
    oturum.ikinciEkran = m_giris.ikinciEkran->isChecked();
    oturum.posKapali = [giris](bool kapali) {
        if (giris)
            giris->POSKapali->setChecked(kapali);
    };
    const QPointer<Gezinti> bu = this;
    oturum.oturumKapat = [bu](bool) {
        if (bu)
            bu->oturumuKapat();
    };
    TFormUrunSatis *satis = ::satisEkraniniAc(&m_giris, oturum);
    m_satis = satis;
    connect(satis, &TFormUrunSatis::menuIstendi, this, &Gezinti::menuTusu);
    connect(satis, &TFormUrunSatis::masaUstuIstendi, this, &Gezinti::masaUstuneIn);
    m_giris.sLabelFX1->hide();
    return satis;
}

void Gezinti::menuTusu()
{
    TFormUrunSatis *satis = m_satis;
    if (!satis)
        return;
    if (!m_oturum.yonetici()) {
        const Mesaj::Cevap cevap =
            Mesaj::goster({QStringLiteral("Programı Kapatmak İstediğinizden Emin misiniz ?"), QStringLiteral("VELDKAS"),
                           Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir},
                          satis);
        if (cevap == Mesaj::Cevap::Evet) {
            satis->saatiDurdur();
            programiBitir();
        }
        return;
    }
    auto *menu = new TFormUYARIMENU(satis, satis->ekran());
    connect(menu, &TFormUYARIMENU::secildi, this, [this](TFormUYARIMENU::Secim secim) {
        switch (secim) {
        case TFormUYARIMENU::Secim::Vazgec: satisaDon(); break;
        case TFormUYARIMENU::Secim::Menu: Komut::calistir(m_satis, [this] { panoyaGec(); }); break;
        case TFormUYARIMENU::Secim::Cikis:
            Komut::calistir(m_satis, [this] {
                if (m_satis) {
                    m_satis->saatiDurdur();
                    // A store found damaged has been told: emptying the
                    // cart would only be refused, and told, again.
                    if (!m_satis->terminalBaglantisi().isDamaged())
                        m_satis->SatisEkraniniSifirla();
                }
                programiBitir();
            });
            break;
        }
    });
    menu->goster();
}

void Gezinti::satisaDon()
{
    // Back to the sale: the cart is not touched.
    if (m_satis)
        m_satis->barkodaOdaklan();
}

void Gezinti::panoyaGec()
{
    TFormUrunSatis *satis = m_satis;
    if (!satis || !m_oturum.veriModulu)
        throw VeldHata(QStringLiteral("Satış ekranı açık değil."));
    satis->saatiDurdur();

    // One dashboard at a time: one left beneath a sales window opened from
    // its tile gives way to the new one.
    if (m_pano)
        m_pano->close();
    auto *pano = new TFORMANA(m_oturum, satis->ekran());
    m_pano = pano;
    connect(pano, &TFORMANA::satisEkraniIstendi, this, &Gezinti::panodanSatisa);
    pano->show();
    pano->setGeometry(0, 0, pano->width(), pano->ekran().height());
    pano->kutuRenkleriniYukle();
    pano->tukenecekUrunleriHazirla();

    // The open sale is discarded: nothing is stored, held or printed.
    satis->SatisEkraniniSifirla();
    satis->close();
    pano->raise();
    pano->activateWindow();
}

void Gezinti::panodanSatisa()
{
    // The same opening as after a login, for the user already logged in;
    // marked so that its logout closes the dashboard too.
    TFormUrunSatis *satis = satisEkraniniAc();
    satis->setFormanaAcik(true);
    satis->raise();
    satis->activateWindow();
}

void Gezinti::oturumuKapat()
{
    if (m_pano)
        m_pano->close();
    m_giris.tsifre->clear();
}

void Gezinti::ikinciEkraniAc(const QString &dukkanAdi, QWidget *mesajSahibi)
{
    // The sales window opens the monitor itself and shows its cart on it.
    if (m_satis && m_satis->isVisible()) {
        m_satis->IkinciEkraniAc();
        m_satis->IkinciEkranSepetiBagla();
    } else {
        TForm2::ac(dukkanAdi, mesajSahibi);
    }
}

void Gezinti::masaUstuneIn()
{
    // The customer's monitor keeps its pictures while the till is minimised.
    const TForm2 *musteriEkrani = TForm2::acik();
    for (QWidget *pencere : QApplication::topLevelWidgets()) {
        if (pencere->isVisible() && pencere != musteriEkrani)
            pencere->showMinimized();
    }
}

void Gezinti::programiBitir()
{
    Pano::programiBitir();
}
