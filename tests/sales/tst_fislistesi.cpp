/*
 * Tests the list of stored receipts against a store made for each case: paging, reprinting,
 * calling a receipt back into the cart, column widths and a damaged database page. Receipts are
 * written with plain SQL, and the list or the sales screen is then opened on the same store. What
 * a reprint or a sale shows is collected through the preview handler, and message boxes through a
 * recorder or a handler of the case's own. These have to be in place before the click that brings
 * up the preview or the box.
 */
#include "platform/report/ReportPreview.h"
#include "platform/report/RenderedReport.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "sales/FisListesi.h"
#include "sales/IadeKaydedici.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/Sepet.h"
#include "sales/TFormFIS_LISTESI.h"
#include "sales/TFormUrunSatis.h"
#include "support/BozukSayfa.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/Tutar.h"
#include "support/TestDeposu.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A store with a single product, number 1, to which the lines of the receipts refer. fis() writes
// rows directly, so neither the product's stock nor its price has any effect on them.
struct FisDeposu : TestDeposu
{
    FisDeposu()
    {
        Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, "
                              "BirimSatisFiyati) VALUES (1, 'ELMA', '8690000000017', ?, ?)")
            .bind(tl("100")).bind(tl("5")).exec();
    }
    Baglanti &is() { return veri->baglanti; }

    // A stored receipt of the given lines (quantity, unit price) with its payment row.
    // `saat` is SatisSaati as stored: the time with the zero date before it.
    void fis(qint64 no, const QDate &tarih, QList<QPair<double, Money>> satirlar, Money indirim = {},
             const QString &saat = QStringLiteral("30.12.1899 10:05"))
    {
        // Sums the lines before the discount. Both the sale and its payment row get the sum less
        // the discount: 2 × 5 + 1 × 10 = 20, less 2, stores 18.
        Money toplam;
        for (const auto &[adet, fiyat] : satirlar) {
            // A QDateTime made from a valid date and a null time is midnight of that day, so the
            // dates are stored without a time of day.
            Sorgu(is(), "INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, BirimSatisFiyati, "
                        "UrunSatisTutari, BirimAlisFiyati, SatisTarihi, barkod) VALUES (?, 1, 'ELMA', ?, ?, ?, ?, ?, "
                        "'8690000000017')")
                .bind(no).bind(Money::fromDouble(adet)).bind(fiyat).bind(fiyat.times(adet)).bind(tl("1")).bind(QDateTime(tarih, {}))
                .exec();
            toplam += fiyat.times(adet);
        }
        // The discount goes into the Kazanc column, and ToplamTutar takes the amount after
        // discount.
        Sorgu(is(), "INSERT INTO Satislar (SatisNo, SatisTarihi, SatisSaati, SatisTipi, Kazanc, ToplamTutar, "
                    "KullaniciAdi) VALUES (?, ?, ?, 'NAKİT', ?, ?, 'AYŞE')")
            .bind(no).bind(QDateTime(tarih, {})).bind(saat).bind(indirim).bind(toplam - indirim).exec();
        // The whole amount is put down as cash. The receipt number is bound as text here, but as a
        // number in the two tables above.
        Sorgu(is(), "INSERT INTO satisHareketleri (satisNo, nakit, indirim, tarih) VALUES (?, ?, ?, ?)")
            .bind(QString::number(no)).bind(toplam - indirim).bind(indirim).bind(QDateTime(tarih, {})).exec();
    }
};

// The session only borrows the VeriModulu of the given store, so the store must outlive the screen
// opened with it. The tests delete the screen before the store goes out of scope.
SatisOturumu oturum(FisDeposu &d)
{
    SatisOturumu o;
    o.kullaniciTipi = "Yönetici";
    o.kullaniciAdi = "YÖNETİCİ";
    o.veriModulu = d.veri.get();
    return o;
}

// What previews showed: each report's item texts by name.
struct Onizlemeler
{
    // One entry per preview, in the order they came, so size() also tells how often a preview was
    // asked for.
    QList<QHash<QString, QString>> raporlar;
    ReportPreview::Handler onceki;
    Onizlemeler()
    {
        // The handler keeps a pointer to this object, so the object must stay where it is; the
        // destructor puts the earlier handler back before it goes.
        onceki = ReportPreview::setHandler([this](const RenderedReport &r, const QString &) {
            QHash<QString, QString> ogeler;
            // The items of all pages share one table. If a name occurs again, on a later page for
            // instance, the later text replaces the earlier one.
            for (const RenderedPage &p : r.pages)
                for (const RenderedItem &i : p.items)
                    ogeler.insert(i.name, i.text);
            raporlar << ogeler;
        });
    }
    ~Onizlemeler() { ReportPreview::setHandler(onceki); }
};

