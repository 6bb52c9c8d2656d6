#include "platform/KayitDosyasi.h"
#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/BozukIsareti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "support/BozukSayfa.h"
#include "support/DoluDisk.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/YalnizIzinler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QtEndian>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <optional>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *kKasa = "--kasa";

const QString &bozukMetni()
{
    static const QString m = QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil.");
    return m;
}

Baglanti::Journal gunlukKipi(const QString &kip)
{
    return kip == QLatin1String("rollback") ? Baglanti::Journal::Rollback : Baglanti::Journal::WriteAhead;
}

// A till in a process of its own, as the shop's own user, on one store:
// each line it reads is a command, and it answers each with one line.
int kasa(int argc, char *argv[])
{
    if (!YalnizIzinler::kaliciOlarakBirak())
        return 4;
    QCoreApplication app(argc, argv);
    const QString dosya = QString::fromLocal8Bit(argv[2]);
    const Baglanti::Journal gunluk = gunlukKipi(QString::fromLatin1(argv[3]));
    std::optional<Baglanti> b;
    const auto cevap = [](QString satir) {
        satir.replace(u'\n', u'¶');
        std::fputs((satir + u'\n').toUtf8().constData(), stdout);
        std::fflush(stdout);
    };
    char satir[4096];
    while (std::fgets(satir, sizeof satir, stdin)) {
        const QString komut = QString::fromUtf8(satir).trimmed();
        try {
            if (komut == QLatin1String("ac")) {
                b.emplace(QStringLiteral("kasa"));
                b->openFile(dosya, gunluk);
                cevap(b->isDamaged() ? QStringLiteral("ACIK|bozuk") : QStringLiteral("ACIK|saglam"));
            } else if (komut == QLatin1String("duyurular")) {
                cevap(QStringLiteral("DUYURU|") + BozukIsareti::duyurular().join(QStringLiteral("\n\n")));
            } else if (komut == QLatin1String("oku")) {
                cevap(QStringLiteral("OKU|")
                      + Sorgu(*b, QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT x FROM Sepet ORDER BY rowid)"))
                            .scalar()
                            .toString());
            } else if (komut == QLatin1String("tara")) {
                cevap(QStringLiteral("TARA|")
                      + Sorgu(*b, QStringLiteral("SELECT count(*) || ' ' || sum(length(x)) FROM Notlar")).scalar().toString());
            } else if (komut == QLatin1String("degisen")) {
                cevap(QStringLiteral("DEGISEN|")
                      + Sorgu(*b, QStringLiteral("SELECT count(*) FROM Fisler WHERE x LIKE '%y'")).scalar().toString());
            } else if (komut.startsWith(QLatin1String("sat "))) {
                Sorgu(*b, QStringLiteral("INSERT INTO Sepet (x) VALUES (?)")).bind(komut.mid(4)).exec();
                cevap(QStringLiteral("SATIS|TAMAM"));
            } else if (komut.startsWith(QLatin1String("coklu "))) {
                Sorgu(*b, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                         "INSERT INTO Notlar SELECT printf('yeni %0100d', i) FROM n"))
                    .bind(komut.mid(6).toInt())
                    .exec();
                cevap(QStringLiteral("COKLU|TAMAM"));
            } else if (komut == QLatin1String("duzenle")) {
                // A store laid out anew: a table dropped, the pages of the
                // others renumbered.
                Sorgu(*b, QStringLiteral("DROP TABLE Fisler")).exec();
                Sorgu(*b, QStringLiteral("VACUUM")).exec();
                cevap(QStringLiteral("DUZENLE|TAMAM"));
            } else if (komut == QLatin1String("yarida")) {
                // A change of every receipt row, its pages written into the
                // file before the commit, and then the power goes.
                Sorgu(*b, QStringLiteral("PRAGMA cache_size = 2")).exec();
                b->beginTransaction();
                Sorgu(*b, QStringLiteral("UPDATE Fisler SET x = x || 'y'")).exec();
                ::_exit(0);
            } else if (komut == QLatin1String("oldur")) {
                ::_exit(0);
            } else if (komut == QLatin1String("kapat")) {
                b.reset();
                cevap(QStringLiteral("KAPANDI"));
                return 0;
            }
        } catch (const BozukDepoHatasi &e) {
            cevap(QStringLiteral("BOZUK|") + e.metin());
        } catch (const VeldHata &e) {
            cevap(QStringLiteral("HATA|") + e.metin());
        }
    }
    return 0;
}

// The other side of kasa(): a till started by the test.
class Kasa
{
public:
    Kasa(const QString &dosya, const QString &kip)
    {
        m_p.start(QCoreApplication::applicationFilePath(),
                  TestProgram::childArguments({QString::fromLatin1(kKasa), dosya, kip}));
        m_p.waitForStarted();
    }
    ~Kasa()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.closeWriteChannel();
            if (!m_p.waitForFinished(30000))
                m_p.kill();
            m_p.waitForFinished();
        }
    }
    Kasa(const Kasa &) = delete;
    Kasa &operator=(const Kasa &) = delete;

    QString komut(const QString &k)
    {
        gonder(k);
        while (!m_p.canReadLine()) {
            if (!m_p.waitForReadyRead(60000))
                return QStringLiteral("YANIT YOK: ") + QString::fromLocal8Bit(m_p.readAllStandardError());
        }
        return QString::fromUtf8(m_p.readLine()).chopped(1).replace(u'¶', u'\n');
    }
    // A command the till does not live through.
    bool sonuncu(const QString &k)
    {
        gonder(k);
        return m_p.waitForFinished(60000) && m_p.exitStatus() == QProcess::NormalExit;
    }

