// Locks another session holds on the shared server: a till selling through
// one waits only a bounded time, the cashier reads why, nothing is stored
// and the cart stays; once the lock goes the same cart is sold. A till hung
// inside a transaction does not hold the other tills beyond that bound.

#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "sales/SatisKaydedici.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"

#include <QtTest>

#include <future>
#include <memory>
#include <thread>

namespace {

// A till on a server store with one product ("ELMA", 10 in stock) and one
// line of it in its cart; `oteki` is another session on the same store.
struct KilitliSunucu
{
    TestEnv env;
    SunucuDeposu sunucu;
    std::unique_ptr<VeriModulu> veriSahibi;
    Baglanti oteki{QStringLiteral("oteki")};

    KilitliSunucu()
    {
        DeliveredStore::create(env.path());
        veriSahibi = std::make_unique<VeriModulu>();
        if (!veri().uzakVeritabaniBagla(sunucu.uri()).basarili)
            qFatal("the server's store does not open");
        oteki.openUri(sunucu.uri());
        Sorgu(oteki, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimSatisFiyati) "
                     "VALUES (1, 'ELMA', '111', ?, ?)")
            .bind(tl("10"))
            .bind(tl("7,5"))
            .exec();
        Sorgu(oteki, "INSERT INTO Sayaclar (Ad, Deger) VALUES (?, ?) ON CONFLICT DO NOTHING")
            .bind(QStringLiteral("SatisNo"))
            .bind(qint64(7000000))
            .exec();
        Sorgu(veri().baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                              "BirimSatisFiyati, UrunSatisTutari) VALUES (0, 1, 'ELMA', '111', 1, ?, ?)")
            .bind(tl("7,5"))
            .bind(tl("7,5"))
            .exec();
    }
    VeriModulu &veri() { return *veriSahibi; }
    int sayi(const char *tablo)
    {
        return Sorgu(oteki, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tablo))).scalar().toInt();
    }
    // `oteki` waits for (or sits on) a lock this long at most, whatever the
    // till's own bound, so that a till that waits without one is seen to
    // get through instead of hanging the test.
    void otekininSiniri(const char *ayar, const char *sinir)
    {
        Sorgu(oteki, "SELECT set_config(?, ?, false)").bind(QString::fromLatin1(ayar)).bind(QString::fromLatin1(sinir)).scalar();
    }
};

// What a lock wait that runs out most often is: another till or a tool
// busy with the same rows.
const QString BeklemeCumlesi = QStringLiteral(
    "Veritabanı sunucusunda başka bir kasa ya da bir program aynı kayıtlar üzerinde çalışıyor; beklerken süre "
    "doldu. Biraz sonra işlemi yeniden deneyin.\n\nTeknik bilgi: ");

} // namespace

