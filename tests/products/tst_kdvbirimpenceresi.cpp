/*
 * Drives the VAT and unit windows against a freshly made store and checks what ends up in the
 * KDVBIRIM table. The usual path is to open a window, type into its fields, save through Label15
 * or leave through Label14, then read the row back with a separate KdvBirimSatiri, so that the
 * stored row is judged and not the window's own state. The store, the message recorder and the
 * parent widget are made anew before each data row and taken down after it.
 */
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "products/KdvBirimSatiri.h"
#include "products/TFormBIRIM.h"
#include "products/TFormKDV.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/VeldTestMain.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The VAT and unit windows: the twelve fields, the save, and the entries the
// record window's lists get from the stored row.
class TestKdvBirimPenceresi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void savedValuesGiveTheListEntries_data();
    void savedValuesGiveTheListEntries();
    void missingRowIsMadeUnderItsOwnNumber_data();
    void missingRowIsMadeUnderItsOwnNumber();
    void unitsWindowStartsInFieldNine();
    void closingWithoutSavingKeepsTheRow();

private:
    std::unique_ptr<TestDeposu> m_depo;
    std::unique_ptr<MessageRecorder> m_kayit;
    std::unique_ptr<QWidget> m_urunKarti;
};

void TestKdvBirimPenceresi::init()
{
    m_depo = std::make_unique<TestDeposu>();
    m_kayit = std::make_unique<MessageRecorder>();
    m_urunKarti = std::make_unique<QWidget>();
}

// The widget handed to the windows goes first, while the store they work on still exists. Without
// these resets, init() would construct the next store before the assignment destroys the old one.
void TestKdvBirimPenceresi::cleanup()
{
    m_urunKarti.reset();
    m_kayit.reset();
    m_depo.reset();
}

// "alanlar" holds the texts from Edit1 on, and a shorter list leaves the remaining fields empty.
// "liste" holds the entries expected from the row: texts in slots 2 and 7 give two entries, with
// no gaps for the empty slots.
void TestKdvBirimPenceresi::savedValuesGiveTheListEntries_data()
{
    QTest::addColumn<bool>("kdv");
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<QStringList>("liste");

    QTest::newRow("rates in slots 1 to 4") << true << QStringList({"0", "1", "8", "18"})
                                           << QStringList({"%0", "%1", "%8", "%18"});
    QTest::newRow("slots 2 and 7 only") << true << QStringList({"", "10", "", "", "", "", "20"})
                                        << QStringList({"%10", "%20"});
    // The percent sign is put in front whatever the text is, so "%8" becomes "%%8".
    QTest::newRow("own percent sign kept") << true << QStringList({"%8"}) << QStringList({"%%8"});
    QTest::newRow("blanks are an entry") << true << QStringList({" "}) << QStringList({"% "});
    // A row that exists with twelve empty fields gives an empty list, unlike a missing row, which
    // gives one notice entry.
    QTest::newRow("all empty: no entry at all") << true << QStringList() << QStringList();
    QTest::newRow("units as typed") << false << QStringList({"ADET", "", "KOLİ"}) << QStringList({"ADET", "KOLİ"});
}

void TestKdvBirimPenceresi::savedValuesGiveTheListEntries()
{
    QFETCH(bool, kdv);
    QFETCH(QStringList, alanlar);
    // The two branches have different pointer types, so one is cast to the common base and the
    // other converts to it.
    KdvBirimPenceresi *w = kdv ? static_cast<KdvBirimPenceresi *>(new TFormKDV(m_urunKarti.get(), *m_depo->veri, QSize(1271, 768)))
                               : new TFormBIRIM(m_urunKarti.get(), *m_depo->veri);
    QCOMPARE(w->windowTitle(), kdv ? QStringLiteral("KDV") : QStringLiteral("BIRIM"));
    QCOMPARE(w->windowModality(), Qt::WindowModal);
    // Checked before the fields are used, since at() must not be called past the end.
    QCOMPARE(w->alanlar.size(), 12);
    // The delivered rows are shown.
    QCOMPARE(w->alanlar.at(0)->text(), kdv ? QStringLiteral("0") : QStringLiteral("ADET"));
    // All twelve fields are overwritten, so no delivered value can slip into the expected list.
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(w->alanlar.at(i)->objectName(), QStringLiteral("Edit%1").arg(i + 1));
        w->alanlar.at(i)->setText(alanlar.value(i));
    }
    QTest::mouseClick(w->Label15, Qt::LeftButton);
    QCOMPARE(m_kayit->texts(), QStringList({QStringLiteral("İşleminiz başarılı bir şekilde kaydedilmiştir.")}));
    KdvBirimSatiri satir(m_depo->veri->baglanti, kdv ? KdvBirimSatiri::Tur::Kdv : KdvBirimSatiri::Tur::Birim);
    QTEST(satir.listeMetinleri(), "liste");
    // Index 11 is the twelfth field; the longest data row fills seven, so it must read back empty.
    QCOMPARE(satir.oku()->value(11), QString());
    delete w;
}

