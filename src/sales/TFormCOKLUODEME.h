#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;

// The split payment: the cashier keys the credit, cash and card parts on the
// dialog's own keypad until "KALAN" is zero, picks a customer for a credit
// part, and completes with "TAMAMLA". The parts go into the sales window's
// hidden labels `COKLUODEMEborc`, `COKLUODEMEnakit`, `COKLUODEMEkart`, and
// the window's `CokluOdemeButonClick()` stores or asks; the customer is the
// one in the window's `comboMusteriAdi`. The sales window stays disabled
// until the dialog closes.
class TFormCOKLUODEME : public QWidget
{
    Q_OBJECT

public:
    TFormCOKLUODEME(QWidget *satisPenceresi, int ekranGenisligi);
    ~TFormCOKLUODEME() override;

    QLineEdit *sEdit6() const { return m_tutar; } // "TUTAR"
    QLineEdit *sEdit4() const { return m_kalan; } // "KALAN"

    // "CARİ SEÇ" opens the customer picker over the sales window; the picker
    // belongs to the customer screens, which install it here.
    using CariSecici = std::function<void(QWidget *satisPenceresi, QWidget *dialog)>;
    static CariSecici setCariSecici(CariSecici secici);

public slots:
    void tusaBasildi(const QString &tus); // "0" … "9", ",", "SİL"
    void CariSecClick();
    void TamamlaClick();
    void VazgecClick();

protected:
    void closeEvent(QCloseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void hedefSec(QLineEdit *alan);
    QLineEdit *hedef() const;
    void kalaniHesapla();
    void satisPenceresiniAc();

    QPointer<QWidget> m_satis;
    QLineEdit *m_tutar = nullptr;
    QLineEdit *m_borc = nullptr;
    QLineEdit *m_nakit = nullptr;
    QLineEdit *m_kart = nullptr;
    QLineEdit *m_kalan = nullptr;
    QCheckBox *m_borcHedef = nullptr;  // `indirim`
    QCheckBox *m_nakitHedef = nullptr; // `nakit`
    QCheckBox *m_kartHedef = nullptr;  // `kart`
    bool m_kapandi = false;
};
