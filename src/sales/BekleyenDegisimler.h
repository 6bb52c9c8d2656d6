#pragma once

#include "platform/text/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Baglanti;

// The exchange values waiting on the tills of a store, as the store itself
// records them: one row for each value an exchange left waiting on a till,
// for its open sale or in a held cart, naming that till. The row is written
// in the transaction of the return that took the value off its receipt and
// removed in the transaction of the sale that takes it back in, so the store
// shows every value from the moment it left a day's payment columns until
// it comes back into them, whichever till closes the day meanwhile.
//
// The till's own file stays the record of what its open sale and its held
// carts owe (DegisimAlacagi); each of its values carries the key of its row
// here. Holding and recalling a cart move a value within the till, and the
// store's row stays as it is. What cannot share a transaction with the
// store (a "SATIŞ İPTAL", a value an earlier version left in the file, a
// till that ran on its own file while the store was away) is brought into
// line by esitle(), which every start of the sales window runs: until then
// the store shows a value the till no longer has, never the other way
// round, so a close is refused rather than archived short.
//
// Store failures throw VeriHatasi.
class BekleyenDegisimler
{
public:
    explicit BekleyenDegisimler(Baglanti &isBaglantisi);

    struct Kasa
    {
        QString kimlik; // the key that tells this till's rows from the others'
        QString ad;     // what the cashier of another till is told
    };
    // This till, as its own file knows it. The key is made the first time,
    // and made anew when the file is found on another computer or in another
    // folder: a copied folder is another till, and must not take the rows of
    // the till it was copied from for its own.
    static Kasa buKasa(Baglanti &terminal);
    // A key for a new value's row, unique among every till's.
    static QString yeniAnahtar();

    // In the caller's transaction.
    void ekle(const QString &anahtar, const Kasa &kasa, qint64 satisNo, Money tutar, const QDateTime &tarih);
    void sil(const QStringList &anahtarlar);

    struct Bekleyen
    {
        QString kasa; // the till's name (Kasa::ad)
        Money tutar;
    };
    // What waits on each till of the store but the one named, oldest first.
    QList<Bekleyen> baskaKasalarda(const QString &buKasaKimligi);

    // On a server, the table's lock of a write, and the lock a day close
    // holds while it reads the rows: taken before anything else in their
    // transactions, so that an exchange and a close never wait on each
    // other in a circle, and the close reads the rows as the last exchange
    // or sale left them.
    void yazmaKilidi();
    void kapanisKilidi();

    // Makes the store's rows of this till the values its own file keeps:
    // gives a key to a value that has none (an earlier version's) and writes
    // its row; removes a row of this till that no value names any more (the
    // value was cancelled, or used up by a sale stored on the till's own
    // file); takes over a row of a value this till keeps under another key
    // of its own (a folder moved). A row whose value an unsettled exchange
    // will write is kept, and nothing is written for a sale not yet settled.
    static void esitle(Baglanti &isBaglantisi, Baglanti &terminal);

    static QString tablo();

private:
    Baglanti &m_b;
};
