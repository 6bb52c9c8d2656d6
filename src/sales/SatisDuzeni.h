#pragma once

#include <QList>
#include <QRect>

// The sales window's proportions: everything is drawn for a 1187-pixel-wide
// screen and stretched to the real one, then the columns, tabs and the 448
// quick-sale buttons are fitted to the screen height. Every computed size is
// rounded to the nearest pixel, halves to the even neighbour.
namespace SatisDuzeni {

constexpr int TasarimGenislik = 1187;
constexpr int TasarimYukseklik = 631;

double olcek(int ekranGenisligi);

// Height of one of the eight page-tab slots; slot k (0 = top) starts at k × (h + 1).
int sekmeYuksekligi(int ekranYuksekligi, int durumCubugu);
int sekmeUstu(int slot, int sekmeYuksekligi);

// Height of one command tile of the side columns (eight per column).
int kutuYuksekligi(int ekranYuksekligi, int durumCubugu);

struct ButonOlcusu
{
    int genislik;
    int yukseklik;
};
// A quick-sale button of a page: a quarter of its width and an eighth of its
// height, less the 1-pixel gap.
ButonOlcusu butonOlcusu(int sayfaGenisligi, int sayfaYuksekligi);
// The button's rectangle in column c, row r of the page.
QRect butonAlani(int sutun, int satir, ButonOlcusu olcu);

// Font sizes in points.
int toplamIlkFontu(int ekranGenisligi);    // the total label when the window opens
int izgaraBaslikFontu(int ekranGenisligi); // cart grid titles
int izgaraHucreFontu(int ekranGenisligi);  // cart grid cells
int hizliButonFontu(int ekranGenisligi);   // quick-sale captions

// Widths of the cart grid's five columns "S.No", "Stok Adı", "Miktar", "Fiyat", "Tutar".
QList<int> sepetSutunGenislikleri(int izgaraGenisligi);

} // namespace SatisDuzeni
