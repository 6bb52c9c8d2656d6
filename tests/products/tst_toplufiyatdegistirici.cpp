/*
 * Runs bulk price changes and their undo against a real store and checks prices, counts and change
 * records by reading them back. Tests seed Urunler with plain SQL, call degistir and geriAl, then
 * look at Urunler, FiyatDegisikligi and FiyatDegisikligiUrunleri. They share one store, m_depo,
 * which starts on the default store and can be swapped for a server database; the swap has to come
 * before rows are added or a connection is taken from it. Tests of two tills open a second
 * connection to the same database and step in through the progress callback, or use threads where
 * two sessions must overlap inside a transaction.
 */
#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "products/TopluFiyatDegistirici.h"
#include "support/SatanKasa.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

// An empty text stands for a product without a price, which is not the same as a price of 0.
// Amounts are written with a decimal comma, as in "1,99".
std::optional<Money> para(const char *metin)
{
    if (!*metin)
        return std::nullopt;
    return Money::parse(QString::fromUtf8(metin));
}

// An empty QVariant stands for a missing price, so urunEkle binds a present and a missing price
// through the same statement.
QVariant deger(const std::optional<Money> &m)
{
    return m ? QVariant::fromValue(*m) : QVariant();
}

// A price as the store holds it, "boş" for none: so a failed comparison shows both.
QString fiyatYazisi(const std::optional<Money> &m)
{
    return m ? m->toText() : QStringLiteral("boş");
}

// The undo as the window runs it: of the change standing last, when there is one.
std::optional<TopluFiyatDegistirici::GeriAlmaSonucu>
sonDegisikligiGeriAl(TopluFiyatDegistirici &d, const TopluFiyatDegistirici::Ilerleme &ilerleme = {})
{
    // The last change is looked up afresh on every call, so this helper cannot undo a change
    // remembered from earlier; tests that need that call geriAl themselves. An empty result means
    // no change was standing, which differs from an undo that ran and gave back 0 products.
    const auto son = d.sonDegisiklik();
    if (!son)
        return std::nullopt;
    return d.geriAl(*son, ilerleme);
}

} // namespace

// Lets the data tables hold optional prices as columns and QFETCH read them back. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<Money>)

class TestTopluFiyatDegistirici : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsThePercentage_data();
    void readsThePercentage();
    void raisesToTheNearestTenThousandth_data();
    void raisesToTheNearestTenThousandth();
    void changeAndUndoGiveThePricesBack_data();
    void changeAndUndoGiveThePricesBack();
    void groupIsFoundByNumber();
    void leftChosenProductsRecordUndoesOnlyItsProducts();
    void undoLeavesAddedAndEditedProductsAlone();
    void failureHalfWayLeavesEveryPriceAsItWas();
    void onlyTheLastChangeIsUndone();
    void priceTooLargeChangesNothing();
    void changeAndUndoMeetingAnotherTillRunOnce_data();
    void changeAndUndoMeetingAnotherTillRunOnce();
    void manyProductsTakeAsFewStatementsAsAFew_data();
    void manyProductsTakeAsFewStatementsAsAFew();
    void aSlowTillAndASaleBesideLeaveTheChangeWhole_data();
    void aSlowTillAndASaleBesideLeaveTheChangeWhole();
    void changeBuildsOnWhatAnotherTillWroteMeanwhile_data();
    void changeBuildsOnWhatAnotherTillWroteMeanwhile();
    void undoOfAChangeNoLongerLastChangesNothing_data();
    void undoOfAChangeNoLongerLastChangesNothing();
    void undoOfTheOlderOfTwoStandingChangesChangesNothing_data();
    void undoOfTheOlderOfTwoStandingChangesChangesNothing();
    void undoKeepsAChangeAnotherTillMadeWhileItRan();

private:
    // The group's number and name are set independently and nothing here checks that they agree;
    // groupIsFoundByNumber relies on that to build a product whose name points to one group and
    // whose number points to another.
    qlonglong urunEkle(const std::optional<Money> &p1, const std::optional<Money> &p2, int kategoriNo = 1,
                       const QString &grupAdi = QStringLiteral("GENEL"));
    // With hangisi 1 this reads BirimSatisFiyati, with any other value BirimSatisFiyati2. An empty
    // result means either that the product has no such price or that the product is gone; the rows
    // for a deleted product count on the second meaning.
    std::optional<Money> fiyat(qlonglong urunNo, int hangisi);
    int sayi(const QString &sql) { return Sorgu(m_depo->b(), sql).scalar().toInt(); }
    // The test's store becomes a database on the test server.
    bool sunucuyaGec()
    {
        // Calls qFail directly because the QFAIL macro contains a plain return, which would not
        // compile in a function returning bool. The failure is recorded here, but the test goes on
        // unless the caller returns on false.
        if (!SunucuDeposu::available()) {
            QTest::qFail(qPrintable(SunucuDeposu::missingReason()), __FILE__, __LINE__);
            return false;
        }
        // Closes the first store before the second is built; with the assignment alone, the new
        // store would be constructed while the old one still existed. Products added before this
        // call are not carried over.
        m_depo.reset();
        m_depo = std::make_unique<TestDeposu>(TestDeposu::Yer::Sunucu);
        return true;
    }

    // A second till's own connection to the test's store.
    std::unique_ptr<Baglanti> baskaKasa()
    {
        // The caller owns the connection as a local, so it is destroyed when the test function
        // ends, before cleanup drops the store it points to. It must be opened after any move to
        // the server, or it would lead to the wrong database.
        auto b = std::make_unique<Baglanti>(QStringLiteral("baska-kasa"));
        if (m_depo->sunucu)
            b->openUri(m_depo->sunucu->uri());
        else
            b->openFile(m_depo->b().filePath());
        return b;
    }
    // 10,000 more products of a group: a bulk change of the group tells its
    // progress once while it works the prices out, before its transaction.
    void onBinUrunEkle(int kategoriNo, const QString &grupAdi, Money fiyat1, Money fiyat2)
    {
        // The counter starts at 1 and adds one while i is below 10000, so exactly 10,000 rows come
        // out, in a single statement. All get the same two prices, which lets a test check them
        // together by counting the rows at an expected price.
        Sorgu(m_depo->b(), QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                                          "INSERT INTO Urunler (UrunAdi, KategoriNo, GrupAdi, BirimSatisFiyati, "
                                          "BirimSatisFiyati2) SELECT 'ÜRÜN', ?, ?, ?, ? FROM n"))
            .bind(kategoriNo)
            .bind(grupAdi)
            .bind(fiyat1)
            .bind(fiyat2)
            .exec();
    }
    // Groups 5 and 7, and one product in each.
    void ikiGrupKur(qlonglong &birinde, qlonglong &digerinde)
    {
        // The starting prices are 100 and 200 in group 5, and 40 and 50 in group 7. The expected
        // values of the two-till tests follow from them: 100 + 10 % = 110, 40 + 20 % = 48, 50 + 20
        // % = 60.
        Sorgu(m_depo->b(), QStringLiteral("INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (5, 'İÇECEK')")).exec();
        Sorgu(m_depo->b(), QStringLiteral("INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (7, 'ÇAY')")).exec();
        birinde = urunEkle(para("100"), para("200"), 5, QStringLiteral("İÇECEK"));
        digerinde = urunEkle(para("40"), para("50"), 7, QStringLiteral("ÇAY"));
    }

    // Replacing the store ends the life of the connection that b() refers to, so a reference taken
    // from it must not be kept across sunucuyaGec.
    std::unique_ptr<TestDeposu> m_depo;
};

// QtTest calls this before every data row, not just once per test function. Products, change
// records and triggers left by one row therefore cannot reach the next, and a row that moved to
// the server does not move the ones after it.
void TestTopluFiyatDegistirici::init()
{
    m_depo = std::make_unique<TestDeposu>();
}

void TestTopluFiyatDegistirici::cleanup()
{
    m_depo.reset();
}

