#include "platform/store/AdAramasi.h"
#include "platform/store/AdDizinleri.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"
#include "support/TestEnv.h"

#include <QProcess>
#include <QtTest>

#include <sqlite3.h>

namespace {

// An outside tool's "trfold": plain byte order, backwards.
int tersSira(void *, int la, const void *a, int lb, const void *b)
{
    const int n = std::min(la, lb);
    const int c = std::memcmp(a, b, size_t(n));
    return c != 0 ? -c : lb - la;
}

// Writes names and rebuilds the name indexes through a connection that
// compares by another rule, as an outside SQLite tool would.
void disaridanYaz(const QString &dosya, const QStringList &adlar)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(dosya).constData(), &db), SQLITE_OK);
    sqlite3_create_collation(db, "trfold", SQLITE_UTF8, nullptr, tersSira);
    // Its names are found by any part as the till's are.
    AdAramasi::registerWithSqlite(db);
    for (const QString &ad : adlar) {
        const QByteArray sql = "INSERT INTO Urunler (UrunAdi) VALUES ('" + ad.toUtf8() + "')";
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    QCOMPARE(sqlite3_exec(db, "REINDEX trfold", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

qint64 bul(Baglanti &b, const QString &ad)
{
    Sorgu q(b, QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE UrunAdi = ?"));
    q.bind(ad);
    return q.scalar().toLongLong();
}

} // namespace

class TestAdDizinleri : public QObject
{
    Q_OBJECT

private slots:
    void indexInOrderIsLeftAlone()
    {
        TestEnv env;
        DeliveredStore::create(env.path());
        Baglanti b(QStringLiteral("test"));
        b.openFile(env.filePath(QStringLiteral("veritabani.mdb")));
        Sorgu(b, QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES ('çay'), ('ÇAY'), ('IRMIK'), ('ırmık'), ('elma')"))
            .exec();
        QCOMPARE(AdDizinleri::denetleVeOnar(b), QStringList());
    }

    void indexWrittenByAnotherRuleIsRebuilt()
    {
        TestEnv env;
        DeliveredStore::create(env.path());
        const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
        QStringList adlar;
        for (int i = 0; i < 300; ++i)
            adlar << QStringLiteral("ÜRÜN %1").arg(i, 4, 10, QLatin1Char('0'));
        adlar << QStringLiteral("ÇAY") << QStringLiteral("armut") << QStringLiteral("IRMIK");
        disaridanYaz(dosya, adlar);

        Baglanti b(QStringLiteral("test"));
        b.openFile(dosya);
        const auto bulunan = [&] {
            int n = 0;
            for (const QString &ad : std::as_const(adlar))
                n += bul(b, Texts::turkishLower(ad)) == 1 ? 1 : 0;
            return n;
        };
        // The fault the check mends: names that are there are not found.
        QVERIFY(bulunan() < adlar.size());

        const QStringList onarilan = AdDizinleri::denetleVeOnar(b);
        QVERIFY(!onarilan.isEmpty());
        QVERIFY(AdDizinleri::onarimMesaji(onarilan).contains(onarilan.first()));
        QCOMPARE(bulunan(), adlar.size());
        QCOMPARE(bul(b, QStringLiteral("ırmık")), qint64(1));
        QCOMPARE(AdDizinleri::denetleVeOnar(b), QStringList());
    }

    // An outside tool that loads the till's own comparison keeps the indexes
    // in the till's order: nothing to rebuild, every name found.
    void sqliteShellWithTheExtensionKeepsTheOrder()
    {
        TestEnv env;
        DeliveredStore::create(env.path());
        const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
        QProcess kabuk;
        kabuk.start(QStringLiteral("sqlite3"),
                    {dosya, QStringLiteral(".load ") + qEnvironmentVariable("VELD_TEST_BINARY_DIR") + QStringLiteral("/src/libtrfold"),
                     QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES ('IRMIK'), ('çay'), ('İNCİR'), ('armut');"),
                     QStringLiteral("REINDEX trfold;"),
                     QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE UrunAdi = 'ırmık';")});
        QVERIFY(kabuk.waitForFinished(30000));
        QCOMPARE(kabuk.exitCode(), 0);
        QCOMPARE(kabuk.readAllStandardOutput().trimmed(), QByteArray("1"));

        Baglanti b(QStringLiteral("test"));
        b.openFile(dosya);
        QCOMPARE(AdDizinleri::denetleVeOnar(b), QStringList());
        QCOMPARE(bul(b, QStringLiteral("incir")), qint64(1));
        QCOMPARE(bul(b, QStringLiteral("ÇAY")), qint64(1));
    }
};

QTEST_GUILESS_MAIN(TestAdDizinleri)
#include "tst_addizinleri.moc"
