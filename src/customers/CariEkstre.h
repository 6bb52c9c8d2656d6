#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/text/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class Baglanti;
class ExcelYazici;

// One account movement as the statement lists it.
struct EkstreSatiri
{
    qint64 no = 0;
    QDateTime Tarih;
    QDateTime DetayliTarih;
    QString HareketTipi;
    QString islemTipi;
    QString Aciklama;
    Money Alacak; // "Alınan(Borç)": lowers the balance
    Money Borc;   // "Verilen(Alacak)": raises it
    Money Bakiye; // as stored: the balance before the movement when it was written
    QString MusteriAdi;
    QString MusteriNo;
    QString SatisNo;
    // What "Güncel Bakiye" shows beside the movement: the balance it left,
    // worked out from the account's movements as they are now (see below).
    Money GuncelBakiye;
};

// The account statement of one customer: its movements, always selected by
// the customer's number (two customers may share a name), read by its own
// statements, the totals, the date-range check, the Excel sheet and the A4
// report. No widgets.
namespace CariEkstre {

enum class Sira { Kayit, TarihAzalan }; // stored order, or newest day first

// Both readers fill GuncelBakiye as a running sum over the listed movements,
// oldest to newest in the order asked for, chained so that the newest one
// of the whole account leaves the account's balance (ToplamBorc). The stored
// Bakiye of a movement is not used: an edit or deletion of an earlier
// movement leaves it as it was.

// Each reads the movements and the account's balance in one read-only
// transaction, so another till's entry written meanwhile is in all of them
// or in none: the newest movement's figure is then always the balance.

// Every movement of the customer; `hesapBakiyesi`, when given, receives the
// account's balance (ToplamBorc) as the movements were read.
QList<EkstreSatiri> hareketler(Baglanti &b, qint64 musteriNo, Sira sira = Sira::Kayit, Money *hesapBakiyesi = nullptr);
// The customer's movements dated from `bas` to `son`, both days included;
// the first of them starts from the balance before `bas`.
QList<EkstreSatiri> aralik(Baglanti &b, qint64 musteriNo, const QDate &bas, const QDate &son, Sira sira = Sira::Kayit);

// For tests: runs after the movements are read and before the balance is,
// where another till's entry would fall. Gives back the one it replaces.
std::function<void()> setSatirlarOkununca(std::function<void()> f);
// Whether the customer has any movement at all.
bool hareketVar(Baglanti &b, qint64 musteriNo);

struct Toplam
{
    Money alinan;  // sum of Alacak
    Money verilen; // sum of Borc
    Money bakiye;
};
// Sums of the listed movements; the balance is the net change they make.
Toplam topla(const QList<EkstreSatiri> &satirlar);

// The date-range check of every window with a start and an end day: a day
// after today fails, today passes, equal days pass. Empty when it passes;
// otherwise the message, with *sonaOdak telling whether the focus goes to
// the end picker.
QString tarihAraligiKontrol(const QDate &bas, const QDate &son, const QDate &bugun, bool *sonaOdak = nullptr);

// The statement sheet: the customer in row 1, titles in row 2, the movements
// from row 4, "TOPLAM :" with the three total texts below them.
void excelDoldur(ExcelYazici &sayfa, const QString &musteriAdi, const QList<EkstreSatiri> &satirlar,
                 const QStringList &toplamMetinleri);

extern const QString Sablon;
// The A4 statement of the movements; `bakiye` is printed under "Güncel
// Bakiye" below them, the figure the window shows for the same movements.
RenderedReport rapor(Baglanti &b, const QList<EkstreSatiri> &satirlar, const Money &bakiye,
                     const QDateTime &simdi = {});

} // namespace CariEkstre
