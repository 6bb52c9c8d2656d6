#pragma once

#include "customers/CariDefteri.h"
#include "platform/text/Money.h"

#include <QWidget>

class Baglanti;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The collection ("PARA ALIYORUM") and payment ("PARA VERİYORUM") windows of
// both customer families: one implementation, four window classes below.
// A new entry is for the customer the FİNANS window had selected; edit mode
// (duzenle) changes or deletes a stored entry chosen in a statement. The
// window is modal to its FİNANS window and freed when it closes.
class TahsilatOdemePenceresi : public QWidget
{
    Q_OBJECT

public:
    enum class Tur { Tahsilat, Odeme };
    enum class Aile { Pano = 2, Satis = 3 };

    ~TahsilatOdemePenceresi() override;

    // Whether a window of this class is open: its opener makes no second one.
    static bool acik(Tur tur, Aile aile);

    bool tahsilatMi() const { return m_tur == Tur::Tahsilat; }
    Aile aile() const { return m_aile; }
    // Edit mode for the stored entry of this register number: the fields
    // show it, "Sil" appears, "Kaydet" changes it. False (and a message)
    // when the entry is no longer stored.
    bool duzenle(qint64 finansNo);

    QLabel *Label5 = nullptr;           // the customer's name
    QLabel *Label6 = nullptr;           // hidden: the balance at opening
    QLabel *belgeKodu = nullptr;        // hidden: Label11 / Label9, the entry being edited
    QLineEdit *miktar = nullptr;        // tahsilatMiktari / odemeMiktari
    QComboBox *TahsilatTipi = nullptr;
    QPlainTextEdit *aciklama = nullptr; // Aciklama / aciklama
    QLineEdit *Edit1 = nullptr;         // discount; collections only
    QLabel *indirimEtiketi = nullptr;
    QComboBox *ComboBox1 = nullptr;     // "TAHSİLAT GRUBU :"; dashboard collections only
    QPushButton *kaydet = nullptr;      // kaydet / BitBtn1
    QPushButton *yenile = nullptr;
    QPushButton *BitBtn3 = nullptr;     // "KAPAT"
    QPushButton *BitBtn2 = nullptr;     // "Sil"
    QCheckBox *duzenleBayragi = nullptr; // duzenletahsilat / duzenleodeme

signals:
    // An entry was stored, changed or deleted: whoever shows the account reloads.
    void kaydedildi();
    void silindi();

public slots:
    void kaydetClick();
    void yenileClick();
    void BitBtn3Click();
    void BitBtn2Click();
    void ComboBox1Change();

protected:
    // kullanici: who is logged in, stamped on the entry it stores.
    TahsilatOdemePenceresi(QWidget *finans, Baglanti &baglanti, Tur tur, Aile aile, qint64 musteriNo,
                           int ekranGenisligi, const CariDefteri::Kullanici &kullanici);
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void showEvent(QShowEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;

private:
    void olustur();
    void indirimGoster(bool goster);
    bool yeniKaydet(const Money &tutar, const Money &indirim);
    bool duzenlemeyiKaydet(const Money &tutar, const Money &indirim);
    void dekontSor(qint64 finansNo, bool guncellendi);
    QString indirimMetni() const;

    Baglanti &m_b;
    Tur m_tur;
    Aile m_aile;
    qint64 m_musteriNo;
    CariDefteri::Kullanici m_kullanici;
    QString m_musteriAdi;
    qint64 m_finansNo = 0; // the entry in edit mode; 0 for a new one
    QString m_oncekiMiktar;  // the amount field's text before its last change
    bool m_tusla = false;    // a typed key is going into the amount field
};

class TFormTahsilat2 : public TahsilatOdemePenceresi
{
    Q_OBJECT
public:
    TFormTahsilat2(QWidget *finans, Baglanti &baglanti, qint64 musteriNo, int ekranGenisligi = 0,
          const CariDefteri::Kullanici &kullanici = {})
        : TahsilatOdemePenceresi(finans, baglanti, Tur::Tahsilat, Aile::Pano, musteriNo, ekranGenisligi, kullanici) {}
    static bool TahsilatAcik() { return acik(Tur::Tahsilat, Aile::Pano); }
};

class TFormOdeme2 : public TahsilatOdemePenceresi
{
    Q_OBJECT
public:
    TFormOdeme2(QWidget *finans, Baglanti &baglanti, qint64 musteriNo, int ekranGenisligi = 0,
          const CariDefteri::Kullanici &kullanici = {})
        : TahsilatOdemePenceresi(finans, baglanti, Tur::Odeme, Aile::Pano, musteriNo, ekranGenisligi, kullanici) {}
    static bool OdemeAcik() { return acik(Tur::Odeme, Aile::Pano); }
};

class TFormTahsilat3 : public TahsilatOdemePenceresi
{
    Q_OBJECT
public:
    TFormTahsilat3(QWidget *finans, Baglanti &baglanti, qint64 musteriNo, int ekranGenisligi = 0,
          const CariDefteri::Kullanici &kullanici = {})
        : TahsilatOdemePenceresi(finans, baglanti, Tur::Tahsilat, Aile::Satis, musteriNo, ekranGenisligi, kullanici) {}
    static bool TahsilatAcik() { return acik(Tur::Tahsilat, Aile::Satis); }
};

class TFormOdeme3 : public TahsilatOdemePenceresi
{
    Q_OBJECT
public:
    TFormOdeme3(QWidget *finans, Baglanti &baglanti, qint64 musteriNo, int ekranGenisligi = 0,
          const CariDefteri::Kullanici &kullanici = {})
        : TahsilatOdemePenceresi(finans, baglanti, Tur::Odeme, Aile::Satis, musteriNo, ekranGenisligi, kullanici) {}
    static bool OdemeAcik() { return acik(Tur::Odeme, Aile::Satis); }
};

// Opens the family's collection or payment window for a new entry of the
// customer, as the FİNANS windows' commands do: nothing while one is open.
// Gives the window, or null when none was opened.
TahsilatOdemePenceresi *tahsilatOdemeAc(QWidget *finans, Baglanti &baglanti, TahsilatOdemePenceresi::Tur tur,
                                        TahsilatOdemePenceresi::Aile aile, qint64 musteriNo, int ekranGenisligi = 0,
                                        const CariDefteri::Kullanici &kullanici = {});
