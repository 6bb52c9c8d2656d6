#include "core/TMdiForm.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/VeriModulu.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// The login opens the sales window and a logout brings the login back.
class TestSatisEkraniAc : public QObject
{
    Q_OBJECT

private slots:
    void girisVeCikis()
    {
        TestEnv env;
        DeliveredStore::create(env.path());
        MessageRecorder mesajlar;
        TMdiForm f(std::make_unique<VeriModulu>(), QRect(0, 0, 1366, 768));
        f.show();
        for (int n : {1, 11}) { // the delivered administrator password "1", then "SİSTEME GİR"
            auto *t = f.findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n));
            QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        }
        QCOMPARE(mesajlar.texts(), QStringList());
        QPointer<TFormUrunSatis> w = FormUrunSatis;
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), &f);
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), QRect(0, 0, 1366, 768));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("KuallaniciLabel"))->text(),
                 QStringLiteral("KULLANICI : ") + f.kullaniciAdi->text());
        QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("sSpeedButton40"))->text(), QStringLiteral("•MENÜ•"));
        QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("sSpeedButton42"))->text(), QStringLiteral("GENEL"));
        QVERIFY(f.sLabelFX1->isHidden());
        QVERIFY(!f.POSKapali->isChecked());
        QCOMPARE(w->focusWidget(), w->findChild<QLineEdit *>(QStringLiteral("seriNumarasi")));

        f.tsifre->setText(QStringLiteral("1"));
        emit w->findChild<TiklanirEtiket *>(QStringLiteral("KuallaniciLabel"))->ciftTiklandi();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QVERIFY(FormUrunSatis.isNull());
        QVERIFY(f.tsifre->text().isEmpty());
        QVERIFY(f.POSKapali->isChecked());
        QVERIFY(f.isVisible());
        QVERIFY(mesajlar.texts().isEmpty());
    }
};

VELD_TEST_MAIN_WITH_SCREEN(TestSatisEkraniAc, 1366, 768)
#include "tst_satisekraniac.moc"
