/*
 * Reads the figures of the A4 reports from the store and shapes them into named datasets. A
 * RaporDonemi supplies both the WHERE text and the values bound to it, so kosul() and bagla() have
 * to be used as a pair on one statement. Stock movement and group turnover share one query and one
 * merge loop, whose rows stokHareketVerisi() then turns into a dataset. The other datasets are
 * filled straight from their own statement, and the inventory is handed over as a query to be read
 * later.
 */
#include "backoffice/RaporVerileri.h"

#include "platform/report/StoreReportData.h"

#include "platform/report/ReportData.h"
#include "platform/store/Baglanti.h"
#include "platform/store/SatirOkuyucu.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

RaporDonemi RaporDonemi::sec(bool tarihAraligi, std::optional<QDate> gunSonuTarihi, QDate bugun, QDate ilk, QDate son)
{
    // An unset, invalid or future closing date falls back to the range even with the box unticked:
    // on 10 May a close dated 11 May gives the days ilk to son, one dated 10 May the open day
    // account.
    if (!tarihAraligi && gunSonuTarihi && gunSonuTarihi->isValid() && *gunSonuTarihi <= bugun)
        return acikGunHesabi();
    return gun(ilk, son);
}

QString RaporDonemi::kosul(const QString &tarihSutunu) const
{
    // This text has no placeholders, which is why bagla() binds nothing for the open day.
    if (acikGun)
        return QStringLiteral("deger = 1");
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(tarihSutunu);
}

void RaporDonemi::bagla(Sorgu &sorgu) const
{
    // The day after son is the excluded end: 1 to 3 May binds 1 May and 4 May, so a sale at 23:50
    // on 3 May is still inside.
    if (!acikGun)
        sorgu.bind(ilk).bind(son.addDays(1));
}

QDate RaporVerileri::gunu(const QVariant &deger)
{
    // The value's type depends on how the store delivers the column. Text such as "2024-05-03
    // 14:20:00" is cut to "2024-05-03"; text that does not start with an ISO date gives an invalid
    // QDate.
    switch (deger.metaType().id()) {
    case QMetaType::QDate:
        return deger.toDate();
    case QMetaType::QDateTime:
        return deger.toDateTime().date();
    default:
        // Date-times are stored as sortable text on SQLite; the day is its first ten characters.
        return QDate::fromString(deger.toString().left(10), Qt::ISODate);
    }
}

bool RaporVerileri::satisVarMi() const
{
    // Asking for a constant from at most one row answers the question without counting the table.
    return Sorgu(m_baglanti, QStringLiteral("SELECT 1 FROM SatilanUrunler LIMIT 1")).scalar().isValid();
}

bool RaporVerileri::urunVarMi() const
{
    return Sorgu(m_baglanti, QStringLiteral("SELECT 1 FROM Urunler LIMIT 1")).scalar().isValid();
}

