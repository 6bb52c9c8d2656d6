#pragma once

#include <QRect>
#include <QWidget>

#include <memory>

class KullaniciTablosu;
class VeriModulu;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: the keypad on which a cashier types the password, the
// shop's name, and the status line of the start-up connection to a network
// store. It is the program's main window and stays open beneath every other
// window until the program ends. It owns the data module.
class TMdiForm : public QWidget
{
    Q_OBJECT

public:
    // `ekran` is the primary screen's geometry; the window scales itself to it.
    explicit TMdiForm(std::unique_ptr<VeriModulu> veriModulu, const QRect &ekran = birincilEkran(),
                      QWidget *parent = nullptr);
    ~TMdiForm() override;

    static QRect birincilEkran();

    // The data module: the two connections and the shared views.
    VeriModulu &veriModulu() const { return *m_veriModulu; }

    // Controls the program's navigation reads and writes (the current user,
    // the typed digits, the second-monitor and sales-window flags, the
    // status line).
    QLineEdit *tsifre = nullptr;
    QLabel *kullaniciAdi = nullptr;
    QLabel *kullaniciTipi = nullptr;
    QCheckBox *ikinciEkran = nullptr;
    QCheckBox *POSKapali = nullptr;
    QLabel *sLabelFX1 = nullptr;
    QLabel *sLabelFX2 = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *sEdit9 = nullptr;
    QLabel *Label1 = nullptr;

signals:
    // A user has logged in: the current user's name and type are set.
    void girisYapildi();

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn12Click();
    void sBitBtn7Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void kontrolleriKur();
    void FormCreate();
    void rakamTusu(QChar rakam);
    void durumYaz(const QString &metin);
    void kenarlaraYerlestir();
    void varsayilanSifreNotunuGuncelle();

    std::unique_ptr<VeriModulu> m_veriModulu;
    std::unique_ptr<KullaniciTablosu> m_kullanicilar;
    QRect m_ekran;
    QWidget *m_panel = nullptr;
    QWidget *m_durumCubugu = nullptr;
    QPushButton *m_tuslar[12] = {};
    int m_durumYaziBoyu = 36; // the status line's font in pixels, as scaled
};
