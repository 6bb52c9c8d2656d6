/*
 * Turns a list of sizes into the offscreen platform's JSON screen list and delivers it in one of
 * two ways: as a file named in QT_QPA_PLATFORM before the application exists, or through the
 * platform's native functions while it runs. Both ways share one builder, so they give the same
 * layout. The running way then compares the screens Qt reports with the sizes asked for.
 */
#include "support/OffscreenScreens.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryFile>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace OffscreenScreens {

namespace {
// Each screen starts where the previous one ends: sizes 800x600 and 1024x768 give ekran1 at x 0
// and ekran2 at x 800.
QJsonArray screensJson(const QList<QSize> &sizes)
{
    QJsonArray screens;
    int x = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QSize s = sizes.at(i);
        screens.append(QJsonObject{
            {QStringLiteral("name"), QStringLiteral("ekran%1").arg(i + 1)},
            {QStringLiteral("x"), x},
            {QStringLiteral("y"), 0},
            {QStringLiteral("width"), s.width()},
            {QStringLiteral("height"), s.height()},
            {QStringLiteral("logicalDpi"), 96},
            {QStringLiteral("logicalBaseDpi"), 96},
            {QStringLiteral("dpr"), 1.0},
        });
        x += s.width();
    }
    return screens;
}
} // namespace

void atStart(const QList<QSize> &sizes)
{
    // The platform reads the file while the application is constructed; it
    // lives until the process ends.
    static std::unique_ptr<QTemporaryFile> file;
    file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/veld-ekran-XXXXXX.json"));
    if (!file->open())
        qFatal("OffscreenScreens: cannot write the screen configuration");
    file->write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), screensJson(sizes)}}).toJson());
    // The file object stays open, so the buffered text has to be written out before the platform
    // reads the file by its name.
    file->flush();
    qputenv("QT_QPA_PLATFORM", (QStringLiteral("offscreen:configfile=") + file->fileName()).toLocal8Bit());
}

bool set(const QList<QSize> &sizes)
{
    // The primary screen check below takes sizes.first(), which needs at least one element.
    if (sizes.isEmpty() || QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return false;
    // The offscreen platform's own entry points; they take its native
    // interface as their last argument.
    using Get = QJsonObject (*)(QPlatformNativeInterface *);
    using Set = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    auto get = reinterpret_cast<Get>(native->nativeResourceForIntegration("configuration"));
    auto put = reinterpret_cast<Set>(native->nativeResourceForIntegration("setConfiguration"));
    if (!get || !put)
        return false;
    // Only the "screens" entry is replaced; the rest of the current configuration goes back as it
    // was read.
    QJsonObject config = get(native);
    config[QStringLiteral("screens")] = screensJson(sizes);
    put(config, native);
    // Screen changes are queued as window-system events; deliver them now.
    QWindowSystemInterface::flushWindowSystemEvents();

    const QList<QScreen *> screens = QGuiApplication::screens();
    // The counts are compared first, so the loop below can index both lists with the same i.
    if (screens.size() != sizes.size() || QGuiApplication::primaryScreen()->size() != sizes.first())
        return false;
    for (qsizetype i = 0; i < sizes.size(); ++i)
        if (screens.at(i)->size() != sizes.at(i))
            return false;
    return true;
}

} // namespace OffscreenScreens
