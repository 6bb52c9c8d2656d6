#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "support/MessageRecorder.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <stdexcept>

// The message functions in a program without windows (a command-line tool,
// a plain class under test): nobody can answer, so nothing blocks and no
// question counts as agreed.
class TestMesaj : public QObject
{
    Q_OBJECT

private slots:
    void penceresizKimseOnaylamaz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("dugmeler");
        QTest::newRow("plain box") << QStringLiteral("Kayıt bulunamadı.") << int(Mesaj::Dugmeler::Tamam);
        QTest::newRow("yes or no") << QStringLiteral("Silmek istediğinizden emin misiniz ?")
                                   << int(Mesaj::Dugmeler::EvetHayir);
        QTest::newRow("yes, no or cancel") << QStringLiteral("Değişiklikler kaydedilsin mi?")
                                           << int(Mesaj::Dugmeler::EvetHayirIptal);
    }
    void penceresizKimseOnaylamaz()
    {
        QFETCH(QString, metin);
        QFETCH(int, dugmeler);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("VELDKAS ") + metin));
        const Mesaj::Cevap cevap =
            Mesaj::goster({metin, {}, Mesaj::Simge::Soru, Mesaj::Dugmeler(dugmeler)});
        QCOMPARE(cevap, Mesaj::Cevap::Iptal);
    }

    void penceresizSoruHayirSayilir()
    {
        QTest::ignoreMessage(QtWarningMsg, "VELDKAS Programı Kapatmak İstediğinizden Emin misiniz ?");
        QVERIFY(!Mesaj::soru(QStringLiteral("Programı Kapatmak İstediğinizden Emin misiniz ?")));
    }

    // A command's error reaches the log instead of a box nobody can close.
    void komutHatasiGunlugeYazilir()
    {
        QTest::ignoreMessage(QtWarningMsg, "VELDKAS Stok bulunamadı.");
        QVERIFY(!Komut::calistir(nullptr, [] { throw std::runtime_error("Stok bulunamadı"); }));
    }

    // A handler (the tests' recorder) still comes first.
    void kayiticiOnceGelir()
    {
        MessageRecorder kayit;
        kayit.answerNext(Mesaj::Cevap::Evet);
        QVERIFY(Mesaj::soru(QStringLiteral("Devam edilsin mi?")));
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Devam edilsin mi?")});
        QCOMPARE(kayit.messages().first().baslik, QStringLiteral("VELDKAS"));
    }
};

VELD_TEST_GUILESS(TestMesaj)
#include "tst_mesaj.moc"
