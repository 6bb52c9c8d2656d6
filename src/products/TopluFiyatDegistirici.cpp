#include "products/TopluFiyatDegistirici.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TopluUrunYazimi.h"
#include "platform/store/VeriHatasi.h"

#include <QDateTime>
#include <QRegularExpression>

#include <limits>
#include <vector>

namespace {

// The percentage is kept in ten-thousandths, so the factor 1 + r / 100 is
// (Birim + onBinde) / Birim.
constexpr qint64 Birim = 100 * 10000;
// Rows written by one statement. The whole change is one transaction
// anyway; the batches keep each statement's values to a few hundred kB and
// let the window show progress.
constexpr int PartiBoyu = 10000;

struct UrunFiyati
{
    qlonglong urunNo;
    Money fiyat1;
    Money fiyat2;
};

} // namespace

std::optional<ZamOrani> ZamOrani::oku(const QString &metin)
{
    static const QRegularExpression bicim(QStringLiteral("^([+-]?)([0-9]{1,4})(?:,([0-9]{1,4}))?$"));
    const QRegularExpressionMatch m = bicim.match(metin);
    if (!m.hasMatch())
        return std::nullopt;
    QString ondalik = m.captured(3);
    ondalik = ondalik.leftJustified(4, QLatin1Char('0'));
    qint64 deger = m.captured(2).toLongLong() * 10000 + ondalik.toLongLong();
    if (m.captured(1) == QLatin1String("-"))
        deger = -deger;
    if (deger < EnAz || deger > EnCok)
        return std::nullopt;
    return ZamOrani{deger, metin};
}

Money ZamOrani::uygula(Money fiyat) const
{
    try {
        return fiyat.scaled(Birim + onBinde, Birim);
    } catch (const VeldHata &) {
        throw VeldHata(QStringLiteral("Yeni fiyat çok büyük; fiyatlar değiştirilmedi."));
    }
}

FiyatKapsami FiyatKapsami::tumUrunler()
{
    return {Tur::TumUrunler, 0, QStringLiteral("Tüm Kategoriler")};
}

FiyatKapsami FiyatKapsami::grup(qlonglong kategoriNo, const QString &grupAdi)
{
    return {Tur::Grup, kategoriNo, grupAdi};
}

TopluFiyatDegistirici::TopluFiyatDegistirici(Baglanti &baglanti)
    : m_baglanti(baglanti)
{
}

QList<TopluFiyatDegistirici::Grup> TopluFiyatDegistirici::gruplar()
{
    QList<Grup> liste;
    Sorgu q(m_baglanti, QStringLiteral("SELECT KategoriNo, KategoriAdi FROM Kategoriler ORDER BY KategoriNo"));
    q.exec();
    while (q.next())
        liste.append({q.integer(0), q.text(1)});
    return liste;
}

