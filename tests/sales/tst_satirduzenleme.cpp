/*
 * Works the sales window as a cashier does, editing, deleting and discounting cart lines, and
 * compares what the window shows with the cart rows and the stored sale. DuzenlemeKasasi prepares
 * the store and writes cart lines, ac() then opens the window over them, sec() selects a line,
 * tikla() presses a control and acikPencere() finds the dialog this opened. Products and finished
 * sales are reached through baglanti, the cart and the users' rights through baglanti2. The
 * restart tests delete the window and call ac() again on the same store, so what comes back can
 * only have been stored.
 */
#include "platform/settings/AyarDeposu.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/DegisimAlacagi.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/Sepet.h"
#include "sales/SepetModeli.h"
#include "sales/TFormFiyatlaSat.h"
#include "sales/TFormDialog.h"
#include "sales/TFormINDIRIMLER.h"
#include "sales/TFormTUTARGIR.h"
#include "sales/TForm2.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/Tutar.h"
#include "support/TestDeposu.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Finds an open window by its type, or gives null. A closed window stays among the top-level
// widgets until it is deleted, so without the visibility checks a dialog closed a moment ago could
// be returned. T needs Q_OBJECT for the cast.
template<typename T>
T *acikPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<T *>(w); d && !d->testAttribute(Qt::WA_WState_Hidden) && d->isVisible())
            return d;
    return nullptr;
}

// A till on a delivered store with two products (ELMA 12,50 and ARMUT 10,00);
// cart lines are written into the terminal's cart before the sales window
// opens, which reads them with their total.
struct DuzenlemeKasasi : TestDeposu
{
    MessageRecorder mesajlar;
    // Becomes null by itself when a test deletes the window to act out a restart, so the
    // destructor does not delete it twice.
    QPointer<TFormUrunSatis> w;

    explicit DuzenlemeKasasi(Yer yer = Yer::Klasor)
        : TestDeposu(yer)
    {
        // The prices are bound in the order sale, purchase for each product: 12,50 and 8 for ELMA,
        // 10 and 6 for ARMUT.
        Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, "
                              "BirimSatisFiyati, BirimAlisFiyati) VALUES (1, 'ELMA', '111', 100, ?, ?), "
                              "(2, 'ARMUT', '222', 100, ?, ?)")
            .bind(tl("12,5")).bind(tl("8")).bind(tl("10")).bind(tl("6")).exec();
    }
    // The body runs before the members and the base are destroyed, so the window goes while the
    // message recorder and the store it works on still exist.
    ~DuzenlemeKasasi() { delete w; }

    // Writes a cart line past the window, so it has to come before ac(). The amount is price times
    // quantity, that is a line without a discount. Product number 0 makes a free-sale line with
    // the barcode of nine zeros; otherwise the digit is repeated three times, 1 giving the "111"
    // of ELMA. The line number sNo is stored as text in MasaAdi and is empty for a free-sale line.
    void satir(qint64 urunNo, const QString &ad, double adet, Money fiyat, const QString &sNo)
    {
        Sorgu(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                               "BirimSatisFiyati, UrunSatisTutari, AlisFiyati, MasaAdi) VALUES (7000001, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(urunNo).bind(ad).bind(urunNo ? QString::number(urunNo).repeated(3) : "000000000").bind(adet)
            .bind(fiyat).bind(fiyat.times(adet)).bind(tl("1")).bind(sNo).exec();
    }
    // Opens the window for a user of the given type, the manager unless told otherwise. The
    // pointer is simply overwritten, so a test that opens the window a second time deletes the
    // first one before.
    void ac(const QString &tip = QStringLiteral("Yönetici"))
    {
        SatisOturumu o;
        o.kullaniciTipi = tip;
        o.kullaniciAdi = tip == "Yönetici" ? "YÖNETİCİ" : "AYŞE";
        o.veriModulu = veri.get();
        w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
    }
    template<typename T = QWidget>
    T *bul(const QString &ad) const
    {
        T *c = w->findChild<T *>(ad);
        // Stops the whole run with the name of the control, since a null returned here would only
        // crash at the caller without saying which one was missing.
        if (!c)
            qFatal("no control %s", qPrintable(ad));
        return c;
    }
    void tikla(const QString &ad) { QTest::mouseClick(bul<QToolButton>(ad), Qt::LeftButton); }
    // Makes the grid row of the cart line with this key current.
    void sec(int sira)
    {
        // Goes by the line's key and not by the row number, so the test does not depend on the
        // order in which the grid lists the cart. If no row has the key, the selection stays as it
        // was.
        auto *grid = bul<QTableView>("DBGrid1");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (w->dsGeciciSatilanUrunler()->urunSatisNo(r) == anahtar(sira))
                grid->setCurrentIndex(grid->model()->index(r, 0));
    }
    // The key of the cart's n-th line (1-based, entry order).
    qint64 anahtar(int sira)
    {
        Sorgu q(veri->baglanti2, "SELECT UrunSatisNo FROM GeciciSatilanUrunler ORDER BY UrunSatisNo LIMIT 1 OFFSET ?");
        q.bind(sira - 1);
        return q.scalar().toLongLong();
    }
    qint64 tutar(int sira) { return para(QString("SELECT UrunSatisTutari FROM GeciciSatilanUrunler WHERE UrunSatisNo = %1")
                                             .arg(anahtar(sira)), veri->baglanti2).units(); }
    static Money para(const QString &sql, Baglanti &b)
    {
        // Reads the first column of the first row. No row gives -1 unit, so a sale that was not
        // stored cannot pass for one of 0,00.
        Sorgu q(b, sql);
        q.exec();
        return q.next() ? q.money(0) : Money::fromUnits(-1);
    }
    int satirSayisi() { return Sorgu(veri->baglanti2, "SELECT count(*) FROM GeciciSatilanUrunler").scalar().toInt(); }
    QString toplam() const { return bul<QLabel>("labelToplamTutar")->text(); }
    QString indirim() const { return bul<QLineEdit>("indirim")->text(); }
    // A column name cannot be a bound parameter, so it is put into the text; the value and the
    // user type are bound.
    void hak(const QString &tip, const QString &sutun, int deger)
    {
        Sorgu(veri->baglanti2, QString("UPDATE Kullanicilar SET %1 = ? WHERE KullaniciTipi = ?").arg(sutun))
            .bind(deger).bind(tip).exec();
    }
    // Opens the amount keypad by the tile and keys the text.
    void tusTakimiyla(const QString &tile, const QString &metin)
    {
        // The text is set directly, which passes by whatever the field does with single keys, so
        // texts such as "1,,5" reach TAMAMClick. A failed QVERIFY in here ends this helper only;
        // the calling test goes on, marked as failed.
        tikla(tile);
        auto *tt = acikPencere<TFormTUTARGIR>();
        QVERIFY(tt);
        tt->findChild<QLineEdit *>("sEdit1")->setText(metin);
        tt->TAMAMClick();
    }
};

} // namespace

