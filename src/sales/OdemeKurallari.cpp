#include "sales/OdemeKurallari.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/StoreValue.h"
#include "platform/text/Texts.h"

namespace OdemeKurallari {

OdemeAdimi adim(Ayarlar::FisYazdirmaModu mod)
{
    switch (mod) {
    case Ayarlar::FisYazdirmaModu::Otomatik: return OdemeAdimi::YazdirVeKaydet;
    case Ayarlar::FisYazdirmaModu::Onizleme: return OdemeAdimi::OnizleVeKaydet;
    case Ayarlar::FisYazdirmaModu::Yazdirma: return OdemeAdimi::Kaydet;
    case Ayarlar::FisYazdirmaModu::Sor: return OdemeAdimi::Sor;
    }
    return OdemeAdimi::Sor;
}

OdemeAdimi adim(OdemeTuru tur)
{
    return adim(Ayarlar::fisModu(Odeme::fisAyari(tur)));
}

namespace {

QString paraMetni(const QString &metin)
{
    const auto m = alanTutari(metin);
    if (!m)
        throw VeldHata(StoreValue::numberError(metin));
    return Texts::money(*m);
}

QString tekOdemeSatiri(OdemeTuru tur)
{
    return QStringLiteral("Ödeme Türü : ") + Odeme::kod(tur);
}

bool cariVeNakitYaDaKart(const FisBilgisi &f)
{
    return !f.borcParca.isEmpty() && (!f.nakitParca.isEmpty() || !f.kartParca.isEmpty());
}

} // namespace

QString cokluOdemeSatiri(const QString &nakit, const QString &kart, const QString &borc)
{
    QStringList parcalar;
    if (!nakit.isEmpty())
        parcalar << QStringLiteral("NAKİT(") + paraMetni(nakit) + QLatin1Char(')');
    if (!kart.isEmpty())
        parcalar << QStringLiteral("KART(") + paraMetni(kart) + QLatin1Char(')');
    if (!borc.isEmpty())
        parcalar << QStringLiteral("VERESİYE(") + paraMetni(borc) + QLatin1Char(')');
    return QStringLiteral("Ödeme Türü : ") + parcalar.join(QStringLiteral(" +")) + QLatin1Char(' ');
}

QStringList fisBasligiSatiri(const FisBilgisi &f)
{
    QString odeme;
    QString musteri;
    const QString musteriSatiri = QStringLiteral("Müşteri :") + f.musteriAdi;
    switch (f.tur) {
    case OdemeTuru::Nakit:
    case OdemeTuru::Kart:
        odeme = tekOdemeSatiri(f.tur);
        break;
    case OdemeTuru::Veresiye:
        odeme = tekOdemeSatiri(f.tur);
        musteri = musteriSatiri;
        break;
    case OdemeTuru::Internet:
        odeme = tekOdemeSatiri(f.tur);
        if (!f.musteriAdi.isEmpty())
            musteri = musteriSatiri;
        break;
    case OdemeTuru::CokluOdeme:
        odeme = cokluOdemeSatiri(f.nakitParca, f.kartParca, f.borcParca);
        if (cariVeNakitYaDaKart(f))
            musteri = musteriSatiri;
        break;
    }

    QStringList alan(10);
    if (!f.kullaniciAdi.isEmpty()) {
        alan[0] = f.kullaniciTipi + QStringLiteral(" : ") + f.kullaniciAdi;
        alan[1] = odeme;
        alan[2] = musteri;
    } else {
        alan[0] = odeme;
        alan[1] = musteri;
    }
    if (!f.indirim.isEmpty())
        alan[3] = QStringLiteral("İndirim : ") + paraMetni(f.indirim);
    alan[4] = f.toplamEtiketi;
    return alan;
}

void FisBasligiYaz(Baglanti &terminal, const FisBilgisi &f)
{
    const QStringList alan = fisBasligiSatiri(f);
    QStringList adlar;
    QStringList yerler;
    for (int i = 0; i < alan.size(); ++i) {
        adlar << terminal.quote(QStringLiteral("Alan%1").arg(i + 1));
        yerler << QStringLiteral("?");
    }
    Sorgu q(terminal, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(terminal.quote(QStringLiteral("Tablo3")), adlar.join(QLatin1String(", ")),
                               yerler.join(QLatin1String(", "))));
    // An empty column stays without a value, as the template expects of an unused line.
    for (const QString &a : alan)
        q.bind(a.isEmpty() ? QVariant() : QVariant(a));
    q.exec();
}

void tablo3Bosalt(Baglanti &terminal)
{
    Sorgu(terminal, QStringLiteral("DELETE FROM %1").arg(terminal.quote(QStringLiteral("Tablo3")))).exec();
}

QString indirimMetni(const QString &indirim)
{
    return indirim.isEmpty() ? QStringLiteral("0 TL") : paraMetni(indirim);
}

QString soruOdemeMetni(const FisBilgisi &f, bool modUc)
{
    const QString satirSonu = QStringLiteral("\r\n");
    const QString musteri = QStringLiteral("Müşteri Adı : ") + f.musteriAdi + satirSonu;
    switch (f.tur) {
    case OdemeTuru::Nakit: return QStringLiteral("Ödeme Türü : NAKİT ");
    case OdemeTuru::Kart: return QStringLiteral("Ödeme Türü : KART ");
    case OdemeTuru::Veresiye: return musteri + QStringLiteral("Ödeme Türü : VERESİYE ");
    case OdemeTuru::Internet:
        return (f.musteriAdi.isEmpty() ? QString() : musteri) + QStringLiteral("Ödeme Türü : INTERNET ");
    case OdemeTuru::CokluOdeme: {
        QString satir = cokluOdemeSatiri(f.nakitParca, f.kartParca, f.borcParca);
        if (!modUc && f.nakitParca.isEmpty() && !f.kartParca.isEmpty() && !f.borcParca.isEmpty())
            satir.prepend(QLatin1Char(' '));
        if (cariVeNakitYaDaKart(f))
            satir.prepend(QStringLiteral("Müşteri :") + f.musteriAdi + satirSonu);
        return satir;
    }
    }
    return {};
}

void SatisFisiYazdir(Baglanti &terminal, const FisBilgisi &f, const std::function<void()> &yazdir)
{
    // A header row left behind by a failed print would show on the next receipt.
    tablo3Bosalt(terminal);
    FisBasligiYaz(terminal, f);
    try {
        yazdir();
    } catch (...) {
        tablo3Bosalt(terminal);
        throw;
    }
    tablo3Bosalt(terminal);
}

// ---- Split payment ------------------------------------------------------------

std::optional<Money> alanTutari(const QString &metin)
{
    if (metin.isEmpty())
        return Money();
    return Money::parse(metin);
}

std::optional<Money> kalan(const QString &tutar, const Parcalar &p)
{
    const auto t = alanTutari(tutar);
    const auto b = alanTutari(p.borc);
    const auto n = alanTutari(p.nakit);
    const auto k = alanTutari(p.kart);
    if (!t || !b || !n || !k)
        return std::nullopt;
    return *t - (*n + *k + *b);
}

QString tamamlaKontrolu(const QString &tutar, const Parcalar &p, bool musteriSecili)
{
    for (const QString &metin : {tutar, p.borc, p.nakit, p.kart})
        if (!alanTutari(metin))
            throw VeldHata(StoreValue::numberError(metin));
    if (p.borc.isEmpty() && p.nakit.isEmpty() && p.kart.isEmpty())
        return QStringLiteral("Değerleriniz boş olamaz.");
    if (!kalan(tutar, p)->isZero())
        return QStringLiteral("Kalan değeriniz \"0,00\"(sıfır) olmalıdır.");
    if (!p.borc.isEmpty() && !musteriSecili)
        return QStringLiteral("Lütfen Cari Müşteri Seçiniz.");
    return {};
}

bool tusKabulEdilir(const QString &alan, QChar karakter)
{
    if ((karakter >= QLatin1Char('0') && karakter <= QLatin1Char('9')) || karakter == QChar(0x08))
        return true;
    if (karakter == QLatin1Char(','))
        return !alan.isEmpty() && !alan.contains(QLatin1Char(','));
    return false;
}

} // namespace OdemeKurallari
