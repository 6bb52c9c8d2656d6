/*
 * Checks that an open cart can be put on hold in one of three slots and recalled with its lines,
 * prices and barcodes, together with an exchange's value waiting for it. Some tests call
 * BeklemeSlotlari on a Sepet directly; others open the sales window and go through the hold key
 * and the dialog's labels, as a cashier would. Carts are written into the terminal's tables by SQL
 * and the outcome is counted there by SQL too, so the checks don't rest on the code under test
 * alone. A line added while the window is open has to be followed by sepet().yenile() before the
 * window's next command.
 */
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/BeklemeSlotlari.h"
#include "sales/DegisimAlacagi.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/Sepet.h"
#include "sales/TFormBeklemeyeAlma.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Compared with the dialog's slot texts as well as the sales window's hold key, so the line break
// inside each text is part of what is checked.
const QString kBeklemeyeAl = QStringLiteral("BEKLEMEYE\nAL");
const QString kBekleyenCek = QStringLiteral("BEKLEYEN\nÇEK");

// A delivered store with two products; carts are written straight into the
// terminal's cart table.
struct Depo : TestDeposu
{
    Depo()
    {
        // Gives products 1 to 3 the barcodes 869000000001 to 869000000003, which the carts below
        // reuse, and the same price of 5,00. Carts with another price therefore show whether a
        // recall takes the held price or the product's.
        for (int no : {1, 2, 3})
            Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, "
                                  "BirimSatisFiyati) VALUES (?, ?, ?, ?, ?)")
                .bind(no).bind(QString("ÜRÜN %1").arg(no)).bind(QString("86900000000%1").arg(no))
                .bind(tl("100")).bind(tl("5")).exec();
    }

    // The cart, the hold slots and the waiting exchange values are on this second connection;
    // products and stored sales are on veri->baglanti. A query on the wrong one looks at another
    // store.
    Baglanti &terminal() { return veri->baglanti2; }

    // Writes past Sepet, straight into the table. The line total is worked out here from price and
    // quantity, while the sale number 7000001, the purchase price 1,25 and MasaAdi '1' are fixed;
    // the recall test relies on these constants.
    void satir(qint64 urunNo, const QString &ad, const QString &barkod, double adet, Money fiyat)
    {
        Sorgu(terminal(), "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, UrunAciklamasi, barkod, "
                          "BirimAdedi, BirimSatisFiyati, UrunSatisTutari, AlisFiyati, MasaAdi) "
                          "VALUES (7000001, ?, ?, '14.12.2026 10:15', ?, ?, ?, ?, ?, '1')")
            .bind(urunNo).bind(ad).bind(barkod).bind(adet).bind(fiyat).bind(fiyat.times(adet)).bind(tl("1,25"))
            .exec();
    }
    // Three lines worth 2 × 5,00 + 1,5 × 4,00 + 1 × 12,35 = 28,35.
    void ucSatir()
    {
        satir(1, "ÜRÜN 1", "869000000001", 2, tl("5"));
        satir(2, "ÜRÜN 2", "869000000002", 1.5, tl("4"));
        satir(0, "SERBEST", "", 1, tl("12,35"));
    }
    // Takes the connection as an argument because the tests count rows in the terminal's store and
    // in the store of finished sales.
    int sayi(Baglanti &b, const QString &sql) { return Sorgu(b, sql).scalar().toInt(); }
    int sepetSatiri() { return sayi(terminal(), "SELECT count(*) FROM GeciciSatilanUrunler"); }
    int slotSatiri(int slot) { return sayi(terminal(), QString("SELECT count(*) FROM BeklemeTablo%1").arg(slot)); }
    // Ordered by UrunSatisNo, so comparing the list checks the order of the lines along with their
    // barcodes. A line without a barcode gives an empty string and keeps its place.
    QStringList sepetBarkodlari()
    {
        Sorgu q(terminal(), "SELECT barkod FROM GeciciSatilanUrunler ORDER BY UrunSatisNo");
        q.exec();
        QStringList l;
        while (q.next())
            l << q.text(0);
        return l;
    }
};

// The session only points at the data module, which the Depo owns. The window opened with it has
// to go before the Depo does, hence the explicit delete w at the end of the window tests: a
// QPointer doesn't delete what it points to.
SatisOturumu yonetici(Depo &d)
{
    SatisOturumu o;
    o.kullaniciTipi = "Yönetici";
    o.kullaniciAdi = "YÖNETİCİ";
    o.veriModulu = d.veri.get();
    return o;
}

// Ends the whole test run when the control isn't there, so callers may use the result without a
// null check. QVERIFY would not do here, since it returns without a value.
template<typename T = QWidget>
T *bul(QWidget *w, const QString &ad)
{
    T *c = w->findChild<T *>(ad);
    if (!c)
        qFatal("no control %s", qPrintable(ad));
    return c;
}

// Looks the dialog up anew among the visible top-level windows, so a null result is how the tests
// see that it has closed. This works because the click that opens the dialog returns while the
// dialog is still on screen.
TFormBeklemeyeAlma *diyalog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TFormBeklemeyeAlma *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Needs a window that is open: the result of diyalog() is passed on unchecked. The click is
// delivered before the function returns, so the tests check the outcome on the very next line.
void etiketeBas(QWidget *pencere, const QString &ad)
{
    QTest::mouseClick(bul<TiklanirEtiket>(pencere, ad), Qt::LeftButton);
}

} // namespace

