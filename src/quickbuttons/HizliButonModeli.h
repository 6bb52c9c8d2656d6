#pragma once

#include <QString>

#include <optional>

// The numbering of the 448 quick-sale buttons: button N (2 … 449) sits on
// page (N − 2) / 32 + 1 in a fixed cell of that page's 4 × 8 grid, and is
// drawn by three controls whose names the other windows use to reach it.
namespace HizliButonModeli {

constexpr int IlkNo = 2;
constexpr int SonNo = 449;
constexpr int SayfaSayisi = 14;
constexpr int SayfadakiButon = 32;
constexpr int SutunSayisi = 4;
constexpr int SatirSayisi = 8;

struct Hucre
{
    int sutun; // 0 = left
    int satir; // 0 = top
    bool operator==(const Hucre &) const = default;
};

constexpr bool gecerli(int n) { return n >= IlkNo && n <= SonNo; }

// Page 1 … 14 of button N.
int sayfa(int n);
// The first button number of a page.
int sayfaninIlkButonu(int sayfa);
// The grid cell of button N on its page; the order is the shop's familiar
// one, not the reading order.
Hucre hucre(int n);
// The button in a cell of a page (inverse of hucre).
int hucredekiButon(int sayfa, Hucre hucre);

// Names of the three controls of button N.
QString etiketAdi(int n); // "Label" + N
QString panelAdi(int n);  // the button panel
QString resimAdi(int n);  // the picture inside it

// A button number text as stored and handed between windows: exactly "2" …
// "449", no leading zero or blank. Anything else names no button.
std::optional<int> numaraOku(const QString &metin);

} // namespace HizliButonModeli
