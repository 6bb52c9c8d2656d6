#pragma once

#include "platform/text/Money.h"

#include <QString>

#include <optional>

// The arithmetic of the discounts window: the discount worked out from a
// percentage or an amount, the total after it, the "+"/"−" of the value
// field, and the bounds a discount must keep.
namespace IndirimHesabi {

// value % of tutar, to the kuruş; nullopt when the value is not a number.
std::optional<Money> yuzde(const QString &deger, Money tutar);
// "GENEL TOPLAM" for "İNDİRİM": the "TUTAR" text when empty, tutar − indirim
// as money text, empty when the discount is not a number.
QString genelToplam(Money tutar, const QString &indirim);
// "+" and "-" of the value field: ±1, from 1 or 0 when it is empty.
QString artir(const QString &deger);
QString azalt(const QString &deger);
// The message a discount is refused with, or empty when it may be applied
// to an amount of `brut`: it must be a number from 0 up to the amount.
QString sinirHatasi(const QString &indirim, Money brut);
// The unit price that takes the discount off a line's total.
Money indirimliBirimFiyat(Money satirTutari, Quantity miktar, Money indirim);

} // namespace IndirimHesabi
