/*
 * Drives the day summary window against a fixture database and checks its figures, its period
 * line, its printed page and the close of the day. Each test seeds rows through GunTestDeposu,
 * builds a TformKASAOZET2 with a fixed "now", presses buttons by object name and compares label
 * texts, grid cells, stored rows or the captured report. The fixture is created before the window
 * and so outlives it, which matters because the window is handed the fixture's data module.
 * Expected dates are counted from the fixture's own today, so the tests do not hang on a calendar
 * date. Questions and previews are caught by MessageRecorder and ReportPreview's handler.
 */
#include "backoffice/GunOzeti.h"
#include "backoffice/TformKASAOZET2.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"
#include "support/HucreGenisligi.h"
#include "support/MessageRecorder.h"
#include "support/VeldTestMain.h"

#include "GunTestDeposu.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Stores an earlier close with its moment in three forms: the day at midnight, the time on the
// zero date, and both together. The bound values must keep the order of the three question marks.
// CIRO '1,00' and user 'X' differ from what a close made by the window stores, so the two cannot
// be mistaken for each other.
void kapanisEkle(GunTestDeposu &d, const QDateTime &z)
{
    d.calistir(QStringLiteral("INSERT INTO GunSonlari (CIRO, TARIH, SAAT, DETAYLITARIH, KULLANICI) VALUES ('1,00', ?, ?, ?, 'X')"),
               {QDateTime(z.date(), QTime(0, 0)), QDateTime(Texts::zeroDate(), z.time()), z});
}

QString etiket(QWidget *w, const char *ad)
{
    auto *l = w->findChild<QLabel *>(QLatin1String(ad));
    return l ? l->text() : QStringLiteral("<none>");
}

// The grid's rows, every page read (a grid reads its rows as it scrolls).
int ozetSatirSayisi(QTableView *grid)
{
    // rowCount() counts only the rows fetched so far, so a long table would come out short without
    // this loop. It ends when the model has nothing left to give, and an empty table gives 0.
    QAbstractItemModel *m = grid->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    return m->rowCount();
}

// Closes the fixture's rows dated before today, as if they were archived.
void oncekiGunleriKapat(GunTestDeposu &d)
{
    // The date column is not named alike in these tables, so each table is paired with its own.
    const std::pair<const char *, const char *> tablolar[] = {
        {"Satislar", "SatisTarihi"}, {"SatilanUrunler", "SatisTarihi"}, {"MasrafGiderler", "Tarih"},
        {"Uruniade", "Tarih"},       {"satisHareketleri", "tarih"},     {"Finans", "Tarih"}};
    // Table and column names cannot be bound as SQL values, so they are put into the text, while
    // the date is bound. The limit is today at 00:00 and the comparison is strict: a row dated
    // today at midnight stays open, one dated yesterday gets deger 0.
    for (const auto &[tablo, sutun] : tablolar)
        d.calistir(QStringLiteral("UPDATE %1 SET deger = 0 WHERE %2 < ?").arg(QLatin1String(tablo), QLatin1String(sutun)),
                   {QDateTime(d.bugun, QTime(0, 0))});
}

// The sentence for an account that was never closed: a date without a time. After a close the
// window adds the hour of the close, so those cases build their text themselves.
QString acikTarihi(const QDate &gun)
{
    return QStringLiteral("Gün hesabı %1 tarihinden beri açık.").arg(Texts::date(gun));
}

// Presses a button by object name. A missing button is recorded as a failure under that name and
// the helper returns without clicking. click() emits the signal before it returns, so callers
// compare the results on the next line.
void tikla(QWidget *w, const char *ad)
{
    auto *t = w->findChild<QPushButton *>(QLatin1String(ad));
    QVERIFY2(t, ad);
    t->click();
}

} // namespace

