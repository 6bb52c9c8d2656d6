#include "platform/ui/VeldApplication.h"

#include "platform/VeldHata.h"
#include "platform/ui/AlanBasi.h"
#include "platform/ui/DosyaPenceresi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTranslator>

#include <exception>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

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

namespace {

// A press of the user's, as opposed to what follows from one (its release,
// a timer, a repaint).
bool eylemBaslatir(const QEvent *olay)
{
    switch (olay->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::Wheel:
    case QEvent::Close:
        return olay->spontaneous();
    default:
        return false;
    }
}

// A window the till opens over another (a question, a list, a keypad)
// stays over it whatever the window manager does. The till's windows are
// frameless windows of their own, which Qt names to the X server as no
// window's own (it does so for dialogs only): a desktop's window manager
// then raised the window behind above them at a touch on it, or as a
// message over it closed, and the till stood with its question out of sight
// and every touch refused.
void sahibininUstundeTut(QWidget *pencere)
{
#if QT_CONFIG(xcb)
    if (!pencere->isWindow() || pencere->windowType() != Qt::Window || !pencere->parentWidget())
        return;
    // The offscreen platform answers for X11 too, with no connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *baglanti = x11 ? x11->connection() : nullptr;
    const QWindow *sahibi = pencere->parentWidget()->window()->windowHandle();
    if (!baglanti || !sahibi || !pencere->windowHandle())
        return;
    const auto sahibiNo = xcb_window_t(sahibi->winId());
    xcb_change_property(baglanti, XCB_PROP_MODE_REPLACE, xcb_window_t(pencere->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &sahibiNo);
#else
    Q_UNUSED(pencere);
#endif
}

QWidget *hataninPenceresi(QObject *alici)
{
    for (QObject *o = alici; o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<QWidget *>(o);
    }
    return QApplication::activeWindow();
}

} // namespace

bool VeldApplication::notify(QObject *receiver, QEvent *event)
{
    // Once Qt has shown the window: its own show clears the name for a
    // window it does not take for a dialog.
    if (event->type() == QEvent::ShowToParent && receiver && receiver->isWidgetType())
        sahibininUstundeTut(static_cast<QWidget *>(receiver));
    // A press comes to the window's QWindow first, then to the widget under
    // it: it is counted there. Answering a box goes on with the action that
    // opened it.
    if (receiver && receiver->isWidgetType() && eylemBaslatir(event)
        && !qobject_cast<const QMessageBox *>(static_cast<QWidget *>(receiver)->window()))
        Komut::yeniEylem();
    try {
        return QApplication::notify(receiver, event);
    } catch (const VeldHata &hata) {
        // A handler that did not run its work through Komut: the error has
        // ended the event, not the program. It is shown once the event loop
        // has it back, since Qt may stand in the middle of its own work here
        // (painting a window, laying out a list) where a box's loop must not
        // run.
        qWarning("Yakalanmamış hata (%s, olay %d): %s", receiver ? qPrintable(receiver->objectName()) : "",
                 int(event->type()), hata.what());
        if (Komut::soylenecekMi(hata, true)) {
            const QPointer<QWidget> sahibi = hataninPenceresi(receiver);
            const QString metin = hata.metin();
            const auto goster = [sahibi, metin] { Mesaj::hataGoster(metin, sahibi); };
            if (QThread::currentThread()->loopLevel() > 0 && !QCoreApplication::closingDown())
                QMetaObject::invokeMethod(this, goster, Qt::QueuedConnection);
            else
                goster();
        }
        return true;
    } catch (const std::exception &hata) {
        // Anything else is a fault of the program: it ends with its text in
        // the log, where support finds it.
        qCritical("Yakalanmamış hata (%s, olay %d): %s",
                  receiver ? qPrintable(receiver->objectName()) : "", int(event->type()), hata.what());
        std::terminate();
    }
}
