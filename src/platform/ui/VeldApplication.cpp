#include "platform/ui/VeldApplication.h"

#include "platform/VeldHata.h"
#include "platform/ui/Mesaj.h"

#include <exception>

VeldApplication::VeldApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool VeldApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const VeldHata &hata) {
        Mesaj::hataGoster(hata.metin());
    } catch (const std::exception &hata) {
        Mesaj::hataGoster(QString::fromUtf8(hata.what()));
    } catch (...) {
        Mesaj::hataGoster(QStringLiteral("Beklenmeyen bir hata oluştu"));
    }
    // The event reached its handler; the error box has dealt with the rest.
    return true;
}
