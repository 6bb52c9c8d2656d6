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

const SepetSatiri *satirBul(const Sepet &sepet, qint64 urunSatisNo)
{
    for (const SepetSatiri &s : sepet.satirlar())
        if (s.UrunSatisNo == urunSatisNo)
            return &s;
    return nullptr;
}

Money indirimTutari(const QLineEdit *indirim)
{
    return Money::parse(indirim->text()).value_or(Money());
}

} // namespace

void TFormUrunSatis::satirKomutlariniHazirla()
{
    const auto bagla = [this](const char *ad, void (TFormUrunSatis::*komut)()) {
        if (auto *tus = findChild<QToolButton *>(QLatin1String(ad)))
            connect(tus, &QToolButton::clicked, this, komut);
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
    const QList<SepetSatiri> &satirlar = m_sepet->satirlar();
    return satirlar.isEmpty() ? 0 : satirlar.last().UrunSatisNo;
}

void TFormUrunSatis::toplamiYenile(const QString &urunMetni, const QString &fiyatMetni)
{
    Komut::calistir(this, [this] {
        const Money brut = m_sepet->toplam();
        Money indirim = indirimTutari(m_indirim);
        // A discount larger than what is left of the sale would make the
        // customer owe less than nothing: it no longer stands.
        if (indirim > brut) {
            if (!brut.isZero())
                Mesaj::bilgi(QStringLiteral("İndirim satış tutarını aştığı için kaldırıldı."), this);
            m_indirim->clear();
            indirim = Money();
        }
        m_toplam.ayarla(m_sepet->toplam(indirim));
    });
    ToplamGoster(urunMetni, fiyatMetni);
}

void TFormUrunSatis::silClick()
{
    Komut::calistir(this, [this] {
        if (m_sepet->satirSayisi() == 0) {
            Mesaj::bilgi(kSepetBos, this);
            m_seriNumarasi->setFocus();
            return;
        }
        if (!YetkiKontrolu(QStringLiteral("SATIRSIL")))
            return;
        const std::optional<SepetSatiri> silinen = m_sepet->satirSil(seciliSatirNo());
        if (silinen) {
            // The number is free again only when it was the newest: the next
            // line never repeats the "S.No" of one still in the cart.
            if (!silinen->MasaAdi.isEmpty() && silinen->MasaAdi == QString::number(m_toplam.siraNo()))
                m_toplam.geriAl();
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

void TFormUrunSatis::satirTusTakimiAc(bool miktar)
{
    Komut::calistir(this, [this, miktar] {
        if (m_sepet->satirSayisi() == 0) {
            Mesaj::bilgi(kSepetBos, this);
            m_seriNumarasi->setFocus();
            return;
        }
        const SepetSatiri *satir = satirBul(*m_sepet, seciliSatirNo());
        if (satir && satir->UrunNo == 0) {
            Mesaj::uyari(QStringLiteral("Serbest Satış İşlem miktarı değiştirilemez.."), this);
            m_seriNumarasi->setFocus();
            return;
        }
        if (!YetkiKontrolu(miktar ? QStringLiteral("SATIRMIKTAR") : QStringLiteral("SATIRFIYAT")))
            return;
        TFormTUTARGIR::Hedef hedef;
        hedef.teslim = [this, miktar](const QString &metin) { return satirDegeriVer(miktar, metin); };
        auto *tt = new TFormTUTARGIR(this, miktar ? TutarGirHedefi::Miktardangeldi : TutarGirHedefi::Fiyattangeldi,
                                     hedef, m_ekran);
        connect(tt, &TFormTUTARGIR::kapandi, this, [this] { m_seriNumarasi->setFocus(); });
        tt->show();
    });
}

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

bool TFormUrunSatis::satirDegeriVer(bool miktar, const QString &metin)
{
    const qint64 no = seciliSatirNo();
    const SepetSatiri *satir = satirBul(*m_sepet, no);
    if (!satir)
        throw VeriHatasi(QStringLiteral("Sepet satırı bulunamadı."));
    if (satir->UrunNo == 0) {
        Mesaj::uyari(QStringLiteral("Serbest Satış İşlem miktarı değiştirilemez.."), this);
        return false;
    }
    if (miktar) {
        const std::optional<double> m = Sepet::miktarOku(metin);
        if (!m || *m <= 0.0) {
            Mesaj::uyari(QStringLiteral("Miktar sıfırdan büyük olmalıdır."), this);
            return false;
        }
    } else if (!Money::parse(metin)) {
        throw VeriHatasi(QStringLiteral("'%1' geçerli bir fiyat değil.").arg(metin));
    }
    m_sepet->satirDuzenle(no, miktar ? Sepet::SatirAlani::BirimAdedi : Sepet::SatirAlani::BirimSatisFiyati, metin);
    sepetiYenidenAc(no);
    // The pole display keeps the product it shows, with the new total.
    toplamiYenile();
    return true;
}

void TFormUrunSatis::sSpeedButton60Click()
{
    Komut::calistir(this, [this] {
        if (m_sepet->satirSayisi() == 0) {
            Mesaj::bilgi(kSepetBos, this);
            m_seriNumarasi->setFocus();
            return;
        }
        if (!YetkiKontrolu(QStringLiteral("INDIRIM")))
            return;
        TFormINDIRIMLER::Islemler islemler;
        islemler.genel = [this](const QString &indirim) { return genelIndirimUygula(indirim); };
        islemler.secili = [this](const QString &indirim) { return seciliUruneIndirimUygula(indirim); };
        auto *d = new TFormINDIRIMLER(this, m_sepet->toplam(), m_indirim->text(), islemler, m_ekran);
        connect(d, &TFormINDIRIMLER::kapandi, this, [this] { m_seriNumarasi->setFocus(); });
        d->show();
    });
}

bool TFormUrunSatis::genelIndirimUygula(const QString &indirim)
{
    const QString hata = IndirimHesabi::sinirHatasi(indirim, m_sepet->toplam());
    if (!hata.isEmpty()) {
        Mesaj::uyari(hata, this);
        return false;
    }
    m_indirim->setText(indirim);
    toplamiYenile();
    return true;
}

bool TFormUrunSatis::seciliUruneIndirimUygula(const QString &indirim)
{
    const qint64 no = seciliSatirNo();
    const SepetSatiri *satir = satirBul(*m_sepet, no);
    if (!satir)
        throw VeriHatasi(QStringLiteral("Sepet satırı bulunamadı."));
    if (satir->UrunNo == 0) {
        Mesaj::uyari(QStringLiteral("Serbest Satış Ürüne İndirim uygulanamaz.."), this);
        return false;
    }
    const QString hata = IndirimHesabi::sinirHatasi(indirim, satir->UrunSatisTutari);
    if (!hata.isEmpty()) {
        Mesaj::uyari(hata, this);
        return false;
    }
    // The line's discount is in its new price; the sale's own discount
    // stays as it was, so nothing is taken off twice.
    const Money fiyat =
        IndirimHesabi::indirimliBirimFiyat(satir->UrunSatisTutari, satir->BirimAdedi, *Money::parse(indirim));
    m_sepet->satirDuzenle(no, Sepet::SatirAlani::BirimSatisFiyati, Texts::number(fiyat.toDouble()));
    sepetiYenidenAc(no);
    toplamiYenile();
    return true;
}

void TFormUrunSatis::sSpeedButton24Click()
{
    Komut::calistir(this, [this] {
        if (!YetkiKontrolu(QStringLiteral("SERBESTSATIS")))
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
    const qint64 no = m_sepet->ekle(*s.satir);
    sepetiYenidenAc(no);
    toplamiYenile(etiket, Texts::number(s.satir->UrunSatisTutari.toDouble()));
    m_seriNumarasi->setFocus();
    return true;
}