int TopluFiyatDegistirici::degistir(const FiyatKapsami &kapsam, const ZamOrani &oran, const Ilerleme &ilerleme)
{
    // Another till's write met on the server: the change runs again from the
    // start, reading the prices afresh. A change whose commit went through
    // although its answer was lost must not raise the prices twice: its undo
    // record, stamped with this moment, tells.
    const QDateTime anlik = QDateTime::currentDateTime();
    const QDateTime zaman(anlik.date(), QTime(anlik.time().hour(), anlik.time().minute(), anlik.time().second()));
    int sonuc = 0;
    Islem::tekrarla(
        m_baglanti, [&] { sonuc = degistirBirKez(kapsam, oran, ilerleme, zaman); },
        [&] {
            Sorgu kayit(m_baglanti, QStringLiteral("SELECT DegisiklikNo FROM FiyatDegisikligi WHERE Tarih = ? "
                                                   "AND KapsamTuru = ? AND Kapsam = ? AND ZamOrani = ?"));
            const QVariant no = kayit.bind(zaman).bind(int(kapsam.tur)).bind(kapsam.metin).bind(oran.metin).scalar();
            if (no.isNull())
                return false;
            sonuc = Sorgu(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligiUrunleri WHERE DegisiklikNo = ?"))
                        .bind(no)
                        .scalar()
                        .toInt();
            return true;
        });
    return sonuc;
}

int TopluFiyatDegistirici::degistirBirKez(const FiyatKapsami &kapsam, const ZamOrani &oran, const Ilerleme &ilerleme,
                                          const QDateTime &zaman)
{
    // The prices are read and the new ones worked out before the
    // transaction, every statement's values built: inside it the till only
    // sends statements, so the server holds the products for a few round
    // trips however slow the till is, and never ends its session for idling.
    std::vector<UrunFiyati> urunler;
    const QString secim = QStringLiteral("SELECT UrunNo, BirimSatisFiyati, BirimSatisFiyati2 FROM Urunler");
    auto oku = [&](Sorgu &q) {
        while (q.next())
            urunler.push_back({q.integer(0), q.money(1), q.money(2)});
    };
    switch (kapsam.tur) {
    case FiyatKapsami::Tur::TumUrunler: {
        Sorgu q(m_baglanti, secim + QStringLiteral(" ORDER BY UrunNo"));
        q.exec();
        oku(q);
        break;
    }
    case FiyatKapsami::Tur::Grup: {
        Sorgu q(m_baglanti, secim + QStringLiteral(" WHERE KategoriNo = ? ORDER BY UrunNo"));
        q.bind(kapsam.kategoriNo).exec();
        oku(q);
        break;
    }
    }

    // The new prices go in batches, each written by two statements (the
    // prices, the undo rows) whatever its size: on a server another till's
    // sale of a product being changed waits for a few round trips, not for
    // two per product.
    const QList<TopluDegerler::Sutun> sutunlar{{QStringLiteral("no"), TopluDegerler::Tamsayi},
                                               {QStringLiteral("eski1"), TopluDegerler::Para},
                                               {QStringLiteral("eski2"), TopluDegerler::Para},
                                               {QStringLiteral("yeni1"), TopluDegerler::Para},
                                               {QStringLiteral("yeni2"), TopluDegerler::Para}};
    QList<TopluDegerler> partiler;
    const int toplam = int(urunler.size());
    int hazir = 0;
    for (const UrunFiyati &u : urunler) {
        if (partiler.isEmpty() || partiler.last().satirSayisi() == PartiBoyu)
            partiler.append(TopluDegerler(m_baglanti, sutunlar));
        TopluDegerler &parti = partiler.last();
        // An empty price counts as 0, and 0 is what the change stores there.
        parti.tamsayi(u.urunNo);
        parti.para(u.fiyat1);
        parti.para(u.fiyat2);
        parti.para(oran.uygula(u.fiyat1));
        parti.para(oran.uygula(u.fiyat2));
        if (ilerleme && ++hazir % PartiBoyu == 0 && hazir < toplam)
            ilerleme(hazir, toplam);
    }
    const QString kaynak = TopluDegerler(m_baglanti, sutunlar).kaynak();
    // Each row as it is when the statement reaches it (another till's sale
    // meanwhile changes only its stock), and only while its prices are
    // still those read: a price another till changed since is read again.
    const QString guncelle = QStringLiteral("UPDATE Urunler SET BirimSatisFiyati = d.yeni1, BirimSatisFiyati2 = d.yeni2 "
                                            "FROM %1 WHERE Urunler.UrunNo = d.no "
                                            "AND COALESCE(Urunler.BirimSatisFiyati, 0) = d.eski1 "
                                            "AND COALESCE(Urunler.BirimSatisFiyati2, 0) = d.eski2")
                                 .arg(kaynak);
    const QString kayit = QStringLiteral("INSERT INTO FiyatDegisikligiUrunleri (DegisiklikNo, UrunNo, EskiFiyat1, "
                                         "EskiFiyat2, YeniFiyat1, YeniFiyat2) "
                                         "SELECT ?, d.no, d.eski1, d.eski2, d.yeni1, d.yeni2 FROM %1 ORDER BY d.sira")
                              .arg(kaynak);

    Islem islem(m_baglanti, Islem::Kip::Guncel);
    Sorgu(m_baglanti, QStringLiteral("DELETE FROM FiyatDegisikligiUrunleri")).exec();
    Sorgu(m_baglanti, QStringLiteral("DELETE FROM FiyatDegisikligi")).exec();
    const qlonglong degisiklikNo =
        Sorgu::insert(m_baglanti, QStringLiteral("FiyatDegisikligi"),
                      {{QStringLiteral("Tarih"), zaman},
                       {QStringLiteral("KapsamTuru"), int(kapsam.tur)},
                       {QStringLiteral("KategoriNo"),
                        kapsam.tur == FiyatKapsami::Tur::Grup ? QVariant(kapsam.kategoriNo) : QVariant()},
                       {QStringLiteral("Kapsam"), kapsam.metin},
                       {QStringLiteral("ZamOrani"), oran.metin}})
            .exec()
            .lastInsertId();
    for (const TopluDegerler &parti : std::as_const(partiler)) {
        // A product deleted or repriced on another till since the read: the
        // change runs again from the start (Islem::tekrarla).
        parti.hepsiniYaz(m_baglanti, guncelle,
                         QStringLiteral("Ürünlerin fiyatları bu arada başka bir kasada değişti. İşlemi yeniden deneyin."));
        Sorgu k(m_baglanti, kayit);
        k.bind(degisiklikNo);
        parti.bagla(k);
        k.exec();
        TopluDegerler::birak(k, 1, parti);
    }
    islem.commit();
    if (ilerleme)
        ilerleme(toplam, toplam);
    return toplam;
}

std::optional<TopluFiyatDegistirici::SonDegisiklik> TopluFiyatDegistirici::sonDegisiklik()
{
    Sorgu q(m_baglanti, QStringLiteral("SELECT DegisiklikNo, KapsamTuru, Kapsam, ZamOrani FROM FiyatDegisikligi "
                                       "ORDER BY DegisiklikNo DESC LIMIT 1"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    SonDegisiklik d;
    const qlonglong no = q.integer(0);
    d.tur = FiyatKapsami::Tur(q.integer(1));
    d.kapsam = q.text(2);
    d.zamOrani = q.text(3);
    q.next();
    d.urunSayisi = Sorgu(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligiUrunleri WHERE DegisiklikNo = ?"))
                       .bind(no)
                       .scalar()
                       .toInt();
    return d;
}

std::optional<TopluFiyatDegistirici::GeriAlmaSonucu> TopluFiyatDegistirici::geriAl(const Ilerleme &ilerleme)
{
    // As a change: run again after a conflict. An undo whose commit went
    // through although its answer was lost has emptied the record it read.
    std::optional<GeriAlmaSonucu> sonuc;
    qlonglong okunan = 0;
    Islem::tekrarla(
        m_baglanti, [&] { sonuc = geriAlBirKez(ilerleme, okunan); },
        [&] {
            return okunan > 0
                   && Sorgu(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligi WHERE DegisiklikNo = ?"))
                              .bind(okunan)
                              .scalar()
                              .toLongLong()
                          == 0;
        });
    return sonuc;
}

std::optional<TopluFiyatDegistirici::GeriAlmaSonucu> TopluFiyatDegistirici::geriAlBirKez(const Ilerleme &ilerleme,
                                                                                         qlonglong &okunan)
{
    okunan = 0;
    // A few statements that work in the store itself: each takes the rows
    // as they are when it runs, so another till's sale meanwhile is no
    // conflict.
    Islem islem(m_baglanti, Islem::Kip::Guncel);
    Sorgu baslik(m_baglanti, QStringLiteral("SELECT DegisiklikNo, KapsamTuru, KategoriNo FROM FiyatDegisikligi "
                                            "ORDER BY DegisiklikNo DESC LIMIT 1"));
    baslik.exec();
    if (!baslik.next())
        return std::nullopt;
    const qlonglong no = baslik.integer(0);
    const auto tur = FiyatKapsami::Tur(baslik.integer(1));
    okunan = no;
    const qlonglong kategoriNo = baslik.integer(2);
    baslik.next();

    // Only a product whose prices are still the ones this change set gets
    // its old prices back: one edited since keeps what was typed for it.
    // One statement for all, so other tills wait for it only briefly.
    Sorgu geriYaz(m_baglanti, QStringLiteral("UPDATE Urunler SET BirimSatisFiyati = g.EskiFiyat1, "
                                             "BirimSatisFiyati2 = g.EskiFiyat2 FROM FiyatDegisikligiUrunleri g "
                                             "WHERE g.DegisiklikNo = ? AND g.UrunNo = Urunler.UrunNo "
                                             "AND COALESCE(Urunler.BirimSatisFiyati, 0) = g.YeniFiyat1 "
                                             "AND COALESCE(Urunler.BirimSatisFiyati2, 0) = g.YeniFiyat2"));
    GeriAlmaSonucu sonuc;
    sonuc.geriAlinan = geriYaz.bind(no).exec().rowsAffected();
    // The record's rows, and those of its products still in the store: the
    // ones not given back kept other prices.
    Sorgu sayim(m_baglanti, QStringLiteral("SELECT COUNT(*), COUNT(u.UrunNo) FROM FiyatDegisikligiUrunleri g "
                                           "LEFT JOIN Urunler u ON u.UrunNo = g.UrunNo WHERE g.DegisiklikNo = ?"));
    sayim.bind(no).exec();
    sayim.next();
    const int toplam = int(sayim.integer(0));
    sonuc.dokunulmayan = int(sayim.integer(1)) - sonuc.geriAlinan;
    sayim.drain();

    // Products that joined the scope after the change were never raised.
    const QString yeniler = QStringLiteral("SELECT COUNT(*) FROM Urunler u WHERE NOT EXISTS (SELECT 1 FROM "
                                           "FiyatDegisikligiUrunleri g WHERE g.DegisiklikNo = ? AND g.UrunNo = u.UrunNo)");
    if (tur == FiyatKapsami::Tur::TumUrunler)
        sonuc.dokunulmayan += Sorgu(m_baglanti, yeniler).bind(no).scalar().toInt();
    else if (tur == FiyatKapsami::Tur::Grup)
        sonuc.dokunulmayan += Sorgu(m_baglanti, yeniler + QStringLiteral(" AND u.KategoriNo = ?"))
                                  .bind(no)
                                  .bind(kategoriNo)
                                  .scalar()
                                  .toInt();

    Sorgu(m_baglanti, QStringLiteral("DELETE FROM FiyatDegisikligiUrunleri")).exec();
    Sorgu(m_baglanti, QStringLiteral("DELETE FROM FiyatDegisikligi")).exec();
    islem.commit();
    // Told after the commit: the window's painting is no work to do while
    // the server holds the products.
    if (ilerleme)
        ilerleme(toplam, toplam);
    return sonuc;
}
