#pragma once

#include <QString>

class Baglanti;

// Where the colour editor stores a colour text, for each of its three
// targets. Store failures throw VeriHatasi; the settings store's failure is
// thrown as VeldHata. Each returns whether it stored anything.
namespace RenkKaydi {

// The dashboard tiles that exist.
bool karoVar(int n);
// A free-sale slot (71 … 82) and the setting it is kept in (serbestsatis1 … 12).
bool slotVar(int slot);

// The own colour of the product on quick-sale button N (Urunler.BUTON_RENK);
// false, and nothing written, when no product carries N.
bool hizliButonRengiYaz(Baglanti &is, int n, const QString &renkMetni);
// The colour of dashboard tile n (0 … 15) in row 1 of ANASAYFABUTONLAR,
// made when it is missing.
bool karoRengiYaz(Baglanti &yerel, int n, const QString &renkMetni);
// The colour of free-sale slot 71 … 82 in its setting.
bool slotRengiYaz(int slot, const QString &renkMetni);

} // namespace RenkKaydi
