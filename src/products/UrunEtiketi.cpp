/*
 * Renders a product's shelf label and reads the window's copy count. The functions share no state;
 * a name listed by tasarimlar() can go to hazirla() as the design.
 */
#include "products/UrunEtiketi.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/store/FiltreMetni.h"
#include "platform/store/Gorunum.h"
#include "platform/store/VeriModulu.h"

#include <QDir>

namespace UrunEtiketi {

Hazirlik hazirla(VeriModulu &veri, qlonglong urunNo, const QString &tasarim)
{
    // A view of its own, so the shared product view keeps its filter and row.
    Gorunum urun(veri.baglanti, QStringLiteral("Urunler"));
    urun.setFilter(QStringLiteral("[UrunNo]=") + FiltreMetni::quoted(QString::number(urunNo)));
    urun.setFiltered(true);
    urun.open();

    const ReportData ortak = storeReportData(veri);
    // veriler is given the address of ortak, so ortak is declared first and outlives the run.
    ReportData veriler(&ortak);
    veriler.add(QStringLiteral("frxDBDatasetURUNLER"), std::make_shared<ViewDataSource>(urun));

    const ReportTemplates::Choice sablon = ReportTemplates::shopTemplate(tasarim, QString::fromLatin1(YerlesikSablon));
    Hazirlik h;
    h.rapor = ReportEngine(veriler).run(sablon.report);
    h.sorun = sablon.problem;
    return h;
}

std::optional<int> kopyaSayisi(const QString &metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return 1;
    // toInt also fails on overflow: "99999999999" gives nullopt like "abc", while "0" and "-3"
    // give 1.
    bool sayi = false;
    const int n = t.toInt(&sayi);
    if (!sayi)
        return std::nullopt;
    return n > 0 ? n : 1;
}

QStringList tasarimlar()
{
    // Bare file names without a path, hidden files included; no match gives an empty list.
    return QDir::current().entryList({QStringLiteral("*.fr3")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace UrunEtiketi
