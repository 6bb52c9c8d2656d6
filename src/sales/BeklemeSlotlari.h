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
// An exchange's value waiting for the open sale belongs to the customer of
// that cart: a hold takes it into the slot and a recall brings it back, in
// the same transaction as the lines, so it is never taken off another
// customer's sale and survives a restart with the held cart.
//
// Slots are numbered 1 to 3. Store failures throw VeriHatasi.
class BeklemeSlotlari
{
public:
    static constexpr int SlotSayisi = 3;

    explicit BeklemeSlotlari(Baglanti &terminal);

    // A slot is filled while it holds lines or an exchange's value.
    bool dolu(int slot);
    bool hepsiBos();
    // What the held sale comes to: the sum of the held line totals (Alan8)
    // less the exchange's value held with them.
    Money toplam(int slot);
    // The slot's sum label: "Tutar :" and the amount; slot 3 has a blank after the colon.
    static QString toplamMetni(int slot, Money toplam);

    // Copies the cart's lines, with the exchange's value waiting for them,
    // into the empty slot and empties the cart. False (nothing changed) when
    // the cart has neither a line nor a value; throws for a filled slot.
    bool beklemeyeAl(int slot, Sepet &sepet);
    // Replaces the cart's lines by the slot's lines, brings back its value,
    // and empties the slot. Each line's total is its unit price × quantity
    // again; recalled lines have no line number. False (nothing changed)
    // when the slot is empty. Throws VeldHata (cagrilabilir) while a value
    // waits for the open sale.
    bool cagir(int slot, Sepet &sepet);
    // Throws VeldHata while an exchange's value waits for the open sale: a
    // recall would give it to the recalled customer or drop it.
    void cagrilabilir();

private:
    QString tablo(int slot) const;

    Baglanti &m_terminal;
};