// Finds the list that the sales screen opened by itself. A null result means that none is visible,
// which is how a test sees that the list has closed.
TFormFIS_LISTESI *liste()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TFormFIS_LISTESI *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

class TestFisListesi : public QObject
{
    Q_OBJECT

private slots:
    void pagesNewestFirst();
    void lastReceiptIsHighestNumber();
    void reprintShowsLinesMinusDiscount();
    void reprintOfAClosedDaysReceiptAfterAReturn();
    void timeOfDayOfEveryStoredForm_data();
    void timeOfDayOfEveryStoredForm();
    void reloadedReceiptPaidAgainGetsNewNumber();
    void reloadOverOpenCartAsksFirst();
    void opensOnLargeStoreWithOnePage();
    void columnsFitTheGrid_data();
    void columnsFitTheGrid();
    void damagedPageIsToldOnce_data();
    void damagedPageIsToldOnce();
};

void TestFisListesi::pagesNewestFirst()
{
    FisDeposu d;
    const QDate gun(2026, 12, 1);
    // All five receipts share one day, so only the number can decide their order.
    for (qint64 no = 7000001; no <= 7000005; ++no)
        d.fis(no, gun, {{1, tl("5")}});
    FisListesi l(d.is(), d.veri->baglanti2);
    // Without a starting number sayfa() begins at the newest receipt.
    const QList<FisOzeti> ilk = l.sayfa(std::nullopt, 2);
    QCOMPARE(ilk.size(), 2);
    QCOMPARE(ilk.at(0).SatisNo, 7000005);
    QCOMPARE(ilk.at(1).SatisNo, 7000004);
    QCOMPARE(ilk.at(0).ToplamTutar, tl("5"));
    // The number of the last receipt read is the mark for the next page and is itself left out:
    // after 7000004 come 7000003 to 7000001, three rows although ten were asked for.
    const QList<FisOzeti> ikinci = l.sayfa(ilk.last().SatisNo, 10);
    QCOMPARE(ikinci.size(), 3);
    QCOMPARE(ikinci.first().SatisNo, 7000003);
    QCOMPARE(ikinci.last().SatisNo, 7000001);
    // Nothing lies below the lowest number, so the page is empty; that is how the end is seen.
    QVERIFY(l.sayfa(7000001, 10).isEmpty());
}

void TestFisListesi::lastReceiptIsHighestNumber()
{
    FisDeposu d;
    const QDate gun(2026, 12, 14);
    // Stored out of number order, all on one day.
    for (qint64 no : {7000012, 7000015, 7000013})
        d.fis(no, gun, {{1, tl("5")}});
    d.fis(7000001, gun.addDays(-1), {{1, tl("5")}});
    FisListesi l(d.is(), d.veri->baglanti2);
    // 7000015 was neither the first nor the last one stored, so the answer cannot come from the
    // order of insertion.
    QCOMPARE(l.sonFisNo(), std::optional<qint64>(7000015));

    // A store without receipts gives no number at all rather than 0.
    FisDeposu bos;
    QCOMPARE(FisListesi(bos.is(), bos.veri->baglanti2).sonFisNo(), std::nullopt);
}

