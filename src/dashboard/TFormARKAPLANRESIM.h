#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QFrame;
class QToolButton;

// The background picture of the back office: a picture file chosen on disk,
// its full path kept in the setting ResimYolu, shown stretched behind the
// dashboard's tiles and the login window's keypad. While one is set the
// dashboard's tiles are centred; without one they keep to the left beside
// the logo. The changes show at once on the open windows.
//
// TFormARKAPLANRESIM is the small window that changes or removes a set
// picture. It is window-modal over the general settings window that opens
// it, frees itself when closed, and on every close lays the dashboard's
// tiles out again.
class TFormARKAPLANRESIM : public QWidget
{
    Q_OBJECT

public:
    // genelAyarlar: the general settings window, kept out of use while this
    // one is open; may be null.
    explicit TFormARKAPLANRESIM(QWidget *genelAyarlar);
    ~TFormARKAPLANRESIM() override;

    QToolButton *sSpeedButton8 = nullptr; // "RESMİ DEĞİŞTİR"
    QToolButton *sSpeedButton1 = nullptr; // "RESMİ KALDIR"
    QToolButton *sSpeedButton2 = nullptr; // "KAPAT"

public slots:
    void sSpeedButton8Click();
    void sSpeedButton1Click();
    void sSpeedButton2Click();

protected:
    void closeEvent(QCloseEvent *olay) override;

private:
    QList<QFrame *> m_paneller;
};


namespace ArkaPlanResmi {

// "ARKAPLAN RESİM" of the general settings window: with no picture set the
// picture dialog opens at once (and the tiles are centred once a picture is
// applied); with one set, the picture window opens.
void arkaPlanResmiKomutu(QWidget *genelAyarlar);

// Asks for a picture file and applies it: stored as ResimYolu and shown on
// the open dashboard and the login window. False when the dialog was
// cancelled or the picture could not be applied (the reason shown); nothing
// changes then.
bool ArkaPlanResmiSec(QWidget *sahip);

// Tests put a chooser in place of the picture dialog; an empty function
// restores the dialog. Returns the one installed before.
using Secici = std::function<QString(QWidget *sahip)>;
Secici setTestSecici(Secici secici);

} // namespace ArkaPlanResmi
