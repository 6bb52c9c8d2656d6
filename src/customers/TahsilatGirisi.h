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

// The amount field's text after an edit other than a typed key (a paste, a
// drop, the on-screen keyboard) that changed `onceki` into `yeni`, the
// cursor at `imlec`: the placeholder "0" an emptied field holds is replaced,
// as a typed digit replaces it ("2,75" pasted is 2,75, not "02,75"). Any
// other edit is kept as it is.
QString yerTutucusuz(const QString &onceki, const QString &yeni, int imlec);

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
