#pragma once

#include "sales/SayiTuslari.h"

#include <QList>
#include <QString>

// The fields the amount keypad (TFormTUTARGIR) can be opened for, each with
// the rule its entry follows, whether every change is copied into the field
// at once, and what "TAMAM" does with the text.
enum class TutarGirHedefi {
    Miktardangeldi,     // sales window: the current line's quantity
    Fiyattangeldi,      // sales window: the current line's unit price
    UrunSatisBARKOD,    // sales window: the barcode field
    UrunKayit2BARKOD,   // product record: the barcode field
    UrunKayit2MIKTAR,   // product record: stock in
    UrunKayit2MIKTAR2,  // product record: stock out
    UrunKayit2AFIYAT,   // product record: purchase price
    UrunKayit2SFIYAT1,  // product record: sale price
    UrunKayit2SFIYAT2,  // product record: second sale price
    UrunKayit2LIMIT,    // product record: low-stock limit
};

struct TutarGirKurali
{
    enum class Kapanis {
        Teslim,  // hand the text over, thousands points removed
        Ara,     // the field already holds the text: look it up as if Enter was pressed
        Yok,     // the field already holds the text: nothing further
    };

    TutarGirHedefi hedef;
    QString ad;
    SayiTuslari::Kural kural;
    bool canliKopya;  // every change of the entry is written into the target field
    Kapanis kapanis;
};

namespace TutarGir {

const QList<TutarGirKurali> &kurallar();
const TutarGirKurali &kurali(TutarGirHedefi hedef);
// The text "TAMAM" hands over: thousands points removed; a text with a
// point anywhere else is handed over as it is, for the field to refuse.
QString teslimMetni(const QString &metin);

} // namespace TutarGir