void TestFisListesi::reprintShowsLinesMinusDiscount()
{
    FisDeposu d;
    Onizlemeler onizlemeler;
    MessageRecorder mesajlar;
    d.fis(7000001, QDate(2026, 12, 1), {{1, tl("3")}});
    d.fis(7000002, QDate(2026, 12, 2), {{2, tl("5")}, {1, tl("10")}}, tl("2"));
    TFormFIS_LISTESI w(nullptr, *d.veri, d.is(), d.veri->baglanti2, QSize(1366, 768));
    QCOMPARE(w.model()->rowCount(), 2);
    // Row 0 is the newest receipt, 7000002, the one with two lines and a discount.
    w.izgara()->selectRow(0);
    QTest::mouseClick(w.findChild<QToolButton *>("sSpeedButton27"), Qt::LeftButton);
    QCOMPARE(onizlemeler.raporlar.size(), 1);
    const auto &r = onizlemeler.raporlar.first();
    // The lines make 2 × 5 + 1 × 10 = 20,00, and the discount of 2,00 leaves 18,00.
    QCOMPARE(r.value("Toplam"), QString("18,00"));
    QCOMPARE(r.value("Indirim"), QString("2,00"));
    QCOMPARE(r.value("FisNo"), QString("7000002"));
    QCOMPARE(r.value("Kasiyer"), QString("AYŞE"));
    // The time as the sale stored it is kept with the zero date: the receipt shows the time alone.
    QCOMPARE(r.value("Saat"), QString("10:05"));
    QCOMPARE(w.model()->data(w.model()->index(0, 2)).toString(), QString("10:05"));
    w.show();
    // Saves a picture of the window only when VELD_SHOT_DIR is set; the checks do not depend on
    // it.
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR"))
        w.grab().save(qEnvironmentVariable("VELD_SHOT_DIR") + "/fislistesi.png");
    QVERIFY(mesajlar.texts().isEmpty());

    // The older receipt selected: its own lines, no discount.
    w.izgara()->selectRow(1);
    // Calls the button's slot directly. The second preview must show 3,00, so nothing of the first
    // receipt's lines or discount may remain.
    w.sSpeedButton27Click();
    QCOMPARE(onizlemeler.raporlar.last().value("Toplam"), QString("3,00"));
}

