/*
 * Checks where the nine dashboard tiles land for a given screen size, with a picture or only a
 * logo. PanoDuzeni gives one list of tiles with their column and row and another of computed
 * rectangles; both must keep the same order, since the tests match them by index.
 */
#include "dashboard/PanoDuzeni.h"
#include "support/TestProgram.h"

#include <QtTest>

// The tile layout of the dashboard at the screen sizes shops use.
class TestPanoDuzeni : public QObject
{
    Q_OBJECT

private slots:
    void kutularEkranaGoreDizilir_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<bool>("resimVar");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("bosluk");
        QTest::addColumn<int>("ust");
        QTest::addColumn<int>("sol");
        // For example, a tile in column 1, row 1 starts at x = 199 + (197 + 17) = 413 and y = 122
        // + (163 + 17) = 302.
        QTest::newRow("1024x768 picture") << QSize(1024, 768) << true << 197 << 163 << 17 << 122 << 199;
        // Without the picture only the left edge changes: the grid moves from the centre to one
        // gap, here 17, from the screen edge.
        QTest::newRow("1024x768 logo") << QSize(1024, 768) << false << 197 << 163 << 17 << 122 << 17;
        QTest::newRow("1366x768 picture") << QSize(1366, 768) << true << 263 << 163 << 23 << 116 << 265;
        QTest::newRow("1366x768 logo") << QSize(1366, 768) << false << 263 << 163 << 23 << 116 << 23;
        QTest::newRow("1920x1080 picture") << QSize(1920, 1080) << true << 369 << 229 << 32 << 164 << 374;
        QTest::newRow("1920x1080 logo") << QSize(1920, 1080) << false << 369 << 229 << 32 << 164 << 32;
    }

    void kutularEkranaGoreDizilir()
    {
        QFETCH(QSize, ekran);
        QFETCH(bool, resimVar);
        QFETCH(int, genislik);
        QFETCH(int, yukseklik);
        QFETCH(int, bosluk);
        QFETCH(int, ust);
        QFETCH(int, sol);

        const QList<QRect> alanlar = PanoDuzeni::AnaSayfaButonlariniDiz(ekran, resimVar);
        const QList<PanoDuzeni::Kutu> &kutular = PanoDuzeni::kutular();
        // Checked before the loop, which indexes this list by tile position.
        QCOMPARE(alanlar.size(), 9);
        for (int i = 0; i < kutular.size(); ++i) {
            const PanoDuzeni::Kutu &k = kutular.at(i);
            const QRect beklenen(sol + k.sutun * (genislik + bosluk), ust + k.satir * (yukseklik + bosluk), genislik,
                                 yukseklik);
            QCOMPARE(alanlar.at(i), beklenen);
        }
    }

    void izgaraninKapladigiAlan()
    {
        // The centred grid: 1171 × 751 from (374, 164) at 1920 × 1080, 625 × 523 from (199, 122) at 1024 × 768.
        auto kapsayan = [](const QList<QRect> &alanlar) {
            // A null rectangle united with another gives the other, so the empty start adds
            // nothing to the result.
            QRect r;
            for (const QRect &a : alanlar)
                r = r.united(a);
            return r;
        };
        // Three tiles and two gaps each way: 3 × 369 + 2 × 32 = 1171 and 3 × 229 + 2 × 32 = 751.
        // Centring leaves (1920 - 1171) / 2, rounded down to 374.
        QCOMPARE(kapsayan(PanoDuzeni::AnaSayfaButonlariniDiz(QSize(1920, 1080), true)), QRect(374, 164, 1171, 751));
        QCOMPARE(kapsayan(PanoDuzeni::AnaSayfaButonlariniDiz(QSize(1024, 768), true)), QRect(199, 122, 625, 523));
    }

    void kutularinYeriVeBasligi()
    {
        // Row by row: stock, sale, users / customers, sales detail, expenses / about, settings, exit.
        QList<int> numaralar;
        for (const PanoDuzeni::Kutu &k : PanoDuzeni::kutular())
            numaralar << k.numara;
        // These numbers identify the tiles and are not list positions, so reordering the tiles
        // breaks this check.
        QCOMPARE(numaralar, (QList<int>{0, 2, 11, 1, 5, 7, 10, 8, 15}));
        QCOMPARE(QString::fromUtf8(PanoDuzeni::kutular().at(1).baslik), QStringLiteral("ÜRÜN SATIŞ\r\nPOS"));
        QCOMPARE(QString::fromUtf8(PanoDuzeni::kutular().at(8).baslik), QStringLiteral("SİSTEMDEN ÇIKIŞ"));
    }
};

VELD_TEST_GUILESS(TestPanoDuzeni)
#include "tst_panoduzeni.moc"
