// Money and number texts, as typed into the till or read from a file.
#include "FuzzSurucusu.h"

#include "platform/VeldHata.h"
#include "platform/text/Money.h"
#include "platform/text/Texts.h"

#include <cstdlib>

QByteArrayList fuzzTohumlari()
{
    return {"1.250,50", "-0,00015", "999.999.999.999,9999", "1e300", "99999999999999999999", "0,5", ",5", "-3"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString metin = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto m = Money::parse(metin)) {
        // Whatever is accepted keeps to the bound and reads back from its own
        // text (but for the last half kuruş below the bound, whose two-decimal
        // text rounds up to thirteen digits).
        if (m->units() > Money::MaxUnits + 1 || m->units() < -(Money::MaxUnits + 1))
            std::abort();
        if (std::abs(m->units()) < Money::MaxUnits - 50 && !Money::parse(m->toText()))
            std::abort();
        try {
            (void)(*m + *m - *m);
            (void)m->times(3.5);
            (void)(-*m);
        } catch (const VeldHata &) {
            std::abort(); // bounded amounts never overflow these
        }
    }
    if (const auto d = Texts::parseNumber(metin)) {
        if (!(std::abs(*d) < Texts::NumberLimit))
            std::abort();
        try {
            (void)Money::fromUnits(Money::MaxUnits).times(*d);
        } catch (const VeldHata &) {
        }
    }
    Texts::numberTooLarge(metin);
    return 0;
}
