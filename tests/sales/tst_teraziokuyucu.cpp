/*
 * Drives a serial scale reader from the other end of its line, playing the scale by reading the
 * requests and writing the replies. One table checks how reply bytes become text and weight with
 * no port at all; the other tests go through a port. Polled models send one request for each tik()
 * and take the answer at the next one, so those tests call tik() by hand, while DENSI asks and
 * reads by itself once connected and is waited for through the event loop. What the reader signals
 * ends up in a kept weight, which a reading without a weight clears.
 */
#include "sales/SepetGirisi.h"
#include "sales/TeraziAgirligi.h"
#include "sales/TeraziOkuyucu.h"
#include "support/PtyAygiti.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using Model = Ayarlar::TeraziModeli;
// QTest columns and QFETCH store their values through the meta-type system, so both types must be
// declared before the test tables use them.
Q_DECLARE_METATYPE(Ayarlar::TeraziModeli)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The scale's end and the reader, with the weight as the sales window keeps it.
struct Kurulum
{
    // Declared before the reader and so destroyed after it: the scale's end is still there while
    // the reader shuts down.
    PtyAygiti aygit;
    TeraziOkuyucu okuyucu;
    TeraziAgirligi agirlik;
    // No test expects this text, so a later comparison can match only after a reading has really
    // been signalled.
    QString metin = QStringLiteral("000,000");
    QStringList mesajlar;

    // An interval of 0 takes the model's default. No timer is passed to bagla(), so a polled model
    // moves only when a test calls tik().
    explicit Kurulum(Model model, int aralikMs = 0)
    {
        // Connected before bagla(), so that nothing signalled while connecting is lost. The text
        // is kept for every reading, but a reading without a weight clears the stored one, so an
        // old weight cannot be sold again.
        QObject::connect(&okuyucu, &TeraziOkuyucu::agirlikGeldi, &okuyucu,
                         [this](const QString &m, std::optional<double> kg) {
                             metin = m;
                             if (kg)
                                 agirlik.kaydet(*kg);
                             else
                                 agirlik.temizle();
                         });
        QObject::connect(&okuyucu, &TeraziOkuyucu::mesaj, &okuyucu,
                         [this](const QString &m) { mesajlar << m; });
        Ayarlar::TeraziAyari ayar;
        ayar.model = model;
        ayar.port = aygit.portAdi();
        ayar.aralikMs = aralikMs > 0 ? aralikMs : Ayarlar::varsayilanAralikMs(model);
        QString hata;
        baglandi = okuyucu.bagla(ayar, nullptr, &hata);
        if (!baglandi)
            qWarning("%s", qPrintable(hata));
    }
    // The initialiser runs before the constructor's body, so the result of bagla() assigned there
    // is kept.
    bool baglandi = false;

    // Looked up at each call, so no test holds a port pointer across a reconnect.
    QSerialPort *port() { return okuyucu.findChild<QSerialPort *>(); }
    // Waits until the reader's port holds `n` bytes from the scale.
    bool ulasti(qint64 n)
    {
        // Waiting runs the event loop, which is what moves the bytes into the port's buffer. It
        // suits the polled models, whose bytes stay unread there until the next tik().
        return QTest::qWaitFor([&] { return port()->bytesAvailable() >= n; }, 3000);
    }
};

} // namespace

