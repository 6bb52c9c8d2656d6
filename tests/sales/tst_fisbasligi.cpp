/*
 * Checks the text fields FisBasligi::olustur() builds for the head of a receipt, and those that
 * follow when an exchange was carried into the sale. Each data function fills a table, and the
 * slot it belongs to runs once per row, puts the row into a Girdi and compares the resulting list
 * with the expected one. The texts are compared exactly, so spaces, capitals and number format all
 * count. Payment lines and their order are checked on the whole list, the exchange only from the
 * total onward.
 */
#include "OdemeTuruSutunu.h"
#include "sales/FisBasligi.h"
#include "support/TestProgram.h"

#include <QtTest>

class TestFisBasligi : public QObject
{
    Q_OBJECT

private slots:
    // Each expected list here has five entries. Lines that apply move up to the front, the gap is
    // filled with empty strings, and the total keeps the fifth place.
    void headerRow_data()
    {
        QTest::addColumn<OdemeTuru>("odeme");
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("musteri");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QStringList>("parcalar"); // cash, card, credit
        QTest::addColumn<QStringList>("alanlar");  // Alan1 … Alan5
        const QString user = QStringLiteral("Yönetici : AYŞE");
        const QString total = QStringLiteral("1.250,50");
        // For payments that are not split. It still needs three entries, because headerRow() reads
        // indexes 0 to 2 of each row.
        const QStringList none{QString(), QString(), QString()};
        // A customer name is given but must not appear: a cash sale prints no customer line.
        QTest::newRow("cash") << OdemeTuru::Nakit << "AYŞE" << "Şükrü" << "" << none
                              << QStringList{user, QStringLiteral("Ödeme Türü : NAKIT"), QString(), QString(), total};
        // The discount goes in as "5" and comes out with two decimals, on the line after the empty
        // customer line.
        QTest::newRow("card with discount") << OdemeTuru::Kart << "AYŞE" << "" << "5" << none
                                            << QStringList{user, QStringLiteral("Ödeme Türü : KART"), QString(),
                                                           QStringLiteral("İndirim : 5,00"), total};
        QTest::newRow("credit names the customer") << OdemeTuru::Veresiye << "AYŞE" << "Şükrü Öztürk" << "" << none
                                                   << QStringList{user, QStringLiteral("Ödeme Türü : VERESIYE"),
                                                                  QStringLiteral("Müşteri :Şükrü Öztürk"), QString(), total};
        QTest::newRow("internet with customer") << OdemeTuru::Internet << "AYŞE" << "Ece" << "" << none
                                                << QStringList{user, QStringLiteral("Ödeme Türü : INTERNET"),
                                                               QStringLiteral("Müşteri :Ece"), QString(), total};
        QTest::newRow("internet without customer") << OdemeTuru::Internet << "AYŞE" << "" << "" << none
                                                   << QStringList{user, QStringLiteral("Ödeme Türü : INTERNET"), QString(), QString(), total};
        // Without a user name the payment type takes the first place and the customer the second,
        // while the total does not move.
        QTest::newRow("no user name: lines move up") << OdemeTuru::Veresiye << "" << "Ece" << "" << none
                                                     << QStringList{QStringLiteral("Ödeme Türü : VERESIYE"), QStringLiteral("Müşteri :Ece"),
                                                                    QString(), QString(), total};
        // The parts 100 + 1.000,50 + 150 make up the total of 1.250,50. The expected text ends in
        // a space after the last part, and its captions are written with İ, unlike the NAKIT and
        // VERESIYE of unsplit payments.
        QTest::newRow("split all three") << OdemeTuru::CokluOdeme << "AYŞE" << "Ece" << ""
                                         << QStringList{QStringLiteral("100"), QStringLiteral("1000,5"), QStringLiteral("150")}
                                         << QStringList{user, QStringLiteral("Ödeme Türü : NAKİT(100,00) +KART(1.000,50) +VERESİYE(150,00) "),
                                                        QStringLiteral("Müşteri :Ece"), QString(), total};
        // An empty part is left out together with its caption. The parts add up to 250,00 while
        // the total stays 1.250,50: the total is taken as given, not worked out from the parts.
        QTest::newRow("split cash and credit") << OdemeTuru::CokluOdeme << "AYŞE" << "Ece" << ""
                                               << QStringList{QStringLiteral("100"), QString(), QStringLiteral("150")}
                                               << QStringList{user, QStringLiteral("Ödeme Türü : NAKİT(100,00) +VERESİYE(150,00) "),
                                                              QStringLiteral("Müşteri :Ece"), QString(), total};
        // The name "Ece" is passed here too, but credit as the only part brings no customer line,
        // whereas credit beside cash does.
        QTest::newRow("split credit alone: no customer line") << OdemeTuru::CokluOdeme << "AYŞE" << "Ece" << ""
                                                              << QStringList{QString(), QString(), QStringLiteral("250")}
                                                              << QStringList{user, QStringLiteral("Ödeme Türü : VERESİYE(250,00) "),
                                                                             QString(), QString(), total};
        QTest::newRow("split card alone") << OdemeTuru::CokluOdeme << "AYŞE" << "" << ""
                                          << QStringList{QString(), QStringLiteral("250"), QString()}
                                          << QStringList{user, QStringLiteral("Ödeme Türü : KART(250,00) "), QString(), QString(), total};
    }

