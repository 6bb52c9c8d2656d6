/*
 * Checks that a customer's statement tells the same story in its window, its spreadsheet and its
 * print. Movements are stored through CariDefteri by the helpers of Dukkan, on days counted back
 * from today; then a window is opened on the same connection and driven by clicks. Nothing waits
 * for a user: MessageRecorder collects the message texts, Onizlemeler takes the reports meant for
 * the preview, and a chooser function gives the sheet's path. These have to be in place before the
 * click that needs them. The recurring rule is that the newest movement's running balance equals
 * the account's stored balance, after edits and deletions too.
 */
#include "customers/CariDefteri.h"
#include "customers/CariEkstre.h"
#include "customers/CariRaporlari.h"
#include "customers/TFormCariHesapEkstresi.h"
#include "customers/TFormTahsilatOdeme.h"
#include "customers/TformAylikOdemeler.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"
#include "support/XlsxIcerigi.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const CariDefteri::Kullanici kasiyer{QStringLiteral("AYŞE"), QStringLiteral("Kasiyer")};
// Days are counted from here and not from a fixed date, because the statement refuses a range that
// begins or ends in the future.
const QDate bugun = QDate::currentDate();

// Customers 1 and 2 share the name "AHMET YILMAZ"; 3 "BOŞ HESAP" never moved.
struct Dukkan : TestDeposu
{
    // The accounts start at zero, so a balance is simply the sum of the movements a test stores:
    // sales and payments add, collections subtract. `yer` chooses between a store in a folder and
    // one on a server.
    explicit Dukkan(Yer yer = Yer::Klasor)
        : TestDeposu(yer)
    {
        for (const auto &[no, ad] : {std::pair{1, "AHMET YILMAZ"}, std::pair{2, "AHMET YILMAZ"}, std::pair{3, "BOŞ HESAP"}})
            Sorgu(b(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (?, ?, 0)")
                .bind(no)
                .bind(QString::fromUtf8(ad))
                .exec();
    }

    // Reads the stored balance, the figure the windows have to agree with. An unknown customer
    // gives zero here.
    Money borc(int no = 1)
    {
        Sorgu s(b(), "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?");
        s.bind(no).exec();
        const Money m = s.next() ? s.money(0) : Money();
        while (s.next()) {
        }
        return m;
    }

    // Stores only the account's side of a credit sale, without product lines. The customer must
    // exist, since the result of bul() is used at once. Sales are stamped 12:00, collections 13:00
    // and payments 14:00, so movements of one day keep a known order.
    void satis(int musteri, const char *tutar, const QDate &gun, qint64 fisNo = 7000001)
    {
        CariDefteri defter(b());
        const auto m = defter.bul(musteri);
        defter.satisBorcu(*m, tl(QString::fromLatin1(tutar)), QString::number(fisNo),
                          QStringLiteral("%1 nolu fişe ait ürünler.").arg(fisNo), gun, QDateTime(gun, QTime(12, 0)),
                          kasiyer);
    }
    // Returns the register number, which ucHareketVeDegisiklik() needs to edit or delete the
    // movement later.
    qint64 tahsilat(int musteri, const char *tutar, const QDate &gun)
    {
        return CariDefteri(b()).tahsilat(musteri, tl(QString::fromLatin1(tutar)), Money(), QStringLiteral("Nakit"),
                                         QString(), kasiyer, QDateTime(gun, QTime(13, 0)));
    }
    qint64 odeme(int musteri, const char *tutar, const QDate &gun)
    {
        return CariDefteri(b()).odeme(musteri, tl(QString::fromLatin1(tutar)), QStringLiteral("Nakit"), QString(),
                                      kasiyer, QDateTime(gun, QTime(14, 0)));
    }
};

// The "Güncel Bakiye" texts of a statement window's grid, top to bottom.
QStringList izgaraBakiyeleri(CariEkstrePenceresi *w)
{
    // Column 6 is "Güncel Bakiye". The texts are taken as shown, so callers compare formatted
    // amounts such as "60,00" in the order of the rows.
    QStringList sonuc;
    for (int r = 0; r < w->DBGrid1->rowCount(); ++r)
        sonuc << w->DBGrid1->item(r, 6)->text();
    return sonuc;
}

// A payment of 100, a collection of 50 and a payment of 30 on three days,
// then one of them changed to `yeniTutar` or, when it is empty, deleted.
void ucHareketVeDegisiklik(Dukkan &d, int konum, const QString &yeniTutar)
{
    // Values in braces are evaluated from left to right, so the movements are stored oldest first
    // and `konum` 0, 1, 2 picks them in that order. Before the change the running balances are
    // 100, 50 and 80.
    const QList<qint64> nolar{d.odeme(1, "100", bugun.addDays(-20)), d.tahsilat(1, "50", bugun.addDays(-10)),
                              d.odeme(1, "30", bugun.addDays(-3))};
    CariDefteri defter(d.b());
    // The edit is stamped with yesterday, yet the callers expect the movement to keep its place:
    // with the first payment changed to 120 the balances are 120, 70, 100, and a range from 25 to
    // 8 days ago still finds it.
    if (yeniTutar.isEmpty())
        defter.finansSil(nolar[konum]);
    else
        defter.finansDuzenle(nolar[konum], tl(yeniTutar), Money(), QStringLiteral("Nakit"), QString(),
                             QDateTime(bugun.addDays(-1), QTime(9, 0)));
}

// Finds a control by its object name. A wrong name ends the whole run, so callers may use the
// result without a null check.
template <typename T> T *bul(QWidget *w, const char *ad)
{
    T *c = w->findChild<T *>(QLatin1String(ad));
    if (!c)
        qFatal("no control %s", ad);
    return c;
}

// In order: collected, given, and given less collected. A sale of 100 and a collection of 40 read
// 40,00, 100,00, 60,00.
QStringList toplamlar(CariEkstrePenceresi *w)
{
    return {w->Label6->text(), w->Label7->text(), w->Label9->text()};
}

// Takes over the preview for as long as it lives and keeps the reports instead of showing them.
// The handler holds `this`, so the object must stay where it was made; the destructor puts the
// former handler back, also when a failed check leaves the test early.
struct Onizlemeler
{
    QList<RenderedReport> raporlar;
    ReportPreview::Handler onceki;
    Onizlemeler()
    {
        onceki = ReportPreview::setHandler([this](const RenderedReport &r, const QString &) { raporlar << r; });
    }
    ~Onizlemeler() { ReportPreview::setHandler(onceki); }
};

// Gathers the texts of the items with one name across the pages in page order, so a column that
// runs over a page break comes back as one list.
QStringList metinler(const RenderedReport &r, const QString &ad)
{
    QStringList sonuc;
    for (const RenderedPage &p : r.pages)
        for (const RenderedItem *i : p.itemsNamed(ad))
            sonuc << i->text;
    return sonuc;
}


// The statement's sheet and print, made from `w`: the "Güncel Bakiye"
// column and the figure below it.
void ciktilariDenetle(TFormCariHesapEkstresi2 &w, const QString &dosya, const Onizlemeler &onizlemeler,
                      const QStringList &bakiyeler, const QString &toplam)
{
    // Answers the question for a file name with `dosya`. It is put back right after the click,
    // because the lambda refers to this function's parameters.
    ExcelAktarimi::setYerSecici([&](QWidget *, const QString &) { return dosya; });
    w.BitBtn3->click();
    ExcelAktarimi::setYerSecici({});
    const XlsxIcerigi x = XlsxIcerigi::oku(dosya);
    QVERIFY2(x.hata.isEmpty(), qPrintable(x.hata));
    QStringList sayfa;
    // The movements begin in row 4, so balance r stands in G(r + 4). The cells hold numbers and
    // are turned into money text to compare with the window: 599.9 becomes 599,90.
    for (int r = 0; r < bakiyeler.size(); ++r)
        sayfa << Texts::money(Money::fromDouble(x.hucreler.value(QStringLiteral("G%1").arg(r + 4)).deger.toDouble()));
    QCOMPARE(sayfa, bakiyeler);
    // The figure stands directly below the last movement: three balances fill G4 to G6 and it is
    // in G7. It is stored as text, so it is compared as it is.
    QCOMPARE(x.hucreler.value(QStringLiteral("G%1").arg(bakiyeler.size() + 4)).deger, toplam);

    w.BitBtn1->click();
    // Expects the first report of this Onizlemeler, so call the function once per test and before
    // any other print.
    QCOMPARE(onizlemeler.raporlar.size(), 1);
    QCOMPARE(metinler(onizlemeler.raporlar.first(), QStringLiteral("Hucre6")), bakiyeler);
    QCOMPARE(metinler(onizlemeler.raporlar.first(), QStringLiteral("Toplam2")), QStringList{toplam});
}

} // namespace

class TestCariEkstre : public QObject
{
    Q_OBJECT

private slots:
    void tarihAraligiKontrolu_data()
    {
        // `bas` and `son` are days from the day passed as today; `sonaOdak` tells whether the
        // focus should go to the end date.
        QTest::addColumn<int>("bas");
        QTest::addColumn<int>("son");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("sonaOdak");
        QTest::newRow("bugün-bugün") << 0 << 0 << "" << false;
        QTest::newRow("geçmiş aralık") << -30 << -1 << "" << false;
        QTest::newRow("başlangıç yarın")
            << 1 << 1 << "Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz." << false;
        QTest::newRow("bitiş yarın") << 0 << 1
                                     << "Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ." << true;
        // Both days lie in the past, so only their order is wrong, and the end date is the one to
        // correct.
        QTest::newRow("ters aralık")
            << -1 << -2 << "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ." << true;
    }
    void tarihAraligiKontrolu()
    {
        QFETCH(int, bas);
        QFETCH(int, son);
        QFETCH(QString, mesaj);
        QFETCH(bool, sonaOdak);
        // Starts as the opposite of what is expected, so a check that never sets the flag fails.
        // For a good range the flag has no meaning and isn't compared.
        bool odak = !sonaOdak;
        const QDate gun(2026, 3, 10);
        QCOMPARE(CariEkstre::tarihAraligiKontrol(gun.addDays(bas), gun.addDays(son), gun, &odak), mesaj);
        if (!mesaj.isEmpty())
            QCOMPARE(odak, sonaOdak);
    }

