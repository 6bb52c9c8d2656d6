/*
 * Shows the print question with very long figures and names and measures whether its labels still
 * have room for them. The table crosses every screen size with a cash, a credit and a split
 * payment; for each row the screen is set first, then the dialog is built for its width, filled by
 * sor() and shown. Measuring starts once the window is exposed, when the labels have their final
 * places.
 */
#include "platform/ui/RakamGosterimi.h"
#include "sales/SatisOdemesi.h"
#include "sales/TFormDialog.h"
#include "support/EkranBoyutlari.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QtTest>

// The print question's texts with the figures of a large sale.
class TestTFormDialog : public QObject
{
    Q_OBJECT

private slots:
    void buyukRakamlarTamGorunur_data()
    {
        QTest::addColumn<QSize>("ekran");
        // Kept as an int, so the enum needs no meta-type declaration; the test casts it back.
        QTest::addColumn<int>("tur"); // OdemeTuru
        QTest::addColumn<QString>("musteri");
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<QString>("indirim");
        const QString uzunAd = QStringLiteral("ABDURRAHMAN ŞEREFETTİN KARAMANOĞLU DEMİRCİOĞULLARI");
        for (const QSize e : ekranBoyutlari()) {
            const QByteArray ad = ekranAdi(e);
            QTest::newRow(ad + " cash") << e << int(OdemeTuru::Nakit) << QString() << "123.456.789,12"
                                        << "1.234.567,89 TL";
            QTest::newRow(ad + " credit, a long name") << e << int(OdemeTuru::Veresiye) << uzunAd << "1.800.000,00"
                                                       << "0 TL";
            QTest::newRow(ad + " split in three") << e << int(OdemeTuru::CokluOdeme) << uzunAd << "1.800.000,00"
                                                  << "0 TL";
        }
    }

    // Each text is drawn whole within its own room, none over another and
    // all inside the question, whatever the screen.
    void buyukRakamlarTamGorunur()
    {
        QFETCH(QSize, ekran);
        QFETCH(int, tur);
        QFETCH(QString, musteri);
        QFETCH(QString, toplam);
        QFETCH(QString, indirim);
        // Must come before any widget is made, so that the dialog is built and laid out on the
        // row's screen.
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        TestEnv env;
        QWidget satis;
        satis.show();
        QPointer<TFormDialog> d = new TFormDialog(&satis, ekran.width());
        SatisOdemesi odeme;
        odeme.tur = OdemeTuru(tur);
        odeme.musteriAdi = musteri;
        // The parts add up to the row's total: 300000 + 1000000 + 500000 = 1800000.
        if (odeme.tur == OdemeTuru::CokluOdeme)
            odeme.parcalar = {Money::fromWhole(300000), Money::fromWhole(1000000), Money::fromWhole(500000)};
        d->sor(odeme, toplam, indirim, true);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // The label may put words of its own before the figure, so only its end is compared.
        QVERIFY(d->Label3()->text().endsWith(toplam));
        QVERIFY(d->Label4()->text().endsWith(indirim));

        const QList<QLabel *> etiketler = {d->Label1(), d->Label3(), d->Label4()};
        for (QLabel *l : etiketler) {
            // The type the text is drawn in: a figure's label may draw it smaller.
            auto *rakam = qobject_cast<RakamEtiketi *>(l);
            // A plain label is measured in its own font. For a figure's label that font could be
            // larger than the one really drawn, and the check would fail without cause.
            const QFont gosterilen = rakam ? rakam->gosterilenFont() : l->font();
            // size() breaks the text at its newlines, so this is the width of the widest line.
            const int gereken = QFontMetrics(gosterilen).size(0, l->text()).width();
            QVERIFY2((!rakam || rakam->sigiyor()) && gereken <= l->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: %2 needs %3 px, has %4")
                                    .arg(l->objectName(), l->text())
                                    .arg(gereken)
                                    .arg(l->contentsRect().width())));
            QVERIFY(d->rect().contains(l->mapTo(d.data(), l->rect().bottomRight())));
            // geometry() is relative to the parent widget, so this comparison relies on the three
            // labels sharing one.
            for (QLabel *diger : etiketler)
                QVERIFY(diger == l || !l->geometry().intersects(diger->geometry()));
        }
        // The note is typed in the question's own size of type, at every screen.
        QCOMPARE(QFontInfo(d->findChild<QLineEdit *>(QStringLiteral("sEdit1"))->font()).pixelSize(),
                 QFontInfo(d->findChild<QLabel *>(QStringLiteral("Label5"))->font()).pixelSize());
        d->close();
    }
};

VELD_TEST_WITH_SCREEN(TestTFormDialog, 1366, 768)
#include "tst_tformdialog.moc"