class TestSatirDuzenleme : public QObject
{
    Q_OBJECT

private slots:
    void quantityAndPriceRepriceTheLine_data();
    void quantityAndPriceRepriceTheLine();
    void refusedValuesLeaveTheLine_data();
    void refusedValuesLeaveTheLine();
    void commandsRefuse_data();
    void commandsRefuse();
    void deleteLines();
    void discountsUnderTheOneTotal_data();
    void discountsUnderTheOneTotal();
    void lineDiscountGoesToTheSelectedLine();
    void discountOpensWithGrossAndStanding();
    void discountOutlivesARestart_data();
    void discountOutlivesARestart();
    void storedSaleMatchesReceiptAfterDiscount();
    void dialogTotalIsCharged_data();
    void dialogTotalIsCharged();
    void quantityKeyedOverADiscountedLine_data();
    void quantityKeyedOverADiscountedLine();
    void exchangeWithoutDiscountGivesNoBox();
    void freeSaleAddsLine_data();
    void freeSaleAddsLine();
    void freeSaleRefusesBadInput_data();
    void freeSaleRefusesBadInput();
};

void TestSatirDuzenleme::quantityAndPriceRepriceTheLine_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("satirTutari");
    QTest::addColumn<QString>("toplam");
    // sSpeedButton23 changes the quantity and sSpeedButton22 the price of the ELMA line, which
    // starts as 1 at 12,50. The total adds the 10,00 of ARMUT: 0,5 times 12,50 is 6,25, so 16,25
    // in all. In "1.500" the point groups thousands, and 1500 pieces come to 18.750.
    QTest::newRow("quantity 2") << "sSpeedButton23" << "2" << "25" << "35,00";
    QTest::newRow("quantity 0,5") << "sSpeedButton23" << "0,5" << "6,25" << "16,25";
    QTest::newRow("thousands point") << "sSpeedButton23" << "1.500" << "18750" << "18.760,00";
    QTest::newRow("price 20") << "sSpeedButton22" << "20" << "20" << "30,00";
    QTest::newRow("price 7,25") << "sSpeedButton22" << "7,25" << "7,25" << "17,25";
}

void TestSatirDuzenleme::quantityAndPriceRepriceTheLine()
{
    QFETCH(QString, tile);
    QFETCH(QString, metin);
    QFETCH(QString, satirTutari);
    QFETCH(QString, toplam);
    DuzenlemeKasasi k;
    k.satir(2, "ARMUT", 1, tl("10"), "1");
    k.satir(1, "ELMA", 1, tl("12,5"), "2");
    k.ac();
    QCOMPARE(k.toplam(), QString("22,50"));
    k.sec(2);
    k.tusTakimiyla(tile, metin);
    QCOMPARE(k.mesajlar.texts(), QStringList());
    // An accepted value closes the keypad and gives the sales window back.
    QVERIFY(!acikPencere<TFormTUTARGIR>());
    QVERIFY(k.w->isEnabled());
    QCOMPARE(k.tutar(2), tl(qPrintable(satirTutari)).units());
    // The line that was not selected keeps its amount.
    QCOMPARE(k.tutar(1), tl("10").units());
    QCOMPARE(k.toplam(), toplam);
    // The open sale's total and the cart's own sum are two ways to the same figure and have to
    // agree after an edit.
    QCOMPARE(k.w->AcikSatisToplami(), k.w->sepet().toplam());
}

void TestSatirDuzenleme::refusedValuesLeaveTheLine_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("mesaj");
    // The message is searched for the keyed text in quotes. "00" is a readable number, so it gets
    // past the parser and is refused by the rule for the quantity, with another message.
    QTest::newRow("quantity lone comma") << "sSpeedButton23" << "," << "','";
    QTest::newRow("quantity two commas") << "sSpeedButton23" << "1,,5" << "'1,,5'";
    QTest::newRow("quantity zero") << "sSpeedButton23" << "00" << "Miktar sıfırdan büyük olmalıdır.";
    QTest::newRow("price lone comma") << "sSpeedButton22" << "," << "','";
}

void TestSatirDuzenleme::refusedValuesLeaveTheLine()
{
    QFETCH(QString, tile);
    QFETCH(QString, metin);
    QFETCH(QString, mesaj);
    DuzenlemeKasasi k;
    k.satir(1, "ELMA", 1, tl("12,5"), "1");
    k.ac();
    k.tusTakimiyla(tile, metin);
    QCOMPARE(k.mesajlar.messages().size(), 1);
    QVERIFY2(k.mesajlar.last().contains(mesaj), qPrintable(k.mesajlar.last()));
    // The keypad stays open over the window it still keeps waiting.
    auto *tt = acikPencere<TFormTUTARGIR>();
    QVERIFY(tt);
    QVERIFY(!k.w->isEnabled());
    QCOMPARE(k.tutar(1), tl("12,5").units());
    QCOMPARE(k.toplam(), QString("12,50"));
    tt->VAZGECClick();
    QVERIFY(k.w->isEnabled());
}

void TestSatirDuzenleme::commandsRefuse_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("hak");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<bool>("serbestSatirSecili");
    QTest::addColumn<bool>("bosSepet");
    QTest::addColumn<QString>("mesaj");
    const QString yetki = QStringLiteral("Yetkiniz Bulunmamaktadır.");
    const QString bos = QStringLiteral("Satılacak Ürünler Listesi Boş.");
    const QString serbest = QStringLiteral("Serbest Satış İşlem miktarı değiştirilemez..");
    // Columns: user type, the right taken away (empty for none), the control, whether the
    // free-sale line is selected, whether the cart is empty, and the message expected.
    QTest::newRow("delete without right") << "Kullanıcı 1" << "SATIRSIL" << "sil" << false << false << yetki;
    QTest::newRow("quantity without right") << "Kullanıcı 1" << "SATIRMIKTAR" << "sSpeedButton23" << false << false << yetki;
    QTest::newRow("price without right") << "Kullanıcı 1" << "SATIRFIYAT" << "sSpeedButton22" << false << false << yetki;
    QTest::newRow("discount without right") << "Kullanıcı 1" << "INDIRIM" << "sSpeedButton60" << false << false << yetki;
    QTest::newRow("free sale without right") << "Kullanıcı 1" << "SERBESTSATIS" << "sSpeedButton24" << false << false
                                             << yetki;
    QTest::newRow("quantity of free sale") << "Yönetici" << "" << "sSpeedButton23" << true << false << serbest;
    QTest::newRow("price of free sale") << "Yönetici" << "" << "sSpeedButton22" << true << false << serbest;
    QTest::newRow("delete on empty cart") << "Yönetici" << "" << "sil" << false << true << bos;
    // The right is missing here as well, yet the message is the one for the empty cart: the cart
    // is checked before the right.
    QTest::newRow("quantity on empty cart") << "Kullanıcı 1" << "SATIRMIKTAR" << "sSpeedButton23" << false << true << bos;
    QTest::newRow("discount on empty cart") << "Yönetici" << "" << "sSpeedButton60" << false << true << bos;
}

