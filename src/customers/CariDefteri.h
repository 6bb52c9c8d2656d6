#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Baglanti;

// The customer accounts: every write that changes a customer's balance goes
// through here, so each event stores its rows together or not at all, the
// balance moves by a relative update (a sale on another till at the same
// moment is never lost), and a customer is always reached by number, never
// by name (two customers may share one).
class CariDefteri
{
public:
    explicit CariDefteri(Baglanti &baglanti);

    struct Musteri
    {
        qint64 MusteriNo = 0;
        QString AdiSoyadi;
        bool karaListede = false; // `BabaAdi` is exactly "1"
        Money ToplamBorc;
    };

    // Who is writing: the user stamp of every movement and register row.
    struct Kullanici
    {
        QString adi;
        QString turu;
    };

    struct YeniMusteri
    {
        QString AdiSoyadi;
        QString SirketAdi;   // "CARİ KODU"
        QString MusteriTipi; // "Şahıs", "Şirket", "Parekende" or "Toptancı"
        QString TelefonNumarasi;
        QString FaturaAdresi;
        QString Aciklama;
    };

    // The full record of the dashboard's customer window.
    struct MusteriKaydi
    {
        qint64 MusteriNo = 0; // 0 for a new customer
        QString AdiSoyadi;
        QString TelefonNumarasi;
        QString FaturaAdresi;
        QString MusteriTipi;
        QString FirmaAdi;
        QString VergiNo;
        QString VergiDairesi;
        QString mail;
        QString Tel2;
        QString Aciklama;
        Money ToplamBorc;
        bool karaListede = false;
        QString SirketAdi; // read only: the full record's editor has no code field
    };

    static QString karaListeMesaji();

    // The customer with this number, read on the caller's connection (inside
    // its transaction when one is open).
    std::optional<Musteri> bul(qint64 musteriNo);

    // A sale on credit or the credit part of a split payment: raises the
    // balance and writes the "POS Satış" movement. Runs inside the sale's own
    // transaction; `musteri` is the row the sale read in that transaction.
    void satisBorcu(const Musteri &musteri, const Money &tutar, const QString &satisNo, const QString &aciklama,
                    const QDate &tarih, const QDateTime &zaman, const Kullanici &kullanici);
    // Goods of a credit sale taken back: the balance lowered once by the sum,
    // and one "POS İade" movement per returned line that took some of it,
    // each carrying the balance before the return. Runs inside the return's
    // own transaction; `musteri` is the row the return read in it.
    void iadeAlacagi(const Musteri &musteri, const QList<Money> &alacaklar, const QDateTime &zaman,
                     const Kullanici &kullanici);

    // A collection: the register row, the balance lowered by amount plus
    // discount and the "Tahsilat" movement. Gives the register row's number.
    qint64 tahsilat(qint64 musteriNo, const Money &tutar, const Money &indirim, const QString &tur,
                    const QString &not_, const Kullanici &kullanici, const QDateTime &zaman);
    // A payment to the customer: the register row, the balance raised and the
    // "Ödeme" movement. Gives the register row's number.
    qint64 odeme(qint64 musteriNo, const Money &tutar, const QString &tur, const QString &not_,
                 const Kullanici &kullanici, const QDateTime &zaman);
    // Deletes a collection or payment with its movement and takes its effect
    // off the balance.
    void finansSil(qint64 finansNo);

    // A stored collection or payment as its edit window shows it: amount and
    // discount apart, the note without the discount text written before it.
    struct FinansKaydi
    {
        qint64 FinansNo = 0;
        qint64 MusteriNo = 0;
        QString MusteriAdi;
        bool tahsilatMi = true;
        QString islemTipi;
        Money tutar;
        Money indirim;
        QString not_;
    };
    std::optional<FinansKaydi> finansOku(qint64 finansNo);
    // Changes a stored collection or payment to the new amount, discount
    // (collections only), kind and note. The balance moves by the difference
    // between what the stored movement did and what the new one does, so
    // amount and discount are both taken into account.
    void finansDuzenle(qint64 finansNo, const Money &tutar, const Money &indirim, const QString &tur,
                       const QString &not_, const QDateTime &zaman);
    // The note of a collection with its discount text in front ("İndirim:"
    // the discount "TL " the note), as register row and movement carry it.
    static QString indirimliAciklama(const Money &indirim, const QString &not_);

    // The check of a new customer's entries; an empty text when they pass.
    static QString denetle(const YeniMusteri &yeni);
    // A mobile number as the shop stores it: 11 digits beginning with "05".
    static bool telefonGecerli(const QString &telefon);
    // Stores a new customer (balance 0, not blacklisted); gives its number.
    // Throws VeldHata with the check's text when the entries do not pass.
    qint64 musteriEkle(const YeniMusteri &yeni);
    // Changes the six quick-add columns of the customer of this number; the
    // balance, the blacklist flag and the full record's other columns stay.
    // Throws VeldHata when the entries do not pass or the customer is gone.
    void musteriGuncelle(qint64 musteriNo, const YeniMusteri &yeni);
    // The check of the full record's entries; an empty text when they pass.
    static QString denetle(const MusteriKaydi &kayit);
    std::optional<MusteriKaydi> kayitOku(qint64 musteriNo);
    // Stores a new customer (balance 0) or changes the one of its number;
    // gives the number. The balance and the blacklist flag are never written
    // here. Throws VeldHata when the entries do not pass.
    qint64 kaydet(const MusteriKaydi &kayit);

    // Whether another customer already carries this name (editors warn).
    bool adKullaniliyor(const QString &adiSoyadi, qint64 haricNo = 0);

    // Deletes the customer only while the balance is exactly zero; the
    // movements and register rows stay. Throws VeldHata otherwise.
    void musteriSil(qint64 musteriNo);
    void karaListeyeAl(qint64 musteriNo, bool al);

private:
    struct Hareket
    {
        QString hareketTipi;
        QString islemTipi;
        Money borc;
        Money alacak;
        QString aciklama;
        QString satisNo;
        QDate tarih;
        QDateTime zaman;
    };
    Musteri oku(qint64 musteriNo);
    void bakiyeArtir(qint64 musteriNo, const Money &artis);
    void hareketYaz(const Musteri &musteri, const Hareket &hareket, const Kullanici &kullanici);
    qint64 finansYaz(qint64 musteriNo, const Money &tahsilat, const Money &odeme, const Money &indirim,
                     const QString &tur, const QString &not_, const Kullanici &kullanici, const QDateTime &zaman);

    Baglanti &m_b;
};
