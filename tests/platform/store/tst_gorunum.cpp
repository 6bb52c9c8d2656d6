/*
 * Runs Gorunum views against a store file and checks what they show, accept and refuse. Every test
 * starts from a newly created store with its own connection; rows come from plain Sorgu statements
 * or from the view itself, and the view is then moved, filtered, sorted or edited. Where the
 * view's own answer would not prove what was written, a separate Sorgu asks the store directly.
 * Refusals are expected as VeriHatasi.
 */
#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <QScopeGuard>

#include <ctime>
#include <memory>

// The view operations the windows rely on, on a delivered store.
class TestGorunum : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for the data-driven
    // ones around each data row. Rows and auto numbers of one case therefore never reach the next,
    // and the tests may count on the first product having UrunNo 1.
    void init();
    void cleanup();

    void filterSurvivesReopenButSortDoesNot();
    void switchingAFilterOnMovesToTheFirstMatch();
    void lookupIgnoresTheFilterAndDoesNotMove();
    void editOnAnEmptyViewAppendsWithTheNextAutoNumber();
    void textLongerThanItsColumnIsRefused();
    void aRefusedValueGivesTheWholeRowUp();
    void textsConvertIntoColumns_data();
    void textsConvertIntoColumns();
    void filterValuesAreData_data();
    void filterValuesAreData();
    void textComparisonFoldsTurkishCase_data();
    void textComparisonFoldsTurkishCase();
    void filterForms_data();
    void filterForms();
    void walksManyRowsBothWays();
    void walksADateRangeAcrossPages();
    void storedDateTimesReadAsTheGeneralReaderDoes_data();
    void storedDateTimesReadAsTheGeneralReaderDoes();
    void deleteMovesToTheNextRow();
    void dayTablesStartNewRowsInTheOpenDay();
    void statementViewTakesItsPatternAsParameter();
    void closedViewRefusesWork();
    void badFiltersAreRefused_data();
    void badFiltersAreRefused();
    void emptyTextClearsNumbersAndDates();

private:
    void addProduct(const QString &name, const QString &barcode, const QString &button = QString());
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<Baglanti> m_b;
};

void TestGorunum::init()
{
    // The order matters: the environment supplies the path, the store is created there, and only
    // then is there a file for the connection to open.
    m_env = std::make_unique<TestEnv>();
    DeliveredStore::create(m_env->path());
    m_b = std::make_unique<Baglanti>(QStringLiteral("test"));
    m_b->openFile(m_env->filePath(QStringLiteral("veritabani.mdb")));
}

void TestGorunum::cleanup()
{
    // The reverse of init(): the connection is let go before the environment whose file it has
    // opened.
    m_b.reset();
    m_env.reset();
}

// UrunNo is left to the store, so products are numbered 1, 2, 3 in the order of the calls. Without
// a button the column gets NULL, not an empty text, and the price is 10 for every product.
void TestGorunum::addProduct(const QString &name, const QString &barcode, const QString &button)
{
    Sorgu(*m_b, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, HIZLIBUTON_NO, BirimSatisFiyati) VALUES (?, ?, ?, ?)"))
        .bind(name).bind(barcode).bind(button.isEmpty() ? QVariant() : QVariant(button))
        .bind(Money::fromWhole(10)).exec();
}

void TestGorunum::filterSurvivesReopenButSortDoesNot()
{
    addProduct(QStringLiteral("ELMA"), QStringLiteral("111"));
    addProduct(QStringLiteral("ARMUT"), QStringLiteral("222"));
    addProduct(QStringLiteral("ELMA KIRMIZI"), QStringLiteral("333"));
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    v.open();
    // Leaves ARMUT (2) and ELMA KIRMIZI (3). The descending sort puts number 3 first; once
    // reopening has dropped the sort, number 2 is first again, which is how the last check tells
    // the two states apart.
    v.setFilter(QStringLiteral("[UrunNo]>1"));
    v.setFiltered(true);
    v.setSort(QStringLiteral("[UrunNo] DESC"));
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ELMA KIRMIZI"));

    v.close();
    v.open();
    QVERIFY(v.isFiltered());
    QCOMPARE(v.filter(), QStringLiteral("[UrunNo]>1"));
    QCOMPARE(v.count(), 2);
    QCOMPARE(v.sort(), QString());
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ARMUT"));
}

