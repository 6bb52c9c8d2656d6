/*
 * Answers the drill-down questions about one product or one product group from the sold lines, the
 * stock movements and the catalogue. A product is looked up by barcode or number through one
 * shared column list and reader, and its number then drives the other queries. An optional day
 * range is added to a statement as text and bound separately, so aralikKosulu() and aralikBagla()
 * must get the same range. No range means all rows.
 */
#include "backoffice/SatisDetayi.h"

#include "backoffice/RaporVerileri.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

namespace {

// Starts with AND because the statements it is appended to already have a WHERE condition.
QString aralikKosulu(const std::optional<SatisDetayi::Aralik> &aralik, const QString &sutun)
{
    return aralik ? QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(sutun) : QString();
}

// Has to run after the product number or group name is bound, since the range's placeholders come
// later in the text. 1 to 3 May binds 1 May and 4 May.
void aralikBagla(Sorgu &s, const std::optional<SatisDetayi::Aralik> &aralik)
{
    if (aralik)
        s.bind(aralik->ilk).bind(aralik->son.addDays(1));
}

// Expects the columns in the order of UrunSutunlari, as they are read by position. Just the first
// row is used; the rest are read and dropped.
std::optional<SatisDetayi::Urun> urunOku(Sorgu &s)
{
    s.exec();
    if (!s.next())
        return std::nullopt;
    SatisDetayi::Urun u;
    u.urunNo = s.integer(0);
    u.urunAdi = s.text(1);
    // Keeps a missing stock figure apart from a stock of 0.
    if (!s.isNull(2))
        u.stok = s.money(2);
    u.ikinciFiyat = s.money(3);
    u.beden = s.text(4);
    u.renk = s.text(5);
    u.marka = s.text(6);
    u.model = s.text(7);
    u.alisFiyati = s.money(8);
    u.satisFiyati = s.money(9);
    while (s.next()) {
    }
    return u;
}

// Reordering these columns means changing the positions in urunOku() as well.
const QString UrunSutunlari = QStringLiteral("SELECT UrunNo, UrunAdi, StoktakiBirimMiktari, BirimSatisFiyati2, beden, "
                                             "renk, marka, model, BirimAlisFiyati, BirimSatisFiyati FROM Urunler ");

} // namespace

std::optional<SatisDetayi::Urun> SatisDetayi::barkodlaBul(const QString &seriNumarasi) const
{
    // Several products can share a barcode in this query; the order makes the lowest UrunNo win
    // each time.
    Sorgu s(m_baglanti, UrunSutunlari + QStringLiteral("WHERE SeriNumarasi = ? ORDER BY UrunNo"));
    s.bind(seriNumarasi);
    return urunOku(s);
}

std::optional<SatisDetayi::Urun> SatisDetayi::numarayla(qint64 urunNo) const
{
    Sorgu s(m_baglanti, UrunSutunlari + QStringLiteral("WHERE UrunNo = ?"));
    s.bind(urunNo);
    return urunOku(s);
}

QStringList SatisDetayi::ozelKodBasliklari() const
{
    QStringList adlar{QStringLiteral("Marka :"), QStringLiteral("Renk :"), QStringLiteral("Beden :"),
                      QStringLiteral("Model :")};
    // The codes are selected as 3, 2, 1, 4 so that position i lines up with the default captions
    // above: brand, colour, size, model. A blank name keeps its default, so with just OzelKod2Adi
    // set to "Ton" the second caption becomes "Ton :".
    Sorgu s(m_baglanti, QStringLiteral("SELECT OzelKod3Adi, OzelKod2Adi, OzelKod1Adi, OzelKod4Adi FROM OzelKodAdlari ORDER BY ID"));
    s.exec();
    if (s.next())
        for (int i = 0; i < 4; ++i)
            if (!s.text(i).isEmpty())
                adlar[i] = s.text(i) + QStringLiteral(" :");
    while (s.next()) {
    }
    return adlar;
}

SatisDetayi::HareketOzeti SatisDetayi::hareketOzeti(qint64 urunNo, std::optional<Aralik> aralik) const
{
    HareketOzeti r;
    // Sales and movements are summed in separate statements. Joining the two tables on UrunNo
    // would pair every line with every movement and inflate both sums.
    Sorgu satis(m_baglanti, QStringLiteral("SELECT SUM(BirimAdedi), SUM(UrunSatisTutari) FROM SatilanUrunler WHERE UrunNo = ?")
                                + aralikKosulu(aralik, QStringLiteral("SatisTarihi")));
    satis.bind(urunNo);
    aralikBagla(satis, aralik);
    satis.exec();
    if (satis.next()) {
        r.satilanAdet = satis.money(0);
        r.ciro = satis.money(1);
    }
    while (satis.next()) {
    }
    Sorgu hareket(m_baglanti, QStringLiteral("SELECT SUM(Giris), SUM(Cikis) FROM UrunHareketleri WHERE UrunNo = ?")
                                  + aralikKosulu(aralik, QStringLiteral("Tarih")));
    hareket.bind(urunNo);
    aralikBagla(hareket, aralik);
    hareket.exec();
    if (hareket.next()) {
        r.giris = hareket.money(0);
        r.cikis = hareket.money(1);
    }
    while (hareket.next()) {
    }
    return r;
}

