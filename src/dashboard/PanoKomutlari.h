#pragma once

class TFORMANA;

// The back-office windows that the dashboard's tiles open, one function per
// tile. Each window is made anew at every click with the dashboard as its
// owner. A window that keeps the dashboard out of use while it is open
// (stock detail, customers, sales detail, expenses, settings, users, the
// colour editor) is opened window-modal over the dashboard, so the dashboard
// is usable again however the window closes; the about window is not modal.
namespace PanoKomutlari {

void stokDetayiAc(TFORMANA *pano);    // tile 0: TformUrunBilgileriD "STOK DETAY"
void finansAc(TFORMANA *pano);        // tile 1: TformAylikOdemeler "FİNANS"
void satisDetayiAc(TFORMANA *pano);   // tile 5: TformTumSatislar
void masraflarAc(TFORMANA *pano);     // tile 7: TFormMasraflarGiderler
void ayarlarAc(TFORMANA *pano);       // tile 8: TFormANAAYAR "AYARLAR"
void hakkindaAc(TFORMANA *pano);      // tile 10: TFormHakkinda
void kullanicilarAc(TFORMANA *pano);  // tile 11: TformSifreDegisimi "GÜVENLİK - KULLANICI"
// "BUTON RENGİ DEĞİŞTİR": the colour editor for one tile; its preview paints
// the tile through TFORMANA::kutuRengiVer and it stores the colour text in
// ANASAYFABUTONLAR column BUTON + kutuNumarasi.
void renkDuzenleyiciAc(TFORMANA *pano, int kutuNumarasi);

} // namespace PanoKomutlari
