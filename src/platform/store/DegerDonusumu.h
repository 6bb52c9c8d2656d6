#pragma once

#include "platform/store/Schema.h"
#include "platform/text/Money.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

// The values of columns as the program holds them, and their conversions.
// In the program a value is a QVariant holding: int (auto number, integer,
// small integer), Money (currency), double (float), QDateTime (date-time),
// bool (yes/no) or QString (text, memo); a null QVariant is "no value".
namespace DegerDonusumu {

// A text written into a column: empty stores no value in a number, date or
// yes/no column; numbers take "," as decimal separator and no thousands
// separator; dates "dd.mm.yyyy", times "hh:nn". A text that does not convert,
// or one longer than its text column, throws VeriHatasi.
QVariant fromText(const ColumnDef &column, const QString &text);
// Any value written into a column, converted to the column's own form.
QVariant coerce(const ColumnDef &column, const QVariant &value);
// The text of a value as a column shows it ("12,5", "14.12.2026 09:30").
QString toText(const QVariant &value);
Money toMoney(const QVariant &value);
// An amount as the program holds it; none is no value.
QVariant fromMoney(const std::optional<Money> &value);
// An amount in the general number form ("12,5", "-3", "0,0001"), as a
// column shows it; empty for none.
QString moneyNumberText(const std::optional<Money> &value);
double toNumber(const QVariant &value);
int toInteger(const QVariant &value);
QDateTime toDateTime(const QVariant &value);
bool toBool(const QVariant &value);

// Between the program's form and the engine's.
QVariant toStore(const ColumnDef &column, const QVariant &value, Dialect dialect);
QVariant fromStore(const ColumnDef &column, const QVariant &stored, Dialect dialect);
// Money in the engine's form and back: SQLite keeps a count of
// ten-thousandths (an integer), PostgreSQL a NUMERIC(19,4) that the driver
// hands over as text. Every money read and write of the store goes through
// these two. A stored value that is not an amount throws VeriHatasi rather
// than reading as zero.
QVariant moneyToStore(const Money &value, Dialect dialect);
Money moneyFromStore(const QVariant &stored, Dialect dialect);
// The same for a column that may hold no value: nullopt for none.
std::optional<Money> optionalMoneyFromStore(const QVariant &stored, Dialect dialect);

// A parameter of a statement whose column is not known: Money, dates and
// booleans take the engine's form, everything else passes unchanged.
QVariant toStoreUntyped(const QVariant &value, Dialect dialect);

// Date-times are kept as this sortable text in SQLite.
inline constexpr const char *DateTimeFormat = "yyyy-MM-dd HH:mm:ss";
QString dateTimeText(const QDateTime &dt);
// That text read back as a local date-time; an invalid QDateTime if it is not one.
QDateTime storedDateTime(const QString &text);

// The conversion errors of the number, date and yes/no readers.
QString numberError(const QString &text);
QString integerError(const QString &text);
QString dateError(const QString &text);
QString boolError(const QString &text);
// A text of `length` characters, more than the text column takes.
QString textLengthError(const ColumnDef &column, qsizetype length);

} // namespace DegerDonusumu
