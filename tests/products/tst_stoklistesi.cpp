/*
 * Exercises StokListesi on small product stores: what its narrowing commands leave in the view,
 * what a stock entry writes, and what a deletion removes. The list works on the connection of a
 * StokTestDeposu and is opened with ac() before any other command. Narrowing is judged through
 * gorunum(), while stock entries are judged mainly from the tables. Several tests change the
 * stored stock or delete the product after the list was read, because stokEkle() must go by the
 * store and not by the row on view.
 */
#include "platform/store/Baglanti.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Sorgu.h"
#include "platform/VeldHata.h"
#include "platform/store/VeriHatasi.h"
#include "products/StokListesi.h"
#include "products/StokTestDeposu.h"
#include "support/SunucuDeposu.h"
#include "support/TestProgram.h"

#include <memory>

#include <QtTest>

namespace {

// Walks the view with its own cursor, so the result shows the order of the query and any filter in
// force. The cursor is left at the end.
QStringList adlar(Gorunum &g)
{
    QStringList out;
    for (g.first(); !g.eof(); g.next())
        out << g.text(QStringLiteral("UrunAdi"));
    return out;
}

// Products of three groups; names, sizes and brands chosen so that every
// criterion picks a different set.
void doldur(StokTestDeposu &d)
{
    using U = StokTestDeposu::Urun;
    // The last four texts are size, colour, brand and model. The brand starts with "ORMAN", the
    // whole brand of "bal", so a filter on "ORMAN" shows whether a longer brand is wrongly taken
    // along.
    d.ekle(U{QStringLiteral("abla çayı"), QStringLiteral("101"), QStringLiteral("ÇAY"), 2, Money::fromWhole(3), {}, {},
             QStringLiteral("S"), QStringLiteral("KIRMIZI"), QStringLiteral("ORMAN'S"), QStringLiteral("X1")});
    d.ekle(U{QStringLiteral("ABC kahve"), QStringLiteral("102"), QStringLiteral("KAHVE"), 3, Money::fromWhole(4), {}, {},
             QStringLiteral("M"), QStringLiteral("MAVİ"), QStringLiteral("50%OFF"), QStringLiteral("X2")});
    d.ekle(U{QStringLiteral("zeytin"), QStringLiteral("103"), QStringLiteral("KAHVE"), 3, Money::fromWhole(5), {}, {},
             QStringLiteral("S"), QStringLiteral("MAVİ"), QStringLiteral("50 OFF"), QStringLiteral("X1")});
    // Has no group, size, brand or model, so it must turn up for the empty group item and stay out
    // when one of the other criteria is set.
    d.ekle(U{QStringLiteral("ıhlamur"), QStringLiteral("104"), QString(), 0, Money::fromWhole(6), {}, {},
             QString(), QStringLiteral("KIRMIZI"), QString(), QString()});
    d.ekle(U{QStringLiteral("bal"), QStringLiteral("105"), QStringLiteral("GENEL"), 1, Money::fromWhole(7), {}, {},
             QStringLiteral("L"), QString(), QStringLiteral("ORMAN"), QStringLiteral("X1")});
}

} // namespace

// Each test makes its own store on the stack and declares the list after it, so the list is
// destroyed first, while its connection still exists, and nothing carries over to the next test.
class TestStokListesi : public QObject
{
    Q_OBJECT

private slots:
    void listsAsTheCommandsNarrowIt_data();
    void listsAsTheCommandsNarrowIt();
    void newQueryKeepsTheFilterInForce();
    void aBarcodeNoProductHasLeavesTheListUnfiltered();
    void stockEntryAddsRelativeAndRecordsTheMovement_data();
    void stockEntryAddsRelativeAndRecordsTheMovement();
    void stockEntryKeepsASaleStoredMeanwhileOnAnotherConnection();
    void stockEntryOfADeletedProductWritesNothing();
    void stockEntryMeetingAnotherTillIsStoredOnce_data();
    void stockEntryMeetingAnotherTillIsStoredOnce();
    void deleteRemovesOnlyThatProduct();
};

