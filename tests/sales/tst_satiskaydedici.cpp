/*
 * Checks how SatisKaydedici turns the cart into a stored sale, and what is left when a sale is
 * refused, fails part way or loses its process. Each test works on a KayitDukkani, whose
 * VeriModulu has two connections: `baglanti` for the business tables and `baglanti2` for the
 * till's own file with the cart and the marker. The usual path is sepeteKoy(), sepetiOku(), a
 * filled SatisGirdisi, kaydet(), then a look at the tables through satirlar(). The class runs on
 * SQLite and on PostgreSQL, and the program can start itself again as a second till.
 */
#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "sales/DegisimAlacagi.h"
#include "sales/SatisKaydedici.h"
#include "sales/SatisNoAtayici.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"
#include "support/YoldakiCommit.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The business tables on the shared server (the "postgresql" global row).
bool g_sunucu = false;

// Products: 1 = "ELMA" stock 10, purchase 4; 2 = "ARMUT" stock 1, no purchase price.
// Customers: 1 = "AHMET YILMAZ" owing 120; 2 = "AHMET YILMAZ" (same name) owing 5;
// 3 = "KARA LISTE" blacklisted.
struct KayitDukkani
{
    // Declared first, so the folder is there before any connection opens in it and is removed
    // after the members below are gone.
    TestEnv env;
    // yenidenBasla() destroys this module and builds another, so take a Baglanti reference from it
    // afresh after each restart.
    std::unique_ptr<VeriModulu> veri;

