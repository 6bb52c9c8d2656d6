// The sales window's quick-sale buttons: selling by touch, binding and
// unbinding through the product list, pictures, colours and page names, the
// "Stok Listesi" key and the second-price mode.
#include "platform/text/Texts.h"
#include "platform/ui/DosyaPenceresi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "products/TFormURUN_LISTESI.h"
#include "quickbuttons/ButonResmi.h"
#include "quickbuttons/HizliButonBaglama.h"
#include "quickbuttons/HizliButonDolgusu.h"
#include "quickbuttons/HizliButonIzgarasi.h"
#include "quickbuttons/HizliButonModeli.h"
#include "quickbuttons/RenkMetni.h"
#include "quickbuttons/TFormAyarlar.h"
#include "quickbuttons/TFormRENK_DEGISTIRME.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"
#include "sales/SatisDuzeni.h"
#include "sales/SepetModeli.h"
#include "sales/TFormUrunSatis.h"
#include "secondprice/IkinciFiyat.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace {

const QString kBaglaSorusu = QStringLiteral("Ürünü olan butona Ürün eklemek ister misiniz?");
const QString kBaglaBasligi = QStringLiteral("HIZLI SATIŞ BUTONA ÜRÜN EKLE");
const QString kPluduzenle = QStringLiteral("PLUDUZENLE");

// A theme is on when the application property holds any text; an unset property reads as an empty
// string and so counts as no theme.
bool temaEtkin()
{
    return !qApp->property("veldTema").toString().isEmpty();
}

// Turns a row of the product list into the product type the cart entry takes, so that BitBtn1Click
// can pass on a chosen row. A field not copied here keeps its default value.
GirisUrunu girisUrunu(const UrunListesiSatiri &s)
{
    GirisUrunu u;
    u.UrunNo = s.UrunNo;
    u.UrunAdi = s.UrunAdi;
    u.BirimSatisFiyati = s.BirimSatisFiyati;
    u.BirimSatisFiyati2 = s.BirimSatisFiyati2;
    u.GrupAdi = s.GrupAdi;
    u.StoktakiBirimMiktari = s.StoktakiBirimMiktari;
    u.BirimAlisFiyati = s.BirimAlisFiyati;
    u.SeriNumarasi = s.SeriNumarasi;
    return u;
}

} // namespace

void TFormUrunSatis::hizliButonKomutlariniHazirla()
{
    connect(m_izgara, &HizliButonIzgarasi::butonTiklandi, this, &TFormUrunSatis::Label419Click);
    connect(m_izgara, &HizliButonIzgarasi::butonaBasildi, this, &TFormUrunSatis::Label419MouseDown);
    connect(m_izgara, &HizliButonIzgarasi::sekmeyeBasildi, this, &TFormUrunSatis::sSpeedButton55MouseDown);

    auto *butonMenusu = new QMenu(this);
    butonMenusu->setObjectName(QStringLiteral("PopupMenu2"));
    m_popupMenu2 = butonMenusu;
    // One row per menu command: object name, caption and the method to call. A new command needs
    // its row here and a larger array size below.
    struct Oge { const char *ad; const char *baslik; void (TFormUrunSatis::*komut)(); };
    const Oge ogeler[5] = {{"N1", "BUTONA ÜRÜN EKLE", &TFormUrunSatis::N1Click},
                           {"N2", "BUTONDAN ÜRÜN KALDIR", &TFormUrunSatis::N2Click},
                           {"R1", "ÜRÜNE RESİM EKLE", &TFormUrunSatis::R1Click},
                           {"R2", "ÜRÜNDEN RESİM KALDIR", &TFormUrunSatis::R2Click},
                           {"B1", "BUTON RENGİNİ DEĞİŞTİR", &TFormUrunSatis::B1Click}};
    for (const Oge &o : ogeler) {
        QAction *a = butonMenusu->addAction(QString::fromUtf8(o.baslik));
        a->setObjectName(QLatin1String(o.ad));
        connect(a, &QAction::triggered, this, o.komut);
        // This action is kept because Label419MouseDown shows or hides it at each press.
        if (o.komut == &TFormUrunSatis::B1Click)
            m_b1 = a;
    }
    auto *sayfaMenusu = new QMenu(this);
    sayfaMenusu->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu1 = sayfaMenusu;
    m_r3 = sayfaMenusu->addAction(QStringLiteral("PLU ADI-RENGİ DEĞİŞTİR"));
    m_r3->setObjectName(QStringLiteral("R3"));
    connect(m_r3, &QAction::triggered, this, &TFormUrunSatis::R3Click);
    // Both menus grow with the screen. The double keeps the fraction: a screen half as wide again
    // as the design gives 1.5.
    for (QMenu *m : {butonMenusu, sayfaMenusu})
        Pencere::menuOlcekle(m, m_ekran.width() / double(SatisDuzeni::TasarimGenislik));

    connect(tus("BitBtn12"), &QAbstractButton::clicked, this, &TFormUrunSatis::BitBtn12Click);
}

