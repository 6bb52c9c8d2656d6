#pragma once

#include "platform/report/ReportData.h"
#include "platform/text/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Baglanti;
class Sepet;

// One receipt as the receipt list shows it.
struct FisOzeti
{
    qint64 SatisNo = 0;
    QDateTime SatisTarihi;
    QString SatisSaati;
    QString SatisTipi;
    Money Kazanc;      // the sale's discount
    Money ToplamTutar;
    QString MusteriAdi; // the sale note
};

// The stored receipts, newest (highest number) first, read a page at a time
// so a shop with years of sales opens its list at once; the data of one past
// receipt for its reprint; and the reload of a past receipt's lines into the
// open cart as a new sale.
//
// Store failures throw VeriHatasi.
class FisListesi
{
public:
    static constexpr int SayfaBoyu = 200;

    // isBaglantisi: sales; terminal: the cart.
    FisListesi(Baglanti &isBaglantisi, Baglanti &terminal);

    // Up to `adet` receipts numbered below `oncekiSatisNo` (from the newest when none).
    QList<FisOzeti> sayfa(std::optional<qint64> oncekiSatisNo = std::nullopt, int adet = SayfaBoyu);
    // The same, each receipt appended to `fisler` as it is read: those read
    // before a failure (a damaged page further on) stay there.
    void sayfaEkle(QList<FisOzeti> &fisler, std::optional<qint64> oncekiSatisNo = std::nullopt,
                   int adet = SayfaBoyu);
    // The highest receipt number: the last receipt.
    std::optional<qint64> sonFisNo();

    // The datasets of the past-receipt template for the receipt: its lines
    // ("frxDBSatilanUrunler"), payment row ("SATISHAREKETLERI") and sale
    // ("frxDBDatasetsatislar"); other names fall through to `ust`.
    ReportData raporVerisi(qint64 satisNo, const ReportData *ust);

    // Replaces the cart's lines by the receipt's lines, numbered from 1, in
    // one transaction. The past sale is not changed; the lines become an
    // ordinary open sale that takes its own number when paid. Gives the
    // number of lines loaded.
    int sepeteYukle(qint64 satisNo, Sepet &sepet);

    // The built-in past-receipt template.
    static const QString YerlesikSablon;

private:
    Baglanti &m_is;
    Baglanti &m_terminal;
};
