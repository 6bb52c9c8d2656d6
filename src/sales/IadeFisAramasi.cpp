/*
 * Builds the return window's searches as SQL and runs them on one connection. Each receipt search
 * supplies its condition, its order and the values to bind; oku adds the fixed columns and the
 * limit and turns the rows into IadeFisi. The customer search builds its own statement, without a
 * limit.
 */
#include "sales/IadeFisAramasi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"

IadeFisAramasi::IadeFisAramasi(Baglanti &isBaglantisi)
    : m_b(isBaglantisi)
{
}

QString IadeFisAramasi::icerenDesen(const QString &metin)
{
    QString d = MetinSiniri::aranan(metin);
    // The backslash is doubled first; done later, it would also double the ones put in front of
    // "%" and "_". A search text "50%" becomes the pattern "%50\%%".
    d.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    d.replace(QLatin1Char('%'), QLatin1String("\\%"));
    d.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + d + QLatin1Char('%');
}

QList<IadeFisi> IadeFisAramasi::oku(const QString &kosulVeSira, const QVariantList &degerler)
{
    Baglanti &b = m_b;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    // The limit is filled in by a second arg call, which scans the text already put together.
    // kosulVeSira must therefore arrive with its own %1 and %2 replaced.
    Sorgu s(b, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 %9 LIMIT %10")
                   .arg(q("SatisNo"), q("MusteriNo"), q("SatisTarihi"), q("SatisSaati"), q("ToplamTutar"),
                        q("Kazanc"), q("SatisTipi"), q("Satislar"), kosulVeSira)
                   .arg(SayfaBoyu));
    for (const QVariant &d : degerler)
        s.bind(d);
    s.exec();
    QList<IadeFisi> sonuc;
    // The fields are filled by position, so the SELECT list and the members of IadeFisi must keep
    // the same order.
    while (s.next())
        sonuc << IadeFisi{s.integer(0), s.integer(1), s.dateTime(2).date(), s.text(3),
                          s.money(4),   s.money(5),   s.text(6)};
    return sonuc;
}

QList<IadeFisi> IadeFisAramasi::sonFisler()
{
    return oku(QStringLiteral("ORDER BY %1 DESC").arg(m_b.quote(QStringLiteral("SatisNo"))), {});
}

QList<IadeFisi> IadeFisAramasi::fisNoIle(const QString &metin)
{
    const QString no = m_b.quote(QStringLiteral("SatisNo"));
    // The number is compared as text, so "12" finds 12, 112 and 1205.
    return oku(QStringLiteral("WHERE CAST(%1 AS TEXT) LIKE ? ESCAPE '\\' ORDER BY %1").arg(no),
               {icerenDesen(metin.trimmed())});
}

QList<IadeFisi> IadeFisAramasi::tutarIle(const QString &metin)
{
    const auto tutar = Money::parse(metin.trimmed());
    if (!tutar)
        return {};
    return oku(QStringLiteral("WHERE %1 = ? ORDER BY %2")
                   .arg(m_b.quote(QStringLiteral("ToplamTutar")), m_b.quote(QStringLiteral("SatisNo"))),
               {QVariant::fromValue(*tutar)});
}

QList<IadeFisi> IadeFisAramasi::musteriIle(qint64 musteriNo)
{
    return oku(QStringLiteral("WHERE %1 = ? ORDER BY %2 DESC, %3 DESC")
                   .arg(m_b.quote(QStringLiteral("MusteriNo")), m_b.quote(QStringLiteral("SatisTarihi")),
                        m_b.quote(QStringLiteral("SatisNo"))),
               {musteriNo});
}

QList<IadeFisi> IadeFisAramasi::tarihIle(const QDate &bas, const QDate &son)
{
    const QString tarih = m_b.quote(QStringLiteral("SatisTarihi"));
    // The end is the midnight after the last day, itself left out: 1 to 3 March reads from 1 March
    // 00:00 to before 4 March 00:00, so a sale late on the 3rd is found.
    return oku(QStringLiteral("WHERE %1 >= ? AND %1 < ? ORDER BY %1 DESC, %2 DESC")
                   .arg(tarih, m_b.quote(QStringLiteral("SatisNo"))),
               {QDateTime(bas, QTime(0, 0)), QDateTime(son.addDays(1), QTime(0, 0))});
}

std::optional<IadeFisi> IadeFisAramasi::fis(qint64 satisNo)
{
    const QList<IadeFisi> l =
        oku(QStringLiteral("WHERE %1 = ?").arg(m_b.quote(QStringLiteral("SatisNo"))), {satisNo});
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

QList<IadeMusterisi> IadeFisAramasi::musteriler(const QString &metin)
{
    Baglanti &b = m_b;
    const QString ad = b.quote(QStringLiteral("AdiSoyadi"));
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(b.quote(QStringLiteral("MusteriNo")), ad,
                                                             b.quote(QStringLiteral("Musteriler")));
    // The same test decides the bind below, so the statement has a mark exactly when a value is
    // bound.
    if (!metin.isEmpty())
        sql += QStringLiteral(" WHERE %1 LIKE ? ESCAPE '\\'").arg(ad);
    sql += QStringLiteral(" ORDER BY %1").arg(ad);
    Sorgu s(b, sql);
    if (!metin.isEmpty())
        s.bind(icerenDesen(metin));
    s.exec();
    QList<IadeMusterisi> sonuc;
    while (s.next())
        sonuc << IadeMusterisi{s.integer(0), s.text(1)};
    return sonuc;
}