qlonglong TestTopluFiyatDegistirici::urunEkle(const std::optional<Money> &p1, const std::optional<Money> &p2,
                                             int kategoriNo, const QString &grupAdi)
{
    Sorgu q(m_depo->b(), QStringLiteral("INSERT INTO Urunler (UrunAdi, KategoriNo, GrupAdi, BirimSatisFiyati, BirimSatisFiyati2) "
                                 "VALUES ('ÜRÜN', ?, ?, ?, ?)"));
    q.bind(kategoriNo).bind(grupAdi).bind(deger(p1)).bind(deger(p2)).exec();
    // The product's number is the handle the tests keep; the name is the same for every product
    // and identifies none.
    return q.lastInsertId();
}

std::optional<Money> TestTopluFiyatDegistirici::fiyat(qlonglong urunNo, int hangisi)
{
    Sorgu q(m_depo->b(), hangisi == 1 ? QStringLiteral("SELECT BirimSatisFiyati FROM Urunler WHERE UrunNo = ?")
                               : QStringLiteral("SELECT BirimSatisFiyati2 FROM Urunler WHERE UrunNo = ?"));
    q.bind(urunNo).exec();
    if (!q.next())
        return std::nullopt;
    // A NULL price has to be told apart before money() is read, otherwise an empty price could not
    // be distinguished from 0 in the comparisons.
    const std::optional<Money> m = q.isNull(0) ? std::nullopt : std::optional<Money>(q.money(0));
    // Steps past the last row so that the query is finished. An SQLite SELECT left standing on a
    // row keeps its read transaction open, which can get in the way of a later write.
    while (q.next()) {
    }
    return m;
}

void TestTopluFiyatDegistirici::readsThePercentage_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("gecerli");
    // The rate is held in ten-thousandths of a percent: "12,5" becomes 125000 and "0,0001", the
    // finest step accepted, becomes 1. The accepted range of -99 to 1000 is thus -990000 to
    // 10000000. Rows with an invalid text carry 0 here as a filler that is not compared.
    QTest::addColumn<qint64>("onBinde");

    QTest::newRow("10") << "10" << true << qint64(100000);
    QTest::newRow("+10") << "+10" << true << qint64(100000);
    QTest::newRow("12,5") << "12,5" << true << qint64(125000);
    QTest::newRow("-5") << "-5" << true << qint64(-50000);
    QTest::newRow("-99 lowest") << "-99" << true << qint64(-990000);
    QTest::newRow("1000 highest") << "1000" << true << qint64(10000000);
    QTest::newRow("0,0001") << "0,0001" << true << qint64(1);
    // At -100 % a price would be multiplied by 0. The lower limit is tested right at its edge: -99
    // is accepted, while -99,0001, one smallest step lower, is refused.
    QTest::newRow("-100 would make prices 0") << "-100" << false << qint64(0);
    QTest::newRow("-150,5") << "-150,5" << false << qint64(0);
    QTest::newRow("-99,0001") << "-99,0001" << false << qint64(0);
    QTest::newRow("1000,5") << "1000,5" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("lone minus") << "-" << false << qint64(0);
    QTest::newRow("lone comma") << "," << false << qint64(0);
    // Only the comma separates decimals; "1.5" is refused instead of being read as 15 or 1,5.
    QTest::newRow("point as separator") << "1.5" << false << qint64(0);
    QTest::newRow("five decimals") << "1,00001" << false << qint64(0);
    QTest::newRow("letters") << "on" << false << qint64(0);
    QTest::newRow("blank inside") << "1 0" << false << qint64(0);
}

void TestTopluFiyatDegistirici::readsThePercentage()
{
    QFETCH(QString, metin);
    QFETCH(bool, gecerli);
    const std::optional<ZamOrani> oran = ZamOrani::oku(metin);
    QCOMPARE(oran.has_value(), gecerli);
    // An invalid text leaves nothing to dereference, so the details are checked for accepted rates
    // alone.
    if (oran) {
        QTEST(oran->onBinde, "onBinde");
        // The text is kept exactly as typed, so "+10" and "10" have the same value but different
        // texts. This text is what the change record later gives back as zamOrani.
        QCOMPARE(oran->metin, metin);
    }
}

void TestTopluFiyatDegistirici::raisesToTheNearestTenThousandth_data()
{
    // Prices are in units of 0,0001, so 1000000 is 100. The result is the price times (1000000 +
    // rate) / 1000000: 33300 at 7 % is 33300 × 1,07 = 35631.
    QTest::addColumn<qint64>("fiyat");
    QTest::addColumn<QString>("oran");
    QTest::addColumn<qint64>("sonuc");

    QTest::newRow("100 + 10 %") << qint64(1000000) << "10" << qint64(1100000);
    QTest::newRow("1,99 - 99 %") << qint64(19900) << "-99" << qint64(199);
    QTest::newRow("3,33 + 7 %") << qint64(33300) << "7" << qint64(35631);
    QTest::newRow("0 stays 0") << qint64(0) << "1000" << qint64(0);
    // An exact half goes to the even neighbour: 5 × 0,5 = 2,5 gives 2, while 7 × 0,5 = 3,5 gives
    // 4. Always rounding halves up would turn the first into 3.
    QTest::newRow("tie to even, down") << qint64(5) << "-50" << qint64(2);
    QTest::newRow("tie to even, up") << qint64(7) << "-50" << qint64(4);
    // Not a tie: 1 × 1,6 = 1,6 is nearer to 2.
    QTest::newRow("above a half") << qint64(1) << "60" << qint64(2);
    // The rule is the same below zero: -2,5 goes to -2, the even neighbour, not away from zero to
    // -3.
    QTest::newRow("negative price, tie") << qint64(-5) << "-50" << qint64(-2);
    QTest::newRow("12,5 %") << qint64(1000000) << "12,5" << qint64(1125000);
}

void TestTopluFiyatDegistirici::raisesToTheNearestTenThousandth()
{
    QFETCH(qint64, fiyat);
    QFETCH(QString, oran);
    QFETCH(qint64, sonuc);
    // The rate is dereferenced unchecked, so the rows may hold only texts that oku accepts.
    // Comparing units shows a difference of a single ten-thousandth as a whole number.
    QCOMPARE(qint64(ZamOrani::oku(oran)->uygula(Money::fromUnits(fiyat)).units()), sonuc);
}

void TestTopluFiyatDegistirici::changeAndUndoGiveThePricesBack_data()
{
    // The columns come in pairs for the two prices: once before the change, sonra after it, geri
    // after the undo. The geri pair is separate because an undo need not give back exactly what
    // was there, as the row with the empty price shows.
    QTest::addColumn<std::optional<Money>>("once1");
    QTest::addColumn<std::optional<Money>>("once2");
    QTest::addColumn<QString>("oran");
    QTest::addColumn<std::optional<Money>>("sonra1");
    QTest::addColumn<std::optional<Money>>("sonra2");
    QTest::addColumn<std::optional<Money>>("geri1");
    QTest::addColumn<std::optional<Money>>("geri2");

    QTest::newRow("100 + 10 %") << para("100") << para("100") << "10" << para("110") << para("110") << para("100")
                                << para("100");
    QTest::newRow("1,99 - 99 %") << para("1,99") << para("2,5") << "-99" << para("0,0199") << para("0,025")
                                 << para("1,99") << para("2,5");
    QTest::newRow("3,33 + 7 %") << para("3,33") << para("3,33") << "7" << para("3,5631") << para("3,5631")
                                << para("3,33") << para("3,33");
    // The change turns the missing second price into 0, and the undo gives back that 0, not the
    // missing price.
    QTest::newRow("empty second price counts as 0") << para("10") << para("") << "10" << para("11") << para("0")
                                                    << para("10") << para("0");
    QTest::newRow("12,5 %") << para("100") << para("8") << "12,5" << para("112,5") << para("9") << para("100")
                            << para("8");
    // Lowering by 99 % rounds; the undo gives the price from before, not the
    // rounded one divided back.
    QTest::newRow("rounded lowering") << para("1,2345") << para("0,0049") << "-99" << para("0,0123") << para("0")
                                      << para("1,2345") << para("0,0049");
}

