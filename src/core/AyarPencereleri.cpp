#include "core/AyarPencereleri.h"

#include "core/TFormANAAYAR.h"
#include "core/TFormGENELAYARLAR.h"
#include "core/TFormHakkinda.h"
#include "core/TFormTASARIMDIZAYN.h"
#include "core/TFormTeraziSor.h"
#include "core/TMdiForm.h"
#include "core/TformSifreDegisimi.h"
#include "customers/TFormSMSAYARLARI.h"
#include "dashboard/TFormARKAPLANRESIM.h"
#include "products/TformFiyatDegisiklikleri.h"
#include "platform/ui/Mesaj.h"
#include "platform/store/Gorunum.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Pencere.h"
#include "sales/TFormREKLAM.h"

namespace AyarPencereleri {

namespace {

// The data module of the login window; a message when there is none.
VeriModulu *veriModulu(QWidget *acan)
{
    if (TMdiForm *giris = TMdiForm::acikOlan())
        return &giris->veriModulu();
    Mesaj::hata(QStringLiteral("Veritabanı bağlantısı yok."), acan);
    return nullptr;
}

} // namespace

void kullaniciGuvenlikAc(QWidget *dashboard)
{
    if (VeriModulu *veri = veriModulu(dashboard))
        kullaniciGuvenlikAc(*veri, dashboard);
}

void kullaniciGuvenlikAc(VeriModulu &veri, QWidget *dashboard, const QString &acanTipi)
{
    (new TformSifreDegisimi(veri, dashboard, acanTipi))->show();
}

void hakkindaAc(QWidget *dashboard)
{
    (new TFormHakkinda(dashboard))->show();
}

void ayarlarMenusunuAc(QWidget *dashboard)
{
    if (VeriModulu *veri = veriModulu(dashboard))
        ayarlarMenusunuAc(*veri, dashboard);
}

void ayarlarMenusunuAc(VeriModulu &veri, QWidget *dashboard)
{
    auto *menu = new TFormANAAYAR(veri, dashboard);
    Pencere::yuvarlakBolge(menu, 7, 7, menu->width() - 2, menu->height() - 2, 27, 27);
    menu->show();
}

void genelAyarlariAc(VeriModulu &veri, QWidget *menu)
{
    (new TFormGENELAYARLAR(veri, menu))->show();
}

void ikinciEkranAyarlariniAc(QWidget *menu)
{
    QString dukkanAdi;
    if (TMdiForm *giris = TMdiForm::acikOlan()) {
        Gorunum &ureticiler = giris->veriModulu().tableUreticiler;
        if (!ureticiler.isOpen())
            ureticiler.open();
        if (!ureticiler.isEmpty())
            dukkanAdi = ureticiler.text(QStringLiteral("UreticiAdi"));
    }
    (new TFormREKLAM(menu, dukkanAdi))->show();
}

void teraziAyarlariniAc(VeriModulu &veri, QWidget *menu)
{
    (new TFormTeraziSor(veri, menu))->show();
}

void yaziciAyarlariniAc(QWidget *menu)
{
    (new TFormTASARIMDIZAYN(menu))->show();
}

void topluFiyatDegistirmeAc(VeriModulu &veri, QWidget *menu)
{
    fiyatDegisiklikleriniAc(menu, veri);
}

void smsAyarlariniAc(QWidget *genelAyarlar)
{
    if (VeriModulu *veri = veriModulu(genelAyarlar))
        (new TFormSMSAYARLARI(veri->baglanti, genelAyarlar))->show();
}

void arkaplanResmiAc(QWidget *genelAyarlar)
{
    ArkaPlanResmi::arkaPlanResmiKomutu(genelAyarlar);
}

} // namespace AyarPencereleri
