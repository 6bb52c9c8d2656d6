/*
 * Checks how receipt numbers are chosen. A number can be reserved with ayir(), looked at without
 * being taken through bekleyen(), or worked out by siradakiSatisNo() from a setting's text and the
 * rows in Satislar. The tests first put the store into a known state, then ask for a number and
 * find it in numara, or an error text in hata. The reservation table runs on both SQLite and
 * PostgreSQL, and the failure tests drop Satislar to make reading impossible.
 */
#include "SatisTestDeposu.h"
#include "support/TestDeposu.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Sepet.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <memory>

namespace {

// The business tables on SQLite or on the test server.
struct IsDeposu : TestDeposu
{
    explicit IsDeposu(bool sunucuda)
        : TestDeposu(sunucuda ? Yer::Sunucu : Yer::Klasor)
    {
    }
    // Fills in SatisNo alone. The other columns take their defaults, as the number is all these
    // tests look at.
    void fis(qint64 no) { Sorgu(b(), QStringLiteral("INSERT INTO Satislar (SatisNo) VALUES (?)")).bind(no).exec(); }
};

} // namespace

// Qt Test calls ayirma() and siradaki() once for each row of their _data() slots. Each test body
// builds its own store object, so a test must insert the receipts it relies on.
class TestSatisNoAtayici : public QObject
{
    Q_OBJECT

private slots:
    void ayirma_data()
    {
        QTest::addColumn<bool>("sunucu");
        QTest::addColumn<QString>("sonSatisNo");
        QTest::addColumn<QList<qint64>>("kayitli");
        QTest::addColumn<QList<qint64>>("beklenen"); // three reservations in a row
        // Both engines get the same rows and expected numbers. The engine's name in the row name
        // tells which of them failed.
        for (bool sunucu : {false, true}) {
            const char *motor = sunucu ? "postgresql" : "sqlite";
            QTest::addRow("%s: first sale of the shop", motor) << sunucu << "" << QList<qint64>{}
                                                               << QList<qint64>{7000001, 7000002, 7000003};
            // Without the old setting the series continues after its highest
            // number, read from the index: the gaps below stay unused.
            QTest::addRow("%s: no setting, receipts with gaps", motor)
                << sunucu << "" << QList<qint64>{7000001, 7000003, 7000010}
                << QList<qint64>{7000011, 7000012, 7000013};
            // The setting holds the last number given, so 7000004 leads to 7000005 although the
            // highest stored receipt is only 7000002.
            QTest::addRow("%s: an older version's setting continues", motor)
                << sunucu << "7000004" << QList<qint64>{7000001, 7000002}
                << QList<qint64>{7000005, 7000006, 7000007};
            // Receipts stored under numbers the counter did not give are skipped.
            QTest::addRow("%s: used numbers ahead are skipped", motor)
                << sunucu << "7000001" << QList<qint64>{7000001, 7000003, 7000004}
                << QList<qint64>{7000002, 7000005, 7000006};
        }
    }

