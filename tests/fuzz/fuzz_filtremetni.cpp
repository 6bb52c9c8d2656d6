// Filter and sort texts, as windows, settings and templates bring them.
#include "FuzzSurucusu.h"

#include "platform/store/FiltreMetni.h"
#include "platform/store/VeriHatasi.h"

// Gives each input to the filter parser and then to the sort parser, whichever kind of text it is,
// and drops both results. VeriHatasi is an accepted refusal; another exception type would escape.
QByteArrayList fuzzTohumlari()
{
    return {"([SatisTarihi]>='01.12.2026') and ([SatisTarihi]<='31.12.2026')", "[SatisNo]='7000001'",
            "not ([UrunAdi] like '%ÇAY%') or [Fiyat] is null", "[A] = \"x\"\"y\" AND (B <> #01.01.2026#)",
            "[UrunSatisNo] DESC, UrunAdi"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString metin = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // Accepts any column name but an empty one, so random names get past the lookup.
    const FiltreMetni::ColumnResolver herSutun = [](const QString &ad, FiltreMetni::ColumnRef &out) {
        out.name = ad;
        return !ad.isEmpty();
    };
    try {
        FiltreMetni::parse(metin, herSutun, Dialect::Sqlite);
    } catch (const VeriHatasi &) {
    }
    // A separate try, so a text refused as a filter still reaches parseSort.
    try {
        FiltreMetni::parseSort(metin, herSutun);
    } catch (const VeriHatasi &) {
    }
    return 0;
}
