/*
 * Drives the keypad window that sells by amount under a product group, along with the group list
 * it opens. Each test fills a store with known groups, builds the window on that store's
 * connection and calls its click handlers directly. A slot is chosen first with slotSec; the
 * handlers that bind, release or recolour then act on that slot. Results are read both from the
 * window's captions and from the FiyatlaSat column, so that what is shown and what is stored are
 * checked against each other.
 */
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/SerbestSatis.h"
#include "quickbuttons/TFormRENK_DEGISTIRME.h"
#include "sales/TFormFiyatlaSat.h"
#include "sales/TFormGRUP_LISTESI.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/TestDeposu.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Lets windows closed with WA_DeleteOnClose go.
void kapananlariBirak()
{
    // Deferred deletes wait for an event loop to handle them, and these tests run none between
    // their steps. The null receiver sends them for every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A delivered store with four groups: GIDA on slot 73, İÇECEK and TEMİZLİK
// both on 74, SÜT on none.
struct SerbestSatisDeposu : TestDeposu
{
    SerbestSatisDeposu()
    {
        // The delivered groups go first, so that row counts and slot owners depend on the rows
        // below alone. The doubled quote is SQL for one apostrophe and gives the search test a
        // name containing it.
        Sorgu(veri->baglanti, "DELETE FROM Kategoriler").exec();
        Sorgu(veri->baglanti, "INSERT INTO Kategoriler (KategoriNo, KategoriAdi, FiyatlaSat) VALUES "
                              "(1, 'GIDA', 73), (2, 'İÇECEK', 74), (3, 'TEMİZLİK', 74), (4, 'SÜT', NULL), "
                              "(5, 'O''NUN', 200)")
            .exec();
    }
    QVariant slotu(int kategoriNo)
    {
        // Reads the table and not the window; a released group gives a null value.
        return Sorgu(veri->baglanti, QString("SELECT FiyatlaSat FROM Kategoriler WHERE KategoriNo = %1").arg(kategoriNo))
            .scalar();
    }
};

TFormGRUP_LISTESI *grupListesi()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TFormGRUP_LISTESI *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

void ciftTikla(TFormGRUP_LISTESI *liste, const QString &ad)
{
    QTableView *grid = liste->izgara();
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 1).data().toString() == ad) {
            // The double-click handler takes no row, so the row must be made current before it is
            // called.
            grid->setCurrentIndex(grid->model()->index(r, 0));
            liste->DBGrid1DblClick();
            return;
        }
    QFAIL(qPrintable("no group " + ad));
}

} // namespace

class TestSerbestSatis : public QObject
{
    Q_OBJECT

private slots:
    void slotTable_data();
    void slotTable();
    void captionsAndColoursLoad();
    void bindingMovesTheGroupAndFreesTheSlot();
    void releaseEmptiesOnlyThatSlot();
    void pickerSearchesByName();
    void slotSaleHandsAmountAndCaption();
};

void TestSerbestSatis::slotTable_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<QString>("ayar");
    // The setting's number is the slot less 70: slot 71 uses serbestsatis1 and slot 82 uses
    // serbestsatis12.
    QTest::newRow("71") << 71 << "(%0)" << "serbestsatis1";
    QTest::newRow("75") << 75 << "(%10)" << "serbestsatis5";
    QTest::newRow("78") << 78 << "(%25)" << "serbestsatis8";
    QTest::newRow("82") << 82 << "(%100)" << "serbestsatis12";
}

void TestSerbestSatis::slotTable()
{
    QFETCH(int, slot);
    QFETCH(QString, etiket);
    QFETCH(QString, ayar);
    QCOMPARE(SerbestSatis::yuzdeEtiketi(slot), etiket);
    QCOMPARE(SerbestSatis::renkAyari(slot), ayar);
    // The caption written for a slot gives back the slot's margin.
    QCOMPARE(SerbestSatis::marj(SerbestSatis::etiket("GIDA", slot)).value_or(-1), SerbestSatis::yuzde(slot));
    // A caption without a margin must give no value instead of 0, because 0 is the real margin of
    // slot 71.
    QVERIFY(!SerbestSatis::marj(""));
    QVERIFY(!SerbestSatis::marj("GIDA"));
}

