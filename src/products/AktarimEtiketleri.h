#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportTemplate.h"
#include "products/ExcelUrunAktarimi.h"

#include <QList>
#include <QString>

// The price labels of the Excel import: one label per print job, filled
// from the sheet's texts (not from the store), on the built-in label or a
// shop's own template, on the default printer or a named one.
namespace AktarimEtiketleri {

inline const QString YerlesikSablon = QStringLiteral(":/reports/aktarimetiket.xml");
// The dataset the label template reads (fields Alan1 … Alan10).
inline const QString VeriKumesi = QStringLiteral("frxDBDatasetTABLE1");

struct Secim
{
    ReportTemplate sablon = ReportTemplate();
    QString yazici; // empty: the system's default printer
};

Secim yerlesik();

// Applies the template and printer boxes when the older settings key holds
// a BarkodTasarim text; otherwise the choice stays as it was. An empty box,
// or one still reading "BOŞ", chooses nothing. A template file that cannot be
// used leaves the built-in label, and its reason goes into *sorun.
Secim uygula(const Secim &onceki, const QString &tasarimKutusu, const QString &yaziciKutusu, QString *sorun);

RenderedReport hazirla(const ReportTemplate &sablon, const AktarimEtiketi &etiket);

// Prints every label as its own job. Stops at the first that fails (the rest
// would fail the same way) with the reason in *hata; *basilan counts the
// labels printed.
bool bas(const QList<AktarimEtiketi> &etiketler, const Secim &secim, QString *hata = nullptr, int *basilan = nullptr);

} // namespace AktarimEtiketleri
