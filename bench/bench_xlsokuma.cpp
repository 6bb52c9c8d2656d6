// .xls workbooks of about 50 MB as LibreOffice saves them: the check the
// reader process makes before FreeXL opens the file (XlsDenetimi), beside
// the whole read of the sheet as an import makes it (the reader process,
// the check included, and the rows taken back by the till).
//
//   cmake -S . -B build-bench -DVELD_BENCH=ON && cmake --build build-bench --target bench_xlsokuma
//   build-bench/bench/bench_xlsokuma
//
// The workbooks are made once under $VELD_BENCH_DIR (default
// /tmp/veldkas-bench) by LibreOffice (soffice) from CSV files, each of
// 65,535 rows, the most an .xls sheet holds.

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

// The two workbooks: 0, a product list whose note column holds 340 letters
// of its own on each row (the bytes mostly in the shared texts, a few
// records each holding many texts); 1, thirteen columns of short texts of
// their own (850,000 texts, a record for every cell).
const char *const Adlar[] = {"notlar-50mb.xls", "metinler-50mb.xls"};

void csvYaz(QFile &f, int tur)
{
    std::uint64_t tohum = 78;
    if (tur == 0) {
        const QString harfler = QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyz ");
        f.write("Ürün Adı,Barkod,Alış Fiyatı,Satış Fiyatı,Stok,Not\n");
        for (int i = 1; i <= Urunler; ++i) {
            QString not_;
            not_.reserve(340);
            for (int j = 0; j < 340; ++j)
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
        return;
    }
    f.write("Ürün Adı");
    for (int c = 1; c < 13; ++c)
        f.write(QStringLiteral(",Bilgi %1").arg(c).toUtf8());
    f.write("\n");
    for (int i = 1; i <= Urunler; ++i) {
        QStringList hucreler;
        for (int c = 0; c < 13; ++c)
            hucreler.append(QStringLiteral("URUN %1 BILGI %2 %3").arg(i).arg(c).arg(QString(20 + int(nextRandom(tohum) % 11), QLatin1Char('x'))));
        f.write((hucreler.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
    }
}

// The workbook's path, made by LibreOffice once; empty with the reason in
// `hata` when it cannot be made.
QString kitap(int tur, QString &hata)
{
    const QString hedef = QDir(benchDir()).filePath(QString::fromLatin1(Adlar[tur]));
    if (QFileInfo::exists(hedef))
        return hedef;
    QDir().mkpath(benchDir());
    QTemporaryDir gecici;
    // LibreOffice names the sheet after the file.
    const QString csv = gecici.filePath(QStringLiteral("Sayfa1.csv"));
    QFile f(csv);
    if (!f.open(QIODevice::WriteOnly)) {
        hata = QStringLiteral("cannot write %1").arg(csv);
        return {};
    }
    csvYaz(f, tur);
    f.close();
    QProcess lo;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("HOME"), gecici.filePath(QStringLiteral("ev")));
    lo.setProcessEnvironment(ortam);
    lo.start(QStringLiteral("soffice"), {QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76,1"),
                                         QStringLiteral("--convert-to"), QStringLiteral("xls"),
                                         QStringLiteral("--outdir"), gecici.path(), csv});
    if (!lo.waitForFinished(600000) || lo.exitCode() != 0
        || !QFile::rename(gecici.filePath(QStringLiteral("Sayfa1.xls")), hedef)) {
        hata = QStringLiteral("LibreOffice (soffice) did not write the workbook");
        return {};
    }
    return hedef;
}

void BM_XlsDenetimi(benchmark::State &state)
{
    QString hata;
    const QString yol = kitap(int(state.range(0)), hata);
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
BENCHMARK(BM_XlsDenetimi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_XlsOkuma(benchmark::State &state)
{
    QString hata;
    const QString yol = kitap(int(state.range(0)), hata);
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
BENCHMARK(BM_XlsOkuma)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
