// Cart line edits of the sales window: delete, quantity and price through the
// amount keypad, the discounts window and the free sale.

#include "sales/TFormUrunSatis.h"

#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/IndirimHesabi.h"
#include "sales/SepetModeli.h"
#include "sales/SerbestSatis.h"
#include "sales/Sepet.h"
#include "sales/TFormFiyatlaSat.h"
#include "sales/TFormINDIRIMLER.h"
#include "sales/TFormTUTARGIR.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

const QString kSepetBos = QStringLiteral("Satılacak Ürünler Listesi Boş.");

const QString kSerbestSatir = QStringLiteral("Serbest Satış İşlem miktarı değiştirilemez..");

} // namespace

// Keys are found by object name at run time, so a key renamed in the window must be renamed here
// too. The helper takes only handlers without arguments, which drops the checked flag that clicked
// carries.
void TFormUrunSatis::satirKomutlariniHazirla()
{
    const auto bagla = [this](const char *ad, void (TFormUrunSatis::*komut)()) {
        connect(tus(ad), &QAbstractButton::clicked, this, komut);
    };
    bagla("sil", &TFormUrunSatis::silClick);
    bagla("sSpeedButton23", &TFormUrunSatis::sSpeedButton23Click);
    bagla("sSpeedButton22", &TFormUrunSatis::sSpeedButton22Click);
    bagla("sSpeedButton60", &TFormUrunSatis::sSpeedButton60Click);
    bagla("sSpeedButton24", &TFormUrunSatis::sSpeedButton24Click);
    bagla("sSpeedButton21", &TFormUrunSatis::barkodTusTakimiAc);
}

qint64 TFormUrunSatis::seciliSatirNo() const
{
    const QModelIndex i = m_DBGrid1->currentIndex();
    if (i.isValid())
        if (const qint64 no = m_sepetModeli->urunSatisNo(i.row()))
            return no;
    const QList<SepetSatiri> &satirlar = m_satis->sepet().satirlar();
    return satirlar.isEmpty() ? 0 : satirlar.last().UrunSatisNo;
}

// Recalculates the sale after a cart or discount change. yenidenTopla returning true means the
// discount was dropped, and the window's modes are brought up to date before the cashier is told.
void TFormUrunSatis::toplamiYenile(const QString &urunMetni, const QString &fiyatMetni)
{
    Komut::calistir(this, [this] {
        const bool kaldirildi = m_satis->yenidenTopla();
        modlariYansit();
        if (kaldirildi)
            Mesaj::bilgi(AcikSatis::indirimKalktiMesaji(), this);
    });
    // Stands outside the command, whose result is not checked, so the display is refreshed even
    // when the recalculation did not go through.
    ToplamGoster(urunMetni, fiyatMetni);
}

void TFormUrunSatis::silClick()
{
    // The block check comes before the right check: with an empty cart the cashier gets the
    // message and the right is not asked for at all.
    Komut::calistir(this, [this] {
        if (satirKomutuEngellendi(SatisKomutu::SatirSil) || !YetkiKontrolu(SatisKomutu::SatirSil))
            return;
        const std::optional<SepetSatiri> silinen = m_satis->sepet().satirSil(seciliSatirNo());
        // Nothing was removed when silinen is empty, and then the counter, the grid and the total
        // stay as they are. The line number is compared as text with the counter: with siraNo() at
        // 3, deleting line "3" calls geriAl, while deleting "2" does not.
        if (silinen) {
            // The number is free again only when it was the newest: the next
            // line never repeats the "S.No" of one still in the cart.
            if (!silinen->MasaAdi.isEmpty() && silinen->MasaAdi == QString::number(m_satis->toplam().siraNo()))
                m_satis->toplam().geriAl();
            // The deleted line can no longer be pointed at, hence 0 where the edits below pass the
            // number of their line.
            sepetiYenidenAc(0);
            toplamiYenile(QStringLiteral("ÜRÜN İPTAL"), Texts::number(silinen->UrunSatisTutari.toDouble()));
        }
        m_seriNumarasi->setFocus();
    });
}

void TFormUrunSatis::sSpeedButton23Click()
{
    satirTusTakimiAc(true);
}

void TFormUrunSatis::sSpeedButton22Click()
{
    satirTusTakimiAc(false);
}

