/*
 * Stores two groups of settings: the second monitor with its picture interval, and the serial
 * parameters of the pole display. The handlers write through Ayarlar and stop with its error text
 * when a write fails; only after a successful write do they touch the customer monitor (TForm2) or
 * report success. The constructor loads the switch and the interval from Ayarlar, while the serial
 * lists start from fixed choices. Closing the window lets an open monitor read its pictures again.
 */
#include "sales/TFormREKLAM.h"

#include "platform/settings/Ayarlar.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/EkranKlavyesi.h"
#include "sales/TForm2.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSerialPortInfo>

namespace {

// Adds a captioned list to the display group. satir counts rows from 0, 36 pixels apart, so row 5
// sits at 58 + 180 = 238. indexOf gives -1 for a choice that is not in the list, which leaves
// nothing selected.
QComboBox *secenekListesi(QWidget *ebeveyn, const char *ad, const QString &baslik, const QStringList &secenekler,
                          const QString &secili, int satir)
{
    auto *etiket = new QLabel(baslik, ebeveyn);
    etiket->setGeometry(14, 58 + satir * 36, 110, 30);
    auto *kutu = new QComboBox(ebeveyn);
    kutu->setObjectName(QLatin1String(ad));
    kutu->addItems(secenekler);
    kutu->setCurrentIndex(int(secenekler.indexOf(secili)));
    kutu->setGeometry(124, 58 + satir * 36, 150, 30);
    return kutu;
}

// Shows the error text that Ayarlar filled in, unchanged, over the given window.
void kaydedilemedi(const QString &hata, QWidget *pencere)
{
    Mesaj::hata(hata, pencere);
}

} // namespace

