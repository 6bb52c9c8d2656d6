#include "platform/report/ReportTemplates.h"

#include <QDir>
#include <QFileInfo>

namespace ReportTemplates {

ReportTemplate builtIn(const QString &resource)
{
    QString error;
    auto t = ReportTemplate::load(resource, &error);
    // Built-in templates are part of the program and checked by its tests.
    Q_ASSERT_X(t, "ReportTemplates::builtIn", qPrintable(resource + QStringLiteral(": ") + error));
    return t ? *t : ReportTemplate();
}

Choice shopTemplate(const QString &fileName, const QString &builtInResource)
{
    Choice c;
    if (fileName.isEmpty()) {
        c.report = builtIn(builtInResource);
        return c;
    }
    const QString fallback = QStringLiteral("\nProgramın kendi tasarımı kullanılacak.");
    // Only a file of the working directory: a name with a folder in it
    // could make the program read any file of the machine.
    const bool bare = !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))
        && fileName != QLatin1String(".") && fileName != QLatin1String("..");
    if (!bare) {
        c.problem = QStringLiteral("Tasarım dosyasının adı geçersiz: %1").arg(fileName) + fallback;
    } else {
        const QString path = QDir::current().filePath(fileName);
        QString error;
        if (!QFileInfo(path).isFile()) {
            c.problem = QStringLiteral("Tasarım dosyası bulunamadı: %1").arg(fileName) + fallback;
        } else if (auto t = ReportTemplate::load(path, &error)) {
            c.report = *t;
            return c;
        } else {
            c.problem = QStringLiteral("Tasarım dosyası okunamadı: %1 (%2)").arg(fileName, error) + fallback;
        }
    }
    c.report = builtIn(builtInResource);
    return c;
}

bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

} // namespace ReportTemplates