// No state is shared between the tests: each builds its own Depo and so starts with empty slots.
// The slots ending in _data supply the rows for the test of the same name.
class TestBekleme : public QObject
{
    Q_OBJECT

private slots:
    void holdKeepsLinesAndBarcodes();
    void recallReplacesCartAndRepricesLines();
    void rowsHeldWithoutBarcodeRecallAsBefore();
    void failureHalfWayChangesNothing_data();
    void failureHalfWayChangesNothing();
    void slotsFillAndEmptyWithTheirLabels();
    void nothingToHoldShowsMessage();
    void heldCartRecalledAfterAnotherSaleStoresItsBarcodes();
    void recallOverOpenCartAsksFirst();
    void heldCartTakesItsExchangeValueAlong();
    void recallWaitsForTheOpenSalesExchangeValue();
    void aHeldValueFillsItsOwnSlotOnly_data();
    void aHeldValueFillsItsOwnSlotOnly();
    void cancelNamesTheValueAndHowItGoesBack_data();
    void cancelNamesTheValueAndHowItGoesBack();
};

// Covers the hold without a window: the lines move to the slot, and both the cart table and the
// Sepet object end up empty.
void TestBekleme::holdKeepsLinesAndBarcodes()
{
    Depo d;
    d.ucSatir();
    Sepet sepet(d.terminal());
    BeklemeSlotlari slotlar(d.terminal());
    QVERIFY(slotlar.beklemeyeAl(2, sepet));

    QCOMPARE(d.sepetSatiri(), 0);
    QVERIFY(sepet.satirlar().isEmpty());
    QCOMPARE(d.slotSatiri(2), 3);
    QVERIFY(slotlar.dolu(2));
    QVERIFY(!slotlar.dolu(1) && !slotlar.dolu(3));
    QCOMPARE(slotlar.toplam(2), tl("28,35"));
    // The slot's columns have no telling names. As checked here, Alan1 is the product number,
    // Alan3 the sale number, Alan4 the name, Alan5 the quantity and Alan10 the barcode. Alan10 is
    // the sixth column selected, so it is read as text(5).
    Sorgu q(d.terminal(), "SELECT Alan1, Alan2, Alan3, Alan4, Alan5, Alan10 FROM BeklemeTablo2 ORDER BY Kimlik");
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.text(0), QString("1"));
    QCOMPARE(q.text(1), QString());
    QCOMPARE(q.text(2), QString("7000001"));
    QCOMPARE(q.text(3), QString("ÜRÜN 1"));
    QCOMPARE(q.text(5), QString("869000000001"));
    QVERIFY(q.next());
    // text(4) is Alan5, the second line's quantity, which reads back with a decimal comma. Code
    // that parses the slot has to expect "1,5" and not "1.5".
    QCOMPARE(q.text(4), QString("1,5"));

    // A filled slot takes no second cart; an empty cart is not held.
    d.satir(1, "ÜRÜN 1", "869000000001", 1, tl("5"));
    // The two refusals differ: a filled slot throws VeriHatasi and leaves the line in the cart,
    // while an empty cart merely makes the call return false.
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, slotlar.beklemeyeAl(2, sepet));
    QCOMPARE(d.sepetSatiri(), 1);
    Sorgu(d.terminal(), "DELETE FROM GeciciSatilanUrunler").exec();
    QVERIFY(!slotlar.beklemeyeAl(1, sepet));
    QVERIFY(!slotlar.dolu(1));
}

void TestBekleme::recallReplacesCartAndRepricesLines()
{
    Depo d;
    d.ucSatir();
    Sepet sepet(d.terminal());
    BeklemeSlotlari slotlar(d.terminal());
    QVERIFY(slotlar.beklemeyeAl(2, sepet));
    // These two lines stand for an open cart that the recall has to remove. If they stayed, the
    // cart would hold five lines afterwards instead of three.
    d.satir(3, "ÜRÜN 3", "869000000003", 1, tl("5"));
    d.satir(3, "ÜRÜN 3", "869000000003", 1, tl("5"));
    // A hand-edited stored line total is put right by price × quantity.
    Sorgu(d.terminal(), "UPDATE BeklemeTablo2 SET Alan8 = '99' WHERE Alan1 = '1'").exec();

    // At this level the open cart is replaced without a question; asking the cashier first is left
    // to the sales window.
    QVERIFY(slotlar.cagir(2, sepet));
    QCOMPARE(d.slotSatiri(2), 0);
    // Reloads the cart from its table, so that the checks below look at what the recall stored.
    sepet.yenile();
    QCOMPARE(sepet.satirlar().size(), 3);
    // 2 × 5,00 + 1,5 × 4,00 + 12,35. With the edited 99 taken for the first line the sum would be
    // 117,35, and with product 2 at its current price of 5,00 it would be 29,85.
    QCOMPARE(sepet.toplam(), tl("28,35"));
    // The free line has product number 0 and no barcode, so its name, price and purchase price can
    // come from nowhere but the slot.
    const SepetSatiri &serbest = sepet.satirlar().at(2);
    QCOMPARE(serbest.UrunNo, 0);
    QCOMPARE(serbest.BirimSatisFiyati, std::optional<Money>(tl("12,35")));
    QCOMPARE(serbest.AlisFiyati, std::optional<Money>(tl("1,25")));
    QCOMPARE(serbest.SatisNo, 7000001);
    QCOMPARE(serbest.UrunAciklamasi, QString("14.12.2026 10:15"));
    for (const SepetSatiri &s : sepet.satirlar())
        QCOMPARE(s.MasaAdi, QString()); // recalled lines have no line number
    QCOMPARE(d.sepetBarkodlari(), (QStringList{"869000000001", "869000000002", ""}));
    QVERIFY(!slotlar.cagir(2, sepet)); // an empty slot recalls nothing
    QCOMPARE(d.sepetSatiri(), 3);
}

