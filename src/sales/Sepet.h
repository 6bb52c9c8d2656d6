#pragma once

#include "platform/text/Money.h"
#include "platform/text/Quantity.h"

#include <QList>
#include <QString>

#include <optional>

class Baglanti;

// One line of the open cart, as GeciciSatilanUrunler keeps it.
struct SepetSatiri
{
    qint64 UrunSatisNo = 0;   // the line's key in the store; 0 before it is written
    qint64 SatisNo = 0;       // the pending receipt number: provisional until payment takes the number
    qint64 UrunNo = 0;        // 0: a free-sale line without a product
    QString UrunAdi;
    QString UrunAciklamasi;   // when the line was added: "dd.mm.yyyy hh:nn"
    Quantity BirimAdedi;      // pieces, or kilograms for weighed goods; an emptied quantity reads 0
    std::optional<Money> BirimSatisFiyati;
    Money UrunSatisTutari;    // unit price × quantity, to a whole kuruş (Sepet::satirTutari)
    std::optional<Money> AlisFiyati;
    QString MasaAdi;          // the line number "S.No"
    QString barkod;
};

// The open cart of this till. Its lines live in the terminal's own file
// (GeciciSatilanUrunler), so a restarted till resumes them; this object keeps
// a copy of them in entry order that the grid shows. The sales window, its
// entry and the storing of a sale all go through it.
//
// Store failures throw VeriHatasi.
class Sepet
{
public:
    explicit Sepet(Baglanti &terminal);

    // Reads the lines again from the store.
    void yenile();
    // The lines read by the last yenile() and written since, in entry order.
    const QList<SepetSatiri> &satirlar() const { return m_satirlar; }

    // Counted and summed in the store, whatever this copy holds; the total
    // is net of an exchange's value waiting in the cart (DegisimAlacagi).
    qint64 satirSayisi();
    Money toplam();

    // What the sale comes to: the sum of the line totals less the discount
    // of the whole sale. Every change to the cart shows this again.
    Money toplam(Money indirim);

    // Removes one line; gives it as it was, or nullopt when it is no longer there.
    std::optional<SepetSatiri> satirSil(qint64 urunSatisNo);

    // A quantity text read as the cart's quantity column reads it, to a
    // ten-thousandth; throws VeriHatasi naming the text when it is not a number.
    static std::optional<Quantity> miktarOku(const QString &metin);

    // What a line of `miktar` at `birimFiyat` comes to: whole kuruş, half a
    // kuruş away from zero, as the customer pays it. A weighed 0,125 kg at
    // 3,33 is 0,42, so the receipt's lines add up to its total, its payment
    // and what its refunds give back. No price counts as 0.
    static Money satirTutari(const std::optional<Money> &birimFiyat, Quantity miktar);

    // Appends the line to the cart; gives its UrunSatisNo.
    qint64 ekle(const SepetSatiri &satir);

    // A cell of a line typed over in the grid: the name, the quantity or the
    // unit price. The line total becomes satirTutari of the two again.
    enum class SatirAlani { UrunAdi, BirimAdedi, BirimSatisFiyati };
    struct SatirDuzeltmesi
    {
        Money eskiTutar;
        std::optional<Money> birimFiyat;
        Quantity miktar;
        Money yeniTutar;
    };
    // Throws VeriHatasi for a text that is not a number or too long a name,
    // and for a line that is no longer in the cart.
    SatirDuzeltmesi satirDuzenle(qint64 urunSatisNo, SatirAlani alan, const QString &metin);

    // Takes `indirim` off one line: its unit price becomes what its amount
    // less the discount makes for its quantity, and its amount follows from
    // that price as every line's does. Throws as satirDuzenle does.
    SatirDuzeltmesi indirimUygula(qint64 urunSatisNo, Money indirim);

    // Puts the receipt number taken at payment on every line.
    void satisNoVer(qint64 satisNo);
    // Removes every line, and the discount of the whole sale with them
    // (SepetIndirimi).
    void bosalt();
    // True when none of the three held-cart slots holds a cart.
    bool beklemedeSepetYok();

private:
    Baglanti &m_terminal;
    QList<SepetSatiri> m_satirlar;
    QString m_ekleMetni; // the insert of a line, built at the first one
};
