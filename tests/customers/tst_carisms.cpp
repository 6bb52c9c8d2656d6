/*
 * Exercises the SMS feature of the customer windows from the request bytes up to the screens. The
 * lower tests build bodies and run the client against a loopback gateway that keeps what arrives
 * and plays queued answers. The middle ones drive a multi-recipient run and the recipient list.
 * The upper ones click through real windows on a test store, with message boxes recorded instead
 * of shown. The class holds no fields, so each test builds its own gateway, client and store, and
 * what a test changes for the whole process it puts back.
 */
#include "customers/SmsAlicilari.h"
#include "customers/SmsAyarlari.h"
#include "customers/SmsIstegi.h"
#include "customers/SmsIstemcisi.h"
#include "customers/SmsTestSunucusu.h"
#include "customers/TFormCARISMS.h"
#include "customers/TFormEXCELUYARI.h"
#include "customers/TFormSMSAYARLARI.h"
#include "customers/TformAylikOdemeler.h"
#include "platform/settings/AyarDeposu.h"
#include "sales/SatisTestDeposu.h"
#include "support/MessageRecorder.h"
#include "support/SurecBellegi.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTableWidget>
#include <QtTest>

namespace {

// The account behind nearly all the tests. Its values are spelled out again in the expected bytes
// and texts, so a change here must be made there too. The gateway address is left unset; a test
// that saves the account for sending fills it in.
SmsHesabi hesap()
{
    SmsHesabi h;
    h.kullaniciNo = QStringLiteral("1234");
    h.kullaniciAdi = QStringLiteral("dukkan");
    h.sifre = QStringLiteral("Gizli-Sifre-987");
    h.gonderen = QStringLiteral("VELDKAS");
    h.sablon = QStringLiteral("borcunuz bulunmaktadır.");
    h.aktif = true;
    h.okUyarisi = true;
    return h;
}

// borcTL is in whole lira: 4500 becomes the balance printed as 4.500,00.
CariSatiri musteri(qint64 no, const QString &ad, const QString &tel, qint64 borcTL = 0, bool kara = false)
{
    CariSatiri c;
    c.MusteriNo = no;
    c.AdiSoyadi = ad;
    c.TelefonNumarasi = tel;
    c.ToplamBorc = Money::fromWhole(borcTL);
    c.karaListede = kara;
    return c;
}

// Keeps the list's order, so one comparison checks both who is listed and how they are sorted.
QStringList adlar(const QList<SmsAlicilari::Alici> &l)
{
    QStringList out;
    for (const auto &a : l)
        out << a.ad;
    return out;
}

// How much the process may grow while it refuses an endless answer: a few
// socket buffers and the cap, not the answer. Checked where the figures
// tell what the program holds (SurecBellegi::olculur); under the sanitizer
// the bytes the gateway got out still bound what was taken.
constexpr qint64 BellekPayiKB = 8 * 1024;

// The gateway on a thread of its own, as a real one is: it sends as fast as
// the till's socket takes, whatever the till's event loop is doing.
struct AyriSunucu
{
    // The order of these three fields matters: the gateway is built on the creating thread, and
    // its address is read from it before the constructor hands it to the other thread. Later the
    // address can be used without a cross-thread call.
    QThread is;
    SmsTestSunucusu *sunucu = new SmsTestSunucusu;
    QString adres = sunucu->adres();

    explicit AyriSunucu(const QList<SmsTestSunucusu::Yanit> &yanitlar)
    {
        // The answers are set while the gateway still belongs to this thread. After the move its
        // fields may be touched only from its own thread.
        sunucu->yanitlar = yanitlar;
        sunucu->moveToThread(&is);
        is.start();
    }
    ~AyriSunucu()
    {
        // The gateway is deleted on the thread it lives on, as Qt asks of sockets and servers.
        // This must come before quit(): once that event loop has ended, a blocking call into it
        // would never return.
        QMetaObject::invokeMethod(sunucu, [this] { delete sunucu; }, Qt::BlockingQueuedConnection);
        is.quit();
        is.wait();
    }
    // The count is read on the gateway's thread while the caller waits, so it is never read during
    // a write. A blocking call made from the gateway's own thread would deadlock, so this is for
    // the test's thread.
    qint64 gonderilen()
    {
        qint64 n = 0;
        QMetaObject::invokeMethod(sunucu, [&] { n = sunucu->gonderilen; }, Qt::BlockingQueuedConnection);
        return n;
    }
    int kapanan()
    {
        int n = 0;
        QMetaObject::invokeMethod(sunucu, [&] { n = sunucu->kapanan; }, Qt::BlockingQueuedConnection);
        return n;
    }
};

// Everything written to the message log while it lives.
struct GunlukYakalayici
{
    // Qt takes a plain function as message handler, which has no object to write to, so the text
    // is kept in a static shared by all instances. The constructor empties it, and it can still be
    // read after the destructor.
    static QString &metin()
    {
        static QString m;
        return m;
    }
    static void yakala(QtMsgType, const QMessageLogContext &, const QString &m) { metin() += m + QLatin1Char('\n'); }
    QtMessageHandler onceki;
    // The handler found here is put back by the destructor, so instances must end in the reverse
    // order of their making. While one is installed, messages are collected and not passed on to
    // the earlier handler.
    GunlukYakalayici() : onceki(qInstallMessageHandler(&GunlukYakalayici::yakala)) { metin().clear(); }
    ~GunlukYakalayici() { qInstallMessageHandler(onceki); }
};

// The common ground of the window tests: a store with four customers, a saved account that points
// at the loopback gateway, and a recorder for the message boxes. Members are built in this order
// and destroyed in reverse, so the environment is there before the store and outlives it.
struct Kurulum
{
    TestEnv env;
    SatisTestDeposu depo;
    MessageRecorder mesajlar;
    SmsTestSunucusu sunucu;

    Kurulum(bool aktif = true, bool okUyarisi = true)
    {
        // Each customer covers a case. 1 is the plain one, 2 and 3 share a name but not a number,
        // 2 is blacklisted through BabaAdi '1', and 4 has a number the bulk send leaves out as
        // invalid. The balances are 4500, 100, 250 and 50, so an amount range can split them.
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc, BabaAdi) VALUES "
                                     "(1, 'AYŞE YILMAZ', '05321112233', ?, ''), (2, 'ALİ VELİ', '05001112233', ?, '1'), "
                                     "(3, 'ALİ VELİ', '05449998877', ?, ''), (4, 'BOZUK NUMARA', '02121112233', ?, '')"),
                      {QVariant::fromValue(Money::fromWhole(4500)), QVariant::fromValue(Money::fromWhole(100)),
                       QVariant::fromValue(Money::fromWhole(250)), QVariant::fromValue(Money::fromWhole(50))});
        SmsHesabi h = hesap();
        h.aktif = aktif;
        h.okUyarisi = okUyarisi;
        // The gateway's port is known only once it runs, so the address is filled in here, before
        // the account is saved and a window reads it.
        h.sunucu = sunucu.adres();
        SmsAyarlari::yaz(depo.baglanti(), h);
    }

    // The window has no parent, so the caller must end it, by delete or by closing it. The name,
    // number and balance are those of customer 1, as a calling window would hand them over.
    TFormCARISMS *pencere()
    {
        auto *f = new TFormCARISMS(nullptr, depo.baglanti(), 1366);
        f->cariYaz(QStringLiteral("AYŞE YILMAZ"), QStringLiteral("05321112233"), QStringLiteral("4.500,00"));
        f->show();
        return f;
    }
};

// Clicks a send button and waits for the window to say its run is over. The spy is made before the
// click so that no signal is missed, and wait() counts only signals that come while it waits, so
// the run has to end from the event loop and not inside the click. A failed check leaves only this
// helper; the calling test goes on.
void bekle(TFormCARISMS *f, QPushButton *gonder)
{
    QSignalSpy bitti(f, &TFormCARISMS::gonderimBitti);
    gonder->click();
    QVERIFY(bitti.wait(10000));
}

} // namespace