// A slot row without Alan10 has to stay recallable. Product 2 does have a barcode in the product
// table, yet the recalled line's stays empty: it isn't looked up afterwards.
void TestBekleme::rowsHeldWithoutBarcodeRecallAsBefore()
{
    Depo d;
    Sorgu(d.terminal(), "INSERT INTO BeklemeTablo1 (Alan1, Alan2, Alan3, Alan4, Alan5, Alan6, Alan7, Alan8, Alan9) "
                        "VALUES ('2', '', '7000004', 'ESKİ', '3', '01.12.2026 09:00', '2,5', '7,5', '1')")
        .exec();
    Sepet sepet(d.terminal());
    BeklemeSlotlari slotlar(d.terminal());
    // The slot's sum is 3 × 2,5 = 7,5, and the recalled line below has to come to the same amount.
    QCOMPARE(slotlar.toplam(1), tl("7,5"));
    QVERIFY(slotlar.cagir(1, sepet));
    sepet.yenile();
    QCOMPARE(sepet.satirlar().size(), 1);
    QCOMPARE(sepet.satirlar().first().barkod, QString());
    QCOMPARE(sepet.satirlar().first().UrunSatisTutari, tl("7,5"));
    QCOMPARE(sepet.satirlar().first().BirimAdedi, Quantity::fromWhole(3));
}

// Each row names a trigger that breaks one step of a hold or a recall. RAISE(ABORT) undoes only
// the statement that failed, so the steps before it are taken back only if the command rolls back
// its whole transaction. In the first row two lines are already in the slot when the third fails.
void TestBekleme::failureHalfWayChangesNothing_data()
{
    QTest::addColumn<bool>("cagirma");
    QTest::addColumn<QString>("tetik");
    QTest::addColumn<bool>("degisim"); // an exchange's value waits with the cart
    QTest::newRow("hold fails on the third line")
        << false
        << "CREATE TRIGGER bozuk BEFORE INSERT ON BeklemeTablo2 WHEN (SELECT count(*) FROM BeklemeTablo2) >= 2 "
           "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"
        << false;
    QTest::newRow("hold fails emptying the cart")
        << false << "CREATE TRIGGER bozuk BEFORE DELETE ON GeciciSatilanUrunler BEGIN SELECT RAISE(ABORT, 'x'); END"
        << true;
    QTest::newRow("hold fails taking the value along")
        << false << "CREATE TRIGGER bozuk BEFORE DELETE ON DegisimAlacagi BEGIN SELECT RAISE(ABORT, 'x'); END"
        << true;
    QTest::newRow("recall fails on the third line")
        << true
        << "CREATE TRIGGER bozuk BEFORE INSERT ON GeciciSatilanUrunler WHEN (SELECT count(*) FROM "
           "GeciciSatilanUrunler) >= 2 BEGIN SELECT RAISE(ABORT, 'x'); END"
        << false;
    QTest::newRow("recall fails emptying the slot")
        << true << "CREATE TRIGGER bozuk BEFORE DELETE ON BeklemeTablo2 BEGIN SELECT RAISE(ABORT, 'x'); END" << true;
    QTest::newRow("recall fails bringing the value back")
        << true << "CREATE TRIGGER bozuk BEFORE DELETE ON BeklemeDegisimi BEGIN SELECT RAISE(ABORT, 'x'); END"
        << true;
}