    // ayriDepo: the business tables in a folder's store of their own, as on a
    // till that shares its store with others.
    explicit KayitDukkani(bool ayriDepo = false)
        : m_ayriDepo(ayriDepo)
    {
        // The till's own file is made in every mode, since the cart stays there. The server takes
        // precedence over ayriDepo: with g_sunucu set, both values of the flag give the same shop.
        DeliveredStore::create(env.path());
        if (g_sunucu)
            sunucu = std::make_unique<SunucuDeposu>();
        else if (ayriDepo) {
            QDir(env.path()).mkdir("ortak");
            DeliveredStore::create(env.filePath("ortak"));
        }
        // Has to follow the creation of the server's or the folder's store, which it connects to,
        // and come before the inserts, because `veri` is null until here.
        yenidenBasla();
        Baglanti &b = veri->baglanti;
        // Stock and prices are all bound as money, the form these columns are stored in, so later
        // checks compare them in units.
        Sorgu(b, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimAlisFiyati, BirimSatisFiyati) VALUES (1, 'ELMA', '111', ?, ?, ?)")
            .bind(tl("10")).bind(tl("4")).bind(tl("7,5")).exec();
        // BirimAlisFiyati is left out and therefore NULL; the rows that expect no cost for pears
        // depend on that.
        Sorgu(b, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimSatisFiyati) VALUES (2, 'ARMUT', '222', ?, ?)")
            .bind(tl("1")).bind(tl("10")).exec();
        Sorgu(b, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (1, 'AHMET YILMAZ', '0', ?)").bind(tl("120")).exec();
        Sorgu(b, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (2, 'AHMET YILMAZ', '0', ?)").bind(tl("5")).exec();
        // Besides name and debt, this customer differs from the others only in BabaAdi, '1' in
        // place of '0'; refusedSaleStoresNothing expects the blacklist message for it.
        Sorgu(b, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (3, 'KARA LISTE', '1', ?)").bind(tl("0")).exec();
    }

    // The program starts (again) on the same stores and settings.
    void yenidenBasla()
    {
        // Assigning the new module directly would build it while the old one still held the same
        // files open; the reset closes the old one first, as the end of a process would.
        veri.reset();
        veri = std::make_unique<VeriModulu>();
        // Without a server or a separate folder neither call is made, and both connections stay on
        // the till's one file. A store that does not open ends the program, since no later check
        // would mean anything.
        if (sunucu && !veri->uzakVeritabaniBagla(sunucu->uri()).basarili)
            qFatal("the server's store does not open");
        if (!sunucu && m_ayriDepo && !veri->uzakVeritabaniBagla(env.filePath("ortak")).basarili)
            qFatal("the shared store does not open");
    }
    // Kept from the constructor so that a restart connects to the same kind of store as the first
    // start.
    bool m_ayriDepo = false;
    std::unique_ptr<SunucuDeposu> sunucu;

    // A trigger that refuses the insert of a row into `tablo` when `kosul`
    // (on NEW) holds, as a full disk would.
    void bozukTetik(const QString &tablo, const QString &kosul)
    {
        Baglanti &b = veri->baglanti;
        if (b.dialect() == Dialect::Postgres) {
            // PostgreSQL triggers can only call a function, so the refusal needs one of its own.
            // The exception also puts the whole transaction into a failed state.
            Sorgu(b, "CREATE FUNCTION bozuk() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'disk dolu'; END $$").exec();
            Sorgu(b, QString("CREATE TRIGGER bozuk BEFORE INSERT ON %1 FOR EACH ROW %2 EXECUTE FUNCTION bozuk()")
                         .arg(tablo, kosul.isEmpty() ? QString() : "WHEN (" + kosul + ")")).exec();
        } else {
            // RAISE(ABORT) undoes only the current statement and leaves the transaction open with
            // its earlier rows, so on SQLite it is up to kaydet() to roll those back. An empty
            // `kosul` drops the WHEN clause, and then every insert into the table is refused.
            Sorgu(b, QString("CREATE TRIGGER bozuk BEFORE INSERT ON %1 %2 BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
                         .arg(tablo, kosul.isEmpty() ? QString() : "WHEN " + kosul)).exec();
        }
        // PostgreSQL names a trigger together with its table when dropping it, so tetigiKaldir()
        // needs this later.
        m_tetikTablosu = tablo;
    }
    void tetigiKaldir()
    {
        // On PostgreSQL only the trigger is dropped. The function bozuk() stays, so a second
        // bozukTetik() on the same store would fail at CREATE FUNCTION.
        Baglanti &b = veri->baglanti;
        Sorgu(b, b.dialect() == Dialect::Postgres ? "DROP TRIGGER bozuk ON " + m_tetikTablosu : QString("DROP TRIGGER bozuk")).exec();
    }
    QString m_tetikTablosu;

    void sepeteKoy(const QList<SepetSatiri> &satirlar)
    {
        // Rows go in one by one in list order, the order in which the tests expect sepetiOku() to
        // return them. The cart is on baglanti2 in every mode, also when the products are on the
        // server.
        for (const SepetSatiri &s : satirlar) {
            Sorgu q(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, BirimSatisFiyati, UrunSatisTutari, AlisFiyati) VALUES (0, ?, ?, ?, ?, ?, ?, ?)");
            // A missing unit price is bound as an empty QVariant and becomes NULL, not zero, so
            // the cart can tell "no price" from "price 0". The purchase price below is treated the
            // same way.
            q.bind(s.UrunNo).bind(s.UrunAdi).bind(s.barkod).bind(s.BirimAdedi.toDouble()).bind(s.BirimSatisFiyati ? QVariant::fromValue(*s.BirimSatisFiyati) : QVariant()).bind(s.UrunSatisTutari);
            q.bind(s.AlisFiyati ? QVariant::fromValue(*s.AlisFiyati) : QVariant());
            q.exec();
        }
    }

    QList<QVariantMap> satirlar(const QString &sql, Baglanti *b = nullptr)
    {
        // A plain QSqlQuery returns the values as the driver gives them; what has to be converted
        // is converted below. Without `b` the business tables are read.
        QSqlQuery q((b ? *b : veri->baglanti).database());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(sql));
        // On the server names come back in lower case, amounts as NUMERIC and
        // dates as dates: they are read in the SQLite file's form, so one
        // expectation serves both engines.
        const bool sunucuda = (b ? *b : veri->baglanti).dialect() == Dialect::Postgres;
        // Takes the first table named after FROM, which is enough for the one-table queries used
        // here; a join would find the columns of its first table only.
        static const QRegularExpression from("\\bFROM\\s+(\\w+)", QRegularExpression::CaseInsensitiveOption);
        // The schema entry tells which columns hold money or dates. For a table unknown to the
        // schema it is null, and the values pass through unchanged.
        const TableDef *tablo = Schema::table(from.match(sql).captured(1));
        QList<QVariantMap> sonuc;
        while (q.next()) {
            QVariantMap m;
            for (int i = 0; i < q.record().count(); ++i) {
                QString ad = q.record().fieldName(i);
                QVariant deger = q.value(i);
                // Null for a computed column such as count(*) AS n, which therefore keeps its name
                // and value on both engines.
                const ColumnDef *c = tablo ? tablo->column(ad) : nullptr;
                if (sunucuda && c) {
                    // Gives the key back its schema spelling, since the checks look values up by
                    // names such as "SatisNo" and QVariantMap keys are case-sensitive.
                    ad = c->name;
                    // Turns a NUMERIC into whole units of a ten-thousandth, as in the SQLite file:
                    // 7.5 becomes 75000. NULL is left alone, so that isNull() checks still work.
                    if (c->type == ColumnType::Currency && !deger.isNull())
                        deger = qlonglong(DegerDonusumu::moneyFromStore(deger, Dialect::Postgres).units());
                    else if (c->type == ColumnType::DateTime && !deger.isNull())
                        deger = deger.toDateTime().toString(DegerDonusumu::DateTimeFormat);
                }
                m.insert(ad, deger);
            }
            sonuc.append(m);
        }
        return sonuc;
    }
    int sayi(const QString &tablo, Baglanti *b = nullptr)
    {
        // Pass baglanti2 for the tables of the till's file, the cart and the marker; without it
        // the table is looked for among the business tables.
        return satirlar("SELECT count(*) AS n FROM " + tablo, b).first().value("n").toInt();
    }
    // For queries with one column that find a row: first() on a map is the smallest key, not the
    // first column selected, and an empty result has no first row. A NULL reads as 0.
    qint64 birim(const QString &sql) { return satirlar(sql).first().first().toLongLong(); }
};

SepetSatiri elma(const char *adet)
{
    SepetSatiri s;
    s.UrunNo = 1;
    s.UrunAdi = "ELMA";
    s.barkod = "111";
    s.BirimAdedi = Quantity::fromDouble(QString::fromUtf8(adet).replace(',', '.').toDouble());
    s.BirimSatisFiyati = tl("7,5");
    s.UrunSatisTutari = tl("7,5").times(s.BirimAdedi);
    s.AlisFiyati = tl("4");
    return s;
}

// A line of product 2 at 10 apiece. AlisFiyati stays unset to match the product's NULL, so the
// line adds nothing to the sale's cost and its stored purchase price must be NULL.
SepetSatiri armut(const char *adet)
{
    SepetSatiri s;
    s.UrunNo = 2;
    s.UrunAdi = "ARMUT";
    s.barkod = "222";
    s.BirimAdedi = Quantity::fromDouble(QString::fromUtf8(adet).replace(',', '.').toDouble());
    s.BirimSatisFiyati = tl("10");
    s.UrunSatisTutari = tl("10").times(s.BirimAdedi);
    return s;
}

// A line with no product behind it: UrunNo 0 matches no row in Urunler, so it moves no stock and
// has no purchase price. With quantity 1, the unit price and the line's amount are the same.
SepetSatiri serbest(const char *tutar)
{
    SepetSatiri s;
    s.UrunNo = 0;
    s.UrunAdi = "SERBEST SATIŞ";
    s.barkod = "000000000";
    s.BirimAdedi = Quantity::fromWhole(1);
    s.BirimSatisFiyati = tl(tutar);
    s.UrunSatisTutari = tl(tutar);
    return s;
}

// The seconds are not zero on purpose of the checks: some columns keep 14:05:30 and others only
// 14:05, and a fixed time lets both be compared exactly.
const QDateTime Zaman(QDate(2026, 12, 14), QTime(14, 5, 30));

// One row of storesEveryRow: what is put in, and what the tables must hold afterwards. Expected
// fields end in B and start at "nothing happened", so a row sets only what its sale changes.
struct Durum
{
    // given
    QList<SepetSatiri> sepet;
    OdemeTuru tur = OdemeTuru::Nakit;
    Money toplam;
    // Amounts here are texts as typed, with decimal comma and thousands dot; an empty one means
    // that the field was left blank.
    QString indirim, satisNotu, musteriNo, nakit, kart, borc;
    QString kullaniciAdi = "YÖNETİCİ";
    QString kullaniciTipi = "Yönetici";
    qint64 satisNo = 7000001;
    // Written to the settings before the sale when not empty. The test ends by checking that
    // storing left this value as it was.
    QString sonSatisNoOnce;
    // Receipt numbers stored as empty sales before the cart is paid.
    QList<qint64> varolanFisler;
    // expected
    Money nakitB, kartB, borcB, internetB, kazancB, maliyetB;
    qint64 musteriNoB = 0;
    Money bakiye1B = tl("120"); // customer 1 afterwards
    QString aciklamaB;          // empty: no account movement
    // Stock is compared as money because the column is stored that way; both products start at the
    // fixture's values.
    Money stok1B = tl("10"), stok2B = tl("1");
    int stokHareketiB = 0;
};

// A sale of `sepet` for `toplam`; every expectation starts at "unchanged".
Durum satis(QList<SepetSatiri> sepet, const char *toplam, OdemeTuru tur = OdemeTuru::Nakit)
{
    // Sets no expected payment, cost or stock, so each row has to name its own or it is checked
    // against zero and the fixture's stock.
    Durum d;
    d.sepet = std::move(sepet);
    d.toplam = tl(toplam);
    d.tur = tur;
    return d;
}

// A free sale of 50 wholly onto customer 1's account (owing 120 before).
Durum hesabaElli(OdemeTuru tur, const char *aciklama)
{
    // Debt 120 + 50 = 170. The split rows start from this too and lower borcB and bakiye1B when
    // part of the sale is paid at once.
    Durum d = satis({serbest("50")}, "50", tur);
    d.musteriNo = "1";
    d.borcB = tl("50");
    d.musteriNoB = 1;
    d.bakiye1B = tl("170");
    d.aciklamaB = QString::fromUtf8(aciklama);
    return d;
}

} // namespace

Q_DECLARE_METATYPE(Durum)

class TestSatisKaydedici : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void storesEveryRow_data();
    void storesEveryRow();
    void refusedSaleStoresNothing_data();
    void refusedSaleStoresNothing();
    void failureAfterSomeLinesStoresNothing_data();
    void failureAfterSomeLinesStoresNothing();
    void crashAfterTheCommitDoesNotStoreTheCartTwice_data();
    void crashAfterTheCommitDoesNotStoreTheCartTwice();
    void crashBeforeTheCommitKeepsTheCart();
    void killWithTheCommitOnItsWaySellsTheCartOnce();
    void aSettledMarkerLeavesTheLockWaitAsItWas_data();
    void aSettledMarkerLeavesTheLockWaitAsItWas();
    void sharedStoreSaleLeavesTheTillsFileWaitingForTheDisk();
    void markerOfAnEarlierVersionIsSettled();
    void usedReceiptNumberIsRefused();
    void oneFileSaleTakesItsNumberInItsCommit();
    void sharedSaleTakesItsNumberInItsTransaction();
    void aLongSaleIsAHandfulOfStatements();
    void readsTheCartInOrder();
    void longCartIsStoredLineByLineInOrder_data();
    void longCartIsStoredLineByLineInOrder();
};

void TestSatisKaydedici::initTestCase_data()
{
    // These are global rows: Qt Test runs every test function of the class once for each of them,
    // multiplied by the function's own data rows.
    QTest::addColumn<bool>("sunucu");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

void TestSatisKaydedici::init()
{
    // init() runs before each test function and each of its rows, so g_sunucu is set before any
    // KayitDukkani reads it.
    QFETCH_GLOBAL(bool, sunucu);
    // A missing server fails the PostgreSQL rows instead of skipping them, so a run without a
    // server cannot pass unnoticed.
    if (sunucu && !SunucuDeposu::available())
        QFAIL(qPrintable(SunucuDeposu::missingReason()));
    g_sunucu = sunucu;
}

void TestSatisKaydedici::storesEveryRow_data()
{
    QTest::addColumn<Durum>("d");
    {
        Durum d = satis({elma("2")}, "15");
        // The setting is well ahead of the number sold, 7000090 against 7000001: the sale keeps
        // the number it was given and the setting stays as it is.
        d.sonSatisNoOnce = "7000090";
        d.nakitB = d.toplam;
        // Two apples bought at 4 cost 8, and the stock goes from 10 to 8.
        d.maliyetB = tl("8");
        d.stok1B = tl("8");
        d.stokHareketiB = 1;
        QTest::newRow("first sale 7000001, cash") << d;
    }
    {
        Durum d = satis({elma("1")}, "7,5", OdemeTuru::Kart);
        // The setting says 7000010 and receipts 7000011 and 7000012 are already stored, so 7000013
        // is the first free number after them.
        d.satisNo = 7000013;
        d.sonSatisNoOnce = "7000010";
        d.varolanFisler = {7000011, 7000012};
        d.kartB = d.toplam;
        d.maliyetB = tl("4");
        d.stok1B = tl("9");
        d.stokHareketiB = 1;
        QTest::newRow("SonSatisNo behind, card") << d;
    }
    {
        Durum d = satis({serbest("12,34")}, "12,34", OdemeTuru::Internet);
        // No product is involved, so the expected stock, cost and movements all keep their
        // defaults.
        d.internetB = d.toplam;
        QTest::newRow("free-sale line, internet") << d;
    }
    {
        Durum d = satis({armut("1")}, "10");
        d.stok2B = tl("0");
        d.nakitB = d.toplam;
        d.stokHareketiB = 1;
        QTest::newRow("no purchase price") << d;
    }
    {
        // Pears 3 × 10 = 30 plus apples 0,25 × 7,5 = 1,875 make 31,875. Pear stock goes 1 − 3 =
        // −2, which is stored and not refused. The cost is 0,25 × 4 = 1, from the apples alone.
        Durum d = satis({armut("3"), elma("0,25")}, "31,875");
        d.stok2B = tl("-2");
        d.stok1B = tl("9,75");
        d.maliyetB = tl("1");
        d.nakitB = d.toplam;
        d.stokHareketiB = 2;
        QTest::newRow("stock below zero, weighed quantity") << d;
    }
    QTest::newRow("credit sale 50 on 120")
        << hesabaElli(OdemeTuru::Veresiye, "7000001 nolu fişe ait ürünler.");
    {
        Durum d = hesabaElli(OdemeTuru::Veresiye, "7000001 nolu fişe ait ürünler. NOT: perşembe öder");
        d.satisNotu = "perşembe öder";
        QTest::newRow("credit sale with a note") << d;
    }
    {
        // 30 in cash and 20 on account make up the 50, so the debt rises by 20 only, to 140. The
        // movement's text spells out each part with two decimals, the unused card part included.
        Durum d = hesabaElli(OdemeTuru::CokluOdeme, "7000001 nolu fişe ait ürünler, Bölünmüş Ödeme, NAKİT:30,00, "
                                                    "KART:0,00, BORÇ:20,00, Not: not");
        d.nakit = "30";
        d.borc = "20";
        d.satisNotu = "not";
        d.nakitB = tl("30");
        d.borcB = tl("20");
        d.bakiye1B = tl("140");
        QTest::newRow("split 30 + 20 with a note") << d;
    }
    {
        // When the credit part is the whole sale, the text names the split but lists no parts. The
        // debt of 170 comes from hesabaElli().
        Durum d = hesabaElli(OdemeTuru::CokluOdeme, "7000001 nolu fişe ait ürünler, Bölünmüş Ödeme");
        d.borc = "50";
        QTest::newRow("split, credit part alone") << d;
    }
    {
        // The dot groups thousands and the comma starts the decimals: "1.020" is 1020, and 1020 +
        // 17,60 = 1037,60.
        Durum d = satis({serbest("1.037,60")}, "1.037,60", OdemeTuru::CokluOdeme);
        d.musteriNo = "1"; // chosen earlier, but no credit part: no customer is touched
        d.nakit = "1.020";
        d.kart = "17,60";
        d.nakitB = tl("1020");
        d.kartB = tl("17,6");
        QTest::newRow("split without credit") << d;
    }
    {
        // Goods of 45 less 5 leave 40 to pay. The 5 is expected in the sale's Kazanc column and
        // again as indirim in the payment row.
        Durum d = satis({serbest("45")}, "40");
        d.indirim = "5";
        d.kazancB = tl("5");
        d.nakitB = tl("40");
        QTest::newRow("discount 5") << d;
    }
    {
        // The total may fall below zero; it must be stored with its sign, both as the sale's total
        // and as cash.
        Durum d = satis({serbest("5")}, "-10");
        d.nakitB = tl("-10");
        QTest::newRow("negative total after an exchange") << d;
    }
    {
        Durum d = satis({elma("1")}, "7,5");
        d.kullaniciAdi = "AYŞE";
        d.kullaniciTipi = "Kullanıcı 3";
        d.nakitB = d.toplam;
        d.maliyetB = tl("4");
        d.stok1B = tl("9");
        d.stokHareketiB = 1;
        QTest::newRow("cashier without the cancel right") << d;
    }
    {
        // An empty user name must be stored as NULL and not as an empty text, which the isNull()
        // checks below tell apart.
        Durum d = satis({serbest("3")}, "3");
        d.kullaniciAdi = "";
        d.kullaniciTipi = "";
        d.nakitB = d.toplam;
        QTest::newRow("no user name: no user stamp") << d;
    }
}

void TestSatisKaydedici::storesEveryRow()
{
    QFETCH(Durum, d);
    KayitDukkani dk;
    // With no value given, the setting is left unwritten, and reading it at the end must still
    // give an empty text.
    if (!d.sonSatisNoOnce.isEmpty())
        QVERIFY(AyarDeposu().yaz("SonSatisNo", d.sonSatisNoOnce));
    for (qint64 no : d.varolanFisler)
        Sorgu(dk.veri->baglanti, "INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (?, 0)").bind(no).exec();
    dk.sepeteKoy(d.sepet);

    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    SatisGirdisi g;
    // The lines come back from the stored cart and not straight from d.sepet, so the later
    // comparison with d.sepet covers the reading of the cart as well.
    g.satirlar = k.sepetiOku();
    g.odeme.satisNo = d.satisNo;
    g.odeme.tur = d.tur;
    g.toplam = d.toplam;
    g.indirim = d.indirim;
    g.odeme.satisNotu = d.satisNotu;
    // Customers 1 and 2 share this name, so only the number can tell whose account is meant. The
    // check that customer 2 still owes 5 depends on it.
    g.odeme.musteriAdi = d.musteriNo.isEmpty() ? QString() : QStringLiteral("AHMET YILMAZ");
    if (!d.musteriNo.isEmpty())
        g.odeme.musteriNo = d.musteriNo.toLongLong();
    // The order of the texts matters: credit, cash, card. Blank texts have to count as zero, as in
    // the row with the credit part alone.
    g.odeme.parcalar = OdemeKurallari::tutarlar({d.borc, d.nakit, d.kart});
    g.kullaniciAdi = d.kullaniciAdi;
    g.kullaniciTipi = d.kullaniciTipi;
    g.zaman = Zaman;
    k.kaydet(g);

    const QString no = QString::number(d.satisNo);
    const auto satis = dk.satirlar("SELECT * FROM Satislar WHERE SatisNo = " + no);
    QCOMPARE(satis.size(), 1);
    const QVariantMap s = satis.first();
    // Day and time are stored apart: SatisTarihi has the day at midnight, and SatisSaati is a text
    // with the fixed day 30.12.1899 and the time without its seconds.
    QCOMPARE(s["SatisTarihi"].toString(), QString("2026-12-14 00:00:00"));
    QCOMPARE(s["SatisSaati"].toString(), QString("30.12.1899 14:05"));
    QCOMPARE(s["ToplamTutar"].toLongLong(), d.toplam.units());
    QCOMPARE(s["AlisFiyati"].toLongLong(), d.maliyetB.units());
    QCOMPARE(s["Kazanc"].toLongLong(), d.kazancB.units());
    // In Satislar this column carries the sale's note and not the customer's name; the name is
    // stored with the lines and the account movement.
    QCOMPARE(s["MusteriAdi"].toString(), d.satisNotu);
    QCOMPARE(s["MusteriNo"].toLongLong(), d.musteriNoB);
    QCOMPARE(s["SatisTipi"].toString(), Odeme::kod(d.tur));
    QCOMPARE(s["deger"].toInt(), 1);
    QCOMPARE(s["KullaniciAdi"].toString(), d.kullaniciAdi);
    QCOMPARE(s["KullaniciTipi"].toString(), d.kullaniciTipi);
    // toString() gives an empty text for NULL as well, so only isNull() shows that no user was
    // stamped.
    QCOMPARE(s["KullaniciAdi"].isNull(), d.kullaniciAdi.isEmpty());

    // UrunSatisNo grows with each inserted line, so this order is the order of storing and can be
    // compared with the cart index by index.
    const auto satirlar = dk.satirlar("SELECT * FROM SatilanUrunler WHERE SatisNo = " + no + " ORDER BY UrunSatisNo");
    QCOMPARE(satirlar.size(), d.sepet.size());
    for (int i = 0; i < satirlar.size(); ++i) {
        const QVariantMap &r = satirlar[i];
        const SepetSatiri &c = d.sepet[i];
        QCOMPARE(r["UrunNo"].toLongLong(), c.UrunNo);
        QCOMPARE(r["UrunAdi"].toString(), c.UrunAdi);
        QCOMPARE(r["barkod"].toString(), c.barkod);
        QCOMPARE(r["BirimAdedi"].toLongLong(), c.BirimAdedi.units());
        QCOMPARE(r["UrunSatisTutari"].toLongLong(), c.UrunSatisTutari.units());
        QCOMPARE(r["BirimSatisFiyati"].toLongLong(), c.BirimSatisFiyati->units());
        QCOMPARE(r["SatisTarihi"].toString(), QString("2026-12-14 00:00:00"));
        // A line without a purchase price must keep NULL; a zero here would read as goods bought
        // for nothing.
        QCOMPARE(r["BirimAlisFiyati"].isNull(), !c.AlisFiyati.has_value());
        QCOMPARE(r["MusteriNo"].toLongLong(), d.musteriNoB);
        // Without a credit part the lines carry the general name "Müşteri", even when a customer
        // had been chosen.
        QCOMPARE(r["MusteriAdi"].toString(), d.musteriNoB ? QString("AHMET YILMAZ") : QString("Müşteri"));
        QCOMPARE(r["deger"].toInt(), 1);
    }

    QCOMPARE(dk.birim("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 1"), d.stok1B.units());
    QCOMPARE(dk.birim("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 2"), d.stok2B.units());
    const auto hareketler = dk.satirlar("SELECT * FROM UrunHareketleri ORDER BY No");
    QCOMPARE(hareketler.size(), d.stokHareketiB);
    for (const QVariantMap &h : hareketler) {
        const qint64 urun = h["UrunNo"].toLongLong();
        // No cart in this table holds a product twice, so the product number alone leads from a
        // movement back to its line.
        const auto satir = std::find_if(d.sepet.cbegin(), d.sepet.cend(), [urun](const SepetSatiri &c) { return c.UrunNo == urun; });
        QVERIFY(satir != d.sepet.cend());
        QCOMPARE(h["UrunAdi"].toString(), satir->UrunAdi);
        QCOMPARE(h["Cikis"].toLongLong(), satir->BirimAdedi.units());
        QCOMPARE(h["SatisFiyati"].toLongLong(), satir->BirimSatisFiyati->units());
        // The movement's balance is the stock left after the sale, so it must agree with the
        // product row checked above.
        QCOMPARE(h["Bakiye"].toLongLong(), (urun == 1 ? d.stok1B : d.stok2B).units());
        QCOMPARE(h["Giris"].toLongLong(), 0);
        // A pear's missing purchase price reads as 0 here, whether the column holds NULL or zero.
        QCOMPARE(h["AlisFiyati"].toLongLong(), urun == 1 ? tl("4").units() : 0);
        QCOMPARE(h["Ekleyen"].toString(), d.kullaniciAdi);
        // The movement's time is the same 30 December 1899, but year first and with seconds,
        // unlike SatisSaati in the sale's row.
        QCOMPARE(h["Saat"].toString(), QString("1899-12-30 14:05:30"));
        QCOMPARE(h["Tarih"].toString(), QString("2026-12-14 00:00:00"));
    }

    QCOMPARE(dk.birim("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1"), d.bakiye1B.units());
    QCOMPARE(dk.birim("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 2"), tl("5").units());

    const auto odeme = dk.satirlar("SELECT * FROM satisHareketleri");
    QCOMPARE(odeme.size(), 1);
    // There is one payment row for each sale, also for a split one: the parts are its columns, and
    // those not used are zero.
    const QVariantMap o = odeme.first();
    QCOMPARE(o["satisNo"].toString(), no);
    QCOMPARE(o["nakit"].toLongLong(), d.nakitB.units());
    QCOMPARE(o["kart"].toLongLong(), d.kartB.units());
    QCOMPARE(o["borc"].toLongLong(), d.borcB.units());
    QCOMPARE(o["internet"].toLongLong(), d.internetB.units());
    QCOMPARE(o["indirim"].toLongLong(), d.kazancB.units());
    QCOMPARE(o["alinanPara"].toLongLong(), 0);
    QCOMPARE(o["paraUstu"].toLongLong(), 0);
    QCOMPARE(o["deger"].toInt(), 1);
    QCOMPARE(o["DetayliTarih"].toString(), QString("1899-12-30 14:05:30"));
    QCOMPARE(o["KullaniciTuru"].isNull(), d.kullaniciAdi.isEmpty());

    const auto cari = dk.satirlar("SELECT * FROM cariHareketleri");
    // An account movement is expected only when some of the sale goes on credit, which the rows
    // express by naming its text.
    QCOMPARE(cari.size(), d.aciklamaB.isEmpty() ? 0 : 1);
    if (!cari.isEmpty()) {
        const QVariantMap c = cari.first();
        QCOMPARE(c["Aciklama"].toString(), d.aciklamaB);
        QCOMPARE(c["Borc"].toLongLong(), d.borcB.units());
        QCOMPARE(c["Alacak"].toLongLong(), 0);
        // The movement records the balance before the sale. For the split row that is 120, and
        // with its debit of 20 it gives the 140 found on the customer.
        QCOMPARE(c["Bakiye"].toLongLong(), tl("120").units());
        QCOMPARE(c["islemTipi"].toString(), QString("Borç"));
        QCOMPARE(c["HareketTipi"].toString(), QString("POS Satış"));
        QCOMPARE(c["SatisNo"].toString(), no);
        QCOMPARE(c["MusteriNo"].toString(), QString("1"));
        QCOMPARE(c["MusteriAdi"].toString(), QString("AHMET YILMAZ"));
        QCOMPARE(c["DetayliTarih"].toString(), QString("2026-12-14 14:05:30"));
        QCOMPARE(c["KullaniciAdi"].toString(), d.kullaniciAdi);
        // The statement's rule: balance before + debit - credit = the balance now.
        QCOMPARE(c["Bakiye"].toLongLong() + c["Borc"].toLongLong(), d.bakiye1B.units());
    }

    // The receipt number lives in the store: storing writes no settings file.
    QCOMPARE(AyarDeposu().oku("SonSatisNo"), d.sonSatisNoOnce);
    // A finished sale leaves neither marker nor cart; either one left behind would matter at the
    // next start or the next payment.
    QCOMPARE(dk.sayi(SatisKaydedici::isaretTablosu(), &dk.veri->baglanti2), 0);
    QCOMPARE(dk.sayi("GeciciSatilanUrunler", &dk.veri->baglanti2), 0);
}

void TestSatisKaydedici::refusedSaleStoresNothing_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("musteriNo");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("satisNotu");
    QTest::newRow("blacklisted") << int(OdemeTuru::Veresiye) << "3"
                                 << "Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor." << QString();
    QTest::newRow("deleted") << int(OdemeTuru::Veresiye) << "99"
                             << "Seçilen cari/müşteri kayıtlarda bulunamadı. Lütfen müşteriyi yeniden seçiniz." << QString();
    QTest::newRow("number left from another customer")
        << int(OdemeTuru::Veresiye) << "1"
        << "Seçilen cari/müşteri kayıtlarda bulunamadı. Lütfen müşteriyi yeniden seçiniz." << QString();
    QTest::newRow("none chosen") << int(OdemeTuru::Veresiye) << "" << "Lütfen Önce Müşteriyi Seçiniz." << QString();
    QTest::newRow("split credit, none chosen")
        << int(OdemeTuru::CokluOdeme) << "" << "Lütfen Cari Müşteri Seçiniz." << QString();
    // The print question's note is typed into a field of one line.
    const QString gorunmez = "Satış Notu görünmeyen bir karakter (sekme, satır sonu ya da başka bir denetim karakteri) "
                             "içeriyor; kaydedilemez. Lütfen metni düzeltip tekrar deneyiniz.";
    // These notes come with a cash sale and no customer, so the refusal can only come from the
    // note itself. U+200B has no width and U+2028 separates lines, so neither can be seen in the
    // field.
    QTest::newRow("a note with a zero-width space") << int(OdemeTuru::Nakit) << "" << gorunmez << "NOT\u200BA";
    QTest::newRow("a note with a line separator") << int(OdemeTuru::Nakit) << "" << gorunmez << "NOT\u2028A";
    QTest::newRow("a note with a tab") << int(OdemeTuru::Nakit) << "" << gorunmez << "NOT\tA";
}

void TestSatisKaydedici::refusedSaleStoresNothing()
{
    QFETCH(int, tur);
    QFETCH(QString, musteriNo);
    QFETCH(QString, mesaj);
    QFETCH(QString, satisNotu);
    KayitDukkani dk;
    dk.sepeteKoy({elma("1")});
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    SatisGirdisi g;
    g.satirlar = k.sepetiOku();
    g.odeme.satisNo = 7000001;
    g.odeme.tur = OdemeTuru(tur);
    g.toplam = tl("7,5");
    // The whole amount is on credit, which makes the split row require a customer. For the other
    // payment types the tests give the parts no other use.
    g.odeme.parcalar.borc = tl("7,5");
    g.odeme.satisNotu = satisNotu;
    // Customer 1 is really called AHMET YILMAZ, so number 1 with this name is a mismatch and must
    // be refused as not found: the number alone is not enough.
    g.odeme.musteriAdi = musteriNo == "3" ? "KARA LISTE" : "MEHMET ÖZ";
    if (!musteriNo.isEmpty())
        g.odeme.musteriNo = musteriNo.toLongLong();
    try {
        k.kaydet(g);
        // Reached only when kaydet() returns normally; QFAIL records the failure and leaves the
        // function.
        QFAIL("stored");
    } catch (const VeldHata &e) {
        QCOMPARE(e.metin(), mesaj);
    }
    QCOMPARE(dk.sayi("Satislar"), 0);
    // The cart must survive a refusal, so that the cashier can correct the sale and pay again.
    QCOMPARE(dk.sayi("GeciciSatilanUrunler", &dk.veri->baglanti2), 1);
    QCOMPARE(dk.birim("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 1"), tl("10").units());
}

void TestSatisKaydedici::failureAfterSomeLinesStoresNothing_data()
{
    QTest::addColumn<bool>("ayriDepo");
    QTest::addColumn<QString>("tablo");
    QTest::addColumn<QString>("kosul");
    // A real refusal of the store, at the chosen row.
    for (bool ayri : {false, true}) {
        // k counts the cart lines that come before the refused row. An apple is refused at k = 0
        // and a pear at k = 1; at k = 3 all lines are accepted and the account movement, with no
        // condition, is refused. On the server both depots are the same shared store.
        const char *depo = ayri ? "shared store" : "one file";
        QTest::addRow("k = 0 of 3, %s", depo) << ayri << "SatilanUrunler" << "NEW.UrunAdi = 'ELMA'";
        QTest::addRow("k = 1 of 3, %s", depo) << ayri << "SatilanUrunler" << "NEW.UrunAdi = 'ARMUT'";
        QTest::addRow("k = 3 of 3, at the account movement, %s", depo) << ayri << "cariHareketleri" << "";
    }
}

void TestSatisKaydedici::failureAfterSomeLinesStoresNothing()
{
    QFETCH(bool, ayriDepo);
    QFETCH(QString, tablo);
    QFETCH(QString, kosul);
    KayitDukkani dk(ayriDepo);
    QVERIFY(AyarDeposu().yaz("SonSatisNo", "7000005"));
    dk.bozukTetik(tablo, kosul);
    // The cart's order gives k its meaning: apple, pear, free line. The total is 15 + 10 + 5 = 30.
    dk.sepeteKoy({elma("2"), armut("1"), serbest("5")});
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    SatisGirdisi g;
    g.satirlar = k.sepetiOku();
    g.odeme.satisNo = 7000006;
    g.odeme.tur = OdemeTuru::Veresiye;
    g.toplam = tl("30");
    g.odeme.musteriAdi = "AHMET YILMAZ";
    g.odeme.musteriNo = 1;
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, k.kaydet(g));

