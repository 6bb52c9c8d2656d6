#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Baglanti;

// One sold line of a stored receipt, as the return window lists it.
struct SatilanSatir
{
    qint64 UrunSatisNo = 0;
    qint64 SatisNo = 0;
    qint64 UrunNo = 0;
    QString UrunAdi;
    Quantity BirimAdedi;
    Money UrunSatisTutari;
    Money BirimSatisFiyati;
    QDate SatisTarihi;
    QString MusteriAdi;
    QString barkod;
    Money BirimAlisFiyati; // the purchase price the sale costed the line at
};

// Takes goods back from a stored receipt: one line, the chosen lines of an
// exchange, or the whole receipt. Each run is one transaction: the stock and
// its movement row, the return rows, the sold lines, the receipt, its payment
// row and the customer's balance change together or not at all.
//
// The money given back is spread as the receipt was paid for: the receipt's
// discount is shared over its lines, each refund is in whole kuruş and the
// last lines returned take what is left, so a receipt's refunds add up to
// what was paid for it; the receipt's stored discount goes down by the
// returned lines' share (so returning every line brings it to exactly 0),
// and the refund comes first off the credit part, then cash, card and
// internet, each part of the refund's sign and none going past zero. The
// customer's balance is lowered only by the credit part, and only for the
// receipt's own customer.
//
// A receipt an exchange made holds the value carried back from the earlier
// receipt in its payment parts, so they may be of both signs (cash paid back,
// card taken). A return, of one line or of the whole receipt, lowers the
// payment row by exactly what it gives back and keeps the rest: the carried
// value stays counted where the drawer and the terminal took it.
//
// A receipt of a day already closed keeps its payment row as the close
// counted it: the return writes a row of the open day instead, with the
// parts it gives back as negative amounts. What a later return splits is
// then what the receipt's rows leave together.
class IadeKaydedici
{
public:
    explicit IadeKaydedici(Baglanti &isBaglantisi);
    virtual ~IadeKaydedici() = default;

    struct Kullanici
    {
        QString adi;
        QString turu;
    };

    struct Sonuc
    {
        qint64 satisNo = 0;
        Money iadeTutari;   // all the receipt gives back for the returned lines
        Money cariPayi;     // what came off the customer's balance
        Money nakit, kart, internet; // what came off the other payment parts
        bool fisSilindi = false;     // nothing was left of the receipt
        QList<SatilanSatir> satirlar; // the returned lines
        QList<Money> satirTutarlari;  // what each returned line gave back
        qint64 sonIadeNo = 0;         // the key of the last return row written
        Money indirimPayi;            // the receipt's discount the returned lines took away
        // The value an exchange carries into the next sale: the refund less
        // the credit part, which the account has already taken back.
        Money degisimDegeri() const { return iadeTutari - cariPayi; }
    };

    enum class Fiyat { Urunden, Satistan }; // where a return row's `fiyat` comes from

    // What a return gives back and the payment parts it leaves from.
    struct Dagilim
    {
        Money iade;
        Money cari, nakit, kart, internet;
        QString satisTipi; // how the receipt was paid: "NAKIT", "KART", "COKLUODEME", …
        qint64 musteriNo = 0; // the receipt's customer, 0 for none
        Money fisToplami;     // the receipt's total as it stands
    };

    // What the window showed when the cashier chose: the receipt's total in
    // its list and the amount the question worked out. A return that would
    // give back another amount is refused (DegistiMesaji) in its own
    // transaction: another till returned or exchanged some of the receipt
    // meanwhile, and the cashier would pay what the screen said.
    struct Gorulen
    {
        std::optional<Money> fisToplami;
        std::optional<Money> iade;
    };
    static inline const QString DegistiMesaji =
        QStringLiteral("Fiş bu arada başka bir kasada değişti; fişi yeniden açıp tekrar deneyin.");

    // The remaining lines of a receipt, in the order they were sold.
    QList<SatilanSatir> satirlar(qint64 satisNo);
    // What returning these lines would give back now (the question's amount).
    Money iadeTutari(qint64 satisNo, const QList<qint64> &urunSatisNolari);
    // The same, with the parts it would leave from: what the return then
    // writes, while nothing else changes the receipt.
    Dagilim dagilim(qint64 satisNo, const QList<qint64> &urunSatisNolari);
    // The sentence that tells the cashier where the money goes ("Geri Ödeme:
    // 12,50 TL Kart."), when it does not all go back the receipt's one way;
    // empty when it does.
    static QString geriOdemeMetni(const Dagilim &dagilim);
    // What a return's question (or, with `degisim`, a whole exchange's) says
    // after asking: what the cashier pays the customer, where from, and what
    // comes off the customer's account. The amount to pay is what leaves the
    // drawer, the card terminal and the internet order; an account's part
    // leaves none of them and is said as taken off the account. An exchange
    // pays nothing out: its value goes to the next sale. Empty when there
    // is nothing to say.
    static QString odemeMetni(const Dagilim &dagilim, bool degisim = false);

    // Returns one line. Throws VeldHata when the line was already returned.
    Sonuc satirIade(qint64 urunSatisNo, const Kullanici &kullanici, const QDateTime &zaman = {},
                    const Gorulen &gorulen = {});
    // Returns the chosen lines of one receipt (an exchange of chosen lines);
    // refuses an empty choice.
    Sonuc satirlariIade(qint64 satisNo, const QList<qint64> &urunSatisNolari, Fiyat fiyat,
                        const Kullanici &kullanici, const QDateTime &zaman = {}, const Gorulen &gorulen = {});
    // Returns every remaining line and removes the receipt with its payment
    // row; a closed day's row stays, and the open day's row takes it back.
    Sonuc fisIade(qint64 satisNo, const Kullanici &kullanici, const QDateTime &zaman = {},
                  const Gorulen &gorulen = {});

protected:
    // Runs before every write of a return; tests throw here to play a
    // failure at that step.
    virtual void yazmadanOnce(const char *adim) { (void)adim; }
    // Runs first in the return's transaction, before anything is read.
    virtual void islemBasinda() {}
    // Runs inside the return's transaction once all its rows are written,
    // just before the commit; what it writes on the same connection is
    // committed with the return or not at all.
    virtual void kaydetmedenOnce(const Sonuc &sonuc, const QDateTime &zaman)
    {
        (void)sonuc;
        (void)zaman;
    }

private:
    struct Hesap;
    // Reads the receipt and works out the return of the chosen lines (all
    // of them when none are given); nothing when the receipt is gone.
    std::optional<Hesap> hesapla(qint64 satisNo, const std::optional<QList<qint64>> &secilen);
    Sonuc iadeEt(qint64 satisNo, std::optional<QList<qint64>> secilen, bool fisiKapat, Fiyat fiyat,
                 const Kullanici &kullanici, const QDateTime &zaman, const Gorulen &gorulen);

    Baglanti &m_b;
};
