/*
 * Decides what an amount field may hold and whether a collection or payment entry can be stored,
 * working on plain text with no widget involved. Two functions act on the field's text while it is
 * edited. At save time denetle stops at its first failed check and returns the message with the
 * field to focus; the converted amounts are filled in only for an entry that passes.
 */
#include "customers/TahsilatGirisi.h"

#include "platform/text/Texts.h"

namespace TahsilatGirisi {

QString yerTutucusuz(const QString &onceki, const QString &yeni, int imlec)
{
    if (onceki != QLatin1String("0") || yeni.size() < 2)
        return yeni;
    // Text put in front of the placeholder leaves the cursor just before the old "0": "70" with
    // imlec 1 becomes "7".
    if (imlec == yeni.size() - 1 && yeni.endsWith(QLatin1Char('0')))
        return yeni.chopped(1);
    if (yeni.startsWith(QLatin1Char('0')))
        return yeni.mid(1);
    return yeni;
}

bool tusKabul(const QString &metin, QChar tus)
{
    // isDigit() also accepts digits of other scripts; the bound of 128 leaves 0 to 9.
    if (tus.isDigit() && tus.unicode() < 128)
        return true;
    if (tus == QLatin1Char(','))
        return !metin.isEmpty() && !metin.contains(QLatin1Char(','));
    return false;
}

Sonuc denetle(bool tahsilat, const QString &tutarMetni, const QString &tur, const QString &indirimMetni)
{
    const QString ad = tahsilat ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme");
    Sonuc s;
    QString tutar = tutarMetni.trimmed();
    // "12," is twelve, as the user sees it.
    if (tutar.endsWith(QLatin1Char(',')))
        tutar.chop(1);
    if (tutar.isEmpty())
        return {ad + QStringLiteral(" Miktarınız boş olamaz."), Odak::Tutar, {}, {}};
    if (tur.trimmed().isEmpty())
        return {QStringLiteral("Lütfen ") + ad + QStringLiteral(" Tipini Seçiniz."), Odak::Tur, {}, {}};
    const std::optional<Money> m = Texts::parseMoney(tutar);
    if (!m)
        return {QStringLiteral("'%1' geçerli bir tutar değil.").arg(Texts::quoted(tutar)), Odak::Tutar, {}, {}};
    if (m->isNegative() || m->isZero())
        return {ad + QStringLiteral(" Miktarınız \"0\" dan büyük olmalıdır."), Odak::Tutar, {}, {}};
    s.tutar = *m;
    const QString indirim = indirimMetni.trimmed();
    // A payment ignores the discount text, so its indirim keeps the default.
    if (tahsilat && !indirim.isEmpty()) {
        const std::optional<Money> i = Texts::parseMoney(indirim);
        if (!i || i->isNegative())
            return {QStringLiteral("'%1' geçerli bir tutar değil.").arg(Texts::quoted(indirim)), Odak::Indirim, {}, {}};
        s.indirim = *i;
    }
    return s;
}

} // namespace TahsilatGirisi