void TestSatirDuzenleme::commandsRefuse()
{
    QFETCH(QString, tip);
    QFETCH(QString, hak);
    QFETCH(QString, tile);
    QFETCH(bool, serbestSatirSecili);
    QFETCH(bool, bosSepet);
    QFETCH(QString, mesaj);
    DuzenlemeKasasi k;
    if (!bosSepet) {
        k.satir(1, "ELMA", 1, tl("12,5"), "1");
        // Product number 0 makes this the free-sale line; it is written second, so sec(2) selects
        // it.
        k.satir(0, "GIDA\r\n(%10)", 1, tl("5"), "");
    }
    if (!hak.isEmpty())
        k.hak(tip, hak, 0);
    k.ac(tip);
    if (!bosSepet)
        k.sec(serbestSatirSecili ? 2 : 1);
    k.tikla(tile);
    QCOMPARE(k.mesajlar.texts(), QStringList{mesaj});
    // A refused command must not open its window, nor leave the sales window disabled behind the
    // message.
    QVERIFY(!acikPencere<TFormTUTARGIR>());
    QVERIFY(!acikPencere<TFormINDIRIMLER>());
    QVERIFY(!acikPencere<TFormFiyatlaSat>());
    QVERIFY(k.w->isEnabled());
    QCOMPARE(k.satirSayisi(), bosSepet ? 0 : 2);
    // The right given, the same cashier gets the command.
    if (!hak.isEmpty() && !bosSepet) {
        // The right is changed while the sales window stays open, so it has to be looked up at the
        // click and not remembered from the opening. The empty cart is left out, as it would be
        // refused with the right too. After "sil" one of the two lines is left; the other commands
        // only open their windows.
        k.hak(tip, hak, 1);
        k.mesajlar.clear();
        k.tikla(tile);
        QCOMPARE(k.mesajlar.texts(), QStringList());
        QCOMPARE(k.satirSayisi(), tile == "sil" ? 1 : 2);
    }
}

void TestSatirDuzenleme::deleteLines()
{
    DuzenlemeKasasi k;
    k.satir(1, "ELMA", 2, tl("12,5"), "1");
    k.satir(0, "GIDA\r\n(%10)", 1, tl("5"), "");
    k.satir(2, "ARMUT", 1, tl("10"), "2");
    k.ac();
    // Sets the last number given to 2, the one ARMUT carries; the free-sale line has none. The
    // total is 25 for two ELMA, 5 and 10.
    k.w->sepetToplami().siraNoAyarla(2);
    QCOMPARE(k.toplam(), QString("40,00"));

    // A line other than the newest: its number is not given out again.
    k.sec(1);
    k.tikla("sil");
    QCOMPARE(k.satirSayisi(), 2);
    QCOMPARE(k.toplam(), QString("15,00"));
    QCOMPARE(k.w->SiraNo(), 2);
    // The free-sale line can be deleted.
    k.sec(1);
    // ELMA is gone, so the first line is now the free-sale one: 15,00 less 5,00.
    k.tikla("sil");
    QCOMPARE(k.toplam(), QString("10,00"));
    // The only line: the cart and its total are empty, the newest number free again.
    k.tikla("sil");
    QCOMPARE(k.satirSayisi(), 0);
    QCOMPARE(k.toplam(), QString("0,00"));
    QCOMPARE(k.w->AcikSatisToplami(), Money());
    // The deleted line was the newest, number 2, so the count steps back to 1. Deleting ELMA,
    // number 1, left the count alone, because number 2 was still in use.
    QCOMPARE(k.w->SiraNo(), 1);
    QCOMPARE(k.mesajlar.texts(), QStringList());
}

void TestSatirDuzenleme::discountsUnderTheOneTotal_data()
{
    QTest::addColumn<QStringList>("adimlar"); // dialog keys; "=x" types x into the discount
    QTest::addColumn<QString>("uygula");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QString>("toplam");
    // The gross is 50,00 from 3 and 2 pieces at 10. "v" clicks the value field so that the
    // following digits go there, and "%" or "TL" turns the value into a discount, 10 % giving 5.
    // Without "v" the digits go straight into the discount, as in "keyed amount".
    QTest::newRow("10 % of 50,00") << QStringList{"v", "1", "0", "%"} << "genel" << "" << "5" << "45,00";
    QTest::newRow("TL 7,50") << QStringList{"v", "7", ",", "5", "TL"} << "genel" << "" << "7,5" << "42,50";
    QTest::newRow("keyed amount") << QStringList{"1", "2"} << "genel" << "" << "12" << "38,00";
    // One kuruş above the gross is already refused, and the message names the range.
    QTest::newRow("above the gross") << QStringList{"=50,01"} << "genel"
                                     << "İndirim 0,00 ile 50,00 arasında olmalıdır." << "" << "50,00";
    QTest::newRow("below zero") << QStringList{"-", "-", "TL"} << "genel"
                                << "İndirim 0,00 ile 50,00 arasında olmalıdır." << "" << "50,00";
    QTest::newRow("empty") << QStringList{} << "genel" << "İndirim Boş Olamaz." << "" << "50,00";
    // Nothing is applied in this row: the percent key itself gives the message.
    QTest::newRow("percent without value") << QStringList{"%"} << "" << "artı eksi olarak, Lütfen % Değer Giriniz" << ""
                                           << "50,00";
}