    // The receipt, the lines and the movements are written in separate statements, so rows in any
    // of these tables would mean that only a part was rolled back.
    for (const char *tablo : {"Satislar", "SatilanUrunler", "UrunHareketleri", "satisHareketleri", "cariHareketleri"})
        QVERIFY2(dk.sayi(tablo) == 0, tablo);
    QCOMPARE(dk.birim("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 1"), tl("10").units());
    QCOMPARE(dk.birim("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 2"), tl("1").units());
    QCOMPARE(dk.birim("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1"), tl("120").units());
    QCOMPARE(k.sepetiOku().size(), 3);
    // The refused sale was 7000006; the setting must not have moved on to it.
    QCOMPARE(AyarDeposu().oku("SonSatisNo"), QString("7000005"));
    // A shared-store sale's marker goes to the disk while the sale is under
    // way; the one a refused sale leaves names no stored sale and is dropped.
    QVERIFY(k.yarimKalaniTamamla() != SatisKaydedici::YarimKalan::Kaydedilmis);
    // Whichever kind of store it is, no marker may remain: one left over could later be matched
    // against the retried sale.
    QCOMPARE(dk.sayi(SatisKaydedici::isaretTablosu(), &dk.veri->baglanti2), 0);
    QCOMPARE(k.sepetiOku().size(), 3);

