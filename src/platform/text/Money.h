#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

// An exact amount of money: a count of ten-thousandths, as the shop's old
// currency type kept it. Never a binary float, so totals add up to the kuruş.
class Money
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { Money m; m.m_units = tenThousandths; return m; }
    static constexpr Money fromWhole(std::int64_t lira) { return fromUnits(lira * Scale); }
    // Nearest ten-thousandth, halves to the even neighbour.
    static Money fromDouble(double value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    // Amount times a quantity (pieces or kilograms), rounded to a ten-thousandth.
    Money times(double quantity) const;

    // The money text of the program: "1.250,50", "-3,00", "0,00".
    QString toText() const;
    // Parses an amount text: "." thousands separators are dropped, "," is the
    // decimal separator, a leading "-" is allowed; anything else is refused.
    static std::optional<Money> parse(const QString &text);

    constexpr Money operator+(Money o) const { return fromUnits(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return fromUnits(m_units - o.m_units); }
    constexpr Money operator-() const { return fromUnits(-m_units); }
    Money &operator+=(Money o) { m_units += o.m_units; return *this; }
    Money &operator-=(Money o) { m_units -= o.m_units; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    std::int64_t m_units = 0;
};

Q_DECLARE_METATYPE(Money)
