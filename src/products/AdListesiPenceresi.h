#pragma once

#include "platform/store/Gorunum.h"
#include "products/AdListesi.h"

#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class VeriKaynagi;
class VeriModulu;

// The window of one name list (groups, sizes, colours): a read-only list
// searched by the start of the name, and a frame that adds an entry or, after
// a double click on the list, renames one. Every change goes through the
// checked commands of AdListesi. Window-modal over its opener (the product
// record window); kapandi() tells the opener to rebuild its list.
class AdListesiPenceresi : public QWidget
{
    Q_OBJECT

public:
    ~AdListesiPenceresi() override;

    QLabel *Label1 = nullptr;
    QLineEdit *musteriAdi = nullptr;
    QPushButton *temizle = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *Label5 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *kategoriAdi = nullptr;
    QPushButton *kaydet = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *GrupNoGizli = nullptr;
    QPushButton *sil = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *kapat = nullptr;

    // Runs `is` once the window has closed, however it closed.
    void kapaninca(std::function<void()> is);

    // The list's rows as shown: number and name.
    int satirSayisi() const;
    qlonglong satirNo(int satir) const;
    QString satirAdi(int satir) const;

signals:
    void kapandi();
    // "Klavye": the opener starts the on-screen keyboard program.
    void klavyeIstendi();

public slots:
    void musteriAdiChange();
    void temizleClick();
    void DBGrid1DblClick();
    void kaydetClick();
    void Button1Click();
    void silClick();
    void Button2Click();
    void kapatClick();

protected:
    AdListesiPenceresi(QWidget *sahibi, VeriModulu &veri, const AdListesiTanimi &tanim);
    // Builds the controls; `listeyiAc`: the list shows every entry at once.
    void kur(bool listeyiAc);
    AdListesi &liste() { return m_liste; }
    void basliklariKoy(const QStringList &basliklar);
    // The captions of the sizes and colours windows, with the shop's word
    // for the attribute.
    void ozelKodBasliklari();
    // Scales the window and its list's text by `olcek` (the catalogue's
    // pop-ups take the screen width over 1335) and puts it in the middle of
    // a screen of the size `ekran` (empty: the primary screen's); the shares
    // are the columns' parts of the list's width.
    void ekranaUydur(QSize ekran, double olcek, double numaraPayi, double adPayi);
    static constexpr double OlcekGenisligi = 1335;

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void listeyiOku(int secilecekSatir = 0);
    void guncelSatirDegisti();
    int guncelSatir() const;

    VeriModulu &m_veri;
    AdListesi m_liste;
    Gorunum m_gorunum;
    QString m_arama;
    bool m_aramada = false;
    std::unique_ptr<VeriKaynagi> m_kaynak;
    QAbstractItemModel *m_basliklar = nullptr;
};
