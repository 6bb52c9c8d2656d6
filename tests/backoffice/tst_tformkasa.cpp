/*
 * Drives the cash book window as a user would: clicking its labels, typing on its keypad and
 * reading fields, grid and footer. Kurulum builds a store, an owner widget and the window on top
 * of them; ekle writes entries straight into KASA_GIRDI_CIKTI, and bakiyeler reads the stored
 * running balances back. Direct inserts do not pass through the open window, so tests that look at
 * such rows close it and open another. Messages, the file choice and the report preview are
 * replaced by recorders or handlers, which must be in place before the click that triggers them.
 */
#include "backoffice/TFormKASA.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/XlsxIcerigi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// Order matters here: the base class opens the store first, then the window is created on its
// connection. The window is held by a QPointer because it deletes itself some time after being
// closed.
struct Kurulum : TestDeposu
{
    QWidget acan;
    QPointer<TFormKASA> pencere;

    Kurulum()
    {
        pencere = new TFormKASA(&acan, veri->baglanti, QStringLiteral("ADMIN"), QStringLiteral("Yönetici"), 1366);
        acan.show();
        pencere->show();
    }
    // Deletes the window while its store and owner still exist. If it has already deleted itself
    // the pointer is null and this does nothing.
    ~Kurulum()
    {
        delete pencere;
    }

    // Finds the label by object name. If it is missing, the check marks the test as failed but
    // leaves just this helper, and the calling test goes on.
    void tikla(const char *ad)
    {
        auto *t = pencere->findChild<TiklanirEtiket *>(QLatin1String(ad));
        QVERIFY2(t, ad);
        QTest::mouseClick(t, Qt::LeftButton);
    }
    // Types on the keypad: digits, "," and "<" for its "SİL".
    void tusla(const QString &tuslar)
    {
        // The label names follow no pattern for 1, so the mapping is spelled out. Strings passed
        // in may contain just these twelve characters.
        const QHash<QChar, const char *> adlar{{'1', "Label426"}, {'2', "Label8"},  {'3', "Label9"},
                                              {'4', "Label10"},  {'5', "Label11"}, {'6', "Label12"},
                                              {'7', "Label13"},  {'8', "Label14"}, {'9', "Label15"},
                                              {',', "Label16"},  {'0', "Label17"}, {'<', "Label18"}};
        for (QChar c : tuslar)
            tikla(adlar.value(c));
    }
    // Stores one entry with its own difference as the balance, not a running one: 0 received and
    // 50 paid out gives -50, whatever came before. The change time is written as text and fixed at
    // 10:00, which the Excel test counts on.
    void ekle(QDate gun, int alinan, int verilen, const char *aciklama = "")
    {
        Sorgu(veri->baglanti, QStringLiteral("INSERT INTO KASA_GIRDI_CIKTI (KASA_TARIH, ALINAN_PARA, VERILEN_PARA, "
                                             "KREDI_KARTI, ACIKLAMA, KASA_BAKIYE, DEGISIM_TARIH, deger) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, 1)"))
            .bind(gun)
            .bind(Money::fromWhole(alinan))
            .bind(Money::fromWhole(verilen))
            .bind(Money())
            .bind(QString::fromUtf8(aciklama))
            .bind(Money::fromWhole(alinan - verilen))
            .bind(gun.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 10:00"))
            .exec();
    }
    QStringList bakiyeler()
    {
        QStringList out;
        // Ordering by key gives the balances in the order the entries were made, whatever order
        // the grid shows.
        Sorgu s(veri->baglanti, QStringLiteral("SELECT KASA_BAKIYE FROM KASA_GIRDI_CIKTI ORDER BY KASA_NO"));
        s.exec();
        while (s.next())
            out << s.money(0).toText();
        return out;
    }
    // The first text is the day's total received and the second the total paid out.
    QStringList alt() const
    {
        return {pencere->Label24->text(), pencere->Label4->text(), pencere->Label1->text()};
    }
};

} // namespace

