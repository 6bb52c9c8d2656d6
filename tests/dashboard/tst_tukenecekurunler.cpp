/*
 * Checks which products count as low in stock, how they are copied into Tablo4 and which colours
 * the dashboard's tiles get, without opening a window. Products lie in Urunler behind baglanti;
 * the copied list and the tile colours are reached through baglanti2. A test inserts products with
 * urunEkle() and then asks TukenecekUrunler: say() counts, varMi() tells whether there is one, and
 * yenidenDoldur() brings Tablo4 up to date and returns the count. Limit::SifirdanBuyuk is the
 * narrower rule and the default of yenidenDoldur(), while Limit::Var also takes a limit of 0.
 */
#include "dashboard/PanoRenkleri.h"
#include "dashboard/TukenecekUrunler.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Schema.h"
#include "sales/SatisKaydedici.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Money.h"
#include "support/BozukSayfa.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

// The dashboard's low-stock list and its tile colours, read from the store.
class TestTukenecekUrunler : public QObject
{
    Q_OBJECT

private:
    // A null pointer gives an invalid QVariant, which is bound as SQL NULL, so "no value" stays
    // distinct from "0". Other texts use a decimal comma and must parse, because value() is taken
    // without a fallback.
    static QVariant para(const char *metin)
    {
        if (!metin)
            return QVariant();
        return QVariant::fromValue(Money::parse(QString::fromLatin1(metin)).value());
    }

    static void urunEkle(VeriModulu &veri, const QString &barkod, const QVariant &stok, const QVariant &limit)
    {
        // LIMIT is an SQL keyword, so the column name is quoted by the connection, which lets the
        // same insert run on SQLite and on the server. The binds must follow the column order; the
        // empty QVariant is BirimSatisFiyati2, left NULL so that a copy can be checked for keeping
        // it NULL.
        Sorgu(veri.baglanti, QStringLiteral("INSERT INTO Urunler (SeriNumarasi, UrunAdi, GrupAdi, StoktakiBirimMiktari, "
                                            "BirimAlisFiyati, BirimSatisFiyati, BirimSatisFiyati2, %1) "
                                            "VALUES (?, ?, 'GENEL', ?, ?, ?, ?, ?)")
                                 .arg(veri.baglanti.quote(QStringLiteral("LIMIT"))))
            .bind(barkod)
            .bind(QStringLiteral("ÜRÜN ") + barkod)
            .bind(stok)
            .bind(para("3,25"))
            .bind(para("4,5"))
            .bind(QVariant())
            .bind(limit)
            .exec();
    }

    // Reads Tablo4 itself instead of asking TukenecekUrunler, so a wrong row is seen even when the
    // count is right. The sort makes the result comparable with a fixed list.
    static QStringList listelenenler(VeriModulu &veri)
    {
        QStringList barkodlar;
        Sorgu q(veri.baglanti2, QStringLiteral("SELECT SeriNumarasi FROM Tablo4 ORDER BY SeriNumarasi"));
        q.exec();
        while (q.next())
            barkodlar << q.text(0);
        return barkodlar;
    }

private slots:
    void stokLimitteVeAltindaysaListelenir_data()
    {
        // listelenir: the dashboard's rule (a limit above 0); satista: the
        // sales window's (any limit, 0 included).
        QTest::addColumn<QVariant>("stok");
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<bool>("listelenir");
        QTest::addColumn<bool>("satista");
        QTest::newRow("stock at the limit") << para("5") << para("5") << true << true;
        QTest::newRow("stock just over") << para("5,01") << para("5") << false << false;
        QTest::newRow("stock under") << para("1,5") << para("5") << true << true;
        QTest::newRow("negative stock") << para("-2") << para("5") << true << true;
        // A missing stock value behaves like 0: it is low against limit 5 and, in the later row,
        // against limit 0 under the wider rule. A missing limit is different and keeps the product
        // out under both rules.
        QTest::newRow("no stock value") << QVariant() << para("5") << true << true;
        QTest::newRow("limit 0, stock 0") << para("0") << para("0") << false << true;
        QTest::newRow("limit 0, stock below") << para("-1") << para("0") << false << true;
        QTest::newRow("limit 0, stock above") << para("0,01") << para("0") << false << false;
        QTest::newRow("limit 0, no stock value") << QVariant() << para("0") << false << true;
        QTest::newRow("no limit") << para("0") << QVariant() << false << false;
    }

