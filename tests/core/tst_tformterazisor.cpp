/*
 * Drives the scale windows by clicking their named buttons, then checks the messages shown, the
 * settings stored and which windows are enabled. The helpers find widgets by object name and read
 * settings back through AyarDeposu. An open window keeps its parent disabled, and closing it
 * enables the parent again. Closed windows are deleted later, so the tests hold them in QPointer
 * and deliver the deferred deletes before checking that they are gone.
 */
#include "core/AyarPencereleri.h"
#include "core/TFormTeraziSor.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/VeriModulu.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
void teraziTikla(QWidget *w, const char *ad)
{
    auto *b = w->findChild<QPushButton *>(QLatin1String(ad));
    // On failure this returns from the helper only: the calling test is marked failed but runs on,
    // and the null button is not clicked.
    QVERIFY2(b, ad);
    b->click();
}

QString oku(const char *ad)
{
    return AyarDeposu().oku(QLatin1String(ad));
}

void portSec(TFormterazi *w, const QString &port)
{
    auto *c = w->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    // The port is added when the machine running the test does not offer it, so the tests need no
    // real serial port.
    if (c->findText(port) < 0)
        c->addItem(port);
    c->setCurrentIndex(c->findText(port));
}
} // namespace

class TestTFormTeraziSor : public QObject
{
    Q_OBJECT

private slots:
    void portSirasi()
    {
        // The order follows the text without regard to case, not the number: com10 comes before
        // COM2 because '1' sorts before '2'.
        QCOMPARE(TFormterazi::portlariSirala({QStringLiteral("COM2"), QStringLiteral("com10"), QStringLiteral("COM1"),
                                              QStringLiteral("ttyUSB0")}),
                 (QStringList{QStringLiteral("COM1"), QStringLiteral("com10"), QStringLiteral("COM2"),
                              QStringLiteral("ttyUSB0")}));
    }

    void aktiflestirme()
    {
        TestEnv env;
        MessageRecorder kayit;
        QWidget sor;
        QPointer<TFormterazi> w = new TFormterazi(&sor);
        w->show();
        QVERIFY(!sor.isEnabled());
        auto *hiz = w->findChild<QLineEdit *>(QStringLiteral("Edit2"));
        QVERIFY(hiz->text().isEmpty());
        QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentIndex(), -1);

        // No port is chosen yet (index -1), so activation must stop at the message and store
        // nothing.
        teraziTikla(w, "BitBtn1");
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Lütfen Önce Port Seçiniz")});
        QCOMPARE(oku("ACLASPS1"), QString());

        kayit.clear();
        portSec(w, QStringLiteral("COM3"));
        // CASERJR is activated first, with COM3 and an empty speed, so that activating ACLASPS1
        // next has an active scale to switch off. Only its flag goes to 0; its port stays stored.
        teraziTikla(w, "BitBtn2");
        portSec(w, QStringLiteral("COM1"));
        // The letter is refused while typing, so "12a5" leaves "125".
        QTest::keyClicks(hiz, QStringLiteral("12a5"));
        QCOMPARE(hiz->text(), QStringLiteral("125"));
        hiz->setText(QStringLiteral("500"));
        teraziTikla(w, "BitBtn1");
        QCOMPARE(kayit.texts(), (QStringList{QStringLiteral("CAS ER JR TERAZİSİ AKTİF EDİLMİŞTİR."),
                                             QStringLiteral("ACLAS PS1 TERAZİSİ AKTİF EDİLMİŞTİR.")}));
        QCOMPARE(oku("ACLASPS1"), QStringLiteral("1"));
        QCOMPARE(oku("CASERJR"), QStringLiteral("0"));
        QCOMPARE(oku("CASSW1"), QStringLiteral("0"));
        QCOMPARE(oku("DENSI"), QStringLiteral("0"));
        QCOMPARE(oku("ACLASPS1Port"), QStringLiteral("COM1"));
        QCOMPARE(oku("ACLASPS1Hizi"), QStringLiteral("500"));
        QCOMPARE(oku("CASERJRPort"), QStringLiteral("COM3"));
        QCOMPARE(oku("CASERJRHizi"), QString());

        kayit.clear();
        teraziTikla(w, "BitBtn3");
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("TERAZİLER PASİF EDİLİP, DEVREDIŞI BIRAKILMIŞTIR.")});
        for (const char *ad : {"ACLASPS1", "CASERJR", "CASSW1", "DENSI"})
            QCOMPARE(oku(ad), QStringLiteral("0"));
        // Deactivating clears the four flags but keeps the port.
        QCOMPARE(oku("ACLASPS1Port"), QStringLiteral("COM1"));

        teraziTikla(w, "BitBtn4");
        // No event loop runs here, so the deferred delete has to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QVERIFY(sor.isEnabled());
    }

    void menu()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        // Declared after deposu and so destroyed before it: a child window left open by a failed
        // check goes before the store it was given.
        QWidget ayarlar;
        QPointer<TFormTeraziSor> sor = new TFormTeraziSor(veri, &ayarlar);
        sor->show();
        QVERIFY(!ayarlar.isEnabled());

        teraziTikla(sor, "sSpeedButton3");
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Lütfen Önce \"Terazili Ürün Grubu\" Adlı bir grup ya da "
                                                           "Terazili Ürün Ekleyiniz.")});
        QCOMPARE(kayit.messages().at(0).simge, Mesaj::Simge::Yok);

        teraziTikla(sor, "sSpeedButton4");
        // Three windows are now stacked, each disabling the one beneath it.
        QPointer<TFormterazi> terazi = sor->Formterazi();
        QVERIFY(terazi);
        QVERIFY(!sor->isEnabled());
        terazi->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sor->isEnabled());

        teraziTikla(sor, "sSpeedButton5");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sor.isNull());
        QVERIFY(ayarlar.isEnabled());
    }

    // The settings menu's key opens the scale menu over it.
    void ayarMenusundenAcilir()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        QWidget ayarlar;
        AyarPencereleri::teraziAyarlariniAc(veri, &ayarlar);
        // The call returns while the menu is still open, and finding the menu as a child shows
        // that the settings window is its parent.
        QPointer<TFormTeraziSor> sor = ayarlar.findChild<TFormTeraziSor *>();
        QVERIFY(sor);
        QVERIFY(sor->isVisible());
        QVERIFY(!ayarlar.isEnabled());
        sor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ayarlar.isEnabled());
    }
};

VELD_TEST(TestTFormTeraziSor)
#include "tst_tformterazisor.moc"
