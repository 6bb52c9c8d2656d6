/*
 * Stores a small sale through one connection to a fresh database file and checks what remains when
 * the work is cut short, committed or partly undone. Each test gets its own environment and
 * connection, seeded with one product whose stock is 7. The sale helper opens a transaction,
 * writes receipt, lines, stock changes and payment, and counts its steps so that a test can choose
 * where it throws. The tests then read row counts and stock back through the same connection
 * object.
 */
#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <memory>
#include <stdexcept>

// Writes that belong together are stored whole or not at all.
class TestIslem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failureHalfWayLeavesNothingWritten_data();
    void failureHalfWayLeavesNothingWritten();
    void committedWritesStay();
    void innerPartCanFailAlone();

private:
    // A sale of two lines as the sale-storing code writes it, with a failure
    // injected after `failAfter` steps (-1: none).
    void storeSale(int failAfter, bool refusedWrite);
    int rows(const QString &table);
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<Baglanti> m_b;
};

void TestIslem::init()
{
    m_env = std::make_unique<TestEnv>();
    DeliveredStore::create(m_env->path());
    m_b = std::make_unique<Baglanti>(QStringLiteral("test"));
    m_b->openFile(m_env->filePath(QStringLiteral("veritabani.mdb")));
    // The stock changes in storeSale address UrunNo 1, so this has to stay the first product
    // inserted.
    Sorgu(*m_b, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, StoktakiBirimMiktari) VALUES ('ELMA', '111', ?)"))
        .bind(Money::fromWhole(7)).exec();
}

void TestIslem::cleanup()
{
    // The connection has its file open inside the environment's directory, so it goes before the
    // environment.
    m_b.reset();
    m_env.reset();
}

int TestIslem::rows(const QString &table)
{
    // A table name cannot be a bound parameter, so it is joined into the text; pass only fixed
    // names.
    return Sorgu(*m_b, QStringLiteral("SELECT COUNT(*) FROM ") + table).scalar().toInt();
}

void TestIslem::storeSale(int failAfter, bool refusedWrite)
{
    int step = 0;
    const auto done = [&] {
        // Steps count from 1, so -1 never matches and the sale runs through to the commit.
        if (++step == failAfter) {
            if (refusedWrite) // the store refuses a write, as a full disk or a bad value would
                Sorgu(*m_b, QStringLiteral("INSERT INTO Satislar (MusteriAdi) VALUES (?)")).bind(QString(300, QLatin1Char('x'))).exec();
            throw std::runtime_error("injected");
        }
    };
    // Declared ahead of every write: a throw from any step leaves the scope without reaching
    // commit, and the writes are undone.
    Islem islem(*m_b);
    Gorunum sales(*m_b, QStringLiteral("Satislar"));
    sales.open();
    sales.append();
    sales.setInteger(QStringLiteral("SatisNo"), 7000001);
    sales.setMoney(QStringLiteral("ToplamTutar"), Money::fromWhole(20));
    sales.post();
    done();
    for (int line = 0; line < 2; ++line) {
        Sorgu(*m_b, QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, BirimAdedi) VALUES (?, 1, ?)"))
            .bind(7000001).bind(Money::fromWhole(1)).exec();
        done();
        Sorgu(*m_b, QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari - ? WHERE UrunNo = ?"))
            .bind(Money::fromWhole(1)).bind(1).exec();
        done();
    }
    Sorgu(*m_b, QStringLiteral("INSERT INTO satisHareketleri (satisNo, nakit, deger) VALUES ('7000001', ?, 1)"))
        .bind(Money::fromWhole(20)).exec();
    done();
    islem.commit();
}

void TestIslem::failureHalfWayLeavesNothingWritten_data()
{
    QTest::addColumn<int>("failAfter");
    QTest::addColumn<bool>("refusedWrite");
    QTest::newRow("after the receipt") << 1 << false;
    QTest::newRow("after the first stock change") << 3 << false;
    // Step 1 is the receipt, 2 and 3 the first line and its stock change, so 4 falls after the
    // second line's insert, before its stock change.
    QTest::newRow("refused write after the second line") << 4 << true;
    QTest::newRow("before commit") << 6 << false;
}

void TestIslem::failureHalfWayLeavesNothingWritten()
{
    QFETCH(int, failAfter);
    QFETCH(bool, refusedWrite);
    QVERIFY_THROWS_EXCEPTION(std::exception, storeSale(failAfter, refusedWrite));
    QCOMPARE(rows(QStringLiteral("Satislar")), 0);
    QCOMPARE(rows(QStringLiteral("SatilanUrunler")), 0);
    QCOMPARE(rows(QStringLiteral("satisHareketleri")), 0);
    // Compared in Money's raw units; one product exists, so the query needs no WHERE.
    QCOMPARE(Sorgu(*m_b, QStringLiteral("SELECT StoktakiBirimMiktari FROM Urunler")).scalar().toLongLong(),
             Money::fromWhole(7).units());
    QCOMPARE(m_b->transactionDepth(), 0);
    // The connection goes on working after the failure.
    storeSale(-1, false);
    // Two rows, not three or four: the failed try left none behind, and the same SatisNo could be
    // used again.
    QCOMPARE(rows(QStringLiteral("SatilanUrunler")), 2);
}

void TestIslem::committedWritesStay()
{
    storeSale(-1, false);
    // Reopening the file makes the counts come from what was stored, not from the state of the
    // open connection.
    m_b->close();
    m_b->openFile(m_env->filePath(QStringLiteral("veritabani.mdb")));
    QCOMPARE(rows(QStringLiteral("Satislar")), 1);
    QCOMPARE(rows(QStringLiteral("SatilanUrunler")), 2);
    Gorunum product(*m_b, QStringLiteral("Urunler"));
    product.open();
    // 7 in stock less two lines of 1 each leaves 5.
    QCOMPARE(product.money(QStringLiteral("StoktakiBirimMiktari")), Money::fromWhole(5));
}

void TestIslem::innerPartCanFailAlone()
{
    Islem outer(*m_b);
    Sorgu(*m_b, QStringLiteral("INSERT INTO Bedenler (BedenAdi) VALUES ('S')")).exec();
    try {
        // Leaves scope uncommitted before the catch is entered, which undoes 'M' while the outer
        // transaction stays open with 'S'.
        Islem inner(*m_b);
        Sorgu(*m_b, QStringLiteral("INSERT INTO Bedenler (BedenAdi) VALUES ('M')")).exec();
        throw VeriHatasi(QStringLiteral("injected"));
    } catch (const VeriHatasi &) {
    }
    outer.commit();
    QCOMPARE(Sorgu(*m_b, QStringLiteral("SELECT group_concat(BedenAdi) FROM Bedenler")).scalar().toString(), QStringLiteral("S"));
}

VELD_TEST_GUILESS(TestIslem)
#include "tst_islem.moc"