// A product bought at several prices comes back as several rows, which the loop folds into one.
// That works only because ORDER BY keeps a product's rows next to each other. The joins drop lines
// whose product is no longer in Urunler and, when gruplu is set, products without a matching
// category.
QList<RaporVerileri::UrunSatiri> RaporVerileri::urunSatirlari(const RaporDonemi &donem, bool gruplu) const
{
    // One pass over the period's lines grouped by product and by the
    // purchase price the lines carry. The turnover is what the lines were
    // charged, discounts included, never quantity × unit price; the profit
    // is that less the cost, each quantity sum times its purchase price,
    // exact. A product's rows come together; the last line of each product
    // (highest line number) gives the last sale date.
    const QString sql =
        QStringLiteral("SELECT g.UrunNo, u.SeriNumarasi, u.UrunAdi, g.adet, son.SatisTarihi, g.ciro, g.alis, "
                       "g.sonNo%1 "
                       "FROM (SELECT UrunNo, BirimAlisFiyati AS alis, SUM(BirimAdedi) AS adet, "
                       "SUM(UrunSatisTutari) AS ciro, MAX(UrunSatisNo) AS sonNo FROM SatilanUrunler WHERE %2 "
                       "GROUP BY UrunNo, BirimAlisFiyati) g "
                       "JOIN Urunler u ON u.UrunNo = g.UrunNo "
                       "JOIN SatilanUrunler son ON son.UrunSatisNo = g.sonNo %3"
                       "ORDER BY %4u.UrunNo")
            .arg(gruplu ? QStringLiteral(", k.KategoriAdi") : QString(), donem.kosul(QStringLiteral("SatisTarihi")),
                 gruplu ? QStringLiteral("JOIN Kategoriler k ON k.KategoriNo = u.KategoriNo ") : QString(),
                 gruplu ? QStringLiteral("k.KategoriNo, ") : QString());
    Sorgu s(m_baglanti, sql);
    donem.bagla(s);
    s.exec();
    QList<UrunSatiri> out;
    // Empty at the start, so the first row opens a product whatever its number is.
    std::optional<qint64> urunNo;
    Quantity adet;
    qint64 sonNo = 0;
    // The quantity is added up as a Quantity and becomes text once a product's rows are over. The
    // call made before the first product finds an empty list and does nothing.
    auto bitir = [&out, &adet]() {
        if (!out.isEmpty())
            out.last().adet = adet.toText();
    };
    while (s.next()) {
        const Quantity miktar = Quantity::fromStored(s.money(3));
        // Profit is worked out per purchase price: 3 units charged 30 at a price of 8 leave 6, and
        // a second row of 2 units charged 20 at 9 adds 2, so the product shows 8.
        const Money fark = s.money(5) - s.money(6).times(miktar);
        if (urunNo != s.integer(0)) {
            bitir();
            urunNo = s.integer(0);
            adet = Quantity();
            sonNo = 0;
            UrunSatiri r;
            r.barkod = s.text(1);
            r.urunAdi = s.text(2);
            if (gruplu)
                r.grup = s.text(8);
            out.append(r);
        }
        // Taken afresh for each row, because append() may move the list's elements and leave an
        // older reference dangling.
        UrunSatiri &r = out.last();
        adet += miktar;
        r.ciro += s.money(5);
        r.kar += fark;
        if (s.integer(7) > sonNo) {
            sonNo = s.integer(7);
            r.sonTarih = Texts::date(gunu(s.value(4)));
        }
    }
    // No further row follows the last product to trigger this, and without the call its quantity
    // would stay blank.
    bitir();
    return out;
}

QList<RaporVerileri::UrunSatiri> RaporVerileri::stokHareket(const RaporDonemi &donem) const
{
    return urunSatirlari(donem, false);
}

QList<RaporVerileri::UrunSatiri> RaporVerileri::grupCiro(const RaporDonemi &donem) const
{
    return urunSatirlari(donem, true);
}

std::shared_ptr<MemoryDataSource> RaporVerileri::stokHareketVerisi(const QList<UrunSatiri> &satirlar) const
{
    // The values below follow this order, which is not numeric: ALAN13 takes the turnover, ALAN14
    // the profit and ALAN7 the group, left empty for stock movement.
    auto v = std::make_shared<MemoryDataSource>(QStringList{"ALAN1", "ALAN2", "ALAN3", "ALAN4", "ALAN13", "ALAN14", "ALAN7"});
    for (const UrunSatiri &r : satirlar)
        v->addRow(QVariantList{r.barkod, r.urunAdi, r.adet, r.sonTarih, QVariant::fromValue(r.ciro),
                               QVariant::fromValue(r.kar), r.grup});
    return v;
}

