#pragma once

#include <QString>
#include <QStringList>
#include <QtTest>

// The rows on which a float gets a report's figures wrong, for every report
// that sums quantities and prices them: quantities a float cannot hold (a
// tenth, a third), half a kuruş that rounds to even, and a count in the
// millions, each on the store in the folder and on the server. Columns:
// the lines' quantities, the price, the quantity shown, the quantity times
// the price shown, and whether the store is on the server.
inline void kesinCarpimSatirlari()
{
    QTest::addColumn<QStringList>("adetler");
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<QString>("adet");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<bool>("sunucuda");
    for (const bool sunucu : {false, true}) {
        const char *yer = sunucu ? "server" : "folder";
        QTest::addRow("%s: 0,1 kg three times at 3,3333", yer)
            << QStringList{"0,1", "0,1", "0,1"} << "3,3333" << "0,3" << "1,00" << sunucu;
        QTest::addRow("%s: a third of a kilo three times at 3", yer)
            << QStringList{"0,3333", "0,3333", "0,3333"} << "3" << "0,9999" << "3,00" << sunucu;
        QTest::addRow("%s: 0,7 kg at 0,2785, half a kuruş to even", yer)
            << QStringList{"0,7"} << "0,2785" << "0,7" << "0,20" << sunucu;
        QTest::addRow("%s: two and a half million pieces at 1,2165", yer)
            << QStringList{"2.000.000", "500.000,3"} << "1,2165" << "2500000,3" << "3.041.250,37" << sunucu;
    }
}