// "beklenen" is compared in order, not just as a set. "degerler" is empty for "ac", has one text
// for "ad" and "grup", and needs all five for "filtrele", where they are taken by index.
void TestStokListesi::listsAsTheCommandsNarrowIt_data()
{
    // komut: "ad" (name typed), "grup" (group chosen), "filtrele" (grup|beden|renk|marka|model)
    QTest::addColumn<QString>("komut");
    QTest::addColumn<QStringList>("degerler");
    QTest::addColumn<QStringList>("beklenen");

    QTest::newRow("opening: all by name") << QStringLiteral("ac") << QStringList()
        << QStringList{"ABC kahve", "abla çayı", "bal", "ıhlamur", "zeytin"};
    // The reverse of the opening order: the group ÇAY sorts before KAHVE, so "abla çayı" leads
    // although "ABC kahve" is first by name. Plain code point order would put Ç after K.
    QTest::newRow("name ab, by group then name, case folded") << QStringLiteral("ad") << QStringList{"ab"}
        << QStringList{"abla çayı", "ABC kahve"};
    // Ordinary folding would turn "IH" into "ih" and miss the dotless ı of "ıhlamur".
    QTest::newRow("name with Turkish I folds to ı") << QStringLiteral("ad") << QStringList{"IH"} << QStringList{"ıhlamur"};
    // Group order is the store's text order: no group first, then the alphabet's.
    QTest::newRow("empty name: every named product, by group") << QStringLiteral("ad") << QStringList{""}
        << QStringList{"ıhlamur", "abla çayı", "bal", "ABC kahve", "zeytin"};
    QTest::newRow("name with a quote matches nothing, breaks nothing") << QStringLiteral("ad") << QStringList{"a'b"}
        << QStringList{};
    QTest::newRow("group KAHVE") << QStringLiteral("grup") << QStringList{"KAHVE"} << QStringList{"ABC kahve", "zeytin"};
    // Here the empty text is a choice of its own, whereas an empty text given to filtrele() sets
    // no criterion.
    QTest::newRow("empty group item: products without a group") << QStringLiteral("grup") << QStringList{""}
        << QStringList{"ıhlamur"};
    QTest::newRow("filter by group alone") << QStringLiteral("filtrele") << QStringList{"KAHVE", "", "", "", ""}
        << QStringList{"ABC kahve", "zeytin"};
    QTest::newRow("filter by size alone") << QStringLiteral("filtrele") << QStringList{"", "S", "", "", ""}
        << QStringList{"abla çayı", "zeytin"};
    QTest::newRow("filter by colour alone") << QStringLiteral("filtrele") << QStringList{"", "", "KIRMIZI", "", ""}
        << QStringList{"ıhlamur", "abla çayı"};
    // Without a wildcard the whole brand must match, so "ORMAN'S" stays out.
    QTest::newRow("filter by brand alone") << QStringLiteral("filtrele") << QStringList{"", "", "", "ORMAN", ""}
        << QStringList{"bal"};
    QTest::newRow("filter by model alone") << QStringLiteral("filtrele") << QStringList{"", "", "", "", "X1"}
        << QStringList{"abla çayı", "bal", "zeytin"};
    // KAHVE leaves "ABC kahve" and "zeytin", size S leaves only "zeytin", and its colour and model
    // agree with the rest.
    QTest::newRow("criteria combined with AND") << QStringLiteral("filtrele") << QStringList{"KAHVE", "S", "MAVİ", "", "X1"}
        << QStringList{"zeytin"};
    QTest::newRow("brand with a quote is a value") << QStringLiteral("filtrele") << QStringList{"", "", "", "ORMAN'S", ""}
        << QStringList{"abla çayı"};
    // "50 OFF" holds no percent sign, so finding it proves that the sign was taken as a pattern.
    QTest::newRow("a typed % is the wildcard") << QStringLiteral("filtrele") << QStringList{"", "", "", "50%", ""}
        << QStringList{"ABC kahve", "zeytin"};
    QTest::newRow("SQL typed as a value stays a value") << QStringLiteral("filtrele")
        << QStringList{"", "", "", "' OR 1=1 --", ""} << QStringList{};
}

