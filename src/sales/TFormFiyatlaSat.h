#pragma once

#include "core/PencereKomutu.h"
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class Baglanti;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// "FİYATLA SAT": the free-sale keypad. The cashier keys an amount and
// touches one of twelve group slots (71 … 82); the sale goes to the caller.
// A slot's menu binds a group to it, releases it or changes its colour.
class TFormFiyatlaSat : public QWidget
{
    Q_OBJECT

public:
    // sat: the amount text and the slot's caption; false keeps the keypad open.
    using Satici = std::function<bool(const QString &tutar, const QString &etiket)>;

    TFormFiyatlaSat(QWidget *cagiran, Baglanti &baglanti, Satici sat, QSize ekran = {});

    QString tutar() const;
    QString etiket(int slot) const;
    QPushButton *slotTusu(int slot) const;
    QFrame *slotPaneli(int slot) const;

    void tusClick(const QString &tus); // the sixteen keys by caption
    void slotClick(int slot);          // selling
    void slotSec(int slot);            // a press on a slot: the menu acts on it
    void H1Click();                    // "SERBEST SATIŞ EKLE"
    void N1Click();                    // "SERBEST SATIŞ ÇIKAR"
    void B1Click();                    // "BUTON RENGİNİ DEĞİŞTİR"
    // Reads the slots' captions again from the groups.
    void etiketleriYukle();

signals:
    void kapandi();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    Baglanti &m_baglanti;
    Satici m_sat;
    QPointer<QWidget> m_cagiran;
    AcanKilidi m_kilit;
    QLineEdit *m_edit1 = nullptr;
    QLabel *m_label19 = nullptr;
    QMenu *m_menu = nullptr;
    QList<QFrame *> m_paneller;
    QList<QPushButton *> m_tuslar;
    QStringList m_etiketler;
    bool m_kapandi = false;
};

// The colour editor of a free-sale slot, opened from the slot's menu.
void serbestSatisRengiDegistir(TFormFiyatlaSat *tusTakimi, int slot);
