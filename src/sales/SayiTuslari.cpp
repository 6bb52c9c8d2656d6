/*
 * Holds touch keys and the keyboard validator to the same pattern per rule, each built once on
 * first use.
 */
#include "sales/SayiTuslari.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace SayiTuslari {

namespace {

const QRegularExpression &desen(Kural kural)
{
    // Empty text and "12," match because typing passes through them; ",5" does not.
    static const QRegularExpression ondalik(QStringLiteral("^([0-9]+(,[0-9]*)?)?$"));
    static const QRegularExpression rakam(QStringLiteral("^[0-9]*$"));
    return kural == Kural::Ondalik ? ondalik : rakam;
}

} // namespace

bool gecerli(const QString &metin, Kural kural)
{
    return desen(kural).match(metin).hasMatch();
}

QString tusaBas(const QString &metin, const QString &tus, Kural kural)
{
    const QString yeni = metin + tus;
    return gecerli(yeni, kural) ? yeni : metin;
}

QString sil(const QString &metin)
{
    // On empty text the count is -1, for which left() returns the whole, still empty, string.
    return metin.left(metin.size() - 1);
}

QValidator *dogrulayici(Kural kural, QObject *parent)
{
    return new QRegularExpressionValidator(desen(kural), parent);
}

} // namespace SayiTuslari
