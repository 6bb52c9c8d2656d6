#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

class Baglanti;

// What the product record window holds for one product, as texts typed or
// loaded into its fields. Numbers use "," as the decimal separator.
struct UrunFormu
{
    QString seriNumarasi;
    QString urunAdi;
    qlonglong kategoriNo = 0; // 0: no group chosen
    QString grupAdi;
    QString stokGiris;  // stock taken in by this save
    QString stokCikis;  // stock taken out by this save
    QString alisFiyati;
    QString satisFiyati;
    QString satisFiyati2; // empty: the first price
    QString limit;        // empty: 0
    QString marka;
    QString model;
    QString beden;
    QString renk;
    // Carried unchanged through a load and a save; no field shows them.
    QString urunAciklamasi;
    QString ureticiNo;         // empty: 0
    QString sonKullanmaTarihi; // "dd.mm.yyyy" or "dd.mm.yyyy hh:nn"; empty: none
};

// The field a refused save puts the focus into.
enum class UrunAlani { Yok, SeriNumarasi, UrunAdi, AlisFiyati, SatisFiyati, Kategori, StokGiris, StokCikis,
                       SatisFiyati2, Limit };

struct UrunDenetimi
{
    QString mesaj;
    UrunAlani alan = UrunAlani::Yok;
};

// A product row as the record window shows it: every column as its text.
struct UrunVerisi
{
    qlonglong urunNo = 0;
    QString seriNumarasi;
    QString urunAdi;
    QString urunAciklamasi;
    QString grupAdi;
    QString ureticiNo;
    QString sonKullanmaTarihi;
    QString stok;
    QString alisFiyati;
    QString satisFiyati;
    QString satisFiyati2;
    QString limit;
    QString marka;
    QString model;
    QString beden;
    QString renk;
};

struct UrunHareketi
{
    QDate tarih;
    QTime saat;
    Money giris;
    Money cikis;
    Money bakiye;
    QString urunAdi;
    QString ekleyen;
};

struct UrunOzeti
{
    qlonglong urunNo = 0;
    QString urunAdi;
    QString seriNumarasi;
};

// The catalogue rules of one product: the checks of a save, creating and
// updating a product with its stock movement rows, finding products by
// barcode or name, and a product's movements. Every write is one
// transaction: a product is never stored without its movement rows, and a
// refused or failed save writes nothing.
class UrunKaydi
{
public:
    explicit UrunKaydi(Baglanti &baglanti);

    static QString ayniBarkodMesaji();

    // The first check the form fails, in the order the window asks them,
    // then every number and the date converted: nullopt when it may be saved.
    static std::optional<UrunDenetimi> denetle(const UrunFormu &form, const QDate &bugun);
    // The form as it is stored: the barcode without leading or trailing blanks.
    static UrunFormu temizle(const UrunFormu &form);

    // Stores a new product and, with a stock-in quantity, its opening-stock
    // row. Gives the new product's number. Throws VeldHata when the barcode
    // is taken (also by another till at the same moment) or a field is
    // refused by denetle.
    qlonglong olustur(const UrunFormu &form, const QString &kullanici, const QDateTime &simdi);

    // Writes the form over product urunNo and takes the stock in and out as
    // increments of the stored stock (an empty stock counts as 0), one
    // movement row each. Gives the stock after the save. Throws VeldHata when
    // another product has the barcode, the product is gone, or a field is
    // refused.
    Money guncelle(qlonglong urunNo, const UrunFormu &form, const QString &kullanici, const QDateTime &simdi);

    // Deletes the product; its movement rows stay as the log of what happened.
    // False when there was no such product.
    bool sil(qlonglong urunNo);

    // The product with exactly this barcode.
    std::optional<UrunVerisi> barkodla(const QString &seriNumarasi);
    std::optional<UrunVerisi> numarayla(qlonglong urunNo);
    bool barkodKayitliMi(const QString &seriNumarasi);
    bool urunVarMi();

    enum class AramaAlani { UrunAdi, SeriNumarasi };
    // An exact match first; otherwise every product whose field contains the
    // text (at most `sinir` of them, in the field's order). The text is data:
    // quotes, "%" and "_" are matched as typed.
    QList<UrunOzeti> ara(AramaAlani alan, const QString &metin, int sinir = 2);

    // The product's movements, newest first.
    QList<UrunHareketi> hareketler(qlonglong urunNo);

    // The form's values in the store's forms, all converted before anything is written.
    struct Degerler;

private:
    qlonglong olusturBirKez(const UrunFormu &form, const Degerler &v, const QString &kullanici, const QDateTime &simdi);
    Money guncelleBirKez(qlonglong urunNo, const UrunFormu &form, const Degerler &v, const QString &kullanici,
                         const QDateTime &simdi);
    qlonglong hareketSayisi(qlonglong urunNo, const QString &kullanici, const QDateTime &simdi);
    std::optional<UrunVerisi> oku(const QString &kosul, const QVariant &deger);
    void hareketEkle(qlonglong urunNo, const QString &urunAdi, const Money &giris, const Money &cikis,
                     const Money &bakiye, const QString &kullanici, const QDateTime &simdi, const Money &alis,
                     const Money &satis);
    Money stok(qlonglong urunNo);

    Baglanti &m_baglanti;
};
