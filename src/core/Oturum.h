#pragma once

#include <QString>

#include <functional>

class QWidget;
class VeriModulu;

// Who is logged in and on which store. The program's navigation makes one at
// each login and hands it down to the windows it opens, and they to theirs:
// a window that records or shows the user, or reads the store, takes it from
// here instead of looking for the login window among the open windows.
struct Oturum
{
    // The data module: the two connections and the shared views.
    VeriModulu *veriModulu = nullptr;
    QString kullaniciAdi;  // upper-case user name
    QString kullaniciTipi; // "Yönetici" or "Kullanıcı 1" … "Kullanıcı 5"; the rights are read by it

    // The customer's monitor switched on from the settings: the navigation
    // opens it for the sales window open at the time (showing its cart), or
    // alone. Empty: opened alone.
    std::function<void(const QString &dukkanAdi, QWidget *mesajSahibi)> ikinciEkraniAc;

    static inline const QString Yonetici = QStringLiteral("Yönetici");
    bool yonetici() const { return kullaniciTipi == Yonetici; }
};
