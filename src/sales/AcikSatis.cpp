#include "sales/AcikSatis.h"

#include "platform/store/Islem.h"
#include "platform/text/Texts.h"

#include "sales/FisBasligi.h"
#include "sales/IndirimHesabi.h"
#include "sales/SatisKaydedici.h"
#include "sales/SatisNoAtayici.h"
#include "sales/SepetIndirimi.h"
#include "sales/SepetGirisi.h"
#include "sales/YetkiKontrolu.h"

#include <QDateTime>

AcikSatis::AcikSatis(Baglanti &terminal, const QString &kullaniciTipi)
    : m_terminal(terminal)
    , m_kullaniciTipi(kullaniciTipi)
    , m_sepet(terminal)
{
}

QString AcikSatis::yetkiSutunu(SatisKomutu komut)
{
    switch (komut) {
    case SatisKomutu::NakitSatis: return QStringLiteral("NAKITSATIS");
    case SatisKomutu::KartliSatis: return QStringLiteral("KARTLISATIS");
    case SatisKomutu::VeresiyeSatis: return QStringLiteral("VERESIYESATIS");
    case SatisKomutu::CokluOdeme: return QStringLiteral("COKLUODEMESATIS");
    case SatisKomutu::InternetSatis: return QStringLiteral("INTERNETSATIS");
    case SatisKomutu::SatirSil: return QStringLiteral("SATIRSIL");
    case SatisKomutu::SatirMiktari: return QStringLiteral("SATIRMIKTAR");
    case SatisKomutu::SatirFiyati: return QStringLiteral("SATIRFIYAT");
    case SatisKomutu::SerbestSatis: return QStringLiteral("SERBESTSATIS");
    case SatisKomutu::IkinciFiyat: return QStringLiteral("IKINCIFIYAT");
    case SatisKomutu::UrunEkle: return QStringLiteral("URUNEKLE");
    // Cancelling the sale asks the desktop right, as the shop's users were set up with it.
    case SatisKomutu::SatisIptal: return QStringLiteral("MASAUSTU");
    case SatisKomutu::Indirim: return QStringLiteral("INDIRIM");
    case SatisKomutu::FisListesi: return QStringLiteral("FISLISTESI");
    case SatisKomutu::Yazdir: return QStringLiteral("YAZDIR");
    case SatisKomutu::MusteriBeklet: return QStringLiteral("MUSTERIBEKLET");
    case SatisKomutu::KasaEkstre: return QStringLiteral("KASAEKSTRE");
    case SatisKomutu::Rapor: return QStringLiteral("RAPOR");
    case SatisKomutu::Cari: return QStringLiteral("CARI");
    case SatisKomutu::Iade: return QStringLiteral("IADE");
    case SatisKomutu::Cekmece: return QStringLiteral("CEKMECE");
    case SatisKomutu::PluDuzenle: return QStringLiteral("PLUDUZENLE");
    }
    return {};
}

AcikSatis::EklenenSatir AcikSatis::satirEkle(const GirisUrunu &urun, qint64 satisNo, Quantity miktar,
                                             bool carpaniHarca, const QDateTime &eklenme)
{
    EklenenSatir eklenen;
    const int siraNo = m_toplam.ilerle();
    eklenen.satir = SepetGirisi::satirHazirla(urun, satisNo, siraNo, m_ikinciFiyat, miktar, eklenme);
    try {
        eklenen.urunSatisNo = m_sepet.ekle(eklenen.satir);
    } catch (...) {
        m_toplam.geriAl();
        throw;
    }
    if (carpaniHarca)
        carpaniSifirla();
    m_toplam.ekle(eklenen.satir.UrunSatisTutari);
    return eklenen;
}

