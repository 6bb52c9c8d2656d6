#pragma once

#include <QDate>
#include <QWidget>

class Baglanti;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "CARİ DETAY": for the cash summary's range of days, the customers who
// bought on credit, who paid and who were paid, with totals. Computed once
// when it opens. Modal to its opener, freed when it closes.
class TFormCARIDETAY : public QWidget
{
    Q_OBJECT

public:
    TFormCARIDETAY(QWidget *acan, Baglanti &baglanti, const QDate &bas, const QDate &son);

    QProgressBar *pBar = nullptr;
    QTableWidget *sg = nullptr;  // bought on credit
    QTableWidget *sg1 = nullptr; // paid (collections)
    QTableWidget *sg2 = nullptr; // were paid (payments)
    QLabel *Label4 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *Button3 = nullptr; // "KAPAT"

protected:
    void showEvent(QShowEvent *olay) override;
};