    void headerRow()
    {
        QFETCH(OdemeTuru, odeme);
        QFETCH(QString, kullanici);
        QFETCH(QString, musteri);
        QFETCH(QString, indirim);
        QFETCH(QStringList, parcalar);
        QFETCH(QStringList, alanlar);
        FisBasligi::Girdi g;
        g.odeme.tur = odeme;
        g.kullaniciTipi = QStringLiteral("Yönetici");
        g.kullaniciAdi = kullanici;
        g.odeme.musteriAdi = musteri;
        g.indirim = indirim;
        g.toplam = QStringLiteral("1.250,50");
        // The table holds cash, card, credit, while tutarlar() is given credit, cash, card. The
        // row "split all three" has three different amounts, so a mix-up would show under the
        // wrong captions.
        g.odeme.parcalar = OdemeKurallari::tutarlar({parcalar[2], parcalar[0], parcalar[1]});
        QCOMPARE(FisBasligi::olustur(g), alanlar);
    }

    // The receipt of a sale an exchange was carried into: its total is its
    // lines' (the sale is stored so), then the value taken back and what
    // the customer paid or was paid back.
    void exchangeLines_data()
    {
        // This total is what is left to settle after the exchange, so it is negative when the
        // customer gets money back.
        QTest::addColumn<QString>("toplam"); // the running total the payment takes
        QTest::addColumn<QString>("degisim");
        QTest::addColumn<QStringList>("alanlar"); // Alan5 … Alan7
        // Without an exchange the list ends at the total, so only one entry remains to compare.
        QTest::newRow("no exchange") << "12,50" << "0" << QStringList{"12,50"};
        // The printed total adds the returned value back: 12,50 + 12,50 = 25,00.
        QTest::newRow("dearer goods") << "12,50" << "12,5"
                                      << QStringList{"25,00", "Değişim : -12,50", "Ödenen : 12,50"};
        // Here −7,50 + 12,50 = 5,00. The amount paid back is printed without its sign, as the
        // caption already tells the direction.
        QTest::newRow("cheaper goods") << "-7,50" << "12,5"
                                       << QStringList{"5,00", "Değişim : -12,50", "Geri Ödenen : 7,50"};
        // A running total of zero still gets the line for money paid, with 0,00.
        QTest::newRow("even") << "0,00" << "1.012,5"
                              << QStringList{"1.012,50", "Değişim : -1.012,50", "Ödenen : 0,00"};
    }

    void exchangeLines()
    {
        QFETCH(QString, toplam);
        QFETCH(QString, degisim);
        QFETCH(QStringList, alanlar);
        FisBasligi::Girdi g;
        g.odeme.tur = OdemeTuru::Nakit;
        g.kullaniciTipi = QStringLiteral("Yönetici");
        g.kullaniciAdi = QStringLiteral("AYŞE");
        g.toplam = toplam;
        // The parsed value is dereferenced at once, so each exchange text in the table has to be a
        // valid amount; "1.012,5" is read with the dot as thousands separator.
        g.degisim = *Money::parse(degisim);
        // mid(4) drops the first four entries, so the comparison starts at Alan5, the total.
        QCOMPARE(FisBasligi::olustur(g).mid(4), alanlar);
    }
};

VELD_TEST_GUILESS(TestFisBasligi)
#include "tst_fisbasligi.moc"
