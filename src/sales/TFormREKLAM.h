#pragma once

#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "IKINCI EKRAN REKLAM - GÖSTERGE AYARI": the customer monitor's switch and
// picture interval, and the pole display's serial settings. Every change is
// stored at once; the settings menu that opened it is blocked while it is open.
class TFormREKLAM : public QWidget
{
    Q_OBJECT

public:
    // The customer monitor as the switch opens it: with the shop name, and a
    // window for its messages. The session's opener (which shows a sales
    // window's cart on it); empty: the monitor opens alone.
    using MonitorAcici = std::function<void(const QString &dukkanAdi, QWidget *mesajSahibi)>;

    // dukkanAdi: the shop name the customer monitor shows when the switch opens it.
    TFormREKLAM(QWidget *menu, const QString &dukkanAdi, MonitorAcici monitorAc = {});

public slots:
    void sSlider1Click(bool acik);  // the customer monitor on or off
    void sBitBtn1Click();           // "KAYDET": seconds between pictures
    void sBitBtn2Click();           // "AKTİF/KAYDET": the pole display
    void sBitBtn3Click();           // "PASİF"
    void sSpeedButton8Click();      // "KLAVYE": the outside keyboard program

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_dukkanAdi;
    MonitorAcici m_monitorAc;
    QPushButton *m_sSlider1 = nullptr;
    QLineEdit *m_sEdit2 = nullptr;
    QLabel *m_label4 = nullptr;
    QRadioButton *m_tekSatir = nullptr, *m_ciftSatir = nullptr;
    QComboBox *m_port = nullptr, *m_baud = nullptr, *m_dataBits = nullptr, *m_stopBits = nullptr,
              *m_parity = nullptr, *m_flow = nullptr;
};
