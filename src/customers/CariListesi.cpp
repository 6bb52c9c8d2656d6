/*
 * Reads customer rows for the pickers and writes such rows into a workbook. The five list
 * functions differ just in the condition, the order and the bound value they hand to one shared
 * reader, which returns complete rows in the order of the statement. excelDoldur works on rows
 * already read and needs no connection.
 */
#include "customers/CariListesi.h"

#include "platform/excel/ExcelYazici.h"
#include "platform/store/Baglanti.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QStringList>

namespace {

// `kosul` and `sira` become part of the SQL text, so callers build them from quoted column names
// and send what the user typed through `desen`. A condition must hold exactly one "?".
QList<CariSatiri> carileriOku(Baglanti &b, const QString &kosul, const QString &sira, const QString &desen)
{
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    // The first arg call fills %1 to %9 in one pass; the second fills the lowest marker left, %10.
    Sorgu s(b, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM %10 ")
                       .arg(q("MusteriNo"), q("AdiSoyadi"), q("TelefonNumarasi"), q("FaturaAdresi"), q("MusteriTipi"),
                            q("SirketAdi"), q("ToplamBorc"), q("BabaAdi"), q("MusteriGrubAdi"))
                       .arg(q("Musteriler"))
                   + kosul + QStringLiteral(" ORDER BY ") + sira);
    // Without a condition the statement has no placeholder, so `desen` is not bound.
    if (!kosul.isEmpty())
        s.bind(desen);
    s.exec();
    QList<CariSatiri> sonuc;
    // The indexes follow the SELECT list, and the braces follow the member order of CariSatiri. A
    // new column has to be added at the same position in both, with the later indexes moved on.
    while (s.next())
        sonuc.append({s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.money(6),
                      s.text(7) == QLatin1String("1"), s.text(8)});
    return sonuc;
}

} // namespace

QList<CariSatiri> CariListesi::adSirasiyla(Baglanti &b)
{
    return carileriOku(b, QString(), b.quote(QStringLiteral("AdiSoyadi")) + QStringLiteral(" ASC"), QString());
}

QList<CariSatiri> CariListesi::ara(Baglanti &b, const QString &yazilan)
{
    // The emptiness test looks at the text as aranan() returns it, not at the raw input.
    const QString metin = MetinSiniri::aranan(yazilan);
    if (metin.isEmpty())
        return carileriOku(b, QString(), b.quote(QStringLiteral("MusteriNo")) + QStringLiteral(" DESC"), QString());
    // The wildcards are put round the bound value, so "ali" is searched as "%ali%" and finds the
    // text at any position in the name.
    return carileriOku(b, QStringLiteral("WHERE %1 LIKE ?").arg(b.quote(QStringLiteral("AdiSoyadi"))),
               b.quote(QStringLiteral("AdiSoyadi")), QLatin1Char('%') + metin + QLatin1Char('%'));
}

// Has no special case for an empty text as ara() does: the pattern is then "%%", and the order
// stays by name.
QList<CariSatiri> CariListesi::adIcerir(Baglanti &b, const QString &metin)
{
    return carileriOku(b, QStringLiteral("WHERE %1 LIKE ?").arg(b.quote(QStringLiteral("AdiSoyadi"))),
               b.quote(QStringLiteral("AdiSoyadi")), QLatin1Char('%') + MetinSiniri::aranan(metin) + QLatin1Char('%'));
}

QList<CariSatiri> CariListesi::koduIcerir(Baglanti &b, const QString &kod)
{
    return carileriOku(b, QStringLiteral("WHERE %1 LIKE ?").arg(b.quote(QStringLiteral("SirketAdi"))),
               b.quote(QStringLiteral("SirketAdi")), QLatin1Char('%') + MetinSiniri::aranan(kod) + QLatin1Char('%'));
}

QList<CariSatiri> CariListesi::tipi(Baglanti &b, const QString &tip)
{
    // The type is compared with "=" and bound as given, so "%" and "_" have no wildcard meaning
    // here.
    return carileriOku(b, QStringLiteral("WHERE %1 = ?").arg(b.quote(QStringLiteral("MusteriTipi"))),
               b.quote(QStringLiteral("AdiSoyadi")), tip);
}

void CariListesi::excelDoldur(ExcelYazici &sayfa, const QList<CariSatiri> &satirlar)
{
    const QStringList basliklar{QStringLiteral("Müşteri No"),  QStringLiteral("Müşteri Adı"),
                                QStringLiteral("Telefon No"),  QStringLiteral("Adres"),
                                QStringLiteral("Müşteri Tipi"), QStringLiteral("Müşteri Grubu"),
                                QStringLiteral("Toplam Borç")};
    // The titles count from 0 and the sheet columns from 1, hence c + 1. The column numbers
    // written in the loop below must match the order of this list.
    for (int c = 0; c < basliklar.size(); ++c)
        sayfa.metin(2, c + 1, basliklar[c]);
    int satir = 3;
    Money toplam;
    for (const CariSatiri &s : satirlar) {
        sayfa.sayi(satir, 1, double(s.MusteriNo));
        sayfa.metin(satir, 2, s.AdiSoyadi);
        sayfa.metin(satir, 3, s.TelefonNumarasi);
        sayfa.metin(satir, 4, s.FaturaAdresi);
        sayfa.metin(satir, 5, s.MusteriTipi);
        sayfa.metin(satir, 6, s.MusteriGrubAdi);
        sayfa.para(satir, 7, s.ToplamBorc);
        toplam += s.ToplamBorc;
        ++satir;
    }
    // `satir` already stands one past the last customer: two customers fill rows 3 and 4 and the
    // total goes to row 5; an empty list puts it in row 3.
    sayfa.metin(satir, 6, QStringLiteral("TOPLAM :"));
    sayfa.metin(satir, 7, Texts::money(toplam));
}
