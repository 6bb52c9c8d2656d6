/*
 * Drives the bulk price change window against a temporary store and checks the prices, the
 * messages and the saved settings that result. Around each test function a fresh store, message
 * recorder and parent widget are set up, and the window is opened on top of them. A question shown
 * by the window is answered by the recorder, so the answer has to be queued before the click that
 * asks. Prices are compared as raw integers with 10000 units to one whole, so 100 reads as
 * 1000000.
 */
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "products/OranAlani.h"
#include "products/TformFiyatDegisiklikleri.h"
#include "products/TopluFiyatDegistirici.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QString Kapsam = QStringLiteral("SystemStartOptions2");
const QString Oran = QStringLiteral("SystemStartOptions3");

// Test store with helpers to add a product and to read its prices back straight from the table, so
// that the checks don't depend on what the window displays.
struct Depo : TestDeposu
{
    // Writes the same amount to both price columns and returns the new product number. The text
    // must be a valid price with a comma for decimals, such as "3,33", because the result of parse
    // is dereferenced unchecked. Group 1 is "GENEL" and group 2 is "Terazili Ürün Grubu" in the
    // tests below.
    qlonglong urunEkle(const char *fiyat, int kategoriNo)
    {
        Sorgu q(veri->baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, KategoriNo, BirimSatisFiyati, "
                                               "BirimSatisFiyati2) VALUES ('ÜRÜN', ?, ?, ?)"));
        const Money m = *Money::parse(QString::fromLatin1(fiyat));
        q.bind(kategoriNo).bind(m).bind(m).exec();
        return q.lastInsertId();
    }
    // Gives both prices as "first/second" in raw units, so one comparison covers both columns. The
    // product must exist, as the result of the first next() isn't checked.
    QString fiyat(qlonglong no)
    {
        Sorgu q(veri->baglanti, QStringLiteral("SELECT BirimSatisFiyati, BirimSatisFiyati2 FROM Urunler WHERE UrunNo = ?"));
        q.bind(no).exec();
        q.next();
        const QString s = QString::number(q.money(0).units()) + QLatin1Char('/') + QString::number(q.money(1).units());
        // Steps past the single row to run the SELECT to its end; both values have to be read
        // before this.
        q.next();
        return s;
    }
};

// Opens the settings anew on every call. Comparing the result with QString() accepts a null as
// well as an empty value, since Qt treats the two as equal.
QString ayar(const QString &ad)
{
    return AyarDeposu(AyarDeposu::Anahtar::System).oku(ad);
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// pairs a slot with the "_data" slot of the same name. Q_OBJECT in a .cpp file is why the
// generated .moc is included at the end.
class TestTformFiyatDegisiklikleri : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOverItsCallerWithTheGroupsListed();
    void cancelInTheQuestionChangesNothing();
    void oneGroupChangeAndItsUndo();
    void refusedPercentageAsksNothing_data();
    void refusedPercentageAsksNothing();
    void undoSaysWhatItLeftAlone();
    void undoOfAChangeReplacedWhileAskedSaysSo();
    void percentageFieldTakesANumberOnly();
    void undoOfALeftChosenProductsRecord();
    void escapeCloses();

private:
    TformFiyatDegisiklikleri *ac();

    std::unique_ptr<Depo> m_depo;
    std::unique_ptr<MessageRecorder> m_kayit;
    std::unique_ptr<QWidget> m_ayarlar;
};

void TestTformFiyatDegisiklikleri::init()
{
    m_depo = std::make_unique<Depo>();
    m_kayit = std::make_unique<MessageRecorder>();
    m_ayarlar = std::make_unique<QWidget>();
}

// Tears down in the reverse order of init(). A failed QCOMPARE or QVERIFY returns from the test
// before its "delete w", so the window may still be alive as a child of m_ayarlar; it has to go
// while the store it was given still exists.
void TestTformFiyatDegisiklikleri::cleanup()
{
    m_ayarlar.reset();
    m_kayit.reset();
    m_depo.reset();
}

// Creates the window without showing it. The parent owns it, but a test may delete it sooner,
// which also removes it from the parent. Calling this again within one test opens a second window
// on the same store.
TformFiyatDegisiklikleri *TestTformFiyatDegisiklikleri::ac()
{
    return new TformFiyatDegisiklikleri(m_ayarlar.get(), *m_depo->veri, QSize(1057, 768));
}

