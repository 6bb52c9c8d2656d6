#pragma once

#include "core/PencereKomutu.h"
#include <QPointer>
#include <QWidget>

#include <functional>

class Baglanti;
class QLineEdit;
class QStandardItemModel;
class QTableView;

// "Grup Listesi": the product groups by name with a name search; a double
// click hands the group to the free-sale keypad that opened it and closes.
// The keypad stays disabled while the list is open.
class TFormGRUP_LISTESI : public QWidget
{
    Q_OBJECT

public:
    using Secici = std::function<void(qint64 kategoriNo)>;

    TFormGRUP_LISTESI(QWidget *cagiran, Baglanti &baglanti, Secici secildi);

    QTableView *izgara() const { return m_DBGrid1; }
    QLineEdit *aramaAlani() const { return m_urunAdi; }

    void listele();             // the list for the search text
    void Label15Click();        // "TEMİZLE"
    void DBGrid1DblClick();     // choose the current row
    void DBGridMouseWheel(int delta);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    Baglanti &m_baglanti;
    Secici m_secildi;
    QPointer<QWidget> m_cagiran;
    AcanKilidi m_kilit;
    QLineEdit *m_urunAdi = nullptr;
    QTableView *m_DBGrid1 = nullptr;
    QStandardItemModel *m_model = nullptr;
    bool m_kapandi = false;
};
