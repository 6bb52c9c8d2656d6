// Only the store's engine opens the store's files: any other open of the
// database, its write-ahead log or its index, by whatever path names them,
// fails while the engine holds them, so the engine keeps its locks; every
// other file, and the store once closed, opens as before.

#include "bekci/DepoBekcisi.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "support/DisAraci.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The roads by which code opens a file: Qt's files (which Qt's image
// readers, dialogs and copies take), the C library's streams, and an open
// relative to a folder's descriptor (as a folder's listing does).
enum class Acis { QtDosyasi, CAkisi, KlasordenAcis };

// Opens `yol` for reading by `acis` and closes it again: 0 when it opened,
// or why not (errno).
int acipKapat(Acis acis, const QString &yol)
{
    const QByteArray ad = QFile::encodeName(yol);
    switch (acis) {
    case Acis::QtDosyasi: {
        QFile f(yol);
        if (f.open(QIODevice::ReadOnly))
            return 0;
        return f.errorString() == QString::fromLocal8Bit(std::strerror(EACCES)) ? EACCES : -1;
    }
    case Acis::CAkisi:
        if (FILE *f = std::fopen(ad.constData(), "rb")) {
            std::fclose(f);
            return 0;
        }
        return errno;
    case Acis::KlasordenAcis: {
        const QFileInfo bilgi(yol);
        const int klasor = ::open(QFile::encodeName(bilgi.path()).constData(), O_RDONLY | O_DIRECTORY);
        if (klasor < 0)
            return -1;
        const int fd = ::openat(klasor, QFile::encodeName(bilgi.fileName()).constData(), O_RDONLY);
        const int neden = errno;
        ::close(klasor);
        if (fd >= 0) {
            ::close(fd);
            return 0;
        }
        return neden;
    }
    }
    return -1;
}

// The engine's own descriptor of `dosya`, as /proc shows it.
QString motorunTanimlayicisi(const QString &dosya)
{
    const QString gercek = QFileInfo(dosya).canonicalFilePath();
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QString &n : fd.entryList(QDir::Files | QDir::System)) {
        if (QFileInfo(fd.filePath(n)).symLinkTarget() == gercek)
            return fd.filePath(n);
    }
    return {};
}

void satirYaz(Baglanti &b, const QString &ad)
{
    Sorgu(b, QStringLiteral("INSERT INTO Kategoriler (KategoriAdi) VALUES (?)")).bind(ad).exec();
}

qlonglong satirSayisi(Baglanti &b, const QString &ad)
{
    return Sorgu(b, QStringLiteral("SELECT count(*) FROM Kategoriler WHERE KategoriAdi = ?")).bind(ad).scalar().toLongLong();
}

} // namespace

Q_DECLARE_METATYPE(Acis)

class TestDepoBekcisi : public QObject
{
    Q_OBJECT

private slots:
    void storeFilesOpenOnlyToTheEngine_data()
    {
        QTest::addColumn<QString>("ek");
        QTest::addColumn<QString>("yolTuru");
        QTest::addColumn<Acis>("acis");
        QTest::newRow("the store by its name") << "" << "ad" << Acis::QtDosyasi;
        QTest::newRow("its index by its name, a C stream") << "-shm" << "ad" << Acis::CAkisi;
        QTest::newRow("its log from the folder's descriptor") << "-wal" << "ad" << Acis::KlasordenAcis;
        QTest::newRow("its index through .. and //") << "-shm" << "dolambacli" << Acis::QtDosyasi;
        QTest::newRow("the store through a symbolic link") << "" << "sembolik" << Acis::QtDosyasi;
        QTest::newRow("its index through a symbolic link, a C stream") << "-shm" << "sembolik" << Acis::CAkisi;
        QTest::newRow("its index through a hard link") << "-shm" << "sert" << Acis::QtDosyasi;
        QTest::newRow("its log through a hard link, from the folder") << "-wal" << "sert" << Acis::KlasordenAcis;
        QTest::newRow("the store through the engine's descriptor") << "" << "tanimlayici" << Acis::CAkisi;
    }

