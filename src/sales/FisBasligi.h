#pragma once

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
};

// The split payment's line, "Ödeme Türü : NAKİT(…) +KART(…) " and so on.
QString cokluOdemeSatiri(const OdemeKurallari::ParcaTutarlari &p);

// Alan1 … Alan5.
QStringList olustur(const Girdi &g);

} // namespace FisBasligi
