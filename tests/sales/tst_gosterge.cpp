/*
 * Checks the texts for a customer display of 20 columns, first as plain strings and then as bytes
 * on a serial line. The functions in GostergeMetni build the lines; Gosterge connects to a port
 * with the settings made by ayar and writes them, and PtyAygiti reads them at the other end of a
 * pseudo-terminal. Lines follow each other without a separator, so each has to be exactly 20
 * characters or later text would start in the wrong column. bagla has to succeed before a write
 * can.
 */
#include "sales/Gosterge.h"
#include "support/PtyAygiti.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QtTest>

namespace {
// Gives the number of lines both as a number and as the text in satirModu, so that the two
// settings agree.
Ayarlar::GostergeAyari ayar(const QString &port, int satirSayisi)
{
    Ayarlar::GostergeAyari a;
    a.aktif = true;
    a.port = port;
    a.satirSayisi = satirSayisi;
    a.satirModu = QString::number(satirSayisi);
    // A pseudo-terminal keeps 8 data bits without parity whatever is asked.
    a.dataBits = QSerialPort::Data8;
    a.parity = QSerialPort::NoParity;
    return a;
}
} // namespace

class TestGosterge : public QObject
{
    Q_OBJECT

private slots:
    void metinler()
    {
        using namespace GostergeMetni;
        // Only the Turkish letters are replaced by plain ones; â is left as it is.
        QCOMPARE(turkceHarfleriCevir(QStringLiteral("çğıöşü ÇĞİÖŞÜ âx")), QStringLiteral("cgiosu CGIOSU âx"));
        // Of the 5 spare columns 2 go to the left and 3 to the right: an odd remainder ends up on
        // the right. Text longer than the width comes back uncut, and it is satir that pads or
        // cuts to 20.
        QCOMPARE(metniOrtala(QStringLiteral("abc"), 8), QStringLiteral("  abc   "));
        QCOMPARE(metniOrtala(QStringLiteral("abcdefghij"), 8), QStringLiteral("abcdefghij"));
        QCOMPARE(satir(QStringLiteral("abc")).size(), 20);
        QCOMPARE(satir(QString(25, QLatin1Char('x'))), QString(20, QLatin1Char('x')));
    }

    void hosgeldin_data()
    {
        QTest::addColumn<QString>("dukkan");
        QTest::addColumn<int>("satirSayisi");
        QTest::addColumn<QByteArray>("baytlar");
        // The literal has 19 characters and the added space makes it 20. For the shop name,
        // KIRTASIYE has 9 letters, so 11 spaces remain, 5 before it and 6 after.
        const QByteArray hosgeldin = QByteArray(" ***HOSGELDINIZ*** ") + ' ';
        QTest::newRow("iki satir") << QStringLiteral("KIRTASİYE") << 2
                                   << hosgeldin + QByteArray(5, ' ') + "KIRTASIYE" + QByteArray(6, ' ');
        // A name longer than the display is cut, so the next write starts at
        // the first column again.
        QTest::newRow("uzun ad") << QStringLiteral("ÖZGÜR GIDA VE KIRTASİYE A") << 2
                                 << hosgeldin + "OZGUR GIDA VE KIRTAS";
        // With one line only the greeting is sent and the shop name is dropped. A line count of 0
        // gives no bytes at all.
        QTest::newRow("tek satir") << QStringLiteral("KIRTASİYE") << 1 << hosgeldin;
        QTest::newRow("gecersiz satir") << QStringLiteral("KIRTASİYE") << 0 << QByteArray();
    }
    void hosgeldin()
    {
        QFETCH(QString, dukkan);
        QFETCH(int, satirSayisi);
        QFETCH(QByteArray, baytlar);
        QCOMPARE(GostergeMetni::hosgeldinBaytlari(dukkan, satirSayisi), baytlar);
    }

