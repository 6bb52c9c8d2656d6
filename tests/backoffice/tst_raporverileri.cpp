/*
 * Checks the sales, returns, stock and customer balance reports, both as data rows from
 * RaporVerileri and as text on the pages rendered by RaporlarCiktilari. Store tests build a
 * Dukkan, whose constructor seeds a small catalogue and its sale lines, and several add rows of
 * their own before asking for a report. metin flattens data rows and metinler gathers printed
 * items by name, so expectations are plain lists of text. The seeded rows are shared, so changing
 * one shifts the expected figures of several tests. Two tests can also run on a server store.
 */
#include "backoffice/RaporVerileri.h"
#include "backoffice/RaporlarCiktilari.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportOutput.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "sales/IadeKaydedici.h"
#include "sales/SatisKaydedici.h"
#include "support/KesinCarpimlar.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// A full hour on a day of March 2026, the month in which the seeded sales lie.
QDateTime an(int gun, int saat)
{
    return QDateTime(QDate(2026, 3, gun), QTime(saat, 0));
}

// Categories 10 "İÇECEK" and 11 "ATIŞTIRMALIK" (catalogue order is not name
// order); products 101 Su and 103 Kola (İÇECEK), 102 Cips (ATIŞTIRMALIK),
// 104 Sakız of a deleted category; lines of a product 105 that was deleted.
// The period is 10.03.2026–11.03.2026.
struct Dukkan : TestDeposu
{
    explicit Dukkan(Yer yer = Yer::Klasor)
        : TestDeposu(yer)
    {
        kategori(10, "İÇECEK");
        kategori(11, "ATIŞTIRMALIK");
        urun(101, "869001", "Su", 10, "10", "3", "5");
        urun(102, "869002", "Cips", 11, "2", "4,10", "7,25");
        urun(103, "869003", "Kola", 10, "-1", "6", "10");
        // Category 99 has no row in Kategoriler, so Sakız shows up in the product and stock
        // reports but in no group of the group report.
        urun(104, "869004", "Sakız", 99, "0", "1", "2");
        // Su: two lines of the closed day, one of the open day in the
        // period, one after it and one before it.
        satir(101, "Su", "1", "5", "5", "3", an(10, 9), 0);
        satir(101, "Su", "1", "5", "5", "3", an(10, 18), 0);
        // Charged 4,50 at a unit price of 5, so a turnover worked out as quantity × price would
        // give 15,00 for the period instead of 14,50.
        satir(101, "Su", "1", "4,50", "5", "3", an(11, 20), 1);
        satir(101, "Su", "2", "10", "5", "3", an(12, 8), 1);
        satir(101, "Su", "7", "35", "5", "3", an(9, 23), 0);
        // Cips: the later line of the table carries the earlier date.
        satir(102, "Cips", "2", "14,50", "7,25", "4,10", an(11, 10), 1);
        satir(102, "Cips", "1", "7,25", "7,25", "4,10", an(10, 12), 1);
        // Sold under an older name; the reports are expected to show the catalogue's "Kola". With
        // deger 0 it also stays out of the open day account.
        satir(103, "Kola eski ad", "2,5", "25", "10", "6", an(10, 11), 0);
        satir(104, "Sakız", "1", "2", "2", "1", an(11, 9), 1);
        // No product 105 exists in Urunler, so this line gets no row and its 40,00 is missing from
        // the expected totals, although its date lies in the period.
        satir(105, "Silinmiş", "4", "40", "10", "1", an(10, 9), 1);
    }

