/*
 * Keeps the value as plain text: validate() admits an edit only when the whole text fits the
 * pattern, and the arrows replace a whole number by the stepped one.
 */
#include "products/OranAlani.h"

#include <QLineEdit>
#include <QRegularExpression>

OranAlani::OranAlani(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
}

void OranAlani::setMetin(const QString &metin)
{
    lineEdit()->setText(metin);
}

QValidator::State OranAlani::validate(QString &input, int &) const
{
    // Unfinished texts such as "", "-" and "12," match as well, so that typing can pass through
    // them.
    static const QRegularExpression bicim(QStringLiteral("^[+-]?[0-9]{0,4}(,[0-9]{0,4})?$"));
    return bicim.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

void OranAlani::stepBy(int steps)
{
    static const QRegularExpression tam(QStringLiteral("^[+-]?[0-9]+$"));
    const QString metin = text();
    // An empty field counts as 0, so one step up gives 1; at 1000 a step up stays at 1000.
    int deger = 0;
    if (tam.match(metin).hasMatch())
        deger = metin.toInt();
    else if (!metin.isEmpty())
        return; // a decimal is left as typed
    setMetin(QString::number(qBound(EnAz, deger + steps, EnCok)));
    selectAll();
}

QAbstractSpinBox::StepEnabled OranAlani::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}