void TestTformFiyatDegisiklikleri::opensOverItsCallerWithTheGroupsListed()
{
    // The group has to be in the table before the window is created. With number 7 it comes after
    // the two groups already in the store, although "AA" would be first by name.
    Sorgu(m_depo->veri->baglanti, QStringLiteral("INSERT INTO Kategoriler (KategoriNo, KategoriAdi) VALUES (7, 'AA')")).exec();
    auto *w = ac();
    QCOMPARE(w->windowTitle(), QStringLiteral("Fiyat Değişiklikleri"));
    QCOMPARE(w->windowModality(), Qt::WindowModal);
    QCOMPARE(w->parentWidget(), m_ayarlar.get());
    QCOMPARE(w->height(), TformFiyatDegisiklikleri::Yukseklik);
    QVERIFY(w->tumKategoriler->isChecked());
    // Two scopes: every product, or one group.
    QCOMPARE(w->GroupBox1->findChildren<QRadioButton *>().size(), 2);
    // Table order, not name order.
    QCOMPARE(w->ComboKategoriler->count(), 3);
    QCOMPARE(w->ComboKategoriler->itemText(0), QStringLiteral("GENEL"));
    QCOMPARE(w->ComboKategoriler->itemText(1), QStringLiteral("Terazili Ürün Grubu"));
    QCOMPARE(w->ComboKategoriler->itemText(2), QStringLiteral("AA"));
    QCOMPARE(w->ComboKategoriler->currentIndex(), 0);
    QVERIFY(!w->ComboKategoriler->isEnabled());
    w->sadeceBuKategori->click();
    QVERIFY(w->ComboKategoriler->isEnabled());
    w->tumKategoriler->click();
    QVERIFY(!w->ComboKategoriler->isEnabled());
    QCOMPARE(w->zamOrani->text(), QStringLiteral("10"));
    QVERIFY(!w->Label2->isEnabled());
    // isVisibleTo() asks whether the bar would show if the window did. Plain isVisible() would be
    // false here in any case, because the window is never shown.
    QVERIFY(!w->pBar->isVisibleTo(w));
    delete w;
}

void TestTformFiyatDegisiklikleri::cancelInTheQuestionChangesNothing()
{
    const qlonglong no = m_depo->urunEkle("100", 1);
    auto *w = ac();
    m_kayit->answerNext(Mesaj::Cevap::Iptal);
    w->degistirClick();
    // One message means the question alone: after Iptal no success message may follow.
    QCOMPARE(m_kayit->messages().size(), 1);
    const Mesaj::Istek soru = m_kayit->messages().at(0);
    QCOMPARE(soru.metin, QStringLiteral("Kategori : Tüm Kategoriler,   Zam Oranı : %10"));
    QCOMPARE(soru.baslik, QStringLiteral("Fiyat Değişiklikleri"));
    QCOMPARE(soru.simge, Mesaj::Simge::Soru);
    QCOMPARE(soru.dugmeler, Mesaj::Dugmeler::TamamIptal);
    QCOMPARE(m_depo->fiyat(no), QStringLiteral("1000000/1000000"));
    QCOMPARE(ayar(Kapsam), QString());
    QVERIFY(!w->Label2->isEnabled());
    delete w;
}

