#include "support/MakineDili.h"

#include <QtCore/private/qlocale_p.h>

namespace {

// Qt reads the machine's language from the environment once; a system
// locale of the test's own that comes and goes makes it read it again.
void yenidenOkut()
{
    const QSystemLocale gecici;
}

} // namespace

MakineDili::MakineDili(const QByteArray &yerel)
    : m_vardi(qEnvironmentVariableIsSet("LC_ALL"))
    , m_eski(qgetenv("LC_ALL"))
{
    qputenv("LC_ALL", yerel);
    yenidenOkut();
}

MakineDili::~MakineDili()
{
    if (m_vardi)
        qputenv("LC_ALL", m_eski);
    else
        qunsetenv("LC_ALL");
    yenidenOkut();
}
