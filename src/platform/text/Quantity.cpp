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

QString Quantity::toText() const
{
    return Texts::number(toDouble());
}
