/*
 * Lets a user pick an account type, edit that account's name, password, security question and
 * rights, and save or remove it. Choosing a type fills the fields from the copies in m_hesaplar;
 * "Tamam" and "Kullanıcıyı Kaldır" gather the fields through giris(), hand them to m_hesaplar and
 * show its Sonuc. Failure keeps the window open with the focus on the field at fault, success
 * closes it. The index in m_tur is the account's number throughout, with 0 for the administrator.
 * Store work runs inside Komut::calistir, and m_hesaplar stays null when the accounts could not be
 * read.
 */
#include "core/TformSifreDegisimi.h"

#include "core/TMdiForm.h"
#include "platform/ui/Komut.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/EkranKlavyesi.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <cmath>

namespace {

// Sized in pixels, not points, so the text follows the pixel geometry of the design and not the
// screen's DPI. Qt takes the first listed family that is installed.
QFont pencereYazisi(int piksel, const QString &aile = QStringLiteral("Arial"))
{
    QFont f;
    f.setFamilies({aile, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(piksel);
    return f;
}

} // namespace

// The first account type is the administrator's, so the opener's type is compared with it. With
// the default empty acanTipi the rights stay locked.
TformSifreDegisimi::TformSifreDegisimi(VeriModulu &veri, QWidget *dashboard, const QString &acanTipi)
    : QWidget(dashboard, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint)
    , m_dashboard(dashboard)
    , m_yoneticiActi(acanTipi == KullaniciHesaplari::hesapTurleri().first())
{
    setObjectName(QStringLiteral("formSifreDegisimi"));
    setWindowTitle(QStringLiteral("GÜVENLİK - KULLANICI"));
    // Closing also deletes the window: create it with new, and do not use a pointer to it after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    kontrolleriKur();
    // The accounts are copied before anything is shown: a store that cannot
    // be read leaves the window with no account to choose.
    Komut::calistir(this, [&] { m_hesaplar = std::make_unique<KullaniciHesaplari>(veri.tableKullanicilar); });
    FormCreate();
}

TformSifreDegisimi::~TformSifreDegisimi() = default;

void TformSifreDegisimi::kontrolleriKur()
{
    resize(TasarimGenislik, TasarimYukseklik);

    auto etiket = [&](const QString &metin, int y, const QFont &f, int genislik = 124, int x = 4) {
        auto *l = new QLabel(metin, this);
        l->setFont(f);
        l->setGeometry(x, y, genislik, 26);
        return l;
    };
    auto alan = [&](const QString &ad, int y, const QFont &f, bool gizli) {
        auto *e = new QLineEdit(this);
        e->setObjectName(ad);
        e->setFont(f);
        e->setGeometry(128, y, 305, 28);
        if (gizli) {
            e->setEchoMode(QLineEdit::Password);
            e->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        }
        return e;
    };
    auto liste = [&](const QString &ad, int y, const QStringList &ogeler) {
        auto *c = new QComboBox(this);
        c->setObjectName(ad);
        c->setEditable(false);
        c->setFont(pencereYazisi(16));
        c->setGeometry(128, y, 305, 28);
        c->addItems(ogeler);
        // Nothing is chosen at first. Until the user picks, giris() reports type -1 and an empty
        // question.
        c->setCurrentIndex(-1);
        return c;
    };

    const QFont etiketYazisi = pencereYazisi(16);
    const QFont alanYazisi = pencereYazisi(17, QStringLiteral("DejaVu Sans"));
    etiket(QStringLiteral("Kullanıcı Türü :"), 22, etiketYazisi);
    m_tur = liste(QStringLiteral("Combotur"), 22, KullaniciHesaplari::hesapTurleri());
    etiket(QStringLiteral("Kullanıcı Adı :"), 72, etiketYazisi);
    m_ad = alan(QStringLiteral("tkAdi"), 72, alanYazisi, false);
    etiket(QStringLiteral("İlk Şifrelemede Şifre kısmını boş bırakınız."), 104, pencereYazisi(11), 305, 128);
    etiket(QStringLiteral("Şifre :"), 128, etiketYazisi);
    m_eskiSifre = alan(QStringLiteral("tsifre"), 128, alanYazisi, true);
    etiket(QStringLiteral("Yeni Şifre :"), 184, etiketYazisi);
    m_yeniSifre = alan(QStringLiteral("ysifrem"), 184, alanYazisi, true);
    etiket(QStringLiteral("Şifre Doğrula :"), 240, etiketYazisi);
    m_tekrar = alan(QStringLiteral("ysifred"), 240, alanYazisi, true);
    etiket(QStringLiteral("Şifrenizi unutursanız diye..."), 272, pencereYazisi(11), 305, 128);
    etiket(QStringLiteral("Güvenlik Sorusu"), 294, etiketYazisi);
    m_soru = liste(QStringLiteral("Gsorusu"), 294, KullaniciHesaplari::sorular());
    etiket(QStringLiteral("Sorunun Cevabı"), 344, etiketYazisi);
    m_cevap = alan(QStringLiteral("Gcevabi"), 344, pencereYazisi(17), false);

    m_yetkiler = new QGroupBox(QStringLiteral("YETKİLENDİRME"), this);
    m_yetkiler->setObjectName(QStringLiteral("GroupBox1"));
    m_yetkiler->setGeometry(440, 8, 225, 371);
    m_yetkiler->setFont(pencereYazisi(13));
    // Enabled only once the administrator chooses a cashier.
    m_yetkiler->setEnabled(false);
    // Box i stands for right i of haklar(). YetkileriGoster and giris() match values to boxes by
    // this position alone, so the order of m_kutular must stay that of the list.
    const QList<KullaniciHesaplari::Hak> &haklar = KullaniciHesaplari::haklar();
    for (int i = 0; i < haklar.size(); ++i) {
        // "&&" shows one "&" on a caption.
        auto *k = new QCheckBox(QString(haklar[i].baslik).replace(QLatin1Char('&'), QStringLiteral("&&")), m_yetkiler);
        k->setObjectName(haklar[i].kutu);
        k->setFont(pencereYazisi(13));
        k->setGeometry(8, 16 + i * 16, 209, 16);
        k->setChecked(true);
        m_kutular.append(k);
    }

    // The buttons all start at the same x; FormCreate spreads them out once their scaled widths
    // are known.
    auto dugme = [&](const QString &ad, const QString &metin, int genislik) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(ad);
        b->setFont(pencereYazisi(13));
        b->setGeometry(12, 388, genislik, 61);
        b->setAutoDefault(false);
        return b;
    };
    m_klavye = dugme(QStringLiteral("BitBtn4"), QStringLiteral("Klavye"), 77);
    m_kapat = dugme(QStringLiteral("BitBtn2"), QStringLiteral("Kapat"), 150);
    m_tamam = dugme(QStringLiteral("BitBtn1"), QStringLiteral("Tamam"), 161);
    m_kaldir = dugme(QStringLiteral("BitBtn3"), QStringLiteral("Kullanıcıyı Kaldır"), 225);
    m_kaldir->hide();
    // A touch on "Klavye" leaves the focus in the field it types into; Tab
    // still reaches it.
    m_klavye->setFocusPolicy(Qt::TabFocus);

    setTabOrder(m_tur, m_ad);
    setTabOrder(m_ad, m_eskiSifre);
    setTabOrder(m_eskiSifre, m_yeniSifre);
    setTabOrder(m_yeniSifre, m_tekrar);
    setTabOrder(m_tekrar, m_soru);
    setTabOrder(m_soru, m_cevap);
    setTabOrder(m_cevap, m_kapat);
    setTabOrder(m_kapat, m_kaldir);
    setTabOrder(m_kaldir, m_tamam);
    setTabOrder(m_tamam, m_klavye);

    // activated comes only from the user's choice, not from setCurrentIndex, and also when the
    // same type is picked again, which reloads its name and rights over unsaved edits.
    connect(m_tur, &QComboBox::activated, this, &TformSifreDegisimi::ComboturChange);
    connect(m_tamam, &QPushButton::clicked, this, &TformSifreDegisimi::BitBtn1Click);
    connect(m_kapat, &QPushButton::clicked, this, &TformSifreDegisimi::BitBtn2Click);
    connect(m_kaldir, &QPushButton::clicked, this, &TformSifreDegisimi::BitBtn3Click);
    connect(m_klavye, &QPushButton::clicked, this, &TformSifreDegisimi::BitBtn4Click);
    // Enter is "Tamam" and Esc is "Kapat" wherever the focus is.
    for (const QKeySequence &k : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, &TformSifreDegisimi::BitBtn1Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TformSifreDegisimi::BitBtn2Click);
}

void TformSifreDegisimi::FormCreate()
{
    const QRect e = TMdiForm::birincilEkran();
    // The factor follows the width alone: a screen 1920 wide gives 1920 / 1177, about 1.63.
    // Scaling comes before the button row and the centring below, which both read the final sizes.
    Pencere::olcekle(this, e.width() / ReferansGenislik);
    // Disables the dashboard while this window is open; closeEvent gives it back.
    m_kilit.kilitle(m_dashboard, this);

    // List rows take 2.71 % of the screen height: 1080 gives 29.27, rounded to 29 pixels.
    const int ogeYuksekligi = static_cast<int>(std::nearbyint(e.height() * 2.71 / 100));
    for (QComboBox *c : {m_tur, m_soru})
        c->view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { min-height: %1px; }").arg(ogeYuksekligi));

    // The button row, left to right after scaling, with a gap of 0.99 % of the screen width.
    const double aralik = e.width() * 0.99 / 100;
    // Each button is placed from the one before it. On a 1920-wide screen the gap is 19.008, so a
    // button ending at 145 puts the next at 164. m_kaldir comes last, so no hole shows while it is
    // hidden.
    QPushButton *onceki = m_klavye;
    for (QPushButton *b : {m_kapat, m_tamam, m_kaldir}) {
        b->move(static_cast<int>(std::nearbyint(aralik + onceki->x() + onceki->width())), b->y());
        onceki = b;
    }
    move(e.center() - rect().center());
}

// Shows the chosen account: its name, its rights, and whether it can be removed.
void TformSifreDegisimi::ComboturChange()
{
    const int tur = m_tur->currentIndex();
    if (tur < 0 || !m_hesaplar)
        return;
    Komut::calistir(this, [&] {
        const KullaniciHesaplari::Kopya &k = m_hesaplar->sec(tur);
        // The administrator's rights are never tested, so they are not
        // offered; a cashier never edits rights, not even another's.
        m_yetkiler->setEnabled(tur != 0 && m_yoneticiActi);
        m_ad->setText(k.ad);
        YetkileriGoster();
    });
    // Stands outside the command, so the button matches the chosen type even when loading the
    // account failed.
    kaldirDugmesiniGuncelle();
}

void TformSifreDegisimi::YetkileriGoster()
{
    const int tur = m_tur->currentIndex();
    if (tur < 0 || !m_hesaplar)
        return;
    Komut::calistir(this, [&] {
        // Only a stored 1 ticks a box. value(i) gives 0 past the end of a shorter list, so a right
        // without a value shows as not granted.
        const QList<int> degerler = m_hesaplar->haklar(tur);
        for (int i = 0; i < m_kutular.size(); ++i)
            m_kutular[i]->setChecked(degerler.value(i) == 1);
    });
}

// Collects the fields as they stand, without checking them; tamam() and kaldir() judge them and
// answer with a Sonuc.
KullaniciHesaplari::Giris TformSifreDegisimi::giris() const
{
    KullaniciHesaplari::Giris g;
    g.tur = m_tur->currentIndex();
    g.ad = m_ad->text();
    g.eskiSifre = m_eskiSifre->text();
    g.yeniSifre = m_yeniSifre->text();
    g.tekrar = m_tekrar->text();
    g.soru = m_soru->currentIndex() >= 0 ? m_soru->currentText() : QString();
    g.cevap = m_cevap->text();
    // The same condition that enables the rights box in ComboturChange; keep the two in step. In
    // other cases haklar is not filled in, so the ticks of a disabled box are not passed on as a
    // choice.
    if (g.tur > 0 && m_yoneticiActi) {
        QList<int> haklar;
        for (const QCheckBox *k : m_kutular)
            haklar.append(k->isChecked() ? 1 : 0);
        g.haklar = haklar;
    }
    return g;
}

// Tells the user the outcome. After a refusal the typed text stays, and the focus moves to the
// field named by odak, or stays put for Yok.
void TformSifreDegisimi::sonucuGoster(const KullaniciHesaplari::Sonuc &sonuc)
{
    using Odak = KullaniciHesaplari::Odak;
    if (!sonuc.kaydedildi) {
        Mesaj::uyari(sonuc.mesaj, this);
        QWidget *hedef = nullptr;
        switch (sonuc.odak) {
        case Odak::Tekrar: hedef = m_tekrar; break;
        case Odak::EskiSifre: hedef = m_eskiSifre; break;
        case Odak::Soru: hedef = m_soru; break;
        case Odak::Cevap: hedef = m_cevap; break;
        case Odak::Yok: break;
        }
        if (hedef)
            hedef->setFocus();
        return;
    }
    // The message has this window as its parent, so it is shown before close() starts the
    // deletion.
    Mesaj::bilgi(sonuc.mesaj, this);
    close();
}

void TformSifreDegisimi::BitBtn1Click()
{
    if (!m_hesaplar)
        return;
    KullaniciHesaplari::Sonuc sonuc;
    // The result is shown only when the command succeeded; otherwise sonuc still holds its initial
    // values and says nothing about the account.
    if (Komut::calistir(this, [&] { sonuc = m_hesaplar->tamam(giris()); }))
        sonucuGoster(sonuc);
}

void TformSifreDegisimi::BitBtn2Click()
{
    close();
}

// Follows the same path as "Tamam", but asks for the account's removal. The fields are sent as
// typed, not as last loaded.
void TformSifreDegisimi::BitBtn3Click()
{
    if (!m_hesaplar)
        return;
    KullaniciHesaplari::Sonuc sonuc;
    if (Komut::calistir(this, [&] { sonuc = m_hesaplar->kaldir(giris()); }))
        sonucuGoster(sonuc);
}

void TformSifreDegisimi::BitBtn4Click()
{
    EkranKlavyesi::ac(this);
}

void TformSifreDegisimi::kaldirDugmesiniGuncelle()
{
    const int tur = m_tur->currentIndex();
    // The order of the tests matters: kopya(tur) is reached only with accounts loaded and a type
    // chosen.
    m_kaldir->setVisible(m_hesaplar && tur >= 0 && KullaniciHesaplari::kaldirilabilir(tur, m_hesaplar->kopya(tur)));
}

// "Tamam" after a save, "Kapat", Esc and the title bar's button all end here, so the dashboard is
// released in this one place.
void TformSifreDegisimi::closeEvent(QCloseEvent *event)
{
    m_kilit.birak();
    QWidget::closeEvent(event);
}
