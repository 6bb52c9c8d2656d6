#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/TFormBekleyin.h"
#include "support/BekleyinGozcusu.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <stdexcept>

class TestTFormBekleyin : public QObject
{
    Q_OBJECT

private slots:
    // The box is on screen, painted and blocking its window when the pass
    // starts, and gone with the window free again when it ends.
    void isOncesiBoyanirSonraKalkar_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QSize>("boyut");
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(381, 182);
        // 381 × 1,333… = 508, 182 × 1,333… = 242,67 → 243
        QTest::newRow("1366x768") << QSize(1366, 768) << QSize(508, 243);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(714, 341);
    }
    void isOncesiBoyanirSonraKalkar()
    {
        QFETCH(QSize, ekran);
        QFETCH(QSize, boyut);
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        TestEnv env;
        QWidget pencere;
        pencere.show();
        BekleyinGozcusu gozcu(&pencere);
        QPointer<TFormBekleyin> kutu;
        const int sonuc = TFormBekleyin::bekle(&pencere, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *k = qobject_cast<TFormBekleyin *>(w))
                    kutu = k;
            [&] {
                QVERIFY(kutu);
                QVERIFY(kutu->isVisible());
                QVERIFY(kutu->windowHandle() && kutu->windowHandle()->isExposed());
                QCOMPARE(gozcu.kutular().size(), 1);
                QVERIFY(gozcu.kutular().first().bekleyenKapali);
                QVERIFY(gozcu.kutular().first().boyandi);
                QVERIFY(!pencere.isEnabled());
                QCOMPARE(kutu->size(), boyut);
                QCOMPARE(kutu->geometry().center(), QRect(QPoint(0, 0), ekran).center());
                QVERIFY(kutu->windowFlags() & Qt::WindowStaysOnTopHint);
                QVERIFY(kutu->windowFlags() & Qt::FramelessWindowHint);
                QCOMPARE(kutu->sBitBtn1->text(), QStringLiteral("İŞLEMİNİZ BİRAZ ZAMAN ALABİLİR\nLÜTFEN BEKLEYİNİZ..."));
                QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
            }();
            return 42;
        });
        QCOMPARE(sonuc, 42);
        QVERIFY(kutu.isNull());
        QVERIFY(!BekleyinGozcusu::acikKutuVar());
        QVERIFY(pencere.isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A pass that fails closes the box before its error is shown, and the
    // window is usable again under the message.
    void hataOncesiKalkar()
    {
        TestEnv env;
        QWidget pencere;
        pencere.show();
        QStringList gorulen;
        bool kutuVardi = true;
        bool pencereAcikti = false;
        const Mesaj::Handler onceki = Mesaj::setHandler([&](const Mesaj::Istek &istek) {
            gorulen << istek.metin;
            kutuVardi = BekleyinGozcusu::acikKutuVar();
            pencereAcikti = pencere.isEnabled();
            return Mesaj::Cevap::Tamam;
        });
        const bool tamam = Komut::calistir(&pencere, [&] {
            TFormBekleyin::bekle(&pencere, [] { throw std::runtime_error("Disk dolu"); });
        });
        Mesaj::setHandler(onceki);
        QVERIFY(!tamam);
        QCOMPARE(gorulen, QStringList{"Disk dolu."});
        QVERIFY(!kutuVardi);
        QVERIFY(pencereAcikti);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A window some other step keeps blocked stays blocked; a box without a
    // window to block is shown all the same.
    void bekleyenDurumuKorunur()
    {
        TestEnv env;
        QWidget pencere;
        pencere.setEnabled(false);
        pencere.show();
        TFormBekleyin::bekle(&pencere, [] {});
        QVERIFY(!pencere.isEnabled());
        BekleyinGozcusu gozcu;
        TFormBekleyin::bekle(nullptr, [&] { QVERIFY(BekleyinGozcusu::acikKutuVar()); });
        QCOMPARE(gozcu.kutular().size(), 1);
        QVERIFY(!BekleyinGozcusu::acikKutuVar());
    }
};

VELD_TEST_WITH_SCREEN(TestTFormBekleyin, 1366, 768)
#include "tst_tformbekleyin.moc"
