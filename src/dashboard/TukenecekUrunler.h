#pragma once

#include <QtGlobal>

class Baglanti;

// The low-stock list: the products whose stock has fallen to their low-stock
// limit or below, copied into the report table Tablo4. The dashboard's banner
// counts a product only with a positive limit; the sales window's warning
// every product that has a limit, 0 included. An empty stock counts as 0.
// The whole product table is read in one statement, whatever filter a window
// has put on its product view.
class TukenecekUrunler
{
public:
    enum class Limit {
        SifirdanBuyuk, // a limit above 0
        Var,           // any limit, 0 included; an empty limit never counts
    };

    // urunler: the business store (Urunler); yerel: the terminal's (Tablo4).
    TukenecekUrunler(Baglanti &urunler, Baglanti &yerel) : m_urunler(urunler), m_yerel(yerel) {}

    // Empties Tablo4, then copies the low-stock products into it, all in one
    // transaction (nothing on a store found damaged). Returns the number of
    // low-stock products. Throws VeriHatasi.
    int yenidenDoldur(Limit limit = Limit::SifirdanBuyuk);
    // How many products are at or under their limit, in one COUNT query that
    // the low-stock index answers by reading only those products.
    // Throws VeriHatasi.
    static qint64 say(Baglanti &urunler, Limit limit);
    // Whether any product is at or under its limit. It stops at the first
    // product the low-stock index holds, so it costs the same whether one
    // product or the whole catalogue is low. Throws VeriHatasi.
    static bool varMi(Baglanti &urunler, Limit limit);
    // Rows in Tablo4.
    int satirSayisi();
    // Empties Tablo4.
    void bosalt();

private:
    Baglanti &m_urunler;
    Baglanti &m_yerel;
};
