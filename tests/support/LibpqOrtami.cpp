/*
 * Cuts libpq off from the user's settings by changing this process's environment. The constructor
 * clears the listed variables and points HOME and PGSYSCONFDIR at an empty temporary folder; the
 * test then adds its own, and the destructor undoes it all. Each change must come after a sakla()
 * of the same name.
 */
#include "support/LibpqOrtami.h"

#include <QFile>

namespace {

// Every variable libpq reads a value from, and the folders of its files.
const char *const libpqDegiskenleri[] = {
    "PGHOST", "PGHOSTADDR", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD", "PGPASSFILE", "PGSERVICE",
    "PGSERVICEFILE", "PGOPTIONS", "PGAPPNAME", "PGSSLMODE", "PGSSLKEY", "PGSSLCERT", "PGSSLROOTCERT",
    "PGSSLCRL", "PGSSLCRLDIR", "PGSSLSNI", "PGREQUIREPEER", "PGSSLMINPROTOCOLVERSION",
    "PGSSLMAXPROTOCOLVERSION", "PGGSSENCMODE", "PGKRBSRVNAME", "PGGSSLIB", "PGCONNECT_TIMEOUT",
    "PGCLIENTENCODING", "PGTARGETSESSIONATTRS", "PGCHANNELBINDING", "PGSSLCOMPRESSION", "PGREQUIRESSL",
};

} // namespace

LibpqOrtami::LibpqOrtami()
{
    for (const char *ad : libpqDegiskenleri) {
        sakla(ad);
        qunsetenv(ad);
    }
    sakla("HOME");
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    // The machine's own service file is looked for here: there is none.
    sakla("PGSYSCONFDIR");
    qputenv("PGSYSCONFDIR", QFile::encodeName(m_dir.path()));
}

LibpqOrtami::~LibpqOrtami()
{
    // Backwards, because a name can be saved twice: PGHOST first with the user's value, then as
    // unset when the test sets it. The oldest entry must win.
    for (auto it = m_eski.crbegin(); it != m_eski.crend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void LibpqOrtami::sakla(const char *ad)
{
    // No value means unset, which is kept apart from set but empty.
    m_eski.append({QByteArray(ad), qEnvironmentVariableIsSet(ad) ? std::optional(qgetenv(ad)) : std::nullopt});
}

bool LibpqOrtami::hizmetDosyasi(const QString &metin)
{
    QFile f(yol(QStringLiteral(".pg_service.conf")));
    return f.open(QIODevice::WriteOnly) && f.write(metin.toUtf8()) >= 0;
}

void LibpqOrtami::degisken(const char *ad, const QString &deger)
{
    sakla(ad);
    qputenv(ad, deger.toUtf8());
}

void LibpqOrtami::degiskenler(const QString &atamalar)
{
    // Only the first "=" divides: "PGOPTIONS=-c a=b" gives "-c a=b". A value cannot hold a
    // semicolon.
    for (const QString &atama : atamalar.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        degisken(atama.section(QLatin1Char('='), 0, 0).toLatin1().constData(), atama.section(QLatin1Char('='), 1));
}
