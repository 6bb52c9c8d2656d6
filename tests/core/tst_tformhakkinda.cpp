/*
 * Clicks the buttons of TFormHakkinda and checks what reaches the desktop: a web link from the
 * store, a remote support program from the settings, or a message that says why nothing was
 * opened. Masaustu swaps the two handlers of DisProgramlar for recorders, so these clicks open no
 * browser and start no process. One test leaves the real program start in place to show that no
 * shell takes part. The recorders have to be installed before the click.
 */
#include "core/DisProgramlar.h"
#include "core/TFormHakkinda.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Gorunum.h"
#include "platform/store/VeriModulu.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Recorders in place of the desktop's URL handler and the process start.
struct Masaustu
{
    QList<QUrl> adresler;
    QStringList programlar;
    DisProgramlar::UrlAcici eskiUrl;
    DisProgramlar::ProgramBaslatici eskiProgram;

    Masaustu()
    {
        eskiUrl = DisProgramlar::setUrlAcici([this](const QUrl &u) {
            adresler.append(u);
            // Returning true reports success, so the code under test shows no message about a
            // failed start.
            return true;
        });
        eskiProgram = DisProgramlar::setProgramBaslatici([this](const QString &p, const QStringList &) {
            programlar.append(p);
            return true;
        });
    }
    ~Masaustu()
    {
        DisProgramlar::setUrlAcici(eskiUrl);
        DisProgramlar::setProgramBaslatici(eskiProgram);
    }
};

// Stores the link in row 1 through the same view the window gets with veri. The filter is what
// selects the row to edit, so it must be in force before edit.
void linkYaz(VeriModulu &veri, const QString &sutun, const QString &metin)
{
    Gorunum &t = veri.tablePLUTUSLARI;
    t.setFiltered(false);
    t.setFilter(QStringLiteral("[no]=1"));
    t.setFiltered(true);
    t.edit();
    t.setText(sutun, metin);
    t.post();
    // Another window leaves a filter that hides the row: the box must not care.
    t.setFilter(QStringLiteral("[no]=2"));
}

// Writes a script that only its owner may run and returns its path, or an empty string when the
// file cannot be created. The default script just exits with 0.
QString calistirilabilir(const QString &yol, const QByteArray &icerik = "#!/bin/sh\nexit 0\n")
{
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(icerik);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return yol;
}

} // namespace

class TestHakkinda : public QObject
{
    Q_OBJECT

private slots:
    // In each row either acilan or mesaj is empty: a link is opened silently, or it is refused
    // with one message.
    void links_data()
    {
        QTest::addColumn<QString>("sutun");
        QTest::addColumn<QString>("tus");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("acilan"); // empty: nothing handed to the desktop
        QTest::addColumn<QString>("mesaj");

        const QString gecersiz = QStringLiteral("Bağlantı bir web adresi değil (http:// veya https:// ile başlamalı).");
        QTest::newRow("http") << "WHATSAPP_ILETISIM" << "Image2" << "http://wa.me/905551112233"
                              << "http://wa.me/905551112233" << "";
        QTest::newRow("https") << "GOOGLE_DEGERLENDIR" << "Image3" << "https://g.page/r/veldkas/review"
                               << "https://g.page/r/veldkas/review" << "";
        // The blanks around the link are trimmed and the scheme is compared without regard to
        // case; QUrl then gives it back in lower case.
        QTest::newRow("https, upper-case scheme, blanks") << "GOOGLE_DEGERLENDIR" << "Image3"
                                                          << "  HTTPS://example.org/yorum " << "https://example.org/yorum"
                                                          << "";
        QTest::newRow("file") << "WHATSAPP_ILETISIM" << "Image2" << "file:///etc/passwd" << "" << gecersiz;
        QTest::newRow("bare name") << "GOOGLE_DEGERLENDIR" << "Image3" << "destek.sh" << "" << gecersiz;
        QTest::newRow("other scheme") << "WHATSAPP_ILETISIM" << "Image2" << "javascript:alert(1)" << "" << gecersiz;
        // Three slashes leave the host empty and make /x the path, so the right scheme alone is
        // not enough.
        QTest::newRow("http without host") << "WHATSAPP_ILETISIM" << "Image2" << "http:///x" << "" << gecersiz;
        QTest::newRow("empty") << "WHATSAPP_ILETISIM" << "Image2" << "" << ""
                               << "Bağlantı ayarlanmamış.";
    }

