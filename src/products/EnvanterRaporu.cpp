/*
 * Builds the inventory report from the list as it is currently shown. urunler copies the rows into
 * memory and adds computed columns, veri puts them beside the shop's own datasets, and hazirla
 * runs the built-in template over the whole.
 */
#include "products/EnvanterRaporu.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/store/Gorunum.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/VeriModulu.h"

#include <QStringList>

#include <memory>

namespace EnvanterRaporu {

namespace {

// The quantity's colour decides at 5: the red text carries the value at or
// below it, the green one above it; the other stays empty.
constexpr Money KirmiziSiniri = Money::fromWhole(5);

std::shared_ptr<MemoryDataSource> urunler(Gorunum &liste)
{
    const QStringList sutunlar = liste.columnNames();
    QStringList alanlar = sutunlar;
    // The loop below appends its values in this same order; the two have to be changed together.
    alanlar << QStringLiteral("AlisTutar") << QStringLiteral("SatisTutar") << QStringLiteral("MiktarAz")
            << QStringLiteral("MiktarCok");
    auto kaynak = std::make_shared<MemoryDataSource>(alanlar);
    // A column missing from the list gives -1, and value(-1) then yields a null variant instead of
    // failing.
    const int miktarSutunu = int(sutunlar.indexOf(QStringLiteral("StoktakiBirimMiktari")));
    const int alisSutunu = int(sutunlar.indexOf(QStringLiteral("BirimAlisFiyati")));
    const int satisSutunu = int(sutunlar.indexOf(QStringLiteral("BirimSatisFiyati")));
    const int n = liste.count();
    const QList<QVariantList> satirlar = n > 0 ? liste.rows(0, n) : QList<QVariantList>();
    for (QVariantList satir : satirlar) {
        const Money miktar = DegerDonusumu::toMoney(satir.value(miktarSutunu));
        const Money alis = DegerDonusumu::toMoney(satir.value(alisSutunu));
        const Money satis = DegerDonusumu::toMoney(satir.value(satisSutunu));
        const Quantity adet = Quantity::fromStored(miktar);
        // Appending leaves the positions of the list's own columns unchanged, so miktarSutunu is
        // still valid on the next line.
        satir << DegerDonusumu::fromMoney(alis.times(adet)) << DegerDonusumu::fromMoney(satis.times(adet));
        const QVariant m = satir.value(miktarSutunu);
        const bool kirmizi = miktar <= KirmiziSiniri;
        // A quantity of exactly 5 fills MiktarAz and leaves MiktarCok empty; 5.5 does the
        // opposite. A null quantity on the red side is written as zero, so the line does not print
        // blank.
        satir << (kirmizi ? (m.isNull() ? DegerDonusumu::fromMoney(Money()) : m) : QVariant()) << (kirmizi ? QVariant() : m);
        kaynak->addRow(satir);
    }
    return kaynak;
}

} // namespace

ReportData veri(Gorunum &liste, VeriModulu &veriModulu)
{
    ReportData data;
    data.add(QStringLiteral("URUNLER"), urunler(liste));
    // Takes the filter off so that it does not limit the report's rows; it is not put back here.
    veriModulu.tableUreticiler.setFiltered(false);
    if (Gorunum *ozel = veriModulu.raporVeriKumesi(QStringLiteral("OZELKODLAR")))
        data.add(QStringLiteral("OZELKODLAR"), std::make_shared<ViewDataSource>(*ozel));
    data.add(QStringLiteral("frxDBDatasetureticiler"), std::make_shared<ViewDataSource>(veriModulu.tableUreticiler));
    return data;
}

RenderedReport hazirla(Gorunum &liste, VeriModulu &veriModulu, const QDateTime &simdi)
{
    const ReportData data = veri(liste, veriModulu);
    ReportEngine engine(data);
    // Without a valid time the engine keeps its own; passing one fixes the report's moment.
    if (simdi.isValid())
        engine.setNow(simdi);
    return engine.run(ReportTemplates::builtIn(QString::fromLatin1(Sablon)));
}

} // namespace EnvanterRaporu
