// An .xls product list of about 50 MB as LibreOffice saves it: the check the
// reader process makes before FreeXL opens the file (XlsDenetimi), beside
// the whole read of the sheet as an import makes it (the reader process,
// the check included, and the rows taken back by the till).
//
//   cmake -S . -B build-bench -DVELD_BENCH=ON && cmake --build build-bench --target bench_xlsokuma veldkas-xls
//   build-bench/bench/bench_xlsokuma
//
// The workbook is made once under $VELD_BENCH_DIR (default
// /tmp/veldkas-bench) by LibreOffice (soffice) from a CSV file: 65,535
// products, the most rows an .xls sheet holds, each with a note of 340
// letters of its own.

#include "BenchOrtak.h"

#include "platform/VeldHata.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "xlsokuyucu/XlsDenetimi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Urunler = 65535;
constexpr int NotUzunlugu = 340;

// The workbook's path, or empty with the reason in `hata`.
QString kitap(QString &hata)
{
    static QString yol;
    static QString neden;
    static bool yapildi = false;
    if (!yapildi) {
        yapildi = true;
        const QString hedef = QDir(benchDir()).filePath(QStringLiteral("urunler-50mb.xls"));
        if (!QFileInfo::exists(hedef)) {
            QDir().mkpath(benchDir());
            QTemporaryDir gecici;
            const QString csv = gecici.filePath(QStringLiteral("urunler-50mb.csv"));
            QFile f(csv);
            if (!f.open(QIODevice::WriteOnly)) {
                neden = QStringLiteral("cannot write %1").arg(csv);
                hata = neden;
                return {};
            }
            const QString harfler = QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyz ");
            std::uint64_t tohum = 78;
            f.write("Ürün Adı,Barkod,Alış Fiyatı,Satış Fiyatı,Stok,Not\n");
            for (int i = 1; i <= Urunler; ++i) {
                QString not_;
                not_.reserve(NotUzunlugu);
                for (int j = 0; j < NotUzunlugu; ++j)
                    not_.append(harfler.at(int(nextRandom(tohum) % std::uint64_t(harfler.size()))));
                f.write(QStringLiteral("ÜRÜN %1 ÇAY,%2,\"%3,5\",\"%4,25\",%5,%6\n")
                            .arg(i)
                            .arg(8690000000000LL + i)
                            .arg(i % 500)
                            .arg(i % 997)
                            .arg(i % 50)
                            .arg(not_)
                            .toUtf8());
            }
            f.close();
            QProcess lo;
            QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
            ortam.insert(QStringLiteral("HOME"), gecici.filePath(QStringLiteral("ev")));
            lo.setProcessEnvironment(ortam);
            lo.start(QStringLiteral("soffice"),
                     {QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76,1"),
                      QStringLiteral("--convert-to"), QStringLiteral("xls"), QStringLiteral("--outdir"),
                      gecici.path(), csv});
            if (!lo.waitForFinished(600000) || lo.exitCode() != 0
                || !QFile::rename(gecici.filePath(QStringLiteral("urunler-50mb.xls")), hedef)) {
                neden = QStringLiteral("LibreOffice (soffice) did not write the workbook");
                hata = neden;
                return {};
            }
        }
        yol = hedef;
    }
    hata = neden;
    return yol;
}

void BM_XlsDenetimi(benchmark::State &state)
{
    QString hata;
    const QString yol = kitap(hata);
    if (yol.isEmpty()) {
        state.SkipWithError(qPrintable(hata));
        return;
    }
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot open the workbook");
        return;
    }
    XlsDenetimi::Sonuc sonuc = XlsDenetimi::Sonuc::Izlenemez;
    for (auto _ : state) {
        // Mapped afresh each time, as the reader process maps it.
        const uchar *bellek = dosya.map(0, dosya.size());
        sonuc = XlsDenetimi::denetle(QByteArrayView(reinterpret_cast<const char *>(bellek), dosya.size()));
        dosya.unmap(const_cast<uchar *>(bellek));
    }
    if (sonuc != XlsDenetimi::Sonuc::Okunur)
        state.SkipWithError("the check refused the workbook");
    state.counters["MB"] = double(dosya.size()) / 1e6;
}
BENCHMARK(BM_XlsDenetimi)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_XlsOkuma(benchmark::State &state)
{
    QString hata;
    const QString yol = kitap(hata);
    if (yol.isEmpty()) {
        state.SkipWithError(qPrintable(hata));
        return;
    }
    qsizetype satirlar = 0;
    for (auto _ : state) {
        try {
            satirlar = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")).satirlar.size();
        } catch (const VeldHata &h) {
            state.SkipWithError(qPrintable(h.metin()));
            return;
        }
        ExcelOkuyucu::bellegiBirak();
    }
    state.counters["rows"] = double(satirlar);
    state.counters["MB"] = double(QFileInfo(yol).size()) / 1e6;
}
BENCHMARK(BM_XlsOkuma)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
