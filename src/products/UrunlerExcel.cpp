/*
 * Fills a sheet from a single query on Urunler: the fixed title and headers first, then one sheet
 * row for each record. The headers and the SELECT list must keep the same order, since result
 * column c always lands in sheet column c + 1.
 */
#include "products/UrunlerExcel.h"

#include "platform/excel/ExcelYazici.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

#include <QStringList>

namespace UrunlerExcel {

int doldur(Baglanti &b, ExcelYazici &sayfa)
{
    sayfa.metin(1, 1, QStringLiteral("VELDKAS"));
    const QStringList basliklar{QStringLiteral("Ürün No"), QStringLiteral("Ürün Adı"), QStringLiteral("Barkod"),
                                QStringLiteral("Grup Adı"), QStringLiteral("Stok Birim Miktarı"),
                                QStringLiteral("Birim Alış Fiyatı"), QStringLiteral("Birim Satış Fiyatı")};
    for (int i = 0; i < basliklar.size(); ++i)
        sayfa.metin(2, i + 1, basliklar.at(i));

    const auto q = [&b](const char *ad) { return b.quote(QString::fromLatin1(ad)); };
    Sorgu urunler(b, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 ORDER BY %1")
                         .arg(q("UrunNo"), q("UrunAdi"), q("SeriNumarasi"), q("GrupAdi"), q("StoktakiBirimMiktari"),
                              q("BirimAlisFiyati"), q("BirimSatisFiyati"), q("Urunler")));
    urunler.exec();
    // Starts at the header row and is raised before each product is written, so the first lands in
    // row 3 and an empty table returns 0.
    int satir = 2;
    while (urunler.next()) {
        ++satir;
        sayfa.sayi(satir, 1, double(urunler.integer(0)));
        for (int c = 1; c <= 3; ++c) {
            const QVariant v = urunler.value(c);
            if (!v.isNull())
                sayfa.metin(satir, c + 1, v.toString());
        }
        for (int c = 4; c <= 6; ++c) {
            // A null amount leaves the cell empty, which keeps it apart from a stored zero.
            if (!urunler.value(c).isNull())
                sayfa.para(satir, c + 1, urunler.money(c));
        }
    }
    return satir - 2;
}

} // namespace UrunlerExcel