void TestBekleme::failureHalfWayChangesNothing()
{
    QFETCH(bool, cagirma);
    QFETCH(QString, tetik);
    QFETCH(bool, degisim);
    Depo d;
    d.ucSatir();
    DegisimAlacagi alacak(d.terminal());
    // The four amounts are the total, then its cash, card and internet parts: 25,00 here, all of
    // it card.
    if (degisim)
        alacak.ekle(7000009, {tl("25"), {}, tl("25"), {}}, QDateTime::currentDateTime());
    Sepet sepet(d.terminal());
    BeklemeSlotlari slotlar(d.terminal());
    // A recall needs a filled slot, so the cart is held first, along with any waiting value. The
    // new line then gives the recall an open cart to replace, and a failure something to lose.
    if (cagirma) {
        QVERIFY(slotlar.beklemeyeAl(2, sepet));
        d.satir(3, "AÇIK", "869000000003", 1, tl("5"));
    }
    sepet.yenile();
    // For a hold these are 3 cart lines and 0 slot lines; for a recall, 1 and 3. A waiting value
    // of 25,00 is in the open sale before a hold and in slot 2 before a recall.
    const int sepettekiler = d.sepetSatiri();
    const int slottakiler = d.slotSatiri(2);
    const Money acikta = alacak.toplam();
    const Money slotta = alacak.beklemede(2);
    // Created only now, because the preparing hold above would otherwise run into the trigger
    // itself.
    Sorgu(d.terminal(), tetik).exec();

    if (cagirma)
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, slotlar.cagir(2, sepet));
    else
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, slotlar.beklemeyeAl(2, sepet));
    QCOMPARE(d.sepetSatiri(), sepettekiler);
    QCOMPARE(d.slotSatiri(2), slottakiler);
    // The value stays with the lines it waits for.
    QCOMPARE(alacak.toplam(), acikta);
    QCOMPARE(alacak.beklemede(2), slotta);
    // The cart isn't reloaded by the test here, so this looks at the copy the failed command left
    // in memory.
    QCOMPARE(sepet.satirlar().size(), sepettekiler); // the cart's copy follows the store
    if (cagirma)
        QCOMPARE(sepet.satirlar().first().UrunAdi, QString("AÇIK"));

    // Once the fault is gone the same command goes through.
    Sorgu(d.terminal(), "DROP TRIGGER bozuk").exec();
    if (cagirma)
        QVERIFY(slotlar.cagir(2, sepet));
    else
        QVERIFY(slotlar.beklemeyeAl(2, sepet));
    // A recall leaves the slot's three lines in the cart, a hold leaves none. The value follows
    // them: 25,00 in the open sale after a recall, in slot 2 after a hold, and zero in both places
    // when the row has none.
    QCOMPARE(d.sepetSatiri(), 3 - (cagirma ? 0 : 3));
    QCOMPARE(alacak.toplam(), cagirma && degisim ? tl("25") : Money());
    QCOMPARE(alacak.beklemede(2), !cagirma && degisim ? tl("25") : Money());
}

// Takes the slots through the sales window: fill them in the order 2, 1, 3, read their sums,
// recall them, and watch the text of the hold key on the way.
void TestBekleme::slotsFillAndEmptyWithTheirLabels()
{
    Depo d;
    MessageRecorder mesajlar;
    SatisOturumu o;
    o.kullaniciTipi = "Yönetici";
    o.kullaniciAdi = "YÖNETİCİ";
    o.veriModulu = d.veri.get();
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
    auto *tus = bul<QToolButton>(w, "sSpeedButton5");
    // Indexed by slot number minus one: slot 1 holds 10,00, slot 2 holds 4,50 and slot 3 holds
    // 1.234,50. The sums differ, so a mixed-up slot shows.
    const Money tutarlar[3] = {tl("10"), tl("4,5"), tl("1234,5")};

    // Each empty slot takes the next cart, whatever the others hold.
    for (int slot : {2, 1, 3}) {
        d.satir(1, "ÜRÜN 1", "869000000001", 1, tutarlar[slot - 1]);
        w->sepet().yenile();
        QTest::mouseClick(tus, Qt::LeftButton);
        TFormBeklemeyeAlma *b = diyalog();
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QString("BEKLEMEYE AL/ÇEK"));
        QCOMPARE(b->komutMetni(slot), kBeklemeyeAl);
        // Slots 1, 2 and 3 are touched here by sLabelFX4, sLabelFX7 and sLabelFX9, and further
        // down by the beklemeBtn labels. Both sets have to reach the same slot.
        etiketeBas(b, QStringLiteral("sLabelFX%1").arg(slot == 1 ? 4 : slot == 2 ? 7 : 9));
        QVERIFY(!diyalog());
        QCOMPARE(d.sepetSatiri(), 0);
        QCOMPARE(bul<QLabel>(w, "labelToplamTutar")->text(), QString("0,00"));
        // One filled slot is enough for the key to offer the recall, so this holds from the first
        // round on.
        QCOMPARE(tus->text(), kBekleyenCek);
    }
    QTest::mouseClick(tus, Qt::LeftButton);
    TFormBeklemeyeAlma *b = diyalog();
    QVERIFY(b);
    QCOMPARE(b->toplamMetni(1), QString("Tutar :10,00"));
    QCOMPARE(b->toplamMetni(2), QString("Tutar :4,50"));
    // Slot 3's text has a space after the colon and the other two don't. The comparison is exact,
    // so a common format for the three would fail here.
    QCOMPARE(b->toplamMetni(3), QString("Tutar : 1.234,50"));
    // Saves a picture only when VELD_SHOT_DIR is set; no check depends on it.
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR"))
        b->grab().save(qEnvironmentVariable("VELD_SHOT_DIR") + "/bekleme.png");
    for (int slot : {1, 2, 3})
        QCOMPARE(b->komutMetni(slot), kBekleyenCek);
    // All three filled and the cart empty: touching a slot recalls it.
    etiketeBas(b, "beklemeBtn3");
    QCOMPARE(bul<QLabel>(w, "labelToplamTutar")->text(), QString("1.234,50"));
    QCOMPARE(d.slotSatiri(3), 0);
    QCOMPARE(tus->text(), kBekleyenCek); // two slots still hold carts

    // Hold the recalled cart again in slot 3, recall 1 and 2: the key reads
    // "MÜŞTERİ BEKLET" only once no slot is filled.
    QTest::mouseClick(tus, Qt::LeftButton);
    // The same label that recalled slot 3 now holds into it: the slot is empty and the cart is
    // not.
    etiketeBas(diyalog(), "beklemeBtn3");
    QCOMPARE(d.slotSatiri(3), 1);
    for (int slot : {1, 2, 3}) {
        // From the second round on the cart still has the line recalled in the round before, so
        // the recall asks first. The answer has to be queued before the click, because the
        // question comes up during it.
        mesajlar.answerNext(Mesaj::Cevap::Evet);
        QTest::mouseClick(tus, Qt::LeftButton);
        etiketeBas(diyalog(), slot == 1 ? QString("beklemeBtn") : QStringLiteral("beklemeBtn%1").arg(slot));
        QCOMPARE(d.slotSatiri(slot), 0);
        QCOMPARE(tus->text(), slot == 3 ? QString("MÜŞTERİ\nBEKLET") : kBekleyenCek);
    }
    // Each recall replaced the cart before it, so only slot 3's sum is left. Had the carts been
    // added up, the label would read 1.249,00.
    QCOMPARE(bul<QLabel>(w, "labelToplamTutar")->text(), QString("1.234,50"));

    // "KAPAT" closes and leaves everything as it was.
    QTest::mouseClick(tus, Qt::LeftButton);
    etiketeBas(diyalog(), "sPanel3Etiketi");
    QVERIFY(!diyalog());
    QCOMPARE(d.sepetSatiri(), 1);
    delete w;
}