// A folder set on the window wins; otherwise the common one from ButonResmi is used. The picture
// commands and the binding all ask here, so they work in the same folder.
QString TFormUrunSatis::resimKlasoru() const
{
    return m_resimKlasoru.isEmpty() ? ButonResmi::klasor() : m_resimKlasoru;
}

// The button number is not used, as the question reads the same for each button. Any answer other
// than Evet counts as no.
bool TFormUrunSatis::butonaUrunSorusu(int)
{
    return Mesaj::goster({kBaglaSorusu, kBaglaBasligi, Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir}, this)
           == Mesaj::Cevap::Evet;
}

// The number is captured as text when the list opens, so the chosen product goes to that button
// even if m_menuButonu has changed meanwhile. HizliButonaUrunAta turns the text back into a
// number.
void TFormUrunSatis::urunListesiniAc(int n)
{
    const QPointer<TFormUrunSatis> satis = this;
    const QString numara = QString::number(n);
    TFormURUN_LISTESI::ac(
        this, isBaglantisi(), TFormURUN_LISTESI::Mod::hizlibutodangeldi,
        [satis, numara](const UrunListesiSatiri &s) {
            if (satis)
                satis->HizliButonaUrunAta(s.UrunNo, numara);
        },
        numara, m_ekran.width());
}

// A bound button sells its product; an unbound one offers to bind a product and sells nothing in
// this click. A failed look-up ends here, so it is not mistaken for an unbound button.
void TFormUrunSatis::Label419Click(int n)
{
    std::optional<GirisUrunu> urun;
    if (!Komut::calistir(this, [&] { urun = sepetGirisi().hizliButonlaBul(QString::number(n)); }))
        return;
    if (!urun) {
        // The right is checked only after a yes, so a cashier who declines never meets the check.
        if (butonaUrunSorusu(n) && YetkiKontrolu(SatisKomutu::PluDuzenle))
            urunListesiniAc(n);
        return;
    }
    // Sold like a scanned barcode, without the tone and the price look.
    m_sEdit1->setText(urun->stokMetni());
    m_gramajKAPALI->setText(urun->ikinciFiyatMetni());
    SepeteUrunEkle(*urun);
}

// Runs on the press of any mouse button and remembers which button was pressed; the menu commands
// later learn their target from m_menuButonu through menudekiButon.
void TFormUrunSatis::Label419MouseDown(int n, Qt::MouseButton dugme)
{
    m_menuButonu = n;
    m_label450->setText(QString::number(n));
    // With a theme on, the colour command is hidden.
    m_b1->setVisible(!temaEtkin());
    if (dugme == Qt::RightButton)
        m_popupMenu2->popup(QCursor::pos());
}

void TFormUrunSatis::sSpeedButton55MouseDown(Qt::MouseButton dugme)
{
    // The caption is set at each press, so it follows a theme switched on or off while the window
    // is open.
    m_r3->setText(temaEtkin() ? QStringLiteral("PLU ADI DEĞİŞTİR") : QStringLiteral("PLU ADI-RENGİ DEĞİŞTİR"));
    if (dugme == Qt::RightButton)
        m_popupMenu1->popup(QCursor::pos());
}

// Resets only what the screen shows: text, picture and colour. The binding in the store is the
// caller's business and has to be changed before this.
void TFormUrunSatis::butonuBosalt(int n)
{
    const HizliButonIzgarasi::Buton b = m_izgara->buton(n);
    b.etiket->clear();
    m_izgara->resimAyarla(n, QPixmap());
    HizliButonIzgarasi::paneliBoya(b.panel, HizliButonIzgarasi::TasarimButonRengi);
}