SatisKomutu AcikSatis::odemeKomutu(OdemeTuru tur)
{
    switch (tur) {
    case OdemeTuru::Nakit: return SatisKomutu::NakitSatis;
    case OdemeTuru::Kart: return SatisKomutu::KartliSatis;
    case OdemeTuru::Veresiye: return SatisKomutu::VeresiyeSatis;
    case OdemeTuru::Internet: return SatisKomutu::InternetSatis;
    case OdemeTuru::CokluOdeme: return SatisKomutu::CokluOdeme;
    }
    return SatisKomutu::NakitSatis;
}

bool AcikSatis::yetkili(SatisKomutu komut) const
{
    return YetkiKontrolu(m_terminal, m_kullaniciTipi).yetkiliMi(yetkiSutunu(komut));
}

const SepetSatiri *AcikSatis::satir(qint64 urunSatisNo) const
{
    for (const SepetSatiri &s : m_sepet.satirlar())
        if (s.UrunSatisNo == urunSatisNo)
            return &s;
    return nullptr;
}

AcikSatis::Engel AcikSatis::satirEngeli(SatisKomutu komut, qint64 urunSatisNo)
{
    if (m_sepet.satirSayisi() == 0)
        return Engel::BosSepet;
    if (komut == SatisKomutu::SatirMiktari || komut == SatisKomutu::SatirFiyati)
        if (const SepetSatiri *s = satir(urunSatisNo); s && s->UrunNo == 0)
            return Engel::SerbestSatir;
    return Engel::Yok;
}

namespace {

// The discount as it is taken off: a number becomes the text of its amount
// to the kuruş ("1,555" is "1,56"), so the total, the receipt, the payment
// question and the stored sale all read the one amount the discounts window
// showed. Anything else is left as it is, for the reader to refuse.
QString kurusIndirimi(const QString &indirim)
{
    const std::optional<Money> m = IndirimHesabi::tutar(indirim);
    return m && Money::parse(indirim) != m ? Texts::number(m->toDouble()) : indirim;
}

} // namespace

void AcikSatis::setIndirim(const QString &indirim)
{
    const QString metin = kurusIndirimi(indirim);
    SepetIndirimi(m_terminal).yaz(metin);
    m_indirim = metin;
}

Money AcikSatis::indirimTutari() const
{
    return IndirimHesabi::tutar(m_indirim).value_or(Money());
}

void AcikSatis::satiraIndirim(qint64 urunSatisNo, Money indirim)
{
    // The line's discount replaces the one given to the whole sale: the
    // window showed the sale less this discount alone, and that is what the
    // customer pays, now and after a restart, so both go in one commit.
    try {
        Islem islem(m_terminal);
        SepetIndirimi(m_terminal).sil();
        m_sepet.indirimUygula(urunSatisNo, indirim);
        islem.commit();
    } catch (...) {
        m_sepet.yenile();
        throw;
    }
    m_indirim.clear();
}

bool AcikSatis::yenidenTopla()
{
    const Money brut = m_sepet.toplam();
    Money indirim = indirimTutari();
    // A discount larger than what is left of the sale would make the
    // customer owe less than nothing: it no longer stands. Only a discount
    // that takes something off can be larger; without one, an exchange's
    // value waiting in the cart (a total below zero) removes nothing.
    bool kaldirildi = false;
    if (!indirim.isZero() && indirim > brut) {
        SepetIndirimi(m_terminal).sil();
        kaldirildi = !brut.isZero();
        m_indirim.clear();
        indirim = Money();
    }
    m_toplam.ayarla(m_sepet.toplam(indirim));
    return kaldirildi;
}

QString AcikSatis::indirimKalktiMesaji()
{
    return QStringLiteral("İndirim satış tutarını aştığı için kaldırıldı.");
}