void TestGorunum::switchingAFilterOnMovesToTheFirstMatch()
{
    // Only ÜRÜN 3 and ÜRÜN 4 get button 7, so the filter has two matches and neither is the row
    // the view stands on when it is switched on.
    for (int i = 0; i < 5; ++i)
        addProduct(QStringLiteral("ÜRÜN %1").arg(i), QStringLiteral("B%1").arg(i), i >= 3 ? QStringLiteral("7") : QString());
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    v.open();
    v.next();
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ÜRÜN 1"));
    v.setFiltered(false);
    v.setFilter(QStringLiteral("[HIZLIBUTON_NO]=7"));
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ÜRÜN 1")); // off: nothing moves
    v.setFiltered(true);
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ÜRÜN 3"));
    QCOMPARE(v.count(), 2);
    // Changing the text while on moves as well.
    v.setFilter(QStringLiteral("[SeriNumarasi]='B4'"));
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ÜRÜN 4"));
}

void TestGorunum::lookupIgnoresTheFilterAndDoesNotMove()
{
    addProduct(QStringLiteral("ELMA"), QStringLiteral("111"));
    addProduct(QStringLiteral("ARMUT"), QStringLiteral("222"));
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    // Filter and switch are set while the view is still closed; open() applies them, so the view
    // starts on ELMA and hides ARMUT.
    v.setFilter(QStringLiteral("[SeriNumarasi]='111'"));
    v.setFiltered(true);
    v.open();
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ELMA"));

    // The row looked for is the hidden one. Several columns, parted by semicolons, come back as a
    // list in the order they were asked for; a single column, as in the calls further down, comes
    // back as the bare value.
    const QVariant found = v.lookup(QStringLiteral("SeriNumarasi"), QStringLiteral("222"),
                                    QStringLiteral("UrunNo;UrunAdi;BirimSatisFiyati"));
    const QVariantList columns = found.toList();
    QCOMPARE(columns.size(), 3);
    QCOMPARE(columns.at(0).toInt(), 2);
    QCOMPARE(columns.at(1).toString(), QStringLiteral("ARMUT"));
    QCOMPARE(columns.at(2).value<Money>(), Money::fromWhole(10));
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ELMA"));
    // No match gives an invalid QVariant, which a caller can tell from a value that was found.
    QCOMPARE(v.lookup(QStringLiteral("SeriNumarasi"), QStringLiteral("999"), QStringLiteral("UrunAdi")), QVariant());
    // A number given as text for an integer column (the receipt-number probe).
    QCOMPARE(v.lookup(QStringLiteral("UrunNo"), QStringLiteral("2"), QStringLiteral("UrunAdi")).toString(), QStringLiteral("ARMUT"));
}

void TestGorunum::editOnAnEmptyViewAppendsWithTheNextAutoNumber()
{
    Gorunum v(*m_b, QStringLiteral("KDVBIRIM"));
    v.open();
    v.setFilter(QStringLiteral("[ID]=1"));
    v.setFiltered(true);
    // The filter lets only ID 1 through, so removing that row leaves the view empty although the
    // table still has another one.
    v.remove();
    QVERIFY(v.isEmpty());

    // With no row to change, edit() starts a new one: the state becomes Insert, not an edit state.
    v.edit();
    QCOMPARE(v.state(), Gorunum::State::Insert);
    v.setText(QStringLiteral("DEGER1"), QStringLiteral("18"));
    v.post();
    // The view stays on the row just posted, although its number 3 does not meet the filter [ID]=1
    // that is still on.
    QCOMPARE(v.keyValue().toInt(), 3); // numbers are not given twice
    QCOMPARE(v.text(QStringLiteral("DEGER1")), QStringLiteral("18"));
    // One delivered row is left after the removal and one was added, hence 2.
    QCOMPARE(Sorgu(*m_b, QStringLiteral("SELECT COUNT(*) FROM KDVBIRIM")).scalar().toInt(), 2);
}