// Binds the product in the store first, then draws the button from what the binding returned. A
// text that is no button number changes nothing.
void TFormUrunSatis::HizliButonaUrunAta(qint64 urunNo, const QString &numara)
{
    const auto n = HizliButonModeli::numaraOku(numara);
    if (!n)
        return;
    const HizliButonBaglama::Atama atama = HizliButonBaglama::urunuAta(isBaglantisi(), urunNo, *n, resimKlasoru());
    // A product moved from button 5 to button 12 leaves 5 empty. This clearing comes before the
    // drawing below, which would otherwise be wiped if both were the same button.
    if (atama.eskiButon)
        butonuBosalt(*atama.eskiButon);
    const HizliButonIzgarasi::Buton b = m_izgara->buton(*n);
    if (atama.baskasindanAlindi) {
        // Nothing of the product that had the button stays on it.
        m_izgara->resimAyarla(*n, QPixmap());
        QString hata;
        // The common button colour of the page captions is taken if its text can be read as a
        // colour, else the design colour.
        const auto ortak = RenkMetni::oku(HizliButonDolgusu::sayfaBasliklariniOku(terminalBaglantisi(), &hata).butonRengi);
        HizliButonIzgarasi::paneliBoya(b.panel, ortak.value_or(HizliButonIzgarasi::TasarimButonRengi));
    }
    HizliButonDolgusu::BagliUrun u;
    u.urunAdi = atama.urun.urunAdi;
    u.fiyat = atama.urun.fiyat;
    b.etiket->setText(HizliButonDolgusu::baslik(u));
    if (!atama.urun.resim.isEmpty()) {
        const QImage resim = HizliButonDolgusu::resimOku(atama.urun.resim, b.panel->size());
        // A picture that cannot be read is skipped and the button shows its text and colour
        // without it.
        if (!resim.isNull())
            m_izgara->resimAyarla(*n, QPixmap::fromImage(resim));
    }
    // The product's own colour comes last, so it covers the common colour painted above; without a
    // readable one that colour stays.
    if (const auto renk = RenkMetni::oku(atama.urun.renk))
        HizliButonIzgarasi::paneliBoya(b.panel, *renk);
}

// The common gate of the five button menu commands: first the right, then the button remembered at
// the last press. Zero or less means there is no button to work on.
std::optional<int> TFormUrunSatis::menudekiButon()
{
    if (!YetkiKontrolu(SatisKomutu::PluDuzenle))
        return std::nullopt;
    if (m_menuButonu <= 0)
        return std::nullopt;
    return m_menuButonu;
}

// Gives the product on the button, or nothing after a failure or when the button is unbound. In
// the unbound case the list may have been opened, but its choice arrives through a callback, so
// the calling command ends and has to be chosen again.
std::optional<HizliButonBaglama::Urun> TFormUrunSatis::menudekiUrun(int n)
{
    std::optional<HizliButonBaglama::Urun> urun;
    if (!Komut::calistir(this, [&] { urun = HizliButonBaglama::bagliUrun(isBaglantisi(), n); }))
        return std::nullopt;
    if (!urun && butonaUrunSorusu(n))
        urunListesiniAc(n);
    return urun;
}

void TFormUrunSatis::N1Click()
{
    const auto n = menudekiButon();
    if (!n)
        return;
    // The product now on the button keeps it until another is chosen.
    urunListesiniAc(*n);
}

void TFormUrunSatis::N2Click()
{
    const auto n = menudekiButon();
    if (!n)
        return;
    std::optional<HizliButonBaglama::Urun> urun;
    if (!Komut::calistir(this, [&] { urun = HizliButonBaglama::bagliUrun(isBaglantisi(), *n); }))
        return;
    if (urun) {
        // The store is changed before the screen; if that fails, the button keeps its look, as it
        // is still bound.
        if (!Komut::calistir(this, [&] { HizliButonBaglama::numarayiBosalt(isBaglantisi(), *n); }))
            return;
    } else if (butonaUrunSorusu(*n)) {
        urunListesiniAc(*n);
    }
    butonuBosalt(*n);
}

void TFormUrunSatis::R1Click()
{
    const auto n = menudekiButon();
    if (!n)
        return;
    const auto urun = menudekiUrun(*n);
    if (!urun)
        return;
    // A picker set on the window takes the place of the file dialog. An empty path from either
    // means nothing was chosen.
    const QString dosya = m_resimSecici
                              ? m_resimSecici()
                              : DosyaPenceresi::acilacakDosya(this, QStringLiteral("RESİM SEÇ"), QString(),
                                                              QStringLiteral("All (*.png *.bmp *.jpg *.jpeg)"));
    if (dosya.isEmpty())
        return;
    ButonResmi::Sonuc sonuc;
    if (!Komut::calistir(this, [&] {
            sonuc = ButonResmi::ekle(isBaglantisi(), urun->urunNo, *n, dosya, m_ekran.height(), resimKlasoru());
        }))
        return;
    // Apart from an error caught by Komut, the adding can be refused with a message of its own,
    // which is shown here.
    if (!sonuc.tamam) {
        Mesaj::hata(sonuc.mesaj, this);
        return;
    }
    // The picture is read from the path that the adding returned, not from the file the user
    // picked.
    const QImage resim = HizliButonDolgusu::resimOku(sonuc.yol, m_izgara->buton(*n).panel->size());
    if (!resim.isNull())
        m_izgara->resimAyarla(*n, QPixmap::fromImage(resim));
}

