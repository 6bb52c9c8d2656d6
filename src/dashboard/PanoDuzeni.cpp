/*
 * Turns one fixed table of tiles into rectangles for a given screen, and finds a free place for
 * the store-folder entry among them. AnaSayfaButonlariniDiz() walks kutular() in table order, so
 * the rectangle at index i belongs to the tile at index i. klasorGirisiYeri() then takes such a
 * list and tries its candidate places in turn.
 */
#include "dashboard/PanoDuzeni.h"

#include "platform/text/Texts.h"

#include <algorithm>

namespace PanoDuzeni {

const QList<Kutu> &kutular()
{
    static const QList<Kutu> k = {
        {0, 0, 0, "STOK / ÜRÜN\r\nDETAY"},    {2, 0, 1, "ÜRÜN SATIŞ\r\nPOS"}, {11, 0, 2, "KULLANICI\r\nGÜVENLİK"},
        {1, 1, 0, "CARİ / MÜŞTERİ\r\nDETAY"}, {5, 1, 1, "SATIŞ\r\nDETAY"},    {7, 1, 2, "MASRAFLAR\r\nGİDERLER"},
        {10, 2, 0, "VELDKAS"},                {8, 2, 1, "AYARLAR"},           {15, 2, 2, "SİSTEMDEN ÇIKIŞ"},
    };
    return k;
}

QColor tasarimRengi()
{
    return QColor(33, 111, 197);
}

QList<QRect> AnaSayfaButonlariniDiz(QSize ekran, bool resimVar)
{
    const int W = ekran.width();
    const int H = ekran.height();
    const int genislik = Texts::roundHalfEven(W * 0.1923);
    const int yukseklik = Texts::roundHalfEven(H * 0.2117);
    // One gap, taken from the width, between both the columns and the rows.
    const int bosluk = Texts::roundHalfEven(W * 0.0167);
    // At 1920 × 1080 a tile is 369 × 229 and the gap 32, so the top margin is (1080 - 687 - 64) /
    // 2 = 164, and the left one 374 with a picture or 32 without.
    const int ust = (H - 3 * yukseklik - 2 * bosluk) / 2;
    const int sol = resimVar ? (W - 3 * genislik - 2 * bosluk) / 2 : bosluk;

    QList<QRect> alanlar;
    for (const Kutu &k : kutular())
        alanlar.append(QRect(sol + k.sutun * (genislik + bosluk), ust + k.satir * (yukseklik + bosluk), genislik,
                             yukseklik));
    return alanlar;
}

QRect klasorGirisiYeri(const QRect &tasarim, const QList<QRect> &kutular, QSize pencere, int ust)
{
    QRect izgara;
    for (const QRect &k : kutular)
        izgara |= k;
    const auto bos = [&](const QRect &r) {
        // QRect's right() and bottom() name the last pixel inside, so a value equal to the
        // window's width or height is already outside.
        if (r.top() < ust || r.left() < 0 || r.bottom() >= pencere.height() || r.right() >= pencere.width())
            return false;
        return std::none_of(kutular.begin(), kutular.end(), [&](const QRect &k) { return k.intersects(r); });
    };
    if (bos(tasarim))
        return tasarim;
    QRect alt = tasarim;
    alt.moveRight(izgara.right());
    alt.moveTop(izgara.bottom() + 1 + (pencere.height() - 1 - izgara.bottom() - alt.height()) / 2);
    QRect ustte = alt;
    ustte.moveTop(ust + (izgara.top() - ust - ustte.height()) / 2);
    // Beneath the grid covers no tile even where a screen far wider than
    // high leaves it too little room.
    return bos(alt) || !bos(ustte) ? alt : ustte;
}

} // namespace PanoDuzeni
