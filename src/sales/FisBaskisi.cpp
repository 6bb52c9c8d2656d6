/*
 * Keeps one replaceable print function for the program and forwards receipt printing to it.
 */
#include "sales/FisBaskisi.h"

#include "platform/VeldHata.h"

#include <QString>

#include <utility>

namespace FisBaskisi {

namespace {
Yazici &kurulu()
{
    // Built on first use, so installing does not depend on static initialization order.
    static Yazici yazici;
    return yazici;
}
} // namespace

Yazici setYazici(Yazici yazici)
{
    // Installing an empty function makes yazdir throw again.
    return std::exchange(kurulu(), std::move(yazici));
}

void yazdir(VeriModulu &veri, bool onizleme, QWidget *ebeveyn)
{
    if (!kurulu())
        throw VeldHata(QStringLiteral("Fiş yazdırılamadı: fiş yazdırma kurulu değil."));
    kurulu()(veri, onizleme, ebeveyn);
}

} // namespace FisBaskisi
