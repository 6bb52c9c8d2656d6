#include "platform/store/AyriYazici.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QFile>
#include <QtTest>

// A short transaction written into the store file by a thread of its own,
// beside the program's connection.
class TestAyriYazici : public QObject
{
    Q_OBJECT

private:
    struct Depo
    {
        TestEnv env;
        QString yol = env.filePath(QStringLiteral("terminal.mdb"));
        Baglanti b{QStringLiteral("test")};

        explicit Depo(Baglanti::Journal gunluk = Baglanti::Journal::WriteAhead)
        {
            QFile(yol).open(QIODevice::WriteOnly);
            b.openNewFile(yol, gunluk);
            Sorgu(b, QStringLiteral("CREATE TABLE Notlar (Kimlik INTEGER PRIMARY KEY, Metin TEXT NOT NULL)")).exec();
        }
        QStringList notlar()
        {
            QStringList s;
            Sorgu q(b, QStringLiteral("SELECT Metin FROM Notlar ORDER BY Kimlik"));
            q.exec();
            while (q.next())
                s << q.value(0).toString();
            return s;
        }
    };

    static AyriYazici::Ifade ekle(const QString &metin)
    {
        return {"INSERT INTO Notlar (Metin) VALUES (?)", {metin.toUtf8()}};
    }

private slots:
    // What the program's connection reads once the writer says it wrote.
    void transactionsLandWholeAndInOrder()
    {
        Depo d;
        AyriYazici *y = d.b.separateWriter();
        QVERIFY(y);
        QCOMPARE(d.b.separateWriter(), y);
        QVERIFY(y->baslat({ekle("bir"), ekle("iki")}).bekle());
        QCOMPARE(d.notlar(), QStringList({"bir", "iki"}));
        {
            // Not waited for: leaving the scope waits all the same.
            AyriYazici::Yazim unutulan = y->baslat({{"DELETE FROM Notlar", {}}, ekle("üç")});
        }
        QCOMPARE(d.notlar(), QStringList({"üç"}));
        // A failing statement takes the ones before it back with it.
        QString hata;
        QVERIFY(!y->baslat({ekle("dört"), {"INSERT INTO Notlar (Metin) VALUES (NULL)", {}}}).bekle(&hata));
        QVERIFY2(hata.contains(QLatin1String("NOT NULL")), qPrintable(hata));
        QCOMPARE(d.notlar(), QStringList({"üç"}));
        // And the writer goes on after it.
        QVERIFY(y->baslat({ekle("beş")}).bekle());
        QCOMPARE(d.notlar(), QStringList({"üç", "beş"}));
    }

    void fileGoneIsAFailureAndNotANewFile()
    {
        TestEnv env;
        const QString yol = env.filePath(QStringLiteral("yok.mdb"));
        AyriYazici y(yol);
        QString hata;
        QVERIFY(!y.baslat({ekle("bir")}).bekle(&hata));
        QVERIFY(!hata.isEmpty());
        QVERIFY(!QFile::exists(yol));
    }

    // In rollback mode a reader on the program's connection would hold the
    // writer's commit back while the program waits for it.
    void onlyBesideAStoreInWriteAheadMode()
    {
        Depo d(Baglanti::Journal::Rollback);
        QCOMPARE(d.b.separateWriter(), nullptr);
    }
};

VELD_TEST_GUILESS(TestAyriYazici)
#include "tst_ayriyazici.moc"