    // A credit sale of 100 and a collection of 40: paid 40, given 100, and
    // the account's balance.
    void acilistaToplamlar()
    {
        Dukkan d;
        d.satis(1, "100", bugun.addDays(-10));
        d.tahsilat(1, "40", bugun.addDays(-2));
        // A sale to the namesake. If the statement picked its rows by name, 999 would turn up in
        // the totals below.
        d.satis(2, "999", bugun.addDays(-2));
        auto *w = new TFormCariHesapEkstresi2(nullptr, d.b(), 1);
        QPointer<QWidget> p = w;
        w->show();
        QVERIFY(CariEkstrePenceresi::EkstreAcik(CariEkstrePenceresi::Aile::Pano));
        QCOMPARE(w->Label2->text(), QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(w->DBGrid1->rowCount(), 2);
        QCOMPARE(w->DBGrid1->item(0, 1)->text(), QStringLiteral("POS Satış"));
        QCOMPARE(w->DBGrid1->item(1, 4)->text(), QStringLiteral("40,00"));
        QCOMPARE(toplamlar(w), (QStringList{"40,00", "100,00", "60,00"}));
        w->close();
        // The window deletes itself after closing, but only once events are processed, hence the
        // wait. After that the family no longer counts as having a statement open.
        QTRY_VERIFY(!p);
        QVERIFY(!CariEkstrePenceresi::EkstreAcik(CariEkstrePenceresi::Aile::Pano));
    }

    // An account without movements: four commands run and two messages are expected in all. The
    // print is still made, with zeros for totals.
    void hareketsizMusteri()
    {
        Dukkan d;
        MessageRecorder mesajlar;
        Onizlemeler onizlemeler;
        TFormCariHesapEkstresi3 w(nullptr, d.b(), 3, 1366);
        QCOMPARE(toplamlar(&w), (QStringList{"0,00", "0,00", "0,00"}));
        w.BitBtn4->click();
        w.BitBtn3->click();
        w.D1Click();
        w.G1Click();
        QCOMPARE(mesajlar.texts(), (QStringList{QStringLiteral("Şimdiye Kadar hiç tahsilat veya ödeme yapılmamış."),
                                                QStringLiteral("Lütfen Önce Veri Ekleyiniz.")}));
        w.BitBtn1->click();
        QCOMPARE(onizlemeler.raporlar.size(), 1);
        QCOMPARE(metinler(onizlemeler.raporlar.first(), QStringLiteral("Toplam0")), QStringList{"0,00"});
        QCOMPARE(metinler(onizlemeler.raporlar.first(), QStringLiteral("Toplam2")), QStringList{"0,00"});
    }

    // "Tamam" narrows by the customer's number; it asks whether the customer
    // ever moved, so a wider range after an empty one still lists rows.
    void araliklar()
    {
        Dukkan d;
        MessageRecorder mesajlar;
        d.satis(1, "100", bugun.addDays(-20));
        d.tahsilat(1, "40", bugun.addDays(-3));
        // The namesake's sale lies on the same day as the collection, inside three of the ranges,
        // and must not be counted in them.
        d.satis(2, "70", bugun.addDays(-3));
        TFormCariHesapEkstresi2 w(nullptr, d.b(), 1);
        struct Durum
        {
            int bas, son;
            QStringList toplam;
            int satir;
        };
        // The totals cover the range alone: the last five days hold just the collection, so the
        // change is -40,00. The last row begins and ends on the day of the sale, which shows that
        // both ends belong to the range.
        const QList<Durum> durumlar{
            {-5, 0, {"40,00", "0,00", "-40,00"}, 1},
            {-2, 0, {"0,00", "0,00", "0,00"}, 0},
            {-30, 0, {"40,00", "100,00", "60,00"}, 2},
            {-20, -20, {"0,00", "100,00", "100,00"}, 1},
        };
        for (const Durum &s : durumlar) {
            w.tarih1->setDate(bugun.addDays(s.bas));
            w.tarih2->setDate(bugun.addDays(s.son));
            w.BitBtn4->click();
            QCOMPARE(toplamlar(&w), s.toplam);
            QCOMPARE(w.DBGrid1->rowCount(), s.satir);
        }
        // The empty range gave no message either, because customer 1 does have movements.
        QCOMPARE(mesajlar.texts(), QStringList());
        // The end date still stands at 20 days ago, so the range is reversed as well; the message
        // about the future start wins. The refused range leaves the grid with the single row of
        // the range before it.
        w.tarih1->setDate(bugun.addDays(1));
        w.BitBtn4->click();
        QCOMPARE(mesajlar.texts(),
                 QStringList{"Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."});
        QCOMPARE(w.DBGrid1->rowCount(), 1);
    }

    // "Güncel Bakiye" beside a movement is the balance it left, in the grid,
    // the sheet and the print alike, and the print's total is the balance
    // the window shows, a balance kept from before the movements included.
    void guncelBakiye_data()
    {
        QTest::addColumn<QString>("acilis");      // ToplamBorc before any movement
        QTest::addColumn<QStringList>("hareketler"); // "S amount" credit sale, "T amount" collection
        QTest::addColumn<QStringList>("bakiyeler"); // after each movement, in stored order
        QTest::addColumn<QString>("toplam");
        QTest::newRow("credit sale, then a collection")
            << "0" << QStringList{"S 100", "T 40"} << QStringList{"100,00", "60,00"} << "60,00";
        // 125 + 474,90 = 599,90 and 599,90 - 100 = 499,90. The movements alone would give 374,90,
        // so a running balance that started from zero would fail.
        QTest::newRow("a balance from before the movements")
            << "125" << QStringList{"S 474,90", "T 100"} << QStringList{"599,90", "499,90"} << "499,90";
        QTest::newRow("a collection only") << "599,90" << QStringList{"T 100"} << QStringList{"499,90"} << "499,90";
    }
    void guncelBakiye()
    {
        QFETCH(QString, acilis);
        QFETCH(QStringList, hareketler);
        QFETCH(QStringList, bakiyeler);
        QFETCH(QString, toplam);
        Dukkan d;
        MessageRecorder mesajlar;
        Onizlemeler onizlemeler;
        // Sets the opening balance directly, with no movement behind it. It has to come before the
        // movements, which change the balance from there.
        Sorgu(d.b(), "UPDATE Musteriler SET ToplamBorc = ? WHERE MusteriNo = 1").bind(tl(acilis)).exec();
        // The letter picks the kind and the amount begins at the third character: "S 474,90" is a
        // sale of 474,90. The sale lies before the collection, so stored order and date order
        // agree.
        for (const QString &h : hareketler) {
            const QByteArray tutar = h.mid(2).toLatin1();
            if (h.startsWith(QLatin1Char('S')))
                d.satis(1, tutar.constData(), bugun.addDays(-5));
            else
                d.tahsilat(1, tutar.constData(), bugun.addDays(-1));
        }
        TFormCariHesapEkstresi2 w(nullptr, d.b(), 1);
        QCOMPARE(izgaraBakiyeleri(&w), bakiyeler);
        QCOMPARE(w.Label9->text(), toplam);

        ciktilariDenetle(w, d.env.path() + QStringLiteral("/ekstre.xlsx"), onizlemeler, bakiyeler, toplam);
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(mesajlar.texts(), QStringList());
    }

    // After an earlier movement is edited or deleted, "Güncel Bakiye" is the
    // running balance of the movements as they are now, on either engine:
    // in both statement windows' grids, the sheet, the print and the
    // collection report, and the newest movement's figure is the account's
    // balance, the one shown below them.
    void duzenlemeSonrasiBakiyeler_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::addColumn<int>("konum");          // 0, 1, 2: the payment, the collection, the last payment
        QTest::addColumn<QString>("yeniTutar");  // empty: the movement is deleted
        QTest::addColumn<QStringList>("bakiyeler"); // after each movement left, oldest first
        struct Durum
        {
            const char *ad;
            int konum;
            const char *tutar;
            QStringList bakiyeler;
        };
        // From 100, -50, +30: changing the middle to 40 gives 100, 60, 90, and deleting the first
        // leaves -50, -20. The last figure of each list is also the account's balance, which the
        // test takes from there.
        const QList<Durum> durumlar{
            {"first edited", 0, "120", {"120,00", "70,00", "100,00"}},
            {"middle edited", 1, "40", {"100,00", "60,00", "90,00"}},
            {"last edited", 2, "45", {"100,00", "50,00", "95,00"}},
            {"first deleted", 0, "", {"-50,00", "-20,00"}},
            {"middle deleted", 1, "", {"100,00", "130,00"}},
            {"last deleted", 2, "", {"100,00", "50,00"}},
        };
        // Runs the six cases on both engines, twelve rows in all, with the engine in the row's
        // name.
        for (bool sunucuda : {false, true})
            for (const Durum &d : durumlar)
                QTest::addRow("%s, %s", sunucuda ? "server" : "file", d.ad)
                    << sunucuda << d.konum << QString::fromLatin1(d.tutar) << d.bakiyeler;
    }
    void duzenlemeSonrasiBakiyeler()
    {
        QFETCH(bool, sunucuda);
        QFETCH(int, konum);
        QFETCH(QString, yeniTutar);
        QFETCH(QStringList, bakiyeler);
        // Only the rows that need a server fail when there is none; those on the file go on.
        QVERIFY2(!sunucuda || SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));
        Dukkan d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
        MessageRecorder mesajlar;
        Onizlemeler onizlemeler;
        ucHareketVeDegisiklik(d, konum, yeniTutar);
        const QString bakiye = bakiyeler.last();
        QCOMPARE(Texts::money(d.borc()), bakiye);

