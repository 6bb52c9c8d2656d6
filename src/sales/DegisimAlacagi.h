#pragma once

#include "platform/text/Money.h"

#include <QDateTime>
#include <QStringList>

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
// A value belongs to the sale of the customer who brought the goods back:
// holding that sale's cart takes the value with it into the slot
// (BeklemeDegisimi), and recalling the cart brings it back, so the next
// customer's sale never takes it.
//
// Each value carries the key of its row in the store's BekleyenDegisimler,
// which tells every till of the store that it waits here.
//
// Store failures throw VeriHatasi.
class DegisimAlacagi
{
public:
    explicit DegisimAlacagi(Baglanti &terminal);

    struct Deger
    {
        Money tutar;                 // what comes off the next sale's total
        Money nakit, kart, internet; // what came off the exchanged receipt's payment parts
        QStringList anahtarlar = {}; // the keys of its rows in BekleyenDegisimler
    };

    // What the open sale is owed by exchanges; 0 when none waits.
    Money toplam();
    // The same, with the payment parts it came off. A value an earlier
    // version left has no parts: `is` (the business store) is asked how its
    // receipt was paid (eskiDeger).
    Deger deger(Baglanti &is);
    // `anahtar`: the key of the value's row in BekleyenDegisimler; a value
    // written without one gets it, and its row, at the next esitle().
    void ekle(qint64 satisNo, const Deger &deger, const QDateTime &zaman, const QString &anahtar = QString());
    void sil();
    // A confirmed "SATIŞ İPTAL": the open sale's value is dropped, and its
    // rows in the business store `is` go after it. On a store apart from the
    // till's file the till's own commit comes first: should the store's
    // fail, its rows stay until the till's next start removes them, and
    // every close is refused meanwhile rather than archived short.
    void iptalEt(Baglanti &is);

    // The value of a held cart. The moves run in the caller's transaction.
    Money beklemede(int slot);
    void beklemeyeAl(int slot);
    void beklemedenAl(int slot);
    // What this till owes, on the open sale and on the held carts.
    Money hepsi();

    // The parts of `tutar` that an exchange of receipt `satisNo` took off,
    // for a value whose parts were not kept: the receipt's payment row,
    // lowered by the exchange, still holds money in the parts it was paid
    // in, and a return takes cash first, then card, then internet; without
    // such a row the receipt's payment type tells; cash where nothing tells
    // (the receipt and its row were removed with their last line).
    static Deger eskiDeger(Baglanti &is, qint64 satisNo, Money tutar);

    // The question before "SATIŞ İPTAL" drops the value: the exchanged
    // receipt stays lowered, so the day counts the value as given back in
    // the parts it came off, and the cashier is told to give it back so.
    static QString iptalSorusu(const Deger &deger);

    static QString tablo();
    static QString beklemeTablosu();

private:
    Baglanti &m_b;
};
