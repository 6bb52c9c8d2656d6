#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QList>
#include <QString>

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
        Money adet;
    };

    struct GrupSonucu
    {
        QList<GrupSatiri> satirlar; // catalogue order, products with sales only
        Money toplamAdet;
        Money ciro;  // what the lines were charged
        Money kar;   // (current sale price − current purchase price) × quantity
    };

    explicit SatisDetayi(Baglanti &baglanti) : m_baglanti(baglanti) {}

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
