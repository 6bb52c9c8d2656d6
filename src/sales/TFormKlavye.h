#pragma once

#include "sales/KlavyeKurallari.h"

#include <QList>
#include <QSize>
#include <QWidget>

#include <functional>

class Baglanti;
class QLineEdit;
class QPushButton;

// The on-screen Turkish Q keyboard along the bottom of the screen. It serves
// one field of the window that opened it: every change of its typing line
// reaches the field at once, by the field's rule. The opening window is
// blocked while the keyboard is open; the keyboard frees itself when closed.
class TFormKlavye : public QWidget
{
    Q_OBJECT

public:
    // ekran: the screen's size; empty means the screen the owner is on.
    explicit TFormKlavye(QWidget *sahip, QSize ekran = {});

    // Ties the keyboard to a field of the table (KlavyeKurallari::hedefler):
    // `yaz` receives the field's text at each change, `enter` runs at close
    // for the fields whose close presses Enter. Look-ups read `baglanti`.
    // False for a name the table does not have.
    bool hedefle(const QString &bayrak, std::function<void(const QString &)> yaz, std::function<void()> enter = {},
                 Baglanti *baglanti = nullptr);

    // Opens the keyboard for the field: shown, tied, along the bottom of the screen.
    static TFormKlavye *ac(QWidget *sahip, const QString &bayrak, std::function<void(const QString &)> yaz,
                           std::function<void()> enter = {}, Baglanti *baglanti = nullptr);

    QLineEdit *sEdit1() const { return m_sEdit1; }
    bool buyukHarf() const { return m_buyuk; }

public slots:
    void karakterTusu(QPushButton *tus); // the 48 character keys
    void sBitBtn44Click();               // "BOŞLUK"
    void sBitBtn45Click();               // "SİL"
    void sBitBtn46Click();               // "KAPAT"
    void sBitBtn52Click();               // the case key

signals:
    void kapandi();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The keyboard is designed for a screen 1000 pixels wide.
    static constexpr int TasarimGenislik = 1000;

    void sEdit1Change(const QString &metin);

    QSize m_ekran;
    QLineEdit *m_sEdit1 = nullptr;
    QPushButton *m_harfTusu = nullptr;
    QList<QPushButton *> m_harfler;   // the 32 letter keys in key order
    QList<QPushButton *> m_rakamDisi; // keys that digits-only mode disables
    bool m_buyuk = true;
    const KlavyeKurallari::Hedef *m_hedef = nullptr;
    std::function<void(const QString &)> m_yaz;
    std::function<void()> m_enter;
    Baglanti *m_baglanti = nullptr;
};
