/*
 * Drives the settings window for the second monitor and the pole display by its named controls,
 * then reads the outcome back from the settings store, the recorded messages and any open customer
 * window. Tests that touch the store begin with a fresh TestEnv. Before each test init() sets up
 * two offscreen monitors, and cleanup() closes a customer window that a test left open, so one
 * test's screens and windows do not reach the next. Windows are held in a QPointer and closed
 * through kapat(), which also carries out the pending deletion.
 */
#include "core/DisProgramlar.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "sales/TForm2.h"
#include "sales/TFormREKLAM.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

// The second-monitor and pole-display settings window.
class TestTFormREKLAM : public QObject
{
    Q_OBJECT

private:
    static QString oku(const char *ad) { return AyarDeposu().oku(QLatin1String(ad)); }

    // Accepts null, as cleanup() passes whatever TForm2::acik() gives. Deferred deletions normally
    // wait for the event loop, which these tests do not enter here, so they are delivered by hand
    // before the caller goes on.
    static void kapat(QWidget *w)
    {
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init() { QVERIFY(OffscreenScreens::set({QSize(1366, 768), QSize(1024, 768)})); }
    void cleanup() { kapat(TForm2::acik()); }

    // Whatever is stored, the pole display's lists open on their defaults.
    void gostergeVarsayilanlarla()
    {
        TestEnv env;
        // Both values differ from what the window must show: 19200 is stored, yet the list below
        // has to read 9600, and two lines are stored, yet neither radio button is checked.
        QVERIFY(AyarDeposu().yaz(QStringLiteral("GostergeBoudRate"), QStringLiteral("19200")));
        QVERIFY(AyarDeposu().yaz(QStringLiteral("GostergeSATIR"), QStringLiteral("2")));
        QWidget menu;
        QPointer<TFormREKLAM> w = new TFormREKLAM(&menu, QStringLiteral("DÜKKAN"));
        QCOMPARE(w->windowTitle(), QStringLiteral("IKINCI EKRAN REKLAM - GÖSTERGE AYARI"));
        QCOMPARE(w->windowModality(), Qt::WindowModal);
        QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("ComPort"))->currentIndex(), -1);
        const QList<std::pair<const char *, const char *>> secili = {
            {"BaudRate", "9600"}, {"DataBits", "8"}, {"StopBits", "1"}, {"Parity", "None"}, {"FlowControl", "None"}};
        for (const auto &[ad, deger] : secili)
            QCOMPARE(w->findChild<QComboBox *>(QLatin1String(ad))->currentText(), QLatin1String(deger));
        QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("BaudRate"))->count(), 16);
        QVERIFY(!w->findChild<QRadioButton *>(QStringLiteral("sRadioButton1"))->isChecked());
        QVERIFY(!w->findChild<QRadioButton *>(QStringLiteral("sRadioButton2"))->isChecked());
        kapat(w);
    }

    void gostergeKaydi()
    {
        TestEnv env;
        QPointer<TFormREKLAM> w = new TFormREKLAM(nullptr, QString());
        MessageRecorder kayit;
        auto *aktif = w->findChild<QPushButton *>(QStringLiteral("sBitBtn2"));
        aktif->click();
        auto *port = w->findChild<QComboBox *>(QStringLiteral("ComPort"));
        // The port is added by hand, so the test does not depend on the serial ports of the
        // machine it runs on.
        port->addItem(QStringLiteral("ttyS7"));
        port->setCurrentIndex(port->count() - 1);
        aktif->click();
        // The checks run in order, port first and line count second. Each refused click adds one
        // message, and the switch setting is still unwritten after both.
        QCOMPARE(kayit.texts(), (QStringList{QStringLiteral("Lütfen Önce Port Seçiniz."),
                                             QStringLiteral("Lütfen Önce Göstergenin Satır sayısını Seçiniz.")}));
        QCOMPARE(oku("GostergeAktiflik"), QString());

        w->findChild<QRadioButton *>(QStringLiteral("sRadioButton2"))->setChecked(true);
        w->findChild<QComboBox *>(QStringLiteral("Parity"))->setCurrentText(QStringLiteral("Even"));
        aktif->click();
        QCOMPARE(kayit.texts().last(), QStringLiteral("GÖSTERGE BAŞARILI BİR ŞEKİLDE KAYDEDİLMİŞTİR."));
        QCOMPARE(oku("GostergeAktiflik"), QStringLiteral("1"));
        QCOMPARE(oku("GostergePort"), QStringLiteral("ttyS7"));
        QCOMPARE(oku("GostergeBoudRate"), QStringLiteral("9600"));
        QCOMPARE(oku("GostergeParity"), QStringLiteral("Even"));
        QCOMPARE(oku("GostergeSATIR"), QStringLiteral("2"));

        // Switching off writes 0 to the active flag and leaves the port stored.
        w->findChild<QPushButton *>(QStringLiteral("sBitBtn3"))->click();
        QCOMPARE(kayit.texts().last(), QStringLiteral("GÖSTERGE BAŞARILI BİR ŞEKİLDE DEVRE DIŞI BIRAKILDI."));
        QCOMPARE(oku("GostergeAktiflik"), QStringLiteral("0"));
        QCOMPARE(oku("GostergePort"), QStringLiteral("ttyS7"));
        kapat(w);
    }

    void saniyeAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("digits") << "12" << "12";
        QTest::newRow("letters and signs") << "a-1+b2" << "12";
        QTest::newRow("decimal comma") << "2,5" << "25";
    }

    void saniyeAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, kalan);
        TestEnv env;
        QPointer<TFormREKLAM> w = new TFormREKLAM(nullptr, QString());
        auto *alan = w->findChild<QLineEdit *>(QStringLiteral("sEdit2"));
        alan->clear();
        // Keys are typed one by one so that the field's own filter sees them. A refused key is
        // skipped and the rest go on: "2,5" loses its comma and reads 25, it is not rounded to 2
        // or 3.
        QTest::keyClicks(alan, yazilan);
        QCOMPARE(alan->text(), kalan);
        kapat(w);
    }

    // The seconds are stored, and an open customer window changes pace at once.
    void saniyeKaydi()
    {
        TestEnv env;
        MessageRecorder kayit;
        TForm2 *musteri = TForm2::ac(QStringLiteral("DÜKKAN"));
        QVERIFY(musteri);
        // Drops anything recorded while the customer window opened, so the exact comparison below
        // sees the refusal alone.
        kayit.clear();
        QPointer<TFormREKLAM> w = new TFormREKLAM(nullptr, QString());
        auto *alan = w->findChild<QLineEdit *>(QStringLiteral("sEdit2"));
        auto *kaydet = w->findChild<QPushButton *>(QStringLiteral("sBitBtn1"));
        alan->clear();
        kaydet->click();
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Lütfen Saniye olarak bir rakam giriniz.")});
        QCOMPARE(oku("2EkranSure"), QString());
        alan->setText(QStringLiteral("3"));
        kaydet->click();
        QCOMPARE(kayit.texts().last(), QStringLiteral("IKINCI EKRAN SÜRESİ BAŞARILI BİR ŞEKİLDE KAYDEDİLDİ."));
        QCOMPARE(oku("2EkranSure"), QStringLiteral("3"));
        // The field is in seconds and the timer in milliseconds, so 3 becomes 3000. The window was
        // already open, which proves that saving reaches it without a reopening.
        QCOMPARE(musteri->findChild<QTimer *>(QStringLiteral("Timer9"))->interval(), 3000);
        // 0 stops the slideshow rather than changing pictures without pause.
        alan->setText(QStringLiteral("0"));
        kaydet->click();
        QVERIFY(!musteri->findChild<QTimer *>(QStringLiteral("Timer9"))->isActive());
        kapat(w);
    }

    void ikinciEkranAnahtari()
    {
        TestEnv env;
        MessageRecorder kayit;
        QPointer<TFormREKLAM> w = new TFormREKLAM(nullptr, QStringLiteral("DÜKKAN"));
        auto *anahtar = w->findChild<QPushButton *>(QStringLiteral("sSlider1"));
        QVERIFY(!anahtar->isChecked());
        anahtar->click();
        QCOMPARE(oku("2Ekran"), QStringLiteral("Aktif"));
        QVERIFY(TForm2::acik());
        // Index 1 is the second of the two screens set in init().
        QCOMPARE(TForm2::acik()->screen(), QGuiApplication::screens().at(1));
        anahtar->click();
        QCOMPARE(oku("2Ekran"), QStringLiteral("Pasif"));
        // The customer window goes away by deferred deletion, so that has to be delivered before
        // acik() can be expected to return null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!TForm2::acik());
        QCOMPARE(kayit.texts().last(), QStringLiteral("IKINCI EKRAN BAŞARILI BİR ŞEKİLDE DEVRE DIŞI BIRAKILDI."));
        kapat(w);

        // With one screen the switch only stores the setting.
        QVERIFY(OffscreenScreens::set(1366, 768));
        w = new TFormREKLAM(nullptr, QString());
        w->findChild<QPushButton *>(QStringLiteral("sSlider1"))->click();
        QCOMPARE(oku("2Ekran"), QStringLiteral("Aktif"));
        QVERIFY(!TForm2::acik());
        kapat(w);
    }

    void klavyeProgrami_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<bool>("baslar");
        // A file that exists on the test machine. It is not run, because the launcher is replaced
        // below.
        QTest::newRow("absolute path") << "/bin/true" << true;
        QTest::newRow("empty setting") << "" << false;
        QTest::newRow("missing file") << "/yok/klavye" << false;
        QTest::newRow("relative path") << "klavye.exe" << false;
    }

    void klavyeProgrami()
    {
        QFETCH(QString, ayar);
        QFETCH(bool, baslar);
        TestEnv env;
        QVERIFY(AyarDeposu().yaz(DisProgramlar::KlavyeAyari, ayar));
        QStringList baslatilanlar;
        const auto eski = DisProgramlar::setProgramBaslatici([&](const QString &program, const QStringList &) {
            baslatilanlar << program;
            return true;
        });
        MessageRecorder kayit;
        QPointer<TFormREKLAM> w = new TFormREKLAM(nullptr, QString());
        w->findChild<QPushButton *>(QStringLiteral("sSpeedButton8"))->click();
        DisProgramlar::setProgramBaslatici(eski);
        // A launch is expected for the absolute path alone. The missing file and the relative path
        // start nothing and give one message each; the empty setting starts nothing and gives
        // none.
        QCOMPARE(baslatilanlar, baslar ? QStringList{ayar} : QStringList{});
        // With no program set the till's own keyboard opens instead of a message.
        QCOMPARE(kayit.texts().size(), baslar || ayar.isEmpty() ? 0 : 1);
        kapat(w);
    }
};

VELD_TEST(TestTFormREKLAM)
#include "tst_tformreklam.moc"
