#pragma once

#include "platform/report/RenderedReport.h"
#include "sales/IadeFisAramasi.h"
#include "sales/IadeKaydedici.h"

#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>

class Baglanti;
class DegisimKaydedici;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;
class VeriModulu;

// The return window ("Stok İade Satış İptali"): finds a stored receipt by
// number, amount, customer or dates, and takes back one line or the whole
// receipt, prints the return slip, reprints the receipt, prints an exchange
// slip, and starts an exchange. The caller is blocked while it is open.
class TformUrunSatisIptali : public QWidget
{
    Q_OBJECT

public:
    TformUrunSatisIptali(QWidget *cagiran, VeriModulu &veri, Baglanti &isBaglantisi, Baglanti &terminal,
                         const IadeKaydedici::Kullanici &kullanici, QSize ekran = {});
    ~TformUrunSatisIptali() override;

    std::optional<qint64> seciliFis() const;
    std::optional<qint64> seciliSatir() const;
    const QList<IadeFisi> &fisler() const { return m_fisler; }
    const QList<SatilanSatir> &satirlar() const { return m_satirlar; }
    // Shows the receipt in the lists and selects it (the exchange window and
    // tests start from a known receipt).
    void fisiSec(qint64 satisNo);
    IadeKaydedici &iadeKaydedici() { return *m_iade; }
    const IadeKaydedici::Kullanici &kullanici() const { return m_kullanici; }
    QSize ekran() const { return m_ekran; }

    // What returning these lines of the receipt gives back and where from;
    // throws VeldHata (IadeKaydedici::DegistiMesaji) when the receipt is no
    // longer what the list shows.
    IadeKaydedici::Dagilim degismediyse(const IadeFisi &fis, const QList<qint64> &satirlar);
    // Reads the selected receipt again into the lists (all of them when it is gone).
    void seciliFisiYenile();
    std::optional<IadeFisi> seciliFisKaydi() const;

    // Replaces the return routine (tests play failures with it).
    void setIadeKaydedici(std::unique_ptr<IadeKaydedici> iade);
    // What stores an exchange: the return with the value it leaves waiting
    // in this till's store.
    std::unique_ptr<DegisimKaydedici> degisimKaydedici();

public slots:
    void KapatClick();      // "KAPAT"
    void Label15Click();    // "TEMİZLE"
    void Label9Click();     // "KLAVYE"
    void Label16Click();    // "TARİH FİLTRELE"
    void Label10Click();    // "SEÇİLİ FİŞİ YAZDIR"
    void Label11Click();    // "FİŞİ İADE AL YAZDIR"
    void Label12Click();    // "FİŞİ İADE AL"
    void Label13Click();    // "DEĞİŞİM FİŞİ VER"
    void Label14Click();    // "SEÇİLİ STOK İADE AL"
    void Label17Click();    // "İADE AL DEĞİŞİM YAP"
    void Label18Click();    // "DEĞİŞİM İADE AYARI"
    void comboMusteriAdiChange(const QString &metin);
    void Edit1Change(const QString &metin);
    void Edit2Change(const QString &metin);

signals:
    // An exchange took goods back: the next sale starts owing `deger` less.
    void degisimYapildi(qint64 satisNo, Money deger);
    void kapandi();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void fisleriGoster(const QList<IadeFisi> &fisler);
    void fisSecildi();
    void satirlariGoster();
    bool fisIadesi(bool yazdir);
    void yazdir(const RenderedReport &rapor, bool hemen);
    void iadeFisiYazdir(const IadeKaydedici::Sonuc &iade, const Money &indirim);

    VeriModulu &m_veri;
    Baglanti &m_is;
    Baglanti &m_terminal;
    IadeKaydedici::Kullanici m_kullanici;
    QSize m_ekran;
    IadeFisAramasi m_arama;
    std::unique_ptr<IadeKaydedici> m_iade;
    QList<IadeFisi> m_fisler;
    QList<SatilanSatir> m_satirlar;
    QList<IadeMusterisi> m_musteriler;
    bool m_doldururken = false;

    QStandardItemModel *m_fisModeli = nullptr;
    QStandardItemModel *m_satirModeli = nullptr;
    QTableView *m_DBGrid1 = nullptr;
    QTableView *m_DBGrid2 = nullptr;
    QComboBox *m_comboMusteriAdi = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QDateEdit *m_tarih1 = nullptr;
    QDateEdit *m_tarih2 = nullptr;
};
