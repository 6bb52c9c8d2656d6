#pragma once

#include "sales/OdemeKurallari.h"
#include "sales/OdemeTuru.h"

#include <QString>

#include <optional>

// The payment of the sale in progress: how it is paid, for which customer,
// the parts of a split payment, the note and the receipt number. The sales
// window, its print question and split payment dialog, the receipt header
// and the storing all read it from here; the window's hidden controls only
// show it.
struct SatisOdemesi
{
    OdemeTuru tur = OdemeTuru::Nakit;
    QString musteriNo;  // the chosen customer's number; empty = none chosen
    QString musteriAdi; // the customer field's text
    // The parts of a split payment as typed; an empty part is not used.
    OdemeKurallari::Parcalar parcalar;
    QString satisNotu; // the print question's note; empty = none
    // Taken once when payment starts; the printed receipt and the stored sale show it.
    std::optional<qint64> satisNo;
};
