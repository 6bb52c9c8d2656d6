#pragma once

#include "sales/OdemeKurallari.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;

struct SatisOdemesi;

// The split payment: the cashier keys the credit, cash and card parts on the
// dialog's own keypad until "KALAN" is zero, picks a customer for a credit
// part, and completes with "TAMAMLA". Accepted parts go to the owner
// (`tamamlandi`), which stores the sale or asks the print question and
// closes the dialog when the payment went on; a payment that did not leaves
// it open. The customer is the one of the sale's payment. The dialog blocks
// the sales window (window-modal) while it is open.
class TFormCOKLUODEME : public QWidget
{
    Q_OBJECT

public:
    // odeme: the payment of the sale in progress, read when "TAMAMLA" is pressed.
    TFormCOKLUODEME(QWidget *satisPenceresi, int ekranGenisligi, const SatisOdemesi &odeme);
    ~TFormCOKLUODEME() override;

    // Shows the amount to pay in "TUTAR" and as the first "KALAN".
    void tutarGoster(const QString &tutar, const QString &kalan);

    QLineEdit *sEdit6() const { return m_tutar; } // "TUTAR"
    QLineEdit *sEdit4() const { return m_kalan; } // "KALAN"

    // "CARİ SEÇ" opens the customer picker over the sales window; the picker
    // belongs to the customer screens, which install it here.
    using CariSecici = std::function<void(QWidget *satisPenceresi, QWidget *dialog)>;
    static CariSecici setCariSecici(CariSecici secici);

signals:
    // The parts were accepted.
    void tamamlandi(const OdemeKurallari::ParcaTutarlari &parcalar);

public slots:
    void tusaBasildi(const QString &tus); // "0" … "9", ",", "SİL"
    void CariSecClick();
    void TamamlaClick();
    void VazgecClick();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void hedefSec(QLineEdit *alan);
    QLineEdit *hedef() const;
    void kalaniHesapla();

    QPointer<QWidget> m_satis;
    const SatisOdemesi &m_odeme;
    QLineEdit *m_tutar = nullptr;
    QLineEdit *m_borc = nullptr;
    QLineEdit *m_nakit = nullptr;
    QLineEdit *m_kart = nullptr;
    QLineEdit *m_kalan = nullptr;
    QCheckBox *m_borcHedef = nullptr;  // `indirim`
    QCheckBox *m_nakitHedef = nullptr; // `nakit`
    QCheckBox *m_kartHedef = nullptr;  // `kart`
};
