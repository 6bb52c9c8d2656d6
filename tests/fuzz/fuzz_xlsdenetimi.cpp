// The check an .xls passes before FreeXL reads it, on any bytes: it answers,
// never reads past the file it is given nor runs without end. It runs in the
// reader process, which the sanitizers cannot watch (a limit on its address
// space), so it is watched here.

#include "FuzzSurucusu.h"

#include "xlsokuyucu/XlsDenetimi.h"

#include <cstring>
#include <memory>

QByteArrayList fuzzTohumlari()
{
    const QString kaynak = qEnvironmentVariable("VELD_SOURCE_DIR", QStringLiteral("."));
    // A regular stream and a mini stream, a text over two records and one
    // over three, as LibreOffice and xls_fixture.py write them.
    return {fuzzDosyasi(kaynak + QStringLiteral("/tests/platform/excel/urunler.xls")),
            fuzzDosyasi(kaynak + QStringLiteral("/tests/platform/excel/kucuk-uc-kayit.xls")),
            fuzzDosyasi(kaynak + QStringLiteral("/tests/fixtures/import/long-cell-xls/9000-letters.xls")),
            fuzzDosyasi(kaynak + QStringLiteral("/tests/fixtures/import/long-cell-xls/12000-turkish-letters.xls"))};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A copy of exactly its size, so that a read past the input is a read
    // past a buffer.
    const std::unique_ptr<char[]> dosya(new char[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(dosya.get(), data, size);
    (void)XlsDenetimi::denetle(QByteArrayView(dosya.get(), qsizetype(size)));
    return 0;
}
