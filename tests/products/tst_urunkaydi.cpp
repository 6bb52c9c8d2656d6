/*
 * Exercises the product record code against a real store: creating, updating, deleting, finding
 * and checking products, and the stock movement rows that go with them. Each test builds its own
 * UrunTestDeposu, so no state passes from one test to the next, and the first two tests run on a
 * server store as well. The usual path is a filled form handed to olustur or guncelle, then a look
 * at the tables by plain SQL, so a save is judged by what was stored and not only by what it
 * returned. Sample forms and movement lists come from the helpers in the unnamed namespace.
 */
#include "platform/VeldHata.h"
#include "platform/store/Sorgu.h"
#include "platform/store/DegerDonusumu.h"
#include "products/UrunKaydi.h"
#include "UrunTestDeposu.h"
#include "support/SunucuDeposu.h"
#include "support/TestProgram.h"

#include <memory>

#include <QtTest>

namespace {

// One fixed moment for all saves, so stored dates and times can be compared exactly. Tests that
// need a later save add seconds or days to it.
const QDateTime kSimdi(QDate(2026, 12, 14), QTime(10, 30, 15));

// Gives a form that passes every check, so a test changes only the field it is about. Prices are
// typed text with a decimal comma. Without giris the stock-in field stays empty, which means no
// movement. Fields not set here, such as the second sale price, the limit and the expiry date,
// stay empty and show what a save makes of an empty field.
UrunFormu form(const QString &barkod, const QString &giris = {})
{
    UrunFormu f;
    f.seriNumarasi = barkod;
    f.urunAdi = QStringLiteral("AYRAN");
    f.kategoriNo = 1;
    f.grupAdi = QStringLiteral("GENEL");
    f.alisFiyati = QStringLiteral("3");
    f.satisFiyati = QStringLiteral("4,5");
    f.stokGiris = giris;
    return f;
}

// The amounts of one stored movement: stock in, stock out, and the balance after it.
struct Hareket
{
    Money giris, cikis, bakiye;
};

// Reads the rows straight from the table, oldest first by No, so index 0 is the first movement
// written. UrunKaydi::hareketler returns the opposite order; don't mix up the indexes of the two.
QList<Hareket> hareketler(UrunTestDeposu &d, qlonglong urunNo)
{
    Sorgu q(d.b(), "SELECT Giris, Cikis, Bakiye FROM UrunHareketleri WHERE UrunNo = ? ORDER BY No");
    q.bind(urunNo).exec();
    QList<Hareket> h;
    while (q.next())
        h.append({q.money(0), q.money(1), q.money(2)});
    return h;
}

} // namespace