private:
    void gonder(const QString &k)
    {
        m_p.write((k + u'\n').toUtf8());
        m_p.waitForBytesWritten();
    }

    QProcess m_p;
};

QByteArray baytlari(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the store's files hold, by name; "-shm", an index the engine rebuilds
// from the log, aside.
QStringList ozetler(const QString &dosya)
{
    QStringList o;
    for (const QString &ek : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        const QString yol = dosya + ek;
        o.append(QFileInfo(yol).fileName() + QLatin1Char('=')
                 + (QFileInfo::exists(yol) ? QString::fromLatin1(QCryptographicHash::hash(baytlari(yol), QCryptographicHash::Sha256).toHex())
                                           : QStringLiteral("yok")));
    }
    return o;
}

// A store of three tables: Notlar and Fisler of `satir` rows of 100
// letters each, and an empty Sepet, the cart.
void depoYap(const QString &dosya, const QString &kip, int satir = 2000)
{
    {
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Baglanti b(QStringLiteral("yeni"));
    b.openNewFile(dosya, gunlukKipi(kip));
    for (const QString &tablo : {QStringLiteral("Notlar"), QStringLiteral("Sepet"), QStringLiteral("Fisler")})
        Sorgu(b, QStringLiteral("CREATE TABLE %1 (x TEXT)").arg(tablo)).exec();
    for (const QString &tablo : {QStringLiteral("Notlar"), QStringLiteral("Fisler")})
        Sorgu(b, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO ")
                     + tablo + QStringLiteral(" SELECT printf('%0100d', i) FROM n"))
            .bind(satir)
            .exec();
}

// The engine's own check of the file alone, its log not read.
bool yalnizSaglam(const QString &dosya)
{
    sqlite3 *db = nullptr;
    const QByteArray uri = (QUrl::fromLocalFile(dosya).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1")).toUtf8();
    QString sonuc;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, "unix") == SQLITE_OK) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            sonuc = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return sonuc == QLatin1String("ok");
}

// A copy of the log into the file that the power cut short: the latest
// version of the lower half of the pages the log holds, written into the
// file, the log left whole.
void aktarimiYaridaKes(const QString &dosya)
{
    const QByteArray kayit = baytlari(dosya + QStringLiteral("-wal"));
    QVERIFY(kayit.size() > 32);
    const auto sayi = [&](qsizetype at) { return qFromBigEndian<quint32>(kayit.constData() + at); };
    const qsizetype sayfa = sayi(8);
    QMap<quint32, qsizetype> sonHali;
    for (qsizetype at = 32; at + 24 + sayfa <= kayit.size(); at += 24 + sayfa)
        sonHali.insert(sayi(at), at + 24);
    QVERIFY(sonHali.size() > 4);
    QFile f(dosya);
    QVERIFY(f.open(QIODevice::ReadWrite));
    int n = 0;
    for (auto it = sonHali.cbegin(); it != sonHali.cend() && n < sonHali.size() / 2; ++it, ++n) {
        QVERIFY(f.seek(qint64(it.key() - 1) * sayfa));
        QCOMPARE(f.write(kayit.constData() + it.value(), sayfa), sayfa);
    }
}

// A run of the till on a store whose disk damaged a page no start reads:
// it sells receipt 7000404 into its log, meets the damage and ends. The
// damaged file, the log holding that receipt and the mark stay.
void hasarliCalisma(const QString &dosya, const QString &kip)
{
    BozukSayfa::boz(dosya, QStringLiteral("Notlar"));
    Kasa kasa(dosya, kip);
    QCOMPARE(kasa.komut(QStringLiteral("ac")), QStringLiteral("ACIK|saglam"));
    QCOMPARE(kasa.komut(QStringLiteral("sat 7000404")), QStringLiteral("SATIS|TAMAM"));
    const QString tara = kasa.komut(QStringLiteral("tara"));
    QVERIFY2(tara.startsWith(QStringLiteral("BOZUK|") + bozukMetni()), qPrintable(tara));
    QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
}

enum class Bicim { Yazilan, Bos, EskiSurum, Kapali, BaskaKullanici, Klasor, DoluKlasor, Baglanti, BosBaglanti };

// Puts a mark of the given form beside `dosya`.
void isaretKoy(const QString &dosya, Bicim bicim)
{
    const QString isaret = BozukIsareti::yolu(dosya);
    const QByteArray yol = QFile::encodeName(isaret);
    const auto dosyaYaz = [&](const QByteArray &icerik) {
        QFile f(isaret);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(icerik), icerik.size());
    };
    switch (bicim) {
    case Bicim::Yazilan: QCOMPARE(BozukIsareti::birak(dosya), QString()); break;
    case Bicim::Bos: dosyaYaz({}); break;
    case Bicim::EskiSurum:
        dosyaYaz("Bu işaret, yanındaki veritabanı dosyasının bozuk bulunduğunu söyler.\ndosya=veritabani.mdb\n"
                 "aygit=2049\ndugum=1\nboyut=4096\ndegisim=1.000000000\n");
        break;
    case Bicim::Kapali:
        dosyaYaz("bozuk\n");
        QCOMPARE(::chmod(yol.constData(), 0), 0);
        break;
    case Bicim::BaskaKullanici:
        dosyaYaz("bozuk\n");
        QCOMPARE(::chmod(yol.constData(), 0600), 0);
        QCOMPARE(::chown(yol.constData(), 65534, 65534), 0);
        break;
    case Bicim::Klasor: QVERIFY(QDir().mkdir(isaret)); break;
    case Bicim::DoluKlasor:
        QVERIFY(QDir().mkdir(isaret));
        QVERIFY(QFile(QDir(isaret).filePath(QStringLiteral("not"))).open(QIODevice::WriteOnly));
        break;
    case Bicim::Baglanti: {
        const QString hedef = QFileInfo(dosya).absolutePath() + QStringLiteral("/baska-bir-dosya");
        QVERIFY(QFile(hedef).open(QIODevice::WriteOnly));
        QCOMPARE(::symlink(QFile::encodeName(hedef).constData(), yol.constData()), 0);
        break;
    }
    case Bicim::BosBaglanti: QCOMPARE(::symlink("yok-boyle-bir-dosya", yol.constData()), 0); break;
    }
}