TFormREKLAM::TFormREKLAM(QWidget *menu, const QString &dukkanAdi, MonitorAcici monitorAc)
    : QWidget(menu, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_dukkanAdi(dukkanAdi)
    , m_monitorAc(std::move(monitorAc))
{
    setObjectName(QStringLiteral("FormREKLAM"));
    setWindowTitle(QStringLiteral("IKINCI EKRAN REKLAM - GÖSTERGE AYARI"));
    // The window deletes itself on close, so it has to be created with new and its pointer not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The settings menu takes no input while this window is open.
    setWindowModality(menu ? Qt::WindowModal : Qt::ApplicationModal);
    resize(626, 457);
    setFont(Pencere::arial(14, false));

    auto *gosterge = new QGroupBox(QStringLiteral("GÖSTERGE"), this);
    gosterge->setGeometry(8, 8, 290, 380);
    // Neither button starts checked, so the line count has to be chosen before sBitBtn2Click
    // stores anything. Their common parent makes the two exclude each other.
    m_tekSatir = new QRadioButton(QStringLiteral("TEK SATIRLI"), gosterge);
    m_tekSatir->setObjectName(QStringLiteral("sRadioButton1"));
    m_tekSatir->setGeometry(14, 24, 130, 28);
    m_ciftSatir = new QRadioButton(QStringLiteral("ÇİFT SATIRLI"), gosterge);
    m_ciftSatir->setObjectName(QStringLiteral("sRadioButton2"));
    m_ciftSatir->setGeometry(150, 24, 130, 28);
    QStringList portlar;
    // The ports are read once, at opening; an adapter plugged in later appears when the window is
    // opened again.
    for (const QSerialPortInfo &p : QSerialPortInfo::availablePorts())
        portlar << p.portName();
    m_port = secenekListesi(gosterge, "ComPort", QStringLiteral("Com Port"), portlar, QString(), 0);
    // No port is preselected, even when there is just one: sBitBtn2Click reads index -1 as "not
    // chosen yet".
    m_port->setCurrentIndex(-1);
    // The entries of this list and the ones below are more than labels: sBitBtn2Click hands the
    // selected text to Ayarlar unchanged, so respelling an entry changes the value passed on.
    m_baud = secenekListesi(
        gosterge, "BaudRate", QStringLiteral("BaudRate"),
        QString::fromLatin1("Custom 110 300 600 1200 2400 4800 9600 14400 19200 38400 56000 57600 115200 "
                            "128000 256000")
            .split(QLatin1Char(' ')),
        QStringLiteral("9600"), 1);
    m_dataBits =
        secenekListesi(gosterge, "DataBits", QStringLiteral("DataBits"), {"5", "6", "7", "8"}, QStringLiteral("8"), 2);
    m_stopBits =
        secenekListesi(gosterge, "StopBits", QStringLiteral("StopBits"), {"1", "1.5", "2"}, QStringLiteral("1"), 3);
    m_parity = secenekListesi(gosterge, "Parity", QStringLiteral("Parity"), {"None", "Odd", "Even", "Mark", "Space"},
                              QStringLiteral("None"), 4);
    m_flow = secenekListesi(gosterge, "FlowControl", QStringLiteral("FlowControl"),
                            {"Hardware", "Software", "None", "Custom"}, QStringLiteral("None"), 5);
    auto *pasif = new QPushButton(QStringLiteral("PASİF"), gosterge);
    pasif->setObjectName(QStringLiteral("sBitBtn3"));
    pasif->setGeometry(14, 290, 120, 60);
    auto *aktif = new QPushButton(QStringLiteral("AKTİF/KAYDET"), gosterge);
    aktif->setObjectName(QStringLiteral("sBitBtn2"));
    aktif->setGeometry(150, 290, 124, 60);

    auto *reklam = new QGroupBox(QStringLiteral("IKINCI EKRAN REKLAM"), this);
    reklam->setGeometry(306, 8, 312, 300);
    auto *anahtarBaslik = new QLabel(QStringLiteral("İKİNCİ EKRAN\nAÇ / KAPA"), reklam);
    anahtarBaslik->setAlignment(Qt::AlignCenter);
    anahtarBaslik->setGeometry(10, 24, 140, 44);
    m_sSlider1 = new QPushButton(reklam);
    m_sSlider1->setObjectName(QStringLiteral("sSlider1"));
    // The checked state of this button is the switch itself; its caption only follows it.
    m_sSlider1->setCheckable(true);
    m_sSlider1->setGeometry(30, 74, 100, 40);
    auto *sureBaslik = new QLabel(QStringLiteral("RESİM DEĞİŞİM\nSÜRESİ (SANİYE)"), reklam);
    sureBaslik->setAlignment(Qt::AlignCenter);
    sureBaslik->setGeometry(160, 24, 144, 44);
    m_sEdit2 = new QLineEdit(reklam);
    m_sEdit2->setObjectName(QStringLiteral("sEdit2"));
    m_sEdit2->setGeometry(170, 74, 60, 40);
    // Whole seconds only: no sign, no decimal comma.
    m_sEdit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_sEdit2));
    auto *kaydet = new QPushButton(QStringLiteral("KAYDET"), reklam);
    kaydet->setObjectName(QStringLiteral("sBitBtn1"));
    kaydet->setGeometry(234, 74, 70, 40);
    // A child of the window, not of the group box, so its position is in window coordinates.
    // Created after the box, it is drawn above it.
    m_label4 = new QLabel(this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setWordWrap(true);
    m_label4->setGeometry(314, 130, 296, 170);

    auto *klavye = new QPushButton(QStringLiteral("KLAVYE"), this);
    klavye->setObjectName(QStringLiteral("sSpeedButton8"));
    klavye->setGeometry(306, 320, 150, 60);
    auto *kapat = new QPushButton(QStringLiteral("KAPAT"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setGeometry(466, 320, 150, 60);

    // Connected to clicked, not toggled: setChecked below does not emit clicked, so loading the
    // stored state neither writes the setting nor opens the monitor.
    connect(m_sSlider1, &QPushButton::clicked, this, &TFormREKLAM::sSlider1Click);
    connect(kaydet, &QPushButton::clicked, this, &TFormREKLAM::sBitBtn1Click);
    connect(aktif, &QPushButton::clicked, this, &TFormREKLAM::sBitBtn2Click);
    connect(pasif, &QPushButton::clicked, this, &TFormREKLAM::sBitBtn3Click);
    connect(klavye, &QPushButton::clicked, this, &TFormREKLAM::sSpeedButton8Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    m_sSlider1->setChecked(Ayarlar::ikinciEkranAktif());
    m_sSlider1->setText(m_sSlider1->isChecked() ? QStringLiteral("AÇIK") : QStringLiteral("KAPALI"));
    m_sEdit2->setText(QString::number(Ayarlar::reklamSuresiSn()));
    m_label4->setText(QStringLiteral("NOT: Resimler: ") + QDir::toNativeSeparators(ReklamGosterisi::varsayilanKlasor())
                      + QStringLiteral(" Klasörü içinde bulunmaktadır. jpg/JPG - jpeg/JPEG - bmp/BMP - png/PNG "
                                       "uzantılarını desteklemektedir."));

    const QScreen *ekran = menu && menu->screen() ? menu->screen() : QGuiApplication::primaryScreen();
    // A screen 1920 pixels wide gives a factor of about 1.71. Scaling comes before the move,
    // because centring needs the final width and height.
    Pencere::olcekle(this, ekran->geometry().width() / 1124.0);
    move(ekran->geometry().center() - QPoint(width() / 2, height() / 2));
}

// acik is the state after the press. The setting is written first, so when that fails the monitor
// is neither opened nor closed.
void TFormREKLAM::sSlider1Click(bool acik)
{
    m_sSlider1->setText(acik ? QStringLiteral("AÇIK") : QStringLiteral("KAPALI"));
    QString hata;
    if (!Ayarlar::ikinciEkranYaz(acik, &hata)) {
        kaydedilemedi(hata, this);
        return;
    }
    if (!acik) {
        // acik() gives null when no monitor is open; then switching off changes only the setting.
        if (TForm2 *ekran = TForm2::acik())
            ekran->close();
        Mesaj::bilgi(QStringLiteral("IKINCI EKRAN BAŞARILI BİR ŞEKİLDE DEVRE DIŞI BIRAKILDI."), this);
        return;
    }
    // With one screen only the setting changes; the next sales window opens the monitor.
    if (QGuiApplication::screens().size() < 2)
        return;
    // The setting is already stored at this point, so it stays on even if opening the monitor
    // fails.
    Komut::calistir(this, [this] {
        if (m_monitorAc)
            m_monitorAc(m_dukkanAdi, this);
        else
            TForm2::ac(m_dukkanAdi, this);
    });
}

void TFormREKLAM::sBitBtn1Click()
{
    // The validator accepts an empty field, and toInt would turn it into 0, so it is refused here.
    if (m_sEdit2->text().isEmpty()) {
        Mesaj::uyari(QStringLiteral("Lütfen Saniye olarak bir rakam giriniz."), this);
        return;
    }
    // Typed text has five digits at most, so the largest value is 99999 and the conversion cannot
    // overflow.
    const int saniye = m_sEdit2->text().toInt();
    QString hata;
    if (!Ayarlar::reklamSuresiYaz(saniye, &hata)) {
        kaydedilemedi(hata, this);
        return;
    }
    // A monitor that is already open is told directly, so the new interval does not wait for it to
    // be reopened. This follows the write, so an interval that could not be stored is not passed
    // on.
    if (TForm2 *ekran = TForm2::acik())
        ekran->setReklamSuresi(saniye);
    Mesaj::bilgi(QStringLiteral("IKINCI EKRAN SÜRESİ BAŞARILI BİR ŞEKİLDE KAYDEDİLDİ."), this);
}

// Both checks come before any value is collected, so a form without a port or a line count leaves
// the stored display settings untouched.
void TFormREKLAM::sBitBtn2Click()
{
    if (m_port->currentIndex() < 0) {
        Mesaj::uyari(QStringLiteral("Lütfen Önce Port Seçiniz."), this);
        return;
    }
    if (!m_tekSatir->isChecked() && !m_ciftSatir->isChecked()) {
        Mesaj::uyari(QStringLiteral("Lütfen Önce Göstergenin Satır sayısını Seçiniz."), this);
        return;
    }
    Ayarlar::GostergeParametreleri p;
    p.port = m_port->currentText();
    p.baudRate = m_baud->currentText();
    p.dataBits = m_dataBits->currentText();
    p.stopBits = m_stopBits->currentText();
    p.parity = m_parity->currentText();
    p.flowControl = m_flow->currentText();
    // One of the two buttons is checked by now, so if it is not the two-line one it must be the
    // single-line one: "2" for two lines, "1" for one.
    p.satirModu = m_ciftSatir->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    QString hata;
    if (!Ayarlar::gostergeAktifEt(p, &hata)) {
        kaydedilemedi(hata, this);
        return;
    }
    Mesaj::bilgi(QStringLiteral("GÖSTERGE BAŞARILI BİR ŞEKİLDE KAYDEDİLMİŞTİR."), this);
}

// Asks for no port or line count, and leaves the choices on the form as they are, so sBitBtn2Click
// can store them again afterwards.
void TFormREKLAM::sBitBtn3Click()
{
    QString hata;
    if (!Ayarlar::gostergePasifEt(&hata)) {
        kaydedilemedi(hata, this);
        return;
    }
    Mesaj::bilgi(QStringLiteral("GÖSTERGE BAŞARILI BİR ŞEKİLDE DEVRE DIŞI BIRAKILDI."), this);
}

void TFormREKLAM::sSpeedButton8Click()
{
    EkranKlavyesi::ac(this);
}

// The close is accepted whether or not a monitor is open. WA_DeleteOnClose deletes the window only
// after this handler, so it can still be passed to the monitor here.
void TFormREKLAM::closeEvent(QCloseEvent *event)
{
    // Pictures added to the folder meanwhile join the slideshow.
    if (TForm2 *ekran = TForm2::acik())
        ekran->resimleriYenidenOku(this);
    event->accept();
}
