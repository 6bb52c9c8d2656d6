/*
 * Checks how Komut::calistir turns an exception thrown inside a handler into a message box request
 * and a bool result. Handlers run from button clicks, from timers and by direct call, and they
 * throw the project's own errors, a standard exception and a plain int. A MessageRecorder set up
 * before the handler runs collects the requests, and the tests then compare their text. Two text
 * rules are covered: ordinary errors may gain a full stop, while engine text must stay untouched.
 */
#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/VeriHatasi.h"
#include "platform/ui/Komut.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

// Q_OBJECT inside a .cpp needs the .moc include at the end of the file, or the slots cannot be
// found and run.
class TestKomut : public QObject
{
    Q_OBJECT

private slots:
    void uncaughtErrorShowsStandardBox_data()
    {
        // Column names and types must match the QFETCH lines below, since Qt Test looks them up by
        // name at run time.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gosterilen");
        // The stop is added when the last character's code is above that of '.' (0x2E): 'ı'
        // (0x131), '?' (0x3F) and '5' (0x35) gain one, '!' (0x21) and ')' (0x29) do not. Empty
        // text stays empty.
        QTest::newRow("full stop appended") << "Stok bulunamadı" << "Stok bulunamadı.";
        QTest::newRow("ends with a full stop") << "Kayıt yok." << "Kayıt yok.";
        QTest::newRow("exclamation sorts before the stop") << "Dikkat!" << "Dikkat!";
        QTest::newRow("question mark sorts after it") << "Devam?" << "Devam?.";
        QTest::newRow("digit sorts after it") << "Satır 5" << "Satır 5.";
        QTest::newRow("closing bracket sorts before it") << "Hata (12)" << "Hata (12)";
        QTest::newRow("empty text") << "" << "";
    }
    void uncaughtErrorShowsStandardBox()
    {
        QFETCH(QString, metin);
        QFETCH(QString, gosterilen);
        TestEnv env;
        MessageRecorder kayit;
        QPushButton dugme(QStringLiteral("NAKİT"));
        bool sonrasiCalisti = false;
        connect(&dugme, &QPushButton::clicked, this, [&] {
            Komut::calistir(&dugme, [&] {
                throw VeldHata(metin);
                sonrasiCalisti = true;
            });
        });
        dugme.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dugme));
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QVERIFY(!sonrasiCalisti);
        // Checked first because QCOMPARE leaves the test on failure, so first() is not called on
        // an empty list.
        QCOMPARE(kayit.messages().size(), 1);
        const Mesaj::Istek &m = kayit.messages().first();
        QCOMPARE(m.metin, gosterilen);
        QCOMPARE(m.baslik, QStringLiteral("VELDKAS"));
        QCOMPARE(m.simge, Mesaj::Simge::Hata);
        QCOMPARE(m.dugmeler, Mesaj::Dugmeler::Tamam);
    }

    // The error ends only its handler: the next click is handled again, and
    // other errors than ours are shown the same way.
    void programGoesOn()
    {
        TestEnv env;
        MessageRecorder kayit;
        QPushButton dugme(QStringLiteral("KART"));
        int tiklama = 0;
        connect(&dugme, &QPushButton::clicked, this, [&] {
            Komut::calistir(&dugme, [&] {
                // Counted before any throw, so failing clicks count too: three clicks give a count
                // of 3 but only two messages.
                ++tiklama;
                if (tiklama == 1)
                    throw std::runtime_error("Seri port açılamadı: /dev/ttyUSB0");
                // An int carries no text, so the fixed general sentence is expected for it.
                if (tiklama == 2)
                    throw 42;
            });
        });
        dugme.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dugme));
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QCOMPARE(tiklama, 3);
        QCOMPARE(kayit.texts(), (QStringList{QStringLiteral("Seri port açılamadı: /dev/ttyUSB0."),
                                            QStringLiteral("Beklenmeyen bir hata oluştu.")}));
        QVERIFY(!dugme.isDown());
    }

    // The result tells the caller whether to go on; a store error shows its text.
    void resultAndStoreError()
    {
        TestEnv env;
        MessageRecorder kayit;
        QVERIFY(Komut::calistir(nullptr, [] {}));
        QVERIFY(!Komut::calistir(nullptr, [] { throw VeriHatasi(QStringLiteral("no such table: Urunler")); }));
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("no such table: Urunler.")});
    }

    // A store's failure ends with the engine's own text, shown as it came:
    // no full stop after a server's "…connections?".
    void engineTextEndsTheMessageUnchanged()
    {
        TestEnv env;
        MessageRecorder kayit;
        quint16 port = 0;
        {
            // Listening without a port number lets the system pick a free one. The server is
            // destroyed at the end of this block, so the later connection finds nobody listening
            // there.
            QTcpServer kapali;
            QVERIFY(kapali.listen(QHostAddress::LocalHost));
            port = kapali.serverPort();
        }
        Baglanti b(QStringLiteral("kapali"));
        QString firlatilan;
        QVERIFY(!Komut::calistir(nullptr, [&] {
            try {
                b.openUri(QStringLiteral("postgresql://kasa@127.0.0.1:%1/dukkan?connect_timeout=5").arg(port));
            } catch (const VeldHata &e) {
                // Keeps the text before calistir handles it; the bare throw then passes on the
                // same exception with its type intact.
                firlatilan = e.metin();
                throw;
            }
        }));
        QVERIFY2(firlatilan.startsWith(QStringLiteral("Veritabanı sunucusuna ulaşılamıyor ya da bağlantı koptu.")),
                 qPrintable(firlatilan));
        QVERIFY2(firlatilan.endsWith(QStringLiteral("TCP/IP connections?")), qPrintable(firlatilan));
        // The text ends in '?', which would gain a stop under the rule for ordinary errors.
        QCOMPARE(kayit.texts(), QStringList{firlatilan});

        // The same with a local store's text, which ends in a letter.
        const QString yerel = Mesaj::teknikBilgiIle(QStringLiteral("Veritabanı dosyası bozuk."),
                                                    QStringLiteral("database disk image is malformed"));
        // Drops the server message, otherwise the final comparison would see two texts.
        kayit.clear();
        QVERIFY(!Komut::calistir(nullptr, [&] { throw VeriHatasi(yerel); }));
        QCOMPARE(kayit.texts(), QStringList{yerel});
    }

    void timerHandlerError()
    {
        TestEnv env;
        MessageRecorder kayit;
        bool sonraki = false;
        QTimer::singleShot(0, this, [] {
            Komut::calistir(nullptr, [] { throw VeldHata(QStringLiteral("Terazi okunamadı")); });
        });
        // Due after the throwing timer, so once it has fired the error was handled and the event
        // loop is still running.
        QTimer::singleShot(5, this, [&] { sonraki = true; });
        QTRY_VERIFY(sonraki);
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Terazi okunamadı.")});
    }
};

VELD_TEST(TestKomut)

#include "tst_komut.moc"