void bicimler()
{
    QTest::addColumn<Bicim>("bicim");
    QTest::newRow("a mark this program wrote") << Bicim::Yazilan;
    QTest::newRow("an empty file") << Bicim::Bos;
    QTest::newRow("an earlier version's mark naming another inode") << Bicim::EskiSurum;
    QTest::newRow("a file of mode 0000") << Bicim::Kapali;
    QTest::newRow("another user's file of mode 0600") << Bicim::BaskaKullanici;
    QTest::newRow("a folder") << Bicim::Klasor;
    QTest::newRow("a folder holding a file") << Bicim::DoluKlasor;
    QTest::newRow("a link to a file") << Bicim::Baglanti;
    QTest::newRow("a link to nothing") << Bicim::BosBaglanti;
}

enum class Kalinti { BozukKayit, Olduruldu, YarimAktarim, EskiDuzen, YaridaKesildi, BozukYarida };

} // namespace

Q_DECLARE_METATYPE(Bicim)
Q_DECLARE_METATYPE(Kalinti)

// The mark that a store was found damaged, on its roads: another till on
// the store, another Linux user, a form the mark was not written in, a
// backup put back beside the damaged run's log, a log a run that did not
// end left, a folder or disk where the mark cannot be written.
class TestBozukIsareti : public QObject
{
    Q_OBJECT

private slots:
    void anotherTillLearnsOfTheMarkAtItsNextWrite_data()
    {
        QTest::addColumn<QString>("kip");
        QTest::newRow("write-ahead log") << QStringLiteral("wal");
        QTest::newRow("rollback journal, as in a network folder") << QStringLiteral("rollback");
    }

