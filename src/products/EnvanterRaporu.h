#pragma once

#include "platform/report/RenderedReport.h"

#include <QDateTime>

class Gorunum;
class ReportData;
class VeriModulu;

// The inventory list `frxENVANTERDETAY` of the stock browser: the browser's
// list as it stands, grouped where `KategoriNo` changes from one row to the
// next, with each line's purchase and sale values (price × quantity, exact to
// the ten-thousandth), group totals, grand totals and KÂR (sales value minus
// purchase value). A quantity of 5 or less prints red, above 5 green.
namespace EnvanterRaporu {

inline constexpr const char *Sablon = ":/reports/envanterdetay.xml";

// The datasets the template reads: URUNLER (the list, with the computed
// line values), OZELKODLAR and frxDBDatasetureticiler (the shop's identity).
ReportData veri(Gorunum &liste, VeriModulu &veriModulu);

RenderedReport hazirla(Gorunum &liste, VeriModulu &veriModulu, const QDateTime &simdi = QDateTime());

} // namespace EnvanterRaporu
