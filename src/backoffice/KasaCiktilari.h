#pragma once

#include "backoffice/KasaDefteri.h"
#include "platform/report/RenderedReport.h"

#include <QDateTime>

class Baglanti;
class ExcelYazici;

// What the cash journal prints and exports: always the rows the window
// shows, with totals over exactly those rows.
namespace KasaCiktilari {

inline constexpr const char *Sablon = ":/reports/kasa80.xml";

// The 80 mm journal report `frxKASARAPORU` over the rows in their order.
RenderedReport rapor(Baglanti &baglanti, const QList<KasaDefteri::Satir> &satirlar, const QDateTime &simdi = QDateTime());

// Fills the sheet: heading in A1, column heads in row 2, one row per entry
// from row 3, then "TOPLAM :" with the sums of the amount columns.
void excel(ExcelYazici &sayfa, const QList<KasaDefteri::Satir> &satirlar, const QString &baslik);

} // namespace KasaCiktilari
