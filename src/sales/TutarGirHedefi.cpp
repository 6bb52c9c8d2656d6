/*
 * Holds the table that ties each amount-entry target to its name, its number-key rule and its way
 * of closing, and prepares typed text for the field that receives it.
 */
#include "sales/TutarGirHedefi.h"

#include "platform/text/Money.h"

namespace TutarGir {

const QList<TutarGirKurali> &kurallar()
{
    using K = TutarGirKurali::Kapanis;
    using S = SayiTuslari::Kural;
    // Built at the first call and never changed afterwards, so references to its entries stay
    // valid. The first entry doubles as the fallback in kurali; keep that in mind when reordering.
    static const QList<TutarGirKurali> liste = {
        {TutarGirHedefi::Miktardangeldi, QStringLiteral("Miktardangeldi"), S::Ondalik, false, K::Teslim},
        {TutarGirHedefi::Fiyattangeldi, QStringLiteral("Fiyattangeldi"), S::Ondalik, false, K::Teslim},
        {TutarGirHedefi::UrunSatisBARKOD, QStringLiteral("UrunSatisBARKOD"), S::Rakam, true, K::Ara},
        {TutarGirHedefi::UrunKayit2BARKOD, QStringLiteral("UrunKayit2BARKOD"), S::Rakam, true, K::Ara},
        {TutarGirHedefi::UrunKayit2MIKTAR, QStringLiteral("UrunKayit2MIKTAR"), S::Ondalik, true, K::Yok},
        {TutarGirHedefi::UrunKayit2MIKTAR2, QStringLiteral("UrunKayit2MIKTAR2"), S::Ondalik, true, K::Yok},
        {TutarGirHedefi::UrunKayit2AFIYAT, QStringLiteral("UrunKayit2AFIYAT"), S::Ondalik, true, K::Yok},
        {TutarGirHedefi::UrunKayit2SFIYAT1, QStringLiteral("UrunKayit2SFIYAT1"), S::Ondalik, true, K::Yok},
        {TutarGirHedefi::UrunKayit2SFIYAT2, QStringLiteral("UrunKayit2SFIYAT2"), S::Ondalik, true, K::Yok},
        {TutarGirHedefi::UrunKayit2LIMIT, QStringLiteral("UrunKayit2LIMIT"), S::Ondalik, true, K::Yok},
    };
    return liste;
}

const TutarGirKurali &kurali(TutarGirHedefi hedef)
{
    for (const TutarGirKurali &k : kurallar())
        if (k.hedef == hedef)
            return k;
    // A target without an entry gets the Miktardangeldi rule, so a new target must be added to the
    // table to have its own.
    return kurallar().first();
}

QString teslimMetni(const QString &metin)
{
    // Only points that group thousands ("1.250,50") are dropped; any other
    // point ("1234.56" pasted from elsewhere) stays, so the field refuses
    // the text instead of reading it a hundred times larger.
    if (!Money::parse(metin))
        return metin;
    // From "1.250,50" this leaves "1250,50": the grouping point goes, the decimal comma stays.
    QString t = metin;
    t.remove(QLatin1Char('.'));
    return t;
}

} // namespace TutarGir
