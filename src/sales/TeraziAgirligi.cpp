#include "sales/TeraziAgirligi.h"

#include <cmath>

void TeraziAgirligi::kaydet(double kilogram, const QDateTime &zaman)
{
    // No scale weighs a million kilograms: such a frame is noise, not a weight.
    if (!std::isfinite(kilogram) || std::fabs(kilogram) >= 1e6) {
        temizle();
        return;
    }
    m_kilogram = Quantity::fromDouble(kilogram);
    m_zaman = zaman;
}

void TeraziAgirligi::temizle()
{
    m_kilogram.reset();
    m_zaman = QDateTime();
}

std::optional<Quantity> TeraziAgirligi::gecerliAgirlik(const QDateTime &simdi) const
{
    if (!m_kilogram || !m_zaman.isValid() || !m_kilogram->isPositive())
        return std::nullopt;
    const qint64 yas = m_zaman.msecsTo(simdi);
    // A reading from the future means the clock was set back: not to be trusted.
    if (yas < 0 || yas > m_gecerlilikMs)
        return std::nullopt;
    return m_kilogram;
}
