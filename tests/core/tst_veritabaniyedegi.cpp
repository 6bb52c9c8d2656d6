#include "core/VeritabaniYedegi.h"
#include "platform/store/Baglanti.h"
#include "platform/store/BozukIsareti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "support/BozukSayfa.h"
#include "support/DisAraci.h"
#include "support/DoluDisk.h"
#include "support/MotorArizasi.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <optional>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int DoluSatis = 300000;
constexpr qlonglong YeniNoBasi = 8000000;

// Fills the store with receipts of one line each, in one transaction.
void satislariDoldur(Baglanti &b, int adet)
{
    Islem islem(b);
    Sorgu satis(b, QStringLiteral("INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar, KullaniciAdi, SatisTipi) "
                                  "VALUES (?, ?, ?, 'AYŞE', 'NAKİT')"));
    Sorgu satir(b, QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari) "
                                  "VALUES (?, 1, 'EKMEK', 1, ?)"));
    const QDateTime gun(QDate(2026, 1, 1), QTime(9, 0));
    for (int i = 1; i <= adet; ++i) {
        const Money tutar = Money::fromWhole(10 + i % 90);
        satis.bind(i).bind(gun.addSecs(i * 60)).bind(tutar).exec();
        satir.bind(i).bind(tutar).exec();
    }
    islem.commit();
}

// Another till that keeps storing sales, each with its line, each in its own
// transaction, until told to stop; `kaydedilen` counts the committed ones.
class Kasa : public QThread
{
public:
    Kasa(const QString &dosya) : m_dosya(dosya) { }
    std::atomic<int> kaydedilen{0};
    std::atomic<bool> dur{false};
    QString hata;

protected:
    void run() override
    {
        try {
            Baglanti b(QStringLiteral("kasa2"));
            b.openFile(m_dosya);
            for (int i = 0; !dur; ++i) {
                Islem islem(b);
                Sorgu(b, QStringLiteral("INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (?, ?)"))
                    .bind(YeniNoBasi + i)
                    .bind(Money::fromWhole(5))
                    .exec();
                Sorgu(b, QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunAdi, UrunSatisTutari) VALUES (?, 'SU', ?)"))
                    .bind(YeniNoBasi + i)
                    .bind(Money::fromWhole(5))
                    .exec();
                islem.commit();
                ++kaydedilen;
            }
        } catch (const VeriHatasi &e) {
            hata = e.metin();
        }
    }

private:
    QString m_dosya;
};

constexpr const char *kYedekAl = "--yedek-al";

// A backup in a process of its own, as another till takes one, or as one a
// kill ends: the store `argv[2]` copied to `argv[3]`.
int yedekAl(char **argv)
{
    try {
        Baglanti b(QStringLiteral("yedekci"));
        b.openFile(QString::fromLocal8Bit(argv[2]));
        const VeritabaniYedegi::Sonuc sonuc = VeritabaniYedegi::al(b, QString::fromLocal8Bit(argv[3]));
        return sonuc.basarili ? 0 : 1;
    } catch (const VeriHatasi &) {
        return 2;
    }
}

// The files of `klasor`, hidden ones too, links as they are.
QStringList dosyalar(const QString &klasor)
{
    return QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Starts a backup of `depo` to `hedef` in a child process and returns once
// its hidden copy and the engine's journal beside it are there, the copy
// half-written; their names.
QStringList yazarkenYakala(QProcess &p, const QString &depo, const QString &hedef)
{
    p.start(QCoreApplication::applicationFilePath(),
            TestProgram::childArguments({QString::fromLatin1(kYedekAl), depo, hedef}));
    if (!p.waitForStarted())
        return {};
    const QString on = QStringLiteral(".") + QFileInfo(hedef).fileName() + QLatin1Char('.');
    QElapsedTimer sure;
    sure.start();
    while (p.state() == QProcess::Running && sure.elapsed() < 120000) {
        QStringList adlar;
        for (const QString &ad : dosyalar(QFileInfo(hedef).absolutePath()))
            if (ad.startsWith(on))
                adlar << ad;
        if (adlar.size() == 2 && adlar.last().endsWith(QLatin1String("-journal")))
            return adlar;
        QThread::usleep(200);
    }
    return {};
}

// Waits while `p` runs until the file `yol` holds something; whether it does.
bool buyuyunceBekle(const QProcess &p, const QString &yol)
{
    QElapsedTimer sure;
    sure.start();
    while (p.state() == QProcess::Running && sure.elapsed() < 120000) {
        if (QFileInfo(yol).size() > 0)
            return true;
        QThread::usleep(200);
    }
    return false;
}

qlonglong sayi(Baglanti &b, const QString &sql, const QVariantList &degerler = {})
{
    Sorgu q(b, sql);
    for (const QVariant &v : degerler)
        q.bind(v);
    return q.scalar().toLongLong();
}

} // namespace

