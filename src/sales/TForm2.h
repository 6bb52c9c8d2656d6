#pragma once

#include "sales/IkinciEkran.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QIdentityProxyModel;
class QItemSelectionModel;
class QLabel;
class QTableView;
class QTimer;

// The customer's window on the second monitor: shop name, welcome line, the
// running total and the cart lines on the left, advertising pictures on the
// right. While no sales window shows a cart the pictures fill the monitor.
// It outlives the sales window; there is never more than one.
class TForm2 : public QWidget
{
    Q_OBJECT

public:
    // Opens the window on the second monitor (screen index 1), or returns the
    // one already open. Nullptr with fewer than two screens. A missing
    // picture folder is told to the user; the window opens all the same.
    static TForm2 *ac(const QString &dukkanAdi, QWidget *mesajSahibi = nullptr);
    // The customer's window while it is open; null otherwise.
    static TForm2 *acik();
    // Told whenever the window opens or goes away (the login window's flag).
    static void setAcikGozlemcisi(std::function<void(bool acik)> gozlemci);

    // Shows the sales window's cart lines and follows its current row; the
    // sales window binds null as it closes.
    void sepetiBagla(QAbstractItemModel *model, QItemSelectionModel *secim);
    // The sales window's total refresh: the total, and the cart side shown.
    void toplamGoster(const QString &toplamMetni);
    // Reads the picture folder again and starts the slideshow over.
    void resimleriYenidenOku(QWidget *mesajSahibi = nullptr);
    // Seconds between pictures; restarts the slideshow timer.
    void setReklamSuresi(int saniye);

    // The slideshow tick: the layout for the cart's state, then the next picture.
    void Timer9Timer();

    bool sepetGorunur() const;
    const QAbstractItemModel *bagliSepet() const { return m_model; }
    const ReklamGosterisi &gosteri() const { return m_gosteri; }
    QString gosterilenResim() const { return m_gosterilen; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit TForm2(const QString &dukkanAdi);
    ~TForm2() override;
    void duzenle(bool sepetGorunur);
    void seciliSatiriIzle();

    ReklamGosterisi m_gosteri;
    QString m_gosterilen;
    bool m_sepetGorunur = false;
    QWidget *m_panel1 = nullptr, *m_panel2 = nullptr, *m_panel466 = nullptr;
    QLabel *m_sImage1 = nullptr, *m_sLabelFX2 = nullptr, *m_sLabelFX1 = nullptr, *m_labelToplamTutar = nullptr;
    QTableView *m_DBGrid1 = nullptr;
    QTimer *m_timer9 = nullptr;
    QPointer<QAbstractItemModel> m_model;
    QIdentityProxyModel *m_urunNolari = nullptr;
    QPointer<QItemSelectionModel> m_secim;
    QMetaObject::Connection m_secimBaglantisi;
};

