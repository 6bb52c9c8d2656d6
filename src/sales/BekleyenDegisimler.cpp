/*
 * Keeps one row in the store for each exchange value waiting on a till, and brings those rows into
 * line with the till's own file. Two connections take part, the store's and the till's, and each
 * statement is quoted for the one it runs on. ekle() and sil() open no transaction, so the caller
 * decides what they are committed with. esitle() reads both sides, sorts the differences into rows
 * to remove, take over or write, and applies them in one store transaction.
 */
#include "sales/BekleyenDegisimler.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/StorePlace.h"
#include "sales/DegisimAlacagi.h"
#include "sales/SatisKaydedici.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSysInfo>
#include <QUuid>

namespace {

// The table in the till's file with its key and the place the key was made for; buKasa() empties
// it before writing, which leaves one row.
const QString kKasaTablosu = QStringLiteral("KasaKimligi");

// "?, ?, ?" for a statement's list of `adet` values.
QString yerTutucular(qsizetype adet)
{
    // For 0 values this is an empty text and "IN ()" is not valid SQL, so both callers test for an
    // empty list first.
    return QStringList(adet, QStringLiteral("?")).join(QStringLiteral(", "));
}

} // namespace

BekleyenDegisimler::BekleyenDegisimler(Baglanti &isBaglantisi)
    : m_b(isBaglantisi)
{
}

QString BekleyenDegisimler::tablo()
{
    return QStringLiteral("BekleyenDegisimler");
}

