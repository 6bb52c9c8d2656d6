#pragma once

#include "core/PencereKomutu.h"
#include "platform/text/Money.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;

// "INDIRIMLER": the discount of the open sale, keyed as an amount or worked
// out from a percentage, applied to the whole sale or to the selected cart
// line. The caller stays disabled while it is open; it frees itself on close.
class TFormINDIRIMLER : public QWidget
{
    Q_OBJECT

public:
    // Each gets the discount text; false (the reason shown) keeps the window open.
    struct Islemler
    {
        std::function<bool(const QString &)> genel;
        std::function<bool(const QString &)> secili;
    };

    // tutar: the sum of the cart's line totals; indirim: the discount that stands.
    TFormINDIRIMLER(QWidget *cagiran, Money tutar, const QString &indirim, Islemler islemler, QSize ekran = {});

    void tusClick(const QString &tus);   // "0" … "9", ",", "SİL"
    void artiClick();                    // "+"
    void eksiClick();                    // "-"
    void yuzdeIndirimClick();            // "% İNDİRİM"
    void tlIndirimClick();               // "TL İNDİRİM"
    void genelUygulaClick();             // "GENEL İNDİRİM UYGULA"
    void seciliUygulaClick();            // "SEÇİLİ ÜRÜNE İNDİRİM UYGULA"

signals:
    void kapandi();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QLineEdit *hedefAlan() const;
    void uygula(const std::function<bool(const QString &)> &islem);

    Money m_tutar;
    Islemler m_islemler;
    QPointer<QWidget> m_cagiran;
    AcanKilidi m_kilit;
    QLineEdit *m_sEdit6 = nullptr, *m_sEdit1 = nullptr, *m_sEdit4 = nullptr, *m_sEdit7 = nullptr;
    QCheckBox *m_indirim = nullptr;
    bool m_kapandi = false;
};
