#pragma once

#include "platform/report/RenderedReport.h"

#include <QDate>
#include <QDateTime>

#include <optional>

class Baglanti;

// The two A4 customer reports: the sales report (every sold line of the
// customer's receipts, one group per receipt) and the collection-and-payment
// report. Both select the customer by number and head the report with that
// customer's name, read by their own statements. No widgets.
namespace CariRaporlari {

// Which sold lines the sales report covers.
struct Kapsam
{
    enum class Tur { Tumu, Aralik, AcikGun };
    Tur tur = Tur::Tumu;
    QDate bas;
    QDate son;
};

extern const QString SatisSablonu;
extern const QString FinansSablonu;

// The report, or nothing when the customer has no line (no register row)
// to print.
std::optional<RenderedReport> satisRaporu(Baglanti &b, qint64 musteriNo, const Kapsam &kapsam = {},
                                          const QDateTime &simdi = {});
std::optional<RenderedReport> finansRaporu(Baglanti &b, qint64 musteriNo, const QDateTime &simdi = {});

} // namespace CariRaporlari
