/*
 * Checks which barcode BarkodUretici hands out next and what it reports when it has none to give.
 * nextCode runs once per row of nextCode_data: it stores the counter setting, fills a product
 * table, asks for a code, then checks the code, the saved counter and a second call. The other two
 * tests cover the end of the scale range and settings that refuse a write. Success is a code in
 * barkod with an empty mesaj; failure is an empty barkod with a message.
 */
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/Islem.h"
#include "products/BarkodUretici.h"
#include "UrunTestDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

using Tur = Ayarlar::BarkodTuru;

class TestBarkodUretici : public QObject
{
    Q_OBJECT

private slots:
    void nextCode_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("counter"); // "-" : missing
        QTest::addColumn<QStringList>("inUse");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty table ignores the counter") << int(Tur::Normal) << "70000500" << QStringList{} << "70000001";
        QTest::newRow("scale, empty table") << int(Tur::Terazili) << "2700900" << QStringList{} << "2700001";
        QTest::newRow("counter + 1") << int(Tur::Normal) << "70000010" << QStringList{"111"} << "70000011";
        QTest::newRow("skips c+1 and c+2") << int(Tur::Normal) << "70000010" << QStringList{"70000011", "70000012"}
                                           << "70000013";
        QTest::newRow("missing counter, start taken") << int(Tur::Normal) << "-" << QStringList{"70000001"} << "70000002";
        QTest::newRow("scale missing counter, 2700001 taken") << int(Tur::Terazili) << "-" << QStringList{"2700001"}
                                                              << "2700002";
        QTest::newRow("counter not a number") << int(Tur::Normal) << "abc" << QStringList{"111"} << "70000001";
        // Codes in use count only as whole values: 700000110 starts with 70000011, and 7000001 is
        // itself a start of it, yet 70000011 is still free.
        QTest::newRow("longer codes are no conflict") << int(Tur::Normal) << "70000010"
                                                      << QStringList{"700000110", "7000001"} << "70000011";
        // 2700001 to 2701200 are taken, so from counter 2700000 the search has to pass 1200 codes
        // in a row.
        QTest::newRow("a run longer than one look-up") << int(Tur::Terazili) << "2700000" << [] {
            QStringList l;
            for (int i = 1; i <= 1200; ++i)
                l << QString::number(2700000 + i);
            return l;
        }() << "2701201";
        // 99999998 + 1 is taken, and the next code has nine digits: this kind may grow where the
        // scale kind stops.
        QTest::newRow("across a digit boundary") << int(Tur::Normal) << "99999998" << QStringList{"99999999"}
                                                 << "100000000";
    }

    void nextCode()
    {
        QFETCH(int, kind);
        QFETCH(QString, counter);
        QFETCH(QStringList, inUse);
        QFETCH(QString, expected);
        UrunTestDeposu d;
        const Tur tur = Tur(kind);
        // "-" leaves the setting unwritten, so uret meets a missing counter rather than an empty
        // or odd text.
        if (counter != "-")
            QVERIFY(AyarDeposu().yaz(tur == Tur::Normal ? "SonOlusanBarkod" : "SonOlusanBarkod2", counter));
        {
            Islem islem(d.b());
            for (const QString &kod : inUse)
                d.urunEkle("X", kod);
            islem.commit();
        }
        const BarkodUretici::Sonuc s = BarkodUretici(d.b()).uret(tur);
        QCOMPARE(s.mesaj, QString());
        QCOMPARE(s.barkod, expected);
        QCOMPARE(Ayarlar::sonOlusanBarkod(tur), std::optional<qint64>(expected.toLongLong()));
        // The next call gives the next free code, never the same one.
        d.urunEkle("Y", s.barkod);
        // Compared as numbers, since as text "100000000" would sort before "99999999".
        QVERIFY(BarkodUretici(d.b()).uret(tur).barkod.toLongLong() > expected.toLongLong());
    }

    // A weighed code above seven digits cannot be read back from a scale label.
    void scaleRangeEnds()
    {
        UrunTestDeposu d;
        d.urunEkle("X", "111");
        QVERIFY(Ayarlar::sonOlusanBarkodYaz(Tur::Terazili, 9999998));
        // Takes 9999998 + 1, the last code of seven digits; the next candidate, 10000000, has
        // eight and must be refused.
        d.urunEkle("Y", "9999999");
        const BarkodUretici::Sonuc s = BarkodUretici(d.b()).uret(Tur::Terazili);
        QCOMPARE(s.barkod, QString());
        QVERIFY(s.mesaj.contains("9999999"));
        // A refused call leaves the counter where it was.
        QCOMPARE(Ayarlar::sonOlusanBarkod(Tur::Terazili), std::optional<qint64>(9999998));
    }

    void settingsRefusedGivesNoCode()
    {
        UrunTestDeposu d;
        // With settings blocked the new counter cannot be saved, so uret must withhold the code
        // and give a message.
        QVERIFY(d.env.blockSettings());
        const BarkodUretici::Sonuc s = BarkodUretici(d.b()).uret(Tur::Normal);
        QCOMPARE(s.barkod, QString());
        QVERIFY(!s.mesaj.isEmpty());
    }
};

VELD_TEST_GUILESS(TestBarkodUretici)
#include "tst_barkoduretici.moc"