    void ayirma()
    {
        QFETCH(bool, sunucu);
        QFETCH(QString, sonSatisNo);
        QFETCH(QList<qint64>, kayitli);
        QFETCH(QList<qint64>, beklenen);
        // A missing server fails the row instead of skipping it. QFAIL also returns, so the server
        // store is not opened in that case.
        if (sunucu && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        IsDeposu d(sunucu);
        for (qint64 no : kayitli)
            d.fis(no);
        // An empty column means that the setting is not written at all, not that it is written as
        // empty text. This has to come before the first reservation, which is where the old
        // setting still matters.
        if (!sonSatisNo.isEmpty())
            QVERIFY(AyarDeposu().yaz(QStringLiteral("SonSatisNo"), sonSatisNo));
        SatisNoAtayici atayici(d.b());
        // Looking must not take the number: the first ayir() below has to return this same one. A
        // failed read turns into 0, which no row expects, so it fails the comparison instead of
        // dereferencing an empty numara.
        QCOMPARE(atayici.bekleyen().numara.value_or(0), beklenen.first());
        QList<qint64> alinan;
        for (int i = 0; i < beklenen.size(); ++i) {
            // No receipt is stored between the reservations, so the numbers advance through the
            // counter alone and not because Satislar has grown.
            const auto s = atayici.ayir();
            QVERIFY2(s.numara, qPrintable(s.hata));
            alinan << *s.numara;
            if (i == 0) // the counter, not the setting, is what counts from now on
                QVERIFY(AyarDeposu().yaz(QStringLiteral("SonSatisNo"), QStringLiteral("7000500")));
        }
        QCOMPARE(alinan, beklenen);
        // In the row with used numbers ahead, 7000002, 7000005 and 7000006 have been taken by now,
        // so 7000007 is the next to be offered.
        QCOMPARE(atayici.bekleyen().numara.value_or(0), beklenen.last() + 1);
    }

    void sepetinSatirlariTekNumaraTasir()
    {
        // The counter is read for a cart's first line only: lines scanned
        // after another till took a number carry the cart's number still,
        // and an emptied cart reads the counter again.
        IsDeposu d(false);
        Sepet sepet(d.b());
        SatisNoAtayici atayici(d.b());
        const auto ilk = atayici.bekleyen(sepet);
        QCOMPARE(ilk.numara.value_or(0), 7000001);
        SepetSatiri satir;
        // Dereferencing is allowed here because the QCOMPARE above leaves the test when numara is
        // empty.
        satir.SatisNo = *ilk.numara;
        satir.UrunAdi = QStringLiteral("ÇAY");
        sepet.ekle(satir);
        // The same atayici stands in for the other till. It gets 7000001 because bekleyen() had
        // only shown that number to the cart and not reserved it.
        QCOMPARE(atayici.ayir().numara.value_or(0), 7000001); // another till's sale
        QCOMPARE(atayici.bekleyen(sepet).numara.value_or(0), 7000001);
        sepet.bosalt();
        QCOMPARE(atayici.bekleyen(sepet).numara.value_or(0), 7000002);
    }

    // A reservation that cannot be made comes back as an empty numara with a text in hata. It must
    // not throw, since an exception would fail this test.
    void ayrilamayanNumaraHataVerir()
    {
        // Declared before the store so that it is destroyed after it.
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("DROP TABLE Satislar"));
        const auto s = SatisNoAtayici(depo.baglanti()).ayir();
        QVERIFY(!s.numara.has_value());
        QVERIFY(!s.hata.isEmpty());
    }

    // These rows give the setting's text directly to siradakiSatisNo(). The search starts just
    // after a usable setting, or at 7000001 when the setting is empty or damaged, and stops at the
    // first number not stored.
    void siradaki_data()
    {
        QTest::addColumn<QString>("sonSatisNo");
        QTest::addColumn<QList<qint64>>("kayitli");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("empty Satislar: first number whatever the setting")
            << "7000500" << QList<qint64>{} << qint64(7000001);
        QTest::newRow("empty Satislar, empty setting") << "" << QList<qint64>{} << qint64(7000001);
        QTest::newRow("n, nothing after it stored") << "7000010" << QList<qint64>{7000010} << qint64(7000011);
        QTest::newRow("n + 1 and n + 2 taken gives n + 3")
            << "7000010" << QList<qint64>{7000010, 7000011, 7000012} << qint64(7000013);
        QTest::newRow("setting empty, only 7000001 stored") << "" << QList<qint64>{7000001} << qint64(7000002);
        // The first gap is used here, unlike in ayirma_data(), where a counter without a setting
        // goes on after the highest receipt. With 7000001 to 7000003 and 7000005 stored, the
        // answer is 7000004 and not 7000006.
        QTest::newRow("setting empty, gap after a run")
            << "" << QList<qint64>{7000001, 7000002, 7000003, 7000005} << qint64(7000004);
        QTest::newRow("setting empty, first number free") << "" << QList<qint64>{7000003} << qint64(7000001);
        QTest::newRow("setting behind, numbers far ahead not in the way")
            << "7000001" << QList<qint64>{7000001, 7000002, 7000100} << qint64(7000003);
        // This is the largest qint64, so adding one to it would overflow. It is treated like an
        // empty setting: the search starts at 7000001, finds it stored and gives 7000002.
        QTest::newRow("setting at the 64-bit limit reads as damaged")
            << "9223372036854775807" << QList<qint64>{7000001} << qint64(7000002);
        // This value fits a qint64 easily, so a check that the text parses is not enough; the
        // range of the series has to be checked as well.
        QTest::newRow("setting beyond the series reads as damaged")
            << "1000000000000" << QList<qint64>{7000001, 7000002} << qint64(7000003);
        QTest::newRow("setting below the series reads as damaged") << "5" << QList<qint64>{7000001} << qint64(7000002);
        QTest::newRow("negative setting reads as damaged") << "-9223372036854775808" << QList<qint64>{7000001}
                                                           << qint64(7000002);
    }
    void siradaki()
    {
        QFETCH(QString, sonSatisNo);
        QFETCH(QList<qint64>, kayitli);
        QFETCH(qint64, beklenen);
        TestEnv env;
        SatisTestDeposu depo;
        for (qint64 no : kayitli)
            depo.calistir(QStringLiteral("INSERT INTO Satislar (SatisNo) VALUES (?)"), {no});
        const auto s = SatisNoAtayici(depo.baglanti()).siradakiSatisNo(sonSatisNo);
        QVERIFY2(s.numara.has_value(), qPrintable(s.hata));
        QCOMPARE(*s.numara, beklenen);
    }

