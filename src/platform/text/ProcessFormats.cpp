#include "platform/text/Texts.h"

#include <QLocale>
#include <QtCore/private/qlocale_p.h>

// The process's formats live apart from the text functions: they need Qt's
// private interface, which the .xls reader's process, built from those
// functions, does without.

namespace Texts {

namespace {

// What Qt takes for the machine's language. Some of Qt's own views ask it
// rather than the default locale: a file dialog writes its sizes and dates
// that way, and on a till set up in English they would read "5.42 KiB" and
// "16 Dec 2026". Answering nothing itself, it hands Qt Turkish for every
// question, whatever the machine's LANG; C functions of the system keep the
// machine's locale.
class TurkishSystemLocale : public QSystemLocale
{
public:
    QVariant query(QueryType, QVariant) const override { return {}; }
    QLocale fallbackLocale() const override { return QLocale(QLocale::Turkish, QLocale::Turkey); }
};

} // namespace

void installProcessFormats()
{
    // Made once, on the first call, and kept for the life of the process.
    static const TurkishSystemLocale system;
    // Turkish conventions match the till's separators; numbers shown by Qt's
    // own views and spin boxes carry no thousands separator, as the old grids
    // showed them. The machine's locale is never consulted.
    QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    turkish.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(turkish);
}

} // namespace Texts
