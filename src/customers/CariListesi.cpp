#include "customers/CariListesi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

namespace {

QList<CariSatiri> oku(Baglanti &b, const QString &kosul, const QString &sira, const QString &desen)
{
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    Sorgu s(b, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 ")
                       .arg(q("MusteriNo"), q("AdiSoyadi"), q("TelefonNumarasi"), q("FaturaAdresi"), q("MusteriTipi"),
                            q("SirketAdi"), q("ToplamBorc"), q("BabaAdi"), q("Musteriler"))
                   + kosul + QStringLiteral(" ORDER BY ") + sira);
    if (!kosul.isEmpty())
        s.bind(desen);
    s.exec();
    QList<CariSatiri> sonuc;
    while (s.next())
        sonuc.append({s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.money(6),
                      s.text(7) == QLatin1String("1")});
    return sonuc;
}

} // namespace

QList<CariSatiri> CariListesi::adSirasiyla(Baglanti &b)
{
    return oku(b, QString(), b.quote(QStringLiteral("AdiSoyadi")) + QStringLiteral(" ASC"), QString());
}

QList<CariSatiri> CariListesi::ara(Baglanti &b, const QString &metin)
{
    if (metin.isEmpty())
        return oku(b, QString(), b.quote(QStringLiteral("MusteriNo")) + QStringLiteral(" DESC"), QString());
    return oku(b, QStringLiteral("WHERE %1 LIKE ?").arg(b.quote(QStringLiteral("AdiSoyadi"))),
               b.quote(QStringLiteral("AdiSoyadi")), QLatin1Char('%') + metin + QLatin1Char('%'));
}

QList<CariSatiri> CariListesi::adIcerir(Baglanti &b, const QString &metin)
{
    return oku(b, QStringLiteral("WHERE %1 LIKE ?").arg(b.quote(QStringLiteral("AdiSoyadi"))),
               b.quote(QStringLiteral("AdiSoyadi")), QLatin1Char('%') + metin + QLatin1Char('%'));
}

QList<CariSatiri> CariListesi::tipi(Baglanti &b, const QString &tip)
{
    return oku(b, QStringLiteral("WHERE %1 = ?").arg(b.quote(QStringLiteral("MusteriTipi"))),
               b.quote(QStringLiteral("AdiSoyadi")), tip);
}
