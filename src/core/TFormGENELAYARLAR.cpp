/*
 * Shows and saves the general shop settings: shop identity, attribute names, a second-price
 * switch, the database backup and a few commands. The constructor builds the controls at design
 * size and ends in FormCreate, which scales them, locks the menu and fills in the stored values.
 * The two text groups are saved by their own buttons, while the switch writes as soon as it moves.
 * Field lists and column lists share one order, so a text's position alone decides which column it
 * belongs to.
 */
#include "core/TFormGENELAYARLAR.h"

#include "core/AyarPencereleri.h"
#include "core/GenelAyarlar.h"
#include "core/VeritabaniYedegi.h"
#include "core/TMdiForm.h"
#include "platform/ui/DosyaPenceresi.h"
#include "platform/ui/Komut.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "platform/ui/AlanSiniri.h"
#include "sales/EkranKlavyesi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// One chooser for the whole process, shared by all instances of the window. While it is empty,
// VeritabaniYedekle opens the real file dialog.
TFormGENELAYARLAR::DosyaSecici &dosyaSecici()
{
    static TFormGENELAYARLAR::DosyaSecici secici;
    return secici;
}

} // namespace

TFormGENELAYARLAR::TFormGENELAYARLAR(VeriModulu &veri, QWidget *menu)
    : QWidget(menu, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_veri(veri)
    , m_menu(menu)
{
    setObjectName(QStringLiteral("FormGENELAYARLAR"));
    setWindowTitle(QStringLiteral("GENEL AYARLAR"));
    // The window deletes itself after closing, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("TFormGENELAYARLAR { background: white; border: 1px solid #8c8c8c; }"));
    resize(TasarimGenislik, TasarimYukseklik);
    setFont(Pencere::arial(15, false));

    // Left: the shop identity.
    auto *magaza = new QGroupBox(QStringLiteral("MAĞAZA BİLGİLERİ"), this);
    magaza->setObjectName(QStringLiteral("sGroupBox1"));
    magaza->setFont(Pencere::arial(15));
    magaza->setGeometry(16, 16, 470, 400);
    // Same order as GenelAyarlar::magazaSutunlari(): label i, column i and m_magaza[i] describe
    // one value. Changing one order alone would put texts under the wrong label.
    const QStringList magazaEtiketleri{QStringLiteral("Mağaza Adı"), QStringLiteral("Kişi Adı"),
                                       QStringLiteral("Telefon No"), QStringLiteral("Adres"),
                                       QStringLiteral("E-Posta"),    QStringLiteral("Web Site")};
    // Makes one labelled row and gives back its field; the caller appends it to the list that
    // loading and saving walk through.
    auto alan = [&](QWidget *ust, const QString &ad, const QString &etiket, int y, int etiketGenislik,
                    const QString &tablo, const QString &sutun) {
        auto *l = new QLabel(etiket, ust);
        l->setFont(Pencere::arial(15, false));
        l->setGeometry(12, y, etiketGenislik, 32);
        auto *e = new QLineEdit(ust);
        e->setObjectName(ad);
        e->setFont(Pencere::arial(16, false));
        // Reads the parent's width, so the group box must have its geometry before the first row
        // is made. In the shop group a field starts at 12 + 110 = 122 and is 470 - 24 - 110 = 336
        // wide, which lines up with "KAYDET" below.
        e->setGeometry(12 + etiketGenislik, y, ust->width() - 24 - etiketGenislik, 32);
        // The store refuses longer texts; the field stops at the column's width.
        AlanSiniri::koy(e, GenelAyarlar::enUzun(tablo, sutun));
        return e;
    };
    // Gives Edit1 to Edit6, 46 apart: the last row starts at 34 + 5 * 46 = 264 and ends at 296,
    // above the button at 318.
    for (int i = 0; i < 6; ++i)
        m_magaza.append(alan(magaza, QStringLiteral("Edit%1").arg(i + 1), magazaEtiketleri[i], 34 + i * 46, 110,
                             QStringLiteral("Ureticiler"), GenelAyarlar::magazaSutunlari()[i]));
    auto *kaydet =
        Pencere::tus(magaza, QStringLiteral("sSpeedButton1"), QStringLiteral("KAYDET"), QRect(122, 318, 336, 66),
                     Renk::yesil, 18, Pencere::TusTuru::Komut, Pencere::Pasifken::Solar);
    connect(kaydet, &QPushButton::clicked, this, &TFormGENELAYARLAR::sSpeedButton1Click);
    m_kutular.append(kaydet);

    // Middle: the attribute names and the weight-display switch.
    auto *ozel = new QGroupBox(QStringLiteral("ÖZEL KOD İSİMLENDİRME"), this);
    ozel->setObjectName(QStringLiteral("sGroupBox2"));
    ozel->setFont(Pencere::arial(15));
    ozel->setGeometry(502, 16, 300, 290);
    // The numbering goes on from the shop fields with Edit7 to Edit10. The position in m_ozelKod
    // must follow ozelKodSutunlari(), as saving passes on the texts without column names.
    for (int i = 0; i < 4; ++i)
        m_ozelKod.append(alan(ozel, QStringLiteral("Edit%1").arg(i + 7), QStringLiteral("Özel Kod %1 Adı").arg(i + 1),
                              34 + i * 46, 130, QStringLiteral("OzelKodAdlari"), GenelAyarlar::ozelKodSutunlari()[i]));
    // A plain button, not made by Pencere::tus and not in m_kutular, so FormCreate gives it no
    // border.
    auto *ozelKaydet = new QPushButton(QStringLiteral("Kaydet"), ozel);
    ozelKaydet->setObjectName(QStringLiteral("sBitBtn10"));
    ozelKaydet->setFont(Pencere::arial(15));
    ozelKaydet->setGeometry(142, 222, 146, 52);
    ozelKaydet->setAutoDefault(false);
    connect(ozelKaydet, &QPushButton::clicked, this, &TFormGENELAYARLAR::sBitBtn10Click);

    auto *gramaj = new QGroupBox(this);
    gramaj->setObjectName(QStringLiteral("sGroupBox3"));
    gramaj->setGeometry(502, 318, 300, 98);
    auto *gramajEtiketi = new QLabel(QStringLiteral("Terazi Gramaj yerine, Stok 2.Fiyat görünsün"), gramaj);
    gramajEtiketi->setFont(Pencere::arial(14));
    gramajEtiketi->setWordWrap(true);
    gramajEtiketi->setGeometry(12, 10, 190, 78);
    m_slider = new QSlider(Qt::Horizontal, gramaj);
    m_slider->setObjectName(QStringLiteral("sSlider1"));
    // Only 0 (off) and 1 (on) exist, and a page step of 1 moves from one to the other.
    m_slider->setRange(0, 1);
    m_slider->setPageStep(1);
    m_slider->setGeometry(214, 30, 74, 38);
    m_slider->setCursor(Qt::PointingHandCursor);
    // An on/off switch large enough for a finger: green when on.
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 26px; border-radius: 13px; background: #c8c8c8; }"
        "QSlider::sub-page:horizontal { border-radius: 13px; background: #2c9a2c; }"
        "QSlider::handle:horizontal { width: 30px; margin: -2px 0; border-radius: 15px; background: white;"
        " border: 1px solid #808080; }"));
    // Connected before the stored value is shown, which is why FormCreate has to block the signal
    // while setting it.
    connect(m_slider, &QSlider::valueChanged, this, &TFormGENELAYARLAR::sSlider1Changing);

    // Right: the commands.
    struct Kutu
    {
        const char *ad;
        QString baslik;
        void (TFormGENELAYARLAR::*yuva)();
        bool kirmizi;
    };
    const Kutu kutular[] = {
        {"sSpeedButton2", QStringLiteral("VERİTABANI\nYEDEKLE"), &TFormGENELAYARLAR::sSpeedButton2Click, false},
        {"sSpeedButton7", QStringLiteral("ARKAPLAN\nRESİM"), &TFormGENELAYARLAR::sSpeedButton7Click, false},
        {"sSpeedButton3", QStringLiteral("SMS\nAYARLARI"), &TFormGENELAYARLAR::sSpeedButton3Click, false},
        {"sSpeedButton8", QStringLiteral("KLAVYE"), &TFormGENELAYARLAR::sSpeedButton8Click, false},
    };
    // The keys stand 100 apart and are 90 high, so the fourth runs from 316 to 406. A fifth would
    // reach into the row of "KAPAT", which begins at 432.
    for (int i = 0; i < 4; ++i) {
        QPushButton *b =
            Pencere::tus(this, QLatin1String(kutular[i].ad), kutular[i].baslik, QRect(818, 16 + i * 100, 166, 90),
                         Renk::mavi, 16, Pencere::TusTuru::Komut, Pencere::Pasifken::Solar);
        connect(b, &QPushButton::clicked, this, kutular[i].yuva);
        m_kutular.append(b);
    }
    QPushButton *sifirla =
        Pencere::tus(this, QStringLiteral("sSpeedButton4"), QStringLiteral("BEKLEYEN MÜŞTERİLERİ SIFIRLA"),
                     QRect(16, 432, 470, 112), Renk::mavi, 18, Pencere::TusTuru::Komut, Pencere::Pasifken::Solar);
    connect(sifirla, &QPushButton::clicked, this, &TFormGENELAYARLAR::sSpeedButton4Click);
    m_kutular.append(sifirla);
    QPushButton *kapat =
        Pencere::tus(this, QStringLiteral("VeresiyeSatis"), QStringLiteral("KAPAT"), QRect(502, 432, 482, 112),
                     Renk::parlakKirmizi, 20, Pencere::TusTuru::Komut, Pencere::Pasifken::Solar);
    connect(kapat, &QPushButton::clicked, this, &TFormGENELAYARLAR::VeresiyeSatisClick);
    m_kutular.append(kapat);

    // Has to stay last: it scales the finished controls and uses m_slider, both field lists and
    // m_kutular.
    FormCreate();
}

