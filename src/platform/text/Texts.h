#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

class Money;

// The one place that turns numbers, money and dates into the program's texts
// and back. The separators are fixed ("." thousands, "," decimals, dd.mm.yyyy,
// hh:nn) and never taken from the machine's locale.
namespace Texts {

// The zero date of stored date-times: a time-only value has this date.
QDate zeroDate();

QString groupThousands(const QString &digits);

// Money text: two decimals, "." thousands, "," decimals, no symbol.
QString money(const Money &amount);
std::optional<Money> parseMoney(const QString &text);

// What a message quotes of a text the user typed or pasted: its first 30
// letters (whole letters as a reader sees them), then "…" when there is
// more. A paste of thousands of characters quoted whole makes a message box
// taller than the screen, its buttons out of reach on a touch till.
inline constexpr int QuoteLimit = 30;
QString quoted(const QString &text);

// Typed numbers (quantities, multipliers, weights) stay below this, as
// amounts keep to twelve digits before the comma: a wrong key held down or a
// scanned code in the wrong field is refused instead of stored.
inline constexpr double NumberLimit = 1e12;
// The message for a number or amount text beyond those bounds.
QString tooLargeText(const QString &text);
// True when the text is a number (or amount) whose size alone is refused.
bool numberTooLarge(const QString &text);

// A number with "," as decimal separator, no thousands separator; the given
// count of decimals, or as many as needed (up to 15 significant digits) when negative.
QString number(double value, int decimals = -1);
// A number text with "," (or ".") as decimal separator; nullopt when it is
// not a number or not below NumberLimit.
std::optional<double> parseNumber(const QString &text);

// The process-wide formats for what Qt formats by itself in the default
// locale (item views, spin boxes): "," decimals, no group separator, Turkish
// dates, never the machine's locale (what Qt formats in the machine's
// language is Turkish too: platform/text/ProcessFormats.h). Called once at
// program start; the functions of this module do not depend on it.
void installProcessFormats();

QString date(const QDate &d);                 // "dd.mm.yyyy"
QString time(const QTime &t);                 // "hh:nn"
std::optional<QDate> parseDate(const QString &text);
// The general date-time text: the date, a blank and the time, or the date
// alone at exact midnight; a time-only value carries the zero date.
QString generalDateTime(const QDateTime &dt);
QString generalDateTime(const QTime &timeOfDay);
// The time of day of a stored time: the general date-time text of a
// time-only value ("30.12.1899 21:37"), or the time alone ("21:37"), as
// "hh:nn". A value stored at exact midnight is its date alone and reads
// "00:00"; a text that holds no time is given back as it is.
QString timeOfDay(const QString &stored);

// Nearest whole number, halves to the even neighbour (13.5 -> 14, 22.5 -> 22).
int roundHalfEven(double value);

// Windows-1254 (Turkish) bytes; a character the code page lacks becomes "?".
QByteArray toWindows1254(const QString &text);

// The Turkish letters: their case pairs (I/ı and İ/i differ from other
// languages') and their alphabet order. The one table of them; the store's
// text comparison and the name lists use it too.
// One code point in lower case by Turkish rules: I -> ı, İ -> i.
char32_t turkishLowerChar(char32_t c);
// Upper case by Turkish rules: i -> İ, ı -> I.
QString turkishUpper(const QString &text);
// Lower case by Turkish rules: I -> ı, İ -> i.
QString turkishLower(const QString &text);
// A key whose plain order is the Turkish alphabet's without regard to case
// (A B C Ç D … Z, â î û with a i u; digits and punctuation before letters,
// others after).
QString turkishSortKey(const QString &text);

} // namespace Texts
