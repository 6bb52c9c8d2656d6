/*
 * Checks what YetkiKontrolu answers for a user type and a right column, and which message the user
 * gets. karar runs once per row of karar_data: it stores the right in a fresh SatisTestDeposu,
 * asks izinVer and compares both the answer and the recorded messages. A refusal must come with
 * one message, a grant with none. The last test drops Kullanicilar to tell a failed lookup from a
 * refusal.
 */
#include "SatisTestDeposu.h"

#include "platform/store/VeriHatasi.h"
#include "sales/YetkiKontrolu.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

class TestYetkiKontrolu : public QObject
{
    Q_OBJECT

private slots:
    void karar_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("sutun");
        QTest::addColumn<QVariant>("deger"); // stored in the column for that type
        QTest::addColumn<bool>("izin");
        QTest::newRow("administrator never refused") << "Yönetici" << "IADE" << QVariant(0) << true;
        QTest::newRow("cashier with the right") << "Kullanıcı 3" << "IADE" << QVariant(1) << true;
        QTest::newRow("any non-zero grants") << "Kullanıcı 3" << "IADE" << QVariant(-1) << true;
        QTest::newRow("cashier without the right") << "Kullanıcı 3" << "IADE" << QVariant(0) << false;
        QTest::newRow("empty right refuses") << "Kullanıcı 2" << "MASAUSTU" << QVariant() << false;
        QTest::newRow("unknown column refuses") << "Kullanıcı 1" << "SILME; DROP" << QVariant(1) << false;
        QTest::newRow("unknown type refuses") << "Misafir" << "NAKITSATIS" << QVariant(1) << false;
    }
    void karar()
    {
        QFETCH(QString, tip);
        QFETCH(QString, sutun);
        QFETCH(QVariant, deger);
        QFETCH(bool, izin);
        TestEnv env;
        SatisTestDeposu depo;
        // A name outside yetkiSutunlari() has no column to store into, so nothing is set for it
        // and izinVer must refuse it unaided.
        if (YetkiKontrolu::yetkiSutunlari().contains(sutun))
            depo.hakAyarla(tip, sutun, deger);
        MessageRecorder kayit;
        QCOMPARE(YetkiKontrolu(depo.baglanti2(), tip).izinVer(sutun), izin);
        QCOMPARE(kayit.texts(), izin ? QStringList() : QStringList{QStringLiteral("Yetkiniz Bulunmamaktadır.")});
    }

    void yirmiIkiSutun()
    {
        QCOMPARE(YetkiKontrolu::yetkiSutunlari().size(), 22);
    }

    // An unreadable store is an error the window shows, never a quiet "no
    // rights"; the administrator needs no lookup and keeps every right.
    void kullanicilarOkunamazsaHataVerir()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("DROP TABLE Kullanicilar"));
        MessageRecorder kayit;
        QVERIFY_THROWS_EXCEPTION(VeriHatasi,
                                 YetkiKontrolu(depo.baglanti2(), QStringLiteral("Kullanıcı 1")).izinVer(QStringLiteral("IADE")));
        // The failure leaves izinVer as an exception, so the refusal message must not have been
        // shown as well.
        QVERIFY(kayit.texts().isEmpty());
        // Kullanicilar is still gone here, so a lookup made for the administrator would throw
        // instead of giving true.
        QVERIFY(YetkiKontrolu(depo.baglanti2(), QStringLiteral("Yönetici")).yetkiliMi(QStringLiteral("IADE")));
    }
};

VELD_TEST_GUILESS(TestYetkiKontrolu)
#include "tst_yetkikontrolu.moc"
