#include "platform/text/CLocaleScope.h"

#include <new>

namespace {

// One object for the process: the C locale never changes, and this one is
// never freed while a thread may still use it.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

} // namespace

CLocaleScope::CLocaleScope()
{
    const locale_t c = cLocale();
    if (c == locale_t(0))
        throw std::bad_alloc();
    m_previous = uselocale(c);
}

CLocaleScope::~CLocaleScope()
{
    uselocale(m_previous);
}