    void urun_data()
    {
        QTest::addColumn<QString>("urun");
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<QString>("satir1");
        QTest::addColumn<QString>("satir2");
        // The price takes 5 columns and two spaces stand before it, so the 15-letter name is cut
        // to 13. Letters are converted as well, and 12,5 is completed to 12,50.
        QTest::newRow("uzun ad") << "Çikolata Gofret" << "12,5" << "12,50" << "Cikolata Gofr  12,50"
                                 << "TOPLAM TUTAR:  12,50";
        auto bos = [](int n) { return QString(n, QLatin1Char(' ')); };
        QTest::newRow("sifir") << "Su" << "0" << "0,00" << "Su" + bos(14) + "0,00" << "TOPLAM TUTAR:" + bos(3) + "0,00";
        // TOPLAM TUTAR: takes 13 columns, so a total of 8 characters would need 21; the label then
        // shrinks to the 7 of "TUTAR :". The price on the first line loses its thousands dot,
        // while the total keeps it.
        QTest::newRow("8 karakter toplam") << "Peynir" << "1.234,56" << "1.234,56" << "Peynir" + bos(7) + "1234,56"
                                           << "TUTAR :" + bos(5) + "1.234,56";
        QTest::newRow("6 karakter toplam") << "Çay" << "3" << "123,45" << "Cay" + bos(13) + "3,00"
                                           << "TOPLAM TUTAR: 123,45";
        // The longest total tested fills the line exactly: 7 for the label, 1 space and 12 for the
        // amount.
        QTest::newRow("12 karakter toplam") << "Çay" << "3" << "1.234.567,89" << "Cay" + bos(13) + "3,00"
                                            << "TUTAR : 1.234.567,89";
        // A price that is not a number is shown as 0,00 and does not stop the line from being
        // built.
        QTest::newRow("fiyat sayi degil") << "Ekmek" << "abc" << "0,00" << "Ekmek" + bos(11) + "0,00"
                                          << "TOPLAM TUTAR:" + bos(3) + "0,00";
        QTest::newRow("urun iptal") << "ÜRÜN İPTAL" << "5" << "10,00" << "URUN IPTAL" + bos(6) + "5,00"
                                    << "TOPLAM TUTAR:  10,00";
        // The line break inside the name becomes a single space; sent as it is, it would add
        // control characters to the 20 columns.
        QTest::newRow("serbest satis") << "GIDA\r\n(%10)" << "20" << "20,00" << "GIDA (%10)" + bos(5) + "20,00"
                                       << "TOPLAM TUTAR:" + bos(2) + "20,00";
    }
    void urun()
    {
        QFETCH(QString, urun);
        QFETCH(QString, fiyat);
        QFETCH(QString, toplam);
        QFETCH(QString, satir1);
        QFETCH(QString, satir2);
        const QStringList satirlar = GostergeMetni::urun(urun, fiyat, toplam);
        QCOMPARE(satirlar.at(0), satir1);
        QCOMPARE(satirlar.at(1), satir2);
        QCOMPARE(satirlar.at(0).size(), 20);
        QCOMPARE(satirlar.at(1).size(), 20);
    }

    // The bytes on the wire, through a real port.
    void hatUzerinden()
    {
        // The display is declared after the pseudo-terminal and so destroyed before it, which
        // means the port is not pulled away from under an open connection.
        TestEnv env;
        PtyAygiti aygit;
        Gosterge gosterge;
        QString mesaj;
        QVERIFY2(gosterge.bagla(ayar(aygit.portAdi(), 2), &mesaj), qPrintable(mesaj));
        QVERIFY(gosterge.hosgeldin(QStringLiteral("KIRTASİYE")));
        // Two lines of 20 arrive as 40 bytes in a row, with nothing between them.
        QCOMPARE(aygit.oku(40), QByteArray(" ***HOSGELDINIZ***  ") + QByteArray(5, ' ') + "KIRTASIYE" + QByteArray(6, ' '));
        QVERIFY(gosterge.urunYaz(QStringLiteral("Çikolata Gofret"), QStringLiteral("12,5"), QStringLiteral("12,50")));
        QCOMPARE(aygit.oku(40), QByteArray("Cikolata Gofr  12,50TOPLAM TUTAR:  12,50"));
        // Letters outside the conversion go out in the Turkish code page.
        QVERIFY(gosterge.urunYaz(QStringLiteral("Kâğıt"), QStringLiteral("1"), QStringLiteral("1,00")));
        // â is one byte, E2, in the Turkish code page, so the line still has 20 bytes; in UTF-8 it
        // would take two. The hex escape ends at the g because that is not a hex digit, whereas a
        // letter from a to f would be read as part of it.
        QCOMPARE(aygit.oku(40), QByteArray("K\xE2git") + QByteArray(11, ' ') + "1,00TOPLAM TUTAR:   1,00");
    }

    // On a one-line display the greeting goes out without the shop name, and a product sends only
    // its total, not its name and price. Two writes therefore make 40 bytes and not 80.
    void tekSatirHat()
    {
        TestEnv env;
        PtyAygiti aygit;
        Gosterge gosterge;
        QVERIFY(gosterge.bagla(ayar(aygit.portAdi(), 1)));
        QVERIFY(gosterge.hosgeldin(QStringLiteral("AB")));
        QVERIFY(gosterge.urunYaz(QStringLiteral("Su"), QStringLiteral("1"), QStringLiteral("1,00")));
        QCOMPARE(aygit.oku(40, 500), QByteArray(" ***HOSGELDINIZ***  TOPLAM TUTAR:   1,00"));
    }

    void acilmayanPort()
    {
        TestEnv env;
        Gosterge gosterge;
        QString mesaj;
        // An empty port name can't be opened. bagla reports that through its result and the
        // message, of which only the fixed beginning is compared.
        QVERIFY(!gosterge.bagla(ayar(QString(), 2), &mesaj));
        QVERIFY2(mesaj.startsWith(QStringLiteral("Gösterge port açılamadı: ")), qPrintable(mesaj));
        // A later write is skipped without a fuss.
        QVERIFY(!gosterge.urunYaz(QStringLiteral("Su"), QStringLiteral("1"), QStringLiteral("1,00")));
    }
};

VELD_TEST(TestGosterge)
#include "tst_gosterge.moc"