// The rounding row shows why old prices must be stored: 1,2345 × 0,01 = 0,012345 is stored as
// 0,0123, and dividing that back would give 1,23. For 0,0049 the result is 0, from which nothing
// could be worked back at all.
void TestTopluFiyatDegistirici::changeAndUndoGiveThePricesBack()
{
    QFETCH(std::optional<Money>, once1);
    QFETCH(std::optional<Money>, once2);
    QFETCH(QString, oran);
    const qlonglong no = urunEkle(once1, once2);
    TopluFiyatDegistirici d(m_depo->b());

    QCOMPARE(d.degistir(FiyatKapsami::tumUrunler(), *ZamOrani::oku(oran)), 1);
    QTEST(fiyat(no, 1), "sonra1");
    QTEST(fiyat(no, 2), "sonra2");
    // The record is read from the store after the change, so this also checks what the user is
    // told before confirming an undo: the scope's name, the rate as typed and the number of
    // products.
    const auto son = d.sonDegisiklik();
    QVERIFY(son);
    QCOMPARE(son->kapsam, QStringLiteral("Tüm Kategoriler"));
    QCOMPARE(son->zamOrani, oran);
    QCOMPARE(son->urunSayisi, 1);

    const auto geri = sonDegisikligiGeriAl(d);
    QVERIFY(geri);
    QCOMPARE(geri->geriAlinan, 1);
    QCOMPARE(geri->dokunulmayan, 0);
    QTEST(fiyat(no, 1), "geri1");
    QTEST(fiyat(no, 2), "geri2");
    // A completed undo uses up its record, so the same change cannot be undone twice.
    QVERIFY(!d.sonDegisiklik());
}

void TestTopluFiyatDegistirici::groupIsFoundByNumber()
{
    Sorgu(m_depo->b(), QStringLiteral("INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (5, 'İÇECEK')")).exec();
    const qlonglong icinde = urunEkle(para("10"), para("10"), 5, QStringLiteral("İÇECEK"));
    // Carries the group's name but belongs to another group by number.
    const qlonglong adiAyni = urunEkle(para("10"), para("10"), 1, QStringLiteral("İÇECEK"));
    const qlonglong baska = urunEkle(para("10"), para("10"), 1);

    TopluFiyatDegistirici d(m_depo->b());
    // Collects done and total one after the other, so every progress call adds two entries. For a
    // single product one call is expected, (1, 1).
    QList<int> ilerleme;
    QCOMPARE(d.degistir(FiyatKapsami::grup(5, QStringLiteral("İÇECEK")), *ZamOrani::oku(QStringLiteral("20")),
                        [&](int yapilan, int toplam) { ilerleme << yapilan << toplam; }),
             1);
    QCOMPARE(ilerleme, QList<int>({1, 1}));
    QCOMPARE(fiyat(icinde, 1), para("12"));
    QCOMPARE(fiyat(adiAyni, 1), para("10"));
    QCOMPARE(fiyat(baska, 1), para("10"));
    // The scope's text comes from the name handed to grup, while the products are picked by the
    // number 5.
    QCOMPARE(d.sonDegisiklik()->kapsam, QStringLiteral("İÇECEK"));
}

// An earlier version could change chosen products; its undo record (kind
// 2) may still be in a store. Taken back, it gives back the prices of the
// products it lists and still as it left them, and touches no other.
void TestTopluFiyatDegistirici::leftChosenProductsRecordUndoesOnlyItsProducts()
{
    // The starting prices are chosen against the record written below, which says 10 → 9 and 20 →
    // 18. The first product still has 9 and 18 and qualifies for the undo; the second was moved to
    // 7 and 7 and does not. The third has no row in the record.
    const qlonglong secilen = urunEkle(para("9"), para("18"));
    const qlonglong duzenlenen = urunEkle(para("7"), para("7"));
    const qlonglong secilmeyen = urunEkle(para("10"), para("20"));
    const qlonglong no = Sorgu::insert(m_depo->b(), QStringLiteral("FiyatDegisikligi"),
                                       {{QStringLiteral("Tarih"), QDateTime(QDate(2026, 12, 1), QTime(9, 0))},
                                        {QStringLiteral("KapsamTuru"), 2},
                                        {QStringLiteral("Kapsam"), QStringLiteral("Seçili 2 Ürün")},
                                        {QStringLiteral("ZamOrani"), QStringLiteral("-10")}})
                             .exec()
                             .lastInsertId();
    Sorgu kayit(m_depo->b(), QStringLiteral("INSERT INTO FiyatDegisikligiUrunleri (DegisiklikNo, UrunNo, EskiFiyat1, "
                                            "EskiFiyat2, YeniFiyat1, YeniFiyat2) VALUES (?, ?, ?, ?, ?, ?)"));
    // The statement is run twice, with all six values bound anew before each run. Old prices come
    // before new ones, in the order of the column list.
    kayit.bind(no).bind(secilen).bind(*para("10")).bind(*para("20")).bind(*para("9")).bind(*para("18")).exec();
    kayit.bind(no).bind(duzenlenen).bind(*para("10")).bind(*para("20")).bind(*para("9")).bind(*para("18")).exec();

    TopluFiyatDegistirici d(m_depo->b());
    QCOMPARE(d.sonDegisiklik()->kapsam, QStringLiteral("Seçili 2 Ürün"));
    // Counts the products in the record, including the edited one that the undo will leave alone;
    // that split becomes known when the undo runs.
    QCOMPARE(d.sonDegisiklik()->urunSayisi, 2);
    const auto geri = sonDegisikligiGeriAl(d);
    QVERIFY(geri);
    QCOMPARE(geri->geriAlinan, 1);
    QCOMPARE(geri->dokunulmayan, 1);
    QCOMPARE(fiyat(secilen, 1), para("10"));
    QCOMPARE(fiyat(secilen, 2), para("20"));
    QCOMPARE(fiyat(duzenlenen, 1), para("7"));
    QCOMPARE(fiyat(duzenlenen, 2), para("7"));
    QCOMPARE(fiyat(secilmeyen, 1), para("10"));
    QCOMPARE(fiyat(secilmeyen, 2), para("20"));
    // The record goes away although one of its products was not given back.
    QVERIFY(!d.sonDegisiklik());
}

void TestTopluFiyatDegistirici::undoLeavesAddedAndEditedProductsAlone()
{
    Sorgu(m_depo->b(), QStringLiteral("INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (5, 'İÇECEK')")).exec();
    const qlonglong kalan = urunEkle(para("100"), para("100"), 5);
    const qlonglong duzenlenen = urunEkle(para("100"), para("100"), 5);
    const qlonglong silinen = urunEkle(para("100"), para("100"), 5);
    const qlonglong disarida = urunEkle(para("100"), para("100"), 1);
    TopluFiyatDegistirici d(m_depo->b());
    d.degistir(FiyatKapsami::grup(5, QStringLiteral("İÇECEK")), *ZamOrani::oku(QStringLiteral("10")));

    // Added after the change, so the record has no row for it. It keeps 50, and it is not counted
    // among the untouched products either.
    const qlonglong eklenen = urunEkle(para("50"), para("50"), 5);
    // Just the second price is edited, from 110 to 120; the first stays as the change left it.
    Sorgu(m_depo->b(), QStringLiteral("UPDATE Urunler SET BirimSatisFiyati2 = ? WHERE UrunNo = ?"))
        .bind(Money::fromWhole(120)).bind(duzenlenen).exec();
    Sorgu(m_depo->b(), QStringLiteral("DELETE FROM Urunler WHERE UrunNo = ?")).bind(silinen).exec();

    const auto geri = sonDegisikligiGeriAl(d);
    QVERIFY(geri);
    QCOMPARE(geri->geriAlinan, 1);
    // The two are the edited and the deleted product. A recorded product that no longer exists
    // counts as untouched and does not make the undo fail.
    QCOMPARE(geri->dokunulmayan, 2);
    QCOMPARE(fiyat(kalan, 1), para("100"));
    // One edited price protects the whole product: its first price still matched the record at
    // 110, yet it is not taken back to 100.
    QCOMPARE(fiyat(duzenlenen, 1), para("110"));
    QCOMPARE(fiyat(duzenlenen, 2), para("120"));
    QCOMPARE(fiyat(eklenen, 1), para("50"));
    QCOMPARE(fiyat(disarida, 1), para("100"));
    // Four products at the start, one added and one deleted make four. A fifth would mean the undo
    // had brought the deleted one back.
    QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM Urunler")), 4);
    QVERIFY(!sonDegisikligiGeriAl(d));
}

