#pragma once

#include "customers/CariEkstre.h"
#include "customers/TFormTahsilatOdeme.h"

#include <QWidget>

class Baglanti;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

// The account statement ("Cari Hesap Ekstresi") of both customer families:
// the customer's movements, what the customer paid and was given, the
// balance, a range of days, the A4 statement, the Excel sheet, the edit of
// a collection or payment and the receipt of a credit sale. Modal to its
// FİNANS window, freed when it closes.
class CariEkstrePenceresi : public QWidget
{
    Q_OBJECT

public:
    using Aile = TahsilatOdemePenceresi::Aile;

    ~CariEkstrePenceresi() override;

    static bool EkstreAcik(Aile aile);

    qint64 musteriNo() const { return m_musteriNo; }
    const QList<EkstreSatiri> &satirlar() const { return m_satirlar; }
    // The listed movement under the cursor; null when the list is empty.
    const EkstreSatiri *seciliHareket() const;

    QLabel *Label2 = nullptr; // the customer's name
    QDateEdit *tarih1 = nullptr;
    QDateEdit *tarih2 = nullptr;
    QPushButton *BitBtn4 = nullptr; // "Tamam"
    QTableWidget *DBGrid1 = nullptr;
    QLabel *Label6 = nullptr; // paid by the customer
    QLabel *Label7 = nullptr; // given to the customer
    QLabel *Label9 = nullptr; // balance
    QPushButton *BitBtn3 = nullptr; // "Excel"
    QPushButton *BitBtn1 = nullptr; // "Raporla"
    QPushButton *BitBtn2 = nullptr; // "KAPAT"
    QLabel *Label11 = nullptr;      // hidden: the customer's number
    QMenu *PopupMenu1 = nullptr;

signals:
    // The window closed; the account may have changed meanwhile.
    void kapandi();

public slots:
    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void DBGrid1DblClick();
    void D1Click();
    void G1Click();
    void tarih1Click();
    void tarih2Click();
    // Lists the customer's whole account again, as at opening.
    void yenile();

protected:
    // kullanici: who is logged in, handed to the entry windows opened from here.
    CariEkstrePenceresi(QWidget *finans, Baglanti &baglanti, Aile aile, qint64 musteriNo, int ekranGenisligi,
                        const CariDefteri::Kullanici &kullanici);
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;

private:
    void goster(const QList<EkstreSatiri> &satirlar);
    void tarihSutununuSigdir();
    void toplamlariYaz(const Money &alinan, const Money &verilen, const Money &bakiye);
    bool araligiDenetle();
    CariEkstre::Sira sira() const;

    Baglanti &m_b;
    Aile m_aile;
    qint64 m_musteriNo;
    CariDefteri::Kullanici m_kullanici;
    QString m_musteriAdi;
    QList<EkstreSatiri> m_satirlar;
    bool m_tarih1Secildi = false;
    bool m_tarih2Secildi = false;
};

class TFormCariHesapEkstresi2 : public CariEkstrePenceresi
{
    Q_OBJECT
public:
    TFormCariHesapEkstresi2(QWidget *finans, Baglanti &baglanti, qint64 musteriNo, int ekranGenisligi = 0,
                            const CariDefteri::Kullanici &kullanici = {})
        : CariEkstrePenceresi(finans, baglanti, Aile::Pano, musteriNo, ekranGenisligi, kullanici) {}
};

class TFormCariHesapEkstresi3 : public CariEkstrePenceresi
{
    Q_OBJECT
public:
    TFormCariHesapEkstresi3(QWidget *finans, Baglanti &baglanti, qint64 musteriNo, int ekranGenisligi = 0,
                            const CariDefteri::Kullanici &kullanici = {})
        : CariEkstrePenceresi(finans, baglanti, Aile::Satis, musteriNo, ekranGenisligi, kullanici) {}
};

// Opens the family's statement for the customer, as the FİNANS windows'
// "CARİ EKSTRE" does; null (nothing opened) for no customer or while one is open.
CariEkstrePenceresi *cariEkstreAc(QWidget *finans, Baglanti &baglanti, CariEkstrePenceresi::Aile aile,
                                  qint64 musteriNo, int ekranGenisligi = 0,
                                  const CariDefteri::Kullanici &kullanici = {});