        TFormCariHesapEkstresi2 w(nullptr, d.b(), 1);
        QCOMPARE(izgaraBakiyeleri(&w), bakiyeler);
        QCOMPARE(w.Label9->text(), bakiye);
        // The same balances belong to the same movements, only the rows are turned round, so the
        // expected list is reversed and not computed anew. The figure below the rows doesn't
        // depend on the order.
        TFormCariHesapEkstresi3 satis(nullptr, d.b(), 1, 1366); // newest first
        QStringList tersten = bakiyeler;
        std::reverse(tersten.begin(), tersten.end());
        QCOMPARE(izgaraBakiyeleri(&satis), tersten);
        QCOMPARE(satis.Label9->text(), bakiye);

        ciktilariDenetle(w, d.env.path() + QStringLiteral("/ekstre.xlsx"), onizlemeler, bakiyeler, bakiye);
        if (QTest::currentTestFailed())
            return;

        // The report for one customer is checked against the full list, so the payments stand in
        // it beside the collection, with the same running balances.
        const auto tahsilatRaporu = CariRaporlari::finansRaporu(d.b(), 1);
        QVERIFY(tahsilatRaporu);
        QCOMPARE(metinler(*tahsilatRaporu, QStringLiteral("bakiye")), bakiyeler);
        QCOMPARE(metinler(*tahsilatRaporu, QStringLiteral("Toplam2")), QStringList{bakiye});
        QCOMPARE(mesajlar.texts(), QStringList());
    }

