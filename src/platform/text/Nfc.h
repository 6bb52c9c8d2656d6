#pragma once

#include <QString>

#include <functional>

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

// The code points of a text: a pair of surrogates is one, a lone half one.
qsizetype codePointCount(QStringView text);

// The text with its runs of marks bounded, then composed (NFC).
QString composed(const QString &text);

// The first code points of composed(text), at least `codePoints` of them
// (all when the text has fewer), each as composed(text) has it. Only as
// much of the text as they need is composed, cut before a letter that
// starts a run: Qt's composition of a text whose letters decompose
// (U+212B, U+0958) takes time that grows with the square of its length,
// seconds for a cell of 30,000. `composing`, when given, is told the
// length of each piece handed to Qt's composition.
QString composedPrefix(const QString &text, qsizetype codePoints,
                       const std::function<void(qsizetype)> &composing = {});

// The code points of composed(text), found in time that grows with the
// length of the text: it is composed in pieces of a few hundred letters,
// each ending where nothing after it can join what comes before.
// `composing` as for composedPrefix().
qsizetype composedLength(const QString &text, const std::function<void(qsizetype)> &composing = {});

} // namespace Nfc