// QtTest runs each private slot as a test and calls it once for every row of the slot with the
// same name and _data at its end. A failed check returns from the slot at once, so anything that
// must be undone has to hang on a destructor.
class TestCariSms : public QObject
{
    Q_OBJECT

private slots:
    // The gateway's three request kinds, byte for byte.
    void govdeler_data()
    {
        // The bodies are built here, while the rows are laid out, so the test itself has only to
        // compare.
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QByteArray>("beklenen");
        const SmsHesabi h = hesap();
        // The part shared by the one-recipient bodies. It stops inside the open tel element, so
        // each row goes on with the number, closes tel and opens the message.
        const QByteArray bas = "<sms><kno>1234</kno><kulad>dukkan</kulad><sifre>Gizli-Sifre-987</sifre><gonderen>VELDKAS"
                               "</gonderen><telmesajlar><telmesaj><tel>";
        const QByteArray son = "</mesaj></telmesaj></telmesajlar><tur>Turkce</tur></sms>";
        QTest::newRow("single") << SmsIstegi::tekGovde(h, QStringLiteral("05321112233"), QStringLiteral("Çay 5 ₺"))
                                << bas + "05321112233</tel><mesaj>" + QStringLiteral("Çay 5 ₺").toUtf8() + son;
        // The text tries to close its own element and add a second number. Escaped, it stays text:
        // the body still has one tel, and the recipient reads the characters as typed.
        QTest::newRow("single, markup in the text")
            << SmsIstegi::tekGovde(h, QStringLiteral("05321112233"), QStringLiteral("a & b </mesaj><tel>05000000000"))
            << bas + "05321112233</tel><mesaj>a &amp; b &lt;/mesaj&gt;&lt;tel&gt;05000000000" + son;
        // The greeting, name, template and balance are joined with a blank before and after the
        // whole. The name is escaped like the text, since it comes from the customer's record and
        // may hold markup characters too.
        QTest::newRow("personal")
            << SmsIstegi::kisiyeOzelGovde(h, QStringLiteral("05449998877"), QStringLiteral("ŞÜKRÜ </mesaj>"),
                                          Money::fromWhole(4500))
            << bas + "05449998877</tel><mesaj> " + QStringLiteral("Sayın ŞÜKRÜ &lt;/mesaj&gt;, borcunuz bulunmaktadır. "
                                                                   "4.500,00 ").toUtf8() + son;
        // The bulk body is laid out differently: the text stands once, the numbers are joined by
        // commas in the order given, and the blanks between the elements are part of what is
        // compared.
        QTest::newRow("list")
            << SmsIstegi::topluGovde(h, QStringLiteral("İndirim"), {QStringLiteral("05321112233"), QStringLiteral("05449998877"),
                                                                    QStringLiteral("05001112233")})
            << "<sms><kno>1234</kno> <kulad>dukkan</kulad> <sifre>Gizli-Sifre-987</sifre> <tur>Turkce</tur> "
               "<gonderen>VELDKAS</gonderen> <mesaj>" + QStringLiteral("İndirim").toUtf8()
                   + "</mesaj>  <numaralar>05321112233,05449998877,05001112233</numaralar>  </sms> ";
        // A blank account still gives every element, empty, so the shape of the body does not
        // depend on what has been filled in.
        SmsHesabi bos;
        QTest::newRow("empty account") << SmsIstegi::tekGovde(bos, QString(), QString())
                                       << QByteArray("<sms><kno></kno><kulad></kulad><sifre></sifre><gonderen></gonderen>"
                                                     "<telmesajlar><telmesaj><tel></tel><mesaj>")
                                              + son;
    }

