#include "backoffice/GunHesabi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/FiltreMetni.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QTime>

QString GunKapsami::filtre(const QString &tarihSutunu) const
{
    if (acikGun)
        return QStringLiteral("[deger]=1");
    return QStringLiteral("([%1]>=%2) and ([%1]<=%3)")
        .arg(tarihSutunu, FiltreMetni::quoted(Texts::date(ilk)), FiltreMetni::quoted(Texts::date(son)));
}

QString GunKapsami::kosul(Baglanti &b, const QString &tarihSutunu, QVariantList &degerler) const
{
    if (acikGun)
        return b.quote(QStringLiteral("deger")) + QStringLiteral(" = 1");
    const QString sutun = b.quote(tarihSutunu);
    degerler << QDateTime(ilk, QTime(0, 0)) << QDateTime(son.addDays(1), QTime(0, 0));
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(sutun);
}

namespace GunHesabi {

std::optional<QDateTime> sonKapanis(Baglanti &b)
{
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    Sorgu s(b, QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %5 DESC LIMIT 1")
                   .arg(q("DETAYLITARIH"), q("TARIH"), q("SAAT"), q("GunSonlari"), q("NO")));
    s.exec();
    if (!s.next())
        return std::nullopt;
    const QDateTime ayrintili = s.dateTime(0);
    if (ayrintili.isValid())
        return ayrintili;
    // A row without its full moment still has its date and time of day.
    const QDate tarih = s.dateTime(1).date();
    if (!tarih.isValid())
        return std::nullopt;
    const QTime saat = s.dateTime(2).time();
    return QDateTime(tarih, saat.isValid() ? saat : QTime(0, 0));
}

GunKapsami temelKapsam(const std::optional<QDate> &kapanis, const QDate &bugun, const QDate &ilk, const QDate &son,
                       bool tarihAraligi)
{
    if (!tarihAraligi && kapanis && kapanis->isValid() && *kapanis <= bugun)
        return GunKapsami::acikHesap();
    return GunKapsami::aralik(ilk, son);
}

GunKapsami acilisKapsami(const std::optional<QDate> &kapanis, const QDate &bugun)
{
    if (kapanis && (*kapanis == bugun || *kapanis == bugun.addDays(-1)))
        return GunKapsami::acikHesap();
    return GunKapsami::aralik(bugun, bugun);
}

QString acikSureMetni(const QDateTime &kapanis, const QDateTime &simdi)
{
    const qint64 dakika = std::max<qint64>(0, kapanis.secsTo(simdi) / 60);
    if (dakika >= 24 * 60)
        return QStringLiteral("Gün hesabı 24 saatten fazladır açık.");
    return QStringLiteral("Gün Hesabı %1 Saat %2 dakikadır açık.")
        .arg(dakika / 60, 2, 10, QLatin1Char('0'))
        .arg(dakika % 60, 2, 10, QLatin1Char('0'));
}

QPair<QDate, QDate> aralikTarihleri(Aralik aralik, const QDate &bugun)
{
    switch (aralik) {
    case Aralik::Bugun: return {bugun, bugun};
    case Aralik::Dun: return {bugun.addDays(-1), bugun.addDays(-1)};
    case Aralik::BuHafta: return {bugun.addDays(-7), bugun};
    case Aralik::BuAy: return {bugun.addDays(-30), bugun};
    case Aralik::BuYil: return {bugun.addDays(-365), bugun};
    case Aralik::TumZamanlar: return {bugun.addDays(-5475), bugun};
    }
    return {bugun, bugun};
}

namespace {

// SUM of each column over the rows of the scope, in one statement; a column
// with no value in any row sums to 0.
QList<Money> toplamlarGunHesabi(Baglanti &b, const char *tablo, const char *tarihSutunu, const GunKapsami &kapsam,
                       const QStringList &sutunlar, qint64 *satirSayisi = nullptr)
{
    QStringList secim;
    for (const QString &sutun : sutunlar)
        secim << QStringLiteral("COALESCE(SUM(%1), 0)").arg(b.quote(sutun));
    secim << QStringLiteral("COUNT(*)");
    QVariantList degerler;
    const QString kosul = kapsam.kosul(b, QLatin1String(tarihSutunu), degerler);
    Sorgu s(b, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                   .arg(secim.join(QStringLiteral(", ")), b.quote(QLatin1String(tablo)), kosul));
    for (const QVariant &d : degerler)
        s.bind(d);
    s.exec();
    QList<Money> sonuc;
    const bool var = s.next();
    for (int i = 0; i < sutunlar.size(); ++i)
        sonuc << (var ? s.money(i) : Money());
    if (satirSayisi)
        *satirSayisi = var ? s.integer(int(sutunlar.size())) : 0;
    return sonuc;
}

} // namespace

KasaOzeti KasaOzetHesapla(Baglanti &b, const GunKapsami &satisKapsami, const GunKapsami &finansKapsami)
{
    KasaOzeti o;
    const auto satis = toplamlarGunHesabi(b, "Satislar", "SatisTarihi", satisKapsami,
                                 {QStringLiteral("ToplamTutar"), QStringLiteral("Kazanc"), QStringLiteral("AlisFiyati")},
                                 &o.satisSayisi);
    o.masraflar = toplamlarGunHesabi(b, "MasrafGiderler", "Tarih", satisKapsami, {QStringLiteral("Miktar")}).at(0);
    const auto odeme = toplamlarGunHesabi(b, "satisHareketleri", "tarih", satisKapsami,
                                 {QStringLiteral("nakit"), QStringLiteral("kart"), QStringLiteral("borc"),
                                  QStringLiteral("internet")});
    o.nakitSatis = odeme.at(0);
    o.kartliSatis = odeme.at(1);
    o.borcluSatis = odeme.at(2);
    o.internetSatis = odeme.at(3);
    o.iade = toplamlarGunHesabi(b, "Uruniade", "Tarih", satisKapsami, {QStringLiteral("Tutar")}).at(0);

    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    QVariantList degerler;
    const QString kosul = finansKapsami.kosul(b, QStringLiteral("Tarih"), degerler);
    Sorgu f(b, QStringLiteral("SELECT %1, COALESCE(SUM(%2), 0), COALESCE(SUM(%3), 0), COALESCE(SUM(%4), 0) "
                              "FROM %5 WHERE %6 AND %1 IN (?, ?, ?) GROUP BY %1")
                   .arg(q("islemTipi"), q("TahsilatMiktari"), q("OdemeMiktari"), q("indirim"), q("Finans"), kosul));
    for (const QVariant &d : degerler)
        f.bind(d);
    f.bind(Nakit).bind(KrediKarti).bind(Cek).exec();
    Money finansIndirimi;
    while (f.next()) {
        const QString tur = f.text(0);
        const Money tahsilat = f.money(1);
        const Money odemeTutari = f.money(2);
        finansIndirimi += f.money(3);
        if (tur == Nakit) {
            o.tahsilatNakit = tahsilat;
            o.odemeNakit = odemeTutari;
        } else if (tur == KrediKarti) {
            o.tahsilatKart = tahsilat;
            o.odemeKart = odemeTutari;
        } else {
            o.tahsilatCek = tahsilat;
            o.odemeCek = odemeTutari;
        }
    }

    o.ciro = o.nakitSatis + o.kartliSatis + o.tahsilatNakit + o.tahsilatKart;
    o.kar = satis.at(0) - satis.at(2);
    o.indirim = finansIndirimi + satis.at(1);
    return o;
}

bool cariHareketiVar(Baglanti &b, const QDate &ilk, const QDate &son)
{
    QVariantList degerler;
    const QString kosul = GunKapsami::aralik(ilk, son).kosul(b, QStringLiteral("Tarih"), degerler);
    Sorgu s(b, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(b.quote(QStringLiteral("cariHareketleri")), kosul));
    for (const QVariant &d : degerler)
        s.bind(d);
    return !s.scalar().isNull();
}

} // namespace GunHesabi