void TestTformFiyatDegisiklikleri::oneGroupChangeAndItsUndo()
{
    const qlonglong terazi = m_depo->urunEkle("3,33", 2);
    const qlonglong genel = m_depo->urunEkle("100", 1);
    auto *w = ac();
    w->sadeceBuKategori->click();
    // Index 1 is "Terazili Ürün Grubu", group 2, so only the first of the two products is in
    // scope.
    w->ComboKategoriler->setCurrentIndex(1);
    w->zamOrani->setMetin(QStringLiteral("7"));
    m_kayit->answerNext(Mesaj::Cevap::Tamam);
    w->degistirClick();

    QCOMPARE(m_kayit->texts(), QStringList({QStringLiteral("Kategori : Terazili Ürün Grubu,   Zam Oranı : %7"),
                                            QStringLiteral("Fiyatlar Değiştirildi.")}));
    QCOMPARE(m_kayit->messages().at(1).simge, Mesaj::Simge::Bilgi);
    // 3,33 is 33300 units, and 33300 x 1.07 = 35631, which the four decimal places hold without
    // rounding. The product in group 1 keeps its price.
    QCOMPARE(m_depo->fiyat(terazi), QStringLiteral("35631/35631"));
    QCOMPARE(m_depo->fiyat(genel), QStringLiteral("1000000/1000000"));
    QCOMPARE(ayar(Kapsam), QStringLiteral("Terazili Ürün Grubu"));
    QCOMPARE(ayar(Oran), QStringLiteral("7"));
    QVERIFY(w->Label2->isEnabled());
    QVERIFY(!w->pBar->isVisibleTo(w));
    QCOMPARE(w->height(), TformFiyatDegisiklikleri::Yukseklik);
    delete w;

    // A window opened later offers the undo at once.
    w = ac();
    QVERIFY(w->Label2->isEnabled());
    m_kayit->clear();
    m_kayit->answerNext(Mesaj::Cevap::Tamam);
    // A real mouse click, to cover the link's wiring as well as its handler; the other tests call
    // Label2Click() directly. QTRY_COMPARE then keeps the event loop running until both messages
    // have arrived or the wait times out.
    QTest::mouseClick(w->Label2, Qt::LeftButton);
    QTRY_COMPARE(m_kayit->messages().size(), 2);
    QCOMPARE(m_kayit->texts(), QStringList({QStringLiteral("Kategori : Terazili Ürün Grubu,   Zam Oranı : %7"),
                                            QStringLiteral("Değişiklik Geri Alındı.")}));
    QCOMPARE(m_depo->fiyat(terazi), QStringLiteral("33300/33300"));
    QVERIFY(!w->Label2->isEnabled());
    QCOMPARE(ayar(Kapsam), QString());
    QCOMPARE(ayar(Oran), QString());
    // A disabled undo does nothing.
    m_kayit->clear();
    w->Label2Click();
    QVERIFY(m_kayit->texts().isEmpty());
    delete w;
}

// -100 and 1001 are the whole numbers just outside the accepted range of -99 to 1000, "-150,5" is
// out of range with a fraction, and the remaining rows hold no number at all. The column name must
// match the variable in QFETCH.
void TestTformFiyatDegisiklikleri::refusedPercentageAsksNothing_data()
{
    QTest::addColumn<QString>("metin");
    QTest::newRow("-100") << "-100";
    QTest::newRow("-150,5") << "-150,5";
    QTest::newRow("1001") << "1001";
    QTest::newRow("empty") << "";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone comma") << ",";
}

void TestTformFiyatDegisiklikleri::refusedPercentageAsksNothing()
{
    QFETCH(QString, metin);
    const qlonglong no = m_depo->urunEkle("100", 1);
    auto *w = ac();
    w->zamOrani->setMetin(metin);
    w->degistirClick();
    // The list holds the refusal alone, which proves that the question was never asked. No answer
    // is queued for that reason.
    QCOMPARE(m_kayit->texts(),
             QStringList({QStringLiteral("Zam oranı -99 ile 1000 arasında bir sayı olmalıdır (örneğin 10, -5 ya da 12,5).")}));
    QCOMPARE(m_depo->fiyat(no), QStringLiteral("1000000/1000000"));
    QVERIFY(!w->Label2->isEnabled());
    // The refused text stays in the field so that the cashier can correct it.
    QCOMPARE(w->zamOrani->text(), metin);
    delete w;
}

void TestTformFiyatDegisiklikleri::undoSaysWhatItLeftAlone()
{
    const qlonglong a = m_depo->urunEkle("100", 1);
    const qlonglong b = m_depo->urunEkle("100", 1);
    auto *w = ac();
    m_kayit->answerNext(Mesaj::Cevap::Tamam);
    w->degistirClick();
    // Only the first price of b is edited after the change, from 110 to 125; its second price
    // stays at the changed 110.
    Sorgu(m_depo->veri->baglanti, QStringLiteral("UPDATE Urunler SET BirimSatisFiyati = ? WHERE UrunNo = ?"))
        .bind(Money::fromWhole(125)).bind(b).exec();
    // Added after the change, so the undo has no old price for it. Together with b it makes the 2
    // products named in the message.
    m_depo->urunEkle("40", 2);
    m_kayit->clear();
    m_kayit->answerNext(Mesaj::Cevap::Tamam);
    w->Label2Click();
    QCOMPARE(m_kayit->last(), QStringLiteral("Değişiklik Geri Alındı.\nDeğişiklikten sonra fiyatı değiştirilen ya da "
                                             "eklenen 2 ürünün fiyatına dokunulmadı."));
    QCOMPARE(m_depo->fiyat(a), QStringLiteral("1000000/1000000"));
    // One edited price is enough to leave the whole product alone: the second price stays at 110
    // too, instead of going back to 100.
    QCOMPARE(m_depo->fiyat(b), QStringLiteral("1250000/1100000"));
    delete w;
}

