#pragma once

#include "platform/text/Money.h"
#include "sales/SatisOdemesi.h"

#include <QString>
#include <QStringList>

// The header row of a sale receipt (FisBasligiSatiri): Alan1 to Alan5 of
// Tablo3, read by the receipt template under "TABLO3".
namespace FisBasligi {

struct Girdi
{
    SatisOdemesi odeme;    // the payment type, the customer and the split parts
    QString kullaniciTipi; // caption of MdiForm.kullaniciTipi
    QString kullaniciAdi;  // caption of MdiForm.kullaniciAdi
    QString indirim;       // text of the discount field; empty for none
    QString toplam;        // caption of labelToplamTutar
    // The value of an exchange carried into this sale, taken off its total;
    // 0 for none.
    Money degisim;
};

// The split payment's line, "Ödeme Türü : NAKİT(…) +KART(…) " and so on.
QString cokluOdemeSatiri(const OdemeKurallari::ParcaTutarlari &p);

// Alan1 … Alan5; Alan6 and Alan7 for a sale an exchange was carried into.
QStringList olustur(const Girdi &g);

} // namespace FisBasligi