// Every slot is a separate test with its own store. A slot ending in _data supplies the rows for
// the slot of the same name, which then runs once per row.
class TestUrunKaydi : public QObject
{
    Q_OBJECT

private slots:
    void saveMeetingAnotherTillIsStoredOnce_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }

    // On a till's own store, and on a shared server where the first tries
    // meet another till's write: a new product and a save with stock in and
    // out each run again from the start and are stored once, whole.
    void saveMeetingAnotherTillIsStoredOnce()
    {
        QFETCH(bool, sunucuda);
        // A missing server fails the run instead of skipping it, so the server half can't go
        // untested unnoticed.
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        // Declared before the store d, so it is destroyed after it: the connection is gone before
        // the server database it points to.
        std::unique_ptr<SunucuDeposu> sunucu;
        if (sunucuda)
            sunucu = std::make_unique<SunucuDeposu>();
        UrunTestDeposu d;
        if (sunucu)
            QVERIFY(d.veri->uzakVeritabaniBagla(sunucu->uri()).basarili);
        // Must be in place before the first save below, since the conflicts have to hit the saves
        // themselves. The update further down touches both tables, adding movements and changing
        // the product.
        if (sunucu) {
            SunucuDeposu::catismaKur(d.b(), QStringLiteral("UrunHareketleri"), QStringLiteral("INSERT"), 2);
            SunucuDeposu::catismaKur(d.b(), QStringLiteral("Urunler"), QStringLiteral("UPDATE"), 2);
        }

        UrunKaydi k(d.b());
        const qlonglong no = k.olustur(form("100", "5"), "AHMET", kSimdi);
        // One product after the repeated tries: a try that was given up must leave nothing behind.
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM Urunler"), 1);
        QCOMPARE(k.barkodla("100")->urunNo, no);

        UrunFormu f = form("100", "3");
        f.stokCikis = "1";
        f.satisFiyati = "5";
        // 5 in stock, 3 in and 1 out give 7. The returned stock has to agree with the stored one.
        QCOMPARE(k.guncelle(no, f, "AHMET", kSimdi.addSecs(60)), tl("7"));
        QCOMPARE(d.para("SELECT StoktakiBirimMiktari FROM Urunler"), tl("7"));
        QCOMPARE(d.para("SELECT BirimSatisFiyati FROM Urunler"), tl("5"));
        const QList<Hareket> h = hareketler(d, no);
        // The opening row plus one row each for stock in and stock out. Balances run 5, then 5 + 3
        // = 8, then 8 - 1 = 7. A row left over from an abandoned try would raise the count, and a
        // balance worked out from one would be off.
        QCOMPARE(h.size(), 3);
        QCOMPARE(h.at(0).giris, tl("5"));
        QCOMPARE(h.at(1).bakiye, tl("8"));
        QCOMPARE(h.at(2).cikis, tl("1"));
        QCOMPARE(h.at(2).bakiye, tl("7"));
    }

    // A barcode typed with blanks around it is stored and found without
    // them, so it is the same product a scanner reads.
    void barcodeIsTrimmed_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }
    void barcodeIsTrimmed()
    {
        QFETCH(bool, sunucuda);
        // Outlives d, which is declared later and may be connected to it.
        std::unique_ptr<SunucuDeposu> sunucu;
        if (sunucuda) {
            QVERIFY2(SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));
            sunucu = std::make_unique<SunucuDeposu>();
        }
        UrunTestDeposu d;
        if (sunucu)
            QVERIFY(d.veri->uzakVeritabaniBagla(sunucu->uri()).basarili);
        UrunKaydi k(d.b());
        const qlonglong no = k.olustur(form(" 8690000000001 "), "AHMET", kSimdi);
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM Urunler WHERE SeriNumarasi = '8690000000001'"), 1);
        QCOMPARE(k.barkodla("8690000000001")->urunNo, no);
        // A tab counts as a blank too, and the lookup trims its argument just as the save does.
        QCOMPARE(k.barkodla("8690000000001\t")->urunNo, no);
        // The same code with a blank is the same product, not a second one.
        QVERIFY_THROWS_EXCEPTION(VeldHata, k.olustur(form("8690000000001 "), "AHMET", kSimdi));
        // The update trims by the same rule as the create, here a leading tab and a trailing
        // space.
        k.guncelle(no, form("\t8690000000002 "), "AHMET", kSimdi.addSecs(60));
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM Urunler WHERE SeriNumarasi = '8690000000002'"), 1);
        // Blanks alone are no barcode.
        QVERIFY(UrunKaydi::denetle(form("  1  "), kSimdi.date()).has_value());
    }

    void createWritesProductAndOpeningRow()
    {
        UrunTestDeposu d;
        UrunKaydi k(d.b());
        const qlonglong no = k.olustur(form("100", "5"), "AHMET", kSimdi);

        // LIMIT is an SQL keyword, so the column name has to stay in quotes.
        Sorgu u(d.b(), "SELECT StoktakiBirimMiktari, BirimSatisFiyati2, \"LIMIT\", UreticiNo, KategoriNo, GrupAdi, "
                       "SonKullanmaTarihi FROM Urunler WHERE UrunNo = ?");
        u.bind(no).exec();
        QVERIFY(u.next());
        QCOMPARE(u.money(0), tl("5"));
        // The form left the second sale price empty, and it took the value of the first, 4,5.
        QCOMPARE(u.money(1), tl("4,5"));
        QCOMPARE(u.money(2), Money());
        // An empty limit is stored as a real 0. The comparison above can't be relied on alone to
        // tell 0 from NULL, so NULL is ruled out here.
        QVERIFY(!u.value(2).isNull());
        QCOMPARE(u.integer(3), 0);
        QCOMPARE(u.integer(4), 1);
        QCOMPARE(u.text(5), QStringLiteral("GENEL"));
        // Unlike the empty limit, an empty expiry date is stored as NULL.
        QVERIFY(u.value(6).isNull());
        // Reads the first query to its end before the next one starts on the same connection.
        while (u.next()) {
        }

        Sorgu h(d.b(), "SELECT UrunNo, Giris, Cikis, Bakiye, Ekleyen, UrunAdi, AlisFiyati, SatisFiyati, Tarih, Saat "
                       "FROM UrunHareketleri");
        h.exec();
        QVERIFY(h.next());
        QCOMPARE(h.integer(0), no);
        QCOMPARE(h.money(1), tl("5"));
        QCOMPARE(h.money(2), Money());
        QCOMPARE(h.money(3), tl("5"));
        QCOMPARE(h.text(4), QStringLiteral("AHMET"));
        QCOMPARE(h.text(5), QStringLiteral("AYRAN"));
        QCOMPARE(h.money(6), tl("3"));
        QCOMPARE(h.money(7), tl("4,5"));
        // The moment is split over two columns: Tarih holds the day at midnight, Saat the time.
        // Only the time part of Saat is compared.
        QCOMPARE(h.dateTime(8), QDateTime(kSimdi.date(), QTime(0, 0)));
        QCOMPARE(h.dateTime(9).time(), kSimdi.time());
        QVERIFY(!h.next());
    }

    void createWithoutStockWritesNoRow()
    {
        UrunTestDeposu d;
        const qlonglong no = UrunKaydi(d.b()).olustur(form("100"), "AHMET", kSimdi);
        // Empty stock in gives a stock of 0, and an amount of 0 earns no movement row.
        QCOMPARE(d.para("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {no}), Money());
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM UrunHareketleri"), 0);
    }

    // The balances column has one entry for each expected movement row, in the order written, with
    // stock in before stock out: 10 + 5 = 15, then 15 - 3 = 12. Stock may go below zero, as 1 - 3
    // = -2 shows.
    void updateTakesStockInAndOut_data()
    {
        QTest::addColumn<QString>("stored"); // empty: no stock yet
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QString>("stock");
        QTest::newRow("10 + 5 - 3") << "10" << "5" << "3" << QStringList{"15", "12"} << "12";
        QTest::newRow("in only, decimals") << "10" << "2,5" << "" << QStringList{"12,5"} << "12,5";
        QTest::newRow("out below zero") << "1" << "" << "3" << QStringList{"-2"} << "-2";
        QTest::newRow("nothing typed") << "10" << "" << "" << QStringList{} << "10";
        QTest::newRow("no stock yet counts as 0") << "" << "5" << "1" << QStringList{"5", "4"} << "4";
    }

    void updateTakesStockInAndOut()
    {
        QFETCH(QString, stored);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QStringList, balances);
        QFETCH(QString, stock);
        UrunTestDeposu d;
        // An empty stored value becomes nullopt, a product with no stock amount, which must count
        // as 0 in the sum.
        const qlonglong no = d.urunEkle("AYRAN", "100", stored.isEmpty() ? std::nullopt : Money::parse(stored));
        UrunFormu f = form("100", in);
        f.stokCikis = out;
        QCOMPARE(UrunKaydi(d.b()).guncelle(no, f, "AHMET", kSimdi), *Money::parse(stock));
        QCOMPARE(d.para("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {no}), *Money::parse(stock));
        const QList<Hareket> h = hareketler(d, no);
        QCOMPARE(h.size(), balances.size());
        for (int i = 0; i < h.size(); ++i)
            QCOMPARE(h[i].bakiye, *Money::parse(balances[i]));
        // Stock in is written first and stock out last. When only one was typed there is a single
        // row, and first and last are the same.
        if (!in.isEmpty())
            QCOMPARE(h.first().giris, *Money::parse(in));
        if (!out.isEmpty())
            QCOMPARE(h.last().cikis, *Money::parse(out));
    }

    // A sale on another till between loading and saving must not be undone.
    void updateKeepsSaleStoredMeanwhile()
    {
        UrunTestDeposu d;
        const qlonglong no = d.urunEkle("AYRAN", "100", tl("10"));
        UrunKaydi k(d.b());
        const auto yuklu = k.numarayla(no);
        QCOMPARE(yuklu->stok, QStringLiteral("10"));
        // Plays the other till by changing the stock behind the loaded record's back.
        Sorgu(d.b(), "UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari - ? WHERE UrunNo = ?")
            .bind(tl("2")).bind(no).exec();
        // 10 - 2 + 5 = 13. A save that started from the loaded 10 would return 15 and undo the
        // sale, so the amount must be added to the stock as stored at saving time.
        QCOMPARE(k.guncelle(no, form("100", "5"), "AHMET", kSimdi), tl("13"));
    }

    // Both ways to a double barcode, a new product and an update, must end in the same message and
    // leave the store as it was.
    void duplicateBarcodeRefused()
    {
        UrunTestDeposu d;
        const qlonglong ilk = d.urunEkle("AYRAN", "100");
        const qlonglong ikinci = d.urunEkle("SU", "200", tl("4"));
        UrunKaydi k(d.b());

        try {
            k.olustur(form("100", "5"), "AHMET", kSimdi);
            // QFAIL returns from the test, so the checks below run only after the expected
            // exception.
            QFAIL("a second product with barcode 100 was stored");
        } catch (const VeldHata &e) {
            QCOMPARE(e.metin(), UrunKaydi::ayniBarkodMesaji());
        }
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM Urunler"), 2);
        // The refused form carried 5 in stock, so a movement row here would mean the save was only
        // half undone.
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM UrunHareketleri"), 0);

        try {
            k.guncelle(ikinci, form("100", "5"), "AHMET", kSimdi);
            QFAIL("the update gave product 2 the barcode of product 1");
        } catch (const VeldHata &e) {
            QCOMPARE(e.metin(), UrunKaydi::ayniBarkodMesaji());
        }
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM Urunler WHERE SeriNumarasi = '100'"), 1);
        // Still 4, not 9: the stock typed in the refused update was not added either.
        QCOMPARE(d.para("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {ikinci}), tl("4"));

        // Its own barcode is no conflict.
        k.guncelle(ilk, form("100"), "AHMET", kSimdi);
    }

    // An empty message means the form is accepted. The focus column is the field the message
    // belongs to, with Yok where there is none to go to.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("barcode of 2") << "barkod" << "12"
                                      << "Lütfen Geçerli Bir BARKOD No Giriniz. En az üç basamaklı olmalı, Örn. ( 100 )"
                                      << int(UrunAlani::SeriNumarasi);
        QTest::newRow("no name") << "ad" << "" << "Lütfen Stok Adını Giriniz." << int(UrunAlani::UrunAdi);
        QTest::newRow("no purchase price") << "alis" << "" << "Lütfen Alış Fiyatını Giriniz." << int(UrunAlani::AlisFiyati);
        QTest::newRow("no sale price") << "satis" << "" << "Lütfen Satış Fiyatını Giriniz." << int(UrunAlani::SatisFiyati);
        QTest::newRow("no group") << "grup" << "" << "Lütfen Bir Grup Seçiniz." << int(UrunAlani::Kategori);
        // The shape is right, but February has no 31st day.
        QTest::newRow("bad expiry") << "tarih" << "31.02.2026" << "Lütfen Geçerli Bir Tarih Giriniz. Örneğin : 14.12.2026"
                                    << int(UrunAlani::Yok);
        QTest::newRow("letters in a price") << "alis" << "3a" << DegerDonusumu::numberError("3a") << int(UrunAlani::AlisFiyati);
        // Only the comma is a decimal mark. A dot is refused rather than read as 4,5 or 45.
        QTest::newRow("dot in a price") << "satis" << "4.5" << DegerDonusumu::numberError("4.5") << int(UrunAlani::SatisFiyati);
        QTest::newRow("two commas in stock in") << "giris" << "1,2,3" << DegerDonusumu::numberError("1,2,3")
                                                << int(UrunAlani::StokGiris);
        QTest::newRow("negative stock out") << "cikis" << "-3" << DegerDonusumu::numberError("-3") << int(UrunAlani::StokCikis);
        QTest::newRow("bad limit") << "limit" << "x" << DegerDonusumu::numberError("x") << int(UrunAlani::Limit);
        // One character over the limit of 50; the message names both the limit and the length
        // typed.
        QTest::newRow("name over its column")
            << "ad" << QString(51, QLatin1Char('A'))
            << "Stok Adı en çok 50 karakter olabilir; girilen 51 karakter. Lütfen kısaltıp tekrar deneyiniz."
            << int(UrunAlani::UrunAdi);
        QTest::newRow("brand over its column")
            << "marka" << QString(256, QLatin1Char('M'))
            << "Marka en çok 255 karakter olabilir; girilen 256 karakter. Lütfen kısaltıp tekrar deneyiniz."
            << int(UrunAlani::Yok);
        QTest::newRow("good") << "tarih" << "01.03.2027" << "" << int(UrunAlani::Yok);
    }

    void checksInOrder()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(int, focus);
        // All number fields start out filled and valid, so the one changed below is the only fault
        // a row brings in, apart from the barcode row.
        UrunFormu f = form("100", "5");
        f.stokCikis = QStringLiteral("1");
        f.limit = QStringLiteral("2");
        f.satisFiyati2 = QStringLiteral("5");
        if (field == "barkod") f.seriNumarasi = value;
        if (field == "ad") f.urunAdi = value;
        if (field == "alis") f.alisFiyati = value;
        if (field == "satis") f.satisFiyati = value;
        // The group is tested by its number: 0 means none chosen, and the row's value is not used.
        if (field == "grup") f.kategoriNo = 0;
        if (field == "tarih") f.sonKullanmaTarihi = value;
        if (field == "giris") f.stokGiris = value;
        if (field == "cikis") f.stokCikis = value;
        if (field == "limit") f.limit = value;
        if (field == "marka") f.marka = value;
        // A barcode failure is found before the empty name.
        if (field == "barkod") f.urunAdi.clear();
        const auto d = UrunKaydi::denetle(f, kSimdi.date());
        // No result means the form is good and is compared as an empty message. The focus is
        // checked only when there is a fault.
        QCOMPARE(d ? d->mesaj : QString(), message);
        if (d)
            QCOMPARE(int(d->alan), focus);
    }

    // Nothing of a save whose fields do not all convert reaches the store.
    void badNumberWritesNothing()
    {
        UrunTestDeposu d;
        UrunKaydi k(d.b());
        UrunFormu f = form("100", "5");
        f.limit = QStringLiteral("1O"); // letter O
        QVERIFY_THROWS_EXCEPTION(VeldHata, k.olustur(f, "AHMET", kSimdi));
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM Urunler"), 0);

        const qlonglong no = d.urunEkle("AYRAN", "100", tl("10"));
        f = form("100", "5");
        // The name is valid and changed, so a save that wrote fields one by one before reaching
        // the bad stock out would show up as a new name or a stock of 15.
        f.urunAdi = QStringLiteral("YENİ AD");
        f.stokCikis = QStringLiteral("abc");
        QVERIFY_THROWS_EXCEPTION(VeldHata, k.guncelle(no, f, "AHMET", kSimdi));
        QCOMPARE(k.numarayla(no)->urunAdi, QStringLiteral("AYRAN"));
        QCOMPARE(k.numarayla(no)->stok, QStringLiteral("10"));
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM UrunHareketleri"), 0);
    }

    void carriedValuesSurviveLoadAndSave()
    {
        UrunTestDeposu d;
        const qlonglong no = d.urunEkle("AYRAN", "100");
        // Set by SQL because form() leaves these fields empty.
        Sorgu(d.b(), "UPDATE Urunler SET UrunAciklamasi = 'soğuk sakla', UreticiNo = 7, "
                     "SonKullanmaTarihi = '2027-03-01 00:00:00' WHERE UrunNo = ?").bind(no).exec();
        UrunKaydi k(d.b());
        const UrunVerisi u = *k.barkodla("100");
        QCOMPARE(u.sonKullanmaTarihi, QStringLiteral("01.03.2027"));
        // A save stores what the form holds, so a caller must copy over the values it doesn't
        // show. The date goes round as text: 2027-03-01 in the store, 01.03.2027 in the form, and
        // back.
        UrunFormu f = form("100");
        f.urunAciklamasi = u.urunAciklamasi;
        f.ureticiNo = u.ureticiNo;
        f.sonKullanmaTarihi = u.sonKullanmaTarihi;
        k.guncelle(no, f, "AHMET", kSimdi);
        const UrunVerisi sonra = *k.numarayla(no);
        QCOMPARE(sonra.urunAciklamasi, QStringLiteral("soğuk sakla"));
        QCOMPARE(sonra.ureticiNo, QStringLiteral("7"));
        QCOMPARE(sonra.sonKullanmaTarihi, QStringLiteral("01.03.2027"));
    }

    void deleteKeepsMovements()
    {
        UrunTestDeposu d;
        UrunKaydi k(d.b());
        const qlonglong no = k.olustur(form("100", "5"), "AHMET", kSimdi);
        QVERIFY(k.sil(no));
        QVERIFY(!k.numarayla(no));
        QVERIFY(!k.barkodKayitliMi("100"));
        // The movement row stays as history, although its product number no longer leads to a
        // product.
        QCOMPARE(d.sayi("SELECT COUNT(*) FROM UrunHareketleri WHERE UrunNo = ?", {no}), 1);
        // Deleting a product that is gone reports false and doesn't throw.
        QVERIFY(!k.sil(no));
        // The barcode is free again.
        k.olustur(form("100"), "AHMET", kSimdi);
    }

    // An exact name wins alone: ÇAY finds one product although three names hold it. With a blank
    // after it no name is equal, so the search falls back to names that contain the text, and two
    // do. The blank therefore must not be trimmed from the search text.
    void search_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("exact name first") << true << "ÇAY" << QStringList{"ÇAY"};
        QTest::newRow("exact name, other case") << true << "çay" << QStringList{"ÇAY"};
        QTest::newRow("name contained once") << true << "MAYA" << QStringList{"MAYALI EKMEK"};
        QTest::newRow("name in several") << true << "ÇAY " << QStringList{"ÇAY BARDAĞI", "ÇAY KAŞIĞI"};
        QTest::newRow("quote in the text") << true << "O'NEIL" << QStringList{"O'NEIL ŞAPKA"};
        QTest::newRow("percent is no wildcard") << true << "%50" << QStringList{};
        // Taken as a wildcard, the underscore would match the A and find the ÇAY products.
        QTest::newRow("underscore is no wildcard") << true << "Ç_Y" << QStringList{};
        QTest::newRow("nothing") << true << "KAHVE" << QStringList{};
        QTest::newRow("barcode exact") << false << "8690001" << QStringList{"ÇAY"};
        QTest::newRow("barcode fragment in two") << false << "869000" << QStringList{"ÇAY", "ÇAY BARDAĞI"};
        QTest::newRow("barcode quote") << false << "'" << QStringList{};
    }

    void search()
    {
        QFETCH(bool, byName);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        UrunTestDeposu d;
        d.urunEkle("ÇAY", "8690001");
        d.urunEkle("ÇAY BARDAĞI", "8690002");
        d.urunEkle("ÇAY KAŞIĞI", "777");
        d.urunEkle("MAYALI EKMEK", "778");
        d.urunEkle("O'NEIL ŞAPKA", "779");
        QStringList adlar;
        for (const UrunOzeti &u : UrunKaydi(d.b()).ara(byName ? UrunKaydi::AramaAlani::UrunAdi
                                                              : UrunKaydi::AramaAlani::SeriNumarasi,
                                                       text))
            adlar << u.urunAdi;
        // Compared without sorting, so the order of the results is part of the test.
        QCOMPARE(adlar, found);
    }

    void movementsNewestFirst()
    {
        UrunTestDeposu d;
        UrunKaydi k(d.b());
        const qlonglong no = k.olustur(form("100", "5"), "AHMET", kSimdi);
        UrunFormu f = form("100", "2");
        k.guncelle(no, f, "AYŞE", kSimdi.addSecs(60));
        // The form is used again, so the 2 from the last save has to be cleared or it would be
        // added once more.
        f.stokGiris.clear();
        f.stokCikis = QStringLiteral("1");
        k.guncelle(no, f, "AYŞE", kSimdi.addDays(1));
        // Written last, so it would come into the list if the product number were not respected.
        k.olustur(form("200", "9"), "AHMET", kSimdi); // another product's row

        const QList<UrunHareketi> h = k.hareketler(no);
        // Balances were 5, then 5 + 2 = 7, then 7 - 1 = 6, and come back as 6, 7, 5.
        QCOMPARE(h.size(), 3);
        QCOMPARE(h[0].bakiye, tl("6"));
        QCOMPARE(h[0].cikis, tl("1"));
        QCOMPARE(h[0].tarih, kSimdi.date().addDays(1));
        QCOMPARE(h[1].bakiye, tl("7"));
        QCOMPARE(h[1].ekleyen, QStringLiteral("AYŞE"));
        QCOMPARE(h[2].bakiye, tl("5"));
    }
};

// The Q_OBJECT class lives in a .cpp file, so the moc output has to be included after it.
VELD_TEST_GUILESS(TestUrunKaydi)
#include "tst_urunkaydi.moc"