class TestTeraziOkuyucu : public QObject
{
    Q_OBJECT

private slots:
    void dilimler_data()
    {
        QTest::addColumn<Model>("model");
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<std::optional<double>>("kg");
        // The first three characters are skipped and up to seven are taken: "ST,001.250kg" gives
        // "001.250". The cut reply below still shows its "001.2", but has no weight although that
        // text would read as a number; hexadecimal and negative values have none either.
        QTest::newRow("ACLAS") << Model::ACLASPS1 << QByteArray("ST,001.250kg\r\n") << "001.250"
                               << std::optional<double>(1.25);
        QTest::newRow("ACLAS 3 karakter") << Model::ACLASPS1 << QByteArray("ST,") << "" << std::optional<double>();
        QTest::newRow("ACLAS kisa") << Model::ACLASPS1 << QByteArray("ST,001.2") << "001.2"
                                    << std::optional<double>();
        QTest::newRow("ACLAS bozuk") << Model::ACLASPS1 << QByteArray("ST,0x1.250kg") << "0x1.250"
                                     << std::optional<double>();
        QTest::newRow("ACLAS eksi") << Model::ACLASPS1 << QByteArray("ST,-01.250kg") << "-01.250"
                                    << std::optional<double>();
        // Here the text is the first eight characters, spaces included. Both a comma and a point
        // serve as the decimal sign, and the padding does not stop "  0.750 " from giving 0.75.
        QTest::newRow("CAS ER JR 11") << Model::CASERJR << QByteArray("002,5000kg\r") << "002,5000"
                                      << std::optional<double>(2.5);
        QTest::newRow("CAS ER JR bosluklu") << Model::CASERJR << QByteArray("  0.750 \r\n") << "  0.750 "
                                            << std::optional<double>(0.75);
        // A reading of zero is a weight of 0.0, which differs from having no weight.
        QTest::newRow("CAS SW 1") << Model::CASSW1 << QByteArray("00.000\r\n") << "00.000"
                                  << std::optional<double>(0.0);
        // The text is the seven characters after the seven of "@00RD00", here "003.125" out of 29
        // bytes. The ten-byte reply ends after "003" and gives no weight.
        QTest::newRow("DENSI 29") << Model::DENSI << QByteArray("@00RD00003.125000000000015*\r\n") << "003.125"
                                  << std::optional<double>(3.125);
        QTest::newRow("DENSI 10") << Model::DENSI << QByteArray("@00RD00003") << "003"
                                  << std::optional<double>();
    }
    void dilimler()
    {
        QFETCH(Model, model);
        QFETCH(QByteArray, yanit);
        QFETCH(QString, metin);
        QFETCH(std::optional<double>, kg);
        QCOMPARE(TeraziOkuyucu::dilim(model, yanit), metin);
        QCOMPARE(TeraziOkuyucu::agirlik(model, yanit), kg);
    }

    // Each polled model: the request reaches the scale, the answer to it is
    // taken at the next tick.
    void yoklama_data()
    {
        QTest::addColumn<Model>("model");
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("kg");
        QTest::newRow("ACLAS PS1") << Model::ACLASPS1 << QByteArray("ST,001.250kg\r\n") << "001.250" << 1.25;
        QTest::newRow("CAS ER JR") << Model::CASERJR << QByteArray("002,5000kg\r") << "002,5000" << 2.5;
        QTest::newRow("CAS SW 1") << Model::CASSW1 << QByteArray("00.480\r\n") << "00.480" << 0.48;
    }
    void yoklama()
    {
        QFETCH(Model, model);
        QFETCH(QByteArray, yanit);
        QFETCH(QString, metin);
        QFETCH(double, kg);
        TestEnv env;
        Kurulum k(model);
        QVERIFY(k.baglandi);
        // The first tick has no answer to take and only sends the request. Reading that "$" here
        // means the one read at the end must come from the second tick, which takes the reply and
        // asks again.
        k.okuyucu.tik();
        QCOMPARE(k.aygit.oku(1), QByteArray("$"));
        QVERIFY(k.aygit.yaz(yanit));
        QVERIFY(k.ulasti(yanit.size()));
        k.okuyucu.tik();
        QCOMPARE(k.metin, metin);
        QVERIFY(k.agirlik.gecerliAgirlik().has_value() == (kg > 0));
        if (kg > 0)
            QCOMPARE(*k.agirlik.gecerliAgirlik(), Quantity::fromDouble(kg));
        QCOMPARE(k.aygit.oku(1), QByteArray("$"));
        QVERIFY(k.mesajlar.isEmpty());
    }