void TestSatirDuzenleme::discountsUnderTheOneTotal()
{
    QFETCH(QStringList, adimlar);
    QFETCH(QString, uygula);
    QFETCH(QString, mesaj);
    QFETCH(QString, indirim);
    QFETCH(QString, toplam);
    DuzenlemeKasasi k;
    k.satir(2, "ARMUT", 3, tl("10"), "1");
    k.satir(2, "ARMUT", 2, tl("10"), "2");
    k.ac();
    k.tikla("sSpeedButton60");
    auto *d = acikPencere<TFormINDIRIMLER>();
    QVERIFY(d);
    QVERIFY(!k.w->isEnabled());
    // The discounts window opens with the gross of the cart, 3 and 2 pieces at 10.
    QCOMPARE(d->findChild<QLineEdit *>("sEdit6")->text(), QString("50,00"));
    for (const QString &a : adimlar) {
        if (a == "v")
            QTest::mouseClick(d->findChild<QLineEdit *>("sEdit7"), Qt::LeftButton);
        else if (a == "%")
            d->yuzdeIndirimClick();
        else if (a == "TL")
            d->tlIndirimClick();
        else if (a == "-")
            d->eksiClick();
        else if (a.startsWith('='))
            d->findChild<QLineEdit *>("sEdit1")->setText(a.mid(1));
        else
            d->tusClick(a);
    }
    if (uygula == "genel")
        d->genelUygulaClick();
    QCOMPARE(k.mesajlar.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    // A refusal leaves the discounts window open over the disabled sales window; an accepted
    // discount closes it and frees the sales window.
    QCOMPARE(bool(acikPencere<TFormINDIRIMLER>()), !mesaj.isEmpty());
    QCOMPARE(k.w->isEnabled(), mesaj.isEmpty());
    QCOMPARE(k.indirim(), indirim);
    QCOMPARE(k.toplam(), toplam);
    if (!mesaj.isEmpty())
        return;
    // Every later change of the cart keeps the discount in the total.
    k.sec(1);
    k.tusTakimiyla("sSpeedButton23", "4");
    // The lines now come to 4 and 2 pieces at 10, that is 60. The discount is kept as an amount:
    // the 10 % row still takes off 5 and not 6.
    QCOMPARE(k.indirim(), indirim);
    QCOMPARE(k.w->AcikSatisToplami(), tl("60") - tl(qPrintable(indirim)));
    k.sec(2);
    k.tikla("sil");
    // Deleting the second line takes 20 off the gross and leaves the discount alone.
    QCOMPARE(k.w->AcikSatisToplami(), tl("40") - tl(qPrintable(indirim)));
}

void TestSatirDuzenleme::lineDiscountGoesToTheSelectedLine()
{
    DuzenlemeKasasi k;
    // Two lines of the same product, quantity and price: a discount that went by the product would
    // hit both or the wrong one.
    k.satir(1, "ELMA", 2, tl("12,5"), "1");
    k.satir(1, "ELMA", 2, tl("12,5"), "2");
    k.satir(0, "GIDA\r\n(%10)", 1, tl("5"), "");
    k.ac();
    k.sec(2);
    k.tikla("sSpeedButton60");
    auto *d = acikPencere<TFormINDIRIMLER>();
    QVERIFY(d);
    d->tusClick("5");
    d->seciliUygulaClick();
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QCOMPARE(k.tutar(1), tl("25").units());
    // 25 less 5. With the untouched 25 and the free-sale 5 the total is 50,00.
    QCOMPARE(k.tutar(2), tl("20").units());
    // The line's price carries the discount; the sale's own discount is untouched.
    QCOMPARE(k.indirim(), QString());
    QCOMPARE(k.toplam(), QString("50,00"));

    // More than the line is worth, and a free-sale line, are refused.
    k.sec(1);
    k.tikla("sSpeedButton60");
    d = acikPencere<TFormINDIRIMLER>();
    // One line is worth 25, so 26 is refused although the cart as a whole could bear it.
    d->findChild<QLineEdit *>("sEdit1")->setText("26");
    d->seciliUygulaClick();
    QCOMPARE(k.mesajlar.texts(), QStringList{"İndirim 0,00 ile 25,00 arasında olmalıdır."});
    // The refused discount leaves its window open and the sales window disabled, so it has to be
    // closed before the next line can be chosen.
    d->close();
    k.mesajlar.clear();
    k.sec(3);
    k.tikla("sSpeedButton60");
    d = acikPencere<TFormINDIRIMLER>();
    d->tusClick("1");
    d->seciliUygulaClick();
    QCOMPARE(k.mesajlar.texts(), QStringList{"Serbest Satış Ürüne İndirim uygulanamaz.."});
    QVERIFY(acikPencere<TFormINDIRIMLER>());
    d->close();
    QCOMPARE(k.toplam(), QString("50,00"));
}

void TestSatirDuzenleme::discountOpensWithGrossAndStanding()
{
    DuzenlemeKasasi k;
    k.satir(2, "ARMUT", 3, tl("10"), "1");
    k.satir(1, "ELMA", 1, tl("5"), "2");
    k.ac();
    k.tikla("sSpeedButton60");
    auto *d = acikPencere<TFormINDIRIMLER>();
    d->tusClick("1");
    d->tusClick("0");
    d->genelUygulaClick();
    // 30 for ARMUT and 5 for ELMA make 35, less 10.
    QCOMPARE(k.toplam(), QString("25,00"));
    k.tikla("sSpeedButton60");
    d = acikPencere<TFormINDIRIMLER>();
    // Opened again, the window shows the gross before the discount (35,00), the discount that
    // stands (10) and what is left to pay (25,00), so the cashier changes the standing discount
    // and does not add to it.
    QCOMPARE(d->findChild<QLineEdit *>("sEdit6")->text(), QString("35,00"));
    QCOMPARE(d->findChild<QLineEdit *>("sEdit1")->text(), QString("10"));
    QCOMPARE(d->findChild<QLineEdit *>("sEdit4")->text(), QString("25,00"));
    // Saves a picture of the window only when the variable names a folder.
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR"))
        d->grab().save(qEnvironmentVariable("VELD_SHOT_DIR") + "/indirimler.png");
    // "ÇIKIŞ" applies nothing.
    d->tusClick("0");
    d->close();
    QVERIFY(k.w->isEnabled());
    QCOMPARE(k.indirim(), QString("10"));
    QCOMPARE(k.toplam(), QString("25,00"));
    // A discount that no longer fits what is left of the sale is dropped.
    k.sec(1);
    k.tikla("sil");
    // ELMA is all that is left: 5,00, less than the standing 10. Keeping the discount would bring
    // the sale below zero, so it is removed, and the message tells the cashier why the total
    // changed.
    QCOMPARE(k.toplam(), QString("5,00"));
    QCOMPARE(k.indirim(), QString());
    QCOMPARE(k.mesajlar.texts(), QStringList{"İndirim satış tutarını aştığı için kaldırıldı."});
}

void TestSatirDuzenleme::discountOutlivesARestart_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::newRow("one file") << false;
    QTest::newRow("server") << true;
}

// The till goes down (a power cut: the window never closes) with a discount
// given to the whole sale; when it starts again the customer sees the same
// total, on the second monitor too, and pays what was agreed.
void TestSatirDuzenleme::discountOutlivesARestart()
{
    QFETCH(bool, sunucuda);
    // A missing server fails the row with its reason instead of skipping it, so the server case
    // cannot drop out unnoticed.
    if (sunucuda && !SunucuDeposu::available())
        QFAIL(qPrintable(SunucuDeposu::missingReason()));
    DuzenlemeKasasi k(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
    Sorgu(k.veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimSatisFiyati) "
                            "VALUES (3, 'ÇAY', '333', 100, ?), (4, 'KOLA', '444', 100, ?), (5, 'EKMEK', '555', 100, ?), "
                            "(6, 'SU', '666', 100, ?)")
        .bind(tl("20")).bind(tl("30")).bind(tl("10")).bind(tl("10")).exec();
    // Acts as a barcode scanner: the code is put into the field and Return ends it. The lines go
    // through the window this way, which gives them their numbers itself.
    const auto okut = [&k](const char *kod) {
        auto *barkod = k.bul<QLineEdit>("seriNumarasi");
        barkod->setText(QLatin1String(kod));
        QTest::keyClick(barkod, Qt::Key_Return);
    };
    k.ac();
    for (const char *kod : {"333", "444", "555"})
        okut(kod);
    k.tikla("sSpeedButton60");
    auto *d = acikPencere<TFormINDIRIMLER>();
    QVERIFY(d);
    d->tusClick("1");
    d->tusClick("0");
    d->genelUygulaClick();
    // ÇAY 20, KOLA 30 and EKMEK 10 make 60, less the 10 keyed.
    QCOMPARE(k.toplam(), QString("50,00"));
    // Deleting destroys the window without a close event, so nothing the window would do on
    // closing can save the discount. It must have been stored when it was given.
    delete k.w.data();

    // The customer's monitor is there when the till comes back.
    struct IkinciEkranKapat
    {
        // Cleans up in a destructor because a failed QCOMPARE returns from the test at once.
        // Declared after k, it runs before k is destroyed. The screens are a state that later
        // tests share, so the single 1366 by 768 one has to come back.
        ~IkinciEkranKapat()
        {
            if (TForm2 *e = TForm2::acik())
                e->close();
            // Carries out pending deferred deletions now, while the second screen still exists,
            // instead of leaving them to an event loop that may run later.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!OffscreenScreens::set(1366, 768))
                qWarning("the screens stay as the test set them");
        }
    } ikinciEkranKapat;
    // The second screen, the folder and the setting have to be in place before ac(), after which
    // the customer's window is expected to be open.
    QVERIFY(OffscreenScreens::set({QSize(1366, 768), QSize(1024, 768)}));
    QVERIFY(QDir().mkpath("RESIMLER/REKLAM"));
    QVERIFY(AyarDeposu().yaz("2Ekran", "Aktif"));
    k.ac();
    QVERIFY(TForm2::acik());
    const auto musteriToplami = [] {
        return TForm2::acik()->findChild<QLabel *>("labelToplamTutar")->text();
    };
    QCOMPARE(k.toplam(), QString("50,00"));
    QCOMPARE(musteriToplami(), QString("50,00"));
    QCOMPARE(k.indirim(), QString("10"));
    k.tikla("sSpeedButton60");
    d = acikPencere<TFormINDIRIMLER>();
    QVERIFY(d);
    // The discount came back as a discount: the gross is still 60,00 and 10 stands against it.
    // Lines stored with lowered prices would show the same total but a gross of 50,00.
    QCOMPARE(d->findChild<QLineEdit *>("sEdit6")->text(), QString("60,00"));
    QCOMPARE(d->findChild<QLineEdit *>("sEdit1")->text(), QString("10"));
    QCOMPARE(d->findChild<QLineEdit *>("sEdit4")->text(), QString("50,00"));
    d->close();

    // The next line is numbered after the three that came back.
    okut("666");
    QCOMPARE(Sorgu(k.veri->baglanti2, "SELECT MasaAdi FROM GeciciSatilanUrunler ORDER BY UrunSatisNo DESC LIMIT 1")
                 .scalar()
                 .toString(),
             QString("4"));
    // SU adds 10 to the gross, 70 less the standing 10. The customer's screen has to follow the
    // change as well.
    QCOMPARE(k.toplam(), QString("60,00"));
    QCOMPARE(musteriToplami(), QString("60,00"));
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", "4")); // stored without a receipt
    k.tikla("NakitSatis");
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QCOMPARE(DuzenlemeKasasi::para("SELECT ToplamTutar FROM Satislar", k.veri->baglanti), tl("60"));
    // Kazanc holds the discount of the whole sale, 10, next to the total already reduced by it.
    QCOMPARE(DuzenlemeKasasi::para("SELECT Kazanc FROM Satislar", k.veri->baglanti), tl("10"));
    QCOMPARE(k.toplam(), QString("0,00"));
}