bool AcikSatis::geriYukle()
{
    m_sepet.yenile();
    int enBuyuk = 0;
    for (const SepetSatiri &s : m_sepet.satirlar()) {
        bool sayi = false;
        const int no = s.MasaAdi.toInt(&sayi);
        if (sayi && no > enBuyuk)
            enBuyuk = no;
    }
    m_toplam.siraNoAyarla(enBuyuk);

    SepetIndirimi kayitli(m_terminal);
    m_indirim = kayitli.oku();
    // Only the discounts window writes a discount, and only as a number of
    // zero or more; anything else did not come from it. One left beside an
    // empty cart is more than the sale, and yenidenTopla() drops it.
    const std::optional<Money> tutar = IndirimHesabi::tutar(m_indirim);
    if (!m_indirim.isEmpty() && (!tutar || tutar->isNegative())) {
        kayitli.sil();
        m_indirim.clear();
    }
    // Kept by an earlier version with a fraction of a kuruş: the sale takes
    // it as the window now works it out.
    if (const QString metin = kurusIndirimi(m_indirim); metin != m_indirim) {
        kayitli.yaz(metin);
        m_indirim = metin;
    }
    return yenidenTopla();
}

void AcikSatis::yeniOdeme(const QString &musteriAdi)
{
    m_odeme = SatisOdemesi();
    m_odeme.musteriAdi = musteriAdi;
}

void AcikSatis::musteriSec(std::optional<qint64> musteriNo, const QString &adiSoyadi)
{
    m_odeme.musteriNo = musteriNo;
    m_odeme.musteriAdi = adiSoyadi;
}

AcikSatis::Numara AcikSatis::bekleyenSatisNo(Baglanti &is) const
{
    const SatisNoAtayici::Sonuc s = SatisNoAtayici(is).bekleyen(m_sepet);
    return {s.numara, s.hata};
}

AcikSatis::Numara AcikSatis::satisNumarasi(Baglanti &is, bool fisOnceYazilir) const
{
    const bool tekDosya = SatisKaydedici::tekDosyada(is, m_terminal);
    if (m_odeme.satisNo && (tekDosya || m_odeme.numaraAyrildi || !fisOnceYazilir))
        return {m_odeme.satisNo, {}, m_odeme.numaraAyrildi};
    const SatisNoAtayici atayici(is);
    if (tekDosya) {
        const SatisNoAtayici::Sonuc s = atayici.siradaki();
        return {s.numara, s.hata};
    }
    if (fisOnceYazilir) {
        const SatisNoAtayici::Sonuc s = atayici.ayir();
        return {s.numara, s.hata, s.numara.has_value()};
    }
    const SatisNoAtayici::Sonuc s = atayici.bekleyen(m_sepet);
    return {s.numara, s.hata};
}

FisBasligi::Girdi AcikSatis::fisBasligi(const QString &kullaniciAdi, const QString &kullaniciTipi) const
{
    FisBasligi::Girdi f;
    // Every payment type gets its own payment line, the split payment too,
    // whether the receipt is printed at once or from the print question.
    f.odeme = m_odeme;
    if (f.odeme.tur != OdemeTuru::CokluOdeme)
        f.odeme.parcalar = {};
    f.kullaniciAdi = kullaniciAdi;
    f.kullaniciTipi = kullaniciTipi;
    f.indirim = m_indirim;
    f.toplam = m_toplam.metin();
    return f;
}

SatisGirdisi AcikSatis::satisGirdisi(const QString &kullaniciAdi, const QString &kullaniciTipi) const
{
    SatisGirdisi g;
    g.odeme = m_odeme;
    if (g.odeme.tur != OdemeTuru::CokluOdeme)
        g.odeme.parcalar = {};
    g.toplam = m_toplam.toplam();
    g.indirim = m_indirim;
    g.kullaniciAdi = kullaniciAdi;
    g.kullaniciTipi = kullaniciTipi;
    g.zaman = QDateTime::currentDateTime();
    return g;
}

void AcikSatis::yeniSatis(const QString &musteriAdi)
{
    m_indirim.clear();
    carpaniSifirla();
    yeniOdeme(musteriAdi);
}
