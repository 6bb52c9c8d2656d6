/*
 * Checks a price display window: its size, place and price font follow the screen width, and it
 * closes by a timer or a click on its picture. Both tests build the window over a plain parent
 * widget and pass the screen size in, so no real monitor matters. The second follows the close
 * through signal, modality and deletion.
 */
#include "sales/TFormFiyatGor.h"
#include "support/VeldTestMain.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class TestTFormFiyatGor : public QObject
{
    Q_OBJECT

private slots:
    void scalesToTheScreenAndCentres_data();
    void scalesToTheScreenAndCentres();
    void closesByItsTimerOrItsPictureAndFreesTheCaller_data();
    void closesByItsTimerOrItsPictureAndFreesTheCaller();
};

void TestTFormFiyatGor::scalesToTheScreenAndCentres_data()
{
    // Width alone sets the scale, against a design width of 1335. For 1920 the factor is 1.438, so
    // 956 x 636 becomes 1375 x 915 and the 161 pixel price font 232, rounded to nearest.
    QTest::addColumn<QSize>("ekran");
    QTest::addColumn<QSize>("boyut");
    QTest::addColumn<int>("fiyatPikseli");

    QTest::newRow("1335 wide: design size") << QSize(1335, 768) << QSize(956, 636) << 161;
    QTest::newRow("1920 wide") << QSize(1920, 1080) << QSize(1375, 915) << 232;
    QTest::newRow("1024 wide") << QSize(1024, 768) << QSize(733, 488) << 123;
}

void TestTFormFiyatGor::scalesToTheScreenAndCentres()
{
    QFETCH(QSize, ekran);
    QFETCH(QSize, boyut);
    QWidget satis;
    auto *f = new TFormFiyatGor(&satis, ekran);
    f->setUrun(QStringLiteral("PEYNİR"), QStringLiteral("12,50"));
    QCOMPARE(f->size(), boyut);
    QCOMPARE(f->pos(), QPoint((ekran.width() - boyut.width()) / 2, (ekran.height() - boyut.height()) / 2));
    QCOMPARE(f->windowTitle(), QStringLiteral("FİYAT GÖR"));
    QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);
    auto *fiyat = f->findChild<QLabel *>(QStringLiteral("UrunFiyati"));
    QCOMPARE(fiyat->text(), QStringLiteral("12,50"));
    QTEST(fiyat->font().pixelSize(), "fiyatPikseli");
    QCOMPARE(f->findChild<QLabel *>(QStringLiteral("UrunAdi"))->text(), QStringLiteral("PEYNİR"));
    delete f;
}

void TestTFormFiyatGor::closesByItsTimerOrItsPictureAndFreesTheCaller_data()
{
    QTest::addColumn<bool>("resimle");
    QTest::newRow("timer") << false;
    QTest::newRow("close picture") << true;
}

void TestTFormFiyatGor::closesByItsTimerOrItsPictureAndFreesTheCaller()
{
    QFETCH(bool, resimle);
    QWidget satis;
    satis.show();
    // A QPointer, because the window deletes itself and the last check must see it turn null while
    // the parent is still alive.
    QPointer<TFormFiyatGor> f = new TFormFiyatGor(&satis, QSize(1366, 768));
    f->show();
    QCOMPARE(QApplication::activeModalWidget(), f.data());
    auto *timer = f->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 5000);
    QSignalSpy kapandi(f.data(), &TFormFiyatGor::kapandi);

    if (resimle)
        QTest::mouseClick(f->findChild<QToolButton *>(QStringLiteral("sImage1")), Qt::LeftButton);
    else
        f->Timer1Timer();

    QCOMPARE(kapandi.count(), 1);
    QVERIFY(QApplication::activeModalWidget() != f.data());
    QTRY_VERIFY(f.isNull());
}

VELD_TEST(TestTFormFiyatGor)
#include "tst_tformfiyatgor.moc"
