/*
 * Builds two small tool windows for the shop's scales. The first exports the product file for a
 * label-printing scale or opens the second, where the serial scale's port, reading interval and
 * model are picked. Every model key ends in one shared routine that checks the port and hands the
 * choice to the settings, while a separate key switches the scales off. Both windows are scaled to
 * the primary screen, lock their opener and delete themselves when closed.
 */
#include "core/TFormTeraziSor.h"

#include "core/TeraziDosyasi.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSerialPortInfo>

namespace {

// Shows a box with no icon and only the "Tamam" key; failures reported by the settings go through
// Mesaj::hata instead.
void duzMesaj(const QString &metin, QWidget *parent)
{
    Mesaj::goster({metin, {}, Mesaj::Simge::Yok, Mesaj::Dugmeler::Tamam}, parent);
}

// The scale models' keys keep the system's look, as a dialog's buttons.
QPushButton *modelTusu(QWidget *ust, const char *ad, const char *baslik, const QRect &yer)
{
    auto *b = Pencere::kontrol<QPushButton>(ust, QLatin1String(ad), yer);
    b->setText(Pencere::satirli(baslik));
    return b;
}

// Scales the window by screen width over design width, then centres it. On a 1920-pixel screen a
// design width of 1024 gives a factor of 1.875. The move comes last because it uses the window's
// scaled size. Without a primary screen, size and place stay as they were.
void ortala(QWidget *w, double tasarimGenisligi)
{
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        Pencere::olcekle(w, ekran->geometry().width() / tasarimGenisligi);
        w->move(ekran->geometry().center() - w->rect().center());
    }
}

} // namespace

