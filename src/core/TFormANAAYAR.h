#pragma once

#include "core/Oturum.h"
#include "core/PencereKomutu.h"

#include <QList>
#include <QWidget>

class QPushButton;
class VeriModulu;

// "AYARLAR": the back office's switchboard to the settings windows. The
// dashboard is disabled while it is open, and the menu while one of its
// windows is.
class TFormANAAYAR : public QWidget
{
    Q_OBJECT

public:
    // oturum: the logged-in user and the data module (which it must hold).
    TFormANAAYAR(const Oturum &oturum, QWidget *dashboard = nullptr);
    ~TFormANAAYAR() override;

public slots:
    void sSpeedButton7Click(); // "GENEL AYARLAR"
    void sSpeedButton1Click(); // second monitor and pole display
    void sSpeedButton2Click(); // scales
    void sSpeedButton3Click(); // printers and templates
    void sSpeedButton4Click(); // bulk price change
    void sSpeedButton5Click(); // "KAPAT"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The design size; the window scales by the screen width over the
    // reference width.
    static constexpr int TasarimGenislik = 678;
    static constexpr int TasarimYukseklik = 404;
    static constexpr double ReferansGenislik = 1071;

    Oturum m_oturum;
    VeriModulu &m_veri;
    AcanKilidi m_kilit;
    QList<QPushButton *> m_kutular;
};
