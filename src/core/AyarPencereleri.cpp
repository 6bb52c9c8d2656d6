/*
 * Opens the settings windows on request. Most functions create a window, show it and return
 * without waiting for it to close; no pointer is kept here, so a second call makes a second
 * window. Price changes and the background picture are handed to functions of their own modules
 * instead.
 */
#include "core/AyarPencereleri.h"

#include "core/TFormANAAYAR.h"
#include "core/TFormGENELAYARLAR.h"
#include "core/TFormHakkinda.h"
#include "core/TFormTASARIMDIZAYN.h"
#include "core/TFormTeraziSor.h"
#include "core/TformSifreDegisimi.h"
#include "customers/TFormSMSAYARLARI.h"
#include "dashboard/TFormARKAPLANRESIM.h"
#include "products/TformFiyatDegisiklikleri.h"
#include "platform/store/Gorunum.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Pencere.h"
#include "sales/TFormREKLAM.h"

namespace AyarPencereleri {

void kullaniciGuvenlikAc(VeriModulu &veri, QWidget *dashboard, const QString &acanTipi)
{
    (new TformSifreDegisimi(veri, dashboard, acanTipi))->show();
}

void hakkindaAc(VeriModulu &veri, QWidget *dashboard)
{
    (new TFormHakkinda(&veri, dashboard))->show();
}

void ayarlarMenusunuAc(const Oturum &oturum, QWidget *dashboard)
{
    auto *menu = new TFormANAAYAR(oturum, dashboard);
    // Shaped before it is shown, so square corners never appear; a 400 by 300 menu is cut from (7,
    // 7) to (398, 298).
    Pencere::yuvarlakBolge(menu, 7, 7, menu->width() - 2, menu->height() - 2, 27, 27);
    menu->show();
}

void genelAyarlariAc(VeriModulu &veri, QWidget *menu)
{
    (new TFormGENELAYARLAR(veri, menu))->show();
}

void ikinciEkranAyarlariniAc(const Oturum &oturum, QWidget *menu)
{
    QString dukkanAdi;
    // Without a data module the window still opens, with an empty shop name.
    if (oturum.veriModulu) {
        Gorunum &ureticiler = oturum.veriModulu->tableUreticiler;
        // Opened only when needed, so a table already in use is not opened again.
        if (!ureticiler.isOpen())
            ureticiler.open();
        // With no row to read, the name stays empty.
        if (!ureticiler.isEmpty())
            dukkanAdi = ureticiler.text(QStringLiteral("UreticiAdi"));
    }
    (new TFormREKLAM(menu, dukkanAdi, oturum.ikinciEkraniAc))->show();
}

void teraziAyarlariniAc(VeriModulu &veri, QWidget *menu)
{
    (new TFormTeraziSor(veri, menu))->show();
}

void yaziciAyarlariniAc(VeriModulu &veri, QWidget *menu)
{
    (new TFormTASARIMDIZAYN(menu, &veri))->show();
}

void topluFiyatDegistirmeAc(VeriModulu &veri, QWidget *menu)
{
    fiyatDegisiklikleriniAc(menu, veri);
}

void smsAyarlariniAc(VeriModulu &veri, QWidget *genelAyarlar)
{
    (new TFormSMSAYARLARI(veri.baglanti, genelAyarlar))->show();
}

void arkaplanResmiAc(QWidget *genelAyarlar)
{
    ArkaPlanResmi::arkaPlanResmiKomutu(genelAyarlar);
}

} // namespace AyarPencereleri