    void kategori(int no, const char *ad)
    {
        Sorgu(b(), "INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (?, ?)").bind(no).bind(QString::fromUtf8(ad)).exec();
    }
    void urun(int no, const char *barkod, const char *ad, int kategori, const char *stok, const char *alis, const char *satis)
    {
        Sorgu(b(), "INSERT INTO Urunler (UrunNo, SeriNumarasi, UrunAdi, KategoriNo, StoktakiBirimMiktari, "
                  "BirimAlisFiyati, BirimSatisFiyati) VALUES (?, ?, ?, ?, ?, ?, ?)")
            .bind(no).bind(QString::fromUtf8(barkod)).bind(QString::fromUtf8(ad)).bind(kategori)
            .bind(tl(stok)).bind(tl(alis)).bind(tl(satis)).exec();
    }
    // The amount charged (tutar) is passed apart from the unit price and is not checked against
    // it, which lets a test store a line whose amount differs from quantity × price. Each line
    // gets SatisNo 1, so these rows do not model separate receipts.
    void satir(int urunNo, const char *ad, const char *adet, const char *tutar, const char *satis, const char *alis,
               const QDateTime &tarih, int deger)
    {
        Sorgu(b(), "INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, BirimSatisFiyati, "
                  "BirimAlisFiyati, SatisTarihi, deger) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(urunNo).bind(QString::fromUtf8(ad)).bind(tl(adet)).bind(tl(tutar)).bind(tl(satis)).bind(tl(alis))
            .bind(tarih).bind(deger).exec();
    }
    // Stores a return row directly, without a sale behind it. The group is kept as text, so it
    // need not exist in Kategoriler.
    void iade(const char *grup, const char *ad, const char *adet, const char *fiyat, const char *tutar, const QDateTime &tarih)
    {
        Sorgu(b(), "INSERT INTO Uruniade (KategoriAdi, SeriNumarasi, UrunAdi, AlisAdedi, fiyat, Tutar, Tarih) "
                  "VALUES (?, '869', ?, ?, ?, ?, ?)")
            .bind(QString::fromUtf8(grup)).bind(QString::fromUtf8(ad)).bind(tl(adet)).bind(tl(fiyat)).bind(tl(tutar))
            .bind(tarih).exec();
    }
};

// One text per row, its seven fields joined by "|". Rows of stokHareket carry no group, which is
// why their expected texts begin with "|".
QStringList metin(const QList<RaporVerileri::UrunSatiri> &satirlar)
{
    QStringList out;
    for (const auto &r : satirlar)
        out << QStringList{r.grup, r.barkod, r.urunAdi, r.adet, r.sonTarih, r.ciro.toText(), r.kar.toText()}
                   .join(QLatin1Char('|'));
    return out;
}

// Collects the texts of the items with this name, page by page, so lists taken for two names of
// the same row can be matched by index.
QStringList metinler(const RenderedReport &rapor, const QString &ad)
{
    QStringList out;
    for (const RenderedPage &p : rapor.pages)
        for (const RenderedItem *i : p.itemsNamed(ad))
            out << i->text;
    return out;
}

} // namespace

class TestRaporVerileri : public QObject
{
    Q_OBJECT

private slots:
    void donemSecimi_data()
    {
        // The open day is chosen only when the box is clear and a close is known that is not later
        // than today, the 14th. A close of the 14th itself still counts, one of the 15th falls
        // back to the range.
        QTest::addColumn<bool>("kutu");
        QTest::addColumn<QString>("gunSonu");
        QTest::addColumn<bool>("acikGun");
        QTest::newRow("close earlier today, box empty: open day") << false << "14.03.2026" << true;
        QTest::newRow("close days ago: open day") << false << "01.02.2026" << true;
        QTest::newRow("no close ever: range") << false << "" << false;
        QTest::newRow("close recorded in the future: range") << false << "15.03.2026" << false;
        QTest::newRow("box ticked: range") << true << "14.03.2026" << false;
    }
    void donemSecimi()
    {
        QFETCH(bool, kutu);
        QFETCH(QString, gunSonu);
        QFETCH(bool, acikGun);
        const QDate bugun(2026, 3, 14);
        // An empty gunSonu stands for no recorded close and becomes nullopt, since a QDate parsed
        // from it would merely be invalid.
        const std::optional<QDate> kapanis = gunSonu.isEmpty() ? std::nullopt : std::optional<QDate>(QDate::fromString(gunSonu, "dd.MM.yyyy"));
        const RaporDonemi d = RaporDonemi::sec(kutu, kapanis, bugun, QDate(2026, 3, 1), QDate(2026, 3, 2));
        QCOMPARE(d.acikGun, acikGun);
        // ilk and son are compared only for a range; for the open day the test leaves them
        // unchecked.
        if (!acikGun) {
            QCOMPARE(d.ilk, QDate(2026, 3, 1));
            QCOMPARE(d.son, QDate(2026, 3, 2));
        }
    }

