#pragma once

#include <QWidget>

class Baglanti;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "SMS AYARLARI": the gateway account, its address, the reminder template
// and the switches of the SMS window. The password is shown as a password
// field. The general settings window is disabled while it is open.
class TFormSMSAYARLARI : public QWidget
{
    Q_OBJECT

public:
    explicit TFormSMSAYARLARI(Baglanti &baglanti, QWidget *genelAyarlar = nullptr);

    QLineEdit *Edit1 = nullptr; // account number
    QLineEdit *Edit2 = nullptr; // user name
    QLineEdit *Edit3 = nullptr; // password
    QLineEdit *Edit4 = nullptr; // sender name
    QLineEdit *sunucuAdresi = nullptr;
    QLabel *sifresizUyari = nullptr; // shown while the address is plain http
    QPlainTextEdit *Memo1 = nullptr;
    QCheckBox *sSlider1 = nullptr;   // "SMS Gönderilsin mi?:"
    QCheckBox *HATAKODU_UYARI = nullptr;
    QPushButton *Button2 = nullptr; // "KAYDET"
    QPushButton *Button1 = nullptr; // "KAPAT"

public slots:
    void Button2Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *olay) override;

private:
    void doldur();
    void uyariGoster();

    Baglanti &m_b;
    bool m_isimBasta = false;
};