    // Two tills on one store folder. Till B is running and sells; the disk
    // damages a page; till A meets the damage. B's next sale is refused
    // with the damage sentence, and from then on B writes nothing into the
    // file, its close included, which would copy B's log into it.
    void anotherTillLearnsOfTheMarkAtItsNextWrite()
    {
        QFETCH(QString, kip);
        TestEnv env;
        const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
        depoYap(dosya, kip);
        Kasa b(dosya, kip);
        QCOMPARE(b.komut(QStringLiteral("ac")), QStringLiteral("ACIK|saglam"));
        BozukSayfa::boz(dosya, QStringLiteral("Notlar"));
        QCOMPARE(b.komut(QStringLiteral("sat ÇAY")), QStringLiteral("SATIS|TAMAM"));
        {
            Baglanti a(QStringLiteral("a"));
            a.openFile(dosya, gunlukKipi(kip));
            try {
                Sorgu(a, QStringLiteral("SELECT sum(length(x)) FROM Notlar")).scalar();
                QFAIL("the damaged page was read without an error");
            } catch (const BozukDepoHatasi &e) {
                QVERIFY2(e.metin().startsWith(bozukMetni()), qPrintable(e.metin()));
            }
        }
        QVERIFY(BozukIsareti::var(dosya));
        const QStringList once = ozetler(dosya);

        const QString satis = b.komut(QStringLiteral("sat EKMEK"));
        QVERIFY2(satis.startsWith(QStringLiteral("BOZUK|") + bozukMetni()), qPrintable(satis));
        QVERIFY2(satis.contains(BozukIsareti::yolu(dosya)), qPrintable(satis));
        QCOMPARE(b.komut(QStringLiteral("oku")), QStringLiteral("OKU|ÇAY"));
        QCOMPARE(b.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
        QCOMPARE(ozetler(dosya), once);
    }

    void everyFormOfTheMarkKeepsADamagedStoreUnwritten_data()
    {
        bicimler();
    }

    // Whatever stands under the mark's name is the mark, for a till that
    // opens the store after it was put there and for one that was running
    // already: a damaged store takes no write, and stays byte for byte as
    // it was; the mark stays as it is.
    void everyFormOfTheMarkKeepsADamagedStoreUnwritten()
    {
        QFETCH(Bicim, bicim);
        for (const bool acikken : {false, true}) {
            TestEnv env;
            const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
            depoYap(dosya, QStringLiteral("wal"));
            BozukSayfa::boz(dosya, QStringLiteral("Notlar"));
            if (!acikken)
                isaretKoy(dosya, bicim);
            Kasa kasa(dosya, QStringLiteral("wal"));
            QCOMPARE(kasa.komut(QStringLiteral("ac")), acikken ? QStringLiteral("ACIK|saglam") : QStringLiteral("ACIK|bozuk"));
            if (acikken)
                isaretKoy(dosya, bicim);
            if (QTest::currentTestFailed())
                return;
            struct stat once = {};
            QCOMPARE(::lstat(QFile::encodeName(BozukIsareti::yolu(dosya)).constData(), &once), 0);
            const QStringList ozet = ozetler(dosya);
            const QString satis = kasa.komut(QStringLiteral("sat ÇAY"));
            QVERIFY2(satis.startsWith(QStringLiteral("BOZUK|") + bozukMetni()), qPrintable(satis));
            QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
            QCOMPARE(ozetler(dosya), ozet);
            struct stat sonra = {};
            QCOMPARE(::lstat(QFile::encodeName(BozukIsareti::yolu(dosya)).constData(), &sonra), 0);
            QCOMPARE(sonra.st_ino, once.st_ino);
            QCOMPARE(sonra.st_mode, once.st_mode);
        }
    }

    void aMarkBesideASoundStoreIsLifted_data()
    {
        bicimler();
    }

    // A mark beside a store the engine's check finds sound (the exact file
    // it was left for, put back with its time and size) is lifted by the
    // next start, whatever its form, and the store sells. A mark it cannot
    // remove is said, with what to do, and the store is not used.
    void aMarkBesideASoundStoreIsLifted()
    {
        QFETCH(Bicim, bicim);
        TestEnv env;
        const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
        depoYap(dosya, QStringLiteral("wal"));
        isaretKoy(dosya, bicim);
        const QStringList ozet = ozetler(dosya);
        Kasa kasa(dosya, QStringLiteral("wal"));
        const QString acilis = kasa.komut(QStringLiteral("ac"));
        if (bicim == Bicim::DoluKlasor) {
            QVERIFY2(acilis.startsWith(QStringLiteral("HATA|Veritabanı dosyası denetlendi ve sağlam bulundu, ama yanındaki "
                                                      "bozukluk işareti kaldırılamadı: ")
                                       + BozukIsareti::yolu(dosya) + QStringLiteral("\nNeden: ")),
                     qPrintable(acilis));
            QVERIFY(QFileInfo(BozukIsareti::yolu(dosya)).isDir());
            QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
            QCOMPARE(ozetler(dosya), ozet);
            return;
        }
        QCOMPARE(acilis, QStringLiteral("ACIK|saglam"));
        QCOMPARE(kasa.komut(QStringLiteral("sat ÇAY")), QStringLiteral("SATIS|TAMAM"));
        QCOMPARE(kasa.komut(QStringLiteral("oku")), QStringLiteral("OKU|ÇAY"));
        QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
        QVERIFY(!BozukIsareti::var(dosya));
        // A link goes, not what it leads to.
        if (bicim == Bicim::Baglanti)
            QVERIFY(QFile::exists(env.filePath(QStringLiteral("baska-bir-dosya"))));
    }

    void aRestoredStoreTakesNoneOfTheOldLog_data()
    {
        QTest::addColumn<QStringList>("geriYukleme");
        QTest::newRow("cp") << QStringList{QStringLiteral("cp")};
        QTest::newRow("cp -p") << QStringList{QStringLiteral("cp"), QStringLiteral("-p")};
        QTest::newRow("mv") << QStringList{QStringLiteral("mv")};
    }

    // The shop does what the damage sentence says: the program closed, a
    // backup copied or moved over the store, the damaged run's log left
    // beside it. The next start finds the file sound, sets that log aside
    // byte for byte in a folder of its own, says where, lifts the mark, and
    // the receipt sold in the damaged run is not in the restored store.
    void aRestoredStoreTakesNoneOfTheOldLog()
    {
        QFETCH(QStringList, geriYukleme);
        TestEnv env;
        const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
        depoYap(dosya, QStringLiteral("wal"));
        {
            Baglanti b(QStringLiteral("satis"));
            b.openFile(dosya, Baglanti::Journal::WriteAhead);
            Sorgu(b, QStringLiteral("INSERT INTO Sepet (x) VALUES ('ESKİ')")).exec();
        }
        const QString yedek = env.filePath(QStringLiteral("yedek.mdb"));
        QVERIFY(QFile::copy(dosya, yedek));
        hasarliCalisma(dosya, QStringLiteral("wal"));
        QVERIFY(BozukIsareti::var(dosya));
        const QByteArray kayit = baytlari(dosya + QStringLiteral("-wal"));
        QVERIFY(kayit.size() > 32);

        QCOMPARE(QProcess::execute(geriYukleme.constFirst(), geriYukleme.mid(1) + QStringList{yedek, dosya}), 0);

        Kasa kasa(dosya, QStringLiteral("wal"));
        QCOMPARE(kasa.komut(QStringLiteral("ac")), QStringLiteral("ACIK|saglam"));
        const QString duyuru = kasa.komut(QStringLiteral("duyurular"));
        QCOMPARE(kasa.komut(QStringLiteral("oku")), QStringLiteral("OKU|ESKİ"));
        QCOMPARE(kasa.komut(QStringLiteral("sat YENİ")), QStringLiteral("SATIS|TAMAM"));
        QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
        QVERIFY(!BozukIsareti::var(dosya));
        const QDir klasor(QFileInfo(BozukIsareti::yolu(dosya)).absolutePath());
        const QStringList ayrilan = klasor.entryList({QStringLiteral("veritabani.mdb.ayrilan-gunluk-*")}, QDir::Dirs);
        QCOMPARE(ayrilan.size(), 1);
        QVERIFY2(duyuru.startsWith(QStringLiteral("DUYURU|Veritabanı dosyası denetlendi ve sağlam bulundu: dosya yedekten "
                                                  "geri yüklenmiş, bozukluk işareti kaldırıldı."))
                     && duyuru.endsWith(QStringLiteral("saklandı: ") + klasor.filePath(ayrilan.constFirst())),
                 qPrintable(duyuru));
        QVERIFY(baytlari(klasor.filePath(ayrilan.constFirst() + QStringLiteral("/veritabani.mdb-wal"))) == kayit);
        QVERIFY(yalnizSaglam(dosya));
    }

    // A backup copied over the store while a till that met the damage still
    // runs on it: the log beside the store is that till's, in use, and is
    // not moved from under it. The start says to close every till; once
    // they are closed, the next start sets the log aside as above.
    void aRestoreWaitsForEveryTillOnTheStore()
    {
        TestEnv env;
        const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
        depoYap(dosya, QStringLiteral("wal"));
        const QString yedek = env.filePath(QStringLiteral("yedek.mdb"));
        QVERIFY(QFile::copy(dosya, yedek));
        BozukSayfa::boz(dosya, QStringLiteral("Notlar"));
        Kasa calisan(dosya, QStringLiteral("wal"));
        QCOMPARE(calisan.komut(QStringLiteral("ac")), QStringLiteral("ACIK|saglam"));
        QCOMPARE(calisan.komut(QStringLiteral("sat 7000404")), QStringLiteral("SATIS|TAMAM"));
        QVERIFY(calisan.komut(QStringLiteral("tara")).startsWith(QStringLiteral("BOZUK|")));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {yedek, dosya}), 0);
        const QByteArray kayit = baytlari(dosya + QStringLiteral("-wal"));
        {
            Kasa kasa(dosya, QStringLiteral("wal"));
            const QString acilis = kasa.komut(QStringLiteral("ac"));
            QVERIFY2(acilis.startsWith(QStringLiteral("HATA|Veritabanı dosyasının yanındaki eski günlük dosyaları kenara "
                                                      "alınmalı, ama veritabanını başka bir kasa açık tutuyor: ")),
                     qPrintable(acilis));
        }
        QVERIFY(BozukIsareti::var(dosya));
        QVERIFY(baytlari(dosya + QStringLiteral("-wal")) == kayit);
        QCOMPARE(calisan.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
        Kasa kasa(dosya, QStringLiteral("wal"));
        QCOMPARE(kasa.komut(QStringLiteral("ac")), QStringLiteral("ACIK|saglam"));
        QCOMPARE(kasa.komut(QStringLiteral("oku")), QStringLiteral("OKU|"));
        QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
        QVERIFY(!BozukIsareti::var(dosya));
    }

