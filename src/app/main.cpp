#include "core/ProgramBaslangici.h"
#include "platform/store/DeliveredStore.h"
#include "platform/text/ProcessFormats.h"
#include "platform/ui/VeldApplication.h"

#include <QCoreApplication>

#include <cstring>

int main(int argc, char *argv[])
{
    // --yeni-veritabani DIR: make the delivered store in DIR and end; needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--yeni-veritabani") == 0) {
            QCoreApplication core(argc, argv);
            return DeliveredStore::runCommand(i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString());
        }
    }

    // Qt's own views write sizes and dates in Turkish on any machine.
    Texts::prepareTurkishSystemLocale();
    VeldApplication app(argc, argv);
    Texts::settleTurkishSystemLocale();
    QApplication::setApplicationName(QStringLiteral("VELDKAS"));
    return programiBaslat();
}
