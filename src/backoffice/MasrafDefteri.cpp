/*
 * Adds, deletes, lists and sums the rows of MasrafGiderler over a borrowed connection, and turns
 * typed amounts into Money. Ranges name whole days, while the queries compare Tarih with an
 * interval that stops before the day after the last one.
 */
#include "backoffice/MasrafDefteri.h"

#include "backoffice/KasaDefteri.h"
#include "platform/store/Sorgu.h"

qint64 MasrafDefteri::ekle(const QString &giderAdi, const QString &aciklama, Money miktar, QDate bugun)
{
    Sorgu s = Sorgu::insert(m_baglanti, QStringLiteral("MasrafGiderler"),
                            {{QStringLiteral("GiderAdi"), giderAdi},
                             {QStringLiteral("GiderAciklamasi"), aciklama},
                             {QStringLiteral("Miktar"), QVariant::fromValue(miktar)},
                             {QStringLiteral("Tarih"), bugun}});
    s.exec();
    return s.lastInsertId();
}

bool MasrafDefteri::sil(qint64 kimlik)
{
    Sorgu s(m_baglanti, QStringLiteral("DELETE FROM MasrafGiderler WHERE Kimlik = ?"));
    s.bind(kimlik).exec();
    return s.rowsAffected() > 0;
}

QList<MasrafDefteri::Satir> MasrafDefteri::satirlar(std::optional<Aralik> aralik) const
{
    Sorgu s(m_baglanti, QStringLiteral("SELECT Kimlik, GiderAdi, GiderAciklamasi, Miktar, Tarih FROM MasrafGiderler")
                            + (aralik ? QStringLiteral(" WHERE Tarih >= ? AND Tarih < ?") : QString())
                            + QStringLiteral(" ORDER BY Kimlik"));
    // The two values fill the placeholders added above, so both depend on the same test. A range
    // of 1 to 3 May binds 1 May and 4 May, which keeps an expense stamped late on 3 May.
    if (aralik)
        s.bind(aralik->ilk).bind(aralik->son.addDays(1));
    s.exec();
    QList<Satir> out;
    while (s.next())
        out.append({s.integer(0), s.text(1), s.text(2), s.money(3), s.dateTime(4).date()});
    return out;
}

Money MasrafDefteri::toplam(Aralik aralik) const
{
    Sorgu s(m_baglanti, QStringLiteral("SELECT SUM(Miktar) FROM MasrafGiderler WHERE Tarih >= ? AND Tarih < ?"));
    s.bind(aralik.ilk).bind(aralik.son.addDays(1)).exec();
    Money m;
    // SUM without GROUP BY gives one row even when no expense matches, its value being NULL then.
    if (s.next())
        m = s.money(0);
    while (s.next()) {
    }
    return m;
}

std::optional<Money> MasrafDefteri::miktarOku(const QString &metin)
{
    if (metin.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Money> m = KasaDefteri::tutarOku(metin);
    // KasaDefteri decides what parses as an amount; zero and negative results are turned away
    // here.
    if (!m || *m <= Money())
        return std::nullopt;
    return m;
}
