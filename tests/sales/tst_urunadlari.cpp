#include "sales/UrunAdlari.h"

#include <QtTest>

class TestUrunAdlari : public QObject
{
    Q_OBJECT

private slots:
    void turkceSira_data()
    {
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QStringList>("sirali");
        QTest::newRow("Turkish letters after their base letter")
            << QStringList{"ŞEKER", "SU", "TUZ", "ÇAY", "CEVİZ", "DOMATES"}
            << QStringList{"CEVİZ", "ÇAY", "DOMATES", "SU", "ŞEKER", "TUZ"};
        QTest::newRow("dotless I before dotted İ")
            << QStringList{"İNCİR", "IHLAMUR", "HURMA", "JELİBON"}
            << QStringList{"HURMA", "IHLAMUR", "İNCİR", "JELİBON"};
        QTest::newRow("case is ignored, Ö and Ü in place")
            << QStringList{"üzüm", "Ölçü", "ORKİDE", "UN", "Vazo", "pide"}
            << QStringList{"ORKİDE", "Ölçü", "pide", "UN", "üzüm", "Vazo"};
        QTest::newRow("digits and blanks before letters")
            << QStringList{"SÜT 1 L", "SÜT", "1 KG ŞEKER", "SÜT 0,5 L"}
            << QStringList{"1 KG ŞEKER", "SÜT", "SÜT 0,5 L", "SÜT 1 L"};
    }
    void turkceSira()
    {
        QFETCH(QStringList, adlar);
        QFETCH(QStringList, sirali);
        UrunAdlari::turkceSirala(adlar);
        QCOMPARE(adlar, sirali);
    }

    void buyukListeParcalarlaSiralanir()
    {
        // Large lists are sorted in parts and merged: the result is one order.
        QStringList adlar;
        for (int i = 0; i < 100000; ++i)
            adlar << QStringLiteral("ÜRÜN %1").arg((i * 7919) % 100000, 6, 10, QLatin1Char('0'));
        UrunAdlari::turkceSirala(adlar);
        QCOMPARE(adlar.size(), 100000);
        for (int i = 0; i < adlar.size(); ++i)
            QCOMPARE(adlar.at(i), QStringLiteral("ÜRÜN %1").arg(i, 6, 10, QLatin1Char('0')));
    }
};

QTEST_GUILESS_MAIN(TestUrunAdlari)
#include "tst_urunadlari.moc"
