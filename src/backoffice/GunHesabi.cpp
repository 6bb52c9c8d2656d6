/*
 * Decides which rows of the day tables count for a period and sums them in the database. A
 * GunKapsami carries that choice and renders it as view filter text or as an SQL condition with
 * values to bind. sonKapanis and ilkAcikGun read the facts from the store, and temelKapsam and
 * acilisKapsami turn such facts into a scope without touching the store. toplamlar runs the
 * aggregate statements for the scopes it is given, and KasaOzetHesapla derives the cash summary
 * from its result. Nothing is kept between calls, so a caller passes the results of one step on to
 * the next.
 */
#include "backoffice/GunHesabi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/FiltreMetni.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QStringList>
#include <QTime>

#include <iterator>

QString GunKapsami::filtre(const QString &tarihSutunu) const
{
    // The dates are ignored on the open account, where acikHesap leaves them null.
    if (acikGun)
        return QStringLiteral("[deger]=1");
    return QStringLiteral("([%1]>=%2) and ([%1]<=%3)")
        .arg(tarihSutunu, FiltreMetni::quoted(Texts::date(ilk)), FiltreMetni::quoted(Texts::date(son)));
}

QString GunKapsami::kosul(Baglanti &b, const QString &tarihSutunu, QVariantList &degerler) const
{
    // No value is appended here, so the callers' bind loops run zero times and the statement has
    // no placeholder for the scope.
    if (acikGun)
        return b.quote(QStringLiteral("deger")) + QStringLiteral(" = 1");
    const QString sutun = b.quote(tarihSutunu);
    // The upper bound is the midnight after `son`, compared with <. For 07.12.2026 to 14.12.2026
    // it is 15.12.2026 00:00, so a row of 14.12.2026 23:59 counts and one of 15.12.2026 00:00 does
    // not. The two values must be bound in this order, at the place where the condition stands in
    // the statement.
    degerler << QDateTime(ilk, QTime(0, 0)) << QDateTime(son.addDays(1), QTime(0, 0));
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(sutun);
}

