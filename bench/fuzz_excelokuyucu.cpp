// Feeds the workbook readers mutated files and checks that each is either
// read or refused with a message, never a crash or a hang.
//
//   build/bench/fuzz_excelokuyucu [count] [seed]
//
// Seeds: an .xlsx written with libxlsxwriter and the committed .xls fixture.
// Half of the .xlsx cases change bytes of the package itself (mostly caught
// by the checksums); the other half change the XML of one part and pack it
// again, so the XML readers see the damage.

#include "platform/VeldHata.h"
#include "platform/excel/ExcelOkuyucu.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <cstdio>

namespace {

using Parcalar = QList<std::pair<QByteArray, QByteArray>>;

Parcalar ac(const QString &yol)
{
    Parcalar p;
    unzFile z = unzOpen64(QFile::encodeName(yol).constData());
    for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z)) {
        char ad[512];
        unz_file_info64 bilgi;
        unzGetCurrentFileInfo64(z, &bilgi, ad, sizeof ad, nullptr, 0, nullptr, 0);
        unzOpenCurrentFile(z);
        QByteArray veri(int(bilgi.uncompressed_size), '\0');
        unzReadCurrentFile(z, veri.data(), unsigned(veri.size()));
        unzCloseCurrentFile(z);
        p.append({ad, veri});
    }
    unzClose(z);
    return p;
}

void paketle(const QString &yol, const Parcalar &p)
{
    zipFile z = zipOpen64(QFile::encodeName(yol).constData(), APPEND_STATUS_CREATE);
    zip_fileinfo bilgi = {};
    for (const auto &[ad, veri] : p) {
        zipOpenNewFileInZip64(z, ad.constData(), &bilgi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 0);
        zipWriteInFileInZip(z, veri.constData(), unsigned(veri.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
}

QByteArray bozBaytlar(QByteArray b, QRandomGenerator &r, qsizetype bas = 0)
{
    if (b.isEmpty())
        return b;
    switch (r.bounded(5)) {
    case 0: // truncate
        return b.left(r.bounded(int(b.size())));
    case 1: { // copy a piece over another place
        const int n = r.bounded(1, 64);
        const int from = r.bounded(int(b.size()));
        const int to = r.bounded(int(b.size()));
        b.insert(to, b.mid(from, n));
        return b;
    }
    case 2: { // remove a piece
        const int at = r.bounded(int(b.size()));
        b.remove(at, r.bounded(1, 64));
        return b;
    }
    default: { // flip bytes
        const int n = r.bounded(1, 9);
        for (int i = 0; i < n; ++i) {
            const qsizetype at = bas + r.bounded(int(qMax<qsizetype>(1, b.size() - bas)));
            if (at < b.size())
                b[at] = char(r.bounded(256));
        }
        return b;
    }
    }
}

// XML damage that parsers meet: numbers made huge or negative, tags cut.
QByteArray bozXml(QByteArray b, QRandomGenerator &r)
{
    static const QList<QByteArray> parcalar = {"999999999", "-1", "<", ">", "\"", "&amp;", "<c r=\"ZZZZ1\">",
                                               "<row r=\"4294967296\">", "t=\"s\"", "<v>1e308</v>", "</row>",
                                               "<!DOCTYPE x>", "\xC3", "\0"};
    const int n = r.bounded(1, 4);
    for (int i = 0; i < n; ++i) {
        if (r.bounded(2) == 0) {
            b = bozBaytlar(b, r);
        } else if (!b.isEmpty()) {
            b.insert(r.bounded(int(b.size())), parcalar.at(r.bounded(int(parcalar.size()))));
        }
    }
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int adet = argc > 1 ? atoi(argv[1]) : 3000;
    QRandomGenerator r(argc > 2 ? quint32(atoi(argv[2])) : 24u);
    QTemporaryDir dir;

    const QString xlsx = dir.filePath(QStringLiteral("seed.xlsx"));
    {
        lxw_workbook *wb = workbook_new(xlsx.toUtf8().constData());
        lxw_format *tarih = workbook_add_format(wb);
        format_set_num_format_index(tarih, 14);
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Sayfa1");
        const char *basliklar[] = {"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"};
        for (int c = 0; c < 5; ++c)
            worksheet_write_string(ws, 0, c, basliklar[c], nullptr);
        for (int i = 1; i < 30; ++i) {
            worksheet_write_string(ws, i, 0, "Çay Bardağı", nullptr);
            worksheet_write_number(ws, i, 1, 8690000000000.0 + i, nullptr);
            worksheet_write_number(ws, i, 2, 12.5, nullptr);
            worksheet_write_number(ws, i, 3, 46370.5, tarih);
            worksheet_write_string(ws, i, 4, "on", nullptr);
        }
        workbook_close(wb);
    }
    const Parcalar xlsxParcalari = ac(xlsx);
    QFile f(qEnvironmentVariable("VELD_SOURCE_DIR", QStringLiteral(".")) + QStringLiteral("/tests/platform/excel/urunler.xls"));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "urunler.xls not found: set VELD_SOURCE_DIR\n");
        return 2;
    }
    const QByteArray xls = f.readAll();
    QFile x(xlsx);
    x.open(QIODevice::ReadOnly);
    const QByteArray xlsxBaytlari = x.readAll();

    int okunan = 0;
    int reddedilen = 0;
    const QString yol = dir.filePath(QStringLiteral("fuzz"));
    for (int i = 0; i < adet; ++i) {
        QFile::remove(yol);
        const int tur = i % 3;
        if (tur == 0) {
            QFile o(yol);
            o.open(QIODevice::WriteOnly);
            o.write(bozBaytlar(xlsxBaytlari, r));
        } else if (tur == 1) {
            Parcalar p = xlsxParcalari;
            const int k = r.bounded(int(p.size()));
            p[k].second = bozXml(p[k].second, r);
            paketle(yol, p);
        } else {
            QFile o(yol);
            o.open(QIODevice::WriteOnly);
            // Mostly inside the workbook stream, past the compound file's header.
            o.write(bozBaytlar(xls, r, r.bounded(4) == 0 ? 0 : 1024));
        }
        try {
            ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
            ++okunan;
        } catch (const VeldHata &) {
            ++reddedilen;
        }
    }
    std::printf("%d mutated workbooks: %d read, %d refused, no crash\n", adet, okunan, reddedilen);
    return 0;
}
