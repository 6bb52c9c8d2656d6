/*
 * Checks the numbering of quick buttons 2 to 449: the page and cell a number falls in, the way
 * back from cell to number, the control names derived from a number, and the parsing of number
 * text. The functions ending in _data fill tables that Qt Test feeds row by row to the test of the
 * same name. The other tests walk the whole range, so a slip between the sampled rows still shows.
 */
#include "quickbuttons/HizliButonModeli.h"
#include "support/TestProgram.h"

#include <QSet>
#include <QtTest>

using namespace HizliButonModeli;

class TestHizliButonModeli : public QObject
{
    Q_OBJECT

private slots:
    void yer_data()
    {
        // The numbers do not simply run from the top left. On page 1, 10 and 9 open the top row
        // while 2 only starts the third; on page 2, 35 stands before 34. The second top cell of a
        // later page k holds 2 + 32 * (k - 1), so page 14 has 2 + 32 * 13 = 418 there.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<int>("sutun"); // 1 = left
        QTest::addColumn<int>("satir"); // 1 = top
        QTest::newRow("2: first button, page 1, third row") << 2 << 1 << 1 << 3;
        QTest::newRow("5: end of page 1's third row") << 5 << 1 << 4 << 3;
        QTest::newRow("10: top left of page 1") << 10 << 1 << 1 << 1;
        QTest::newRow("9: second in page 1's top row") << 9 << 1 << 2 << 1;
        QTest::newRow("33: last of page 1") << 33 << 1 << 4 << 8;
        QTest::newRow("34: first of page 2, second column") << 34 << 2 << 2 << 1;
        QTest::newRow("35: top left of page 2") << 35 << 2 << 1 << 1;
        QTest::newRow("418: first of page 14") << 418 << 14 << 2 << 1;
        QTest::newRow("449: last button") << 449 << 14 << 4 << 8;
    }
    void yer()
    {
        QFETCH(int, n);
        QFETCH(int, sayfa);
        QFETCH(int, sutun);
        QFETCH(int, satir);
        // The fetched variable hides the function of the same name, so the call must be qualified.
        QCOMPARE(HizliButonModeli::sayfa(n), sayfa);
        // The table counts columns and rows from 1, Hucre from 0.
        QCOMPARE(hucre(n), (Hucre{sutun - 1, satir - 1}));
    }

    void herHucredeBirButon()
    {
        // Every cell of every page holds exactly one button and the inverse agrees.
        QSet<int> gorulen;
        for (int k = 1; k <= SayfaSayisi; ++k)
            for (int r = 0; r < SatirSayisi; ++r)
                for (int c = 0; c < SutunSayisi; ++c) {
                    const int n = hucredekiButon(k, {c, r});
                    QVERIFY(gecerli(n));
                    QCOMPARE(sayfa(n), k);
                    QCOMPARE(hucre(n), (Hucre{c, r}));
                    gorulen.insert(n);
                }
        // 14 pages of 8 rows by 4 columns make 448. A set drops duplicates, so a number returned
        // for two cells would leave it short.
        QCOMPARE(gorulen.size(), 448);
    }

    void kontrolAdlari_data()
    {
        // No single offset links number and name. Panels run at n + 23 for 2 to 8, match n for 9
        // to 12, and run at n + 8 for 13 to 16 and n + 15 from 17 on, so the rows sit at the edges
        // of these ranges.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("resim");
        QTest::newRow("2") << 2 << "sPanel25" << "Image8";
        QTest::newRow("3") << 3 << "sPanel26" << "Image17";
        QTest::newRow("7") << 7 << "sPanel30" << "Image21";
        QTest::newRow("8") << 8 << "sPanel31" << "Image22";
        QTest::newRow("9") << 9 << "sPanel9" << "Image9";
        QTest::newRow("12") << 12 << "sPanel12" << "Image12";
        QTest::newRow("13") << 13 << "sPanel21" << "Image13";
        QTest::newRow("16") << 16 << "sPanel24" << "Image16";
        QTest::newRow("17") << 17 << "sPanel32" << "Image23";
        QTest::newRow("18") << 18 << "sPanel33" << "Image24";
        QTest::newRow("449") << 449 << "sPanel464" << "Image455";
    }
    void kontrolAdlari()
    {
        QFETCH(int, n);
        QFETCH(QString, panel);
        QFETCH(QString, resim);
        QCOMPARE(panelAdi(n), panel);
        QCOMPARE(resimAdi(n), resim);
        QCOMPARE(etiketAdi(n), QStringLiteral("Label%1").arg(n));
    }

    void adlarBenzersiz()
    {
        QSet<QString> adlar;
        for (int n = IlkNo; n <= SonNo; ++n)
            adlar << panelAdi(n) << resimAdi(n) << etiketAdi(n);
        // One name shared by two buttons, or by two kinds of control, would shrink the set below
        // 1344.
        QCOMPARE(adlar.size(), 3 * 448);
    }

    void numaraOku_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("n"); // 0 = no button
        QTest::newRow("first") << "2" << 2;
        QTest::newRow("last") << "449" << 449;
        QTest::newRow("one is not a button") << "1" << 0;
        QTest::newRow("past the last") << "450" << 0;
        QTest::newRow("leading zero") << "02" << 0;
        QTest::newRow("blank") << " 2" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("sign") << "+5" << 0;
    }
    void numaraOku()
    {
        QFETCH(QString, metin);
        QFETCH(int, n);
        // 0 lies outside the valid numbers, so it can stand for an empty result.
        QCOMPARE(HizliButonModeli::numaraOku(metin).value_or(0), n);
    }
};

VELD_TEST_GUILESS(TestHizliButonModeli)
#include "tst_hizlibutonmodeli.moc"
