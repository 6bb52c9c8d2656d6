#pragma once

#include "platform/settings/Ayarlar.h"

#include <QString>

// The five ways a sale is paid. Exactly one is chosen by the payment command
// before the sale is stored.
enum class OdemeTuru { Nakit, Kart, Veresiye, Internet, CokluOdeme };

namespace Odeme {

// The word stored in Satislar.SatisTipi: "NAKIT", "KART", "VERESIYE",
// "INTERNET", "COKLUODEME".
QString kod(OdemeTuru tur);
// The setting that holds the payment type's receipt mode.
Ayarlar::SatisFisi fisAyari(OdemeTuru tur);
// The right column that guards the payment command.
QString yetkiSutunu(OdemeTuru tur);

} // namespace Odeme