    void zamanlayiciAraligi()
    {
        TestEnv env;
        PtyAygiti aygit;
        TeraziOkuyucu okuyucu;
        QTimer zamanlayici;
        // An empty setting yields the model's own 333 ms, while "150" further down overrides it.
        Ayarlar::TeraziAyari ayar = Ayarlar::teraziAraligi(Model::CASERJR, QString());
        ayar.port = aygit.portAdi();
        QVERIFY(okuyucu.bagla(ayar, &zamanlayici));
        QCOMPARE(zamanlayici.interval(), 333);
        QVERIFY(zamanlayici.isActive());
        // The timer drives the requests by itself.
        QCOMPARE(aygit.oku(2, 3000), QByteArray("$$"));
        ayar = Ayarlar::teraziAraligi(Model::CASERJR, QStringLiteral("150"));
        ayar.port = aygit.portAdi();
        // Connects again without kes() in between: the running timer has to take over the new
        // interval.
        QVERIFY(okuyucu.bagla(ayar, &zamanlayici));
        QCOMPARE(zamanlayici.interval(), 150);
        okuyucu.kes();
        QVERIFY(!zamanlayici.isActive());
    }

    // A reply cut in two by the line: the tick that sees only its first half
    // sells nothing by it.
    void bolunmusYanitYoklama()
    {
        TestEnv env;
        Kurulum k(Model::ACLASPS1);
        k.okuyucu.tik();
        QCOMPARE(k.aygit.oku(1), QByteArray("$"));
        QVERIFY(k.aygit.yaz("ST,00"));
        // All five bytes must be in the port before the tick, or it would count as a silent one.
        // The tick then uses them up, so the next reply starts afresh and is not joined to this
        // half.
        QVERIFY(k.ulasti(5));
        k.okuyucu.tik();
        QCOMPARE(k.metin, QStringLiteral("00"));
        QVERIFY(!k.agirlik.gecerliAgirlik());
        const auto urun = [] {
            GirisUrunu u;
            u.UrunAdi = QStringLiteral("Domates");
            u.GrupAdi = SepetGirisi::TeraziliGrup;
            return u;
        }();
        // The typed "1" must not be sold as the quantity of a weighed product: without a weight
        // there is no quantity, only the refusal. With 2 kg on the scale the same "1" gives 2.
        const SepetGirisi::Miktar m = SepetGirisi::miktarBelirle(urun, QStringLiteral("1"),
                                                                 k.agirlik.gecerliAgirlik());
        QVERIFY(!m.deger);
        QCOMPARE(m.red, SepetGirisi::TeraziAgirligiYokMesaji);
        // A whole reply afterwards gives the weight again.
        QVERIFY(k.aygit.yaz("ST,002.000kg"));
        QVERIFY(k.ulasti(12));
        k.okuyucu.tik();
        QCOMPARE(*k.agirlik.gecerliAgirlik(), Quantity::fromWhole(2));
        QCOMPARE(*SepetGirisi::miktarBelirle(urun, QStringLiteral("1"), k.agirlik.gecerliAgirlik()).deger,
                 Quantity::fromWhole(2));
    }

    void densiBolunmusYanit()
    {
        TestEnv env;
        Kurulum k(Model::DENSI, 400);
        QVERIFY(k.baglandi);
        // The request goes out on connecting, without any tick.
        QCOMPARE(k.aygit.oku(16), QByteArray("@00RD0000001552*"));
        // Set up before the first bytes are written, so that a reading given too early, from the
        // first half alone, would be counted.
        QSignalSpy agirliklar(&k.okuyucu, &TeraziOkuyucu::agirlikGeldi);
        QVERIFY(k.aygit.yaz("@00RD00004.5"));
        QTest::qWait(50);
        QVERIFY(agirliklar.isEmpty());
        // The 12 bytes already sent and these 17 make the full 29, and the text "004.5" is
        // completed to "004.500". A quantity unit is a ten-thousandth, so 4.5 is 45000 units.
        QVERIFY(k.aygit.yaz("00000000000015*\r\n"));
        QTRY_COMPARE(agirliklar.count(), 1);
        QCOMPARE(k.metin, QStringLiteral("004.500"));
        QCOMPARE(*k.agirlik.gecerliAgirlik(), Quantity::fromUnits(45000));
        // The complete reply sends the next request at once.
        QCOMPARE(k.aygit.oku(16), QByteArray("@00RD0000001552*"));
    }

