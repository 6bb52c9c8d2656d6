/*
 * Sums each customer's movements of three kinds over a range of days in one grouped query, then
 * sorts the sums into three lists and adds up the totals as the rows arrive.
 */
#include "customers/CariDetay.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

#include <QDateTime>

namespace CariDetay {

Sonuc hesapla(Baglanti &b, const QDate &bas, const QDate &son)
{
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    const QString toplam = QStringLiteral("SUM(CASE WHEN h.%1 = ? THEN h.%2 END)");
    // The movements hold the customer number as text, hence the cast. The inner join drops
    // movements without a customer row from lists and totals alike.
    Sorgu s(b, QStringLiteral("SELECT m.%1, m.%2, %3, %4, %5 FROM %6 m JOIN %7 h ON h.%1 = CAST(m.%1 AS TEXT) "
                              "WHERE h.%8 >= ? AND h.%8 < ? GROUP BY m.%1, m.%2 ORDER BY m.%1")
                   .arg(q("MusteriNo"), q("AdiSoyadi"), toplam.arg(q("HareketTipi"), q("Borc")),
                        toplam.arg(q("HareketTipi"), q("Alacak")), toplam.arg(q("HareketTipi"), q("Borc")),
                        q("Musteriler"), q("cariHareketleri"), q("Tarih")));
    // Bound in the order the marks stand in the finished text: the three sums of the SELECT come
    // before the two dates.
    s.bind(QStringLiteral("POS Satış"))
        .bind(QStringLiteral("Tahsilat"))
        .bind(QStringLiteral("Ödeme"))
        .bind(QDateTime(bas, QTime(0, 0)))
        .bind(QDateTime(son.addDays(1), QTime(0, 0)))
        .exec();
    Sonuc r;
    while (s.next()) {
        const QString ad = s.text(1);
        const Money satis = s.money(2), tahsilat = s.money(3), odeme = s.money(4);
        if (satis > Money())
            r.satislar.append({ad, satis});
        if (tahsilat > Money())
            r.tahsilatlar.append({ad, tahsilat});
        if (odeme > Money())
            r.odemeler.append({ad, odeme});
        // Added even when the sum was not listed: sums of 50 and -20 list one customer but total
        // 30.
        r.satisToplami += satis;
        r.tahsilatToplami += tahsilat;
        r.odemeToplami += odeme;
    }
    return r;
}

} // namespace CariDetay
