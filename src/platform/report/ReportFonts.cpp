/*
 * Turns the font family a template names into an installed one that draws the Turkish letters, and
 * builds the QFont from it. The substitution table is tried first, then the requested family
 * itself, then two broad fallbacks, and the first that passes the glyph check wins. These checks
 * query the font database, so each answer is kept in a cache that lives as long as the program and
 * is guarded by a mutex.
 */
#include "platform/report/ReportFonts.h"

#include "platform/report/ReportTemplate.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QRawFont>

namespace {

struct Substitution
{
    const char *requested;
    // Tried in order. Unused slots are null and get skipped; a row may fill all four, so loops
    // must go by the array size and not wait for a null.
    const char *candidates[4];
};

// Metric stand-ins first, then broad fonts that are always installed.
const Substitution Table[] = {
    {"Arial", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans", nullptr}},
    {"Arial Narrow", {"Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans"}},
    {"Helvetica", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans", nullptr}},
    {"Tahoma", {"DejaVu Sans", "Liberation Sans", nullptr, nullptr}},
    {"Verdana", {"DejaVu Sans", "Liberation Sans", nullptr, nullptr}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans", nullptr, nullptr}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif", nullptr, nullptr}},
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono", nullptr, nullptr}},
};

const char *const Fallbacks[] = {"Liberation Sans", "DejaVu Sans"};

const QString TurkishLetters = QStringLiteral("çÇğĞıİöÖşŞüÜ");

} // namespace

namespace ReportFonts {

namespace {

// The font database's name of an installed family: the name itself, or the
// name with its foundry ("Nimbus Sans Narrow [urw]") when two foundries ship it.
QString installedName(const QString &family)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &f : families)
        if (f.compare(family, Qt::CaseInsensitive) == 0)
            return f;
    // Runs only after the whole list held no exact match, so a plain name wins over one with a
    // foundry.
    for (const QString &f : families)
        if (f.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive))
            return f;
    return {};
}

} // namespace

bool coversTurkish(const QString &installedFamily)
{
    const QString name = installedName(installedFamily);
    if (name.isEmpty())
        return false;
    QFont f(name);
    f.setPixelSize(20);
    // Keeps other fonts from lending their glyphs, which would hide the gaps this test looks for.
    f.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(f);
    // Qt may hand back another family than the one asked for, so the raw font's name is compared
    // as well. Its foundry is cut off first: "Nimbus Sans [urw]" passes with a raw name of "Nimbus
    // Sans".
    if (!raw.isValid() || !name.startsWith(raw.familyName().section(QStringLiteral(" ["), 0, 0), Qt::CaseInsensitive))
        return false;
    for (QChar c : TurkishLetters)
        if (!raw.supportsCharacter(c))
            return false;
    return true;
}

QString family(const QString &requested)
{
    static QMutex mutex;
    static QHash<QString, QString> cache;
    QMutexLocker lock(&mutex);
    const QString key = requested.toLower();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;

    QString chosen;
    for (const Substitution &s : Table) {
        if (requested.compare(QLatin1String(s.requested), Qt::CaseInsensitive) != 0)
            continue;
        for (const char *c : s.candidates) {
            if (c && coversTurkish(QLatin1String(c))) {
                chosen = installedName(QLatin1String(c));
                break;
            }
        }
    }
    // Reached when no table row matched or none of its candidates passed. An installed Arial
    // therefore still gives way to Liberation Sans.
    if (chosen.isEmpty() && coversTurkish(requested))
        chosen = installedName(requested);
    for (const char *c : Fallbacks) {
        if (chosen.isEmpty() && coversTurkish(QLatin1String(c)))
            chosen = installedName(QLatin1String(c));
    }
    if (chosen.isEmpty())
        chosen = requested; // nothing better installed; Qt picks its own
    // The last resort is cached too, so a family that is not installed is searched for once.
    cache.insert(key, chosen);
    return chosen;
}

QFont font(const ReportFont &f)
{
    QFont q(family(f.family));
    q.setPointSizeF(f.sizePt);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    // Receipts must look the same on every device: no hinting to the device grid.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

} // namespace ReportFonts

namespace ReportFonts {

QStringList knownFamilies()
{
    QStringList out;
    for (const Substitution &s : Table)
        out.append(QLatin1String(s.requested));
    return out;
}

} // namespace ReportFonts