    void stokHareket_data()
    {
        QTest::addColumn<bool>("acikGun");
        QTest::addColumn<QStringList>("beklenen");
        // Su adds its lines of the 10th and 11th: 5 + 5 + 4,50 = 14,50, less 3 × 3 of cost = 5,50.
        // Cips shows the 10th although it also sold on the 11th, because the date comes from the
        // line stored last, not from the latest date.
        QTest::newRow("range 10–11 March")
            << false
            << QStringList{"|869001|Su|3|11.03.2026|14,50|5,50", "|869002|Cips|3|10.03.2026|21,75|9,45",
                           "|869003|Kola|2,5|10.03.2026|25,00|10,00", "|869004|Sakız|1|11.03.2026|2,00|1,00"};
        // Here the lines with deger 1 count, whatever their date. Su takes 1 of the 11th and 2 of
        // the 12th, which happens to give the same 3, 14,50 and 5,50 as the range, so only the
        // last date tells the two cases apart. Kola has no such line and drops out.
        QTest::newRow("open day account")
            << true
            << QStringList{"|869001|Su|3|12.03.2026|14,50|5,50", "|869002|Cips|3|10.03.2026|21,75|9,45",
                           "|869004|Sakız|1|11.03.2026|2,00|1,00"};
    }
    void stokHareket()
    {
        QFETCH(bool, acikGun);
        QFETCH(QStringList, beklenen);
        Dukkan d;
        const RaporDonemi donem = acikGun ? RaporDonemi::acikGunHesabi() : RaporDonemi::gun(QDate(2026, 3, 10), QDate(2026, 3, 11));
        QCOMPARE(metin(RaporVerileri(d.b()).stokHareket(donem)), beklenen);
    }

    void grupCiro()
    {
        Dukkan d;
        const RaporDonemi donem = RaporDonemi::gun(QDate(2026, 3, 10), QDate(2026, 3, 11));
        // Catalogue order of the groups; the product of a deleted category is in no group.
        QCOMPARE(metin(RaporVerileri(d.b()).grupCiro(donem)),
                 (QStringList{"İÇECEK|869001|Su|3|11.03.2026|14,50|5,50", "İÇECEK|869003|Kola|2,5|10.03.2026|25,00|10,00",
                              "ATIŞTIRMALIK|869002|Cips|3|10.03.2026|21,75|9,45"}));
        const RenderedReport rapor = RaporlarCiktilari::grupCiro(d.b(), donem).all();
        QCOMPARE(metinler(rapor, "GrupAdi"), (QStringList{"İÇECEK", "ATIŞTIRMALIK"}));
        // İÇECEK is Su and Kola, 14,50 + 25,00 = 39,50, and their profit is 5,50 + 10,00 = 15,50.
        QCOMPARE(metinler(rapor, "GrupCiro"), (QStringList{"39,50", "21,75"}));
        QCOMPARE(metinler(rapor, "GrupKar"), (QStringList{"15,50", "9,45"}));
        // The grand total covers the printed groups only: 39,50 + 21,75 = 61,25. The 2,00 of Sakız
        // is left out here but is part of the 63,25 in the product report.
        QCOMPARE(metinler(rapor, "GenelCiro"), QStringList{"61,25"});
        QCOMPARE(metinler(rapor, "GenelKar"), QStringList{"24,95"});
        QCOMPARE(metinler(rapor, "DukkanAdi"), QStringList{"MAĞAZA ADI"});
    }