QString BekleyenDegisimler::yeniAnahtar()
{
    // A random UUID, so a till can make a key without asking the store for a free one.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

BekleyenDegisimler::Kasa BekleyenDegisimler::buKasa(Baglanti &t)
{
    const QFileInfo dosya(t.filePath());
    const QString makine = QSysInfo::machineHostName();
    // The computer and the file as the system finds it now: another
    // computer, a moved or copied folder give another place.
    const QString yer = makine + QLatin1Char('\n') + dosya.canonicalFilePath();
    Kasa kasa;
    // The name is for people to read and shows the folder as it was opened; the comparison below
    // uses the canonical path of the file instead.
    kasa.ad = QStringLiteral("bilgisayar: %1, klasör: %2").arg(makine, StorePlace::forDisplay(dosya.absolutePath()));
    {
        Sorgu s(t, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
                       .arg(t.quote(QStringLiteral("Anahtar")), t.quote(QStringLiteral("Yer")), t.quote(kKasaTablosu),
                            t.quote(QStringLiteral("Kimlik"))));
        s.exec();
        // Only the first row counts, and its key is kept only if the place is the same. A key
        // found with another place is replaced below.
        if (s.next() && s.text(1) == yer && !s.text(0).isEmpty())
            kasa.kimlik = s.text(0);
        s.drain();
    }
    if (kasa.kimlik.isEmpty()) {
        kasa.kimlik = yeniAnahtar();
        // The old row goes and the new one comes together, so a failure between them cannot leave
        // the till without its key.
        Islem islem(t);
        Sorgu(t, QStringLiteral("DELETE FROM %1").arg(t.quote(kKasaTablosu))).exec();
        Sorgu::insert(t, kKasaTablosu, {{QStringLiteral("Anahtar"), kasa.kimlik}, {QStringLiteral("Yer"), yer}}).exec();
        islem.commit();
    }
    return kasa;
}

void BekleyenDegisimler::ekle(const QString &anahtar, const Kasa &kasa, qint64 satisNo, Money tutar,
                              const QDateTime &tarih)
{
    // The till's name is stored beside its key, so another till can show it without access to this
    // till's file.
    Sorgu::insert(m_b, tablo(),
                  {{QStringLiteral("Anahtar"), anahtar},
                   {QStringLiteral("KasaKimligi"), kasa.kimlik},
                   {QStringLiteral("Kasa"), kasa.ad},
                   {QStringLiteral("SatisNo"), satisNo},
                   {QStringLiteral("Tutar"), DegerDonusumu::fromMoney(tutar)},
                   {QStringLiteral("Tarih"), tarih}})
        .exec();
}

void BekleyenDegisimler::sil(const QStringList &anahtarlar)
{
    if (anahtarlar.isEmpty())
        return;
    Sorgu s(m_b, QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                     .arg(m_b.quote(tablo()), m_b.quote(QStringLiteral("Anahtar")), yerTutucular(anahtarlar.size())));
    for (const QString &a : anahtarlar)
        s.bind(a);
    s.exec();
}

QList<BekleyenDegisimler::Bekleyen> BekleyenDegisimler::baskaKasalarda(const QString &buKasaKimligi)
{
    auto q = [this](const char *ad) { return m_b.quote(QLatin1String(ad)); };
    // A QHash has no order, so the tills are listed here as their first row turns up.
    QList<QString> sira;
    QHash<QString, Bekleyen> kasalar;
    Sorgu s(m_b, QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %5")
                     .arg(q("KasaKimligi"), q("Kasa"), q("Tutar"), m_b.quote(tablo()), q("Kimlik")));
    s.exec();
    while (s.next()) {
        const QString kimlik = s.text(0);
        if (kimlik == buKasaKimligi)
            continue;
        if (!kasalar.contains(kimlik))
            sira << kimlik;
        Bekleyen &b = kasalar[kimlik];
        // If the rows of a till carry different names, the one from its latest row is shown.
        b.kasa = s.text(1);
        b.tutar += s.money(2);
    }
    QList<Bekleyen> sonuc;
    // A till whose values cancel out, such as 20 and -20, is left out.
    for (const QString &k : std::as_const(sira))
        if (!kasalar.value(k).tutar.isZero())
            sonuc << kasalar.value(k);
    return sonuc;
}

// ROW EXCLUSIVE does not conflict with itself, so several tills can write at once, but it does
// conflict with the SHARE lock of a close. PostgreSQL holds it until the transaction ends, so it
// must be called inside one. With another dialect this does nothing.
void BekleyenDegisimler::yazmaKilidi()
{
    if (m_b.dialect() == Dialect::Postgres)
        Sorgu(m_b, QStringLiteral("LOCK TABLE %1 IN ROW EXCLUSIVE MODE").arg(m_b.quote(tablo()))).exec();
}

void BekleyenDegisimler::kapanisKilidi()
{
    // SHARE waits for every write of the rows under way and keeps new ones
    // out until the close ends; the close's own reads see them committed.
    if (m_b.dialect() == Dialect::Postgres)
        Sorgu(m_b, QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(m_b.quote(tablo()))).exec();
}

void BekleyenDegisimler::esitle(Baglanti &is, Baglanti &t)
{
    auto q = [&t](const char *ad) { return t.quote(QLatin1String(ad)); };
    // May already write to the till's file, as a missing or outdated key is replaced here.
    const Kasa kasa = buKasa(t);
    // A value in a held cart belongs to the till as much as one of the open sale, so both tables
    // are read everywhere below.
    const QString tablolar[] = {DegisimAlacagi::tablo(), DegisimAlacagi::beklemeTablosu()};

    // A value an earlier version left has no key: it gets one in the till's
    // file first, so that its row, written next, is written once.
    {
        // The rows are collected first and updated afterwards, so a table is not changed while it
        // is being read.
        QList<std::pair<QString, qint64>> anahtarsiz;
        for (const QString &tablo : tablolar) {
            Sorgu s(t, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NULL OR %3 = ''")
                           .arg(q("Kimlik"), t.quote(tablo), q("Anahtar")));
            s.exec();
            while (s.next())
                anahtarsiz.append({tablo, s.integer(0)});
        }
        if (!anahtarsiz.isEmpty()) {
            // Committed before the store is touched: if the store fails later, the next run finds
            // the same keys and does not make others.
            Islem islem(t);
            for (const auto &[tablo, kimlik] : std::as_const(anahtarsiz))
                Sorgu(t, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t.quote(tablo), q("Anahtar"), q("Kimlik")))
                    .bind(yeniAnahtar())
                    .bind(kimlik)
                    .exec();
            islem.commit();
        }
    }

    struct Deger
    {
        qint64 satisNo = 0;
        Money tutar;
        QDateTime tarih;
    };
    QHash<QString, Deger> yerel;
    QStringList yerelSira;
    for (const QString &tablo : tablolar) {
        Sorgu s(t, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %6")
                       .arg(q("Anahtar"), q("SatisNo"), q("Tutar"), q("Tarih"), t.quote(tablo), q("Kimlik")));
        s.exec();
        while (s.next()) {
            // A key met twice keeps its first place in the order, but the values read last replace
            // the earlier ones.
            if (!yerel.contains(s.text(0)))
                yerelSira << s.text(0);
            yerel.insert(s.text(0), {s.integer(1), s.money(2), s.dateTime(3)});
        }
    }
    // The row of an exchange whose value is still to be written beside the
    // cart is the store's record of money that left the day: it stays.
    QSet<QString> korunan;
    {
        // These keys matter only where a row of this till has no local value: they keep it from
        // being removed.
        Sorgu s(t, QStringLiteral("SELECT %1 FROM %2").arg(q("Anahtar"), t.quote(QStringLiteral("DegisimIsareti"))));
        s.exec();
        while (s.next())
            if (!s.text(0).isEmpty())
                korunan.insert(s.text(0));
    }
    // A sale not yet settled may have taken its value in already, its cart
    // and value still here: its rows are written again by no one but the
    // next settling, after the sale's marker tells.
    const bool satisBekliyor = !SatisKaydedici::tekDosyada(is, t)
                               && !Sorgu(t, QStringLiteral("SELECT 1 FROM %1").arg(t.quote(SatisKaydedici::isaretTablosu())))
                                       .scalar()
                                       .isNull();

    auto b = [&is](const char *ad) { return is.quote(QLatin1String(ad)); };
    QHash<QString, std::pair<QString, QString>> ortak; // key: till, till's name
    {
        // Finds the rows under this till's key, and also rows of its values that still stand under
        // another key. The till's key is bound first and the value keys after it, as the text has
        // them.
        QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 = ?")
                          .arg(b("Anahtar"), b("KasaKimligi"), b("Kasa"), is.quote(tablo()));
        if (!yerelSira.isEmpty())
            sql += QStringLiteral(" OR %1 IN (%2)").arg(b("Anahtar"), yerTutucular(yerelSira.size()));
        Sorgu s(is, sql);
        s.bind(kasa.kimlik);
        for (const QString &a : std::as_const(yerelSira))
            s.bind(a);
        s.exec();
        while (s.next())
            ortak.insert(s.text(0), {s.text(1), s.text(2)});
    }

    QStringList silinecek, devralinacak, yazilacak;
    // Say the till is K and its file keeps a, b and d. Row a under K with the present name needs
    // nothing; row b under an older key is taken over; row c under K, which the file does not
    // keep, is removed unless protected; d has no row and is written.
    for (auto it = ortak.cbegin(); it != ortak.cend(); ++it) {
        if (yerel.contains(it.key())) {
            if (it.value().first != kasa.kimlik || it.value().second != kasa.ad)
                devralinacak << it.key();
        } else if (it.value().first == kasa.kimlik && !korunan.contains(it.key())) {
            silinecek << it.key();
        }
    }
    // Only new rows wait for an unsettled sale; removals and takeovers go ahead.
    if (!satisBekliyor)
        for (const QString &a : std::as_const(yerelSira))
            if (!ortak.contains(a))
                yazilacak << a;
    // When both sides agree, the store is only read, with no transaction or lock.
    if (silinecek.isEmpty() && devralinacak.isEmpty() && yazilacak.isEmpty())
        return;

    // The three kinds of change are committed together, so the other tills do not see the rows
    // half adjusted.
    Islem islem(is);
    BekleyenDegisimler bd(is);
    bd.yazmaKilidi();
    bd.sil(silinecek);
    // Only the owner changes; the amount, sale number and date of the row stay as they were
    // written.
    for (const QString &a : std::as_const(devralinacak))
        Sorgu(is, QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                      .arg(is.quote(tablo()), b("KasaKimligi"), b("Kasa"), b("Anahtar")))
            .bind(kasa.kimlik)
            .bind(kasa.ad)
            .bind(a)
            .exec();
    for (const QString &a : std::as_const(yazilacak)) {
        const Deger &d = yerel[a];
        bd.ekle(a, kasa, d.satisNo, d.tutar, d.tarih);
    }
    islem.commit();
}
