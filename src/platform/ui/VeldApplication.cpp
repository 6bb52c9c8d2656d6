#include "platform/ui/VeldApplication.h"

#include "platform/ui/AlanBasi.h"
#include "platform/ui/DosyaPenceresi.h"

#include <QDebug>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace {

// Texts of Qt's own that its Turkish files lack: the type of a folder in the
// file dialogs' detail view ("Folder") and its neighbours come from a part
// of Qt that those files leave out, so they would show in English on any
// machine.
class QtEksikCevirileri : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *baglam, const char *metin, const char *, int) const override
    {
        if (qstrcmp(baglam, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> cevriler = {
            {"Folder", QStringLiteral("Klasör")},   {"File", QStringLiteral("Dosya")},
            {"Drive", QStringLiteral("Sürücü")},    {"Shortcut", QStringLiteral("Kısayol")},
            {"Unknown", QStringLiteral("Bilinmiyor")},
        };
        return cevriler.value(QByteArray(metin));
    }
};

} // namespace

VeldApplication::VeldApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // A desktop's own file dialog (the one Qt's print dialog opens for its
    // output file too) speaks the desktop's language and reads the files it
    // lists in its own way: every dialog of the till is Qt's own.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    DosyaPenceresi::ekranaSigdir(this);
    AlanBasi::kur(this);
}

bool VeldApplication::turkceCevirileriYukle()
{
    QCoreApplication::installTranslator(new QtEksikCevirileri(qApp));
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
