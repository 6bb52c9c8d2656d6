/*
 * Holds the payment decisions that need only values: which step follows from the receipt mode,
 * what the print question says, and whether a split payment may be completed. The split dialog's
 * texts go through tamamlaKontrolu for acceptance, while tutarlar turns them into amounts that
 * keep an empty part apart from a zero one. Texts that are not numbers either give nullopt or
 * throw VeldHata, depending on the function.
 */
#include "sales/OdemeKurallari.h"

#include "platform/VeldHata.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/text/Texts.h"
#include "sales/FisBasligi.h"

namespace OdemeKurallari {

OdemeAdimi adim(Ayarlar::FisYazdirmaModu mod)
{
    switch (mod) {
    case Ayarlar::FisYazdirmaModu::Otomatik: return OdemeAdimi::YazdirVeKaydet;
    case Ayarlar::FisYazdirmaModu::Onizleme: return OdemeAdimi::OnizleVeKaydet;
    case Ayarlar::FisYazdirmaModu::Yazdirma: return OdemeAdimi::Kaydet;
    case Ayarlar::FisYazdirmaModu::Sor: return OdemeAdimi::Sor;
    }
    // A value outside the enum falls back to asking, so nothing is printed or skipped unasked.
    return OdemeAdimi::Sor;
}

OdemeAdimi adim(OdemeTuru tur)
{
    return adim(Ayarlar::fisModu(Odeme::fisAyari(tur)));
}

QString indirimMetni(const QString &indirim)
{
    // Tested first because alanTutari reads an empty text as zero, which would then be shown in
    // the money format instead of "0 TL".
    if (indirim.isEmpty())
        return QStringLiteral("0 TL");
    const auto m = alanTutari(indirim);
    if (!m)
        throw VeldHata(DegerDonusumu::numberError(indirim));
    return Texts::money(*m);
}

QString soruOdemeMetni(OdemeTuru tur, const QString &musteri, const ParcaTutarlari &p, bool modUc)
{
    const QString satirSonu = QStringLiteral("\r\n");
    const QString musteriAdi = QStringLiteral("Müşteri Adı : ") + musteri + satirSonu;
    switch (tur) {
    case OdemeTuru::Nakit: return QStringLiteral("Ödeme Türü : NAKİT ");
    case OdemeTuru::Kart: return QStringLiteral("Ödeme Türü : KART ");
    case OdemeTuru::Veresiye: return musteriAdi + QStringLiteral("Ödeme Türü : VERESİYE ");
    case OdemeTuru::Internet:
        return (musteri.isEmpty() ? QString() : musteriAdi) + QStringLiteral("Ödeme Türü : INTERNET ");
    case OdemeTuru::CokluOdeme: {
        QString satir = FisBasligi::cokluOdemeSatiri(p);
        // The space is put in before the customer line, so it ends up after the line break,
        // directly before the payment row.
        if (!modUc && !p.nakit && p.kart && p.borc)
            satir.prepend(QLatin1Char(' '));
        // The parts are tested for presence, not value: a typed "0" counts as a part. A debt part
        // alone gets no customer line.
        if (p.borc && (p.nakit || p.kart))
            satir.prepend(QStringLiteral("Müşteri :") + musteri + satirSonu);
        return satir;
    }
    }
    return {};
}

// ---- Split payment ------------------------------------------------------------

ParcaTutarlari tutarlar(const Parcalar &p)
{
    // Unlike alanTutari, this keeps an empty text as nullopt, so later code can tell a part left
    // out from one typed as 0.
    const auto tutar = [](const QString &metin) -> std::optional<Money> {
        if (metin.isEmpty())
            return std::nullopt;
        const auto m = Money::parse(metin);
        if (!m)
            throw VeldHata(DegerDonusumu::numberError(metin));
        return m;
    };
    return {tutar(p.borc), tutar(p.nakit), tutar(p.kart)};
}

std::optional<Money> alanTutari(const QString &metin)
{
    if (metin.isEmpty())
        return Money();
    return Money::parse(metin);
}

std::optional<Money> kalan(const QString &tutar, const Parcalar &p)
{
    const auto t = alanTutari(tutar);
    const auto b = alanTutari(p.borc);
    const auto n = alanTutari(p.nakit);
    const auto k = alanTutari(p.kart);
    if (!t || !b || !n || !k)
        return std::nullopt;
    // A total of 100 with 60 cash, 25 card and 15 debt leaves 0; parts above the total give a
    // negative remainder.
    return *t - (*n + *k + *b);
}

QString tamamlaKontrolu(const QString &tutar, const Parcalar &p, bool musteriSecili)
{
    // This check must come first: it guarantees that kalan below has a value to dereference.
    for (const QString &metin : {tutar, p.borc, p.nakit, p.kart})
        if (!alanTutari(metin))
            throw VeldHata(Texts::numberTooLarge(metin) ? Texts::tooLargeText(metin) : DegerDonusumu::numberError(metin));
    // Three empty parts count as zero, so with a total of 0 they would pass the remainder test.
    if (p.borc.isEmpty() && p.nakit.isEmpty() && p.kart.isEmpty())
        return QStringLiteral("Değerleriniz boş olamaz.");
    if (!kalan(tutar, p)->isZero())
        return QStringLiteral("Kalan değeriniz \"0,00\"(sıfır) olmalıdır.");
    // Any text in the debt field asks for a customer, even "0".
    if (!p.borc.isEmpty() && !musteriSecili)
        return QStringLiteral("Lütfen Cari Müşteri Seçiniz.");
    return {};
}

bool tusKabulEdilir(const QString &alan, QChar karakter)
{
    if ((karakter >= QLatin1Char('0') && karakter <= QLatin1Char('9')) || karakter == QChar(0x08))
        return true;
    // "12" accepts a comma, "12,5" and an empty field do not; "." is refused in every case.
    if (karakter == QLatin1Char(','))
        return !alan.isEmpty() && !alan.contains(QLatin1Char(','));
    return false;
}

} // namespace OdemeKurallari
