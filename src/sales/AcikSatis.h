#pragma once

#include "platform/text/Money.h"
#include "sales/SatisOdemesi.h"
#include "sales/Sepet.h"
#include "sales/SepetToplami.h"

#include <QString>

#include <optional>

class Baglanti;
class QDateTime;
struct GirisUrunu;
struct SatisGirdisi;
namespace FisBasligi { struct Girdi; }

// The commands of the sales window that a right guards, one for each right
// column of Kullanicilar.
enum class SatisKomutu {
    NakitSatis,
    KartliSatis,
    VeresiyeSatis,
    CokluOdeme,
    InternetSatis,
    SatirSil,
    SatirMiktari,
    SatirFiyati,
    SerbestSatis,
    IkinciFiyat,
    UrunEkle,
    SatisIptal,
    Indirim,
    FisListesi,
    Yazdir,
    MusteriBeklet,
    KasaEkstre,
    Rapor,
    Cari,
    Iade,
    Cekmece,
    PluDuzenle,
};

// The sale in progress on this till: the cart and its running total, the
// multiplier of the next line, the discount of the whole sale, the price
// modes, and the payment with its receipt number. The sales window shows it
// and hands it the cashier's keys; nothing of it lives in the window's
// controls.
//
// Store failures throw VeriHatasi, as the cart's do.
class AcikSatis
{
public:
    // terminal: the till's own tables (the cart, the users and their rights).
    AcikSatis(Baglanti &terminal, const QString &kullaniciTipi);

    Sepet &sepet() { return m_sepet; }
    const Sepet &sepet() const { return m_sepet; }
    SepetToplami &toplam() { return m_toplam; }
    const SepetToplami &toplam() const { return m_toplam; }

    // ---- Rights -----------------------------------------------------------------
    // The right column that guards the command.
    static QString yetkiSutunu(SatisKomutu komut);
    static SatisKomutu odemeKomutu(OdemeTuru tur);
    // True when this user may run the command (the administrator always may).
    bool yetkili(SatisKomutu komut) const;

    // What a line command finds before its right is asked: the cart is empty,
    // or the selected line is a free sale whose value is fixed.
    enum class Engel { Yok, BosSepet, SerbestSatir };
    Engel satirEngeli(SatisKomutu komut, qint64 urunSatisNo);
    const SepetSatiri *satir(qint64 urunSatisNo) const;

    // ---- Lines ------------------------------------------------------------------
    // Adds the product as the cart's next line under the pending receipt
    // number, priced by the price mode, and moves the running total by its
    // value. An ordinary line spends the multiplier; a weight read from a
    // scale's barcode (carpaniHarca false) leaves it for the next line. A
    // store failure throws with the counter, the total and the multiplier as
    // they were. Gives the new line's number in the cart.
    struct EklenenSatir
    {
        qint64 urunSatisNo = 0;
        SepetSatiri satir;
    };
    EklenenSatir satirEkle(const GirisUrunu &urun, qint64 satisNo, Quantity miktar, bool carpaniHarca,
                           const QDateTime &eklenme);

    // ---- Multiplier -------------------------------------------------------------
    // The quantity the next ordinary line takes, as its key set it ("1" … "25").
    const QString &carpan() const { return m_carpan; }
    void setCarpan(const QString &carpan) { m_carpan = carpan; }
    void carpaniSifirla() { m_carpan = QStringLiteral("1"); }

    // ---- Discount of the whole sale ---------------------------------------------
    // As the discounts window gave it ("1,5"); empty when none. It is kept
    // beside the cart in the till's file (SepetIndirimi), so a restart finds
    // it; setting it writes it there first.
    // A number keyed with more decimals is kept as its amount to the kuruş
    // (IndirimHesabi::tutar), the amount the window showed.
    const QString &indirim() const { return m_indirim; }
    void setIndirim(const QString &indirim);
    Money indirimTutari() const;
    // A discount given to one line (Sepet::indirimUygula) in place of the
    // discount of the whole sale, which goes: the sale comes to its lines'
    // sum. Throws as the cart does, with the cart and the discount as they were.
    void satiraIndirim(qint64 urunSatisNo, Money indirim);
    // Sums the cart again, less the discount; a discount larger than the
    // sale no longer stands. True when such a discount was dropped from a
    // cart that still has a value; without a discount nothing is dropped.
    bool yenidenTopla();
    // What the cashier is told when that happens.
    static QString indirimKalktiMesaji();

    // Takes up the cart left in the till's file (by a restart, or a login
    // that could not cancel it): its lines, its discount and the total they
    // make. New lines are numbered after the highest "S.No" among them. A
    // kept text that is not a discount is dropped; so is one larger than
    // the sale, as yenidenTopla() drops it, with the same answer.
    bool geriYukle();

    // ---- Price modes ------------------------------------------------------------
    bool ikinciFiyat() const { return m_ikinciFiyat; }
    void setIkinciFiyat(bool acik) { m_ikinciFiyat = acik; }
    // The price check: the next barcode shows its price instead of selling.
    bool fiyatGor() const { return m_fiyatGor; }
    void setFiyatGor(bool acik) { m_fiyatGor = acik; }

    // ---- Payment ----------------------------------------------------------------
    SatisOdemesi &odeme() { return m_odeme; }
    const SatisOdemesi &odeme() const { return m_odeme; }
    // A new payment for the customer named in the customer field.
    void yeniOdeme(const QString &musteriAdi);
    void musteriSec(std::optional<qint64> musteriNo, const QString &adiSoyadi);
    // The number the lines carry until payment reserves the sale's own.
    struct Numara
    {
        std::optional<qint64> numara;
        QString hata;
        bool ayrildi = false; // reserved for this sale (see SatisOdemesi)
    };
    Numara bekleyenSatisNo(Baglanti &is) const;
    // The payment's number: the one it holds already, or a new one. On a
    // store shared with other tills a number is reserved only when a receipt
    // is to print it before the sale is stored (`fisOnceYazilir`); otherwise
    // the lines' pending number stands in and storing takes the sale's own.
    // With the business tables in the till's own file no other till takes
    // numbers, so the next free one is used and the sale's commit moves the
    // counter.
    Numara satisNumarasi(Baglanti &is, bool fisOnceYazilir) const;

    // The receipt's header and the sale to store, as they stand now.
    FisBasligi::Girdi fisBasligi(const QString &kullaniciAdi, const QString &kullaniciTipi) const;
    SatisGirdisi satisGirdisi(const QString &kullaniciAdi, const QString &kullaniciTipi) const;

    // After a stored, cancelled or held sale: the discount, the multiplier and
    // the payment start again; the total is what still waits in the cart.
    // The kept discount went with the emptied cart (Sepet::bosalt).
    void yeniSatis(const QString &musteriAdi);

private:
    Baglanti &m_terminal;
    QString m_kullaniciTipi;
    Sepet m_sepet;
    SepetToplami m_toplam;
    QString m_carpan = QStringLiteral("1");
    QString m_indirim;
    bool m_ikinciFiyat = false;
    bool m_fiyatGor = false;
    SatisOdemesi m_odeme;
};
