/*
 * Runs the data module VeriModulu against store files made for each test. DeliveredStore::create
 * puts the till's own store into the test folder and must run before a VeriModulu is constructed,
 * since the constructor throws without one; makeRemoteStore adds a second store in a subfolder,
 * standing for a shared folder. uzakVeritabaniBagla then moves the business connection baglanti to
 * that folder while baglanti2 stays on the till's file, or reports a failure and leaves the module
 * where it was. The tests tell the two stores apart by the product with serial number R1, which
 * carries a different name in each.
 */
#include "platform/store/AdAramasi.h"
#include "platform/store/BozukIsareti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "support/BozukSayfa.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/YalnizIzinler.h"

#include <QtTest>

#include <optional>

#include <sqlite3.h>

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending.
class TestVeriModulu : public QObject
{
    Q_OBJECT

private slots:
    void opensEveryViewOnTheDeliveredStore();
    void withoutALocalStoreItFailsAndCreatesNothing();
    void remoteStoreServesTheBusinessTables();
    void remoteFailureKeepsTheStoreInUse_data();
    void remoteFailureKeepsTheStoreInUse();
    void dataSourceShowsTheViewInPages();
    void reportInsertsRunThroughTheQuery();
    void anOlderStoreGetsTheTablesAddedSince();
    void saleAndCartAreStoredTogether_data();
    void saleAndCartAreStoredTogether();
    void aFolderStorePutBackBesideItsOldLogSaysWhereTheLogWent();
    void aDamagedFolderStoreIsNotTaken();
};

// A second store in its own folder, as a network share would hold it.
static QString makeRemoteStore(const TestEnv &env, const QString &productName)
{
    const QString folder = env.filePath(QStringLiteral("paylasim"));
    QDir().mkpath(folder);
    DeliveredStore::create(folder);
    Baglanti b(QStringLiteral("hazirlik"));
    b.openFile(folder + QStringLiteral("/veritabani.mdb"));
    // The R0 row is there for a filter on R1 to leave out: if the filter were lost in a change of
    // store, the view would no longer be sure to stand on the expected product.
    Sorgu(b, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi) VALUES ('YEREL DEĞİL', 'R0'), (?, 'R1')"))
        .bind(productName).exec();
    return folder;
}

// Walks the names the module itself lists, so the loop proves that each listed view exists and is
// open but cannot notice one that has gone from the list; the fixed count after it does that.
void TestVeriModulu::opensEveryViewOnTheDeliveredStore()
{
    TestEnv env;
    DeliveredStore::create(env.path());
    VeriModulu veri;
    for (const QString &name : veri.gorunumAdlari()) {
        Gorunum *view = veri.gorunum(name);
        QVERIFY2(view, qPrintable(name));
        // dsTAMAMLA is the exception because it holds a statement that is run with execute(), as
        // the report test below does, and has no rows to show at start.
        QCOMPARE(view->isOpen(), name != QLatin1String("dsTAMAMLA"));
    }
    QCOMPARE(veri.gorunumAdlari().size(), 41);
    QCOMPARE(veri.tableKullanicilar.count(), 6);
    QVERIFY(veri.raporVeriKumesi(QStringLiteral("frxDBDatasetURUNLER")) == &veri.tableUrunler);
    // A report name without a data set must give null and not some other view.
    QVERIFY(veri.raporVeriKumesi(QStringLiteral("frxDBDatasetfaturamusteri")) == nullptr);
    QVERIFY(veri.veriKaynagi(QStringLiteral("dsUrunler")));
}

// No DeliveredStore::create here, so the constructor meets an empty folder. SQLite by default
// creates a file that is missing when it opens it, and an empty veritabani.mdb left behind would
// pass for a store at the next start; hence the check on the file after the exception.
void TestVeriModulu::withoutALocalStoreItFailsAndCreatesNothing()
{
    TestEnv env;
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, VeriModulu());
    QVERIFY(!QFile::exists(env.filePath(QStringLiteral("veritabani.mdb"))));
}

