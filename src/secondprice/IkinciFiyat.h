#pragma once

#include "platform/text/Money.h"

#include <QString>

#include <optional>

class Baglanti;

// The second-price mode of the sales window: every product line of the
// open cart takes the product's first or second price again, and the
// running total becomes the sum of the lines.
namespace IkinciFiyat {

// The captions of the "2. FİYAT" key; the mode is on while the second stands.
inline const QString KapaliBaslik = QStringLiteral("2. FİYAT");
inline const QString AcikBaslik = QStringLiteral("2. FİYAT\nAKTİF");

// Re-prices the product lines of the cart (GeciciSatilanUrunler on the
// terminal's store) from Urunler on the business store: unit price := the
// active price, line amount := price × quantity to a whole kuruş. A line
// whose product is gone, or has no such price, gets no unit price and 0.
// Free-sale lines (no product) keep theirs. All lines change in one
// transaction. Gives the sum of all lines, or nothing for an empty cart.
// Throws VeriHatasi.
std::optional<Money> sepetiFiyatla(Baglanti &terminal, Baglanti &is, bool ikinciFiyat);

} // namespace IkinciFiyat
