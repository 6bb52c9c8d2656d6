#pragma once

#include <QString>

// Composing a text (NFC) puts each run of combining marks in canonical
// order, and Qt does it by swapping neighbours: a letter with tens of
// thousands of marks takes seconds, minutes for a cell or a paste a few
// times that. No script needs more than a few marks on a letter; Unicode's
// stream-safe text format allows 30 in a row, and so does the program.
namespace Nfc {

inline constexpr int MarkRunLimit = 30;

// The text with every run of combining marks cut after its first 30 (the
// marks a letter's own decomposition brings counted too). `cursor`, when
// given, stays after the same code points.
QString boundMarks(const QString &text, int *cursor = nullptr);

// The text with its runs of marks bounded, then composed (NFC).
QString composed(const QString &text);

} // namespace Nfc
