/*
 * Shows the SMS account and its switches in a small window and writes them back when the user
 * saves. The constructor builds the widgets, connects them and then has doldur load the stored
 * SmsHesabi into them. Button2Click goes the other way: it checks the server address, gathers the
 * fields into a new SmsHesabi and stores that whole. A setting without a widget has to travel
 * through a member, or saving would reset it. The plain-http warning follows the address field
 * while the user types.
 */
#include "customers/TFormSMSAYARLARI.h"

#include "customers/SmsAyarlari.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

TFormSMSAYARLARI::TFormSMSAYARLARI(Baglanti &baglanti, QWidget *genelAyarlar)
    : QWidget(genelAyarlar, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
{
    setObjectName(QStringLiteral("FormSMSAYARLARI"));
    setWindowTitle(QStringLiteral("SMS AYARLARI"));
    // close() also frees the window, so it has to be created with new, and a pointer to it is dead
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setFixedSize(604, 372);

    auto etiket = [this](const QString &metin, const QRect &yer) {
        auto *l = new QLabel(metin, this);
        l->setGeometry(yer);
        l->setFont(Pencere::arial(12));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto kutu = [this](const char *ad, const QRect &yer) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        e->setGeometry(yer);
        e->setFont(Pencere::arial(12, false));
        return e;
    };
    etiket(QStringLiteral("API KULLANICI NO :"), {8, 10, 170, 26});
    Edit1 = kutu("Edit1", {184, 10, 300, 26});
    etiket(QStringLiteral("API KULLANICI ADI :"), {8, 42, 170, 26});
    Edit2 = kutu("Edit2", {184, 42, 300, 26});
    etiket(QStringLiteral("API ŞİFRE :"), {8, 74, 170, 26});
    Edit3 = kutu("Edit3", {184, 74, 300, 26});
    // Shown as dots only: the password is never on screen in clear.
    Edit3->setEchoMode(QLineEdit::Password);
    etiket(QStringLiteral("ORGINATOR :"), {8, 106, 170, 26});
    Edit4 = kutu("Edit4", {184, 106, 300, 26});
    auto *not_ = new QLabel(QStringLiteral("İstek biçimi, XML ile gönderim kabul eden SMS sağlayıcıları içindir."), this);
    not_->setGeometry(184, 134, 412, 18);
    etiket(QStringLiteral("SMS SUNUCUSU :"), {8, 156, 170, 26});
    sunucuAdresi = kutu("sunucuAdresi", {184, 156, 300, 26});
    sunucuAdresi->setPlaceholderText(QStringLiteral("https://sunucu.adi"));
    sifresizUyari = new QLabel(QStringLiteral("UYARI: http ile şifre ve mesajlar şifrelenmeden gönderilir. "
                                              "Mümkünse https kullanınız."),
                               this);
    sifresizUyari->setObjectName(QStringLiteral("sifresizUyari"));
    sifresizUyari->setGeometry(184, 184, 412, 32);
    sifresizUyari->setWordWrap(true);
    sifresizUyari->setStyleSheet(QStringLiteral("color:#d32f2f;font-weight:bold;"));
    sifresizUyari->setVisible(false);
    etiket(QStringLiteral("Şablon SMS : "), {8, 220, 170, 26});
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(184, 220, 300, 64);
    etiket(QStringLiteral("SMS Gönderilsin mi?:"), {8, 292, 170, 26});
    sSlider1 = new QCheckBox(QStringLiteral("AÇIK"), this);
    sSlider1->setObjectName(QStringLiteral("sSlider1"));
    sSlider1->setGeometry(184, 292, 120, 26);
    HATAKODU_UYARI = new QCheckBox(QStringLiteral("SMS Gönderimi Bilgilendirme Uyarısı verilsin."), this);
    HATAKODU_UYARI->setObjectName(QStringLiteral("HATAKODU_UYARI"));
    HATAKODU_UYARI->setGeometry(184, 322, 300, 26);
    Button2 = new QPushButton(QStringLiteral("KAYDET"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(494, 10, 100, 60);
    Button1 = new QPushButton(QStringLiteral("KAPAT"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(494, 76, 100, 60);

    connect(sunucuAdresi, &QLineEdit::textChanged, this, &TFormSMSAYARLARI::uyariGoster);
    // toggled fires only when the state really changes, so this keeps the caption right for clicks
    // but not for the first load; doldur sets the caption itself.
    connect(sSlider1, &QCheckBox::toggled, sSlider1,
            [this](bool acik) { sSlider1->setText(acik ? QStringLiteral("AÇIK") : QStringLiteral("KAPALI")); });
    connect(Button2, &QPushButton::clicked, this, &TFormSMSAYARLARI::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFormSMSAYARLARI::Button1Click);

    // Comes last because doldur writes into the widgets made above and relies on their pointers
    // being set.
    Komut::calistir(this, [this] { doldur(); });
}

void TFormSMSAYARLARI::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // Puts the middle of the window on the middle of its screen. On a 1920 x 1080 screen at 0,0
    // the centres are 959,539 and 301,185, so the window moves to 658,354.
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

void TFormSMSAYARLARI::doldur()
{
    const SmsHesabi h = SmsAyarlari::oku(m_b);
    Edit1->setText(h.kullaniciNo);
    Edit2->setText(h.kullaniciAdi);
    Edit3->setText(h.sifre);
    Edit4->setText(h.gonderen);
    sunucuAdresi->setText(h.sunucu);
    Memo1->setPlainText(h.sablon);
    sSlider1->setChecked(h.aktif);
    // A new check box is already unchecked, so loading "off" emits no toggled and the caption
    // would stay "AÇIK" without this line.
    sSlider1->setText(h.aktif ? QStringLiteral("AÇIK") : QStringLiteral("KAPALI"));
    HATAKODU_UYARI->setChecked(h.okUyarisi);
    // No widget shows this value. It is kept here so that Button2Click can store it again
    // unchanged.
    m_isimBasta = h.isimBasta;
    // Setting an address equal to the field's present text, such as an empty one, emits no
    // textChanged, so the warning is brought up to date by hand.
    uyariGoster();
}

void TFormSMSAYARLARI::uyariGoster()
{
    sifresizUyari->setVisible(SmsAyarlari::sifresiz(sunucuAdresi->text()));
}

void TFormSMSAYARLARI::Button2Click()
{
    Komut::calistir(this, [this] {
        // Blanks around the address are dropped for both the check and the stored value. An empty
        // address skips the check and is stored as empty.
        const QString sunucu = sunucuAdresi->text().trimmed();
        if (!sunucu.isEmpty()) {
            // An empty result means the address passed. Otherwise the text is the message to show,
            // and nothing is stored.
            const QString hata = SmsAyarlari::sunucuDenetle(sunucu);
            if (!hata.isEmpty()) {
                Mesaj::uyari(hata, this);
                sunucuAdresi->setFocus();
                return;
            }
        }
        SmsHesabi h;
        h.kullaniciNo = Edit1->text();
        h.kullaniciAdi = Edit2->text();
        h.sifre = Edit3->text();
        h.gonderen = Edit4->text();
        h.sablon = Memo1->toPlainText();
        h.aktif = sSlider1->isChecked();
        h.okUyarisi = HATAKODU_UYARI->isChecked();
        h.isimBasta = m_isimBasta;
        h.sunucu = sunucu;
        // The window stays open after saving; closing is left to Button1.
        SmsAyarlari::yaz(m_b, h);
        Mesaj::bilgi(QStringLiteral("İşleminiz Başarıyla Kaydedilmiştir."), this);
    });
}

void TFormSMSAYARLARI::Button1Click()
{
    close();
}
