#include "core/ProgramBaslangici.h"

#include "core/TMdiForm.h"
#include "core/TekOrnek.h"
#include "platform/ui/Mesaj.h"

#include <QApplication>
#include <QLocale>

int programiBaslat()
{
    TekOrnek kilit;
    if (!kilit.al()) {
        // Another till is running: warn and leave it alone.
        Mesaj::uyari(TekOrnek::uyariMetni());
        return 0;
    }

    // Numbers, money and dates are formatted by the text module with fixed
    // separators; the default locale is set to the same Turkish forms so that
    // any Qt control formatting a number agrees with it, whatever the machine.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication::setApplicationDisplayName(QStringLiteral("VELDKAS"));

    TMdiForm pencere(GirisVerisi{});
    pencere.show();
    QApplication::exec();
    return 0;
}