// Opens the list, runs the one command of the data row and compares the names. "ac" matches no
// branch, so that row checks the list just as it opens.
void TestStokListesi::listsAsTheCommandsNarrowIt()
{
    QFETCH(QString, komut);
    QFETCH(QStringList, degerler);
    StokTestDeposu d;
    doldur(d);
    StokListesi liste(d.b());
    liste.ac();
    if (komut == QLatin1String("ad")) {
        liste.adaGore(degerler.value(0));
    } else if (komut == QLatin1String("grup")) {
        liste.grubaGore(degerler.value(0));
    } else if (komut == QLatin1String("filtrele")) {
        StokListesi::Kriterler k{degerler[0], degerler[1], degerler[2], degerler[3], degerler[4]};
        QVERIFY(liste.filtrele(k));
        // Typed values are bound, never part of the statement.
        QVariantList bagli;
        // Rebuilds the values expected to be bound: the non-empty ones, in the order of the
        // criteria. For KAHVE, S, MAVİ, empty, X1 that is four values, so the statement must hold
        // four question marks.
        for (const QString &v : std::as_const(degerler))
            if (!v.isEmpty())
                bagli << v;
        QCOMPARE(liste.parametreler(), bagli);
        QCOMPARE(liste.sorgu().count(QLatin1Char('?')), bagli.size());
        // A value such as "ORMAN'S" written into the statement would show up here as an
        // apostrophe.
        QVERIFY(!liste.sorgu().contains(QLatin1Char('\'')));
    }
    QTEST(adlar(liste.gorunum()), "beklenen");
}

void TestStokListesi::newQueryKeepsTheFilterInForce()
{
    StokTestDeposu d;
    doldur(d);
    StokListesi liste(d.b());
    liste.ac();
    // Size S alone would give "abla çayı" and "zeytin"; the group still in force leaves only
    // "zeytin".
    liste.grubaGore(QStringLiteral("KAHVE"));
    // "Filtrele" with only a size: the group chosen before still applies.
    QVERIFY(liste.filtrele({QString(), QStringLiteral("S"), QString(), QString(), QString()}));
    QCOMPARE(adlar(liste.gorunum()), QStringList{QStringLiteral("zeytin")});
    // No criterion: nothing changes.
    const QString once = liste.sorgu();
    // With no criterion set, filtrele() returns false and must leave the statement as it was.
    QVERIFY(!liste.filtrele({}));
    QCOMPARE(liste.sorgu(), once);
    // A barcode scanned within the list, then the field emptied.
    liste.adaGore(QString());
    QVERIFY(liste.barkodaGore(QStringLiteral("103")));
    QCOMPARE(adlar(liste.gorunum()), QStringList{QStringLiteral("zeytin")});
    // All five products return, which shows that the size criterion went with the empty name
    // search, and that neither the group nor the barcode still narrows the list.
    liste.filtreyiKaldir();
    QCOMPARE(liste.gorunum().count(), 5);
}

// The scanned text would match every product if it became part of a condition. As a plain value it
// matches none, and barkodaGore() then returns false and leaves all five on view instead of an
// empty list.
void TestStokListesi::aBarcodeNoProductHasLeavesTheListUnfiltered()
{
    StokTestDeposu d;
    doldur(d);
    StokListesi liste(d.b());
    liste.ac();
    QVERIFY(!liste.barkodaGore(QStringLiteral("999' OR '1'='1")));
    QVERIFY(!liste.gorunum().isFiltered());
    QCOMPARE(liste.gorunum().count(), 5);
}

// "sonra" is the stock after the entry, starting from 10. Money counts 10000 units to the whole,
// so 2,5 is 25000 units and 12,5 is 125000.
void TestStokListesi::stockEntryAddsRelativeAndRecordsTheMovement_data()
{
    QTest::addColumn<Money>("miktar");
    QTest::addColumn<Money>("sonra");
    QTest::addColumn<Money>("giris");
    QTest::addColumn<Money>("cikis");
    QTest::newRow("2,5 in") << Money::fromUnits(25000) << Money::fromUnits(125000) << Money::fromUnits(25000) << Money();
    // A negative quantity is recorded as a positive amount going out, with nothing coming in: 10 -
    // 3 = 7.
    QTest::newRow("3 out") << Money::fromWhole(-3) << Money::fromWhole(7) << Money() << Money::fromWhole(3);
}

