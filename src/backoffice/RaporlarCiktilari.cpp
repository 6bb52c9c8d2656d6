/*
 * Pairs each report's figures with its built-in template. The public functions choose the
 * template, the dataset name and the rows, and doldur() adds the shop's identity and builds the
 * PagedReport. Returns and customer balances are then rendered whole through all(), while the
 * other three are handed back paged.
 */
#include "backoffice/RaporlarCiktilari.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplates.h"

#include <memory>

namespace RaporlarCiktilari {

namespace {

PagedReport doldur(Baglanti &baglanti, const char *sablon, const QString &veriAdi,
                   std::shared_ptr<ReportDataSource> veri, const QDateTime &simdi)
{
    ReportData data;
    data.add(veriAdi, std::move(veri));
    data.add(QStringLiteral("frxDBDatasetureticiler"), RaporVerileri::dukkanKimligi(baglanti));
    return PagedReport(ReportTemplates::builtIn(QString::fromLatin1(sablon)), data, simdi);
}

} // namespace

PagedReport stokHareket(Baglanti &baglanti, const RaporDonemi &donem, const QDateTime &simdi)
{
    RaporVerileri v(baglanti);
    // Group turnover uses the same dataset name and column layout, so a change to
    // stokHareketVerisi() affects both templates.
    return doldur(baglanti, ":/reports/stokhareket.xml", QStringLiteral("YEDEK_1"),
                  v.stokHareketVerisi(v.stokHareket(donem)), simdi);
}

PagedReport grupCiro(Baglanti &baglanti, const RaporDonemi &donem, const QDateTime &simdi)
{
    RaporVerileri v(baglanti);
    return doldur(baglanti, ":/reports/gruplaragore.xml", QStringLiteral("YEDEK_1"),
                  v.stokHareketVerisi(v.grupCiro(donem)), simdi);
}

std::optional<RenderedReport> iadeler(Baglanti &baglanti, QDate ilk, QDate son, const QDateTime &simdi)
{
    auto satirlar = RaporVerileri(baglanti).iadeler(ilk, son);
    // Tested before the template is filled, so a period without returns costs one query and yields
    // no blank report.
    if (satirlar->rowCount() == 0)
        return std::nullopt;
    return doldur(baglanti, ":/reports/iadeurunler.xml", QStringLiteral("IADE"), satirlar, simdi).all();
}

PagedReport envanter(Baglanti &baglanti, const QDateTime &simdi)
{
    // The inventory rows are read while the report is walked, so the connection has to stay usable
    // until the pages have been laid out.
    return doldur(baglanti, ":/reports/envanter.xml", QStringLiteral("frxDBDatasetURUNLER"),
                  RaporVerileri(baglanti).envanter(), simdi);
}

RenderedReport musteriBakiyeleri(Baglanti &baglanti, const QDateTime &simdi)
{
    return doldur(baglanti, ":/reports/musteribakiye.xml", QStringLiteral("frxDBDatasetMusteriler"),
                  RaporVerileri(baglanti).musteriler(), simdi).all();
}

} // namespace RaporlarCiktilari