// Sets filters and a sort before connecting, then checks what survives the change of store. The
// filter on a business view stays and is applied to the new rows, the sort is cleared, and the
// terminal's view keeps its filter and its row.
void TestVeriModulu::remoteStoreServesTheBusinessTables()
{
    TestEnv env;
    DeliveredStore::create(env.path());
    const QString folder = makeRemoteStore(env, QStringLiteral("UZAK ELMA"));
    VeriModulu veri;
    veri.tableUrunler.setFilter(QStringLiteral("[SeriNumarasi]='R1'"));
    veri.tableUrunler.setFiltered(true);
    veri.tableSatislar.setSort(QStringLiteral("[SatisNo] DESC"));
    veri.tableKullanicilar.setFilter(QStringLiteral("[no]=2"));
    veri.tableKullanicilar.setFiltered(true);
    // The till's store has no R1, so the same filter finds nothing now and UZAK ELMA after
    // connecting: the rows must have been read again from the other file.
    QVERIFY(veri.tableUrunler.isEmpty());

    for (int run = 0; run < 2; ++run) { // twice with the same folder: the same outcome
        const VeriModulu::BaglantiSonucu sonuc = veri.uzakVeritabaniBagla(folder);
        QCOMPARE(sonuc.metin, QStringLiteral("Uzak Bağlantı başarıyla sağlandı."));
        QVERIFY(sonuc.basarili);
        // The two connections part here: baglanti serves the business tables from the shared
        // folder, baglanti2 still has the till's own file.
        QCOMPARE(veri.baglanti.filePath(), QFileInfo(folder + QStringLiteral("/veritabani.mdb")).absoluteFilePath());
        QCOMPARE(veri.baglanti2.filePath(), env.filePath(QStringLiteral("veritabani.mdb")));
        QVERIFY(veri.tableUrunler.isFiltered());
        QCOMPARE(veri.tableUrunler.text(QStringLiteral("UrunAdi")), QStringLiteral("UZAK ELMA"));
        QCOMPARE(veri.tableSatislar.sort(), QString());
        QVERIFY(veri.tableSatislar.isOpen() && veri.tableSMSAYARI.isOpen());
    }
    // Terminal tables stay with the till, untouched.
    QVERIFY(veri.tableKullanicilar.isOpen());
    QCOMPARE(veri.tableKullanicilar.integer(QStringLiteral("no")), 2);

    veri.tableSatislar.append();
    veri.tableSatislar.setInteger(QStringLiteral("SatisNo"), 7000001);
    veri.tableSatislar.post();
    // Both files are read through connections of their own, so the counts come from what was
    // written to disk and not from the module's views: 0 sales in the till's store, 1 in the
    // shared one.
    Baglanti local(QStringLiteral("yerel"));
    local.openFile(env.filePath(QStringLiteral("veritabani.mdb")));
    QCOMPARE(Sorgu(local, QStringLiteral("SELECT COUNT(*) FROM Satislar")).scalar().toInt(), 0);
    Baglanti remote(QStringLiteral("uzak"));
    remote.openFile(folder + QStringLiteral("/veritabani.mdb"));
    QCOMPARE(Sorgu(remote, QStringLiteral("SELECT COUNT(*) FROM Satislar")).scalar().toInt(), 1);
}

void TestVeriModulu::remoteFailureKeepsTheStoreInUse_data()
{
    // The words remove, garbage and readonly choose a branch in the test; any other value is run
    // as SQL on the shared store. A new kind of damage that is not SQL needs its own branch there.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("says"); // what the text says of it, past the store's own words
    QTest::newRow("no store in the folder") << "remove" << QString();
    QTest::newRow("a file that is not a store") << "garbage" << QString();
    QTest::newRow("a business table missing") << "DROP TABLE Musteriler" << QString();
    QTest::newRow("a column missing") << "ALTER TABLE Urunler DROP COLUMN marka" << QString();
    // The engine opens such a file for reading without a word, and the
    // first sale would fail on it.
    QTest::newRow("a store file that can only be read")
        << "readonly" << QStringLiteral("Veritabanı dosyasına yazılamıyor, dosya yalnızca okunabiliyor: %1\nNeden: ");
}

