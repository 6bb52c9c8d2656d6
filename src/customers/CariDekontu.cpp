/*
 * Builds the slip for one collection or payment as a single in-memory row, runs it through one of
 * two built-in templates and prints it. The `tahsilat` flag picks the template and decides whether
 * a discount can appear.
 */
#include "customers/CariDekontu.h"

#include "customers/CariRaporVerisi.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportTemplates.h"
#include "platform/settings/Ayarlar.h"
#include "platform/text/Texts.h"

namespace CariDekontu {

const QString TahsilatSablonu = QStringLiteral(":/reports/tahsilatdekontu.xml");
const QString OdemeSablonu = QStringLiteral(":/reports/odemedekontu.xml");

RenderedReport hazirla(Baglanti &b, bool tahsilat, const Satir &satir, const QDateTime &simdi)
{
    // One moment serves both the row and the engine's clock, so the two cannot differ on a slip.
    const QDateTime an = simdi.isValid() ? simdi : QDateTime::currentDateTime();
    QStringList alanlar;
    for (int i = 1; i <= 9; ++i)
        alanlar << QStringLiteral("Alan%1").arg(i);
    auto yedek = std::make_shared<MemoryDataSource>(alanlar);
    // Values match Alan1 to Alan9 by position alone, so a new one belongs at the end with the loop
    // bound raised. A discount of "10" gives "İNDİRİM : 10"; a blank one, or a payment, leaves
    // Alan9 empty.
    yedek->addRow(QVariantList{
        satir.belgeKodu,
        satir.musteriAdi,
        QString::number(satir.musteriNo),
        Texts::generalDateTime(an),
        satir.tutar,
        satir.tur,
        satir.not_,
        Texts::money(satir.bakiye),
        tahsilat && !satir.indirim.trimmed().isEmpty() ? QStringLiteral("İNDİRİM : ") + satir.indirim : QString(),
    });
    ReportData veri;
    veri.add(QStringLiteral("YEDEK_1"), yedek);
    veri.add(QStringLiteral("frxDBDatasetureticiler"), CariRaporVerisi::dukkan(b));
    ReportEngine motor(veri);
    motor.setNow(an);
    return motor.run(ReportTemplates::builtIn(tahsilat ? TahsilatSablonu : OdemeSablonu));
}

bool yazdir(Baglanti &b, bool tahsilat, const Satir &satir, QString *hata)
{
    return ReportOutput::print(hazirla(b, tahsilat, satir), Ayarlar::fisYazicisi(), 1, hata);
}

} // namespace CariDekontu