void TestSerbestSatis::captionsAndColoursLoad()
{
    SerbestSatisDeposu d;
    QVERIFY(AyarDeposu().yaz("serbestsatis3", "clRed"));
    // In this notation the bytes run blue, green, red, so $00FF0000 is blue and must come out as
    // #0000ff.
    QVERIFY(AyarDeposu().yaz("serbestsatis5", "$00FF0000"));
    QWidget satis;
    auto *f = new TFormFiyatlaSat(&satis, d.veri->baglanti, {}, QSize(1366, 768));
    QVERIFY(!satis.isEnabled());
    QCOMPARE(f->etiket(73), QString("GIDA\r\n(%3)"));
    // The stored caption breaks its line with CR LF, the button's text with LF alone.
    QCOMPARE(f->slotTusu(73)->text(), QString("GIDA\n(%3)"));
    // Two groups claim 74: the first one shows.
    QCOMPARE(f->etiket(74), QString("İÇECEK\r\n(%5)"));
    QCOMPARE(f->etiket(75), QString());
    QVERIFY(f->slotPaneli(73)->styleSheet().contains("#ff0000"));
    QVERIFY(f->slotPaneli(75)->styleSheet().contains("#0000ff"));
    // No colour was written for slot 76, so it shows the default grey.
    QVERIFY(f->slotPaneli(76)->styleSheet().contains("#c0c0c0"));
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR")) {
        f->show();
        f->grab().save(qEnvironmentVariable("VELD_SHOT_DIR") + "/fiyatlasat.png");
    }
    f->close();
    QVERIFY(satis.isEnabled());
}

void TestSerbestSatis::bindingMovesTheGroupAndFreesTheSlot()
{
    SerbestSatisDeposu d;
    MessageRecorder mesajlar;
    auto *f = new TFormFiyatlaSat(nullptr, d.veri->baglanti, {}, QSize(1366, 768));
    // GIDA from 73 to 75.
    f->slotSec(75);
    f->H1Click();
    TFormGRUP_LISTESI *liste = grupListesi();
    QVERIFY(liste);
    QVERIFY(!f->isEnabled());
    ciftTikla(liste, "GIDA");
    QVERIFY(!grupListesi());
    QVERIFY(f->isEnabled());
    // A group has a single FiyatlaSat value, so writing 75 is also what takes it off 73.
    QCOMPARE(d.slotu(1).toInt(), 75);
    QCOMPARE(f->etiket(73), QString());
    QCOMPARE(f->etiket(75), QString("GIDA\r\n(%10)"));
    // SÜT onto 74: both groups that held it are released, the slot shows one group.
    f->slotSec(74);
    f->H1Click();
    ciftTikla(grupListesi(), "SÜT");
    QCOMPARE(d.slotu(4).toInt(), 74);
    QVERIFY(d.slotu(2).isNull());
    QVERIFY(d.slotu(3).isNull());
    QCOMPARE(f->etiket(74), QString("SÜT\r\n(%5)"));
    // The same group onto the slot it holds changes nothing.
    f->slotSec(74);
    f->H1Click();
    ciftTikla(grupListesi(), "SÜT");
    QCOMPARE(d.slotu(4).toInt(), 74);
    QCOMPARE(f->etiket(74), QString("SÜT\r\n(%5)"));
    // "KAPAT" binds nothing.
    f->slotSec(82);
    f->H1Click();
    grupListesi()->close();
    QCOMPARE(f->etiket(82), QString());
    QVERIFY(f->isEnabled());
    QCOMPARE(mesajlar.texts(), QStringList());
    delete f;
}

