#pragma once

#include <QString>

#include <optional>

class Baglanti;

// The pending receipt number: 7000001 for the shop's first sale, otherwise
// the number after the last stored one (setting SonSatisNo), raised past any
// number that Satislar already holds, so two receipts never share a number.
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

    // The number the next stored sale gets (and the cart lines carry).
    Sonuc siradakiSatisNo() const;
    // Sonuc of the rule for a given last-number text (the setting's value).
    Sonuc siradakiSatisNo(const QString &sonSatisNo) const;

    // True when a stored sale has this receipt number. A store that cannot
    // answer throws VeriHatasi: it never reads as "the number is free".
    bool satisNoKullanimda(qint64 satisNo) const;

private:
    Baglanti &m_baglanti;
};
