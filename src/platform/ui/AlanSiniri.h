#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// The length limit of a line field, in characters as the store counts them
// (MetinSiniri::karakterSayisi). QLineEdit's own limit counts UTF-16 units:
// it cuts a pasted emoji in half and leaves a text no engine can store.
// Typed, pasted or set text beyond the limit is cut where it went in, and a
// letter as a reader sees it (with its accents, a joined emoji, a flag) is
// kept or dropped whole.
namespace AlanSiniri {

void koy(QLineEdit *alan, int enCok);
// The limit of the column the field writes, from the store's schema; none
// for a column of no length.
void koy(QLineEdit *alan, const QString &tablo, const QString &sutun);
// The same for a field of several lines (an address, a note).
void koy(QPlainTextEdit *alan, int enCok);
void koy(QPlainTextEdit *alan, const QString &tablo, const QString &sutun);

} // namespace AlanSiniri