class TestTFormKASA : public QObject
{
    Q_OBJECT

private slots:
    void tuslarHedefAlanaYazar()
    {
        Kurulum k;
        // A newly opened window directs the keypad to the received amount, without any click.
        QVERIFY(k.pencere->ALINAN->isChecked());
        k.tusla(QStringLiteral("12,5"));
        QCOMPARE(k.pencere->sEdit1->text(), QStringLiteral("12,5"));
        // Clicking into a field makes it the keypad's target, and its check box takes over from
        // the previous one.
        QTest::mouseClick(k.pencere->sEdit2, Qt::LeftButton);
        QVERIFY(k.pencere->VERILEN->isChecked() && !k.pencere->ALINAN->isChecked());
        // Deletes on an empty field, types 3, deletes it, then deletes on empty once more; the
        // extra deletes must do no harm.
        k.tusla(QStringLiteral("<3<<"));
        QCOMPARE(k.pencere->sEdit2->text(), QString());
        // A text edit receives mouse events on its viewport, so the click goes there. With the
        // description chosen, none of the three amounts is a target.
        QTest::mouseClick(k.pencere->Memo1->viewport(), Qt::LeftButton);
        QVERIFY(!k.pencere->ALINAN->isChecked() && !k.pencere->VERILEN->isChecked() && !k.pencere->KART->isChecked());
        // The key must change none of the amount fields now, including the one last used.
        k.tusla(QStringLiteral("7"));
        QCOMPARE(k.pencere->sEdit1->text(), QStringLiteral("12,5"));
        QCOMPARE(k.pencere->sEdit2->text(), QString());
        QCOMPARE(k.pencere->sEdit3->text(), QString());
        // The physical keyboard gives digits only.
        QTest::keyClicks(k.pencere->sEdit3, QStringLiteral("4a.5"));
        QCOMPARE(k.pencere->sEdit3->text(), QStringLiteral("45"));
    }

    void kaydet_data()
    {
        QTest::addColumn<QString>("alinan");
        QTest::addColumn<QString>("verilen");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QStringList>("bakiyeler");
        // The test fills in a description in this case too, so text without an amount is not
        // enough to save an entry.
        QTest::newRow("nothing entered") << "" << "" << "Lütfen Önce Tutar Giriniz." << QStringList{"-50,00"};
        QTest::newRow("two commas refused")
            << "1,2,3" << "" << "Tutar geçerli bir sayı değil. Lütfen düzeltip tekrar deneyiniz."
            << QStringList{"-50,00"};
        // A new balance builds on the last stored one, even when it is negative: -50 + 10 = -40.
        QTest::newRow("negative balance continued") << "10" << "" << "" << QStringList{"-50,00", "-40,00"};
        // Paid-out money is subtracted with its decimals: -50 - 2,25 = -52,25.
        QTest::newRow("paid out with decimals") << "" << "2,25" << "" << QStringList{"-50,00", "-52,25"};
    }
    void kaydet()
    {
        QFETCH(QString, alinan);
        QFETCH(QString, verilen);
        QFETCH(QString, mesaj);
        QFETCH(QStringList, bakiyeler);
        // Created before the window so that messages shown during the test are recorded rather
        // than displayed.
        MessageRecorder kayit;
        Kurulum k;
        // Dated three days back, the entry supplies the earlier balance without appearing in
        // today's grid. The window is already open by now, so saving has to read the last balance
        // from the store.
        k.ekle(QDate::currentDate().addDays(-3), 0, 50);
        // Setting the text directly gets values such as "1,2,3" into the field without going
        // through the keys.
        k.pencere->sEdit1->setText(alinan);
        k.pencere->sEdit2->setText(verilen);
        k.pencere->Memo1->setPlainText(QStringLiteral("bozuk para"));
        k.tikla("Label5");
        // Compares with an empty text when saving succeeds, so a successful save must stay silent.
        QCOMPARE(kayit.last(), mesaj);
        QCOMPARE(k.bakiyeler(), bakiyeler);
        if (mesaj.isEmpty()) {
            // Saved: fields emptied, today's rows and footer follow at once.
            QCOMPARE(k.pencere->sEdit1->text(), QString());
            QCOMPARE(k.pencere->Memo1->toPlainText(), QString());
            QCOMPARE(k.pencere->DBGrid1->rowCount(), 1);
            QCOMPARE(k.pencere->DBGrid1->item(0, 4)->text(), QStringLiteral("bozuk para"));
            QCOMPARE(k.pencere->DBGrid1->item(0, 5)->text(), bakiyeler.last());
        } else {
            // After a refusal today's grid is still empty; the older entry belongs to another day.
            QCOMPARE(k.pencere->DBGrid1->rowCount(), 0);
        }
    }

