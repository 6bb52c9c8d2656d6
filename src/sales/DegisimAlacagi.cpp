#include "sales/DegisimAlacagi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Sorgu.h"

DegisimAlacagi::DegisimAlacagi(Baglanti &baglanti)
    : m_b(baglanti)
{
}

QString DegisimAlacagi::tablo()
{
    return QStringLiteral("DegisimAlacagi");
}

Money DegisimAlacagi::toplam()
{
    return deger().tutar;
}

DegisimAlacagi::Deger DegisimAlacagi::deger()
{
    Baglanti &b = m_b;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    // A value an earlier version left waiting has no parts: it is taken as
    // cash, as most exchanged receipts were paid.
    Sorgu s(b, QStringLiteral("SELECT COALESCE(SUM(%1), 0), COALESCE(SUM(CASE WHEN %2 IS NULL AND %3 IS NULL AND %4 "
                              "IS NULL THEN %1 ELSE %2 END), 0), COALESCE(SUM(%3), 0), COALESCE(SUM(%4), 0) FROM %5")
                   .arg(q("Tutar"), q("Nakit"), q("Kart"), q("Internet"), b.quote(tablo())));
    s.exec();
    Deger d;
    if (s.next())
        d = {s.money(0), s.money(1), s.money(2), s.money(3)};
    s.drain();
    return d;
}

void DegisimAlacagi::ekle(qint64 satisNo, const Deger &deger, const QDateTime &zaman)
{
    Sorgu::insert(m_b, tablo(),
                  {
                      {QStringLiteral("SatisNo"), satisNo},
                      {QStringLiteral("Tutar"), DegerDonusumu::fromMoney(deger.tutar)},
                      {QStringLiteral("Tarih"), zaman},
                      {QStringLiteral("Nakit"), DegerDonusumu::fromMoney(deger.nakit)},
                      {QStringLiteral("Kart"), DegerDonusumu::fromMoney(deger.kart)},
                      {QStringLiteral("Internet"), DegerDonusumu::fromMoney(deger.internet)},
                  })
        .exec();
}

void DegisimAlacagi::sil()
{
    Sorgu(m_b, QStringLiteral("DELETE FROM %1").arg(m_b.quote(tablo()))).exec();
}
