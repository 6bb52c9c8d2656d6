#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
struct SatisOdemesi;

// The print question after a payment whose receipt mode asks: it shows the
// payment type, the total and the discount, takes an optional sale note and
// hands the cashier's answer to its owner (`cevaplandi`): "EVET" print the
// receipt and store the sale, "HAYIR" store it without a receipt, "KAPAT"
// store nothing. The owner acts on the answer and closes the question when
// the sale is done; until then the question stays open and blocks the sales
// window (window-modal).
class TFormDialog : public QWidget
{
    Q_OBJECT

public:
    enum class Cevap { Evet, Hayir, Kapat };

    // ekranGenisligi: the screen's width, which the window scales by.
    TFormDialog(QWidget *satisPenceresi, int ekranGenisligi);
    ~TFormDialog() override;

    // Shows the payment: its type with the customer (or the split parts),
    // the total and the discount texts. `modUc`: the receipt mode was
    // exactly "3". Throws VeldHata when a split part is not a number.
    void sor(const SatisOdemesi &odeme, const QString &toplam, const QString &indirim, bool modUc);

    QLabel *Label1() const { return m_label1; }
    QLabel *Label3() const { return m_label3; }
    QLabel *Label4() const { return m_label4; }

signals:
    // The cashier's answer with the note as typed.
    void cevaplandi(TFormDialog::Cevap cevap, const QString &satisNotu);

public slots:
    void BitBtn3Click();  // "EVET"
    void BitBtn1Click();  // "HAYIR"
    void BitBtn2Click();  // "KAPAT"
    void BitBtn18Click(); // the on-screen keyboard for the note

private:
    void FormCreate(int ekranGenisligi);

    QLabel *m_label1 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label4 = nullptr;
    QLineEdit *m_not = nullptr;
};
