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

    // isBaglantisi: the connection of the business tables (Satislar).
    explicit SatisNoAtayici(Baglanti &isBaglantisi);

    struct Sonuc
    {
        std::optional<qint64> numara;
        QString hata; // why there is no number
    };

    // The number the next stored sale gets (and the cart lines carry).
    Sonuc siradakiSatisNo() const;
    // The rule for a given last-number text (the setting's value).
    Sonuc siradakiSatisNo(const QString &sonSatisNo) const;

    // True when a stored sale has this receipt number. Throws StoreError.
    bool satisNoKullanimda(qint64 satisNo) const;

private:
    Baglanti &m_baglanti;
};
