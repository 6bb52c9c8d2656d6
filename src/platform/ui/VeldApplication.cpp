#include "platform/ui/VeldApplication.h"

#include "platform/ui/AlanBasi.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

VeldApplication::VeldApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    AlanBasi::kur(this);
}

bool VeldApplication::turkceCevirileriYukle()
{
    auto *ceviri = new QTranslator(qApp);
    // qt_tr pulls in qtbase_tr and the other modules' files.
    if (!ceviri->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete ceviri;
        return false;
    }
    return QCoreApplication::installTranslator(ceviri);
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
