#pragma once

#include <QString>

class QObject;
class QValidator;

// What the number keypads let into their entry fields, the same for their
// touch keys and for a physical keyboard: digits, and for amounts one
// decimal comma after at least one digit. A barcode takes digits only.
namespace SayiTuslari {

enum class Kural { Ondalik, Rakam };

// True when the whole text is one the field may hold.
bool gecerli(const QString &metin, Kural kural);
// The text after a touch key ("0" … "9", "00", ","): the key's characters
// appended, or the text unchanged when they would break the rule.
QString tusaBas(const QString &metin, const QString &tus, Kural kural);
// "SİL": the text without its last character.
QString sil(const QString &metin);
// The keyboard's filter for the entry field, by the same rule.
QValidator *dogrulayici(Kural kural, QObject *parent);

} // namespace SayiTuslari
