/*
 * Builds the two customer reports as rendered pages. Each public function reads its own lines into
 * a memory dataset and returns nothing when there are none; otherwise calistir() adds the customer
 * and shop datasets and runs the built-in template. The finance report also takes balances from
 * the account movements of CariEkstre, matched to its entries by number.
 */
#include "customers/CariRaporlari.h"

#include "customers/CariEkstre.h"
#include "customers/CariRaporVerisi.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplates.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QHash>
#include <QStringList>

namespace CariRaporlari {

// The extern declarations in the header give these constants external linkage; a namespace-scope
// const without one would be local to this source file.
const QString SatisSablonu = QStringLiteral(":/reports/carisatisraporu.xml");
const QString FinansSablonu = QStringLiteral(":/reports/carifinansraporu.xml");

namespace {

QStringList alintila(Baglanti &b, const QStringList &adlar)
{
    QStringList s;
    for (const QString &a : adlar)
        s << b.quote(a);
    return s;
}

// Yields one row, or none when the number is unknown. The number in the row is the argument
// itself, so just the name and the balance are selected.
std::shared_ptr<MemoryDataSource> musteri(Baglanti &b, qint64 musteriNo)
{
    auto kaynak = std::make_shared<MemoryDataSource>(
        QStringList{QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi"), QStringLiteral("ToplamBorc")});
    Sorgu s(b, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                   .arg(b.quote(QStringLiteral("AdiSoyadi")), b.quote(QStringLiteral("ToplamBorc")),
                        b.quote(QStringLiteral("Musteriler")), b.quote(QStringLiteral("MusteriNo"))));
    s.bind(musteriNo).exec();
    if (s.next())
        kaynak->addRow(QVariantList{musteriNo, s.text(0), QVariant::fromValue(s.money(1))});
    while (s.next()) {
    }
    return kaynak;
}

// Shared last step of both reports. `ad` is the name the line dataset is registered under, and it
// differs between the two; the customer and shop names are the same for both.
RenderedReport calistir(Baglanti &b, qint64 musteriNo, const QString &ad, std::shared_ptr<MemoryDataSource> satirlar,
                        const QString &sablon, const QDateTime &simdi)
{
    ReportData veri;
    veri.add(ad, std::move(satirlar));
    veri.add(QStringLiteral("frxDBDatasetMusteriler"), musteri(b, musteriNo));
    veri.add(QStringLiteral("frxDBDatasetureticiler"), CariRaporVerisi::dukkan(b));
    ReportEngine motor(veri);
    // A default QDateTime is invalid, so a caller that passes no time leaves the engine's own
    // clock in place.
    if (simdi.isValid())
        motor.setNow(simdi);
    return motor.run(ReportTemplates::builtIn(sablon));
}

} // namespace

std::optional<RenderedReport> satisRaporu(Baglanti &b, qint64 musteriNo, const Kapsam &kapsam, const QDateTime &simdi)
{
    const QStringList alanlar{QStringLiteral("SatisNo"),    QStringLiteral("SatisTarihi"),
                              QStringLiteral("UrunAdi"),    QStringLiteral("BirimAdedi"),
                              QStringLiteral("BirimSatisFiyati"), QStringLiteral("UrunSatisTutari")};
    QString kosul = b.quote(QStringLiteral("MusteriNo")) + QStringLiteral(" = ?");
    // Collects the values in the order in which the "?" marks enter `kosul`. They are bound by
    // position below, so a new condition must extend both together.
    QVariantList degerler{musteriNo};
    if (kapsam.tur == Kapsam::Tur::Aralik) {
        kosul += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(b.quote(QStringLiteral("SatisTarihi")));
        // The upper bound is midnight after the last day and is excluded: from the 1st to the 3rd
        // means from the 1st 00:00 up to, but not including, the 4th 00:00. A sale late on the 3rd
        // is in, and equal dates cover one whole day.
        degerler << QDateTime(kapsam.bas, QTime(0, 0)) << QDateTime(kapsam.son.addDays(1), QTime(0, 0));
    } else if (kapsam.tur == Kapsam::Tur::AcikGun) {
        kosul += QStringLiteral(" AND %1 = 1").arg(b.quote(QStringLiteral("deger")));
    }
    // The lines of one receipt follow one another: the report groups by receipt.
    Sorgu s(b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5")
                   .arg(alintila(b, alanlar).join(QLatin1String(", ")), b.quote(QStringLiteral("SatilanUrunler")), kosul,
                        b.quote(QStringLiteral("SatisNo")), b.quote(QStringLiteral("UrunSatisNo"))));
    for (const QVariant &d : degerler)
        s.bind(d);
    s.exec();
    auto satirlar = std::make_shared<MemoryDataSource>(alanlar);
    while (s.next())
        satirlar->addRow(QVariantList{s.integer(0), Texts::date(s.dateTime(1).date()), s.text(2),
                                      s.money(3).toDouble(), // the sale lines keep quantities in a money column
                                      QVariant::fromValue(s.money(4)), QVariant::fromValue(s.money(5))});
    // Tested before calistir(), so an empty report costs neither the customer and shop queries nor
    // a template run.
    if (satirlar->rowCount() == 0)
        return std::nullopt;
    return calistir(b, musteriNo, QStringLiteral("SATILANURUNLER"), satirlar, SatisSablonu, simdi);
}

std::optional<RenderedReport> finansRaporu(Baglanti &b, qint64 musteriNo, const QDateTime &simdi)
{
    const QStringList alanlar{QStringLiteral("FinansNo"),        QStringLiteral("Tarih"),
                              QStringLiteral("islemTipi"),       QStringLiteral("Aciklama"),
                              QStringLiteral("TahsilatMiktari"), QStringLiteral("OdemeMiktari"),
                              QStringLiteral("bakiye"),          QStringLiteral("indirim")};
    // Under "Güncel Bakiye" a row shows the balance the entry left, taken
    // from the account's running balance at the entry's own movement, so
    // sales between entries count and an edited or deleted earlier entry
    // leaves no later row wrong. The total is the account's balance now.
    QHash<QString, Money> hareketBakiyesi;
    // For these two movement types SatisNo carries the number of the finance entry, as text, which
    // is the key looked up below. The type filter keeps out other movements, whose number could
    // equal an entry's number and replace its balance.
    for (const EkstreSatiri &h : CariEkstre::hareketler(b, musteriNo))
        if (h.HareketTipi == QLatin1String("Tahsilat") || h.HareketTipi == QStringLiteral("Ödeme"))
            hareketBakiyesi.insert(h.SatisNo, h.GuncelBakiye);
    Sorgu s(b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                   .arg(alintila(b, alanlar).join(QLatin1String(", ")), b.quote(QStringLiteral("Finans")),
                        b.quote(QStringLiteral("MusteriNo")), b.quote(QStringLiteral("FinansNo"))));
    s.bind(musteriNo).exec();
    QStringList alanlarRapor = alanlar;
    // GuncelBakiye is no column of the table but is computed per row. It comes last, so the rows
    // below add the eight stored values in SELECT order and then this one.
    alanlarRapor << QStringLiteral("GuncelBakiye");
    auto satirlar = std::make_shared<MemoryDataSource>(alanlarRapor);
    // Starts at zero, so a first entry without a movement is counted from 0.
    Money onceki;
    while (s.next()) {
        const Money tahsilat = s.money(4);
        const Money odeme = s.money(5);
        const Money indirim = s.money(7);
        // An entry whose movement is gone moves on from the entry before it.
        const Money guncel
            = hareketBakiyesi.value(QString::number(s.integer(0)), onceki - tahsilat - indirim + odeme);
        // Keeps the balance just shown, looked up or computed, so a later entry without a movement
        // continues from it. This relies on the rows coming in FinansNo order.
        onceki = guncel;
        satirlar->addRow(QVariantList{s.integer(0), Texts::date(s.dateTime(1).date()), s.text(2), s.text(3),
                                      QVariant::fromValue(tahsilat), QVariant::fromValue(odeme),
                                      QVariant::fromValue(s.money(6)), QVariant::fromValue(indirim),
                                      QVariant::fromValue(guncel)});
    }
    if (satirlar->rowCount() == 0)
        return std::nullopt;
    return calistir(b, musteriNo, QStringLiteral("frxDBDatasetFinans"), satirlar, FinansSablonu, simdi);
}

} // namespace CariRaporlari
