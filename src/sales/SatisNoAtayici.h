#pragma once

#include <QString>

#include <optional>

class Baglanti;
class Sepet;

// Receipt numbers. The store keeps the last number given in the counter row
// "SatisNo" of Sayaclar, shared by every till of the store: reserving a
// number moves it by one atomic statement, so two tills never get the same
// one, and no settings file is written on a sale's way.
//
// A number is reserved when a payment's receipt prints before the sale is
// stored, and stays with the open sale: a payment that is cancelled and
// started again uses the same number. A sale that is never paid leaves that
// number unused (a gap in the series); it is never given to another sale.
// A sale stored without a receipt printed first takes its number inside its
// own transaction: one commit on the server, and a sale that fails gives
// the number back.
//
// The counter row is made with the first reservation, from the rule below:
// 7000001 for the shop's first sale, otherwise the number after the last one
// (setting SonSatisNo of older versions), raised past any number that
// Satislar already holds.
class SatisNoAtayici
{
public:
    static constexpr qint64 IlkSatisNo = 7000001;
    // The series ends long before the number query could overflow.
    static constexpr qint64 EnBuyukSatisNo = 999'999'999'999;

    explicit SatisNoAtayici(Baglanti &isBaglantisi);

    struct Sonuc
    {
        std::optional<qint64> numara;
        QString hata; // why there is no number: the store's error
    };

    // Reserves the number of the sale whose payment starts now. Retried when
    // another till's reservation met it on a shared server.
    Sonuc ayir() const;
    // The same inside the caller's transaction, which holds the counter's
    // row until it ends: a rollback gives the number back. Throws
    // VeriHatasi; the caller's transaction is what is tried again.
    qint64 islemIcindeAyir() const;
    // The number the cart lines carry: the one after the counter, read by
    // one indexed statement. Only a hint; the sale gets the number ayir()
    // or islemIcindeAyir() gives.
    Sonuc bekleyen() const;
    // The number ayir() would give now, without reserving it: the pending
    // one, or the first free one above it when a stored sale has that.
    // For a till whose business tables are in its own file, where no other
    // till takes numbers: the sale moves the counter (ilerlet) in its own
    // transaction, so that number, sale and emptied cart are one commit.
    Sonuc siradaki() const;
    // Moves the counter up to `numara`, a number stored without reserving it
    // first; a counter already past it stays. One statement, inside the
    // caller's transaction.
    void ilerlet(qint64 numara) const;
    // The number a new line of this cart carries: the one its lines carry
    // already, so the counter is read once per sale and not on every scan.
    Sonuc bekleyen(const Sepet &sepet) const;

    // The number the next stored sale gets by the rule, given the last
    // number's text (the setting SonSatisNo of older versions).
    Sonuc siradakiSatisNo(const QString &sonSatisNo) const;

    // True when a stored sale has this receipt number. A store that cannot
    // answer throws VeriHatasi: it never reads as "the number is free".
    bool satisNoKullanimda(qint64 satisNo) const;

private:
    // The counter's first value: the number before the first one to give.
    qint64 sayacBaslangici() const;

    Baglanti &m_baglanti;
};
