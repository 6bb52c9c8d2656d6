/*
 * Converts column values between text as a user writes it, the typed QVariant the program holds,
 * and the form each database engine keeps. A write goes through toStore, which first has coerce
 * bring the value to the column's type (a string goes on to fromText and the parse helpers) and
 * then gives it the engine's form; fromStore is the way back. The one difference between engines
 * that changes amounts is money: SQLite gets an integer count, PostgreSQL a decimal text. Text
 * that cannot be converted throws VeriHatasi with a sentence for the user. Nothing is shared
 * between calls except constant patterns.
 */
#include "platform/store/DegerDonusumu.h"

#include "platform/store/MetinSiniri.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace DegerDonusumu {

// Like the three builders after it, this only returns the sentence and the caller throws it. The
// parsers pass the text as it was typed, before trimming, so the user sees their own input.
QString numberError(const QString &text)
{
    return QStringLiteral("'%1' geçerli bir sayı değil").arg(Texts::quoted(text));
}

QString integerError(const QString &text)
{
    return QStringLiteral("'%1' geçerli bir tam sayı değil").arg(Texts::quoted(text));
}

QString dateError(const QString &text)
{
    return QStringLiteral("'%1' geçerli bir tarih ve saat değil").arg(Texts::quoted(text));
}

QString boolError(const QString &text)
{
    return QStringLiteral("'%1' geçerli bir evet/hayır değeri değil").arg(Texts::quoted(text));
}

QString textLengthError(const ColumnDef &column, qsizetype length)
{
    return QStringLiteral("'%1' alanına en çok %2 karakter yazılabilir; yazılmak istenen metin %3 karakter.")
        .arg(column.name)
        .arg(column.size)
        .arg(length);
}

namespace {

// A number as the program writes it: digits, one decimal comma, a sign; no
// thousands separator.
const QRegularExpression &decimalPattern()
{
    // Built once on first use and then shared, since compiling the pattern for each value would be
    // wasteful. It takes "12,5", ",5", "-3" and "1e3", but refuses "12.5" and "1.250,5" because no
    // dot is allowed.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    return re;
}

// The pattern is matched before the comma becomes a dot. Done the other way round, a typed "1.250"
// would pass as 1,25 instead of being refused.
double parseDecimal(const QString &original)
{
    const QString t = original.trimmed();
    if (!decimalPattern().match(t).hasMatch())
        throw VeriHatasi(numberError(original));
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok);
    // Written as "not less than" so that the limit itself, and a NaN, are refused too. A number
    // too large gets its own message, apart from text that is no number at all.
    if (ok && !(std::fabs(v) < Texts::NumberLimit))
        throw VeriHatasi(Texts::tooLargeText(original));
    if (!ok || !std::isfinite(v))
        throw VeriHatasi(numberError(original));
    return v;
}

// Plain amounts are read by Money::parse straight from their digits and never pass through a
// double, so no binary rounding touches them. Only the exponent form takes the route over
// parseDecimal.
Money parseCurrency(const QString &original)
{
    const QString t = original.trimmed();
    if (!decimalPattern().match(t).hasMatch())
        throw VeriHatasi(numberError(original));
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return Money::fromDouble(parseDecimal(original));
    QString plain = t;
    if (plain.startsWith(QLatin1Char('+')))
        plain.remove(0, 1);
    const auto m = Money::parse(plain);
    // The pattern has already matched here, so a failed parse is usually a matter of size;
    // numberTooLarge decides which of the two sentences the user gets.
    if (!m)
        throw VeriHatasi(Texts::numberTooLarge(plain) ? Texts::tooLargeText(original) : numberError(original));
    return *m;
}

// Reads into 64 bits first and then checks the int range, so "3000000000" is refused rather than
// wrapped by the cast. A decimal part is refused as well: "12,0" is not an integer here.
int parseInteger(const QString &original)
{
    const QString t = original.trimmed();
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw VeriHatasi(integerError(original));
    return int(v);
}