void TestSatirDuzenleme::storedSaleMatchesReceiptAfterDiscount()
{
    DuzenlemeKasasi k;
    k.satir(2, "ARMUT", 3, tl("10"), "1");
    k.satir(1, "ELMA", 2, tl("12,5"), "2");
    k.ac();
    QStringList basilan;
    // Takes the finished pages in place of a preview and notes the two header texts. An item that
    // is not on the page adds an empty text, so there are two entries for each run. The handler
    // captures local variables by reference, so the former one is put back below as soon as the
    // sale is done.
    const auto onceki = ReportPreview::setHandler([&](const RenderedReport &r, const QString &) {
        const RenderedPage &p = r.pages.first();
        for (const char *ad : {"Indirim", "Toplam"})
            basilan << (p.item(QLatin1String(ad)) ? p.item(QLatin1String(ad))->text : QString());
    });
    // Mode 2 previews and stores, so one click on the payment gives both the receipt and the
    // stored sale to compare.
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", "2"));
    k.tikla("sSpeedButton60");
    auto *d = acikPencere<TFormINDIRIMLER>();
    QTest::mouseClick(d->findChild<QLineEdit *>("sEdit7"), Qt::LeftButton);
    d->tusClick("1");
    d->tusClick("0");
    d->yuzdeIndirimClick();
    d->genelUygulaClick();
    // A quantity change after the discount keeps it.
    k.sec(1);
    k.tusTakimiyla("sSpeedButton23", "4");
    // 10 % of the first gross of 55,00 is 5,50. With a fourth ARMUT the gross is 65,00, and 5,50
    // off that is 59,50; the percentage is not worked out again.
    QCOMPARE(k.toplam(), QString("59,50"));
    k.tikla("NakitSatis");
    ReportPreview::setHandler(onceki);
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QCOMPARE(DuzenlemeKasasi::para("SELECT ToplamTutar FROM Satislar", k.veri->baglanti), tl("59,5"));
    QCOMPARE(DuzenlemeKasasi::para("SELECT Kazanc FROM Satislar", k.veri->baglanti), tl("5,5"));
    // Two entries mean the receipt was produced once.
    QCOMPARE(basilan.size(), 2);
    QVERIFY2(basilan.at(0).contains("5,50"), qPrintable(basilan.at(0)));
    QVERIFY2(basilan.at(1).contains("59,50"), qPrintable(basilan.at(1)));
}

void TestSatirDuzenleme::dialogTotalIsCharged_data()
{
    QTest::addColumn<QStringList>("satirlar");   // "name quantity price"
    QTest::addColumn<QString>("satirIndirimi");  // "line amount": a line's discount given first
    QTest::addColumn<QString>("duran");          // a discount of the whole sale given next
    QTest::addColumn<QStringList>("tuslar");     // the dialog's keys; "v" touches the value field
    QTest::addColumn<int>("seciliSatir");         // 0: "GENEL İNDİRİM UYGULA", else that line's
    QTest::addColumn<QString>("genelToplam");
    QTest::addColumn<QString>("indirim");        // the print question's, and the receipt's when given
    const QStringList cayKola = {"ÇAY 1 20", "KOLA 1 30"};
    // 5 stands against the whole sale of 50,00, then 3 is given to KOLA. The total is 47,00 and
    // not 42,00: the sale's discount goes when the line's is applied, and the print question reads
    // "0 TL".
    QTest::newRow("a line's discount replaces the sale's")
        << cayKola << "" << "5" << QStringList{"SİL", "3"} << 2 << "47,00" << "0 TL";
    QTest::newRow("the sale's discount replaces the sale's")
        << cayKola << "" << "5" << QStringList{"SİL", "3"} << 0 << "47,00" << "3,00";
    // The window starts from the lines as they are, 2 off KOLA included.
    QTest::newRow("the sale's discount after a line's")
        << cayKola << "2 2" << "" << QStringList{"3"} << 0 << "45,00" << "3,00";
    // 50,00 less 7,77 is 42,23, or 0,08446 for one piece. Rounded to 0,0845, the price times 500
    // would give 42,25, so the amount of the line has to be kept and not worked out from its
    // price.
    QTest::newRow("7,77 off 500 at 0,10")
        << QStringList{"SAKIZ 500 0,10"} << "" << "" << QStringList{"7", ",", "7", "7"} << 1 << "42,23" << "0 TL";
    // One piece comes to 0,09995, which rounds to 0,1000. Worked out from that price, the line
    // would be back at 100,00 and the discount lost.
    QTest::newRow("0,05 off 1000 at 0,10")
        << QStringList{"SAKIZ 1000 0,10"} << "" << "" << QStringList{"0", ",", "0", "5"} << 1 << "99,95" << "0 TL";
    // The discount is rounded to a whole kuruş first, 1,56, and the total follows from it: 8,44.
    // Rounding both on their own could leave a receipt whose figures do not add up.
    QTest::newRow("1,555 off the sale")
        << QStringList{"ELMA 1 10"} << "" << "" << QStringList{"1", ",", "5", "5", "5"} << 0 << "8,44" << "1,56";
    QTest::newRow("1,555 off a line")
        << QStringList{"ELMA 1 10"} << "" << "" << QStringList{"1", ",", "5", "5", "5"} << 1 << "8,44" << "0 TL";
    // 0,5 % of 0,99 is 0,00495 and rounds to nothing. The discount was still given, so the print
    // question shows "0,00" and not the "0 TL" of a sale without one.
    QTest::newRow("0,5 % of 0,99")
        << QStringList{"ELMA 1 0,99"} << "" << "" << QStringList{"v", "0", ",", "5", "%"} << 0 << "0,99" << "0,00";
}

