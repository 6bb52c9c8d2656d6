#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/text/Money.h"

#include <QDateTime>
#include <QString>

class Baglanti;

// The 80 mm slip a customer gets for a collection or a payment, printed on
// the receipt printer without a dialog. Its one row is handed to the
// template directly, so no scratch table is left holding it.
namespace CariDekontu {

struct Satir
{
    QString belgeKodu; // the entry's register number
    QString musteriAdi;
    qint64 musteriNo = 0;
    QString tutar;     // the amount as typed
    QString tur;       // "Nakit", "Kredi Kartı" or "Çek"
    QString not_;
    Money bakiye;      // the customer's balance after the entry
    QString indirim;   // the discount as typed; empty for none and for payments
};

extern const QString TahsilatSablonu;
extern const QString OdemeSablonu;

RenderedReport hazirla(Baglanti &b, bool tahsilat, const Satir &satir, const QDateTime &simdi = {});
// Prints on the receipt printer of the settings (the system's default one
// while none is chosen). False and the reason in *hata otherwise.
bool yazdir(Baglanti &b, bool tahsilat, const Satir &satir, QString *hata);

} // namespace CariDekontu
