#pragma once

#include "platform/report/ReportData.h"
#include "sales/FisBasligi.h"

#include <QStringList>

class Baglanti;

// What the print menu prints of the open cart, none of which stores anything.
namespace YazdirMenusu {

// The header row (Alan1 … Alan5) of the informal cart slip. A cart whose
// payment has not been started has no payment type yet: then neither a
// payment line nor a customer line is printed.
QStringList kayitsizFisBasligi(const FisBasligi::Girdi &girdi, bool odemeBasladi);

// The shipping label's receiver, "frxDBDatasetMusteriler": the customers of
// that name (none when no customer has it); other names fall through to `ust`.
ReportData kargoVerisi(Baglanti &isBaglantisi, const QString &musteriAdi, const ReportData *ust);

// The built-in shipping label template.
extern const QString KargoSablonu;

} // namespace YazdirMenusu
