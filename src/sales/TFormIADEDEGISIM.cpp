/*
 * Lets the user set, for the exchange slip and for the return slip, whether it prints at once or
 * is shown first, and which template it uses. The constructor fills two groups of the same shape
 * from Ayarlar, and each group's save button writes back its own two settings and leaves the other
 * group's alone. The two design buttons open the template picked in the matching box, whether or
 * not it was saved. Saving and designing run inside Komut::calistir.
 */
#include "sales/TFormIADEDEGISIM.h"

#include "platform/report/ReportDesigner.h"
#include "platform/settings/Ayarlar.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/IadeFisleri.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

namespace {

// The button starts as a child of the window; the group's layout later moves it under its group
// box.
QRadioButton *secenek(QWidget *sahip, const char *ad, const QString &metin)
{
    auto *r = new QRadioButton(metin, sahip);
    r->setObjectName(QLatin1String(ad));
    r->setFont(Pencere::arial(12, false));
    return r;
}

QComboBox *sablonKutusu(QWidget *sahip, const char *ad, const QString &kayitli)
{
    auto *c = new QComboBox(sahip);
    c->setObjectName(QLatin1String(ad));
    c->setFont(Pencere::arial(12, false));
    // Entry 0 is blank and means that no template is picked. findText gives -1 for a name it
    // cannot find, and max lifts that to 0. Saving in that state writes an empty name.
    c->addItem(QString());
    c->addItems(TFormIADEDEGISIM::sablonDosyalari());
    // A saved name that is no longer there shows nothing.
    c->setCurrentIndex(std::max(0, c->findText(kayitli)));
    return c;
}

} // namespace

QStringList TFormIADEDEGISIM::sablonDosyalari()
{
    // Looks in the process's current working directory, so the result depends on where the program
    // was started or has since moved to. The names come back sorted and without a path, hidden and
    // system files included.
    return QDir::current().entryList({QStringLiteral("*.fr3")}, QDir::Files | QDir::Hidden | QDir::System,
                                     QDir::Name);
}

