/*
 * Turns label records of the import into rendered reports and prints them one after another. A
 * choice starts in yerlesik, may be changed by uygula from the texts of the boxes, and is then
 * used by bas, which renders each record through hazirla just before printing it.
 */
#include "products/AktarimEtiketleri.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportTemplates.h"
#include "platform/settings/Ayarlar.h"

#include <memory>

namespace AktarimEtiketleri {

namespace {

QString kutuMetni(const QString &metin)
{
    const QString t = metin.trimmed();
    return t == QStringLiteral("BOŞ") ? QString() : t;
}

} // namespace

Secim yerlesik()
{
    Secim s;
    s.sablon = ReportTemplates::builtIn(YerlesikSablon);
    return s;
}

Secim uygula(const Secim &onceki, const QString &tasarimKutusu, const QString &yaziciKutusu, QString *sorun)
{
    if (!Ayarlar::eskiBarkodTasarimVar())
        return onceki;
    Secim s = onceki;
    const QString tasarim = kutuMetni(tasarimKutusu);
    if (!tasarim.isEmpty()) {
        const ReportTemplates::Choice c = ReportTemplates::shopTemplate(tasarim, YerlesikSablon);
        s.sablon = c.report;
        // Written only when a design was named, so the caller should clear it beforehand.
        if (sorun)
            *sorun = c.problem;
    }
    // Unlike the design, an empty printer box does not keep the earlier choice: it goes back to
    // the default printer.
    s.yazici = kutuMetni(yaziciKutusu);
    return s;
}

RenderedReport hazirla(const ReportTemplate &sablon, const AktarimEtiketi &etiket)
{
    QStringList alanlar;
    for (int i = 1; i <= 10; ++i)
        alanlar << QStringLiteral("Alan%1").arg(i);
    auto kaynak = std::make_shared<MemoryDataSource>(alanlar);
    QVariantList satir;
    for (int i = 0; i < 6; ++i)
        satir << etiket.alanlar.value(i);
    // Six sheet cells, three empty texts and the price flag make ten values, matching Alan1 to
    // Alan10 by position; the flag lands in Alan10.
    satir << QString() << QString() << QString() << (etiket.fiyatDegisti ? QStringLiteral("1") : QStringLiteral("0"));
    kaynak->addRow(satir);
    ReportData veri;
    veri.add(VeriKumesi, kaynak);
    return ReportEngine(veri).run(sablon);
}

bool bas(const QList<AktarimEtiketi> &etiketler, const Secim &secim, QString *hata, int *basilan)
{
    // Set before the loop, so an empty list reports 0 and succeeds.
    if (basilan)
        *basilan = 0;
    for (const AktarimEtiketi &e : etiketler) {
        if (!ReportOutput::print(hazirla(secim.sablon, e), secim.yazici, 1, hata))
            return false;
        if (basilan)
            ++*basilan;
    }
    return true;
}

} // namespace AktarimEtiketleri