// A line of a closed day's receipt returned on a later day: the receipt's
// row stays as the close counted it, and the return's own row takes back
// the line's share of the discount. The reprint shows what is left.
void TestFisListesi::reprintOfAClosedDaysReceiptAfterAReturn()
{
    FisDeposu d;
    Onizlemeler onizlemeler;
    MessageRecorder mesajlar;
    d.fis(7000002, QDate(2026, 12, 2), {{2, tl("5")}, {1, tl("10")}}, tl("2"));
    // Sets the payment row's deger by hand instead of running a day's close. It has to happen
    // before the return, which is to find the day closed.
    Sorgu(d.is(), "UPDATE satisHareketleri SET deger = 0").exec();
    IadeKaydedici iade(d.is());
    // The 10,00 line gives back 9,00 and takes 1,00 of the discount away.
    iade.satirIade(iade.satirlar(7000002).at(1).UrunSatisNo, {"AYŞE", "Kullanıcı 1"},
                   QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
    // The returned line is 10,00 of 20,00, so its share of the discount is 2,00 × 10 / 20 = 1,00.
    // The customer gets 9,00, and 18,00 − 9,00 = 9,00 remains.
    QCOMPARE(d.para("SELECT ToplamTutar FROM Satislar"), tl("9"));

    TFormFIS_LISTESI w(nullptr, *d.veri, d.is(), d.veri->baglanti2, QSize(1366, 768));
    w.izgara()->selectRow(0);
    w.sSpeedButton27Click();
    QCOMPARE(onizlemeler.raporlar.size(), 1);
    // The remaining line of 10,00 less the remaining discount of 1,00.
    QCOMPARE(onizlemeler.raporlar.first().value("Toplam"), QString("9,00"));
    QCOMPARE(onizlemeler.raporlar.first().value("Indirim"), QString("1,00"));
    QVERIFY(mesajlar.texts().isEmpty());
}

// A sale paid at 00:00:00 was stored with the zero date alone; the list
// and the reprint show its time, as they do for every other stored form.
void TestFisListesi::timeOfDayOfEveryStoredForm_data()
{
    QTest::addColumn<QString>("saklanan");
    QTest::addColumn<QString>("saat");
    // Here no time follows the date, yet the list has to show midnight and not the date or an
    // empty cell.
    QTest::newRow("paid at 00:00:00") << "30.12.1899" << "00:00";
    QTest::newRow("a minute later") << "30.12.1899 00:01" << "00:01";
    QTest::newRow("evening") << "30.12.1899 23:59" << "23:59";
    // A value without the zero date must pass through unchanged.
    QTest::newRow("the time alone") << "07:30" << "07:30";
}

void TestFisListesi::timeOfDayOfEveryStoredForm()
{
    QFETCH(QString, saklanan);
    QFETCH(QString, saat);
    FisDeposu d;
    Onizlemeler onizlemeler;
    MessageRecorder mesajlar;
    d.fis(7000001, QDate(2027, 1, 1), {{1, tl("5")}}, {}, saklanan);
    TFormFIS_LISTESI w(nullptr, *d.veri, d.is(), d.veri->baglanti2, QSize(1366, 768));
    QCOMPARE(w.model()->data(w.model()->index(0, 2)).toString(), saat);
    w.izgara()->selectRow(0);
    w.sSpeedButton27Click();
    QCOMPARE(onizlemeler.raporlar.size(), 1);
    // The date comes from the sale's own date. The 1899 date in front of the stored time must not
    // reach the receipt.
    QCOMPARE(onizlemeler.raporlar.first().value("Tarih"), QString("01.01.2027"));
    QCOMPARE(onizlemeler.raporlar.first().value("Saat"), saat);
    QVERIFY(mesajlar.texts().isEmpty());
}

void TestFisListesi::reloadedReceiptPaidAgainGetsNewNumber()
{
    FisDeposu d;
    Onizlemeler onizlemeler;
    MessageRecorder mesajlar;
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", "2")); // preview the receipt, then store
    d.fis(7000001, QDate(2026, 12, 1), {{2, tl("5")}, {1, tl("7,5")}}, tl("1"));
    // The setting and the receipt are written before the screen opens, so it finds both whenever
    // it reads them.
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(d), QSize(1366, 768));
    QTest::mouseClick(w->findChild<QToolButton *>("sSpeedButton62"), Qt::LeftButton);
    QVERIFY(liste());
    // No row is selected by the test; with a single receipt in the list the button takes that one.
    // The list must be gone afterwards.
    QTest::mouseClick(liste()->findChild<QToolButton *>("sSpeedButton4"), Qt::LeftButton);
    QVERIFY(!liste());

    w->sepet().yenile();
    QCOMPARE(w->sepet().satirlar().size(), 2);
    // In the reloaded cart MasaAdi carries the line's position, counted from 1.
    QCOMPARE(w->sepet().satirlar().at(0).MasaAdi, QString("1"));
    QCOMPARE(w->sepet().satirlar().at(1).MasaAdi, QString("2"));
    QCOMPARE(w->sepet().satirlar().at(0).barkod, QString("8690000000017"));
    // 2 × 5 + 7,50 = 17,50. The old receipt's discount of 1,00 is not carried into the new cart.
    QCOMPARE(w->findChild<QLabel *>("labelToplamTutar")->text(), QString("17,50"));

    QTest::mouseClick(w->findChild<QToolButton *>("NakitSatis"), Qt::LeftButton);
    QCOMPARE(Sorgu(d.is(), "SELECT count(*) FROM Satislar").scalar().toInt(), 2);
    // The highest number is the new sale only if it lies above the old one. Had it been given a
    // lower number, this would read 7000001 and the next check would fail.
    const qint64 yeni = Sorgu(d.is(), "SELECT max(SatisNo) FROM Satislar").scalar().toLongLong();
    QVERIFY(yeni != 7000001);
    // Paying the reloaded cart must leave the old receipt's two lines where they are; the new sale
    // gets lines of its own.
    QCOMPARE(Sorgu(d.is(), "SELECT count(*) FROM SatilanUrunler WHERE SatisNo = 7000001").scalar().toInt(), 2);
    Sorgu q(d.is(), "SELECT count(*), sum(UrunSatisTutari) FROM SatilanUrunler WHERE SatisNo = ?");
    q.bind(yeni).exec();
    QVERIFY(q.next());
    QCOMPARE(q.integer(0), 2);
    QCOMPARE(q.money(1), tl("17,5"));
    QCOMPARE(onizlemeler.raporlar.size(), 1);
    // The preview comes before the sale is stored, so this shows that the number printed is the
    // number the sale is then stored under.
    QCOMPARE(onizlemeler.raporlar.first().value("FisNo"), QString::number(yeni));
    delete w;
}

