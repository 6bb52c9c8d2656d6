#include "platform/text/Nfc.h"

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

} // namespace

QString boundMarks(const QString &text, int *cursor)
{
    QString result;
    qsizetype dropped = -1; // index of the first code unit dropped, -1 while none
    const qsizetype before = cursor ? *cursor : 0;
    qsizetype droppedBefore = 0; // code units dropped before the cursor
    int run = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        char32_t c = text.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            width = 2;
        }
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

} // namespace Nfc
