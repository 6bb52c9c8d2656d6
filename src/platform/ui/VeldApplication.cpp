#include "platform/ui/VeldApplication.h"

#include <QDebug>

#include <exception>

VeldApplication::VeldApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool VeldApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &hata) {
        qCritical("Yakalanmamış hata (%s, olay %d): %s",
                  receiver ? qPrintable(receiver->objectName()) : "", int(event->type()), hata.what());
        std::terminate();
    }
}
