#pragma once

#include <QString>

class Baglanti;

// The SMS gateway account and the switches the SMS window obeys. Everything
// but the password lives in the one settings row of the store (SMS_AYARI,
// NO = 1); the gateway's address is a setting of this till. The password is
// never written to the shared store: it is kept for this user only, in a
// file of the settings folder that only its owner can read.
struct SmsHesabi
{
    QString kullaniciNo;  // API_KUL_NO, sent as kno
    QString kullaniciAdi; // API_KUL_ADI, sent as kulad
    QString sifre;        // sent as sifre
    QString gonderen;     // ORGINATOR, sent as gonderen
    QString sablon;       // SMS_MESAJ_BORC_BILGILENDIRME
    bool isimBasta = false; // SMS_KABUL_ISIM = 1 (read only)
    bool aktif = false;     // AKTIFLIK = 1
    bool okUyarisi = false; // SMS_OK_UYARI = 1
    // The gateway, scheme and host (and a port when not the standard one):
    // "https://sms.ornek.com.tr". Empty until the administrator sets it.
    QString sunucu;
};

namespace SmsAyarlari {

// Reads the row NO = 1 (a store without it reads as an empty account) and
// the password. A password still found in the store is moved into the
// owner-only file and emptied in the store.
SmsHesabi oku(Baglanti &b);

// Writes every value back except SMS_KABUL_ISIM and SMS_HATAKODU_UYARI; the
// row NO = 1 is made when the store lacks it. Throws VeriHatasi when the
// store refuses, VeldHata when the password or the address cannot be kept.
void yaz(Baglanti &b, const SmsHesabi &hesap);

// Whether requests to the address travel unencrypted ("http://...").
bool sifresiz(const QString &sunucu);
// The address checked: "https://" or "http://" and a host, nothing after
// the host but a port. Empty when it passes, else the message.
QString sunucuDenetle(const QString &sunucu);

// Where the password is kept.
QString sifreDosyasi();

} // namespace SmsAyarlari
