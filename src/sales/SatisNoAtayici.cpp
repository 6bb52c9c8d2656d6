#include "sales/SatisNoAtayici.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"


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
        if (!Sorgu(m_baglanti, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Satislar)")).scalar().toBool())
            return {IlkSatisNo, {}};

        // A setting that is not a number reads as missing: the series starts
        // again at the first number and is raised past every stored receipt
        // below, so a damaged setting neither stops the till nor reuses a number.
        qint64 aday = IlkSatisNo;
        bool ok = false;
        const qint64 son = sonSatisNo.toLongLong(&ok);
        // A number outside the series is as damaged as one that is no number.
        if (ok && son >= IlkSatisNo && son < EnBuyukSatisNo)
            aday = son + 1;
        // The candidate when it is free, otherwise the first free number above
        // it, found in one pass over the index on SatisNo instead of one probe
        // per used number. A store that cannot answer gives no number at all,
        // never one that may be taken.
        const QVariant numara =
            Sorgu(m_baglanti,
                  QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM Satislar WHERE SatisNo = ?) THEN ? ELSE "
                                 "(SELECT MIN(s.SatisNo) + 1 FROM Satislar s WHERE s.SatisNo >= ? "
                                 "AND NOT EXISTS (SELECT 1 FROM Satislar t WHERE t.SatisNo = s.SatisNo + 1)) END"))
                .bind(aday)
                .bind(aday)
                .bind(aday)
                .scalar();
        if (numara.isNull())
            return {std::nullopt, QStringLiteral("Sıradaki satış numarası bulunamadı.")};
        return {numara.toLongLong(), {}};
    } catch (const VeriHatasi &hata) {
        return {std::nullopt, hata.metin()};
    }
}

bool SatisNoAtayici::satisNoKullanimda(qint64 satisNo) const
{
    return !Sorgu(m_baglanti, QStringLiteral("SELECT 1 FROM Satislar WHERE SatisNo = ? LIMIT 1"))
                .bind(satisNo)
                .scalar()
                .isNull();
}