    // Once the fault is gone the same cart is stored whole.
    dk.tetigiKaldir();
    // The same input with the same number goes through, which shows that the refused attempt left
    // nothing that blocks it. The debt becomes 120 + 30 = 150.
    k.kaydet(g);
    QCOMPARE(dk.sayi("SatilanUrunler"), 3);
    QCOMPARE(dk.birim("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1"), tl("150").units());
}

namespace {
// Stands for the death of the process. It derives from nothing, so a handler for VeldHata cannot
// catch it by mistake.
struct Cokus
{
};
class CokenKaydedici : public SatisKaydedici
{
public:
    using SatisKaydedici::SatisKaydedici;

protected:
    // Throwing from this hook skips everything kaydet() does after it. The test then finds the
    // sale stored, so the hook lies behind the sale's commit.
    void isKaydiSonrasi() override { throw Cokus(); }
};
} // namespace

void TestSatisKaydedici::crashAfterTheCommitDoesNotStoreTheCartTwice_data()
{
    QTest::addColumn<bool>("ayriDepo");
    // The number of cart lines still in the till's file right after the crash, before any restart.
    QTest::addColumn<int>("sepetCokuste");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("degisim"); // an exchange's value waiting in the cart
    // In one file the cart goes with the sale's own commit; with a shared
    // store the marker settles it at the next storing.
    QTest::newRow("one file") << false << 0 << "Satılacak Ürünler Listesi Boş." << "0";
    QTest::newRow("shared store") << true << 2 << "Bu sepetin satışı daha önce kaydedilmiş; sepet boşaltıldı." << "0";
    // The sale is stored at its goods' value, the value back in cash: the
    // marker names that total, or the stored sale is not recognised.
    QTest::newRow("shared store, an exchange's value waiting")
        << true << 2 << "Bu sepetin satışı daha önce kaydedilmiş; sepet boşaltıldı." << "4,5";
}

