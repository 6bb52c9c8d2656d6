#pragma once

#include "platform/VeldHata.h"
#include "platform/text/Quantity.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

// An exact amount of money: a count of ten-thousandths, as the shop's old
// currency type kept it. Never a binary float, so totals add up to the kuruş.
//
// Arithmetic that would leave the 64-bit range throws a VeldHata instead of
// wrapping round: a wrapped total is a plausible-looking wrong amount that
// would be stored and printed, while the error stops the command at its entry
// (its transaction rolls back) and tells the cashier. Saturating at the limit
// would store a wrong amount all the same.
class Money
{
public:
    static constexpr std::int64_t Scale = 10000;
    // Amounts typed or read from a text have at most this many digits before
    // the comma: far beyond any shop's sums, far inside the 64-bit range, so
    // sums and products of them are caught before they wrap.
    static constexpr int MaxWholeDigits = 12;
    static constexpr std::int64_t MaxUnits = 999'999'999'999LL * Scale + (Scale - 1);

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { Money m; m.m_units = tenThousandths; return m; }
    static constexpr Money fromWhole(std::int64_t lira)
    {
        std::int64_t u = 0;
        if (__builtin_mul_overflow(lira, Scale, &u))
            overflow();
        return fromUnits(u);
    }
    // Nearest ten-thousandth, halves to the even neighbour; throws when the
    // value is not a number or beyond the 64-bit range.
    static Money fromDouble(double value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    // Amount times a quantity (pieces or kilograms), rounded to a ten-thousandth.
    Money times(double quantity) const;
    // The same, exact: the one rounding is to the nearest ten-thousandth, halves to even.
    Money times(Quantity quantity) const;
    // The amount of one unit when `quantity` units cost this much, rounded as
    // times() rounds; zero for a quantity of zero.
    Money per(Quantity quantity) const;
    // Amount × numerator / denominator, exact to the last unit before the
    // one rounding: to the nearest ten-thousandth, a half to the even
    // neighbour, so that shares of a total and percentage changes carry no
    // bias up or down. Throws when the result leaves the 64-bit range or the
    // denominator is 0.
    Money scaled(std::int64_t numerator, std::int64_t denominator) const;
    // The same share rounded to a whole kuruş (halves to the even kuruş):
    // what a drawer can pay out of a total.
    Money scaledToCents(std::int64_t numerator, std::int64_t denominator) const;
    // The same share rounded as a line's amount is, half a kuruş away from
    // zero: what the customer pays for that part of what a line came to.
    Money scaledToCentsHalfAway(std::int64_t numerator, std::int64_t denominator) const;
    // The amount to a whole kuruş as its money text shows it (half a kuruş
    // away from zero): what the customer paid for it.
    Money roundedToCents() const;
    // A price times a quantity to a whole kuruş, the exact product rounded
    // once, half a kuruş away from zero: what a receipt's line comes to, so
    // the printed lines add up to what is paid.
    Money timesToCents(Quantity quantity) const;
    // `percent` % of this amount to a whole kuruş: the exact share, every
    // decimal of the text read, rounded once, half a kuruş away from zero.
    // 0,5 % of 0,99 is 0,00495, so 0,00; rounding to a ten-thousandth first
    // would make it 0,0050 and then 0,01. nullopt when the text is not a
    // number as parse() reads one, or holds more than 19 significant digits
    // (the most the exact arithmetic keeps); throws when the share leaves
    // the range.
    std::optional<Money> percentToCents(const QString &percent) const;

    // The money text of the program: "1.250,50", "-3,00", "0,00".
    QString toText() const;
    // Parses an amount in the Turkish form: "," is the decimal separator, a
    // "." may group the whole part in threes ("1.234,56") and is refused
    // anywhere else, a leading "-" is allowed; anything else is refused.
    static std::optional<Money> parse(const QString &text);
    // The same text read with every decimal and rounded once to a whole
    // kuruş, half a kuruş away from zero: "1,555" is 1,56 and "1,00495" is
    // 1,00, where parse() and then roundedToCents() would give 1,01.
    static std::optional<Money> parseToCents(const QString &text);

    constexpr Money operator+(Money o) const
    {
        std::int64_t u = 0;
        if (__builtin_add_overflow(m_units, o.m_units, &u))
            overflow();
        return fromUnits(u);
    }
    constexpr Money operator-(Money o) const
    {
        std::int64_t u = 0;
        if (__builtin_sub_overflow(m_units, o.m_units, &u))
            overflow();
        return fromUnits(u);
    }
    constexpr Money operator-() const { return Money() - *this; }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money &) const = default;

    // The text of the error the arithmetic throws.
    static QString overflowText();

private:
    [[noreturn]] static void overflow();
    static constexpr std::int64_t CentUnits = Scale / 100;
    static std::int64_t centsHalfAway(std::int64_t units);
    static Money fromCents(std::int64_t cents);
    Money shareToCents(std::int64_t numerator, std::int64_t denominator, bool halvesAway) const;

    std::int64_t m_units = 0;
};

Q_DECLARE_METATYPE(Money)
