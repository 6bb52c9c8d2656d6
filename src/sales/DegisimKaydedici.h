#pragma once

#include "sales/BekleyenDegisimler.h"
#include "sales/DegisimAlacagi.h"
#include "sales/IadeKaydedici.h"

#include <QDateTime>
#include <QList>

#include <optional>

class Baglanti;

// Stores an exchange ("İADE AL DEĞİŞİM YAP"): the goods come back as a return
// on the business store, the open cart is dropped, and the value of the goods
// waits in the terminal's store for the next sale (DegisimAlacagi), with the
// payment parts of the receipt it came off. Either all of it is stored or
// none of it, whatever stops the program.
//
// The value's row in the store's BekleyenDegisimler, which tells every till
// that the value waits on this one, goes in the return's own transaction.
//
// When the business tables are in the terminal's own file, the value and the
// emptied cart go in the return's own transaction. When they are in another
// store (a network folder's file, a server), no transaction spans both: a
// marker naming the return is written to the terminal's store before the
// return commits, and removed in the same transaction that writes the value.
// A marker left behind by a crash is settled at the next start: the value is
// written when its return is in the business store, and the marker is
// dropped when it is not. On a server a return still being committed for a
// till that died is waited for first, so it is never taken for one that
// was not stored.
class DegisimKaydedici : public IadeKaydedici
{
public:
    DegisimKaydedici(Baglanti &isBaglantisi, Baglanti &terminalBaglantisi);

    // Takes back the chosen lines of a receipt (at the price they were sold
    // at), or the whole receipt when `secilen` is empty. Throws VeldHata or
    // VeriHatasi; then nothing of the exchange is stored, or a marker is left
    // that the next start settles.
    Sonuc degistir(qint64 satisNo, const std::optional<QList<qint64>> &secilen, const Kullanici &kullanici,
                   const QDateTime &zaman = {}, const Gorulen &gorulen = {});

    // The value an exchange leaves waiting for the next sale.
    static DegisimAlacagi::Deger deger(const Sonuc &sonuc);

    enum class YarimKalan {
        Yok,          // no exchange was interrupted
        Tamamlandi,   // the goods had come back: the value now waits for the next sale
        Birakildi     // the return had not been stored: nothing of it remains
    };
    // Settles the exchanges a crash interrupted, then brings the store's
    // record of this till's values in line with its file
    // (BekleyenDegisimler::esitle): the start's work.
    YarimKalan yarimKalaniTamamla();

protected:
    void islemBasinda() override;
    void kaydetmedenOnce(const Sonuc &sonuc, const QDateTime &zaman) override;
    // Runs after the return is committed, before the value is written on the
    // terminal's store. Tests end the run here to play a crash there.
    virtual void isKaydiSonrasi() {}

private:
    // The markers alone, as an exchange settles them before and after its
    // own: what the store's record says of the till is the start's to mend,
    // and a failure there must not turn an exchange stored into one refused.
    YarimKalan isaretleriTamamla();
    bool tekDosya() const;
    void degeriYaz(Baglanti &b, qint64 satisNo, const DegisimAlacagi::Deger &deger, const QDateTime &zaman,
                   const QString &anahtar);

    Baglanti &m_is;
    Baglanti &m_terminal;
    Sonuc m_son;          // the return as last written, before its commit
    QDateTime m_zaman;    // its moment
    qint64 m_isaret = 0;  // the key of its marker
    BekleyenDegisimler::Kasa m_kasa; // this till
    QString m_anahtar;    // the key of the value's row in BekleyenDegisimler
};