// No state passes from one test to the next through members: the fixture, the window and the
// recorders are locals of each test function, and each data row starts from a fresh fixture.
class TestTformKASAOZET2 : public QObject
{
    Q_OBJECT

private slots:
    // Which rows the window opens on: the open account whenever it holds
    // rows dated before today (it says since when: the last close, or the
    // oldest row's day when never closed) or was closed today or yesterday
    // (it says for how long), else today's, and it says so; the collections
    // cover the same rows as the other figures.
    void acilis_data()
    {
        // The code tests this for >= 0, so 0 would mean a close today and only a negative number
        // leaves the close out.
        QTest::addColumn<int>("kapanisGunOnce"); // -1: never closed
        QTest::addColumn<bool>("yalnizBugun");   // the rows before today closed
        QTest::addColumn<QString>("durum");      // "gun N": since the day N days ago; "kapanis": since the
                                                 // close; "bugun": today's range; else the text itself
        QTest::addColumn<QString>("ciro");
        QTest::addColumn<QString>("satisSayisi");
        QTest::addColumn<QString>("odemeNakit");
        // The fixture's open rows give 460,00 over 5 receipts. Without those before today 390,00
        // over 2 receipts remain, so the earlier days hold 70,00, 3 receipts and the 20,00 cash
        // payment. The pairs of rows below tell the two ranges apart by these numbers.
        QTest::newRow("never closed, open since yesterday: open account")
            << -1 << false << "gun 1" << "460,00" << "5" << "20,00";
        QTest::newRow("never closed, open rows of today only: today")
            << -1 << true << "bugun" << "390,00" << "2" << "0,00";
        QTest::newRow("closed yesterday 20:00, open since yesterday: open account")
            << 1 << false << "kapanis" << "460,00" << "5" << "20,00";
        // From 20:00 yesterday to the window's now, 10:30 today, is 4 hours to midnight plus 10
        // hours 30 minutes: 14 hours 30 minutes.
        QTest::newRow("closed yesterday 20:00, open rows of today only: open account")
            << 1 << true << "Gün Hesabı 14 Saat 30 dakikadır açık." << "390,00" << "2" << "0,00";
        QTest::newRow("closed three days ago, open since yesterday: open account")
            << 3 << false << "kapanis" << "460,00" << "5" << "20,00";
        // The same open rows as after yesterday's close, but the close is older than yesterday, so
        // the window opens on today's range and not on the open account.
        QTest::newRow("closed three days ago, open rows of today only: today")
            << 3 << true << "bugun" << "390,00" << "2" << "0,00";
    }
    void acilis()
    {
        QFETCH(int, kapanisGunOnce);
        QFETCH(bool, yalnizBugun);
        QFETCH(QString, durum);
        QFETCH(QString, ciro);
        QFETCH(QString, satisSayisi);
        QFETCH(QString, odemeNakit);
        GunTestDeposu d;
        // The close and the archived rows must be in place before the window is built, since the
        // test checks what it shows on opening, with no button pressed.
        if (kapanisGunOnce >= 0)
            kapanisEkle(d, QDateTime(d.bugun.addDays(-kapanisGunOnce), QTime(20, 0)));
        if (yalnizBugun)
            oncekiGunleriKapat(d);
        // The last two arguments are the screen width and the moment the window takes as now.
        // Fixing 10:30 makes the "open for" text exact.
        std::unique_ptr<TformKASAOZET2> w(
            new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30))));
        w->show();
        // The data function has no fixture and so cannot know today; its marks are turned into the
        // full sentence here. "gun 1" gives 1 from its fifth character on, hence yesterday's date.
        // The match is case sensitive, so the row that spells out "Gün Hesabı 14 Saat..." passes
        // through unchanged.
        if (durum.startsWith(QLatin1String("gun ")))
            durum = acikTarihi(d.bugun.addDays(-durum.mid(4).toInt()));
        else if (durum == QLatin1String("kapanis"))
            durum = QStringLiteral("Gün hesabı %1 20:00 tarihinden beri açık.")
                        .arg(Texts::date(d.bugun.addDays(-kapanisGunOnce)));
        else if (durum == QLatin1String("bugun"))
            durum = QStringLiteral("Rakamlar %1 tarihine ait.").arg(Texts::date(d.bugun));
        // isVisible() is true only when the parents are shown too, which is why show() comes
        // first.
        QVERIFY(w->Label38->isVisible());
        QCOMPARE(w->Label38->text(), durum);
        QCOMPARE(etiket(w.get(), "toplam"), ciro);
        QCOMPARE(etiket(w.get(), "Label7"), satisSayisi);
        QCOMPARE(etiket(w.get(), "Label22"), odemeNakit);
        // The receipts grid holds one row for each sale counted, so its length must agree with the
        // count label.
        QCOMPARE(ozetSatirSayisi(w->DBGrid1), satisSayisi.toInt());
        // The lines grid shows the selected receipt's one line.
        QCOMPARE(ozetSatirSayisi(w->DBGrid2), 1);
        // The data module's own views were not narrowed.
        QVERIFY(d.veri->tableSatislar.filter().isEmpty() || !d.veri->tableSatislar.isFiltered());

    }

    // An account open since an earlier day: a cash payment of 80,00 five
    // days ago, still open, and one of 30,00 today. The window shows and
    // prints the figures the close stores and says from which day; the
    // question lists them; the closed day's summary prints what the
    // summary printed before the close.
    void eskiGundenAcikHesap_data()
    {
        QTest::addColumn<int>("kapanisGunOnce"); // -1: never closed
        QTest::newRow("never closed") << -1;
        // The close is older than the oldest open row, seven days against five, so this row proves
        // that the period starts at the close and not at the first payment after it.
        QTest::newRow("closed a week ago") << 7;
    }
    void eskiGundenAcikHesap()
    {
        QFETCH(int, kapanisGunOnce);
        // Built with false, the fixture adds no payments of its own here: the two below are the
        // only rows the payments grid shows.
        GunTestDeposu d(false);
        if (kapanisGunOnce >= 0)
            kapanisEkle(d, QDateTime(d.bugun.addDays(-kapanisGunOnce), QTime(20, 0)));
        const QDate bes = d.bugun.addDays(-5);
        // The fourth argument is the payment and the third the collection. 80 and 30 together give
        // the 110,00 expected on the screen, on paper, in the question and in the stored close.
        d.finans(bes, QStringLiteral("Nakit"), 0, 80, GunTestDeposu::bos(), 1);
        d.finans(d.bugun, QStringLiteral("Nakit"), 0, 30, GunTestDeposu::bos(), 1);
        std::unique_ptr<TformKASAOZET2> w(
            new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30))));
        w->show();
        // Since the close when there was one, else since the oldest row.
        const QString baslangic = kapanisGunOnce >= 0
                                      ? Texts::date(d.bugun.addDays(-kapanisGunOnce)) + QStringLiteral(" 20:00")
                                      : Texts::date(bes);
        QVERIFY(w->Label38->isVisible());
        QCOMPARE(w->Label38->text(), QStringLiteral("Gün hesabı %1 tarihinden beri açık.").arg(baslangic));
        QCOMPARE(etiket(w.get(), "Label22"), QStringLiteral("110,00"));
        QCOMPARE(ozetSatirSayisi(w->DBGrid4), 2);

        RenderedReport once;
        // The handler takes the report in place of a preview. It writes to a local by reference,
        // so it is cleared straight after the click and cannot outlive that variable.
        ReportPreview::setHandler([&](const RenderedReport &r, const QString &) { once = r; });
        tikla(w.get(), "BitBtn2");
        ReportPreview::setHandler({});
        // The page count is checked before first(), which must not be called on an empty list.
        QCOMPARE(once.pages.size(), 1);
        QCOMPARE(once.pages.first().item(QStringLiteral("Etiket13"))->text, QStringLiteral("NAKİT ÖDEME :"));
        QCOMPARE(once.pages.first().item(QStringLiteral("Deger13"))->text, QStringLiteral("110,00"));

        // Created only now, so that the one message counted below is the question of the close.
        MessageRecorder kayit; // answers Evet
        tikla(w.get(), "BitBtn3");
        QCOMPARE(kayit.messages().size(), 1);
        QVERIFY2(kayit.last().contains(QStringLiteral("KAPATILACAK GÜN HESABI (%1 TARİHİNDEN BERİ):\r\n")
                                           .arg(baslangic)),
                 qPrintable(kayit.last()));
        QVERIFY2(kayit.last().contains(QStringLiteral("NAKİT ÖDEME : 110,00\r\n")), qPrintable(kayit.last()));
        // No open row may be left, the one of five days ago included: closing today's rows alone
        // would leave one behind.
        QCOMPARE(d.acikSatirlar(), qint64(0));
        // When the fixture holds an earlier close there are two rows in GunSonlari. The highest NO
        // is the one just written.
        QCOMPARE(Sorgu(d.b(), QStringLiteral("SELECT ODEMENAKIT FROM GunSonlari ORDER BY NO DESC LIMIT 1")).scalar().toString(),
                 QStringLiteral("110,00"));

        const RenderedReport sonra = GunOzeti::hazirla(GunOzeti::kapanistan(d.b(), std::nullopt), *d.veri);
        QCOMPARE(sonra.pages.size(), 1);
        // The 16 values are compared one by one with the page printed before the close, so a
        // figure that is stored wrongly or read back into another place shows up by its number.
        // The lines naming the period are not compared.
        for (int i = 1; i <= 16; ++i) {
            const QString ad = QStringLiteral("Deger%1").arg(i);
            QCOMPARE(sonra.pages.first().item(ad)->text, once.pages.first().item(ad)->text);
        }
    }

    // Each range key puts every figure on its dates, the collections and
    // payments too, and the line above the figures says which dates.
    void aralikTuslari()
    {
        GunTestDeposu d;
        // With this close the window opens on the open account, so the first range key has to
        // replace both that sentence and its figures.
        kapanisEkle(d, QDateTime(d.bugun.addDays(-1), QTime(20, 0)));
        std::unique_ptr<TformKASAOZET2> w(
            new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30))));
        w->show();
        QCOMPARE(w->Label38->text(),
                 QStringLiteral("Gün hesabı %1 20:00 tarihinden beri açık.").arg(Texts::date(d.bugun.addDays(-1))));
        tikla(w.get(), "sBitBtn4"); // "Bu Ay"
        // The month key goes back 30 days from today; it does not start at the first of the month.
        QCOMPARE(w->tarih1->date(), d.bugun.addDays(-30));
        QCOMPARE(w->tarih2->date(), d.bugun);
        QCOMPARE(w->Label38->text(), QStringLiteral("Rakamlar %1 - %2 arasına ait.")
                                         .arg(Texts::date(d.bugun.addDays(-30)), Texts::date(d.bugun)));
        QVERIFY(w->Label38->isVisible());
        // Two receipts of today, three of yesterday and one older, which the open account's 5
        // leaves out. A date range therefore counts archived rows as well as open ones.
        QCOMPARE(etiket(w.get(), "Label7"), QStringLiteral("6"));
        QCOMPARE(etiket(w.get(), "Label25"), QStringLiteral("525,00"));
        // The cash collection of three days ago, closed since, is in the month.
        QCOMPARE(etiket(w.get(), "Label27"), QStringLiteral("877,00"));
        QCOMPARE(etiket(w.get(), "toplam"), QStringLiteral("2.237,00"));
        QCOMPARE(ozetSatirSayisi(w->DBGrid4), 6);
        tikla(w.get(), "sBitBtn2"); // "Dün"
        QCOMPARE(w->tarih1->date(), d.bugun.addDays(-1));
        // When both pickers stand on the same day the sentence names one date instead of a range.
        QCOMPARE(w->Label38->text(), QStringLiteral("Rakamlar %1 tarihine ait.").arg(Texts::date(d.bugun.addDays(-1))));
        QCOMPARE(etiket(w.get(), "Label7"), QStringLiteral("3"));
        QCOMPARE(etiket(w.get(), "Label27"), QStringLiteral("0,00"));
        QCOMPARE(etiket(w.get(), "Label23"), QStringLiteral("100,00"));
        QCOMPARE(etiket(w.get(), "Label22"), QStringLiteral("20,00"));
        // A start after the end is neither swapped nor refused: the sentence repeats the dates as
        // set, no row falls between them, and the figures read "0" and "0,00" instead of staying
        // blank.
        w->tarih1->setDate(d.bugun);
        w->tarih2->setDate(d.bugun.addDays(-5));
        tikla(w.get(), "hesapla");
        QCOMPARE(w->Label38->text(), QStringLiteral("Rakamlar %1 - %2 arasına ait.")
                                         .arg(Texts::date(d.bugun), Texts::date(d.bugun.addDays(-5))));
        QCOMPARE(etiket(w.get(), "Label7"), QStringLiteral("0"));
        QCOMPARE(etiket(w.get(), "Label27"), QStringLiteral("0,00"));
        // With no receipt selected the lines grid must be empty too, and not keep the lines of the
        // range before.
        QCOMPARE(ozetSatirSayisi(w->DBGrid2), 0);

    }

    // After "Bu Ay" the close still archives exactly the open rows it closes.
    void gunKapanisi()
    {
        GunTestDeposu d;
        kapanisEkle(d, QDateTime(d.bugun.addDays(-1), QTime(20, 0)));
        std::unique_ptr<TformKASAOZET2> w(
            new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30))));
        // The month's figures are now on the screen, 2.237,00 in all. The question further down
        // must still say 460,00, which shows that the close takes its figures from the open
        // account and not from the labels.
        tikla(w.get(), "sBitBtn4");
        QSignalSpy kapandi(w.get(), &TformKASAOZET2::gunKapandi);
        MessageRecorder kayit;
        // Only the next question is answered Hayir; the second click gets the recorder's usual
        // Evet. One recorder thus serves both the refused and the accepted close.
        kayit.answerNext(Mesaj::Cevap::Hayir);
        tikla(w.get(), "BitBtn3");
        QCOMPARE(kayit.messages().size(), 1);
        QCOMPARE(kayit.messages().at(0).baslik, QStringLiteral("GÜN HESABI KAPAT"));
        QVERIFY(kayit.last().contains(QStringLiteral("TOPLAM CİRO : 460,00")));
        // The one row is the close seeded above: a refused question stores nothing and sends no
        // signal.
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(1));
        QCOMPARE(kapandi.count(), 0);

        tikla(w.get(), "BitBtn3"); // answered Evet
        QCOMPARE(kapandi.count(), 1);
        QCOMPARE(d.acikSatirlar(), qint64(0));
        Sorgu a(d.b(), QStringLiteral("SELECT CIRO, SATISSAYISI, KULLANICI FROM GunSonlari ORDER BY NO DESC LIMIT 1"));
        a.exec();
        QVERIFY(a.next());
        // The seeded close has CIRO '1,00' and user 'X', so these values can only come from the
        // new row. The user is the name given to the window's constructor.
        QCOMPARE(a.text(0), QStringLiteral("460,00"));
        QCOMPARE(a.text(1), QStringLiteral("5"));
        QCOMPARE(a.text(2), QStringLiteral("YÖNETİCİ"));
        // The close also leaves its day in the settings, written as the same date text the window
        // shows.
        QCOMPARE(AyarDeposu().oku(QStringLiteral("GunSonuTarih")), Texts::date(d.bugun));

    }

    // "Raporla" prints the figures on the screen and, under them, which
    // period they cover: the open account since its start (the last close,
    // an evening's included), or the range of the last range key.
    void raporla_data()
    {
        QTest::addColumn<int>("kapanisGunOnce"); // -1: never closed; else at 18:00
        QTest::addColumn<QString>("tus");       // the range key pressed first, if any
        QTest::addColumn<int>("ilk");            // days before today the period starts
        QTest::addColumn<int>("son");            // -1: the open account
        QTest::addColumn<QString>("satisSayisi");
        QTest::newRow("never closed, open since yesterday") << -1 << "" << 1 << -1 << "5";
        // The oldest open row is of yesterday but the period starts two days ago, at the close, so
        // ilk is 2 and not 1.
        QTest::newRow("closed two evenings ago, open since yesterday") << 2 << "" << 2 << -1 << "5";
        QTest::newRow("after Dün") << 2 << "sBitBtn2" << 1 << 1 << "3";
        // The week key reaches from seven days ago up to and including today, which is eight
        // calendar days.
        QTest::newRow("after Bu Hafta") << 2 << "sBitBtn3" << 7 << 0 << "6";
    }
    void raporla()
    {
        QFETCH(int, kapanisGunOnce);
        QFETCH(QString, tus);
        QFETCH(int, ilk);
        QFETCH(int, son);
        QFETCH(QString, satisSayisi);
        GunTestDeposu d;
        if (kapanisGunOnce >= 0)
            kapanisEkle(d, QDateTime(d.bugun.addDays(-kapanisGunOnce), QTime(18, 0)));
        std::unique_ptr<TformKASAOZET2> w(
            new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30))));
        w->show();
        // The temporary made by qPrintable lives until the call has ended, which is long enough
        // since tikla does not keep the pointer.
        if (!tus.isEmpty())
            tikla(w.get(), qPrintable(tus));
        RenderedReport rapor;
        ReportPreview::setHandler([&](const RenderedReport &r, const QString &) { rapor = r; });
        tikla(w.get(), "BitBtn2");
        ReportPreview::setHandler({});
        QCOMPARE(rapor.pages.size(), 1);
        const RenderedPage &p = rapor.pages.first();
        // The printed values are compared with the labels, so this holds for whichever range is
        // showing. Only the receipt count is checked against a number of the data row, which
        // proves that the range itself is right.
        QCOMPARE(p.item(QStringLiteral("Deger1"))->text, etiket(w.get(), "toplam"));
        QCOMPARE(p.item(QStringLiteral("Deger2"))->text, satisSayisi);
        QCOMPARE(p.item(QStringLiteral("Deger10"))->text, etiket(w.get(), "Label27"));
        QCOMPARE(p.item(QStringLiteral("Deger12"))->text, etiket(w.get(), "Label33"));

        const QString ilkGun = Texts::date(d.bugun.addDays(-ilk));
        QString satir1;
        QString satir2;
        QString ekranda;
        // The open account takes two lines on paper and one on the screen. In the other two cases
        // satir2 stays null, which compares equal to an empty text, so the second line must then
        // print nothing. For "after Bu Hafta", ilk 7 and son 0 give a range ending today.
        if (son < 0) {
            const QString baslangic = kapanisGunOnce >= 0 ? ilkGun + QStringLiteral(" 18:00") : ilkGun;
            satir1 = QStringLiteral("GÜN HESABI ") + baslangic;
            satir2 = QStringLiteral("TARİHİNDEN BERİ AÇIK.");
            ekranda = QStringLiteral("Gün hesabı %1 tarihinden beri açık.").arg(baslangic);
        } else if (ilk == son) {
            satir1 = QStringLiteral("TARİH :") + ilkGun;
            ekranda = QStringLiteral("Rakamlar %1 tarihine ait.").arg(ilkGun);
        } else {
            const QString sonGun = Texts::date(d.bugun.addDays(-son));
            satir1 = QStringLiteral("TARİH :%1 - %2").arg(ilkGun, sonGun);
            ekranda = QStringLiteral("Rakamlar %1 - %2 arasına ait.").arg(ilkGun, sonGun);
        }
        QCOMPARE(w->Label38->text(), ekranda);
        QCOMPARE(p.item(QStringLiteral("TarihSatiri"))->text, satir1);
        QCOMPARE(p.item(QStringLiteral("KullaniciSatiri"))->text, satir2);

    }

    // Receipt numbers, other numbers, amounts, quantities, dates and times
    // read whole in the window's grids at the three screen sizes, whatever
    // their columns' shares give, and a busy day's receipts grid (its
    // vertical scroll bar showing) needs no sideways scroll.
    void sayilarSigar_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<qint64>("ilkNo");
        QTest::newRow("1024, seven digits") << 1024 << qint64(7000123);
        QTest::newRow("1366, seven digits") << 1366 << qint64(7000123);
        QTest::newRow("1920, seven digits") << 1920 << qint64(7000123);
        QTest::newRow("1366, eight digits") << 1366 << qint64(10000042);
    }
    void sayilarSigar()
    {
        QFETCH(int, genislik);
        QFETCH(qint64, ilkNo);
        GunTestDeposu d(false);
        // i is also the minute, so the times run from 09:00 to 09:28 and the count must stay below
        // 60. Together with the receipt after the loop there are 30, numbered for example 7000123
        // to 7000152.
        for (int i = 0; i < 29; ++i)
            d.satis(ilkNo + i, QDateTime(d.bugun, QTime(9, i)), 1, GunTestDeposu::para(30), GunTestDeposu::para(0),
                    GunTestDeposu::para(10), 30, 0, 0, 0);
        // The newest receipt, first in the grid and its lines shown: large
        // figures a shop meets.
        d.satis(ilkNo + 29, QDateTime(d.bugun, QTime(20, 48)), 1, GunTestDeposu::para(99999.99),
                GunTestDeposu::para(9999.99), GunTestDeposu::para(10), 99999.99, 0, 0, 0, QStringLiteral("YÖNETİCİ"),
                99999, 999.999);
        // Sets the four-digit customer number the "Cari N." column is measured with, on the newest
        // receipt only.
        d.calistir(QStringLiteral("UPDATE Satislar SET MusteriNo = 9999 WHERE SatisNo = ?"), {ilkNo + 29});
        d.calistir(QStringLiteral("INSERT INTO Uruniade (MusteriNo, UrunAdi, AlisAdedi, Tutar, Tarih, deger) "
                                  "VALUES (9999, 'ÇAY', ?, ?, ?, 1)"),
                   {GunTestDeposu::para(999.999), GunTestDeposu::para(99999.99), QDateTime(d.bugun, QTime(0, 0))});
        d.finans(d.bugun, QStringLiteral("Nakit"), 99999.99, 99999.99, GunTestDeposu::para(9999.99), 1);
        // The time is set afterwards by an UPDATE, as the call above takes only a day. The seconds
        // are there to show that the cell reads "20:48" without them.
        d.calistir(QStringLiteral("UPDATE Finans SET saat = ?"), {QDateTime(d.bugun, QTime(20, 48, 48))});
        d.masraf(d.bugun, GunTestDeposu::para(99999.99), 1);
        std::unique_ptr<TformKASAOZET2> w(new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), genislik,
                                                             QDateTime(d.bugun, QTime(21, 30))));
        w->show();
        QCOMPARE(ozetSatirSayisi(w->DBGrid1), 30);
        // The scroll bar appears once the layout has been worked out in the event loop, so the
        // check is retried for a while instead of being made once. The bar must be showing before
        // widths are measured, since it takes room from the columns.
        QTRY_VERIFY(w->DBGrid1->verticalScrollBar()->isVisible());

        const QString tarih = Texts::date(d.bugun);
        // Each entry names a grid, a column heading and the text its first row must show. The
        // headings are UTF-8 literals and are decoded as such when compared.
        const struct
        {
            QTableView *grid;
            const char *baslik;
            QString metin;
        } hucreler[] = {{w->DBGrid1, "Fiş N.", QString::number(ilkNo + 29)},
                        {w->DBGrid1, "Cari N.", QStringLiteral("9999")},
                        {w->DBGrid1, "Tutar", QStringLiteral("99.999,99")},
                        {w->DBGrid1, "İndirim", QStringLiteral("9.999,99")},
                        {w->DBGrid1, "Saat", QStringLiteral("20:48")},
                        {w->DBGrid2, "Stok N.", QStringLiteral("99999")},
                        {w->DBGrid2, "Adet", QStringLiteral("999,999")},
                        {w->DBGrid2, "Satış Fiyatı", QStringLiteral("99.999,99")},
                        {w->DBGrid3, "Tarih", tarih},
                        {w->DBGrid3, "Tutar", QStringLiteral("99.999,99")},
                        {w->DBGrid5, "Cari N.", QStringLiteral("9999")},
                        {w->DBGrid5, "Adet", QStringLiteral("999,999")},
                        {w->DBGrid5, "Tutar", QStringLiteral("99.999,99")},
                        {w->DBGrid4, "Tarih", tarih},
                        {w->DBGrid4, "Saat", QStringLiteral("20:48")},
                        {w->DBGrid4, "Tahsilat", QStringLiteral("99.999,99")},
                        {w->DBGrid4, "Ödeme", QStringLiteral("99.999,99")},
                        {w->DBGrid4, "İndirim", QStringLiteral("9.999,99")}};
        for (const auto &h : hucreler) {
            QTableView *grid = h.grid;
            int sutun = -1;
            // Columns are found by heading, so reordering them does not break the test. Hidden
            // ones are skipped, as they could carry the same heading; sutun stays -1 when none
            // matches.
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c)
                    && grid->model()->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(h.baslik))
                    sutun = c;
            QVERIFY2(sutun >= 0, h.baslik);
            QVERIFY(ozetSatirSayisi(grid) > 0);
            const QModelIndex hucre = grid->model()->index(0, sutun);
            // The text is compared before the width: otherwise a shorter value in the first row
            // could fit and prove nothing about the large one.
            QCOMPARE(hucre.data().toString(), h.metin);
            const int gerekli = gerekenGenislik(grid, hucre);
            QVERIFY2(gerekli <= grid->columnWidth(sutun), qPrintable(QStringLiteral("%1 %2 needs %3, has %4")
                                                                         .arg(grid->objectName(), h.metin)
                                                                         .arg(gerekli)
                                                                         .arg(grid->columnWidth(sutun))));
        }
        // The grids whose shares fit their width still fit it.
        for (QTableView *grid : {w->DBGrid1, w->DBGrid2, w->DBGrid3, w->DBGrid5}) {
            // Room for the columns is the grid's width less the frame on both sides and less a
            // vertical scroll bar, taken off whether or not one is showing. A grid 600 wide with a
            // frame of 1 and a bar of 16 leaves 582. DBGrid4 is not in this list.
            const int yer = grid->width() - 2 * grid->frameWidth()
                            - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
            QVERIFY2(grid->horizontalHeader()->length() <= yer,
                     qPrintable(QStringLiteral("%1: columns %2, room %3")
                                    .arg(grid->objectName())
                                    .arg(grid->horizontalHeader()->length())
                                    .arg(yer)));
        }
    }

    // A sale paid and a collection taken at exactly 00:00:00 keep their
    // time as the zero date alone (rows of earlier versions too); the
    // "Saat" columns show "00:00". A weighed line shows its grams.
    void geceYarisiVeTartiliSatir()
    {
        GunTestDeposu d(false);
        d.satis(7000001, QDateTime(d.bugun, QTime(0, 0)), 1, GunTestDeposu::para(15.10), GunTestDeposu::para(0),
                GunTestDeposu::para(9.06), 15.10, 0, 0, 0, QStringLiteral("YÖNETİCİ"), 1, 0.755, QStringLiteral("ELMA"));
        // The stored text is the zero date with no time part at all, the form in which midnight is
        // kept, so the column has to supply "00:00" itself.
        d.calistir(QStringLiteral("UPDATE Satislar SET SatisSaati = '30.12.1899' WHERE SatisNo = 7000001"));
        d.finans(d.bugun, QStringLiteral("Nakit"), 50, 0, GunTestDeposu::para(0), 1);
        d.calistir(QStringLiteral("UPDATE Finans SET saat = ?"), {QDateTime(Texts::zeroDate(), QTime(0, 0))});
        // Now is 00:30, so the sale and the collection at midnight both belong to today.
        std::unique_ptr<TformKASAOZET2> w(new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366,
                                                             QDateTime(d.bugun, QTime(0, 30))));
        w->show();
        // Gives the first row's text under a visible heading, after all pages are read. An empty
        // grid gives an empty text and an unknown heading gives "<no column>", so the two failures
        // can be told apart.
        auto hucre = [](QTableView *grid, const char *baslik) {
            ozetSatirSayisi(grid);
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c)
                    && grid->model()->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(baslik))
                    return grid->model()->index(0, c).data().toString();
            return QStringLiteral("<no column>");
        };
        QCOMPARE(ozetSatirSayisi(w->DBGrid1), 1);
        QCOMPARE(hucre(w->DBGrid1, "Saat"), QStringLiteral("00:00"));
        QCOMPARE(hucre(w->DBGrid2, "Adet"), QStringLiteral("0,755"));
        QCOMPARE(hucre(w->DBGrid2, "Satış Fiyatı"), QStringLiteral("15,10"));
        QCOMPARE(ozetSatirSayisi(w->DBGrid4), 1);
        QCOMPARE(hucre(w->DBGrid4, "Saat"), QStringLiteral("00:00"));
    }

    // A sold quantity reads as the amounts beside it, with two decimals and
    // a weighed one's grams; a returned quantity as the count it is.
    void adetSutunlari_data()
    {
        QTest::addColumn<double>("adet");
        QTest::addColumn<QString>("satilan");
        QTest::addColumn<QString>("iade");
        QTest::newRow("whole") << 7.0 << "7,00" << "7";
        QTest::newRow("one decimal") << 2.5 << "2,50" << "2,5";
        QTest::newRow("two decimals") << 1.25 << "1,25" << "1,25";
        // The third decimal must survive in both columns: rounding to two would show 0,76.
        QTest::newRow("weighed") << 0.755 << "0,755" << "0,755";
        QTest::newRow("negative") << -2.0 << "-2,00" << "-2";
        QTest::newRow("zero") << 0.0 << "0,00" << "0";
        // The sold quantity gets the thousands point and two decimals, "1.250,00", while the
        // returned one has neither, "1250".
        QTest::newRow("thousands") << 1250.0 << "1.250,00" << "1250";
    }
    void adetSutunlari()
    {
        QFETCH(double, adet);
        QFETCH(QString, satilan);
        QFETCH(QString, iade);
        GunTestDeposu d(false);
        // The same quantity goes into the sold line here and the returned line below, so any
        // difference between the two cells comes from how each column formats it.
        d.satis(7000001, QDateTime(d.bugun, QTime(9, 0)), 1, GunTestDeposu::para(15), GunTestDeposu::para(0),
                GunTestDeposu::para(9), 15, 0, 0, 0, QStringLiteral("YÖNETİCİ"), 1, adet, QStringLiteral("ELMA"));
        d.calistir(QStringLiteral("INSERT INTO Uruniade (MusteriNo, UrunAdi, AlisAdedi, Tutar, Tarih, deger) "
                                  "VALUES (1, 'ELMA', ?, ?, ?, 1)"),
                   {GunTestDeposu::para(adet), GunTestDeposu::para(15), QDateTime(d.bugun, QTime(0, 0))});
        std::unique_ptr<TformKASAOZET2> w(new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366,
                                                             QDateTime(d.bugun, QTime(10, 0))));
        w->show();
        auto adetHucresi = [](QTableView *grid) {
            ozetSatirSayisi(grid);
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c) && grid->model()->headerData(c, Qt::Horizontal).toString() == "Adet")
                    return grid->model()->index(0, c).data().toString();
            return QStringLiteral("<no column>");
        };
        QCOMPARE(adetHucresi(w->DBGrid2), satilan);
        QCOMPARE(adetHucresi(w->DBGrid5), iade);
    }

    // The customer detail lists the pickers' range, and that range is what is checked.
    void cariHareketleri()
    {
        GunTestDeposu d;
        std::unique_ptr<TformKASAOZET2> w(
            new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30))));
        QSignalSpy istek(w.get(), &TformKASAOZET2::cariDetayIstendi);
        MessageRecorder kayit;
        // Added after the window was built, so the button has to look in the table when it is
        // pressed. Five days back lies outside the pickers' first range but inside the week's.
        d.calistir(QStringLiteral("INSERT INTO cariHareketleri (Tarih) VALUES (?)"),
                   {QDateTime(d.bugun.addDays(-5), QTime(0, 0))});
        tikla(w.get(), "BitBtn4");
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("BÜGÜN İŞLEM YAPILAN CARİ/MÜŞTERİ BULUNAMADI.")});
        QCOMPARE(istek.count(), 0);
        tikla(w.get(), "sBitBtn3"); // "Bu Hafta"
        tikla(w.get(), "BitBtn4");
        // Still the one message from before: with a customer found, the window sends its signal
        // and says nothing. The first argument of that signal is the start of the range, seven
        // days ago.
        QCOMPARE(kayit.texts().size(), 1);
        QCOMPARE(istek.count(), 1);
        QCOMPARE(istek.at(0).at(0).toDate(), d.bugun.addDays(-7));

    }
};

// The class with Q_OBJECT stands in a .cpp file, so its generated moc code has to be included
// below; without it the test class would not link.
VELD_TEST_WITH_SCREEN(TestTformKASAOZET2, 1366, 768)
#include "tst_tformkasaozet2.moc"