// A shop's store made before the price-change tables existed opens, at start
// and as a shared folder, and gets them; its rows are untouched.
void TestVeriModulu::anOlderStoreGetsTheTablesAddedSince()
{
    TestEnv env;
    DeliveredStore::create(env.path());
    const QString folder = makeRemoteStore(env, QStringLiteral("UZAK ELMA"));
    for (const QString &file : {env.filePath(QStringLiteral("veritabani.mdb")), folder + QStringLiteral("/veritabani.mdb")}) {
        Baglanti b(QStringLiteral("eski"));
        b.openFile(file);
        // Dropping the later tables from a new store turns it into an older one. It is done to
        // both files, as the constructor has to add them to the till's store and
        // uzakVeritabaniBagla to the shared one.
        for (const QString &table : Schema::laterTables())
            Sorgu(b, QStringLiteral("DROP TABLE ") + b.quote(table)).exec();
        QCOMPARE(b.missingTables(Schema::laterTables()), Schema::laterTables());
    }

    VeriModulu veri;
    QVERIFY(veri.baglanti.missingTables(Schema::laterTables()).isEmpty());
    const VeriModulu::BaglantiSonucu sonuc = veri.uzakVeritabaniBagla(folder);
    QVERIFY2(sonuc.basarili, qPrintable(sonuc.metin));
    QVERIFY(veri.baglanti.missingTables(Schema::laterTables()).isEmpty());
    QCOMPARE(Sorgu(veri.baglanti, QStringLiteral("SELECT UrunAdi FROM Urunler WHERE SeriNumarasi = 'R1'")).scalar().toString(),
             QStringLiteral("UZAK ELMA"));
}

