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
    // The records this change replaces: those standing before it read the
    // prices. One another till commits from now on is not replaced.
    QList<qlonglong> onceki;
    {
        Sorgu q(m_baglanti, QStringLiteral("SELECT DegisiklikNo FROM FiyatDegisikligi ORDER BY DegisiklikNo"));
        q.exec();
        while (q.next())
            onceki.append(q.integer(0));
    }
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
    const bool grupta = kapsam.tur == FiyatKapsami::Tur::Grup;
    QList<TopluDegerler::Sutun> sutunlar{{QStringLiteral("no"), TopluDegerler::Tamsayi},
                                         {QStringLiteral("eski1"), TopluDegerler::Para},
                                         {QStringLiteral("eski2"), TopluDegerler::Para},
                                         {QStringLiteral("yeni1"), TopluDegerler::Para},
                                         {QStringLiteral("yeni2"), TopluDegerler::Para}};
    if (grupta)
        sutunlar.append({QStringLiteral("grup"), TopluDegerler::Tamsayi});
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
        if (grupta)
            parti.tamsayi(kapsam.kategoriNo);
        if (ilerleme && ++hazir % PartiBoyu == 0 && hazir < toplam)
            ilerleme(hazir, toplam);
    }
    const QString kaynak = TopluDegerler(m_baglanti, sutunlar).kaynak();
    // Each row as it is when the statement reaches it (another till's sale
    // meanwhile changes only its stock), and only while its prices, and its
    // group for a group's change, are still those read: a product another
    // till repriced or moved since is read again.
    const QString guncelle = QStringLiteral("UPDATE Urunler SET BirimSatisFiyati = d.yeni1, BirimSatisFiyati2 = d.yeni2 "
                                            "FROM %1 WHERE Urunler.UrunNo = d.no "
                                            "AND COALESCE(Urunler.BirimSatisFiyati, 0) = d.eski1 "
                                            "AND COALESCE(Urunler.BirimSatisFiyati2, 0) = d.eski2%2")
                                 .arg(kaynak, grupta ? QStringLiteral(" AND Urunler.KategoriNo = d.grup") : QString());
    const QString kayit = QStringLiteral("INSERT INTO FiyatDegisikligiUrunleri (DegisiklikNo, UrunNo, EskiFiyat1, "
                                         "EskiFiyat2, YeniFiyat1, YeniFiyat2) "
                                         "SELECT ?, d.no, d.eski1, d.eski2, d.yeni1, d.yeni2 FROM %1 ORDER BY d.sira")
                              .arg(kaynak);

    Islem islem(m_baglanti, Islem::Kip::Guncel);
    // The records first, in their order, as an undo takes its record before
    // the products: a change and an undo meeting wait on each other instead
    // of each holding what the other needs. A record taken back meanwhile
    // is simply not there any more.
    for (qlonglong no : std::as_const(onceki))
        Sorgu(m_baglanti, QStringLiteral("DELETE FROM FiyatDegisikligi WHERE DegisiklikNo = ?")).bind(no).exec();
    for (qlonglong no : std::as_const(onceki))
        Sorgu(m_baglanti, QStringLiteral("DELETE FROM FiyatDegisikligiUrunleri WHERE DegisiklikNo = ?")).bind(no).exec();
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
    // One statement, so the count is of the very record read.
    Sorgu q(m_baglanti, QStringLiteral("SELECT d.DegisiklikNo, d.KapsamTuru, d.Kapsam, d.ZamOrani, d.KategoriNo, "
                                       "(SELECT COUNT(*) FROM FiyatDegisikligiUrunleri g "
                                       "WHERE g.DegisiklikNo = d.DegisiklikNo) "
                                       "FROM FiyatDegisikligi d ORDER BY d.DegisiklikNo DESC LIMIT 1"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    SonDegisiklik d;
    d.no = q.integer(0);
    d.tur = FiyatKapsami::Tur(q.integer(1));
    d.kapsam = q.text(2);
    d.zamOrani = q.text(3);
    d.kategoriNo = q.integer(4);
    d.urunSayisi = int(q.integer(5));
    q.next();
    return d;
}

TopluFiyatDegistirici::GeriAlmaSonucu TopluFiyatDegistirici::geriAl(const SonDegisiklik &degisiklik,
                                                                    const Ilerleme &ilerleme)
{
    // As a change: run again after a conflict. An undo whose commit went
    // through although its answer was lost has removed the record it named.
    GeriAlmaSonucu sonuc;
    Islem::tekrarla(
        m_baglanti, [&] { sonuc = geriAlBirKez(degisiklik, ilerleme); },
        [&] {
            return Sorgu(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligi WHERE DegisiklikNo = ?"))
                       .bind(degisiklik.no)
                       .scalar()
                       .toLongLong()
                   == 0;
        });
    return sonuc;
}

TopluFiyatDegistirici::GeriAlmaSonucu TopluFiyatDegistirici::geriAlBirKez(const SonDegisiklik &degisiklik,
                                                                          const Ilerleme &ilerleme)
{
    const qlonglong no = degisiklik.no;
    // A few statements that work in the store itself: each takes the rows
    // as they are when it runs, so another till's sale meanwhile is no
    // conflict.
    Islem islem(m_baglanti, Islem::Kip::Guncel);
    // The record goes first, and only while it is still the last one: from
    // here on another till's change or undo of it waits for this one, and
    // one that came first leaves nothing to remove.
    const int alinan = Sorgu(m_baglanti, QStringLiteral("DELETE FROM FiyatDegisikligi WHERE DegisiklikNo = ? AND NOT EXISTS "
                                                        "(SELECT 1 FROM FiyatDegisikligi n WHERE n.DegisiklikNo > ?)"))
                           .bind(no)
                           .bind(no)
                           .exec()
                           .rowsAffected();
    GeriAlmaSonucu sonuc;
    if (alinan == 0) {
        const bool yenisi = Sorgu(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligi WHERE DegisiklikNo > ?"))
                                .bind(no)
                                .scalar()
                                .toLongLong()
                            > 0;
        sonuc.yapilmadi = yenisi ? QStringLiteral("Bu arada başka bir kasada yeni bir fiyat değişikliği yapıldı; "
                                                  "geri alınacak son değişiklik artık o. Hiçbir fiyat değiştirilmedi.")
                                 : QStringLiteral("Bu değişiklik bu arada başka bir kasada geri alındı. "
                                                  "Hiçbir fiyat değiştirilmedi.");
        return sonuc;
    }

    // Only a product whose prices are still the ones this change set gets
    // its old prices back: one edited since keeps what was typed for it.
    // One statement for all, so other tills wait for it only briefly. The
    // products given back stay held by this transaction until it ends.
    Sorgu geriYaz(m_baglanti, QStringLiteral("UPDATE Urunler SET BirimSatisFiyati = g.EskiFiyat1, "
                                             "BirimSatisFiyati2 = g.EskiFiyat2 FROM FiyatDegisikligiUrunleri g "
                                             "WHERE g.DegisiklikNo = ? AND g.UrunNo = Urunler.UrunNo "
                                             "AND COALESCE(Urunler.BirimSatisFiyati, 0) = g.YeniFiyat1 "
                                             "AND COALESCE(Urunler.BirimSatisFiyati2, 0) = g.YeniFiyat2"));
    sonuc.geriAlinan = geriYaz.bind(no).exec().rowsAffected();
    // The record's rows, and those of its products still in the store: the
    // ones not given back kept other prices. The products given back are
    // held, so are among those counted; one not given back and deleted
    // meanwhile on another till is counted nowhere.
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
    if (degisiklik.tur == FiyatKapsami::Tur::TumUrunler)
        sonuc.dokunulmayan += Sorgu(m_baglanti, yeniler).bind(no).scalar().toInt();
    else if (degisiklik.tur == FiyatKapsami::Tur::Grup)
        sonuc.dokunulmayan += Sorgu(m_baglanti, yeniler + QStringLiteral(" AND u.KategoriNo = ?"))
                                  .bind(no)
                                  .bind(degisiklik.kategoriNo)
                                  .scalar()
                                  .toInt();

    Sorgu(m_baglanti, QStringLiteral("DELETE FROM FiyatDegisikligiUrunleri WHERE DegisiklikNo = ?")).bind(no).exec();
    islem.commit();
    // Told after the commit: the window's painting is no work to do while
    // the server holds the products.
    if (ilerleme)
        ilerleme(toplam, toplam);
    return sonuc;
}