TFormGENELAYARLAR::~TFormGENELAYARLAR() = default;

// Gives back the chooser installed before, so a caller can put it in again afterwards. An empty
// one brings back the file dialog.
TFormGENELAYARLAR::DosyaSecici TFormGENELAYARLAR::setDosyaSecici(DosyaSecici secici)
{
    DosyaSecici onceki = std::move(dosyaSecici());
    dosyaSecici() = std::move(secici);
    return onceki;
}

// A path under the user's home folder without day or extension; VeritabaniYedekle adds both to the
// name that is chosen.
QString TFormGENELAYARLAR::yedekOnerisi()
{
    return QDir::home().filePath(QStringLiteral("VELDKAS/Yedek/veritabani"));
}

void TFormGENELAYARLAR::FormCreate()
{
    const QRect ekran = TMdiForm::birincilEkran();
    Pencere::olcekle(this, ekran.width() / ReferansGenislik);
    // Disables the menu for as long as this window is open; closeEvent releases it.
    m_kilit.kilitle(m_menu, this);

    {
        // Showing the stored state is not a change of it.
        const QSignalBlocker sessiz(m_slider);
        // The slider starts at 0, so without the blocker a stored "on" would call sSlider1Changing
        // and write the setting again.
        m_slider->setValue(Ayarlar::ikinciFiyatGoster() ? 1 : 0);
    }
    Komut::calistir(this, [&] {
        const QStringList magaza = GenelAyarlar::magazaKimligi(m_veri.tableUreticiler);
        // value(i) gives an empty text where the list is shorter than the fields, so a short list
        // leaves blanks instead of reading past its end.
        for (int i = 0; i < m_magaza.size(); ++i)
            m_magaza[i]->setText(magaza.value(i));
        const QStringList adlar = GenelAyarlar::ozelKodAdlari(m_veri.tableOzelKodlar);
        for (int i = 0; i < m_ozelKod.size(); ++i)
            m_ozelKod[i]->setText(adlar.value(i));
    });
    for (QPushButton *b : std::as_const(m_kutular))
        Pencere::kutuKenari(b);
    // Done after the scaling, since the centre depends on the final size.
    move(ekran.center() - rect().center());
}

