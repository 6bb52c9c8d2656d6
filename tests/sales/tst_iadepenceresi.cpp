/*
 * Drives the return window and its neighbours against a small shop built in a test store, and
 * checks what is asked, what is stored and what is printed. A test builds the shop, opens the
 * window, picks a receipt with fisiSec, presses buttons by object name, then compares the recorded
 * messages with the rows and sums in the store. An exchange adds a second path: the returned value
 * waits in DegisimAlacagi on the second connection until a later sale uses it or the cashier drops
 * it. Message, preview and program handlers are shared by the whole process, so a test that
 * replaces one puts the old one back.
 */
#include "core/DisProgramlar.h"
#include "platform/text/Texts.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/DegisimAlacagi.h"
#include "sales/DegisimKaydedici.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/SatisKaydedici.h"
#include "sales/TFormDEGISIMYAP.h"
#include "sales/TFormIADEDEGISIM.h"
#include "sales/TFormUrunSatis.h"
#include "sales/TformUrunSatisIptali.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Finds a child by object name and type. A name that exists with another type counts as missing,
// so the template argument must match the real class of the control.
template<typename T = QWidget>
T *iadedeBul(QWidget *w, const QString &ad)
{
    T *c = w->findChild<T *>(ad);
    // Aborts the whole run here, since a null pointer would otherwise be used by the caller in the
    // same expression.
    if (!c)
        qFatal("no control %s", qPrintable(ad));
    return c;
}

// Sends a real left click instead of calling a slot, so the connection of the button is tested
// too. The names passed in often start with "Label", yet the controls behind them are
// QToolButtons.
void bas(QWidget *w, const QString &ad)
{
    QTest::mouseClick(iadedeBul<QToolButton>(w, ad), Qt::LeftButton);
}

// Receipts 7000001 (cash 10 + 15), 7000002 (credit 40 for customer 1, two
// lines of 25 and 15), 7000003 (cash 12,50 with a note).
struct IadeDukkani : TestDeposu
{
    // Balances in the tests follow from this setup: customer 1 starts with a debt of 100,00 and
    // the credit receipt adds 40,00, so 140,00 is owed before a test begins.
    IadeDukkani()
    {
        Baglanti &b = veri->baglanti;
        Sorgu(b, "UPDATE Ureticiler SET UreticiAdi = 'ÖRNEK BAKKAL'").exec();
        // The doubled quote is SQL escaping, so the stored name is AYŞE %_'X. It holds both LIKE
        // wildcards and a quote on purpose: a search that pasted typed text into its SQL would go
        // wrong on it.
        Sorgu(b, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (1, 'AYŞE %_''X', '0', ?)")
            .bind(tl("100"))
            .exec();
        for (int no : {1, 2})
            Sorgu(b, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimSatisFiyati) "
                     "VALUES (?, ?, ?, ?, ?)")
                .bind(no)
                .bind(QString("ÜRÜN %1").arg(no))
                .bind(QString("86900000000%1").arg(no))
                .bind(tl("100"))
                .bind(tl("5"))
                .exec();
        // All three receipts get the same day and time, 09:30, so the time alone cannot tell them
        // apart in a list.
        sat(7000001, OdemeTuru::Nakit, {{1, "10"}, {2, "15"}});
        sat(7000002, OdemeTuru::Veresiye, {{1, "25"}, {0, "15"}});
        sat(7000003, OdemeTuru::Nakit, {{0, "12,5"}});
    }

    // Stores one sale through SatisKaydedici instead of inserting rows by hand, so that receipts,
    // lines, movements and account change together. Each pair is a product number and an amount;
    // product number 0 makes a free line that belongs to no stock item.
    void sat(qint64 no, OdemeTuru tur, const QList<QPair<int, const char *>> &satirlar, QTime saat = QTime(9, 30))
    {
        SatisGirdisi g;
        g.odeme.tur = tur;
        g.odeme.satisNo = no;
        // A credit sale needs its customer, and customer 1 is the one the shop has. For the other
        // payment types the customer fields keep their defaults.
        if (tur == OdemeTuru::Veresiye) {
            g.odeme.musteriNo = 1;
            g.odeme.musteriAdi = "AYŞE %_'X";
        }
        // The sale is dated today, so the receipts belong to the day on which the test runs.
        g.zaman = QDateTime(QDate::currentDate(), saat);
        for (const auto &[urunNo, tutar] : satirlar) {
            SepetSatiri s;
            s.UrunNo = urunNo;
            s.UrunAdi = urunNo ? QString("ÜRÜN %1").arg(urunNo) : QString("SERBEST SATIŞ");
            s.barkod = urunNo ? QString("86900000000%1").arg(urunNo) : QString("000000000");
            // With a quantity of one the unit price and the line amount are equal, which lets one
            // number in the list stand for both.
            s.BirimAdedi = Quantity::fromWhole(1);
            s.BirimSatisFiyati = tl(tutar);
            s.UrunSatisTutari = tl(tutar);
            g.satirlar << s;
            g.toplam += tl(tutar);
        }
        // An exchange's value waiting comes off what the payment takes, as
        // in the sales window's running total.
        g.toplam -= DegisimAlacagi(veri->baglanti2).toplam();
        // With 25,00 waiting and lines of 5,00 and 2,50 the total handed over is 7,50 - 25,00 =
        // -17,50: a negative total is money owed to the customer. With nothing waiting the
        // subtraction changes nothing.
        SatisKaydedici(veri->baglanti, veri->baglanti2).kaydet(g);
    }