    void gunlerArasindaGezinme()
    {
        Kurulum k;
        // Read once, so the inserted entries and the expected days share the same date.
        const QDate bugun = QDate::currentDate();
        k.ekle(bugun.addDays(-1), 100, 0);
        k.ekle(bugun.addDays(-1), 0, 30);
        k.ekle(bugun, 7, 0);
        // This window was opened before the inserts, so a second one is needed to show them.
        k.pencere->close();
        // A new window opens on today.
        QPointer<TFormKASA> p = new TFormKASA(&k.acan, k.veri->baglanti, QStringLiteral("A"), QStringLiteral("B"), 1366);
        QCOMPARE(p->gun(), bugun);
        QCOMPARE(p->DBGrid1->rowCount(), 1);
        QCOMPARE(p->Label24->text(), QStringLiteral("7,00"));
        // Label22 goes back one day. Yesterday has two entries, 100 received and 30 paid out, and
        // the footer covers that day alone.
        QTest::mouseClick(p->findChild<TiklanirEtiket *>(QStringLiteral("Label22")), Qt::LeftButton);
        QCOMPARE(p->gun(), bugun.addDays(-1));
        QCOMPARE(p->DBGrid1->rowCount(), 2);
        QCOMPARE(p->Label24->text(), QStringLiteral("100,00"));
        QCOMPARE(p->Label4->text(), QStringLiteral("30,00"));
        // Label23 goes forward; from yesterday two clicks lead past today to tomorrow. Future days
        // can be shown, with no rows and zero totals.
        QTest::mouseClick(p->findChild<TiklanirEtiket *>(QStringLiteral("Label23")), Qt::LeftButton);
        QTest::mouseClick(p->findChild<TiklanirEtiket *>(QStringLiteral("Label23")), Qt::LeftButton);
        QCOMPARE(p->gun(), bugun.addDays(1));
        QCOMPARE(p->DBGrid1->rowCount(), 0);
        QCOMPARE(p->Label24->text(), QStringLiteral("0,00"));
        // The window refers to the store owned by the fixture, so it is removed first.
        delete p;
    }