// Collects the texts in field order, which is the column order, and saves them together. The
// success message appears only when Komut::calistir returns true.
void TFormGENELAYARLAR::sSpeedButton1Click()
{
    QStringList degerler;
    for (const QLineEdit *e : std::as_const(m_magaza))
        degerler.append(e->text());
    if (Komut::calistir(this, [&] { GenelAyarlar::magazaKimligiKaydet(m_veri, degerler); }))
        Mesaj::bilgi(QStringLiteral("Bilgileriniz Başarılı Bir Şekilde Güncellenmiştir."), this);
}

// Works like the shop save, but for the four attribute names and with the one table they are
// stored in.
void TFormGENELAYARLAR::sBitBtn10Click()
{
    QStringList adlar;
    for (const QLineEdit *e : std::as_const(m_ozelKod))
        adlar.append(e->text());
    if (Komut::calistir(this, [&] { GenelAyarlar::ozelKodAdlariKaydet(m_veri.tableOzelKodlar, adlar); }))
        Mesaj::bilgi(QStringLiteral("İşleminiz başarıyla kaydedilmiştir."), this);
}

// Writes the setting at each move of the switch, without a save button. When the write fails, the
// switch goes back to what is stored, so it does not show a state that was not saved.
void TFormGENELAYARLAR::sSlider1Changing(int deger)
{
    QString hata;
    if (!Ayarlar::ikinciFiyatGosterYaz(deger == 1, &hata)) {
        Mesaj::hata(QStringLiteral("Ayar kaydedilemedi: ") + hata, this);
        // Without the blocker, setting the switch back would call this slot again and start
        // another write.
        const QSignalBlocker sessiz(m_slider);
        m_slider->setValue(Ayarlar::ikinciFiyatGoster() ? 1 : 0);
    }
}