TFormIADEDEGISIM::TFormIADEDEGISIM(QWidget *cagiran, QSize ekran)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowModality(cagiran ? Qt::WindowModal : Qt::ApplicationModal);
    // Without a usable size the scale factor at the end of the constructor would be zero or
    // negative.
    if (!ekran.isValid() || ekran.isEmpty())
        ekran = QGuiApplication::primaryScreen()->geometry().size();
    setObjectName(QStringLiteral("FormIADEDEGISIM"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DEĞİŞİM İADE AYARI"));
    resize(760, 420);
    // Dressed as the return window it belongs to.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x2c, 0x3e, 0x50));
    setPalette(p);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QGroupBox{background:#ecf0f1;border-radius:6px;margin-top:26px;}"
                                 "QGroupBox::title{subcontrol-origin:margin;left:4px;color:white;}"));

    auto *y = new QGridLayout(this);
    auto *baslik = new QLabel(QStringLiteral("DEĞİŞİM İADE AYARI"), this);
    baslik->setFont(Pencere::arial(18));
    baslik->setStyleSheet(QStringLiteral("color:white;"));
    y->addWidget(baslik, 0, 0, 1, 2);
    // Builds one of the two groups around radio buttons and a template box made beforehand, so the
    // members keep pointing at them for the save handlers. kaydet is the member function the
    // group's save button calls.
    auto grup = [this](const QString &baslik, QRadioButton *otomatik, QRadioButton *goster, QComboBox *kutu,
                       const char *kaydetAdi, void (TFormIADEDEGISIM::*kaydet)()) {
        auto *g = new QGroupBox(baslik, this);
        g->setFont(Pencere::arial(13));
        auto *gy = new QGridLayout(g);
        // The button group is what makes the pair exclusive, independent of the other pair.
        auto *secim = new QButtonGroup(g);
        secim->addButton(otomatik);
        secim->addButton(goster);
        gy->addWidget(otomatik, 0, 0, 1, 2);
        gy->addWidget(goster, 1, 0, 1, 2);
        auto *secEtiketi = new QLabel(QStringLiteral("Tasarım\nSeç"), g);
        secEtiketi->setFont(Pencere::arial(12));
        gy->addWidget(secEtiketi, 2, 0);
        gy->addWidget(kutu, 2, 1);
        gy->setColumnStretch(1, 1);
        auto *k = new QPushButton(QStringLiteral("Kaydet"), g);
        k->setObjectName(QLatin1String(kaydetAdi));
        k->setFont(Pencere::arial(13));
        k->setMinimumHeight(44);
        k->setStyleSheet(QStringLiteral("QPushButton{background:#229a44;color:white;border:none;}"));
        connect(k, &QPushButton::clicked, this, kaydet);
        gy->addWidget(k, 3, 0, 1, 2);
        return g;
    };
    m_degisimOtomatik = secenek(this, "sRadioButton27", QStringLiteral("Otomatik Yazdır"));
    m_degisimGoster = secenek(this, "sRadioButton26", QStringLiteral("Yazdırmadan Önce Göster"));
    m_degisimSablon = sablonKutusu(this, "ComboBox9", Ayarlar::degisimTasarim());
    m_iadeOtomatik = secenek(this, "sRadioButton1", QStringLiteral("Otomatik Yazdır"));
    m_iadeGoster = secenek(this, "sRadioButton2", QStringLiteral("Yazdırmadan Önce Göster"));
    m_iadeSablon = sablonKutusu(this, "ComboBox2", Ayarlar::iadeTasarim());
    // Only Yazdir ticks the automatic choice; whatever other mode is stored shows as preview.
    const bool degisimHemen = Ayarlar::ciktiModu(Ayarlar::Belge::DegisimFisi) == Ayarlar::CiktiModu::Yazdir;
    const bool iadeHemen = Ayarlar::ciktiModu(Ayarlar::Belge::IadeFisi) == Ayarlar::CiktiModu::Yazdir;
    y->addWidget(grup(QStringLiteral("DEĞİŞİM FİŞİ YAZDIRMA"), m_degisimOtomatik, m_degisimGoster, m_degisimSablon,
                      "sBitBtn7", &TFormIADEDEGISIM::sBitBtn7Click),
                 1, 0);
    y->addWidget(grup(QStringLiteral("İADE YAZDIRMA"), m_iadeOtomatik, m_iadeGoster, m_iadeSablon, "sBitBtn1",
                      &TFormIADEDEGISIM::sBitBtn1Click),
                 1, 1);
    // Ticked once each pair sits in its own group, so the two groups do not
    // untick each other.
    (degisimHemen ? m_degisimOtomatik : m_degisimGoster)->setChecked(true);
    (iadeHemen ? m_iadeOtomatik : m_iadeGoster)->setChecked(true);

    // One row for each bottom button. A new button needs only a row here and its handler, since
    // the loop below does the rest.
    struct Tus { const char *ad; const char *baslik; void (TFormIADEDEGISIM::*isleyici)(); const char *renk; };
    const Tus tuslar[] = {
        {"sSpeedButton1", "DEĞİŞİM FİŞ\nTASARIM/DIZAYN", &TFormIADEDEGISIM::sSpeedButton1Click, "#1f6fb5"},
        {"sSpeedButton2", "İADE FİŞ\nTASARIM/DIZAYN", &TFormIADEDEGISIM::sSpeedButton2Click, "#d36b00"},
        {"sSpeedButton6", "KAPAT", &TFormIADEDEGISIM::sSpeedButton6Click, "#c0392b"},
    };
    auto *tusSirasi = new QHBoxLayout;
    for (const Tus &t : tuslar) {
        auto *tus = new QToolButton(this);
        tus->setObjectName(QLatin1String(t.ad));
        // The captions hold Turkish letters and are read as UTF-8; the object names and colours
        // are plain ASCII, so Latin-1 is enough for them.
        tus->setText(QString::fromUtf8(t.baslik));
        tus->setFont(Pencere::arial(13));
        tus->setMinimumHeight(70);
        tus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tus->setStyleSheet(QStringLiteral("QToolButton{color:white;background:%1;border:none;}")
                               .arg(QLatin1String(t.renk)));
        connect(tus, &QToolButton::clicked, this, t.isleyici);
        tusSirasi->addWidget(tus);
    }
    // Finds the button just made in the loop by its object name, so renaming it in tuslar means
    // renaming it here as well.
    findChild<QToolButton *>(QStringLiteral("sSpeedButton1"))
        ->setToolTip(QStringLiteral("ALAN1 : SATIŞ NO, ALAN2 : URUN ADI, ALAN3 : SATIŞ MİKTARI, ALAN4 : SATIŞ TARİHİ, "
                                    "ALAN5 : MÜŞTERİ ADI, ALAN6 : BARKOD"));
    y->addLayout(tusSirasi, 2, 0, 1, 2);
    y->setRowStretch(1, 1); // the room goes to the two groups, not to the title
    // The factor is the screen width over 1147, about 1.67 on a 1920 wide screen. The centring
    // below uses the size found after this call.
    Pencere::olcekle(this, ekran.width() / 1147.0);
    move((ekran.width() - width()) / 2, (ekran.height() - height()) / 2);
}

