#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Starting things outside the till: web links from the store and the
// programs named in the settings (the on-screen keyboard, the remote-support
// program). A link opens only when it is an http or https address, and a
// program starts only from an absolute path, without a shell, so that text
// in the store or the settings can never run a command of its choosing.
namespace DisProgramlar {

// Settings values that name the programs (absolute paths).
inline const QString KlavyeAyari = QStringLiteral("KlavyeProgrami");
inline const QString UzakBaglantiAyari = QStringLiteral("UzakBaglantiProgrami");

enum class Sonuc {
    Acildi,         // handed to the desktop or started
    Bos,            // nothing to open
    GecersizAdres,  // not an http/https address
    GoreliYol,      // a program path that is not absolute
    ProgramYok,     // no executable file at that path
    Basarisiz,      // the desktop or the system refused
};

// The text a window shows for an outcome; empty for Acildi. `ne` names the
// thing ("Klavye programı", "Uzaktan bağlantı programı", "Bağlantı").
QString mesaj(Sonuc sonuc, const QString &ne);

// The address when the text is an http or https URL with a host; an invalid
// QUrl otherwise. Blanks around the text are ignored.
QUrl webAdresi(const QString &metin);

Sonuc baglantiAc(const QString &metin);
Sonuc programBaslat(const QString &yol, const QStringList &argumanlar = {});

// The on-screen keyboard and the remote-support program of the settings.
Sonuc klavyeBaslat();
Sonuc uzakBaglantiBaslat();

// Tests put recorders in place of the desktop's URL handler and of the
// process start. Each returns the previous one; an empty function restores
// the real one.
using UrlAcici = std::function<bool(const QUrl &)>;
using ProgramBaslatici = std::function<bool(const QString &program, const QStringList &argumanlar)>;
UrlAcici setUrlAcici(UrlAcici acici);
ProgramBaslatici setProgramBaslatici(ProgramBaslatici baslatici);

} // namespace DisProgramlar
