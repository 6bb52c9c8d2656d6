#include "sales/SatisOdemesi.h"
#include "sales/TFormCOKLUODEME.h"
#include "support/EkranBoyutlari.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// The split payment's fields with the figures of a large sale.
class TestTFormCOKLUODEME : public QObject
{
    Q_OBJECT

private:
    // The whole text is in sight: the field's left inner edge is before its
    // first letter and the right one after its last, so nothing is scrolled
    // out of the field or cut at its edge.
    static void tamGorunur(QLineEdit *alan)
    {
        const QRect ic = alan->contentsRect().adjusted(3, 0, -3, 0);
        const int y = ic.center().y();
        const QString metin = alan->text();
        QVERIFY2(alan->cursorPositionAt(QPoint(ic.left(), y)) == 0
                     && alan->cursorPositionAt(QPoint(ic.right(), y)) == metin.size(),
                 qPrintable(QStringLiteral("%1: \"%2\" shows %3..%4 at %5 px")
                                .arg(alan->objectName(), metin)
                                .arg(alan->cursorPositionAt(QPoint(ic.left(), y)))
                                .arg(alan->cursorPositionAt(QPoint(ic.right(), y)))
                                .arg(alan->font().pixelSize())));
        QVERIFY(alan->palette().color(QPalette::Text).alpha() > 0);
    }

private slots:
    void buyukTutarlarTamGorunur_data()
    {
        ekranSatirlari();
    }

    // The total, the parts keyed on the dialog's keypad and the remainder
    // are read whole, at every screen size.
    void buyukTutarlarTamGorunur()
    {
        QFETCH(QSize, ekran);
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        TestEnv env;
        QWidget satis;
        satis.show();
        const SatisOdemesi odeme;
        QPointer<TFormCOKLUODEME> d = new TFormCOKLUODEME(&satis, ekran.width(), odeme);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->tutarGoster(QStringLiteral("123.456.789,12"), QStringLiteral("123.456.789,12"));
        tamGorunur(d->sEdit6());
        tamGorunur(d->sEdit4());
        const struct { const char *alan, *tuslar; } parcalar[] = {
            {"sEdit1", "1000000"}, {"sEdit2", "22000000,5"}, {"sEdit3", "100000000"}};
        for (const auto &p : parcalar) {
            auto *alan = d->findChild<QLineEdit *>(QLatin1String(p.alan));
            QVERIFY(WindowInput::click(alan));
            for (const QChar c : QString::fromLatin1(p.tuslar))
                d->tusaBasildi(QString(c));
            QCOMPARE(alan->text(), QString::fromLatin1(p.tuslar));
            tamGorunur(alan);
            tamGorunur(d->sEdit4());
        }
        QCOMPARE(d->sEdit4()->text(), QStringLiteral("456.788,62"));
        d->close();
    }
};

VELD_TEST_WITH_SCREEN(TestTFormCOKLUODEME, 1366, 768)
#include "tst_tformcokluodeme.moc"