    void links()
    {
        QFETCH(QString, sutun);
        QFETCH(QString, tus);
        QFETCH(QString, metin);
        QFETCH(QString, acilan);
        QFETCH(QString, mesaj);

        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        // The link is in the store before the window is built, and the recorders are in place
        // before the click.
        linkYaz(veri, sutun, metin);
        Masaustu masaustu;
        MessageRecorder mesajlar;
        TFormHakkinda w(&veri);
        QTest::mouseClick(w.findChild<QToolButton *>(tus), Qt::LeftButton);

        QCOMPARE(masaustu.adresler.size(), acilan.isEmpty() ? 0 : 1);
        if (!acilan.isEmpty())
            QCOMPARE(masaustu.adresler.first().toString(), acilan);
        QCOMPARE(mesajlar.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        // A link must not end up in the program starter, whatever its text.
        QVERIFY(masaustu.programlar.isEmpty());
    }

    void remoteSupport_data()
    {
        QTest::addColumn<QString>("ayar"); // "<exe>", "<file>": an executable, a plain file in the test folder
        QTest::addColumn<bool>("baslar");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("empty") << "" << false << "Uzaktan bağlantı programı ayarlanmamış.";
        QTest::newRow("relative") << "anydesk" << false
                                  << "Uzaktan bağlantı programı tam yol olarak verilmelidir (/ ile başlayan).";
        // A slash inside the path does not help; it has to be the first character. Otherwise the
        // program found would depend on the current folder.
        QTest::newRow("relative with folder") << "bin/anydesk" << false
                                              << "Uzaktan bağlantı programı tam yol olarak verilmelidir (/ ile başlayan).";
        QTest::newRow("absolute, missing") << "/nonexistent/anydesk" << false
                                           << "Uzaktan bağlantı programı bulunamadı veya çalıştırılabilir değil.";
        QTest::newRow("absolute, not executable") << "<file>" << false
                                                  << "Uzaktan bağlantı programı bulunamadı veya çalıştırılabilir değil.";
        QTest::newRow("absolute") << "<exe>" << true << "";
    }

    void remoteSupport()
    {
        QFETCH(QString, ayar);
        QFETCH(bool, baslar);
        QFETCH(QString, mesaj);

        // The placeholders become real paths here, because the folder of the test is not known
        // when the data rows are built.
        TestEnv env;
        if (ayar == QLatin1String("<exe>"))
            ayar = calistirilabilir(env.filePath(QStringLiteral("anydesk")));
        if (ayar == QLatin1String("<file>")) {
            ayar = calistirilabilir(env.filePath(QStringLiteral("notlar.txt")));
            // The helper has just made the file executable; taking that bit away leaves a file
            // that exists but cannot be started.
            QFile::setPermissions(ayar, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        QVERIFY(AyarDeposu().yaz(DisProgramlar::UzakBaglantiAyari, ayar));
        Masaustu masaustu;
        MessageRecorder mesajlar;
        // No data module is needed: the program path comes from AyarDeposu, not from the store.
        TFormHakkinda w(nullptr, nullptr);
        QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("Image1")), Qt::LeftButton);
        QCOMPARE(masaustu.programlar, baslar ? QStringList{ayar} : QStringList());
        QCOMPARE(mesajlar.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QVERIFY(masaustu.adresler.isEmpty());
    }

    // The real start: the path is the program itself, never a command line
    // for a shell, so a ";" in it runs nothing else.
    void startsWithoutShell()
    {
        TestEnv env;
        // A shell would split this name at the semicolon and create HACKED, and a split at the
        // blank would look for a program that does not exist. The script writes calisti beside
        // itself, as proof that it ran under its full name.
        const QString program = calistirilabilir(env.filePath(QStringLiteral("destek;touch HACKED")),
                                                 "#!/bin/sh\necho ok > \"$(dirname \"$0\")/calisti\"\n");
        QVERIFY(AyarDeposu().yaz(DisProgramlar::UzakBaglantiAyari, program));
        MessageRecorder mesajlar;
        QCOMPARE(DisProgramlar::uzakBaglantiBaslat(), DisProgramlar::Sonuc::Acildi);
        // The process runs on its own, so the test waits for its file. Waiting first also gives
        // the two checks below their meaning: by then the script has run.
        QTRY_VERIFY(QFile::exists(env.filePath(QStringLiteral("calisti"))));
        QVERIFY(!QFile::exists(env.filePath(QStringLiteral("HACKED"))));
        // A relative name in a shell command would land in the working folder, so that folder is
        // checked as well as the one of the script.
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("HACKED"))));
    }

    void closesWithTamam()
    {
        QWidget dashboard;
        // The window deletes itself after closing, which the QPointer shows by turning null.
        // QTRY_VERIFY keeps the event loop running, so a deferred delete is seen too.
        QPointer<TFormHakkinda> w = new TFormHakkinda(nullptr, &dashboard);
        w->show();
        // The dashboard stays usable while the box is open.
        QVERIFY(dashboard.isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("VELDKAS"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
    }
};

VELD_TEST_WITH_SCREEN(TestHakkinda, 1366, 768)
#include "tst_tformhakkinda.moc"
