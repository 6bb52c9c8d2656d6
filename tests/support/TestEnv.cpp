/*
 * Moves the process into a temporary directory and its config folder, then puts the old directory
 * and variable back before the member destructor deletes the folder.
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

TestEnv::TestEnv()
    : m_oldCwd(QDir::currentPath())
    , m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
{
    Q_ASSERT(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", configPath().toLocal8Bit());
    QDir::setCurrent(m_dir.path());
}

TestEnv::~TestEnv()
{
    QDir::setCurrent(m_oldCwd);
    // An unset variable and an empty one both end unset.
    if (m_oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

QString TestEnv::configPath() const
{
    return m_dir.filePath(QStringLiteral("config"));
}

bool TestEnv::blockSettings() const
{
    return QFile(configPath() + QStringLiteral("/VELD")).open(QIODevice::WriteOnly);
}
