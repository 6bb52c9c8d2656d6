#include "core/ProgramBaslangici.h"
#include "core/TekOrnek.h"
#include "platform/store/DeliveredStore.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/VeldApplication.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr const char *kIkinciOrnek = "--ikinci-ornek";
constexpr const char *kAlVeOl = "--al-ve-ol";

// A till that takes the guard in the given folder and is killed while it holds it.
int alVeOl(const char *klasor)
{
    TekOrnek guard(QString::fromLocal8Bit(klasor));
    if (!guard.al())
        return 2;
    ::kill(::getpid(), SIGKILL);
    return 1;
}

// A start of the program in a child process: the real start routine, with
// the message boxes written to stdout instead of shown.
int ikinciOrnek(int argc, char *argv[])
{
    VeldApplication app(argc, argv);
    Mesaj::setHandler([](const Mesaj::Istek &istek) {
        const QString satir = QStringLiteral("MESAJ|%1|%2|%3\n")
                                  .arg(istek.baslik)
                                  .arg(int(istek.simge))
                                  .arg(istek.metin);
        std::fputs(satir.toUtf8().constData(), stdout);
        std::fflush(stdout);
        return Mesaj::Cevap::Tamam;
    });
    // Should the guard wrongly be taken, leave the message loop at once with a
    // code the test tells apart from the normal 0.
    QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
    return programiBaslat();
}

} // namespace

class TestTekOrnek : public QObject
{
    Q_OBJECT

private:
    QProcessEnvironment ortam(const TestEnv &env) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configPath());
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), calismaKlasoru(env));
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return e;
    }

    static QString calismaKlasoru(const TestEnv &env)
    {
        const QString yol = env.filePath(QStringLiteral("run"));
        QDir().mkpath(yol);
        QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return yol;
    }

    static QString kilitDosyasi(const TestEnv &env)
    {
        return calismaKlasoru(env) + QStringLiteral("/VELD/VELDKAS.EXE.lock");
    }

    // The process number the guard's file names (written for people; the
    // lock itself is the kernel's).
    static qint64 kilitSahibi(const TestEnv &env)
    {
        QFile kilit(kilitDosyasi(env));
        if (!kilit.open(QIODevice::ReadOnly))
            return 0;
        return kilit.readLine().trimmed().toLongLong();
    }

    // Starts the till in the test's working directory, where a store is made
    // first, and waits until it holds the guard.
    void programiBaslat(QProcess &p, const TestEnv &env)
    {
        if (!QFile::exists(env.filePath(QStringLiteral("veritabani.mdb"))))
            DeliveredStore::create(env.path());
        p.setProcessEnvironment(ortam(env));
        p.setWorkingDirectory(env.path());
        p.start(qEnvironmentVariable("VELD_TEST_BINARY_DIR") + QStringLiteral("/src/veldkas"), {});
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(kilitSahibi(env), p.processId(), 20000);
    }

    // Starts the program a second time and returns what it printed.
    QString ikinciKezBaslat(const TestEnv &env, int *cikisKodu)
    {
        QProcess p;
        p.setProcessEnvironment(ortam(env));
        p.setWorkingDirectory(env.path());
        p.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments({QString::fromLatin1(kIkinciOrnek)}));
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            *cikisKodu = -1;
            return {};
        }
        *cikisKodu = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static void bitir(QProcess &p)
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }

