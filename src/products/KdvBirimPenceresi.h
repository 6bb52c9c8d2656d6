#pragma once

#include "products/KdvBirimSatiri.h"

#include <QList>
#include <QSize>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QFrame;
class TiklanirEtiket;
class VeriModulu;

// The twelve entries of one KDVBIRIM row in twelve fields, saved by "KAYDET"
// as typed. Window-modal over its opener (the product record window);
// kapandi() tells the opener to rebuild its list from the stored row.
class KdvBirimPenceresi : public QWidget
{
    Q_OBJECT

public:
    ~KdvBirimPenceresi() override;

    QLabel *sLabelFX5 = nullptr;
    QList<QLineEdit *> alanlar; // Edit1 … Edit12
    QFrame *sPanel13 = nullptr;
    TiklanirEtiket *Label15 = nullptr; // "KAYDET"
    QFrame *sPanel12 = nullptr;
    TiklanirEtiket *Label14 = nullptr; // "ÇIKIŞ"

    // Runs `is` once the window has closed, however it closed.
    void kapaninca(std::function<void()> is);

signals:
    void kapandi();

public slots:
    void Label15Click();
    void Label14Click();

protected:
    // ad: "KDV" or "BIRIM"; sekmeSirasi: the slot numbers in tab order.
    KdvBirimPenceresi(QWidget *sahibi, VeriModulu &veri, KdvBirimSatiri::Tur tur, const QString &ad,
                      const QList<int> &sekmeSirasi);
    void closeEvent(QCloseEvent *event) override;

private:
    KdvBirimSatiri m_satir;
};
