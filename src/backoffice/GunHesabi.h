#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVariantList>

#include <optional>

class Baglanti;

// Which rows of the day tables a list or a total covers: the open day
// account (the rows whose `deger` is 1), or the calendar dates from `ilk` to
// `son`, both included. The open account is not a calendar day: it runs from
// the last close to the next one.
struct GunKapsami
{
    bool acikGun = false;
    QDate ilk;
    QDate son;

    static GunKapsami acikHesap() { return {true, {}, {}}; }
    static GunKapsami aralik(const QDate &ilk, const QDate &son) { return {false, ilk, son}; }

    // The view filter text on a table whose date column is `tarihSutunu`:
    // "[deger]=1", or "([Tarih]>='01.12.2026') and ([Tarih]<='14.12.2026')".
    QString filtre(const QString &tarihSutunu) const;
    // The same as an SQL condition on `tablo` (quoted as the store needs),
    // its values appended to `degerler`. A range takes every moment of its
    // last day, so rows written with a time of day are not lost.
    QString kosul(Baglanti &b, const QString &tarihSutunu, QVariantList &degerler) const;

    bool operator==(const GunKapsami &) const = default;
};

// The figures of the cash summary, as its sixteen labels show them and the
// day close archives them.
struct KasaOzeti
{
    Money ciro;        // cash + card sales + cash + card collections
    qint64 satisSayisi = 0;
    Money kar;         // sale totals − purchase cost
    Money indirim;     // sale discounts + collection discounts
    Money masraflar;
    Money nakitSatis;
    Money kartliSatis;
    Money borcluSatis;
    Money internetSatis;
    Money iade;
    Money tahsilatNakit;
    Money tahsilatKart;
    Money tahsilatCek;
    Money odemeNakit;
    Money odemeKart;
    Money odemeCek;

    bool operator==(const KasaOzeti &) const = default;
};

// The sums of the day tables over a period, read in one place for every
// window that prints a day's figures (the cash summary, the day close and
// its print, the Z report). Each window makes its own figures of them; where
// two windows define a figure differently, the function that makes it says so.
struct GunToplamlari
{
    struct Finans
    {
        Money tahsilat;  // Σ TahsilatMiktari
        Money odeme;     // Σ OdemeMiktari
        Money indirim;   // Σ indirim granted on collections

        bool operator==(const Finans &) const = default;
    };

    qint64 satisSayisi = 0;
    Money satisToplami;  // Σ Satislar.ToplamTutar, net of every discount
    Money alis;          // Σ Satislar.AlisFiyati
    Money kazanc;        // Σ Kazanc
    Money artiKazanc;    // Σ Kazanc of the sales whose Kazanc is above 0
    Money nakit;         // payment split of the sales (satisHareketleri)
    Money kart;
    Money borc;
    Money internet;
    qint64 iadeSayisi = 0;
    Money iade;          // Σ Uruniade.Tutar
    Money masraf;        // Σ MasrafGiderler.Miktar
    Finans finansNakit;  // Finans rows by kind
    Finans finansKart;
    Finans finansCek;
    Finans finansTumu;   // every Finans row, whatever its kind; collections and payments only

    bool operator==(const GunToplamlari &) const = default;
};

namespace GunHesabi {

// The kinds of collections and payments that the totals tell apart.
inline const QString Nakit = QStringLiteral("Nakit");
inline const QString KrediKarti = QStringLiteral("Kredi Kartı");
inline const QString Cek = QStringLiteral("Çek");

// The moment of the last day close: the newest archive row. The day is
// shared by every till on the store, so the archive, not this till's
// settings, says when it was closed. Empty when the day was never closed.
std::optional<QDateTime> sonKapanis(Baglanti &b);

// The rule of the reports and of the cash summary's collections: the range
// when the user asked for one (`tarihAraligi`), the open account when the day
// was closed on or before today, the range otherwise (never closed, or a
// clock set back before the last close).
GunKapsami temelKapsam(const std::optional<QDate> &kapanis, const QDate &bugun, const QDate &ilk, const QDate &son,
                       bool tarihAraligi = false);
// The rule the cash summary opens with: the open account when it was
// closed today or yesterday, or when the open account holds rows dated
// before today (`ilkAcikGun`), since those are the figures the close will
// archive; else today.
GunKapsami acilisKapsami(const std::optional<QDate> &kapanis, const QDate &bugun,
                         const std::optional<QDate> &ilkAcikGun = std::nullopt);

// The day of the oldest row the open account holds in the six day tables,
// the first day a close would archive. Empty when no row is open.
std::optional<QDate> ilkAcikGun(Baglanti &b);

// Since when the open account runs: the moment of the last close, or a day
// alone when that is all that is known.
struct HesapBaslangici
{
    QDate gun;
    QTime saat; // invalid: the day alone

    // "12.12.2026 18:00", or "12.12.2026".
    QString metin() const;
    bool operator==(const HesapBaslangici &) const = default;
};

// The open account began at the last close, so its figures run from that
// moment, whatever day its first row is dated. An open row dated before the
// close's day (a movement entered with an earlier date) takes it back to
// that day; never closed, it runs from its oldest row's day.
std::optional<HesapBaslangici> acikHesapBaslangici(const std::optional<QDateTime> &kapanis,
                                                   const std::optional<QDate> &ilkAcikGun);

// "Gün Hesabı 03 Saat 25 dakikadır açık." under a day, else the over-a-day text.
QString acikSureMetni(const QDateTime &kapanis, const QDateTime &simdi);
// "Gün hesabı 11.12.2026 18:00 tarihinden beri açık."
QString acikTarihMetni(const HesapBaslangici &baslangic);
// The line the cash summary opens with, naming the period of the rows it
// opens on (acilisKapsami): on the open account, since when when it holds
// rows dated before today or was closed a day or more ago, else how long it
// has been open; on today's range, that day.
QString acikHesapDurumu(const std::optional<QDateTime> &kapanis, const std::optional<QDate> &ilkAcikGun,
                        const QDateTime &simdi);
// Which dates the figures of a range cover: "Rakamlar 14.12.2026 tarihine
// ait." or "Rakamlar 07.12.2026 - 14.12.2026 arasına ait.".
QString aralikMetni(const GunKapsami &aralik);

// The cash summary's range keys.
enum class Aralik { Bugun, Dun, BuHafta, BuAy, BuYil, TumZamanlar };
QPair<QDate, QDate> aralikTarihleri(Aralik aralik, const QDate &bugun);

// The sums of the sales, lines, returns, expenses and the payment split over
// `satisKapsami`, of the collections and payments over `finansKapsami`, one
// aggregate statement a table. An empty amount counts as 0.
GunToplamlari toplamlar(Baglanti &b, const GunKapsami &satisKapsami, const GunKapsami &finansKapsami);

// All figures of the cash summary by aggregate queries: sales, lines,
// returns, expenses and the payment split over `satisKapsami`, collections
// and payments over `finansKapsami`. An empty amount counts as 0; a
// collection of a kind other than the three counts in no total.
KasaOzeti KasaOzetHesapla(Baglanti &b, const GunKapsami &satisKapsami, const GunKapsami &finansKapsami);

// The highest receipt number the store holds; empty when there is none.
std::optional<qint64> enBuyukFisNo(Baglanti &b);

// True when cariHareketleri holds a customer movement dated from `ilk` to `son`.
bool cariHareketiVar(Baglanti &b, const QDate &ilk, const QDate &son);

} // namespace GunHesabi