    void stokLimitteVeAltindaysaListelenir()
    {
        QFETCH(QVariant, stok);
        QFETCH(QVariant, limit);
        QFETCH(bool, listelenir);
        QFETCH(bool, satista);
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        urunEkle(veri, QStringLiteral("B1"), stok, limit);

        TukenecekUrunler liste(veri.baglanti, veri.baglanti2);
        // Called without an argument, the refill uses the rule for limits above 0. For stock 0 and
        // limit 0 it returns 0 here, and the call with Limit::Var further down returns 1.
        QCOMPARE(liste.yenidenDoldur(), listelenir ? 1 : 0);
        // Has to be read before the refill with Limit::Var, which may put a different set of rows
        // into Tablo4.
        QCOMPARE(liste.satirSayisi(), listelenir ? 1 : 0);
        QCOMPARE(TukenecekUrunler::say(veri.baglanti, TukenecekUrunler::Limit::SifirdanBuyuk), listelenir ? 1 : 0);
        QCOMPARE(TukenecekUrunler::say(veri.baglanti, TukenecekUrunler::Limit::Var), satista ? 1 : 0);
        QCOMPARE(liste.yenidenDoldur(TukenecekUrunler::Limit::Var), satista ? 1 : 0);
        QCOMPARE(TukenecekUrunler::varMi(veri.baglanti, TukenecekUrunler::Limit::SifirdanBuyuk), listelenir);
        QCOMPARE(TukenecekUrunler::varMi(veri.baglanti, TukenecekUrunler::Limit::Var), satista);
    }

    // Whether any product is low, on the till's own file and on a shared
    // server, beside the exact count of the same products.
    void dusukUrunVarMi_data()
    {
        QTest::addColumn<bool>("sunucu");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }

