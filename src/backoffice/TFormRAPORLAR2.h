#pragma once

#include "backoffice/RaporVerileri.h"
#include "platform/report/PagedReport.h"
#include "platform/report/RenderedReport.h"

#include <QWidget>

#include <functional>

class Baglanti;
class VeriModulu;
class QCheckBox;
class QDateEdit;
class QToolButton;

// The reports window "RAPORLAR" of the sales window: the Z report, customer
// balances, inventory, stock movement, customer sales, turnover by group and
// returned products as tiles, over a period panel. The opener is blocked
// while it is open; the window is freed when it closes.
class TFormRAPORLAR2 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 557;
    static constexpr int TasarimYukseklik = 418;

    // acan: the blocked window (the sales window); ekranGenisligi: the
    // screen's width (0: the primary screen's).
    TFormRAPORLAR2(QWidget *acan, Baglanti &baglanti, int ekranGenisligi = 0);

    // The period of the day-table reports as the panel sets it now: the open
    // day account or the pickers' range (the rule of the day close).
    RaporDonemi donem() const;
    Baglanti &baglanti() const { return m_baglanti; }

    QCheckBox *tariharaligi = nullptr;
    QDateEdit *tarih1 = nullptr;
    QDateEdit *tarih2 = nullptr;

    // Who runs the Z report and the data module it prints through; without
    // them the Z report key does nothing.
    VeriModulu *veriModulu = nullptr;
    QString kullaniciAdi;

    // The last day close as read when the window was created.
    QString RaporGunSonuTarih;
    QString RaporGunSonuSaat;

public slots:
    void sSpeedButton3Click();  // "Z RAPORU"
    void sSpeedButton17Click(); // customer balances
    void sSpeedButton2Click();  // inventory
    void sSpeedButton4Click();  // stock movement
    void sSpeedButton1Click();  // customer sales report
    void sSpeedButton6Click();  // turnover by group
    void sSpeedButton9Click();  // returned products
    void sSpeedButton5Click();  // "KAPAT"

protected:
    void showEvent(QShowEvent *olay) override;

private:
    // Runs a report pass behind the wait note, then previews its pages.
    void uzunRapor(const std::function<PagedReport()> &hazirla);

    Baglanti &m_baglanti;
};

// The reports window's way to the Z report and to the customer sales report
// through the customer picker, over the period its panel sets.
void raporlarZRaporuAc(TFormRAPORLAR2 &pencere);
void raporlarCariSatisRaporuAc(TFormRAPORLAR2 &pencere);
