#pragma once

#include <QString>

struct sqlite3;

// Text comparison as shop staff expect it: case is ignored with Turkish
// rules (I and ı are one letter, İ and i another), and texts are ordered by
// the Turkish alphabet (a b c ç d … z, â î û with a i u, digits before
// letters). Only texts equal after folding compare equal, so lookups and
// unique indexes go by the folded text.
namespace TurkishFold {

// The folded form of one code point.
char32_t foldChar(char32_t c);
// Folded text, for comparing in C++ what the store compares.
QString fold(const QString &text);
// Three-way comparison of two UTF-8 texts: the store's order.
int compareUtf8(const char *a, int lengthA, const char *b, int lengthB);
// The same comparison, for ordering in C++ what the store orders.
int compare(QStringView a, QStringView b);
// The order of earlier versions (folded code points, equality the same):
// only for recognising name indexes that were written in it.
int compareUtf8ByCodePoint(const char *a, int lengthA, const char *b, int lengthB);
// LIKE with "%" and "_" (and an optional escape character) on folded texts.
bool likeUtf8(const char *pattern, int patternLength, const char *text, int textLength, char32_t escape = 0);

// Registers on an SQLite connection the collation "trfold" that the text
// columns are declared with, and replaces LIKE by the folding one.
bool registerWithSqlite(sqlite3 *db);

} // namespace TurkishFold
