#pragma once

#include "platform/text/Money.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class Baglanti;

// TERAZI.TXT: the weighed products for a label-printing scale, loaded into
// the scale by its own program. Fixed columns, one byte per character
// (windows-1254), every line ending in CR LF: the barcode padded to 17 (a
// longer one whole), then name, two blanks and price filling 32 characters,
// so the price always ends in the same column for the scale's importer.
namespace TeraziDosyasi {

inline const QString DosyaAdi = QStringLiteral("TERAZI.TXT");

struct Urun
{
    QString barkod;
    QString ad;
    std::optional<Money> fiyat;
};

// The text padded with blanks up to `genislik`; a longer one unchanged.
QString sagaBoslukDoldur(const QString &metin, int genislik);
// Shortest decimal form with ",", no thousands separator, at most four
// decimals: 0, 7,1, 1234,5678; empty without a price.
QString fiyatMetni(const std::optional<Money> &fiyat);
// One line without its CR LF.
QString satir(const Urun &urun);
QByteArray icerik(const QList<Urun> &urunler);

// The products of the weighed-goods group in the table's order.
QList<Urun> teraziliUrunler(Baglanti &baglanti);

struct Sonuc
{
    bool yazildi = false;
    QString mesaj; // what the user is told, success or not
};
// Writes the file into `klasor` (replaced whole, or left as it was when the
// write fails).
Sonuc disaAktar(Baglanti &baglanti, const QString &klasor);

} // namespace TeraziDosyasi
