#pragma once

#include "backoffice/RaporVerileri.h"
#include "platform/report/RenderedReport.h"

#include <QDateTime>

#include <optional>

class Baglanti;

// The five A4 reports of the reports window, filled from grouped queries.
// They write nothing: no scratch rows, no narrowed shared views.
namespace RaporlarCiktilari {

RenderedReport stokHareket(Baglanti &baglanti, const RaporDonemi &donem, const QDateTime &simdi = QDateTime());
RenderedReport grupCiro(Baglanti &baglanti, const RaporDonemi &donem, const QDateTime &simdi = QDateTime());
// Nothing when no product was returned in those days.
std::optional<RenderedReport> iadeler(Baglanti &baglanti, QDate ilk, QDate son, const QDateTime &simdi = QDateTime());
RenderedReport envanter(Baglanti &baglanti, const QDateTime &simdi = QDateTime());
RenderedReport musteriBakiyeleri(Baglanti &baglanti, const QDateTime &simdi = QDateTime());

} // namespace RaporlarCiktilari
