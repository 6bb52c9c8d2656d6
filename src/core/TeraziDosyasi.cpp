/*
 * Turns one product group of the store into the fixed-column text a label scale loads. disaAktar
 * drives it: teraziliUrunler reads the rows, icerik joins and encodes the lines that satir lays
 * out, and the bytes are saved in one call. An empty group or a failed save comes back as a Sonuc
 * with its message.
 */
#include "core/TeraziDosyasi.h"

#include "platform/KayitDosyasi.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QDir>

namespace TeraziDosyasi {

namespace {
const QString TeraziliGrup = QStringLiteral("Terazili Ürün Grubu");
}

QString sagaBoslukDoldur(const QString &metin, int genislik)
{
    return metin.leftJustified(genislik, QLatin1Char(' '));
}

QString fiyatMetni(const std::optional<Money> &fiyat)
{
    if (!fiyat)
        return {};
    const std::int64_t birim = fiyat->units();
    const bool eksi = birim < 0;
    const std::uint64_t mutlak = eksi ? std::uint64_t(-birim) : std::uint64_t(birim);
    QString metin = QString::number(mutlak / Money::Scale);
    // The remainder is padded to four digits before zeros are cut: 500 becomes "0500", then "05".
    // Unpadded, it would read as ",5".
    QString kesir = QStringLiteral("%1").arg(mutlak % Money::Scale, 4, 10, QLatin1Char('0'));
    while (kesir.endsWith(QLatin1Char('0')))
        kesir.chop(1);
    if (!kesir.isEmpty())
        metin += QLatin1Char(',') + kesir;
    return eksi ? QLatin1Char('-') + metin : metin;
}

QString satir(const Urun &urun)
{
    const QString fiyat = fiyatMetni(urun.fiyat);
    // The name gives up what the price takes: "7,1" leaves it 27 characters, and 17 + 27 + 2 + 3
    // makes 49. A missing price leaves it all 30.
    const int adGenisligi = std::max(0, 30 - int(fiyat.size()));
    return sagaBoslukDoldur(urun.barkod, 17) + sagaBoslukDoldur(urun.ad.left(adGenisligi), adGenisligi)
           + QStringLiteral("  ") + fiyat;
}

QByteArray icerik(const QList<Urun> &urunler)
{
    QByteArray baytlar;
    for (const Urun &u : urunler)
        baytlar += Texts::toWindows1254(satir(u)) + "\r\n";
    return baytlar;
}

QList<Urun> teraziliUrunler(Baglanti &baglanti)
{
    Sorgu q(baglanti, QStringLiteral("SELECT SeriNumarasi, UrunAdi, BirimSatisFiyati FROM Urunler "
                                     "WHERE GrupAdi = ? ORDER BY UrunNo"));
    q.bind(TeraziliGrup).exec();
    QList<Urun> urunler;
    while (q.next()) {
        Urun u;
        u.barkod = q.text(0);
        u.ad = q.text(1);
        // A NULL price stays unset, so its column is blank instead of showing 0.
        if (!q.isNull(2))
            u.fiyat = q.money(2);
        urunler.append(u);
    }
    return urunler;
}

Sonuc disaAktar(Baglanti &baglanti, const QString &klasor)
{
    const QList<Urun> urunler = teraziliUrunler(baglanti);
    if (urunler.isEmpty())
        return {false, QStringLiteral("Lütfen Önce \"Terazili Ürün Grubu\" Adlı bir grup ya da Terazili Ürün "
                                      "Ekleyiniz.")};
    const QString yol = QDir(klasor).filePath(DosyaAdi);
    try {
        KayitDosyasi::kaydet(DosyaAdi, yol, icerik(urunler));
    } catch (const KayitHatasi &e) {
        return {false, e.metin()};
    }
    return {true, QStringLiteral("TERAZI.TXT dosyası başarılı bir şekilde ") + QDir::toNativeSeparators(klasor)
                      + QStringLiteral(" klasörüne kaydedilmiştir. \rLütfen Admin Teraziye yüklemeden txt "
                                       "dosyanızı kontrol ediniz.")};
}

} // namespace TeraziDosyasi