void TestFisListesi::reloadOverOpenCartAsksFirst()
{
    FisDeposu d;
    MessageRecorder mesajlar;
    d.fis(7000001, QDate(2026, 12, 1), {{2, tl("5")}});
    // Puts an open line into the cart's table before the screen is made, so that the screen starts
    // with a sale in progress.
    Sorgu(d.veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, "
                             "BirimSatisFiyati, UrunSatisTutari) VALUES (7000002, 1, 'AÇIK', 1, ?, ?)")
        .bind(tl("3")).bind(tl("3")).exec();
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(d), QSize(1366, 768));
    // The answer is set beforehand because the box is answered while SonFisiCagirClick() is still
    // running.
    mesajlar.answerNext(Mesaj::Cevap::Hayir);
    w->SonFisiCagirClick(7000001);
    QCOMPARE(mesajlar.last(), QString("Aktif olarak var olan bir işleminiz mevcut, devam etmen istediğinize emin misiniz?"));
    w->sepet().yenile();
    // After a No the cart still holds its one open line and nothing from the receipt.
    QCOMPARE(w->sepet().satirlar().size(), 1);
    QCOMPARE(w->sepet().satirlar().first().UrunAdi, QString("AÇIK"));

    mesajlar.answerNext(Mesaj::Cevap::Evet);
    w->SonFisiCagirClick(7000001);
    w->sepet().yenile();
    // After a Yes the receipt replaces the open line instead of joining it: one line is left, 2 ×
    // 5 = 10,00.
    QCOMPARE(w->sepet().satirlar().size(), 1);
    QCOMPARE(w->sepet().satirlar().first().UrunAdi, QString("ELMA"));
    QCOMPARE(w->findChild<QLabel *>("labelToplamTutar")->text(), QString("10,00"));
    delete w;
}