// What the discounts window shows as "GENEL TOPLAM" is what the till then
// shows, after a restart too, asks in the print question, prints and stores:
// whichever key applies the discount, whatever discount stood before, on a
// line of many pieces and with a discount keyed to a fraction of a kuruş.
void TestSatirDuzenleme::dialogTotalIsCharged()
{
    QFETCH(QStringList, satirlar);
    QFETCH(QString, satirIndirimi);
    QFETCH(QString, duran);
    QFETCH(QStringList, tuslar);
    QFETCH(int, seciliSatir);
    QFETCH(QString, genelToplam);
    QFETCH(QString, indirim);
    DuzenlemeKasasi k;
    for (int i = 0; i < satirlar.size(); ++i) {
        // A line is split at its spaces, so a name in the table must be one word. The product
        // numbers alternate between 1 and 2, the two that the store has; the name and price come
        // from the table.
        const QStringList p = satirlar.at(i).split(' ');
        k.satir(i % 2 + 1, p[0], p[1].toDouble(), tl(qPrintable(p[2])), QString::number(i + 1));
    }
    k.ac();
    if (!satirIndirimi.isEmpty()) {
        k.sec(satirIndirimi.section(' ', 0, 0).toInt());
        k.tikla("sSpeedButton60");
        auto *d = acikPencere<TFormINDIRIMLER>();
        d->findChild<QLineEdit *>("sEdit1")->setText(satirIndirimi.section(' ', 1));
        d->seciliUygulaClick();
    }
    if (!duran.isEmpty()) {
        k.tikla("sSpeedButton60");
        auto *d = acikPencere<TFormINDIRIMLER>();
        d->findChild<QLineEdit *>("sEdit1")->setText(duran);
        d->genelUygulaClick();
        QCOMPARE(k.indirim(), duran);
    }
    if (seciliSatir)
        k.sec(seciliSatir);
    k.tikla("sSpeedButton60");
    auto *d = acikPencere<TFormINDIRIMLER>();
    QVERIFY(d);
    for (const QString &t : tuslar) {
        if (t == "v")
            QTest::mouseClick(d->findChild<QLineEdit *>("sEdit7"), Qt::LeftButton);
        else if (t == "%")
            d->yuzdeIndirimClick();
        else
            d->tusClick(t);
    }
    // Read before the discount is applied: this is the promise that every later figure in the test
    // is held to.
    QCOMPARE(d->findChild<QLineEdit *>("sEdit4")->text(), genelToplam);
    if (seciliSatir)
        d->seciliUygulaClick();
    else
        d->genelUygulaClick();
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QVERIFY(!acikPencere<TFormINDIRIMLER>());
    QCOMPARE(k.toplam(), genelToplam);
    if (seciliSatir) {
        // A new name typed over the discounted line in the grid leaves what it comes to.
        auto *g = k.bul<QTableView>("DBGrid1");
        g->setFocus();
        // The row is remembered before editing, so the check afterwards looks at the same line
        // wherever the selection has moved. Column 1 is the name.
        const int satir = g->currentIndex().row();
        g->setCurrentIndex(g->model()->index(satir, 1));
        k.w->DBGrid1DblClick();
        auto *editor = g->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText("İNDİRİMLİ");
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits for the new name to arrive in the grid, as it need not be there the moment Return
        // is pressed.
        QTRY_COMPARE(g->model()->index(satir, 1).data().toString(), QString("İNDİRİMLİ"));
        QCOMPARE(k.toplam(), genelToplam);
    }

    // The till goes down and comes back with the same sale.
    delete k.w.data();
    k.ac();
    QCOMPARE(k.toplam(), genelToplam);
    QCOMPARE(k.mesajlar.texts(), QStringList());

    // Mode 3 asks before it stores, which brings up the question whose texts are checked here. Its
    // answer leaves the cart as it is, so the same sale can be paid again in mode 2.
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", "3"));
    k.tikla("NakitSatis");
    TFormDialog *soru = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<TFormDialog *>(w); s && s->isVisible())
            soru = s;
    QVERIFY(soru);
    QCOMPARE(soru->Label3()->text(), "Toplam Tutar : " + genelToplam);
    QCOMPARE(soru->Label4()->text(), "İndirim : " + indirim);
    soru->BitBtn2Click(); // "KAPAT": nothing stored, the cart waits

    QStringList basilan;
    QStringList basilanSatirlar;
    const auto onceki = ReportPreview::setHandler([&](const RenderedReport &r, const QString &) {
        // Collects the amount of each printed line over all pages, and the two header texts once a
        // page. The count of two below therefore also says that the receipt was one page, produced
        // once.
        for (const RenderedPage &p : r.pages) {
            for (const RenderedItem *i : p.itemsNamed("UrunSatisTutari"))
                basilanSatirlar << i->text;
            for (const char *ad : {"Indirim", "Toplam"})
                basilan << (p.item(QLatin1String(ad)) ? p.item(QLatin1String(ad))->text : QString());
        }
    });
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", "2"));
    k.tikla("NakitSatis");
    ReportPreview::setHandler(onceki);
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QCOMPARE(basilan.size(), 2);
    // The question writes "0 TL" where there is no discount, while the receipt leaves the field
    // empty.
    QCOMPARE(basilan.at(0), indirim == "0 TL" ? QString() : "İndirim : " + indirim);
    QVERIFY2(basilan.at(1).contains(genelToplam), qPrintable(basilan.at(1)));
    const Money toplam = tl(qPrintable(genelToplam));
    QCOMPARE(DuzenlemeKasasi::para("SELECT ToplamTutar FROM Satislar", k.veri->baglanti), toplam);
    QCOMPARE(DuzenlemeKasasi::para("SELECT nakit FROM satisHareketleri", k.veri->baglanti), toplam);
    // The printed and stored lines, less the sale's discount, make the total.
    const Money satirToplami =
        DuzenlemeKasasi::para("SELECT SUM(UrunSatisTutari) FROM SatilanUrunler", k.veri->baglanti);
    // The column can be NULL for a sale without a discount, which has to count as 0 in the
    // subtraction below.
    const Money kazanc = DuzenlemeKasasi::para("SELECT COALESCE(Kazanc, 0) FROM Satislar", k.veri->baglanti);
    QCOMPARE(satirToplami - kazanc, toplam);
    Money basilanToplam;
    // The printed lines are added up from their texts, so an amount rounded only for the paper
    // would show as a difference from the stored sum.
    for (const QString &t : std::as_const(basilanSatirlar))
        basilanToplam += tl(qPrintable(t));
    QCOMPARE(basilanToplam, satirToplami);
    // 42,23 divided by 500 is 0,08446, stored as 0,0845.
    if (satirlar.size() == 1 && satirlar.first().startsWith("SAKIZ 500")) {
        // The price is what the amount makes one piece, to a ten-thousandth.
        QCOMPARE(DuzenlemeKasasi::para("SELECT BirimSatisFiyati FROM SatilanUrunler", k.veri->baglanti), tl("0,0845"));
    }
}

