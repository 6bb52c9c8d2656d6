#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"
#include "sales/IadeKaydedici.h"

#include <QDateTime>
#include <QString>

#include <memory>

// The slips of the return window: the return slip of a returned receipt and
// the exchange (gift) slip of a stored one, whose receipt number is printed
// as a barcode for the till that takes the goods back. Each is drawn from
// the shop's template file named in the settings, or the built-in one.
namespace IadeFisleri {

extern const QString IadeSablonu;
extern const QString DegisimSablonu;

// The rows of "frxDBTABLO1": Alan1 name, Alan2 quantity, Alan3 line amount,
// Alan4 what was given back, Alan5 the receipt's discount when it had one,
// Alan6 the receipt number (printed as a barcode).
std::shared_ptr<MemoryDataSource> iadeFisiSatirlari(const IadeKaydedici::Sonuc &iade, const Money &indirim);
// Alan1 receipt number, Alan2 name, Alan3 quantity, Alan4 sale date,
// Alan5 customer name, Alan6 barcode.
std::shared_ptr<MemoryDataSource> degisimFisiSatirlari(qint64 satisNo, const QList<SatilanSatir> &satirlar);

struct Hazir
{
    RenderedReport rapor;
    QString sorun; // the template file could not be used: the built-in one was
};

// Draws the slip with the template file `dosya` (empty: the built-in one).
Hazir hazirla(const QString &dosya, const QString &yerlesik, std::shared_ptr<MemoryDataSource> satirlar,
              const ReportData *ust, const QDateTime &simdi = {});

} // namespace IadeFisleri