void TestGorunum::textLongerThanItsColumnIsRefused()
{
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    v.open();
    v.append();
    v.setText(QStringLiteral("UrunAdi"), QString(50, QLatin1Char('A')));
    // The refused text replaces nothing: the 50 letters set before it are still pending, and
    // post() writes them.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, v.setText(QStringLiteral("UrunAdi"), QString(51, QLatin1Char('A'))));
    v.post();
    QCOMPARE(v.text(QStringLiteral("UrunAdi")).size(), 50);
    // The store itself holds every writer to the length, not only the views.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi,
        Sorgu(*m_b, QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES (?)")).bind(QString(51, QChar(0x015E))).exec());
}

// A save refused at its second value writes nothing of the first, also
// when the view moves afterwards.
void TestGorunum::aRefusedValueGivesTheWholeRowUp()
{
    Sorgu(*m_b, QStringLiteral("INSERT INTO Urunler (UrunAdi, marka) VALUES ('ÇAY', 'ESKİ')")).exec();
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    v.open();
    v.edit();
    // The first value is valid and already pending when the second, one letter too long, throws.
    // yazVeKaydet() passes the exception on to the caller but ends the edit first, so the view is
    // back in Browse.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, v.yazVeKaydet([&] {
        v.setText(QStringLiteral("marka"), QStringLiteral("YENİ"));
        v.setText(QStringLiteral("UrunAdi"), QString(51, QLatin1Char('A')));
    }));
    QCOMPARE(v.state(), Gorunum::State::Browse);
    // Setting a filter and querying again are the steps at which a value still pending could slip
    // into the store. The SELECT goes past the view, so it shows what was really written.
    v.setFilter(QStringLiteral("[UrunAdi]='ÇAY'"));
    v.requery();
    QCOMPARE(Sorgu(*m_b, QStringLiteral("SELECT marka FROM Urunler WHERE UrunAdi = 'ÇAY'")).scalar().toString(),
             QStringLiteral("ESKİ"));
}

void TestGorunum::textsConvertIntoColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected"); // invalid: the conversion error
    QTest::addColumn<QString>("readBack");

    const QString u = QStringLiteral("Urunler");
    // Money counts in ten-thousandths: 12,5 is 125000 units, and 0,0001 is a single unit, the
    // smallest amount a text can give.
    QTest::newRow("currency 12,5") << u << "BirimSatisFiyati" << "12,5" << QVariant::fromValue(Money::fromUnits(125000)) << "12,5";
    QTest::newRow("currency 0,0001") << u << "BirimSatisFiyati" << "0,0001" << QVariant::fromValue(Money::fromUnits(1)) << "0,0001";
    QTest::newRow("currency negative") << u << "StoktakiBirimMiktari" << "-3" << QVariant::fromValue(Money::fromWhole(-3)) << "-3";
    QTest::newRow("currency 12.5x") << u << "BirimSatisFiyati" << "12.5x" << QVariant() << "";
    // The comma is the decimal sign; a dot for the thousands is refused instead of being dropped
    // or read as a decimal point.
    QTest::newRow("currency thousands dot") << u << "BirimSatisFiyati" << "1.250,5" << QVariant() << "";
    QTest::newRow("currency lone comma") << u << "BirimSatisFiyati" << "," << QVariant() << "";
    QTest::newRow("integer") << u << "KategoriNo" << "7" << QVariant(7) << "7";
    QTest::newRow("integer with decimals") << u << "KategoriNo" << "7,5" << QVariant() << "";
    // Midnight reads back as the date alone; any other time of day is added to the text, as in the
    // next two rows.
    QTest::newRow("date") << u << "SonKullanmaTarihi" << "14.12.2026" << QVariant(QDateTime(QDate(2026, 12, 14), QTime(0, 0))) << "14.12.2026";
    QTest::newRow("date and time") << u << "SonKullanmaTarihi" << "14.12.2026 09:05" << QVariant(QDateTime(QDate(2026, 12, 14), QTime(9, 5))) << "14.12.2026 09:05";
    // A time without a date is put on 30.12.1899, and the text read back shows that date.
    QTest::newRow("time alone has the zero date") << u << "SonKullanmaTarihi" << "00:05" << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 5))) << "30.12.1899 00:05";
    QTest::newRow("not a date") << u << "SonKullanmaTarihi" << "31.02.2026" << QVariant() << "";
    QTest::newRow("float") << "GeciciSatilanUrunler" << "BirimAdedi" << "1,25" << QVariant(1.25) << "1,25";
}

void TestGorunum::textsConvertIntoColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    QFETCH(QString, readBack);

    Gorunum v(*m_b, table);
    v.open();
    v.append();
    if (!expected.isValid()) {
        // Written out instead of using the exception macro because the message is checked too: it
        // must begin with the refused text in single quotes, such as '7,5', so that the user sees
        // which entry was meant.
        try {
            v.setText(column, text);
            QFAIL("no conversion error");
        } catch (const VeriHatasi &e) {
            QVERIFY2(e.metin().startsWith(QLatin1Char('\'') + text + QLatin1Char('\'')), qPrintable(e.metin()));
        }
        // Nothing was set, so there is no row to post and read back; the appended row is left
        // unposted.
        return;
    }
    v.setText(column, text);
    v.post();
    // Closing and opening again makes the checks read what the store holds, not what the view kept
    // from editing. last() then goes to the row just added.
    v.close();
    v.open();
    v.last();
    QCOMPARE(v.value(column), expected);
    QCOMPARE(v.text(column), readBack);
}

