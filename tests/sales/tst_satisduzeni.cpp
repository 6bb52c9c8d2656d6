/*
 * Checks the pixel arithmetic of the sales screen's layout without making a window: page and
 * screen sizes go in, and whole-pixel tile, tab, font and column sizes are compared with worked
 * numbers. Qt Test runs a slot once for each row of the slot with the same name plus _data. Many
 * rows sit on an exact half, because halves must go to the even number.
 */
#include "sales/SatisDuzeni.h"
#include "support/TestProgram.h"

#include <QtTest>

class TestSatisDuzeni : public QObject
{
    Q_OBJECT

private slots:
    void butonOlcusu_data()
    {
        QTest::addColumn<int>("sayfaG");
        QTest::addColumn<int>("sayfaY");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("b");
        // The expected sizes fit a page of 4 columns and 8 rows, less one pixel a tile: 514 / 4 -
        // 1 = 127.5 and 737 / 8 - 1 = 91.125. Rounding halves up would pass this row but turn the
        // next one's 126.5 into 127.
        QTest::newRow("514 wide: 127.5 rounds up to the even 128") << 514 << 737 << 128 << 91;
        QTest::newRow("510 wide: 126.5 rounds down to the even 126") << 510 << 737 << 126 << 91;
        QTest::newRow("height 1036: 128.5 to 128") << 721 << 1036 << 179 << 128;
    }
    void butonOlcusu()
    {
        QFETCH(int, sayfaG);
        QFETCH(int, sayfaY);
        QFETCH(int, w);
        QFETCH(int, b);
        const auto o = SatisDuzeni::butonOlcusu(sayfaG, sayfaY);
        QCOMPARE(o.genislik, w);
        QCOMPARE(o.yukseklik, b);
    }

    void butonAlanlari()
    {
        // 514 × 737: Lefts 0, 129, 258, 387 and Tops 0, 92, … 644; the fourth
        // column ends one pixel past the page.
        const auto o = SatisDuzeni::butonOlcusu(514, 737);
        const int solar[] = {0, 129, 258, 387};
        for (int c = 0; c < 4; ++c)
            QCOMPARE(SatisDuzeni::butonAlani(c, 0, o).left(), solar[c]);
        // The step is the 91 pixel tile plus a gap of one.
        for (int r = 0; r < 8; ++r)
            QCOMPARE(SatisDuzeni::butonAlani(0, r, o).top(), r * 92);
        QCOMPARE(SatisDuzeni::butonAlani(0, 7, o).top(), 644);
        // Rounding the width up to 128 costs the overrun: 387 + 128 = 515 on a page of 514.
        QCOMPARE(SatisDuzeni::butonAlani(3, 0, o).right() + 1, 515);
    }

    void sekmeVeKutu_data()
    {
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("S");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<int>("kutu");
        // The bar comes off the height first: 768 - 31 = 737. A box is an eighth of that, 92.125;
        // a tab gives up seven gaps before the division, 730 / 8 = 91.25.
        QTest::newRow("768, bar 31") << 768 << 31 << 91 << 92;   // 91.25, 92.125
        QTest::newRow("768, bar 23") << 768 << 23 << 92 << 93;   // 92.25, 93.125
        QTest::newRow("1080, bar 44") << 1080 << 44 << 129 << 130; // 128.625, 129.5 -> 130
        QTest::newRow("tile 128.5 to the even 128") << 1060 << 32 << 128 << 128; // 127.625, 128.5
    }
    void sekmeVeKutu()
    {
        QFETCH(int, H);
        QFETCH(int, S);
        QFETCH(int, sekme);
        QFETCH(int, kutu);
        QCOMPARE(SatisDuzeni::sekmeYuksekligi(H, S), sekme);
        QCOMPARE(SatisDuzeni::kutuYuksekligi(H, S), kutu);
        QCOMPARE(SatisDuzeni::sekmeUstu(3, sekme), 3 * (sekme + 1));
    }

    void fontlar_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("toplam");
        QTest::addColumn<int>("baslik");
        QTest::addColumn<int>("hucre");
        QTest::newRow("1024 uses its own total size") << 1024 << 32 << 11 << 9;
        QTest::newRow("1280") << 1280 << 73 << 14 << 12;
        QTest::newRow("1366") << 1366 << 78 << 15 << 12;
        // Cell size fits 0.009 of the width, heading 0.011 and total 0.057, so 1500 puts all three
        // on a half: 13.5, 16.5 and 85.5.
        QTest::newRow("1500: 13.5 to 14") << 1500 << 86 << 16 << 14;
        QTest::newRow("1920") << 1920 << 109 << 21 << 17;
        QTest::newRow("2500: 22.5 to 22") << 2500 << 142 << 28 << 22;
    }
    void fontlar()
    {
        QFETCH(int, W);
        QFETCH(int, toplam);
        QFETCH(int, baslik);
        QFETCH(int, hucre);
        QCOMPARE(SatisDuzeni::toplamIlkFontu(W), toplam);
        QCOMPARE(SatisDuzeni::izgaraBaslikFontu(W), baslik);
        QCOMPARE(SatisDuzeni::izgaraHucreFontu(W), hucre);
        QCOMPARE(SatisDuzeni::hizliButonFontu(W), hucre);
    }

    void sepetSutunlari()
    {
        // The five widths add up to 545, leaving 28 of the 573 pixels unused.
        QCOMPARE(SatisDuzeni::sepetSutunGenislikleri(573), (QList<int>{46, 281, 52, 80, 86}));
    }
};

VELD_TEST_GUILESS(TestSatisDuzeni)
#include "tst_satisduzeni.moc"
