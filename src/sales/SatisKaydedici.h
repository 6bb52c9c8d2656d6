#pragma once

#include "platform/text/Money.h"
#include "sales/SatisOdemesi.h"
#include "sales/Sepet.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Baglanti;

// Everything a sale is stored from: the window's entries at the moment of payment.
struct SatisGirdisi
{
    SatisOdemesi odeme;     // type, customer, split parts, note, receipt number
    // The running total, net of discounts and of an exchange's value waiting
    // in the cart (DegisimAlacagi): what the payment chosen takes.
    Money toplam;
    QString indirim;        // the discount as typed; empty = none
    QString kullaniciAdi;
    QString kullaniciTipi;
    QList<SepetSatiri> satirlar;
    QDateTime zaman; // when the sale is stored
};

// Stores a sale: the receipt header, its lines, the stock and stock movement
// of every line with a product, the customer's balance and account movement
// for a credit part, and how it was paid (an exchange's value waiting in the
// cart going back into the payment parts it came off). All business rows go in one
// transaction, so a sale is stored whole or not at all; then the cart is
// emptied and the receipt number remembered.
//
// The cart lives in the terminal's file. When the business tables are in the
// same file, the cart is emptied in the sale's own transaction. When they are
// in another store (a network folder's, a server), no transaction spans both;
// so that a crash between the two commits cannot store the same cart twice, a
// marker naming the receipt being stored is kept in the till's own store
// until the cart is empty, and every storing (and the sales window when it
// opens) first settles a marker left behind. On a server a sale still being
// committed for a till that died is waited for first, so it is never taken
// for one that was not stored.
class SatisKaydedici
{
public:
    SatisKaydedici(Baglanti &isBaglantisi, Baglanti &terminalBaglantisi);
    virtual ~SatisKaydedici() = default;

    // The cart's lines in the order they were added.
    QList<SepetSatiri> sepetiOku();

    // Stores the sale and empties the cart; gives the receipt number it was
    // stored under. On a store shared with other tills a sale whose number
    // was not reserved (no receipt printed first) takes the next number in
    // its own transaction. Throws VeldHata (a refusal with its message) or
    // VeriHatasi; then nothing of the sale is stored and the cart is as it was.
    qint64 kaydet(const SatisGirdisi &girdi);

    // Before a payment's receipt prints: throws VeldHata when the cart's sale
    // is already stored (its cart is emptied then) or when another sale holds
    // the receipt number, so that no receipt is handed over for a sale that
    // is stored already or cannot be stored under its number.
    void yazdirmadanOnceDenetle(qint64 satisNo);

    static QString dahaOnceKaydedilmisMesaji();
    static QString kullanilmisNumaraMesaji(qint64 satisNo);

    enum class YarimKalan {
        Yok,          // no storing was interrupted
        Kaydedilmis,  // the sale had been stored: its cart was emptied now
        Kaydedilmemis // the sale had not been stored: the cart stays for a new payment
    };
    // Settles a storing that a crash interrupted.
    YarimKalan yarimKalaniTamamla();

    // The table of the till's own store that holds the marker.
    static QString isaretTablosu();
    // Moves a marker an earlier version left in the settings file into that
    // table; called once when the sales window opens.
    static void eskiIsaretiTasi(Baglanti &terminalBaglantisi);
    // True when the business tables are in the till's own file: a sale is
    // then one commit, its number and emptied cart included.
    static bool tekDosyada(const Baglanti &isBaglantisi, const Baglanti &terminalBaglantisi);

protected:
    // Runs after the sale's rows are committed, before the cart is emptied.
    // Tests end the run here to play a crash at the worst moment.
    virtual void isKaydiSonrasi() {}

private:
    struct Cozumlenmis;
    Cozumlenmis coz(const SatisGirdisi &girdi, bool numaraIslemde) const;
    bool numaraKullanimda(qint64 satisNo);
    // Sets `satisNo` as soon as the sale's number is known.
    void kaydetBirKez(const SatisGirdisi &girdi, qint64 &satisNo);
    void sepetiBosalt();

    Baglanti &m_is;
    Baglanti &m_terminal;
};
