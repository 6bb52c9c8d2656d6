#pragma once

#include "backoffice/GunHesabi.h"
#include "platform/store/Gorunum.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class VeriKaynagi;
class VeriModulu;

// "KASA": the cash desk's overview of the open day account or of a date
// range. Lists receipts and their lines, returns, expenses and customer
// collections and payments; shows the day's figures (KasaOzetHesapla);
// previews the day summary, lists the closed days and closes the day.
// Window-modal over the sales window; freed when it closes.
class TformKASAOZET2 : public QWidget
{
    Q_OBJECT

public:
    // `simdi` fixes the clock for tests; the current time otherwise.
    TformKASAOZET2(QWidget *acan, VeriModulu &veri, const QString &kullaniciAdi, int ekranGenisligi = 0,
                   const QDateTime &simdi = QDateTime());
    ~TformKASAOZET2() override;

    const KasaOzeti &ozet() const { return m_ozet; }
    GunKapsami satisKapsami() const { return m_satisKapsami; }
    GunKapsami finansKapsami() const;

    // The window's own views of the day tables: filtering them never narrows another window's.
    Gorunum tableSatislar;
    Gorunum tableSatilanUrunler;
    Gorunum TableIade;
    Gorunum tableMasraflarGiderler;
    Gorunum tableFinans;

    QDateEdit *tarih1 = nullptr;
    QDateEdit *tarih2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid3 = nullptr;
    QTableView *DBGrid4 = nullptr;
    QTableView *DBGrid5 = nullptr;
    QLabel *toplam = nullptr;
    QLabel *Label38 = nullptr;

public slots:
    void sBitBtn1Click(); // "Bugün"
    void sBitBtn2Click(); // "Dün"
    void sBitBtn3Click(); // "Bu Hafta"
    void sBitBtn4Click(); // "Bu Ay"
    void sBitBtn5Click(); // "Bu Yıl"
    void sBitBtn6Click(); // "Tüm Zamanlar"
    void hesaplaClick();  // "İki Tarih Arası"
    void BitBtn3Click();  // the day close
    void BitBtn2Click();  // "Raporla": the day summary of the figures shown
    void sBitBtn7Click(); // "Gün Sonları"
    void BitBtn4Click();  // "Cari/Veresiye Hareketleri"

signals:
    // Commands whose windows live elsewhere; the buttons are enabled only when connected.
    void cariDetayIstendi(const QDate &ilk, const QDate &son);
    void urunHareketleriIstendi();
    void grupHareketleriIstendi();
    void kasaGirdiCiktiIstendi();
    // The day is closed; the program ends.
    void gunKapandi();
    void kapandi();

protected:
    void showEvent(QShowEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;

private:
    void kontrolleriOlustur();
    void aralik(GunHesabi::Aralik a);
    void KasaTarihFiltresi();
    void KasaOzetHesapla();
    // Puts the lists and figures on `kapsam` and the line above the figures
    // on `donem`, the text that names that period.
    void kapsamUygula(const GunKapsami &kapsam, const QString &donem);
    void fisSatirlari();
    void sutunlariSigdir(QTableView *grid, const QList<QPair<QString, QString>> &ornekler);
    void sutunlar(QTableView *grid, VeriKaynagi *kaynak, const QList<QPair<QString, QString>> &basliklar,
                  const QList<double> &paylar);
    QDate bugun() const;
    QDateTime simdi() const;

    VeriModulu &m_veri;
    QString m_kullaniciAdi;
    QDateTime m_sabitSimdi;
    int m_ekranGenisligi = 0;
    std::optional<GunHesabi::HesapBaslangici> m_baslangic; // when opened on the open account
    GunKapsami m_satisKapsami;
    KasaOzeti m_ozet;
    QList<QPair<QLabel *, std::function<QString(const KasaOzeti &)>>> m_etiketler;
    VeriKaynagi *m_fisler = nullptr;
    VeriKaynagi *m_satirlar = nullptr;
    VeriKaynagi *m_iadeler = nullptr;
    VeriKaynagi *m_masraflar = nullptr;
    VeriKaynagi *m_finans = nullptr;
    QPushButton *m_cariDugmesi = nullptr;
    QPushButton *m_urunDugmesi = nullptr;
    QPushButton *m_grupDugmesi = nullptr;
    QPushButton *m_kasaDugmesi = nullptr;
};