    // The window has no parent, so the caller owns it. The tests hold it in a unique_ptr and
    // switch WA_DeleteOnClose off, because a window that deleted itself on close would be deleted
    // a second time by the pointer.
    TformUrunSatisIptali *pencere()
    {
        return new TformUrunSatisIptali(nullptr, *veri, veri->baglanti, veri->baglanti2, {"AYŞE", "Kullanıcı 1"},
                                        QSize(1366, 768));
    }
    // Reads the first value of the query as a whole number; the tests use it for COUNT(*) queries,
    // which give exactly one row.
    int sayi(const QString &sql) { return Sorgu(veri->baglanti, sql).scalar().toInt(); }
    // Reads the debt of customer 1 afresh from the store, so it shows what was saved and not what
    // a window still holds.
    Money bakiye()
    {
        Sorgu q(veri->baglanti, "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1");
        q.exec();
        q.next();
        const Money m = q.money(0);
        // Steps past the last row so that the query is finished before the value is returned.
        while (q.next()) {
        }
        return m;
    }
};

// Keeps the order of the window's list, so a comparison with the result checks the sorting as well
// as the receipts found.
QStringList fisNolari(TformUrunSatisIptali *w)
{
    QStringList l;
    for (const IadeFisi &f : w->fisler())
        l << QString::number(f.SatisNo);
    return l;
}