void TestSatisKaydedici::crashAfterTheCommitDoesNotStoreTheCartTwice()
{
    QFETCH(bool, ayriDepo);
    QFETCH(int, sepetCokuste);
    QFETCH(QString, mesaj);
    QFETCH(QString, degisim);
    if (g_sunucu && !ayriDepo) {
        // The server's store is never the terminal's file: the one-file row
        // behaves there as a shared store.
        sepetCokuste = 2;
        mesaj = QStringLiteral("Bu sepetin satışı daha önce kaydedilmiş; sepet boşaltıldı.");
    }
    KayitDukkani dk(ayriDepo);
    dk.sepeteKoy({elma("1"), serbest("2")});
    // The row's "0" means that no exchange is waiting, and then nothing is added.
    const Money deger = tl(degisim.toUtf8());
    if (!deger.isZero())
        DegisimAlacagi(dk.veri->baglanti2).ekle(7000000, {deger, deger, Money(), Money()}, QDateTime::currentDateTime());
    SatisGirdisi g;
    {
        // The inner block ends the life of the crashed object before yenidenBasla() destroys the
        // connections it was built on. `g` is declared outside because the second attempt uses it
        // again.
        CokenKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
        g.satirlar = k.sepetiOku();
        g.odeme.satisNo = 7000001;
        // Goods are 7,5 + 2 = 9,5. With 4,5 waiting from an exchange the customer pays 5, yet the
        // sale is stored at 9,5, which the last two checks confirm.
        g.toplam = tl("9,5") - deger;
        QVERIFY_THROWS_EXCEPTION(Cokus, k.kaydet(g));
    }
    QCOMPARE(dk.sayi("Satislar"), 1);
    // 0 lines when the cart went with the sale's commit, 2 when it is in another file and was
    // still to be emptied.
    QCOMPARE(dk.sayi("GeciciSatilanUrunler", &dk.veri->baglanti2), sepetCokuste);

    dk.yenidenBasla();
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);

    // Paying the resumed cart again does not store it a second time.
    g.satirlar = k.sepetiOku();
    // A new number on purpose of the case: the store would accept 7000002, so the refusal has to
    // come from the empty cart or the marker and not from a receipt number already used.
    g.odeme.satisNo = 7000002;
    try {
        k.kaydet(g);
        QFAIL("stored twice");
    } catch (const VeldHata &e) {
        QCOMPARE(e.metin(), mesaj);
    }
    QCOMPARE(dk.sayi("Satislar"), 1);
    QCOMPARE(dk.sayi("SatilanUrunler"), 2);
    QCOMPARE(dk.birim("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 1"), tl("9").units());
    QCOMPARE(dk.sayi("GeciciSatilanUrunler", &dk.veri->baglanti2), 0);
    // The refused attempt has already settled the marker, so there is nothing left to complete.
    QCOMPARE(k.yarimKalaniTamamla(), SatisKaydedici::YarimKalan::Yok);
    // The exchange's value must be used up together with the sale, or it would lower the next one
    // too.
    QCOMPARE(DegisimAlacagi(dk.veri->baglanti2).toplam(), Money());
    QCOMPARE(dk.birim("SELECT ToplamTutar FROM Satislar"), tl("9,5").units());
    QCOMPARE(dk.birim("SELECT nakit FROM satisHareketleri"), tl("9,5").units());
}

