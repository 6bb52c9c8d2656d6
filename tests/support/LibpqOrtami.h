#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// What libpq reads besides an address, of one test's own while it lives: a
// home folder with its service file (~/.pg_service.conf) and password file,
// no machine-wide service file, and no PG… variable but those the test sets.
// Everything is put back at the end.
class LibpqOrtami
{
public:
    LibpqOrtami();
    ~LibpqOrtami();
    LibpqOrtami(const LibpqOrtami &) = delete;
    LibpqOrtami &operator=(const LibpqOrtami &) = delete;

    // Writes ~/.pg_service.conf.
    bool hizmetDosyasi(const QString &metin);
    // "AD=değer;AD2=değer2": each variable set for libpq.
    void degiskenler(const QString &atamalar);
    void degisken(const char *ad, const QString &deger);
    QString yol(const QString &ad) const { return m_dir.filePath(ad); }

private:
    void sakla(const char *ad);

    QTemporaryDir m_dir;
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_eski;
};
