#pragma once

#include <QString>

class QWidget;
class VeriModulu;

// How the back office opens the core's settings windows. The dashboard's
// tiles call the first three; the settings menu and the general settings
// window call the others, one function per key, so that a window that is
// built later is wired in one place.
namespace AyarPencereleri {

// Dashboard tile "KULLANICI\r\nGÜVENLİK" (BUTON11): the users window.
void kullaniciGuvenlikAc(QWidget *dashboard);
// Dashboard tile "VELDKAS" (BUTON10): the about box.
void hakkindaAc(QWidget *dashboard);
// Dashboard tile "AYARLAR" (BUTON8): the settings menu.
void ayarlarMenusunuAc(QWidget *dashboard);

// The same with the data module given (tests, and callers that hold it).
// acanTipi: the type of the logged-in user; only "Yönetici" edits rights.
void kullaniciGuvenlikAc(VeriModulu &veri, QWidget *dashboard, const QString &acanTipi = QString());
void ayarlarMenusunuAc(VeriModulu &veri, QWidget *dashboard);

// Keys of the settings menu.
void genelAyarlariAc(VeriModulu &veri, QWidget *menu);
void ikinciEkranAyarlariniAc(QWidget *menu);
void teraziAyarlariniAc(VeriModulu &veri, QWidget *menu);
void yaziciAyarlariniAc(QWidget *menu);
void topluFiyatDegistirmeAc(VeriModulu &veri, QWidget *menu);

// Keys of the general settings window.
void smsAyarlariniAc(QWidget *genelAyarlar);
void arkaplanResmiAc(QWidget *genelAyarlar);

} // namespace AyarPencereleri
