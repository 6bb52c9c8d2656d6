/*
 * Drives a SeriPort over a pseudo-terminal, with the test holding the other end, so no serial
 * hardware is needed. Each test hands its settings over with setAyar before it calls ac, and reads
 * the outcome from the return value and the error text. Bytes are checked in both directions, then
 * the port names that cannot be opened, then the stop bits Linux is given.
 */
#include "platform/serial/SeriPort.h"
#include "support/PtyAygiti.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QSignalSpy>
#include <QtTest>

class TestSeriPort : public QObject
{
    Q_OBJECT

private slots:
    void gidipGelir()
    {
        TestEnv env;
        PtyAygiti aygit;
        QVERIFY(aygit.gecerli());
        SeriPort port;
        SeriPort::Ayar ayar;
        ayar.portAdi = aygit.portAdi();
        ayar.baudRate = 19200;
        // A pseudo-terminal keeps 8 data bits without parity whatever is asked.
        ayar.stopBits = QSerialPort::TwoStop;
        port.setAyar(ayar);
        QString hata;
        QVERIFY2(port.ac(&hata), qPrintable(hata));
        QVERIFY(port.acik());

        QVERIFY(port.yaz(QByteArray("\xDD\xFE$", 3)));
        QCOMPARE(aygit.oku(3), QByteArray("\xDD\xFE$", 3));

        // A read takes only what has arrived and never waits for more.
        QCOMPARE(port.oku(), QByteArray());
        // The spy is connected before the device writes, so the first signal cannot be missed.
        QSignalSpy geldi(&port, &SeriPort::veriGeldi);
        QVERIFY(aygit.yaz("0123456789"));
        // Waiting here runs the event loop, which lets the port take in the bytes. They may come
        // in several pieces, so the signal count below has only a lower bound.
        QTRY_VERIFY(port.bekleyen() == 10);
        QVERIFY(geldi.count() >= 1);
        // Takes 4 of the 10 waiting bytes; the read without a limit then returns the other six.
        QCOMPARE(port.oku(4), QByteArray("0123"));
        QCOMPARE(port.oku(), QByteArray("456789"));
        port.kapat();
        QVERIFY(!port.acik());
        QVERIFY(!port.yaz("x", &hata));
    }

    void acilamayanPort_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::newRow("yok") << QStringLiteral("/dev/ttyVELDYOK0");
        QTest::newRow("bos") << QString();
    }
    void acilamayanPort()
    {
        QFETCH(QString, ad);
        TestEnv env;
        SeriPort port;
        SeriPort::Ayar ayar;
        ayar.portAdi = ad;
        port.setAyar(ayar);
        QString hata;
        QVERIFY(!port.ac(&hata));
        QVERIFY(!hata.isEmpty());
        // With a name given, the error starts with it, as in "/dev/ttyVELDYOK0: "; for an empty
        // name some text is enough.
        if (!ad.isEmpty())
            QVERIFY2(hata.startsWith(ad + QStringLiteral(": ")), qPrintable(hata));
        QVERIFY(!port.acik());
    }

    void birBucukDurmaBiti()
    {
        QCOMPARE(SeriPort::linuxDurmaBiti(QSerialPort::OneAndHalfStop), QSerialPort::TwoStop);
        QCOMPARE(SeriPort::linuxDurmaBiti(QSerialPort::OneStop), QSerialPort::OneStop);
        // A port set to 1.5 stop bits opens on Linux.
        TestEnv env;
        PtyAygiti aygit;
        SeriPort port;
        SeriPort::Ayar ayar;
        ayar.portAdi = aygit.portAdi();
        ayar.stopBits = QSerialPort::OneAndHalfStop;
        port.setAyar(ayar);
        QString hata;
        QVERIFY2(port.ac(&hata), qPrintable(hata));
    }
};

VELD_TEST(TestSeriPort)
#include "tst_seriport.moc"