// While the undo's question is open, another till changes a group: the
// answer "Tamam" then takes back nothing, the cashier is told why, and the
// link offers the other till's change.
void TestTformFiyatDegisiklikleri::undoOfAChangeReplacedWhileAskedSaysSo()
{
    const qlonglong genel = m_depo->urunEkle("100", 1);
    const qlonglong terazi = m_depo->urunEkle("40", 2);
    auto *w = ac();
    m_kayit->answerNext(Mesaj::Cevap::Tamam);
    w->degistirClick();
    m_kayit->clear();

    // A second connection to the same database file plays the other till.
    Baglanti baska(QStringLiteral("baska-kasa"));
    baska.openFile(m_depo->veri->baglanti.filePath());
    // setHandler() returns the previous handler, the recorder's. The lambda refers to kaydeden
    // while it is still being initialised, which works because the lambda first runs later, when a
    // message is shown.
    const Mesaj::Handler kaydeden = Mesaj::setHandler([&](const Mesaj::Istek &istek) {
        // Changes prices on the question only. Without this test the message that follows would
        // raise them by 20% a second time.
        if (istek.simge == Mesaj::Simge::Soru)
            TopluFiyatDegistirici(baska).degistir(FiyatKapsami::grup(2, QStringLiteral("Terazili Ürün Grubu")),
                                                  *ZamOrani::oku(QStringLiteral("20")));
        return kaydeden(istek);
    });
    m_kayit->answerNext(Mesaj::Cevap::Tamam);
    w->Label2Click();
    // The lambda holds references to locals of this function, so the recorder's handler must be
    // back before they go out of scope.
    Mesaj::setHandler(kaydeden);

    QCOMPARE(m_kayit->texts(),
             QStringList({QStringLiteral("Kategori : Tüm Kategoriler,   Zam Oranı : %10"),
                          QStringLiteral("Bu arada başka bir kasada yeni bir fiyat değişikliği yapıldı; geri alınacak "
                                         "son değişiklik artık o. Hiçbir fiyat değiştirilmedi.")}));
    QCOMPARE(m_depo->fiyat(genel), QStringLiteral("1100000/1100000"));
    // 40 became 44 with the first 10%, then 44 x 1.2 = 52.8 with the other till's 20%.
    QCOMPARE(m_depo->fiyat(terazi), QStringLiteral("528000/528000"));
    // The settings still name the first change, as the other till's change left them untouched.
    // The next question nevertheless names the other till's group and rate.
    QCOMPARE(ayar(Kapsam), QStringLiteral("Tüm Kategoriler"));
    QVERIFY(w->Label2->isEnabled());

    m_kayit->clear();
    m_kayit->answerNext(Mesaj::Cevap::Tamam);
    w->Label2Click();
    QCOMPARE(m_kayit->texts(), QStringList({QStringLiteral("Kategori : Terazili Ürün Grubu,   Zam Oranı : %20"),
                                            QStringLiteral("Değişiklik Geri Alındı.")}));
    // Back to 44, not 40: the undo reverses the latest change only. The link is disabled
    // afterwards although the first 10% still stands, so the undo goes one step deep.
    QCOMPARE(m_depo->fiyat(terazi), QStringLiteral("440000/440000"));
    QCOMPARE(m_depo->fiyat(genel), QStringLiteral("1100000/1100000"));
    QVERIFY(!w->Label2->isEnabled());
    delete w;
}

