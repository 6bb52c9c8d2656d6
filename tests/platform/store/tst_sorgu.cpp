/*
 * Exercises the program's SQL layer against a small store built afresh for each test: how prepared
 * statements are shared, how failures surface, how inserts and updates bind, and how money crosses
 * between the program and two database engines. The setup opens one connection and puts in three
 * products, and the statement tests count on exactly those rows. The money conversion tests call
 * the converter directly with a chosen dialect, so the PostgreSQL cases need no server.
 */
#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <memory>

// The one way the program runs its own SQL: kept statements, checked
// results, money in the engine's form.
class TestSorgu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function, and around each data row of the
    // data-driven ones, so no row sees another's writes.
    void init();
    void cleanup();
    void statementIsKeptAndReused();
    void sameStatementInsideItsOwnRows();
    void failuresThrow_data();
    void failuresThrow();
    void insertWritesColumnsOnce();
    void moneyFromStore_data();
    void moneyFromStore();
    void moneyRoundTrip_data();
    void moneyRoundTrip();

private:
    std::unique_ptr<TestEnv> m_env;
    // Declared after m_env, so it is also destroyed first if cleanup has not emptied both.
    std::unique_ptr<Baglanti> m_b;
};

void TestSorgu::init()
{
    m_env = std::make_unique<TestEnv>();
    // The store has to be created before the connection opens its file below.
    DeliveredStore::create(m_env->path());
    m_b = std::make_unique<Baglanti>(QStringLiteral("test"));
    m_b->openFile(m_env->filePath(QStringLiteral("veritabani.mdb")));
    // The names hold non-ASCII letters, hence fromUtf8. Three rows matter later: the nested walk
    // expects 3 x 3 results.
    for (const char *ad : {"ELMA", "ARMUT", "KİRAZ"})
        Sorgu(*m_b, QStringLiteral("INSERT INTO Urunler (UrunAdi, BirimSatisFiyati) VALUES (?, ?)"))
            .bind(QString::fromUtf8(ad))
            .bind(Money::fromUnits(12345))
            .exec();
}

void TestSorgu::cleanup()
{
    // The connection goes before the environment that holds its file.
    m_b.reset();
    m_env.reset();
}

void TestSorgu::statementIsKeptAndReused()
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE UrunAdi = ?");
    // Only the address is kept, for comparing. The handle prepared() returned dies at the end of
    // this line, which leaves the statement free for q to take.
    const QSqlQuery *kept = m_b->prepared(sql).get();
    {
        Sorgu q(*m_b, sql);
        // The Sorgu holds the kept statement: meanwhile others get their own.
        QVERIFY(m_b->prepared(sql).get() != kept);
        QCOMPARE(q.bind(QStringLiteral("ELMA")).scalar().toInt(), 1);
    }
    // Given back, it serves the next user, bound afresh.
    QCOMPARE(m_b->prepared(sql).get(), kept);
    // A leftover binding of ELMA would count 1 here instead of 0.
    QCOMPARE(Sorgu(*m_b, sql).bind(QStringLiteral("YOK")).scalar().toInt(), 0);
}

void TestSorgu::sameStatementInsideItsOwnRows()
{
    // A walk over the products that, for each, runs the very same statement:
    // the inner one must get a statement of its own, or the outer walk ends
    // after its first row.
    const QString sql = QStringLiteral("SELECT UrunAdi FROM Urunler WHERE UrunNo > ? ORDER BY UrunNo");
    Sorgu outer(*m_b, sql);
    outer.bind(0).exec();
    QStringList seen;
    // Both walks bind 0 and so match all three products: three outer rows, each with three inner
    // ones, give 9.
    int innerRows = 0;
    while (outer.next()) {
        seen.append(outer.text(0));
        Sorgu inner(*m_b, sql);
        inner.bind(0).exec();
        while (inner.next())
            ++innerRows;
    }
    QCOMPARE(seen, (QStringList{QStringLiteral("ELMA"), QStringLiteral("ARMUT"), QStringLiteral("KİRAZ")}));
    QCOMPARE(innerRows, 9);
    // The kept statement is free again and still serves.
    QCOMPARE(Sorgu(*m_b, sql).bind(1).exec().next(), true);
}

void TestSorgu::failuresThrow_data()
{
    // The first two statements name things the schema lacks; the third is well formed and is
    // refused by the store itself.
    QTest::addColumn<QString>("sql");
    QTest::newRow("no such table") << "SELECT 1 FROM YokBoyleTablo";
    QTest::newRow("no such column") << "SELECT \"YokBoyleSutun\" FROM Urunler";
    QTest::newRow("refused write") << "INSERT INTO Urunler (UrunNo) VALUES (1)";
}

void TestSorgu::failuresThrow()
{
    QFETCH(QString, sql);
    // The Sorgu is built inside the checked expression, so an error passes whether it is thrown
    // while preparing or while executing.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, Sorgu(*m_b, sql).exec());
    // Caught as any error of the program.
    QVERIFY_THROWS_EXCEPTION(VeldHata, Sorgu(*m_b, sql).scalar());
}