TFormTeraziSor::TFormTeraziSor(VeriModulu &veri, QWidget *menu)
    : QWidget(menu, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_veri(veri)
{
    setObjectName(QStringLiteral("FormTeraziSor"));
    // Closing frees the window, so a pointer kept elsewhere must be a guarded one, as m_formterazi
    // is.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(501, 164);
    QFont f = Pencere::arial(12);
    f.setBold(true);
    setFont(f);
    QPushButton *txt =
        Pencere::tus(this, QStringLiteral("sSpeedButton3"), Pencere::satirli("TERAZİ (Txt) \r\nBARKODLU TERAZİ"),
                     QRect(8, 8, 157, 148), Renk::mavi, 12, Pencere::TusTuru::Komut, Pencere::Pasifken::Solar);
    QPushButton *online =
        Pencere::tus(this, QStringLiteral("sSpeedButton4"), Pencere::satirli("ONLINE ENTEGRE\r\nTERAZİ"),
                     QRect(172, 8, 157, 148), Renk::mavi, 12, Pencere::TusTuru::Komut, Pencere::Pasifken::Solar);
    QPushButton *kapat =
        Pencere::tus(this, QStringLiteral("sSpeedButton5"), QStringLiteral("KAPAT"), QRect(336, 8, 157, 148),
                     Renk::parlakKirmizi, 12, Pencere::TusTuru::Komut, Pencere::Pasifken::Solar);
    connect(txt, &QPushButton::clicked, this, &TFormTeraziSor::sSpeedButton3Click);
    connect(online, &QPushButton::clicked, this, &TFormTeraziSor::sSpeedButton4Click);
    connect(kapat, &QPushButton::clicked, this, &TFormTeraziSor::sSpeedButton5Click);

    ortala(this, 1057);
    for (QPushButton *t : {txt, online, kapat})
        Pencere::kutuKenari(t);
    m_kilit.kilitle(menu, this);
}

TFormTeraziSor::~TFormTeraziSor() = default;

void TFormTeraziSor::sSpeedButton3Click()
{
    Komut::calistir(this, [this] {
        // The file goes to the program's current working directory. The result carries its own
        // text, so one box serves whatever the outcome.
        const TeraziDosyasi::Sonuc s = TeraziDosyasi::disaAktar(m_veri.baglanti, QDir::currentPath());
        duzMesaj(s.mesaj, this);
    });
}

void TFormTeraziSor::sSpeedButton4Click()
{
    // The new window is this one's child and also locks it as its opener. The QPointer turns null
    // once the settings window has closed and deleted itself.
    m_formterazi = new TFormterazi(this);
    m_formterazi->show();
}

void TFormTeraziSor::sSpeedButton5Click()
{
    close();
}

TFormterazi::TFormterazi(QWidget *teraziSor)
    : QWidget(teraziSor, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Formterazi"));
    setWindowTitle(QStringLiteral("TERAZİ AYAR"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(349, 295);
    setFont(Pencere::arial(10));

    auto *portEtiketi = new QLabel(QStringLiteral("PORT"), this);
    portEtiketi->setGeometry(8, 8, 100, 20);
    m_comboBox1 = new QComboBox(this);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->setGeometry(8, 28, 333, 26);
    auto *hizEtiketi = new QLabel(QStringLiteral("OKUMA HIZI"), this);
    hizEtiketi->setGeometry(8, 60, 100, 20);
    m_edit2 = new QLineEdit(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit2->setGeometry(8, 80, 333, 26);
    // Only digits: the interval is a number of milliseconds.
    m_edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit2));

    // Key width and height. Two columns start at 8 and 179, leaving 9 between them (8 + 162 =
    // 170), and the rows are 60 apart, leaving 4.
    const int g = 162, y = 56;
    auto bagla = [this](QPushButton *b, void (TFormterazi::*komut)()) {
        connect(b, &QPushButton::clicked, this, komut);
    };
    bagla(modelTusu(this, "BitBtn1", "ACLAS PS1\r\nTERAZİ AKTİF ET", QRect(8, 114, g, y)), &TFormterazi::BitBtn1Click);
    bagla(modelTusu(this, "BitBtn2", "CAS ER JR\r\nTERAZİ AKTİF ET", QRect(179, 114, g, y)),
          &TFormterazi::BitBtn2Click);
    bagla(modelTusu(this, "BitBtn6", "DENSİ\r\nTERAZİ AKTİF ET", QRect(8, 174, g, y)), &TFormterazi::BitBtn6Click);
    bagla(modelTusu(this, "BitBtn5", "CAS SW 1\r\nTERAZİ AKTİF ET", QRect(179, 174, g, y)), &TFormterazi::BitBtn5Click);
    bagla(modelTusu(this, "BitBtn3", "TERAZİ\r\nPASİF ET", QRect(8, 234, g, y)), &TFormterazi::BitBtn3Click);
    bagla(modelTusu(this, "BitBtn4", "KAPAT", QRect(179, 234, g, y)), &TFormterazi::BitBtn4Click);

    // The application gives labels and buttons a type of their own, which a
    // window's font does not override: each control gets the window's type so
    // it grows with the window on a larger screen.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setFont(font());
    // Must follow the font loop, since scaling works on the fonts the controls have by then.
    ortala(this, 1024);
    m_kilit.kilitle(teraziSor, this);

    // The ports are read once, here; a device plugged in later appears only when the window is
    // opened again.
    QStringList adlar;
    for (const QSerialPortInfo &p : QSerialPortInfo::availablePorts())
        adlar << p.portName();
    m_comboBox1->addItems(portlariSirala(adlar));
    // Filling an empty combo box selects its first entry. Clearing that makes the user choose a
    // port, which aktifEt checks for.
    m_comboBox1->setCurrentIndex(-1);
}

TFormterazi::~TFormterazi() = default;

// Works on its own copy, so the caller's list keeps its order. Names compare character by
// character: COM1, COM10, COM2.
QStringList TFormterazi::portlariSirala(QStringList adlar)
{
    std::sort(adlar.begin(), adlar.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return adlar;
}

// Common path of the four model keys. The model travels as an int and is cast back to the
// settings' enum here. The lambda borrows the arguments by reference, so it has to run before this
// method returns.
void TFormterazi::aktifEt(int model, const QString &mesaj)
{
    Komut::calistir(this, [&] {
        if (m_comboBox1->currentIndex() < 0 || m_comboBox1->currentText().isEmpty()) {
            duzMesaj(QStringLiteral("Lütfen Önce Port Seçiniz"), this);
            return;
        }
        QString hata;
        // The interval is passed on as typed and may be empty, because the validator's pattern
        // also matches no digits. On failure the reason comes back in hata and the success message
        // is skipped.
        if (!Ayarlar::teraziAktifEt(Ayarlar::TeraziModeli(model), m_comboBox1->currentText(), m_edit2->text(), &hata)) {
            Mesaj::hata(hata, this);
            return;
        }
        duzMesaj(mesaj, this);
    });
}

void TFormterazi::BitBtn1Click()
{
    aktifEt(int(Ayarlar::TeraziModeli::ACLASPS1), QStringLiteral("ACLAS PS1 TERAZİSİ AKTİF EDİLMİŞTİR."));
}

void TFormterazi::BitBtn2Click()
{
    aktifEt(int(Ayarlar::TeraziModeli::CASERJR), QStringLiteral("CAS ER JR TERAZİSİ AKTİF EDİLMİŞTİR."));
}

void TFormterazi::BitBtn5Click()
{
    aktifEt(int(Ayarlar::TeraziModeli::CASSW1), QStringLiteral("CAS SW 1 TERAZİSİ AKTİF EDİLMİŞTİR."));
}

void TFormterazi::BitBtn6Click()
{
    aktifEt(int(Ayarlar::TeraziModeli::DENSI), QStringLiteral("DENSI TERAZİSİ AKTİF EDİLMİŞTİR."));
}

// Needs no port or interval, so it calls the settings directly rather than through aktifEt.
void TFormterazi::BitBtn3Click()
{
    QString hata;
    if (!Ayarlar::teraziPasifEt(&hata)) {
        Mesaj::hata(hata, this);
        return;
    }
    duzMesaj(QStringLiteral("TERAZİLER PASİF EDİLİP, DEVREDIŞI BIRAKILMIŞTIR."), this);
}

void TFormterazi::BitBtn4Click()
{
    close();
}