// Returns true when the command must stop, after telling the cashier why and giving the focus back
// to the barcode field. The switch has no default: a new Engel value without a case would block
// the command without a message.
bool TFormUrunSatis::satirKomutuEngellendi(SatisKomutu komut)
{
    switch (m_satis->satirEngeli(komut, seciliSatirNo())) {
    case AcikSatis::Engel::Yok:
        return false;
    case AcikSatis::Engel::BosSepet:
        Mesaj::bilgi(kSepetBos, this);
        break;
    case AcikSatis::Engel::SerbestSatir:
        Mesaj::uyari(kSerbestSatir, this);
        break;
    }
    m_seriNumarasi->setFocus();
    return true;
}

// Opens the keypad for quantity (true) or price (false). show() does not wait, so this method
// returns before anything is typed; the value arrives later through teslim. That is why the lambda
// copies miktar, and why satirDegeriVer looks up the selected line again.
void TFormUrunSatis::satirTusTakimiAc(bool miktar)
{
    Komut::calistir(this, [this, miktar] {
        const SatisKomutu komut = miktar ? SatisKomutu::SatirMiktari : SatisKomutu::SatirFiyati;
        if (satirKomutuEngellendi(komut) || !YetkiKontrolu(komut))
            return;
        TFormTUTARGIR::Hedef hedef;
        hedef.teslim = [this, miktar](const QString &metin) { return satirDegeriVer(miktar, metin); };
        auto *tt = new TFormTUTARGIR(this, miktar ? TutarGirHedefi::Miktardangeldi : TutarGirHedefi::Fiyattangeldi,
                                     hedef, m_ekran);
        connect(tt, &TFormTUTARGIR::kapandi, this, [this] { m_seriNumarasi->setFocus(); });
        tt->show();
    });
}

// The same keypad serves as a keyboard for the barcode field: yaz puts the text into the field,
// and teslim then runs the handler of the Return key. teslim ignores its own argument, so the
// field must already hold the text by then.
void TFormUrunSatis::barkodTusTakimiAc()
{
    TFormTUTARGIR::Hedef hedef;
    hedef.yaz = [this](const QString &metin) { m_seriNumarasi->setText(metin); };
    hedef.teslim = [this](const QString &) {
        seriNumarasiKeyDown(Qt::Key_Return);
        return true;
    };
    auto *tt = new TFormTUTARGIR(this, TutarGirHedefi::UrunSatisBARKOD, hedef, m_ekran);
    connect(tt, &TFormTUTARGIR::kapandi, this, [this] { m_seriNumarasi->setFocus(); });
    tt->show();
}

bool TFormUrunSatis::SatisMiktarClick(const QString &metin)
{
    return satirDegeriVer(true, metin);
}

bool TFormUrunSatis::SatisFiyatClick(const QString &metin)
{
    return satirDegeriVer(false, metin);
}

// Changes the quantity or price of the selected line from typed text. True means the value was
// taken; false means a warning has been shown and the line is unchanged. A missing line or an
// unreadable price is thrown as VeriHatasi instead.
bool TFormUrunSatis::satirDegeriVer(bool miktar, const QString &metin)
{
    const qint64 no = seciliSatirNo();
    const SepetSatiri *satir = m_satis->satir(no);
    if (!satir)
        throw VeriHatasi(QStringLiteral("Sepet satırı bulunamadı."));
    // UrunNo 0 marks a free sale line. The check made before the keypad opened does not cover this
    // call: the selection is read anew here, and SatisMiktarClick and SatisFiyatClick come in
    // without it.
    if (satir->UrunNo == 0) {
        Mesaj::uyari(kSerbestSatir, this);
        return false;
    }
    if (miktar) {
        // Unreadable text and a quantity of zero or less share one warning. The parsed value
        // serves the check alone; satirDuzenle below gets the text as typed.
        const std::optional<Quantity> m = Sepet::miktarOku(metin);
        if (!m || !m->isPositive()) {
            Mesaj::uyari(QStringLiteral("Miktar sıfırdan büyük olmalıdır."), this);
            return false;
        }
    } else if (!Money::parse(metin)) {
        throw VeriHatasi(QStringLiteral("'%1' geçerli bir fiyat değil.").arg(Texts::quoted(metin)));
    }
    m_satis->sepet().satirDuzenle(no, miktar ? Sepet::SatirAlani::BirimAdedi : Sepet::SatirAlani::BirimSatisFiyati, metin);
    sepetiYenidenAc(no);
    // The pole display keeps the product it shows, with the new total.
    toplamiYenile();
    return true;
}

