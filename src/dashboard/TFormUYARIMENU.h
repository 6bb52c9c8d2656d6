#pragma once

#include <QSize>
#include <QWidget>

class QFrame;
class TiklanirEtiket;

// The sales window's menu pop-up for the administrator: "VAZGEÇ" returns to
// the sale, "MENÜ" leaves the sales window for a new dashboard, "SİSTEMDEN
// ÇIKIŞ" discards the open cart and ends the program. It only tells which
// was pressed (secildi) and closes; its owner acts on the choice. It is
// window-modal over the window that opened it, goes with it, and frees
// itself when closed.
class TFormUYARIMENU : public QWidget
{
    Q_OBJECT

public:
    enum class Secim { Vazgec, Menu, Cikis };
    Q_ENUM(Secim)

    // `ekran`: the size of the screen the opener lays itself out for.
    TFormUYARIMENU(QWidget *sahip, QSize ekran);
    ~TFormUYARIMENU() override;

    // Shows the pop-up in the middle of the screen, its corners rounded.
    void goster();

    QFrame *sPanel1 = nullptr;
    QFrame *sPanel2 = nullptr;
    QFrame *sPanel3 = nullptr;
    TiklanirEtiket *Label1 = nullptr;  // "MENÜ"
    TiklanirEtiket *Label2 = nullptr;  // "VAZGEÇ"
    TiklanirEtiket *Label11 = nullptr; // "SİSTEMDEN ÇIKIŞ"

signals:
    // Sent once the pop-up has closed.
    void secildi(TFormUYARIMENU::Secim secim);

public slots:
    void Label2Click();
    void Label1Click();
    void Label11Click();

private:
    // The pop-up is designed for a screen 927 pixels wide.
    static constexpr int TasarimGenislik = 927;

    void FormCreate();
    void sec(Secim secim);

    QSize m_ekran;
};
