// Running a transaction again (Islem::tekrarla) on a shared server: what it
// promises a sale, a return or a product save when another till wins a
// conflict or the connection drops. It never repeats inside an outer
// transaction, it asks what the failed try already stored before it
// repeats, and the work is stored once.

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "support/OzelSunucu.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace {

constexpr qint64 SatisNo = 7000001;

struct Depo
{
    TestEnv env;
    SunucuDeposu sunucu;
    Baglanti b{QStringLiteral("baglanti")};

    Depo() { b.openUri(sunucu.uri()); }

    // A line of a sale: the table has no unique key, so a line stored twice shows.
    void satirYaz() { Sorgu::insert(b, "SatilanUrunler", {{"SatisNo", SatisNo}, {"UrunAdi", "ÇAY"}}).exec(); }
    int satirlar() { return Sorgu(b, "SELECT count(*) FROM SatilanUrunler").scalar().toInt(); }

    // Ends this connection's session from another one, as the server does
    // at a restart, and waits until it is gone.
    void oturumuBitir()
    {
        const QVariant pid = Sorgu(b, "SELECT pg_backend_pid()").scalar();
        Baglanti yonetici(QStringLiteral("yonetici"));
        yonetici.openUri(sunucu.uri());
        QVERIFY(Sorgu(yonetici, "SELECT pg_terminate_backend(?, 10000)").bind(pid).scalar().toBool());
    }
};

// Islem::tekrarla, its failure given as its message (empty when the work
// went through): a failure ends the test, never the test program.
QString tekrarlat(Baglanti &b, const std::function<void()> &is, const std::function<bool()> &onceDene = {})
{
    try {
        Islem::tekrarla(b, is, onceDene);
    } catch (const VeldHata &e) {
        return e.metin();
    }
    return QString();
}

} // namespace

