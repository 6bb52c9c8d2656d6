/*
 * Checks the Z report from stored rows through to printed paper. Most tests build a fresh
 * GunTestDeposu, insert rows for the day, pass a GunKapsami (the open account or a date range) to
 * ZRaporu::hesapla and compare the figures and ranked lists it returns. The layout tests hand that
 * result on to ZRaporu::hazirla with one of the zraporu layouts and read the rendered items back
 * by name. The rest cover the tie rule of ilkleri, the period text, the choice of layout and
 * output mode from the settings, and calistir with and without a sale. Expected amounts are
 * written out by hand, so a change to the inserted rows has to be carried into them.
 */
#include "backoffice/GunKapanisi.h"
#include "backoffice/ZRaporu.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Sorgu.h"
#include "support/MessageRecorder.h"
#include "support/VeldTestMain.h"

#include "GunTestDeposu.h"
#include "support/KesinCarpimlar.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <tuple>

// Lets the enum be a QtTest data column: cikti_data adds it with addColumn and cikti reads it back
// with QFETCH.
Q_DECLARE_METATYPE(Ayarlar::CiktiModu)

namespace {

// Products 1 ÇAY, 2 SİMİT, 3 SU, 4 KEK; lines of the open day, a line of a
// product no longer in the catalogue, a free sale (product 0) and a closed line.
void urunGunu(GunTestDeposu &d)
{
    // The insert order fixes the product numbers that the lines below refer to, and also the
    // catalogue order that ties fall back on.
    for (const char *ad : {"ÇAY", "SİMİT", "SU", "KEK"})
        d.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES (?)"), {QString::fromUtf8(ad)});
    // The amount is given apart from quantity and price, so a line can carry a charge that is not
    // their product; the last argument is 1 for an open line and 0 for a closed one.
    auto satir = [&d](qint64 urun, double adet, double tutar, double satis, double alis, int deger) {
        d.calistir(QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, "
                                  "BirimSatisFiyati, BirimAlisFiyati, SatisTarihi, deger) VALUES (1, ?, 'x', ?, ?, ?, ?, ?, ?)"),
                   {urun, GunTestDeposu::para(adet), GunTestDeposu::para(tutar), GunTestDeposu::para(satis),
                    GunTestDeposu::para(alis), QDateTime(d.bugun, QTime(0, 0)), deger});
    };
    // ÇAY is split over two lines to prove that lines of one product are summed: 3 + 2 = 5 pieces,
    // 30 + 20 = 50 turnover, and 50 - 5 × 4 = 30 profit.
    satir(1, 3, 30, 10, 4, 1);
    satir(1, 2, 20, 10, 4, 1);
    // SİMİT has the same 5 pieces as ÇAY, which makes the tie in the quantity list; its profit is
    // 25 - 5 × 2 = 15.
    satir(2, 5, 25, 5, 2, 1);
    // A fractional quantity: the profit is 6 - 1,5 × 1 = 4,5.
    satir(3, 1.5, 6, 4, 1, 1);
    // Sold below cost, so KEK leads the turnover list with 100 and closes the profit list with 100
    // - 130 = -30.
    satir(4, 1, 100, 100, 130, 1);
    // With 50 pieces and 500 of turnover this line would lead every list if products missing from
    // the catalogue were counted, so a slip shows at once.
    satir(99, 50, 500, 10, 1, 1);
    satir(0, 9, 90, 10, 1, 1);
    // If closed lines were counted, SU would rise from 1,5 to 101,5 pieces and lead the quantity
    // and turnover lists.
    satir(3, 100, 400, 4, 1, 0);
}

