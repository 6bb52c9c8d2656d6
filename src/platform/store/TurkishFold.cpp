#include "platform/store/TurkishFold.h"

#include "platform/text/Texts.h"

#include <QChar>
#include <QList>

#include <sqlite3.h>

#include <array>
#include <optional>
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

// The order of names, as a shop expects it from a list: first by the
// letters' places in the alphabet (accents left aside: â with a, î with i,
// û with u), then, among texts alike in that, by their folded characters,
// so that only texts that are equal after folding compare equal.
//
// The places, lowest first: spaces, punctuation and symbols (by code
// point), digits, the letters (other Latin letters where the Latin alphabet
// has them, letters of other scripts after them by code point), and last
// code points that are no characters: a name's prefix followed by the last
// code point is above every name with that prefix.
constexpr char16_t kSiraAlfabe[] = u"abcçdefgğhıijklmnoöpqrsştuüvwxyz";
constexpr quint32 kSiraRakam = 0x200000;
constexpr quint32 kSiraHarf = 0x210000;
constexpr quint32 kSiraBaskaHarf = 0x220000;
constexpr quint32 kSiraSon = 0x400000;

quint32 alfabeYeri(char32_t c)
{
    for (std::size_t i = 0; kSiraAlfabe[i]; ++i)
        if (kSiraAlfabe[i] == c)
            return kSiraHarf + quint32(i);
    return 0;
}

quint32 siraHesapla(char32_t c)
{
    if (c > 0x10FFFF)
        return kSiraSon + 0x10FFFF;
    switch (QChar::category(c)) {
    case QChar::Other_NotAssigned:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
        return kSiraSon + c;
    case QChar::Number_DecimalDigit:
        return kSiraRakam + quint32(QChar::digitValue(c));
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other: {
        if (const quint32 yer = alfabeYeri(c))
            return yer;
        // An accented letter takes the place of its base letter.
        const QString ayrik = QChar::decomposition(c);
        if (!ayrik.isEmpty() && QChar::decompositionTag(c) == QChar::Canonical) {
            const char32_t temel = TurkishFold::foldChar(ayrik.at(0).unicode());
            if (const quint32 yer = alfabeYeri(temel))
                return yer;
        }
        return kSiraBaskaHarf + c;
    }
    default:
        return c;
    }
}

// The place of a folded character.
quint32 siraYeri(char32_t c)
{
    static const auto tablo = [] {
        std::array<quint32, 0x250> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = siraHesapla(char32_t(i));
        return t;
    }();
    return c < tablo.size() ? tablo[c] : siraHesapla(c);
}

// Walks both texts once: the first difference in places decides; when the
// places agree all along, the first difference in folded characters does.
template<typename SonrakiA, typename SonrakiB>
int compareFolded(SonrakiA sonrakiA, SonrakiB sonrakiB)
{
    int ikincil = 0;
    for (;;) {
        const std::optional<char32_t> a = sonrakiA();
        const std::optional<char32_t> b = sonrakiB();
        if (!a || !b) {
            if (a)
                return 1;
            if (b)
                return -1;
            return ikincil;
        }
        const char32_t ca = TurkishFold::foldChar(*a);
        const char32_t cb = TurkishFold::foldChar(*b);
        if (ca == cb)
            continue;
        const quint32 ya = siraYeri(ca);
        const quint32 yb = siraYeri(cb);
        if (ya != yb)
            return ya < yb ? -1 : 1;
        if (ikincil == 0)
            ikincil = ca < cb ? -1 : 1;
    }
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
    return compareFolded([&]() -> std::optional<char32_t> {
        if (pa >= ea)
            return std::nullopt;
        return decode(pa, ea);
    }, [&]() -> std::optional<char32_t> {
        if (pb >= eb)
            return std::nullopt;
        return decode(pb, eb);
    });
}

int compareUtf8ByCodePoint(const char *a, int la, const char *b, int lb)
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

int compare(QStringView a, QStringView b)
{
    qsizetype ia = 0;
    qsizetype ib = 0;
    const auto sonraki = [](QStringView s, qsizetype &i) -> std::optional<char32_t> {
        if (i >= s.size())
            return std::nullopt;
        const QChar c = s.at(i++);
        if (c.isHighSurrogate() && i < s.size() && s.at(i).isLowSurrogate())
            return QChar::surrogateToUcs4(c, s.at(i++));
        return c.unicode();
    };
    return compareFolded([&] { return sonraki(a, ia); }, [&] { return sonraki(b, ib); });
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