void TestSatisKaydedici::crashBeforeTheCommitKeepsTheCart()
{
    // A separate store is needed here: only then are sale and cart in two files, with a marker to
    // tie them together.
    KayitDukkani dk(true);
    dk.sepeteKoy({elma("1")});
    // A marker without its sale: the process died before the commit, and
    // another till has since stored its own sale under the same number.
    Sorgu(dk.veri->baglanti, "INSERT INTO Satislar (SatisNom, SatisNo, SatisTarihi, SatisSaati, ToplamTutar) "
                             "VALUES (1, 7000001, '2026-12-14 00:00:00', '30.12.1899 14:05', ?)")
        .bind(tl("99")).exec();
    // The marker's first field is the receipt number; the date and time follow, and the last field
    // is the total in units, 75000 for 7,5. The other till's sale has the same number, date and
    // time but a total of 99, or 990000 units, so it must not be taken for this one.
    Sorgu::insert(dk.veri->baglanti2, SatisKaydedici::isaretTablosu(),
                  {{"Isaret", "7000001;1;2026-12-14;30.12.1899 14:05;75000"}})
        .exec();

    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    QCOMPARE(k.yarimKalaniTamamla(), SatisKaydedici::YarimKalan::Kaydedilmemis);
    // The sale was never stored, so its goods stay in the cart to be paid.
    QCOMPARE(k.sepetiOku().size(), 1);
    QCOMPARE(dk.sayi(SatisKaydedici::isaretTablosu(), &dk.veri->baglanti2), 0);
}

// A till killed with its sale's commit sent and not yet done: the server
// stores the sale after the till is gone. The next start must take the sale
// for stored and empty the cart, or the same cart is paid and stored again.
void TestSatisKaydedici::killWithTheCommitOnItsWaySellsTheCartOnce()
{
    if (!g_sunucu)
        QSKIP("a commit to a file is whole or not there when its till dies");
    KayitDukkani dk;
    dk.sepeteKoy({elma("1"), serbest("2")});
    // The hold must be in place before the second till starts, and it is set up over this shop's
    // connection, which is closed right after.
    YoldakiCommit yolda(dk.veri->baglanti, dk.sunucu->uri(), QStringLiteral("Satislar"));
    QVERIFY2(yolda.tutuyor(), qPrintable(yolda.hata()));
    // Closes this process's hold on the till's file, leaving the child as the only till working on
    // the cart.
    dk.veri.reset();

    QProcess til;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // This variable is what makes satisKaydediciMain() sell the cart in place of running the
    // tests. It is put into the child's environment only.
    e.insert("VELD_SATIS_TIL", dk.sunucu->uri());
    til.setProcessEnvironment(e);
    // The child is given the shop's own folder, so that the VeriModulu it builds finds the cart
    // prepared above.
    til.setWorkingDirectory(dk.env.path());
    til.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments());
    // The kill has to wait until the child's commit is under way: earlier, there would be no sale
    // for the server to finish.
    QVERIFY2(yolda.commitBekliyor(til), qPrintable(yolda.hata() + til.readAllStandardError()));
    // kill() ends the process at once, without running its destructors or handlers, so the child
    // cannot clear its cart or marker on the way out.
    til.kill();
    QVERIFY(til.waitForFinished(60000));

    dk.yenidenBasla();
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    // The answer is kept and compared only after birakVeBitir(): a failed QCOMPARE leaves the
    // function, and the held commit would not be ended there.
    const SatisKaydedici::YarimKalan yarimKalan = k.yarimKalaniTamamla();
    QVERIFY2(yolda.birakVeBitir(), qPrintable(yolda.hata()));
    QCOMPARE(dk.sayi("Satislar"), 1);
    QCOMPARE(yarimKalan, SatisKaydedici::YarimKalan::Kaydedilmis);
    QCOMPARE(dk.sayi("GeciciSatilanUrunler", &dk.veri->baglanti2), 0);
    QCOMPARE(dk.sayi(SatisKaydedici::isaretTablosu(), &dk.veri->baglanti2), 0);
}

void TestSatisKaydedici::aSettledMarkerLeavesTheLockWaitAsItWas_data()
{
    QTest::addColumn<bool>("kayitli");
    QTest::newRow("its sale stored") << true;
    QTest::newRow("its sale not stored") << false;
}

// Settling a restarted till's marker bounds how long it waits for the dead
// till's sale; every later statement of the session (a sale's stock update
// behind another till's) must wait as the session always did.
void TestSatisKaydedici::aSettledMarkerLeavesTheLockWaitAsItWas()
{
    if (!g_sunucu)
        QSKIP("a file's store has no lock wait to bound");
    QFETCH(bool, kayitli);
    KayitDukkani dk;
    dk.sepeteKoy({elma("1")});
    // With this row the marker finds its sale, the same number, time and total 7,5 = 75000 units.
    // Without it there is none to find. The two outcomes end differently, and the wait must be
    // restored after both.
    if (kayitli)
        Sorgu(dk.veri->baglanti, "INSERT INTO Satislar (SatisNom, SatisNo, SatisTarihi, SatisSaati, ToplamTutar) "
                                 "VALUES (1, 7000001, '2026-12-14 00:00:00', '30.12.1899 14:05', ?)")
            .bind(tl("7,5")).exec();
    Sorgu::insert(dk.veri->baglanti2, SatisKaydedici::isaretTablosu(),
                  {{"Isaret", "7000001;1;2026-12-14;30.12.1899 14:05;75000"}})
        .exec();
    // The session's own bound, as a shop may give its tills' role on the server.
    Sorgu(dk.veri->baglanti, "SELECT set_config('lock_timeout', '7s', false)").scalar();

    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    QCOMPARE(k.yarimKalaniTamamla(),
             kayitli ? SatisKaydedici::YarimKalan::Kaydedilmis : SatisKaydedici::YarimKalan::Kaydedilmemis);
    // Asked on the same connection that did the settling, since the setting belongs to the
    // session; a shorter bound left behind would show here.
    QCOMPARE(Sorgu(dk.veri->baglanti, "SELECT current_setting('lock_timeout')").scalar().toString(), QString("7s"));
}