void TFormGENELAYARLAR::sSpeedButton2Click()
{
    VeritabaniYedekle();
}

// Asks for a target name, completes it with the day and extension, and copies the store there. The
// steps run in a fixed order: server stores are turned away, a name is chosen, an empty choice
// ends it, and only then does the copy begin.
void TFormGENELAYARLAR::VeritabaniYedekle()
{
    // A store on a server is not copied from a till: that is said at once,
    // before the shop names a file that would never be written.
    if (m_veri.baglanti.dialect() == Dialect::Postgres) {
        // Called with an empty target just for its message, so the wording for a server store is
        // kept in VeritabaniYedegi.
        Mesaj::uyari(VeritabaniYedegi::al(m_veri.baglanti, QString()).mesaj, this);
        return;
    }
    const QString oneri = yedekOnerisi();
    // The copy is written under the chosen name with the day and ".mdb"
    // added: the dialog checks that name, not the one typed.
    const QDate bugun = QDate::currentDate();
    // An empty name leaves just the ending. The day is taken once, so the name the dialog checks
    // and the name written agree even if midnight passes while the dialog is open.
    const QString ek = VeritabaniYedegi::hedefAdi(QString(), bugun);
    QString secilen;
    // An installed chooser replaces the dialog and also skips creating the folder and setting its
    // permissions.
    if (dosyaSecici()) {
        secilen = dosyaSecici()(this, oneri);
    } else {
        // The proposed folder is the program's own: made owner-only when missing.
        QDir().mkpath(QFileInfo(oneri).absolutePath());
        // Applied whenever the dialog is about to open, also to a folder that already exists. On
        // Unix the owner needs the execute bit to enter a directory.
        QFile::setPermissions(QFileInfo(oneri).absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        secilen = DosyaPenceresi::kaydedilecekDosya(this, QStringLiteral("VeriTabanı Yedekleme"), oneri,
                                                    QStringLiteral("VeriTabanı Yedekleme (*.mdb)"),
                                                    {}, ek);
    }
    // An empty name means that nothing was chosen; leaving here comes before the wait cursor is
    // set, so there is nothing to restore.
    if (secilen.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A name that already has the ending is used as it is, in either letter case; otherwise the
    // day and ".mdb" would be added twice.
    const VeritabaniYedegi::Sonuc sonuc =
        VeritabaniYedegi::al(m_veri.baglanti, secilen.endsWith(ek, Qt::CaseInsensitive)
                                                  ? secilen
                                                  : VeritabaniYedegi::hedefAdi(secilen, bugun));
    // Override cursors are stacked, so each set needs its restore. It comes before the message,
    // which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (sonuc.basarili)
        Mesaj::bilgi(sonuc.mesaj, this);
    else
        Mesaj::hata(sonuc.mesaj, this);
}

void TFormGENELAYARLAR::sSpeedButton7Click()
{
    Komut::calistir(this, [&] { AyarPencereleri::arkaplanResmiAc(this); });
}

void TFormGENELAYARLAR::sSpeedButton3Click()
{
    Komut::calistir(this, [&] { AyarPencereleri::smsAyarlariniAc(m_veri, this); });
}

void TFormGENELAYARLAR::sSpeedButton8Click()
{
    EkranKlavyesi::ac(this);
}

// Clears the waiting customers through GenelAyarlar and confirms it only when Komut::calistir
// returns true.
void TFormGENELAYARLAR::sSpeedButton4Click()
{
    if (Komut::calistir(this, [&] { GenelAyarlar::bekleyenleriSifirla(m_veri); }))
        Mesaj::bilgi(QStringLiteral("Bekleyen Müşteri veritabanı tablosu temizlendi."), this);
}

// The slot of "KAPAT", whatever its name suggests. close() leads to closeEvent, and the window is
// deleted afterwards.
void TFormGENELAYARLAR::VeresiyeSatisClick()
{
    close();
}

void TFormGENELAYARLAR::closeEvent(QCloseEvent *event)
{
    // Releases the menu at once; the destructor of m_kilit does the same if the window is
    // destroyed without being closed.
    m_kilit.birak();
    QWidget::closeEvent(event);
}
