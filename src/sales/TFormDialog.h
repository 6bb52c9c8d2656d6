#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The print question after a payment whose receipt mode asks: it shows the
// payment type, the total and the discount, takes an optional sale note and
// ends the payment: "EVET" prints the receipt and stores the sale, "HAYIR"
// stores it without a receipt, "KAPAT" stores nothing.
//
// It talks to the sales window as the window's dialogs do: through the
// window's hidden controls and commands, by name — the note goes into its
// `Edit4`, the receipt is printed by its `SatisFisiYazdir(bool onizleme)`,
// the sale stored by its `SatisTamamClick()`; both return whether they
// succeeded. The sales window stays disabled while the question is open.
class TFormDialog : public QWidget
{
    Q_OBJECT

public:
    // ekranGenisligi: the screen's width, which the window scales by.
    TFormDialog(QWidget *satisPenceresi, int ekranGenisligi);
    ~TFormDialog() override;

    QLabel *Label1() const { return m_label1; }
    QLabel *Label3() const { return m_label3; }
    QLabel *Label4() const { return m_label4; }

public slots:
    void BitBtn3Click();  // "EVET"
    void BitBtn1Click();  // "HAYIR"
    void BitBtn2Click();  // "KAPAT"
    void BitBtn18Click(); // the on-screen keyboard for the note

protected:
    void closeEvent(QCloseEvent *olay) override;

private:
    void FormCreate(int ekranGenisligi);
    void satisPenceresiniAc();
    void satisPenceresiniKilitle();
    void notuYaz();
    bool cagir(const char *komut, bool onizleme = false, bool argumanli = false);

    QPointer<QWidget> m_satis;
    QLabel *m_label1 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label4 = nullptr;
    QLineEdit *m_not = nullptr;
    bool m_kapandi = false;
};