void TestGorunum::filterValuesAreData_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("matches");
    // Two quotes inside a quoted value stand for one, so this compares with O'NEIL.
    QTest::newRow("doubled quote inside the value") << "[UrunAdi]='O''NEIL'" << 1;
    // Read as one value, the text is x' OR '1'='1, which no product is called. Were the quotes to
    // end the value early, the condition would hold for both products and the count would be 2.
    QTest::newRow("injection attempt stays a value") << "[UrunAdi]='x'' OR ''1''=''1'" << 0;
    QTest::newRow("statement text in a value") << "[SeriNumarasi]='1; DELETE FROM Urunler'" << 0;
}

void TestGorunum::filterValuesAreData()
{
    QFETCH(QString, filter);
    QFETCH(int, matches);
    addProduct(QStringLiteral("O'NEIL"), QStringLiteral("1"));
    addProduct(QStringLiteral("DİĞER"), QStringLiteral("2"));
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    v.open();
    v.setFilter(filter);
    v.setFiltered(true);
    QCOMPARE(v.count(), matches);
    // Asked past the view and its filter: both products must still be there after the row that
    // carries a DELETE in its value.
    QCOMPARE(Sorgu(*m_b, QStringLiteral("SELECT COUNT(*) FROM Urunler")).scalar().toInt(), 2);
}

void TestGorunum::textComparisonFoldsTurkishCase_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("ayşe finds AYŞE") << "AYŞE YILMAZ" << "ayşe yılmaz" << true;
    QTest::newRow("İSTANBUL finds istanbul") << "istanbul" << "İSTANBUL" << true;
    QTest::newRow("IŞIK finds ışık") << "ışık" << "IŞIK" << true;
    QTest::newRow("I is not i") << "istanbul" << "ISTANBUL" << false;
    QTest::newRow("ç and Ç") << "ÇİÇEK" << "çiçek" << true;
    // Folding joins upper and lower case only; Ş and S remain different letters.
    QTest::newRow("different letters") << "AYŞE" << "AYSE" << false;
}

void TestGorunum::textComparisonFoldsTurkishCase()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    Sorgu(*m_b, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES (?)")).bind(stored).exec();

    Gorunum v(*m_b, QStringLiteral("Musteriler"));
    v.open();
    v.setFilter(QStringLiteral("[AdiSoyadi]='%1'").arg(typed));
    v.setFiltered(true);
    QCOMPARE(!v.isEmpty(), found);
    // The same folding has to hold on three ways to the data: the filter, the lookup and, below, a
    // LIKE in a statement. The lookup gives a null value when nothing is found.
    QCOMPARE(v.lookup(QStringLiteral("AdiSoyadi"), typed, QStringLiteral("MusteriNo")).isNull(), !found);

    // The first three letters are enough to keep the cases apart: %AYS% must not find AYŞE, and
    // %IST% must not find istanbul, while %ayş% finds AYŞE YILMAZ.
    Gorunum search(*m_b);
    search.setStatement(QStringLiteral("select * from Musteriler WHERE AdiSoyadi LIKE ? ORDER BY AdiSoyadi"),
                        {QStringLiteral("%") + typed.left(3) + QStringLiteral("%")});
    search.open();
    QCOMPARE(!search.isEmpty(), found);
}

void TestGorunum::filterForms_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("count");
    QTest::newRow("quoted number") << "[SatisNo]='7000002'" << 1;
    QTest::newRow("bare number") << "[SatisNo]=7000002" << 1;
    // Dates are typed as day.month.year but stored year first, so the filter has to convert them
    // before comparing. The range takes in the sales of the 2nd and the 3rd.
    QTest::newRow("date range") << "([SatisTarihi]>='02.12.2026') and ([SatisTarihi]<='03.12.2026')" << 2;
    QTest::newRow("range ends included") << "([SatisTarihi]>='01.12.2026') and ([SatisTarihi]<='01.12.2026')" << 1;
    // Two sales have this user type, but only one of them is on the 3rd. The type is typed in
    // lower case and must still match Kullanıcı 1.
    QTest::newRow("date and user type") << "([SatisTarihi]='03.12.2026') and ([KullaniciTipi]='kullanıcı 1')" << 1;
    QTest::newRow("open day") << "[deger]=1" << 3;
    // An unquoted number may have a decimal comma. Of the amounts 10, 20, 30 and 40, the range
    // from 20 to 30,5 holds two.
    QTest::newRow("money range with blanks") << "([ToplamTutar] >= 20) and ([ToplamTutar] <= 30,5)" << 2;
    // The filter is switched on with no text; it then holds nothing back, and all four sales
    // remain.
    QTest::newRow("empty text: all rows") << "" << 4;
}

