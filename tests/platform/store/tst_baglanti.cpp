#include "platform/store/AyriYazici.h"
#include "platform/store/Baglanti.h"
#include "platform/store/StorePlace.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/SatirOkuyucu.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/LibpqOrtami.h"
#include "support/YaziGozcusu.h"
#include "support/YalnizIzinler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QtTest>

#include <future>
#include <thread>

#include <sqlite3.h>

// Opening a store file and the texts its failures reach the shop with.
class TestBaglanti : public QObject
{
    Q_OBJECT

private:
    static QByteArray oku(const QString &yol)
    {
        QFile f(yol);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void yaz(const QString &yol, const QByteArray &icerik)
    {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(icerik), icerik.size());
    }

    // A port of the loopback where nothing listens.
    static quint16 bosPort()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return s.serverPort();
    }

    // The test run's PostgreSQL server's port (VELD_TEST_PG_URI).
    static QString sunucuPortu()
    {
        const QRegularExpression port(QStringLiteral(":([0-9]+)/"));
        return port.match(qEnvironmentVariable("VELD_TEST_PG_URI")).captured(1);
    }

    static void parolaDosyasi(const LibpqOrtami &libpq, const QString &satirlar)
    {
        QFile f(libpq.yol(QStringLiteral(".pgpass")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(satirlar.toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    // The technical line of the refusal of a file in `klasor` (made) that is
    // no store, when it names that file and its reason; otherwise what came
    // instead, or "opened" when the file was taken for a store.
    static QString depoOlmayaninTeknigi(const QString &klasor)
    {
        if (!QDir().mkpath(klasor))
            return QStringLiteral("no folder");
        const QString yol = klasor + QStringLiteral("/veritabani.mdb");
        yaz(yol, QByteArray("bozuk\n"));
        Baglanti b(QStringLiteral("test"));
        try {
            b.openFile(yol);
        } catch (const VeriHatasi &e) {
            const QString teknik = e.metin().mid(e.metin().indexOf(QStringLiteral("Teknik bilgi: ")));
            return teknik.endsWith(QStringLiteral("veritabani.mdb: dosyanın başı SQLite 3 başlığı değil (6 bayt)"))
                       ? teknik
                       : QStringLiteral("another reason: ") + e.metin();
        }
        return QStringLiteral("opened");
    }

    static const QString &bozukMetni()
    {
        static const QString m = QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil.");
        return m;
    }

    // A store in rollback mode with two tables, Notlar of 2,000 rows and an
    // empty Sepet, whose last page, a leaf of Notlar's rows that only a walk
    // of them reads, holds random bytes.
    static void bozukDepoYap(const QString &dosya)
    {
        yaz(dosya, {});
        qint64 sayfa = 0;
        {
            Baglanti b(QStringLiteral("yeni"));
            b.openNewFile(dosya, Baglanti::Journal::Rollback);
            Sorgu(b, QStringLiteral("CREATE TABLE Notlar (x TEXT)")).exec();
            Sorgu(b, QStringLiteral("CREATE TABLE Sepet (x TEXT)")).exec();
            Sorgu(b, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                    "INSERT INTO Notlar SELECT 'not ' || i FROM n"))
                .exec();
            sayfa = Sorgu(b, QStringLiteral("PRAGMA page_count")).scalar().toLongLong();
        }
        QByteArray icerik = oku(dosya);
        QRandomGenerator uretec(81);
        for (qsizetype i = (sayfa - 1) * 4096; i < sayfa * 4096; ++i)
            icerik[i] = char(uretec.bounded(256));
        yaz(dosya, icerik);
    }

    // Runs `sql` on a connection of the engine's own, opened as any program
    // opens the file; the engine's answer.
    static int motorla(const QString &dosya, const QList<QByteArray> &komutlar, bool kapanirkenAktarma = false)
    {
        sqlite3 *db = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(dosya).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (kapanirkenAktarma)
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        for (const QByteArray &sql : komutlar)
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    }

private slots:
    void fileThatIsNoStoreIsNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QByteArray rastgele(8192, '\0');
        QRandomGenerator uretec(13);
        for (char &c : rastgele)
            c = char(uretec.bounded(256));
        QTest::newRow("zero bytes") << QByteArray();
        QTest::newRow("random bytes") << rastgele;
        QTest::newRow("a text file") << QByteArray("Tarih;Tutar\n01.02.2026;12,50\n");
        QTest::newRow("header alone, cut short") << QByteArray("SQLite format 3\0", 16);
    }

    // A zero-byte or foreign file named as the store is left exactly as it
    // was: the engine would write its header and journal mode into it.
    void fileThatIsNoStoreIsNeverWritten()
    {
        QFETCH(QByteArray, icerik);
        TestEnv env;
        const QString yol = env.filePath(QStringLiteral("veritabani.mdb"));
        yaz(yol, icerik);
        Baglanti b(QStringLiteral("test"));
        try {
            b.openFile(yol);
            QFAIL("a file that is no store was opened");
        } catch (const VeriHatasi &e) {
            QVERIFY2(e.metin().startsWith(bozukMetni()), qPrintable(e.metin()));
            QVERIFY2(e.metin().contains(QStringLiteral("Teknik bilgi: ")), qPrintable(e.metin()));
        }
        QVERIFY(!b.isOpen());
        QCOMPARE(oku(yol), icerik);
        for (const char *ek : {"-wal", "-shm", "-journal"})
            QVERIFY2(!QFile::exists(yol + QLatin1String(ek)), ek);
    }

    // A store named by a long path: the message keeps the engine's reason,
    // which follows the path, and only the path's middle is left out.
    void longPathKeepsTheReason()
    {
        TestEnv env;
        QString klasor = env.path();
        for (int i = 0; i < 5; ++i)
            klasor += QLatin1Char('/') + QString(250, QLatin1Char('c'));
        const QString teknik = depoOlmayaninTeknigi(klasor);
        QVERIFY2(teknik.startsWith(QStringLiteral("Teknik bilgi: ")), qPrintable(teknik));
        QVERIFY2(teknik.contains(QChar(0x2026)) && teknik.size() < 600, qPrintable(teknik));
    }

    void charactersOutsideTheBasicPlaneStayWhole_data()
    {
        QTest::addColumn<int>("klasorler"); // folders of 30 flags each
        QTest::newRow("a folder named with 12 flags") << 0;
        QTest::newRow("a path cut in the middle, between two flags") << 8;
    }

    // The engine's text names a path whose folders hold characters outside
    // the basic plane (flags, each two such characters): each shows as it
    // is, not as a "?" per half, and a long text is cut between whole
    // characters as a reader sees them, no flag split in two.
    void charactersOutsideTheBasicPlaneStayWhole()
    {
        QFETCH(int, klasorler);
        TestEnv env;
        const QString bayrak = QStringLiteral("🇹🇷");
        QString klasor = env.path();
        if (klasorler == 0) {
            klasor += QLatin1Char('/') + bayrak.repeated(12);
        } else {
            // The text (the path, then the reason) is cut after its first 200
            // UTF-16 units and before its last 299: folders of letters put
            // both places between the two halves of a flag, 114 and 118 units
            // into a folder of 30 flags.
            const qsizetype sonrasi = QStringLiteral("/veritabani.mdb: dosyanın başı SQLite 3 başlığı değil (6 bayt)").size();
            QVERIFY(env.path().size() < 80);
            klasor += QLatin1Char('/') + QString(84 - env.path().size(), u'a');
            for (int i = 0; i < klasorler; ++i)
                klasor += QLatin1Char('/') + bayrak.repeated(30);
            klasor += QLatin1Char('/') + QString(180 - sonrasi, u'b');
        }
        const QString teknik = depoOlmayaninTeknigi(klasor);
        QVERIFY2(teknik.startsWith(QStringLiteral("Teknik bilgi: ")), qPrintable(teknik));
        QVERIFY2(!teknik.contains(QLatin1Char('?')), qPrintable(teknik));
        if (klasorler == 0) {
            QVERIFY2(teknik.contains(klasor + QStringLiteral("/veritabani.mdb")), qPrintable(teknik));
            return;
        }
        // Each side of the cut holds whole flags: its halves in pairs.
        const QStringList parcalar = teknik.split(QChar(0x2026));
        QCOMPARE(parcalar.size(), 2);
        for (const QString &parca : parcalar) {
            int yarim = 0;
            for (const char32_t c : parca.toUcs4())
                yarim += c >= 0x1F1E6 && c <= 0x1F1FF;
            QVERIFY2(yarim % 2 == 0, qPrintable(parca));
            QVERIFY(parca.isValidUtf16());
        }
    }

    void failuresReadAsTurkishWithTheEngineTextBelow_data()
    {
        QTest::addColumn<QStringList>("hazirlik");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("teknik");
        const QString eksik = QStringLiteral("Veritabanında bir tablo ya da sütun eksik");
        QTest::newRow("missing table") << QStringList() << "SELECT 1 FROM YokBoyleTablo" << eksik << "no such table";
        QTest::newRow("missing column") << QStringList() << "SELECT \"YokBoyleSutun\" FROM Urunler" << eksik
                                        << "no such column";
        QTest::newRow("read-only") << QStringList{QStringLiteral("PRAGMA query_only = ON")}
                                   << "INSERT INTO Kategoriler (KategoriAdi) VALUES ('A')"
                                   << "Veritabanı dosyasına yazılamıyor" << "readonly";
        QTest::newRow("disk full") << QStringList{QStringLiteral("CREATE TABLE Dolu (x TEXT)"),
                                                  QStringLiteral("PRAGMA max_page_count = 1")}
                                   << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                      "INSERT INTO Dolu SELECT hex(randomblob(500)) FROM n"
                                   << "Disk dolu" << "full";
    }

    void failuresReadAsTurkishWithTheEngineTextBelow()
    {
        QFETCH(QStringList, hazirlik);
        QFETCH(QString, sql);
        QFETCH(QString, mesaj);
        QFETCH(QString, teknik);
        TestEnv env;
        DeliveredStore::create(env.path());
        Baglanti b(QStringLiteral("test"));
        b.openFile(env.filePath(QStringLiteral("veritabani.mdb")));
        for (const QString &h : hazirlik) {
            if (h.startsWith(QLatin1String("PRAGMA max_page_count"))) {
                // As many pages as the store has now: the next ones do not fit.
                const qint64 sayfa = Sorgu(b, QStringLiteral("PRAGMA page_count")).scalar().toLongLong();
                Sorgu(b, QStringLiteral("PRAGMA max_page_count = %1").arg(sayfa)).scalar();
                continue;
            }
            Sorgu(b, h).exec();
        }
        try {
            Sorgu(b, sql).exec();
            QFAIL("the statement did not fail");
        } catch (const VeriHatasi &e) {
            QVERIFY2(e.metin().startsWith(mesaj), qPrintable(e.metin()));
            const qsizetype alt = e.metin().indexOf(QStringLiteral("\n\nTeknik bilgi: "));
            QVERIFY2(alt > 0, qPrintable(e.metin()));
            QVERIFY2(e.metin().mid(alt).contains(teknik), qPrintable(e.metin()));
        }
    }

    // A damaged page reads as a damaged store, whatever bytes it holds.
    void damagedPageReadsAsDamagedStore()
    {
        TestEnv env;
        const QString yol = env.filePath(QStringLiteral("bozuk.mdb"));
        yaz(yol, {});
        {
            Baglanti b(QStringLiteral("yeni"));
            b.openNewFile(yol, Baglanti::Journal::Rollback);
            Sorgu(b, QStringLiteral("CREATE TABLE Notlar (x TEXT)")).exec();
            Sorgu(b, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                    "INSERT INTO Notlar SELECT 'not ' || i FROM n"))
                .exec();
        }
        QByteArray icerik = oku(yol);
        QVERIFY(icerik.size() > 4 * 4096);
        for (qsizetype i = 2 * 4096; i < 4 * 4096; ++i)
            icerik[i] = char(0xC3 ^ (i & 0x5F));
        yaz(yol, icerik);

        Baglanti b(QStringLiteral("test"));
        b.openFile(yol, Baglanti::Journal::Rollback);
        try {
            Sorgu q(b, QStringLiteral("SELECT x FROM Notlar"));
            q.exec();
            while (q.next()) {
            }
            QFAIL("the damaged pages were read without an error");
        } catch (const VeriHatasi &e) {
            QVERIFY2(e.metin().startsWith(bozukMetni()), qPrintable(e.metin()));
            for (const QChar c : e.metin())
                QVERIFY(c.isPrint() || c == QLatin1Char('\n'));
        }
    }

    void damagedStoreIsWrittenNoMore_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("a statement") << QStringLiteral("sorgu");
        QTest::newRow("a kept statement") << QStringLiteral("yazim");
        QTest::newRow("a transaction") << QStringLiteral("islem");
        QTest::newRow("a connection opened before") << QStringLiteral("onceki");
        QTest::newRow("a connection opened after") << QStringLiteral("sonraki");
    }

    // A damaged page that no start reads is met by the command that reads
    // it. From then on nothing is written into that file, whichever way the
    // write comes, and each refusal says the store is damaged; reads of
    // what can still be read go on.
    void damagedStoreIsWrittenNoMore()
    {
        QFETCH(QString, yol);
        TestEnv env;
        const QString dosya = env.filePath(QStringLiteral("bozuk.mdb"));
        bozukDepoYap(dosya);
        const QByteArray icerik = oku(dosya);

        {
            Baglanti b(QStringLiteral("test"));
            b.openFile(dosya, Baglanti::Journal::Rollback);
            Baglanti onceki(QStringLiteral("onceki"));
            onceki.openFile(dosya, Baglanti::Journal::Rollback);
            try {
                Sorgu q(b, QStringLiteral("SELECT x FROM Notlar"));
                q.exec();
                while (q.next()) {
                }
                QFAIL("the damaged page was read without an error");
            } catch (const BozukDepoHatasi &) {
            }

            const QString ekle = QStringLiteral("INSERT INTO Sepet (x) VALUES (?)");
            try {
                if (yol == QLatin1String("sorgu")) {
                    Sorgu(b, ekle).bind(QStringLiteral("ÇAY")).exec();
                } else if (yol == QLatin1String("yazim")) {
                    b.write(ekle, {QStringLiteral("ÇAY")});
                } else if (yol == QLatin1String("islem")) {
                    Islem islem(b);
                    Sorgu(b, ekle).bind(QStringLiteral("ÇAY")).exec();
                    islem.commit();
                } else if (yol == QLatin1String("onceki")) {
                    Sorgu(onceki, ekle).bind(QStringLiteral("ÇAY")).exec();
                } else {
                    Baglanti sonraki(QStringLiteral("sonraki"));
                    sonraki.openFile(dosya, Baglanti::Journal::Rollback);
                    Sorgu(sonraki, ekle).bind(QStringLiteral("ÇAY")).exec();
                }
                QFAIL("a damaged store was written");
            } catch (const VeriHatasi &e) {
                QVERIFY2(dynamic_cast<const BozukDepoHatasi *>(&e), qPrintable(e.metin()));
                QVERIFY2(e.metin().startsWith(bozukMetni()), qPrintable(e.metin()));
            }
            QCOMPARE(Sorgu(b, QStringLiteral("SELECT count(*) FROM Sepet")).scalar().toInt(), 0);
        }
        // The file as it was, once the engine has let go of it.
        QVERIFY(oku(dosya) == icerik);
        QVERIFY(!QFile::exists(dosya + QStringLiteral("-journal")));
    }

    void damagedStoreStaysAsItWas_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("disaridan");
        QTest::newRow("closing after the damage was met") << QStringLiteral("kapanis") << QByteArray();
        QTest::newRow("the report rows' reader meets it") << QStringLiteral("okuyucu") << QByteArray();
        QTest::newRow("the separate writer meets it") << QStringLiteral("ayri") << QByteArray();
        QTest::newRow("the separate writer once it was met") << QStringLiteral("ayri sonra") << QByteArray();
        QTest::newRow("an outside connection inserts") << QStringLiteral("disari")
                                                      << QByteArray("INSERT INTO Sepet (x) VALUES ('ÇAY')");
        QTest::newRow("an outside connection checkpoints") << QStringLiteral("disari")
                                                          << QByteArray("PRAGMA wal_checkpoint(TRUNCATE)");
        QTest::newRow("an outside connection leaves write-ahead mode") << QStringLiteral("disari")
                                                                      << QByteArray("PRAGMA journal_mode=DELETE");
        QTest::newRow("an outside connection vacuums") << QStringLiteral("disari") << QByteArray("VACUUM");
    }

    // A store in write-ahead mode whose log still holds committed rows,
    // with a damaged page in the file. Whoever meets the damage first, and
    // whatever writes after it (the close of the last connection, which
    // copies the log into the file; the sale's separate writer; a connection
    // that none of the program's roads opened), the file and its log stay
    // byte for byte as they were and no journal is made: the rows the log
    // holds stay in it for whoever restores the store.
    void damagedStoreStaysAsItWas()
    {
        QFETCH(QString, yol);
        QFETCH(QByteArray, disaridan);
        TestEnv env;
        const QString dosya = env.filePath(QStringLiteral("bozuk.mdb"));
        const QString kayit = dosya + QStringLiteral("-wal");
        bozukDepoYap(dosya);
        QCOMPARE(motorla(dosya, {"PRAGMA journal_mode=WAL", "INSERT INTO Sepet (x) VALUES ('EKMEK')"}, true), SQLITE_OK);
        const QByteArray icerik = oku(dosya);
        const QByteArray kayitIcerigi = oku(kayit);
        QVERIFY(kayitIcerigi.size() > 32);

        {
            Baglanti b(QStringLiteral("test"));
            b.openFile(dosya, Baglanti::Journal::WriteAhead);
            const auto bozukBekle = [&](const std::function<void()> &is) {
                try {
                    is();
                    QFAIL("the damaged store was written, or its damage read without an error");
                } catch (const VeriHatasi &e) {
                    QVERIFY2(dynamic_cast<const BozukDepoHatasi *>(&e), qPrintable(e.metin()));
                    QVERIFY2(e.metin().startsWith(bozukMetni()), qPrintable(e.metin()));
                }
            };
            if (yol == QLatin1String("okuyucu")) {
                bozukBekle([&] {
                    SatirOkuyucu okuyucu(b, QStringLiteral("SELECT x FROM Notlar"), {});
                    while (okuyucu.next()) {
                    }
                });
            } else if (yol == QLatin1String("ayri")) {
                // Its own connection, on its own thread: it reads the damaged
                // page for the update.
                AyriYazici yazici(dosya);
                QString hata;
                QVERIFY(!yazici.baslat({{"UPDATE Notlar SET x = x || '.'", {}}}).bekle(&hata));
                QVERIFY2(hata.contains(QLatin1String("malformed")), qPrintable(hata));
            } else {
                bozukBekle([&] {
                    Sorgu q(b, QStringLiteral("SELECT x FROM Notlar"));
                    q.exec();
                    while (q.next()) {
                    }
                });
            }
            if (!QTest::currentTestFailed() && yol != QLatin1String("kapanis")) {
                // The next write of the till's own connection says why it is refused.
                bozukBekle([&] { Sorgu(b, QStringLiteral("INSERT INTO Sepet (x) VALUES (?)")).bind(QStringLiteral("ÇAY")).exec(); });
                // The sale's marker then goes the connection's way, which says why.
                if (yol == QLatin1String("ayri sonra"))
                    QVERIFY(!b.separateWriter());
            }
            QCOMPARE(Sorgu(b, QStringLiteral("SELECT group_concat(x) FROM Sepet")).scalar().toString(), QStringLiteral("EKMEK"));
        }
        if (QTest::currentTestFailed())
            return;
        // Opened once the program's own have closed, it is the last to close.
        if (yol == QLatin1String("disari"))
            motorla(dosya, {disaridan});
        QVERIFY2(oku(dosya) == icerik, "the damaged store's file was written");
        QVERIFY2(oku(kayit) == kayitIcerigi, "the damaged store's log was written");
        QVERIFY(!QFile::exists(dosya + QStringLiteral("-journal")));
    }

    void damagedStoreStaysSoAtTheNextRun_data()
    {
        QTest::addColumn<QString>("arada"); // what became of the file between the runs
        QTest::newRow("the same file") << QStringLiteral("ayni");
        QTest::newRow("restored from a backup: a new file") << QStringLiteral("yeni dosya");
        QTest::newRow("restored over the same file, with the backup's time") << QStringLiteral("ustune");
    }

    // The damage met in one run holds at the next: the store whose log still
    // holds committed rows is opened with the same refusals from its first
    // moment, and its file and log stay byte for byte as the damage left
    // them, the close of the last connection included. A store put back
    // from a backup meanwhile is a sound store again, and takes writes.
    void damagedStoreStaysSoAtTheNextRun()
    {
        QFETCH(QString, arada);
        TestEnv env;
        const QString ilkKlasor = env.filePath(QStringLiteral("kasa"));
        QVERIFY(QDir().mkpath(ilkKlasor));
        const QString yedek = env.filePath(QStringLiteral("yedek.mdb"));
        yaz(yedek, {});
        {
            Baglanti b(QStringLiteral("yedek"));
            b.openNewFile(yedek, Baglanti::Journal::Rollback);
            Sorgu(b, QStringLiteral("CREATE TABLE Sepet (x TEXT)")).exec();
        }
        bozukDepoYap(QDir(ilkKlasor).filePath(QStringLiteral("bozuk.mdb")));
        QCOMPARE(motorla(QDir(ilkKlasor).filePath(QStringLiteral("bozuk.mdb")),
                         {"PRAGMA journal_mode=WAL", "INSERT INTO Sepet (x) VALUES ('EKMEK')"}, true),
                 SQLITE_OK);
        {
            Baglanti b(QStringLiteral("ilk"));
            b.openFile(QDir(ilkKlasor).filePath(QStringLiteral("bozuk.mdb")), Baglanti::Journal::WriteAhead);
            try {
                Sorgu q(b, QStringLiteral("SELECT x FROM Notlar"));
                q.exec();
                while (q.next()) {
                }
                QFAIL("the damaged page was read without an error");
            } catch (const BozukDepoHatasi &) {
            }
        }

        // The folder moves: to this process its file is then one it never
        // met, as to the next run.
        const QString klasor = env.filePath(QStringLiteral("kasa-sonra"));
        QVERIFY(QDir().rename(ilkKlasor, klasor));
        const QString dosya = QDir(klasor).filePath(QStringLiteral("bozuk.mdb"));
        const QString kayit = dosya + QStringLiteral("-wal");
        const QStringList gunlukler{QStringLiteral("bozuk.mdb-shm"), QStringLiteral("bozuk.mdb-wal")};
        if (arada != QLatin1String("ayni")) {
            QVERIFY(QFile::remove(kayit));
            QVERIFY(QFile::remove(dosya + QStringLiteral("-shm")));
            const QDateTime yedekZamani = QFileInfo(yedek).lastModified().addSecs(-3600);
            if (arada == QLatin1String("yeni dosya")) {
                QVERIFY(QFile::remove(dosya));
                QVERIFY(QFile::copy(yedek, dosya));
            } else {
                yaz(dosya, oku(yedek));
            }
            QFile geri(dosya);
            QVERIFY(geri.open(QIODevice::ReadWrite));
            QVERIFY(geri.setFileTime(yedekZamani, QFileDevice::FileModificationTime));
        }
        const QByteArray icerik = oku(dosya);
        const QByteArray kayitIcerigi = oku(kayit);
        QVERIFY(arada != QLatin1String("ayni") || kayitIcerigi.size() > 32);
        const QStringList yanindakiler = QDir(klasor).entryList(QDir::Files);

        {
            Baglanti b(QStringLiteral("sonraki"));
            b.openFile(dosya, Baglanti::Journal::WriteAhead);
            const QString ekle = QStringLiteral("INSERT INTO Sepet (x) VALUES (?)");
            if (arada == QLatin1String("ayni")) {
                try {
                    Sorgu(b, ekle).bind(QStringLiteral("ÇAY")).exec();
                    QFAIL("the store found damaged in the last run was written");
                } catch (const VeriHatasi &e) {
                    QVERIFY2(dynamic_cast<const BozukDepoHatasi *>(&e), qPrintable(e.metin()));
                    QVERIFY2(e.metin().startsWith(bozukMetni()), qPrintable(e.metin()));
                }
                QVERIFY(b.isDamaged());
                // What the log holds is still read.
                QCOMPARE(Sorgu(b, QStringLiteral("SELECT group_concat(x) FROM Sepet")).scalar().toString(),
                         QStringLiteral("EKMEK"));
            } else {
                QVERIFY(!b.isDamaged());
                Sorgu(b, ekle).bind(QStringLiteral("ÇAY")).exec();
                QCOMPARE(Sorgu(b, QStringLiteral("SELECT group_concat(x) FROM Sepet")).scalar().toString(),
                         QStringLiteral("ÇAY"));
            }
        }
        if (arada == QLatin1String("ayni")) {
            QVERIFY2(oku(dosya) == icerik, "the damaged store's file was written at the next run");
            QVERIFY2(oku(kayit) == kayitIcerigi, "the damaged store's log was written at the next run");
            QCOMPARE(QDir(klasor).entryList(QDir::Files), yanindakiler);
        } else {
            // The mark of the file that was replaced is gone with it: the
            // next damage met is the restored file's own.
            QCOMPARE(QDir(klasor).entryList(QDir::Files), QStringList{QStringLiteral("bozuk.mdb")});
            Baglanti b(QStringLiteral("bir daha"));
            b.openFile(dosya, Baglanti::Journal::WriteAhead);
            QVERIFY(!b.isDamaged());
        }
    }

    void storeIsOwnerOnly()
    {
        TestEnv env;
        DeliveredStore::create(env.path());
        const auto izin = QFileInfo(env.filePath(QStringLiteral("veritabani.mdb"))).permissions();
        const auto herkes = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                            | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QCOMPARE(izin & herkes, QFileDevice::Permissions());
        QVERIFY(izin & QFileDevice::ReadOwner);
        QVERIFY(izin & QFileDevice::WriteOwner);
    }

    void noRoadShowsAPassword_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QStringList>("sirlar");
        QTest::addColumn<QString>("hizmet");
        QTest::addColumn<QString>("ortam");
        for (const ParolaYazimi &y : YaziGozcusu::parolaYazimlari())
            QTest::newRow(y.ad) << y.yer << y.sirlar << y.hizmet << y.ortam;
    }

    // A place for the store that carries a password, in whatever spelling,
    // taken every way the program takes one: as a server's address, as a
    // folder, for a new store (`veldkas --yeni-veritabani`), for the shared
    // store of a running till. No refusal, message, log line or standard
    // error shows the password; the watcher reads all that the program
    // writes out meanwhile, not only the texts named here.
    void noRoadShowsAPassword()
    {
        QFETCH(QString, yer);
        QFETCH(QStringList, sirlar);
        QFETCH(QString, hizmet);
        QFETCH(QString, ortam);
        LibpqOrtami libpq;
        QVERIFY(libpq.hizmetDosyasi(hizmet));
        libpq.degiskenler(ortam);
        TestEnv env;
        DeliveredStore::create(env.path());
        VeriModulu veri;
        YaziGozcusu gozcu;
        gozcu.ekle(StorePlace::forDisplay(yer));
        const auto hatasi = [&](const std::function<void()> &yol) {
            try {
                yol();
                gozcu.ekle(QStringLiteral("(no error)"));
            } catch (const VeriHatasi &e) {
                gozcu.ekle(e.metin());
            }
        };
        Baglanti b(QStringLiteral("b"));
        hatasi([&] { b.openUri(yer); });
        hatasi([&] { b.openFile(QDir(yer).filePath(QStringLiteral("veritabani.mdb"))); });
        hatasi([&] { DeliveredStore::create(yer); });
        QCOMPARE(DeliveredStore::runCommand(yer), 1);
        const VeriModulu::BaglantiSonucu sonuc = veri.uzakVeritabaniBagla(yer);
        QVERIFY(!sonuc.basarili);
        gozcu.ekle(sonuc.metin);
        for (const QString &sir : sirlar)
            QVERIFY2(gozcu.icerenler(sir).isEmpty(), qPrintable(gozcu.icerenler(sir).join(QStringLiteral("\n---\n"))));
    }

    void aConnectionsTextHidesOnlyItsPasswords_data()
    {
        QTest::addColumn<QString>("yer");      // {bos}: a port nothing listens on; {pg}: the test server's
        QTest::addColumn<QString>("parolalar"); // ~/.pgpass
        QTest::addColumn<QString>("ortam");
        QTest::addColumn<QStringList>("gorunen"); // each in the text shown
        QTest::addColumn<QString>("sir");       // never in it
        QTest::newRow("the second hostaddr's password as the database")
            << "postgresql://postgres@/Gizli77?hostaddr=127.0.0.2,127.0.0.1&port={pg}&gssencmode=disable"
            << "127.0.0.1:{pg}:Gizli77:postgres:Gizli77\n" << QString()
            << QStringList{"Veritabanı sunucusunda bu adla bir veritabanı yok.", "database \"…\" does not exist"}
            << "Gizli77";
        QTest::newRow("PGPASSWORD=1, an address holding a 1")
            << "postgresql://kasa@127.0.0.1:{bos}/dukkan" << QString() << "PGPASSWORD=1"
            << QStringList{"Veritabanı sunucusuna ulaşılamıyor", "\"127.0.0.1\", port {bos}"} << QString();
        QTest::newRow("PGPASSWORD=sunucu, a host not found")
            << "postgresql://kasa@sunucu.invalid/dukkan" << QString() << "PGPASSWORD=sunucu"
            << QStringList{"Veritabanı sunucusu bulunamadı", "\"sunucu.invalid\""} << QString();
        QTest::newRow("the password file's 123456, a database holding its digits")
            << "postgresql://postgres@127.0.0.1:{pg}/d123456?gssencmode=disable"
            << "127.0.0.1:{pg}:d123456:postgres:123456\n" << QString()
            << QStringList{"Veritabanı sunucusunda bu adla bir veritabanı yok.", "database \"d123456\" does not exist"}
            << QString();
        QTest::newRow("a service line with a note")
            << "postgresql:///dukkan?service=dk" << QString() << QString()
            << QStringList{"Veritabanı sunucusu bulunamadı", "\"127.0.0.1 …\""} << "Zq9Wx4Sekr";
    }

    // libpq's text of a failed connection is shown whole but for a password
    // libpq would use, where it stands as a whole quoted value (each host's
    // entry of the password file), and what follows a "password=" in a
    // value; an address or a name that only holds a password's letters
    // stays as it is.
    void aConnectionsTextHidesOnlyItsPasswords()
    {
        QFETCH(QString, yer);
        QFETCH(QString, parolalar);
        QFETCH(QString, ortam);
        QFETCH(QStringList, gorunen);
        QFETCH(QString, sir);
        if (sunucuPortu().isEmpty())
            QFAIL("VELD_TEST_PG_URI names no server port (scripts/test.sh starts one)");
        const QString bos = QString::number(bosPort());
        const auto doldur = [&](QString t) {
            return t.replace(QStringLiteral("{bos}"), bos).replace(QStringLiteral("{pg}"), sunucuPortu());
        };
        LibpqOrtami libpq;
        QVERIFY(libpq.hizmetDosyasi(QStringLiteral("[dk]\nhost=127.0.0.1 password=Zq9Wx4Sekr # ana sunucu\n")));
        libpq.degiskenler(ortam);
        parolaDosyasi(libpq, doldur(parolalar));
        Baglanti b(QStringLiteral("b"));
        QString metin;
        try {
            b.openUri(doldur(yer));
        } catch (const VeriHatasi &e) {
            metin = e.metin();
        }
        for (const QString &g : std::as_const(gorunen))
            QVERIFY2(metin.contains(doldur(g)), qPrintable(metin));
        if (!sir.isEmpty())
            QVERIFY2(!metin.contains(sir), qPrintable(metin));
    }

    // The shop's own words are never filtered: a receipt number, a barcode,
    // a folder, a sentence holding the user's name stay as they are, while
    // the passwords libpq would use for the places read are those digits,
    // that folder's name and the user's name.
    void theShopsWordsStayWhole()
    {
        LibpqOrtami libpq;
        QString a, b2, c;
        {
            QTcpServer s1, s2, s3;
            QVERIFY(s1.listen(QHostAddress::LocalHost) && s2.listen(QHostAddress::LocalHost)
                    && s3.listen(QHostAddress::LocalHost));
            a = QString::number(s1.serverPort());
            b2 = QString::number(s2.serverPort());
            c = QString::number(s3.serverPort());
        }
        parolaDosyasi(libpq, QStringLiteral("127.0.0.1:%1:dukkan:kasa:123456\n127.0.0.1:%2:dukkan:kasa:kasa\n"
                                            "127.0.0.1:%3:dukkan:kasa:Kasa2024\n")
                                 .arg(a, b2, c));
        YaziGozcusu gozcu;
        for (const QString &port : {a, b2, c}) {
            const QString yer = QStringLiteral("postgresql://kasa@127.0.0.1:%1/dukkan").arg(port);
            QCOMPARE(StorePlace::forDisplay(yer), yer);
            Baglanti b(QStringLiteral("b"));
            try {
                b.openUri(yer);
                QFAIL("nothing listens there");
            } catch (const VeriHatasi &e) {
                QVERIFY2(e.metin().contains(QStringLiteral("\"127.0.0.1\", port %1").arg(port)), qPrintable(e.metin()));
            }
        }
        const QStringList metinler{
            QStringLiteral("8691234567890 barkodlu ürün zaten kayıtlı. GÜNCELLE?"),
            QStringLiteral("Fiş No: 123456"),
            QStringLiteral("Yedek kaydedilemedi: /home/kasa/Kasa2024/yedek.mdb"),
            QStringLiteral("Veritabanı sunucusu bu kasanın bağlantısını kapattı"),
        };
        for (const QString &m : metinler)
            Mesaj::bilgi(m);
        QCOMPARE(gozcu.mesajlar().texts(), metinler);
    }

    void eachRefusalTellsItsReason_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QString>("hizmet");
        QTest::addColumn<QString>("ortam");
        QTest::addColumn<QString>("neden");
        const QString adres = QStringLiteral("postgresql://kasa@127.0.0.1:{bos}/dukkan");
        const QString hizmet = QStringLiteral("[baska]\ndbname=d\n[nest]\nservice=baska\n[dk]\nhost=127.0.0.1\n");
        QTest::newRow("PGSERVICE names a service inside a service")
            << adres << hizmet << "PGSERVICE=nest"
            << "PGSERVICE ortam değişkeninin adını verdiği service tanımında izin verilmeyen seçenek: service";
        QTest::newRow("the address names a service inside a service")
            << "postgresql:///dukkan?service=nest" << hizmet << QString()
            << "Veritabanı adresinin service tanımında izin verilmeyen seçenek: service";
        QTest::newRow("PGSERVICE names no service") << adres << hizmet << "PGSERVICE=yok"
                                                    << "PGSERVICE ortam değişkenindeki service kullanılamıyor";
        QTest::newRow("the address names no service") << "postgresql:///dukkan?service=yok" << hizmet << QString()
                                                       << "Veritabanı adresindeki service seçeneği kullanılamıyor";
        QTest::newRow("a service file with a syntax error")
            << "postgresql:///dukkan?service=dk" << "[dk]\nhost=127.0.0.1\nport 45201\n" << QString()
            << "hizmet dosyasının 3. satırında hata var";
        QTest::newRow("PGSERVICEFILE names no file")
            << adres << hizmet << "PGSERVICE=dk;PGSERVICEFILE={home}/yok.conf"
            << "PostgreSQL'in hizmet dosyası yok: PGSERVICEFILE ortam değişkeninin adını verdiği dosya bulunamadı.";
        QTest::newRow("PGSERVICEFILE names a file inside a file")
            << adres << hizmet << "PGSERVICE=dk;PGSERVICEFILE={home}/.pg_service.conf/dk.conf"
            << "PostgreSQL'in hizmet dosyası yok";
        QTest::newRow("sslmode=foo") << adres + "?sslmode=foo" << QString() << QString()
                                     << "Veritabanı adresinde sslmode seçeneğinin değeri geçersiz";
        QTest::newRow("PGSSLMODE=foo") << adres << QString() << "PGSSLMODE=foo"
                                       << "PGSSLMODE ortam değişkeninde sslmode seçeneğinin değeri geçersiz";
        QTest::newRow("two ports for three hosts")
            << "postgresql://kasa@127.0.0.1,127.0.0.2,127.0.0.3/dukkan?port={bos},{bos}" << QString() << QString()
            << "Veritabanı adresinde 3 sunucuya 2 port yazılmış";
        QTest::newRow("target_session_attrs=bogus")
            << adres + "?target_session_attrs=bogus" << QString() << QString()
            << "Veritabanı adresinde target_session_attrs seçeneğinin değeri geçersiz";
        QTest::newRow("one host for two hostaddr values")
            << "postgresql://kasa@/dukkan?host=SUNUCU1&hostaddr=127.0.0.1,127.0.0.2&port={bos}" << QString()
            << QString() << "Veritabanı adresinde 1 sunucu adına (host) 2 IP adresi (hostaddr) yazılmış";
        QTest::newRow("hostaddr=notanip") << "postgresql://kasa@/dukkan?hostaddr=notanip&port={bos}" << QString()
                                          << QString() << "Veritabanı adresinde hostaddr bir IP adresi değil";
        QTest::newRow("the second host answered")
            << "postgresql://postgres@/yok_veritabani?host=nosuch.invalid,127.0.0.1&port={pg}&gssencmode=disable"
            << QString() << QString() << "Veritabanı sunucusunda bu adla bir veritabanı yok.";
        QTest::newRow("libpq's key=value form")
            << "host=127.0.0.1 port={bos} dbname=d8 user=kasa" << QString() << QString()
            << "Bir sunucu adres olarak yazılır: postgresql://KULLANICI@SUNUCU:PORT/VERİTABANI";
    }

    // A refusal says what is wrong where it is wrong: the service PGSERVICE
    // names, the service file's line, a value of the address libpq does not
    // take (not a server out of reach), the host that answered.
    void eachRefusalTellsItsReason()
    {
        QFETCH(QString, yer);
        QFETCH(QString, hizmet);
        QFETCH(QString, ortam);
        QFETCH(QString, neden);
        const QString bos = QString::number(bosPort());
        yer.replace(QStringLiteral("{bos}"), bos).replace(QStringLiteral("{pg}"), sunucuPortu());
        LibpqOrtami libpq;
        QVERIFY(libpq.hizmetDosyasi(hizmet));
        libpq.degiskenler(ortam.replace(QStringLiteral("{home}"), libpq.yol(QString())));
        TestEnv env;
        DeliveredStore::create(env.path());
        VeriModulu veri;
        const VeriModulu::BaglantiSonucu sonuc = veri.uzakVeritabaniBagla(yer);
        QVERIFY(!sonuc.basarili);
        QVERIFY2(sonuc.metin.contains(neden), qPrintable(sonuc.metin));
        QVERIFY2(!sonuc.metin.contains(QStringLiteral("ulaşılamıyor")), qPrintable(sonuc.metin));
    }

    void aServiceFileClosedToTheTillSaysWhy_data()
    {
        QTest::addColumn<QString>("kapali");
        QTest::addColumn<QString>("neden");
        QTest::newRow("the file") << "dosya" << "dosya var ama bu kasanın kullanıcısı onu açamıyor";
        QTest::newRow("its folder") << "klasor" << "dosyanın bulunduğu klasörlerden birine giremiyor";
    }

    // A service file the till's user may not open, or whose folder it may
    // not enter, is not told as missing, nor as there when nothing says so.
    void aServiceFileClosedToTheTillSaysWhy()
    {
        QFETCH(QString, kapali);
        QFETCH(QString, neden);
        LibpqOrtami libpq;
        const QString klasor = libpq.yol(QStringLiteral("hizmet"));
        QVERIFY(QDir().mkpath(klasor));
        const QString dosya = klasor + QStringLiteral("/dk.conf");
        yaz(dosya, "[dk]\nhost=127.0.0.1\n");
        libpq.degiskenler(QStringLiteral("PGSERVICE=dk;PGSERVICEFILE=") + dosya);
        TestEnv env;
        DeliveredStore::create(env.path());
        VeriModulu veri;
        const QString kapanan = kapali == QLatin1String("dosya") ? dosya : klasor;
        QVERIFY(QFile::setPermissions(kapanan, {}));
        VeriModulu::BaglantiSonucu sonuc;
        {
            YalnizIzinler izinler;
            QVERIFY(izinler.tamam());
            sonuc = veri.uzakVeritabaniBagla(QStringLiteral("postgresql://kasa@127.0.0.1:%1/dukkan").arg(bosPort()));
        }
        QVERIFY(QFile::setPermissions(kapanan, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QVERIFY(!sonuc.basarili);
        QVERIFY2(sonuc.metin.contains(neden), qPrintable(sonuc.metin));
    }

    // libpq warns about a password file others may read each time it looks
    // a password up; the shop reads the warning once for one connection.
    void thePasswordFilesWarningComesOnce()
    {
        LibpqOrtami libpq;
        const QString port = QString::number(bosPort());
        QFile f(libpq.yol(QStringLiteral(".pgpass")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("127.0.0.1:%1:dukkan:kasa:Gizli78\n127.0.0.2:%1:dukkan:kasa:Gizli79\n").arg(port).toUtf8());
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        YaziGozcusu gozcu;
        QCOMPARE(DeliveredStore::runCommand(QStringLiteral("postgresql://kasa@127.0.0.1:%1/dukkan").arg(port)), 1);
        const QStringList uyarilar = gozcu.icerenler(QStringLiteral("WARNING: password file"));
        QCOMPARE(uyarilar.size(), 1);
        QCOMPARE(uyarilar.first().count(QStringLiteral("WARNING: password file")), 1);
    }

    // A server that takes the connection and never answers holds the till
    // for the 5 s of the connection's bound, not longer.
    void aSilentServerIsGivenUpAfterFiveSeconds()
    {
        QTcpServer sessiz;
        QVERIFY(sessiz.listen(QHostAddress::LocalHost));
        const QString yer = QStringLiteral("postgresql://kasa@127.0.0.1:%1/dukkan?sslmode=disable").arg(sessiz.serverPort());
        QElapsedTimer sure;
        sure.start();
        std::promise<QString> metin;
        std::future<QString> bitti = metin.get_future();
        std::thread kasa([&] {
            Baglanti b(QStringLiteral("sessiz"));
            try {
                b.openUri(yer);
                metin.set_value(QStringLiteral("(connected)"));
            } catch (const VeriHatasi &e) {
                metin.set_value(e.metin());
            }
        });
        // Well past the bound, and short of any bound raised to 8 s or more.
        const bool zamaninda = bitti.wait_for(std::chrono::milliseconds(7500)) == std::future_status::ready;
        const qint64 gecen = sure.elapsed();
        sessiz.close(); // a till still waiting is let go
        kasa.join();
        QVERIFY2(zamaninda, qPrintable(QStringLiteral("still connecting after %1 ms").arg(gecen)));
        QVERIFY2(gecen >= 4000, qPrintable(QStringLiteral("gave up after %1 ms").arg(gecen)));
        const QString yazi = bitti.get();
        QVERIFY2(yazi.contains(QStringLiteral("Veritabanı sunucusuna ulaşılamıyor")) && yazi.contains(QStringLiteral("timeout")),
                 qPrintable(yazi));
    }
};

VELD_TEST_GUILESS(TestBaglanti)
#include "tst_baglanti.moc"