    void sil_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<QStringList>("bakiyeler");
        // Answering no leaves the question as the only message and the three balances as they
        // were.
        QTest::newRow("no keeps everything")
            << false << QStringList{"Kasa Verisini Silmek İstediğinize Emin misiniz ?"}
            << QStringList{"100,00", "70,00", "90,00"};
        // Removing the 30 paid out raises the later balance from 90 to 120, which is 100 + 20; the
        // earlier 100 is untouched.
        QTest::newRow("yes deletes and recomputes later balances")
            << true
            << QStringList{"Kasa Verisini Silmek İstediğinize Emin misiniz ?", "İşleminiz başarıyla gerçekleştirilmiştir..."}
            << QStringList{"100,00", "120,00"};
    }
    void sil()
    {
        QFETCH(bool, evet);
        QFETCH(QStringList, mesajlar);
        QFETCH(QStringList, bakiyeler);
        MessageRecorder kayit;
        Kurulum k;
        // Makes three entries through the window itself: 100 received, 30 paid out where the text
        // is empty, then 20 received. The balances run 100, 70, 90.
        for (const char *t : {"100", "", "20"}) {
            k.pencere->sEdit1->setText(QLatin1String(t));
            k.pencere->sEdit2->setText(QLatin1String(*t ? "" : "30"));
            k.tikla("Label5");
        }
        QCOMPARE(k.bakiyeler(), (QStringList{"100,00", "70,00", "90,00"}));
        k.pencere->DBGrid1->selectRow(1); // the middle entry: paid out 30
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        kayit.answerNext(evet ? Mesaj::Cevap::Evet : Mesaj::Cevap::Hayir);
        k.tikla("Label3");
        QCOMPARE(kayit.texts(), mesajlar);
        QCOMPARE(k.bakiyeler(), bakiyeler);
        // The footer must follow the deletion: with the one payment gone, the paid-out total falls
        // from 30 to 0.
        QCOMPARE(k.alt().at(1), evet ? QStringLiteral("0,00") : QStringLiteral("30,00"));
    }

    void bosGunMesajlari()
    {
        MessageRecorder kayit;
        Kurulum k;
        // With no entries today, both delete and export stop at a hint. Delete does not get as far
        // as its confirmation question, so there are exactly two messages.
        k.tikla("Label3");
        k.tikla("Label7");
        QCOMPARE(kayit.texts(), (QStringList{"Lütfen Önce Kasa ya veri ekleyiniz..", "Lütfen Önce Veri Ekleyiniz."}));
    }

    void excelVeRaporGosterilenSatirlar()
    {
        MessageRecorder kayit;
        Kurulum k;
        const QDate bugun = QDate::currentDate();
        // Yesterday's 500 must appear in neither the sheet nor the report; the expected received
        // total is 100, not 600.
        k.ekle(bugun.addDays(-1), 500, 0, "dün");
        // A description that looks like a formula, to check that the sheet stores it as text and
        // does not calculate it.
        k.ekle(bugun, 100, 0, "=1+1");
        k.ekle(bugun, 0, 40, "market");
        k.pencere->close();
        QPointer<TFormKASA> p = new TFormKASA(&k.acan, k.veri->baglanti, QStringLiteral("A"), QStringLiteral("B"), 1366);
        const QString dosya = k.env.filePath(QStringLiteral("kasa.xlsx"));
        // Supplies the target path in place of a file dialog. The previous chooser is kept and put
        // back right after the export, since this one refers to a local variable.
        auto onceki = ExcelAktarimi::setYerSecici([&](QWidget *, const QString &) { return dosya; });
        QTest::mouseClick(p->findChild<TiklanirEtiket *>(QStringLiteral("Label7")), Qt::LeftButton);
        ExcelAktarimi::setYerSecici(onceki);
        QCOMPARE(kayit.texts(), QStringList());
        const XlsxIcerigi x = XlsxIcerigi::oku(dosya);
        QCOMPARE(x.hata, QString());
        // Headings are in row 2, entries in rows 3 and 4, and the totals in row 5.
        QCOMPARE(x.hucreler.value("A2").deger, QStringLiteral("DETAYLI TARİH"));
        QCOMPARE(x.hucreler.value("F2").deger, QStringLiteral("KASA BAKIYE"));
        QCOMPARE(x.hucreler.value("E3").deger, QStringLiteral("market")); // newest first
        // The time of the change as a date value the sheet shows the Turkish way.
        QCOMPARE(x.hucreler.value("A3").tur, XlsxIcerigi::Tur::Sayi);
        QCOMPARE(x.hucreler.value("A3").bicim, QStringLiteral("dd.mm.yyyy hh:mm:ss"));
        // Spreadsheet dates count days from 30.12.1899, with the time as a fraction of a day. 1
        // January 2026 at 10:00 would be 46023 + 10/24.
        QCOMPARE(x.hucreler.value("A3").deger.toDouble(), double(QDate(1899, 12, 30).daysTo(bugun)) + 10.0 / 24);
        QCOMPARE(x.hucreler.value("E4").deger, QStringLiteral("=1+1"));
        QVERIFY(x.hucreler.value("E4").tur == XlsxIcerigi::Tur::Metin);
        QCOMPARE(x.hucreler.value("A5").deger, QStringLiteral("TOPLAM :"));
        QCOMPARE(x.hucreler.value("B5").deger.toDouble(), 100.0);
        QCOMPARE(x.hucreler.value("C5").deger.toDouble(), 40.0);
        // The totals row is the last one; a sixth row would mean that yesterday's entry slipped
        // in.
        QCOMPARE(x.satirSayisi, 5);

        RenderedReport rapor;
        // The report is copied out of the handler, so it can be examined after the previous
        // handler has been restored.
        auto oncekiOnizleme = ReportPreview::setHandler([&](const RenderedReport &r, const QString &) { rapor = r; });
        QTest::mouseClick(p->findChild<TiklanirEtiket *>(QStringLiteral("Label6")), Qt::LeftButton);
        ReportPreview::setHandler(oncekiOnizleme);
        QCOMPARE(rapor.pages.size(), 1);
        const RenderedPage &sayfa = rapor.pages.first();
        QCOMPARE(sayfa.size.width(), 80.0);
        // One item per entry shown, so the payment of 40 also has a received cell.
        QCOMPARE(sayfa.itemsNamed(QStringLiteral("Alinan")).size(), 2);
        QCOMPARE(sayfa.item(QStringLiteral("ToplamAlinan"))->text, QStringLiteral("100,00"));
        QCOMPARE(sayfa.item(QStringLiteral("ToplamVerilen"))->text, QStringLiteral("40,00"));
        QCOMPARE(sayfa.item(QStringLiteral("Bilgi2"))->text, QStringLiteral("*** MALİ DEĞERİ YOKTUR ***"));
        delete p;
    }

    void acaniKilitlerKapanincaBirakir()
    {
        Kurulum k;
        // The window must block its owner while open, in either of the two modal ways.
        QVERIFY(k.pencere->isModal() || k.pencere->windowModality() == Qt::WindowModal);
        k.pencere->close();
        // Deletion happens after close has returned, once events are processed, so the test waits
        // for the pointer to become null instead of checking it at once.
        QTRY_VERIFY(k.pencere.isNull());
        // The owner must be usable again once the window is gone.
        QVERIFY(k.acan.isEnabled());
    }
};

VELD_TEST_WITH_SCREEN(TestTFormKASA, 1366, 768)
#include "tst_tformkasa.moc"