void TFormIADEDEGISIM::sBitBtn7Click()
{
    Komut::calistir(this, [this] { degisimAyariniKaydet(); });
}

void TFormIADEDEGISIM::degisimAyariniKaydet()
{
    QString hata;
    // The pair is exclusive and one of them is ticked at construction, so looking at one button
    // settles the mode.
    const auto mod = m_degisimOtomatik->isChecked() ? Ayarlar::CiktiModu::Yazdir : Ayarlar::CiktiModu::Onizle;
    // The template is written first, and the mode only if that succeeded. If the mode then fails,
    // nothing here takes the template back. hata is handed to both writes and is shown when either
    // of them returns false.
    if (!Ayarlar::degisimTasarimYaz(m_degisimSablon->currentText(), &hata)
        || !Ayarlar::ciktiModuYaz(Ayarlar::Belge::DegisimFisi, mod, &hata)) {
        Mesaj::hata(hata, this);
        return;
    }
    Mesaj::bilgi(
        QStringLiteral("Değişim Fişi ve Hediye Çeki Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir."), this);
}

void TFormIADEDEGISIM::sBitBtn1Click()
{
    // The work sits in a function of its own so that the whole save, its messages included, runs
    // inside calistir.
    Komut::calistir(this, [this] { iadeAyariniKaydet(); });
}

void TFormIADEDEGISIM::iadeAyariniKaydet()
{
    QString hata;
    const auto mod = m_iadeOtomatik->isChecked() ? Ayarlar::CiktiModu::Yazdir : Ayarlar::CiktiModu::Onizle;
    // Same order as for the exchange slip: a failed template write skips the mode and goes
    // straight to the error message.
    if (!Ayarlar::iadeTasarimYaz(m_iadeSablon->currentText(), &hata)
        || !Ayarlar::ciktiModuYaz(Ayarlar::Belge::IadeFisi, mod, &hata)) {
        Mesaj::hata(hata, this);
        return;
    }
    Mesaj::bilgi(QStringLiteral("İade Fişi Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir."), this);
}

void TFormIADEDEGISIM::sSpeedButton1Click()
{
    Komut::calistir(this, [this] {
        // Passes the box's present text, which may be unsaved or blank, together with the exchange
        // slip's own DegisimSablonu.
        raporTasarimcisiniAc(this, m_degisimSablon->currentText(), IadeFisleri::DegisimSablonu);
    });
}

void TFormIADEDEGISIM::sSpeedButton2Click()
{
    Komut::calistir(this, [this] {
        // The return slip's counterpart, with its own box and IadeSablonu.
        raporTasarimcisiniAc(this, m_iadeSablon->currentText(), IadeFisleri::IadeSablonu);
    });
}

void TFormIADEDEGISIM::sSpeedButton6Click()
{
    // Closing writes nothing: choices not saved with their group's button are lost, as the window
    // is deleted on close.
    close();
}
