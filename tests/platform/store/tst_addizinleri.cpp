#include "platform/store/AdAramasi.h"
#include "platform/store/AdDizinleri.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"
#include "platform/text/Texts.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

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

// The order of earlier versions of the till: folded, then by code point.
int kodSirasi(void *, int la, const void *a, int lb, const void *b)
{
    return TurkishFold::compareUtf8ByCodePoint(static_cast<const char *>(a), la, static_cast<const char *>(b), lb);
}

// Writes names and rebuilds the name indexes through a connection that
// compares by another rule, as an outside SQLite tool would.
void disaridanYaz(const QString &dosya, const QStringList &adlar,
                  int (*kural)(void *, int, const void *, int, const void *) = tersSira)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(dosya).constData(), &db), SQLITE_OK);
    sqlite3_create_collation(db, "trfold", SQLITE_UTF8, nullptr, kural);
    // Its names are found by any part as the till's are.
    AdAramasi::registerWithSqlite(db);
    for (const QString &ad : adlar) {
        const QByteArray sql = "INSERT INTO Urunler (UrunAdi) VALUES ('" + ad.toUtf8() + "')";
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    QCOMPARE(sqlite3_exec(db, "REINDEX trfold", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Writes group names with their bytes as they are, as texts or as blobs,
// through a connection that compares by another rule, as an outside SQLite
// tool that binds its values would.
void disaridanGrupYaz(const QString &dosya, const QByteArrayList &metinler, const QByteArrayList &bloblar)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(dosya).constData(), &db), SQLITE_OK);
    sqlite3_create_collation(db, "trfold", SQLITE_UTF8, nullptr, tersSira);
    sqlite3_stmt *st = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO Kategoriler (KategoriAdi) VALUES (?)", -1, &st, nullptr), SQLITE_OK);
    for (const QByteArray &ad : metinler) {
        sqlite3_bind_text(st, 1, ad.constData(), int(ad.size()), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    for (const QByteArray &ad : bloblar) {
        sqlite3_bind_blob(st, 1, ad.constData(), int(ad.size()), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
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
        QCOMPARE(AdDizinleri::denetleVeOnar(b).dizinler, QStringList());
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

        const AdDizinleri::Onarim onarim = AdDizinleri::denetleVeOnar(b);
        QVERIFY(!onarim.dizinler.isEmpty());
        QVERIFY(!onarim.eskiSira);
        QVERIFY(AdDizinleri::onarimMesaji(onarim).contains(onarim.dizinler.first()));
        QVERIFY(AdDizinleri::onarimMesaji(onarim).contains(QStringLiteral("başka bir programın")));
        QCOMPARE(bulunan(), adlar.size());
        QCOMPARE(bul(b, QStringLiteral("ırmık")), qint64(1));
        QCOMPARE(AdDizinleri::denetleVeOnar(b).dizinler, QStringList());
    }

    // Names with control characters, bytes that are no valid UTF-8, or a
    // blob, as an outside tool or an earlier version could store them: once
    // their index is rebuilt, the next start finds it in order and says
    // nothing.
    void indexRebuiltOnceIsInOrder_data()
    {
        QTest::addColumn<QByteArrayList>("metinler");
        QTest::addColumn<QByteArrayList>("bloblar");
        QTest::newRow("control characters, C1 controls and DEL")
            << QByteArrayList{"KASA\xC2\x85\x7FX", "KASA\x7F", "KASA\xC2\x85", "KASA\xC2\x80", "KASA\xC2\x9F",
                              "KASA\x01", "KASA\tX", "KASA X", "KASAX"}
            << QByteArrayList{};
        QTest::newRow("name written as a blob")
            << QByteArrayList{"KASA", "ZEYTİN"} << QByteArrayList{"KASA\xC2\x85\x7FX", "ARMUT"};
        QTest::newRow("encoded surrogate")
            << QByteArrayList{"K\xED\xA0\x80", "Ka", "K\xED\xB0\x80"} << QByteArrayList{};
        QTest::newRow("sequence cut short")
            << QByteArrayList{"K\xE2\x82\x7F", "K\xC2\xA0", "K\xF0\x9F"} << QByteArrayList{};
        QTest::newRow("overlong and stray bytes")
            << QByteArrayList{"K\xC0\x80", "K!", "K\x85", "K\xFF", "K\xF7\xBF\xBF\xBF", "Kz"} << QByteArrayList{};
    }

    void indexRebuiltOnceIsInOrder()
    {
        QFETCH(QByteArrayList, metinler);
        QFETCH(QByteArrayList, bloblar);
        TestEnv env;
        DeliveredStore::create(env.path());
        const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
        disaridanGrupYaz(dosya, metinler, bloblar);

        Baglanti b(QStringLiteral("test"));
        b.openFile(dosya);
        QVERIFY(AdDizinleri::denetleVeOnar(b).dizinler.contains(QStringLiteral("ix_Kategoriler_1")));
        QCOMPARE(AdDizinleri::denetleVeOnar(b).dizinler, QStringList());
    }

    // A store written before names were ordered by the alphabet: its name
    // indexes are rebuilt once, with the message that says why, and the
    // names are then found and listed in the alphabet's order.
    void indexInTheEarlierOrderIsRebuiltOnce()
    {
        TestEnv env;
        DeliveredStore::create(env.path());
        const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
        QStringList adlar{QStringLiteral("Şeker"), QStringLiteral("Tuz"), QStringLiteral("Çay"),
                          QStringLiteral("Dana"), QStringLiteral("İncir"), QStringLiteral("Ispanak"),
                          QStringLiteral("Ömer"), QStringLiteral("Pınar"), QStringLiteral("Üzüm"),
                          QStringLiteral("Vanilya"), QStringLiteral("Cips"), QStringLiteral("Jelibon")};
        for (int i = 0; i < 200; ++i)
            adlar << QStringLiteral("ŞİŞE %1").arg(i) << QStringLiteral("SU %1").arg(i);
        disaridanYaz(dosya, adlar, kodSirasi);

        Baglanti b(QStringLiteral("test"));
        b.openFile(dosya);
        const AdDizinleri::Onarim onarim = AdDizinleri::denetleVeOnar(b);
        QVERIFY(onarim.dizinler.contains(QStringLiteral("ix_Urunler_3")));
        QVERIFY(onarim.eskiSira);
        QVERIFY(AdDizinleri::onarimMesaji(onarim).contains(QStringLiteral("Türk alfabesi")));
        for (const QString &ad : std::as_const(adlar))
            QCOMPARE(bul(b, Texts::turkishUpper(ad)), qint64(1));

        Sorgu q(b, QStringLiteral("SELECT UrunAdi FROM Urunler WHERE UrunAdi < 'E' ORDER BY UrunAdi"));
        q.exec();
        QStringList basta;
        while (q.next())
            basta.append(q.text(0));
        QCOMPARE(basta, (QStringList{QStringLiteral("Cips"), QStringLiteral("Çay"), QStringLiteral("Dana")}));
        QCOMPARE(AdDizinleri::denetleVeOnar(b).dizinler, QStringList());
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
        QCOMPARE(AdDizinleri::denetleVeOnar(b).dizinler, QStringList());
        QCOMPARE(bul(b, QStringLiteral("incir")), qint64(1));
        QCOMPARE(bul(b, QStringLiteral("ÇAY")), qint64(1));
    }
};

VELD_TEST_GUILESS(TestAdDizinleri)
#include "tst_addizinleri.moc"
