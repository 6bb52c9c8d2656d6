#pragma once

#include "platform/text/Money.h"

#include <QString>

#include <optional>

// The arithmetic of the discounts window: the discount worked out from a
// percentage or an amount, the total after it, the "+"/"−" of the value
// field, and the bounds a discount must keep.
//
// A discount is worked out once, from every digit the cashier keyed, and
// rounded once to a whole kuruş (half a kuruş away from zero). The window's
// "GENEL TOPLAM", the till's total, the receipt and the stored sale all take
// that one amount, so the customer pays what the window showed.
namespace IndirimHesabi {

// The discount a text stands for; nullopt when it is not a number.
std::optional<Money> tutar(const QString &indirim);
// value % of tutar; nullopt when the value is not a number.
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

} // namespace IndirimHesabi