    // A refused open leaves the engine its locks, and the engine keeps
    // working: an outside tool beside the till finds a sound store.
    void storeFilesOpenOnlyToTheEngine()
    {
        QFETCH(QString, ek);
        QFETCH(QString, yolTuru);
        QFETCH(Acis, acis);
        TestDeposu deposu;
        Baglanti &b = deposu.b();
        const QString depo = b.filePath();
        const QString dosya = depo + ek;
        QVERIFY(QFile::exists(dosya));
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));

        QString yol;
        if (yolTuru == QLatin1String("ad")) {
            yol = QFileInfo(dosya).fileName();
        } else if (yolTuru == QLatin1String("dolambacli")) {
            yol = QStringLiteral("../") + QDir::current().dirName() + QStringLiteral("//") + QFileInfo(dosya).fileName();
        } else if (yolTuru == QLatin1String("sembolik")) {
            yol = deposu.env.filePath(QStringLiteral("resim.png"));
            QVERIFY(QFile::link(dosya, yol));
        } else if (yolTuru == QLatin1String("sert")) {
            yol = deposu.env.filePath(QStringLiteral("kopya"));
            QCOMPARE(::link(QFile::encodeName(dosya).constData(), QFile::encodeName(yol).constData()), 0);
        } else {
            yol = motorunTanimlayicisi(dosya);
            QVERIFY(!yol.isEmpty());
        }

        QCOMPARE(acipKapat(acis, yol), EACCES);
        QCOMPARE(DepoBekcisi::reddedilenler(), 1);
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(DepoBekcisi::ilkReddedilen())), QFileInfo(yol));
        DepoBekcisi::reddedilenleriUnut();
        QVERIFY2(DisAraci::depoKilitleriTutuluyor(depo), "the engine lost its locks on the store");

        satirYaz(b, QStringLiteral("SONRA"));
        Sorgu(b, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).exec();
        QCOMPARE(satirSayisi(b, QStringLiteral("SONRA")), 1);
        const QString hata = DisAraci::yanYana(b, 40);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
    }

    // Files that are not the engine's open as ever; the engine opens the
    // store again while it has it open (a second connection), and once
    // every connection has closed it, the store is a file like any other.
    void otherFilesAndTheClosedStoreOpen()
    {
        TestDeposu deposu;
        const QString depo = deposu.b().filePath();
        {
            QFile yan(deposu.env.filePath(QStringLiteral("veritabani.mdb.yedek")));
            QVERIFY(yan.open(QIODevice::WriteOnly));
            yan.write("kopya");
        }
        QVERIFY(QFile::copy(QStringLiteral(":/store/first-rows.txt"), deposu.env.filePath(QStringLiteral("ilk.txt"))));
        for (const Acis acis : {Acis::QtDosyasi, Acis::CAkisi, Acis::KlasordenAcis}) {
            QCOMPARE(acipKapat(acis, deposu.env.filePath(QStringLiteral("veritabani.mdb.yedek"))), 0);
            QCOMPARE(acipKapat(acis, deposu.env.filePath(QStringLiteral("ilk.txt"))), 0);
        }

        {
            Baglanti ikinci(QStringLiteral("ikinci"));
            ikinci.openFile(depo);
            satirYaz(ikinci, QStringLiteral("IKINCI"));
            QCOMPARE(satirSayisi(deposu.b(), QStringLiteral("IKINCI")), 1);
        }
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));

        deposu.veri.reset();
        QCOMPARE(acipKapat(Acis::QtDosyasi, depo), 0);
        QFile kapali(depo);
        QVERIFY(kapali.open(QIODevice::ReadOnly));
        QCOMPARE(kapali.read(16), QByteArray("SQLite format 3\0", 16));
        kapali.close();
        QCOMPARE(DepoBekcisi::reddedilenler(), 0);

        Baglanti yeniden(QStringLiteral("yeniden"));
        yeniden.openFile(depo);
        satirYaz(yeniden, QStringLiteral("YENIDEN"));
        Sorgu(yeniden, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).exec();
        QCOMPARE(satirSayisi(yeniden, QStringLiteral("IKINCI")), 1);
        QCOMPARE(satirSayisi(yeniden, QStringLiteral("YENIDEN")), 1);
        QCOMPARE(acipKapat(Acis::QtDosyasi, depo), EACCES);
        DepoBekcisi::reddedilenleriUnut();
    }
};

VELD_TEST_GUILESS(TestDepoBekcisi)
#include "tst_depobekcisi.moc"