    void dusukUrunVarMi()
    {
        QFETCH(bool, sunucu);
        // A missing server fails this row with the reason instead of skipping it, so the
        // PostgreSQL case cannot drop out unnoticed.
        if (sunucu && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        TestDeposu deposu(sunucu ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
        VeriModulu &veri = *deposu.veri;
        using L = TukenecekUrunler::Limit;
        auto durum = [&] {
            // The order is varMi for Var and SifirdanBuyuk, then say for the same two. An
            // existence check that disagrees with its count therefore shows up in one comparison.
            return QList<qint64>{TukenecekUrunler::varMi(veri.baglanti, L::Var),
                                 TukenecekUrunler::varMi(veri.baglanti, L::SifirdanBuyuk),
                                 TukenecekUrunler::say(veri.baglanti, L::Var),
                                 TukenecekUrunler::say(veri.baglanti, L::SifirdanBuyuk)};
        };
        // None is low yet: 6 is over 5, 1 is over 0, and C has no limit, so even its stock of 0
        // does not count.
        urunEkle(veri, QStringLiteral("A"), para("6"), para("5"));
        urunEkle(veri, QStringLiteral("B"), para("1"), para("0"));
        urunEkle(veri, QStringLiteral("C"), para("0"), QVariant());
        QCOMPARE(durum(), (QList<qint64>{0, 0, 0, 0}));

        // B, with the default limit of 0, sold without stock.
        Sorgu(veri.baglanti, QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = NULL WHERE SeriNumarasi = 'B'"))
            .exec();
        // B now has no stock value and a limit of 0, so it counts under Var but not under
        // SifirdanBuyuk.
        QCOMPARE(durum(), (QList<qint64>{1, 0, 1, 0}));
        Sorgu(veri.baglanti, QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = ? WHERE SeriNumarasi = 'A'"))
            .bind(para("5"))
            .exec();
        // A stands exactly at its limit of 5 and joins under both rules, which makes two products
        // for Var and one for SifirdanBuyuk.
        QCOMPARE(durum(), (QList<qint64>{1, 1, 2, 1}));
    }

    // A shop's whole catalogue is counted by one query, whatever its size.
    void buyukKatalogTekSorgudaSayilir()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        {
            // One transaction around the 200000 inserts avoids a commit for each row. The block
            // ends the statement and the transaction before the count runs.
            Islem islem(veri.baglanti);
            Sorgu ekle(veri.baglanti, QStringLiteral("INSERT INTO Urunler (SeriNumarasi, StoktakiBirimMiktari, \"LIMIT\") "
                                                     "VALUES (?, ?, ?)"));
            for (int i = 0; i < 200000; ++i) {
                // Every 7th at its limit, every 7th + 1 just over it, every 7th + 2 without a limit.
                const int kalan = i % 7;
                ekle.bind(QString::number(i))
                    .bind(para(kalan == 1 ? "5,01" : "5"))
                    .bind(kalan == 2 ? QVariant() : para("5"))
                    .exec();
            }
            islem.commit();
        }
        // 200000 is 7 × 28571 + 3, so remainders 0, 1 and 2 occur 28572 times each. Remainder 1 is
        // over its limit and remainder 2 has none; taking both groups away leaves 142856 low
        // products.
        QCOMPARE(TukenecekUrunler::say(veri.baglanti, TukenecekUrunler::Limit::Var), qint64(200000 - 2 * 28572));
    }

    void dolumOncekiSatirlariSilerVeDegerleriAynenKopyalar()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        // A is under its limit and C exactly at it, with the amount 0,0001 that would vanish if
        // the copy rounded to two decimals. B is well over its limit and must stay out.
        urunEkle(veri, QStringLiteral("A"), para("2"), para("3"));
        urunEkle(veri, QStringLiteral("B"), para("9"), para("3"));
        urunEkle(veri, QStringLiteral("C"), para("0,0001"), para("0,0001"));
        // This row has no product behind it, so it can disappear only if the refill removes what
        // was listed before.
        Sorgu(veri.baglanti2, QStringLiteral("INSERT INTO Tablo4 (SeriNumarasi) VALUES ('ESKİ')")).exec();
        // A filter a window left on the product view does not narrow the list.
        veri.tableUrunler.setFilter(QStringLiteral("[SeriNumarasi]='B'"));
        // The filter lets through just B, which is not low. A refill that read this view instead
        // of the table would list nothing.
        veri.tableUrunler.setFiltered(true);

        TukenecekUrunler liste(veri.baglanti, veri.baglanti2);
        QCOMPARE(liste.yenidenDoldur(), 2);
        QCOMPARE(listelenenler(veri), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));

        Sorgu q(veri.baglanti2, QStringLiteral("SELECT UrunAdi, GrupAdi, StoktakiBirimMiktari, BirimAlisFiyati, "
                                               "BirimSatisFiyati, BirimSatisFiyati2, \"LIMIT\" FROM Tablo4 "
                                               "WHERE SeriNumarasi = 'C'"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(0), QStringLiteral("ÜRÜN C"));
        QCOMPARE(q.text(1), QStringLiteral("GENEL"));
        QCOMPARE(q.money(2), Money::parse(QStringLiteral("0,0001")).value());
        QCOMPARE(q.money(3), Money::parse(QStringLiteral("3,25")).value());
        QCOMPARE(q.money(4), Money::parse(QStringLiteral("4,5")).value());
        // The second sale price was inserted as NULL and has to arrive as NULL, not as a price of
        // 0.
        QVERIFY(q.value(5).isNull());
        QCOMPARE(q.money(6), Money::parse(QStringLiteral("0,0001")).value());

        liste.bosalt();
        QCOMPARE(liste.satirSayisi(), 0);
    }

    // Opening the dashboard again over the same low products writes
    // nothing; a product that changed is copied again.
    void ayniListeYenidenYazilmaz()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        urunEkle(veri, QStringLiteral("A"), para("2"), para("3"));
        urunEkle(veri, QStringLiteral("C"), para("0"), para("0,0001"));
        TukenecekUrunler liste(veri.baglanti, veri.baglanti2);
        QCOMPARE(liste.yenidenDoldur(), 2);
        const auto degisiklik = [&] {
            // SQLite's total_changes() counts the rows inserted, updated or deleted through this
            // connection since it was opened. An equal number before and after therefore proves
            // that the refill wrote no row, which comparing the contents could not show.
            return Sorgu(veri.baglanti2, QStringLiteral("SELECT total_changes()")).scalar().toLongLong();
        };
        const qint64 once = degisiklik();
        QCOMPARE(liste.yenidenDoldur(), 2);
        QCOMPARE(degisiklik(), once);

        // Amounts are stored in ten-thousandths, so the raw 10000 is a stock of 1. That is still
        // under the limit of 3: the list keeps the same two products and only a copied value is
        // out of date.
        Sorgu(veri.baglanti, QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = 10000 WHERE SeriNumarasi = 'A'"))
            .exec();
        QCOMPARE(liste.yenidenDoldur(), 2);
        // At least two row changes are required: if the counter stood at 10, it must now be 12 or
        // more.
        QVERIFY(degisiklik() > once + 1);
        Sorgu q(veri.baglanti2, QStringLiteral("SELECT StoktakiBirimMiktari FROM Tablo4 WHERE SeriNumarasi = 'A'"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.money(0), Money::parse(QStringLiteral("1")).value());
    }

    // Once the store was found damaged (and the shop told), the dashboard's
    // banner still counts the low products, and nothing tries to write
    // the copy: the refusal would be a box nobody asked for.
    void bozukDepoyaDolumYazilmaz()
    {
        TestDeposu deposu;
        urunEkle(*deposu.veri, QStringLiteral("A"), para("2"), para("3"));
        // The 400 rows give satisHareketleri enough data of its own to damage, while Urunler,
        // which the refill has to count, stays readable.
        Sorgu(deposu.b(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                         "INSERT INTO satisHareketleri (satisNo, nakit) SELECT i, 50000 FROM n"))
            .exec();
        Sorgu(deposu.terminal(), QStringLiteral("INSERT INTO Tablo4 (SeriNumarasi) VALUES ('ESKİ')")).exec();
        // The path is taken while the VeriModulu is still there. It is then destroyed, so that the
        // file is damaged while closed and the new VeriModulu reads it afresh.
        const QString depo = deposu.b().filePath();
        deposu.veri.reset();
        BozukSayfa::boz(depo, QStringLiteral("satisHareketleri"));
        deposu.veri = std::make_unique<VeriModulu>();
        VeriModulu &veri = *deposu.veri;
        // The sum has to visit the table's rows and so meets the damaged page. This failed read is
        // what makes the damage known before the refill is tried.
        try {
            Sorgu(veri.baglanti, QStringLiteral("SELECT sum(nakit) FROM satisHareketleri")).scalar();
            QFAIL("the damaged page was read without an error");
        } catch (const BozukDepoHatasi &) {
        }

        // Product A is still counted, so the result is 1 although nothing is copied. A data error
        // here becomes a test failure that carries its text.
        try {
            QCOMPARE(TukenecekUrunler(veri.baglanti, veri.baglanti2).yenidenDoldur(), 1);
        } catch (const VeriHatasi &e) {
            QFAIL(qPrintable(e.metin()));
        }
        // The old row survives and A is missing, which shows that Tablo4 was neither cleared nor
        // filled.
        QCOMPARE(listelenenler(veri), QStringList{QStringLiteral("ESKİ")});
    }

    void kutuRenkleriSaklananMetindenOkunur()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        // Covers the four kinds of stored value: a colour name, a hexadecimal number, a text that
        // is no colour, and NULL.
        Sorgu(veri.baglanti2, QStringLiteral("UPDATE ANASAYFABUTONLAR SET BUTON8 = 'clRed', BUTON2 = '$0000FF00', "
                                             "BUTON5 = 'mor', BUTON7 = NULL WHERE no = 1"))
            .exec();
        const QHash<int, QColor> renkler = PanoRenkleri::oku(veri.baglanti2);
        QCOMPARE(renkler.size(), 9);
        QCOMPARE(renkler.value(8), QColor(Qt::red));
        QCOMPARE(renkler.value(2), QColor(0, 255, 0));
        // The number holds blue, green and red from left to right: C5 is 197, 6F is 111 and 21 is
        // 33, which gives QColor(33, 111, 197). Reading it as red first would swap 33 and 197.
        QCOMPARE(renkler.value(0), QColor(33, 111, 197)); // the delivered $00C56F21
        // A text that names no colour, or none at all, keeps the design colour.
        QCOMPARE(renkler.value(5), QColor(33, 111, 197));
        QCOMPARE(renkler.value(7), QColor(33, 111, 197));
        // The tile numbers have gaps: the map has nine entries, yet 3 is not among its keys.
        QVERIFY(!renkler.contains(3));

        Sorgu(veri.baglanti2, QStringLiteral("DELETE FROM ANASAYFABUTONLAR")).exec();
        // With the row itself gone, tile 15 still has a colour, so the design colours do not
        // depend on the stored row.
        QCOMPARE(PanoRenkleri::oku(veri.baglanti2).value(15), QColor(33, 111, 197));
    }

    // The sales window counts after every sale; the count reads the low-stock
    // index, which only the products whose stock or limit changed can enter
    // or leave, and stays exact.
    void satisSayiyiArtirirStokGirisiAzaltir()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        urunEkle(veri, QStringLiteral("A"), para("6"), para("5"));
        urunEkle(veri, QStringLiteral("B"), para("10"), para("2"));
        urunEkle(veri, QStringLiteral("C"), para("1"), QVariant());
        // The count beside the check, so that a disagreement fails as a
        // comparison and the other tests still run.
        auto durum = [&] {
            return QList<qint64>{TukenecekUrunler::say(veri.baglanti, TukenecekUrunler::Limit::Var),
                                 TukenecekUrunler::varMi(veri.baglanti, TukenecekUrunler::Limit::Var)};
        };
        // A has 6 against 5, B has 10 against 2 and C has no limit, so both the count and the
        // check start at 0.
        QCOMPARE(durum(), (QList<qint64>{0, 0}));

        // Both the count and the check read the index, never the table.
        for (const QString &sorgu : {QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE %1"),
                                     QStringLiteral("SELECT EXISTS (SELECT 1 FROM Urunler WHERE %1)")}) {
            // The condition comes from Schema and is not written out again here, so the plan is
            // checked for the schema's own wording of the low-stock rule.
            Sorgu plan(veri.baglanti, QStringLiteral("EXPLAIN QUERY PLAN ")
                                          + sorgu.arg(Schema::lowStockCondition(Dialect::Sqlite, false)));
            plan.exec();
            QString planMetni;
            // Column 3 of SQLite's EXPLAIN QUERY PLAN is the readable detail, which names the
            // index used. The text also serves as the failure message.
            while (plan.next())
                planMetni += plan.text(3) + QLatin1Char('\n');
            QVERIFY2(planMetni.contains(QLatin1String("ix_Urunler_azalan")), qPrintable(planMetni));
        }

        // The last pieces above the limit are sold: A falls to 4, under 5.
        const qint64 a = Sorgu(veri.baglanti, QStringLiteral("SELECT UrunNo FROM Urunler WHERE SeriNumarasi = 'A'"))
                             .scalar()
                             .toLongLong();
        SepetSatiri satir;
        satir.UrunNo = a;
        satir.UrunAdi = QStringLiteral("ÜRÜN A");
        // Two pieces at 4,5 make the line total of 9, which is also the total of the sale. Saving
        // it takes A's stock from 6 to 4.
        satir.BirimAdedi = Quantity::fromWhole(2);
        satir.BirimSatisFiyati = Money::parse(QStringLiteral("4,5"));
        satir.UrunSatisTutari = *Money::parse(QStringLiteral("9"));
        SatisGirdisi g;
        g.satirlar = {satir};
        g.odeme.satisNo = 7000001;
        g.odeme.tur = OdemeTuru::Nakit;
        g.toplam = satir.UrunSatisTutari;
        SatisKaydedici(veri.baglanti, veri.baglanti2).kaydet(g);
        QCOMPARE(durum(), (QList<qint64>{1, 1}));
        QCOMPARE(TukenecekUrunler::say(veri.baglanti, TukenecekUrunler::Limit::SifirdanBuyuk), 1);

        // A stock entry lifts it over its limit again.
        Sorgu(veri.baglanti, QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari + ? "
                                            "WHERE UrunNo = ?"))
            .bind(para("3"))
            .bind(a)
            .exec();
        QCOMPARE(durum(), (QList<qint64>{0, 0}));
        // So does a lower limit set on the product card; a higher one on B counts it.
        Sorgu(veri.baglanti, QStringLiteral("UPDATE Urunler SET \"LIMIT\" = ? WHERE SeriNumarasi = 'B'"))
            .bind(para("10"))
            .exec();
        QCOMPARE(durum(), (QList<qint64>{1, 1}));
    }

    // A store made before the low-stock index gets it when opened.
    void eskiDepoDiziniAlir()
    {
        TestEnv env;
        DeliveredStore::create(env.path());
        {
            VeriModulu veri;
            Sorgu(veri.baglanti, QStringLiteral("DROP INDEX ix_Urunler_azalan")).exec();
        }
        VeriModulu veri;
        // scalar() gives a null value when no row matches, so a value that is not null means the
        // index exists again.
        QVERIFY(!Sorgu(veri.baglanti, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'ix_Urunler_azalan'"))
                     .scalar()
                     .isNull());
    }
};

// The tests create no widgets, and QColor is a plain value, so no window system is needed to run
// them.
VELD_TEST_GUILESS(TestTukenecekUrunler)
#include "tst_tukenecekurunler.moc"