    void stokHareketRaporu()
    {
        Dukkan d;
        const RenderedReport rapor = RaporlarCiktilari::stokHareket(d.b(), RaporDonemi::gun(QDate(2026, 3, 10), QDate(2026, 3, 11))).all();
        QCOMPARE(metinler(rapor, "StokAdi"), (QStringList{"Su", "Cips", "Kola", "Sakız"}));
        QCOMPARE(metinler(rapor, "SatisSayisi"), (QStringList{"3", "3", "2,5", "1"}));
        // 14,50 + 21,75 + 25,00 + 2,00 = 63,25, and the profits 5,50 + 9,45 + 10,00 + 1,00 =
        // 25,95.
        QCOMPARE(metinler(rapor, "ToplamCiro"), QStringList{"63,25"});
        QCOMPARE(metinler(rapor, "ToplamKar"), QStringList{"25,95"});
        // An empty period still gives the report, with no product row.
        const RenderedReport bos = RaporlarCiktilari::stokHareket(d.b(), RaporDonemi::gun(QDate(2026, 1, 1), QDate(2026, 1, 2))).all();
        QCOMPARE(metinler(bos, "StokAdi"), QStringList());
        QCOMPARE(metinler(bos, "ToplamCiro"), QStringList{"0,00"});
    }

    // The two SAKIZ lines of a day, 1000 less 0,05 and 500 less 7,77, each
    // at the price its amount makes one piece: the turnover and the profit
    // are what was charged, less 75,00 of cost, never quantity × price
    // (which makes 142,25 and 67,25), in both reports and on paper.
    void karSatirTutarlarindan()
    {
        Dukkan d;
        d.urun(106, "869006", "SAKIZ", 11, "0", "0,05", "0,10");
        d.satir(106, "SAKIZ", "1000", "99,95", "0,10", "0,05", an(13, 10), 0);
        d.satir(106, "SAKIZ", "500", "42,23", "0,0845", "0,05", an(13, 11), 0);
        // The seeded lines end on the 12th, so a period of the 13th alone holds just the two lines
        // added here.
        const RaporDonemi donem = RaporDonemi::gun(QDate(2026, 3, 13), QDate(2026, 3, 13));
        // 99,95 + 42,23 = 142,18 charged, less 1500 × 0,05 = 75,00 of cost, leaves 67,18.
        QCOMPARE(metin(RaporVerileri(d.b()).stokHareket(donem)),
                 QStringList{"|869006|SAKIZ|1500|13.03.2026|142,18|67,18"});
        QCOMPARE(metin(RaporVerileri(d.b()).grupCiro(donem)),
                 QStringList{"ATIŞTIRMALIK|869006|SAKIZ|1500|13.03.2026|142,18|67,18"});
        const RenderedReport stok = RaporlarCiktilari::stokHareket(d.b(), donem).all();
        QCOMPARE(metinler(stok, "ToplamCiro"), QStringList{"142,18"});
        QCOMPARE(metinler(stok, "ToplamKar"), QStringList{"67,18"});
        const RenderedReport grup = RaporlarCiktilari::grupCiro(d.b(), donem).all();
        QCOMPARE(metinler(grup, "GrupKar"), QStringList{"67,18"});
        QCOMPARE(metinler(grup, "GenelKar"), QStringList{"67,18"});
    }

