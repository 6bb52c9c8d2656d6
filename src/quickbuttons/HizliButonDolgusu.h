#pragma once

#include "platform/text/Money.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class Baglanti;

// What the quick-sale grid shows, read from the store: the page names and
// common colours of PLUBASLIKTUSLARI and the products bound to buttons.
// A store that cannot be read gives its error in `hata` (and an empty
// result); without `hata` the VeriHatasi is thrown to the caller.
namespace HizliButonDolgusu {

struct SayfaBasliklari
{
    bool bulundu = false;  // row 1 exists
    QStringList adlar;     // PLU1 … PLU14 (14 entries, empty when the row is missing)
    QString sekmeRengi;    // PLURENK
    QString butonRengi;    // PULUHIZLITUSLAR
};
SayfaBasliklari sayfaBasliklariniOku(Baglanti &yerelBaglanti, QString *hata = nullptr);
// Stores the 14 page names as typed and, when given, the tab-strip colour
// text; row 1 is made when it is missing. Throws VeriHatasi.
void sayfaAdlariniYaz(Baglanti &yerelBaglanti, const QStringList &adlar, const std::optional<QString> &sekmeRengi);
// Stores the common colour text of all quick-sale buttons. Throws VeriHatasi.
void ortakButonRenginiYaz(Baglanti &yerelBaglanti, const QString &renkMetni);

struct BagliUrun
{
    int butonNo = 0;
    qint64 urunNo = 0;
    QString urunAdi;
    std::optional<Money> fiyat;  // BirimSatisFiyati; empty in the store = none
    std::optional<Money> fiyat2; // BirimSatisFiyati2
    QString resim;               // URUN_RESIM: a picture file, empty = none
    QString renk;                // BUTON_RENK: colour text, empty = none
};

// Every product bound to a valid button number, one per button (where two
// rows carry the same number the one with the lowest UrunNo serves), in
// button order. One query, whatever the number of buttons.
QList<BagliUrun> bagliUrunleriOku(Baglanti &isBaglantisi, QString *hata = nullptr);

// The button's caption: the name, a line break and the price as money text
// (an empty price shows as zero).
QString baslik(const BagliUrun &urun, bool ikinciFiyat = false);

// Decodes the pictures at the given sizes, several at a time (Paralel); a picture that
// cannot be read gives a null image. The result is in the order given.
QList<QImage> resimleriOku(const QList<QString> &dosyalar, const QList<QSize> &boyutlar);
QImage resimOku(const QString &dosya, const QSize &boyut);

} // namespace HizliButonDolgusu
