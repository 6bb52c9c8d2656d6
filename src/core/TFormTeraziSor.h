#pragma once

#include "core/PencereKomutu.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class VeriModulu;
class TFormterazi;

// The scale menu: "TERAZİ (Txt) BARKODLU TERAZİ" writes TERAZI.TXT for a
// label-printing scale, "ONLINE ENTEGRE TERAZİ" opens the settings of the
// serial scale at the till. The opener takes no input while it is open.
class TFormTeraziSor : public QWidget
{
    Q_OBJECT
public:
    TFormTeraziSor(VeriModulu &veri, QWidget *menu = nullptr);
    ~TFormTeraziSor() override;

    TFormterazi *Formterazi() const { return m_formterazi; }

public slots:
    void sSpeedButton3Click(); // TERAZI.TXT
    void sSpeedButton4Click(); // the serial scale's settings
    void sSpeedButton5Click(); // "KAPAT"

private:
    VeriModulu &m_veri;
    AcanKilidi m_kilit;
    QPointer<TFormterazi> m_formterazi;
};

// "TERAZİ AYAR": which serial scale is in use, on which port and how often
// it is read. It only stores the choice; the sales window connects the scale
// the next time it opens.
class TFormterazi : public QWidget
{
    Q_OBJECT
public:
    explicit TFormterazi(QWidget *teraziSor = nullptr);
    ~TFormterazi() override;

    // Port names sorted without regard to case (COM10 before COM2).
    static QStringList portlariSirala(QStringList adlar);

public slots:
    void BitBtn1Click(); // ACLAS PS1
    void BitBtn2Click(); // CAS ER JR
    void BitBtn5Click(); // CAS SW 1
    void BitBtn6Click(); // DENSI
    void BitBtn3Click(); // "TERAZİ PASİF ET"
    void BitBtn4Click(); // "KAPAT"

private:
    void aktifEt(int model, const QString &mesaj);

    AcanKilidi m_kilit;
    QComboBox *m_comboBox1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
};