void TestGorunum::filterForms()
{
    QFETCH(QString, filter);
    QFETCH(int, count);
    // Number, date, amount and day differ from sale to sale just enough for each filter above to
    // pick its own set: deger is 1 for the first three, and the user type changes after the
    // second.
    const struct { int no; const char *date; int amount; int day; const char *type; } sales[] = {
        {7000001, "2026-12-01 00:00:00", 10, 1, "Yönetici"},
        {7000002, "2026-12-02 00:00:00", 20, 1, "Yönetici"},
        {7000003, "2026-12-03 00:00:00", 30, 1, "Kullanıcı 1"},
        {7000004, "2026-12-04 00:00:00", 40, 0, "Kullanıcı 1"},
    };
    for (const auto &s : sales)
        Sorgu(*m_b, QStringLiteral("INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar, deger, KullaniciTipi) VALUES (?, ?, ?, ?, ?)"))
            .bind(s.no).bind(QString::fromLatin1(s.date)).bind(Money::fromWhole(s.amount)).bind(s.day)
            .bind(QString::fromUtf8(s.type)).exec();
    Gorunum v(*m_b, QStringLiteral("Satislar"));
    v.open();
    v.setFilter(filter);
    v.setFiltered(true);
    QCOMPARE(v.count(), count);
    // count() and the walk are separate answers to the same question; both must keep to the
    // filter.
    int walked = 0;
    for (v.first(); !v.eof(); v.next())
        ++walked;
    QCOMPARE(walked, count);
}

void TestGorunum::walksManyRowsBothWays()
{
    {
        // The 250 inserts share one transaction, which is committed and out of scope before a view
        // opens on the same connection.
        Islem islem(*m_b);
        for (int i = 1; i <= 250; ++i)
            Sorgu(*m_b, QStringLiteral("INSERT INTO GeciciSatilanUrunler (UrunAdi) VALUES (?)")).bind(QStringLiteral("S%1").arg(i)).exec();
        islem.commit();
    }
    Gorunum v(*m_b, QStringLiteral("GeciciSatilanUrunler"));
    v.open();
    QVERIFY(v.bof());
    int n = 0;
    int lastKey = 0;
    // Keys that rise strictly, together with the total of 250, show that no row is left out or met
    // twice.
    for (; !v.eof(); v.next()) {
        QVERIFY(v.keyValue().toInt() > lastKey);
        lastKey = v.keyValue().toInt();
        ++n;
    }
    QCOMPARE(n, 250);
    // next() on the last row sets eof() but does not leave the row, so its values can still be
    // read after the loop.
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("S250"));

    v.setSort(QStringLiteral("[UrunSatisNo] DESC")); // the cart: newest line first
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("S250"));
    v.last();
    // last() reports eof() at once, while the view stands on a readable row. A backward loop
    // therefore has to test bof().
    QVERIFY(v.eof());
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("S1"));
    // Starts at 1 because last() already stands on a row. 249 steps of prior() reach the first row
    // and bring n to 250; the step after that sets bof() and ends the loop without being counted.
    n = 1;
    for (v.prior(); !v.bof(); v.prior())
        ++n;
    QCOMPARE(n, 250);
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("S250"));

    v.setSort(QStringLiteral("[UrunAdi]")); // not the key: read by position
    // After a jump into the middle, rowNumber() gives back the position asked for, and first()
    // below still starts the walk from the beginning.
    v.moveTo(120);
    QCOMPARE(v.rowNumber(), 120);
    QCOMPARE(v.count(), 250);
    n = 0;
    for (v.first(); !v.eof(); v.next())
        ++n;
    QCOMPARE(n, 250);
}