// The cart of a shared-store sale is emptied without waiting for the disk
// (the marker, written before, covers a lost write); every other commit of
// the till's file still waits for it.
void TestSatisKaydedici::sharedStoreSaleLeavesTheTillsFileWaitingForTheDisk()
{
    // On the SQLite run this uses the folder's own store; on the server run the flag makes no
    // difference, as the store is shared anyway.
    KayitDukkani dk(true);
    dk.sepeteKoy({elma("1")});
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    SatisGirdisi g;
    g.satirlar = k.sepetiOku();
    g.odeme.satisNo = 7000001;
    g.toplam = tl("7,5");
    k.kaydet(g);
    QCOMPARE(dk.sayi("Satislar"), 1);
    QCOMPARE(dk.sayi("GeciciSatilanUrunler", &dk.veri->baglanti2), 0);
    QCOMPARE(dk.sayi(SatisKaydedici::isaretTablosu(), &dk.veri->baglanti2), 0);
    QCOMPARE(Sorgu(dk.veri->baglanti2, "PRAGMA synchronous").scalar().toInt(), 2); // FULL
}

// A till updated right after a crash finds the marker where the earlier
// version kept it, in the settings file, and settles it all the same.
void TestSatisKaydedici::markerOfAnEarlierVersionIsSettled()
{
    KayitDukkani dk(true);
    dk.sepeteKoy({elma("1")});
    // The stored sale agrees with the marker below in number, date, time and total, 7,5 being
    // 75000 units, so the marker must be recognised as settled.
    Sorgu(dk.veri->baglanti, "INSERT INTO Satislar (SatisNom, SatisNo, SatisTarihi, SatisSaati, ToplamTutar) "
                             "VALUES (1, 7000001, '2026-12-14 00:00:00', '30.12.1899 14:05', ?)")
        .bind(tl("7,5")).exec();
    QVERIFY(AyarDeposu().yaz("KaydedilenSatis", "7000001;1;2026-12-14;30.12.1899 14:05;75000"));

    // Moves the marker from the settings into the till's table and empties the setting, so it is
    // not carried over a second time. It has to run before yarimKalaniTamamla(), whose answer is
    // checked on the moved marker.
    SatisKaydedici::eskiIsaretiTasi(dk.veri->baglanti2);
    QVERIFY(AyarDeposu().oku("KaydedilenSatis").isEmpty());
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    QCOMPARE(k.yarimKalaniTamamla(), SatisKaydedici::YarimKalan::Kaydedilmis);
    QCOMPARE(k.sepetiOku().size(), 0);
    QCOMPARE(dk.sayi(SatisKaydedici::isaretTablosu(), &dk.veri->baglanti2), 0);
}

void TestSatisKaydedici::usedReceiptNumberIsRefused()
{
    KayitDukkani dk;
    Sorgu(dk.veri->baglanti, "INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (7000001, 0)").exec();
    dk.sepeteKoy({elma("1")});
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    SatisGirdisi g;
    g.satirlar = k.sepetiOku();
    // Reserved for a receipt printed before storing: the sale must keep it.
    g.odeme.satisNo = 7000001;
    // This flag is what makes a used number an error. Without it,
    // sharedSaleTakesItsNumberInItsTransaction shows the sale moving on to the next free number.
    g.odeme.numaraAyrildi = true;
    g.toplam = tl("7,5");
    QVERIFY_THROWS_EXCEPTION(VeldHata, k.kaydet(g));
    // Only the receipt that held the number before is there, with no lines added to it.
    QCOMPARE(dk.sayi("Satislar"), 1);
    QCOMPARE(dk.sayi("SatilanUrunler"), 0);
    QCOMPARE(k.sepetiOku().size(), 1);
}

// In the till's own file the number is not reserved apart: the sale moves the
// counter in its own commit, and a sale that is not stored leaves it.
void TestSatisKaydedici::oneFileSaleTakesItsNumberInItsCommit()
{
    // The server run is skipped because sale and cart can never share one commit there.
    if (g_sunucu)
        QSKIP("the server's store is never the terminal's file");
    KayitDukkani dk;
    // Confirms that both connections are on one file; the rest of the test is about that case
    // alone.
    QVERIFY(SatisKaydedici::tekDosyada(dk.veri->baglanti, dk.veri->baglanti2));
    SatisNoAtayici atayici(dk.veri->baglanti);
    dk.sepeteKoy({elma("1")});
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    SatisGirdisi g;
    g.satirlar = k.sepetiOku();
    g.toplam = tl("7,5");
    g.zaman = Zaman;
    // siradaki() tells the next number without using it up: asked again after the failed sale, it
    // gives the same 7000001.
    g.odeme.satisNo = atayici.siradaki().numara;
    QCOMPARE(g.odeme.satisNo, std::optional<qint64>(7000001));

    // The payment row is refused, a late point in the sale, so the move of the counter has to be
    // rolled back with the rest.
    dk.bozukTetik("satisHareketleri", QString());
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, k.kaydet(g));
    QCOMPARE(atayici.siradaki().numara, std::optional<qint64>(7000001));
    QCOMPARE(k.sepetiOku().size(), 1);

    dk.tetigiKaldir();
    k.kaydet(g);
    // One stored sale moves the counter by exactly one, although two attempts were made.
    QCOMPARE(atayici.bekleyen().numara, std::optional<qint64>(7000002));
    QCOMPARE(k.sepetiOku().size(), 0);
    // A reservation after it goes on from there.
    QCOMPARE(atayici.ayir().numara, std::optional<qint64>(7000002));
}

// On a store shared with other tills, a sale whose receipt did not print
// before storing takes its number in its own transaction: one commit, past
// a number another till stored meanwhile, and given back when the sale fails.
void TestSatisKaydedici::sharedSaleTakesItsNumberInItsTransaction()
{
    KayitDukkani dk(true);
    QVERIFY(!SatisKaydedici::tekDosyada(dk.veri->baglanti, dk.veri->baglanti2));
    SatisNoAtayici atayici(dk.veri->baglanti);
    // Two apples at 7,5 make the total of 15 below.
    dk.sepeteKoy({elma("2")});
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    SatisGirdisi g;
    g.satirlar = k.sepetiOku();
    g.toplam = tl("15");
    g.zaman = Zaman;
    // The pending number the lines carry, which another till then stores.
    g.odeme.satisNo = atayici.bekleyen().numara;
    QCOMPARE(g.odeme.satisNo, std::optional<qint64>(7000001));
    // Takes 7000001 away after the sale was given it. As the number is not marked as reserved,
    // kaydet() may choose another.
    Sorgu(dk.veri->baglanti, "INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (7000001, 0)").exec();

    dk.bozukTetik("satisHareketleri", QString());
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, k.kaydet(g));
    // The next number is past the other till's receipt but not past the failed attempt; 7000003
    // here would mean that the failed sale had used up a number.
    QCOMPARE(atayici.bekleyen().numara, std::optional<qint64>(7000002));
    // The one receipt is the other till's.
    QCOMPARE(dk.sayi("Satislar"), 1);
    QCOMPARE(k.sepetiOku().size(), 1);

    dk.tetigiKaldir();
    // The caller must go by the returned number: g.odeme.satisNo still says 7000001, while the
    // sale is stored as 7000002.
    QCOMPARE(k.kaydet(g), qint64(7000002));
    // The lines and the payment row must carry the new number as well; with the old one they would
    // belong to the other till's receipt.
    QCOMPARE(Sorgu(dk.veri->baglanti, "SELECT SatisNo FROM SatilanUrunler").scalar().toLongLong(), 7000002);
    QCOMPARE(Sorgu(dk.veri->baglanti, "SELECT satisNo FROM satisHareketleri").scalar().toString(), QString("7000002"));
    QCOMPARE(atayici.bekleyen().numara, std::optional<qint64>(7000003));
    QCOMPARE(k.sepetiOku().size(), 0);
}

