/*
 * Checks the tone generator, the replaceable output handler, the queue that plays tones on its own
 * thread, and the real ALSA output. The generator tests look at the samples themselves: count,
 * frequency, fades and loudness. The handler and queue tests replace the sound card with lambdas
 * that write each tone into a list. The last test lets a tone through to a device that writes a
 * file and compares that file with the generator's samples, so it relies on the generator being
 * right.
 */
#include "platform/ui/Ses.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QFile>
#include <QtTest>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

class TestSes : public QObject
{
    Q_OBJECT

private slots:
    void toneSamples_data()
    {
        QTest::addColumn<int>("frekans");
        QTest::addColumn<int>("sure");
        QTest::addColumn<int>("adet");
        QTest::newRow("key click 777 Hz 177 ms") << 777 << 177 << 8496;
        QTest::newRow("low warning 300 Hz 500 ms") << 300 << 500 << 24000;
        QTest::newRow("very short") << 1000 << 3 << 144;
    }
    void toneSamples()
    {
        QFETCH(int, frekans);
        QFETCH(int, sure);
        QFETCH(int, adet);
        const auto s = Ses::tonOrnekleri(frekans, sure, 48000);
        QCOMPARE(int(s.size()), adet);
        // A sine of f Hz crosses zero about 2·f times a second.
        int gecis = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            if ((s[i - 1] < 0) != (s[i] < 0))
                ++gecis;
        // Multiplying before dividing keeps the integer result close: 2 * 777 * 177 = 275058 gives
        // 275 crossings. The margin of 2 absorbs the cut fraction and the ends of the tone.
        const int beklenen = 2 * frekans * sure / 1000;
        QVERIFY2(std::abs(gecis - beklenen) <= 2, qPrintable(QString::number(gecis)));
        // Faded in and out, loud in the middle.
        QCOMPARE(s.front(), std::int16_t(0));
        QVERIFY(std::abs(s.back()) < 200);
        int tepe = 0;
        for (auto v : s)
            tepe = std::max(tepe, std::abs(int(v)));
        if (adet > 1000)
            QVERIFY(tepe > 15000 && tepe <= 16384);
    }

    void unplayableToneIsSilence()
    {
        // 30000 Hz lies above half the sampling rate, so 48000 samples a second cannot carry it.
        // The length is kept, 10 ms * 48 = 480 samples, but each one is zero.
        const auto yuksek = Ses::tonOrnekleri(30000, 10, 48000);
        QCOMPARE(int(yuksek.size()), 480);
        QVERIFY(std::all_of(yuksek.begin(), yuksek.end(), [](auto v) { return v == 0; }));
        QVERIFY(Ses::tonOrnekleri(777, 0, 48000).empty());
        QVERIFY(Ses::tonOrnekleri(777, -5, 48000).empty());
    }

    void seamRecordsTones()
    {
        QList<QPair<int, int>> calinan;
        const Ses::Handler onceki = Ses::setHandler([&](int f, int t) { calinan.append({f, t}); });
        Ses::bip(777, 177);
        Ses::bip(777, 177);
        // The lambda writes to a local list, so the former handler must be back before this method
        // returns, also when the comparison below fails.
        Ses::setHandler(onceki);
        QCOMPARE(calinan, (QList<QPair<int, int>>{{777, 177}, {777, 177}}));
    }

    // A tone in play never holds up the caller: the next tones are queued
    // and played after it, in order, and none is lost when the queue ends.
    void queuedTonesDoNotBlockAndKeepOrder()
    {
        std::mutex kilit;
        std::condition_variable cv;
        bool birak = false;
        QList<QPair<int, int>> calinan;
        std::thread::id calanIs;
        {
            Ses::Kuyruk kuyruk([&](int f, int t) {
                std::unique_lock<std::mutex> l(kilit);
                cv.wait(l, [&] { return birak; });
                calinan.append({f, t});
                calanIs = std::this_thread::get_id();
            });
            kuyruk.ekle(700, 200);
            kuyruk.ekle(472, 571);
            kuyruk.ekle(777, 0); // nothing to play
            kuyruk.ekle(777, 177);
            // The player is still held on the first tone here.
            {
                std::lock_guard<std::mutex> l(kilit);
                QVERIFY(calinan.isEmpty());
                birak = true;
            }
            cv.notify_all();
            // The list and the thread id are read below without the lock, so the three tones must
            // have finished first.
            kuyruk.bekle();
            QCOMPARE(calinan, (QList<QPair<int, int>>{{700, 200}, {472, 571}, {777, 177}}));
            QVERIFY(calanIs != std::this_thread::get_id());
            // No wait follows: leaving the block destroys the queue while this tone may still be
            // pending, and the count of 4 below requires the destructor to play it out.
            kuyruk.ekle(300, 10);
        }
        QCOMPARE(calinan.size(), 4);
        QCOMPARE(calinan.last(), (QPair<int, int>{300, 10}));
    }

    // The real output, on an ALSA configuration whose default device writes
    // its samples into a file: what reaches the device is the whole tone.
    void playsOnTheDefaultDevice()
    {
        TestEnv env;
        const QString cikti = env.filePath(QStringLiteral("ses.raw"));
        const QString conf = env.filePath(QStringLiteral("asound.conf"));
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("pcm.!default {\n"
                               "  type file\n"
                               "  slave.pcm { type null }\n"
                               "  file \"%1\"\n"
                               "  format \"raw\"\n"
                               "}\n")
                    .arg(cikti)
                    .toUtf8());
        f.close();
        qputenv("ALSA_CONFIG_PATH", conf.toLocal8Bit());
        Ses::bip(777, 177);
        // The tone must have ended before the variable is removed and the file is read, or the
        // file could be short.
        Ses::bekle();
        qunsetenv("ALSA_CONFIG_PATH");
        QFile ham(cikti);
        QVERIFY2(ham.open(QIODevice::ReadOnly), "the default device was not opened");
        const QByteArray bytes = ham.readAll();
        const auto beklenen = Ses::tonOrnekleri(777, 177, 48000);
        QCOMPARE(bytes.size(), qsizetype(beklenen.size() * 2));
        QVERIFY(std::memcmp(bytes.constData(), beklenen.data(), bytes.size()) == 0);
    }
};

VELD_TEST_GUILESS(TestSes)
#include "tst_ses.moc"
