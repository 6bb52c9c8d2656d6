#pragma once

#include "platform/text/Money.h"

#include <QByteArray>
#include <QString>

// An amount written as the program writes it ("1.250,50", "-3"): test data
// reads as the shop sees it. A text that is no amount is a fault in the test.
inline Money tl(const QString &metin)
{
    const auto m = Money::parse(metin);
    if (!m)
        qFatal("not an amount: %s", qPrintable(metin));
    return *m;
}

inline Money tl(const char *metin)
{
    return tl(QString::fromUtf8(metin));
}

inline Money tl(const QByteArray &metin)
{
    return tl(QString::fromUtf8(metin));
}