private slots:
    void secondStartWarnsAndLeavesFirstAlone()
    {
        TestEnv env;
        QProcess ilk;
        programiBaslat(ilk, env);
        auto temizle = qScopeGuard([&] { bitir(ilk); });

        int kod = 0;
        const QString cikti = ikinciKezBaslat(env, &kod);
        QCOMPARE(kod, 0);
        QCOMPARE(cikti, QStringLiteral("MESAJ|VELDKAS|%1|UYARI ! Program kullanımda... \n").arg(int(Mesaj::Simge::Uyari)));

        QCOMPARE(ilk.state(), QProcess::Running);
        QCOMPARE(kilitSahibi(env), ilk.processId());
    }

    void crashedInstanceDoesNotLockTheTillOut()
    {
        TestEnv env;
        QProcess ilk;
        programiBaslat(ilk, env);
        const qint64 olen = ilk.processId();
        ilk.kill(); // as a crash or a power cut would: no chance to clean up
        QVERIFY(ilk.waitForFinished());
        QVERIFY(QFile::exists(kilitDosyasi(env)));
        QCOMPARE(kilitSahibi(env), olen);

        QProcess yeni;
        programiBaslat(yeni, env); // waits until the new till owns the guard
        auto temizle = qScopeGuard([&] { bitir(yeni); });

        int kod = 0;
        QVERIFY(ikinciKezBaslat(env, &kod).contains(QStringLiteral("UYARI ! Program kullanımda... ")));
        QCOMPARE(kod, 0);
        QCOMPARE(yeni.state(), QProcess::Running);
    }

    void withoutStoreShowsErrorAndEnds()
    {
        TestEnv env;
        int kod = -1;
        const QString cikti = ikinciKezBaslat(env, &kod);
        QCOMPARE(kod, 0);
        QVERIFY2(cikti.startsWith(QStringLiteral("MESAJ|VELDKAS|%1|").arg(int(Mesaj::Simge::Hata))), qPrintable(cikti));
        QCOMPARE(cikti.count(QStringLiteral("MESAJ|")), 1);
        QVERIFY(!QFile::exists(env.filePath(QStringLiteral("veritabani.mdb"))));
    }

    void leftoverLockFileIsTakenAtOnce_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("oldurulmus");
        QTest::newRow("empty file of a crash during start") << QByteArray() << false;
        QTest::newRow("garbage") << QByteArray("\xff\x00zz\n", 5) << false;
        QTest::newRow("a running process's number") << QByteArray::number(qint64(::getppid())) + '\n' << false;
        QTest::newRow("guard of a killed till") << QByteArray() << true;
    }

    // Whatever a dead till left in the file, the next start takes the guard
    // without waiting (the guard never waits) and without a warning.
    void leftoverLockFileIsTakenAtOnce()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(bool, oldurulmus);
        TestEnv env;
        const QString klasor = calismaKlasoru(env) + QStringLiteral("/VELD");
        if (oldurulmus) {
            QProcess olen;
            olen.start(QCoreApplication::applicationFilePath(),
                       TestProgram::childArguments({QString::fromLatin1(kAlVeOl), klasor}));
            QVERIFY(olen.waitForFinished(30000));
            QCOMPARE(olen.exitStatus(), QProcess::CrashExit);
        } else {
            QVERIFY(QDir().mkpath(klasor));
            QFile dosya(kilitDosyasi(env));
            QVERIFY(dosya.open(QIODevice::WriteOnly));
            QCOMPARE(dosya.write(icerik), icerik.size());
        }
        QVERIFY(QFile::exists(kilitDosyasi(env)));

        TekOrnek guard(klasor);
        QVERIFY(guard.al());
        TekOrnek ikinci(klasor);
        QVERIFY(!ikinci.al());
    }

    void guardHeldUntilReleased()
    {
        TestEnv env;
        const QString klasor = calismaKlasoru(env);
        auto ilk = std::make_unique<TekOrnek>(klasor);
        QVERIFY(ilk->al());
        TekOrnek ikinci(klasor);
        QVERIFY(!ikinci.al());
        ilk.reset();
        QVERIFY(ikinci.al());
    }
};

static int tekOrnekMain(int argc, char *argv[])
{
    if (argc > 2 && std::strcmp(argv[1], kAlVeOl) == 0)
        return alVeOl(argv[2]);
    if (argc > 1 && std::strcmp(argv[1], kIkinciOrnek) == 0)
        return ikinciOrnek(argc, argv);
    VeldApplication app(argc, argv);
    TestTekOrnek test;
    return QTest::qExec(&test, argc, argv);
}

VELD_TEST_OWN_MAIN(tekOrnekMain)
#include "tst_tekornek.moc"