// Keeps the order of the list, so comparing the names checks ranking and row count together.
QStringList adlar(const QList<ZUrunSatiri> &l)
{
    QStringList a;
    for (const ZUrunSatiri &u : l)
        a << u.urunAdi;
    return a;
}

} // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Every test that needs stored sales creates its own store, so the tests do not depend
// on the order they run in.
class TestZRaporu : public QObject
{
    Q_OBJECT

private slots:
    // Each scope is listed once for the local store and once for the shared server with the same
    // expected figures, so both stores must give the same report.
    void ozet_data()
    {
        QTest::addColumn<bool>("acikGun");
        QTest::addColumn<qint64>("satisSayisi");
        QTest::addColumn<qint64>("iadeSayisi");
        // ciro, kâr, indirim, nakit, kart, veresiye, internet, tahsilat, ödeme, gider, iade
        QTest::addColumn<QList<double>>("figurler");
        QTest::addColumn<bool>("sunucuda"); // the business tables on the shared server
        // Cash, card, credit and internet add up to the turnover: 130 + 230 + 180 + 75 = 615. Keep
        // that true when the figures change.
        const QList<double> acik{615, 345, 10, 130, 230, 180, 75, 1159, 120, 30, 25};
        // Against the open account, the range adds one sale and one return: turnover and cash grow
        // by 1000, profit by 400, collections by 777, expenses by 300 and returns by 500. The
        // other figures stay the same, and the payment kinds still add up: 1130 + 230 + 180 + 75 =
        // 1615.
        const QList<double> dortGun{1615, 745, 10, 1130, 230, 180, 75, 1936, 120, 330, 525};
        QTest::newRow("open account") << true << qint64(5) << qint64(1) << acik << false;
        QTest::newRow("four days, closed rows too") << false << qint64(6) << qint64(2) << dortGun << false;
        QTest::newRow("open account, shared server") << true << qint64(5) << qint64(1) << acik << true;
        QTest::newRow("four days, shared server") << false << qint64(6) << qint64(2) << dortGun << true;
    }
    void ozet()
    {
        QFETCH(bool, acikGun);
        QFETCH(qint64, satisSayisi);
        QFETCH(qint64, iadeSayisi);
        QFETCH(QList<double>, figurler);
        QFETCH(bool, sunucuda);
        // A row for the shared server fails, rather than being skipped, when no server can be
        // reached, so a run cannot pass without having tested it.
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(true, sunucuda);
        // Both ends of the range count, so today minus 3 up to today is four days.
        const GunKapsami donem = acikGun ? GunKapsami::acikHesap() : GunKapsami::aralik(d.bugun.addDays(-3), d.bugun);
        const ZRaporuOzeti o = ZRaporu::hesapla(d.b(), d.veri->baglanti2, donem, QStringLiteral("YÖNETİCİ")).ozet;
        QCOMPARE(o.satisSayisi, satisSayisi);
        QCOMPARE(o.iadeSayisi, iadeSayisi);
        // The order must match the figurler column, because the loop below pairs the two lists by
        // index only.
        const QList<Money> gercek = {o.ciro,     o.kar,      o.indirim, o.nakit, o.kart, o.veresiye,
                                     o.internet, o.tahsilat, o.odeme,   o.gider, o.iadeTutari};
        // The index in the failure text is the place in that order: figure 0 is the turnover and
        // figure 10 the returned amount.
        for (int i = 0; i < figurler.size(); ++i)
            QVERIFY2(gercek.at(i) == tl(figurler.at(i)), qPrintable(QStringLiteral("figure %1: %2").arg(i).arg(gercek.at(i).toText())));
    }

    // Closing the day must take its sales and product lines out of the open account, so a report
    // made straight afterwards starts from nothing.
    void kapanistanSonraSifir()
    {
        GunTestDeposu d;
        urunGunu(d);
        GunKapanisi k(d.b(), d.terminal());
        // hazirla gathers the closing and kapat carries it out; the report has to be computed
        // after this line, or it would still see the open day.
        k.kapat(k.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime::currentDateTime());
        const ZRaporuVerisi z = ZRaporu::hesapla(d.b(), d.veri->baglanti2, GunKapsami::acikHesap(), QStringLiteral("YÖNETİCİ"));
        // A default ZRaporuOzeti is the expected value, so a field later added to the summary is
        // covered as soon as its comparison includes it.
        QCOMPARE(z.ozet, ZRaporuOzeti());
        QVERIFY(z.kasiyerler.isEmpty());
        // urunGunu had put open lines of four catalogue products into the store, so empty lists
        // here come from the closing and not from missing data.
        QVERIFY(z.miktaraGore.isEmpty() && z.ciroyaGore.isEmpty() && z.karaGore.isEmpty());
    }

    void urunListeleri()
    {
        // With false the store starts without sales of its own, leaving urunGunu as the source of
        // the product lines.
        GunTestDeposu d(false);
        urunGunu(d);
        const ZRaporuVerisi z = ZRaporu::hesapla(d.b(), d.veri->baglanti2, GunKapsami::acikHesap(), QString());
        // Equal quantities keep catalogue order; products 99 and 0 are in no list.
        QCOMPARE(adlar(z.miktaraGore), (QStringList{"ÇAY", "SİMİT", "SU", "KEK"}));
        // Turnovers in order: KEK 100, ÇAY 50, SİMİT 25, SU 6.
        QCOMPARE(adlar(z.ciroyaGore), (QStringList{"KEK", "ÇAY", "SİMİT", "SU"}));
        // Profits in order: ÇAY 30, SİMİT 15, SU 4,5, KEK -30. A loss is listed last, not left
        // out.
        QCOMPARE(adlar(z.karaGore), (QStringList{"ÇAY", "SİMİT", "SU", "KEK"}));
        const ZUrunSatiri &cay = z.miktaraGore.at(0);
        QCOMPARE(cay.miktar, Quantity::fromWhole(5));
        QCOMPARE(cay.ciro, tl(50));
        QCOMPARE(cay.kar, tl(30));
        QCOMPARE(z.miktaraGore.at(2).kar, tl(4.5));
        QCOMPARE(z.karaGore.at(3).kar, tl(-30));
    }

