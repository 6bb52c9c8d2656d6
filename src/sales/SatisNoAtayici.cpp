#include "sales/SatisNoAtayici.h"

#include "sales/Sepet.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"


SatisNoAtayici::SatisNoAtayici(Baglanti &isBaglantisi)
    : m_baglanti(isBaglantisi)
{
}

namespace {

const QString SayacAdi = QStringLiteral("SatisNo");

} // namespace

qint64 SatisNoAtayici::sayacBaslangici() const
{
    // A setting left by an older version continues its series; without one,
    // the highest number of the series is one read at the end of the index
    // on SatisNo, never a walk over the gaps.
    const QString ayar = AyarDeposu().oku(QStringLiteral("SonSatisNo"));
    if (!ayar.trimmed().isEmpty()) {
        const Sonuc s = siradakiSatisNo(ayar);
        if (!s.numara)
            throw VeriHatasi(s.hata);
        return *s.numara - 1;
    }
    const QVariant enBuyuk = Sorgu(m_baglanti, QStringLiteral("SELECT MAX(SatisNo) FROM Satislar WHERE SatisNo >= ? "
                                                              "AND SatisNo < CAST(? AS BIGINT)"))
                                 .bind(IlkSatisNo)
                                 .bind(EnBuyukSatisNo)
                                 .scalar();
    return enBuyuk.isNull() ? IlkSatisNo - 1 : enBuyuk.toLongLong();
}

qint64 SatisNoAtayici::islemIcindeAyir() const
{
    Baglanti &b = m_baglanti;
    // Usually one statement, on a server one round trip: the counter moves
    // to the next number when that is in the series and no stored sale has
    // it. Anything else (no counter yet, a damaged one, a number used) is
    // settled below in a transaction that holds the counter's row.
    const QVariant hizli =
        Sorgu(b, QStringLiteral("UPDATE Sayaclar SET Deger = Deger + 1 WHERE Ad = ? AND Deger >= CAST(? AS BIGINT) "
                                "AND Deger < CAST(? AS BIGINT) AND NOT EXISTS (SELECT 1 FROM Satislar WHERE "
                                "SatisNo = Sayaclar.Deger + 1) RETURNING Deger"))
            .bind(SayacAdi)
            .bind(IlkSatisNo - 1)
            .bind(EnBuyukSatisNo - 1)
            .scalar();
    if (!hizli.isNull())
        return hizli.toLongLong();

    Islem islem(b);
    const QString arttir = QStringLiteral("UPDATE Sayaclar SET Deger = Deger + 1 WHERE Ad = ? RETURNING Deger");
    QVariant aday = Sorgu(b, arttir).bind(SayacAdi).scalar();
    if (aday.isNull()) {
        // Two tills making the row at once: the unique name keeps one.
        Sorgu(b, QStringLiteral("INSERT INTO Sayaclar (Ad, Deger) VALUES (?, ?) ON CONFLICT DO NOTHING"))
            .bind(SayacAdi)
            .bind(sayacBaslangici())
            .exec();
        aday = Sorgu(b, arttir).bind(SayacAdi).scalar();
        if (aday.isNull())
            throw VeriHatasi(QStringLiteral("Fiş numarası sayacı okunamadı."));
    }
    qint64 numara = aday.toLongLong();
    if (numara < IlkSatisNo || numara >= EnBuyukSatisNo)
        numara = IlkSatisNo; // a damaged counter starts the series again, skipping what is used
    if (numara != aday.toLongLong() || satisNoKullanimda(numara)) {
        // A number stored without the counter (a store written by an older
        // version, a copied receipt): the first free one above it, and the
        // counter moves there while this transaction holds its row.
        const Sonuc s = siradakiSatisNo(QString::number(numara - 1));
        if (!s.numara)
            throw VeriHatasi(s.hata);
        numara = *s.numara;
        Sorgu(b, QStringLiteral("UPDATE Sayaclar SET Deger = ? WHERE Ad = ?")).bind(numara).bind(SayacAdi).exec();
    }
    islem.commit();
    return numara;
}

SatisNoAtayici::Sonuc SatisNoAtayici::ayir() const
{
    try {
        qint64 numara = 0;
        Islem::tekrarla(m_baglanti, [&] { numara = islemIcindeAyir(); }, {}, 20);
        return {numara, {}};
    } catch (const VeriHatasi &hata) {
        return {std::nullopt, hata.metin()};
    }
}

SatisNoAtayici::Sonuc SatisNoAtayici::bekleyen() const
{
    try {
        const QVariant son =
            Sorgu(m_baglanti, QStringLiteral("SELECT Deger FROM Sayaclar WHERE Ad = ?")).bind(SayacAdi).scalar();
        if (son.isNull())
            return {sayacBaslangici() + 1, {}};
        const qint64 n = son.toLongLong() + 1;
        return {n >= IlkSatisNo && n < EnBuyukSatisNo ? n : IlkSatisNo, {}};
    } catch (const VeriHatasi &hata) {
        return {std::nullopt, hata.metin()};
    }
}

SatisNoAtayici::Sonuc SatisNoAtayici::siradaki() const
{
    const Sonuc n = bekleyen();
    if (!n.numara)
        return n;
    try {
        if (!satisNoKullanimda(*n.numara))
            return n;
    } catch (const VeriHatasi &hata) {
        return {std::nullopt, hata.metin()};
    }
    return siradakiSatisNo(QString::number(*n.numara - 1));
}

void SatisNoAtayici::ilerlet(qint64 numara) const
{
    // A counter outside the series (damaged) is set to the number too, as a
    // reservation would have done.
    Sorgu(m_baglanti, QStringLiteral("INSERT INTO Sayaclar (Ad, Deger) VALUES (?, ?) ON CONFLICT (Ad) DO UPDATE SET "
                                     "Deger = excluded.Deger WHERE Sayaclar.Deger < excluded.Deger "
                                     "OR Sayaclar.Deger >= CAST(? AS BIGINT)"))
        .bind(SayacAdi)
        .bind(numara)
        .bind(EnBuyukSatisNo)
        .exec();
}

SatisNoAtayici::Sonuc SatisNoAtayici::bekleyen(const Sepet &sepet) const
{
    if (!sepet.satirlar().isEmpty())
        return {sepet.satirlar().constLast().SatisNo, {}};
    return bekleyen();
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
