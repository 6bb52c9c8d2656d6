#include "sales/DegisimAlacagi.h"

#include "platform/store/Baglanti.h"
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
    Sorgu q(m_b, QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2")
                     .arg(m_b.quote(QStringLiteral("Tutar")), m_b.quote(tablo())));
    q.exec();
    const Money m = q.next() ? q.money(0) : Money();
    while (q.next()) {
    }
    return m;
}

void DegisimAlacagi::ekle(qint64 satisNo, const Money &tutar, const QDateTime &zaman)
{
    Sorgu::insert(m_b, tablo(),
                  {
                      {QStringLiteral("SatisNo"), satisNo},
                      {QStringLiteral("Tutar"), QVariant::fromValue(tutar)},
                      {QStringLiteral("Tarih"), zaman},
                  })
        .exec();
}

void DegisimAlacagi::sil()
{
    Sorgu(m_b, QStringLiteral("DELETE FROM %1").arg(m_b.quote(tablo()))).exec();
}
