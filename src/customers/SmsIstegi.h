#pragma once

#include "customers/SmsAyarlari.h"
#include "platform/text/Money.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The gateway's requests: an XML body, POSTed as "application/xml" to one
// of two paths of the gateway. Values are written as XML text, so a name or
// message with "<" or "&" arrives as that text and can never add elements
// (recipients) of its own. No declaration, no byte-order mark, UTF-8.
namespace SmsIstegi {

// One or more number-and-message pairs.
inline constexpr const char *TekYolu = "/panel/smsgonderNNpost.php";
// One message to a comma-separated list of numbers.
inline constexpr const char *TopluYolu = "/panel/smsgonder1Npost.php";

// One message to one number.
QByteArray tekGovde(const SmsHesabi &h, const QString &telefon, const QString &mesaj);
// The debt reminder to one customer: kisiyeOzelMesaj() as the message.
QByteArray kisiyeOzelGovde(const SmsHesabi &h, const QString &telefon, const QString &ad, const Money &borc);
// One message to every number, joined by "," without blanks.
QByteArray topluGovde(const SmsHesabi &h, const QString &mesaj, const QStringList &numaralar);

// " Sayın " + name + ", " + template + " " + balance text + " ".
QString kisiyeOzelMesaj(const QString &ad, const QString &sablon, const Money &borc);

// The message of the single send: ("Sayın " + name + ", " when the name is
// wanted) + template + (" " when `bosluk`) + (balance text when wanted).
QString tekMesaj(const QString &ad, const QString &sablon, const QString &borc, bool isim, bool bakiye, bool bosluk);

// A number the gateway can deliver to: 11 digits beginning with "05".
bool telefonGecerli(const QString &telefon);

// What a reply says. The gateway answers every request it understood with
// a success status; a body beginning with an error word (HATA, ERROR, ERR,
// FAIL) or a negative code is a refusal despite that status.
struct Cevap
{
    bool basarili = false;
    QString aciklama; // for the user: the status, or the gateway's error text
};
Cevap cevapCoz(int durumKodu, const QString &durumMetni, const QByteArray &govde);

} // namespace SmsIstegi
