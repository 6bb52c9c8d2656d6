#pragma once

#include <QString>

class QWidget;
class VeriModulu;
struct Oturum;

// How the back office opens the core's settings windows: the dashboard's
// tiles, the settings menu's keys and the general settings window's keys,
// one function per key, so that a window that is built later is wired in
// one place. Each is given the store (or the session) its opener holds.
namespace AyarPencereleri {

// Dashboard tile "KULLANICI\r\nGÜVENLİK" (BUTON11): the users window.
// acanTipi: the type of the logged-in user; only "Yönetici" edits rights.
void kullaniciGuvenlikAc(VeriModulu &veri, QWidget *dashboard, const QString &acanTipi = QString());
// Dashboard tile "VELDKAS" (BUTON10): the about box.
void hakkindaAc(VeriModulu &veri, QWidget *dashboard);
// Dashboard tile "AYARLAR" (BUTON8): the settings menu, for the session.
void ayarlarMenusunuAc(const Oturum &oturum, QWidget *dashboard);

// Keys of the settings menu.
void genelAyarlariAc(VeriModulu &veri, QWidget *menu);
void ikinciEkranAyarlariniAc(const Oturum &oturum, QWidget *menu);
void teraziAyarlariniAc(VeriModulu &veri, QWidget *menu);
void yaziciAyarlariniAc(VeriModulu &veri, QWidget *menu);
void topluFiyatDegistirmeAc(VeriModulu &veri, QWidget *menu);

// Keys of the general settings window.
void smsAyarlariniAc(VeriModulu &veri, QWidget *genelAyarlar);
void arkaplanResmiAc(QWidget *genelAyarlar);

} // namespace AyarPencereleri