void TestTformFiyatDegisiklikleri::percentageFieldTakesANumberOnly()
{
    auto *w = ac();
    w->zamOrani->setMetin(QString());
    QTest::keyClicks(w->zamOrani, QStringLiteral("-1a2.,5%"));
    // The letter and the percent sign are dropped, and the point and comma typed in a row leave a
    // single comma.
    QCOMPARE(w->zamOrani->text(), QStringLiteral("-12,5"));
    // The arrows step whole numbers and stop at the limits.
    w->zamOrani->setMetin(QStringLiteral("999"));
    w->zamOrani->stepBy(5);
    // 999 + 5 would be 1004 and, below, -98 - 3 would be -101; both stop at the limit instead of
    // being ignored.
    QCOMPARE(w->zamOrani->text(), QStringLiteral("1000"));
    w->zamOrani->setMetin(QStringLiteral("-98"));
    w->zamOrani->stepBy(-3);
    QCOMPARE(w->zamOrani->text(), QStringLiteral("-99"));
    w->zamOrani->setMetin(QStringLiteral("2,5"));
    w->zamOrani->stepBy(1);
    // A fraction isn't stepped at all, neither rounded nor raised to 3,5.
    QCOMPARE(w->zamOrani->text(), QStringLiteral("2,5"));
    delete w;
}

// The undo record of a chosen-products change, as an earlier version left it
// in the store and the settings: the undo gives back the one price it
// changed and no other.
void TestTformFiyatDegisiklikleri::undoOfALeftChosenProductsRecord()
{
    const qlonglong a = m_depo->urunEkle("10", 1);
    const qlonglong b = m_depo->urunEkle("5", 1);
    // Returns the number of the new record, which ties the product row inserted next to it.
    const qlonglong no = Sorgu::insert(m_depo->veri->baglanti, QStringLiteral("FiyatDegisikligi"),
                                       {{QStringLiteral("Tarih"), QDateTime(QDate(2026, 12, 1), QTime(9, 0))},
                                        {QStringLiteral("KapsamTuru"), 2},
                                        {QStringLiteral("Kapsam"), QStringLiteral("Seçili 1 Ürün")},
                                        {QStringLiteral("ZamOrani"), QStringLiteral("-50")}})
                             .exec()
                             .lastInsertId();
    // Records that b went from 10 to 5. Its price in the store is 5, equal to the recorded new
    // price, so it counts as unedited and can be given back. Product a gets no row.
    Sorgu(m_depo->veri->baglanti, QStringLiteral("INSERT INTO FiyatDegisikligiUrunleri (DegisiklikNo, UrunNo, "
                                                 "EskiFiyat1, EskiFiyat2, YeniFiyat1, YeniFiyat2) VALUES (?, ?, ?, ?, ?, ?)"))
        .bind(no).bind(b).bind(Money::fromWhole(10)).bind(Money::fromWhole(10)).bind(Money::fromWhole(5))
        .bind(Money::fromWhole(5)).exec();
    AyarDeposu sistem(AyarDeposu::Anahtar::System);
    QVERIFY(sistem.yaz({{Kapsam, QStringLiteral("Seçili 1 Ürün")}, {Oran, QStringLiteral("-50")}}));

    auto *w = ac();
    QVERIFY(w->Label2->isEnabled());
    m_kayit->answerNext(Mesaj::Cevap::Tamam);
    w->Label2Click();
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments. The plain success text also shows that a isn't reported as
    // left alone.
    QCOMPARE(m_kayit->texts(), (QStringList{QStringLiteral("Kategori : Seçili 1 Ürün,   Zam Oranı : %-50"),
                                            QStringLiteral("Değişiklik Geri Alındı.")}));
    QCOMPARE(m_depo->fiyat(a), QStringLiteral("100000/100000"));
    QCOMPARE(m_depo->fiyat(b), QStringLiteral("100000/100000"));
    QCOMPARE(ayar(Kapsam), QString());
    QCOMPARE(ayar(Oran), QString());
    QVERIFY(!w->Label2->isEnabled());
    delete w;
}

// The window deletes itself once closed, so there is no "delete w" here. The QPointer turns null
// at that moment, and QTRY_VERIFY gives the event loop time to get there.
void TestTformFiyatDegisiklikleri::escapeCloses()
{
    m_ayarlar->show();
    QPointer<TformFiyatDegisiklikleri> w = ac();
    // The spy has to be connected before the key is sent, or the signal would be missed.
    QSignalSpy kapandi(w.data(), &TformFiyatDegisiklikleri::kapandi);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    // Sent to the percentage field rather than the window, so the field must let Escape through.
    QTest::keyClick(w->zamOrani, Qt::Key_Escape);
    QTRY_COMPARE(kapandi.count(), 1);
    QTRY_VERIFY(w.isNull());
}

VELD_TEST_WITH_SCREEN(TestTformFiyatDegisiklikleri, 1366, 768)
#include "tst_tformfiyatdegisiklikleri.moc"