    void aLogLeftBehindIsCheckedBeforeItIsFolded_data()
    {
        QTest::addColumn<Kalinti>("kalinti");
        QTest::addColumn<QString>("kip");
        QTest::addColumn<bool>("bozuk");   // the start takes the store as damaged
        QTest::addColumn<bool>("ayrilir"); // and sets its log aside
        QTest::newRow("a damaged file whose mark could not be written, its log left")
            << Kalinti::BozukKayit << QStringLiteral("wal") << true << false;
        QTest::newRow("a sound store whose till was killed") << Kalinti::Olduruldu << QStringLiteral("wal") << false << false;
        QTest::newRow("a sound store whose log's copy into the file was cut short")
            << Kalinti::YarimAktarim << QStringLiteral("wal") << false << false;
        QTest::newRow("a backup of before a new layout put back beside the log, no mark")
            << Kalinti::EskiDuzen << QStringLiteral("wal") << false << true;
        QTest::newRow("a store in rollback mode cut mid-change, its pages in the file")
            << Kalinti::YaridaKesildi << QStringLiteral("rollback") << false << false;
        QTest::newRow("a damaged store in rollback mode cut mid-change")
            << Kalinti::BozukYarida << QStringLiteral("rollback") << true << false;
    }

    // A log left beside a store with no mark (a run that did not end, or one
    // that met damage and could not leave the mark) is never played into the
    // file before the engine has checked the store with it. A sound store
    // takes its own log; a file whose log does not fit has that log set
    // aside; a damaged one is refused and marked, its file and log as they
    // were.
    void aLogLeftBehindIsCheckedBeforeItIsFolded()
    {
        QFETCH(Kalinti, kalinti);
        QFETCH(QString, kip);
        QFETCH(bool, bozuk);
        QFETCH(bool, ayrilir);
        TestEnv env;
        QString notlarOnce;
        const QString dosya = env.filePath(QStringLiteral("veritabani.mdb"));
        depoYap(dosya, kip);
        const QString yedek = env.filePath(QStringLiteral("yedek.mdb"));
        QVERIFY(QFile::copy(dosya, yedek));
        {
            Kasa kasa(dosya, kip);
            QCOMPARE(kasa.komut(QStringLiteral("ac")), QStringLiteral("ACIK|saglam"));
            switch (kalinti) {
            case Kalinti::EskiDuzen:
                QCOMPARE(kasa.komut(QStringLiteral("duzenle")), QStringLiteral("DUZENLE|TAMAM"));
                QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
                hasarliCalisma(dosya, kip);
                QVERIFY(QFile::remove(BozukIsareti::yolu(dosya)));
                QCOMPARE(QProcess::execute(QStringLiteral("cp"), {yedek, dosya}), 0);
                break;
            case Kalinti::BozukKayit:
                QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
                hasarliCalisma(dosya, kip);
                // As where the mark could not be written.
                QVERIFY(QFile::remove(BozukIsareti::yolu(dosya)));
                break;
            case Kalinti::Olduruldu:
                QCOMPARE(kasa.komut(QStringLiteral("sat SON")), QStringLiteral("SATIS|TAMAM"));
                QVERIFY(kasa.sonuncu(QStringLiteral("oldur")));
                break;
            case Kalinti::YarimAktarim:
                QCOMPARE(kasa.komut(QStringLiteral("coklu 3000")), QStringLiteral("COKLU|TAMAM"));
                QCOMPARE(kasa.komut(QStringLiteral("sat SON")), QStringLiteral("SATIS|TAMAM"));
                notlarOnce = kasa.komut(QStringLiteral("tara"));
                QVERIFY(kasa.sonuncu(QStringLiteral("oldur")));
                aktarimiYaridaKes(dosya);
                // The file alone is no store any more; with its log it is.
                QVERIFY(!yalnizSaglam(dosya));
                break;
            case Kalinti::YaridaKesildi:
                QVERIFY(kasa.sonuncu(QStringLiteral("yarida")));
                QVERIFY(!yalnizSaglam(dosya));
                break;
            case Kalinti::BozukYarida:
                QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
                BozukSayfa::boz(dosya, QStringLiteral("Notlar"));
                {
                    Kasa hasarli(dosya, kip);
                    QCOMPARE(hasarli.komut(QStringLiteral("ac")), QStringLiteral("ACIK|saglam"));
                    QVERIFY(hasarli.sonuncu(QStringLiteral("yarida")));
                }
                break;
            }
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!BozukIsareti::var(dosya));
        QVERIFY(QFile::exists(dosya + (kip == QLatin1String("wal") ? QStringLiteral("-wal") : QStringLiteral("-journal"))));
        const QStringList ozet = ozetler(dosya);
        const QByteArray kayit = baytlari(dosya + QStringLiteral("-wal"));

        Kasa kasa(dosya, kip);
        const QString acilis = kasa.komut(QStringLiteral("ac"));
        const QString duyuru = kasa.komut(QStringLiteral("duyurular"));
        const QDir klasor(QFileInfo(BozukIsareti::yolu(dosya)).absolutePath());
        const QStringList ayrilan = klasor.entryList({QStringLiteral("veritabani.mdb.ayrilan-gunluk-*")}, QDir::Dirs);
        if (bozuk) {
            // Opened for reading what can be read, or, where the engine
            // would have to play a journal back first, not opened at all.
            QVERIFY2(acilis == QLatin1String("ACIK|bozuk") || acilis.startsWith(QStringLiteral("BOZUK|") + bozukMetni()),
                     qPrintable(acilis));
            if (acilis == QLatin1String("ACIK|bozuk")) {
                const QString satis = kasa.komut(QStringLiteral("sat ÇAY"));
                QVERIFY2(satis.startsWith(QStringLiteral("BOZUK|") + bozukMetni()), qPrintable(satis));
            }
            QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
            QVERIFY(BozukIsareti::var(dosya));
            QCOMPARE(ozetler(dosya), ozet);
            QVERIFY(ayrilan.isEmpty());
            return;
        }
        QCOMPARE(acilis, QStringLiteral("ACIK|saglam"));
        const QString sepet = kasa.komut(QStringLiteral("oku"));
        const QString notlar = kasa.komut(QStringLiteral("tara"));
        const QString degisen = kasa.komut(QStringLiteral("degisen"));
        QCOMPARE(kasa.komut(QStringLiteral("sat ÇAY")), QStringLiteral("SATIS|TAMAM"));
        QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
        QVERIFY(!BozukIsareti::var(dosya));
        QVERIFY(yalnizSaglam(dosya));
        QCOMPARE(degisen, QStringLiteral("DEGISEN|0"));
        switch (kalinti) {
        case Kalinti::Olduruldu: QCOMPARE(sepet, QStringLiteral("OKU|SON")); break;
        case Kalinti::YarimAktarim:
            QCOMPARE(sepet, QStringLiteral("OKU|SON"));
            QVERIFY(notlarOnce.startsWith(QStringLiteral("TARA|5000 ")));
            QCOMPARE(notlar, notlarOnce);
            break;
        case Kalinti::EskiDuzen:
            QCOMPARE(sepet, QStringLiteral("OKU|"));
            QCOMPARE(notlar, QStringLiteral("TARA|2000 200000"));
            QCOMPARE(degisen, QStringLiteral("DEGISEN|0"));
            break;
        default: break;
        }
        QCOMPARE(ayrilan.size(), ayrilir ? 1 : 0);
        if (ayrilir) {
            QVERIFY2(duyuru.startsWith(QStringLiteral("DUYURU|Veritabanının yanında kalan günlük dosyaları bu dosyaya "
                                                      "uymuyor"))
                         && duyuru.contains(klasor.filePath(ayrilan.constFirst())),
                     qPrintable(duyuru));
            QVERIFY(baytlari(klasor.filePath(ayrilan.constFirst() + QStringLiteral("/veritabani.mdb-wal"))) == kayit);
        } else {
            QCOMPARE(duyuru, QStringLiteral("DUYURU|"));
        }
    }

