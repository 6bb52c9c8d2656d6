#include "core/TekOrnek.h"

#include "platform/settings/AyarDeposu.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

TekOrnek::TekOrnek(const QString &klasor)
    : m_dosyaYolu(QDir(klasor).filePath(QStringLiteral("VELDKAS.EXE.lock")))
{
}

TekOrnek::~TekOrnek() = default;

bool TekOrnek::al()
{
    if (m_kilit && m_kilit->isLocked())
        return true;
    if (!QDir().mkpath(QFileInfo(m_dosyaYolu).absolutePath()))
        return false;
    m_kilit = std::make_unique<QLockFile>(m_dosyaYolu);
    // Never stale by age: only when the process named in it no longer runs,
    // since a till may run for months.
    m_kilit->setStaleLockTime(0);
    return m_kilit->tryLock(0);
}

QString TekOrnek::varsayilanKlasor()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/VELD");
    return AyarDeposu::ayarKlasoru() + QStringLiteral("/VELD");
}

QString TekOrnek::uyariMetni()
{
    return QStringLiteral("UYARI ! Program kullanımda... ");
}
