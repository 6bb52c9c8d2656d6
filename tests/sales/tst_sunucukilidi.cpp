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

#include <memory>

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

const QString BeklemeCumlesi = QStringLiteral(
    "Veritabanı sunucusunda yarım kalmış bir işlemin bitmesi beklenirken süre doldu. Biraz bekleyip işlemi yeniden "
    "deneyin; sorun sürerse sunucuda açık kalmış eski kasa bağlantılarını kontrol ettirin.\n\nTeknik bilgi: ");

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
};

VELD_TEST_GUILESS(TestSunucuKilidi)
#include "tst_sunucukilidi.moc"