void TFormUrunSatis::R2Click()
{
    const auto n = menudekiButon();
    if (!n)
        return;
    const auto urun = menudekiUrun(*n);
    if (!urun)
        return;
    if (!Komut::calistir(this, [&] { ButonResmi::kaldir(isBaglantisi(), urun->urunNo, resimKlasoru()); }))
        return;
    // Reached only when the removal went through, so a failure leaves the picture on the button.
    m_izgara->resimAyarla(*n, QPixmap());
}

void TFormUrunSatis::B1Click()
{
    const auto n = menudekiButon();
    if (!n)
        return;
    const auto urun = menudekiUrun(*n);
    if (!urun)
        return;
    QFrame *panel = m_izgara->buton(*n).panel;
    // The colour arrives through a callback, and the panel may be gone by then; the QPointer turns
    // null in that case and nothing is painted.
    const QPointer<QFrame> hedef = panel;
    RenkDuzenleyici::hizliButonIcinAc(
        this, isBaglantisi(), *n,
        [hedef](const QColor &c) {
            if (hedef)
                HizliButonIzgarasi::paneliBoya(hedef, c);
        },
        HizliButonIzgarasi::panelRengi(panel));
}

void TFormUrunSatis::R3Click()
{
    if (!YetkiKontrolu(SatisKomutu::PluDuzenle))
        return;
    TFormAyarlar *ayarlar = nullptr;
    // The settings window is built inside the command, so an error while building is reported
    // there and nothing below touches the null pointer.
    if (!Komut::calistir(this, [&] { ayarlar = new TFormAyarlar(this, terminalBaglantisi(), m_izgara, m_ekran.width()); }))
        return;
    ayarlar->show();
    // Page indexes start at 0, so this opens the second page.
    ayarlar->sPageControl1->setCurrentIndex(1);
    const QPointer<TFormUrunSatis> satis = this;
    connect(ayarlar, &TFormAyarlar::kapandi, this, [satis] {
        if (satis)
            satis->m_seriNumarasi->setFocus();
    });
}

// Opens the product list for selling: a chosen row goes on as a cart product, with no button
// number involved, and closing the list returns the focus to the serial number.
void TFormUrunSatis::BitBtn1Click()
{
    const QPointer<TFormUrunSatis> satis = this;
    auto *liste = TFormURUN_LISTESI::ac(
        this, isBaglantisi(), TFormURUN_LISTESI::Mod::URUNSATIS,
        [satis](const UrunListesiSatiri &s) {
            if (satis)
                satis->listedengelenUrunClick(girisUrunu(s));
        },
        QString(), m_ekran.width());
    connect(liste, &TFormURUN_LISTESI::kapandi, this, [satis] {
        if (satis)
            satis->m_seriNumarasi->setFocus();
    });
}

// Switches the second price on or off. The mode changes first, then the open cart is priced for
// it, the total is summed, and last the button captions follow.
void TFormUrunSatis::BitBtn12Click()
{
    if (!YetkiKontrolu(SatisKomutu::IkinciFiyat))
        return;
    const bool ac = !m_satis->ikinciFiyat();
    m_satis->setIkinciFiyat(ac);
    tus("BitBtn12")->setText(ac ? IkinciFiyat::AcikBaslik : IkinciFiyat::KapaliBaslik);
    modlariYansit();

    std::optional<Money> toplam;
    const bool fiyatlandi = Komut::calistir(this, [&] {
        toplam = IkinciFiyat::sepetiFiyatla(terminalBaglantisi(), isBaglantisi(), ac);
        // The pricing gets only the two connections, not the cart object, so the cart has to be
        // refreshed before its lines are shown.
        if (toplam)
            m_satis->sepet().yenile();
    });
    if (fiyatlandi && toplam) {
        // Passing the model's present order back keeps the lines in the order the cashier sees.
        m_sepetModeli->goster(m_sepetModeli->enYeniUstte());
        // The re-priced lines are summed again under the one rule of the
        // sale, so a discount already given still stands.
        toplamiYenile();
        m_seriNumarasi->setFocus();
        m_seriNumarasi->clear();
    }
    // Every bound button shows the price of the mode, read in one query.
    QString hata;
    const QList<HizliButonDolgusu::BagliUrun> urunler = HizliButonDolgusu::bagliUrunleriOku(isBaglantisi(), &hata);
    // After a failed read the captions keep their old prices, as an incomplete list must not be
    // drawn.
    if (!hata.isEmpty()) {
        hataGoster(hata);
        return;
    }
    m_izgara->basliklariYenile(urunler, ac);
}
