// Barcode texts: scanned (weighed items) and printed (labels, receipts).
#include "FuzzSurucusu.h"

#include "platform/report/Barcode.h"
#include "sales/SepetGirisi.h"

#include <cstdlib>

// Reads each input as UTF-8 and passes it to the weighed-barcode parser, the EAN-13 check and the
// encoder, aborting on a parsed weight outside 0 to 100.
QByteArrayList fuzzTohumlari()
{
    return {"2869001012505", "8690000000019", "70000002", "2000000000000", "ÇAY-12", "29999999999999"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString metin = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto t = parseWeighedBarcode(metin)) {
        // Negated so that a NaN, which fails both comparisons, aborts too.
        if (!(t->kilogram.toDouble() >= 0 && t->kilogram.toDouble() < 100))
            std::abort();
    }
    Barcode::isValidEan13(metin);
    // The type is chosen from the whole text, but at most 200 characters are encoded.
    for (const BarcodeType tur : {BarcodeType::Ean13, BarcodeType::Code128})
        Barcode::encode(Barcode::effectiveType(tur, metin), metin.left(200), true);
    return 0;
}
