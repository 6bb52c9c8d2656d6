#pragma once

#include "core/KullaniciHesaplari.h"
#include "core/PencereKomutu.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class VeriModulu;

// "GÜVENLİK - KULLANICI": the administrator names the six accounts, gives
// them passwords and security questions, and gives the cashiers their rights.
// The dashboard that opens it is disabled until it closes.
class TformSifreDegisimi : public QWidget
{
    Q_OBJECT

public:
    // acanTipi: the type of the user who opens the window; only the
    // administrator may change a cashier's rights.
    TformSifreDegisimi(VeriModulu &veri, QWidget *dashboard = nullptr, const QString &acanTipi = QString());
    ~TformSifreDegisimi() override;

public slots:
    void ComboturChange();
    void YetkileriGoster();
    void BitBtn1Click(); // "Tamam"
    void BitBtn2Click(); // "Kapat"
    void BitBtn3Click(); // "Kullanıcıyı Kaldır"
    void BitBtn4Click(); // "Klavye"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The design size; the window scales by the screen width over the
    // reference width.
    static constexpr int TasarimGenislik = 684;
    static constexpr int TasarimYukseklik = 464;
    static constexpr double ReferansGenislik = 1177;

    void kontrolleriKur();
    void FormCreate();
    KullaniciHesaplari::Giris giris() const;
    void sonucuGoster(const KullaniciHesaplari::Sonuc &sonuc);
    void kaldirDugmesiniGuncelle();

    QWidget *m_dashboard;
    bool m_yoneticiActi = false;
    AcanKilidi m_kilit;
    std::unique_ptr<KullaniciHesaplari> m_hesaplar;

    QComboBox *m_tur = nullptr;
    QLineEdit *m_ad = nullptr;
    QLineEdit *m_eskiSifre = nullptr;
    QLineEdit *m_yeniSifre = nullptr;
    QLineEdit *m_tekrar = nullptr;
    QComboBox *m_soru = nullptr;
    QLineEdit *m_cevap = nullptr;
    QGroupBox *m_yetkiler = nullptr;
    QList<QCheckBox *> m_kutular;
    QPushButton *m_klavye = nullptr;
    QPushButton *m_kapat = nullptr;
    QPushButton *m_tamam = nullptr;
    QPushButton *m_kaldir = nullptr;
};