    // A statement narrowed to dates starts from the balance the account had
    // before its first day, so an edit before the range shows in it too;
    // below the rows stays the change within the range.
    void araliktaBakiyeler_data()
    {
        QTest::addColumn<int>("bas");
        QTest::addColumn<int>("son");
        QTest::addColumn<QStringList>("bakiyeler");
        QTest::addColumn<QString>("degisim");
        // The movements are +120 twenty days ago, -50 ten days ago and +30 three days ago.
        QTest::newRow("every day") << -30 << 0 << QStringList{"120,00", "70,00", "100,00"} << "100,00";
        // The range opens with 120 from before it, so its one row shows 120 - 50 = 70, while the
        // figure below is only the change, -50.
        QTest::newRow("the collection's days") << -15 << -5 << QStringList{"70,00"} << "-50,00";
        QTest::newRow("the last days") << -5 << 0 << QStringList{"100,00"} << "30,00";
        QTest::newRow("the first two") << -25 << -8 << QStringList{"120,00", "70,00"} << "70,00";
        QTest::newRow("before any movement") << -30 << -25 << QStringList{} << "0,00";
    }
    void araliktaBakiyeler()
    {
        QFETCH(int, bas);
        QFETCH(int, son);
        QFETCH(QStringList, bakiyeler);
        QFETCH(QString, degisim);
        Dukkan d;
        MessageRecorder mesajlar;
        Onizlemeler onizlemeler;
        // The first payment goes from 100 to 120. A later range that still opened with the old
        // balance would show 50 and 80 instead of 70 and 100.
        ucHareketVeDegisiklik(d, 0, QStringLiteral("120"));
        TFormCariHesapEkstresi2 w(nullptr, d.b(), 1);
        w.tarih1->setDate(bugun.addDays(bas));
        w.tarih2->setDate(bugun.addDays(son));
        w.BitBtn4->click();
        QCOMPARE(izgaraBakiyeleri(&w), bakiyeler);
        QCOMPARE(w.Label9->text(), degisim);
        // The print follows only dates that were clicked; setting them in code isn't enough.
        // Without these two calls it would cover the whole account.
        w.tarih1Click();
        w.tarih2Click();
        w.BitBtn1->click();
        QCOMPARE(onizlemeler.raporlar.size(), 1);
        QCOMPARE(metinler(onizlemeler.raporlar.first(), QStringLiteral("Hucre6")), bakiyeler);
        QCOMPARE(metinler(onizlemeler.raporlar.first(), QStringLiteral("Toplam2")), QStringList{degisim});
        QCOMPARE(mesajlar.texts(), QStringList());
    }