// The text zbarimg reads from the report's first page.
QString barkodOku(const RenderedReport &rapor, const QString &klasor, const QString &ad)
{
    const QString pdf = klasor + "/" + ad + ".pdf";
    QString hata;
    // The error text is returned in place of the barcode, so the failing comparison in the test
    // prints the reason.
    if (!ReportOutput::writePdf(rapor, pdf, &hata))
        return "PDF: " + hata;
    QProcess p;
    // With -singlefile pdftoppm writes the first page alone, to a name without a page number,
    // which is why the .png path below can be put together in advance. At 300 dpi the bars are
    // drawn finely enough to be read.
    p.start("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, klasor + "/" + ad});
    p.waitForFinished(60000);
    // The PDF is kept for a person to look at when VELD_SHOT_DIR is set; the result of the test
    // does not depend on it.
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VELD_SHOT_DIR") + "/" + ad + ".pdf");
    QProcess z;
    // With --raw zbarimg prints the decoded data without the name of the barcode type in front, so
    // the answer can be compared with the receipt number directly. If either program does not run,
    // the text is empty and the comparison fails.
    z.start("zbarimg", {"--quiet", "--raw", klasor + "/" + ad + ".png"});
    z.waitForFinished(60000);
    return QString::fromUtf8(z.readAllStandardOutput()).trimmed();
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first for its rows. Every test builds its own IadeDukkani, so no receipt, balance or waiting
// value passes from one test to the next.
class TestIadePenceresi : public QObject
{
    Q_OBJECT

private slots:
    void searchesFindTypedTextLiterally_data();
    void searchesFindTypedTextLiterally();
    void receiptsShowTheirTimeOfDay();
    void lineReturnAsksFirst();
    void theQuestionAndTheReturnAreOfTheChosenLine_data();
    void theQuestionAndTheReturnAreOfTheChosenLine();
    void theWholeExchangeSaysWhatComesOffTheAccount_data();
    void theWholeExchangeSaysWhatComesOffTheAccount();
    void aReceiptChangedMeanwhileIsNotReturned_data();
    void aReceiptChangedMeanwhileIsNotReturned();
    void returnOfAnExchangedSaleSaysWhereTheMoneyGoes_data();
    void returnOfAnExchangedSaleSaysWhereTheMoneyGoes();
    void wholeReturnPrintsASlipWithTheReceiptBarcode();
    void exchangeSlipCarriesTheReceiptBarcode();
    void exchangeWindowChoosesEachLineOnce();
    void exchangeCreditStaysWithTheCart();
    void slipSettingsAreSaved();
    void keyboardKeyStartsTheOutsideProgram_data();
    void keyboardKeyStartsTheOutsideProgram();
};

// Each row names the search box, the typed text and the receipts expected in list order. The rows
// with wildcards and quotes are chosen so that a search treating them as SQL would give another
// answer.
void TestIadePenceresi::searchesFindTypedTextLiterally_data()
{
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("fisler");

    QTest::newRow("number part") << "Edit1" << "0002" << QStringList{"7000002"};
    QTest::newRow("number, every receipt") << "Edit1" << "700" << QStringList{"7000001", "7000002", "7000003"};
    QTest::newRow("number, a quote") << "Edit1" << "7'" << QStringList{};
    QTest::newRow("number, percent is no wildcard") << "Edit1" << "%" << QStringList{};
    // Read as a wildcard, the underscore would stand for the last digit and match all three
    // receipts.
    QTest::newRow("number, underscore is no wildcard") << "Edit1" << "700000_" << QStringList{};
    // The sale was entered as "12,5", so amounts must be compared by value and not by the way they
    // are written.
    QTest::newRow("amount") << "Edit2" << "12,50" << QStringList{"7000003"};
    // The amount searched is the receipt's total: 10 + 15 makes 7000001 fit. 7000002 also has a
    // line of 25,00, but its total is 40,00 and it must stay out.
    QTest::newRow("amount, whole lira") << "Edit2" << "25" << QStringList{"7000001"};
    QTest::newRow("amount, not a number") << "Edit2" << "1'" << QStringList{};
    QTest::newRow("customer, its wildcards as themselves") << "comboMusteriAdi" << "%_'" << QStringList{"7000002"};
    // As a LIKE pattern Y%X would fit AYŞE %_'X, from the Y to the closing X. Taken literally it
    // occurs nowhere in the name.
    QTest::newRow("customer, percent alone finds none") << "comboMusteriAdi" << "Y%X" << QStringList{};
    QTest::newRow("cleared: newest first") << "Edit1" << "" << QStringList{"7000003", "7000002", "7000001"};
}

// Types into one search box as a cashier would and compares the list that results. No search
// button is pressed, so the list has to follow the text by itself.
void TestIadePenceresi::searchesFindTypedTextLiterally()
{
    QFETCH(QString, alan);
    QFETCH(QString, metin);
    QFETCH(QStringList, fisler);

    IadeDukkani d;
    MessageRecorder mesajlar;
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // The customer box is an editable combo box, so its text is set in one go; the two line edits
    // below get single key presses.
    if (alan == "comboMusteriAdi") {
        auto *c = iadedeBul<QComboBox>(w.get(), alan);
        c->setFocus();
        c->setEditText(metin);
    } else {
        auto *e = iadedeBul<QLineEdit>(w.get(), alan);
        e->setFocus();
        // A character is typed first so that the row with empty text makes a change too: clearing
        // a box that is already empty would emit no textChanged. The selection then lets the first
        // real key replace the 9.
        QTest::keyClicks(e, "9");
        e->selectAll();
        if (metin.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, metin);
    }
    QCOMPARE(fisNolari(w.get()), fisler);
    // Text that cannot be a number or an amount gives an empty list without a message box.
    QVERIFY(mesajlar.messages().isEmpty());
}

// A sale paid at exactly 00:00:00 is stored with the zero date alone; the
// receipt search shows its time as it shows every other.
void TestIadePenceresi::receiptsShowTheirTimeOfDay()
{
    IadeDukkani d;
    // Midnight exactly is the special case; the sale at 00:01:30 below is the ordinary one beside
    // it. Its expected text is 00:01, so seconds are dropped and not rounded up.
    d.sat(7000004, OdemeTuru::Nakit, {{1, "5"}}, QTime(0, 0));
    d.sat(7000005, OdemeTuru::Nakit, {{1, "5"}}, QTime(0, 1, 30));
    MessageRecorder mesajlar;
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Column 0 of the receipt grid holds the receipt number and column 3 the time.
    const QAbstractItemModel *m = iadedeBul<QTableView>(w.get(), "DBGrid1")->model();
    QStringList saatler;
    for (int r = 0; r < m->rowCount(); ++r)
        saatler << m->index(r, 0).data().toString() + " " + m->index(r, 3).data().toString();
    // The two new receipts stand on top although their times are earlier than 09:30, so the list
    // is not sorted by the time of day.
    QCOMPARE(saatler, (QStringList{"7000005 00:01", "7000004 00:00", "7000003 09:30", "7000002 09:30", "7000001 09:30"}));
    QVERIFY(mesajlar.messages().isEmpty());
}

// Presses the line return twice on the credit receipt, first answering no and then letting it
// through, and checks that the store changes only after the second press.
void TestIadePenceresi::lineReturnAsksFirst()
{
    IadeDukkani d;
    MessageRecorder mesajlar;
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Choosing a receipt also fills the customer box with the receipt's customer, quote and
    // wildcards included.
    w->fisiSec(7000002);
    QCOMPARE(iadedeBul<QComboBox>(w.get(), "comboMusteriAdi")->currentText(), QString("AYŞE %_'X"));
    QCOMPARE(w->satirlar().size(), 2);
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR"))
        w->grab().save(qEnvironmentVariable("VELD_SHOT_DIR") + "/iade.png");

    // The queued answer serves one question. The second press below gets the recorder's default
    // answer, which lets the return go on.
    mesajlar.answerNext(Mesaj::Cevap::Hayir);
    bas(w.get(), "Label14");
    QCOMPARE(mesajlar.messages().size(), 1);
    QCOMPARE(mesajlar.messages().first().baslik, QString("Satış İptali"));
    // The credit receipt's money comes off the account; none leaves the drawer.
    QCOMPARE(mesajlar.last(), QString("Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? Bu İşlem Karşılığında "
                                      "Müşteriye Ödeme Yapılmaz; 25,00 TL müşterinin cari hesabından düşülür."));
    QCOMPARE(d.sayi("SELECT COUNT(*) FROM SatilanUrunler WHERE SatisNo = 7000002"), 2);

    bas(w.get(), "Label14");
    QCOMPARE(d.sayi("SELECT COUNT(*) FROM SatilanUrunler WHERE SatisNo = 7000002"), 1);
    // 100,00 + 40,00 from the credit sale - 25,00 for the returned line = 115,00.
    QCOMPARE(d.bakiye(), tl("115"));
    QCOMPARE(w->satirlar().size(), 1);
    // The window's own list is refreshed as well: 40,00 - 25,00 leaves a receipt of 15,00.
    QCOMPARE(w->fisler().first().ToplamTutar, tl("15"));
}

// The line touched in the lines' grid is the one the question is about and
// the one that comes back, wherever it stands in the grid.
void TestIadePenceresi::theQuestionAndTheReturnAreOfTheChosenLine_data()
{
    QTest::addColumn<qint64>("fis");
    QTest::addColumn<int>("satir"); // the row touched, from 0
    QTest::addColumn<QString>("soru");
    QTest::addColumn<QString>("kalan"); // the amount of the line left on the receipt

    // The common start of the question. For the cash receipt it is the whole question, including
    // the space at its end, since the comparison is exact.
    const QString bas = "Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? ";
    QTest::newRow("credit receipt, first line")
        << qint64(7000002) << 0 << bas + "Bu İşlem Karşılığında Müşteriye Ödeme Yapılmaz; 25,00 TL müşterinin cari "
                                         "hesabından düşülür."
        << "15,00";
    QTest::newRow("credit receipt, second line")
        << qint64(7000002) << 1 << bas + "Bu İşlem Karşılığında Müşteriye Ödeme Yapılmaz; 15,00 TL müşterinin cari "
                                         "hesabından düşülür."
        << "25,00";
    QTest::newRow("cash receipt, second line") << qint64(7000001) << 1 << bas << "10,00";
}

// Chooses the row with the mouse, answers yes, and checks both halves: the amount named in the
// question and the line that is left. A return that took the first row whatever was clicked would
// fail on the rows that touch the second.
void TestIadePenceresi::theQuestionAndTheReturnAreOfTheChosenLine()
{
    QFETCH(qint64, fis);
    QFETCH(int, satir);
    QFETCH(QString, soru);
    QFETCH(QString, kalan);

    IadeDukkani d;
    MessageRecorder mesajlar;
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // The window must be on the screen and laid out before the click, because visualRect gives the
    // position of a cell only once the grid has its real size.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->fisiSec(fis);
    auto *satirlar = iadedeBul<QTableView>(w.get(), "DBGrid2");
    QTest::mouseClick(satirlar->viewport(), Qt::LeftButton, {},
                      satirlar->visualRect(satirlar->model()->index(satir, 1)).center());
    // Makes sure the click landed on the wanted row, so a later failure points at the return and
    // not at the mouse.
    QCOMPARE(satirlar->currentIndex().row(), satir);
    mesajlar.answerNext(Mesaj::Cevap::Evet);
    bas(w.get(), "Label14");
    QCOMPARE(mesajlar.texts(), QStringList{soru});
    QCOMPARE(w->satirlar().size(), 1);
    // The remaining amount identifies the line, as the two lines of a receipt differ in amount.
    QCOMPARE(Texts::money(w->satirlar().first().UrunSatisTutari), kalan);
}

// "TÜM FİŞİ İADE AL DEĞİŞİM YAP": the goods' value goes to the next sale,
// so nothing is paid out; a credit receipt's value comes off the account.
void TestIadePenceresi::theWholeExchangeSaysWhatComesOffTheAccount_data()
{
    QTest::addColumn<qint64>("fis");
    QTest::addColumn<QString>("soru");
    const QString bas = "Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? ";
    // 25,00 + 15,00 = 40,00, the whole credit receipt, is named as coming off the account.
    QTest::newRow("credit receipt")
        << qint64(7000002)
        << bas + "Bu İşlem Karşılığında Müşteriye Ödeme Yapılmaz; 40,00 TL müşterinin cari hesabından düşülür.";
    QTest::newRow("cash receipt") << qint64(7000001) << bas;
}

// Only the question is under test here, so it is answered no, and both lines must still be on the
// receipt afterwards.
void TestIadePenceresi::theWholeExchangeSaysWhatComesOffTheAccount()
{
    QFETCH(qint64, fis);
    QFETCH(QString, soru);

    IadeDukkani d;
    MessageRecorder mesajlar;
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->fisiSec(fis);
    // The exchange window takes the return window as its parent and works on the receipt chosen
    // there, so fisiSec has to come first.
    auto *e = new TFormDEGISIMYAP(w.get());
    mesajlar.answerNext(Mesaj::Cevap::Hayir);
    bas(e, "Label10");
    QCOMPARE(mesajlar.texts(), QStringList{soru});
    QCOMPARE(d.sayi(QString("SELECT COUNT(*) FROM SatilanUrunler WHERE SatisNo = %1").arg(fis)), 2);
    e->close();
}

// The window shows receipt 7000001 (cash, 10,00 + 15,00) whole when another
// till returns its first line. Whatever the cashier presses then returns
// nothing and says so ("the receipt changed; look again"), and the list
// shows the receipt as it now is: the refund is never stored at another
// amount than the one the window showed. "soruda": the other till's return
// comes while the question is open, after the window worked out the amount.
void TestIadePenceresi::aReceiptChangedMeanwhileIsNotReturned_data()
{
    QTest::addColumn<QString>("tus");
    QTest::addColumn<bool>("soruda");
    // Three buttons are tried with the change at two moments: before the press, and while the
    // question waits for its answer. The prefix "degisim:" marks a button that belongs to the
    // exchange window.
    for (const bool soruda : {false, true}) {
        const char *ne = soruda ? "while asked" : "before";
        QTest::addRow("whole return, changed %s", ne) << "Label12" << soruda;
        QTest::addRow("line return, changed %s", ne) << "Label14" << soruda;
        QTest::addRow("whole exchange, changed %s", ne) << "degisim:Label10" << soruda;
    }
    QTest::newRow("exchange of the chosen line") << "degisim:Label2" << false;
}

void TestIadePenceresi::aReceiptChangedMeanwhileIsNotReturned()
{
    QFETCH(QString, tus);
    QFETCH(bool, soruda);

    IadeDukkani d;
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->fisiSec(7000001);
    // fisiSec brings the receipt to the head of the list; among all three 7000001 would stand
    // last, as the newest come first.
    QCOMPARE(w->fisler().constFirst().SatisNo, 7000001);
    QCOMPARE(w->fisler().constFirst().ToplamTutar, tl("25"));
    // The line the cashier chooses: the one another till leaves.
    auto *satirlar = iadedeBul<QTableView>(w.get(), "DBGrid2");
    // The cashier's own line stays on the receipt throughout. The return must be refused all the
    // same, because the receipt's total is no longer the 25,00 on the screen.
    satirlar->setCurrentIndex(satirlar->model()->index(1, 0));
    const qint64 ilkSatir = w->satirlar().constFirst().UrunSatisNo;
    // Returns the 10,00 line straight through IadeKaydedici under another user's name, so the open
    // window hears nothing of it. The line number is read beforehand, while the window still lists
    // that line.
    auto baskaKasa = [&] { IadeKaydedici(d.veri->baglanti).satirIade(ilkSatir, {"VELİ", "Kullanıcı 2"}); };

    QStringList mesajlar;
    // Stands in for the cashier and, in the "soruda" rows, for the other till as well: the line is
    // returned inside the question, before the yes goes back. A plain notice is recorded without
    // touching the store.
    const Mesaj::Handler eski = Mesaj::setHandler([&](const Mesaj::Istek &i) {
        mesajlar << i.metin;
        if (i.dugmeler == Mesaj::Dugmeler::EvetHayir && soruda)
            baskaKasa();
        return Mesaj::Cevap::Evet;
    });
    if (!soruda)
        baskaKasa();
    QWidget *pencere = w.get();
    // The exchange window is opened only for these rows, and the button is then looked for in it.
    // section(':', 1) keeps what follows the colon, so "degisim:Label10" becomes "Label10".
    if (tus.startsWith("degisim:")) {
        auto *e = new TFormDEGISIMYAP(w.get());
        if (tus.endsWith("Label2")) {
            auto *g = iadedeBul<QTableView>(e, "DBGrid2");
            g->setCurrentIndex(g->model()->index(1, 0));
            // Label2 exchanges only lines that were chosen, so the line is moved to the chosen
            // ones first.
            e->DBGrid2DblClick();
        }
        pencere = e;
        tus = tus.section(':', 1);
    }
    bas(pencere, tus);
    // Put back before the checks, because a failing check leaves the function at once and the
    // handler refers to local variables that would then be gone.
    Mesaj::setHandler(eski);

    QVERIFY2(!mesajlar.isEmpty() && mesajlar.constLast() == IadeKaydedici::DegistiMesaji,
             qPrintable(mesajlar.join(" | ")));
    // A list already out of date is told before any question is asked.
    if (!soruda)
        QCOMPARE(mesajlar, QStringList{IadeKaydedici::DegistiMesaji});
    // Only the other till's return is stored, and no value waits.
    QCOMPARE(d.sayi("SELECT COUNT(*) FROM Uruniade"), 1);
    // The count is one because the other till took one of two lines; a second return going through
    // would leave none.
    QCOMPARE(d.sayi("SELECT COUNT(*) FROM SatilanUrunler WHERE SatisNo = 7000001"), 1);
    QCOMPARE(DegisimAlacagi(d.veri->baglanti2).toplam(), Money());
    // The list shows what the receipt now is.
    if (pencere == w.get()) {
        // 25,00 - 10,00 = 15,00. The list is checked only where the button belongs to the return
        // window itself.
        QCOMPARE(w->fisler().constFirst().ToplamTutar, tl("15"));
        QCOMPARE(w->satirlar().size(), 1);
    }
}

// 7000001 (cash 25) exchanged whole for a sale of 5,00 + 2,50: 17,50 paid
// back on the card or left on the account. Returned line by line, then
// whole, its goods go back from the drawer, where the 25,00 came in; the
// question says so, as the receipt was not paid in cash.
void TestIadePenceresi::returnOfAnExchangedSaleSaysWhereTheMoneyGoes_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("satirSorusu");
    QTest::addColumn<QString>("fisSorusu");
    QTest::addColumn<QString>("kart");
    QTest::addColumn<QString>("borc");

    // The new sale comes to 7,50 - 25,00 = -17,50, which is booked in the "kart" or the "borc"
    // column according to the payment type. The first question is about the 5,00 line and the
    // second about the 2,50 that remains.
    QTest::newRow("paid back on the card")
        << int(OdemeTuru::Kart)
        << "Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? Geri Ödeme: 5,00 TL Nakit."
        << "Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? Geri Ödeme: 2,50 TL Nakit." << "-17,5" << "0";
    QTest::newRow("left on the account")
        << int(OdemeTuru::Veresiye)
        << "Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? Bu İşlem Karşılığında Müşteriye 5,00 TL Ödemeniz "
           "Gerekiyor. Geri Ödeme: 5,00 TL Nakit."
        << "Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? Bu İşlem Karşılığında Müşteriye 2,50 TL "
           "Ödemeniz Gerekiyor. Geri Ödeme: 2,50 TL Nakit."
        << "0" << "-17,5";
}

// Builds the exchange and the sale that uses it up, then takes that sale back in two steps and
// adds up the money movements of both receipts.
void TestIadePenceresi::returnOfAnExchangedSaleSaysWhereTheMoneyGoes()
{
    QFETCH(int, tur);
    QFETCH(QString, satirSorusu);
    QFETCH(QString, fisSorusu);
    QFETCH(QString, kart);
    QFETCH(QString, borc);

    IadeDukkani d;
    // Without a line number degistir takes the whole receipt back. Its 25,00 must be waiting
    // before the next sale is stored, since sat subtracts it there.
    DegisimKaydedici(d.veri->baglanti, d.veri->baglanti2).degistir(7000001, std::nullopt, {"AYŞE", "Kullanıcı 1"});
    // Read after the exchange and before the new sale, so that the last check measures what the
    // new sale and its return do to the account.
    const Money bakiye = d.bakiye();
    d.sat(7000004, OdemeTuru(tur), {{1, "5"}, {2, "2,5"}});
    MessageRecorder mesajlar;
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->fisiSec(7000004);

    // No line is picked by hand: the window already stands on the first one, as the 5,00 in the
    // question shows.
    bas(w.get(), "Label14");
    QCOMPARE(mesajlar.last(), satirSorusu);
    QCOMPARE(w->satirlar().size(), 1);
    bas(w.get(), "Label12");
    QCOMPARE(mesajlar.last(), fisSorusu);
    QCOMPARE(mesajlar.messages().size(), 2);
    // When the last line has gone back, the receipt itself leaves Satislar too.
    QCOMPARE(d.sayi("SELECT COUNT(*) FROM Satislar WHERE SatisNo = 7000004"), 0);

    // The drawer took 25,00 and gave 7,50 back; the card or the account
    // holds the 17,50 paid back.
    auto sutun = [&d](const char *ad) {
        Sorgu q(d.veri->baglanti,
                QString("SELECT SUM(%1) FROM satisHareketleri WHERE satisNo IN ('7000001', '7000004')").arg(ad));
        q.exec();
        q.next();
        const Money m = q.money(0);
        q.drain();
        return m;
    };
    // 25,00 - 5,00 - 2,50 = 17,50 in cash. Together with the -17,50 in one of the other two
    // columns the three sums come to zero, as they must once all goods are back.
    QCOMPARE(sutun("nakit"), tl("17,5"));
    QCOMPARE(sutun("kart"), tl(kart.toUtf8()));
    QCOMPARE(sutun("borc"), tl(borc.toUtf8()));
    QCOMPARE(d.bakiye(), bakiye + tl(borc.toUtf8()));
}

// Returns a cash receipt whole through the button that also prints, and reads the barcode back
// from the printed page. The barcode has to show the right number even though the receipt is no
// longer in Satislar by then.
void TestIadePenceresi::wholeReturnPrintsASlipWithTheReceiptBarcode()
{
    IadeDukkani d;
    MessageRecorder mesajlar;
    QList<RenderedReport> gosterilen;
    // The rendered report is caught here instead of being shown. setHandler hands back the
    // previous handler, which is restored after the click.
    const auto eski = ReportPreview::setHandler(
        [&](const RenderedReport &r, const QString &) { gosterilen << r; });
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->fisiSec(7000001);
    bas(w.get(), "Label11");
    ReportPreview::setHandler(eski);

    QCOMPARE(mesajlar.messages().first().baslik, QString("Satış İade"));
    QCOMPARE(d.sayi("SELECT COUNT(*) FROM Satislar WHERE SatisNo = 7000001"), 0);
    // One row is written for each returned line, and the receipt had two.
    QCOMPARE(d.sayi("SELECT COUNT(*) FROM Uruniade"), 2);
    QCOMPARE(gosterilen.size(), 1);
    QCOMPARE(barkodOku(gosterilen.first(), d.env.path(), "iadefisi"), QString("7000001"));
}

// Prints the exchange slip for the credit receipt. Unlike the whole return it asks nothing and
// leaves both lines in the store.
void TestIadePenceresi::exchangeSlipCarriesTheReceiptBarcode()
{
    IadeDukkani d;
    MessageRecorder mesajlar;
    QList<RenderedReport> gosterilen;
    const auto eski = ReportPreview::setHandler(
        [&](const RenderedReport &r, const QString &) { gosterilen << r; });
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->fisiSec(7000002);
    bas(w.get(), "Label13");
    ReportPreview::setHandler(eski);

    QVERIFY(mesajlar.messages().isEmpty());
    QCOMPARE(gosterilen.size(), 1);
    // Nothing is stored by a slip.
    QCOMPARE(d.sayi("SELECT COUNT(*) FROM SatilanUrunler WHERE SatisNo = 7000002"), 2);
    QCOMPARE(barkodOku(gosterilen.first(), d.env.path(), "degisimfisi"), QString("7000002"));
}

// Covers the choosing of lines in the exchange window: nothing chosen, the same line chosen twice,
// and the exchange of that single line.
void TestIadePenceresi::exchangeWindowChoosesEachLineOnce()
{
    IadeDukkani d;
    MessageRecorder mesajlar;
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->fisiSec(7000001);
    auto *e = new TFormDEGISIMYAP(w.get());
    // Turns null when the window is deleted, which is how the end of the test sees that the window
    // went away by itself.
    QPointer<TFormDEGISIMYAP> korunan = e;
    QList<QPair<qint64, Money>> verilen;
    // Collects each announced exchange as receipt number and value, so the test can tell that the
    // refused press announced none and the accepted one exactly one.
    connect(e, &TFormDEGISIMYAP::degisimYapildi, this,
            [&](qint64 no, Money deger) { verilen << qMakePair(no, deger); });

    // No line chosen: refused, nothing changes.
    bas(e, "Label2");
    QCOMPARE(mesajlar.last(), QString("Lütfen iade alınacak ürünleri seçiniz."));
    QVERIFY(verilen.isEmpty());

    auto *satirlar = iadedeBul<QTableView>(e, "DBGrid2");
    satirlar->setCurrentIndex(satirlar->model()->index(1, 0));
    // The second double click on the same line must add nothing; otherwise 15,00 would be credited
    // twice for goods that come back once.
    e->DBGrid2DblClick();
    e->DBGrid2DblClick();
    QCOMPARE(e->secilenler().size(), 1);
    QCOMPARE(iadedeBul<QTableView>(e, "DBGrid1")->model()->rowCount(), 1);
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR"))
        e->grab().save(qEnvironmentVariable("VELD_SHOT_DIR") + "/degisim.png");

    bas(e, "Label2");
    QCOMPARE(verilen.size(), 1);
    QCOMPARE(verilen.first().first, 7000001);
    // Only the chosen 15,00 line counts towards the value, not the 25,00 of the whole receipt.
    QCOMPARE(verilen.first().second, tl("15"));
    QCOMPARE(d.sayi("SELECT COUNT(*) FROM SatilanUrunler WHERE SatisNo = 7000001"), 1);
    // The value waits beside the cart, stored with the return itself.
    QCOMPARE(DegisimAlacagi(d.veri->baglanti2).toplam(), tl("15"));
    // The deletion may wait for the event loop, so the macro keeps it running until the pointer is
    // null or the time is up.
    QTRY_VERIFY(!korunan);
}

// After an exchange the sales window starts at minus the returned value, a
// restart keeps it, and cancelling the sale asks before it is dropped.
void TestIadePenceresi::exchangeCreditStaysWithTheCart()
{
    IadeDukkani d;
    MessageRecorder mesajlar;
    // The session holds a plain pointer to the shop's data module, so the shop has to outlive both
    // sales windows opened with it.
    SatisOturumu o;
    o.kullaniciTipi = "Yönetici";
    o.kullaniciAdi = "YÖNETİCİ";
    o.veriModulu = d.veri.get();
    {
        QPointer<TFormUrunSatis> s = satisEkraniniAc(nullptr, o, QSize(1366, 768));
        // The exchange window stores the return and its waiting value; the
        // sales window then starts again from them.
        DegisimKaydedici(d.veri->baglanti, d.veri->baglanti2)
            .degistir(7000001, std::nullopt, {"YÖNETİCİ", "Yönetici"});
        // Takes the same receipt number and value that the exchange window's signal carries; the
        // exchange itself was already stored by the call before.
        s->degisimyapClick(7000001, tl("25"));
        QCOMPARE(iadedeBul<QLabel>(s, "labelToplamTutar")->text(), QString("-25,00"));
        QCOMPARE(s->AcikSatisToplami(), -tl("25"));
        // Deletion on close is switched off because the test deletes the window itself.
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        delete s;
    }
    {
        // A restart: the window opens owing the value.
        QPointer<TFormUrunSatis> s = satisEkraniniAc(nullptr, o, QSize(1366, 768));
        QCOMPARE(iadedeBul<QLabel>(s, "labelToplamTutar")->text(), QString("-25,00"));
        // Messages from opening the window are dropped, so the count below is about the cancel
        // question alone.
        mesajlar.clear();
        mesajlar.answerNext(Mesaj::Cevap::Hayir);
        s->ButtonSilClick();
        QCOMPARE(mesajlar.messages().size(), 1);
        QVERIFY(mesajlar.last().contains("25,00"));
        // After a no the value still waits and the window still stands at -25,00.
        QCOMPARE(DegisimAlacagi(d.veri->baglanti2).toplam(), tl("25"));
        QCOMPARE(s->AcikSatisToplami(), -tl("25"));
        // The second press gets the default answer and goes through: the waiting value is dropped
        // and the total returns to 0,00.
        s->ButtonSilClick();
        QCOMPARE(DegisimAlacagi(d.veri->baglanti2).toplam(), Money());
        QCOMPARE(iadedeBul<QLabel>(s, "labelToplamTutar")->text(), QString("0,00"));
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        delete s;
    }
}

// The form saves its two halves with separate buttons. The test first gives the return slip a
// design name that has no file, then saves each half and reads the settings back.
void TestIadePenceresi::slipSettingsAreSaved()
{
    IadeDukkani d;
    MessageRecorder mesajlar;
    // An empty file is enough, as the test looks at the name of the design and not at its
    // contents.
    QFile f(d.env.filePath("ozel.fr3"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(Ayarlar::iadeTasarimYaz("yok.fr3"));
    std::unique_ptr<TFormIADEDEGISIM> w(new TFormIADEDEGISIM(nullptr, QSize(1366, 768)));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(iadedeBul<QRadioButton>(w.get(), "sRadioButton26")->isChecked());
    QVERIFY(iadedeBul<QRadioButton>(w.get(), "sRadioButton2")->isChecked());
    // A saved name no longer there shows nothing.
    QCOMPARE(iadedeBul<QComboBox>(w.get(), "ComboBox2")->currentText(), QString());
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR"))
        w->grab().save(qEnvironmentVariable("VELD_SHOT_DIR") + "/ayar.png");
    iadedeBul<QComboBox>(w.get(), "ComboBox9")->setCurrentText("ozel.fr3");
    iadedeBul<QRadioButton>(w.get(), "sRadioButton27")->setChecked(true);
    // Stores the exchange half: the chosen design and, through sRadioButton27, printing instead of
    // the preview.
    w->sBitBtn7Click();
    QCOMPARE(mesajlar.last(),
             QString("Değişim Fişi ve Hediye Çeki Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir."));
    QCOMPARE(Ayarlar::degisimTasarim(), QString("ozel.fr3"));
    QCOMPARE(Ayarlar::ciktiModu(Ayarlar::Belge::DegisimFisi), Ayarlar::CiktiModu::Yazdir);
    w->sBitBtn1Click();
    QCOMPARE(mesajlar.last(), QString("İade Fişi Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir."));
    // Saving with nothing selected stores an empty name, which replaces the "yok.fr3" written at
    // the start.
    QCOMPARE(Ayarlar::iadeTasarim(), QString());
    QCOMPARE(Ayarlar::ciktiModu(Ayarlar::Belge::IadeFisi), Ayarlar::CiktiModu::Onizle);
}

void TestIadePenceresi::keyboardKeyStartsTheOutsideProgram_data()
{
    QTest::addColumn<QString>("ayar");
    QTest::addColumn<bool>("baslar");
    QTest::newRow("absolute path") << "/bin/true" << true;
    QTest::newRow("empty setting") << "" << false;
}

// Presses the keyboard button with and without a configured program and checks what would have
// been started.
void TestIadePenceresi::keyboardKeyStartsTheOutsideProgram()
{
    QFETCH(QString, ayar);
    QFETCH(bool, baslar);
    IadeDukkani d;
    MessageRecorder mesajlar;
    QVERIFY(AyarDeposu().yaz(DisProgramlar::KlavyeAyari, ayar));
    QStringList baslatilanlar;
    // Replaces the real start, so no process is launched. The program is noted, and true tells the
    // caller that the start succeeded.
    const auto eski = DisProgramlar::setProgramBaslatici([&](const QString &program, const QStringList &) {
        baslatilanlar << program;
        return true;
    });
    std::unique_ptr<TformUrunSatisIptali> w(d.pencere());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    bas(w.get(), QStringLiteral("Label9"));
    // Restored before the comparison, which would leave the function on failure while the handler
    // still refers to the local list.
    DisProgramlar::setProgramBaslatici(eski);
    QCOMPARE(baslatilanlar, baslar ? QStringList{ayar} : QStringList{});
    // With no program set the till's own keyboard opens instead of a message.
    QCOMPARE(mesajlar.texts().size(), baslar || ayar.isEmpty() ? 0 : 1);
}

// The test screen has the same size as the QSize given to the windows above. The moc include has
// to follow because the Q_OBJECT class is defined in this source file.
VELD_TEST_WITH_SCREEN(TestIadePenceresi, 1366, 768)
#include "tst_iadepenceresi.moc"