std::shared_ptr<MemoryDataSource> RaporVerileri::iadeler(QDate ilk, QDate son) const
{
    auto v = std::make_shared<MemoryDataSource>(
        QStringList{"KategoriAdi", "SeriNumarasi", "UrunAdi", "AlisAdedi", "Tarih", "fiyat", "Tutar"});
    // Returns are chosen by date alone; the open day account plays no part here.
    Sorgu s(m_baglanti, QStringLiteral("SELECT KategoriAdi, SeriNumarasi, UrunAdi, AlisAdedi, Tarih, fiyat, Tutar "
                                       "FROM Uruniade WHERE Tarih >= ? AND Tarih < ? ORDER BY No"));
    s.bind(ilk).bind(son.addDays(1)).exec();
    while (s.next())
        v->addRow(QVariantList{s.text(0), s.text(1), s.text(2), Quantity::fromStored(s.money(3)).toText(),
                               Texts::date(gunu(s.value(4))),
                               QVariant::fromValue(s.money(5)), QVariant::fromValue(s.money(6))});
    return v;
}

std::shared_ptr<ReportDataSource> RaporVerileri::envanter() const
{
    // The function makes seven columns out of the five selected, placing each total after its
    // price, so the appends must keep the order of the name list. It captures nothing and so does
    // not depend on this object, which may be gone when the rows are read.
    return std::make_shared<QueryDataSource>(
        m_baglanti,
        QStringLiteral("SELECT SeriNumarasi, UrunAdi, StoktakiBirimMiktari, BirimAlisFiyati, BirimSatisFiyati "
                       "FROM Urunler"),
        QStringLiteral("UrunNo"), QVariantList(),
        QStringList{"SeriNumarasi", "UrunAdi", "StoktakiBirimMiktari", "BirimAlisFiyati", "AlisTutari",
                    "BirimSatisFiyati", "SatisTutari"},
        [](const SatirOkuyucu &s) {
            const Quantity adet = Quantity::fromStored(s.money(2));
            const Money alis = s.money(3);
            const Money satis = s.money(4);
            // Built in place: a braced list would copy every value once more,
            // which shows on a catalogue of 200,000 products.
            QVariantList satir;
            satir.reserve(7);
            satir.append(QVariant(s.text(0)));
            satir.append(QVariant(s.text(1)));
            satir.append(QVariant(adet.toText()));
            satir.append(QVariant::fromValue(alis));
            // 12 units at a purchase price of 2,50 give 30,00 here; the sale total below is formed
            // the same way.
            satir.append(QVariant::fromValue(alis.times(adet)));
            satir.append(QVariant::fromValue(satis));
            satir.append(QVariant::fromValue(satis.times(adet)));
            return satir;
        });
}

std::shared_ptr<MemoryDataSource> RaporVerileri::musteriler() const
{
    auto v = std::make_shared<MemoryDataSource>(
        QStringList{"AdiSoyadi", "TelefonNumarasi", "FaturaAdresi", "ToplamBorc"});
    // There is no condition on ToplamBorc, so customers who owe nothing are listed too.
    Sorgu s(m_baglanti, QStringLiteral("SELECT AdiSoyadi, TelefonNumarasi, FaturaAdresi, ToplamBorc FROM Musteriler "
                                       "ORDER BY MusteriNo"));
    s.exec();
    while (s.next())
        v->addRow(QVariantList{s.text(0), s.text(1), s.text(2), QVariant::fromValue(s.money(3))});
    return v;
}

std::shared_ptr<MemoryDataSource> RaporVerileri::dukkanKimligi(Baglanti &baglanti)
{
    auto v = std::make_shared<MemoryDataSource>(QStringList{"UreticiAdi"});
    Sorgu s(baglanti, QStringLiteral("SELECT UreticiAdi FROM Ureticiler ORDER BY UreticiNo"));
    s.exec();
    // The lowest UreticiNo supplies the single row; an empty table leaves the dataset without
    // rows.
    if (s.next())
        v->addRow(QVariantList{s.text(0)});
    while (s.next()) {
    }
    return v;
}
