#pragma once

#include <QString>

// The security answer of an account is kept as a salted, stretched hash, so
// that reading the store does not give the answer that proves the account.
// Stores written before keep the answer as typed; such an answer is compared
// as it is and replaced by its hash at the account's next save.
namespace GuvenlikCevabi {

// "pbkdf2-sha256$<rounds>$<salt>$<hash>" of the answer as typed (nothing
// trimmed, letter case kept), with a fresh random salt.
QString ozet(const QString &cevap);

// True when the typed answer is the one the stored text was made from. An
// empty stored text matches only an empty answer.
bool dogrula(const QString &saklanan, const QString &cevap);

bool ozetMi(const QString &saklanan);

} // namespace GuvenlikCevabi
