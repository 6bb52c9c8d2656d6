#pragma once

#include "platform/text/Money.h"
#include "sales/IadeKaydedici.h"

#include <QWidget>

class QStandardItemModel;
class QTableView;
class TformUrunSatisIptali;

// The exchange window ("İADE AL DEĞİŞİM YAP"): takes back the whole receipt
// selected in the return window, or the lines chosen from it, and hands the
// value to the next sale. The chosen lines are this window's own: two tills
// never share one list.
class TFormDEGISIMYAP : public QWidget
{
    Q_OBJECT

public:
    explicit TFormDEGISIMYAP(TformUrunSatisIptali *iadePenceresi);

    const QList<SatilanSatir> &secilenler() const { return m_secilen; }

public slots:
    void DBGrid2DblClick(); // choose the line under the cursor
    void DBGrid1DblClick(); // drop the chosen line under the cursor
    void Label10Click();    // "TÜM FİŞİ İADE AL DEĞİŞİM YAP"
    void Label2Click();     // "SEÇİLİ ÜRÜNLERİ İADE AL DEĞİŞİM YAP"
    void Label4Click();     // "KAPAT"

signals:
    // Goods went back: the next sale starts `deger` lower.
    void degisimYapildi(qint64 satisNo, Money deger);

private:
    void secilenleriGoster();

    TformUrunSatisIptali *m_iade;
    QList<SatilanSatir> m_secilen;
    QStandardItemModel *m_satirModeli = nullptr;
    QStandardItemModel *m_secilenModeli = nullptr;
    QTableView *m_DBGrid1 = nullptr;
    QTableView *m_DBGrid2 = nullptr;
};
