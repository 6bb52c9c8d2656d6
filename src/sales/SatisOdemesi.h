#pragma once

#include "sales/OdemeKurallari.h"
#include "sales/OdemeTuru.h"

#include <QString>

#include <optional>

// The payment of the sale in progress: how it is paid, for which customer,
// the parts of a split payment, the note and the receipt number. The sale in
// progress (AcikSatis) holds it; the print question, the split payment
// dialog, the receipt header and the storing read it from there.
struct SatisOdemesi
{
    OdemeTuru tur = OdemeTuru::Nakit;
    std::optional<qint64> musteriNo; // the chosen customer; none until one is chosen
    QString musteriAdi; // the customer field's text
    // The parts of a split payment; a part not given is not used.
    OdemeKurallari::ParcaTutarlari parcalar;
    QString satisNotu; // the print question's note; empty = none
    // Set when payment starts. On a store shared with other tills it is
    // reserved (numaraAyrildi) when a receipt prints before the sale is
    // stored, so the receipt and the stored sale show the same number;
    // otherwise it is the pending number the lines carry, and storing takes
    // the sale's number in the sale's own transaction. With the business
    // tables in the till's own file it is the next free number.
    std::optional<qint64> satisNo;
    bool numaraAyrildi = false;
};
