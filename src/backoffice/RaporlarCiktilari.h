#pragma once

#include "backoffice/RaporVerileri.h"
#include "platform/report/PagedReport.h"
#include "platform/report/RenderedReport.h"

#include <QDateTime>

#include <optional>

class Baglanti;

// The five A4 reports of the reports window, filled from grouped queries.
// They write nothing: no scratch rows, no narrowed shared views. The three
// that can run to thousands of pages come laid out a page at a time.
namespace RaporlarCiktilari {

PagedReport stokHareket(Baglanti &baglanti, const RaporDonemi &donem, const QDateTime &simdi = QDateTime());
PagedReport grupCiro(Baglanti &baglanti, const RaporDonemi &donem, const QDateTime &simdi = QDateTime());
// Nothing when no product was returned in those days.
std::optional<RenderedReport> iadeler(Baglanti &baglanti, QDate ilk, QDate son, const QDateTime &simdi = QDateTime());
PagedReport envanter(Baglanti &baglanti, const QDateTime &simdi = QDateTime());
RenderedReport musteriBakiyeleri(Baglanti &baglanti, const QDateTime &simdi = QDateTime());

} // namespace RaporlarCiktilari
