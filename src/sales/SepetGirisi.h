#pragma once

#include "platform/text/Money.h"
#include "sales/Sepet.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class Baglanti;

// What entry reads of a product (a row of Urunler). A price column without
// a value is kept apart from a price of zero: the cart line then has no
// unit price either.
struct GirisUrunu
{
    qint64 UrunNo = 0;
    QString UrunAdi;
    std::optional<Money> BirimSatisFiyati;
    std::optional<Money> BirimSatisFiyati2;
    QString GrupAdi;
    std::optional<Money> StoktakiBirimMiktari;
    std::optional<Money> BirimAlisFiyati;
    QString SeriNumarasi;

    // Weighed goods are sold by weight, not by the multiplier.
    bool terazili() const;
    // The price a new line takes: the second price while the second-price mode is on.
    std::optional<Money> satisFiyati(bool ikinciFiyat) const;
    // The stock as the stock field shows it ("12", "2,5"; empty without a value).
    QString stokMetni() const;
    // The second price as a money text; 0,00 when the product has none.
    QString ikinciFiyatMetni() const;
};

// A barcode printed by a label scale for weighed goods: 13 digits, the
// first "2"; digits 1 to 7 are the product's code, 8 and 9 the kilograms,
// 10 to 12 the grams; the check digit is not read.
struct TeraziliBarkod
{
    QString urunKodu;
    Quantity kilogram;
};
std::optional<TeraziliBarkod> parseWeighedBarcode(const QString &barkod);

// The rules of putting a product into the open cart: finding it by barcode,
// by a scale's barcode or by its exact name, choosing its quantity, and
// writing the line. Every typed text is a bound value, so a name holding a
// quote or "%" is looked up as written.
//
// Store failures throw VeriHatasi; the window shows them.
class SepetGirisi
{
public:
    static inline const QString TeraziliGrup = QStringLiteral("Terazili Ürün Grubu");
    static inline const QString UrunYokMesaji = QStringLiteral("Ürün Mevcut Değil.");
    static inline const QString KaraListeMesaji =
        QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");
    static inline const QString TeraziAgirligiYokMesaji =
        QStringLiteral("Teraziden geçerli bir ağırlık okunamadı.\r\nÜrünü terazide tartıp tekrar deneyin.");

    // isBaglantisi: the business tables (Urunler, Musteriler). The
    // connection is read at every lookup, so a re-pointed store is used at once.
    explicit SepetGirisi(Baglanti &isBaglantisi);

    // The product whose barcode is exactly `barkod` (one indexed lookup).
    std::optional<GirisUrunu> barkodlaBul(const QString &barkod);
    // What a scanned code names: the product with that barcode; else, for a
    // scale's barcode, the product of its code (`tartili` holds the weight).
    // A code of no product, or of one that is not sold by weight, is most
    // likely a misread, and the cashier scans again.
    struct Okunan
    {
        std::optional<GirisUrunu> urun;
        std::optional<TeraziliBarkod> tartili;
    };
    Okunan barkodOku(const QString &barkod);
    // The first product, by number, whose name is `ad` (case folded as the store compares).
    std::optional<GirisUrunu> adlaBul(const QString &ad);
    // The product on quick-sale button N (its number as text), lowest number first.
    std::optional<GirisUrunu> hizliButonlaBul(const QString &numara);

    struct Musteri
    {
        qint64 MusteriNo = 0;
        QString AdiSoyadi;
        bool karaListede = false; // BabaAdi "1"
    };
    // The first customer, by number, whose whole name is `ad`.
    std::optional<Musteri> musteriBul(const QString &ad);

    // The quantity of a new line for barcode, name and list entry: a weighed
    // product takes the scale's weight and is refused without one (the text
    // says why); any other product takes the multiplier.
    struct Miktar
    {
        std::optional<Quantity> deger;
        QString red;
    };
    static Miktar miktarBelirle(const GirisUrunu &urun, const QString &carpanMetni,
                                std::optional<Quantity> teraziAgirligi);

    static SepetSatiri satirHazirla(const GirisUrunu &urun, qint64 satisNo, int siraNo, bool ikinciFiyat,
                                    Quantity miktar, const QDateTime &eklenme);

    // The lines the unregistered-barcode report appends for one code.
    static QStringList kayitsizBarkodRaporu(const QString &barkod);
    // The multiplier a value key sets: its caption without "x" ("12x" → "12").
    static QString carpanDegeri(const QString &tusBasligi);

private:
    std::optional<GirisUrunu> urunBul(const QString &sutun, const QString &deger);

    Baglanti &m_is;
    QHash<QString, QString> m_urunSorgulari; // lookup statement by column
};
