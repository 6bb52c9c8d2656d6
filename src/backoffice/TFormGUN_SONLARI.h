#pragma once

#include "platform/store/Gorunum.h"

#include <QWidget>

class QTableView;
class VeriKaynagi;
class VeriModulu;

// "GÜN SONLARI": the archive of closed days, newest first, with the day
// summary of the selected or of the newest close. Opened from the cash
// summary, window-modal over it; freed when it closes.
class TFormGUN_SONLARI : public QWidget
{
    Q_OBJECT

public:
    TFormGUN_SONLARI(QWidget *acan, VeriModulu &veri, int ekranGenisligi = 0);
    ~TFormGUN_SONLARI() override;

    Gorunum tableGunSonlari;
    QTableView *DBGrid1 = nullptr;

public slots:
    void sSpeedButton27Click(); // preview of the selected close
    void sSpeedButton2Click();  // print of the selected close
    void sSpeedButton3Click();  // print of the newest close
    void sSpeedButton1Click();  // "ÇIKIŞ"

protected:
    void showEvent(QShowEvent *olay) override;

private:
    enum class Cikti { Onizle, Yazdir };
    void gunSonuCiktisi(Cikti cikti);

    VeriModulu &m_veri;
    VeriKaynagi *m_kaynak = nullptr;
};
