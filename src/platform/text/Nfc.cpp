#include "platform/text/Nfc.h"

#include <QSet>

namespace Nfc {

namespace {

// How many non-starters a code point adds to the run it stands in, as
// composition sees it after decomposing; 0 for a starter, which ends the
// run. A few letters of combining class 0 decompose into marks only
// (Tibetan U+0F73, U+0F75, U+0F81) and would make a run no class shows.
int marks(char32_t c)
{
    if (QChar::combiningClass(c) != 0)
        return 1;
    return c == 0x0F73 || c == 0x0F75 || c == 0x0F81 ? 2 : 0;
}

// The code point at i and the code units it takes.
char32_t codePointAt(const QString &text, qsizetype i, qsizetype &width)
{
    const char32_t c = text.at(i).unicode();
    width = 1;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        width = 2;
        return QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
    }
    return c;
}

// Whether composition may join the code point to a letter before it: the
// second of a pair that composes into one letter and is no mark itself (a
// Hangul vowel or final, a vowel sign written after its consonant). Taken
// once from Qt's own tables, which are what composition uses.
bool joinsBackward(char32_t c)
{
    static const QSet<char32_t> joiners = [] {
        QSet<char32_t> s;
        for (char32_t v = 0x1161; v <= 0x1175; ++v)
            s.insert(v);
        for (char32_t t = 0x11A8; t <= 0x11C2; ++t)
            s.insert(t);
        for (char32_t u = 0; u <= QChar::LastValidCodePoint; ++u) {
            if (QChar::decompositionTag(u) != QChar::Canonical)
                continue;
            const QList<uint> pair = QChar::decomposition(u).toUcs4();
            if (pair.size() == 2 && QChar::combiningClass(pair.at(1)) == 0)
                s.insert(pair.at(1));
        }
        return s;
    }();
    return joiners.contains(c);
}

// Whether composing a text in two pieces, the second from this code point,
// gives what composing it whole does: the code point starts a run, and the
// letter it decomposes into first joins nothing before it.
bool startsAfresh(char32_t c)
{
    if (marks(c) != 0)
        return false;
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString d = QChar::decomposition(c);
        qsizetype width = 1;
        c = codePointAt(d, 0, width);
    }
    return QChar::combiningClass(c) == 0 && !joinsBackward(c);
}

} // namespace

qsizetype codePointCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

QString boundMarks(const QString &text, int *cursor)
{
    QString result;
    qsizetype dropped = -1; // index of the first code unit dropped, -1 while none
    const qsizetype before = cursor ? *cursor : 0;
    qsizetype droppedBefore = 0; // code units dropped before the cursor
    int run = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        qsizetype width = 1;
        const char32_t c = codePointAt(text, i, width);
        const int m = marks(c);
        const bool keep = m == 0 || run + m <= MarkRunLimit;
        run = m == 0 ? 0 : qMin(run + m, MarkRunLimit + 2);
        if (!keep && dropped < 0) {
            dropped = i;
            result.reserve(size);
            result.append(QStringView(text).first(i));
        } else if (keep && dropped >= 0) {
            result.append(QStringView(text).sliced(i, width));
        }
        if (!keep && i < before)
            droppedBefore += qMin(width, before - i);
        i += width;
    }
    if (cursor)
        *cursor = int(before - droppedBefore);
    return dropped < 0 ? text : result;
}

QString composed(const QString &text)
{
    return boundMarks(text).normalized(QString::NormalizationForm_C);
}

QString composedPrefix(const QString &text, qsizetype codePoints, const std::function<void(qsizetype)> &composing)
{
    const QString bounded = boundMarks(text);
    // The piece ends before a letter that starts a run, so composing it
    // gives what the whole text does but for its last code point, which
    // the next letter might still join (a Hangul syllable of two jamo and
    // its third, a vowel sign written in two parts). Up to three such
    // letters make one composed letter: the piece grows until it composes
    // to more than enough.
    qsizetype starters = qMax<qsizetype>(codePoints, 0) + 2;
    for (;;) {
        qsizetype cut = bounded.size();
        qsizetype seen = 0;
        for (qsizetype i = 0, width = 1; i < bounded.size(); i += width) {
            if (marks(codePointAt(bounded, i, width)) == 0 && ++seen > starters) {
                cut = i;
                break;
            }
        }
        const QStringView piece = QStringView(bounded).first(cut);
        if (composing)
            composing(piece.size());
        QString result = piece.toString().normalized(QString::NormalizationForm_C);
        if (cut == bounded.size())
            return result;
        if (codePointCount(result) > codePoints + 1) {
            // The last code point is left out: it may be joined yet.
            result.chop(result.size() > 1 && result.back().isLowSurrogate()
                                && result.at(result.size() - 2).isHighSurrogate()
                            ? 2
                            : 1);
            return result;
        }
        starters *= 2;
    }
}

qsizetype composedLength(const QString &text, const std::function<void(qsizetype)> &composing)
{
    // A few hundred letters a piece: Qt's composition takes time with the
    // square of a piece's length when its letters decompose.
    constexpr qsizetype Piece = 256;
    const QString bounded = boundMarks(text);
    qsizetype length = 0;
    qsizetype from = 0;
    auto compose = [&](qsizetype to) {
        const QStringView piece = QStringView(bounded).sliced(from, to - from);
        if (composing)
            composing(piece.size());
        length += codePointCount(piece.toString().normalized(QString::NormalizationForm_C));
        from = to;
    };
    for (qsizetype i = 0, width = 1; i < bounded.size(); i += width) {
        const char32_t c = codePointAt(bounded, i, width);
        if (i - from >= Piece && startsAfresh(c))
            compose(i);
    }
    if (from < bounded.size())
        compose(bounded.size());
    return length;
}

} // namespace Nfc
