// A shop types ahead: the name proposed for a backup is refused, Enter
// closes the sentence, and Ctrl+A, a full path and Enter follow at once, as
// fast as a hand or a barcode scanner gives them. On an X server the keys
// typed before the sentence is gone reach the window that had the focus,
// and those typed after it reach the dialog before the program has made it
// the active window again. Every key must reach the name field, in order.
#include "platform/ui/DosyaPenceresi.h"
#include "support/TestDeposu.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QtTest>

namespace {

bool klavyeTestiOffscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The day and ending the backup adds to the name typed.
const QString YedekEki = QStringLiteral("17.12.2026.mdb");

// Without a window system's timing: Enter closes the sentence, and the
// keys that came before it was gone are handed to its window, as an X
// server hands them, the rest (from the `kutudakiler`th key of the path on;
// none when negative) to the dialog.
void kutudakileriVer(QMessageBox *kutu, const QString &yazilan, int kutudakiler)
{
    auto *pencere = kutu->parentWidget() ? kutu->parentWidget()->window() : nullptr;
    QWindow *kutuPenceresi = kutu->windowHandle();
    WindowInput::key(kutu, Qt::Key_Return);
    QTest::keyClick(kutuPenceresi, Qt::Key_A, Qt::ControlModifier);
    const int once = kutudakiler < 0 ? int(yazilan.size()) : kutudakiler;
    for (const QChar c : yazilan.left(once))
        QTest::keyClick(kutuPenceresi, c.toLatin1());
    if (pencere && once < yazilan.size())
        WindowInput::type(pencere, yazilan.mid(once));
    if (kutudakiler < 0)
        QTest::keyClick(kutuPenceresi, Qt::Key_Return);
    else if (pencere)
        WindowInput::key(pencere, Qt::Key_Return);
}

} // namespace

class TestDosyaPenceresiKlavyesi : public QObject
{
    Q_OBJECT

private slots:
    void keysTypedAheadAfterARefusal_data()
    {
        QTest::addColumn<int>("gecikme");     // X: milliseconds between two keys
        QTest::addColumn<int>("mesgul");      // X: milliseconds the program is busy as the keys start
        QTest::addColumn<int>("kutudakiler"); // offscreen: how many of the path's keys the sentence's window gets
        QTest::newRow("all before the sentence is gone") << 0 << 400 << -1;
        QTest::newRow("Ctrl+A and a few letters before") << 1 << 60 << 4;
        QTest::newRow("Ctrl+A alone before") << 3 << 15 << 0;
        QTest::newRow("some letters before") << 5 << 120 << 9;
    }

    void keysTypedAheadAfterARefusal()
    {
        QFETCH(int, gecikme);
        QFETCH(int, mesgul);
        QFETCH(int, kutudakiler);
        TestDeposu deposu;
        const QString depo = QFileInfo(deposu.b().filePath()).absoluteFilePath();
        const QDir oneriKlasoru(deposu.env.filePath(QStringLiteral("Yedek")));
        QVERIFY(oneriKlasoru.mkpath(QStringLiteral(".")));
        // The name proposed leads to the store, and is refused.
        QVERIFY(QFile::link(depo, oneriKlasoru.filePath(QStringLiteral("veritabani") + YedekEki)));
        QVERIFY(QDir(deposu.env.path()).mkpath(QStringLiteral("baska")));
        const QString yazilan = QFileInfo(deposu.env.filePath(QStringLiteral("baska/gunluk"))).absoluteFilePath();

        QStringList uyarilar;
        QString kalan;
        QProcess ilkEnter;
        QProcess parmak;
        bool yazildi = false;
        QElapsedTimer bitti;
        // Each sentence over the dialog is noted; the first is closed with
        // Enter and the path typed straight after it, any other is closed.
        // Once every key is given and the program had time for it, a dialog
        // still open is noted with what its field shows, and closed.
        QTimer gozcu;
        gozcu.setInterval(5);
        QObject::connect(&gozcu, &QTimer::timeout, [&] {
            auto *pencere = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (kutu && kutu->isVisible() && (klavyeTestiOffscreen() || kutu->isActiveWindow())
                && !kutu->property("goruldu").toBool()) {
                kutu->setProperty("goruldu", true);
                uyarilar << kutu->text();
                if (yazildi) {
                    kutu->reject();
                    return;
                }
                yazildi = true;
                if (klavyeTestiOffscreen()) {
                    // Outside this watcher, which must see the sentences
                    // the keys bring.
                    QTimer::singleShot(0, kutu, [&, kutu] { kutudakileriVer(kutu, yazilan, kutudakiler); });
                    return;
                }
                // xdotool's "type" takes the rest of its line as text.
                parmak.start(QStringLiteral("sh"),
                             {QStringLiteral("-c"),
                              QStringLiteral("xdotool key Return key ctrl+a type --delay \"$1\" \"$2\" && xdotool key Return"),
                              QStringLiteral("sh"), QString::number(gecikme), yazilan});
                // A busy till: the keys come while the program is still at
                // something else, and the window system hands out those typed
                // before the sentence's window is gone to that window.
                if (parmak.waitForStarted())
                    QThread::msleep(mesgul);
                return;
            }
            if (!yazildi || parmak.state() != QProcess::NotRunning)
                return;
            if (!bitti.isValid())
                bitti.start();
            if (bitti.elapsed() < 1500)
                return;
            if (kutu) {
                kutu->reject();
            } else if (pencere && pencere->isVisible()) {
                kalan = QStringLiteral("the dialog stayed open with \"%1\"")
                            .arg(pencere->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text());
                pencere->reject();
            }
        });
        gozcu.start();

        QTimer::singleShot(0, [&] {
            auto *acik = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *ad = acik ? acik->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (acik)
                acik->activateWindow();
            if (!ad || !QTest::qWaitForWindowActive(acik)) {
                kalan = QStringLiteral("no save dialog took the keyboard");
                if (acik)
                    acik->reject();
                return;
            }
            if (klavyeTestiOffscreen())
                WindowInput::key(ad, Qt::Key_Return);
            else
                ilkEnter.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        });
        const QString secilen = DosyaPenceresi::kaydedilecekDosya(
            nullptr, QStringLiteral("VeriTabanı Yedekleme"), oneriKlasoru.filePath(QStringLiteral("veritabani")),
            QStringLiteral("VeriTabanı Yedekleme (*.mdb)"), {}, YedekEki);
        gozcu.stop();
        QVERIFY(ilkEnter.state() == QProcess::NotRunning || ilkEnter.waitForFinished(15000));
        QVERIFY(parmak.state() == QProcess::NotRunning || parmak.waitForFinished(15000));
        QVERIFY2(!uyarilar.isEmpty(), "the proposed name was taken");
        QVERIFY2(uyarilar.first().startsWith(QStringLiteral("Bu dosya programın açık tuttuğu veritabanına aittir")),
                 qPrintable(uyarilar.first()));
        QVERIFY2(kalan.isEmpty(), qPrintable(kalan + QStringLiteral("; sentences: ") + uyarilar.join(QLatin1Char('|'))));
        QCOMPARE(uyarilar.size(), 1);
        QCOMPARE(secilen, yazilan + YedekEki);
    }
};

VELD_TEST_WITH_SCREEN(TestDosyaPenceresiKlavyesi, 1366, 768)
#include "tst_dosyapenceresiklavyesi.moc"