class TestIslemTekrari : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY2(SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason())); }

    // A transaction inside another is a part of it: repeating only the
    // part would build on the outer one's reads, which the conflict made
    // stale, so the failure goes up and the outer work starts again.
    void icIcteTekrarlanmaz()
    {
        Depo d;
        SunucuDeposu::catismaKur(d.b, "SatilanUrunler", "INSERT", 2);
        int ic = 0;
        const auto icIs = [&] {
            ++ic;
            Islem islem(d.b);
            d.satirYaz();
            islem.commit();
        };
        {
            Islem dis(d.b);
            QVERIFY_THROWS_EXCEPTION(GeciciVeriHatasi, Islem::tekrarla(d.b, icIs));
            QCOMPARE(ic, 1);
        }
        QCOMPARE(d.satirlar(), 0);

        int dis = 0;
        const QString hata = tekrarlat(d.b, [&] {
            ++dis;
            Islem islem(d.b);
            Islem::tekrarla(d.b, icIs);
            islem.commit();
        });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(dis, 2);
        QCOMPARE(ic, 3);
        QCOMPARE(d.satirlar(), 1);
    }

    void oncekiDenemeninKaydiniSorar_data()
    {
        QTest::addColumn<bool>("kaydedildi");
        QTest::addColumn<int>("deneme");
        QTest::newRow("stored, the answer to the commit lost") << true << 1;
        QTest::newRow("dropped before the commit") << false << 2;
    }

    // When the answer to a commit is lost the work may be stored or not;
    // before repeating, the helper asks the store. Stored: nothing is left
    // to do. Not stored: the work runs again. Either way it is there once.
    void oncekiDenemeninKaydiniSorar()
    {
        QFETCH(bool, kaydedildi);
        QFETCH(int, deneme);
        Depo d;
        int is = 0;
        int soruldu = 0;
        const QString hata = tekrarlat(
            d.b,
            [&] {
                ++is;
                Islem islem(d.b);
                d.satirYaz();
                if (is == 1 && !kaydedildi)
                    d.oturumuBitir();
                islem.commit();
                if (is == 1 && kaydedildi) {
                    d.oturumuBitir();
                    throw GeciciVeriHatasi(QStringLiteral("the answer to COMMIT was lost"));
                }
            },
            [&] {
                ++soruldu;
                return Sorgu(d.b, "SELECT count(*) FROM SatilanUrunler WHERE SatisNo = ?").bind(SatisNo).scalar().toInt()
                       > 0;
            });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(soruldu, 1);
        QCOMPARE(is, deneme);
        QCOMPARE(d.satirlar(), 1);
    }

    void ulasilamayanSunucudaDenemelerBiter_data()
    {
        QTest::addColumn<bool>("elektrikKesildi");
        QTest::newRow("the server shut down") << false;
        QTest::newRow("the server's power cut") << true;
    }

    // The connection is lost half-way and the server cannot be reached
    // again (its port refuses): the tries end with the first failed
    // reconnection. On a dead network each further try of a sale would
    // wait a whole connection time-out, the till frozen for minutes.
    void ulasilamayanSunucudaDenemelerBiter()
    {
        QFETCH(bool, elektrikKesildi);
        TestEnv env;
        OzelSunucu sunucu;
        QVERIFY2(sunucu.ready(), qPrintable(sunucu.error()));
        Baglanti b(QStringLiteral("baglanti"));
        b.openUri(sunucu.uri(QStringLiteral("postgres")));
        int is = 0;
        bool durdu = false;
        const QString hata = tekrarlat(b, [&] {
            ++is;
            Islem islem(b);
            Sorgu(b, "SELECT 1").scalar();
            if (is == 1)
                durdu = sunucu.durdur(elektrikKesildi);
            Sorgu(b, "SELECT 1").scalar();
            islem.commit();
        });
        QVERIFY(durdu);
        QCOMPARE(is, 1);
        QVERIFY2(hata.startsWith(QStringLiteral("Veritabanı sunucusuna ulaşılamıyor")), qPrintable(hata));
    }

    // The server ends the session in the middle of the work (a restart, a
    // terminated session) and says so with its own error: the half-written
    // work is gone with the session and runs again whole on a new one.
    void sunucununBildirdigiKopmaTekrarlanir()
    {
        Depo d;
        int is = 0;
        QString ilkHata;
        const QString hata = tekrarlat(d.b, [&] {
            ++is;
            try {
                Islem islem(d.b);
                d.satirYaz();
                if (is == 1)
                    d.oturumuBitir();
                d.satirYaz();
                islem.commit();
            } catch (const GeciciVeriHatasi &e) {
                ilkHata = e.metin();
                throw;
            }
        });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(is, 2);
        // SQLSTATE 57P01: the server's "terminating connection due to administrator command".
        QVERIFY2(ilkHata.contains(QLatin1String("57P01")), qPrintable(ilkHata));
        QVERIFY2(ilkHata.startsWith(QStringLiteral("Veritabanı sunucusuna ulaşılamıyor")), qPrintable(ilkHata));
        QCOMPARE(d.satirlar(), 2);
    }

    // Two tills update the same two products in opposite order. The other
    // till holds product 2 and waits for product 1; this till, holding
    // product 1, then asks for product 2 and closes the circle. Only this
    // till's server session looks for deadlocks soon, so it is always the
    // one the server gives up: its work is repeated and both are stored.
    void kilitlenmeTekrarlanir()
    {
        Depo d;
        for (int i = 1; i <= 2; ++i)
            Sorgu::insert(d.b, "Urunler", {{"UrunAdi", QStringLiteral("ÜRÜN %1").arg(i)},
                                           {"StoktakiBirimMiktari", QVariant::fromValue(Money::fromWhole(100))}})
                .exec();
        const auto stoktanDus = [](Baglanti &b, int urun) {
            Sorgu(b, "UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari - ? WHERE UrunNo = ?")
                .bind(QVariant::fromValue(Money::fromWhole(1)))
                .bind(urun)
                .exec();
        };
        Sorgu(d.b, "SET deadlock_timeout = '100ms'").exec();

        std::promise<qlonglong> tuttu; // the other till's session, holding product 2
        std::promise<void> devam;
        auto devamEdildi = devam.get_future();
        QString otekiHata;
        std::thread oteki([&] {
            bool tuttuMu = false;
            try {
                Baglanti b(QStringLiteral("oteki-kasa"));
                b.openUri(d.sunucu.uri());
                Sorgu(b, "SET deadlock_timeout = '60s'").exec();
                Islem islem(b);
                stoktanDus(b, 2);
                tuttu.set_value(Sorgu(b, "SELECT pg_backend_pid()").scalar().toLongLong());
                tuttuMu = true;
                devamEdildi.wait();
                stoktanDus(b, 1);
                islem.commit();
            } catch (const VeldHata &e) {
                otekiHata = e.metin();
                if (!tuttuMu)
                    tuttu.set_value(0);
            }
        });
        const qlonglong otekiPid = tuttu.get_future().get();
        if (otekiPid == 0) {
            oteki.join();
            QFAIL(qPrintable(otekiHata));
        }

        int is = 0;
        bool devamVerildi = false;
        QString ilkHata;
        const QString hata = tekrarlat(d.b, [&] {
            ++is;
            try {
                Islem islem(d.b);
                stoktanDus(d.b, 1);
                if (is == 1) {
                    devam.set_value();
                    devamVerildi = true;
                    // Product 2 is asked for only once the other till waits for product 1.
                    Baglanti gozcu(QStringLiteral("gozcu"));
                    gozcu.openUri(d.sunucu.uri());
                    QDeadlineTimer sinir(30000);
                    while (Sorgu(gozcu, "SELECT count(*) FROM pg_locks WHERE pid = ? AND NOT granted")
                               .bind(otekiPid)
                               .scalar()
                               .toInt()
                               == 0
                           && !sinir.hasExpired())
                        QThread::msleep(10);
                }
                stoktanDus(d.b, 2);
                islem.commit();
            } catch (const GeciciVeriHatasi &e) {
                if (ilkHata.isEmpty())
                    ilkHata = e.metin();
                throw;
            }
        });
        if (!devamVerildi)
            devam.set_value();
        oteki.join();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(otekiHata, QString());
        // SQLSTATE 40P01: deadlock detected.
        QVERIFY2(ilkHata.contains(QLatin1String("40P01")), qPrintable(ilkHata));
        QVERIFY(is >= 2);
        for (int i = 1; i <= 2; ++i) {
            Sorgu stok(d.b, "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?");
            stok.bind(i).exec();
            QVERIFY(stok.next());
            QCOMPARE(stok.money(0).units(), Money::fromWhole(98).units());
            while (stok.next()) {
            }
        }
    }
};

VELD_TEST_GUILESS(TestIslemTekrari)
#include "tst_islemtekrari.moc"
