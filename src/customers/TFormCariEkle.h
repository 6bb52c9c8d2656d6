#pragma once

#include <QWidget>

class Baglanti;
class KlavyeHedefleri;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The quick-add box of the customer picker ("Hızlı Cari/Müşteri Ekle"):
// name, customer code, type, mobile number, address and note. Window-modal
// over the picker, freed when it closes; eklendi() carries the new number.
class TFormCariEkle : public QWidget
{
    Q_OBJECT

public:
    TFormCariEkle(QWidget *acan, Baglanti &baglanti);

    QLineEdit *Edit2 = nullptr;      // "CARİ ADI SOYADI"
    QLineEdit *Edit4 = nullptr;      // "CARİ KODU"
    QComboBox *ComboBox2 = nullptr;  // "CARİ TİPİ"
    QLineEdit *Edit3 = nullptr;      // "TELEFON"
    QPlainTextEdit *Memo1 = nullptr; // "ADRES"
    QPlainTextEdit *Memo2 = nullptr; // "AÇIKLAMA / NOT"

    // The field the on-screen keyboard types into: "CARIADI", "CARIKODU",
    // "CARITEL", "CARIADRES" or "CARINOT".
    QString klavyeHedefi() const;

signals:
    void eklendi(qint64 musteriNo);

public slots:
    void Button1Click(); // "Kaydet"
    void Button2Click(); // "Yeni Cari"
    void Button8Click(); // "Klavye"

protected:
    void showEvent(QShowEvent *olay) override;

private:
    Baglanti &m_b;
    KlavyeHedefleri *m_hedefler = nullptr;
};