void TestGorunum::walksADateRangeAcrossPages()
{
    // Receipts of ten days, written out of date order, 60 a day.
    {
        Islem islem(*m_b);
        for (int i = 0; i < 600; ++i) {
            // 7 and 10 have no common factor, so each ten receipts touch every day once, in the
            // order 1, 8, 5, 2 and so on of December. 600 receipts give 60 for each day.
            const QDate day = QDate(2026, 12, 1).addDays((i * 7) % 10);
            Sorgu(*m_b, QStringLiteral("INSERT INTO Satislar (SatisNo, SatisTarihi) VALUES (?, ?)"))
                .bind(7000001 + i).bind(QDateTime(day, QTime(0, 0))).exec();
        }
        islem.commit();
    }
    Gorunum v(*m_b, QStringLiteral("Satislar"));
    v.open();
    v.setFilter(QStringLiteral("([SatisTarihi]>='03.12.2026') and ([SatisTarihi]<='07.12.2026')"));
    v.setFiltered(true);
    // Both ends count: the 3rd to the 7th are five days of 60 receipts.
    QCOMPARE(v.count(), 300);
    QSet<int> seen;
    QDateTime previous;
    for (; !v.eof(); v.next()) {
        const QDateTime d = v.dateTime(QStringLiteral("SatisTarihi"));
        QVERIFY(d.date() >= QDate(2026, 12, 3) && d.date() <= QDate(2026, 12, 7));
        // No sort is set, yet the rows of the date range must come in date order. Equal dates are
        // allowed, since 60 receipts share each day.
        QVERIFY(!previous.isValid() || previous <= d);
        previous = d;
        seen.insert(v.integer(QStringLiteral("SatisNo")));
    }
    // The set holds receipt numbers, so a row met twice cannot make up for one that was skipped.
    // The walk back from last() must find the same number of receipts.
    QCOMPARE(seen.size(), 300);
    seen.clear();
    for (v.last(); !v.bof(); v.prior())
        seen.insert(v.integer(QStringLiteral("SatisNo")));
    QCOMPARE(seen.size(), 300);
}

void TestGorunum::storedDateTimesReadAsTheGeneralReaderDoes_data()
{
    // No column holds an expected value: the test works it out with QDateTime::fromString, so odd
    // texts need only be read the same way, whatever that reading is.
    QTest::addColumn<QByteArray>("zone"); // empty: the machine's own
    QTest::addColumn<QString>("stored");
    QTest::newRow("time of day") << QByteArray() << "2026-12-14 09:30:05";
    QTest::newRow("midnight") << QByteArray() << "2026-01-01 00:00:00";
    QTest::newRow("leap day") << QByteArray() << "2024-02-29 23:59:59";
    QTest::newRow("no such day") << QByteArray() << "2026-02-30 10:00:00";
    QTest::newRow("no such hour") << QByteArray() << "2026-12-14 24:00:00";
    QTest::newRow("one-digit hour") << QByteArray() << "2026-12-14 9:30:05";
    QTest::newRow("date alone") << QByteArray() << "2026-12-14";
    QTest::newRow("letters") << QByteArray() << "abcd-ef-gh ij:kl:mn";
    QTest::newRow("summer time") << QByteArray("Europe/Berlin") << "2026-07-01 12:00:00";
    // On this night Berlin goes from 02:00 straight to 03:00, so 02:30 does not exist; on 25
    // October 02:30 comes twice, with different offsets from UTC.
    QTest::newRow("hour the clock skips") << QByteArray("Europe/Berlin") << "2026-03-29 02:30:00";
    QTest::newRow("hour the clock repeats") << QByteArray("Europe/Berlin") << "2026-10-25 02:30:00";
}