void TestStokListesi::stockEntryAddsRelativeAndRecordsTheMovement()
{
    QFETCH(Money, miktar);
    QFETCH(Money, sonra);
    StokTestDeposu d;
    StokTestDeposu::Urun u;
    u.ad = QStringLiteral("PEYNİR");
    u.barkod = QStringLiteral("868");
    u.stok = Money::fromWhole(10);
    u.alis = Money::fromWhole(40);
    u.satis = Money::fromWhole(55);
    const qlonglong no = d.ekle(u);
    StokListesi liste(d.b());
    liste.ac();
    // A fixed time is passed in so that the date and time columns can be compared exactly.
    const QDateTime zaman(QDate(2026, 12, 14), QTime(9, 30, 15));
    QCOMPARE(liste.stokEkle(no, miktar, QStringLiteral("AHMET"), zaman), sonra);
    QCOMPARE(d.stok(no), sonra);
    // COALESCE turns NULL into -1, so this passes only if the column really holds 0.
    QCOMPARE(d.sayi(QStringLiteral("SELECT COALESCE(UreticiNo, -1) FROM Urunler")), 0);

    // The column order here gives the indexes 0 to 9 used below.
    Sorgu h(d.b(), QStringLiteral("SELECT Tarih, UrunAdi, UrunNo, Giris, Cikis, Bakiye, Ekleyen, Saat, AlisFiyati, "
                                         "SatisFiyati FROM UrunHareketleri"));
    h.exec();
    QVERIFY(h.next());
    QCOMPARE(h.dateTime(0).date(), QDate(2026, 12, 14));
    QCOMPARE(h.text(1), QStringLiteral("PEYNİR"));
    QCOMPARE(h.integer(2), no);
    QTEST(h.money(3), "giris");
    QTEST(h.money(4), "cikis");
    QCOMPARE(h.money(5), sonra);
    QCOMPARE(h.text(6), QStringLiteral("AHMET"));
    QCOMPARE(h.dateTime(7).time(), QTime(9, 30, 15));
    // The movement carries the product's purchase and sale prices, 40 and 55 as set above.
    QCOMPARE(h.money(8), Money::fromWhole(40));
    QCOMPARE(h.money(9), Money::fromWhole(55));
    // One entry leaves exactly one movement.
    QVERIFY(!h.next());
}

