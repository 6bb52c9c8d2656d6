#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class Baglanti;

// The figures of the sales statistics for all stored sales or for a range
// of days, each a grouped query over the period's rows.
//
// The cash, card and credit sales come from the payment split of each sale
// (a split sale counts its parts under their kinds); the turnover is cash
// sales + card sales + cash and card collections, as the cash summary
// counts it. The Z report's turnover is another figure: the sum of the
// receipts' totals of every payment kind, without collections, so the two
// differ on a day with credit, split or internet sales or collections. The
// discounts are shown, never subtracted again from amounts that are
// already net of them.
class SatisIstatistigi
{
public:
    struct Aralik
    {
        QDate ilk;
        QDate son;
    };

    struct Sonuc
    {
        qint64 satisSayisi = 0;
        Money satisToplami; // Σ ToplamTutar
        Money ciro;
        Money kar;          // sales sum − cost at the current purchase prices
        Money indirim;      // Σ Kazanc
        Money masraf;
        Money nakit;
        Money kart;
        Money veresiye;
        Money odeme;        // debt payments received (Odemeler)
        std::array<qint64, 5> kasiyerSayisi{};
        std::array<Money, 5> kasiyerTutari{};
    };

    explicit SatisIstatistigi(Baglanti &baglanti) : m_baglanti(baglanti) {}

    // No range: every stored row.
    Sonuc hesapla(std::optional<Aralik> aralik) const;

    // The user type a sale of cashier row i (1 to 5) carries.
    static QString kasiyerTuru(int i) { return QStringLiteral("Kullanıcı %1").arg(i); }

private:
    Baglanti &m_baglanti;
};
