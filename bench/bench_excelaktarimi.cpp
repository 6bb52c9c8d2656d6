// The Excel product import: reading a 50,000-record .xlsx sheet, writing
// 50,000 records into the products (all new, then all known with a changed
// stock, each with its movement row), and how fast hostile workbooks are refused.
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_excelaktarimi
//
// The store is a fresh delivered store in a temporary folder; BM_YazYilDeposu
// writes into a copy of the year store that bench_store makes (200,000
// products with their history) under $VELD_BENCH_DIR (default
// /tmp/veldkas-bench): run bench_store once first.

#include "platform/VeldHata.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/VeriModulu.h"
#include "products/ExcelUrunAktarimi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int Kayit = 50000;

ExcelSayfasi sayfa(int stok, qint64 ilkBarkod = 8690000000000LL)
{
    ExcelSayfasi s;
    s.basliklar = {"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"};
    s.satirlar.reserve(Kayit);
    for (int i = 0; i < Kayit; ++i)
        s.satirlar.append({QStringLiteral("Ürün %1").arg(i), QString::number(ilkBarkod + i), QStringLiteral("12,5"),
                           QStringLiteral("19,9"), QString::number(stok)});
    return s;
}

struct Depo
{
    QTemporaryDir dir;
    std::unique_ptr<VeriModulu> veri;
    Depo()
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir::setCurrent(dir.path());
        DeliveredStore::create(dir.path());
        veri = std::make_unique<VeriModulu>();
    }
    // A copy of the store file `kaynak` (its write-ahead log with it).
    explicit Depo(const QString &kaynak)
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir::setCurrent(dir.path());
        const QString hedef = dir.filePath(QStringLiteral("veritabani.mdb"));
        for (const QString &ek : {QString(), QStringLiteral("-wal")})
            if (QFile::exists(kaynak + ek) && !QFile::copy(kaynak + ek, hedef + ek))
                throw std::runtime_error("the year store was not copied");
        veri = std::make_unique<VeriModulu>();
    }
};

QString yilDeposu()
{
    const QByteArray dir = qgetenv("VELD_BENCH_DIR");
    return (dir.isEmpty() ? QStringLiteral("/tmp/veldkas-bench") : QString::fromLocal8Bit(dir))
           + QStringLiteral("/large/veritabani.mdb");
}

void BM_Yaz(benchmark::State &state)
{
    const bool bilinen = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Depo d;
        ExcelUrunAktarimi a(*d.veri);
        if (bilinen) {
            a.yukle(sayfa(5), false);
            a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
        }
        a.yukle(sayfa(7), false);
        state.ResumeTiming();
        const auto sonuc = a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
        benchmark::DoNotOptimize(sonuc.yeni);
        state.PauseTiming();
        a.bosalt();
        d.veri.reset();
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Yaz)->Arg(0)->Arg(1)->ArgName("known")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same 50,000 records written into the year store: new products (barcodes
// the store lacks), or the store's own products found by their barcodes with
// a changed stock. Each iteration on a fresh copy, made off the clock.
void BM_YazYilDeposu(benchmark::State &state)
{
    const bool bilinen = state.range(0) != 0;
    if (!QFile::exists(yilDeposu())) {
        state.SkipWithError("no year store: run bench_store first");
        return;
    }
    const ExcelSayfasi s = sayfa(7, bilinen ? 8690000000001LL : 8691000000000LL);
    for (auto _ : state) {
        state.PauseTiming();
        Depo d(yilDeposu());
        ExcelUrunAktarimi a(*d.veri);
        a.yukle(s, false);
        state.ResumeTiming();
        const auto sonuc = a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
        benchmark::DoNotOptimize(sonuc.yeni);
        if (sonuc.yeni + sonuc.guncellenen != Kayit)
            state.SkipWithError("records were not written");
        state.PauseTiming();
        a.bosalt();
        d.veri.reset();
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_YazYilDeposu)->Arg(0)->Arg(1)->ArgName("known")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_YukleEtiketli(benchmark::State &state)
{
    Depo d;
    ExcelUrunAktarimi a(*d.veri);
    a.yukle(sayfa(5), false);
    a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
    const ExcelSayfasi s = sayfa(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.yukle(s, true));
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_YukleEtiketli)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OkuXlsx(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray yol = dir.filePath(QStringLiteral("b.xlsx")).toUtf8();
    lxw_workbook *wb = workbook_new(yol.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sayfa1");
    worksheet_write_string(ws, 0, 0, "Ürün Adı", nullptr);
    for (int i = 1; i <= Kayit; ++i) {
        worksheet_write_string(ws, i, 0, QStringLiteral("Ürün %1").arg(i).toUtf8().constData(), nullptr);
        worksheet_write_number(ws, i, 1, 8690000000000.0 + i, nullptr);
        worksheet_write_number(ws, i, 2, 12.5, nullptr);
        worksheet_write_number(ws, i, 3, 19.9, nullptr);
        worksheet_write_number(ws, i, 4, 5, nullptr);
    }
    workbook_close(wb);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExcelOkuyucu::oku(QString::fromUtf8(yol), QStringLiteral("Sayfa1")));
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OkuXlsx)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A package whose one part unpacks to `mb` megabytes of one repeated text.
void BM_Reddet(benchmark::State &state)
{
    const int mb = int(state.range(0));
    QTemporaryDir dir;
    const QByteArray yol = dir.filePath(QStringLiteral("bomba.xlsx")).toUtf8();
    zipFile z = zipOpen64(yol.constData(), APPEND_STATUS_CREATE);
    zip_fileinfo bilgi = {};
    auto parca = [&](const char *ad, const QByteArray &icerik) {
        zipOpenNewFileInZip64(z, ad, &bilgi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1);
        zipWriteInFileInZip(z, icerik.constData(), unsigned(icerik.size()));
        zipCloseFileInZip(z);
    };
    parca("xl/workbook.xml", R"(<workbook><sheets><sheet name="Sayfa1" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    parca("xl/_rels/workbook.xml.rels",
          R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>)"
          R"(<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>)");
    parca("xl/worksheets/sheet1.xml", "<worksheet/>");
    zipOpenNewFileInZip64(z, "xl/sharedStrings.xml", &bilgi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 1);
    const QByteArray si = "<si><t>" + QByteArray(1000, 'a') + "</t></si>";
    zipWriteInFileInZip(z, "<sst>", 5);
    for (int i = 0; i < mb * 1024; ++i)
        zipWriteInFileInZip(z, si.constData(), unsigned(si.size()));
    zipWriteInFileInZip(z, "</sst>", 6);
    zipCloseFileInZip(z);
    zipClose(z, nullptr);
    for (auto _ : state) {
        try {
            ExcelOkuyucu::oku(QString::fromUtf8(yol), QStringLiteral("Sayfa1"));
            state.SkipWithError("not refused");
        } catch (const VeldHata &) {
        }
    }
}
BENCHMARK(BM_Reddet)->Arg(50)->Arg(500)->ArgName("MB")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