    void aMarkThatCannotBeWrittenIsSaid_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<int>("neden"); // 0: the mark is written all the same
        QTest::newRow("a folder the till may only read") << QStringLiteral("salt okunur") << int(EACCES);
        QTest::newRow("a disk with no room for another file") << QStringLiteral("tek dosya") << int(ENOSPC);
        QTest::newRow("a disk full to its last byte") << QStringLiteral("dolu") << 0;
        QTest::newRow("a store's name too long for the mark's, its log emptied")
            << QStringLiteral("uzun ad") << int(ENAMETOOLONG);
    }

    // Where the mark cannot be made, the damage sentence says so, names it
    // as it is, and says what to do before the till is started again; a
    // disk with no room for its words still takes its name. A store in
    // write-ahead mode keeps its log beside it, emptied or not, and is not
    // written at the next start either: the log left is seen, the store
    // checked and refused, and marked where the mark can be made then.
    void aMarkThatCannotBeWrittenIsSaid()
    {
        QFETCH(QString, yer);
        QFETCH(int, neden);
        TestEnv env;
        QString klasor = env.filePath(QStringLiteral("kasa"));
        if (yer == QLatin1String("tek dosya"))
            klasor = DoluDisk::tekDosyalikKlasor();
        else if (yer == QLatin1String("dolu"))
            klasor = DoluDisk::klasor();
        QVERIFY2(!klasor.isEmpty(), "the test's small disks were not mounted");
        const auto temizle = qScopeGuard([&] {
            ::chmod(QFile::encodeName(klasor).constData(), 0700);
            for (const QString &ad : QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::System))
                QFile::remove(QDir(klasor).filePath(ad));
        });
        QVERIFY(QDir().mkpath(klasor));
        const bool uzunAd = yer == QLatin1String("uzun ad");
        const QString kip = yer == QLatin1String("salt okunur") || uzunAd ? QStringLiteral("wal") : QStringLiteral("rollback");
        const QString yapilan = env.filePath(QStringLiteral("yeni.mdb"));
        depoYap(yapilan, kip, kip == QLatin1String("wal") ? 2000 : 150);
        BozukSayfa::boz(yapilan, QStringLiteral("Notlar"));
        // 250 bytes: the system takes the name with "-wal" added, not with ".bozuk".
        const QString ad = uzunAd ? QString(246, u'k') + QStringLiteral(".mdb") : QStringLiteral("veritabani.mdb");
        const QString dosya = QDir(klasor).filePath(ad);
        QVERIFY(QFile::rename(yapilan, dosya) || QFile::copy(yapilan, dosya));
        if (yer == QLatin1String("dolu"))
            QVERIFY(DoluDisk::doldur() >= 0);

        const QString isaret = BozukIsareti::yolu(dosya);
        QString metin;
        QStringList ozet;
        if (kip == QLatin1String("wal")) {
            Kasa kasa(dosya, kip);
            QCOMPARE(kasa.komut(QStringLiteral("ac")), QStringLiteral("ACIK|saglam"));
            if (!uzunAd) {
                QCOMPARE(kasa.komut(QStringLiteral("sat ÇAY")), QStringLiteral("SATIS|TAMAM"));
                QCOMPARE(::chmod(QFile::encodeName(klasor).constData(), 0500), 0);
            }
            metin = kasa.komut(QStringLiteral("tara"));
            QVERIFY2(metin.startsWith(QStringLiteral("BOZUK|")), qPrintable(metin));
            metin = metin.mid(6);
            const QString satis = kasa.komut(QStringLiteral("sat EKMEK"));
            QVERIFY2(satis.startsWith(QStringLiteral("BOZUK|") + bozukMetni()), qPrintable(satis));
            QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
            ozet = ozetler(dosya);
        } else {
            Baglanti b(QStringLiteral("kasa"));
            b.openFile(dosya, Baglanti::Journal::Rollback);
            try {
                Sorgu(b, QStringLiteral("SELECT sum(length(x)) FROM Notlar")).scalar();
                QFAIL("the damaged page was read without an error");
            } catch (const BozukDepoHatasi &e) {
                metin = e.metin();
            }
        }
        QVERIFY2(metin.startsWith(bozukMetni()), qPrintable(metin));
        if (neden == 0) {
            QVERIFY2(metin.contains(QStringLiteral("\nBozukluk, veritabanının yanına bırakılan şu işaretle kaydedildi: ")
                                    + isaret + QLatin1Char('\n')),
                     qPrintable(metin));
            QVERIFY(BozukIsareti::var(dosya));
            return;
        }
        QVERIFY2(metin.contains(QStringLiteral("\nBozukluk işareti yazılamadı: ") + isaret + QStringLiteral("\nNeden: ")
                                + KayitDosyasi::sistemNedeni(neden) + QLatin1Char('\n')),
                 qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("Programı bu dosyayla yeniden başlatmayın"))
                     && metin.contains(QStringLiteral("%1-wal, %1-shm ve %1-journal").arg(ad)),
                 qPrintable(metin));
        QVERIFY(!BozukIsareti::var(dosya));
        if (kip != QLatin1String("wal"))
            return;

        // The folder is writable again; the next start finds the log left.
        QCOMPARE(::chmod(QFile::encodeName(klasor).constData(), 0700), 0);
        Kasa kasa(dosya, kip);
        QCOMPARE(kasa.komut(QStringLiteral("ac")), QStringLiteral("ACIK|bozuk"));
        const QString satis = kasa.komut(QStringLiteral("sat SİMİT"));
        QVERIFY2(satis.startsWith(QStringLiteral("BOZUK|") + bozukMetni()) && satis.contains(isaret), qPrintable(satis));
        QCOMPARE(kasa.komut(QStringLiteral("kapat")), QStringLiteral("KAPANDI"));
        QCOMPARE(BozukIsareti::var(dosya), !uzunAd);
        QCOMPARE(ozetler(dosya), ozet);
    }

    // The mark's path is named in the damage sentence as it is, however
    // long and whatever characters its folders hold; the engine's text
    // below it is cut and filtered, the path above it is not.
    void theDamageSentenceNamesTheMarkAsItIs()
    {
        TestEnv env;
        QString bayraklar;
        for (int i = 0; i < 30; ++i)
            bayraklar += QStringLiteral("🇹🇷");
        // The engine takes paths of up to 512 bytes.
        const QString klasor = env.path() + QLatin1Char('/') + bayraklar;
        QVERIFY(QDir().mkpath(klasor));
        const QString dosya = QDir(klasor).filePath(QStringLiteral("veritabani.mdb"));
        depoYap(dosya, QStringLiteral("rollback"), 200);
        BozukSayfa::boz(dosya, QStringLiteral("Notlar"));
        Baglanti b(QStringLiteral("kasa"));
        b.openFile(dosya, Baglanti::Journal::Rollback);
        const auto bozukBekle = [&](const QString &sql) {
            try {
                Sorgu(b, sql).scalar();
                QFAIL("the damaged store was read or written without an error");
            } catch (const BozukDepoHatasi &e) {
                QVERIFY2(e.metin().contains(QStringLiteral("şu işaretle kaydedildi: ") + BozukIsareti::yolu(dosya)
                                            + QLatin1Char('\n')),
                         qPrintable(e.metin()));
            }
        };
        bozukBekle(QStringLiteral("SELECT sum(length(x)) FROM Notlar"));
        bozukBekle(QStringLiteral("INSERT INTO Sepet (x) VALUES ('ÇAY')"));
    }
};

static int bozukIsaretiMain(int argc, char *argv[])
{
    if (argc > 3 && std::strcmp(argv[1], kKasa) == 0)
        return kasa(argc, argv);
    if (!DoluDisk::kur())
        return 1;
    QCoreApplication app(argc, argv);
    TestBozukIsareti test;
    return QTest::qExec(&test, argc, argv);
}

VELD_TEST_OWN_MAIN(bozukIsaretiMain)
#include "tst_bozukisareti.moc"
