#pragma once

class Baglanti;

// The low-stock list of the dashboard's banner: the products whose stock has
// fallen to their low-stock limit or below, copied into the report table
// Tablo4. A product counts only with a positive limit; an empty stock counts
// as 0. The whole product table is read in one statement, whatever filter a
// window has put on its product view.
class TukenecekUrunler
{
public:
    // urunler: the business store (Urunler); yerel: the terminal's (Tablo4).
    TukenecekUrunler(Baglanti &urunler, Baglanti &yerel) : m_urunler(urunler), m_yerel(yerel) {}

    // Empties Tablo4, then copies the low-stock products into it, all in one
    // transaction. Returns the number of rows written. Throws VeriHatasi.
    int yenidenDoldur();
    // Rows in Tablo4.
    int satirSayisi();
    // Empties Tablo4.
    void bosalt();

private:
    Baglanti &m_urunler;
    Baglanti &m_yerel;
};
