// The customer Excel import on a 5,000-record sheet: reading the .xlsx,
// checking every record and storing them into a store that already knows
// half of the numbers (so half are renamed, half added).
//
//   cmake -S . -B build -DVELD_BENCH=ON && cmake --build build
//   build/bench/bench_cariexcel
//
// The store is a fresh delivered store in a temporary folder.

#include "customers/CariExcelAktarimi.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <memory>

namespace {

// Both the sheet and the store number their records from 0 up to this count. The store takes only
// the even ones, so 2,500 of the 5,000 numbers are known before the import.
constexpr int Kayit = 5000;

// Pads the index to nine digits, so 42 gives 05000000042. The store and the workbook both build
// their numbers here, which is what makes record i match on both sides.
QString telefon(int i)
{
    return QStringLiteral("05%1").arg(i, 9, 10, QLatin1Char('0'));
}

struct Depo
{
    // Declared before veri, so the module is destroyed before the folder under it is removed.
    QTemporaryDir dir;
    std::unique_ptr<VeriModulu> veri;
    Depo()
    {
        // VeriModulu is given no path, so the settings folder, the working directory and the store
        // file are all put in place before it is built.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir::setCurrent(dir.path());
        DeliveredStore::create(dir.path());
        veri = std::make_unique<VeriModulu>();
        Islem islem(veri->baglanti);
        for (int i = 0; i < Kayit; i += 2)
            Sorgu(veri->baglanti, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, ?, ?)"))
                .bind(QStringLiteral("ESKİ MÜŞTERİ %1").arg(i))
                .bind(telefon(i))
                .bind(Money::fromWhole(i))
                .exec();
        islem.commit();
    }
};

QString calismaKitabi(const QTemporaryDir &dir)
{
    const QByteArray yol = dir.filePath(QStringLiteral("cariler.xlsx")).toUtf8();
    lxw_workbook *wb = workbook_new(yol.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sayfa1");
    worksheet_write_string(ws, 0, 0, "Adı Soyadı", nullptr);
    worksheet_write_string(ws, 0, 1, "Telefon", nullptr);
    for (int i = 0; i < Kayit; ++i) {
        worksheet_write_string(ws, i + 1, 0, QStringLiteral("MÜŞTERİ ADI %1 ŞÜKRÜ").arg(i).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, i + 1, 1, telefon(i).toUtf8().constData(), nullptr);
    }
    // libxlsxwriter writes the file and frees the workbook here; until this call there is nothing
    // for ExcelOkuyucu to read.
    workbook_close(wb);
    return QString::fromUtf8(yol);
}

void BM_CariAktarimi(benchmark::State &state)
{
    // The workbook has its own folder because it serves every iteration, while each Depo's folder
    // goes with it.
    QTemporaryDir kitapKlasoru;
    const QString yol = calismaKitabi(kitapKlasoru);
    for (auto _ : state) {
        state.PauseTiming();
        // An import adds the odd numbers, so a second one into the same store would find all 5,000
        // known. A new store keeps the halves equal.
        Depo d;
        state.ResumeTiming();
        const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
        if (!CariExcelAktarimi::denetle(sayfa).isEmpty())
            state.SkipWithError("sheet refused");
        const auto sonuc = CariExcelAktarimi::yaz(d.veri->baglanti, sayfa);
        benchmark::DoNotOptimize(sonuc.yeni);
        state.PauseTiming();
        d.veri.reset();
        state.ResumeTiming();
    }
    // With three iterations this is 15,000 records divided by wall time, as UseRealTime sets the
    // clock for the rate too.
    state.counters["records/s"] = benchmark::Counter(double(Kayit) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CariAktarimi)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
