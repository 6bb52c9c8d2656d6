#pragma once

#include "platform/text/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Baglanti;

// The percentage of a bulk price change, exact to a ten-thousandth of a
// percent, with the text the user typed (shown in the question and kept in
// the settings as typed).
struct ZamOrani
{
    // The percentage times 10000: 10 % is 100000, -12,5 % is -125000.
    qint64 onBinde = 0;
    QString metin;

    static constexpr qint64 EnAz = -99 * 10000;
    static constexpr qint64 EnCok = 1000 * 10000;

    // A decimal with "," as separator, an optional sign and at most four
    // decimals, from -99 to 1000. Anything else is refused (nullopt), so no
    // price can reach 0 or below and no change is run on a mistyped text.
    static std::optional<ZamOrani> oku(const QString &metin);

    // The price raised (or lowered) by the percentage, to the nearest
    // ten-thousandth with a tie going to the even digit. Throws VeldHata when
    // the result does not fit the price column.
    Money uygula(Money fiyat) const;
};

// Which products a change reaches: every product, or one group.
struct FiyatKapsami
{
    // Kept as a number in the undo record. A store may still hold a record
    // of kind 2 (chosen products) from an earlier version; its undo, like
    // any, gives back only the prices it lists.
    enum class Tur { TumUrunler = 0, Grup = 1 };

    Tur tur = Tur::TumUrunler;
    qlonglong kategoriNo = 0;          // Grup: the group's number
    QString metin;                     // what the question and the undo show

    static FiyatKapsami tumUrunler();
    static FiyatKapsami grup(qlonglong kategoriNo, const QString &grupAdi);
};

// Changes both sale prices of a set of products by one percentage, and takes
// the last change back. A change and its undo record are one transaction: a
// failure part-way leaves every price as it was. The undo record lives in the
// store beside the prices (tables FiyatDegisikligi, FiyatDegisikligiUrunleri),
// so every till of a shop sees the same last change.
//
// A change replaces the records it found before it began; one committed by
// another till while it ran was not seen by it and stays, with its rows. So
// two changes of different products made at once both stay, and the undo
// offers the newer one (by its number) first, then the other. Two changes
// that reach the same products do not: the second finds the prices moved
// under it, runs again on the new prices and then replaces the first one's
// record, as any later change does. Every statement names the record it
// works on, never a whole table.
class TopluFiyatDegistirici
{
public:
    // Told every so many rows and at the end: rows done, rows in all.
    using Ilerleme = std::function<void(int yapilan, int toplam)>;

    explicit TopluFiyatDegistirici(Baglanti &baglanti);

    struct Grup
    {
        qlonglong kategoriNo = 0;
        QString ad;
    };
    // The groups in the table's own order, for the window's list.
    QList<Grup> gruplar();

    // Runs the change and replaces the undo record with it; gives the number
    // of products changed. Throws VeriHatasi or VeldHata, with nothing changed.
    int degistir(const FiyatKapsami &kapsam, const ZamOrani &oran, const Ilerleme &ilerleme = {});

    struct SonDegisiklik
    {
        qlonglong no = 0;  // the record's DegisiklikNo: what an undo names
        FiyatKapsami::Tur tur = FiyatKapsami::Tur::TumUrunler;
        QString kapsam;    // "Tüm Kategoriler", a group's name, ...
        QString zamOrani;  // as typed
        qlonglong kategoriNo = 0;
        int urunSayisi = 0;
    };
    // The change an undo would take back; nullopt when there is none.
    std::optional<SonDegisiklik> sonDegisiklik();

    struct GeriAlmaSonucu
    {
        int geriAlinan = 0;
        // Products of the change whose prices were changed again since, and
        // products that came into its scope since: both keep their prices.
        int dokunulmayan = 0;
        // Not empty when nothing was done because the change named is no
        // longer the last one (taken back, or replaced by a newer change, on
        // another till): the sentence that tells the cashier so.
        QString yapilmadi;
    };
    // Takes back exactly the change `degisiklik` (as sonDegisiklik() gave
    // it): gives the prices from before it back to the products whose prices
    // are still those it set, and removes its record.
    GeriAlmaSonucu geriAl(const SonDegisiklik &degisiklik, const Ilerleme &ilerleme = {});

private:
    int degistirBirKez(const FiyatKapsami &kapsam, const ZamOrani &oran, const Ilerleme &ilerleme, const QDateTime &zaman);
    GeriAlmaSonucu geriAlBirKez(const SonDegisiklik &degisiklik, const Ilerleme &ilerleme);

    Baglanti &m_baglanti;
};