void TestKdvBirimPenceresi::missingRowIsMadeUnderItsOwnNumber_data()
{
    QTest::addColumn<bool>("kdv");
    QTest::newRow("VAT") << true;
    QTest::newRow("units") << false;
}

void TestKdvBirimPenceresi::missingRowIsMadeUnderItsOwnNumber()
{
    QFETCH(bool, kdv);
    const auto tur = kdv ? KdvBirimSatiri::Tur::Kdv : KdvBirimSatiri::Tur::Birim;
    // The enum's value is the ID of the row.
    Sorgu(m_depo->veri->baglanti, QStringLiteral("DELETE FROM KDVBIRIM WHERE ID = ?")).bind(int(tur)).exec();
    KdvBirimSatiri satir(m_depo->veri->baglanti, tur);
    QCOMPARE(satir.listeMetinleri(), QStringList({kdv ? QStringLiteral("KDV YOK.") : QStringLiteral("BİRİM YOK.")}));

    KdvBirimPenceresi *w = kdv ? static_cast<KdvBirimPenceresi *>(new TFormKDV(m_urunKarti.get(), *m_depo->veri))
                               : new TFormBIRIM(m_urunKarti.get(), *m_depo->veri);
    for (QLineEdit *alan : std::as_const(w->alanlar))
        QVERIFY(alan->text().isEmpty());
    // Index 2 is Edit3; the two empty fields before it add nothing, so the list has the single
    // entry "%5" or "5".
    w->alanlar.at(2)->setText(QStringLiteral("5"));
    w->Label15Click();
    QCOMPARE(satir.listeMetinleri(), QStringList({kdv ? QStringLiteral("%5") : QStringLiteral("5")}));
    // The other kind's row and the new one: the save neither inserts twice nor touches the count
    // otherwise.
    QCOMPARE(Sorgu(m_depo->veri->baglanti, QStringLiteral("SELECT COUNT(*) FROM KDVBIRIM")).scalar().toInt(), 2);
    delete w;
}

void TestKdvBirimPenceresi::unitsWindowStartsInFieldNine()
{
    auto *w = new TFormBIRIM(m_urunKarti.get(), *m_depo->veri);
    QCOMPARE(w->focusWidget(), w->alanlar.at(8));
    QStringList sira;
    QWidget *alan = w->alanlar.at(8);
    // The focus chain is a ring that also holds widgets other than the fields. Each round notes
    // the current field, steps off it at least once and goes on to the next QLineEdit. The
    // expected names descend as text, which is why "Edit2" comes before "Edit12".
    for (int i = 0; i < 12; ++i) {
        sira << alan->objectName();
        do
            alan = alan->nextInFocusChain();
        while (!qobject_cast<QLineEdit *>(alan));
    }
    QCOMPARE(sira, QStringList({"Edit9", "Edit8", "Edit7", "Edit6", "Edit5", "Edit4", "Edit3", "Edit2", "Edit12",
                                "Edit11", "Edit10", "Edit1"}));
    auto *kdv = new TFormKDV(m_urunKarti.get(), *m_depo->veri);
    QCOMPARE(kdv->focusWidget(), kdv->alanlar.at(0));
    delete kdv;
    delete w;
}

void TestKdvBirimPenceresi::closingWithoutSavingKeepsTheRow()
{
    int kapandi = 0;
    // The QPointer turns null once the window is destroyed, so the test can watch the window go
    // and must not delete it itself.
    QPointer<TFormKDV> w = kdvPenceresiniAc(m_urunKarti.get(), *m_depo->veri, [&] { ++kapandi; });
    w->alanlar.at(0)->setText(QStringLiteral("99"));
    QTest::mouseClick(w->Label14, Qt::LeftButton);
    QCOMPARE(kapandi, 1);
    // The deletion may need the event loop, so this waits for it, whereas the callback has already
    // run when the click returns.
    QTRY_VERIFY(w.isNull());
    // The delivered first rate is "0"; had the typed text been stored, this would read "%99".
    QCOMPARE(KdvBirimSatiri(m_depo->veri->baglanti, KdvBirimSatiri::Tur::Kdv).listeMetinleri().value(0), QStringLiteral("%0"));
    QVERIFY(m_kayit->texts().isEmpty());
}

VELD_TEST_WITH_SCREEN(TestKdvBirimPenceresi, 1366, 768)
#include "tst_kdvbirimpenceresi.moc"
