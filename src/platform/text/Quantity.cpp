/*
 * Converts quantities to and from stored amounts and text, leaving rounding and overflow checks to
 * Money; units pass across unscaled because both types count ten-thousandths.
 */
#include "platform/text/Quantity.h"

#include "platform/text/Money.h"
#include "platform/text/Texts.h"

Quantity Quantity::fromDouble(double value)
{
    // The same rounding as an amount read from a float: one rule for both.
    return fromUnits(Money::fromDouble(value).units());
}

QVariant Quantity::stored() const
{
    return QVariant::fromValue(Money::fromUnits(m_units));
}

Quantity Quantity::fromStored(const Money &kept)
{
    return fromUnits(kept.units());
}

Quantity Quantity::operator+(Quantity other) const
{
    return fromUnits((Money::fromUnits(m_units) + Money::fromUnits(other.m_units)).units());
}

QString Quantity::toText(int leastDecimals, Thousands thousands) const
{
    const bool negative = m_units < 0;
    // Negating as unsigned gives even the lowest 64-bit value its magnitude, where signed negation
    // would overflow.
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(m_units) : std::uint64_t(m_units);
    QString whole = QString::number(magnitude / Scale);
    if (thousands == Thousands::Grouped)
        whole = Texts::groupThousands(whole);
    // The padding keeps decimal places: 10050 units leave 50, which becomes "0050", then "005"
    // once trimmed, so 1,005.
    QString fraction = QStringLiteral("%1").arg(magnitude % Scale, 4, 10, QLatin1Char('0'));
    while (fraction.size() > leastDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Reached only when leastDecimals is above 4, since the trimming never goes below it.
    if (fraction.size() < leastDecimals)
        fraction += QString(leastDecimals - fraction.size(), QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + whole
        + (fraction.isEmpty() ? QString() : QLatin1Char(',') + fraction);
}
