#pragma once

#include <locale.h>

// While it lives, the C library formats, reads and changes case on this
// thread as in its plain "C" locale, whatever the machine's language (the
// process keeps the machine's: ProcessFormats.h). C libraries that write
// files for other programs print their numbers with printf, which writes
// "12,5" under tr_TR.UTF-8 or de_DE.UTF-8 where a spreadsheet reads only
// "12.5" (and tolower leaves "I" as it is under Turkish); a writer calls
// them inside one of these. Other threads are left alone, and the thread's
// own locale is back when it ends, nested or by an exception.
class CLocaleScope
{
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t m_previous;
};
