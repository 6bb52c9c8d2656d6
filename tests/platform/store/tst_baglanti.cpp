#include "platform/store/Baglanti.h"
#include "platform/store/StorePlace.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/LibpqOrtami.h"
#include "support/YaziGozcusu.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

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

    static const QString &bozukMetni()
    {
        static const QString m = QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil.");
        return m;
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
};

VELD_TEST_GUILESS(TestBaglanti)
#include "tst_baglanti.moc"
