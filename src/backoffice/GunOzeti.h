#pragma once

#include "backoffice/GunHesabi.h"
#include "platform/report/RenderedReport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class Baglanti;
class ReportData;
class VeriModulu;

// The day summary "GÜN ÖZETİ": the sixteen figures of the live cash summary
// or of a closed day on a receipt-sized page. Its two rows of texts are what
// the layout reads as frxDBDatasetGunOzeti (Alan1 … Alan10) and
// frxDBDatasetGunOzeti2; they are handed to the layout from memory, so no
// scratch row is written and none of another command's is printed.
namespace GunOzeti {

inline constexpr const char *Sablon = ":/reports/gunozeti.xml";

struct Satirlar
{
    QStringList satir1; // Alan1 … Alan10
    QStringList satir2;
};

// From the cash summary's figures over `kapsam`. The two lines under the
// figures, a closed day's date and user, say here which period the figures
// cover: "GÜN HESABI 12.12.2026 18:00" / "TARİHİNDEN BERİ AÇIK." for the
// open account (`baslangic`), "TARİH :07.12.2026 - 14.12.2026" for a range.
Satirlar canliOzetten(const KasaOzeti &ozet, const GunKapsami &kapsam,
                      const std::optional<GunHesabi::HesapBaslangici> &baslangic = std::nullopt);

// The rows of archive row `no`, or of the newest close when `no` is empty;
// rows of empty texts when there is no such close.
Satirlar kapanistan(Baglanti &b, std::optional<qint64> no);

ReportData veri(const Satirlar &satirlar, VeriModulu &veriModulu);
RenderedReport hazirla(const Satirlar &satirlar, VeriModulu &veriModulu, const QDateTime &simdi = QDateTime());

} // namespace GunOzeti