void TestSatirDuzenleme::quantityKeyedOverADiscountedLine_data()
{
    QTest::addColumn<bool>("izgarada");           // typed over in the grid, else keyed on "SATIR MİKTARI"
    QTest::addColumn<QString>("satir");           // SAKIZ at 0,10 (second price 0,11): "quantity discount"
    QTest::addColumn<QString>("araya");           // "2. FİYAT", or a discount of the whole sale, given next
    QTest::addColumn<QStringList>("miktarlar");   // keyed over it one after the other
    QTest::addColumn<QString>("toplam");          // the line's amount; the sale's is less its discount
    // The keypad and the grid are two ways to the same change, so the shared rows run through
    // both.
    for (const bool izgarada : {false, true}) {
        const char *yol = izgarada ? "grid" : "keypad";
        // The same quantity in another text than the grid shows.
        QTest::addRow("%s: 1000 less 0,05, 1000,00 again", yol)
            << izgarada << "1000 0,05" << "" << QStringList{"1000,00"} << "99,95";
        QTest::addRow("%s: 500 less 7,77, 500,0 again", yol)
            << izgarada << "500 7,77" << "" << QStringList{"500,0"} << "42,23";
        // The discount grows with the quantity: 7,77 for 500 is 15,54 for 1000, and 100,00 less
        // that is 84,46.
        QTest::addRow("%s: 500 less 7,77, then 1000", yol)
            << izgarada << "500 7,77" << "" << QStringList{"1000"} << "84,46";
        // Half of 99,95 is 49,975, which a line cannot hold in whole kuruş. Doubling the rounded
        // amount would give 99,94 or 99,96, so the discount has to be carried from what was first
        // given and not from the last amount.
        QTest::addRow("%s: 1000 less 0,05, then 500 and 1000", yol)
            << izgarada << "1000 0,05" << "" << QStringList{"500", "1000"} << "99,95";
        // The second price ends the line's discount; one of the whole sale
        // leaves it, and is taken off the sale beside it.
        QTest::addRow("%s: 500 less 7,77, 2. FİYAT, then 1000", yol)
            << izgarada << "500 7,77" << "2. FİYAT" << QStringList{"1000"} << "110,00";
        // The line comes to 84,46 as without the sale's discount; the 2 is taken off afterwards,
        // so the sale is 82,46.
        QTest::addRow("%s: 500 less 7,77, 2 off the sale, then 1000", yol)
            << izgarada << "500 7,77" << "2" << QStringList{"1000"} << "84,46";
    }
    // Only the grid takes a quantity of 0 (the keypad refuses it): the line
    // comes to nothing, and its discount waits for the next quantity.
    QTest::newRow("grid: 500 less 7,77, then 0 and 500") << true << "500 7,77" << "" << QStringList{"0", "500"}
                                                         << "42,23";
    QTest::newRow("grid: 1000 less 0,05, then 0, 500, empty and 1000")
        << true << "1000 0,05" << "" << QStringList{"0", "500", "", "1000"} << "99,95";
    // After the second price no discount is waiting any more, so the way through 0 must not bring
    // the old one back: 1000 at 0,11 is 110,00.
    QTest::newRow("grid: 500 less 7,77, 2. FİYAT, then 0 and 1000")
        << true << "500 7,77" << "2. FİYAT" << QStringList{"0", "1000"} << "110,00";
}

// A quantity keyed over a line that has its own discount, on the keypad or
// in the grid: the same quantity leaves the line as it was, a new one keeps
// the discount in proportion. The till shows it, after a restart too, and
// the stored sale is charged it.
void TestSatirDuzenleme::quantityKeyedOverADiscountedLine()
{
    QFETCH(bool, izgarada);
    QFETCH(QString, satir);
    QFETCH(QString, araya);
    QFETCH(QStringList, miktarlar);
    QFETCH(QString, toplam);
    DuzenlemeKasasi k;
    // The second price has to be in the store before the window opens and "2. FİYAT" is pressed.
    Sorgu(k.veri->baglanti, "UPDATE Urunler SET BirimSatisFiyati2 = ? WHERE UrunNo = 1").bind(tl("0,11")).exec();
    k.satir(1, "SAKIZ", satir.section(' ', 0, 0).toDouble(), tl("0,10"), "1");
    k.ac();
    k.sec(1);
    k.tikla("sSpeedButton60");
    auto *d = acikPencere<TFormINDIRIMLER>();
    QVERIFY(d);
    d->findChild<QLineEdit *>("sEdit1")->setText(satir.section(' ', 1));
    d->seciliUygulaClick();
    QCOMPARE(k.mesajlar.texts(), QStringList());
    // Stays zero unless a discount of the whole sale is given, so the same subtraction serves all
    // rows below.
    Money genel;
    if (araya == "2. FİYAT") {
        k.tikla("BitBtn12");
    } else if (!araya.isEmpty()) {
        k.tikla("sSpeedButton60");
        d = acikPencere<TFormINDIRIMLER>();
        QVERIFY(d);
        d->findChild<QLineEdit *>("sEdit1")->setText(araya);
        d->genelUygulaClick();
        genel = tl(qPrintable(araya));
    }
    QCOMPARE(k.mesajlar.texts(), QStringList());

    for (const QString &miktar : std::as_const(miktarlar)) {
        // Selects the line anew for each quantity, since the edit before may have moved the
        // selection.
        k.sec(1);
        if (izgarada) {
            auto *g = k.bul<QTableView>("DBGrid1");
            g->setFocus();
            // Column 2 is the quantity.
            g->setCurrentIndex(g->model()->index(g->currentIndex().row(), 2));
            k.w->DBGrid1DblClick();
            auto *editor = g->findChild<QLineEdit *>();
            QVERIFY(editor);
            // Real key strokes, so the editor treats them as it would the cashier's. For the empty
            // quantity nothing is typed and Return confirms the cleared field.
            editor->clear();
            QTest::keyClicks(editor, miktar);
            QTest::keyClick(editor, Qt::Key_Return);
            // The editor may outlive Return for a moment. Waiting until it is gone keeps the next
            // round from finding the old one and typing into it.
            QTRY_VERIFY(!g->findChild<QLineEdit *>());
            k.w->DBGrid1Exit();
        } else {
            k.tusTakimiyla("sSpeedButton23", miktar);
        }
        QCOMPARE(k.mesajlar.texts(), QStringList());
    }
    const Money satirTutari = tl(qPrintable(toplam));
    const QString satisToplami = (satirTutari - genel).toText();
    // Waits for the label, then compares the stored row: the line carries its own amount, and only
    // the sale is less the discount given to the whole of it.
    QTRY_COMPARE(k.toplam(), satisToplami);
    QCOMPARE(k.tutar(1), satirTutari.units());

    // The till goes down and comes back with the same line.
    delete k.w.data();
    k.ac();
    QCOMPARE(k.toplam(), satisToplami);

    // Mode 4 stores at once, with no question and no receipt.
    QVERIFY(AyarDeposu().yaz("NakitSatisFisi", "4"));
    k.tikla("NakitSatis");
    QCOMPARE(k.mesajlar.texts(), QStringList());
    QCOMPARE(DuzenlemeKasasi::para("SELECT ToplamTutar FROM Satislar", k.veri->baglanti), satirTutari - genel);
    QCOMPARE(DuzenlemeKasasi::para("SELECT UrunSatisTutari FROM SatilanUrunler", k.veri->baglanti), satirTutari);
    QCOMPARE(DuzenlemeKasasi::para("SELECT nakit FROM satisHareketleri", k.veri->baglanti), satirTutari - genel);
    // Nothing of the line's discount is left beside the emptied cart.
    QCOMPARE(Sorgu(k.veri->baglanti2, "SELECT count(*) FROM SatirIndirimleri").scalar().toInt(), 0);
}