// With no cart line, no waiting value and no filled slot the key has nothing to offer, so a
// message appears in place of the dialog.
void TestBekleme::nothingToHoldShowsMessage()
{
    Depo d;
    MessageRecorder mesajlar;
    SatisOturumu o;
    o.kullaniciTipi = "Yönetici";
    o.kullaniciAdi = "YÖNETİCİ";
    o.veriModulu = d.veri.get();
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
    QTest::mouseClick(bul<QToolButton>(w, "sSpeedButton5"), Qt::LeftButton);
    QCOMPARE(mesajlar.texts(), QStringList{"Beklemeye Alınacak Ürünler Listesi Boş."});
    QVERIFY(!diyalog());

    // An empty slot touched with an empty cart keeps the dialog open.
    Sorgu(d.terminal(), "INSERT INTO BeklemeTablo1 (Alan1, Alan7, Alan8, Alan5) VALUES ('1', '5', '5', '1')").exec();
    // Slot 1 was filled by SQL after the window had opened, and still the dialog appears now: the
    // key looks at the slots when it is touched.
    QTest::mouseClick(bul<QToolButton>(w, "sSpeedButton5"), Qt::LeftButton);
    QVERIFY(diyalog());
    etiketeBas(diyalog(), "beklemeBtn2");
    QVERIFY(diyalog());
    QCOMPARE(d.slotSatiri(2), 0);
    delete diyalog();
    delete w;
}

// Follows a held cart to the end: another sale is stored in between, then the recalled cart is
// sold and its stored lines are read back from the sales store.
void TestBekleme::heldCartRecalledAfterAnotherSaleStoresItsBarcodes()
{
    Depo d;
    MessageRecorder mesajlar;
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", "4")); // store without a receipt
    d.ucSatir();
    SatisOturumu o;
    o.kullaniciTipi = "Yönetici";
    o.kullaniciAdi = "YÖNETİCİ";
    o.veriModulu = d.veri.get();
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
    auto *tus = bul<QToolButton>(w, "sSpeedButton5");
    QTest::mouseClick(tus, Qt::LeftButton);
    etiketeBas(diyalog(), "beklemeBtn2");

    // Another customer's sale, with a discount and a customer on it.
    d.satir(3, "ÜRÜN 3", "869000000003", 1, tl("5"));
    w->sepet().yenile();
    w->beklemeyeAlClick();
    QTest::mouseClick(bul<QToolButton>(w, "NakitSatis"), Qt::LeftButton);
    QCOMPARE(d.sayi(d.veri->baglanti, "SELECT count(*) FROM Satislar"), 1);

    // The next cart gets a discount and a customer typed in, then the held cart replaces it.
    d.satir(3, "ÜRÜN 3", "869000000003", 1, tl("5"));
    w->sepet().yenile();
    // Typed in for the cart that is about to be replaced. Neither may pass to the recalled
    // customer: with the discount of 3 carried over, the sale would come to 25,35 instead of
    // 28,35.
    w->acikSatis().setIndirim("3");
    bul<QComboBox>(w, "comboMusteriAdi")->setEditText("ALİ VELİ");
    mesajlar.answerNext(Mesaj::Cevap::Evet);
    QTest::mouseClick(tus, Qt::LeftButton);
    etiketeBas(diyalog(), "beklemeBtn2");
    QVERIFY(mesajlar.texts().contains(
        "Aktif olarak var olan bir işleminiz mevcut, devam etmen istediğinize emin misiniz?"));
    QCOMPARE(bul<QLabel>(w, "labelToplamTutar")->text(), QString("28,35"));
    QCOMPARE(w->AcikSatisToplami(), tl("28,35"));
    QCOMPARE(bul<QLineEdit>(w, "indirim")->text(), QString());
    QCOMPARE(bul<QComboBox>(w, "comboMusteriAdi")->currentText(), QString());
    QVERIFY(!w->odeme().musteriNo);
    QCOMPARE(tus->text(), QString("MÜŞTERİ\nBEKLET"));

    QTest::mouseClick(bul<QToolButton>(w, "NakitSatis"), Qt::LeftButton);
    QCOMPARE(d.sayi(d.veri->baglanti, "SELECT count(*) FROM Satislar"), 2);
    // The sale just stored is taken to be the one with the highest number.
    const qint64 satisNo =
        Sorgu(d.veri->baglanti, "SELECT max(SatisNo) FROM Satislar").scalar().toLongLong();
    Sorgu q(d.veri->baglanti, "SELECT barkod FROM SatilanUrunler WHERE SatisNo = ? ORDER BY UrunSatisNo");
    q.bind(satisNo).exec();
    QStringList barkodlar;
    while (q.next())
        barkodlar << q.text(0);
    // The free line is stored with an empty barcode and in its own place, so the three entries
    // still match the order of the held cart.
    QCOMPARE(barkodlar, (QStringList{"869000000001", "869000000002", ""}));
    Sorgu t(d.veri->baglanti, "SELECT ToplamTutar FROM Satislar WHERE SatisNo = ?");
    t.bind(satisNo).exec();
    QVERIFY(t.next());
    QCOMPARE(t.money(0), tl("28,35"));
    delete w;
}