class TestVeritabaniYedegi : public QObject
{
    Q_OBJECT

private slots:
    void targetName_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("hedef");
        QTest::newRow("proposal") << "/yedek/veritabani" << "/yedek/veritabani12.12.2026.mdb";
        QTest::newRow("typed with extension") << "/yedek/yedek.mdb" << "/yedek/yedek.mdb12.12.2026.mdb";
    }

    void targetName()
    {
        QFETCH(QString, secilen);
        QFETCH(QString, hedef);
        QCOMPARE(VeritabaniYedegi::hedefAdi(secilen, QDate(2026, 12, 12)), hedef);
    }

    // A busy shop's store, copied while the windows' connection is open and
    // another till keeps storing sales.
    void copiesAStoreBeingWritten()
    {
        TestDeposu deposu;
        const TestEnv &env = deposu.env;
        Baglanti &baglanti = deposu.b();
        satislariDoldur(baglanti, DoluSatis);

        Kasa kasa(baglanti.filePath());
        kasa.start();
        QTRY_VERIFY(kasa.kaydedilen >= 20 || !kasa.hata.isEmpty());
        const int once = kasa.kaydedilen;
        const QString hedef = env.filePath(QStringLiteral("yedek.mdb"));
        const VeritabaniYedegi::Sonuc sonuc = VeritabaniYedegi::al(baglanti, hedef);
        const int sonra = kasa.kaydedilen;
        // The till went on writing while the copy was taken.
        QTRY_VERIFY(kasa.kaydedilen > sonra || !kasa.hata.isEmpty());
        kasa.dur = true;
        kasa.wait();
        QVERIFY2(kasa.hata.isEmpty(), qPrintable(kasa.hata));
        QVERIFY2(sonuc.basarili, qPrintable(sonuc.ayrinti));
        QCOMPARE(sonuc.mesaj, QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi."));
        QCOMPARE(sonuc.dosya, QFileInfo(hedef).absoluteFilePath());

        Baglanti kopya(QStringLiteral("kopya"));
        kopya.openFile(hedef);
        QVERIFY(kopya.missingTables(QStringList{QStringLiteral("Kullanicilar"), QStringLiteral("Satislar"),
                                                QStringLiteral("BeklemeTablo1")})
                    .isEmpty());
        // Every sale committed before the backup began, each with its line;
        // no sale without its line and no line without its sale.
        QCOMPARE(sayi(kopya, QStringLiteral("SELECT count(*) FROM Satislar WHERE SatisNo <= ?"), {DoluSatis}), DoluSatis);
        const qlonglong yeniler = sayi(kopya, QStringLiteral("SELECT count(*) FROM Satislar WHERE SatisNo >= ?"), {YeniNoBasi});
        QVERIFY2(yeniler >= once && yeniler <= sonra + 1, qPrintable(QStringLiteral("%1 not in %2..%3").arg(yeniler).arg(once).arg(sonra)));
        QCOMPARE(sayi(kopya, QStringLiteral("SELECT count(*) FROM Satislar WHERE SatisNo >= ? AND SatisNo < ?"),
                      {YeniNoBasi, YeniNoBasi + yeniler}),
                 yeniler);
        QCOMPARE(sayi(kopya, QStringLiteral("SELECT count(*) FROM SatilanUrunler")), DoluSatis + yeniler);
        QCOMPARE(sayi(kopya, QStringLiteral("SELECT count(*) FROM Satislar s WHERE NOT EXISTS "
                                            "(SELECT 1 FROM SatilanUrunler u WHERE u.SatisNo = s.SatisNo)")),
                 0);
        // The copy is one file: no journal left beside it.
        kopya.close();
        QVERIFY(!QFile::exists(hedef + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(hedef + QStringLiteral("-journal")));
    }

    // A backup opens the store a second time beside the till's own
    // connection; an outside tool that then reads and writes the store while
    // the till does must still find the till there, or on closing it would
    // take the store for its own and remove the write-ahead log the till is
    // writing to.
    void storeStaysSharedAfterABackup()
    {
        TestDeposu deposu;
        Baglanti &baglanti = deposu.b();
        const QString depo = baglanti.filePath();
        QVERIFY(DisAraci::kilitTutuluyor(depo, DisAraci::PaylasimliOkuma));
        const VeritabaniYedegi::Sonuc sonuc = VeritabaniYedegi::al(baglanti, deposu.env.filePath(QStringLiteral("yedek.mdb")));
        QVERIFY2(sonuc.basarili, qPrintable(sonuc.ayrinti));
        QVERIFY2(DisAraci::kilitTutuluyor(depo, DisAraci::PaylasimliOkuma),
                 "the till lost its lock on the store when the backup opened it");
        const QString hata = DisAraci::yanYana(baglanti, 150);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }

    // A backup killed half-way leaves its hidden copy and the engine's
    // journal beside the target, as do runs killed at other moments (before
    // the copy began, while an earlier one was being removed). The next
    // backup removes those, and only those: a copy another till's backup is
    // writing now stays and that backup ends well, and so does every file
    // of another shape, a link under such a name (to the store itself too,
    // which the clean-up must not even open) included.
    void clearsWhatKilledBackupsLeft()
    {
        TestDeposu deposu;
        Baglanti &baglanti = deposu.b();
        const QString depo = baglanti.filePath();
        satislariDoldur(baglanti, DoluSatis);
        const QString klasor = deposu.env.filePath(QStringLiteral("yedekler"));
        QVERIFY(QDir().mkpath(klasor));
        const QDir k(klasor);

        QProcess yazan; // stopped mid-way, alive
        const QStringList yazaninki = yazarkenYakala(yazan, depo, k.filePath(QStringLiteral("yazan16.12.2026.mdb")));
        QCOMPARE(yazaninki.size(), 2);
        QCOMPARE(::kill(pid_t(yazan.processId()), SIGSTOP), 0);
        QProcess olen;
        const QStringList oleninki = yazarkenYakala(olen, depo, k.filePath(QStringLiteral("olen16.12.2026.mdb")));
        QCOMPARE(oleninki.size(), 2);
        // Killed once pages of the copy are on disk, as a slow machine's
        // run is found by the time the kill comes.
        QVERIFY(buyuyunceBekle(olen, k.filePath(oleninki.first())));
        olen.kill();
        QVERIFY(olen.waitForFinished());

        auto yaz = [&k](const QString &ad, const QByteArray &icerik = {}) {
            QFile f(k.filePath(ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        };
        // Left by runs killed at other moments.
        yaz(QStringLiteral(".eski01.12.2026.mdb.QwErTy"));
        yaz(QStringLiteral(".eski02.12.2026.mdb.AsDfGh-journal"), QByteArray(512, '\0'));
        // The shop's own files and links, whatever their names look like.
        const QStringList kalanlar = {QStringLiteral("veritabani01.12.2026.mdb"),
                                      QStringLiteral(".veritabani01.12.2026.mdb"),
                                      QStringLiteral(".notlar.mdb.abcde"),
                                      QStringLiteral(".notlar.mdb.abcdef.txt"),
                                      QStringLiteral(".notlar.txt.abcdef"),
                                      QStringLiteral("notlar.mdb.abcdef"),
                                      QStringLiteral(".notlar.mdb.abcdef-wal")};
        for (const QString &ad : kalanlar)
            yaz(ad, "shop");
        QVERIFY(QFile::link(k.filePath(QStringLiteral("veritabani01.12.2026.mdb")),
                            k.filePath(QStringLiteral(".bag01.12.2026.mdb.ZxCvBn"))));
        QCOMPARE(::link(QFile::encodeName(depo).constData(),
                        QFile::encodeName(k.filePath(QStringLiteral(".depo01.12.2026.mdb.PoIuYt"))).constData()),
                 0);
        QVERIFY(DisAraci::kilitTutuluyor(depo, DisAraci::PaylasimliOkuma));

        const VeritabaniYedegi::Sonuc sonuc = VeritabaniYedegi::al(baglanti, k.filePath(QStringLiteral("yeni.mdb")));
        QVERIFY2(sonuc.basarili, qPrintable(sonuc.ayrinti));
        QStringList beklenen = kalanlar + yazaninki;
        beklenen << QStringLiteral(".bag01.12.2026.mdb.ZxCvBn") << QStringLiteral(".depo01.12.2026.mdb.PoIuYt")
                 << QStringLiteral("yeni.mdb");
        beklenen.sort();
        QCOMPARE(dosyalar(klasor), beklenen);
        QVERIFY2(DisAraci::kilitTutuluyor(depo, DisAraci::PaylasimliOkuma),
                 "the till lost its lock on the store when the clean-up opened it");

        // The other till's backup goes on and ends with its copy in place.
        QCOMPARE(::kill(pid_t(yazan.processId()), SIGCONT), 0);
        QVERIFY(yazan.waitForFinished(120000));
        QCOMPARE(yazan.exitStatus(), QProcess::NormalExit);
        QCOMPARE(yazan.exitCode(), 0);
        beklenen = kalanlar;
        beklenen << QStringLiteral(".bag01.12.2026.mdb.ZxCvBn") << QStringLiteral(".depo01.12.2026.mdb.PoIuYt")
                 << QStringLiteral("yazan16.12.2026.mdb") << QStringLiteral("yeni.mdb");
        beklenen.sort();
        QCOMPARE(dosyalar(klasor), beklenen);
    }

    void clearsOnlyWhatItsOwnRunsLeave_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("gider");
        const QByteArray veritabani = QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0');
        const QByteArray gunluk = QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + QByteArray(504, '\1');
        const QByteArray metin("Kasa notları: kopya 1\n");
        // A killed run's copy and journal: nothing written yet, or the
        // engine's bytes (a journal's header is zeros until its pages are
        // safely written).
        QTest::newRow("copy, empty") << ".veritabani16.12.2026.mdb.AbCdEf" << QByteArray() << true;
        QTest::newRow("copy, a database") << ".veritabani16.12.2026.mdb.AbCdEf" << veritabani << true;
        QTest::newRow("copy, later pages before the first")
            << ".veritabani16.12.2026.mdb.AbCdEf" << QByteArray(4096, '\0') + QByteArray(4096, '\x0d') << true;
        QTest::newRow("copy of a name typed with .mdb") << ".yedek.mdb16.12.2026.mdb.QwErTy" << veritabani << true;
        QTest::newRow("journal, its header") << ".veritabani16.12.2026.mdb.AbCdEf-journal" << gunluk << true;
        QTest::newRow("journal, header not yet written")
            << ".veritabani16.12.2026.mdb.AbCdEf-journal" << QByteArray(512, '\0') << true;
        QTest::newRow("journal, empty") << ".veritabani16.12.2026.mdb.AbCdEf-journal" << QByteArray() << true;
        // The shop's own files.
        QTest::newRow("a shop's hidden text") << ".yedek.mdb.kopya1" << metin << false;
        QTest::newRow("a shop's hidden store, no date") << ".yedek.mdb.kopya1" << veritabani << false;
        QTest::newRow("a shop's hidden journal, no date") << ".yedek.mdb.kopya1-journal" << gunluk << false;
        QTest::newRow("a text under the copy's name") << ".veritabani16.12.2026.mdb.AbCdEf" << metin << false;
        QTest::newRow("a text under the journal's name") << ".veritabani16.12.2026.mdb.AbCdEf-journal" << metin << false;
        QTest::newRow("a database with its header cut") << ".veritabani16.12.2026.mdb.AbCdEf" << veritabani.left(10) << false;
        QTest::newRow("a date of another form") << ".veritabani16.12.26.mdb.AbCdEf" << veritabani << false;
        QTest::newRow("five characters") << ".veritabani16.12.2026.mdb.AbCdE" << veritabani << false;
        QTest::newRow("seven characters") << ".veritabani16.12.2026.mdb.AbCdEfG" << veritabani << false;
        QTest::newRow("not hidden") << "veritabani16.12.2026.mdb.AbCdEf" << veritabani << false;
        QTest::newRow("another ending") << ".veritabani16.12.2026.mdb.AbCdEf.txt" << QByteArray() << false;
    }

    // The next backup into a folder removes a killed run's hidden copy and
    // journal by their name and their contents both; a shop's file that
    // only looks alike stays.
    void clearsOnlyWhatItsOwnRunsLeave()
    {
        QFETCH(QString, ad);
        QFETCH(QByteArray, icerik);
        QFETCH(bool, gider);
        TestDeposu deposu;
        const QString klasor = deposu.env.filePath(QStringLiteral("yedekler"));
        QVERIFY(QDir().mkpath(klasor));
        {
            QFile f(QDir(klasor).filePath(ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(icerik), icerik.size());
        }
        const VeritabaniYedegi::Sonuc sonuc =
            VeritabaniYedegi::al(deposu.b(), QDir(klasor).filePath(QStringLiteral("veritabani16.12.2026.mdb")));
        QVERIFY2(sonuc.basarili, qPrintable(sonuc.ayrinti));
        QStringList beklenen{QStringLiteral("veritabani16.12.2026.mdb")};
        if (!gider)
            beklenen << ad;
        beklenen.sort();
        QCOMPARE(dosyalar(klasor), beklenen);
        if (!gider) {
            QFile f(QDir(klasor).filePath(ad));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), icerik);
        }
    }

    void failures_data()
    {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QString>("neden"); // the system's reason the shop reads under the sentence
        QTest::newRow("missing folder") << "yok/klasor/yedek.mdb" << QString::fromLocal8Bit(std::strerror(ENOENT));
        QTest::newRow("folder of the kernel") << "/proc/yedek.mdb" << "";
        QTest::newRow("the store itself") << "veritabani.mdb" << "Yedek, kullanılan veritabanının üzerine yazılamaz.";
        QTest::newRow("a folder under the name") << "klasor.mdb" << QString::fromLocal8Bit(std::strerror(EISDIR));
    }

    void failures()
    {
        QFETCH(QString, hedef);
        QFETCH(QString, neden);
        TestDeposu deposu;
        const TestEnv &env = deposu.env;
        Baglanti &baglanti = deposu.b();
        QVERIFY(QDir(env.path()).mkpath(QStringLiteral("klasor.mdb")));
        const QStringList once = QDir(env.path()).entryList(QDir::Files | QDir::Hidden);
        const VeritabaniYedegi::Sonuc sonuc = VeritabaniYedegi::al(baglanti, hedef);
        QVERIFY(!sonuc.basarili);
        QVERIFY(!sonuc.ayrinti.isEmpty());
        QCOMPARE(sonuc.mesaj, QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.\n") + sonuc.ayrinti);
        QVERIFY2(sonuc.ayrinti.endsWith(neden), qPrintable(sonuc.ayrinti));
        // Nothing left behind, and the store still works.
        QCOMPARE(QDir(env.path()).entryList(QDir::Files | QDir::Hidden), once);
        QCOMPARE(sayi(baglanti, QStringLiteral("SELECT count(*) FROM Kullanicilar")), 6);
    }

    void damagedStoreIsLeftAsItWas_data()
    {
        QTest::addColumn<bool>("onceSatis"); // a sale's read met the damage before the backup
        QTest::addColumn<bool>("geriAlma");  // the till keeps the store in rollback mode, as in a network folder
        QTest::newRow("the backup meets the damage") << false << false;
        QTest::newRow("a sale met it before") << true << false;
        QTest::newRow("a store kept in rollback mode") << false << true;
    }

    // A backup of a damaged store is refused with the store's sentence, and
    // neither the backup nor the close of the program writes anything into
    // the store: its file stays byte for byte, nothing is left at the target,
    // and nothing beside it but the mark that it was found damaged and, in
    // write-ahead mode, its log, kept for the next start to see.
    void damagedStoreIsLeftAsItWas()
    {
        QFETCH(bool, onceSatis);
        QFETCH(bool, geriAlma);
        TestDeposu deposu;
        satislariDoldur(deposu.b(), 200);
        const QString depo = deposu.b().filePath();
        deposu.veri.reset();
        if (geriAlma)
            Baglanti(QStringLiteral("ag")).openFile(depo, Baglanti::Journal::Rollback);
        BozukSayfa::boz(depo, QStringLiteral("Satislar"));
        QByteArray once;
        {
            QFile f(depo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            once = f.readAll();
        }
        const QStringList yanindakiler = dosyalar(deposu.env.path());
        std::optional<Baglanti> ag;
        if (geriAlma) {
            // The backup takes the store as the till holds it: it only
            // reads, and does not turn it to write-ahead mode.
            ag.emplace(QStringLiteral("ag"));
            ag->openFile(depo, Baglanti::Journal::Rollback);
        } else {
            deposu.veri = std::make_unique<VeriModulu>();
        }
        Baglanti &baglanti = ag ? *ag : deposu.b();
        const QString klasor = deposu.env.filePath(QStringLiteral("usb"));
        QVERIFY(QDir().mkpath(klasor));
        if (onceSatis) {
            try {
                sayi(deposu.b(), QStringLiteral("SELECT sum(ToplamTutar) FROM Satislar"));
                QFAIL("the damaged page was read without an error");
            } catch (const BozukDepoHatasi &) {
            }
        }

        const VeritabaniYedegi::Sonuc sonuc = VeritabaniYedegi::al(
            baglanti, VeritabaniYedegi::hedefAdi(QDir(klasor).filePath(QStringLiteral("veritabani")), QDate::currentDate()));
        QVERIFY(!sonuc.basarili);
        QVERIFY2(sonuc.ayrinti.startsWith(QStringLiteral("Veritabanı dosyası bozuk")), qPrintable(sonuc.ayrinti));
        ag.reset();
        deposu.veri.reset();

        QFile f(depo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll() == once, "the damaged store was written");
        QStringList beklenen = yanindakiler;
        beklenen.append(QFileInfo(BozukIsareti::yolu(depo)).fileName());
        if (!geriAlma && !beklenen.contains(QFileInfo(depo).fileName() + QStringLiteral("-wal")))
            beklenen.append(QFileInfo(depo).fileName() + QStringLiteral("-wal"));
        beklenen.sort();
        QCOMPARE(dosyalar(deposu.env.path()), beklenen);
        QCOMPARE(dosyalar(klasor), QStringList());
    }

    void failsOtherThanOnAFullDisk_data()
    {
        QTest::addColumn<QString>("ariza"); // how the stick fails
        QTest::addColumn<int>("neden");     // the reason the shop reads
        QTest::newRow("a read-only stick") << "salt okunur" << EROFS;
        QTest::newRow("a stick turned read-only once the copy was made") << "acilamaz" << EROFS;
        QTest::newRow("an I/O error on the copy: a stick pulled out") << "kopya" << EIO;
        QTest::newRow("an I/O error on the copy's journal") << "gunluk" << EIO;
        QTest::newRow("a network folder that takes part of a write and says nothing") << "kisa" << ENOSPC;
        QTest::newRow("one that then fails the rest and says nothing") << "kisa, sonra hata" << ENOSPC;
    }

    // A backup that fails for any other reason of its disk names the
    // backup, its target and the system's reason as well: the store lost
    // nothing. Nothing is left beside the target, a backup of that name
    // stays as it was, and the store is whole and sells on.
    void failsOtherThanOnAFullDisk()
    {
        QFETCH(QString, ariza);
        QFETCH(int, neden);
        TestDeposu deposu;
        Baglanti &baglanti = deposu.b();
        satislariDoldur(baglanti, 200);
        const QString klasor = ariza == QLatin1String("salt okunur") ? DoluDisk::saltOkunurKlasor()
                                                                    : deposu.env.filePath(QStringLiteral("usb"));
        QVERIFY(!klasor.isEmpty());
        QVERIFY(QDir().mkpath(klasor));
        const QString hedef = VeritabaniYedegi::hedefAdi(QDir(klasor).filePath(QStringLiteral("veritabani")), QDate::currentDate());
        if (ariza != QLatin1String("salt okunur")) {
            QFile eski(hedef);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski yedek");
        }
        const QStringList once = dosyalar(klasor);
        std::optional<MotorArizasi> bozuk;
        if (ariza == QLatin1String("acilamaz"))
            bozuk.emplace(klasor, MotorArizasi::Cagri::Acma, EROFS);
        else if (ariza == QLatin1String("kopya"))
            bozuk.emplace(klasor, MotorArizasi::Cagri::Yazma, EIO);
        else if (ariza == QLatin1String("gunluk"))
            bozuk.emplace(klasor, MotorArizasi::Cagri::Yazma, EIO, QStringLiteral("-journal"));
        else if (ariza == QLatin1String("kisa"))
            bozuk.emplace(klasor, MotorArizasi::Cagri::Yazma, 0);
        else if (ariza == QLatin1String("kisa, sonra hata"))
            bozuk.emplace(klasor, MotorArizasi::Cagri::Yazma, -1);
        const VeritabaniYedegi::Sonuc sonuc = VeritabaniYedegi::al(baglanti, hedef);
        if (bozuk)
            QVERIFY(MotorArizasi::kacKez() > 0);
        bozuk.reset();
        QVERIFY(!sonuc.basarili);
        QCOMPARE(sonuc.mesaj, QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.\nYedek kaydedilemedi: %1\nNeden: %2")
                                  .arg(hedef, QString::fromLocal8Bit(std::strerror(neden))));
        QCOMPARE(dosyalar(klasor), once);
        if (!once.isEmpty()) {
            QFile eski(hedef);
            QVERIFY(eski.open(QIODevice::ReadOnly));
            QCOMPARE(eski.readAll(), QByteArray("eski yedek"));
        }
        QCOMPARE(DisAraci::calistir(baglanti.filePath(), {QStringLiteral("PRAGMA integrity_check")}), QStringLiteral("ok"));
        Sorgu(baglanti, QStringLiteral("INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (?, ?)"))
            .bind(YeniNoBasi)
            .bind(Money::fromWhole(5))
            .exec();
        QCOMPARE(sayi(baglanti, QStringLiteral("SELECT count(*) FROM Satislar")), 201);
    }

    void fullDisk_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::newRow("a disk of 64 KiB, smaller than the copy") << QStringLiteral("kucuk");
        QTest::newRow("a disk full to its last byte") << QStringLiteral("dolu");
        QTest::newRow("a disk with room for the copy, not for its journal") << QStringLiteral("tek dosyalik");
    }

    // A backup onto a disk that cannot take it names the backup, its target
    // and the system's first reason (not that of the engine's second try at
    // a journal it could not make): the store lost nothing, and is not said
    // to have. Nothing is left on the disk; the store is whole and sells on.
    void fullDisk()
    {
        QFETCH(QString, disk);
        TestDeposu deposu;
        Baglanti &baglanti = deposu.b();
        satislariDoldur(baglanti, 200);
        DoluDisk::bosalt();
        if (disk == QLatin1String("dolu"))
            QCOMPARE(DoluDisk::doldur(), 0);
        const QString klasor = disk == QLatin1String("tek dosyalik") ? DoluDisk::tekDosyalikKlasor() : DoluDisk::klasor();
        QVERIFY(!klasor.isEmpty());
        const QStringList once = dosyalar(klasor);
        const QString hedef = VeritabaniYedegi::hedefAdi(QDir(klasor).filePath(QStringLiteral("veritabani")),
                                                         QDate::currentDate());
        const VeritabaniYedegi::Sonuc sonuc = VeritabaniYedegi::al(baglanti, hedef);
        QVERIFY(!sonuc.basarili);
        QCOMPARE(sonuc.mesaj, QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.\nYedek kaydedilemedi: %1\nNeden: %2")
                                  .arg(hedef, QString::fromLocal8Bit(std::strerror(ENOSPC))));
        QCOMPARE(dosyalar(klasor), once);
        QCOMPARE(DisAraci::calistir(baglanti.filePath(), {QStringLiteral("PRAGMA integrity_check")}), QStringLiteral("ok"));
        Sorgu(baglanti, QStringLiteral("INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (?, ?)"))
            .bind(YeniNoBasi)
            .bind(Money::fromWhole(5))
            .exec();
        QCOMPARE(sayi(baglanti, QStringLiteral("SELECT count(*) FROM Satislar")), 201);
    }
};

static int veritabaniYedegiMain(int argc, char *argv[])
{
    if (argc > 3 && std::strcmp(argv[1], kYedekAl) == 0) {
        QCoreApplication app(argc, argv);
        return yedekAl(argv);
    }
    if (!DoluDisk::kur())
        return 1;
    QCoreApplication app(argc, argv);
    TestVeritabaniYedegi test;
    return QTest::qExec(&test, argc, argv);
}

VELD_TEST_OWN_MAIN(veritabaniYedegiMain)
#include "tst_veritabaniyedegi.moc"
