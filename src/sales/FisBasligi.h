#pragma once

#include <QString>
#include <QStringList>

// The header row of a sale receipt (FisBasligiSatiri): Alan1 to Alan5 of
// Tablo3, read by the receipt template under "TABLO3".
namespace FisBasligi {

// Which payment flag of the sales window is ticked. Yok: none of the single
// types, as the print question's "EVET" sees a split payment.
enum class OdemeTuru { Nakit, Kart, Veresiye, Internet, CokluOdeme, Yok };

struct Girdi
{
    OdemeTuru odeme = OdemeTuru::Nakit;
    QString kullaniciTipi; // caption of MdiForm.kullaniciTipi
    QString kullaniciAdi;  // caption of MdiForm.kullaniciAdi
    QString musteri;       // text of comboMusteriAdi
    QString indirim;       // text of the discount field; empty for none
    QString toplam;        // caption of labelToplamTutar
    // The parts of a split payment, as number texts; empty when not given.
    QString nakit;
    QString kart;
    QString borc;
};

// The split payment's line, "Ödeme Türü : NAKİT(…) +KART(…) " and so on.
QString cokluOdemeSatiri(const Girdi &g);

// Alan1 … Alan5.
QStringList olustur(const Girdi &g);

} // namespace FisBasligi
