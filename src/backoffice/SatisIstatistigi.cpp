/*
 * Builds the sales statistics of a period, or of all time when no range is given, in one call to
 * hesapla(). Each figure comes from its own aggregate query, with kosul() adding the range to the
 * text and bagla() supplying its values. Two figures are combined from earlier ones: the profit
 * needs the sales total and the cost, the turnover needs the payments and the collections. The
 * queries run one after another and their results meet in a single Sonuc.
 */
#include "backoffice/SatisIstatistigi.h"

#include "platform/store/Sorgu.h"

namespace {

// baglac is WHERE for a statement without a condition and AND for one that already has some; the
// wrong one makes invalid SQL.
QString kosul(const std::optional<SatisIstatistigi::Aralik> &aralik, const QString &sutun, const QString &baglac)
{
    return aralik ? QStringLiteral(" %1 %2 >= ? AND %2 < ?").arg(baglac, sutun) : QString();
}

void bagla(Sorgu &s, const std::optional<SatisIstatistigi::Aralik> &aralik)
{
    if (aralik)
        s.bind(aralik->ilk).bind(aralik->son.addDays(1));
}

// Runs a one-row statement and hands the row to `oku`.
template<typename F>
void tekSatir(Sorgu &s, F oku)
{
    // oku sees the row before the loop below reads on, so it must copy out what it needs.
    s.exec();
    if (s.next())
        oku(s);
    while (s.next()) {
    }
}

} // namespace

SatisIstatistigi::Sonuc SatisIstatistigi::hesapla(std::optional<Aralik> aralik) const
{
    Sonuc r;
    {
        Sorgu s(m_baglanti, QStringLiteral("SELECT COUNT(*), SUM(ToplamTutar), SUM(Kazanc) FROM Satislar")
                                + kosul(aralik, QStringLiteral("SatisTarihi"), QStringLiteral("WHERE")));
        bagla(s, aralik);
        tekSatir(s, [&](Sorgu &q) {
            r.satisSayisi = q.integer(0);
            r.satisToplami = q.money(1);
            r.indirim = q.money(2);
        });
    }
    // The cost query filters on the date of the sale, not of the line, so that it covers the same
    // sales as satisToplami, from which it is subtracted.
    Money maliyet;
    {
        // A line of a product that still exists is costed at the product's
        // current purchase price, one of a deleted product at its own. The
        // store sums the quantities sold at each price; each sum is priced
        // here, exactly.
        Sorgu s(m_baglanti,
                QStringLiteral("SELECT c.fiyat, SUM(c.adet) FROM (SELECT l.BirimAdedi AS adet, CASE WHEN u.UrunNo IS NULL "
                               "THEN l.BirimAlisFiyati ELSE u.BirimAlisFiyati END AS fiyat FROM Satislar s "
                               "JOIN SatilanUrunler l ON l.SatisNo = s.SatisNo "
                               "LEFT JOIN Urunler u ON u.UrunNo = l.UrunNo")
                    + kosul(aralik, QStringLiteral("s.SatisTarihi"), QStringLiteral("WHERE"))
                    + QStringLiteral(") c GROUP BY c.fiyat"));
        bagla(s, aralik);
        s.exec();
        // 5 units at 2 and 3 units at 4 come as two rows and add up to a cost of 22.
        while (s.next())
            maliyet += s.money(0).times(Quantity::fromStored(s.money(1)));
    }
    r.kar = r.satisToplami - maliyet;
    {
        Sorgu s(m_baglanti, QStringLiteral("SELECT SUM(nakit), SUM(kart), SUM(borc) FROM satisHareketleri")
                                + kosul(aralik, QStringLiteral("tarih"), QStringLiteral("WHERE")));
        bagla(s, aralik);
        tekSatir(s, [&](Sorgu &q) {
            r.nakit = q.money(0);
            r.kart = q.money(1);
            r.veresiye = q.money(2);
        });
    }
    Money tahsilat;
    {
        Sorgu s(m_baglanti, QStringLiteral("SELECT SUM(TahsilatMiktari) FROM Finans WHERE islemTipi IN (?, ?)")
                                + kosul(aralik, QStringLiteral("Tarih"), QStringLiteral("AND")));
        // These two values must be bound before the range, whose placeholders follow the IN list.
        s.bind(QStringLiteral("Nakit")).bind(QStringLiteral("Kredi Kartı"));
        bagla(s, aralik);
        tekSatir(s, [&](Sorgu &q) { tahsilat = q.money(0); });
    }
    // Credit sales count once they are collected: 100 in cash, 50 by card, 30 on credit and 20
    // collected make 170.
    r.ciro = r.nakit + r.kart + tahsilat;
    {
        // Expenses, like the payments below, are reported as figures of their own and are not
        // taken off kar or ciro.
        Sorgu s(m_baglanti, QStringLiteral("SELECT SUM(Miktar) FROM MasrafGiderler")
                                + kosul(aralik, QStringLiteral("Tarih"), QStringLiteral("WHERE")));
        bagla(s, aralik);
        tekSatir(s, [&](Sorgu &q) { r.masraf = q.money(0); });
    }
    {
        Sorgu s(m_baglanti, QStringLiteral("SELECT SUM(OdemeMiktari) FROM Odemeler")
                                + kosul(aralik, QStringLiteral("OdemeTarihi"), QStringLiteral("WHERE")));
        bagla(s, aralik);
        tekSatir(s, [&](Sorgu &q) { r.odeme = q.money(0); });
    }
    {
        Sorgu s(m_baglanti, QStringLiteral("SELECT KullaniciTipi, COUNT(*), SUM(ToplamTutar) FROM Satislar WHERE "
                                           "KullaniciTipi IN (?, ?, ?, ?, ?)")
                                + kosul(aralik, QStringLiteral("SatisTarihi"), QStringLiteral("AND"))
                                + QStringLiteral(" GROUP BY KullaniciTipi"));
        // Cashier types are numbered 1 to 5 while the result arrays start at 0, hence the i + 1
        // further down.
        for (int i = 1; i <= 5; ++i)
            s.bind(kasiyerTuru(i));
        bagla(s, aralik);
        s.exec();
        while (s.next()) {
            const QString tur = s.text(0);
            for (int i = 0; i < 5; ++i)
                if (tur.compare(kasiyerTuru(i + 1), Qt::CaseInsensitive) == 0) {
                    // Added rather than assigned, because types differing only in letter case may
                    // arrive as separate groups and belong to the same cashier.
                    r.kasiyerSayisi[i] += s.integer(1);
                    r.kasiyerTutari[i] += s.money(2);
                }
        }
    }
    return r;
}
