#include "platform/ui/Mesaj.h"
#include "support/OffscreenScreens.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>

// The message box as the till shows it: however long its text, the box
// stays on the screen it shows on, so its buttons can be touched on a
// 768-pixel screen.
class TestMesajKutusu : public QObject
{
    Q_OBJECT

private slots:
    void ekranaSigar_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QString>("metin");
        const QString sozcukler = QStringLiteral("'") + QStringLiteral("ÇAY İÇİM 500 GR ").repeated(625)
                                  + QStringLiteral("' geçerli bir sayı değil");
        const QString tekSozcuk = QStringLiteral("'") + QString(10000, QLatin1Char('9')) + QStringLiteral("'");
        QStringList satirlar;
        for (int i = 1; i <= 300; ++i)
            satirlar << QStringLiteral("Satır %1: Birim Satış Fiyatı geçerli bir sayı değil").arg(i);
        for (const QSize ekran : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
            const QByteArray boy = QByteArray::number(ekran.width()) + "x" + QByteArray::number(ekran.height());
            QTest::addRow("10,000 characters of words, %s", boy.constData()) << ekran << sozcukler;
            QTest::addRow("one word of 10,000 digits, %s", boy.constData()) << ekran << tekSozcuk;
            QTest::addRow("300 lines, %s", boy.constData()) << ekran << satirlar.join(QLatin1Char('\n'));
            QTest::addRow("a name of 255 bytes, %s", boy.constData())
                << ekran << QStringLiteral("PDF kaydedilemedi: /tmp/") + QString(251, QLatin1Char('z')) + QStringLiteral(".pdf\nNeden: Dosya ismi çok uzun");
            QTest::addRow("a short text, %s", boy.constData()) << ekran << QStringLiteral("Yeni Stok Kaydedildi.");
        }
    }
    void ekranaSigar()
    {
        QFETCH(QSize, ekran);
        QFETCH(QString, metin);
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        QWidget acan;
        acan.resize(ekran.width() / 2, ekran.height() / 2);
        acan.show();
        QVERIFY(QTest::qWaitForWindowExposed(&acan));

        QRect kutuYeri, dugmeYeri, ekranAlani;
        QString gosterilen;
        bool basildi = false;
        bool etiketSigar = false;
        QTimer bakici;
        bakici.setInterval(20);
        connect(&bakici, &QTimer::timeout, this, [&] {
            auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!kutu || !kutu->isVisible() || basildi)
                return;
            QAbstractButton *tamam = kutu->button(QMessageBox::Ok);
            if (!tamam)
                return;
            // A frame may stand past a screen the box fills; the box may not.
            kutuYeri = kutu->geometry();
            dugmeYeri = QRect(tamam->mapToGlobal(QPoint(0, 0)), tamam->size());
            ekranAlani = kutu->screen()->availableGeometry();
            gosterilen = kutu->text();
            // The text stands whole in its label, none of it past the edge.
            const QLabel *etiket = kutu->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            etiketSigar = etiket && etiket->minimumSizeHint().width() <= etiket->width();
            // Touched where it stands, through the window system.
            basildi = WindowInput::click(tamam);
        });
        bakici.start();
        Mesaj::uyari(metin, &acan);
        bakici.stop();

        QVERIFY2(basildi, "the box's button was not touched");
        QVERIFY2(ekranAlani.contains(kutuYeri), qPrintable(QStringLiteral("box %1,%2 %3x%4 on a screen of %5x%6")
                                                                  .arg(kutuYeri.x())
                                                                  .arg(kutuYeri.y())
                                                                  .arg(kutuYeri.width())
                                                                  .arg(kutuYeri.height())
                                                                  .arg(ekranAlani.width())
                                                                  .arg(ekranAlani.height())));
        QVERIFY(ekranAlani.contains(dugmeYeri));
        QVERIFY(etiketSigar);
        // A long word may break where no blank is: the box's text is the
        // message without those breaks.
        gosterilen.remove(QChar(0x200B));
        // What did not fit is cut, and says so.
        if (gosterilen != metin) {
            QVERIFY(gosterilen.endsWith(QChar(0x2026)));
            QVERIFY(metin.startsWith(gosterilen.chopped(1)));
        }
        if (metin.size() < 100)
            QCOMPARE(gosterilen, metin);
    }
};

VELD_TEST_WITH_SCREEN(TestMesajKutusu, 1366, 768)
#include "tst_mesajkutusu.moc"