    // Another till's collection stored while the statement reads, between
    // its movements and the account's balance, is in all of them or in none,
    // on either engine: the newest movement's "Güncel Bakiye" is the balance
    // shown below the rows, in the window and in its print.
    void baskaKasaOkurkenYazar_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("file") << false;
        QTest::newRow("shared server") << true;
    }
    void baskaKasaOkurkenYazar()
    {
        QFETCH(bool, sunucuda);
        QVERIFY2(!sunucuda || SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));
        Dukkan d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
        MessageRecorder mesajlar;
        Onizlemeler onizlemeler;
        d.satis(1, "100", bugun.addDays(-5));
        d.tahsilat(1, "40", bugun.addDays(-1));
        // The second till: a connection of its own to the same store, by address on the server or
        // by path for the file.
        Baglanti ikinci(QStringLiteral("ikinci kasa"));
        if (sunucuda)
            ikinci.openUri(d.sunucu->uri());
        else
            ikinci.openFile(d.b().filePath());
        // One amount for each reading: 25 is stored while the window opens, 10 while the print is
        // made.
        const QStringList tutarlar{QStringLiteral("25"), QStringLiteral("10")};
        int yazilan = 0;
        // Puts the former hook back on any way out, a failed check included. It stands after
        // `ikinci` and `yazilan`, which the hook uses, so it is destroyed before them and the hook
        // can't run on dead variables.
        struct Kanca
        {
            std::function<void()> onceki;
            ~Kanca() { CariEkstre::setSatirlarOkununca(onceki); }
        } kanca{CariEkstre::setSatirlarOkununca([&] {
            // The hook runs once the rows are read and before the balance is. When both amounts
            // are used up, further readings store nothing.
            if (yazilan < tutarlar.size()) {
                CariDefteri(ikinci).tahsilat(1, tl(tutarlar[yazilan]), Money(), QStringLiteral("Nakit"), QString(),
                                             kasiyer, QDateTime(bugun, QTime(15, yazilan)));
                ++yazilan;
            }
        })};

        TFormCariHesapEkstresi2 w(nullptr, d.b(), 1);
        QCOMPARE(yazilan, 1);
        // The collection is already stored: 100 - 40 - 25 = 35. The window still shows 60 in its
        // last row and below it, since both come from the state at the start of its reading. A
        // balance read afresh would show 35 under a row of 60.
        QCOMPARE(Texts::money(d.borc()), QStringLiteral("35,00"));
        QCOMPARE(izgaraBakiyeleri(&w), (QStringList{"100,00", "60,00"}));
        QCOMPARE(w.Label9->text(), QStringLiteral("60,00"));

        // The print reads again: the first collection is in it, the one
        // written meanwhile is not, in its rows nor in its balance.
        w.BitBtn1->click();
        // The second collection brings the account to 25, but the print stays at 35 in its rows
        // and in its total alike.
        QCOMPARE(yazilan, 2);
        QCOMPARE(onizlemeler.raporlar.size(), 1);
        QCOMPARE(metinler(onizlemeler.raporlar.first(), QStringLiteral("Hucre6")),
                 (QStringList{"100,00", "60,00", "35,00"}));
        QCOMPARE(metinler(onizlemeler.raporlar.first(), QStringLiteral("Toplam2")), QStringList{"35,00"});
        QCOMPARE(mesajlar.texts(), QStringList());
    }

    void raporlaSecilenTarihlere_data()
    {
        // `bas` and `son` tell which dates the user clicked. -1 rows means that no report is made
        // and the message is expected instead.
        QTest::addColumn<bool>("bas");
        QTest::addColumn<bool>("son");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("satir");
        QTest::newRow("hiçbiri: bütün hesap") << false << false << "" << 3;
        QTest::newRow("ikisi: aralık") << true << true << "" << 1;
        QTest::newRow("yalnız başlangıç") << true << false << "Başlangıç Tarihi seçtikten sonra Bitiş Tarihi Boş Olamaz" << -1;
        QTest::newRow("yalnız bitiş") << false << true << "Bitiş Tarihi seçtikten sonra Başlangıç Tarihi Boş Olamaz" << -1;
    }
    void raporlaSecilenTarihlere()
    {
        QFETCH(bool, bas);
        QFETCH(bool, son);
        QFETCH(QString, mesaj);
        QFETCH(int, satir);
        Dukkan d;
        MessageRecorder mesajlar;
        Onizlemeler onizlemeler;
        d.satis(1, "100", bugun.addDays(-60));
        d.satis(1, "50", bugun.addDays(-40));
        d.tahsilat(1, "30", bugun.addDays(-1));
        TFormCariHesapEkstresi2 w(nullptr, d.b(), 1);
        // Set in code and not yet chosen: in the row without clicks the print ignores it and lists
        // all three movements.
        w.tarih1->setDate(bugun.addDays(-10));
        if (bas)
            w.tarih1Click();
        if (son)
            w.tarih2Click();
        w.BitBtn1->click();
        if (satir < 0) {
            QCOMPARE(mesajlar.texts(), QStringList{mesaj});
            QVERIFY(onizlemeler.raporlar.isEmpty());
            return;
        }
        QCOMPARE(onizlemeler.raporlar.size(), 1);
        const RenderedReport &r = onizlemeler.raporlar.first();
        QCOMPARE(metinler(r, QStringLiteral("Hucre2")).size(), satir);
        QCOMPARE(metinler(r, QStringLiteral("MusteriAdi")), QStringList{"AHMET YILMAZ"});
        // The collection of 30 was yesterday and lies inside the range, so it counts either way.
        // The sales of 100 and 50 are older than ten days: the range gives 0 - 30 = -30, the whole
        // account 150 - 30 = 120.
        QCOMPARE(metinler(r, QStringLiteral("Toplam0")), QStringList{"30,00"});
        QCOMPARE(metinler(r, QStringLiteral("Toplam1")), QStringList{bas ? "0,00" : "150,00"});
        QCOMPARE(metinler(r, QStringLiteral("Toplam2")), QStringList{bas ? "-30,00" : "120,00"});
        QVERIFY(r.pages.first().size.width() == 210.0);
        if (!bas)
            QVERIFY(ReportOutput::writePdf(r, d.env.filePath(QStringLiteral("ekstre.pdf"))));
    }

    void excelGeriOkunur()
    {
        Dukkan d;
        MessageRecorder mesajlar;
        d.satis(1, "100", bugun.addDays(-20));
        // An amount with a fraction, to show that the cells hold 40.5 as a number while the totals
        // are written as the text "40,50".
        d.tahsilat(1, "40,5", bugun.addDays(-3));
        TFormCariHesapEkstresi2 w(nullptr, d.b(), 1);
        const QString dosya = d.env.path() + QStringLiteral("/ekstre.xlsx");
        ExcelAktarimi::setYerSecici([&](QWidget *, const QString &) { return dosya; });
        w.BitBtn3->click();
        ExcelAktarimi::setYerSecici({});
        QCOMPARE(mesajlar.texts(), QStringList());
        const XlsxIcerigi x = XlsxIcerigi::oku(dosya);
        QVERIFY2(x.hata.isEmpty(), qPrintable(x.hata));
        QCOMPARE(x.hucreler.value("C1").deger, QStringLiteral("Müşteri Adı :"));
        QCOMPARE(x.hucreler.value("D1").deger, QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(x.hucreler.value("A2").deger, QStringLiteral("Detaylı Tarih"));
        QCOMPARE(x.hucreler.value("G2").deger, QStringLiteral("Güncel Bakiye"));
        // Row 1 names the customer, row 2 has the headings and row 3 stays empty, which is why the
        // movements start in row 4.
        QVERIFY(!x.hucreler.contains("A3"));
        QCOMPARE(x.hucreler.value("B4").deger, QStringLiteral("POS Satış"));
        // "Detaylı Tarih" is a date value the sheet shows the Turkish way.
        for (const auto &[hucre, gun] : {std::pair{"A4", bugun.addDays(-20)}, std::pair{"A5", bugun.addDays(-3)}}) {
            const XlsxIcerigi::Hucre h = x.hucreler.value(QLatin1String(hucre));
            QCOMPARE(h.tur, XlsxIcerigi::Tur::Sayi);
            QCOMPARE(h.bicim, QStringLiteral("dd.mm.yyyy hh:mm:ss"));
            // A spreadsheet stores a date as days since 30 December 1899, with the time of day as
            // a fraction. The sale at 12:00 ends in .5; the cast drops the fraction so that only
            // the day is compared.
            QCOMPARE(qint64(h.deger.toDouble()), QDate(1899, 12, 30).daysTo(gun));
        }
        QCOMPARE(x.hucreler.value("F4").tur, XlsxIcerigi::Tur::Sayi);
        QCOMPARE(x.hucreler.value("F4").deger.toDouble(), 100.0);
        QCOMPARE(x.hucreler.value("E5").deger.toDouble(), 40.5);
        QCOMPARE(x.hucreler.value("G4").deger.toDouble(), 100.0);
        // 100 - 40.5 = 59.5, the same figure the total repeats as text in G6.
        QCOMPARE(x.hucreler.value("G5").deger.toDouble(), 59.5);
        QCOMPARE(x.hucreler.value("D6").deger, QStringLiteral("TOPLAM :"));
        QCOMPARE(x.hucreler.value("E6").deger, QStringLiteral("40,50"));
        QCOMPARE(x.hucreler.value("G6").deger, QStringLiteral("59,50"));
        QCOMPARE(x.satirSayisi, 6);
    }

    // Editing from the statement refreshes it; deleting an old collection
    // closes it, and the balance shown again is the account's.
    void duzenlemeVeSilme()
    {
        Dukkan d;
        MessageRecorder mesajlar;
        d.satis(1, "100", bugun.addDays(-20));
        d.tahsilat(1, "30", bugun.addDays(-15));
        d.satis(1, "50", bugun.addDays(-5));
        QCOMPARE(d.borc(), tl("120"));
        // Stands in for the window the statement is opened from. The edit window is looked up
        // among its children, not among the statement's.
        QWidget finans;
        auto *w = new TFormCariHesapEkstresi2(&finans, d.b(), 1);
        QPointer<CariEkstrePenceresi> p = w;
        w->show();
        // Row 0 is the credit sale. Only a collection or a payment can be edited, so the command
        // answers with a message.
        w->DBGrid1->setCurrentCell(0, 0);
        w->D1Click();
        QCOMPARE(mesajlar.texts(),
                 QStringList{"Hareket Tipi, Tahislat veya Ödeme olanlarda düzenleme yapılabilmektedir."});
        mesajlar.clear();

        w->DBGrid1->setCurrentCell(1, 0);
        w->DBGrid1DblClick();
        auto *duzen = finans.findChild<TFormTahsilat2 *>();
        QVERIFY(duzen);
        QVERIFY(TFormTahsilat2::TahsilatAcik());
        w->D1Click(); // a second edit window of the class opens nothing
        QCOMPARE(finans.findChildren<TFormTahsilat2 *>().size(), 1);
        // The collection goes from 30 to 45, so the balance falls from 120 to 105, and the later
        // sale's running balance has to follow: 100, 55, 105.
        duzen->miktar->setText(QStringLiteral("45"));
        duzen->kaydet->click();
        QCOMPARE(mesajlar.texts(), QStringList{"Tahsilatınız başarılı bir Şekilde Güncellenmiştir."});
        QTRY_VERIFY(!finans.findChild<TFormTahsilat2 *>());
        // Saving an edit closes only the edit window; the statement stays open and has read its
        // rows again. Deleting, further down, closes the statement too.
        QVERIFY(p);
        QCOMPARE(toplamlar(w), (QStringList{"45,00", "150,00", "105,00"}));
        QCOMPARE(izgaraBakiyeleri(w), (QStringList{"100,00", "55,00", "105,00"}));
        QCOMPARE(d.borc(), tl("105"));

        mesajlar.clear();
        // Picks the collection again, as the statement was refreshed in between.
        w->DBGrid1->setCurrentCell(1, 0);
        w->D1Click();
        duzen = finans.findChild<TFormTahsilat2 *>();
        QVERIFY(duzen);
        duzen->BitBtn2->click();
        // Waits for the statement to be deleted after its movement was. Then 105 + 45 = 150 is the
        // balance, and a newly opened statement lists the two sales only.
        QTRY_VERIFY(!p);
        QCOMPARE(d.borc(), tl("150"));
        auto *yeni = new TFormCariHesapEkstresi2(&finans, d.b(), 1);
        QCOMPARE(yeni->DBGrid1->rowCount(), 2);
        QCOMPARE(yeni->Label9->text(), QStringLiteral("150,00"));
        delete yeni;
    }

    void gecmisFis()
    {
        Dukkan d;
        MessageRecorder mesajlar;
        Onizlemeler onizlemeler;
        // d.satis() writes no product lines, so the receipt's line is inserted here. Its SatisNo
        // has to equal the receipt number of the sale below, through which the reprint finds
        // "Simit".
        Sorgu(d.b(), "INSERT INTO SatilanUrunler (SatisNo, UrunAdi, BirimAdedi, BirimSatisFiyati, UrunSatisTutari, MusteriNo) "
                     "VALUES (7000004, 'Simit', 2, 5, 10, 1)")
            .exec();
        d.satis(1, "10", bugun.addDays(-1), 7000004);
        d.tahsilat(1, "10", bugun);
        TFormCariHesapEkstresi2 w(nullptr, d.b(), 1);
        // Row 1 is the collection, which has no receipt: a message is given and no report is made.
        w.DBGrid1->setCurrentCell(1, 0);
        w.G1Click();
        QCOMPARE(mesajlar.texts(),
                 QStringList{"Geriye Dönük Fiş Sadece Hareket Tipi POS Satış olan Harekette görüntülenebilir. "});
        QVERIFY(onizlemeler.raporlar.isEmpty());
        mesajlar.clear();
        w.DBGrid1->setCurrentCell(0, 0);
        w.G1Click();
        QCOMPARE(mesajlar.texts(), QStringList());
        QCOMPARE(onizlemeler.raporlar.size(), 1);
        QCOMPARE(metinler(onizlemeler.raporlar.first(), QStringLiteral("UrunAdi")), QStringList{"Simit"});
    }

    // The list as the search left it; an empty balance counts as 0.
    void finansListesiExcel()
    {
        Dukkan d;
        MessageRecorder mesajlar;
        Sorgu(d.b(), "UPDATE Musteriler SET ToplamBorc = ? WHERE MusteriNo = 1").bind(tl("12,50")).exec();
        // A balance of NULL, not zero. It must neither stop the export nor disturb the total of
        // 12,50.
        Sorgu(d.b(), "UPDATE Musteriler SET ToplamBorc = NULL, MusteriTipi = 'Şirket' WHERE MusteriNo = 3").exec();
        TformAylikOdemeler f(nullptr, d.b(), TformAylikOdemeler::Aile::Pano, 1366);
        const QString dosya = d.env.path() + QStringLiteral("/liste.xlsx");
        ExcelAktarimi::setYerSecici([&](QWidget *, const QString &) { return dosya; });
        f.findChild<QPushButton *>("BitBtn5")->click();
        ExcelAktarimi::setYerSecici({});
        QCOMPARE(mesajlar.texts(), QStringList());
        const XlsxIcerigi x = XlsxIcerigi::oku(dosya);
        QVERIFY2(x.hata.isEmpty(), qPrintable(x.hata));
        QVERIFY(!x.hucreler.contains("A1"));
        QCOMPARE(x.hucreler.value("A2").deger, QStringLiteral("Müşteri No"));
        QCOMPARE(x.hucreler.value("G2").deger, QStringLiteral("Toplam Borç"));
        QCOMPARE(x.hucreler.value("A3").tur, XlsxIcerigi::Tur::Sayi);
        // This list has no empty row below its headings, so the three customers fill rows 3 to 5,
        // and BOŞ HESAP comes last by name.
        QCOMPARE(x.hucreler.value("B5").deger, QStringLiteral("BOŞ HESAP"));
        QCOMPARE(x.hucreler.value("E5").deger, QStringLiteral("Şirket"));
        // Customers 1 and 2 have the same name, so which of them comes first isn't fixed. The sum
        // 12.5 + 0 holds in either order.
        QCOMPARE(x.hucreler.value("G3").deger.toDouble() + x.hucreler.value("G4").deger.toDouble(), 12.5);
        QCOMPARE(x.hucreler.value("F6").deger, QStringLiteral("TOPLAM :"));
        QCOMPARE(x.hucreler.value("G6").deger, QStringLiteral("12,50"));
        QCOMPARE(x.satirSayisi, 6);
    }

    void finansPenceresiKomutlari()
    {
        Dukkan d;
        MessageRecorder mesajlar;
        // Leaves customer 3 at -5, the starting point for the -7,00 expected further down.
        d.tahsilat(3, "5", bugun);
        auto *f = new TformAylikOdemeler(nullptr, d.b(), TformAylikOdemeler::Aile::Pano, 1366);
        QPointer<QWidget> fp = f;
        f->show();
        // The list is by name: 1 and 2 "AHMET YILMAZ", then 3.
        f->DBGrid1->setCurrentCell(2, 1);
        QCOMPARE(f->seciliNo(), 3);
        bul<QPushButton>(f, "BitBtn6")->click();
        auto *ekstre = f->findChild<CariEkstrePenceresi *>();
        QVERIFY(ekstre);
        QCOMPARE(ekstre->Label11->text(), QStringLiteral("3"));
        QCOMPARE(ekstre->windowModality(), Qt::WindowModal);
        // A double click while a statement is open must not open a second one; the same is tried
        // with the collection window below.
        f->DBGrid1DblClick();
        QCOMPARE(f->findChildren<CariEkstrePenceresi *>().size(), 1);
        ekstre->close();
        // The closed window goes away only when events are processed. Going on without the wait
        // could still find the old one.
        QTRY_VERIFY(!f->findChild<CariEkstrePenceresi *>());

        bul<QPushButton>(f, "BitBtn2")->click();
        auto *tahsilat = f->findChild<TFormTahsilat2 *>();
        QVERIFY(tahsilat);
        bul<QPushButton>(f, "BitBtn2")->click();
        QCOMPARE(f->findChildren<TFormTahsilat2 *>().size(), 1);
        tahsilat->miktar->setText(QStringLiteral("2"));
        tahsilat->TahsilatTipi->setCurrentIndex(0);
        tahsilat->kaydet->click();
        QTRY_VERIFY(!f->findChild<TFormTahsilat2 *>());
        // The list is read again after the collection, and the selection has to stay on the same
        // customer: -5 - 2 = -7.
        QCOMPARE(f->seciliNo(), 3);
        QCOMPARE(f->lBorc->text(), QStringLiteral("-7,00"));

        bul<QLineEdit>(f, "musteriAdi")->setText(QStringLiteral("YOK BÖYLE"));
        // Called directly so that the search runs at once. With no match there is no selected
        // customer, and seciliNo() gives 0.
        f->musteriAdiChange();
        QCOMPARE(f->seciliNo(), 0);
        mesajlar.clear();
        for (const char *ad : {"BitBtn6", "BitBtn2", "BitBtn3"})
            bul<QPushButton>(f, ad)->click();
        f->DBGrid1DblClick();
        // Three buttons and a double click run without a selection. Three equal messages are
        // expected from the four, and no statement opens.
        QCOMPARE(mesajlar.texts(), QStringList(3, QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.")));
        QVERIFY(!f->findChild<CariEkstrePenceresi *>());
        f->close();
        QTRY_VERIFY(!fp);
    }
};

VELD_TEST(TestCariEkstre)
#include "tst_cariekstre.moc"
