#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QFrame;
class TFormUrunSatis;
class TiklanirEtiket;

// The sales window's menu pop-up for the administrator: "VAZGEÇ" returns to
// the sale, "MENÜ" leaves the sales window for a new dashboard, "SİSTEMDEN
// ÇIKIŞ" discards the open cart and ends the program. It is window-modal
// over the sales window that opened it, goes with it, and frees itself
// when closed.
class TFormUYARIMENU : public QWidget
{
    Q_OBJECT

public:
    explicit TFormUYARIMENU(TFormUrunSatis *satis);
    ~TFormUYARIMENU() override;

    QFrame *sPanel1 = nullptr;
    QFrame *sPanel2 = nullptr;
    QFrame *sPanel3 = nullptr;
    TiklanirEtiket *Label1 = nullptr;  // "MENÜ"
    TiklanirEtiket *Label2 = nullptr;  // "VAZGEÇ"
    TiklanirEtiket *Label11 = nullptr; // "SİSTEMDEN ÇIKIŞ"

public slots:
    void Label2Click();
    void Label1Click();
    void Label11Click();

private:
    void FormCreate();
    void komut(const std::function<void()> &is);

    QPointer<TFormUrunSatis> m_satis;
};

// The pop-up while it is open.
extern QPointer<TFormUYARIMENU> FormUYARIMENU;

// The sales window's "•MENÜ•" key: the administrator gets the menu pop-up; any
// other user is asked whether to close the program, and Yes ends it.
void satisMenuTusu(TFormUrunSatis *satis);