void TestSerbestSatis::releaseEmptiesOnlyThatSlot()
{
    SerbestSatisDeposu d;
    MessageRecorder mesajlar;
    QVERIFY(AyarDeposu().yaz("serbestsatis4", "clRed"));
    auto *f = new TFormFiyatlaSat(nullptr, d.veri->baglanti, {}, QSize(1366, 768));
    f->slotSec(74);
    f->N1Click();
    // Both groups on 74 are released, though the caption showed only İÇECEK; otherwise TEMİZLİK
    // would turn up on the slot next.
    QVERIFY(d.slotu(2).isNull());
    QVERIFY(d.slotu(3).isNull());
    QCOMPARE(f->etiket(74), QString());
    QCOMPARE(f->etiket(73), QString("GIDA\r\n(%3)"));
    // The colour is a setting of the slot and not of the group, so it outlasts the release.
    QVERIFY(f->slotPaneli(74)->styleSheet().contains("#ff0000"));
    // A slot without a group: nothing to write.
    f->slotSec(80);
    f->N1Click();
    QCOMPARE(d.slotu(1).toInt(), 73);
    // The colour item opens the colour editor for the chosen slot.
    f->B1Click();
    QVERIFY(mesajlar.texts().isEmpty());
    bool duzenleyici = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        duzenleyici = duzenleyici || (qobject_cast<TFormRENK_DEGISTIRME *>(w) && w->isVisible());
    QVERIFY(duzenleyici);
    delete f;
}

void TestSerbestSatis::pickerSearchesByName()
{
    SerbestSatisDeposu d;
    QList<qint64> secilen;
    auto *liste = new TFormGRUP_LISTESI(nullptr, d.veri->baglanti, [&](qint64 no) { secilen << no; });
    QCOMPARE(liste->izgara()->model()->rowCount(), 5);
    liste->aramaAlani()->setText("İ");
    QCOMPARE(liste->izgara()->model()->rowCount(), 2);
    liste->aramaAlani()->setText("'");
    // The quote is searched for as plain text and does not end the SQL string.
    QCOMPARE(liste->izgara()->model()->rowCount(), 1);
    QCOMPARE(liste->izgara()->model()->index(0, 1).data().toString(), QString("O'NUN"));
    liste->aramaAlani()->setText("%");
    // A percent sign is not a wildcard here; as one it would list all five groups.
    QCOMPARE(liste->izgara()->model()->rowCount(), 0);
    liste->DBGrid1DblClick(); // an empty list binds nothing
    QVERIFY(secilen.isEmpty());
    liste->Label15Click();
    QCOMPARE(liste->izgara()->model()->rowCount(), 5);
    QCOMPARE(liste->aramaAlani()->text(), QString());
    liste->close();
}

void TestSerbestSatis::slotSaleHandsAmountAndCaption()
{
    SerbestSatisDeposu d;
    QWidget satis;
    QStringList satilan;
    bool kabul = false;
    // The pointer turns null when the window is deleted, which is how the test sees whether it is
    // still there.
    QPointer<TFormFiyatlaSat> f = new TFormFiyatlaSat(
        &satis, d.veri->baglanti,
        [&](const QString &tutar, const QString &etiket) {
            satilan << tutar << etiket;
            // Captured by reference, so setting kabul later changes the answer the same window
            // gets.
            return kabul;
        },
        QSize(1366, 768));
    f->slotClick(73); // no amount: nothing
    QVERIFY(satilan.isEmpty());
    f->tusClick("2");
    f->tusClick("5");
    f->slotClick(73); // refused by the sales window: the keypad stays with its amount
    QCOMPARE(satilan, (QStringList{"25", "GIDA\r\n(%3)"}));
    // Pending deletes are run before the check, so a window that had closed on the refusal would
    // already be gone.
    kapananlariBirak();
    QVERIFY(f && !satis.isEnabled());
    QCOMPARE(f->tutar(), QString("25"));
    kabul = true;
    f->slotClick(73);
    kapananlariBirak();
    QVERIFY(!f);
    QVERIFY(satis.isEnabled());
}

VELD_TEST_WITH_SCREEN(TestSerbestSatis, 1366, 768)
#include "tst_serbestsatis.moc"