    void iadeler()
    {
        Dukkan d;
        d.iade("İÇECEK", "Su", "2", "5", "10", an(10, 9));
        d.iade("ATIŞTIRMALIK", "Cips", "1", "7,25", "7,25", an(11, 23));
        d.iade("ATIŞTIRMALIK", "Cips", "3", "7,25", "21,75", an(11, 23));
        // Midnight of the 12th is the first moment after the period, while the returns at 23:00 on
        // the 11th still belong to it.
        d.iade("İÇECEK", "Kola", "1", "10", "10", an(12, 0));
        const auto rapor = RaporlarCiktilari::iadeler(d.b(), QDate(2026, 3, 10), QDate(2026, 3, 11));
        QVERIFY(rapor);
        QCOMPARE(metinler(*rapor, "GrupAdi"), (QStringList{"İÇECEK", "ATIŞTIRMALIK"}));
        QCOMPARE(metinler(*rapor, "IadeTarihi"), (QStringList{"10.03.2026", "11.03.2026", "11.03.2026"}));
        // The two Cips returns stay separate rows and meet in the group sum: 7,25 + 21,75 = 29,00.
        QCOMPARE(metinler(*rapor, "GrupTutar"), (QStringList{"10,00", "29,00"}));
        QCOMPARE(metinler(*rapor, "GenelTutar"), QStringList{"39,00"});
        // The quantity returned, kept as the store keeps quantities.
        QCOMPARE(metinler(*rapor, "IadeSayisi"), (QStringList{"2", "1", "3"}));
        // A period without returns gives no report at all, unlike stokHareket, which gives one
        // with a total of 0,00. Callers have to test the result before using it.
        QVERIFY(!RaporlarCiktilari::iadeler(d.b(), QDate(2026, 3, 13), QDate(2026, 3, 14)));
        // MEYVE is not among the seeded categories, yet the return is listed. The quantity has to
        // print as 0,5, neither rounded nor padded to two decimals.
        d.iade("MEYVE", "Elma", "0,5", "20", "10", an(13, 10));
        const auto tartili = RaporlarCiktilari::iadeler(d.b(), QDate(2026, 3, 13), QDate(2026, 3, 14));
        QVERIFY(tartili);
        QCOMPARE(metinler(*tartili, "IadeSayisi"), QStringList{"0,5"});
    }

    // Receipts of 25 + 30 + 10 less a 10,00 discount paid in cash, each
    // returned line by line in another order on a day of its own: the rows
    // the report lists, what the drawer paid back, add up to its totals.
    void iadeSatirlariToplamaUyar_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void iadeSatirlariToplamaUyar()
    {
        QFETCH(bool, sunucuda);
        // A missing server fails the row instead of skipping it, so a run cannot pass with the
        // server half untested.
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        Dukkan d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
        // next_permutation stops after the last order in sorted sequence, so the list has to start
        // ascending for the loop to reach all six orders.
        QList<int> sira{0, 1, 2};
        int gun = 15;
        do {
            SatisGirdisi g;
            g.odeme.tur = OdemeTuru::Nakit;
            // The day doubles as a counter: receipts 7000015 to 7000020 on the 15th to the 20th,
            // so each one-day report sees the returns of one receipt only.
            g.odeme.satisNo = 7000000 + gun;
            // The total is what was paid, 25 + 30 + 10 − 10 = 55, while the lines below keep their
            // full amounts of 65 together.
            g.toplam = tl("55");
            g.indirim = "10";
            g.zaman = an(gun, 9);
            for (const char *tutar : {"25", "30", "10"}) {
                SepetSatiri s;
                s.UrunAdi = "SERBEST SATIŞ";
                s.barkod = "000000000";
                s.BirimAdedi = Quantity::fromWhole(1);
                s.BirimSatisFiyati = tl(tutar);
                s.UrunSatisTutari = tl(tutar);
                g.satirlar << s;
            }
            const qint64 no = SatisKaydedici(d.b(), d.terminal()).kaydet(g);
            IadeKaydedici k(d.b());
            const QList<SatilanSatir> satirlar = k.satirlar(no);
            // The lines go back one at a time, so the discount has to be spread over three
            // separate returns. Shares by amount would not be whole kuruş (10 × 25 / 65 = 3,846…),
            // and the rounded parts must still add up to 55,00 whichever line comes last.
            for (const int i : std::as_const(sira))
                k.satirIade(satirlar.at(i).UrunSatisNo, {"AYŞE", "Kullanıcı 1"}, an(gun, 10));

            const auto rapor = RaporlarCiktilari::iadeler(d.b(), QDate(2026, 3, gun), QDate(2026, 3, gun));
            QVERIFY(rapor);
            const QStringList tutarlar = metinler(*rapor, "Tutar");
            QCOMPARE(tutarlar.size(), 3);
            // Added from the printed texts, so the check covers what a reader of the page would
            // add up, not the stored values behind it.
            Money toplam;
            for (const QString &t : tutarlar)
                toplam += tl(t);
            QVERIFY2(toplam == tl("55"), qPrintable(tutarlar.join(" + ")));
            QCOMPARE(metinler(*rapor, "GrupTutar"), QStringList{"55,00"});
            QCOMPARE(metinler(*rapor, "GenelTutar"), QStringList{"55,00"});
            ++gun;
        } while (std::next_permutation(sira.begin(), sira.end()));
    }