// An exchange's value waiting in the cart (a total below zero) and no
// discount: nothing is removed, so the cashier is told nothing, whether a
// line goes or the till starts again.
void TestSatirDuzenleme::exchangeWithoutDiscountGivesNoBox()
{
    DuzenlemeKasasi k;
    // Written before the window opens, which has to count it: 12,50 and 10,00 less 25,00 is -2,50.
    DegisimAlacagi(k.veri->baglanti2).ekle(7000000, {tl("25"), tl("25"), Money(), Money()}, QDateTime::currentDateTime());
    k.satir(1, "ELMA", 1, tl("12,5"), "1");
    k.satir(2, "ARMUT", 1, tl("10"), "2");
    k.ac();
    QCOMPARE(k.toplam(), QString("-2,50"));
    k.sec(1);
    k.tikla("sil");
    // Without ELMA 10,00 less 25,00 is left. A discount of nothing is still larger than a total
    // below zero, so a plain comparison of the two would announce the removal of a discount that
    // was never given.
    QCOMPARE(k.toplam(), QString("-15,00"));
    QCOMPARE(k.mesajlar.texts(), QStringList());
    delete k.w.data();
    k.ac();
    QCOMPARE(k.toplam(), QString("-15,00"));
    // ARMUT is the only line, so none has to be selected first. The exchange's value remains when
    // the cart is empty.
    k.tikla("sil");
    QCOMPARE(k.toplam(), QString("-25,00"));
    QCOMPARE(k.indirim(), QString());
    QCOMPARE(k.mesajlar.texts(), QStringList());
}

void TestSatirDuzenleme::freeSaleAddsLine_data()
{
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<QString>("maliyet");
    // The percentage in the label is the margin, and the cost is the amount less that share: 25 %
    // of 20 leaves 15, and at 100 % the cost is 0.
    QTest::newRow("25 %") << "20" << "GIDA\r\n(%25)" << "15";
    QTest::newRow("0 %") << "20" << "GIDA\r\n(%0)" << "20";
    QTest::newRow("100 %") << "20" << "GIDA\r\n(%100)" << "0";
    QTest::newRow("thousands point") << "1.250" << "GIDA\r\n(%10)" << "1125";
    // 97 % of 25,5 is 24,735: the cost keeps the third decimal and is not rounded to a kuruş.
    QTest::newRow("decimals") << "25,5" << "GIDA\r\n(%3)" << "24,735";
}

void TestSatirDuzenleme::freeSaleAddsLine()
{
    QFETCH(QString, tutar);
    QFETCH(QString, etiket);
    QFETCH(QString, maliyet);
    DuzenlemeKasasi k;
    k.ac();
    QVERIFY(k.w->FiyatlaSatClick(tutar, etiket));
    QCOMPARE(k.mesajlar.texts(), QStringList());
    Sorgu q(k.veri->baglanti2, "SELECT UrunNo, barkod, BirimAdedi, BirimSatisFiyati, UrunSatisTutari, AlisFiyati, "
                               "UrunAdi, SatisNo, MasaAdi FROM GeciciSatilanUrunler");
    q.exec();
    QVERIFY(q.next());
    // The result is used without a check, so the table may hold only amounts that can be parsed.
    const Money beklenen = *Money::parse(tutar);
    // Number 0 and the barcode of nine zeros mark the line as a free sale, the same form that
    // satir() writes for product 0. Price and amount are equal because the quantity is 1.
    QCOMPARE(q.integer(0), 0);
    QCOMPARE(q.text(1), QString("000000000"));
    QCOMPARE(q.number(2), 1.0);
    QCOMPARE(q.money(3), beklenen);
    QCOMPARE(q.money(4), beklenen);
    QCOMPARE(q.money(5), tl(qPrintable(maliyet)));
    QCOMPARE(q.text(6), etiket);
    QCOMPARE(q.integer(7), 7000001);
    QCOMPARE(q.text(8), QString());
    // Exactly one line was added.
    QVERIFY(!q.next());
    QCOMPARE(k.w->AcikSatisToplami(), beklenen);
    // A free-sale line takes no number: the count stays at 0 and the stored number is empty.
    QCOMPARE(k.w->SiraNo(), 0);
    // The cart grid shows the group and the margin tag on its one line.
    const QAbstractItemModel *izgara = k.w->findChild<QTableView *>("DBGrid1")->model();
    // The store keeps the line break between group and margin; the grid shows a space in its
    // place.
    QCOMPARE(izgara->index(0, 1).data().toString(), QString(etiket).replace("\r\n", " "));
}

void TestSatirDuzenleme::freeSaleRefusesBadInput_data()
{
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<QString>("mesaj");
    // Unlike the quantity on the keypad, a zero here gets the same message as a text that is no
    // amount.
    QTest::newRow("double zero") << "00" << "GIDA\r\n(%25)" << "'00' geçerli bir tutar değil.";
    QTest::newRow("lone comma") << "," << "GIDA\r\n(%25)" << "',' geçerli bir tutar değil.";
    // The amount is good in this row, so the empty label alone causes the refusal.
    QTest::newRow("slot without group") << "20" << ""
                                        << "Bu düğmeye bağlı bir grup yok. Sağ tıklayıp bir grup ekleyin.";
}

void TestSatirDuzenleme::freeSaleRefusesBadInput()
{
    QFETCH(QString, tutar);
    QFETCH(QString, etiket);
    QFETCH(QString, mesaj);
    DuzenlemeKasasi k;
    k.ac();
    // A refusal gives one message, returns false and leaves neither a line nor a total behind.
    QVERIFY(!k.w->FiyatlaSatClick(tutar, etiket));
    QCOMPARE(k.mesajlar.texts(), QStringList{mesaj});
    QCOMPARE(k.satirSayisi(), 0);
    QCOMPARE(k.toplam(), QString("0,00"));
}

// The screen has the size that ac() passes to the window and that the restart test puts back after
// using two monitors.
VELD_TEST_WITH_SCREEN(TestSatirDuzenleme, 1366, 768)
#include "tst_satirduzenleme.moc"
