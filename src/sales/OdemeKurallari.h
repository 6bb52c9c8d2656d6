#pragma once

#include "platform/settings/Ayarlar.h"
#include "platform/text/Money.h"
#include "sales/OdemeTuru.h"

#include <QString>
#include <QStringList>

#include <optional>

// The rules of a payment that do not depend on a window: what the receipt
// mode makes a payment command do, the texts of the print question and the
// checks of the split payment. (The receipt's header row is FisBasligi's.)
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

// The discount as the print question shows it: its money text, "0 TL" when none.
QString indirimMetni(const QString &indirim);
// ---- Split payment ------------------------------------------------------------

// The part fields of the split dialog as typed.
struct Parcalar
{
    QString borc;
    QString nakit;
    QString kart;
};

// The parts a split payment was completed with; a part left empty is none.
struct ParcaTutarlari
{
    std::optional<Money> borc;
    std::optional<Money> nakit;
    std::optional<Money> kart;
};
// The amounts of typed parts; a part that is not a number throws VeldHata
// with the conversion message.
ParcaTutarlari tutarlar(const Parcalar &p);

// Label1 of the print question: the payment type, with the customer where
// there is one. `modUc`: the mode value was exactly "3".
QString soruOdemeMetni(OdemeTuru tur, const QString &musteri, const ParcaTutarlari &p, bool modUc);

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