// Damages the shared store in the way the row asks for, tries to connect, and expects a reason in
// the text and a module that works on the till's store as before.
void TestVeriModulu::remoteFailureKeepsTheStoreInUse()
{
    QFETCH(QString, damage);
    QFETCH(QString, says);
    TestEnv env;
    DeliveredStore::create(env.path());
    const QString folder = makeRemoteStore(env, QStringLiteral("UZAK ELMA"));
    const QString remoteFile = folder + QStringLiteral("/veritabani.mdb");
    // Declared at this level so that it lives until the connection attempt further down; as a
    // local of the readonly branch it would be gone before the attempt is made.
    std::optional<YalnizIzinler> izinler;
    if (damage == QLatin1String("readonly")) {
        QVERIFY(QFile::setPermissions(remoteFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        izinler.emplace();
        QVERIFY(izinler->tamam());
    } else if (damage == QLatin1String("remove") || damage == QLatin1String("garbage")) {
        // Removed for garbage as well, so that the file written next holds nothing of the store.
        // Its 4096 letters lack the header with which an SQLite file begins.
        QFile::remove(remoteFile);
        if (damage == QLatin1String("garbage")) {
            QFile f(remoteFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
    } else {
        Baglanti b(QStringLiteral("bozma"));
        b.openFile(remoteFile);
        Sorgu(b, damage).exec();
    }

    VeriModulu veri;
    // The same serial number as in the shared store but another name: with the filter on R1, YEREL
    // ELMA at the end shows that the view reads the till's file, where UZAK ELMA would mean it had
    // moved.
    Sorgu(veri.baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi) VALUES ('YEREL ELMA', 'R1')")).exec();
    veri.tableUrunler.setFilter(QStringLiteral("[SeriNumarasi]='R1'"));
    veri.tableUrunler.setFiltered(true);

    const VeriModulu::BaglantiSonucu sonuc = veri.uzakVeritabaniBagla(folder);
    QVERIFY(!sonuc.basarili);
    QVERIFY2(sonuc.metin.startsWith(QStringLiteral("Uzak Bağlantı sırasında hata: ")), qPrintable(sonuc.metin));
    // Longer than the fixed beginning, so some reason must follow it.
    QVERIFY(sonuc.metin.size() > QStringLiteral("Uzak Bağlantı sırasında hata: ").size());
    if (!says.isEmpty())
        QVERIFY2(sonuc.metin.contains(says.arg(QFileInfo(remoteFile).absoluteFilePath())), qPrintable(sonuc.metin));
    QCOMPARE(veri.baglanti.filePath(), env.filePath(QStringLiteral("veritabani.mdb")));
    // After the failure the views must be open or closed exactly as after a normal start; one left
    // closed would break the till although its store is sound.
    for (const QString &name : veri.gorunumAdlari())
        QCOMPARE(veri.gorunum(name)->isOpen(), name != QLatin1String("dsTAMAMLA"));
    QCOMPARE(veri.tableUrunler.text(QStringLiteral("UrunAdi")), QStringLiteral("YEREL ELMA"));
}

// Uses the view through its table model: rows arrive in pages, the model's current row moves the
// view, and a new filter on the view shows in the model.
void TestVeriModulu::dataSourceShowsTheViewInPages()
{
    TestEnv env;
    DeliveredStore::create(env.path());
    VeriModulu veri;
    for (int i = 0; i < 450; ++i)
        Sorgu(veri.baglanti, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, ToplamBorc) VALUES (?, ?)"))
            .bind(QStringLiteral("MÜŞTERİ %1").arg(i)).bind(Money::fromUnits(12345)).exec();
    // The rows were inserted past the view, which has to read again to see them.
    veri.tableMusteriler.requery();
    VeriKaynagi *ds = veri.veriKaynagi(QStringLiteral("dsMusteriler"));
    QVERIFY(ds);
    // Fewer than 450 rows before anything is fetched proves that the model does not load the whole
    // table at once; the loop then asks for page after page until none is left.
    QVERIFY(ds->rowCount() < 450);
    while (ds->canFetchMore(QModelIndex()))
        ds->fetchMore(QModelIndex());
    QCOMPARE(ds->rowCount(), 450);
    const int name = int(veri.tableMusteriler.columnNames().indexOf(QStringLiteral("AdiSoyadi")));
    const int debt = int(veri.tableMusteriler.columnNames().indexOf(QStringLiteral("ToplamBorc")));
    QCOMPARE(ds->data(ds->index(300, name)).toString(), QStringLiteral("MÜŞTERİ 300"));
    // 12345 units show as 1,23: ten thousand units make one whole, so the amount is 1,2345 and is
    // shown with two decimals.
    QCOMPARE(ds->data(ds->index(300, debt)).toString(), QStringLiteral("1,23"));
    ds->setCurrentRow(300);
    QCOMPARE(veri.tableMusteriler.text(QStringLiteral("AdiSoyadi")), QStringLiteral("MÜŞTERİ 300"));
    // The filter is in small letters and the stored name in capitals, so equality has to fold case
    // the Turkish way, with İ to i. It compares whole names: MÜŞTERİ 70 does not match, and one
    // row remains.
    veri.tableMusteriler.setFilter(QStringLiteral("[AdiSoyadi]='müşteri 7'"));
    veri.tableMusteriler.setFiltered(true);
    while (ds->canFetchMore(QModelIndex()))
        ds->fetchMore(QModelIndex());
    QCOMPARE(ds->rowCount(), 1);
}

// Follows a report's data from writing to reading: dsTAMAMLA inserts a row with execute(),
// dsYEDEK1 selects it, and the report finds that view by its own name for it.
void TestVeriModulu::reportInsertsRunThroughTheQuery()
{
    TestEnv env;
    DeliveredStore::create(env.path());
    VeriModulu veri;
    // The values are given as a list in the order of the placeholders, so :ALAN1 takes the cashier
    // and :ALAN15 the amount.
    veri.dsTAMAMLA.setStatement(QStringLiteral("INSERT INTO YEDEK_1 (ALAN1, ALAN15) VALUES (:ALAN1, :ALAN15)"),
                                {QStringLiteral("KASİYER 1"), QVariant::fromValue(Money::fromWhole(12))});
    QCOMPARE(veri.dsTAMAMLA.execute(), 1);
    veri.dsYEDEK1.setStatement(QStringLiteral("SELECT * FROM YEDEK_1 ORDER BY Alan15 DESC LIMIT 3"));
    // Closed and opened again so that the view runs the statement just set and reads the row
    // inserted above.
    veri.dsYEDEK1.close();
    veri.dsYEDEK1.open();
    Gorunum *report = veri.raporVeriKumesi(QStringLiteral("dsYEDEK_1"));
    QVERIFY(report == &veri.dsYEDEK1);
    QCOMPARE(report->count(), 1);
    QCOMPARE(report->text(QStringLiteral("Alan1")), QStringLiteral("KASİYER 1"));
    QCOMPARE(report->money(QStringLiteral("ALAN15")), Money::fromWhole(12));
}

void TestVeriModulu::saleAndCartAreStoredTogether_data()
{
    QTest::addColumn<bool>("repointedToItself");
    QTest::newRow("local store") << false;
    QTest::newRow("business store pointed at the local folder") << true;
}

// Clearing the cart and storing the sale must succeed or fail as one, although the sale goes
// through baglanti and the cart through baglanti2. The second data row first connects the business
// store to the till's own folder, so that both connections name the same file.
void TestVeriModulu::saleAndCartAreStoredTogether()
{
    TestEnv env;
    DeliveredStore::create(env.path());
    VeriModulu veri;
    Gorunum &cart = veri.tableGeciciSatilanUrunler;
    cart.append();
    cart.setText(QStringLiteral("UrunAdi"), QStringLiteral("ELMA"));
    cart.post();

    // The transaction is opened on baglanti alone, yet the deletion through baglanti2 has to
    // belong to it. SQLite allows one writer at a time on a file, so two separate connections
    // could not both write here before the commit.
    const auto storeSale = [&](bool fail) {
        Islem islem(veri.baglanti);
        veri.tableSatislar.append();
        veri.tableSatislar.setInteger(QStringLiteral("SatisNo"), 7000001);
        veri.tableSatislar.post();
        Sorgu(veri.baglanti2, QStringLiteral("DELETE FROM GeciciSatilanUrunler")).exec();
        // Thrown after both writes and before the commit: leaving the scope without commit() has
        // to undo the two of them.
        if (fail)
            throw VeriHatasi(QStringLiteral("injected"));
        islem.commit();
    };
    QFETCH(bool, repointedToItself);
    if (repointedToItself)
        QVERIFY(veri.uzakVeritabaniBagla(env.path()).basarili);
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, storeSale(true));
    // The views may still hold rows from before the rollback, so both are read again before they
    // are counted.
    cart.requery();
    QCOMPARE(cart.count(), 1);
    veri.tableSatislar.requery();
    QVERIFY(veri.tableSatislar.isEmpty());

    // The same sale number once more, now committed. A count of 1 shows that nothing of the failed
    // attempt stayed behind.
    storeSale(false);
    cart.requery();
    QVERIFY(cart.isEmpty());
    QCOMPARE(veri.tableSatislar.count(), 1);
}

// A folder's store that a till found damaged, put back from a backup
// beside that till's log, is connected to: the log is set aside, not played
// into the store, and the outcome says where it was kept.
void TestVeriModulu::aFolderStorePutBackBesideItsOldLogSaysWhereTheLogWent()
{
    TestEnv env;
    DeliveredStore::create(env.path());
    const QString hazirlik = makeRemoteStore(env, QStringLiteral("UZAK ELMA"));
    const QString dosya = hazirlik + QStringLiteral("/veritabani.mdb");
    // The backup is taken before KAYIP is written, so that row can reach the restored store only
    // if the old log is played into it.
    QVERIFY(QFile::copy(dosya, env.filePath(QStringLiteral("yedek.mdb"))));
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(dosya).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // SQLite normally moves the log into the database and deletes it when the last connection
    // closes. With this switch the log stays beside the file, still holding the KAYIP row.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A bare sqlite3 handle knows none of the program's own additions, and SQLite refuses a
    // statement that needs a collation or function it has not been given.
    QVERIFY(TurkishFold::registerWithSqlite(db) && AdAramasi::registerWithSqlite(db));
    QCOMPARE(sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO Urunler (UrunAdi, SeriNumarasi) VALUES ('KAYIP', 'R2')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);
    // An empty text means that the mark was left. It is set while the old file is still there; the
    // backup then takes that file's place, with the log and the mark still beside it.
    QCOMPARE(BozukIsareti::birak(dosya), QString());
    QVERIFY(QFile::remove(dosya));
    QVERIFY(QFile::copy(env.filePath(QStringLiteral("yedek.mdb")), dosya));
    // Another folder to this process, as the folder is to the next run.
    const QString folder = env.filePath(QStringLiteral("geri-yuklenen"));
    QVERIFY(QDir().rename(hazirlik, folder));

    VeriModulu veri;
    const VeriModulu::BaglantiSonucu sonuc = veri.uzakVeritabaniBagla(folder);
    QVERIFY2(sonuc.basarili, qPrintable(sonuc.metin));
    const QStringList ayrilan = QDir(folder).entryList({QStringLiteral("veritabani.mdb.ayrilan-gunluk-*")}, QDir::Dirs);
    QCOMPARE(ayrilan.size(), 1);
    // The text must begin with the success message and the finding, and end with the full path of
    // the one folder the log was moved to. The path is compared in canonical form, as the test
    // folder may be reached through a symbolic link.
    QVERIFY2(sonuc.metin.startsWith(QStringLiteral("Uzak Bağlantı başarıyla sağlandı.\n\nVeritabanı dosyası denetlendi ve "
                                                   "sağlam bulundu: dosya yedekten geri yüklenmiş"))
                 && sonuc.metin.endsWith(QDir(QFileInfo(folder).canonicalFilePath()).filePath(ayrilan.constFirst())),
             qPrintable(sonuc.metin));
    // KAYIP was only in the log, so finding it here would mean the old log had been played into
    // the backup.
    QCOMPARE(Sorgu(veri.baglanti, QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE UrunAdi = 'KAYIP'")).scalar().toInt(), 0);
    // The mark has to go once the restored file is found sound; otherwise the store would go on
    // being reported as damaged.
    QVERIFY(!BozukIsareti::var(folder + QStringLiteral("/veritabani.mdb")));
}

// A shared folder whose store another till found damaged is not taken: the
// till stays on the store it had, and says why, as for any store it cannot
// use. Taken, it read on, said it was connected and refused every sale.
void TestVeriModulu::aDamagedFolderStoreIsNotTaken()
{
    TestEnv env;
    DeliveredStore::create(env.path());
    const QString folder = makeRemoteStore(env, QStringLiteral("UZAK ELMA"));
    const QString dosya = folder + QStringLiteral("/veritabani.mdb");
    // Damage and mark together: in the test above a sound file replaces the marked one and is
    // accepted, while here the file stays damaged and has to be refused.
    BozukSayfa::boz(dosya, QStringLiteral("Urunler"));
    QCOMPARE(BozukIsareti::birak(dosya), QString());

    VeriModulu veri;
    const VeriModulu::BaglantiSonucu sonuc = veri.uzakVeritabaniBagla(folder);
    QVERIFY(!sonuc.basarili);
    QVERIFY2(sonuc.metin.startsWith(QStringLiteral("Uzak Bağlantı sırasında hata: Veritabanı dosyası bozuk")),
             qPrintable(sonuc.metin));
    QCOMPARE(veri.baglanti.filePath(), env.filePath(QStringLiteral("veritabani.mdb")));
    // A refused attempt must leave the mark in place for the next till that tries this folder.
    QVERIFY(BozukIsareti::var(dosya));
}

VELD_TEST_GUILESS(TestVeriModulu)
#include "tst_verimodulu.moc"