void TestTopluFiyatDegistirici::failureHalfWayLeavesEveryPriceAsItWas()
{
    QList<qlonglong> nolar;
    for (int i = 0; i < 5; ++i)
        nolar << urunEkle(Money::fromWhole(10 + i), Money::fromWhole(20 + i));
    // An earlier change of group 5, +50 % on the first product alone, leaves a record standing. It
    // is there to show that a failed change does not take the previous undo away.
    Sorgu(m_depo->b(), QStringLiteral("INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (5, 'İÇECEK')")).exec();
    Sorgu(m_depo->b(), QStringLiteral("UPDATE Urunler SET KategoriNo = 5 WHERE UrunNo = ?")).bind(nolar.at(0)).exec();
    TopluFiyatDegistirici d(m_depo->b());
    d.degistir(FiyatKapsami::grup(5, QStringLiteral("İÇECEK")), *ZamOrani::oku(QStringLiteral("50")));

    // The store refuses the fourth product's write.
    Sorgu(m_depo->b(), QStringLiteral("CREATE TRIGGER bozuk BEFORE UPDATE ON Urunler WHEN OLD.UrunNo = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
                    .arg(nolar.at(3)))
        .exec();
    // SQLite's RAISE(ABORT) takes back just the statement that hit it and leaves the transaction
    // open. Anything the change had written in earlier statements disappears only if the change
    // rolls its transaction back.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, d.degistir(FiyatKapsami::tumUrunler(), *ZamOrani::oku(QStringLiteral("10"))));

    QCOMPARE(fiyat(nolar.at(0), 1), para("15"));
    // Starts at 1 because the first product stands at 15 from the earlier change (10 + 50 %),
    // while the others must still have their original prices.
    for (int i = 1; i < 5; ++i) {
        QCOMPARE(fiyat(nolar.at(i), 1), Money::fromWhole(10 + i));
        QCOMPARE(fiyat(nolar.at(i), 2), Money::fromWhole(20 + i));
    }
    // The change before it can still be taken back.
    QCOMPARE(d.sonDegisiklik()->zamOrani, QStringLiteral("50"));
    Sorgu(m_depo->b(), QStringLiteral("DROP TRIGGER bozuk")).exec();
    QCOMPARE(sonDegisikligiGeriAl(d)->geriAlinan, 1);
    QCOMPARE(fiyat(nolar.at(0), 1), para("10"));
}

void TestTopluFiyatDegistirici::onlyTheLastChangeIsUndone()
{
    const qlonglong no = urunEkle(para("100"), para("200"));
    TopluFiyatDegistirici d(m_depo->b());
    // With no change stored, both the lookup and the undo give an empty result and no error.
    QVERIFY(!d.sonDegisiklik());
    QVERIFY(!sonDegisikligiGeriAl(d));
    d.degistir(FiyatKapsami::tumUrunler(), *ZamOrani::oku(QStringLiteral("10")));
    d.degistir(FiyatKapsami::tumUrunler(), *ZamOrani::oku(QStringLiteral("-50")));
    // The second rate applies to the raised price: 100 → 110 → 55. Its undo therefore leads to 110
    // and not to 100.
    QCOMPARE(fiyat(no, 1), para("55"));
    QCOMPARE(sonDegisikligiGeriAl(d)->geriAlinan, 1);
    QCOMPARE(fiyat(no, 1), para("110"));
    QCOMPARE(fiyat(no, 2), para("220"));
    // Both changes covered this product, and the second replaced the record of the first; undoing
    // the second does not bring the first one back as undoable.
    QVERIFY(!sonDegisikligiGeriAl(d));
    // The product rows of the replaced change must be gone as well, not just those of the undone
    // one.
    QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligiUrunleri")), 0);
}

void TestTopluFiyatDegistirici::priceTooLargeChangesNothing()
{
    const qlonglong kucuk = urunEkle(para("1"), para("1"));
    // A raise of 1000 % multiplies by 11, and half of the largest qint64 times 11 no longer fits.
    // The small product comes first and could be raised to 11, so it would reveal a change applied
    // in part.
    const qlonglong buyuk = urunEkle(Money::fromUnits(std::numeric_limits<qint64>::max() / 2), para("1"));
    TopluFiyatDegistirici d(m_depo->b());
    QVERIFY_THROWS_EXCEPTION(VeldHata, d.degistir(FiyatKapsami::tumUrunler(), *ZamOrani::oku(QStringLiteral("1000"))));
    QCOMPARE(fiyat(kucuk, 1), para("1"));
    QCOMPARE(fiyat(buyuk, 2), para("1"));
    QVERIFY(!d.sonDegisiklik());
}

// On a till's own store, and on a shared server where the first tries of
// the change and of its undo meet another till's write: each runs again
// from the start and takes effect once.
void TestTopluFiyatDegistirici::changeAndUndoMeetingAnotherTillRunOnce_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

void TestTopluFiyatDegistirici::changeAndUndoMeetingAnotherTillRunOnce()
{
    QFETCH(bool, sunucuda);
    if (sunucuda && !sunucuyaGec())
        return;
    const qlonglong a = urunEkle(para("10"), para("20"));
    const qlonglong b = urunEkle(para("4"), para("4,5"), 2, QStringLiteral("ÇAY"));
    if (sunucuda) {
        // Set up after the products are in, and on the tables of the change records, so adding the
        // products is not disturbed. The change and the undo are each made to meet a conflict.
        SunucuDeposu::catismaKur(m_depo->b(), QStringLiteral("FiyatDegisikligiUrunleri"), QStringLiteral("INSERT"), 2);
        SunucuDeposu::catismaKur(m_depo->b(), QStringLiteral("FiyatDegisikligi"), QStringLiteral("DELETE"), 1);
    }

    TopluFiyatDegistirici t(m_depo->b());
    QCOMPARE(t.degistir(FiyatKapsami::tumUrunler(), *ZamOrani::oku(QStringLiteral("10"))), 2);
    // A retry that built on prices already raised would give 12,1 here instead of 11.
    QCOMPARE(fiyat(a, 1), para("11"));
    QCOMPARE(fiyat(a, 2), para("22"));
    QCOMPARE(fiyat(b, 1), para("4,4"));
    QCOMPARE(fiyat(b, 2), para("4,95"));
    // One record and two product rows: a failed try that left something behind would raise these
    // counts.
    QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligi")), 1);
    QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligiUrunleri")), 2);
    QCOMPARE(t.sonDegisiklik()->urunSayisi, 2);

    const auto geri = sonDegisikligiGeriAl(t);
    QVERIFY(geri);
    QCOMPARE(geri->geriAlinan, 2);
    QCOMPARE(geri->dokunulmayan, 0);
    QCOMPARE(fiyat(a, 1), para("10"));
    QCOMPARE(fiyat(a, 2), para("20"));
    QCOMPARE(fiyat(b, 1), para("4"));
    QCOMPARE(fiyat(b, 2), para("4,5"));
    QVERIFY(!t.sonDegisiklik());
}

// Other tills wait for the rows a change holds until it ends: a change of
// many products is a few statements (on a server, round trips), not some
// per product. Checked on a catalogue larger than one batch, prices and
// undo included.
void TestTopluFiyatDegistirici::manyProductsTakeAsFewStatementsAsAFew_data()
{
    // Borrows the other table because both tests need the same single column, sunucuda, with one
    // row for each kind of store.
    changeAndUndoMeetingAnotherTillRunOnce_data();
}

void TestTopluFiyatDegistirici::manyProductsTakeAsFewStatementsAsAFew()
{
    QFETCH(bool, sunucuda);
    if (sunucuda && !sunucuyaGec())
        return;
    // Taken after the possible move to the server, since that replaces the store this reference
    // points into.
    Baglanti &b = m_depo->b();
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("12,5"));
    TopluFiyatDegistirici d(b);
    struct Sayim
    {
        quint64 degistir = 0;
        quint64 geriAl = 0;
    };
    // Runs a change and then its undo, so the prices end where they began and the measurement can
    // be repeated on a larger catalogue. Both counts are differences of the connection's running
    // total; the undo's count includes the lookup of the last change. The checks inside return
    // from the lambda alone, so callers must ask currentTestFailed afterwards.
    auto say = [&](int urunSayisi, Sayim &s) {
        quint64 once = b.statementsSent();
        QCOMPARE(d.degistir(FiyatKapsami::tumUrunler(), oran), urunSayisi);
        s.degistir = b.statementsSent() - once;
        once = b.statementsSent();
        const auto geri = sonDegisikligiGeriAl(d);
        s.geriAl = b.statementsSent() - once;
        QVERIFY(geri);
        QCOMPARE(geri->geriAlinan, urunSayisi);
        QCOMPARE(geri->dokunulmayan, 0);
    };

    urunEkle(para("10"), para("20"));
    urunEkle(para("3,33"), para(""));
    Sayim az;
    say(2, az);
    if (QTest::currentTestFailed())
        return;

    // Prices 1,0000 … 3,4998, both prices raised and rounded.
    constexpr int Cok = 25001;
    // For i = 1 the prices are 1,0001 and 1,0002; for i = 25001 they are 3,5001 and 6,0002. They
    // differ from product to product, so a price written to the wrong product shows up in the spot
    // checks below. The cast gives the bound amount a numeric type for the multiplication.
    Sorgu(b, QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "INSERT INTO Urunler (UrunAdi, KategoriNo, GrupAdi, BirimSatisFiyati, BirimSatisFiyati2) "
                            "SELECT 'ÜRÜN', 1, 'GENEL', CAST(? AS NUMERIC) * (10000 + i), "
                            "CAST(? AS NUMERIC) * (10000 + 2 * i) FROM n"))
        .bind(Cok)
        .bind(Money::fromUnits(1))
        .bind(Money::fromUnits(1))
        .exec();
    const QString toplamlar = QStringLiteral("SELECT SUM(BirimSatisFiyati), SUM(BirimSatisFiyati2), COUNT(*) FROM Urunler");
    // Takes both sums and the row count as a compact picture of the catalogue. The count is
    // wrapped in Money so that all three fit one list, and the query is drained before another
    // statement runs.
    auto oku = [&] {
        Sorgu q(b, toplamlar);
        q.exec();
        q.next();
        const QList<Money> t{q.money(0), q.money(1), Money::fromWhole(q.integer(2))};
        q.drain();
        return t;
    };
    const QList<Money> once = oku();

    QList<int> ilerleme;
    // The total includes the two products added at the start. The comparison inside the callback
    // leaves just the callback when it fails, not the test.
    QCOMPARE(d.degistir(FiyatKapsami::tumUrunler(), oran, [&](int yapilan, int toplam) {
                 QCOMPARE(toplam, Cok + 2);
                 ilerleme << yapilan;
             }),
             Cok + 2);
    QVERIFY(!ilerleme.isEmpty());
    QCOMPARE(ilerleme.last(), Cok + 2);
    // Progress must rise strictly: a repeated or falling number would mean that a part was
    // reported twice.
    for (qsizetype i = 1; i < ilerleme.size(); ++i)
        QVERIFY(ilerleme.at(i) > ilerleme.at(i - 1));
    // Every product, the last one's both prices: 3,5001 × 1,125 = 3,9376125
    // and 6,0002 × 1,125 = 6,750225, to the ten-thousandth.
    Sorgu son(b, QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligiUrunleri"));
    // One row per product. The changes made by say were undone and left no rows, so these all
    // belong to the change just made.
    QCOMPARE(son.scalar().toInt(), Cok + 2);
    // The product with the highest number is taken to be the last one generated, i = 25001, and
    // the numbers of the insert are taken to run without gaps.
    const qlonglong sonNo = Sorgu(b, QStringLiteral("SELECT MAX(UrunNo) FROM Urunler")).scalar().toLongLong();
    QCOMPARE(fiyat(sonNo, 1), para("3,9376"));
    QCOMPARE(fiyat(sonNo, 2), para("6,7502"));
    // Counts back to the first generated product: 1,0001 × 1,125 = 1,1251125, stored as 1,1251.
    QCOMPARE(fiyat(sonNo - Cok + 1, 1), para("1,1251"));
    // Shows that the sums do move with a change; without this, the equality after the undo would
    // prove nothing.
    QVERIFY(oku() != once);
    QVERIFY(sonDegisikligiGeriAl(d));
    QCOMPARE(oku(), once);

    Sayim cok;
    say(Cok + 2, cok);
    if (QTest::currentTestFailed())
        return;
    // A batch of rows is two statements more: a few, against two per product.
    QVERIFY2(cok.degistir <= az.degistir + 8,
             qPrintable(QStringLiteral("change: %1 statements for 2 products, %2 for %3")
                            .arg(az.degistir).arg(cok.degistir).arg(Cok + 2)));
    // The large catalogue has 25,001 products more than the small one, so even one extra statement
    // per product would go far beyond the margin of 8.
    QVERIFY2(cok.geriAl <= az.geriAl + 8,
             qPrintable(QStringLiteral("undo: %1 statements for 2 products, %2 for %3")
                            .arg(az.geriAl).arg(cok.geriAl).arg(Cok + 2)));
}