void TestStokListesi::stockEntryKeepsASaleStoredMeanwhileOnAnotherConnection()
{
    StokTestDeposu d;
    const qlonglong no = d.urun(QStringLiteral("SÜT"), QStringLiteral("1"), QStringLiteral("GENEL"), Money::fromWhole(10));
    StokListesi liste(d.b());
    liste.ac();
    // Confirms that the list has read the stock of 10 before it changes behind its back.
    QCOMPARE(liste.gorunum().money(QStringLiteral("StoktakiBirimMiktari")), Money::fromWhole(10));

    // Another till sells 4 after the browser read the row.
    {
        // A second connection to the same database file, so the list's own connection takes no
        // part in this sale.
        Baglanti baska(QStringLiteral("baska-kasa"));
        baska.openFile(QDir::current().filePath(QStringLiteral("veritabani.mdb")));
        Sorgu(baska, QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari - ? WHERE UrunNo = ?"))
            .bind(Money::fromWhole(4))
            .bind(no)
            .exec();
        baska.close();
    }
    // 10 - 4 + 2 = 8. Adding to the 10 still on view would give 12 and lose the sale.
    QCOMPARE(liste.stokEkle(no, Money::fromWhole(2), QStringLiteral("AHMET")), Money::fromWhole(8));
    QCOMPARE(d.stok(no), Money::fromWhole(8));
    liste.yenile();
    QCOMPARE(liste.gorunum().money(QStringLiteral("StoktakiBirimMiktari")), Money::fromWhole(8));
}

// The product is deleted through the list itself, then given a stock entry by its old number. The
// entry must throw, and the empty movement table shows that no half of it stayed behind.
void TestStokListesi::stockEntryOfADeletedProductWritesNothing()
{
    StokTestDeposu d;
    const qlonglong no = d.urun(QStringLiteral("SÜT"), QStringLiteral("1"), QStringLiteral("GENEL"));
    StokListesi liste(d.b());
    liste.ac();
    liste.sil(no);
    QVERIFY_THROWS_EXCEPTION(VeldHata, liste.stokEkle(no, Money::fromWhole(2), QStringLiteral("AHMET")));
    QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM UrunHareketleri")), 0);
}

// Both products share name and group, so only the product number tells them apart; the one left
// must be the one with barcode "2".
void TestStokListesi::deleteRemovesOnlyThatProduct()
{
    StokTestDeposu d;
    const qlonglong a = d.urun(QStringLiteral("SÜT"), QStringLiteral("1"), QStringLiteral("GENEL"));
    d.urun(QStringLiteral("SÜT"), QStringLiteral("2"), QStringLiteral("GENEL"));
    StokListesi liste(d.b());
    liste.ac();
    liste.sil(a);
    liste.yenile();
    QCOMPARE(liste.gorunum().count(), 1);
    QCOMPARE(liste.gorunum().text(QStringLiteral("SeriNumarasi")), QStringLiteral("2"));
}

void TestStokListesi::stockEntryMeetingAnotherTillIsStoredOnce_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

// On a till's own store, and on a shared server where the first tries meet
// another till's write (its sale of the product, then a conflict): the entry
// runs again from the start, adds its quantity once and keeps the sale.
void TestStokListesi::stockEntryMeetingAnotherTillIsStoredOnce()
{
    QFETCH(bool, sunucuda);
    // A server that cannot be reached fails the row instead of skipping it, so the shared store
    // cannot go untested unnoticed.
    if (sunucuda && !SunucuDeposu::available())
        QFAIL(qPrintable(SunucuDeposu::missingReason()));
    // Declared before the store that connects to it, and so destroyed after it.
    std::unique_ptr<SunucuDeposu> sunucu;
    if (sunucuda)
        sunucu = std::make_unique<SunucuDeposu>();
    StokTestDeposu d;
    if (sunucu)
        QVERIFY(d.veri->uzakVeritabaniBagla(sunucu->uri()).basarili);
    // Added only after the remote store is connected, so that the product is in the store the list
    // works on.
    const qlonglong no = d.urun(QStringLiteral("SÜT"), QStringLiteral("1"), QStringLiteral("GENEL"), Money::fromWhole(10));
    StokListesi liste(d.b());
    liste.ac();
    // Another till sells 4 after the browser read the row.
    Sorgu(d.b(), QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari - ? WHERE UrunNo = ?"))
        .bind(Money::fromWhole(4))
        .bind(no)
        .exec();
    // The conflict is set on the insert of the movement and only after the sale above, so it meets
    // the entry alone. The local row runs without it and checks just the outdated view.
    if (sunucu)
        SunucuDeposu::catismaKur(d.b(), QStringLiteral("UrunHareketleri"), QStringLiteral("INSERT"), 3);

    const QDateTime zaman(QDate(2026, 12, 14), QTime(9, 30, 15));
    // 10 - 4 + 5 = 11. Working from the 10 on view would give 15, and a stock change surviving a
    // failed try would add the 5 more than once.
    QCOMPARE(liste.stokEkle(no, Money::fromWhole(5), QStringLiteral("AHMET"), zaman), Money::fromWhole(11));
    QCOMPARE(d.stok(no), Money::fromWhole(11));
    // However many tries the insert took, a single movement may remain.
    QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM UrunHareketleri")), 1);
}

VELD_TEST_GUILESS(TestStokListesi)
#include "tst_stoklistesi.moc"