// On a server every statement is a round trip, whatever the sale's length:
// begin, number, receipt, the stock of all lines, the lines, the movements,
// the payment, commit; on a server also the sale's lock, which settling a
// dead till's sale waits on. Only the first sale of a length prepares its
// texts.
void TestSatisKaydedici::aLongSaleIsAHandfulOfStatements()
{
    KayitDukkani dk(true);
    // Raises the apples far above what two sales of ten take, keeping the stock clear of zero.
    Sorgu(dk.veri->baglanti, "UPDATE Urunler SET StoktakiBirimMiktari = ? WHERE UrunNo = 1").bind(tl("1000")).exec();
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    for (int satis = 0; satis < 2; ++satis) {
        QList<SepetSatiri> sepet;
        Money toplam;
        for (int i = 0; i < 20; ++i) {
            // Ten apples of 1 and ten pears of 0,01 alternate, so each product comes back many
            // times in one cart and its stock still has to be handled in one statement.
            sepet.append(i % 2 ? elma("1") : armut("0,01"));
            toplam += sepet.last().UrunSatisTutari;
        }
        dk.sepeteKoy(sepet);
        SatisGirdisi g;
        g.satirlar = k.sepetiOku();
        g.toplam = toplam;
        g.zaman = Zaman;
        // The counter runs for the whole connection, so only the difference around kaydet()
        // counts. Work on the cart and the marker goes over baglanti2 and is not included.
        const quint64 once = dk.veri->baglanti.statementsSent();
        k.kaydet(g);
        // The first round is not measured, because it also prepares its texts. One more statement
        // for each line would add 20 to the 8, or to the 9 with the server's lock.
        if (satis == 1)
            QCOMPARE(dk.veri->baglanti.statementsSent() - once, quint64(g_sunucu ? 9 : 8));
    }
    // Two sales of 20 lines each, so grouping the lines dropped or doubled none.
    QCOMPARE(dk.sayi("SatilanUrunler"), 40);
}

void TestSatisKaydedici::readsTheCartInOrder()
{
    KayitDukkani dk;
    dk.sepeteKoy({armut("1"), elma("0,5"), serbest("3")});
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    const auto s = k.sepetiOku();
    QCOMPARE(s.size(), 3);
    QCOMPARE(s[0].UrunAdi, QString("ARMUT"));
    // The NULL in the cart must come back as an empty optional and not as a price of zero.
    QVERIFY(!s[0].AlisFiyati);
    // Quantities count ten-thousandths, so 0,5 is 5000 units.
    QCOMPARE(s[1].BirimAdedi, Quantity::fromUnits(5000));
    QCOMPARE(s[1].AlisFiyati->units(), tl("4").units());
    QCOMPARE(s[2].UrunNo, 0);
    QCOMPARE(s[2].UrunSatisTutari.units(), tl("3").units());
}


// Lines are written several to a statement: every count of lines keeps each
// line once, in cart order, and every movement shows the stock left after
// its own line, also when a product comes back later in the cart.
void TestSatisKaydedici::longCartIsStoredLineByLineInOrder_data()
{
    // The counts lie around the 64 lines that fill one statement: 71 is 64 + 7, and 200 is 3 × 64
    // + 8, so both full and part-filled statements are written.
    QTest::addColumn<int>("satirSayisi");
    QTest::newRow("one line") << 1;
    QTest::newRow("three lines") << 3;
    QTest::newRow("a whole statement") << 64;
    QTest::newRow("more than one statement") << 71;
    QTest::newRow("three statements and some") << 200;
}

void TestSatisKaydedici::longCartIsStoredLineByLineInOrder()
{
    QFETCH(int, satirSayisi);
    KayitDukkani dk;
    // 200 lines of at most 3 apples take at most 600 of the 1000. Pears keep their stock of 1 and
    // go below zero in the longer carts.
    Sorgu(dk.veri->baglanti, "UPDATE Urunler SET StoktakiBirimMiktari = ? WHERE UrunNo = 1").bind(tl("1000")).exec();
    QList<SepetSatiri> sepet;
    Money toplam;
    for (int i = 0; i < satirSayisi; ++i) {
        // Apples of 1, 2, 3 … pieces, a pear on every fifth line and a free
        // line on every seventh.
        SepetSatiri s = i % 7 == 6 ? serbest("5") : i % 5 == 4 ? armut("0,5") : elma(QByteArray::number(i % 3 + 1).constData());
        // The free line is tested first, so where both patterns meet, as at i = 34, the line is
        // free and no pear is sold.
        sepet.append(s);
        toplam += s.UrunSatisTutari;
    }
    dk.sepeteKoy(sepet);
    SatisKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
    SatisGirdisi g;
    g.satirlar = k.sepetiOku();
    g.odeme.satisNo = 7000001;
    g.odeme.tur = OdemeTuru::Nakit;
    g.toplam = toplam;
    g.zaman = Zaman;
    k.kaydet(g);

    const QList<QVariantMap> satirlar =
        dk.satirlar("SELECT UrunNo, UrunAdi, BirimAdedi, BirimAlisFiyati FROM SatilanUrunler ORDER BY UrunSatisNo");
    QCOMPARE(satirlar.size(), satirSayisi);
    // The expected stock is worked out here line by line from the same starting values and
    // compared with what the store wrote.
    Money elmaStok = tl("1000");
    Money armutStok = tl("1");
    QList<Money> bakiyeler;
    for (int i = 0; i < satirSayisi; ++i) {
        const SepetSatiri &s = sepet.at(i);
        QCOMPARE(satirlar[i].value("UrunNo").toLongLong(), s.UrunNo);
        QCOMPARE(satirlar[i].value("UrunAdi").toString(), s.UrunAdi);
        // Quantity and money share the scale of ten-thousandths, so the units carry over without
        // conversion.
        QCOMPARE(satirlar[i].value("BirimAdedi").toLongLong(), Money::fromUnits(s.BirimAdedi.units()).units());
        // A line without a purchase price keeps the column empty.
        QCOMPARE(satirlar[i].value("BirimAlisFiyati").isNull(), !s.AlisFiyati.has_value());
        if (s.UrunNo == 1) {
            // Three lines of 1, 2 and 3 apples must leave 999, 997 and 994 in turn. Showing the
            // final 994 in every movement would fail here, although the product's own stock would
            // be right.
            elmaStok = elmaStok - Money::fromUnits(s.BirimAdedi.units());
            bakiyeler.append(elmaStok);
        } else if (s.UrunNo == 2) {
            armutStok = armutStok - Money::fromUnits(s.BirimAdedi.units());
            bakiyeler.append(armutStok);
        }
    }
    const QList<QVariantMap> hareketler = dk.satirlar("SELECT UrunNo, Bakiye FROM UrunHareketleri ORDER BY No");
    // Free lines add no balance, so the movements can be fewer than the cart's lines: seven lines
    // with a free one at the end give six.
    QCOMPARE(hareketler.size(), bakiyeler.size());
    for (int i = 0; i < hareketler.size(); ++i)
        QCOMPARE(hareketler[i].value("Bakiye").toLongLong(), bakiyeler.at(i).units());
    // The product rows must end at the last balance reached, also when the lines were spread over
    // several statements.
    QCOMPARE(dk.birim("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 1"), elmaStok.units());
    QCOMPARE(dk.birim("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 2"), armutStok.units());
    QCOMPARE(k.sepetiOku().size(), 0);
}

namespace {

// A till of its own (this test program started again, see main()): stores
// its cart on the server at `uzak` as a sale without a receipt printed
// first. The test kills it while its commit is on the way.
int tilGibiSat(const QString &uzak)
{
    // Nothing may escape from here into main(): each failure becomes a line on stderr, which the
    // waiting test adds to its message, and the exit code 2.
    try {
        // Opens the store of the folder the process was started in, where the test has left the
        // cart.
        VeriModulu veri;
        if (!veri.uzakVeritabaniBagla(uzak).basarili) {
            fputs("the server's store does not open\n", stderr);
            return 2;
        }
        SatisKaydedici k(veri.baglanti, veri.baglanti2);
        // No receipt number is set, so kaydet() has to find one itself. The total of 9,5 is the
        // test's cart, an apple at 7,5 and a free line of 2.
        SatisGirdisi g;
        g.satirlar = k.sepetiOku();
        g.toplam = tl("9,5");
        g.zaman = Zaman;
        k.kaydet(g);
        return 0;
    } catch (...) {
        fputs("the till failed\n", stderr);
        return 2;
    }
}

} // namespace

static int satisKaydediciMain(int argc, char *argv[])
{
    // The application object comes first, because the child's path needs Qt's database drivers
    // just as the tests do.
    QCoreApplication app(argc, argv);
    // Read before any test object exists: with the variable set, the process sells one cart and
    // ends with that result, and no test is run.
    const QString uzak = qEnvironmentVariable("VELD_SATIS_TIL");
    if (!uzak.isEmpty())
        return tilGibiSat(uzak);
    TestSatisKaydedici tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
VELD_TEST_OWN_MAIN(satisKaydediciMain)
#include "tst_satiskaydedici.moc"