void TestFisListesi::opensOnLargeStoreWithOnePage()
{
    FisDeposu d;
    // Makes receipts 7000001 to 7300000 in one statement. They have no lines or payment rows,
    // which the list does not need in order to open.
    Sorgu(d.is(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                  "INSERT INTO Satislar (SatisNo, SatisTarihi, SatisSaati, SatisTipi, ToplamTutar) "
                  "SELECT 7000000 + i, '2026-12-01 00:00:00', '10:00', 'NAKİT', 50000 FROM n")
        .exec();
    QElapsedTimer sure;
    sure.start();
    TFormFIS_LISTESI w(nullptr, *d.veri, d.is(), d.veri->baglanti2, QSize(1366, 768));
    const qint64 ms = sure.elapsed();
    // The time is only reported. The test fails on the number of rows read, not on a slow machine.
    qInfo("receipt list opened on 300000 receipts in %lld ms", ms);
    // Only the first page is read; the newest receipt is on top.
    QCOMPARE(w.model()->rowCount(), FisListesi::SayfaBoyu);
    QCOMPARE(w.model()->satisNo(0), std::optional<qint64>(7300000));
    QVERIFY(w.model()->canFetchMore({}));
    // Asks for the second page as a view does when it scrolls to the end of its rows.
    w.model()->fetchMore({});
    QCOMPARE(w.model()->rowCount(), 2 * FisListesi::SayfaBoyu);
    // 399 belongs to a page of 200: two pages are 400 rows, and row 399 holds 7300000 − 399 =
    // 7299601. A different SayfaBoyu needs a different figure here.
    QCOMPARE(w.model()->satisNo(2 * FisListesi::SayfaBoyu - 1), std::optional<qint64>(7300000 - 399));
}

void TestFisListesi::columnsFitTheGrid_data()
{
    QTest::addColumn<QSize>("ekran");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// Every column, "NOT" included, is on the screen without scrolling sideways,
// and the first six keep their shares of the grid.
void TestFisListesi::columnsFitTheGrid()
{
    QFETCH(QSize, ekran);
    // The screen is set before the window is made, and the window is given the same size.
    QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
    FisDeposu d;
    d.fis(7000001, QDate(2026, 12, 1), {{1, tl("5")}});
    TFormFIS_LISTESI w(nullptr, *d.veri, d.is(), d.veri->baglanti2, ekran);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *grid = w.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    // The columns get their widths only after the window is laid out, so the test waits for the
    // first one to have a width, then a little longer for the rest to settle.
    QTRY_VERIFY(grid->horizontalHeader()->sectionSize(0) > 0);
    QTest::qWait(50);
    const int genislik = grid->viewport()->width();
    // length() is the width of all columns together, so this covers the last column as well.
    QVERIFY2(grid->horizontalHeader()->length() <= genislik,
             qPrintable(QStringLiteral("%1 > %2").arg(grid->horizontalHeader()->length()).arg(genislik)));
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    // Percentages of the visible grid width. They add up to 94.16, which leaves 5.84 for the
    // seventh column. In a grid 1000 pixels wide the first column should be 118.5, and two pixels
    // either way are allowed for rounding.
    const double paylar[6] = {11.85, 18.08, 9.14, 17.74, 17.68, 19.67};
    for (int i = 0; i < 6; ++i)
        QVERIFY(qAbs(grid->columnWidth(i) - genislik * paylar[i] / 100.0) <= 2);
    // The seventh column has no fixed share; it only has to be wide enough for its heading.
    QVERIFY(grid->columnWidth(6) >= grid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("NOT")));
    QVERIFY(QRect(QPoint(0, 0), ekran).contains(w.frameGeometry()));
}

void TestFisListesi::damagedPageIsToldOnce_data()
{
    // Says which page of the Satislar table to damage, counted back from the newest: 0 is the page
    // with the newest receipts, 1 the one before it.
    QTest::addColumn<int>("sondan");
    QTest::newRow("the newest receipts' page") << 0;
    QTest::newRow("a page below newer ones") << 1;
}

// A damaged page the list's first page reads is told in one box. A box
// waits in an event loop of its own, in which the view asks for its rows
// again: the page that failed is not read a second time behind the box.
// The receipts read before it are listed.
void TestFisListesi::damagedPageIsToldOnce()
{
    QFETCH(int, sondan);
    FisDeposu d;
    Sorgu(d.is(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                  "INSERT INTO Satislar (SatisNo, SatisTarihi, SatisSaati, SatisTipi, ToplamTutar) "
                  "SELECT i, '2026-12-01 00:00:00', '10:00', 'NAKİT', 50000 FROM n")
        .exec();
    // The path is taken first because is() goes through veri, which is null after the reset. The
    // store is closed while its file is changed and then opened anew, so the damaged page is read
    // from the file.
    const QString depo = d.is().filePath();
    d.veri.reset();
    BozukSayfa::boz(depo, QStringLiteral("Satislar"), sondan);
    d.veri = std::make_unique<VeriModulu>();

    // The list opens on a press of the cashier's, the action in which the
    // damage is told once.
    Komut::yeniEylem();
    QStringList kutular;
    QList<qint64> listelenen;
    // Stands in for the message box. Waiting here runs the event loop as an open box would, giving
    // the view the chance to ask for rows again; a second read of the bad page would add a second
    // text to kutular.
    const Mesaj::Handler onceki = Mesaj::setHandler([&](const Mesaj::Istek &istek) {
        kutular << istek.metin;
        QTest::qWait(100);
        return Mesaj::Cevap::Tamam;
    });
    {
        // The window lives in a block of its own, so it is destroyed while the handler is still
        // set, and a box raised on closing would be counted too.
        TFormFIS_LISTESI w(nullptr, *d.veri, d.is(), d.veri->baglanti2, QSize(1366, 768));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(100);
        for (int i = 0; i < w.model()->rowCount(); ++i)
            listelenen << w.model()->index(i, 0).data().toLongLong();
    }
    Mesaj::setHandler(onceki);
    QCOMPARE(kutular.size(), 1);
    if (sondan == 0) {
        // The newest receipts are read first, so with their page damaged nothing came before it
        // and the list stays empty.
        QCOMPARE(listelenen, QList<qint64>());
    } else {
        // The list must stop part of the way: some receipts were read before the damaged page, but
        // not all 300.
        QVERIFY2(!listelenen.isEmpty() && listelenen.size() < 300, qPrintable(QString::number(listelenen.size())));
        // The rows run down from 300 without a gap or a repeat: row 0 holds 300, row 1 holds 299,
        // and so on to where reading stopped.
        for (int i = 0; i < listelenen.size(); ++i)
            QCOMPARE(listelenen.at(i), qint64(300 - i));
    }
    QVERIFY2(kutular.constFirst().startsWith(QStringLiteral("Veritabanı dosyası bozuk")), qPrintable(kutular.constFirst()));
}

VELD_TEST_WITH_SCREEN(TestFisListesi, 1366, 768)
#include "tst_fislistesi.moc"