// The open cart is worth 2 × 5,00 and slot 1 holds 5,00, so the label tells which of the two is in
// the sale after the question is answered with no.
void TestBekleme::recallOverOpenCartAsksFirst()
{
    Depo d;
    MessageRecorder mesajlar;
    Sorgu(d.terminal(), "INSERT INTO BeklemeTablo1 (Alan1, Alan4, Alan5, Alan7, Alan8) VALUES ('1', 'ESKİ', '1', '5', '5')")
        .exec();
    d.satir(3, "AÇIK", "869000000003", 2, tl("5"));
    SatisOturumu o;
    o.kullaniciTipi = "Yönetici";
    o.kullaniciAdi = "YÖNETİCİ";
    o.veriModulu = d.veri.get();
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
    bul<QLineEdit>(w, "indirim")->setText("2");
    QTest::mouseClick(bul<QToolButton>(w, "sSpeedButton5"), Qt::LeftButton);
    mesajlar.answerNext(Mesaj::Cevap::Hayir);
    etiketeBas(diyalog(), "beklemeBtn");
    // No: the open cart, its discount and the slot stay as they were.
    QVERIFY(diyalog());
    QCOMPARE(d.sepetSatiri(), 1);
    QCOMPARE(d.slotSatiri(1), 1);
    QCOMPARE(bul<QLineEdit>(w, "indirim")->text(), QString("2"));
    QCOMPARE(bul<QLabel>(w, "labelToplamTutar")->text(), QString("10,00"));
    delete diyalog();
    delete w;
}


// An exchange's value belongs to the customer whose cart it waits for: a
// hold takes it into the slot, the next customer's sale starts at 0,00, and
// the recall brings it back. A value with no goods chosen yet is held too.
void TestBekleme::heldCartTakesItsExchangeValueAlong()
{
    Depo d;
    MessageRecorder mesajlar;
    DegisimAlacagi alacak(d.terminal());
    // 25,00 paid back entirely in cash terms: total and cash part are equal, card and internet are
    // zero.
    alacak.ekle(7000009, {tl("25"), tl("25"), {}, {}}, QDateTime::currentDateTime());
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, yonetici(d), QSize(1366, 768));
    auto *tus = bul<QToolButton>(w, "sSpeedButton5");
    auto *toplam = bul<QLabel>(w, "labelToplamTutar");
    // A waiting value counts against the sale, so with no goods chosen the total is negative.
    QCOMPARE(toplam->text(), QString("-25,00"));

    // The value alone: the dialog opens and holds it.
    QTest::mouseClick(tus, Qt::LeftButton);
    // Unlike an empty sale, a waiting value alone is something to hold, so the message about an
    // empty list must not appear.
    QVERIFY(mesajlar.texts().isEmpty());
    etiketeBas(diyalog(), "beklemeBtn3");
    QVERIFY(!diyalog());
    QCOMPARE(toplam->text(), QString("0,00"));
    QCOMPARE(alacak.toplam(), Money());
    QCOMPARE(tus->text(), kBekleyenCek);
    QTest::mouseClick(tus, Qt::LeftButton);
    QCOMPARE(diyalog()->komutMetni(3), kBekleyenCek);
    QCOMPARE(diyalog()->toplamMetni(3), QString("Tutar : -25,00"));
    etiketeBas(diyalog(), "beklemeBtn3");
    QCOMPARE(toplam->text(), QString("-25,00"));
    QCOMPARE(alacak.toplam(), tl("25"));
    QCOMPARE(tus->text(), QString("MÜŞTERİ\nBEKLET"));

    // With goods chosen: the cart and its value go to slot 1 together.
    d.satir(2, "EKMEK", "869000000002", 1, tl("5"));
    w->sepet().yenile();
    w->beklemeyeAlClick();
    // Goods for 5,00 less the waiting 25,00.
    QCOMPARE(toplam->text(), QString("-20,00"));
    QTest::mouseClick(tus, Qt::LeftButton);
    etiketeBas(diyalog(), "beklemeBtn");
    QCOMPARE(toplam->text(), QString("0,00"));
    QCOMPARE(w->AcikSatisToplami(), Money());

    // The next customer's ÇAY shows what ÇAY costs.
    d.satir(1, "ÇAY", "869000000001", 1, tl("12,5"));
    w->sepet().yenile();
    w->beklemeyeAlClick();
    // If the value had stayed behind in the open sale, this would read 12,50 − 25,00 = -12,50.
    QCOMPARE(toplam->text(), QString("12,50"));
    QTest::mouseClick(tus, Qt::LeftButton);
    QCOMPARE(diyalog()->toplamMetni(1), QString("Tutar :-20,00"));
    etiketeBas(diyalog(), "beklemeBtn2");

    // The recalled cart owes 20,00 to its customer again.
    QTest::mouseClick(tus, Qt::LeftButton);
    etiketeBas(diyalog(), "beklemeBtn");
    QCOMPARE(toplam->text(), QString("-20,00"));
    QCOMPARE(w->AcikSatisToplami(), -tl("20"));
    // The value itself is still the full 25,00; the -20,00 above comes from setting the cart's
    // 5,00 against it.
    QCOMPARE(alacak.toplam(), tl("25"));
    QCOMPARE(alacak.beklemede(1), Money());
    delete w;
}

