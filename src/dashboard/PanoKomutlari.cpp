/*
 * Opens the window behind each dashboard tile, handing it the store connection, user and screen
 * width that the dashboard holds. The windows made here get the dashboard as owner and are shown
 * without their pointer being kept, while settings, about and user windows go through
 * AyarPencereleri. The colour editor also gets a callback through which it paints the tile.
 */
#include "dashboard/PanoKomutlari.h"

#include "backoffice/TFormMasraflarGiderler.h"
#include "backoffice/TformTumSatislar.h"
#include "core/AyarPencereleri.h"
#include "customers/TformAylikOdemeler.h"
#include "dashboard/TFORMANA.h"
#include "platform/store/VeriModulu.h"
#include "products/TformUrunBilgileriD.h"
#include "quickbuttons/TFormRENK_DEGISTIRME.h"

#include <QPointer>

namespace PanoKomutlari {

void stokDetayiAc(TFORMANA *pano)
{
    (new TformUrunBilgileriD(pano, pano->veriModulu(), pano->kullaniciAdi()))->show();
}

void finansAc(TFORMANA *pano)
{
    (new TformAylikOdemeler(pano, pano->veriModulu().baglanti, TformAylikOdemeler::Aile::Pano, pano->ekran().width(),
                            {pano->kullaniciAdi(), pano->kullaniciTipi()}))
        ->show();
}

void satisDetayiAc(TFORMANA *pano)
{
    // The print's user line, as the other reports write it.
    const QString kullaniciSatiri = pano->kullaniciTipi() + QStringLiteral(" : ") + pano->kullaniciAdi();
    (new TformTumSatislar(pano, pano->veriModulu().baglanti, kullaniciSatiri, pano->ekran().width()))->show();
}

void masraflarAc(TFORMANA *pano)
{
    (new TFormMasraflarGiderler(pano, pano->veriModulu().baglanti, pano->ekran().width()))->show();
}

void ayarlarAc(TFORMANA *pano)
{
    AyarPencereleri::ayarlarMenusunuAc(pano->oturum(), pano);
}

void hakkindaAc(TFORMANA *pano)
{
    AyarPencereleri::hakkindaAc(pano->veriModulu(), pano);
}

void kullanicilarAc(TFORMANA *pano)
{
    AyarPencereleri::kullaniciGuvenlikAc(pano->veriModulu(), pano, pano->kullaniciTipi());
}

void renkDuzenleyiciAc(TFORMANA *pano, int kutuNumarasi)
{
    // The editor keeps the callback and may call it later. A plain pointer would dangle if the
    // dashboard were deleted first; the QPointer turns null and the colour is dropped.
    const QPointer<TFORMANA> hedef = pano;
    // The editor gets baglanti2, the connection from which the dashboard reads its tile colours.
    RenkDuzenleyici::karoIcinAc(pano, pano->veriModulu().baglanti2, kutuNumarasi,
                                [hedef, kutuNumarasi](const QColor &renk) {
                                    if (hedef)
                                        hedef->kutuRengiVer(kutuNumarasi, renk);
                                },
                                pano->kutuRengi(kutuNumarasi));
}

} // namespace PanoKomutlari
