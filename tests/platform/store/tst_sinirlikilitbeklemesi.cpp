// The bounded lock wait on the shared server: a till that settles what a
// dead till left waits for that till's transaction only so long, the
// cashier then reads what happened and what to do, and the session's own
// bound comes back whatever the wait's end.

#include "platform/store/Baglanti.h"
#include "platform/store/SinirliKilitBeklemesi.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

namespace {

constexpr qint64 BeklenenKilit = 0x5EED0001;

// Two tills on one server store: `b` waits, `oteki` may hold the lock.
struct KilitDeposu
{
    TestEnv env;
    SunucuDeposu sunucu;
    Baglanti b{QStringLiteral("baglanti")};
    Baglanti oteki{QStringLiteral("oteki")};

    KilitDeposu()
    {
        b.openUri(sunucu.uri());
        oteki.openUri(sunucu.uri());
    }
    QString sinir() { return Sorgu(b, "SELECT current_setting('lock_timeout')").scalar().toString(); }
};

} // namespace

class TestSinirliKilitBeklemesi : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
    }

    void aWaitThatRunsOutIsToldAndTheSessionsBoundComesBack_data()
    {
        QTest::addColumn<bool>("tutuluyor"); // the other till holds the lock and never lets go
        QTest::addColumn<QString>("oturumunSiniri");
        QTest::newRow("lock free, no bound of its own") << false << "0";
        QTest::newRow("lock held, no bound of its own") << true << "0";
        QTest::newRow("lock held, a bound of its own") << true << "7s";
    }

    void aWaitThatRunsOutIsToldAndTheSessionsBoundComesBack()
    {
        QFETCH(bool, tutuluyor);
        QFETCH(QString, oturumunSiniri);
        KilitDeposu d;
        Sorgu(d.b, "SELECT set_config('lock_timeout', ?, false)").bind(oturumunSiniri).scalar();
        if (tutuluyor)
            Sorgu(d.oteki, "SELECT pg_advisory_lock(CAST(? AS BIGINT))").bind(BeklenenKilit).scalar();

        QString metin;
        try {
            SinirliKilitBeklemesi sinir(d.b, QStringLiteral("300ms"));
            Sorgu(d.b, "SELECT pg_advisory_xact_lock_shared(CAST(? AS BIGINT))").bind(BeklenenKilit).scalar();
        } catch (const VeriHatasi &e) {
            metin = e.metin();
        }
        if (tutuluyor) {
            // Worded for the cashier, with the server's own words kept for support.
            QVERIFY2(metin.startsWith(QStringLiteral(
                         "Veritabanı sunucusunda başka bir kasa ya da bir program aynı kayıtlar üzerinde çalışıyor; "
                         "beklerken süre doldu. Biraz sonra işlemi yeniden deneyin.\n\nTeknik bilgi: ")),
                     qPrintable(metin));
            QVERIFY2(metin.contains(QStringLiteral("55P03")), qPrintable(metin));
        } else {
            QVERIFY2(metin.isEmpty(), qPrintable(metin));
        }
        QCOMPARE(d.sinir(), oturumunSiniri);
    }
};

VELD_TEST_GUILESS(TestSinirliKilitBeklemesi)
#include "tst_sinirlikilitbeklemesi.moc"
