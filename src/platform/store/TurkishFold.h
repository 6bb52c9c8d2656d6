#pragma once

#include <QString>

struct sqlite3;

// Text comparison as shop staff expect it: case is ignored with Turkish
// rules (I and ı are one letter, İ and i another), everything else compares
// by code point.
namespace TurkishFold {

// The folded form of one code point.
char32_t foldChar(char32_t c);
// Folded text, for comparing in C++ what the store compares.
QString fold(const QString &text);
// Three-way comparison of two UTF-8 texts after folding.
int compareUtf8(const char *a, int lengthA, const char *b, int lengthB);
// LIKE with "%" and "_" (and an optional escape character) on folded texts.
bool likeUtf8(const char *pattern, int patternLength, const char *text, int textLength, char32_t escape = 0);

// Registers on an SQLite connection the collation "trfold" that the text
// columns are declared with, and replaces LIKE by the folding one.
bool registerWithSqlite(sqlite3 *db);

} // namespace TurkishFold
