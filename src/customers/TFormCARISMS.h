#pragma once

#include "customers/CariListesi.h"
#include "customers/SmsAlicilari.h"
#include "customers/SmsAyarlari.h"
#include "customers/SmsIstemcisi.h"

#include <QWidget>

#include <functional>

class Baglanti;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "CARİ SMS": text messages to customers through the SMS gateway. Three
// tabs: one message to the FİNANS window's customer, a personal debt
// reminder to every customer of a recipient list (one request each), and
// one message to every number of another list (one request). Requests run
// without blocking the window, behind a progress dialog that can cancel
// them; the end message counts what was sent, failed and skipped. The
// recipient lists live as long as the window. The opener is disabled while
// it is open.
class TFormCARISMS : public QWidget
{
    Q_OBJECT

public:
    TFormCARISMS(QWidget *finans, Baglanti &baglanti, int ekranGenisligi = 0);
    ~TFormCARISMS() override;

    // The FİNANS window's customer: name, phone and the balance as shown.
    void cariYaz(const QString &ad, const QString &telefon, const QString &borc);

    SmsIstemcisi &istemci() { return m_istemci; }
    SmsAlicilari &topluAlicilar() { return m_toplu; }
    SmsAlicilari &ozelAlicilar() { return m_ozel; }
    bool gonderiyor() const;

    QTabWidget *sPageControl1 = nullptr;
    // "SEÇİLİ CARİ SMS"
    QLabel *cariadi = nullptr;
    QLabel *caritel = nullptr;
    QLabel *cariborc = nullptr;
    QCheckBox *sCheckBox1 = nullptr;
    QCheckBox *sCheckBox2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button1 = nullptr;
    // "TOPLU KİŞİYE ÖZEL SMS"
    QTableWidget *DBGrid4 = nullptr;
    QTableWidget *DBGrid3 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *sBitBtn4 = nullptr;
    QPushButton *sBitBtn3 = nullptr;
    QPushButton *Button11 = nullptr;
    QPushButton *Button12 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QLineEdit *sEdit2 = nullptr;
    QPushButton *Button13 = nullptr;
    QPushButton *Button10 = nullptr;
    QPushButton *Button9 = nullptr;
    // "TOPLU SMS"
    QTableWidget *DBGrid1 = nullptr;
    QTableWidget *DBGrid2 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QPushButton *sBitBtn2 = nullptr;
    QPushButton *sBitBtn1 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button3 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QLineEdit *Edit7 = nullptr; // the numbers of the last bulk send
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QProgressDialog *ilerleme = nullptr;

signals:
    // A send has ended, however it ended (after its end message).
    void gonderimBitti();

public slots:
    void sCheckBox1Click();
    void sCheckBox2Click();
    void Button2Click();  // single send
    void Button10Click(); // personal reminders
    void Button4Click();  // bulk send
    void Button11Click(); // all customers to the reminder list
    void Button12Click(); // empty the reminder list (as shown)
    void Button13Click(); // customers within the balance range
    void Button7Click();  // all customers to the bulk list
    void Button8Click();  // all but the blacklisted to the bulk list
    void Button6Click();  // blacklisted out of the bulk list (as shown)
    void Button3Click();  // empty the bulk list (as shown)
    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void DBGrid3DblClick();
    void DBGrid4DblClick();
    void Edit5Change();
    void Edit6Change();
    void Edit1Change();
    void Edit2Change();
    void sBitBtn1Click();
    void sBitBtn2Click();
    void sBitBtn3Click();
    void sBitBtn4Click();

protected:
    void showEvent(QShowEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;

private:
    enum class Tur { Tek, Ozel, Toplu };
    void kontrolleriKur();
    void memoOlustur(bool bosluk);
    void musterileriGoster(QTableWidget *grid, QList<CariSatiri> &liste, const QString &arama);
    void alicilariGoster(QTableWidget *grid, const SmsAlicilari &alicilar, const QString &arama);
    void topluGoster();
    void ozelGoster();
    // The account when sending may start; else the reason is shown once.
    std::optional<SmsHesabi> gonderimHesabi();
    void baslat(Tur tur, const SmsHesabi &hesap, const QList<SmsIsi> &isler, const char *yol);
    void gonderimSonu();

    Baglanti &m_b;
    QList<CariSatiri> m_musteriler1; // DBGrid1 as shown
    QList<CariSatiri> m_musteriler4; // DBGrid4 as shown
    SmsAlicilari m_toplu; // DBGrid2
    SmsAlicilari m_ozel;  // DBGrid3
    SmsIstemcisi m_istemci;
    SmsGonderimi m_gonderim;
    Tur m_tur = Tur::Tek;
    SmsHesabi m_hesap;
    int m_atlananNumara = 0; // invalid numbers left out of a bulk send
};

// Opens the SMS window over the FİNANS window with its selected customer.
TFormCARISMS *cariSmsAc(QWidget *finans, Baglanti &baglanti, const QString &ad, const QString &telefon,
                        const QString &borc);
