#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Gorunum;
class VeriModulu;

// What the general settings window reads and writes in the store: the shop
// identity printed in receipt and report headers (row 1 of `Ureticiler`),
// the names of the four custom product attributes (`OzelKodAdlari`), and the
// three held-cart slots.
namespace GenelAyarlar {

// Columns of `Ureticiler` in the order of the window's fields Edit1 … Edit6.
const QStringList &magazaSutunlari();
// Columns of `OzelKodAdlari` for Edit7 … Edit10.
const QStringList &ozelKodSutunlari();

// The texts of the shop row (UreticiNo 1); empty texts when there is none.
QStringList magazaKimligi(Gorunum &tableUreticiler);
// Writes the six texts as typed into the shop row, making row 1 when the
// store has none, so that receipts find what was saved. The view stays on row 1.
void magazaKimligiKaydet(VeriModulu &veri, const QStringList &degerler);

// The four names of the table's first row; empty texts when it has none.
QStringList ozelKodAdlari(Gorunum &tableOzelKodlar);
// Writes the four names into the first row, making it when the table is empty.
void ozelKodAdlariKaydet(Gorunum &tableOzelKodlar, const QStringList &adlar);

// Empties the three held-cart slots in one step and re-reads the data
// module's views of them.
void bekleyenleriSifirla(VeriModulu &veri);

// The greatest length the store takes for a column (0: no limit).
int enUzun(const QString &tablo, const QString &sutun);

} // namespace GenelAyarlar
