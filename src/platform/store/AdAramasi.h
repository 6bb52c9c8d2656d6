#pragma once

#include <QString>

struct sqlite3;

// The substring search of product names through the trigram table of the
// store (Schema::nameSearchTable()), which holds every name Turkish-folded.
namespace AdAramasi {

// Registers on an SQLite connection trkatla(text): the text folded as the
// store compares texts, which the triggers keeping the trigram table write.
bool registerWithSqlite(sqlite3 *db);

// The MATCH operand that finds the names containing `metin` (as typed,
// every character a letter of the name), or empty when the text is too
// short for a trigram (fewer than 3 characters): then only LIKE can say.
// The trigram table may find more names than LIKE does, never fewer; the
// LIKE stays beside it and decides.
QString eslesme(const QString &metin);

} // namespace AdAramasi
