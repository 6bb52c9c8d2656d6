#pragma once

#include "platform/text/Money.h"

#include <QList>
#include <QString>

class Baglanti;
class ExcelYazici;

// One customer as the lists show it.
struct CariSatiri
{
    qint64 MusteriNo = 0;
    QString AdiSoyadi;
    QString TelefonNumarasi;
    QString FaturaAdresi;
    QString MusteriTipi;
    QString SirketAdi;
    Money ToplamBorc;
    bool karaListede = false; // `BabaAdi` is exactly "1"
    QString MusteriGrubAdi;
};

// The customer lists of the pickers, each read by its own statement, so no
// other window's view of the customers is narrowed by a search here.
namespace CariListesi {

// Every customer by name: the list a picker opens with.
QList<CariSatiri> adSirasiyla(Baglanti &b);
// The customers whose name contains `metin` ("%" and "_" typed by the user
// keep their wildcard meaning, a quote is just a letter), by name; an empty
// text lists every customer, newest number first.
QList<CariSatiri> ara(Baglanti &b, const QString &metin);

// The customers whose name contains `metin` (all of them for an empty
// text), by name: the live search of the FİNANS windows.
QList<CariSatiri> adIcerir(Baglanti &b, const QString &metin);
// The customers whose code contains `kod`, by code: the code search of
// the touch FİNANS window.
QList<CariSatiri> koduIcerir(Baglanti &b, const QString &kod);
// The customers of exactly this type, by name.
QList<CariSatiri> tipi(Baglanti &b, const QString &tip);

// The customer list workbook: titles in row 2, one customer a row from row
// 3 in the list's order, and "TOPLAM :" with the sum of the balances below.
void excelDoldur(ExcelYazici &sayfa, const QList<CariSatiri> &satirlar);

} // namespace CariListesi