    // SAKIZ sold as 1000 less 0,05 and 500 less 7,77, each line at the price
    // its amount makes one piece: the list takes what was charged, less
    // 75,00 of cost (quantity × price would make 142,25 and 67,25).
    void urunKariSatirTutarlarindan()
    {
        GunTestDeposu d(false, false);
        d.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES ('SAKIZ')"));
        // The stored prices are rounded from amount over quantity: 99,95 / 1000 = 0,09995 becomes
        // 0,1, and 42,23 / 500 = 0,08446 becomes 0,0845. Multiplying back therefore misses the
        // charge by 0,05 and 0,02.
        for (const auto &[adet, tutar, fiyat] : {std::tuple{1000.0, 99.95, 0.1}, std::tuple{500.0, 42.23, 0.0845}})
            d.calistir(QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, "
                                      "BirimSatisFiyati, BirimAlisFiyati, SatisTarihi, deger) VALUES (1, 1, 'SAKIZ', ?, ?, ?, ?, ?, 1)"),
                       {GunTestDeposu::para(adet), GunTestDeposu::para(tutar), GunTestDeposu::para(fiyat),
                        GunTestDeposu::para(0.05), QDateTime(d.bugun, QTime(0, 0))});
        const ZRaporuVerisi z = ZRaporu::hesapla(d.b(), d.terminal(), GunKapsami::acikHesap(), QString());
        QCOMPARE(z.karaGore.size(), 1);
        // 99,95 + 42,23 = 142,18 was charged; the cost is 1500 pieces × 0,05 = 75,00, which leaves
        // the 67,18 checked next.
        QCOMPARE(z.karaGore.first().ciro.toText(), QStringLiteral("142,18"));
        QCOMPARE(z.karaGore.first().kar.toText(), QStringLiteral("67,18"));
    }

    // A product's quantity and profit (charged nothing, bought at the
    // price) are the exact sum and less the product, on either store, and
    // the list prints them so.
    void urunKesin_data()
    {
        // The shared helper has to supply the columns urunKesin fetches: adetler, fiyat, tutar and
        // sunucuda.
        kesinCarpimSatirlari();
    }
    void urunKesin()
    {
        QFETCH(QStringList, adetler);
        QFETCH(QString, fiyat);
        QFETCH(QString, tutar);
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(false, sunucuda);
        d.calistir(QStringLiteral("INSERT INTO Urunler (UrunNo, UrunAdi) VALUES (1, 'TARTILI')"));
        // Adds up the quantities as Money, the type they are stored in, to give the total the
        // report is compared with.
        Money toplam;
        for (const QString &a : adetler) {
            // The result is dereferenced at once, so each quantity text in the data must be one
            // that Money::parse accepts.
            const Money adet = *Money::parse(a);
            toplam += adet;
            // Amount and selling price are 0 and the cost is the row's price, so the profit is 0
            // less quantity × price. That puts the bare product on show, and any rounding of it
            // would be visible.
            d.calistir(QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, "
                                      "BirimSatisFiyati, BirimAlisFiyati, SatisTarihi, deger) VALUES (1, 1, 'x', ?, 0, 0, ?, ?, 1)"),
                       {QVariant::fromValue(adet), QVariant::fromValue(*Money::parse(fiyat)), QDateTime(d.bugun, QTime(0, 0))});
        }
        const ZRaporuVerisi z = ZRaporu::hesapla(d.b(), d.terminal(), GunKapsami::acikHesap(), QString());
        QCOMPARE(z.karaGore.size(), 1);
        QCOMPARE(z.karaGore.first().miktar, Quantity::fromStored(toplam));
        // The data holds the product as a positive text, hence the minus sign put before it.
        QCOMPARE(z.karaGore.first().kar.toText(), "-" + tutar);
        const RenderedReport r = ZRaporu::hazirla(z, *d.veri, QStringLiteral(":/reports/zraporu80mm.xml"));
        QStringList metinler;
        for (const RenderedPage &p : r.pages)
            for (const RenderedItem &i : p.items)
                metinler << i.text;
        // Looks for a rendered item whose whole text is the profit, wherever it stands on the
        // pages; on failure the message lists every text that was rendered.
        QVERIFY2(metinler.contains("-" + tutar), qPrintable(metinler.join(QLatin1Char('|'))));
        QVERIFY2(metinler.contains(Quantity::fromStored(toplam).toText(2, Quantity::Thousands::Plain)), qPrintable(metinler.join(QLatin1Char('|'))));
    }

    // ELMA, 0,755 kg sold for 15,10 at 20,00 a kg: every paper prints the
    // quantity with its grams beside the amount's two decimals.
    // The lists print a quantity with two decimals, as the amounts beside
    // it, and a weighed one with its grams (not 0,76), on each paper.
    void urunMiktari_data()
    {
        QTest::addColumn<QString>("kagit");
        QTest::addColumn<QString>("adet");
        QTest::addColumn<QStringList>("satirlar"); // by quantity, by turnover, by profit
        // Each entry gives the quantity as entered, its amount at 20,00, its profit at 20,00 -
        // 12,00 = 8,00 a unit, and the quantity as printed. For example 0,755 gives 15,10 and 6,04
        // and prints as 0,755, while 1250 prints as 1250,00 without a thousands point.
        const struct
        {
            const char *ad, *adet, *tutar, *kar;
            const char *miktar;
        } miktarlar[] = {{"whole", "7", "140,00", "56,00", "7,00"},
                         {"one decimal", "2,5", "50,00", "20,00", "2,50"},
                         {"two decimals", "1,25", "25,00", "10,00", "1,25"},
                         {"weighed", "0,755", "15,10", "6,04", "0,755"},
                         {"negative", "-2", "-40,00", "-16,00", "-2,00"},
                         {"zero", "0", "0,00", "0,00", "0,00"},
                         {"thousands", "1250", "25.000,00", "10.000,00", "1250,00"}};
        // Seven quantities on three papers make 21 rows. The first two lists show quantity and
        // amount, the profit list amount and profit: for 7 that is "ELMA 7,00 140,00" twice, then
        // "ELMA 140,00 56,00".
        for (const char *kagit : {"80mm", "58mm", "A4"})
            for (const auto &m : miktarlar) {
                const QString elma = QStringLiteral("ELMA ");
                QTest::addRow("%s: %s", kagit, m.ad)
                    << QString::fromLatin1(kagit) << QString::fromLatin1(m.adet)
                    << QStringList{elma + m.miktar + ' ' + m.tutar, elma + m.miktar + ' ' + m.tutar,
                                   elma + m.tutar + ' ' + m.kar};
            }
    }
    void urunMiktari()
    {
        QFETCH(QString, kagit);
        QFETCH(QString, adet);
        QFETCH(QStringList, satirlar);
        GunTestDeposu d(false);
        d.calistir(QStringLiteral("INSERT INTO Urunler (UrunNo, UrunAdi) VALUES (1, 'ELMA')"));
        // A line at 20,00 a kilo bought at 12,00.
        const Quantity q = Quantity::fromStored(tl(adet));
        // The amount is computed from the same Quantity that is stored, so the expected texts
        // follow from the entered quantity: -2 × 20 = -40,00 for the negative row.
        d.calistir(QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, "
                                  "BirimSatisFiyati, BirimAlisFiyati, SatisTarihi, deger) VALUES (1, 1, 'ELMA', ?, ?, ?, ?, ?, 1)"),
                   {QVariant::fromValue(tl(adet)), QVariant::fromValue(tl("20").times(q)), QVariant::fromValue(tl("20")),
                    QVariant::fromValue(tl("12")), QDateTime(d.bugun, QTime(0, 0))});
        const ZRaporuVerisi z = ZRaporu::hesapla(d.b(), d.terminal(), GunKapsami::acikHesap(), QString());
        const RenderedReport r = ZRaporu::hazirla(z, *d.veri, QStringLiteral(":/reports/zraporu%1.xml").arg(kagit),
                                                  QDateTime(QDate(2026, 12, 14), QTime(21, 5)));
        // The walk relies on the items of a row arriving as Ad, D1, D2. D1 starts a new entry and
        // D2 is appended to the last one, so a D2 ahead of its D1 would land on the wrong entry or
        // find none.
        QStringList yazilan; // name, second column, third column of each list row
        QString ad;
        for (const RenderedPage &p : r.pages)
            for (const RenderedItem &i : p.items) {
                // Remembers the latest name, so that the columns of rows other than ELMA are
                // passed over.
                if (i.name == QLatin1String("Ad"))
                    ad = i.text;
                else if (i.name == QLatin1String("D1") && ad == QLatin1String("ELMA"))
                    yazilan << ad + QLatin1Char(' ') + i.text;
                else if (i.name == QLatin1String("D2") && ad == QLatin1String("ELMA"))
                    yazilan.last() += QLatin1Char(' ') + i.text;
            }
        // Exactly three entries are expected, so a missing or repeated row fails as well as a
        // wrongly formatted number, and so does a change in the order of the lists.
        QCOMPARE(yazilan, satirlar);
    }

    // The printed lists: a product per row in the order of its figure, ten
    // at most unless products tie with the tenth, on each paper.
    void ilkOnListesi_data()
    {
        QTest::addColumn<QString>("kagit");
        QTest::addColumn<QList<int>>("miktarlar"); // the quantity of each product, in catalogue order
        QTest::addColumn<int>("satirlar");        // rows each list prints
        QTest::addColumn<bool>("sunucuda");
        // All the quantity lists are in falling order, and dokuz runs from 20 down to 12. The
        // longer ones build on it to place a tie just at, across or all around the tenth row.
        QList<int> dokuz, on, onBir, onuncudaBeraberlik, dokuzuncudaBeraberlik, hepsiBerabere;
        for (int i = 0; i < 9; ++i)
            dokuz << 20 - i;
        on = dokuz + QList<int>{5};
        onBir = on + QList<int>{4};
        // Places ten to twelve all hold 5, so twelve rows print and the thirteenth product, with
        // 1, is dropped.
        onuncudaBeraberlik = on + QList<int>{5, 5, 1};
        // Eight products from 20 to 13, then three with 7 in places nine to eleven: the tenth is
        // inside the tie, so eleven rows print and the last product is dropped.
        dokuzuncudaBeraberlik = QList<int>(dokuz.mid(0, 8)) + QList<int>{7, 7, 7, 1};
        // Parentheses matter here: this is twelve entries of 3, while braces would make a list of
        // the two numbers 12 and 3.
        hepsiBerabere = QList<int>(12, 3);
        for (const char *kagit : {"80mm", "58mm", "A4", "80mm, shared server"}) {
            const bool sunucu = QByteArray(kagit).contains("server");
            // Cuts "80mm, shared server" down to the layout name "80mm"; "A4" is shorter than four
            // characters and stays whole.
            const QString k = QString::fromLatin1(kagit).left(4);
            QTest::addRow("%s: nine products", kagit) << k << dokuz << 9 << sunucu;
            QTest::addRow("%s: ten products", kagit) << k << on << 10 << sunucu;
            QTest::addRow("%s: eleven products", kagit) << k << onBir << 10 << sunucu;
            QTest::addRow("%s: two more tie with the tenth", kagit) << k << onuncudaBeraberlik << 12 << sunucu;
            QTest::addRow("%s: ninth to eleventh tie", kagit) << k << dokuzuncudaBeraberlik << 11 << sunucu;
            QTest::addRow("%s: twelve products tie", kagit) << k << hepsiBerabere << 12 << sunucu;
        }
    }
    void ilkOnListesi()
    {
        QFETCH(QString, kagit);
        QFETCH(QList<int>, miktarlar);
        QFETCH(int, satirlar);
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(false, sunucuda);
        // Price 2, cost 1: turnover and profit order the products as their quantity does.
        QList<std::pair<int, QString>> beklenen;
        for (int i = 0; i < miktarlar.size(); ++i) {
            const QString ad = QStringLiteral("ÜRÜN %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            d.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES (?)"), {ad});
            // Reads back the number the store gave the product just inserted, so the sale line
            // below points at it on either store.
            const qint64 no = d.sayi(QStringLiteral("SELECT max(UrunNo) FROM Urunler"));
            d.calistir(QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, "
                                      "UrunSatisTutari, BirimSatisFiyati, BirimAlisFiyati, SatisTarihi, deger) "
                                      "VALUES (1, ?, ?, ?, ?, ?, ?, ?, 1)"),
                       {no, ad, GunTestDeposu::para(miktarlar.at(i)), GunTestDeposu::para(2.0 * miktarlar.at(i)),
                        GunTestDeposu::para(2), GunTestDeposu::para(1), QDateTime(d.bugun, QTime(0, 0))});
            beklenen.append({miktarlar.at(i), ad});
        }
        // The sort has to be stable: products with equal quantities must keep catalogue order, as
        // the report lists them, and a plain sort could swap them.
        std::stable_sort(beklenen.begin(), beklenen.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QStringList ilkler;
        // satirlar may be more than ten because of ties, but never more than the number of
        // products in the row.
        for (int i = 0; i < satirlar; ++i)
            ilkler << beklenen.at(i).second;

        const ZRaporuVerisi z = ZRaporu::hesapla(d.b(), d.veri->baglanti2, GunKapsami::acikHesap(), QString());
        QCOMPARE(adlar(z.miktaraGore), ilkler);
        QCOMPARE(adlar(z.ciroyaGore), ilkler);
        QCOMPARE(adlar(z.karaGore), ilkler);
        // The name comparisons above have already returned on a wrong length, so the indexes here
        // are within each list. For a quantity of 20 the turnover is 40 and the profit 20.
        for (const QList<ZUrunSatiri> *liste : {&z.miktaraGore, &z.ciroyaGore, &z.karaGore})
            for (int i = 0; i < satirlar; ++i) {
                const int miktar = beklenen.at(i).first;
                QCOMPARE(liste->at(i).miktar, Quantity::fromWhole(miktar));
                QCOMPARE(liste->at(i).ciro, tl(2 * miktar));
                QCOMPARE(liste->at(i).kar, tl(miktar));
            }

        // What the paper shows under each title.
        const RenderedReport r = ZRaporu::hazirla(z, *d.veri, QStringLiteral(":/reports/zraporu%1.xml").arg(kagit),
                                                  QDateTime(QDate(2026, 12, 14), QTime(21, 5)));
        QVERIFY2(r.warnings.isEmpty(), qPrintable(r.warnings.join(QLatin1Char('\n'))));
        // The check below reads the first page only, so the whole report has to fit on it.
        QCOMPARE(r.pages.size(), 1);
        // Holds pointers into r, which must stay alive and unchanged while they are used.
        QList<const RenderedItem *> ogeler;
        for (const RenderedItem &i : r.pages.first().items)
            if (i.name == QLatin1String("ListeAdi") || i.name == QLatin1String("Ad"))
                ogeler << &i;
        // Sorting by the top edge gives reading order down the page, so each name falls under the
        // title above it whatever the order of the items in the layout; the stable sort leaves
        // items at equal height as they were.
        std::stable_sort(ogeler.begin(), ogeler.end(),
                         [](const RenderedItem *a, const RenderedItem *b) { return a->rect.top() < b->rect.top(); });
        QMap<QString, QStringList> basilan;
        QString liste;
        // Carries the current title along and files each name under it; items with no text are
        // passed over, so an unused name field does not count as a row.
        for (const RenderedItem *i : ogeler) {
            if (i->name == QLatin1String("ListeAdi"))
                liste = i->text;
            else if (!i->text.isEmpty())
                basilan[liste] << i->text;
        }
        // The titles keep saying 10 even when ties make the list longer. A title that was not
        // printed yields an empty list and so fails the comparison.
        for (const char *baslik : {"EN ÇOK SATILAN İLK 10 ÜRÜN", "EN ÇOK CİRO YAPAN İLK 10 ÜRÜN", "EN ÇOK KÂR YAPAN İLK 10 ÜRÜN"})
            QCOMPARE(basilan.value(QString::fromUtf8(baslik)), ilkler);
    }

    void ilkleriBeraberlik_data()
    {
        QTest::addColumn<QList<int>>("degerler");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("beklenen");
        QTest::newRow("fewer rows than n") << QList<int>{1, 3} << 3 << QList<int>{3, 1};
        QTest::newRow("no tie") << QList<int>{5, 9, 1, 7} << 2 << QList<int>{9, 7};
        // Sorted, the values are 9, 7, 7, 7, 5, 1. The second place holds 7, so the other two 7s
        // stay and four values come back for n = 2.
        QTest::newRow("tie at the last place kept") << QList<int>{5, 9, 7, 7, 7, 1} << 2 << QList<int>{9, 7, 7, 7};
        // The only place kept holds 9, so all three 9s are returned; the cut falls at the first
        // smaller value.
        QTest::newRow("tie above the last place cut") << QList<int>{9, 9, 9, 3} << 1 << QList<int>{9, 9, 9};
    }
    void ilkleriBeraberlik()
    {
        QFETCH(QList<int>, degerler);
        QFETCH(int, n);
        QFETCH(QList<int>, beklenen);
        // The last argument gives the figure to rank by; here each value is its own figure.
        QCOMPARE(ZRaporu::ilkleri(degerler, n, [](int v) { return v; }), beklenen);
    }

    // Four users with sales: the list keeps the three with most receipts and
    // every user tied with the third; names match whatever their case; a
    // sale with no user name is in the totals only.
    void kasiyerler()
    {
        GunTestDeposu d(false);
        const QDateTime z(d.bugun, QTime(10, 0));
        // Shared by all calls of sat through the reference capture, so every receipt gets a number
        // of its own.
        qint64 no = 7000001;
        auto sat = [&](const QString &kim, int adet, double tutar) {
            for (int i = 0; i < adet; ++i)
                d.satis(no++, z, 1, GunTestDeposu::para(tutar), GunTestDeposu::para(0), GunTestDeposu::para(0), tutar, 0,
                        0, 0, kim);
        };
        sat(QStringLiteral("KASİYER 1"), 3, 10);
        // Written in lower case on purpose: the expected row carries the name as YÖNETİCİ.
        sat(QStringLiteral("yönetici"), 2, 50);
        sat(QStringLiteral("KASİYER 2"), 2, 5);
        sat(QStringLiteral("KASİYER 3"), 2, 1);
        // One receipt of 100 against two of 1 for KASİYER 3: the user with fewer receipts is cut
        // although the turnover is far higher, because rank goes by receipts.
        sat(QStringLiteral("KASİYER 4"), 1, 100);
        sat(QString(), 1, 7);
        const ZRaporuVerisi r = ZRaporu::hesapla(d.b(), d.veri->baglanti2, GunKapsami::acikHesap(), QStringLiteral("kasiyer 1"));
        // This local list hides the adlar function for the rest of the method.
        QStringList adlar;
        for (const ZKasiyerSatiri &k : r.kasiyerler)
            adlar << k.ad + QLatin1Char('/') + QString::number(k.fisSayisi) + QLatin1Char('/') + k.tutar.toText();
        // The third place has 2 receipts and three users share that count, so four rows are
        // expected rather than three.
        QCOMPARE(adlar, (QStringList{"KASİYER 1 (Kullanıcı 1)/3/30,00", "YÖNETİCİ (Yönetici)/2/100,00",
                                     "KASİYER 2 (Kullanıcı 2)/2/10,00", "KASİYER 3 (Kullanıcı 3)/2/2,00"}));
        // 3 + 2 + 2 + 2 + 1 + 1 = 11 receipts, and 30 + 100 + 10 + 2 + 100 + 7 = 249 turnover: the
        // user cut from the list and the sale without a name both count.
        QCOMPARE(r.ozet.satisSayisi, qint64(11));
        QCOMPARE(r.ozet.ciro, tl(249));
        // The name passed in as "kasiyer 1" comes back in upper case; a name that matches no user
        // gives an empty one, checked next.
        QCOMPARE(r.kullanici, QStringLiteral("KASİYER 1"));
        QCOMPARE(ZRaporu::hesapla(d.b(), d.veri->baglanti2, GunKapsami::acikHesap(), QStringLiteral("YOK")).kullanici,
                 QString());
    }

    void donemMetni()
    {
        // The open account is described by a fixed phrase and not by dates; a range prints both of
        // its ends with two-digit day and month.
        QCOMPARE(ZRaporu::donemMetni(GunKapsami::acikHesap()), QStringLiteral("Gün Hesap Aktifliği Süresi"));
        QCOMPARE(ZRaporu::donemMetni(GunKapsami::aralik(QDate(2024, 5, 1), QDate(2024, 5, 9))),
                 QStringLiteral("01.05.2024 - 09.05.2024"));
    }

    // The print dialog is expected only where A4 meets the print mode; the roll papers print at
    // once, and a preview never asks for the dialog.
    void cikti_data()
    {
        QTest::addColumn<QString>("tasarim");
        QTest::addColumn<QString>("yazici");
        QTest::addColumn<QString>("mod");
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<Ayarlar::CiktiModu>("beklenenMod");
        QTest::addColumn<bool>("pencere");
        using M = Ayarlar::CiktiModu;
        QTest::newRow("nothing saved: 80 mm preview") << "" << "" << "" << "80mm" << M::Onizle << false;
        QTest::newRow("58mm, printer, 1: printed at once") << "58mm" << "Kasa" << "1" << "58mm" << M::Yazdir << false;
        QTest::newRow("A4, printer, 1: print dialog first") << "A4" << "Ofis" << "1" << "A4" << M::Yazdir << true;
        QTest::newRow("A4, 2: preview") << "A4" << "" << "2" << "A4" << M::Onizle << false;
        QTest::newRow("80mm, mode never saved: preview") << "80mm" << "" << "" << "80mm" << M::Onizle << false;
        // The layout name is matched with its case, so "a4" falls back to 80 mm and, being a roll
        // layout, prints without the dialog.
        QTest::newRow("a4 lower case: 80 mm") << "a4" << "" << "1" << "80mm" << M::Yazdir << false;
    }
    void cikti()
    {
        QFETCH(QString, tasarim);
        QFETCH(QString, yazici);
        QFETCH(QString, mod);
        QFETCH(QString, sablon);
        QFETCH(Ayarlar::CiktiModu, beklenenMod);
        QFETCH(bool, pencere);
        TestEnv env;
        AyarDeposu a;
        a.yaz(QStringLiteral("ZRAPORUTASARIM"), tasarim);
        a.yaz(QStringLiteral("ZRAPORUYAZICI"), yazici);
        a.yaz(QStringLiteral("ZRaporuYazdirmaSorgu"), mod);
        // Ayarlar::zRaporu() reads the settings, so it has to come after the three writes above.
        const ZRaporu::Cikti c = ZRaporu::cikti(Ayarlar::zRaporu());
        QCOMPARE(c.sablon, QStringLiteral(":/reports/zraporu%1.xml").arg(sablon));
        QCOMPARE(c.yazici, yazici);
        QCOMPARE(c.mod, beklenenMod);
        QCOMPARE(c.yazdirmaPenceresi, pencere);
    }

    // Each layout fills from the run's figures, lists every product row and
    // writes a PDF (VELD_PDF_DIR keeps them for a look).
    void sablonlar_data()
    {
        QTest::addColumn<QString>("kagit");
        QTest::addColumn<double>("genislik");
        QTest::newRow("80 mm") << "80mm" << 80.0;
        QTest::newRow("58 mm") << "58mm" << 58.0;
        QTest::newRow("A4") << "A4" << 210.0;
    }
    void sablonlar()
    {
        QFETCH(QString, kagit);
        QFETCH(double, genislik);
        GunTestDeposu d;
        urunGunu(d);
        const ZRaporuVerisi z = ZRaporu::hesapla(d.b(), d.veri->baglanti2, GunKapsami::acikHesap(), QStringLiteral("YÖNETİCİ"));
        const RenderedReport r = ZRaporu::hazirla(z, *d.veri, QStringLiteral(":/reports/zraporu%1.xml").arg(kagit),
                                                  QDateTime(QDate(2026, 12, 14), QTime(21, 5)));
        QVERIFY2(r.warnings.isEmpty(), qPrintable(r.warnings.join(QLatin1Char('\n'))));
        QCOMPARE(r.pages.size(), 1);
        const RenderedPage &p = r.pages.first();
        QCOMPARE(p.size.width(), genislik);
        // The same 615,00 as the open account in ozet: the lines urunGunu adds feed the product
        // lists but leave the summary turnover unchanged.
        QCOMPARE(p.item(QStringLiteral("DegerALAN1"))->text, QStringLiteral("615,00"));
        QCOMPARE(p.item(QStringLiteral("Donem"))->text, QStringLiteral("Gün Hesap Aktifliği Süresi"));
        QCOMPARE(p.item(QStringLiteral("Kullanici"))->text, QStringLiteral("KULLANICI : YÖNETİCİ"));
        QStringList basliklar;
        for (const RenderedItem *i : p.itemsNamed(QStringLiteral("ListeAdi")))
            basliklar << i->text;
        QCOMPARE(basliklar, (QStringList{"EN ÇOK SATIŞ YAPAN İLK 3 KASİYER", "EN ÇOK SATILAN İLK 10 ÜRÜN",
                                         "EN ÇOK CİRO YAPAN İLK 10 ÜRÜN", "EN ÇOK KÂR YAPAN İLK 10 ÜRÜN"}));
        // One cashier row, four product rows three times.
        QCOMPARE(p.itemsNamed(QStringLiteral("Ad")).size(), 13);
        QVERIFY(p.item(QStringLiteral("Not1")));
        const QString pdf = d.env.filePath(QStringLiteral("z.pdf"));
        QVERIFY(ReportOutput::writePdf(r, pdf));
        // A file of some size is asked for, so that an empty or barely started one does not pass.
        QVERIFY(QFile(pdf).size() > 1000);
        const QString sakla = qEnvironmentVariable("VELD_PDF_DIR");
        if (!sakla.isEmpty()) {
            // QFile::copy does not overwrite an existing file, so the copy kept from an earlier
            // run has to be removed first.
            QFile::remove(sakla + QStringLiteral("/zraporu-%1.pdf").arg(kagit));
            QFile::copy(pdf, sakla + QStringLiteral("/zraporu-%1.pdf").arg(kagit));
        }
    }

    void satisYokken()
    {
        GunTestDeposu d(false);
        MessageRecorder kayit;
        bool onizlendi = false;
        // The flag records whether a preview was requested, which lets the test tell the refused
        // run from the one that goes through.
        ReportPreview::setHandler([&](const RenderedReport &, const QString &) { onizlendi = true; });
        // Without a sale, calistir must return false, give exactly one message and stop before the
        // preview.
        QVERIFY(!ZRaporu::calistir(*d.veri, nullptr, GunKapsami::acikHesap(), QStringLiteral("YÖNETİCİ")));
        QCOMPARE(kayit.texts(), QStringList{ZRaporu::SatisYokMesaji});
        QVERIFY(!onizlendi);
        // With a sale and no settings saved, the 80 mm layout is previewed.
        d.satis(7000001, QDateTime::currentDateTime(), 1, GunTestDeposu::para(5), {}, {}, 5, 0, 0, 0);
        // The same call now succeeds, so the sale just added is what makes the difference.
        QVERIFY(ZRaporu::calistir(*d.veri, nullptr, GunKapsami::acikHesap(), QStringLiteral("YÖNETİCİ")));
        QVERIFY(onizlendi);
        ReportPreview::setHandler({});
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included below, after the class.
VELD_TEST(TestZRaporu)
#include "tst_zraporu.moc"