void TestSorgu::insertWritesColumnsOnce()
{
    // Each column is paired with its value, so names and values cannot drift apart. Money is a
    // type of the program's own and needs QVariant::fromValue.
    Sorgu ekle = Sorgu::insert(*m_b, QStringLiteral("Urunler"),
                               {{QStringLiteral("UrunAdi"), QStringLiteral("ÇAY")},
                                {QStringLiteral("BirimSatisFiyati"), QVariant::fromValue(Money::fromUnits(15000))},
                                {QStringLiteral("SeriNumarasi"), QStringLiteral("869")}});
    ekle.exec();
    QCOMPARE(ekle.rowsAffected(), 1);
    const qlonglong no = ekle.lastInsertId();
    QVERIFY(no > 0);
    // The column list supplies the value for SET; the bind that follows fills the placeholder in
    // the WHERE text, so it comes second.
    Sorgu::update(*m_b, QStringLiteral("Urunler"), {{QStringLiteral("UrunAdi"), QStringLiteral("ÇAY 2")}},
                  QStringLiteral("WHERE UrunNo = ?"))
        .bind(no)
        .exec();
    Sorgu q(*m_b, QStringLiteral("SELECT UrunAdi, BirimSatisFiyati, SeriNumarasi FROM Urunler WHERE UrunNo = ?"));
    q.bind(no).exec();
    QVERIFY(q.next());
    QCOMPARE(q.text(0), QStringLiteral("ÇAY 2"));
    // The update named only UrunAdi, so the price must still be the inserted one.
    QCOMPARE(q.money(1), Money::fromUnits(15000));
    QCOMPARE(q.text(2), QStringLiteral("869"));
}

void TestSorgu::moneyFromStore_data()
{
    // The dialect travels as an int and is cast back in the test. Units are ten-thousandths:
    // NUMERIC 1.2345 is 12345 units.
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("units");
    const int sqlite = int(Dialect::Sqlite), postgres = int(Dialect::Postgres);
    QTest::newRow("SQLite count") << sqlite << QVariant(qlonglong(12345)) << qint64(12345);
    QTest::newRow("SQLite negative count") << sqlite << QVariant(qlonglong(-5)) << qint64(-5);
    QTest::newRow("SQLite count as text") << sqlite << QVariant(QStringLiteral("250000")) << qint64(250000);
    // Rounded to the nearest unit; cutting off the fraction would give 12344.
    QTest::newRow("SQLite real (an average)") << sqlite << QVariant(12344.6) << qint64(12345);
    QTest::newRow("SQLite null") << sqlite << QVariant() << qint64(0);
    QTest::newRow("NUMERIC text") << postgres << QVariant(QStringLiteral("1.2345")) << qint64(12345);
    QTest::newRow("NUMERIC thousands") << postgres << QVariant(QStringLiteral("1250.5000")) << qint64(12505000);
    QTest::newRow("NUMERIC negative") << postgres << QVariant(QStringLiteral("-3.5")) << qint64(-35000);
    QTest::newRow("NUMERIC whole") << postgres << QVariant(QStringLiteral("7")) << qint64(70000);
    // The engine decides what an integer means: SQLite's is already a count of units, while here 7
    // is whole lira and becomes 7 x 10000.
    QTest::newRow("PostgreSQL integer is lira") << postgres << QVariant(qlonglong(7)) << qint64(70000);
}

void TestSorgu::moneyFromStore()
{
    QFETCH(int, dialect);
    QFETCH(QVariant, stored);
    QFETCH(qint64, units);
    QCOMPARE(DegerDonusumu::moneyFromStore(stored, Dialect(dialect)).units(), units);
}

void TestSorgu::moneyRoundTrip_data()
{
    QTest::addColumn<qint64>("units");
    // One unit, 0.0001, is the smallest amount, lost if the text form kept fewer than four
    // decimals.
    QTest::newRow("small") << qint64(1);
    QTest::newRow("kuruş") << qint64(12300);
    QTest::newRow("over a thousand") << qint64(12505000);
    QTest::newRow("negative") << qint64(-35000);
}

void TestSorgu::moneyRoundTrip()
{
    QFETCH(qint64, units);
    const Money m = Money::fromUnits(units);
    for (Dialect d : {Dialect::Sqlite, Dialect::Postgres})
        QCOMPARE(DegerDonusumu::moneyFromStore(DegerDonusumu::moneyToStore(m, d), d), m);
    // The engine forms themselves: a count in SQLite, NUMERIC text in PostgreSQL.
    QCOMPARE(DegerDonusumu::moneyToStore(m, Dialect::Sqlite).toLongLong(), units);
    // 12505000 units is 1250.5, where a locale's formatting could bring in a comma as grouping or
    // decimal sign.
    QVERIFY(DegerDonusumu::moneyToStore(m, Dialect::Postgres).toString().indexOf(QLatin1Char(',')) < 0);
    // Not an amount: an error, never zero.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, DegerDonusumu::moneyFromStore(QStringLiteral("1,5"), Dialect::Postgres));
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, DegerDonusumu::moneyFromStore(QStringLiteral("abc"), Dialect::Sqlite));
}

VELD_TEST_GUILESS(TestSorgu)
#include "tst_sorgu.moc"
