#pragma once

#include "platform/excel/ExcelOkuyucu.h"

#include <QList>
#include <QString>

#include <functional>

class Baglanti;
class ExcelYazici;

// Customers in and out of Excel. The import takes the name from the sheet's
// first column and the mobile number from its second, and matches customers
// on the number: a known number gets the sheet's name, an unknown one becomes
// a new customer with balance 0. Nothing else of a customer is ever changed.
namespace CariExcelAktarimi {

// The message of the first check a sheet row fails, rows from the first,
// checks in this order: empty name, empty number, a number that is not 11
// digits, one not beginning with "05". Empty when every row passes. A sheet
// of one column has no numbers: it fails as empty numbers.
QString denetle(const ExcelSayfasi &sayfa);

// A sheet row the write did not store, with the reason.
struct Red
{
    int satir = 0; // the record's position in the sheet, from 0
    QString ad;
    QString telefon;
    bool guncelleme = false; // an update of a known customer (else an addition)
    QString neden;
};

struct Sonuc
{
    int yeni = 0;
    int guncellenen = 0;
    QList<Red> redler;
};

// bitti, toplam: records done so far, called every few hundred records.
using Ilerleme = std::function<void(int bitti, int toplam)>;

// Stores the rows of a sheet that passed denetle(), in sheet order, in one
// transaction: each row on its own savepoint, so a row the store refuses
// leaves no trace and is listed while the others are stored. A number that
// comes twice creates the customer with the first row and renames it with
// the second. Throws VeriHatasi when the store fails as a whole; nothing is
// stored then.
Sonuc yaz(Baglanti &b, const ExcelSayfasi &sayfa, const Ilerleme &ilerleme = {});

// Every customer in stored order: row 1 empty, titles in row 2, one customer
// a row from row 3 (number, name and phone as texts, the balance as money),
// then "TOPLAM :" and the sum of the balances as a money text. Returns the
// number of customers written.
int disariYaz(Baglanti &b, ExcelYazici &sayfa);

// The end message of an import.
QString sonucMetni(const Sonuc &sonuc);

} // namespace CariExcelAktarimi
