#pragma once

#include "platform/text/Money.h"

#include <QDateTime>

class Baglanti;

// The value of goods taken back by an exchange, waiting to be taken off the
// next sale of this till. It lives in the terminal's file beside the cart, so
// a restart keeps it; storing the next sale uses it up, and only a confirmed
// "SATIŞ İPTAL" drops it.
//
// Store failures throw VeriHatasi.
class DegisimAlacagi
{
public:
    explicit DegisimAlacagi(Baglanti &baglanti);

    // What the open cart is owed by exchanges; 0 when none waits.
    Money toplam();
    void ekle(qint64 satisNo, const Money &tutar, const QDateTime &zaman);
    void sil();

    static QString tablo();

private:
    Baglanti &m_b;
};
