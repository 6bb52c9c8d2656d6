#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>

class Money;

// An exact quantity: pieces, or kilograms of weighed goods, as a count of
// ten-thousandths, the precision the store keeps quantities in. A weight of
// 1,25 kg stays 1,25 however often it is added, moved or stored; only a
// number from outside (a float column, a scale's frame, a typed text) is
// rounded to a ten-thousandth, once, where it comes in.
class Quantity
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Quantity() = default;
    static constexpr Quantity fromUnits(std::int64_t tenThousandths)
    {
        Quantity q;
        q.m_units = tenThousandths;
        return q;
    }
    static constexpr Quantity fromWhole(std::int32_t pieces) { return fromUnits(std::int64_t(pieces) * Scale); }
    // The nearest ten-thousandth, halves to the even neighbour; throws
    // VeldHata for a value that is not a number or beyond the 64-bit range.
    static Quantity fromDouble(double value);

    constexpr std::int64_t units() const { return m_units; }
    // For a float column of the store and for the report engine's numbers.
    double toDouble() const { return double(m_units) / Scale; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isPositive() const { return m_units > 0; }

    // As the cart and the receipts show a quantity: "2,5", "1", "0,333".
    QString toText() const { return toText(0, Thousands::Plain); }
    // At least `leastDecimals` decimals, and further ones only where the
    // quantity has them: a report that prints 1 kg as "1,00" beside its
    // amounts still prints a weighed 0,755 kg whole, never 0,76.
    enum class Thousands { Plain, Grouped };
    QString toText(int leastDecimals, Thousands thousands) const;

    // The business tables keep quantities (sold, returned, in stock) in
    // currency columns, as ten-thousandths: the value to bind, and the
    // quantity read back from such a column.
    QVariant stored() const;
    static Quantity fromStored(const Money &kept);

    // Quantities added up (a product's lines in a report); past the 64-bit
    // range it throws as a sum of amounts does, never wraps round.
    Quantity operator+(Quantity other) const;
    Quantity &operator+=(Quantity other) { return *this = *this + other; }

    constexpr auto operator<=>(const Quantity &) const = default;

private:
    std::int64_t m_units = 0;
};

Q_DECLARE_METATYPE(Quantity)