// A recall replaces the open cart; with an exchange's value waiting for the
// open sale it would hand that value to the recalled customer, or drop it.
void TestBekleme::recallWaitsForTheOpenSalesExchangeValue()
{
    Depo d;
    MessageRecorder mesajlar;
    Sorgu(d.terminal(), "INSERT INTO BeklemeTablo1 (Alan1, Alan4, Alan5, Alan7, Alan8) VALUES ('1', 'ESKİ', '1', '5', '5')")
        .exec();
    // 12,50 in the card part. Against the open cart's 2 × 5,00 this gives the -2,50 checked below.
    DegisimAlacagi(d.terminal()).ekle(7000009, {tl("12,5"), {}, tl("12,5"), {}}, QDateTime::currentDateTime());
    d.satir(3, "AÇIK", "869000000003", 2, tl("5"));
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, yonetici(d), QSize(1366, 768));
    QTest::mouseClick(bul<QToolButton>(w, "sSpeedButton5"), Qt::LeftButton);
    etiketeBas(diyalog(), "beklemeBtn");
    // This is a refusal and not a question: no answer is queued, and the cart, the slot and the
    // value stay as they are with the dialog open.
    QCOMPARE(mesajlar.texts(), QStringList{"Satışta 12,50 TL değişim tutarı bekliyor. Bekleyen satışı çağırmadan önce "
                                           "bu satışı tamamlayınız ya da beklemeye alınız."});
    QVERIFY(diyalog());
    QCOMPARE(d.sepetSatiri(), 1);
    QCOMPARE(d.slotSatiri(1), 1);
    QCOMPARE(DegisimAlacagi(d.terminal()).toplam(), tl("12,5"));
    QCOMPARE(bul<QLabel>(w, "labelToplamTutar")->text(), QString("-2,50"));
    // Held in slot 2, the open sale is free for the recall.
    etiketeBas(diyalog(), "beklemeBtn2");
    // Holding in slot 2 closed the dialog, so it has to be opened again for the recall.
    QTest::mouseClick(bul<QToolButton>(w, "sSpeedButton5"), Qt::LeftButton);
    etiketeBas(diyalog(), "beklemeBtn");
    // Slot 1's 5,00 alone. The 12,50 stays in slot 2 with the sale it belongs to; had it leaked
    // into this one, the total would be -7,50.
    QCOMPARE(bul<QLabel>(w, "labelToplamTutar")->text(), QString("5,00"));
    QCOMPARE(DegisimAlacagi(d.terminal()).beklemede(2), tl("12,5"));
    delete w;
}

// A value held alone in one slot fills that slot and no other: the others
// read empty, show no sum, and take the next customer's cart.
void TestBekleme::aHeldValueFillsItsOwnSlotOnly_data()
{
    QTest::addColumn<int>("slot");
    for (int slot : {1, 2, 3})
        QTest::addRow("slot %d", slot) << slot;
}

void TestBekleme::aHeldValueFillsItsOwnSlotOnly()
{
    QFETCH(int, slot);
    Depo d;
    MessageRecorder mesajlar;
    DegisimAlacagi(d.terminal()).ekle(7000009, {tl("25"), {}, tl("25"), {}}, QDateTime::currentDateTime());
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, yonetici(d), QSize(1366, 768));
    auto *tus = bul<QToolButton>(w, "sSpeedButton5");
    // Slot 1's label has no number in its name, the other two carry theirs.
    auto dugme = [](int s) { return s == 1 ? QString("beklemeBtn") : QStringLiteral("beklemeBtn%1").arg(s); };
    QTest::mouseClick(tus, Qt::LeftButton);
    etiketeBas(diyalog(), dugme(slot));
    QCOMPARE(bul<QLabel>(w, "labelToplamTutar")->text(), QString("0,00"));

    // A second object beside the window's own; it sees the hold because the slots' state is read
    // from the store.
    BeklemeSlotlari slotlar(d.terminal());
    QTest::mouseClick(tus, Qt::LeftButton);
    TFormBeklemeyeAlma *b = diyalog();
    QVERIFY(b);
    for (int s : {1, 2, 3}) {
        // The slot has no cart lines at all here, so dolu() has to count a held value as well.
        QCOMPARE(slotlar.dolu(s), s == slot);
        QCOMPARE(b->komutMetni(s), s == slot ? kBekleyenCek : kBeklemeyeAl);
        // The expected text comes from the function that knows each slot's own spacing. The value
        // is passed as a negative sum because it is owed to the customer.
        QCOMPARE(b->toplamMetni(s), s == slot ? BeklemeSlotlari::toplamMetni(s, -tl("25")) : QString());
    }
    etiketeBas(b, "sPanel3Etiketi");

    // The next customer's cart goes into the first other slot.
    const int bos = slot == 1 ? 2 : 1;
    d.satir(1, "ÜRÜN 1", "869000000001", 1, tl("5"));
    w->sepet().yenile();
    QTest::mouseClick(tus, Qt::LeftButton);
    etiketeBas(diyalog(), dugme(bos));
    QCOMPARE(d.slotSatiri(bos), 1);
    QCOMPARE(d.sepetSatiri(), 0);
    QCOMPARE(slotlar.toplam(bos), tl("5"));
    QCOMPARE(slotlar.toplam(slot), -tl("25"));
    QVERIFY(mesajlar.texts().isEmpty());
    delete w;
}

