#include "platform/store/TurkishFold.h"

#include "platform/text/Texts.h"

#include <QChar>
#include <QList>

#include <sqlite3.h>

#include <string>

namespace {

// Decodes one UTF-8 sequence at p (bounded by end); a malformed byte stands for itself.
char32_t decode(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int extra = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) { extra = 1; c = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; c = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; c = b & 0x07; }
    else return b;
    for (int i = 0; i < extra; ++i) {
        if (p >= end || (*p & 0xC0) != 0x80)
            return b;
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

std::u32string foldedUtf8(const char *s, int length)
{
    std::u32string out;
    out.reserve(std::size_t(length));
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    const unsigned char *end = p + length;
    while (p < end)
        out.push_back(TurkishFold::foldChar(decode(p, end)));
    return out;
}

bool likeMatch(const std::u32string &pat, const std::u32string &txt, char32_t escape)
{
    std::size_t p = 0, t = 0;
    std::size_t starP = std::u32string::npos, starT = 0;
    while (t < txt.size()) {
        if (p < pat.size()) {
            char32_t pc = pat[p];
            if (escape && pc == escape && p + 1 < pat.size()) {
                if (pat[p + 1] == txt[t]) { p += 2; ++t; continue; }
            } else if (pc == U'%') {
                starP = p++;
                starT = t;
                continue;
            } else if (pc == U'_' || pc == txt[t]) {
                ++p; ++t;
                continue;
            }
        }
        if (starP == std::u32string::npos)
            return false;
        p = starP + 1;
        t = ++starT;
    }
    while (p < pat.size() && pat[p] == U'%')
        ++p;
    return p == pat.size();
}

int collate(void *, int la, const void *a, int lb, const void *b)
{
    return TurkishFold::compareUtf8(static_cast<const char *>(a), la, static_cast<const char *>(b), lb);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // SQLite calls like(pattern, text[, escape]).
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char *pat = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int patLen = sqlite3_value_bytes(argv[0]);
    const char *txt = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int txtLen = sqlite3_value_bytes(argv[1]);
    char32_t escape = 0;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const char *e = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const int eLen = sqlite3_value_bytes(argv[2]);
        if (eLen > 0) {
            const unsigned char *p = reinterpret_cast<const unsigned char *>(e);
            escape = TurkishFold::foldChar(decode(p, p + eLen));
        }
    }
    sqlite3_result_int(ctx, TurkishFold::likeUtf8(pat, patLen, txt, txtLen, escape) ? 1 : 0);
}

} // namespace

namespace TurkishFold {

char32_t foldChar(char32_t c)
{
    return Texts::turkishLowerChar(c);
}

QString fold(const QString &text)
{
    return Texts::turkishLower(text);
}

int compareUtf8(const char *a, int la, const char *b, int lb)
{
    const unsigned char *pa = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *pb = reinterpret_cast<const unsigned char *>(b);
    const unsigned char *ea = pa + la;
    const unsigned char *eb = pb + lb;
    while (pa < ea && pb < eb) {
        const char32_t ca = foldChar(decode(pa, ea));
        const char32_t cb = foldChar(decode(pb, eb));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    return 0;
}

bool likeUtf8(const char *pattern, int patternLength, const char *text, int textLength, char32_t escape)
{
    return likeMatch(foldedUtf8(pattern, patternLength), foldedUtf8(text, textLength), escape);
}

bool registerWithSqlite(sqlite3 *db)
{
    if (sqlite3_create_collation(db, "trfold", SQLITE_UTF8, nullptr, collate) != SQLITE_OK)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) != SQLITE_OK)
        return false;
    return sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK;
}

} // namespace TurkishFold
