// Workbooks from outside, as the product and customer imports read them:
// each input is a file, read or refused with a message, never a crash or a
// hang of the till. An .xls is read in the reader process, so for it this
// checks that nothing the reader does (crash, garbage, endless output)
// harms the till; an .xlsx is read in the till's own process.

#include "FuzzSurucusu.h"

#include "platform/VeldHata.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "platform/text/CLocaleScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdlib>

namespace {

QTemporaryDir &fuzzKlasoru()
{
    static QTemporaryDir klasor;
    return klasor;
}

QByteArray ornekXlsx()
{
    const QString yol = fuzzKlasoru().filePath(QStringLiteral("tohum.xlsx"));
    // The same seed on a machine in any language.
    const CLocaleScope c;
    lxw_workbook *wb = workbook_new(yol.toUtf8().constData());
    lxw_format *tarih = workbook_add_format(wb);
    format_set_num_format_index(tarih, 14);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sayfa1");
    const char *basliklar[] = {"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"};
    for (int c = 0; c < 5; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), basliklar[c], nullptr);
    for (int i = 1; i < 10; ++i) {
        worksheet_write_string(ws, lxw_row_t(i), 0, "Çay Bardağı", nullptr);
        worksheet_write_number(ws, lxw_row_t(i), 1, 8690000000000.0 + i, nullptr);
        worksheet_write_number(ws, lxw_row_t(i), 2, 12.5, nullptr);
        worksheet_write_number(ws, lxw_row_t(i), 3, 46370.5, tarih);
        worksheet_write_string(ws, lxw_row_t(i), 4, "on", nullptr);
    }
    workbook_close(wb);
    return fuzzDosyasi(yol);
}

} // namespace

QByteArrayList fuzzTohumlari()
{
    const QString kaynak = qEnvironmentVariable("VELD_SOURCE_DIR", QStringLiteral("."));
    QByteArrayList tohumlar = {ornekXlsx(), fuzzDosyasi(kaynak + QStringLiteral("/tests/platform/excel/urunler.xls"))};
    // Files on which FreeXL once read past a stack buffer.
    const QDir bozuklar(kaynak + QStringLiteral("/tests/fixtures/import/crafted-xls"));
    const QStringList adlar = bozuklar.entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
    if (adlar.size() != 3)
        std::abort();
    for (const QString &ad : adlar)
        tohumlar.append(fuzzDosyasi(bozuklar.filePath(ad)));
    return tohumlar;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString yol = fuzzKlasoru().filePath(QStringLiteral("girdi"));
    {
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    try {
        const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
        for (const QStringList &satir : sayfa.satirlar) {
            if (satir.size() > sayfa.basliklar.size())
                std::abort(); // no row has more texts than there are titles
        }
    } catch (const VeldHata &) {
    }
    return 0;
}
