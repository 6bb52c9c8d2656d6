#pragma once

#include "platform/text/Money.h"

#include <QDateTime>

class Baglanti;

// The value of goods taken back by an exchange, waiting to be taken off the
// next sale of this till. It lives in the terminal's file beside the cart, so
// a restart keeps it; storing the next sale uses it up, and only a confirmed
// "SATIŞ İPTAL" drops it.
//
// The value left the day's payment parts when the exchanged receipt was
// lowered; the next sale takes it back into the same parts, so it leaves the
// day once and comes back once.
//
// Store failures throw VeriHatasi.
class DegisimAlacagi
{
public:
    explicit DegisimAlacagi(Baglanti &baglanti);

    struct Deger
    {
        Money tutar;                 // what comes off the next sale's total
        Money nakit, kart, internet; // what came off the exchanged receipt's payment parts
    };

    // What the open cart is owed by exchanges; 0 when none waits.
    Money toplam();
    // The same, with the payment parts it came off.
    Deger deger();
    void ekle(qint64 satisNo, const Deger &deger, const QDateTime &zaman);
    void sil();

    static QString tablo();

private:
    Baglanti &m_b;
};