QList<SatisDetayi::StokHareketi> SatisDetayi::stokHareketleri(qint64 urunNo, std::optional<Aralik> aralik) const
{
    // Bakiye is shown as stored in each row and is not worked out again for the chosen range.
    Sorgu s(m_baglanti, QStringLiteral("SELECT Tarih, Giris, Cikis, Bakiye FROM UrunHareketleri WHERE UrunNo = ?")
                            + aralikKosulu(aralik, QStringLiteral("Tarih"))
                            + QStringLiteral(" ORDER BY %1").arg(m_baglanti.quote(QStringLiteral("No"))));
    s.bind(urunNo);
    aralikBagla(s, aralik);
    s.exec();
    QList<StokHareketi> out;
    while (s.next())
        out.append({RaporVerileri::gunu(s.value(0)), s.money(1), s.money(2), s.money(3)});
    return out;
}

QList<SatisDetayi::Gun> SatisDetayi::gunlukAdetler(qint64 urunNo, std::optional<Aralik> aralik) const
{
    // Date-times are stored as sortable text on SQLite; the day is its first ten characters.
    const QString gun = m_baglanti.dialect() == Dialect::Sqlite ? QStringLiteral("substr(SatisTarihi, 1, 10)")
                                                                : QStringLiteral("CAST(SatisTarihi AS DATE)");
    // The day expression is repeated in SELECT, GROUP BY and ORDER BY so that all sales of a day
    // fall into one row. As text it is year first, so sorting it is also sorting by date.
    Sorgu s(m_baglanti, QStringLiteral("SELECT %1 AS gun, SUM(BirimAdedi) FROM SatilanUrunler WHERE UrunNo = ?").arg(gun)
                            + aralikKosulu(aralik, QStringLiteral("SatisTarihi"))
                            + QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(gun));
    s.bind(urunNo);
    aralikBagla(s, aralik);
    s.exec();
    QList<Gun> out;
    while (s.next()) {
        const QDate tarih = RaporVerileri::gunu(s.value(0));
        const Money adet = s.money(1);
        // A day whose quantities cancel out, such as 2 and -2, is left out.
        if (adet > Money())
            out.append({tarih, adet});
    }
    return out;
}

SatisDetayi::GrupSonucu SatisDetayi::grup(const QString &grupAdi, std::optional<Aralik> aralik) const
{
    // The inner query sums each product's lines and notes its highest line number; joining back on
    // that number fetches the name the product was last sold under. Both prices come from the
    // catalogue as it is now.
    Sorgu s(m_baglanti,
            QStringLiteral("SELECT son.UrunAdi, g.adet, g.ciro, u.BirimSatisFiyati, u.BirimAlisFiyati "
                           "FROM (SELECT l.UrunNo, SUM(l.BirimAdedi) AS adet, SUM(l.UrunSatisTutari) AS ciro, "
                           "MAX(l.UrunSatisNo) AS sonNo FROM SatilanUrunler l JOIN Urunler u ON u.UrunNo = l.UrunNo "
                           "WHERE u.GrupAdi = ?")
                + aralikKosulu(aralik, QStringLiteral("l.SatisTarihi"))
                + QStringLiteral(" GROUP BY l.UrunNo) g JOIN Urunler u ON u.UrunNo = g.UrunNo "
                                 "JOIN SatilanUrunler son ON son.UrunSatisNo = g.sonNo ORDER BY u.UrunNo"));
    s.bind(grupAdi);
    aralikBagla(s, aralik);
    s.exec();
    GrupSonucu r;
    while (s.next()) {
        const Quantity adet = Quantity::fromStored(s.money(1));
        r.toplamAdet += adet;
        r.ciro += s.money(2);
        // A product's profit is what its lines were charged less the
        // quantity sold at today's purchase price; without a purchase price
        // it has no known cost and adds none.
        if (!s.isNull(4))
            r.kar += s.money(2) - s.money(4).times(adet);
        // The totals above already include this product, so with quantities of 5 and -1 the list
        // shows 5 while toplamAdet is 4.
        if (adet.isPositive())
            r.satirlar.append({s.text(0), adet});
    }
    return r;
}

std::optional<qint64> SatisDetayi::karOrani(Money alis, Money satis)
{
    if (alis.isZero())
        return std::nullopt;
    // Multiplying before dividing keeps the whole per cents in integer arithmetic. Bought at 8 and
    // sold at 10 gives 2 × 100 / 8 = 25; sold at 7 it gives -12, the half being cut off.
    return (satis - alis).units() * 100 / alis.units();
}

QString SatisDetayi::karOraniMetni(Money alis, Money satis)
{
    const auto oran = karOrani(alis, satis);
    return oran ? QString::number(*oran) + QLatin1Char('%') : QStringLiteral("—");
}
