#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Baglanti;

// What the on-screen keyboard types and where: its letter captions in both
// cases, the fields it serves with the rule each field follows while typing
// and what happens when the keyboard closes, and the live look-ups.
namespace KlavyeKurallari {

// The 32 letter keys in key order, upper case ("Q" … "Ü", "A" … "İ", "Z" … "Ç").
const QStringList &buyukHarfler();
// The same keys in lower case: "I" becomes dotless "ı" and "İ" becomes "i".
const QStringList &kucukHarfler();
QString kucult(const QString &harf);
QString buyult(const QString &harf);

// How a keystroke reaches the target field.
enum class CanliKural {
    Duz,          // the field's text is the typed line
    Telefon,      // "05" + the line, padded with "_" to 11 characters
    UrunArama,    // the first product name holding the line
    MusteriArama, // the first customer name holding the line
};

// What the keyboard does with the target once it closes, after the target's
// window is usable again.
enum class Kapanis {
    Yok,
    Ortala, // the window is centred on the screen again
    Enter,  // the field's Enter handler runs, as if Enter had been pressed
};

struct Hedef
{
    QString bayrak;  // the target's name, as the opener asks for it
    QString pencere; // the window that opens the keyboard
    QString alan;    // the field the keyboard writes
    CanliKural kural = CanliKural::Duz;
    Kapanis kapanis = Kapanis::Yok;
    bool sadeceRakam = false; // only digits, "SİL", "KAPAT" and the case key work
};

// The target of the keyboard opened in place of the outside keyboard
// program: the field that had the focus in the opening window.
inline const QString OdaktakiAlan = QStringLiteral("ODAKTAKI_ALAN");

// Every field the keyboard serves.
const QList<Hedef> &hedefler();
// Nullptr for a name the table does not have.
const Hedef *hedef(const QString &bayrak);

// The telephone field's text for the typed digits; empty for an empty line
// (the field is then left as it was).
QString telefonMetni(const QString &yazilan);

// The first name, in name order, that holds the typed text (Turkish letters
// matched without regard to case); the typed text itself when none does.
// The text is a value of the query, "%" and "_" included. Throws VeriHatasi.
QString urunAdiBul(Baglanti &baglanti, const QString &yazilan);
QString musteriAdiBul(Baglanti &baglanti, const QString &yazilan);

// The field's text for a line typed under a rule; the look-ups read the store.
QString canliMetin(CanliKural kural, const QString &yazilan, Baglanti *baglanti);

} // namespace KlavyeKurallari
