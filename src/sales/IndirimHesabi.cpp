/*
 * Turns the discount texts of the window into amounts, totals and messages without keeping any
 * state. Texts that are not numbers are never turned into zero: the amount functions give nullopt,
 * genelToplam an empty text, and the step functions hand the text back.
 */
#include "sales/IndirimHesabi.h"

#include "platform/text/Texts.h"

namespace IndirimHesabi {

std::optional<Money> tutar(const QString &indirim)
{
    return Money::parseToCents(indirim);
}

std::optional<Money> yuzde(const QString &deger, Money tutar)
{
    return tutar.percentToCents(deger);
}

QString genelToplam(Money tutar, const QString &indirim)
{
    if (indirim.isEmpty())
        return Texts::money(tutar);
    // The namespace is spelled out because the parameter `tutar` hides the function of that name.
    const std::optional<Money> i = IndirimHesabi::tutar(indirim);
    return i ? Texts::money(tutar - *i) : QString();
}

namespace {

QString adimla(const QString &deger, int adim, int bosken)
{
    // An empty field takes the start value as it is, without the step: "+" gives 1 and "-" gives
    // 0.
    if (deger.isEmpty())
        return QString::number(bosken);
    const std::optional<Money> d = Money::parse(deger);
    if (!d)
        return deger;
    // There is no lower bound here, so "-" on 0 gives a negative value; for a discount,
    // sinirHatasi is what refuses it.
    return Texts::number((*d + Money::fromWhole(adim)).toDouble());
}

} // namespace

QString artir(const QString &deger)
{
    return adimla(deger, 1, 1);
}

QString azalt(const QString &deger)
{
    return adimla(deger, -1, 0);
}

QString sinirHatasi(const QString &indirim, Money brut)
{
    if (indirim.isEmpty())
        return QStringLiteral("İndirim Boş Olamaz.");
    const std::optional<Money> i = tutar(indirim);
    if (!i)
        return QStringLiteral("'%1' geçerli bir indirim tutarı değil.").arg(Texts::quoted(indirim));
    // Both ends are allowed: a discount equal to `brut` passes.
    if (i->isNegative() || *i > brut)
        return QStringLiteral("İndirim 0,00 ile %1 arasında olmalıdır.").arg(Texts::money(brut));
    return {};
}

} // namespace IndirimHesabi
