/*
 * Computes the sales window's sizes from the screen's, as pure functions without shared state.
 * Heights and widths come first, and positions are then built from them: sekmeUstu and butonAlani
 * expect the sizes that sekmeYuksekligi and butonOlcusu return, and add the 1-pixel gap
 * themselves.
 */
#include "sales/SatisDuzeni.h"

#include "platform/text/Texts.h"

namespace SatisDuzeni {

using Texts::roundHalfEven;

double olcek(int ekranGenisligi)
{
    return double(ekranGenisligi) / TasarimGenislik;
}

int sekmeYuksekligi(int ekranYuksekligi, int durumCubugu)
{
    // Eight slots spaced h + 1 apart have seven gaps between them, hence the 7: 768 high with a
    // 20-pixel bar gives 92.625 → 93.
    return roundHalfEven((ekranYuksekligi - durumCubugu - 7) / 8.0);
}

int sekmeUstu(int slot, int h)
{
    return slot * (h + 1);
}

int kutuYuksekligi(int ekranYuksekligi, int durumCubugu)
{
    return roundHalfEven((ekranYuksekligi - durumCubugu) / 8.0);
}

ButonOlcusu butonOlcusu(int sayfaGenisligi, int sayfaYuksekligi)
{
    return {roundHalfEven(sayfaGenisligi / 4.0 - 1), roundHalfEven(sayfaYuksekligi / 8.0 - 1)};
}

QRect butonAlani(int sutun, int satir, ButonOlcusu o)
{
    return QRect(sutun * (o.genislik + 1), satir * (o.yukseklik + 1), o.genislik, o.yukseklik);
}

int toplamIlkFontu(int w)
{
    // The width 1024 has a smaller factor of its own: it gives 32, while 1366 gives 78.
    return roundHalfEven(w * (w == 1024 ? 31 : 57) / 1000.0);
}

int izgaraBaslikFontu(int w)
{
    return roundHalfEven(w * 11 / 1000.0);
}

int izgaraHucreFontu(int w)
{
    return roundHalfEven(w * 9 / 1000.0);
}

int hizliButonFontu(int w)
{
    return roundHalfEven(w * 9 / 1000.0);
}

QList<int> sepetSutunGenislikleri(int g)
{
    QList<int> sonuc;
    for (int yuzde : {8, 49, 9, 14, 15})
        sonuc.append(roundHalfEven(g * yuzde / 100.0));
    return sonuc;
}

} // namespace SatisDuzeni