    void densiKisaYanit()
    {
        TestEnv env;
        Kurulum k(Model::DENSI, 200);
        QCOMPARE(k.aygit.oku(16), QByteArray("@00RD0000001552*"));
        // An earlier weight is put in place so that its clearing by the short reply can be seen.
        k.agirlik.kaydet(1.0);
        QVERIFY(k.aygit.yaz("@00RD00003"));
        // The gap limit ends the short reply.
        QTRY_COMPARE(k.metin, QStringLiteral("003"));
        QVERIFY(!k.agirlik.gecerliAgirlik());
        QCOMPARE(k.aygit.oku(16), QByteArray("@00RD0000001552*"));
    }

    void susanTerazi_data()
    {
        QTest::addColumn<Model>("model");
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QString>("mesaj");
        const QString genel = QStringLiteral("Terazi Bağlantınızı Gerçekleştiremiyoruz.\r\nLütfen bağlantı ayarlarınızı "
                                             "kontrol edip, tekrar deneyiniz.");
        QTest::newRow("ACLAS PS1") << Model::ACLASPS1 << QByteArray("ST,001.250kg") << genel;
        // This model's message carries its name in front of the common text.
        QTest::newRow("CAS SW 1") << Model::CASSW1 << QByteArray("01.250") << QStringLiteral("CAS SW 1 ") + genel;
    }
    void susanTerazi()
    {
        QFETCH(Model, model);
        QFETCH(QByteArray, yanit);
        QFETCH(QString, mesaj);
        TestEnv env;
        Kurulum k(model);
        k.okuyucu.tik();
        QVERIFY(k.aygit.yaz(yanit));
        QVERIFY(k.ulasti(yanit.size()));
        k.okuyucu.tik();
        QVERIFY(k.agirlik.gecerliAgirlik());

        // The first tick without an answer clears the weight.
        k.okuyucu.tik();
        QCOMPARE(k.metin, QString());
        QVERIFY(!k.agirlik.gecerliAgirlik());
        QVERIFY(k.mesajlar.isEmpty());
        // Enough silence: the port is opened again and the message comes once.
        for (int i = 0; i < 4 * TeraziOkuyucu::SessizTurSiniri; ++i)
            k.okuyucu.tik();
        QCOMPARE(k.mesajlar, QStringList{mesaj});
        QVERIFY(k.okuyucu.bagli());

        // The scale answers again: weight back, and a later silence may warn again.
        k.aygit.bekleyen();
        QVERIFY(k.aygit.yaz(yanit));
        QVERIFY(k.ulasti(yanit.size()));
        k.okuyucu.tik();
        QVERIFY(k.agirlik.gecerliAgirlik());
    }

    void densiSusar()
    {
        TestEnv env;
        // The short interval of 20 ms lets the silent rounds add up quickly; no tick is called
        // because this model keeps its own pace.
        Kurulum k(Model::DENSI, 20);
        QVERIFY(k.baglandi);
        k.agirlik.kaydet(1.0);
        QTRY_VERIFY(!k.agirlik.gecerliAgirlik());
        QTRY_COMPARE(k.mesajlar.size(), 1);
        // Time for three more times the silence limit at 20 ms a round, in which no second message
        // may come.
        QTest::qWait(20 * 3 * TeraziOkuyucu::SessizTurSiniri);
        QCOMPARE(k.mesajlar.size(), 1);
        // Still asking: a scale that comes back is read again.
        k.aygit.bekleyen();
        QCOMPARE(k.aygit.oku(16), QByteArray("@00RD0000001552*"));
    }

    void portAcilmaz()
    {
        TestEnv env;
        TeraziOkuyucu okuyucu;
        QTimer zamanlayici;
        Ayarlar::TeraziAyari ayar = Ayarlar::teraziAraligi(Model::ACLASPS1, QString());
        ayar.port = QStringLiteral("/dev/ttyVELDYOK0");
        QString mesaj;
        QVERIFY(!okuyucu.bagla(ayar, &zamanlayici, &mesaj));
        // Only the start is compared, since the reason after the port's name comes from the
        // system. A failed connection must also leave the timer stopped.
        QVERIFY2(mesaj.startsWith(QStringLiteral("Seri port açılamadı: /dev/ttyVELDYOK0: ")), qPrintable(mesaj));
        QVERIFY(!zamanlayici.isActive());
    }
};

VELD_TEST(TestTeraziOkuyucu)
#include "tst_teraziokuyucu.moc"
