#include "platform/text/Money.h"

#include "platform/text/Texts.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// The nearest whole count, or nothing when it is beyond the 64-bit range
// (the cast would be undefined there) or not a number.
std::optional<std::int64_t> nearestUnits(long double value)
{
    const long double r = std::nearbyint(value);
    // 2^63 is exact in long double; the range is [-2^63, 2^63).
    constexpr long double limit = 9223372036854775808.0L;
    if (!std::isfinite(r) || r >= limit || r < -limit)
        return std::nullopt;
    return static_cast<std::int64_t>(r);
}

} // namespace

Money Money::times(Quantity quantity) const
{
    return scaled(quantity.units(), Quantity::Scale);
}

Money Money::per(Quantity quantity) const
{
    if (quantity.isZero())
        return Money();
    return scaled(Quantity::Scale, quantity.units());
}

QString Money::overflowText()
{
    return QStringLiteral("Tutar çok büyük: işlem yapılamadı. Girilen miktarı ve fiyatı kontrol edin.");
}

void Money::overflow()
{
    throw VeldHata(overflowText());
}

Money Money::fromDouble(double value)
{
    const auto u = nearestUnits(static_cast<long double>(value) * Scale);
    if (!u)
        overflow();
    return fromUnits(*u);
}

Money Money::times(double quantity) const
{
    // Long double keeps the product of a 64-bit count and a quantity exact
    // enough that the rounding below decides, not the float. Below 2^53 the
    // product goes through double, which drops the noise of a quantity such
    // as 0,1 (5 units × 0,1 is a half, rounded to even); above, double would
    // lose whole units of a large amount, so the long double is kept.
    const long double exact = static_cast<long double>(m_units) * quantity;
    constexpr long double exactInDouble = 9007199254740992.0L; // 2^53
    if (std::fabs(exact) < exactInDouble) // the double rounds as the long double would, far faster
        return fromUnits(static_cast<std::int64_t>(std::nearbyint(static_cast<double>(exact))));
    const auto u = nearestUnits(exact);
    if (!u)
        overflow();
    return fromUnits(*u);
}