// On a shared server, a till slow at its own work (here the window's
// progress takes longer than the server lets a session sit idle in a
// transaction) and another till selling a product of the change meanwhile:
// the change and its undo are stored whole on their first try, on the same
// session and by the same statements as undisturbed, and the sales are
// stored too.
void TestTopluFiyatDegistirici::aSlowTillAndASaleBesideLeaveTheChangeWhole_data()
{
    QTest::addColumn<bool>("yavas");
    QTest::addColumn<bool>("satis");
    QTest::newRow("slow till") << true << false;
    QTest::newRow("sale meanwhile") << false << true;
    QTest::newRow("slow till, sale meanwhile") << true << true;
}

void TestTopluFiyatDegistirici::aSlowTillAndASaleBesideLeaveTheChangeWhole()
{
    QFETCH(bool, yavas);
    QFETCH(bool, satis);
    if (!sunucuyaGec())
        return;
    Baglanti &b = m_depo->b();
    QList<qlonglong> nolar;
    for (int i = 0; i < 5; ++i)
        nolar << urunEkle(para("10"), para("20"));
    // Gives the sold product stock to draw on, so that the sales can be seen in the stock at the
    // end, apart from the prices.
    Sorgu(b, QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = 20")).exec();
    const qlonglong satilan = nolar.at(2);
    const ZamOrani oran = *ZamOrani::oku(QStringLiteral("10"));
    TopluFiyatDegistirici d(b);
    // A first round whose statements are not counted. It also leaves the prices at 10 and 20, the
    // starting point for the rounds that follow.
    QVERIFY(d.degistir(FiyatKapsami::tumUrunler(), oran) == 5 && sonDegisikligiGeriAl(d));
    // An undisturbed change and undo, on statements the connection has prepared.
    quint64 once = b.statementsSent();
    d.degistir(FiyatKapsami::tumUrunler(), oran);
    const quint64 degistirme = b.statementsSent() - once;
    once = b.statementsSent();
    // Uses the same helper as the disturbed undo below, so both counts include the lookup of the
    // last change.
    sonDegisikligiGeriAl(d);
    const quint64 geriAlma = b.statementsSent() - once;

    // The false applies the limit to the whole session, not to one transaction. The callback then
    // sleeps 1.5 seconds against a limit of 1, so a progress call made inside an open transaction
    // would cost the connection its session.
    if (yavas)
        Sorgu(b, QStringLiteral("SELECT set_config('idle_in_transaction_session_timeout', '1s', false)")).scalar();
    // The server process behind the connection identifies the session. A connection that was
    // dropped and opened again would show another number at the end.
    const QVariant oturum = Sorgu(b, QStringLiteral("SELECT pg_backend_pid()")).scalar();
    SatanKasa kasa(m_depo->sunucu->uri());
    auto ilerleme = [&](int, int) {
        if (yavas)
            QThread::msleep(1500);
    };
    // Started just before the change so that the two can overlap. Its outcome is collected with
    // bitir after the change; an empty text means the sale had no error.
    if (satis)
        kasa.sat(satilan, 2000);
    once = b.statementsSent();
    QCOMPARE(d.degistir(FiyatKapsami::tumUrunler(), oran, ilerleme), 5);
    // A second try would send statements again, so an equal count shows that the change went
    // through the first time.
    QCOMPARE(b.statementsSent() - once, degistirme);
    QCOMPARE(kasa.bitir(), QString());
    for (qlonglong no : std::as_const(nolar)) {
        QCOMPARE(fiyat(no, 1), para("11"));
        QCOMPARE(fiyat(no, 2), para("22"));
    }

    if (satis)
        kasa.sat(satilan, 2000);
    once = b.statementsSent();
    // The undo gets the same slow callback, so it too must not report progress while its
    // transaction is open.
    const auto geri = sonDegisikligiGeriAl(d, ilerleme);
    QCOMPARE(b.statementsSent() - once, geriAlma);
    QCOMPARE(kasa.bitir(), QString());
    QVERIFY(geri);
    QCOMPARE(geri->geriAlinan, 5);
    for (qlonglong no : std::as_const(nolar))
        QCOMPARE(fiyat(no, 1), para("10"));
    QCOMPARE(Sorgu(b, QStringLiteral("SELECT pg_backend_pid()")).scalar(), oturum);
    // With a sale before the change and another before the undo, the stock goes from 20 to 18. A
    // change that wrote back whole rows read earlier could have wiped out a sale.
    QCOMPARE(m_depo->para(QStringLiteral("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?"), {satilan}),
             Money::fromWhole(satis ? 18 : 20));
}

// Another till writes between the change's read of the prices and its
// write (the change's progress is told while it works the new prices out,
// before its transaction): the change builds on what that till stored, and
// the other till's own change stays undoable when it touched other products.
enum class BaskaKasa { FiyatDuzenler, UrunSiler, GrubunuDegistirir, HepsiniDegistirir, BaskaGrubuDegistirir };

// The watched product starts at 100 and group 5 is raised by 10 %. Edited to 50 meanwhile, it
// becomes 55 and returns to 50. Raised by 20 % meanwhile, it becomes 120, then 132, and returns to
// 120: the undo leads back to what the other till stored, not to the price first read.
void TestTopluFiyatDegistirici::changeBuildsOnWhatAnotherTillWroteMeanwhile_data()
{
    QTest::addColumn<bool>("sunucuda");
    // The enum travels as an int, so it needs no metatype of its own to be a column.
    QTest::addColumn<int>("baskasi");
    QTest::addColumn<std::optional<Money>>("xSonra");    // the product's first price after the change
    QTest::addColumn<int>("degisen");                    // products the change says it changed
    QTest::addColumn<int>("kayitlar");                   // change records standing after it
    QTest::addColumn<std::optional<Money>>("xGeri");     // ... after the change is taken back
    QTest::addColumn<std::optional<Money>>("yEnSon");    // the other group's product after every undo

    // 10,000 products of the group besides the one watched.
    for (const bool sunucuda : {false, true}) {
        const char *yer = sunucuda ? "postgresql" : "sqlite";
        QTest::addRow("%s: price edited", yer) << sunucuda << int(BaskaKasa::FiyatDuzenler) << para("55") << 10001 << 1
                                               << para("50") << para("40");
        // The empty prices stand for a product that is gone, since fiyat finds no row. It is
        // missing from the count of changed products, and the undo does not bring it back.
        QTest::addRow("%s: product deleted", yer) << sunucuda << int(BaskaKasa::UrunSiler) << para("") << 10000 << 1
                                                  << para("") << para("40");
        // The product left group 5 before the change wrote, so it keeps 100 and the change counts
        // 10,000 products.
        QTest::addRow("%s: product moved to another group", yer)
            << sunucuda << int(BaskaKasa::GrubunuDegistirir) << para("100") << 10000 << 1 << para("100") << para("40");
        // The other change was in place when this one read again: this one
        // replaces it, so its raise stays.
        QTest::addRow("%s: every product changed", yer) << sunucuda << int(BaskaKasa::HepsiniDegistirir) << para("132")
                                                        << 10001 << 1 << para("120") << para("48");
        // The groups have no product in common, so both records stand. The tested change was
        // stored later and is undone first; after that the other till's change can be undone too,
        // taking the product of group 7 from 48 back to 40.
        QTest::addRow("%s: another group changed", yer) << sunucuda << int(BaskaKasa::BaskaGrubuDegistirir)
                                                        << para("110") << 10001 << 2 << para("100") << para("40");
    }
}

void TestTopluFiyatDegistirici::changeBuildsOnWhatAnotherTillWroteMeanwhile()
{
    QFETCH(bool, sunucuda);
    QFETCH(int, baskasi);
    QFETCH(std::optional<Money>, xSonra);
    QFETCH(std::optional<Money>, xGeri);
    QFETCH(std::optional<Money>, yEnSon);
    if (sunucuda && !sunucuyaGec())
        return;
    Baglanti &b = m_depo->b();
    qlonglong x = 0, y = 0;
    ikiGrupKur(x, y);
    onBinUrunEkle(5, QStringLiteral("İÇECEK"), Money::fromWhole(10), Money::fromWhole(20));
    const std::unique_ptr<Baglanti> baska = baskaKasa();

    // Makes the other till step in just once. Progress can be told again when the change works its
    // prices out anew, and a second 20 % raise from here would spoil the expected numbers.
    bool araya = false;
    auto ilerleme = [&](int yapilan, int toplam) {
        // The call in which everything is done is skipped, so the other till acts while the
        // calculation is still under way.
        if (araya || yapilan == toplam)
            return;
        araya = true;
        // Everything runs on one thread: the change waits in its callback until the other till's
        // write is finished. If the change already held locks on these rows, that write would wait
        // for a transaction that cannot go on.
        Baglanti &k = *baska;
        switch (BaskaKasa(baskasi)) {
        case BaskaKasa::FiyatDuzenler:
            Sorgu(k, QStringLiteral("UPDATE Urunler SET BirimSatisFiyati = ? WHERE UrunNo = ?"))
                .bind(Money::fromWhole(50))
                .bind(x)
                .exec();
            break;
        case BaskaKasa::UrunSiler:
            Sorgu(k, QStringLiteral("DELETE FROM Urunler WHERE UrunNo = ?")).bind(x).exec();
            break;
        case BaskaKasa::GrubunuDegistirir:
            Sorgu(k, QStringLiteral("UPDATE Urunler SET KategoriNo = 7 WHERE UrunNo = ?")).bind(x).exec();
            break;
        case BaskaKasa::HepsiniDegistirir:
            TopluFiyatDegistirici(k).degistir(FiyatKapsami::tumUrunler(), *ZamOrani::oku(QStringLiteral("20")));
            break;
        case BaskaKasa::BaskaGrubuDegistirir:
            TopluFiyatDegistirici(k).degistir(FiyatKapsami::grup(7, QStringLiteral("ÇAY")),
                                              *ZamOrani::oku(QStringLiteral("20")));
            break;
        }
    };
    TopluFiyatDegistirici d(b);
    const int degisti = d.degistir(FiyatKapsami::grup(5, QStringLiteral("İÇECEK")), *ZamOrani::oku(QStringLiteral("10")),
                                   ilerleme);
    // Fails when no progress call came before the last one, in which case nothing was interrupted
    // and the rest would prove nothing.
    QVERIFY(araya);
    QTEST(degisti, "degisen");
    QCOMPARE(fiyatYazisi(fiyat(x, 1)), fiyatYazisi(xSonra));
    QTEST(sayi(QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligi")), "kayitlar");
    const auto son = d.sonDegisiklik();
    QVERIFY(son);
    QCOMPARE(son->zamOrani, QStringLiteral("10"));
    QTEST(son->urunSayisi, "degisen");
    // The group's other products, from 10 (12 after the other till's raise).
    const bool hepsi = BaskaKasa(baskasi) == BaskaKasa::HepsiniDegistirir;
    const QString fiyatliSayisi = QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE BirimSatisFiyati = ?");
    // The expected price is 10 × 1,1 = 11, or 10 × 1,2 × 1,1 = 13,2 after the other till's raise.
    // The watched product has neither price in any of the rows, so exactly 10,000 must match.
    QCOMPARE(Sorgu(b, fiyatliSayisi).bind(*para(hepsi ? "13,2" : "11")).scalar().toInt(), 10000);

    const auto geri = d.geriAl(*son);
    // An empty yapilmadi means the undo was carried out; otherwise it holds the reason it was not.
    QCOMPARE(geri.yapilmadi, QString());
    QCOMPARE(fiyatYazisi(fiyat(x, 1)), fiyatYazisi(xGeri));
    QCOMPARE(Sorgu(b, fiyatliSayisi).bind(Money::fromWhole(hepsi ? 12 : 10)).scalar().toInt(), 10000);
    // What stands of the other till's change is taken back in its turn.
    while (const auto kalan = d.sonDegisiklik()) {
        QCOMPARE(kalan->zamOrani, QStringLiteral("20"));
        QCOMPARE(d.geriAl(*kalan).yapilmadi, QString());
    }
    QCOMPARE(fiyatYazisi(fiyat(y, 1)), fiyatYazisi(yEnSon));
}

// The undo's question named a change that another till then took back or
// replaced with a newer one: the undo says so and changes nothing, and the
// newer change can still be taken back.
void TestTopluFiyatDegistirici::undoOfAChangeNoLongerLastChangesNothing_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<bool>("yenisiYapildi");
    // The exact message shown to the user; it has to tell the two causes apart, because in one of
    // them there is still something to undo.
    QTest::addColumn<QString>("cevap");

    for (const bool sunucuda : {false, true}) {
        const char *yer = sunucuda ? "postgresql" : "sqlite";
        QTest::addRow("%s: replaced by a newer change", yer)
            << sunucuda << true
            << QStringLiteral("Bu arada başka bir kasada yeni bir fiyat değişikliği yapıldı; geri alınacak son "
                              "değişiklik artık o. Hiçbir fiyat değiştirilmedi.");
        QTest::addRow("%s: taken back on another till", yer)
            << sunucuda << false
            << QStringLiteral("Bu değişiklik bu arada başka bir kasada geri alındı. Hiçbir fiyat değiştirilmedi.");
    }
}

void TestTopluFiyatDegistirici::undoOfAChangeNoLongerLastChangesNothing()
{
    QFETCH(bool, sunucuda);
    QFETCH(bool, yenisiYapildi);
    if (sunucuda && !sunucuyaGec())
        return;
    qlonglong x = 0, y = 0;
    ikiGrupKur(x, y);
    TopluFiyatDegistirici d(m_depo->b());
    d.degistir(FiyatKapsami::grup(5, QStringLiteral("İÇECEK")), *ZamOrani::oku(QStringLiteral("10")));
    // Stands for the question open on the window: the change is remembered here while the other
    // till acts, and is handed to geriAl afterwards.
    const auto soru = d.sonDegisiklik();
    QVERIFY(soru);

    const std::unique_ptr<Baglanti> baska = baskaKasa();
    TopluFiyatDegistirici o(*baska);
    // Either the other till changes group 7, which makes the remembered change the older of two,
    // or it undoes the remembered change itself.
    if (yenisiYapildi)
        o.degistir(FiyatKapsami::grup(7, QStringLiteral("ÇAY")), *ZamOrani::oku(QStringLiteral("20")));
    else
        QCOMPARE(o.geriAl(*o.sonDegisiklik()).geriAlinan, 1);
    // Read after the other till has acted, since that may have moved the prices already. The
    // refused undo must leave exactly these.
    const std::optional<Money> xOnce = fiyat(x, 1);
    const std::optional<Money> yOnce = fiyat(y, 1);

    const auto geri = d.geriAl(*soru);
    QTEST(geri.yapilmadi, "cevap");
    QCOMPARE(geri.geriAlinan, 0);
    QCOMPARE(fiyat(x, 1), xOnce);
    QCOMPARE(fiyat(y, 1), yOnce);
    QCOMPARE(fiyat(y, 2), yenisiYapildi ? para("60") : para("50"));
    // Where the change was already taken back, no record may be left, and there is nothing more to
    // check.
    if (!yenisiYapildi) {
        QVERIFY(!d.sonDegisiklik());
        return;
    }
    const auto yenisi = d.sonDegisiklik();
    QVERIFY(yenisi);
    QCOMPARE(yenisi->kapsam, QStringLiteral("ÇAY"));
    QCOMPARE(yenisi->urunSayisi, 1);
    QCOMPARE(d.geriAl(*yenisi).geriAlinan, 1);
    QCOMPARE(fiyat(y, 1), para("40"));
    // Undoing the change of group 7 leaves the raise of group 5 in place.
    QCOMPARE(fiyat(x, 1), para("110"));
}

// Another till's change of another group was being worked out when this
// till changed its group and showed the undo's question, and was stored
// after it: both changes stand, this one the older. Its undo changes
// nothing and says why; both are then taken back, the newer first.
void TestTopluFiyatDegistirici::undoOfTheOlderOfTwoStandingChangesChangesNothing_data()
{
    changeAndUndoMeetingAnotherTillRunOnce_data();
}

void TestTopluFiyatDegistirici::undoOfTheOlderOfTwoStandingChangesChangesNothing()
{
    QFETCH(bool, sunucuda);
    if (sunucuda && !sunucuyaGec())
        return;
    qlonglong x = 0, y = 0;
    ikiGrupKur(x, y);
    // Together with the product already there, group 7 has 10,001 products, enough for a progress
    // call before the last one, in which the second change is slipped in.
    onBinUrunEkle(7, QStringLiteral("ÇAY"), Money::fromWhole(40), Money::fromWhole(50));
    const std::unique_ptr<Baglanti> baska = baskaKasa();

    TopluFiyatDegistirici d(m_depo->b());
    std::optional<TopluFiyatDegistirici::SonDegisiklik> soru;
    auto araya = [&](int yapilan, int toplam) {
        // Besides holding the question, soru marks that the inner change was made, so a later
        // progress call does not raise group 5 again.
        if (soru || yapilan == toplam)
            return;
        // Runs to its end within the other till's progress call. It began later but is stored
        // first, which makes it the older of the two.
        d.degistir(FiyatKapsami::grup(5, QStringLiteral("İÇECEK")), *ZamOrani::oku(QStringLiteral("10")));
        soru = d.sonDegisiklik();
    };
    QCOMPARE(TopluFiyatDegistirici(*baska).degistir(FiyatKapsami::grup(7, QStringLiteral("ÇAY")),
                                                    *ZamOrani::oku(QStringLiteral("20")), araya),
             10001);
    QVERIFY(soru);
    QCOMPARE(soru->kapsam, QStringLiteral("İÇECEK"));
    QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligi")), 2);

    // What decides is the order in which changes were stored, not the order in which they began or
    // were seen by this till.
    const auto geri = d.geriAl(*soru);
    QCOMPARE(geri.yapilmadi, QStringLiteral("Bu arada başka bir kasada yeni bir fiyat değişikliği yapıldı; geri alınacak "
                                            "son değişiklik artık o. Hiçbir fiyat değiştirilmedi."));
    QCOMPARE(geri.geriAlinan, 0);
    QCOMPARE(fiyat(x, 1), para("110"));
    QCOMPARE(fiyat(y, 1), para("48"));
    QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligi")), 2);
    // 10,001 rows for group 7 and one for group 5; the refused undo removed none of them.
    QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligiUrunleri")), 10002);

    const auto yenisi = d.sonDegisiklik();
    QVERIFY(yenisi);
    QCOMPARE(yenisi->kapsam, QStringLiteral("ÇAY"));
    QCOMPARE(d.geriAl(*yenisi).geriAlinan, 10001);
    QCOMPARE(fiyat(y, 1), para("40"));
    QCOMPARE(fiyat(x, 1), para("110"));
    const auto eskisi = d.sonDegisiklik();
    QVERIFY(eskisi);
    // With the newer change gone, the refused one is the last again under the same number, and the
    // question asked earlier could now be carried out.
    QCOMPARE(eskisi->no, soru->no);
    QCOMPARE(d.geriAl(*eskisi).geriAlinan, 1);
    QCOMPARE(fiyat(x, 1), para("100"));
    QVERIFY(!d.sonDegisiklik());
}

// On a shared server another till changes a group while the undo of
// another group's change is between its statements (held there after it
// gave the prices back). The undo removes only its own change; the other
// change stays stored with its rows, and can be taken back.
void TestTopluFiyatDegistirici::undoKeepsAChangeAnotherTillMadeWhileItRan()
{
    if (!sunucuyaGec())
        return;
    Baglanti &b = m_depo->b();
    qlonglong x = 0, y = 0;
    ikiGrupKur(x, y);
    TopluFiyatDegistirici d(b);
    d.degistir(FiyatKapsami::grup(5, QStringLiteral("İÇECEK")), *ZamOrani::oku(QStringLiteral("10")));
    const auto soru = d.sonDegisiklik();
    QVERIFY(soru);

    // The undo's session waits, after its statement that gives the prices
    // back, for a lock the other thread holds.
    constexpr int Kilit = 51731;
    // The trigger fires for every session that updates Urunler. Comparing the process number makes
    // just this connection wait, so the other till's change does not stop at the same lock.
    const qlonglong oturum = Sorgu(b, QStringLiteral("SELECT pg_backend_pid()")).scalar().toLongLong();
    // Asks for the lock in shared mode, which has to wait while another session holds it
    // exclusively. The transaction form gives it back by itself when the undo's transaction ends.
    Sorgu(b, QStringLiteral("CREATE FUNCTION veld_bekle() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "IF pg_backend_pid() = %1 THEN PERFORM pg_advisory_xact_lock_shared(%2); END IF; "
                            "RETURN NULL; END $$")
                 .arg(oturum)
                 .arg(Kilit))
        .exec();
    // Fires once per UPDATE statement, after its rows are written, so the undo stops with its
    // prices given back but not yet committed.
    Sorgu(b, QStringLiteral("CREATE TRIGGER veld_bekle AFTER UPDATE ON Urunler FOR EACH STATEMENT "
                            "EXECUTE FUNCTION veld_bekle()"))
        .exec();

    const QString uri = m_depo->sunucu->uri();
    // The first promise tells the main thread that the lock is held, the second brings back an
    // error text, empty on success. The undo may start only after the first, or it would run past
    // the trigger without waiting.
    std::promise<void> tutuyor;
    std::future<void> tutuldu = tutuyor.get_future();
    std::promise<QString> sonuc;
    std::future<QString> bitti = sonuc.get_future();
    std::thread diger([&] {
        // A promise can be fulfilled only once, while the main thread waits for it without a
        // limit. The flag lets the end of the thread fulfil it if opening the connection or taking
        // the lock failed, and not a second time otherwise.
        bool haberVerildi = false;
        QString hata;
        try {
            Baglanti kilit(QStringLiteral("kilit"));
            kilit.openUri(uri);
            // A lock of the session, not of a transaction, so it stays held across the statements
            // below until it is unlocked or the session ends.
            Sorgu(kilit, QStringLiteral("SELECT pg_advisory_lock(?)")).bind(Kilit).scalar();
            tutuyor.set_value();
            haberVerildi = true;
            // Asks again every 10 ms and gives up after 60 seconds with an exception, so a state
            // that does not come about ends as an error text instead of an endless wait.
            auto bekle = [&](const std::function<bool()> &kosul, const char *ne) {
                QDeadlineTimer sinir(60000);
                while (!kosul()) {
                    if (sinir.hasExpired())
                        throw VeldHata(QString::fromUtf8(ne));
                    QThread::msleep(10);
                }
            };
            // A request for an advisory lock that is not granted, from the undo's session, proves
            // that the undo has reached the trigger. Starting the other change sooner could let it
            // finish before the undo had begun.
            bekle(
                [&] {
                    return Sorgu(kilit, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND "
                                                       "locktype = 'advisory' AND NOT granted"))
                               .bind(oturum)
                               .scalar()
                               .toInt()
                           > 0;
                },
                "the undo never reached the held lock");
            // The other till's change of group 7, on a thread and a session
            // of its own: it commits, or waits for a row the undo holds.
            std::atomic<qlonglong> degistirenOturum = 0;
            // Atomic because the waiting thread polls it while the changing thread writes it. The
            // error text needs no such care: it is read after the join.
            std::atomic<bool> degistirdi = false;
            QString degistirmeHatasi;
            std::thread degistiren([&] {
                try {
                    Baglanti k(QStringLiteral("degistiren"));
                    k.openUri(uri);
                    degistirenOturum = Sorgu(k, QStringLiteral("SELECT pg_backend_pid()")).scalar().toLongLong();
                    TopluFiyatDegistirici(k).degistir(FiyatKapsami::grup(7, QStringLiteral("ÇAY")),
                                                      *ZamOrani::oku(QStringLiteral("20")));
                } catch (const VeldHata &e) {
                    degistirmeHatasi = e.metin();
                }
                // Set after a failure too, so the wait below does not run to its limit when the
                // change ended with an error.
                degistirdi = true;
            });
            // Two outcomes are accepted: the change has ended, or its session waits for a lock.
            // The session number stays 0 until that thread has connected, so it is checked before
            // the server is asked.
            bekle(
                [&] {
                    return degistirdi
                           || (degistirenOturum > 0
                               && Sorgu(kilit, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? "
                                                              "AND wait_event_type = 'Lock'"))
                                          .bind(qlonglong(degistirenOturum))
                                          .scalar()
                                          .toInt()
                                      > 0);
                },
                "the other till's change neither ended nor waited");
            // Must come before the join: the change may be waiting for rows the undo holds, and
            // the undo goes on only once this lock is released. Joining first would leave all
            // three waiting for one another.
            Sorgu(kilit, QStringLiteral("SELECT pg_advisory_unlock(?)")).bind(Kilit).scalar();
            degistiren.join();
            hata = degistirmeHatasi;
        } catch (const VeldHata &e) {
            hata = e.metin();
        }
        if (!haberVerildi)
            tutuyor.set_value();
        sonuc.set_value(hata);
    });
    // No QCOMPARE or QVERIFY stands between starting the thread and joining it, since both return
    // on failure, and destroying a thread that is still joinable ends the program.
    tutuldu.wait();
    const auto geri = d.geriAl(*soru);
    diger.join();
    // Errors from both other threads arrive here as text, so the main thread is the one that
    // reports them to QtTest.
    QCOMPARE(bitti.get(), QString());
    Sorgu(b, QStringLiteral("DROP TRIGGER veld_bekle ON Urunler")).exec();

    QCOMPARE(geri.yapilmadi, QString());
    QCOMPARE(geri.geriAlinan, 1);
    QCOMPARE(geri.dokunulmayan, 0);
    QCOMPARE(fiyat(x, 1), para("100"));
    QCOMPARE(fiyat(y, 1), para("48"));
    const auto kalan = d.sonDegisiklik();
    QVERIFY(kalan);
    QCOMPARE(kalan->kapsam, QStringLiteral("ÇAY"));
    QCOMPARE(kalan->urunSayisi, 1);
    // The one row left belongs to the product of group 7. An undo that cleared rows without regard
    // to their change number would have removed it, and the change could no longer be taken back.
    QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM FiyatDegisikligiUrunleri")), 1);
    QCOMPARE(d.geriAl(*kalan).geriAlinan, 1);
    QCOMPARE(fiyat(y, 1), para("40"));
    QCOMPARE(fiyat(y, 2), para("50"));
    QVERIFY(!d.sonDegisiklik());
}

// The class with Q_OBJECT is declared in a .cpp, so its generated meta-object code has to be
// included below; without it the test would not link.
VELD_TEST_GUILESS(TestTopluFiyatDegistirici)
#include "tst_toplufiyatdegistirici.moc"
