#include "platform/text/Texts.h"

#include "platform/text/Money.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace Texts {

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

QString money(const Money &amount)
{
    return amount.toText();
}

std::optional<Money> parseMoney(const QString &text)
{
    return Money::parse(text);
}

namespace {

// The text of a value that is a whole count of ten-thousandths (a quantity
// or amount read from the store), built from its digits: the same text
// QString::number gives with 15 significant digits, which such a value never
// needs more of, at a fraction of the cost in long report passes.
std::optional<QString> tenThousandthsText(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e11)
        return std::nullopt;
    const auto units = static_cast<std::int64_t>(std::nearbyint(value * 10000.0));
    if (static_cast<double>(units) / 10000.0 != value)
        return std::nullopt;
    const std::uint64_t magnitude = units < 0 ? std::uint64_t(-units) : std::uint64_t(units);
    QString s = QString::number(magnitude / 10000);
    if (units < 0)
        s.prepend(QLatin1Char('-'));
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        s += QLatin1Char(',') + QString::number(fraction).rightJustified(digits, QLatin1Char('0'));
    }
    return s;
}

} // namespace

QString number(double value, int decimals)
{
    if (decimals < 0)
        if (auto fast = tenThousandthsText(value))
            return *fast;
    QString s = decimals >= 0 ? QString::number(value, 'f', decimals) : QString::number(value, 'g', 15);
    // A value that rounds to zero is shown without a sign ("0,00", not "-0,00").
    if (s.startsWith(QLatin1Char('-')) && s.indexOf(QRegularExpression(QStringLiteral("[1-9]"))) < 0)
        s.remove(0, 1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

namespace {

std::optional<double> anyNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

QString quoted(const QString &t)
{
    if (t.size() <= QuoteLimit)
        return t;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, t);
    qsizetype end = 0;
    for (int n = 0; n < QuoteLimit; ++n) {
        const qsizetype next = letters.toNextBoundary();
        if (next < 0)
            return t;
        end = next;
    }
    if (end >= t.size())
        return t;
    return t.first(end) + QChar(0x2026);
}

QString tooLargeText(const QString &text)
{
    return QStringLiteral("'%1' çok büyük bir sayı: en çok %2 basamaklı bir değer girilebilir.")
        .arg(quoted(text.trimmed()))
        .arg(Money::MaxWholeDigits);
}

bool numberTooLarge(const QString &text)
{
    auto tooLarge = [](std::optional<double> v) { return v && !std::isnan(*v) && !(std::fabs(*v) < NumberLimit); };
    // As typed, or an amount text with thousands dots ("1.000.000.000.000,00").
    QString grouped = text.trimmed();
    grouped.remove(QLatin1Char('.'));
    return tooLarge(anyNumber(text)) || tooLarge(anyNumber(grouped));
}

std::optional<double> parseNumber(const QString &text)
{
    const auto v = anyNumber(text);
    if (!v || !std::isfinite(*v) || !(std::fabs(*v) < NumberLimit))
        return std::nullopt;
    return v;
}

QString date(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString time(const QTime &t)
{
    return t.toString(QStringLiteral("hh:mm"));
}

std::optional<QDate> parseDate(const QString &text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString generalDateTime(const QDateTime &dt)
{
    const QTime t = dt.time();
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date(dt.date());
    return date(dt.date()) + QLatin1Char(' ') + time(t);
}

QString generalDateTime(const QTime &timeOfDay)
{
    return generalDateTime(QDateTime(zeroDate(), timeOfDay));
}

QString timeOfDay(const QString &stored)
{
    const QString last = stored.trimmed().section(QLatin1Char(' '), -1);
    for (const QString &format : {QStringLiteral("h:mm:ss"), QStringLiteral("h:mm")})
        if (const QTime t = QTime::fromString(last, format); t.isValid())
            return time(t);
    if (parseDate(last))
        return time(QTime(0, 0));
    return last;
}

int roundHalfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

namespace {
// Code points of windows-1254 bytes 0x80 to 0x9F; zero where the code page has no character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0, 0x0178,
};

char fromCodePoint(char32_t c)
{
    if (c < 0x80)
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return char(0x80 + i);
    switch (c) {
    case 0x011E: return char(0xD0); // Ğ
    case 0x0130: return char(0xDD); // İ
    case 0x015E: return char(0xDE); // Ş
    case 0x011F: return char(0xF0); // ğ
    case 0x0131: return char(0xFD); // ı
    case 0x015F: return char(0xFE); // ş
    case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE:
        return '?'; // Latin-1 letters whose places the Turkish ones took
    default:
        break;
    }
    if (c >= 0xA0 && c <= 0xFF)
        return char(c);
    return '?';
}
} // namespace

QByteArray toWindows1254(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4())
        out.append(fromCodePoint(c));
    return out;
}

namespace {
// The alphabet in order, each letter as its upper and lower case.
constexpr char16_t kAlphabet[] = u"AaBbCcÇçDdEeFfGgĞğHhIıİiJjKkLlMmNnOoÖöPpQqRrSsŞşTtUuÜüVvWwXxYyZz";
constexpr char16_t kDotlessI = 0x131; // ı
constexpr char16_t kDottedI = 0x130;  // İ
} // namespace

char32_t turkishLowerChar(char32_t c)
{
    if (c < 0x80) {
        if (c == U'I')
            return kDotlessI;
        if (c >= U'A' && c <= U'Z')
            return c + 32;
        return c;
    }
    if (c == kDottedI)
        return U'i';
    return QChar::toLower(c);
}

// Done by hand so the result never depends on whether Qt was built with ICU.
QString turkishUpper(const QString &text)
{
    QString s = text;
    s.replace(QChar(u'i'), QChar(kDottedI)).replace(QChar(kDotlessI), QChar(u'I'));
    return s.toUpper();
}

QString turkishLower(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const char32_t l = turkishLowerChar(c);
        out.append(QString::fromUcs4(&l, 1));
    }
    return out;
}

QString turkishSortKey(const QString &text)
{
    static const auto weights = [] {
        std::array<char16_t, 0x180> t{};
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = c < 0x80 ? char16_t(c) : char16_t(0xF000 + c);
        for (std::size_t i = 0; kAlphabet[i]; i += 2) {
            t[kAlphabet[i]] = char16_t(0x100 + i / 2);
            t[kAlphabet[i + 1]] = char16_t(0x100 + i / 2);
        }
        // â, î and û sort with a, i and u, as in the store.
        for (const auto &[sapkali, harf] : {std::pair{u'â', u'a'}, std::pair{u'Â', u'a'}, std::pair{u'î', u'i'},
                                           std::pair{u'Î', u'i'}, std::pair{u'û', u'u'}, std::pair{u'Û', u'u'}})
            t[sapkali] = t[harf];
        return t;
    }();
    QString key(text.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(key.data());
    const char16_t *from = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = from[i];
        to[i] = c < weights.size() ? weights[c] : char16_t(0xF000 | (c & 0x0FFF));
    }
    return key;
}

} // namespace Texts
