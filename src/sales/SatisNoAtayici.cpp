#include "sales/SatisNoAtayici.h"

#include "platform/settings/AyarDeposu.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <limits>

SatisNoAtayici::SatisNoAtayici(const QSqlDatabase &isVeritabani)
    : m_db(isVeritabani)
{
}

SatisNoAtayici::Sonuc SatisNoAtayici::siradakiSatisNo() const
{
    return siradakiSatisNo(AyarDeposu().oku(QStringLiteral("SonSatisNo")));
}

SatisNoAtayici::Sonuc SatisNoAtayici::siradakiSatisNo(const QString &sonSatisNo) const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Satislar)")) || !q.next())
        return {std::nullopt, q.lastError().text()};
    // The shop's first sale starts the series whatever the setting says.
    if (!q.value(0).toBool())
        return {IlkSatisNo, {}};

    // A setting that is not a number reads as missing: the series starts
    // again at the first number and is raised past every stored receipt
    // below, so a damaged setting neither stops the till nor reuses a number.
    qint64 aday = IlkSatisNo;
    bool ok = false;
    const qint64 son = sonSatisNo.toLongLong(&ok);
    if (ok && son >= 0 && son < std::numeric_limits<qint64>::max())
        aday = son + 1;
    // The candidate when it is free, otherwise the first free number above
    // it, found in one pass over the index on SatisNo instead of one probe
    // per used number. A store that cannot answer gives no number at all,
    // never one that may be taken.
    q.prepare(QStringLiteral(
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM Satislar WHERE SatisNo = ?) THEN ? ELSE "
        "(SELECT MIN(s.SatisNo) + 1 FROM Satislar s WHERE s.SatisNo >= ? "
        "AND NOT EXISTS (SELECT 1 FROM Satislar t WHERE t.SatisNo = s.SatisNo + 1)) END"));
    q.addBindValue(aday);
    q.addBindValue(aday);
    q.addBindValue(aday);
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return {std::nullopt, q.lastError().text()};
    return {q.value(0).toLongLong(), {}};
}

bool SatisNoAtayici::satisNoKullanimda(qint64 satisNo) const
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT 1 FROM Satislar WHERE SatisNo = ? LIMIT 1"));
    q.addBindValue(satisNo);
    return q.exec() && q.next();
}
