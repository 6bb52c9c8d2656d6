#pragma once

#include <QSize>
#include <QWidget>

class QComboBox;
class QRadioButton;

// The settings of the exchange slip and the return slip: print at once or
// preview first, the shop's template file, and the report designer for each.
class TFormIADEDEGISIM : public QWidget
{
    Q_OBJECT

public:
    explicit TFormIADEDEGISIM(QWidget *cagiran, QSize ekran = {});

    // The ".fr3" files of the working directory, in name order.
    static QStringList sablonDosyalari();

public slots:
    void sBitBtn7Click();     // "Kaydet": the exchange slip
    void sBitBtn1Click();     // "Kaydet": the return slip
    void sSpeedButton1Click(); // the designer on the exchange slip
    void sSpeedButton2Click(); // the designer on the return slip
    void sSpeedButton6Click(); // "KAPAT"

private:
    void degisimAyariniKaydet();
    void iadeAyariniKaydet();

    QRadioButton *m_degisimOtomatik = nullptr; // sRadioButton27
    QRadioButton *m_degisimGoster = nullptr;   // sRadioButton26
    QComboBox *m_degisimSablon = nullptr;      // ComboBox9
    QRadioButton *m_iadeOtomatik = nullptr;    // sRadioButton1
    QRadioButton *m_iadeGoster = nullptr;      // sRadioButton2
    QComboBox *m_iadeSablon = nullptr;         // ComboBox2
};
