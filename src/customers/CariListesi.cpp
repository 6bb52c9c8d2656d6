#include "customers/CariListesi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

namespace {

QList<CariSatiri> oku(Baglanti &b, const QString &kosul, const QString &sira, const QString &desen)
{
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    Sorgu s(b, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 %8 ORDER BY %9")
                   .arg(q("MusteriNo"), q("AdiSoyadi"), q("TelefonNumarasi"), q("FaturaAdresi"), q("ToplamBorc"),
                        q("BabaAdi"), q("Musteriler"), kosul, sira));
    if (!kosul.isEmpty())
        s.bind(desen);
    s.exec();
    QList<CariSatiri> sonuc;
    while (s.next())
        sonuc.append({s.integer(0), s.text(1), s.text(2), s.text(3), s.money(4), s.text(5) == QLatin1String("1")});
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
