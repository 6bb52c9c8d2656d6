#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's message boxes: caption "VELDKAS", the icon asked for, and an
// answer for questions. Every window goes through these functions, so tests
// can put a recorder in place of the modal box (see setHandler).
namespace Mesaj {

enum class Simge { Yok, Bilgi, Uyari, Hata, Soru };
// EvetHayirVarsayilanHayir: Yes and No with No taking Enter, and
// EvetHayirIptalVarsayilanIptal: Yes, No and Cancel with Cancel taking
// Enter, for a question whose Yes cannot be taken back (see dosyaSorusu).
enum class Dugmeler { Tamam, TamamIptal, EvetHayir, EvetHayirIptal, EvetHayirVarsayilanHayir, EvetHayirIptalVarsayilanIptal };
enum class Cevap { Tamam, Iptal, Evet, Hayir };

struct Istek
{
    QString metin;
    QString baslik;
    Simge simge = Simge::Yok;
    Dugmeler dugmeler = Dugmeler::Tamam;
};

// Shows the box (or hands it to the installed handler) and returns the answer.
Cevap goster(const Istek &istek, QWidget *parent = nullptr);

// Plain box with an OK button.
void bilgi(const QString &metin, QWidget *parent = nullptr);
void uyari(const QString &metin, QWidget *parent = nullptr);
void hata(const QString &metin, QWidget *parent = nullptr);
// Question with Yes and No; true for Yes.
bool soru(const QString &metin, QWidget *parent = nullptr);

// A question whose Yes writes over or removes one of the shop's files (a
// template, a picture, a backup, an export). Every such question is asked
// here, one way: a warning whose Enter and Escape keep the file, so a key
// pressed out of habit never costs the shop a file. With `iptalli` the box
// also has "İptal", which then takes Enter: for a question whose No throws
// something away too (changes not yet saved).
Cevap dosyaSorusu(const QString &metin, QWidget *parent = nullptr, bool iptalli = false);

// The standard box for an error that a command did not handle: the error's
// text with a full stop appended when its last character sorts after ".".
// A text that ends with its technical line (teknikBilgiIle) is shown as it
// is: that line is the engine's or the server's own text, and a stop after
// its "?" reads as a typing error ("…connections?.").
void hataGoster(const QString &hataMetni, QWidget *parent = nullptr);
QString hataMetni(const QString &hataMetni);

// A message for the user with the engine's own text below it, under
// "Teknik bilgi:", for whoever gives support.
QString teknikBilgiIle(const QString &metin, const QString &teknik);

using Handler = std::function<Cevap(const Istek &)>;
// Replaces the modal box; an empty handler restores it. Returns the previous one.
Handler setHandler(Handler handler);

// How the window library shows a box (a modal QMessageBox over `parent`); it
// puts its own in place when it is loaded. Without one, and without a
// handler, the text is logged and the answer is Iptal.
using Gosterici = std::function<Cevap(const Istek &, QWidget *parent)>;
Gosterici setGosterici(Gosterici gosterici);

} // namespace Mesaj