void TFormUrunSatis::sSpeedButton60Click()
{
    // The discounts window receives the cart total and the current discount as they are at
    // opening. Its two callbacks bring the choice back later, for the whole sale or for the
    // selected line.
    Komut::calistir(this, [this] {
        if (satirKomutuEngellendi(SatisKomutu::Indirim) || !YetkiKontrolu(SatisKomutu::Indirim))
            return;
        TFormINDIRIMLER::Islemler islemler;
        islemler.genel = [this](const QString &indirim) { return genelIndirimUygula(indirim); };
        islemler.secili = [this](const QString &indirim) { return seciliUruneIndirimUygula(indirim); };
        auto *d = new TFormINDIRIMLER(this, m_satis->sepet().toplam(), m_satis->indirim(), islemler, m_ekran);
        connect(d, &TFormINDIRIMLER::kapandi, this, &TFormUrunSatis::pencereKapaninca);
        d->show();
    });
}

// An empty text from sinirHatasi means the discount is within its limit. It is stored before
// toplamiYenile so that the recalculation works with it.
bool TFormUrunSatis::genelIndirimUygula(const QString &indirim)
{
    const QString hata = IndirimHesabi::sinirHatasi(indirim, m_satis->sepet().toplam());
    if (!hata.isEmpty()) {
        Mesaj::uyari(hata, this);
        return false;
    }
    m_satis->setIndirim(indirim);
    toplamiYenile();
    return true;
}

// Takes the discount off the selected line only. False leaves the line as it was, after a warning;
// a free sale line is refused because it has no product.
bool TFormUrunSatis::seciliUruneIndirimUygula(const QString &indirim)
{
    const qint64 no = seciliSatirNo();
    const SepetSatiri *satir = m_satis->satir(no);
    if (!satir)
        throw VeriHatasi(QStringLiteral("Sepet satırı bulunamadı."));
    if (satir->UrunNo == 0) {
        Mesaj::uyari(QStringLiteral("Serbest Satış Ürüne İndirim uygulanamaz.."), this);
        return false;
    }
    // The limit here is the line's own amount, not the cart total: on a line of 40 in a cart of
    // 100 the discount is measured against 40. This check must also stop text that yields no
    // amount, since the result of tutar is dereferenced below.
    const QString hata = IndirimHesabi::sinirHatasi(indirim, satir->UrunSatisTutari);
    if (!hata.isEmpty()) {
        Mesaj::uyari(hata, this);
        return false;
    }
    // The line's discount is in its amount, and it replaces a discount of
    // the whole sale: the window showed the sale less this one discount.
    m_satis->satiraIndirim(no, *IndirimHesabi::tutar(indirim));
    sepetiYenidenAc(no);
    toplamiYenile();
    return true;
}

// Only the right is checked here, without satirKomutuEngellendi: a free sale adds a line of its
// own, so an empty cart is no obstacle.
void TFormUrunSatis::sSpeedButton24Click()
{
    Komut::calistir(this, [this] {
        if (!YetkiKontrolu(SatisKomutu::SerbestSatis))
            return;
        auto *f = new TFormFiyatlaSat(this, isBaglantisi(),
                                      [this](const QString &tutar, const QString &etiket) {
                                          return FiyatlaSatClick(tutar, etiket);
                                      },
                                      m_ekran);
        connect(f, &TFormFiyatlaSat::kapandi, this, [this] { m_seriNumarasi->setFocus(); });
        f->show();
    });
}

// Adds a free sale line to the cart. Both refusals come before the first change to the fields and
// the cart, so false leaves them as they were. A missing sale number returns without a message of
// its own; a refused amount or label shows the reason held in red.
bool TFormUrunSatis::FiyatlaSatClick(const QString &tutar, const QString &etiket)
{
    const std::optional<qint64> satisNo = SiradakiSatisNo();
    if (!satisNo)
        return false;
    const SerbestSatis::Sonuc s = SerbestSatis::satir(tutar, etiket, *satisNo, QDateTime::currentDateTime());
    if (!s.satir) {
        Mesaj::uyari(s.red, this);
        return false;
    }
    // The stock and weight shown belong to the last scanned product.
    m_sEdit1->clear();
    m_gramajKAPALI->setText(QStringLiteral("0,00"));
    // ekle returns the number of the new line, which is passed on so that the reopened grid can
    // point at it.
    const qint64 no = m_satis->sepet().ekle(*s.satir);
    sepetiYenidenAc(no);
    toplamiYenile(etiket, Texts::number(s.satir->UrunSatisTutari.toDouble()));
    m_seriNumarasi->setFocus();
    return true;
}