    void bosAyarVeCokSayidaFis()
    {
        // A busy shop's store whose setting was lost: the number goes past
        // every receipt already stored.
        TestEnv env;
        SatisTestDeposu depo;
        // The recursive query counts x from 7000001 up to and including 7200000, which makes
        // 200000 receipts without a gap. The count below confirms that before the number is asked
        // for.
        depo.calistir(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 7000001 UNION ALL SELECT x + 1 FROM n "
                                     "WHERE x < 7200000) INSERT INTO Satislar (SatisNo) SELECT x FROM n"));
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM Satislar")), qint64(200000));
        const auto s = SatisNoAtayici(depo.baglanti()).siradakiSatisNo(QString());
        QCOMPARE(s.numara.value_or(0), qint64(7200001));
        // One number from the middle of the run and the one just past its end show both answers of
        // satisNoKullanimda().
        QVERIFY(SatisNoAtayici(depo.baglanti()).satisNoKullanimda(7100000));
        QVERIFY(!SatisNoAtayici(depo.baglanti()).satisNoKullanimda(7200001));
    }

    void okunamayanDepoSayiVermez()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("DROP TABLE Satislar"));
        // The setting is readable here and Satislar is not. 7000002 must not be offered from the
        // setting alone, because nothing can tell whether it is already used.
        const auto s = SatisNoAtayici(depo.baglanti()).siradakiSatisNo(QStringLiteral("7000001"));
        QVERIFY(!s.numara.has_value());
        QVERIFY(!s.hata.isEmpty());
        // "Is this number taken?" has no honest answer either: an error, not "free".
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, SatisNoAtayici(depo.baglanti()).satisNoKullanimda(7000001));
    }

    void okunamayanAyarBastanBaslar()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("INSERT INTO Satislar (SatisNo) VALUES (7000001)"));
        depo.calistir(QStringLiteral("INSERT INTO Satislar (SatisNo) VALUES (7000002)"));
        // The first three texts are not plain whole numbers, and "-5" is one but lies below the
        // series. In each case the search starts at 7000001, passes the two stored receipts and
        // gives 7000003.
        for (const char *metin : {"abc", "7000001x", "7.000.001", "-5"}) {
            const auto s = SatisNoAtayici(depo.baglanti()).siradakiSatisNo(QLatin1String(metin));
            QVERIFY2(s.numara.has_value(), metin);
            QCOMPARE(*s.numara, qint64(7000003));
        }
    }
};

// The Q_OBJECT class is declared in a .cpp file, so the .moc include has to stay below it or the
// program will not link.
VELD_TEST_GUILESS(TestSatisNoAtayici)
#include "tst_satisnoatayici.moc"
