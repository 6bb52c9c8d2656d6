#pragma once

#include "backoffice/GunHesabi.h"

#include <QDateTime>
#include <QString>

#include <QList>

#include <functional>
#include <optional>
#include <utility>

class Baglanti;

// The day close: one archive row in GunSonlari made from exactly the rows it
// closes, and `deger` set to 0 on those rows of the six day tables, all in one
// transaction. A failure at any step leaves the day open with no archive row;
// a finished close leaves it closed with its row. Settings only cache the
// moment of the close and are written after the commit; a start after a
// crash in between takes the moment from the archive (ayarlariOnar).
class GunKapanisi
{
public:
    // The steps, for tests that make one of them fail. Kaydedildi comes
    // after the commit, before the settings are written.
    enum class Adim {
        ArsivSatiri,
        Satislar,
        SatilanUrunler,
        MasrafGiderler,
        Uruniade,
        satisHareketleri,
        Finans,
        Onay,
        Kaydedildi
    };

    // What the question shows before the close: the open account's figures,
    // and which close was the newest when they were read.
    struct Hazirlik
    {
        KasaOzeti ozet;
        std::optional<qint64> sonArsivNo;
        std::optional<QDate> ilkAcikGun; // the oldest open row's day
        std::optional<GunHesabi::HesapBaslangici> baslangic; // since when the account is open
    };

    struct Sonuc
    {
        KasaOzeti ozet;   // what was archived
        QDateTime zaman;  // the moment of the close
        qint64 arsivNo = 0;
        QString ayarHatasi; // the settings cache could not be written (the close stands)
    };

    // `terminal`: this till's own file, where an exchange's value waits.
    GunKapanisi(Baglanti &baglanti, Baglanti &terminal);

    // Both throw VeldHata (degisimBekliyor) while an exchange's value waits
    // on any till of the store, for the open sale or a held cart: the value
    // came off today's figures and comes back with the sale it waits for,
    // so a close before that sale would archive the day short of what the
    // drawer and the card terminal took, and the next day over it. This
    // till's own file tells what waits here; the store's BekleyenDegisimler
    // what waits on the others, read in the close's transaction under a
    // lock that keeps an exchange or a sale of another till from slipping
    // in between.
    Hazirlik hazirla();

    // Closes the open day account in the name of `kullanici`. Throws VeldHata
    // when another till closed the day since `hazirlik` was read (the shop's
    // day must not be archived twice), VeriHatasi when the store refuses; in
    // both cases nothing is changed.
    Sonuc kapat(const Hazirlik &hazirlik, const QString &kullanici, const QDateTime &simdi);

    // Called after each step; a throw from it inside the transaction aborts the close.
    void setAdimSonrasi(std::function<void(Adim)> f) { m_adimSonrasi = std::move(f); }

    // The refusal: what waits on this till (`buKasada`), and on each other
    // till by its name.
    static QString degisimBekliyor(Money buKasada, const QList<std::pair<QString, Money>> &baskaKasalarda = {});

    static inline const QString BaskaKasaMesaji =
        QStringLiteral("Gün hesabı bu arada başka bir kasada kapatıldı. Lütfen kasa özetini yeniden açınız.");

    // The question text with every figure the close will archive, and since
    // when when the open account reaches back before `bugun`.
    static QString soruMetni(const KasaOzeti &ozet,
                             const std::optional<GunHesabi::HesapBaslangici> &baslangic = std::nullopt,
                             const QDate &bugun = QDate());

    // The archive is the record of the closes, the settings a copy of the
    // newest: when the newest archive row is later than the settings say (a
    // close cut short after its commit, or one made on another till), they
    // take its date and time. False when the settings refused the write
    // (`hata` says why); throws VeriHatasi when the store cannot be read.
    static bool ayarlariOnar(Baglanti &baglanti, QString *hata = nullptr);

private:
    std::optional<qint64> sonArsivNo();
    void adim(Adim a);
    void degisimBeklemesin(const QString &buKasa);

    Baglanti &m_b;
    Baglanti &m_terminal;
    std::function<void(Adim)> m_adimSonrasi;
};
