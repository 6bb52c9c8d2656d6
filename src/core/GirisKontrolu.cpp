/*
 * Finds the user by hashing the typed password and filtering the users view on it, then reading
 * the first row left. The checks run in a fixed order, and the first that fails sets the outcome:
 * empty input, closed store, empty table, no match. KullanicilarGorunumu carries out the steps on
 * the shared view, whose filter stays set after dene returns.
 */
#include "core/GirisKontrolu.h"

#include "core/Md5Hex.h"
#include "platform/store/Baglanti.h"
#include "platform/store/FiltreMetni.h"
#include "platform/store/Gorunum.h"
#include "platform/text/Texts.h"

GirisKontrolu::Sonuc GirisKontrolu::dene(const QString &sifre)
{
    Sonuc sonuc;
    if (sifre.isEmpty()) {
        sonuc.durum = Durum::SifreBos;
        return sonuc;
    }
    if (!m_tablo.baglantiAcik()) {
        sonuc.durum = Durum::BaglantiKapali;
        return sonuc;
    }
    // An earlier attempt leaves its filter behind. After a wrong password no row passes it, so
    // without this step the next try would report KullaniciYok.
    m_tablo.filtreyiKaldir();
    if (m_tablo.bos()) {
        sonuc.durum = Durum::KullaniciYok;
        return sonuc;
    }
    m_tablo.sifreyeGoreSuz(Md5Hex(sifre));
    const auto satir = m_tablo.gecerliSatir();
    if (!satir) {
        sonuc.durum = Durum::SifreYanlis;
        return sonuc;
    }
    sonuc.durum = Durum::Basarili;
    sonuc.kullaniciAdi = Texts::turkishUpper(satir->kullaniciAdi);
    sonuc.kullaniciTipi = satir->kullaniciTipi;
    return sonuc;
}

QString GirisKontrolu::mesaj(Durum durum)
{
    switch (durum) {
    case Durum::SifreBos:
        return QStringLiteral("Lütfen Önce Şifreyi Giriniz.");
    case Durum::BaglantiKapali:
        return QStringLiteral("Yerel veritabanı bağlantısı açık değil. Giriş yapılamıyor.");
    case Durum::KullaniciYok:
        return QStringLiteral("Kullanıcı tablosunda kayıt bulunamadı. Giriş yapılamıyor.");
    case Durum::SifreYanlis:
        return QStringLiteral("Şifreniz doğru değildir.");
    case Durum::Basarili:
        break;
    }
    return {};
}

bool GirisKontrolu::varsayilanSifreGecerli() const
{
    if (!m_tablo.baglantiAcik())
        return false;
    // Uses a lookup instead of dene, so the filter stays as it is. No administrator row, or a null
    // Sifre, counts as not the default.
    const auto ozet = m_tablo.yoneticiSifreOzeti();
    return ozet && *ozet == Md5Hex(varsayilanSifre());
}

bool KullanicilarGorunumu::baglantiAcik() const
{
    // Both must be open: an open connection alone does not mean that the table's view can be read.
    return m_baglanti2.isOpen() && m_tablo.isOpen();
}

void KullanicilarGorunumu::filtreyiKaldir()
{
    m_tablo.setFiltered(false);
}

bool KullanicilarGorunumu::bos() const
{
    return m_tablo.isEmpty();
}

void KullanicilarGorunumu::sifreyeGoreSuz(const QString &sifreOzeti)
{
    m_tablo.setFiltered(false);
    m_tablo.setFilter(QStringLiteral("[Sifre]=") + FiltreMetni::quoted(sifreOzeti));
    m_tablo.setFiltered(true);
}

std::optional<KullaniciTablosu::Satir> KullanicilarGorunumu::gecerliSatir() const
{
    if (m_tablo.isEmpty())
        return std::nullopt;
    return Satir{m_tablo.text(QStringLiteral("KullaniciAdi")), m_tablo.text(QStringLiteral("KullaniciTipi"))};
}

std::optional<QString> KullanicilarGorunumu::yoneticiSifreOzeti() const
{
    const QVariant sifre =
        m_tablo.lookup(QStringLiteral("KullaniciTipi"), QStringLiteral("Yönetici"), QStringLiteral("Sifre"));
    if (sifre.isNull())
        return std::nullopt;
    return sifre.toString();
}