namespace {

enum class Halves { ToEven, AwayFromZero };

// product / denominator to the nearest whole count, a half as asked;
// nothing when the result leaves the 64-bit range.
std::optional<std::int64_t> roundedQuotient(__int128 product, __int128 denominator, Halves halves = Halves::ToEven)
{
    const bool negative = (product < 0) != (denominator < 0);
    const __int128 absProduct = product < 0 ? -product : product;
    const __int128 absDenominator = denominator < 0 ? -denominator : denominator;
    __int128 quotient = absProduct / absDenominator;
    const __int128 twiceRest = (absProduct % absDenominator) * 2;
    if (twiceRest > absDenominator
        || (twiceRest == absDenominator && (halves == Halves::AwayFromZero || quotient % 2 != 0)))
        ++quotient;
    const __int128 result = negative ? -quotient : quotient;
    if (result > std::numeric_limits<std::int64_t>::max() || result < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return static_cast<std::int64_t>(result);
}

} // namespace

Money Money::scaled(std::int64_t numerator, std::int64_t denominator) const
{
    if (denominator == 0)
        throw VeldHata(QStringLiteral("Sıfıra bölme: işlem yapılamadı."));
    // Two 64-bit factors never leave the 128-bit range.
    const auto q = roundedQuotient(static_cast<__int128>(m_units) * numerator, denominator);
    if (!q)
        overflow();
    return fromUnits(*q);
}

Money Money::scaledToCents(std::int64_t numerator, std::int64_t denominator) const
{
    return shareToCents(numerator, denominator, false);
}

Money Money::scaledToCentsHalfAway(std::int64_t numerator, std::int64_t denominator) const
{
    return shareToCents(numerator, denominator, true);
}

Money Money::shareToCents(std::int64_t numerator, std::int64_t denominator, bool halvesAway) const
{
    if (denominator == 0)
        throw VeldHata(QStringLiteral("Sıfıra bölme: işlem yapılamadı."));
    const auto q = roundedQuotient(static_cast<__int128>(m_units) * numerator,
                                    static_cast<__int128>(denominator) * CentUnits,
                                    halvesAway ? Halves::AwayFromZero : Halves::ToEven);
    if (!q)
        overflow();
    return fromCents(*q);
}

std::int64_t Money::centsHalfAway(std::int64_t units)
{
    std::int64_t cents = units / CentUnits;
    const std::int64_t rest = units % CentUnits;
    if (rest >= CentUnits / 2 || rest <= -CentUnits / 2)
        cents += (units < 0 ? -1 : 1);
    return cents;
}

Money Money::fromCents(std::int64_t cents)
{
    std::int64_t u = 0;
    if (__builtin_mul_overflow(cents, CentUnits, &u))
        overflow();
    return fromUnits(u);
}

Money Money::roundedToCents() const
{
    return fromCents(centsHalfAway(m_units));
}

Money Money::timesToCents(Quantity quantity) const
{
    // Two 64-bit factors never leave the 128-bit range; rounding the product
    // to a ten-thousandth first would round some halves twice.
    const __int128 product = static_cast<__int128>(m_units) * quantity.units();
    constexpr __int128 centDenominator = static_cast<__int128>(Quantity::Scale) * CentUnits;
    const bool negative = product < 0;
    const __int128 absProduct = negative ? -product : product;
    __int128 cents = absProduct / centDenominator;
    if ((absProduct % centDenominator) * 2 >= centDenominator)
        ++cents;
    if (negative)
        cents = -cents;
    if (cents > std::numeric_limits<std::int64_t>::max() || cents < std::numeric_limits<std::int64_t>::min())
        overflow();
    return fromCents(static_cast<std::int64_t>(cents));
}

QString Money::toText() const
{
    // Two decimals: half a kuruş rounds away from zero, as a cashier would round it.
    const std::int64_t cents = centsHalfAway(m_units);
    const bool negative = cents < 0;
    const std::uint64_t absCents = negative ? std::uint64_t(-cents) : std::uint64_t(cents);
    const QString whole = Texts::groupThousands(QString::number(absCents / 100));
    const QString fraction = QStringLiteral("%1").arg(absCents % 100, 2, 10, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') + fraction;
}

namespace {

// An amount text in the program's form, taken apart: the sign, the digits
// before the comma (no thousands points, no leading zeros) and every digit
// after it.
struct DecimalText
{
    bool negative = false;
    QString whole;
    QString fraction;
};

std::optional<DecimalText> splitDecimal(const QString &text)
{
    DecimalText d;
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-'))) {
        d.negative = true;
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? t : t.left(comma);
    QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // A "." groups thousands only: it stands in the whole part, after at least
    // one digit, before exactly three. "1234.56" or "1,234.56" pasted from
    // elsewhere is refused rather than read a hundred times larger or smaller.
    if (fraction.contains(QLatin1Char('.')))
        return std::nullopt;
    if (whole.contains(QLatin1Char('.'))) {
        const QStringList groups = whole.split(QLatin1Char('.'));
        if (groups.first().isEmpty())
            return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups.at(i).size() != 3)
                return std::nullopt;
        whole.remove(QLatin1Char('.'));
    }
    auto digitsOnly = [](const QString &s) {
        for (QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    if (!digitsOnly(whole) || !digitsOnly(fraction))
        return std::nullopt;
    // Leading zeros go in one step: a cell of thousands of them is read in
    // time that grows with its length.
    qsizetype zeros = 0;
    while (zeros + 1 < whole.size() && whole.at(zeros) == QLatin1Char('0'))
        ++zeros;
    whole.remove(0, zeros);
    if (whole.size() > Money::MaxWholeDigits)
        return std::nullopt;
    d.whole = whole;
    d.fraction = fraction;
    return d;
}

} // namespace

std::optional<Money> Money::parse(const QString &text)
{
    const std::optional<DecimalText> d = splitDecimal(text);
    if (!d)
        return std::nullopt;
    const QString &fraction = d->fraction;
    std::int64_t units = d->whole.isEmpty() ? 0 : d->whole.toLongLong() * Scale;
    // Up to four decimals are kept; a fifth and later decide the rounding, half to even.
    std::int64_t fractionUnits = 0;
    for (int i = 0; i < 4; ++i)
        fractionUnits = fractionUnits * 10 + (i < fraction.size() ? fraction.at(i).digitValue() : 0);
    units += fractionUnits;
    if (fraction.size() > 4) {
        const QString tail = fraction.mid(4);
        const int first = tail.at(0).digitValue();
        const bool moreAfter = tail.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        if (first > 5 || (first == 5 && (moreAfter || units % 2 != 0)))
            units += 1;
    }
    return fromUnits(d->negative ? -units : units);
}

std::optional<Money> Money::parseToCents(const QString &text)
{
    const std::optional<DecimalText> d = splitDecimal(text);
    if (!d)
        return std::nullopt;
    // Twelve whole digits and two decimals stay far inside the 64-bit range.
    std::int64_t cents = d->whole.isEmpty() ? 0 : d->whole.toLongLong();
    for (int i = 0; i < 2; ++i)
        cents = cents * 10 + (i < d->fraction.size() ? d->fraction.at(i).digitValue() : 0);
    // What follows the kuruş is half a kuruş or more exactly when its first
    // digit is 5 or more.
    if (d->fraction.size() > 2 && d->fraction.at(2).digitValue() >= 5)
        ++cents;
    return fromCents(d->negative ? -cents : cents);
}

std::optional<Money> Money::percentToCents(const QString &percent) const
{
    std::optional<DecimalText> d = splitDecimal(percent);
    if (!d)
        return std::nullopt;
    // The percentage as digits over a power of ten: 12,50 is 125 / 10.
    QString fraction = d->fraction;
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString digits = d->whole + fraction;
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // 19 digits stay below 2^64, so the product with a 64-bit amount stays
    // inside 128 bits; 30 decimals keep the power of ten inside them too.
    if (digits.size() > 19 || fraction.size() > 30)
        return std::nullopt;
    const unsigned long long value = digits.isEmpty() ? 0 : digits.toULongLong();
    __int128 denominator = 100 * CentUnits; // per cent, and units per kuruş
    for (qsizetype i = 0; i < fraction.size(); ++i)
        denominator *= 10;
    __int128 product = static_cast<__int128>(m_units) * static_cast<__int128>(value);
    if (d->negative)
        product = -product;
    const auto cents = roundedQuotient(product, denominator, Halves::AwayFromZero);
    if (!cents)
        overflow();
    return fromCents(*cents);
}
