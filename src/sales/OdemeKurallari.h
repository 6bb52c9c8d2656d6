#pragma once

#include "platform/settings/Ayarlar.h"
#include "platform/text/Money.h"
#include "sales/OdemeTuru.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Baglanti;

// The rules of a payment that do not depend on a window: what the receipt
// mode makes a payment command do, the receipt's header row, the texts of the
// print question and the checks of the split payment.
namespace OdemeKurallari {

// What a payment command does once its checks have passed.
enum class OdemeAdimi {
    YazdirVeKaydet, // "1": print the receipt without a dialog, then store
    OnizleVeKaydet, // "2": modal preview, then store
    Kaydet,         // "4": store, no receipt
    Sor,            // "3", any other text, missing: the print question
};
OdemeAdimi adim(Ayarlar::FisYazdirmaModu mod);
// Reads the payment type's mode at every call.
OdemeAdimi adim(OdemeTuru tur);

// What the receipt header and the print question are made from.
struct FisBilgisi
{
    OdemeTuru tur = OdemeTuru::Nakit;
    QString kullaniciAdi;
    QString kullaniciTipi;
    QString musteriAdi; // the customer field's text
    QString nakitParca; // split parts as typed; empty = not used
    QString kartParca;
    QString borcParca;
    QString indirim;       // the discount as typed; empty = none
    QString toplamEtiketi; // the total as the total label shows it
};

// The split line: "Ödeme Türü : NAKİT(20,00) +KART(17,60) " and its variants.
QString cokluOdemeSatiri(const QString &nakit, const QString &kart, const QString &borc);
// Alan1 to Alan10 of the receipt header row.
QStringList fisBasligiSatiri(const FisBilgisi &f);
// Appends the header row to Tablo3 (terminal store).
void FisBasligiYaz(Baglanti &terminal, const FisBilgisi &f);
void tablo3Bosalt(Baglanti &terminal);

// The discount as the print question shows it: its money text, "0 TL" when none.
QString indirimMetni(const QString &indirim);
// Label1 of the print question. `modUc`: the mode value was exactly "3".
QString soruOdemeMetni(const FisBilgisi &f, bool modUc);

// Prints or previews the receipt of the open cart: the header row goes into
// Tablo3 for the template and is removed again afterwards, whatever happens.
// `yazdir` does the printing itself (the receipt template over the cart, the
// shop identity and Tablo3).
void SatisFisiYazdir(Baglanti &terminal, const FisBilgisi &f, const std::function<void()> &yazdir);

// ---- Split payment ------------------------------------------------------------

struct Parcalar
{
    QString borc;
    QString nakit;
    QString kart;
};

// An amount field's text read as the split dialog reads it: "." separators
// dropped, "," decimals, empty = 0; nullopt when it is not a number.
std::optional<Money> alanTutari(const QString &metin);
// TUTAR minus the three parts; nullopt when a text is not a number.
std::optional<Money> kalan(const QString &tutar, const Parcalar &p);
// The refusal of "TAMAMLA", empty when the parts are accepted. A part that is
// not a number throws VeldHata with the conversion message.
QString tamamlaKontrolu(const QString &tutar, const Parcalar &p, bool musteriSecili);
// Typing on a physical keyboard into a part field: digits and backspace; ","
// only when the field is not empty and holds none yet.
bool tusKabulEdilir(const QString &alan, QChar karakter);

} // namespace OdemeKurallari
