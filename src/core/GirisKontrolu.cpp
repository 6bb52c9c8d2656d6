#include "core/GirisKontrolu.h"

#include "core/Md5Hex.h"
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
    const auto ozet = m_tablo.yoneticiSifreOzeti();
    return ozet && *ozet == Md5Hex(varsayilanSifre());
}
