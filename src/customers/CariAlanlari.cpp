/*
 * Supplies the customer editors with their type list, live upper-casing of a field and the mobile
 * number mask.
 */
#include "customers/CariAlanlari.h"

#include <QLineEdit>
#include <QLocale>

namespace CariAlanlari {

QStringList tipler()
{
    return {QStringLiteral("Şahıs"), QStringLiteral("Şirket"), QStringLiteral("Parekende"), QStringLiteral("Toptancı")};
}

void buyukHarfle(QLineEdit *alan)
{
    // Text the on-screen keyboard writes is raised as well as typed text.
    QObject::connect(alan, &QLineEdit::textChanged, alan, [alan](const QString &metin) {
        const QString buyuk = QLocale(QLocale::Turkish).toUpper(metin);
        // setText emits textChanged again; that second pass finds the text already in capitals and
        // returns here, which ends the recursion.
        if (buyuk == metin)
            return;
        const int imlec = alan->cursorPosition();
        alan->setText(buyuk);
        alan->setCursorPosition(imlec);
    });
}

void telefonMaskesi(QLineEdit *alan)
{
    alan->setInputMask(QStringLiteral("\\0\\5999999999;_"));
}

} // namespace CariAlanlari
