#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Baglanti;

// The drill-downs of the sales statistics: one product's quantity sold per
// day, and the products sold of one product group. Each is one grouped
// query over the period's sold lines.
class SatisDetayi
{
public:
    struct Aralik
    {
        QDate ilk;
        QDate son;
    };

    struct Gun
    {
        QDate tarih;
        Money adet;
    };

    struct GrupSatiri
    {
        QString urunAdi; // the name on the product's last line of the period
        Quantity adet;
    };

    struct GrupSonucu
    {
        QList<GrupSatiri> satirlar; // catalogue order, products with sales only
        Quantity toplamAdet;
        Money ciro;  // what the lines were charged
        Money kar;   // ciro − current purchase price × quantity
    };

    // A product as the drill-downs show it once chosen.
    struct Urun
    {
        qint64 urunNo = 0;
        QString urunAdi;
        std::optional<Money> stok; // empty when the product has no stock figure
        Money ikinciFiyat;
        Money alisFiyati;
        Money satisFiyati;
        QString beden;
        QString renk;
        QString marka;
        QString model;
    };

    // One row of a product's stock movements, in the order they were written.
    struct StokHareketi
    {
        QDate tarih;
        Money giris;
        Money cikis;
        Money bakiye;
    };

    // The product's quantity sold and its goods in and out over the period.
    struct HareketOzeti
    {
        Money satilanAdet;
        Money ciro; // what the lines sold were charged
        Money giris;
        Money cikis;
    };

    explicit SatisDetayi(Baglanti &baglanti) : m_baglanti(baglanti) {}

    // The product with that barcode, or with that number; nothing when none.
    std::optional<Urun> barkodlaBul(const QString &seriNumarasi) const;
    std::optional<Urun> numarayla(qint64 urunNo) const;
    // The captions of the four attribute labels (marka, renk, beden, model):
    // the shop's own custom-code names where it set them.
    QStringList ozelKodBasliklari() const;

    HareketOzeti hareketOzeti(qint64 urunNo, std::optional<Aralik> aralik) const;
    QList<StokHareketi> stokHareketleri(qint64 urunNo, std::optional<Aralik> aralik) const;

    // Days with a quantity above 0, oldest first.
    QList<Gun> gunlukAdetler(qint64 urunNo, std::optional<Aralik> aralik) const;
    GrupSonucu grup(const QString &grupAdi, std::optional<Aralik> aralik) const;

    // The margin in whole per cent, truncated toward zero: (sale − purchase)
    // × 100 / purchase. Nothing for a purchase price of 0, where no margin
    // can be computed.
    static std::optional<qint64> karOrani(Money alis, Money satis);
    // "25%", or "—" when there is no margin.
    static QString karOraniMetni(Money alis, Money satis);

private:
    Baglanti &m_baglanti;
};
