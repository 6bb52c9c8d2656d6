#pragma once

#include "platform/store/Schema.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

// Filter and sort texts as the windows write them ("[SatisNo]='7000001'",
// "([SatisTarihi]>='01.12.2026') and ([SatisTarihi]<='31.12.2026')",
// "[UrunSatisNo] DESC"), turned into SQL whose values are bound parameters.
// A quote inside a value is part of the value; nothing typed reaches SQL.
namespace FiltreMetni {

// A text value as a filter writes it: in single quotes, a quote inside doubled.
QString quoted(const QString &value);

// A column that a text names: its name in the store and, when known, its definition.
struct ColumnRef
{
    QString name;
    const ColumnDef *def = nullptr;
};
// Finds a column by the name the text uses; false when the view has none.
using ColumnResolver = std::function<bool(const QString &name, ColumnRef &out)>;

struct Condition
{
    QString sql;             // empty: every row
    QVariantList values;     // in the order of the "?" in sql, already in the engine's form
    QString rangeColumn;     // the one column the condition bounds with <, <=, >, >= (if any)
    // The same condition without its lower (after) or upper (before) bounds
    // on the range column: reading on from a row that already lies within
    // the range, the row's own value is the tighter bound, and the engine
    // starts its index scan there only when no other bound competes.
    QString sqlAfter, sqlBefore;
    QVariantList valuesAfter, valuesBefore;
};

// Throws VeriHatasi for a text that is not a filter, names an unknown
// column, or holds a value that does not convert to its column's type.
Condition parse(const QString &text, const ColumnResolver &resolve, Dialect dialect);

struct SortKey
{
    QString column;
    bool descending = false;
};
// "[a] DESC, b" and the like; throws VeriHatasi for an unknown column.
QList<SortKey> parseSort(const QString &text, const ColumnResolver &resolve);

} // namespace FiltreMetni
