/*
 * Makes the lock object on the first al() and tries that same object on later calls, so a refused
 * instance can simply ask again.
 */
#include "core/TekOrnek.h"

#include "platform/DosyaKilidi.h"
#include "platform/settings/AyarDeposu.h"

#include <QDir>
#include <QStandardPaths>

TekOrnek::TekOrnek(const QString &klasor)
    : m_dosyaYolu(QDir(klasor).filePath(QStringLiteral("VELDKAS.EXE.lock")))
{
}

TekOrnek::~TekOrnek() = default;

bool TekOrnek::al()
{
    if (!m_kilit)
        m_kilit = std::make_unique<DosyaKilidi>(m_dosyaYolu);
    return m_kilit->dene();
}

QString TekOrnek::varsayilanKlasor()
{
    // Qt returns an empty path when there is no runtime folder; the settings folder then takes its
    // place.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/VELD");
    return AyarDeposu::ayarKlasoru() + QStringLiteral("/VELD");
}

QString TekOrnek::uyariMetni()
{
    return QStringLiteral("UYARI ! Program kullanımda... ");
}
