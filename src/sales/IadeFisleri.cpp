/*
 * Turns the lines of a return or of a stored receipt into rows and draws them as a slip. The
 * caller makes the rows with one of the two row functions and passes them to hazirla, which offers
 * them to the template as frxDBTABLO1 and runs the report engine.
 */
#include "sales/IadeFisleri.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplates.h"
#include "platform/text/Texts.h"

namespace IadeFisleri {

const QString IadeSablonu = QStringLiteral(":/reports/iadefisi.xml");
const QString DegisimSablonu = QStringLiteral(":/reports/degisimfisi.xml");

namespace {

QStringList alanlar(int adet)
{
    QStringList a;
    for (int i = 1; i <= adet; ++i)
        a << QStringLiteral("Alan%1").arg(i);
    return a;
}

// A quantity as the shop writes it: "2", "1,25".
} // namespace

std::shared_ptr<MemoryDataSource> iadeFisiSatirlari(const IadeKaydedici::Sonuc &iade, const Money &indirim)
{
    auto veri = std::make_shared<MemoryDataSource>(alanlar(10));
    // A zero or negative discount gives an empty text, so the label does not appear without an
    // amount.
    const QString indirimMetni =
        indirim.isNegative() || indirim.isZero() ? QString() : QStringLiteral("İndirim :") + Texts::money(indirim);
    // The refund total, discount and receipt number belong to the whole slip and repeat in each
    // row; a return without lines gives no rows.
    for (const SatilanSatir &s : iade.satirlar)
        veri->addRow(QVariantList{s.UrunAdi, s.BirimAdedi.toText(), Texts::money(s.UrunSatisTutari),
                                  Texts::money(iade.iadeTutari), indirimMetni, QString::number(iade.satisNo)});
    return veri;
}

std::shared_ptr<MemoryDataSource> degisimFisiSatirlari(qint64 satisNo, const QList<SatilanSatir> &satirlar)
{
    auto veri = std::make_shared<MemoryDataSource>(alanlar(10));
    for (const SatilanSatir &s : satirlar)
        veri->addRow(QVariantList{QString::number(satisNo), s.UrunAdi, s.BirimAdedi.toText(), Texts::date(s.SatisTarihi),
                                  s.MusteriAdi, s.barkod});
    return veri;
}

Hazir hazirla(const QString &dosya, const QString &yerlesik, std::shared_ptr<MemoryDataSource> satirlar,
              const ReportData *ust, const QDateTime &simdi)
{
    const ReportTemplates::Choice sablon = ReportTemplates::shopTemplate(dosya, yerlesik);
    ReportData veriler(ust);
    veriler.add(QStringLiteral("frxDBTABLO1"), std::move(satirlar));
    ReportEngine motor(veriler);
    // A default QDateTime is invalid, so leaving simdi out keeps the engine's own time.
    if (simdi.isValid())
        motor.setNow(simdi);
    return {motor.run(sablon.report), sablon.problem};
}

} // namespace IadeFisleri
