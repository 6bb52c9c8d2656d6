#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "support/VeldTestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

class TestPencere : public QObject
{
    Q_OBJECT

private slots:
    void scaling_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QRect>("child");
        QTest::addColumn<int>("ownFont");
        QTest::addColumn<int>("parentFont");
        QTest::newRow("1366 / 1000") << 1366.0 / 1000 << QRect(55, 98, 137, 137) << 131 << 26;
        QTest::newRow("1024 / 817") << 1024.0 / 817 << QRect(50, 90, 125, 125) << 120 << 24;
        // 40 × 1.5 = 60, 72 × 1.5 = 108, 19 × 1.5 = 28.5 -> 28 (half to even)
        QTest::newRow("halves to even") << 1.5 << QRect(60, 108, 150, 150) << 144 << 28;
        QTest::newRow("unchanged") << 1.0 << QRect(40, 72, 100, 100) << 96 << 19;
    }
    void scaling()
    {
        QFETCH(double, factor);
        QFETCH(QRect, child);
        QFETCH(int, ownFont);
        QFETCH(int, parentFont);
        QWidget window;
        window.resize(1000, 585);
        QFont windowFont = window.font();
        windowFont.setPixelSize(19);
        window.setFont(windowFont);
        auto *key = new QPushButton(QStringLiteral("1"), &window);
        key->setGeometry(40, 72, 100, 100);
        QFont keyFont = key->font();
        keyFont.setPixelSize(96);
        key->setFont(keyFont);
        auto *note = new QLabel(QStringLiteral("NOT"), key); // no font of its own
        note->setGeometry(0, 0, 10, 10);

        Pencere::olcekle(&window, factor);

        QCOMPARE(key->geometry(), child);
        QCOMPARE(key->font().pixelSize(), ownFont);
        QCOMPARE(window.font().pixelSize(), parentFont);
        // A control without a font of its own follows its parent's.
        QCOMPARE(note->font().pixelSize(), ownFont);
    }

    // The rounded outline of the keys: from (2, 2) to (width - 2, height - 2),
    // the right and bottom edges outside, corners cut by the ellipse.
    void roundedOutline()
    {
        QWidget key;
        key.resize(100, 80);
        Pencere::yuvarlakKenar(&key, 15);
        const QRegion r = key.mask();
        QCOMPARE(r.boundingRect(), QRect(2, 2, 96, 76));
        QVERIFY(r.contains(QPoint(50, 40)));
        QVERIFY(r.contains(QPoint(2, 40)));
        QVERIFY(r.contains(QPoint(97, 40)));
        QVERIFY(!r.contains(QPoint(98, 40)));
        QVERIFY(r.contains(QPoint(50, 77)));
        QVERIFY(!r.contains(QPoint(50, 78)));
        QVERIFY(!r.contains(QPoint(1, 40)));
        QVERIFY(!r.contains(QPoint(2, 2)));   // corner cut
        QVERIFY(!r.contains(QPoint(97, 77))); // corner cut
        QVERIFY(r.contains(QPoint(9, 9)));    // inside the corner's ellipse
    }

    void roundedRegionByCorners()
    {
        QWidget popup;
        popup.resize(400, 300);
        // The pop-ups' region: from (7, 7) to the full width and height.
        Pencere::yuvarlakBolge(&popup, 7, 7, popup.width(), popup.height(), 27, 27);
        QCOMPARE(popup.mask().boundingRect(), QRect(7, 7, 393, 293));
    }

    void regionFollowsTheSize_data()
    {
        QTest::addColumn<QSize>("boyut");
        QTest::newRow("1024 x 768") << QSize(75, 56);
        QTest::newRow("1366 x 768") << QSize(100, 75);
        QTest::newRow("1920 x 1080") << QSize(141, 105);
    }

    // A key rounded at its design size and then scaled with its window keeps
    // its whole face: the region is fitted again at every size.
    void regionFollowsTheSize()
    {
        QFETCH(QSize, boyut);
        QWidget pencere;
        pencere.resize(400, 400);
        auto *key = new QWidget(&pencere);
        key->resize(100, 75);
        Pencere::yuvarlakBolge(key, 0, 0, key->width(), key->height(), 27, 27);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        key->resize(boyut);
        const QRect kapsam = key->mask().boundingRect();
        QCOMPARE(kapsam, QRect(QPoint(0, 0), boyut));
        QVERIFY(key->mask().contains(QPoint(boyut.width() / 2, boyut.height() - 1)));
        QVERIFY(!key->mask().contains(QPoint(0, 0))); // corners stay cut
        // Rounding again replaces the region instead of adding a second one.
        Pencere::yuvarlakBolge(key, 2, 2, key->width() - 2, key->height() - 2, 10, 10);
        key->resize(boyut * 2);
        QCOMPARE(key->mask().boundingRect(), QRect(4, 4, boyut.width() * 2 - 8, boyut.height() * 2 - 8));
    }

    // A window is locked while another is open over it; its keys must keep
    // their colour then. Only keys that switch off for themselves (the comma
    // of a barcode keypad) fade to their kind's grey.
    void disabledKeyLook_data()
    {
        QTest::addColumn<Pencere::TusTuru>("tur");
        QTest::addColumn<Pencere::Pasifken>("pasifken");
        QTest::addColumn<QColor>("zemin");
        QTest::newRow("keypad, locked") << Pencere::TusTuru::TusTakimi << Pencere::Pasifken::AyniKalir << Renk::mavi;
        QTest::newRow("command, locked") << Pencere::TusTuru::Komut << Pencere::Pasifken::AyniKalir << Renk::mavi;
        QTest::newRow("list key, locked") << Pencere::TusTuru::Duz << Pencere::Pasifken::AyniKalir << Renk::mavi;
        QTest::newRow("keypad, off") << Pencere::TusTuru::TusTakimi << Pencere::Pasifken::Solar << QColor(0x80, 0x80, 0x80);
        QTest::newRow("command, off") << Pencere::TusTuru::Komut << Pencere::Pasifken::Solar << QColor(0x9a, 0x9a, 0x9a);
        QTest::newRow("list key, off") << Pencere::TusTuru::Duz << Pencere::Pasifken::Solar << QColor(0x7a, 0x85, 0x91);
    }
    void disabledKeyLook()
    {
        QFETCH(Pencere::TusTuru, tur);
        QFETCH(Pencere::Pasifken, pasifken);
        QFETCH(QColor, zemin);
        QWidget pencere;
        pencere.resize(200, 100);
        QPushButton *tus = Pencere::tus(&pencere, QStringLiteral("Tus1"), QString(), QRect(10, 10, 100, 60),
                                        Renk::mavi, 20, tur, pasifken);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(tus->grab().toImage().pixelColor(50, 30), Renk::mavi);
        pencere.setEnabled(false);
        QCOMPARE(tus->grab().toImage().pixelColor(50, 30), zemin);
    }

    // A keypad's key never takes the focus from the field it types into; a
    // command tile takes it as any button does.
    void keyFocus()
    {
        QWidget pencere;
        QPushButton *rakam = Pencere::tus(&pencere, QStringLiteral("Tus1"), QStringLiteral("1"), QRect(0, 0, 90, 80),
                                          Renk::mavi, 44);
        QPushButton *komut = Pencere::tus(&pencere, QStringLiteral("Kaydet"), QStringLiteral("KAYDET"),
                                          QRect(0, 90, 90, 80), Renk::yesil, 18, Pencere::TusTuru::Komut);
        QCOMPARE(rakam->focusPolicy(), Qt::NoFocus);
        QCOMPARE(komut->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(pencere.findChild<QPushButton *>(QStringLiteral("Tus1")), rakam);
        QCOMPARE(rakam->geometry(), QRect(0, 0, 90, 80));
        QCOMPARE(rakam->font().pixelSize(), 44);
        QVERIFY(rakam->font().bold());
    }

    // Captions and fields are found by name at their design place, and their
    // text grows with the window because the type is their own.
    void captionAndField()
    {
        QWidget pencere;
        pencere.resize(300, 200);
        QLabel *baslik = Pencere::etiket(&pencere, QStringLiteral("Baslik1"), QStringLiteral("TUTAR"),
                                         QRect(10, 12, 177, 30), 23);
        QLineEdit *alan = Pencere::alan(&pencere, QStringLiteral("sEdit6"), QRect(10, 42, 177, 53), 41, false);
        QCOMPARE(pencere.findChild<QLineEdit *>(QStringLiteral("sEdit6")), alan);
        QCOMPARE(baslik->text(), QStringLiteral("TUTAR"));
        QVERIFY(!alan->font().bold());
        Pencere::olcekle(&pencere, 2.0);
        QCOMPARE(baslik->geometry(), QRect(20, 24, 354, 60));
        QCOMPARE(baslik->font().pixelSize(), 46);
        QCOMPARE(alan->font().pixelSize(), 82);
    }
};

VELD_TEST_WIDGETS(TestPencere)
#include "tst_pencere.moc"
