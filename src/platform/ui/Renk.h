#pragma once

#include <QColor>

// The colours the windows share, each named for what it means to the
// cashier: a key that does the same thing looks the same in every window.
// Old colour numbers (0x00BBGGRR) are given where the shop's settings and
// designs still carry them.
namespace Renk {

// The keys' blue: the keypads' digits, commands, settings tiles (12939041).
inline constexpr QColor mavi{0x21, 0x6f, 0xc5};
// Applying a discount, completing a payment, saving settings (41984).
inline constexpr QColor yesil{0x00, 0xa4, 0x00};
// Leaving a keypad: "ÇIKIŞ", and "TAMAM"/"VAZGEÇ" of the amount keypad.
inline constexpr QColor kirmizi{0xc8, 0x1e, 0x1e};
// "VAZGEÇ" of the split payment.
inline constexpr QColor koyuKirmizi{0xc0, 0x00, 0x00};
// The settings windows' closing tile.
inline constexpr QColor parlakKirmizi{0xff, 0x00, 0x00};

// The keypad windows' ground (discount, amount).
inline constexpr QColor tusTakimiZemini{0xec, 0xf0, 0xf5};
// The light blues of the sales keypads and lists: the window's ground and
// the even rows, the panel behind the free-sale slots and the odd rows.
inline constexpr QColor ciftSatir{0xd7, 0xe4, 0xf2};
inline constexpr QColor tekSatir{0xb9, 0xd1, 0xea};
// The lists' titles and the highlighted row (16754769, $00FFA851).
inline constexpr QColor vurgu{0x51, 0xa8, 0xff};
// A free-sale slot nobody has coloured.
inline constexpr QColor gumus{0xc0, 0xc0, 0xc0};
// A blacklisted customer's row (10395294).
inline constexpr QColor karaListe{0x9e, 0x9e, 0x9e};

// The dark ground of the back-office lists and the till summary, and their
// closing key.
inline constexpr QColor koyuZemin{0x2b, 0x3e, 0x50};
inline constexpr QColor kapatKirmizisi{0xd3, 0x2f, 0x2f};
// The back office's secondary commands (deleting, a customer's reports).
inline constexpr QColor arduvaz{0x45, 0x5a, 0x64};
// Confirming in the back office (the till summary's day keys).
inline constexpr QColor onayYesili{0x2e, 0x7d, 0x32};

} // namespace Renk
