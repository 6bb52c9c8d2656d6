#pragma once

#include "customers/CariRaporlari.h"

#include <QString>

class Baglanti;
class QWidget;
class TFormCARI_LISTESI;

// The commands that show the customer reports: the FİNANS windows, the
// report chooser and the picker in its report mode all come here.
namespace CariRaporKomutlari {

// The sales report's preview, or "Satışı Gerçekleşen Ürün bulunmamaktadır."
void satisRaporu(QWidget *parent, Baglanti &b, qint64 musteriNo, const CariRaporlari::Kapsam &kapsam = {});
// The collection-and-payment report's preview, or the message that the
// customer has no entry.
void finansRaporu(QWidget *parent, Baglanti &b, qint64 musteriNo);

// Which sales the picker's report covers, by the reports window's choices:
// its range when "Tarih Aralığı" is ticked; otherwise the open day once a
// day close has been recorded on or before today; otherwise the range.
CariRaporlari::Kapsam kapsam(bool tarihAraligi, const QDate &bas, const QDate &son, const QString &gunSonuTarih,
                             const QDate &bugun);

// Opens the customer picker in its report mode over `acan` (the reports
// window): choosing a customer shows that customer's sales report.
TFormCARI_LISTESI *cariSatisRaporuSec(QWidget *acan, Baglanti &b, const CariRaporlari::Kapsam &kapsam,
                                      int ekranGenisligi = 0);

} // namespace CariRaporKomutlari