class TestSunucuKilidi : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
    }

    void aSaleThroughAHeldLockIsToldAndStoredLater_data()
    {
        QTest::addColumn<QString>("kilit");
        QTest::newRow("receipt counter row") << "SELECT Deger FROM Sayaclar WHERE Ad = 'SatisNo' FOR UPDATE";
        QTest::newRow("whole sales table") << "LOCK TABLE Satislar";
        QTest::newRow("product row") << "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 1 FOR UPDATE";
    }

    void aSaleThroughAHeldLockIsToldAndStoredLater()
    {
        QFETCH(QString, kilit);
        KilitliSunucu d;
        // Held longer than the till may wait: a till without a bound would
        // get through once the server ends the holder's session.
        d.otekininSiniri("idle_in_transaction_session_timeout", "40s");
        SatisKaydedici k(d.veri().baglanti, d.veri().baglanti2);
        SatisGirdisi g;
        g.satirlar = k.sepetiOku();
        g.toplam = tl("7,5");
        g.zaman = QDateTime(QDate(2026, 12, 14), QTime(14, 5, 30));
        {
            Islem tutan(d.oteki);
            Sorgu(d.oteki, kilit).exec();

            QString metin;
            try {
                k.kaydet(g);
            } catch (const VeriHatasi &e) {
                metin = e.metin();
            }
            QVERIFY2(metin.startsWith(BeklemeCumlesi), qPrintable(metin));
            QVERIFY2(metin.contains(QStringLiteral("55P03")), qPrintable(metin));
        }
        QCOMPARE(d.sayi("Satislar"), 0);
        QCOMPARE(d.sayi("SatilanUrunler"), 0);
        QCOMPARE(Sorgu(d.oteki, "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 1").scalar().toInt(), 10);
        QCOMPARE(k.sepetiOku().size(), 1);

        // The lock has gone: the same cart is sold, once.
        QCOMPARE(k.kaydet(g), qint64(7000001));
        QCOMPARE(d.sayi("Satislar"), 1);
        QCOMPARE(d.sayi("SatilanUrunler"), 1);
        QCOMPARE(k.sepetiOku().size(), 0);
    }

    // The till's own session that sits inside a transaction (a till hung
    // half-way) is ended by the server: what it wrote is dropped, and the
    // lock it held goes to the next till; the hung till itself works again
    // on a new connection.
    void aTillHungInATransactionLetsTheOthersGo()
    {
        KilitliSunucu d;
        Baglanti &asili = d.veri().baglanti;
        {
            Islem islem(asili);
            Sorgu(asili, "UPDATE Sayaclar SET Deger = Deger + 5 WHERE Ad = ?").bind(QStringLiteral("SatisNo")).exec();
            d.otekininSiniri("lock_timeout", "40s");
            // Waits for the hung till's row; fails past the 40 s when the
            // server keeps that session open.
            Sorgu(d.oteki, "UPDATE Sayaclar SET Deger = Deger + 1 WHERE Ad = ?").bind(QStringLiteral("SatisNo")).exec();
            QCOMPARE(Sorgu(d.oteki, "SELECT Deger FROM Sayaclar WHERE Ad = 'SatisNo'").scalar().toLongLong(), 7000001);

            QVERIFY_THROWS_EXCEPTION(GeciciVeriHatasi, islem.commit());
        }
        QCOMPARE(Sorgu(asili, "SELECT Deger FROM Sayaclar WHERE Ad = 'SatisNo'").scalar().toLongLong(), 7000001);
    }

    // A till is already waiting for the receipt counter when the till that
    // holds it, still busy a moment longer, hangs. The server ends the hung
    // session before the waiting till's own bound runs out: the waiting
    // sale is stored instead of failing.
    void aTillWaitingWhenAnotherHangsGetsThrough()
    {
        KilitliSunucu d;
        std::promise<qlonglong> tuttu; // the hung till's session, holding the counter
        std::promise<void> bitir;
        auto bitirildi = bitir.get_future();
        QString asiliHata;
        QString bitisHatasi;
        std::thread asili([&] {
            bool tuttuMu = false;
            try {
                Baglanti b(QStringLiteral("asili-kasa"));
                b.openUri(d.sunucu.uri());
                Islem islem(b);
                Sorgu(b, "SELECT Deger FROM Sayaclar WHERE Ad = 'SatisNo' FOR UPDATE").scalar();
                const qlonglong pid = Sorgu(b, "SELECT pg_backend_pid()").scalar().toLongLong();
                tuttu.set_value(pid);
                tuttuMu = true;
                QDeadlineTimer sinir(30000);
                while (Sorgu(b, "SELECT count(*) FROM pg_stat_activity WHERE ? = ANY(pg_blocking_pids(pid))")
                               .bind(pid)
                               .scalar()
                               .toInt()
                           == 0
                       && !sinir.hasExpired())
                    QThread::msleep(20);
                // Busy a while with the other till waiting, then it hangs:
                // its session sits in the transaction and sends nothing.
                Sorgu(b, "SELECT pg_sleep(2)").scalar();
                bitirildi.wait();
                try {
                    islem.commit();
                } catch (const VeldHata &e) {
                    bitisHatasi = e.metin();
                }
            } catch (const VeldHata &e) {
                asiliHata = e.metin();
                if (!tuttuMu)
                    tuttu.set_value(0);
            }
        });
        auto bitirVeBekle = qScopeGuard([&] {
            bitir.set_value();
            asili.join();
        });
        QVERIFY2(tuttu.get_future().get() != 0, qPrintable(asiliHata));

        SatisKaydedici k(d.veri().baglanti, d.veri().baglanti2);
        SatisGirdisi g;
        g.satirlar = k.sepetiOku();
        g.toplam = tl("7,5");
        g.zaman = QDateTime(QDate(2026, 12, 14), QTime(14, 5, 30));
        QString metin;
        qint64 satisNo = 0;
        try {
            satisNo = k.kaydet(g);
        } catch (const VeriHatasi &e) {
            metin = e.metin();
        }
        QVERIFY2(metin.isEmpty(), qPrintable(metin));
        QCOMPARE(satisNo, qint64(7000001));
        QCOMPARE(d.sayi("Satislar"), 1);
        QCOMPARE(k.sepetiOku().size(), 0);

        bitirVeBekle.dismiss();
        bitir.set_value();
        asili.join();
        QVERIFY2(asiliHata.isEmpty(), qPrintable(asiliHata));
        // The hung till's work went with its session, which the server
        // ended for sitting idle: the till says so, not that the network
        // failed.
        QVERIFY2(bitisHatasi.startsWith(QStringLiteral("Veritabanı sunucusu bu kasanın bağlantısını kapattı")),
                 qPrintable(bitisHatasi));
    }
};

VELD_TEST_GUILESS(TestSunucuKilidi)
#include "tst_sunucukilidi.moc"
