#pragma once

#include "core/PencereKomutu.h"
#include "sales/TutarGirHedefi.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

// "TUTAR GİR": the touch keypad that keys a quantity, a price or a barcode
// for a field of another window. The keypad is a modal child of its caller,
// so it takes touches even when the caller is itself modal; the caller
// stays visible but disabled while the keypad is open, and the keypad
// frees itself when it closes.
class TFormTUTARGIR : public QWidget
{
    Q_OBJECT

public:
    // yaz: writes a text into the target field (the live copy);
    // teslim: what "TAMAM" hands the text to; false keeps the keypad open;
    // geriAl: undoes the live copy when the keypad closes without "TAMAM".
    struct Hedef
    {
        std::function<void(const QString &)> yaz;
        std::function<bool(const QString &)> teslim;
        std::function<void()> geriAl;
    };

    TFormTUTARGIR(QWidget *cagiran, TutarGirHedefi hedef, Hedef islem, QSize ekran = {});

    TutarGirHedefi hedef() const { return m_kural.hedef; }
    QString metin() const;

    void tusClick(const QString &tus); // "0" … "9", ",", "SİL"
    void TAMAMClick();
    void VAZGECClick();

signals:
    void kapandi();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void metinDegisti(const QString &metin);

    TutarGirKurali m_kural;
    Hedef m_islem;
    QPointer<QWidget> m_cagiran;
    AcanKilidi m_kilit;
    QLineEdit *m_sEdit1 = nullptr;
    QPushButton *m_virgul = nullptr;
    bool m_kapandi = false;
    bool m_tamamlandi = false; // closed by "TAMAM": what was keyed stays
};
