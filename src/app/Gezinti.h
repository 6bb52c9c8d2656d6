#pragma once

#include "core/Oturum.h"

#include <QObject>
#include <QPointer>

class TFORMANA;
class TFormUrunSatis;
class TMdiForm;

// The way between the program's main windows: a login opens the sales
// window, the sales window's menu key leads to the dashboard (or out of the
// program), the dashboard's sales tile leads back, and a logout returns to
// the login window. The windows only say what the user asked for; opening
// and closing them happens here, so no window reaches into another.
class Gezinti : public QObject
{
    Q_OBJECT

public:
    explicit Gezinti(TMdiForm &giris, QObject *parent = nullptr);
    ~Gezinti() override;

    TMdiForm &giris() const { return m_giris; }
    // The session of the user logged in last: made at the login and handed
    // to the sales window and the dashboard, which hand it on.
    const Oturum &oturum() const { return m_oturum; }
    // The sales window and the dashboard this object opened; null when closed.
    TFormUrunSatis *satisPenceresi() const;
    TFORMANA *pano() const;

    // A login: the session of the user who has just logged in, then the
    // sales window for it.
    TFormUrunSatis *girisYapildi();
    // Opens the sales window for the session: after a login, and from the
    // dashboard's sales tile.
    TFormUrunSatis *satisEkraniniAc();
    // The sales window's menu key: the administrator gets the menu pop-up;
    // any other user is asked whether to close the program.
    void menuTusu();
    // The pop-up's "MENÜ": the open sale is discarded, the sales window
    // closes and a new dashboard takes the screen.
    void panoyaGec();
    // The dashboard's sales tile: a sales window over the dashboard, whose
    // logout closes the dashboard too.
    void panodanSatisa();
    // A logout from the sales window: no dashboard stays over the login
    // window, and the login's password is emptied.
    void oturumuKapat();

private:
    void satisaDon();
    void programiBitir();
    void ikinciEkraniAc(const QString &dukkanAdi, QWidget *mesajSahibi);
    // Minimises every window of the program but the customer's monitor.
    void masaUstuneIn();

    TMdiForm &m_giris;
    Oturum m_oturum;
    QPointer<TFormUrunSatis> m_satis;
    QPointer<TFORMANA> m_pano;
};