    void envanter()
    {
        Dukkan d;
        const RenderedReport rapor = RaporlarCiktilari::envanter(d.b()).all();
        QCOMPARE(metinler(rapor, "StokAdi"), (QStringList{"Su", "Cips", "Kola", "Sakız"}));
        // Stock × buying price: 10 × 3, 2 × 4,10, −1 × 6 and 0 × 1. A negative stock gives a
        // negative value and is not cut off at zero.
        QCOMPARE(metinler(rapor, "AlisTutari"), (QStringList{"30,00", "8,20", "-6,00", "0,00"}));
        QCOMPARE(metinler(rapor, "SatisTutari"), (QStringList{"50,00", "14,50", "-10,00", "0,00"}));
        // 30,00 + 8,20 − 6,00 + 0,00 = 32,20, so the missing Kola lowers the total. The selling
        // side is 50,00 + 14,50 − 10,00 = 54,50.
        QCOMPARE(metinler(rapor, "ToplamAlis"), QStringList{"32,20"});
        QCOMPARE(metinler(rapor, "ToplamSatis"), QStringList{"54,50"});
        // Counts products, not pieces; Sakız with no stock and Kola below zero are included.
        QCOMPARE(metinler(rapor, "UrunSayisi"), QStringList{"4"});
    }

    // Prices keep four decimals: three products of 1 at 1,1150 and 2,4950
    // print 1,12 and 2,50 a row. The footers add the rows as printed (3,36
    // and 7,50 more), not the exact values (3,345 and 7,485, printed 3,35
    // and 7,49).
    void envanterToplamiSatirlarinToplami()
    {
        Dukkan d;
        for (int no : {201, 202, 203})
            d.urun(no, "8693", "Tartılı", 10, "1", "1,1150", "2,4950");
        const RenderedReport rapor = RaporlarCiktilari::envanter(d.b()).all();
        // Each row item is paired with its footer; the footer must equal the sum of the row texts
        // after rounding.
        for (const auto &[satir, toplam] : {std::pair{"AlisTutari", "ToplamAlis"}, {"SatisTutari", "ToplamSatis"}}) {
            Money satirlar;
            for (const QString &t : metinler(rapor, satir))
                satirlar += tl(t);
            QCOMPARE(metinler(rapor, toplam), QStringList{satirlar.toText()});
        }
        // The first four rows are the seeded products, so mid(4) leaves the three added here.
        QCOMPARE(metinler(rapor, "AlisTutari").mid(4), QStringList(3, "1,12"));
        // 32,20 of the seeded stock + 3 × 1,12 = 35,56; the selling footer is 54,50 + 3 × 2,50 =
        // 62,00.
        QCOMPARE(metinler(rapor, "ToplamAlis"), QStringList{"35,56"});
        QCOMPARE(metinler(rapor, "ToplamSatis"), QStringList{"62,00"});
    }

    void musteriBakiyeleri()
    {
        Dukkan d;
        for (auto [ad, borc] : {std::pair{"AHMET", "150,50"}, {"AYŞE", "-20"}, {"CAN", "0"}})
            Sorgu(d.b(), "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, '555', ?)")
                .bind(QString::fromUtf8(ad)).bind(tl(borc)).exec();
        const RenderedReport rapor = RaporlarCiktilari::musteriBakiyeleri(d.b());
        QCOMPARE(metinler(rapor, "SN"), (QStringList{"1", "2", "3"}));
        QCOMPARE(metinler(rapor, "Bakiye"), (QStringList{"150,50", "-20,00", "0,00"}));
        // Negative balances lower the total.
        QCOMPARE(metinler(rapor, "ToplamBakiye"), QStringList{"130,50"});
    }

