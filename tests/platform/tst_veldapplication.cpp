#include "platform/ui/VeldApplication.h"
#include "support/VeldTestMain.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestVeldApplication : public QObject
{
    Q_OBJECT

private slots:
    // Qt's own message boxes and dialogs speak Turkish once the till starts.
    void qtTextsAreTurkish_data()
    {
        QTest::addColumn<int>("dugme");
        QTest::addColumn<QString>("metin");
        QTest::newRow("OK") << int(QMessageBox::Ok) << "Tamam";
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "İptal";
        QTest::newRow("Yes") << int(QMessageBox::Yes) << "Evet";
        QTest::newRow("No") << int(QMessageBox::No) << "Hayır";
    }

    void qtTextsAreTurkish()
    {
        QFETCH(int, dugme);
        QFETCH(QString, metin);
        static const bool yuklendi = VeldApplication::turkceCevirileriYukle();
        QVERIFY(yuklendi);
        QMessageBox kutu;
        kutu.setStandardButtons(QMessageBox::StandardButton(dugme));
        QCOMPARE(kutu.button(QMessageBox::StandardButton(dugme))->text().remove(QLatin1Char('&')), metin);
    }
};

VELD_TEST(TestVeldApplication)
#include "tst_veldapplication.moc"