// The question has to name only the parts that aren't zero: 10 cash and 30 card give "Nakit 10,00,
// Kart 30,00", with no word of internet.
void TestBekleme::cancelNamesTheValueAndHowItGoesBack_data()
{
    QTest::addColumn<QStringList>("parcalar"); // cash/card/internet, empty for a value kept without parts
    QTest::addColumn<QString>("soru");
    const QString bas = QStringLiteral("Satışta %1 TL değişim tutarı bekliyor. Satışı iptal ederseniz bu tutar "
                                       "müşteriye geri ödenir ve gün hesabında öyle sayılır: %2. Emin misiniz?");
    QTest::newRow("cash") << QStringList{"25", "0", "0"} << bas.arg("25,00", "Nakit 25,00");
    QTest::newRow("card") << QStringList{"0", "40", "0"} << bas.arg("40,00", "Kart 40,00");
    QTest::newRow("split") << QStringList{"10", "30", "0"} << bas.arg("40,00", "Nakit 10,00, Kart 30,00");
    QTest::newRow("internet") << QStringList{"0", "0", "12,5"} << bas.arg("12,50", "İnternet 12,50");
    // An earlier version kept no parts: the receipt's payment row, lowered
    // by the exchange, still holds card money.
    QTest::newRow("kept without parts, card receipt") << QStringList{} << bas.arg("12,50", "Kart 12,50");
}

// "SATIŞ İPTAL" drops a waiting value: the exchanged receipt stays lowered,
// so the day counts the value as given back in the parts it came off, and
// the question tells the cashier so.
void TestBekleme::cancelNamesTheValueAndHowItGoesBack()
{
    QFETCH(QStringList, parcalar);
    QFETCH(QString, soru);
    Depo d;
    MessageRecorder mesajlar;
    // Builds a value stored as a bare amount. Its receipt has 5,00 left, all card, and though that
    // is less than the waiting 12,50, the whole value is expected to be named as card.
    if (parcalar.isEmpty()) {
        Sorgu(d.veri->baglanti, "INSERT INTO Satislar (SatisNo, ToplamTutar, SatisTipi) VALUES (7000009, ?, 'KART')")
            .bind(tl("5"))
            .exec();
        Sorgu(d.veri->baglanti, "INSERT INTO satisHareketleri (satisNo, nakit, kart, internet, borc) "
                                "VALUES ('7000009', 0, ?, 0, 0)")
            .bind(tl("5"))
            .exec();
        Sorgu(d.terminal(), "INSERT INTO DegisimAlacagi (SatisNo, Tutar) VALUES (7000009, ?)").bind(tl("12,5")).exec();
    } else {
        const Money n = tl(parcalar.at(0)), k = tl(parcalar.at(1)), i = tl(parcalar.at(2));
        // The total is made from the three parts, so the sum in the question and the parts it
        // lists agree.
        DegisimAlacagi(d.terminal()).ekle(7000009, {n + k + i, n, k, i}, QDateTime::currentDateTime());
    }
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, yonetici(d), QSize(1366, 768));
    // The cart is empty, but the waiting value alone makes the cancel ask. After a no the value is
    // still there; only the yes further down drops it and brings the total to 0,00.
    mesajlar.answerNext(Mesaj::Cevap::Hayir);
    QTest::mouseClick(bul<QToolButton>(w, "sSpeedButton57"), Qt::LeftButton);
    QCOMPARE(mesajlar.texts(), QStringList{soru});
    QVERIFY(!DegisimAlacagi(d.terminal()).toplam().isZero());
    mesajlar.answerNext(Mesaj::Cevap::Evet);
    QTest::mouseClick(bul<QToolButton>(w, "sSpeedButton57"), Qt::LeftButton);
    QCOMPARE(DegisimAlacagi(d.terminal()).toplam(), Money());
    QCOMPARE(bul<QLabel>(w, "labelToplamTutar")->text(), QString("0,00"));
    delete w;
}

// The screen has the same size as the one the tests pass to satisEkraniniAc.
VELD_TEST_WITH_SCREEN(TestBekleme, 1366, 768)
#include "tst_bekleme.moc"
