/*
 * Finds the next unused number for a product barcode. uret takes its starting point from the
 * settings, ilkBos searches the products table upwards from there, and the result is stored in the
 * settings before it is handed out.
 */
#include "products/BarkodUretici.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

#include <QSet>

#include <algorithm>

#include <limits>

namespace {
// Codes looked at per query while skipping codes in use.
constexpr qint64 kPencere = 512;
} // namespace

BarkodUretici::BarkodUretici(Baglanti &baglanti)
    : m_baglanti(baglanti)
{
}

QString BarkodUretici::teraziGrubuYokMesaji()
{
    return QStringLiteral("Lütfen Önce \"Terazili Ürün Grubu\" Adında bir Grup Oluşturunuz.");
}

BarkodUretici::Sonuc BarkodUretici::uret(Ayarlar::BarkodTuru tur)
{
    const qint64 ilk = Ayarlar::ilkBarkod(tur);
    const bool terazi = tur == Ayarlar::BarkodTuru::Terazili;
    // The room of kPencere below the largest qint64 keeps aday + kPencere - 1 in ilkBos from
    // overflowing.
    const qint64 sinir = terazi ? SonTeraziBarkodu : std::numeric_limits<qint64>::max() - kPencere;

    Sorgu bos(m_baglanti, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(m_baglanti.quote(QStringLiteral("Urunler"))));
    qint64 aday = ilk;
    // With no products stored, the last code in the settings is ignored and numbering starts from
    // the kind's first code.
    if (bos.scalar().isValid()) {
        const auto son = Ayarlar::sonOlusanBarkod(tur);
        aday = son ? *son + 1 : ilk;
        if (aday < 1)
            aday = ilk;
    }
    if (aday > sinir)
        aday = 0;
    else
        aday = ilkBos(aday, sinir);
    if (aday == 0)
        return {QString(), QStringLiteral("Terazi barkodları tükendi: %1 üzerindeki kodları satış ekranı okuyamaz. "
                                          "Lütfen eski terazi barkodlarını yeniden kullanınız.")
                               .arg(SonTeraziBarkodu)};

    QString hata;
    // A code that could not be recorded is not given out; the caller gets the reason and an empty
    // barkod.
    if (!Ayarlar::sonOlusanBarkodYaz(tur, aday, &hata))
        return {QString(), hata};
    return {QString::number(aday), QString()};
}

qint64 BarkodUretici::ilkBos(qint64 aday, qint64 sinir)
{
    // Codes of one length sort as texts in the order of their numbers, so a
    // range of the barcode's index gives every code in use in one window.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 <= ?")
                            .arg(m_baglanti.quote(QStringLiteral("SeriNumarasi")),
                                 m_baglanti.quote(QStringLiteral("Urunler")));
    while (aday <= sinir) {
        const QString alt = QString::number(aday);
        qint64 ust = std::min(aday + kPencere - 1, sinir);
        // Stay within codes of the same number of digits.
        if (QString::number(ust).size() != alt.size()) {
            // Builds the largest number with as many digits as aday. From 99999800 the window
            // would end at 100000311, so it is cut to 99999999 and the next one starts at
            // 100000000.
            qint64 enBuyuk = 9;
            for (int i = 1; i < alt.size(); ++i)
                enBuyuk = enBuyuk * 10 + 9;
            ust = enBuyuk;
        }
        Sorgu q(m_baglanti, sql);
        q.bind(alt).bind(QString::number(ust)).exec();
        QSet<qint64> kullanilan;
        while (q.next()) {
            bool sayi = false;
            const QString kod = q.text(0);
            const qint64 n = kod.toLongLong(&sayi);
            // The text range also returns codes of other lengths: "700000015" sorts between
            // "70000001" and "70000512". It does no harm, as the loop below tests only numbers of
            // the window. Texts with leading zeros are left out, being different codes.
            if (sayi && QString::number(n) == kod)
                kullanilan.insert(n);
        }
        for (qint64 k = aday; k <= ust; ++k) {
            if (!kullanilan.contains(k))
                return k;
        }
        // The whole window is in use and nothing lies beyond it, so 0 reports that no code is
        // left.
        if (ust >= sinir)
            return 0;
        aday = ust + 1;
    }
    return 0;
}
