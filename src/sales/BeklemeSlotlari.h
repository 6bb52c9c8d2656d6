#pragma once

#include "platform/text/Money.h"

#include <QString>

class Baglanti;
class Sepet;

// The three held-cart slots of this till (BeklemeTablo1 … BeklemeTablo3 in
// the terminal's own file): a slot is filled while its table has rows, one
// row per held cart line. Holding and recalling each move the lines between
// the cart and a slot in one transaction, so a failure half-way leaves both
// as they were and a cart is never both held and open, nor lost.
//
// Slots are numbered 1 to 3. Store failures throw VeriHatasi.
class BeklemeSlotlari
{
public:
    static constexpr int SlotSayisi = 3;

    explicit BeklemeSlotlari(Baglanti &terminal);

    bool dolu(int slot);
    bool hepsiBos();
    // The sum of the held line totals (Alan8).
    Money toplam(int slot);
    // The slot's sum label: "Tutar :" and the amount; slot 3 has a blank after the colon.
    static QString toplamMetni(int slot, Money toplam);

    // Copies the cart's lines into the empty slot and empties the cart.
    // False (nothing changed) when the cart has no line; throws for a filled slot.
    bool beklemeyeAl(int slot, Sepet &sepet);
    // Replaces the cart's lines by the slot's lines and empties the slot.
    // Each line's total is its unit price × quantity again; recalled lines
    // have no line number. False (nothing changed) when the slot is empty.
    bool cagir(int slot, Sepet &sepet);

private:
    QString tablo(int slot) const;

    Baglanti &m_terminal;
};
