/*
 * Uses a table as a slot for one discount text: yaz() clears it before inserting, and oku() takes
 * the row with the highest Kimlik.
 */
#include "sales/SepetIndirimi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"

SepetIndirimi::SepetIndirimi(Baglanti &terminal)
    : m_b(terminal)
{
}

QString SepetIndirimi::tablo()
{
    return QStringLiteral("SepetIndirimi");
}

// With no row the scalar is null and turns into an empty string, the sign for "no discount".
QString SepetIndirimi::oku()
{
    return Sorgu(m_b, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                          .arg(m_b.quote(QStringLiteral("Indirim")), m_b.quote(tablo()),
                               m_b.quote(QStringLiteral("Kimlik"))))
        .scalar()
        .toString();
}

void SepetIndirimi::yaz(const QString &indirim)
{
    // The delete and the insert are committed together, so the old discount does not go without
    // the new one being stored.
    Islem islem(m_b);
    Sorgu(m_b, QStringLiteral("DELETE FROM %1").arg(m_b.quote(tablo()))).exec();
    if (!indirim.isEmpty())
        Sorgu::insert(m_b, tablo(), {{QStringLiteral("Indirim"), indirim}}).exec();
    islem.commit();
}

void SepetIndirimi::sil()
{
    // Most carts end without a discount: asking first spares the till's
    // file a commit for nothing.
    const QString t = m_b.quote(tablo());
    if (!Sorgu(m_b, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(t)).scalar().isNull())
        Sorgu(m_b, QStringLiteral("DELETE FROM %1").arg(t)).exec();
}
