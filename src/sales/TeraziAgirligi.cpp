#include "sales/TeraziAgirligi.h"

#include <cmath>

void TeraziAgirligi::kaydet(double kilogram, const QDateTime &zaman)
{
    if (!std::isfinite(kilogram)) {
        temizle();
        return;
    }
    m_kilogram = kilogram;
    m_zaman = zaman;
}

void TeraziAgirligi::temizle()
{
    m_kilogram.reset();
    m_zaman = QDateTime();
}

std::optional<double> TeraziAgirligi::gecerliAgirlik(const QDateTime &simdi) const
{
    if (!m_kilogram || !m_zaman.isValid() || *m_kilogram <= 0.0)
        return std::nullopt;
    const qint64 yas = m_zaman.msecsTo(simdi);
    // A reading from the future means the clock was set back: not to be trusted.
    if (yas < 0 || yas > m_gecerlilikMs)
        return std::nullopt;
    return m_kilogram;
}