    void uzunRaporSayfalanir()
    {
        Dukkan d;
        for (int i = 0; i < 300; ++i)
            d.urun(1000 + i, "1", "Ürün", 10, "1", "1", "2");
        const RenderedReport rapor = RaporlarCiktilari::envanter(d.b()).all();
        QVERIFY(rapor.pages.size() > 3);
        // The 300 added products and the 4 seeded ones. The single entry in the list also shows
        // that the count is printed once, not on each page.
        QCOMPARE(metinler(rapor, "UrunSayisi"), QStringList{"304"});
        // metinler goes through the pages in order, so the last number found belongs to the last
        // page and has to equal the page count.
        QCOMPARE(metinler(rapor, "SayfaNo").last(), QString::number(rapor.pages.size()));
        const QString pdf = d.env.filePath("envanter.pdf");
        QVERIFY(ReportOutput::writePdf(rapor, pdf));
        // Only a lower bound: the size shows that something was written, not what the pages look
        // like.
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }

    // A product's lines summed and priced: the figures are the exact
    // product's, rounded once, on either store.
    void kesinCarpimlar_data()
    {
        // The rows come from a shared helper and have to supply the five columns fetched in
        // kesinCarpimlar, including which store to use.
        kesinCarpimSatirlari();
    }
    void kesinCarpimlar()
    {
        QFETCH(QStringList, adetler);
        QFETCH(QString, fiyat);
        QFETCH(QString, adet);
        QFETCH(QString, tutar);
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        Dukkan d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
        // Sums the quantities sold and becomes the product's stock below, so the sales report and
        // the inventory multiply the same quantity by the same price.
        Money stok;
        for (const QString &a : adetler) {
            stok += tl(a);
            Sorgu(d.b(), "INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, "
                         "BirimSatisFiyati, BirimAlisFiyati, SatisTarihi, deger) VALUES (1, 200, 'Tartılı', ?, 0, 0, ?, ?, 0)")
                .bind(tl(a)).bind(tl(fiyat)).bind(an(10, 15)).exec();
        }
        Sorgu(d.b(), "INSERT INTO Urunler (UrunNo, SeriNumarasi, UrunAdi, KategoriNo, StoktakiBirimMiktari, "
                     "BirimAlisFiyati, BirimSatisFiyati) VALUES (200, '869200', 'Tartılı', 10, ?, ?, ?)")
            .bind(stok).bind(tl(fiyat)).bind(tl(fiyat)).exec();

        // Charged nothing and bought at the price: the profit is less the product.
        const QStringList satirlar = metin(RaporVerileri(d.b()).stokHareket(RaporDonemi::gun(QDate(2026, 3, 10), QDate(2026, 3, 11))));
        // Profit is 0 − quantity × price, hence the minus before tutar. The seeded products have
        // rows in this period too, so the filter on the barcode picks out the one under test.
        QCOMPARE(satirlar.filter("|869200|"), QStringList{"|869200|Tartılı|" + adet + "|10.03.2026|0,00|-" + tutar});
        // The stock bought and priced at the price: both values are the product.
        const RenderedReport envanter = RaporlarCiktilari::envanter(d.b()).all();
        // The position among the names is used to read both value lists, which works because each
        // product row prints one item of each. indexOf gives −1 for a missing product, so that is
        // ruled out first.
        const qsizetype sira = metinler(envanter, "StokAdi").indexOf("Tartılı");
        QVERIFY(sira >= 0);
        QCOMPARE(metinler(envanter, "AlisTutari").value(sira), tutar);
        QCOMPARE(metinler(envanter, "SatisTutari").value(sira), tutar);
    }
};

VELD_TEST_WIDGETS(TestRaporVerileri)
#include "tst_raporverileri.moc"
