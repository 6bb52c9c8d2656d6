#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Name lists of the sales window's combos, in Turkish alphabetical order
// without regard to case (Ç after C, İ after I, Ş after S …).
namespace UrunAdlari {

// All values of one text column of a table, sorted. The table and column
// names are the program's own, never a user's text.
QStringList sirali(const QSqlDatabase &db, const QString &tablo, const QString &sutun, QString *hata = nullptr);

// Sorts in place by the Turkish alphabet, case folded.
void turkceSirala(QStringList &adlar);

} // namespace UrunAdlari