    void govdeler()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QByteArray, beklenen);
        QCOMPARE(govde, beklenen);
    }

    void cevaplar_data()
    {
        // A reply counts as sent only when the status is good and the body does not open with an
        // error. For a refusal told in the body the explanation is that body, trimmed; otherwise
        // it is the reason phrase and the code.
        QTest::addColumn<int>("kod");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("ok") << 200 << QByteArray("00 123456") << true << "OK 200";
        QTest::newRow("ok, empty") << 200 << QByteArray() << true << "OK 200";
        QTest::newRow("server error") << 500 << QByteArray() << false << "OK 500";
        // The leading blanks are skipped before the word is looked for, and they are missing from
        // the explanation as well.
        QTest::newRow("error word") << 200 << QByteArray("  HATA: kullanıcı adı yanlış") << false
                                    << "HATA: kullanıcı adı yanlış";
        QTest::newRow("error, lower case") << 200 << QByteArray("error 30") << false << "error 30";
        QTest::newRow("negative code") << 200 << QByteArray("-2") << false << "-2";
        // HATA must be a whole word. HATASIZ begins with the same four letters but counts as
        // success.
        QTest::newRow("word inside") << 200 << QByteArray("HATASIZ 1") << true << "OK 200";
    }

    void cevaplar()
    {
        QFETCH(int, kod);
        QFETCH(QByteArray, govde);
        QFETCH(bool, basarili);
        QFETCH(QString, aciklama);
        // The reason phrase is fixed to OK for all rows, which is why the 500 row expects "OK
        // 500".
        const auto c = SmsIstegi::cevapCoz(kod, QStringLiteral("OK"), govde);
        QCOMPARE(c.basarili, basarili);
        QCOMPARE(c.aciklama, aciklama);
    }

    // One request against the loopback gateway: what arrives, and each way it ends.
    void istemci_data()
    {
        // bekle makes the gateway hold its answer back and iptal makes the test cancel. A held
        // answer without a cancel has to end in the time-out.
        QTest::addColumn<int>("kod");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("bekle");
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("cerceve"); // how the answer's end is told
        QTest::newRow("sent") << 200 << QByteArray("00 1") << false << false << int(SmsIstemcisi::Sonuc::Gonderildi)
                              << QStringLiteral("length");
        QTest::newRow("status 403") << 403 << QByteArray() << false << false << int(SmsIstemcisi::Sonuc::Reddedildi)
                                    << QStringLiteral("length");
        QTest::newRow("error body") << 200 << QByteArray("HATA 01") << false << false
                                    << int(SmsIstemcisi::Sonuc::Reddedildi) << QStringLiteral("length");
        QTest::newRow("time-out") << 200 << QByteArray() << true << false << int(SmsIstemcisi::Sonuc::ZamanAsimi)
                                  << QStringLiteral("length");
        QTest::newRow("cancel") << 200 << QByteArray() << true << true << int(SmsIstemcisi::Sonuc::Iptal)
                                << QStringLiteral("length");
        // The five rows above announce a length. These repeat a success and a refusal for the two
        // other ways an HTTP body can end, because an error text that was cut short could be taken
        // for something else.
        for (const char *cerceve : {"chunks", "closing"}) {
            QTest::addRow("sent, %s", cerceve) << 200 << QByteArray("00 1234") << false << false
                                               << int(SmsIstemcisi::Sonuc::Gonderildi) << QString::fromLatin1(cerceve);
            QTest::addRow("error body, %s", cerceve) << 200 << QByteArray("HATA 01 yetkisiz") << false << false
                                                     << int(SmsIstemcisi::Sonuc::Reddedildi) << QString::fromLatin1(cerceve);
        }
    }

    void istemci()
    {
        QFETCH(int, kod);
        QFETCH(QByteArray, govde);
        QFETCH(bool, bekle);
        QFETCH(bool, iptal);
        QFETCH(int, sonuc);
        QFETCH(QString, cerceve);
        SmsTestSunucusu sunucu;
        SmsTestSunucusu::Yanit y;
        y.kod = kod;
        y.govde = govde;
        y.bekle = bekle;
        // For "closing" both flags are false: neither a length nor chunks, so only the end of the
        // connection tells the client that the body is complete.
        y.parcali = cerceve == QLatin1String("chunks");
        y.uzunlukSoyle = cerceve == QLatin1String("length");
        sunucu.yanitlar << y;
        SmsIstemcisi c;
        // In the cancel row the deadline is put far off so that it cannot end the request before
        // the cancel does. Elsewhere half a second keeps the time-out row short.
        c.setZamanAsimi(iptal ? 60000 : 500);
        QSignalSpy bitti(&c, &SmsIstemcisi::bitti);
        const QByteArray istek = SmsIstegi::tekGovde(hesap(), QStringLiteral("05321112233"), QStringLiteral("x"));
        QVERIFY(c.gonder(SmsIstemcisi::adres(sunucu.adres(), SmsIstegi::TekYolu), istek));
        // One client carries one request at a time. The second call is turned down rather than
        // queued, which the count of one request further down confirms.
        QVERIFY(!c.gonder(SmsIstemcisi::adres(sunucu.adres(), SmsIstegi::TekYolu), istek));
        if (iptal) {
            // The cancel has to meet a request the gateway has already received, not one still
            // waiting to go out.
            QTRY_COMPARE(sunucu.istekler.size(), 1);
            c.iptal();
        }
        // Cancelling ends the request at once (bitti() is already in):
        // wait for the answer, not for a fresh signal after it.
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, 10000);
        const SmsIstemcisi::Cevap cevap = bitti.at(0).at(0).value<SmsIstemcisi::Cevap>();
        QCOMPARE(int(cevap.sonuc), sonuc);
        // The gateway's own words, read whole however they came.
        if (cevap.sonuc == SmsIstemcisi::Sonuc::Reddedildi && kod == 200)
            QCOMPARE(cevap.aciklama, QString::fromLatin1(govde));
        QCOMPARE(sunucu.istekler.size(), 1);
        // The path is the gateway's address joined with the one-recipient path; bulk sends go to
        // another path.
        QCOMPARE(sunucu.istekler[0].yol, QStringLiteral("/panel/smsgonderNNpost.php"));
        QCOMPARE(sunucu.istekler[0].icerikTuru, QByteArray("application/xml"));
        QCOMPARE(sunucu.istekler[0].govde, istek);
        // Whatever the outcome, the client must be free for the next request once it has reported.
        QVERIFY(!c.mesgul());
    }

    // A gateway over TLS: the password goes only to a gateway whose
    // certificate an authority the till trusts signed for the address's own
    // name. The trusted authority is the test's own, added for this process
    // only; the system's list is left alone.
    void tls_data()
    {
        // gider tells whether the request may leave the till. Each of the two refusing rows breaks
        // one condition only: the signer in one, the host name in the other.
        QTest::addColumn<QString>("sertifika");
        QTest::addColumn<bool>("gider");
        QTest::newRow("trusted, its own name") << QStringLiteral("dogru") << true;
        QTest::newRow("signed by nobody trusted") << QStringLiteral("kendinden") << false;
        QTest::newRow("trusted, another host's name") << QStringLiteral("baskaad") << false;
    }

    void tls()
    {
        QFETCH(QString, sertifika);
        QFETCH(bool, gider);
        // The default configuration belongs to the whole process, so it is kept here to be put
        // back. The client is made after the change and takes the test authority from that
        // default.
        const QSslConfiguration onceki = QSslConfiguration::defaultConfiguration();
        QSslConfiguration guvenen = onceki;
        guvenen.addCaCertificates({QSslCertificate(SmsTestSunucusu::sertifikaDosyasi(QStringLiteral("yetkili.pem")))});
        QSslConfiguration::setDefaultConfiguration(guvenen);
        // Restores the default from a destructor, because a failed check returns from the middle
        // of the test and would otherwise leave the authority trusted for the tests that follow.
        struct Geri
        {
            QSslConfiguration ayar;
            ~Geri() { QSslConfiguration::setDefaultConfiguration(ayar); }
        } geri{onceki};

        SmsTestSunucusu sunucu(sertifika);
        QVERIFY(sunucu.adres().startsWith(QLatin1String("https://127.0.0.1:")));
        SmsIstemcisi c;
        QSignalSpy bitti(&c, &SmsIstemcisi::bitti);
        const QByteArray govde = SmsIstegi::tekGovde(hesap(), QStringLiteral("05321112233"), QStringLiteral("x"));
        QVERIFY(c.gonder(SmsIstemcisi::adres(sunucu.adres(), SmsIstegi::TekYolu), govde));
        QVERIFY(bitti.wait(20000));
        const SmsIstemcisi::Cevap cevap = bitti.at(0).at(0).value<SmsIstemcisi::Cevap>();
        if (gider) {
            QVERIFY2(cevap.sonuc == SmsIstemcisi::Sonuc::Gonderildi, qPrintable(cevap.aciklama));
            QCOMPARE(sunucu.istekler.size(), 1);
            QCOMPARE(sunucu.istekler[0].govde, govde);
        } else {
            // A failed TLS handshake is reported like a gateway that cannot be reached, not as a
            // refusal, since no reply was ever read.
            QCOMPARE(int(cevap.sonuc), int(SmsIstemcisi::Sonuc::Baglanamadi));
            QVERIFY(!cevap.aciklama.isEmpty());
            // Refused before a byte of the request (and its password) left.
            QCOMPARE(sunucu.istekler.size(), 0);
        }
    }

    // A request that fails before it reaches a gateway (an address that is
    // no address, or one the system has no route to), cancelled and followed
    // at once by the next: each request gets its own one report, from the
    // event loop, and the next one is sent and answered.
    void raporKendiIstegine_data()
    {
        // All three addresses fail on this machine, so the rows need no outside network.
        QTest::addColumn<QString>("adres");
        QTest::newRow("not an address") << QStringLiteral("ftp://sms.ornek.test/panel");
        QTest::newRow("no host") << QStringLiteral("http:///panel");
        // Multicast: TCP to it fails inside the connect call.
        QTest::newRow("no route") << QStringLiteral("http://224.0.0.1:9/panel");
    }

    void raporKendiIstegine()
    {
        QFETCH(QString, adres);
        SmsTestSunucusu sunucu;
        SmsIstemcisi c;
        c.setZamanAsimi(60000);
        QSignalSpy bitti(&c, &SmsIstemcisi::bitti);
        // gonder() accepts even an address that cannot work. The failure is told through bitti(),
        // so callers have a single place to handle it.
        QVERIFY(c.gonder(QUrl(adres), "ilk"));
        // Nothing may be reported before gonder() has returned, or a caller would get the result
        // while still starting the request.
        QCOMPARE(bitti.size(), 0);
        // The cancel reports before it returns. The event loop has not run since the start, so the
        // outcome is the cancel and not the failed address.
        c.iptal();
        QCOMPARE(bitti.size(), 1);
        QCOMPARE(int(bitti.at(0).at(0).value<SmsIstemcisi::Cevap>().sonuc), int(SmsIstemcisi::Sonuc::Iptal));
        // Started without a turn of the event loop in between, so anything the first request left
        // queued is still waiting and must not be taken for this one's result.
        QVERIFY(c.gonder(SmsIstemcisi::adres(sunucu.adres(), SmsIstegi::TekYolu), "ikinci"));
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 2, 10000);
        // The second report, at index 1, has to be the second request's own success.
        const SmsIstemcisi::Cevap ikinci = bitti.at(1).at(0).value<SmsIstemcisi::Cevap>();
        QVERIFY2(ikinci.sonuc == SmsIstemcisi::Sonuc::Gonderildi, qPrintable(ikinci.aciklama));
        QCOMPARE(sunucu.istekler.size(), 1);
        QCOMPARE(sunucu.istekler[0].govde, QByteArray("ikinci"));
        QVERIFY(!c.mesgul());
        // A late report of the first request would come after the second's.
        QCoreApplication::processEvents();
        QCOMPARE(bitti.size(), 2);
    }

    // A gateway that answers without end (with a length, without one, in
    // chunks), or a byte at a time: the answer is refused past its cap
    // without being held, and the request ends by its deadline however the
    // bytes trickle in. The till's memory stays where it was, also a while
    // after the request ended.
    void sinirsizYanit_data()
    {
        // sonuc separates the two ways out. The three floods pass the size cap and are refused,
        // while the drip is too slow to reach it and runs into the deadline.
        QTest::addColumn<int>("akis");
        QTest::addColumn<bool>("uzunlukSoyle");
        QTest::addColumn<int>("sonuc");
        QTest::newRow("2 GB announced") << int(SmsTestSunucusu::Yanit::Akis::Sel) << true
                                        << int(SmsIstemcisi::Sonuc::Reddedildi);
        QTest::newRow("endless, unannounced") << int(SmsTestSunucusu::Yanit::Akis::Sel) << false
                                              << int(SmsIstemcisi::Sonuc::Reddedildi);
        QTest::newRow("endless, chunked") << int(SmsTestSunucusu::Yanit::Akis::Parcali) << false
                                          << int(SmsIstemcisi::Sonuc::Reddedildi);
        QTest::newRow("slow drip") << int(SmsTestSunucusu::Yanit::Akis::Damla) << false
                                   << int(SmsIstemcisi::Sonuc::ZamanAsimi);
    }

    void sinirsizYanit()
    {
        QFETCH(int, akis);
        QFETCH(bool, uzunlukSoyle);
        QFETCH(int, sonuc);
        SmsTestSunucusu::Yanit y;
        // The kind of stream travels through the row as an int and is turned back into the enum
        // here.
        y.akis = SmsTestSunucusu::Yanit::Akis(akis);
        y.uzunlukSoyle = uzunlukSoyle;
        // One whole answer first, so what the network code loads once is
        // not counted against this answer.
        AyriSunucu sunucu({SmsTestSunucusu::Yanit(), y});
        SmsIstemcisi c;
        // Short enough for the drip row to end soon. The floods are expected to reach the cap well
        // within it.
        const int sure = 1500;
        c.setZamanAsimi(sure);
        QSignalSpy bitti(&c, &SmsIstemcisi::bitti);
        const QUrl adres = SmsIstemcisi::adres(sunucu.adres, SmsIstegi::TekYolu);
        const QByteArray govde = SmsIstegi::tekGovde(hesap(), QStringLiteral("05321112233"), QStringLiteral("x"));
        QVERIFY(c.gonder(adres, govde));
        QVERIFY(bitti.wait(10000));
        QCOMPARE(int(bitti.at(0).at(0).value<SmsIstemcisi::Cevap>().sonuc), int(SmsIstemcisi::Sonuc::Gonderildi));
        // The first answer's report is dropped so that index 0 below is the one under test.
        bitti.clear();
        // The base line is taken after a complete exchange and before the large answer starts. All
        // the readings are divided to KB to match BellekPayiKB.
        const qint64 bellekOnce = SurecBellegi::simdi() / 1024;
        QVERIFY(c.gonder(adres, govde));
        // The gateway never ends these answers itself, so an end at all is
        // the till's: by the cap, or by the deadline however the bytes
        // trickle in (a time-out that began again with every byte would
        // never come). The wait is long only for a loaded machine.
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, 60000);
        const SmsIstemcisi::Cevap cevap = bitti.at(0).at(0).value<SmsIstemcisi::Cevap>();
        QCOMPARE(int(cevap.sonuc), sonuc);
        // The drip row has no such text to check. For the floods the message names the cap of 64
        // KB, so a change of the cap shows up here.
        if (cevap.sonuc == SmsIstemcisi::Sonuc::Reddedildi)
            QCOMPARE(cevap.aciklama, QStringLiteral("SMS sunucusunun yanıtı 64 KB sınırını aşıyor."));
        QVERIFY(!c.mesgul());
        // Read right after the report, before the event loop gets another turn: this is what was
        // held while the answer was being refused.
        const qint64 bellekSonra = SurecBellegi::simdi() / 1024;
        QVERIFY2(!SurecBellegi::olculur || bellekSonra - bellekOnce < BellekPayiKB,
                 qPrintable(QStringLiteral("%1 KB -> %2 KB").arg(bellekOnce).arg(bellekSonra)));
        // The gateway goes on offering its answer until it finds the
        // connection closed; nothing more of it comes in, then or after.
        QTRY_COMPARE_WITH_TIMEOUT(sunucu.kapanan(), 2, 60000);
        // Both connections are closed by now, the first exchange's and this one's. One more turn
        // of the event loop lets anything still queued arrive before memory is read again.
        QCoreApplication::processEvents();
        // The same limit against the same base line, so an answer that went on being taken in
        // after the report would show here.
        const qint64 bellekDahaSonra = SurecBellegi::simdi() / 1024;
        QVERIFY2(!SurecBellegi::olculur || bellekDahaSonra - bellekOnce < BellekPayiKB,
                 qPrintable(QStringLiteral("%1 KB -> %2 KB, once the gateway stopped %3 KB")
                                .arg(bellekOnce)
                                .arg(bellekSonra)
                                .arg(bellekDahaSonra)));
        // The till stopped taking the answer: no more than its cap and what
        // the two sockets' buffers hold ever left the gateway.
        const qint64 gonderilen = sunucu.gonderilen();
        // The limit is 16 MB, far more than the cap of 64 KB plus socket buffers needs, and far
        // less than the 2 GB the first row announces.
        QVERIFY2(gonderilen < 16 * 1024 * 1024, qPrintable(QString::number(gonderilen)));
    }

    // A refused connection must end in a report of its own kind, apart from a time-out and from a
    // refusal by the gateway.
    void baglantiYok()
    {
        // A port nobody listens on.
        quint16 port = 0;
        {
            // The system picks a free port, and the server gives it up at the end of this block.
            // What remains is a port number that was valid a moment ago and has no listener.
            QTcpServer s;
            s.listen(QHostAddress::LocalHost);
            port = s.serverPort();
        }
        SmsIstemcisi c;
        QSignalSpy bitti(&c, &SmsIstemcisi::bitti);
        QVERIFY(c.gonder(QUrl(QStringLiteral("http://127.0.0.1:%1/panel/smsgonderNNpost.php").arg(port)), "x"));
        QVERIFY(bitti.wait(10000));
        QCOMPARE(int(bitti.at(0).at(0).value<SmsIstemcisi::Cevap>().sonuc), int(SmsIstemcisi::Sonuc::Baglanamadi));
    }

    // Personal reminders: failures and skips are counted, a retry sends only
    // what was not sent, a cancel leaves the rest unsent.
    void gonderim()
    {
        // Four jobs go through three runs: one with a failure and a skip, a retry, and one that is
        // cancelled and then resumed. The job list keeps its states between calls of baslat(),
        // which is what makes a retry possible.
        SmsTestSunucusu sunucu;
        SmsIstemcisi c;
        c.setZamanAsimi(60000);
        SmsGonderimi g(c);
        QList<SmsIsi> isler;
        // The number of customer 2 is too short to be sent to. The other three are well formed.
        for (const auto &[no, tel] : QList<std::pair<int, QString>>{
                 {1, "05321112233"}, {2, "0532"}, {3, "05449998877"}, {4, "05001112233"}}) {
            SmsIsi i;
            i.musteriNo = no;
            i.telefon = tel;
            // The body carries the customer's number, so the gateway's record shows who a request
            // was for.
            i.govde = "govde" + QByteArray::number(no);
            isler << i;
        }
        g.setIsler(isler);
        SmsTestSunucusu::Yanit hata;
        hata.govde = "HATA 7";
        // Each queued answer is used once, in order, and after that the gateway answers with plain
        // success. So job 1 is accepted, job 3 gets HATA 7 and job 4 the default; job 2 never
        // becomes a request.
        sunucu.yanitlar << SmsTestSunucusu::Yanit() << hata;
        QSignalSpy bitti(&g, &SmsGonderimi::bitti);
        const QUrl adres = SmsIstemcisi::adres(sunucu.adres(), SmsIstegi::TekYolu);
        g.baslat(adres);
        QVERIFY(bitti.wait(10000));
        QCOMPARE(sunucu.istekler.size(), 3);
        auto s = g.sayim();
        // 2 sent, 1 failed and 1 skipped account for all four jobs.
        QCOMPARE(s.gonderilen, 2);
        QCOMPARE(s.basarisiz, 1);
        QCOMPARE(s.atlanan, 1);
        // Index 2 is customer 3, the second request on the wire. The gateway's own words are kept
        // as the reason.
        QCOMPARE(g.isler()[2].durum, SmsDurumu::Basarisiz);
        QCOMPARE(g.isler()[2].neden, QStringLiteral("HATA 7"));

        // The retry: only the failed recipient.
        sunucu.istekler.clear();
        // The same list is started again without setIsler(). Sent and skipped jobs keep their
        // state, and the count then covers both runs: 2 + 1 = 3 sent.
        g.baslat(adres);
        QVERIFY(bitti.wait(10000));
        QCOMPARE(sunucu.istekler.size(), 1);
        QCOMPARE(sunucu.istekler[0].govde, QByteArray("govde3"));
        QCOMPARE(g.sayim().gonderilen, 3);

        // A cancel while the second request hangs: the first is sent, the rest wait.
        for (SmsIsi &i : isler)
            i.durum = SmsDurumu::Bekliyor;
        // The short number is replaced so that all four jobs can be sent. Otherwise job 2 would be
        // skipped and the second request would be another job's.
        isler[1].telefon = QStringLiteral("05000000002");
        g.setIsler(isler);
        sunucu.istekler.clear();
        SmsTestSunucusu::Yanit asili;
        asili.bekle = true;
        sunucu.yanitlar = {SmsTestSunucusu::Yanit(), asili};
        g.baslat(adres);
        // Once two requests have arrived, the first has been answered and the second is hanging,
        // which is the moment the cancel is meant to hit.
        QTRY_COMPARE(sunucu.istekler.size(), 2);
        g.iptal();
        QTRY_VERIFY(!g.calisiyor());
        QVERIFY(g.iptalEdildi());
        s = g.sayim();
        // The request cut off in flight counts as waiting, neither sent nor failed: 1 sent and
        // jobs 2, 3 and 4 waiting.
        QCOMPARE(s.gonderilen, 1);
        QCOMPARE(s.bekleyen, 3);
        sunucu.istekler.clear();
        // Starting again after a cancel resumes at the job that was cut off, so govde2 goes out
        // first and the count reaches all four.
        g.baslat(adres);
        QVERIFY(bitti.wait(10000));
        QCOMPARE(sunucu.istekler.size(), 3);
        QCOMPARE(sunucu.istekler[0].govde, QByteArray("govde2"));
        QCOMPARE(g.sayim().gonderilen, 4);
    }

    // A request whose end is found when its connection closes: its answer
    // ends with the close, or the close comes once its deadline has passed
    // (the till was busy). bitti()'s receiver starts the next request from
    // inside that report; the next one is sent and answered whole, and each
    // request gets its own one report.
    void kapanistaBitenIstek_data()
    {
        // sureDolar chooses which event ends the first request: the close that completes its
        // answer, or the deadline it has already passed.
        QTest::addColumn<bool>("sureDolar");
        QTest::addColumn<int>("ilkSonuc");
        QTest::newRow("answer ended by the close") << false << int(SmsIstemcisi::Sonuc::Gonderildi);
        QTest::newRow("close after the deadline") << true << int(SmsIstemcisi::Sonuc::ZamanAsimi);
    }

    void kapanistaBitenIstek()
    {
        QFETCH(bool, sureDolar);
        QFETCH(int, ilkSonuc);
        SmsTestSunucusu sunucu;
        SmsTestSunucusu::Yanit ilk;
        ilk.govde = "00 1001";
        // Without a length the client cannot know that the answer is complete until the connection
        // closes. In the deadline row the answer is also held back.
        ilk.uzunlukSoyle = false;
        ilk.bekle = sureDolar;
        SmsTestSunucusu::Yanit ikinci;
        ikinci.govde = "00 1002";
        sunucu.yanitlar << ilk << ikinci;
        const int sure = 1500;
        SmsIstemcisi c;
        // When the close is to end the request, the deadline is put far out of the way.
        c.setZamanAsimi(sureDolar ? sure : 60000);
        const QUrl adres = SmsIstemcisi::adres(sunucu.adres(), SmsIstegi::TekYolu);
        QList<SmsIstemcisi::Cevap> cevaplar;
        bool ikinciGitti = false;
        // The second request is started from within the first one's report, so the client must
        // already be free when it emits bitti(). Only the first report does this; without the
        // condition each answer would start another request.
        connect(&c, &SmsIstemcisi::bitti, this, [&](const SmsIstemcisi::Cevap &cevap) {
            cevaplar << cevap;
            if (cevaplar.size() == 1)
                ikinciGitti = c.gonder(adres, "ikinci");
        });
        QElapsedTimer gecen;
        gecen.start();
        QVERIFY(c.gonder(adres, "ilk"));
        if (sureDolar) {
            // The gateway shares this thread, so waiting here also lets it receive the request.
            // The second half of the condition stops the wait if the deadline came first.
            QTRY_VERIFY_WITH_TIMEOUT(!sunucu.istekler.isEmpty() || !cevaplar.isEmpty(), 10000);
            // On a machine too busy to send the request in time the deadline
            // already ended it; otherwise the till is busy past the deadline
            // while the gateway closes, and finds both when it looks again.
            if (cevaplar.isEmpty()) {
                // Sleeping keeps the event loop from seeing the deadline. If 50 ms have passed,
                // the sleep is 1500 + 200 - 50 = 1650 ms and ends 200 ms after the deadline. The
                // lower bound matters because msleep() takes an unsigned value, and a negative one
                // would turn into a huge wait.
                QThread::msleep(std::max<qint64>(0, sure + 200 - gecen.elapsed()));
                // The gateway's ends of the connections are found as its children and closed from
                // its side, as if it had hung up.
                for (QTcpSocket *s : sunucu.findChildren<QTcpSocket *>())
                    s->disconnectFromHost();
                // Gives the close time to reach the client's socket, so that the deadline and the
                // close are both waiting when the event loop runs again.
                QThread::msleep(100);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(cevaplar.size(), 2, 20000);
        QVERIFY(ikinciGitti);
        // In the deadline row the close must not pass for a complete answer: the outcome stays a
        // time-out.
        QCOMPARE(int(cevaplar[0].sonuc), ilkSonuc);
        QVERIFY2(cevaplar[1].sonuc == SmsIstemcisi::Sonuc::Gonderildi, qPrintable(cevaplar[1].aciklama));
        QCOMPARE(sunucu.istekler.size(), 2);
        QCOMPARE(sunucu.istekler[1].govde, QByteArray("ikinci"));
        QVERIFY(!c.mesgul());
        // A late report of the first request would come now.
        QCoreApplication::processEvents();
        QCOMPARE(cevaplar.size(), 2);
    }

    // Walks one recipient list through adding, searching and removing. Every step builds on the
    // one before, so the expected counts hold only in this order.
    void alicilar()
    {
        SmsAlicilari a;
        // ekle() returns whether the customer was new. The customer number decides, so the same
        // call again adds nothing.
        QVERIFY(a.ekle(musteri(2, QStringLiteral("ALİ VELİ"), QStringLiteral("05001112233"), 100, true)));
        QVERIFY(!a.ekle(musteri(2, QStringLiteral("ALİ VELİ"), QStringLiteral("05001112233"), 100, true)));
        // A namesake is another customer.
        QVERIFY(a.ekle(musteri(3, QStringLiteral("ALİ VELİ"), QStringLiteral("05449998877"), 250)));
        QCOMPARE(a.hepsi().size(), 2);
        // Customer 2 is listed already, 1 is new, and 5 and 6 are new and blacklisted. With the
        // flag true the blacklisted are passed over and only 1 is added; without it 5 and 6
        // follow, and a third call finds nobody left to add.
        const QList<CariSatiri> hepsi{musteri(1, QStringLiteral("ayşe"), QStringLiteral("05321112233"), 4500),
                                      musteri(2, QStringLiteral("ALİ VELİ"), QStringLiteral("05001112233"), 100, true),
                                      musteri(5, QStringLiteral("İPEK"), QStringLiteral("05321112200"), 0, true),
                                      musteri(6, QStringLiteral("IŞIK"), QStringLiteral("05321112201"), 10, true)};
        QCOMPARE(a.ekleHepsi(hepsi, true), 1);
        QCOMPARE(a.ekleHepsi(hepsi), 2);
        QCOMPARE(a.ekleHepsi(hepsi), 0);
        // Sorted as the store sorts: the Turkish alphabet, dotless I before dotted İ.
        QCOMPARE(adlar(a.gorunen()), (QStringList{"ALİ VELİ", "ALİ VELİ", "ayşe", "IŞIK", "İPEK"}));
        // The search ignores case by the Turkish rules. The letter i belongs with İ and not with
        // I, so "i" finds ALİ and İPEK but not IŞIK.
        QCOMPARE(adlar(a.gorunen(QStringLiteral("AYŞ"))), QStringList{"ayşe"});
        QCOMPARE(adlar(a.gorunen(QStringLiteral("i"))), (QStringList{"ALİ VELİ", "ALİ VELİ", "İPEK"}));
        // With the flag true only blacklisted entries are removed from the rows passed in. IŞIK
        // goes first, then customer 2 and İPEK out of the rest, which leaves the other ALİ VELİ
        // and ayşe.
        QCOMPARE(a.cikarHepsi(a.gorunen(QStringLiteral("I")), true), 1);
        QCOMPARE(a.cikarHepsi(a.gorunen(), true), 2);
        QCOMPARE(adlar(a.gorunen()), (QStringList{"ALİ VELİ", "ayşe"}));
        // Without the flag the blacklist plays no part, and everyone the search shows is removed.
        QCOMPARE(a.cikarHepsi(a.gorunen(QStringLiteral("ay"))), 1);
        QCOMPARE(a.hepsi().size(), 1);
    }

    void tutarAraligi_data()
    {
        // eklenen is the number of customers added, and -1 stands for a range that is refused.
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("ust");
        QTest::addColumn<int>("eklenen");
        // The balances are 4500, 100 and 250, so 100 to 300 takes in B and C. B is blacklisted and
        // counts all the same: only the amount decides.
        QTest::newRow("100 to 300") << "100" << "300" << 2;
        QTest::newRow("bounds included") << "100" << "100" << 1;
        QTest::newRow("all") << "0" << "99999" << 3;
        QTest::newRow("empty start") << "" << "300" << -1;
        QTest::newRow("empty end") << "1" << " " << -1;
        QTest::newRow("not a number") << "1" << "abc" << -1;
        // A bound has to read as an amount. Text like this is refused before anything is added.
        QTest::newRow("sql text") << "0) or (1=1" << "5" << -1;
    }

    void tutarAraligi()
    {
        QFETCH(QString, alt);
        QFETCH(QString, ust);
        QFETCH(int, eklenen);
        const QList<CariSatiri> hepsi{musteri(1, QStringLiteral("A"), QStringLiteral("05321112233"), 4500),
                                      musteri(2, QStringLiteral("B"), QStringLiteral("05001112233"), 100, true),
                                      musteri(3, QStringLiteral("C"), QStringLiteral("05449998877"), 250)};
        SmsAlicilari a;
        QString hata;
        const auto n = a.tutarAraligi(hepsi, alt, ust, &hata);
        // A refused range gives no value at all, which is distinct from a valid range that adds
        // nobody and gives 0.
        QCOMPARE(n.value_or(-1), eklenen);
        // An error text is set exactly when the range is refused.
        QCOMPARE(hata.isEmpty(), eklenen >= 0);
        // Twice adds nobody twice.
        if (eklenen > 0)
            QCOMPARE(a.tutarAraligi(hepsi, alt, ust, &hata).value_or(-1), 0);
    }

    // Follows the message text as the two boxes put the greeting and the balance in and take them
    // out. Each expected text starts from the one before, so the order of the clicks is part of
    // the test.
    void mesajMetni()
    {
        Kurulum k;
        TFormCARISMS *f = k.pencere();
        // The pointer turns null when the window is destroyed, which is how the last check learns
        // that closing also deletes it.
        QPointer<QWidget> p = f;
        // The window starts without the greeting and with the balance, so the first text is the
        // template followed by 4.500,00.
        QVERIFY(!f->sCheckBox1->isChecked());
        QVERIFY(f->sCheckBox2->isChecked());
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("borcunuz bulunmaktadır. 4.500,00"));
        // The strings are compared whole because the blank between template and balance depends on
        // which box was clicked: the greeting's click joins them directly, the balance's click
        // puts a blank between.
        f->sCheckBox1->click();
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("Sayın AYŞE YILMAZ, borcunuz bulunmaktadır.4.500,00"));
        f->sCheckBox2->click();
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("Sayın AYŞE YILMAZ, borcunuz bulunmaktadır. "));
        f->sCheckBox2->click();
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("Sayın AYŞE YILMAZ, borcunuz bulunmaktadır. 4.500,00"));
        f->close();
        QTRY_VERIFY(p.isNull());
    }

    // Sending off, no address, an empty list: said once, nothing sent.
    void gonderilmeyenler()
    {
        // Sending is switched off in the saved account, while the gateway is up and would record
        // any request that got out.
        Kurulum k(false);
        TFormCARISMS *f = k.pencere();
        f->Button2->click();
        // An empty bulk list is reported as empty even though sending is off, so the list is
        // looked at before the switch.
        f->Button4->click();
        // Fills the personal list, so that the next click gets past the empty-list check and meets
        // the switch instead. This click itself gives no message.
        f->Button11->click();
        f->Button10->click();
        QCOMPARE(k.sunucu.istekler.size(), 0);
        QCOMPARE(k.mesajlar.texts(),
                 (QStringList{QStringLiteral("SMS gönderimi ayarlardan kapatılmış olduğu için hiçbir SMS gönderilmedi."),
                              QStringLiteral("SMS GÖNDERİLECEKLER listesi boş; hiçbir SMS gönderilmedi."),
                              QStringLiteral("SMS gönderimi ayarlardan kapatılmış olduğu için hiçbir SMS gönderilmedi.")}));
        delete f;
    }

    void tekGonderim_data()
    {
        QTest::addColumn<bool>("okUyarisi");
        QTest::newRow("reply shown") << true;
        QTest::newRow("reply not shown") << false;
    }

    void tekGonderim()
    {
        QFETCH(bool, okUyarisi);
        Kurulum k(true, okUyarisi);
        TFormCARISMS *f = k.pencere();
        // Text typed by hand replaces the prepared message and goes out as it stands, apart from
        // the escaping of the ampersand.
        f->Memo1->setPlainText(QStringLiteral("Merhaba & hoş geldiniz"));
        bekle(f, f->Button2);
        QCOMPARE(k.sunucu.istekler.size(), 1);
        QCOMPARE(k.sunucu.istekler[0].yol, QStringLiteral("/panel/smsgonderNNpost.php"));
        QVERIFY(k.sunucu.istekler[0].govde.contains("<tel>05321112233</tel><mesaj>Merhaba &amp; hoş geldiniz</mesaj>"));
        // The setting silences only the report of a success; the request is sent in both rows.
        QCOMPARE(k.mesajlar.texts(), okUyarisi ? QStringList{QStringLiteral("SMS : OK 200")} : QStringList());
        delete f;
    }

    // The bulk list: double-clicks, the numbers joined, invalid ones left out.
    void topluGonderim()
    {
        Kurulum k;
        TFormCARISMS *f = k.pencere();
        // All four customers are offered, the one with the invalid number included. The number is
        // judged only when the message is sent.
        QCOMPARE(f->DBGrid1->rowCount(), 4);
        f->Button8Click(); // all but the blacklisted
        QCOMPARE(f->DBGrid2->rowCount(), 3);
        // Adds everyone, but three are listed already, so only the blacklisted customer 2 joins.
        f->Button7Click();
        QCOMPARE(f->DBGrid2->rowCount(), 4);
        // Row 1 is customer 2: the second ALİ VELİ, because it was added after its namesake, and
        // shown in grey as blacklisted.
        QCOMPARE(f->DBGrid2->item(1, 0)->background().color(), QColor(0x9E, 0x9E, 0x9E));
        f->DBGrid1->setCurrentCell(0, 0);
        f->DBGrid1DblClick(); // listed already
        QCOMPARE(f->DBGrid2->rowCount(), 4);
        // By name; namesakes in the order they were added.
        f->Memo3->setPlainText(QStringLiteral("Kampanya"));
        bekle(f, f->Button4);
        // One request serves the whole list, unlike the personal reminders, which take one per
        // customer.
        QCOMPARE(k.sunucu.istekler.size(), 1);
        QCOMPARE(k.sunucu.istekler[0].yol, QStringLiteral("/panel/smsgonder1Npost.php"));
        QVERIFY2(k.sunucu.istekler[0].govde.contains(
                     "<numaralar>05449998877,05001112233,05321112233</numaralar>"),
                 k.sunucu.istekler[0].govde.constData());
        QCOMPARE(f->Edit7->text(), QStringLiteral("05449998877,05001112233,05321112233"));
        // Customer 4's number is missing from the request and is told to the user as the one
        // skipped.
        QCOMPARE(k.mesajlar.texts(),
                 QStringList{QStringLiteral("SMS : OK 200\nGeçersiz telefon numarası olduğu için atlanan : 1")});

        // A search narrows what the removal reaches.
        f->Edit6->setText(QStringLiteral("ali"));
        QCOMPARE(f->DBGrid2->rowCount(), 2);
        f->Button3Click();
        f->sBitBtn1Click();
        QCOMPARE(f->DBGrid2->rowCount(), 2);
        delete f;
    }

    // Personal reminders through the window: one request each with the
    // customer's own balance; the retry after a failure sends only the rest.
    void kisiyeOzelGonderim()
    {
        Kurulum k;
        TFormCARISMS *f = k.pencere();
        // Of the balances 4500, 100, 250 and 50, the range 100 to 5000 leaves out only customer 4,
        // which gives three rows.
        f->sEdit1->setText(QStringLiteral("100"));
        f->sEdit2->setText(QStringLiteral("5000"));
        f->Button13Click();
        QCOMPARE(k.mesajlar.last(), QStringLiteral("Tutar aralığı SMS GÖNDERİLECEKLER e eklenmiştir."));
        QCOMPARE(f->DBGrid3->rowCount(), 3);
        // The recorder collects everything since it was last cleared, so it is emptied before each
        // step whose messages are compared whole.
        k.mesajlar.clear();
        SmsTestSunucusu::Yanit hata;
        hata.kod = 500;
        hata.neden = "Internal Server Error";
        // The first request succeeds, the second gets status 500 and the third the default
        // success. A failure does not stop the run.
        k.sunucu.yanitlar << SmsTestSunucusu::Yanit() << hata;
        bekle(f, f->Button10);
        QCOMPARE(k.sunucu.istekler.size(), 3);
        // The first ALİ VELİ here is customer 2, with his own balance of 100,00. His namesake,
        // customer 3, comes second and meets the error.
        QVERIFY(k.sunucu.istekler[0].govde.contains("<mesaj> Sayın ALİ VELİ, borcunuz bulunmaktadır. 100,00 </mesaj>"));
        QVERIFY(k.sunucu.istekler[2].govde.contains(
            QStringLiteral("<mesaj> Sayın AYŞE YILMAZ, borcunuz bulunmaktadır. 4.500,00 </mesaj>").toUtf8()));
        // The message opens with the failure's own text, made of the reason phrase and the code,
        // followed by the counts.
        QCOMPARE(k.mesajlar.texts(), QStringList{QStringLiteral("SMS gönderilemedi: Internal Server Error 500\n\n"
                                                                "Gönderilen : 2\nGönderilemeyen : 1")});
        k.mesajlar.clear();
        k.sunucu.istekler.clear();
        bekle(f, f->Button10);
        QCOMPARE(k.sunucu.istekler.size(), 1);
        // The retry goes to customer 3 alone. With nobody left unsent, the closing message is the
        // plain one without counts.
        QVERIFY(k.sunucu.istekler[0].govde.contains("<tel>05449998877</tel>"));
        QCOMPARE(k.mesajlar.texts(), QStringList{QStringLiteral("SMS BAŞARIYLA GÖNDERİLDİ VE TAMAMLANDI.")});
        delete f;
    }

    // The progress dialog's cancel stops the run; nothing after it is sent.
    void iptal()
    {
        Kurulum k;
        TFormCARISMS *f = k.pencere();
        // Puts all four customers on the personal list, the one with the invalid number among
        // them.
        f->Button11Click();
        SmsTestSunucusu::Yanit asili;
        asili.bekle = true;
        k.sunucu.yanitlar << SmsTestSunucusu::Yanit() << asili;
        QSignalSpy bitti(f, &TFormCARISMS::gonderimBitti);
        f->Button10->click();
        // The first reminder has been answered and the second is held by the gateway, so the
        // cancel falls in the middle of a request.
        QTRY_COMPARE(k.sunucu.istekler.size(), 2);
        QVERIFY(f->ilerleme);
        // The cancel key is the push button found inside the progress dialog; clicking it takes
        // the same way as the user.
        QPushButton *iptalTusu = f->ilerleme->findChild<QPushButton *>();
        QVERIFY(iptalTusu);
        iptalTusu->click();
        // The signal may already have come during the click, so the count is polled rather than a
        // new signal awaited.
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(k.sunucu.istekler.size(), 2);
        // The interrupted reminder and the two never started make up the three unsent. Customer 4
        // is among them and not counted as failed, since the run never came to that number.
        QCOMPARE(k.mesajlar.texts(), QStringList{QStringLiteral("SMS gönderimi iptal edildi.\n\nGönderilen : 1\n"
                                                                "Gönderilemeyen : 0\nGönderilmeyen : 3")});
        delete f;
    }

    // The password stays out of the store, the settings and the log, and
    // its file is the owner's only.
    void sifreSaklanir()
    {
        // Made before the inner block, so that messages written while the windows and the store
        // are taken down are searched as well.
        GunlukYakalayici gunluk;
        {
            Kurulum k;
            TFormCARISMS *f = k.pencere();
            bekle(f, f->Button2);
            QCOMPARE(k.sunucu.istekler.size(), 1);
            // The password does have to reach the gateway. Without this check the searches below
            // would also pass if it were not used at all.
            QVERIFY(k.sunucu.istekler[0].govde.contains("<sifre>Gizli-Sifre-987</sifre>"));
            delete f;
            QCOMPARE(SmsAyarlari::oku(k.depo.baglanti()).sifre, QStringLiteral("Gizli-Sifre-987"));
            // Masks out the owner's bits: no reading or writing may be left for the group or for
            // others.
            QCOMPARE(QFile::permissions(SmsAyarlari::sifreDosyasi())
                         & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
            // Both connections are closed first, so that the files are searched when the store is
            // no longer at work on them.
            k.depo.veri().baglanti.close();
            k.depo.veri().baglanti2.close();
            // Goes through every file under the test environment, hidden ones and subfolders
            // included, so a copy left in an unexpected place is found too. The password's own
            // file is the one exception.
            QDirIterator it(k.env.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString yol = it.next();
                if (yol == SmsAyarlari::sifreDosyasi())
                    continue;
                QFile d(yol);
                QVERIFY(d.open(QIODevice::ReadOnly));
                QVERIFY2(!d.readAll().contains("Gizli-Sifre-987"), qPrintable(yol));
            }
        }
        QVERIFY(!GunlukYakalayici::metin().contains(QStringLiteral("Gizli-Sifre-987")));
    }

    // A password an earlier setup left in the store moves out of it.
    void eskiSifreTasinir()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("UPDATE SMS_AYARI SET API_SIFRE = 'eski-sifre', API_KUL_ADI = 'x' WHERE NO = 1"));
        // The first read does the move: it returns the old password and empties the column behind
        // it. The order of these checks matters, since the column is looked at only after a read.
        QCOMPARE(SmsAyarlari::oku(depo.baglanti()).sifre, QStringLiteral("eski-sifre"));
        QCOMPARE(Sorgu(depo.baglanti(), QStringLiteral("SELECT API_SIFRE FROM SMS_AYARI WHERE NO = 1")).scalar().toString(),
                 QString());
        // With the column empty, this second read can only have the password from its new place.
        // The user name stays in the store and is still found.
        QCOMPARE(SmsAyarlari::oku(depo.baglanti()).sifre, QStringLiteral("eski-sifre"));
        QCOMPARE(SmsAyarlari::oku(depo.baglanti()).kullaniciAdi, QStringLiteral("x"));
    }

    // Takes the settings window through loading, editing, saving and a refused address, then
    // checks what a fresh read returns.
    void ayarPenceresi()
    {
        TestEnv env;
        SatisTestDeposu depo;
        MessageRecorder mesajlar;
        // Switches the flags on in the store, so that the checked boxes below show that the window
        // really loaded them.
        depo.calistir(QStringLiteral("UPDATE SMS_AYARI SET SMS_KABUL_ISIM = 1, AKTIFLIK = 1, SMS_OK_UYARI = 1 WHERE NO = 1"));
        QWidget genel;
        auto *f = new TFormSMSAYARLARI(depo.baglanti(), &genel);
        QPointer<QWidget> p = f;
        f->show();
        QVERIFY(f->sSlider1->isChecked());
        QVERIFY(f->HATAKODU_UYARI->isChecked());
        QCOMPARE(f->Edit3->echoMode(), QLineEdit::Password);
        // The blanks around the number are kept as typed, and an empty user name is accepted; the
        // read further down expects both unchanged.
        f->Edit1->setText(QStringLiteral(" 77 "));
        f->Edit2->setText(QString());
        f->Edit3->setText(QStringLiteral("s3cret"));
        f->Edit4->setText(QStringLiteral("DUKKAN"));
        f->Memo1->setPlainText(QStringLiteral("borcunuz var."));
        f->sSlider1->setChecked(false);
        f->sunucuAdresi->setText(QStringLiteral("http://sms.ornek.test"));
        // The warning follows the address while it is typed: shown for http, gone for https.
        // isVisibleTo() asks about the label relative to its window, so the answer does not depend
        // on the window being on screen.
        QVERIFY(f->sifresizUyari->isVisibleTo(f));
        f->sunucuAdresi->setText(QStringLiteral("https://sms.ornek.test"));
        QVERIFY(!f->sifresizUyari->isVisibleTo(f));
        f->Button2->click();
        // Saving twice shows that a second save works on settings already stored and that the
        // window stays open after each.
        f->Button2->click();
        QCOMPARE(mesajlar.texts(), QStringList(2, QStringLiteral("İşleminiz Başarıyla Kaydedilmiştir.")));
        QVERIFY(p);
        const SmsHesabi h = SmsAyarlari::oku(depo.baglanti());
        QCOMPARE(h.kullaniciNo, QStringLiteral(" 77 "));
        QCOMPARE(h.kullaniciAdi, QString());
        QCOMPARE(h.sifre, QStringLiteral("s3cret"));
        QCOMPARE(h.sablon, QStringLiteral("borcunuz var."));
        QVERIFY(!h.aktif);
        // This flag was set in the store and not touched in the window, so saving has to carry it
        // through.
        QVERIFY(h.isimBasta);
        QCOMPARE(h.sunucu, QStringLiteral("https://sms.ornek.test"));
        // The new password must be readable through the settings and yet leave no trace in its old
        // column.
        QCOMPARE(Sorgu(depo.baglanti(), QStringLiteral("SELECT COUNT(*) FROM SMS_AYARI WHERE API_SIFRE IS NOT NULL")).scalar().toInt(), 0);

        mesajlar.clear();
        // Only the scheme and the host are accepted. A path or a query is refused with the
        // expected form, since the request paths are joined on by the client.
        f->sunucuAdresi->setText(QStringLiteral("https://sms.ornek.test/yol?x=1"));
        f->Button2->click();
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("SMS sunucu adresi \"https://sunucu.adi\" biçiminde olmalıdır.")});
        f->Button1->click();
        QTRY_VERIFY(p.isNull());
    }

    // The touch FİNANS window's keys open the SMS window on its selected
    // customer and the Excel chooser.
    void finansTuslari()
    {
        Kurulum k;
        auto *finans = new TformAylikOdemeler(nullptr, k.depo.baglanti(), TformAylikOdemeler::Aile::Satis, 1366);
        finans->show();
        finans->DBGrid1->setCurrentCell(2, 0);
        // The row is read back from the grid and used as index into satirlar(), so the comparison
        // follows the actual selection.
        const int satir = finans->DBGrid1->currentRow();
        finans->findChild<QPushButton *>(QStringLiteral("BitBtn7"))->click();
        // The SMS window is made as a child of this one, which is how it is found here.
        auto *sms = finans->findChild<TFormCARISMS *>();
        QVERIFY(sms);
        QCOMPARE(sms->cariadi->text(), finans->satirlar()[satir].AdiSoyadi);
        QCOMPARE(sms->caritel->text(), finans->satirlar()[satir].TelefonNumarasi);
        // The balance is compared with the label of the calling window, so both windows must show
        // the same formatted text, and the prepared message must end with it.
        QCOMPARE(sms->cariborc->text(), finans->lBorc->text());
        QVERIFY(sms->Memo1->toPlainText().endsWith(finans->lBorc->text()));
        delete sms;
        finans->findChild<QPushButton *>(QStringLiteral("BitBtn5"))->click();
        QVERIFY(finans->findChild<TFormEXCELUYARI *>());
        QCOMPARE(k.mesajlar.texts(), QStringList());
        delete finans;
    }

    // With no settings row, reading gives an account with sending off instead of failing, and
    // writing creates the row rather than updating nothing.
    void ayarSatiriYoksa()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("DELETE FROM SMS_AYARI"));
        QVERIFY(!SmsAyarlari::oku(depo.baglanti()).aktif);
        SmsHesabi h = hesap();
        SmsAyarlari::yaz(depo.baglanti(), h);
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM SMS_AYARI WHERE NO = 1 AND AKTIFLIK = 1")), 1);
    }
};


// The class with Q_OBJECT stands in a .cpp file, so moc's code for it has to be included at the
// end, after the class is complete.
VELD_TEST(TestCariSms)
#include "tst_carisms.moc"
