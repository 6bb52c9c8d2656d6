#pragma once

#include "core/PencereKomutu.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "products/AktarimEtiketleri.h"
#include "products/ExcelUrunAktarimi.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class VeriModulu;
class SayfaModeli;

// "EXCELDEN İÇERİ AKTAR": loads the sheet "Sayfa1" of a workbook into a
// grid, checks it, writes its records into the products and prints price
// labels for the new and re-priced ones. The stock browser that opens it is
// disabled while it is open.
class TFormExcelAktar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Genislik = 959;
    static constexpr int Yukseklik = 543;

    // cagiran: the window disabled while this one is open (may be null);
    // kullaniciAdi: who is named in the stock movements of the write.
    TFormExcelAktar(VeriModulu &veri, const QString &kullaniciAdi, QWidget *cagiran = nullptr, QWidget *parent = nullptr);
    ~TFormExcelAktar() override;

    // The file dialog; gives the chosen path, empty when cancelled.
    using DosyaSecici = std::function<QString(QWidget *parent, const QString &filtre)>;
    // The export of the rejected records into a new workbook (Barkod first);
    // an empty one restores the workbook the user saves.
    using RedAktarici = std::function<void(const QStringList &basliklar, const QList<QStringList> &satirlar, QWidget *parent)>;
    // Printing the labels (AktarimEtiketleri::bas unless replaced).
    using EtiketBasici = std::function<bool(const QList<AktarimEtiketi> &, const AktarimEtiketleri::Secim &, QString *hata)>;
    static DosyaSecici setDosyaSecici(DosyaSecici secici);
    static RedAktarici setRedAktarici(RedAktarici aktarici);
    static EtiketBasici setEtiketBasici(EtiketBasici basici);

    ExcelUrunAktarimi &aktarim() { return m_aktarim; }
    const AktarimEtiketleri::Secim &etiketSecimi() const { return m_etiketSecimi; }
    static QString yardimMetni();

    QPushButton *BitBtn18 = nullptr;
    QPushButton *BitBtn14 = nullptr;
    QPushButton *BitBtn16 = nullptr;
    QPushButton *BitBtn15 = nullptr;
    QPushButton *BitBtn21 = nullptr;
    QPushButton *BitBtn23 = nullptr;
    QPushButton *BitBtn24 = nullptr;
    QCheckBox *TumBARKOD = nullptr;
    QCheckBox *GuncelBARKOD = nullptr;
    QCheckBox *barkodbasilacak = nullptr;
    QLineEdit *ComboBox17 = nullptr;
    QLineEdit *ComboBox18 = nullptr;
    QLabel *Label29 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QProgressBar *ilerlemeCubugu = nullptr;

signals:
    // After the caller has been enabled again.
    void kapandi();

public slots:
    void BitBtn18Click();
    void BitBtn14Click();
    void BitBtn16Click();
    void BitBtn15Click();
    void kapatClick();
    void TumBARKODClick();
    void GuncelBARKODClick();
    void BitBtn23Click();
    void BitBtn24Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Tur { Xlsx, Xls };
    void ExcelSayfasiniYukle(Tur tur);
    void EtiketSablonuUygula();
    void AktarimEtiketleriniBas(bool yalnizDegisenler);
    void etiketDugmesi(bool tumu);
    // Runs a command; an error it does not handle is shown, never passed on.
    void komut(const std::function<void()> &islem);
    void kontrolleriKur();
    void sonucuGoster(const ExcelUrunAktarimi::Sonuc &sonuc);

    VeriModulu &m_veri;
    QString m_kullaniciAdi;
    QPointer<QWidget> m_cagiran;
    AcanKilidi m_kilit;
    ExcelUrunAktarimi m_aktarim;
    AktarimEtiketleri::Secim m_etiketSecimi;
    SayfaModeli *m_model = nullptr;
    bool m_kapandi = false;
};

// Opens the import window over the stock browser `cagiran`, which stays
// disabled until it closes; `kapaninca` runs after it closed, however it
// closed (the browser reopens its product list there).
TFormExcelAktar *excelAktarimiAc(QWidget *cagiran, VeriModulu &veri, const QString &kullaniciAdi,
                                 std::function<void()> kapaninca = {});