void TestGorunum::storedDateTimesReadAsTheGeneralReaderDoes()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, stored);
    const QByteArray oldZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // The zone belongs to the whole process, so it is put back however the function is left, a
    // failed check included. An unset TZ is unset again, not set to an empty text, and tzset()
    // makes the C library take up the change.
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", oldZone);
        else
            qunsetenv("TZ");
        tzset();
    });
    if (!zone.isEmpty()) {
        qputenv("TZ", zone);
        tzset();
    }
    // The text as it stands in the file, written past the program's own conversion.
    Sorgu(*m_b, QStringLiteral("INSERT INTO Satislar (SatisNo, SatisTarihi) VALUES (?, ?)")).bind(7000001).bind(stored).exec();

    // Worked out only after the zone has been set, because a text without a zone is read as local
    // time.
    const QDateTime expected = QDateTime::fromString(stored, QLatin1String(DegerDonusumu::DateTimeFormat));
    // Berlin is one or two hours ahead of UTC, so an offset of 0 would mean that the switch had no
    // effect and that the row tested nothing.
    if (!zone.isEmpty() && expected.isValid())
        QVERIFY(expected.offsetFromUtc() != 0); // the zone is in force
    // A failed QCOMPARE returns from this lambda only, not from the test. That is why the callers
    // ask currentTestFailed() before they go on. Offset and milliseconds are compared as well,
    // since date and time alone cannot tell the two passes of a repeated hour apart.
    const auto same = [&](const QDateTime &read) {
        QCOMPARE(read.isValid(), expected.isValid());
        if (!expected.isValid())
            return;
        QCOMPARE(read.timeSpec(), expected.timeSpec());
        QCOMPARE(read.date(), expected.date());
        QCOMPARE(read.time(), expected.time());
        QCOMPARE(read.offsetFromUtc(), expected.offsetFromUtc());
        QCOMPARE(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        QCOMPARE(read, expected);
    };

    Gorunum v(*m_b, QStringLiteral("Satislar"));
    v.open();
    same(v.dateTime(QStringLiteral("SatisTarihi")));
    if (QTest::currentTestFailed())
        return;
    // The second way to the same value: a page of raw rows, in which the column is found by its
    // place in columnNames(). A text that is no date must be null there.
    const QList<QVariantList> page = v.rows(0, 1);
    QCOMPARE(page.size(), 1);
    const QVariant inPage = page.first().at(v.columnNames().indexOf(QStringLiteral("SatisTarihi")));
    QCOMPARE(inPage.isNull(), !expected.isValid());
    same(inPage.toDateTime());
    if (QTest::currentTestFailed())
        return;

    // The third way goes through a plain query, without a view.
    Sorgu s(*m_b, QStringLiteral("SELECT SatisTarihi FROM Satislar"));
    s.exec();
    QVERIFY(s.next());
    same(s.dateTime(0));
}

void TestGorunum::deleteMovesToTheNextRow()
{
    for (int i = 1; i <= 3; ++i)
        addProduct(QStringLiteral("P%1").arg(i), QStringLiteral("%1").arg(i));
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    v.open();
    // From P2 the removal goes on to P3. Removing P3, the last row, leaves no next one, so the
    // view falls back to P1.
    v.next();
    v.remove();
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("P3"));
    v.remove();
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("P1"));
    v.remove();
    QVERIFY(v.isEmpty());
    QVERIFY(v.eof());
    // With no row left, remove() is an error and not a silent no-op.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, v.remove());
}

void TestGorunum::dayTablesStartNewRowsInTheOpenDay()
{
    const QStringList dayTables = {QStringLiteral("Satislar"), QStringLiteral("SatilanUrunler"),
                                   QStringLiteral("satisHareketleri"), QStringLiteral("Uruniade"),
                                   QStringLiteral("Finans"), QStringLiteral("MasrafGiderler")};
    for (const QString &table : dayTables) {
        Gorunum v(*m_b, table);
        v.open();
        // Nothing is set between append() and post(), so the 1 in deger can only come from the
        // defaults of a new row.
        v.append();
        v.post();
        QCOMPARE(v.integer(QStringLiteral("deger")), 1);
    }
    Gorunum finans(*m_b, QStringLiteral("Finans"));
    finans.open();
    QCOMPARE(finans.value(QStringLiteral("TahsilatMiktari")).value<Money>(), Money());
    // An amount of zero and a null both read as Money(), so isNull() has to tell them apart:
    // OdemeMiktari starts with a value, indirim with none.
    QVERIFY(!finans.isNull(QStringLiteral("OdemeMiktari")));
    QVERIFY(finans.isNull(QStringLiteral("indirim")));
}

void TestGorunum::statementViewTakesItsPatternAsParameter()
{
    addProduct(QStringLiteral("KIRMIZI ELMA"), QStringLiteral("222"));
    addProduct(QStringLiteral("ELMA"), QStringLiteral("111"));
    addProduct(QStringLiteral("ARMUT"), QStringLiteral("333"));
    Gorunum v(*m_b);
    v.setStatement(QStringLiteral("select * from Urunler WHERE UrunAdi LIKE ? ORDER BY UrunAdi"), {QStringLiteral("%elma%")});
    v.open();
    // The lower-case pattern finds both names in capitals. ELMA comes first through the ORDER BY,
    // although it was added second.
    QCOMPARE(v.count(), 2);
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ELMA"));
    QCOMPARE(v.money(QStringLiteral("BirimSatisFiyati")), Money::fromWhole(10));
    v.next();
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("KIRMIZI ELMA"));
    // A row of a single-table statement can be changed through it.
    v.edit();
    v.setText(QStringLiteral("UrunAdi"), QStringLiteral("YEŞİL ELMA"));
    v.post();
    // UrunNo 1 is KIRMIZI ELMA, the first product added and the row the view stood on when it was
    // edited.
    QCOMPARE(Sorgu(*m_b, QStringLiteral("SELECT UrunAdi FROM Urunler WHERE UrunNo = 1")).scalar().toString(), QStringLiteral("YEŞİL ELMA"));
    // Runs the statement again with the pattern it was given; the new name still contains elma, so
    // the count stays at 2.
    v.requery();
    QCOMPARE(v.count(), 2);
}

