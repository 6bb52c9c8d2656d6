#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh temporary working directory and settings folder for one test:
// the current directory and XDG_CONFIG_HOME point into it while it lives,
// so no test reads or writes the user's real store or settings.
class TestEnv
{
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString configPath() const;
    // Puts a file where the program's settings folder belongs, so that every
    // settings write fails from then on. False if the file could not be made.
    bool blockSettings() const;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
    QByteArray m_oldConfig;
};
