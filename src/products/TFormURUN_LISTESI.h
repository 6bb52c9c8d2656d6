#pragma once

#include "products/UrunListesi.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class Baglanti;
class QLineEdit;
class QTableView;

// The product picker ("Ürün/Stok Listesi"): the products by name, searched
// by a part of the name, from which a window takes one product. The opener
// gives the mode and what to do with the chosen row; a double click or
// "SEÇ" hands the row the user chose to it and closes the picker. The
// opener takes no input while the picker is open, except for a quick-sale
// button binding, where the sales window stays usable.
//
// One picker at a time: opening another closes the one that is open,
// without handing anything back.
class TFormURUN_LISTESI : public QWidget
{
    Q_OBJECT

public:
    enum class Mod { URUNSATIS, hizlibutodangeldi, URUNEKLE2, STOKDETAY, STOKDETAY1, STOKDETAY2 };
    using Teslim = std::function<void(const UrunListesiSatiri &)>;

    // Opens the picker over `acan`. `teslim` runs with the chosen row before
    // the picker closes; a store error in it is shown and the picker stays
    // open. hizlibutonNo: the button of a binding ("2" … "449").
    static TFormURUN_LISTESI *ac(QWidget *acan, Baglanti &is, Mod mod, Teslim teslim,
                                 const QString &hizlibutonNo = {}, int ekranGenisligi = 0);
    // The picker while it is open; null otherwise.
    static TFormURUN_LISTESI *acik();

    Mod mod() const { return m_mod; }
    QString hizlibutonNo() const { return m_hizlibutonNo; }
    UrunListesiModeli *model() const { return m_model; }

    QLineEdit *urunAdi = nullptr;
    QTableView *DBGrid1 = nullptr;

signals:
    void kapandi();

public slots:
    // A key pressed in the name field: the search runs with the text as it
    // was before the key; Enter searches the whole text; the down arrow
    // moves to the grid.
    void urunAdiKeyDown(int key);
    void Label15Click(); // "TEMİZLE"
    void Label3Click();  // "SEÇ", the same as a double click
    void Label2Click();  // "KLAVYE"
    void DBGrid1DblClick();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;
    void hideEvent(QHideEvent *olay) override;

private:
    TFormURUN_LISTESI(QWidget *acan, Baglanti &is, Mod mod, Teslim teslim, const QString &hizlibutonNo,
                      int ekranGenisligi);
    void ara(const QString &metin);

    Mod m_mod;
    Teslim m_teslim;
    QString m_hizlibutonNo;
    QPointer<QWidget> m_acan;
    UrunListesiModeli *m_model = nullptr;
    bool m_teslimEdildi = false;
};