void TestGorunum::closedViewRefusesWork()
{
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    // Before open() neither moving nor reading is allowed; afterwards an unknown column and a
    // change without edit() or append() are still refused.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, v.first());
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, v.text(QStringLiteral("UrunAdi")));
    v.open();
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, v.text(QStringLiteral("YokBoyleAlan")));
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, v.setText(QStringLiteral("UrunAdi"), QStringLiteral("x"))); // not editing
    // Both calls stand inside the macro. The filter is off here, so the unclosed quote may be
    // refused when the text is set or when it is switched on; either will do.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, v.setFilter(QStringLiteral("[UrunAdi]='x")) ; v.setFiltered(true));
}

void TestGorunum::badFiltersAreRefused_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("unknown column") << "[YokBoyle]='1'";
    QTest::newRow("unclosed quote") << "[UrunAdi]='ELMA";
    QTest::newRow("no value") << "[UrunAdi]=";
    QTest::newRow("text for a number") << "[UrunNo]='abc'";
    QTest::newRow("not a date") << "[SonKullanmaTarihi]>='32.13.2026'";
    // Outside quotes the text after the first condition is not a value but something the filter
    // language does not know, so the whole filter is refused.
    QTest::newRow("statement pasted in") << "[UrunNo]=1; DROP TABLE Urunler";
}

void TestGorunum::badFiltersAreRefused()
{
    QFETCH(QString, filter);
    addProduct(QStringLiteral("ELMA"), QStringLiteral("111"));
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    v.open();
    // A working filter is already on, so a bad one has something to damage: it must be checked
    // before it takes the old one's place.
    v.setFilter(QStringLiteral("[SeriNumarasi]='111'"));
    v.setFiltered(true);
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, v.setFilter(filter));
    // The view keeps the filter it had and goes on working.
    QCOMPARE(v.filter(), QStringLiteral("[SeriNumarasi]='111'"));
    QCOMPARE(v.text(QStringLiteral("UrunAdi")), QStringLiteral("ELMA"));
    QCOMPARE(Sorgu(*m_b, QStringLiteral("SELECT COUNT(*) FROM Urunler")).scalar().toInt(), 1);
}

void TestGorunum::emptyTextClearsNumbersAndDates()
{
    Gorunum v(*m_b, QStringLiteral("Urunler"));
    v.open();
    v.append();
    v.setText(QStringLiteral("BirimSatisFiyati"), QStringLiteral("5"));
    v.setText(QStringLiteral("SonKullanmaTarihi"), QStringLiteral("01.01.2027"));
    v.setText(QStringLiteral("UrunAdi"), QStringLiteral("X"));
    v.post();
    // The row just posted is still the current one, so this edit clears the very values set above.
    v.edit();
    v.setText(QStringLiteral("BirimSatisFiyati"), QString());
    // A blank counts as empty for a date, just as the empty text does for the price.
    v.setText(QStringLiteral("SonKullanmaTarihi"), QStringLiteral(" "));
    v.setText(QStringLiteral("UrunAdi"), QString());
    v.post();
    QVERIFY(v.isNull(QStringLiteral("BirimSatisFiyati")));
    // A null amount reads as zero through money() and as an empty text through text(); only
    // isNull() shows that nothing is stored.
    QCOMPARE(v.money(QStringLiteral("BirimSatisFiyati")), Money());
    QCOMPARE(v.text(QStringLiteral("BirimSatisFiyati")), QString());
    QVERIFY(v.isNull(QStringLiteral("SonKullanmaTarihi")));
    // An empty text is a text: it stays a value, not "nothing".
    QVERIFY(!v.isNull(QStringLiteral("UrunAdi")));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// has to be included after it.
VELD_TEST_GUILESS(TestGorunum)
#include "tst_gorunum.moc"
