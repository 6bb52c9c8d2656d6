#pragma once

#include "platform/text/Quantity.h"

#include <QDateTime>

#include <optional>

// The weight the till's scale delivered last, and when. Entry sells a
// weighed product only by a weight that is valid and recent: a scale that
// was unplugged or has stopped answering must not leave an old weight (or
// none at all) to be sold. The scale's polling writes it; without a scale
// it holds nothing.
class TeraziAgirligi
{
public:
    // How old a weight may be and still be sold by; the slowest polling
    // interval of the supported scales is well under this.
    static constexpr qint64 VarsayilanGecerlilikMs = 3000;

    // A reading of the scale, in kilograms.
    void kaydet(double kilogram, const QDateTime &zaman = QDateTime::currentDateTime());
    // The scale stopped or sent something that is not a weight.
    void temizle();

    void setGecerlilikMs(qint64 ms) { m_gecerlilikMs = ms; }
    qint64 gecerlilikMs() const { return m_gecerlilikMs; }

    // The weight to sell by at `simdi`: none when there is no reading, when
    // it is older than the validity limit, or when it is not above zero
    // (nothing on the scale).
    std::optional<Quantity> gecerliAgirlik(const QDateTime &simdi = QDateTime::currentDateTime()) const;

private:
    std::optional<Quantity> m_kilogram;
    QDateTime m_zaman;
    qint64 m_gecerlilikMs = VarsayilanGecerlilikMs;
};
