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

    // Removes one line, and the discount kept beside it; gives it as it
    // was, or nullopt when it is no longer there.
    std::optional<SepetSatiri> satirSil(qint64 urunSatisNo);

    // A quantity text read as the cart's quantity column reads it, to a
    // ten-thousandth; throws VeriHatasi naming the text when it is not a number.
    static std::optional<Quantity> miktarOku(const QString &metin);

    // What a line of `miktar` at `birimFiyat` comes to: whole kuruş, half a
    // kuruş away from zero, as the customer pays it. A weighed 0,125 kg at
    // 3,33 is 0,42, so the receipt's lines add up to its total, its payment
    // and what its refunds give back. No price counts as 0.
    static Money satirTutari(const std::optional<Money> &birimFiyat, Quantity miktar);
    // The amount of a line copied back into the cart (a held cart, a past
    // receipt): satirTutari of its price and quantity, but for a line whose
    // kept amount made its price (indirimUygula), which keeps that amount.
    // Any other kept amount (a hand-edited one, a fraction of a kuruş from an
    // earlier version) is put right by the price.
    static Money kayitliTutar(const std::optional<Money> &tutar, const std::optional<Money> &birimFiyat,
                              Quantity miktar);

    // Appends the line to the cart; gives its UrunSatisNo.
    qint64 ekle(const SepetSatiri &satir);

    // A cell of a line typed over in the grid or keyed on the keypad: the
    // name, the quantity or the unit price. A new price makes the line total
    // satirTutari of the two again, and ends a discount given to the line; a
    // new name, or the quantity the line has already, leaves it as it is. A
    // new quantity makes an undiscounted line satirTutari again; a line with
    // its own discount (indirimUygula) takes the share of the amount it had
    // then that the new quantity is of the quantity it had then, rounded
    // once as satirTutari rounds, and its price follows that amount: 500 at
    // 0,10 less 7,77 is 42,23, and 1000 of it 84,46; 0 of it (typed in the
    // grid) is 0,00, and 500 after that 42,23 again.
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

    // Takes `indirim` (whole kuruş) off one line: its amount becomes its
    // amount less the discount, exactly, and its unit price that amount over
    // its quantity to a ten-thousandth. 500 at 0,10 less 7,77 is 42,23 at
    // 0,0845, although 500 × 0,0845 is 42,25: the amount is what the
    // customer was shown and pays, as a weighed line's is, and the receipt,
    // the stored sale and its payment take it. The amount and quantity are
    // kept beside the line for a later quantity (satirDuzenle). Throws as
    // satirDuzenle does.
    SatirDuzeltmesi indirimUygula(qint64 urunSatisNo, Money indirim);

    // Puts the receipt number taken at payment on every line.
    void satisNoVer(qint64 satisNo);
    // Removes every line, and the discount of the whole sale with them
    // (SepetIndirimi).
    void bosalt();
    // Removes every line of the cart on `terminal` with what their own
    // discounts keep beside them, but not the discount of the whole sale:
    // for a caller that empties the cart in its own transaction.
    static void satirlariSil(Baglanti &terminal);
    // Every line's own discount has ended (each line's amount was made anew
    // from a price): what was kept for a later quantity goes. Called in the
    // transaction that makes the amounts anew.
    static void satirIndirimleriniBitir(Baglanti &terminal);
    // True when none of the three held-cart slots holds a cart.
    bool beklemedeSepetYok();

private:
    Baglanti &m_terminal;
    QList<SepetSatiri> m_satirlar;
    QString m_ekleMetni; // the insert of a line, built at the first one
};
