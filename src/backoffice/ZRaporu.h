#pragma once

#include "backoffice/GunHesabi.h"
#include "platform/report/RenderedReport.h"
#include "platform/settings/Ayarlar.h"
#include "platform/text/Money.h"

#include <QDateTime>
#include <algorithm>
#include <QList>
#include <QString>

class Baglanti;
class QWidget;
class ReportData;
class VeriModulu;

// The Z report: the printed summary of the open day account or of a date
// range, with the three cashiers with most receipts and the ten best
// products by quantity, by turnover and by profit. It only reads: the figures
// come from aggregate queries and the report is drawn from memory, so no
// shared view is narrowed and no scratch row is left behind.
struct ZRaporuOzeti
{
    Money ciro;          // Σ ToplamTutar
    qint64 satisSayisi = 0;
    Money kar;           // Σ (ToplamTutar − AlisFiyati)
    Money indirim;       // Σ Kazanc of the sales with a discount
    Money nakit;
    Money kart;
    Money veresiye;
    Money internet;
    Money tahsilat;      // every kind of collection
    Money odeme;
    Money gider;
    qint64 iadeSayisi = 0;
    Money iadeTutari;

    bool operator==(const ZRaporuOzeti &) const = default;
};

struct ZUrunSatiri
{
    qint64 urunNo = 0;
    QString urunAdi;
    Quantity miktar;
    Money ciro;
    Money kar;
};

struct ZKasiyerSatiri
{
    QString ad;          // "AHMET (Kullanıcı 1)"
    qint64 fisSayisi = 0;
    Money tutar;
};

struct ZRaporuVerisi
{
    ZRaporuOzeti ozet;
    QString donem;       // "Gün Hesap Aktifliği Süresi" or "01.05.2024 - 09.05.2024"
    QString kullanici;   // the account's name as stored, empty when none matches
    // Each list holds its best rows, and every row tied with the last of them.
    QList<ZKasiyerSatiri> kasiyerler;    // top 3 by receipts
    QList<ZUrunSatiri> miktaraGore;      // top 10 by quantity
    QList<ZUrunSatiri> ciroyaGore;       // top 10 by turnover
    QList<ZUrunSatiri> karaGore;         // top 10 by profit
};

namespace ZRaporu {

inline const QString SatisYokMesaji = QStringLiteral("LÜTFEN ÖNCE SATIŞ YAPINIZ!");

// The period the reports window asks for, by the reports' scope rule.
QString donemMetni(const GunKapsami &donem);

// Figures and lists of the period. `is` holds the business tables, `yerel`
// the user accounts. `kullaniciAdi` is the user running the report.
ZRaporuVerisi hesapla(Baglanti &is, Baglanti &yerel, const GunKapsami &donem, const QString &kullaniciAdi);

// The rows of a list that make its top `n`: the first n after sorting, and
// every later row whose key equals the n-th's.
template<typename T, typename Key>
QList<T> ilkleri(QList<T> satirlar, int n, Key anahtar);

// Which built-in layout, printer and output a run uses.
struct Cikti
{
    QString sablon;      // resource of the layout
    QString yazici;      // empty: the system's default printer
    Ayarlar::CiktiModu mod = Ayarlar::CiktiModu::Onizle;
    bool yazdirmaPenceresi = false; // printing at once asks first (A4)
};
Cikti cikti(const Ayarlar::ZRaporuAyari &ayar);
QString sablon(Ayarlar::ZRaporuKagidi kagit);

// The datasets the layouts read: YEDEK_3 (the summary row, ALAN1 … ALAN20),
// ZLISTE (the four lists one after the other, with their titles) and
// frxDBDatasetureticiler.
ReportData veri(const ZRaporuVerisi &z, VeriModulu &veriModulu);
RenderedReport hazirla(const ZRaporuVerisi &z, VeriModulu &veriModulu, const QString &sablon,
                       const QDateTime &simdi = QDateTime());

// The "Z RAPORU" command of the reports window: stops with "LÜTFEN ÖNCE
// SATIŞ YAPINIZ!" when the store has no sale at all, else prints or
// previews by the settings. Errors are shown over `sahip`; false then. In
// the window library (ZRaporuKomutu.cpp).
bool calistir(VeriModulu &veriModulu, QWidget *sahip, const GunKapsami &donem, const QString &kullaniciAdi);

} // namespace ZRaporu

template<typename T, typename Key>
QList<T> ZRaporu::ilkleri(QList<T> satirlar, int n, Key anahtar)
{
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [&anahtar](const T &a, const T &b) { return anahtar(b) < anahtar(a); });
    if (satirlar.size() <= n)
        return satirlar;
    int son = n;
    while (son < satirlar.size() && anahtar(satirlar.at(son)) == anahtar(satirlar.at(n - 1)))
        ++son;
    satirlar.resize(son);
    return satirlar;
}
