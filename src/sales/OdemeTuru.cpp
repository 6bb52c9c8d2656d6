/*
 * Translates a payment type into the word stored with the sale, the setting for its receipt and
 * the column of its permission. The three switches are independent, so a new payment type needs a
 * case in each.
 */
#include "sales/OdemeTuru.h"

namespace Odeme {

QString kod(OdemeTuru tur)
{
    switch (tur) {
    // These words are written into stored sales, so changing one would separate new sales from
    // those already stored.
    case OdemeTuru::Nakit: return QStringLiteral("NAKIT");
    case OdemeTuru::Kart: return QStringLiteral("KART");
    case OdemeTuru::Veresiye: return QStringLiteral("VERESIYE");
    case OdemeTuru::Internet: return QStringLiteral("INTERNET");
    case OdemeTuru::CokluOdeme: return QStringLiteral("COKLUODEME");
    }
    return {};
}

Ayarlar::SatisFisi fisAyari(OdemeTuru tur)
{
    switch (tur) {
    case OdemeTuru::Nakit: return Ayarlar::SatisFisi::Nakit;
    case OdemeTuru::Kart: return Ayarlar::SatisFisi::KrediKart;
    case OdemeTuru::Veresiye: return Ayarlar::SatisFisi::Veresiye;
    case OdemeTuru::Internet: return Ayarlar::SatisFisi::Internet;
    case OdemeTuru::CokluOdeme: return Ayarlar::SatisFisi::CokluOdeme;
    }
    // A value outside the enum reads the cash receipt's setting, while the two text functions
    // return an empty text.
    return Ayarlar::SatisFisi::Nakit;
}

QString yetkiSutunu(OdemeTuru tur)
{
    switch (tur) {
    case OdemeTuru::Nakit: return QStringLiteral("NAKITSATIS");
    case OdemeTuru::Kart: return QStringLiteral("KARTLISATIS");
    case OdemeTuru::Veresiye: return QStringLiteral("VERESIYESATIS");
    case OdemeTuru::Internet: return QStringLiteral("INTERNETSATIS");
    case OdemeTuru::CokluOdeme: return QStringLiteral("COKLUODEMESATIS");
    }
    return {};
}

} // namespace Odeme
