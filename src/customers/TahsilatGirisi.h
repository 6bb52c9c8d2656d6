#pragma once

#include "platform/text/Money.h"

#include <QChar>
#include <QString>

// The entry rules of the collection and payment windows, apart from the
// widgets: which keys an amount field takes and the checks before storing.
namespace TahsilatGirisi {

// Whether a typed character may go into an amount field holding `metin`:
// digits always, one "," and never as the first character. Backspace and
// other editing keys are not characters and are not asked about.
bool tusKabul(const QString &metin, QChar tus);

enum class Odak { Yok, Tutar, Tur, Indirim };

struct Sonuc
{
    QString mesaj; // empty when the entry passes
    Odak odak = Odak::Yok;
    Money tutar;
    Money indirim;
};

// The checks of "Kaydet", in their order: amount empty, no kind, amount not
// above zero; then a discount that is not a number. Every text is converted
// before anything is stored.
Sonuc denetle(bool tahsilat, const QString &tutarMetni, const QString &tur, const QString &indirimMetni);

} // namespace TahsilatGirisi
