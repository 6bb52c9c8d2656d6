#pragma once

// What the files of Gorunum share beside its class: the page sizes and the
// helpers for reading a statement's text. Not for users of the view.
#include <QString>

namespace GorunumSayfasi {
// Rows read at a time: enough for a screenful of a grid, small enough that
// moving to a row of a large table costs next to nothing.
inline constexpr int PageSize = 100;
// The first page is small: most filters are there to reach one row. Walking
// on, pages grow so that a long walk takes few reads.
inline constexpr int FirstPage = 16;
inline constexpr int LargestPage = 3200;
} // namespace GorunumSayfasi

// The table a statement selects from, when it names one.
QString gorunumTemelTablosu(const QString &sql);
// True when the statement reads one table without joins, groups or unions:
// its rows are the table's and can be written back.
bool gorunumTekTablo(const QString &sql);
