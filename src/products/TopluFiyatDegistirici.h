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
        FiyatKapsami::Tur tur = FiyatKapsami::Tur::TumUrunler;
        QString kapsam;    // "Tüm Kategoriler", a group's name, ...
        QString zamOrani;  // as typed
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
    };
    // Gives back the prices from before the last change to the products whose
    // prices are still those the change set, and empties the undo record.
    // nullopt when there is nothing to undo.
    std::optional<GeriAlmaSonucu> geriAl(const Ilerleme &ilerleme = {});

private:
    int degistirBirKez(const FiyatKapsami &kapsam, const ZamOrani &oran, const Ilerleme &ilerleme, const QDateTime &zaman);
    // okunan: the number of the change record read, 0 when none.
    std::optional<GeriAlmaSonucu> geriAlBirKez(const Ilerleme &ilerleme, qlonglong &okunan);

    Baglanti &m_baglanti;
};