// Takes a date, a time or both. "5.3.2026 9:05" gives 5 March 2026 09:05:00; a date alone gets
// midnight, and a time alone gets Texts::zeroDate() as its day.
QDateTime parseDateTime(const QString &original)
{
    const QString t = original.trimmed().simplified();
    static const QRegularExpression re(QStringLiteral(
        "^(?:(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4}))?\\s*(?:(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = re.match(t);
    // Both halves of the pattern are optional, so an empty text matches it; the check of groups 1
    // and 4 is what refuses that.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(4).isEmpty()))
        throw VeriHatasi(dateError(original));
    QDate date = Texts::zeroDate();
    if (!m.captured(1).isEmpty()) {
        // The pattern limits only the count of digits. QDate's own validity check is what refuses
        // "31.02.2026", as QTime's does "25:00" below.
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (!date.isValid())
            throw VeriHatasi(dateError(original));
    }
    QTime time(0, 0);
    if (!m.captured(4).isEmpty()) {
        // Without seconds, group 6 is empty and toInt gives 0, so "9:05" reads as 09:05:00.
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid())
            throw VeriHatasi(dateError(original));
    }
    return QDateTime(date, time);
}

// Accepts "-1" beside "1" because true counts as -1 in toMoney, toNumber and toInteger. Any other
// text, the empty one included, throws; fromText turns empty text into "no value" before it gets
// here.
bool parseBool(const QString &original)
{
    const QString t = original.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("evet") || t == QLatin1String("1") || t == QLatin1String("-1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("hayır") || t == QLatin1String("0"))
        return false;
    throw VeriHatasi(boolError(original));
}

QString checkedText(const ColumnDef &column, const QString &text)
{
    if (!MetinSiniri::gecerli(text))
        throw VeriHatasi(MetinSiniri::gecersizMesaj(QStringLiteral("'%1' alanına yazılmak istenen metin").arg(column.name)));
    if (column.type == ColumnType::Text && MetinSiniri::karakterSayisi(text) > column.size)
        throw VeriHatasi(textLengthError(column, MetinSiniri::karakterSayisi(text)));
    // An empty text is a value of its own, not "no value": keep it non-null
    // so that the engine stores '' rather than NULL.
    return text.isNull() ? QStringLiteral("") : text;
}

// Money in the general number form: "12,5", "-3", "0,0001".
QString moneyText(const Money &m)
{
    const std::int64_t units = m.units();
    // The sign is set aside and added at the end because the whole part alone can lose it: -5000
    // units have a whole part of 0, yet must read "-0,5".
    const bool negative = units < 0;
    const std::uint64_t abs = negative ? std::uint64_t(-units) : std::uint64_t(units);
    QString text = QString::number(abs / Money::Scale);
    std::uint64_t frac = abs % Money::Scale;
    if (frac) {
        // The fraction is padded to four digits before its trailing zeros go. 125000 units give 12
        // and 5000, so "12,5"; 120500 give 12 and 500, padded to "0500", so "12,05". The loop ends
        // because frac is not zero.
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char(',') + f;
    }
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

namespace {

// The number of the digits text[from, from + count), or -1 if one is not a digit.
int digits(const QString &text, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

} // namespace

QDateTime storedDateTime(const QString &text)
{
    // The text the program writes ("2026-12-14 09:30:00") is read field by
    // field: the general format reader costs tens of microseconds a value,
    // which a grid page of a few hundred rows feels. Any other text, and a
    // local time the clock skipped, goes through the general reader so that
    // it reads exactly as it always did.
    if (text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u' ' && text.at(13) == u':'
        && text.at(16) == u':') {
        const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
        const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
        if (year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0) {
            const QDate date(year, month, day);
            const QTime time(hour, minute, second);
            if (date.isValid() && time.isValid()) {
                QDateTime dt(date, time);
                // A local time the clock skipped does not come back from QDateTime as it was put
                // in. Comparing both parts catches that and leaves the text to the general reader
                // below.
                if (dt.isValid() && dt.date() == date && dt.time() == time)
                    return dt;
            }
        }
    }
    return QDateTime::fromString(text, QLatin1String(DateTimeFormat));
}

// The format has no milliseconds, so they are dropped when a value is stored. Date-times go out in
// this form to both engines.
QString dateTimeText(const QDateTime &dt)
{
    return dt.toString(QLatin1String(DateTimeFormat));
}

QVariant fromText(const ColumnDef &column, const QString &text)
{
    // Text and memo columns are settled before the test for blank input, because an empty text is
    // a value for them, while for the other types it means "no value".
    switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return checkedText(column, text);
    default:
        break;
    }
    if (text.trimmed().isEmpty())
        return QVariant();
    switch (column.type) {
    case ColumnType::AutoNumber:
    case ColumnType::Integer:
        return parseInteger(text);
    case ColumnType::SmallInt: {
        const int v = parseInteger(text);
        // A small integer is held as an int, so its 16-bit range has to be checked by hand: 32767
        // passes, 32768 throws.
        if (v < -32768 || v > 32767)
            throw VeriHatasi(integerError(text));
        return v;
    }
    case ColumnType::Currency:
        return QVariant::fromValue(parseCurrency(text));
    case ColumnType::Float:
        return parseDecimal(text);
    case ColumnType::DateTime:
        return parseDateTime(text);
    case ColumnType::YesNo:
        return parseBool(text);
    default:
        return text;
    }
}

// A string is parsed strictly by fromText, whatever the column. Other types are converted by the
// to... functions, so a double written to an integer column is rounded where the text "2,5" would
// be refused.
QVariant coerce(const ColumnDef &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const int type = value.metaType().id();
    if (type == QMetaType::QString)
        return fromText(column, value.toString());
    switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return checkedText(column, toText(value));
    case ColumnType::AutoNumber:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
        return toInteger(value);
    case ColumnType::Currency:
        return QVariant::fromValue(toMoney(value));
    case ColumnType::Float:
        return toNumber(value);
    case ColumnType::DateTime:
        return toDateTime(value);
    case ColumnType::YesNo:
        return toBool(value);
    }
    return value;
}

QString toText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.metaType().id();
    if (type == qMetaTypeId<Money>())
        return moneyText(value.value<Money>());
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Texts::number(value.toDouble());
    case QMetaType::QDateTime:
        return Texts::generalDateTime(value.toDateTime());
    case QMetaType::QDate:
        return Texts::date(value.toDate());
    case QMetaType::QTime:
        return Texts::generalDateTime(value.toTime());
    case QMetaType::Bool:
        // parseBool lowers the case before comparing, so these two words read back as the same
        // values.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QVariant fromMoney(const std::optional<Money> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

QString moneyNumberText(const std::optional<Money> &value)
{
    return value ? moneyText(*value) : QString();
}

// An integer is taken as whole lira here: 5 becomes 5,00. That is unlike moneyFromStore, where an
// integer from SQLite is a count of ten-thousandths, so a raw stored amount must not be passed to
// this function.
Money toMoney(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return Money();
    const int type = value.metaType().id();
    if (type == qMetaTypeId<Money>())
        return value.value<Money>();
    switch (type) {
    case QMetaType::QString: {
        if (value.toString().trimmed().isEmpty())
            return Money();
        return parseCurrency(value.toString());
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromDouble(value.toDouble());
    case QMetaType::Bool:
        return Money::fromWhole(value.toBool() ? -1 : 0);
    default:
        return Money::fromWhole(value.toLongLong());
    }
}

double toNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    const int type = value.metaType().id();
    if (type == qMetaTypeId<Money>())
        return value.value<Money>().toDouble();
    if (type == QMetaType::QString) {
        if (value.toString().trimmed().isEmpty())
            return 0.0;
        return parseDecimal(value.toString());
    }
    if (type == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    return value.toDouble();
}

// No value and blank text count as 0. Money and floating values are rounded by
// Texts::roundHalfEven, while text must already be a whole number or parseInteger throws.
int toInteger(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    const int type = value.metaType().id();
    if (type == qMetaTypeId<Money>())
        return Texts::roundHalfEven(value.value<Money>().toDouble());
    switch (type) {
    case QMetaType::QString:
        if (value.toString().trimmed().isEmpty())
            return 0;
        return parseInteger(value.toString());
    case QMetaType::Double:
    case QMetaType::Float:
        return Texts::roundHalfEven(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    default:
        return value.toInt();
    }
}

QDateTime toDateTime(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QDateTime();
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(Texts::zeroDate(), value.toTime());
    case QMetaType::QString:
        if (value.toString().trimmed().isEmpty())
            return QDateTime();
        return parseDateTime(value.toString());
    default:
        // A plain number is not taken as a date; any type without a case above throws.
        throw VeriHatasi(dateError(value.toString()));
    }
}

bool toBool(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    // Blank text throws here through parseBool, while toMoney, toNumber and toInteger read it as
    // zero.
    if (value.metaType().id() == QMetaType::QString)
        return parseBool(value.toString());
    if (value.metaType().id() == qMetaTypeId<Money>())
        return !value.value<Money>().isZero();
    return value.toBool();
}

// Since coerce runs first, the switch can rely on the column's own type: v.value<Money>() would
// give a zero amount if v held anything else.
QVariant toStore(const ColumnDef &column, const QVariant &value, Dialect dialect)
{
    const QVariant v = coerce(column, value);
    if (v.isNull())
        return QVariant();
    switch (column.type) {
    case ColumnType::Currency:
        return moneyToStore(v.value<Money>(), dialect);
    case ColumnType::DateTime:
        return dateTimeText(v.toDateTime());
    case ColumnType::YesNo:
        return dialect == Dialect::Sqlite ? QVariant(v.toBool() ? 1 : 0) : QVariant(v.toBool());
    default:
        return v;
    }
}

QVariant fromStore(const ColumnDef &column, const QVariant &stored, Dialect dialect)
{
    if (!stored.isValid() || stored.isNull())
        return QVariant();
    switch (column.type) {
    case ColumnType::AutoNumber:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
        return stored.toInt();
    case ColumnType::Currency:
        return QVariant::fromValue(moneyFromStore(stored, dialect));
    case ColumnType::Float:
        return stored.toDouble();
    case ColumnType::DateTime: {
        // A driver may hand over a ready QDateTime, which is used as it is. Otherwise the stored
        // text is read, and one that is no date-time becomes "no value" rather than an error.
        if (stored.metaType().id() == QMetaType::QDateTime)
            return stored.toDateTime();
        const QDateTime dt = storedDateTime(stored.toString());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case ColumnType::YesNo:
        return stored.toBool();
    default:
        return stored.toString();
    }
}

QVariant moneyToStore(const Money &value, Dialect dialect)
{
    if (dialect == Dialect::Sqlite)
        return QVariant::fromValue<qlonglong>(value.units());
    // Sent as text, so the amount never passes through a double: 125000 units go to SQLite as the
    // integer 125000 and to PostgreSQL as "12.5".
    return moneyText(value).replace(QLatin1Char(','), QLatin1Char('.'));
}

std::optional<Money> optionalMoneyFromStore(const QVariant &stored, Dialect dialect)
{
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    return moneyFromStore(stored, dialect);
}

// The same number means different amounts by dialect: the integer 125000 is 12,5 from SQLite but
// 125000 lira from PostgreSQL. No value reads as zero; callers that must tell the two apart use
// optionalMoneyFromStore.
Money moneyFromStore(const QVariant &stored, Dialect dialect)
{
    if (!stored.isValid() || stored.isNull())
        return Money();
    switch (stored.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Only SQLite keeps counts; an integer from PostgreSQL (a count, a
        // sum cast to bigint) is whole lira.
        return dialect == Dialect::Sqlite ? Money::fromUnits(stored.toLongLong()) : Money::fromWhole(stored.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // SQLite gives a real for an average or a sum that left the integers.
        return dialect == Dialect::Sqlite ? Money::fromUnits(std::int64_t(std::nearbyint(stored.toDouble())))
                                          : Money::fromDouble(stored.toDouble());
    default:
        break;
    }
    const QString text = stored.toString().trimmed();
    if (dialect == Dialect::Sqlite) {
        bool ok = false;
        const qlonglong units = text.toLongLong(&ok);
        if (ok)
            return Money::fromUnits(units);
    } else {
        // NUMERIC text: "." before the decimals, never a thousands separator.
        static const QRegularExpression numeric(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        // Money::parse takes the decimal comma, so "12.5000" is handed over as "12,5000". A text
        // that fails the pattern or the parse falls through to the throw.
        if (numeric.match(text).hasMatch())
            if (const auto m = Money::parse(QString(text).replace(QLatin1Char('.'), QLatin1Char(','))))
                return *m;
    }
    throw VeriHatasi(QStringLiteral("'%1' bir para tutarı değil").arg(Texts::quoted(text)));
}

// With no column to go by, the C++ type of the value decides. An amount must arrive as Money: a
// plain int 5 passes unchanged, and in a SQLite currency column it would stand for 0,0005.
QVariant toStoreUntyped(const QVariant &value, Dialect dialect)
{
    if (!value.isValid() || value.isNull())
        return value;
    const int type = value.metaType().id();
    // Every value the store is given passes here: a text that is not whole
    // Unicode is refused before it reaches either engine.
    if (type == QMetaType::QString && !MetinSiniri::gecerli(value.toString()))
        throw VeriHatasi(MetinSiniri::gecersizMesaj(QStringLiteral("Metin")));
    if (type == qMetaTypeId<Money>())
        return moneyToStore(value.value<Money>(), dialect);
    switch (type) {
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QDate:
        // A date alone is stored with midnight, and a time alone with Texts::zeroDate(), the same
        // fillers toDateTime uses, so values bound here compare equal to those written through
        // toStore.
        return dateTimeText(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QTime:
        return dateTimeText(QDateTime(Texts::zeroDate(), value.toTime()));
    case QMetaType::Bool:
        return dialect == Dialect::Sqlite ? QVariant(value.toBool() ? 1 : 0) : value;
    default:
        return value;
    }
}

} // namespace DegerDonusumu
