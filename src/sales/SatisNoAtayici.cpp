#include "sales/SatisNoAtayici.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/store/Sorgu.h"
#include "platform/store/StoreError.h"

#include <limits>

SatisNoAtayici::SatisNoAtayici(Baglanti &isBaglantisi)
    : m_baglanti(isBaglantisi)
{
}

SatisNoAtayici::Sonuc SatisNoAtayici::siradakiSatisNo() const
{
    return siradakiSatisNo(AyarDeposu().oku(QStringLiteral("SonSatisNo")));
}

SatisNoAtayici::Sonuc SatisNoAtayici::siradakiSatisNo(const QString &sonSatisNo) const
{
    try {
        // The shop's first sale starts the series whatever the setting says.
        if (Sorgu(m_baglanti, QStringLiteral("SELECT 1 FROM Satislar LIMIT 1")).scalar().isNull())
            return {IlkSatisNo, {}};

        qint64 aday = IlkSatisNo;
        if (!sonSatisNo.isEmpty()) {
            bool ok = false;
            const qint64 son = sonSatisNo.toLongLong(&ok);
            if (!ok || son < 0 || son == std::numeric_limits<qint64>::max())
                return {std::nullopt, QStringLiteral("Son satış numarası okunamadı: \"%1\"").arg(sonSatisNo)};
            aday = son + 1;
        }
        if (!satisNoKullanimda(aday))
            return {aday, {}};

        // The first free number above the candidate, found in one pass over
        // the index on SatisNo instead of one probe per used number.
        const QVariant bos = Sorgu(m_baglanti, QStringLiteral(
                                                   "SELECT MIN(s.SatisNo) + 1 FROM Satislar s "
                                                   "WHERE s.SatisNo >= ? AND NOT EXISTS "
                                                   "(SELECT 1 FROM Satislar t WHERE t.SatisNo = s.SatisNo + 1)"))
                                 .bind(aday)
                                 .scalar();
        return {bos.toLongLong(), {}};
    } catch (const StoreError &e) {
        return {std::nullopt, e.text()};
    }
}

bool SatisNoAtayici::satisNoKullanimda(qint64 satisNo) const
{
    return !Sorgu(m_baglanti, QStringLiteral("SELECT 1 FROM Satislar WHERE SatisNo = ? LIMIT 1"))
                .bind(satisNo)
                .scalar()
                .isNull();
}
