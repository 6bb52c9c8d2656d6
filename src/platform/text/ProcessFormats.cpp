#include "platform/text/ProcessFormats.h"

#include "platform/text/Texts.h"

#include <QLocale>

#include <clocale>
#include <optional>
#include <utility>
#include <vector>

// The process's formats live apart from the text functions: they change
// what the whole process shares (the default locale, the environment, the
// C library's locale), which the .xls reader's process and the SQLite
// extension, built from those functions, leave alone.

namespace Texts {

namespace {

const QByteArray Turkish = QByteArrayLiteral("tr_TR.UTF-8");

// The variables Qt reads for the categories it formats in (LC_ALL and
// LANGUAGE stand over them; LANG stands under them).
constexpr const char *QtCategories[] = {"LC_NUMERIC", "LC_TIME",        "LC_MONETARY",
                                        "LC_MESSAGES", "LC_MEASUREMENT", "LC_COLLATE"};

struct MachineLocale
{
    bool prepared = false;
    // Every locale variable as the machine set it; nullopt when unset.
    std::vector<std::pair<const char *, std::optional<QByteArray>>> variables;
    // The C library's locale as the machine's variables give it.
    QByteArray cLocale;
};

MachineLocale &machine()
{
    static MachineLocale m;
    return m;
}

} // namespace

void prepareTurkishSystemLocale()
{
    MachineLocale &m = machine();
    if (m.prepared)
        return;
    m.variables.clear();
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"})
        m.variables.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    for (const char *name : QtCategories)
        m.variables.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);

    // The application object takes the C library's locale from the
    // environment; so does this, first, from the machine's, to put it back
    // afterwards. A locale the machine lacks leaves it as it was, as it
    // would leave the application object's.
    std::setlocale(LC_ALL, "");
    m.cLocale = std::setlocale(LC_ALL, nullptr);

    // LC_ALL would stand over every category: the character set it named
    // stays the machine's through LC_CTYPE, which Qt does not read.
    if (!qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_CTYPE", qgetenv("LC_ALL"));
    qunsetenv("LC_ALL");
    // A list of languages would stand over the messages' category.
    qunsetenv("LANGUAGE");
    for (const char *name : QtCategories)
        qputenv(name, Turkish);
    m.prepared = true;
}

void settleTurkishSystemLocale()
{
    MachineLocale &m = machine();
    if (!m.prepared)
        return;
    // Qt reads the categories now, the languages for its translations on
    // first asking; it asks the environment neither again.
    (void)QLocale::system().uiLanguages();

    for (const auto &[name, value] : m.variables) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // The character set is left as the application object set it (Qt may
    // make it UTF-8 where the machine's is not).
    const QByteArray characters = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_ALL, m.cLocale.constData());
    std::setlocale(LC_CTYPE, characters.constData());
    m.prepared = false;
}

void installProcessFormats()
{
    // Turkish conventions match the till's separators; numbers shown by Qt's
    // own views and spin boxes carry no thousands separator, as the old grids
    // showed them. The machine's locale is never consulted.
    QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    turkish.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(turkish);
}

} // namespace Texts