namespace GunHesabi {

std::optional<QDateTime> sonKapanis(Baglanti &b)
{
    // The newest row is the one with the highest NO, whatever its date says.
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
    // With neither a full moment nor a date the result is empty, as if there had been no close;
    // older rows are not tried.
    if (!tarih.isValid())
        return std::nullopt;
    const QTime saat = s.dateTime(2).time();
    // A missing time of day counts as midnight, so the close's day survives even when its hour is
    // unknown.
    return QDateTime(tarih, saat.isValid() ? saat : QTime(0, 0));
}

GunKapsami temelKapsam(const std::optional<QDate> &kapanis, const QDate &bugun, const QDate &ilk, const QDate &son,
                       bool tarihAraligi)
{
    // The isValid test matters: a null QDate compares as earlier than any real date, and without
    // the test it would select the open account.
    if (!tarihAraligi && kapanis && kapanis->isValid() && *kapanis <= bugun)
        return GunKapsami::acikHesap();
    return GunKapsami::aralik(ilk, son);
}

GunKapsami acilisKapsami(const std::optional<QDate> &kapanis, const QDate &bugun, const std::optional<QDate> &ilkAcikGun)
{
    // With today at 14.12, a close on 13.12 or 14.12 gives the open account. After a close on
    // 12.12 the oldest open row decides: dated 13.12 it also gives the open account, while dated
    // 14.12, or with no open row, it gives today's range.
    if (kapanis && (*kapanis == bugun || *kapanis == bugun.addDays(-1)))
        return GunKapsami::acikHesap();
    // Today's range would hide the older open rows that the close archives
    // with today's: the operator would see one figure and have another stored.
    if (ilkAcikGun && *ilkAcikGun < bugun)
        return GunKapsami::acikHesap();
    return GunKapsami::aralik(bugun, bugun);
}

std::optional<QDate> ilkAcikGun(Baglanti &b)
{
    // Both the statement and the loop that reads it follow this list, and result column i belongs
    // to entry i. A table added here is therefore covered in both places.
    const std::pair<const char *, const char *> tablolar[] = {
        {"Satislar", "SatisTarihi"}, {"SatilanUrunler", "SatisTarihi"}, {"MasrafGiderler", "Tarih"},
        {"Uruniade", "Tarih"},       {"satisHareketleri", "tarih"},     {"Finans", "Tarih"}};
    // Six scalar subqueries make one result row. A table without open rows yields NULL there,
    // which reads as an invalid date and is skipped below.
    QStringList secim;
    for (const auto &[tablo, sutun] : tablolar)
        secim << QStringLiteral("(SELECT MIN(%1) FROM %2 WHERE %3 = 1)")
                     .arg(b.quote(QLatin1String(sutun)), b.quote(QLatin1String(tablo)), b.quote(QStringLiteral("deger")));
    Sorgu s(b, QStringLiteral("SELECT ") + secim.join(QStringLiteral(", ")));
    s.exec();
    std::optional<QDate> ilk;
    if (s.next()) {
        for (int i = 0; i < int(std::size(tablolar)); ++i) {
            // A row without a real date says nothing of when the account opened.
            const QDate gun = s.dateTime(i).date();
            if (gun.isValid() && gun > Texts::zeroDate() && (!ilk || gun < *ilk))
                ilk = gun;
        }
    }
    s.drain();
    return ilk;
}

QString acikSureMetni(const QDateTime &kapanis, const QDateTime &simdi)
{
    // Whole minutes, rounded down; a close later than `simdi` counts as 0. From 18:00 to 21:25 is
    // 205 minutes, shown as 03 and 25. From 1440 minutes on, the other text is used.
    const qint64 dakika = std::max<qint64>(0, kapanis.secsTo(simdi) / 60);
    if (dakika >= 24 * 60)
        return QStringLiteral("Gün hesabı 24 saatten fazladır açık.");
    return QStringLiteral("Gün Hesabı %1 Saat %2 dakikadır açık.")
        .arg(dakika / 60, 2, 10, QLatin1Char('0'))
        .arg(dakika % 60, 2, 10, QLatin1Char('0'));
}

QString HesapBaslangici::metin() const
{
    return saat.isValid() ? Texts::date(gun) + QLatin1Char(' ') + Texts::time(saat) : Texts::date(gun);
}

std::optional<HesapBaslangici> acikHesapBaslangici(const std::optional<QDateTime> &kapanis,
                                                   const std::optional<QDate> &ilkAcikGun)
{
    // Days are compared, not moments. After a close on 12.12 at 18:00, an open row dated 12.12
    // leaves the close as the start, while one dated 11.12 makes the start 11.12 without a time.
    if (ilkAcikGun && (!kapanis || *ilkAcikGun < kapanis->date()))
        return HesapBaslangici{*ilkAcikGun, QTime()};
    // Seconds are dropped, so two closes within the same minute compare as equal starts.
    if (kapanis)
        return HesapBaslangici{kapanis->date(), QTime(kapanis->time().hour(), kapanis->time().minute())};
    return std::nullopt;
}

QString acikTarihMetni(const HesapBaslangici &baslangic)
{
    return QStringLiteral("Gün hesabı %1 tarihinden beri açık.").arg(baslangic.metin());
}

QString acikHesapDurumu(const std::optional<QDateTime> &kapanis, const std::optional<QDate> &ilkAcikGun,
                        const QDateTime &simdi)
{
    // The text follows the rows the window opens on, so whichever rule
    // chose them, the line above the figures names their period.
    const GunKapsami kapsam = acilisKapsami(kapanis ? std::optional<QDate>(kapanis->date()) : std::nullopt,
                                            simdi.date(), ilkAcikGun);
    if (!kapsam.acikGun)
        return aralikMetni(kapsam);
    // How long it has been open names the period only within a day; past
    // that ("more than 24 hours") the moment it began does.
    const bool eskiSatirlar = ilkAcikGun && *ilkAcikGun < simdi.date();
    // Closed yesterday at 18:00 and seen today at 17:00, 23 hours have passed and the duration is
    // shown. At 19:00 it is 25 hours, so the starting moment is shown instead. Open rows from
    // before today rule out the duration in either case.
    if (!eskiSatirlar && kapanis && kapanis->secsTo(simdi) < 24 * 60 * 60)
        return acikSureMetni(*kapanis, simdi);
    // The dereference relies on acilisKapsami: it chooses the open account just when there is a
    // close or an oldest open day, and either one gives acikHesapBaslangici a value.
    return acikTarihMetni(*acikHesapBaslangici(kapanis, ilkAcikGun));
}

QString aralikMetni(const GunKapsami &aralik)
{
    if (aralik.ilk == aralik.son)
        return QStringLiteral("Rakamlar %1 tarihine ait.").arg(Texts::date(aralik.ilk));
    return QStringLiteral("Rakamlar %1 - %2 arasına ait.").arg(Texts::date(aralik.ilk), Texts::date(aralik.son));
}

QPair<QDate, QDate> aralikTarihleri(Aralik aralik, const QDate &bugun)
{
    // The periods count back from today instead of following the calendar, and both ends are
    // included. For 14.12.2026, BuHafta runs from 07.12.2026 to 14.12.2026, eight dates.
    // TumZamanlar reaches back 5475 days, which is 15 × 365.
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

// SUM of each expression over the rows of the scope, in one statement; an
// expression with no value in any row sums to 0.
QList<Money> kapsamToplamlari(Baglanti &b, const char *tablo, const char *tarihSutunu, const GunKapsami &kapsam,
                              const QStringList &ifadeler, qint64 *satirSayisi = nullptr)
{
    // The expressions go into the statement as they stand, so callers pass column names already
    // quoted for the store.
    QStringList secim;
    for (const QString &ifade : ifadeler)
        secim << QStringLiteral("COALESCE(SUM(%1), 0)").arg(ifade);
    // The count comes last, so sum i stays at column i and the count is found at index
    // ifadeler.size().
    secim << QStringLiteral("COUNT(*)");
    QVariantList degerler;
    const QString kosul = kapsam.kosul(b, QLatin1String(tarihSutunu), degerler);
    Sorgu s(b, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                   .arg(secim.join(QStringLiteral(", ")), b.quote(QLatin1String(tablo)), kosul));
    for (const QVariant &d : degerler)
        s.bind(d);
    s.exec();
    QList<Money> sonuc;
    // Without a result row the list is still filled with one zero amount per expression, so the
    // callers' at() indexes hold.
    const bool var = s.next();
    for (int i = 0; i < ifadeler.size(); ++i)
        sonuc << (var ? s.money(i) : Money());
    if (satirSayisi)
        *satirSayisi = var ? s.integer(int(ifadeler.size())) : 0;
    return sonuc;
}

} // namespace

GunToplamlari toplamlar(Baglanti &b, const GunKapsami &satisKapsami, const GunKapsami &finansKapsami)
{
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    GunToplamlari t;
    // The indexes below follow the order of these expressions. For Kazanc values of 5, -2 and 3,
    // the plain sum is 6 and the sum of those above zero is 8.
    const auto satis = kapsamToplamlari(
        b, "Satislar", "SatisTarihi", satisKapsami,
        {q("ToplamTutar"), q("AlisFiyati"), q("Kazanc"), QStringLiteral("CASE WHEN %1 > 0 THEN %1 ELSE 0 END").arg(q("Kazanc"))},
        &t.satisSayisi);
    t.satisToplami = satis.at(0);
    t.alis = satis.at(1);
    t.kazanc = satis.at(2);
    t.artiKazanc = satis.at(3);
    const auto odeme =
        kapsamToplamlari(b, "satisHareketleri", "tarih", satisKapsami, {q("nakit"), q("kart"), q("borc"), q("internet")});
    t.nakit = odeme.at(0);
    t.kart = odeme.at(1);
    t.borc = odeme.at(2);
    t.internet = odeme.at(3);
    t.iade = kapsamToplamlari(b, "Uruniade", "Tarih", satisKapsami, {q("Tutar")}, &t.iadeSayisi).at(0);
    t.masraf = kapsamToplamlari(b, "MasrafGiderler", "Tarih", satisKapsami, {q("Miktar")}).at(0);

    // The kind is compared in the statement, so it matches as the column's
    // collation does (without regard to case) on either store.
    QVariantList degerler;
    const QString kosul = finansKapsami.kosul(b, QStringLiteral("Tarih"), degerler);
    // The inner query turns the kind into a number from 0 to 3 and the outer one groups by it, so
    // at most four rows come back. A kind without rows has no group and keeps its zero amounts.
    Sorgu f(b, QStringLiteral("SELECT k.tur, COALESCE(SUM(k.tahsilat), 0), COALESCE(SUM(k.odeme), 0), "
                              "COALESCE(SUM(k.indirim), 0) FROM (SELECT CASE WHEN %1 = ? THEN 1 WHEN %1 = ? THEN 2 "
                              "WHEN %1 = ? THEN 3 ELSE 0 END AS tur, %2 AS tahsilat, %3 AS odeme, %4 AS indirim "
                              "FROM %5 WHERE %6) k GROUP BY k.tur")
                   .arg(q("islemTipi"), q("TahsilatMiktari"), q("OdemeMiktari"), q("indirim"), q("Finans"), kosul));
    // The three kinds stand in the inner SELECT, ahead of the WHERE, so they must be bound before
    // the scope's values.
    f.bind(Nakit).bind(KrediKarti).bind(Cek);
    for (const QVariant &d : degerler)
        f.bind(d);
    f.exec();
    while (f.next()) {
        const GunToplamlari::Finans tur{f.money(1), f.money(2), f.money(3)};
        // The overall figure is added up before the kind is looked at. Collections of 100 in cash,
        // 50 by card and 20 of another kind make 170 here, while the named kinds hold 150
        // together.
        t.finansTumu.tahsilat += tur.tahsilat;
        t.finansTumu.odeme += tur.odeme;
        switch (f.integer(0)) {
        case 1: t.finansNakit = tur; break;
        case 2: t.finansKart = tur; break;
        case 3: t.finansCek = tur; break;
        default: break;
        }
    }
    return t;
}

// Cash sales of 100, card sales of 50, collections of 40 in cash and 10 by card give a ciro of
// 200. Sales on `borc` or `internet` and cheque collections stay outside it, though they have
// figures of their own.
KasaOzeti KasaOzetHesapla(Baglanti &b, const GunKapsami &satisKapsami, const GunKapsami &finansKapsami)
{
    const GunToplamlari t = toplamlar(b, satisKapsami, finansKapsami);
    KasaOzeti o;
    o.satisSayisi = t.satisSayisi;
    o.masraflar = t.masraf;
    o.nakitSatis = t.nakit;
    o.kartliSatis = t.kart;
    o.borcluSatis = t.borc;
    o.internetSatis = t.internet;
    o.iade = t.iade;
    o.tahsilatNakit = t.finansNakit.tahsilat;
    o.tahsilatKart = t.finansKart.tahsilat;
    o.tahsilatCek = t.finansCek.tahsilat;
    o.odemeNakit = t.finansNakit.odeme;
    o.odemeKart = t.finansKart.odeme;
    o.odemeCek = t.finansCek.odeme;
    // The cash summary's turnover is the money taken in: cash and card, of
    // sales and of collections. The Z report counts every receipt instead.
    o.ciro = o.nakitSatis + o.kartliSatis + o.tahsilatNakit + o.tahsilatKart;
    // Returns and expenses are not taken off: totals of 500 with a cost of 320 give 180, whatever
    // `iade` and `masraflar` hold.
    o.kar = t.satisToplami - t.alis;
    // Here every sale's Kazanc and the discounts granted on collections of
    // the three kinds count; the Z report counts only the sales' discounts
    // above zero and none granted on collections.
    o.indirim = t.finansNakit.indirim + t.finansKart.indirim + t.finansCek.indirim + t.kazanc;
    return o;
}

std::optional<qint64> enBuyukFisNo(Baglanti &b)
{
    const QVariant no = Sorgu(b, QStringLiteral("SELECT MAX(%1) FROM %2")
                                     .arg(b.quote(QStringLiteral("SatisNo")), b.quote(QStringLiteral("Satislar"))))
                            .scalar();
    // MAX over an empty table yields NULL, which keeps "no receipt" apart from a receipt numbered
    // 0.
    if (no.isNull())
        return std::nullopt;
    return no.toLongLong();
}

bool cariHareketiVar(Baglanti &b, const QDate &ilk, const QDate &son)
{
    QVariantList degerler;
    const QString kosul = GunKapsami::aralik(ilk, son).kosul(b, QStringLiteral("Tarih"), degerler);
    Sorgu s(b, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(b.quote(QStringLiteral("cariHareketleri")), kosul));
    for (const QVariant &d : degerler)
        s.bind(d);
    // The query selects the constant 1, so a null scalar means that no row matched.
    return !s.scalar().isNull();
}

} // namespace GunHesabi
