/*
 * Drives a real sales window against a test store, with no user and no modal dialogs, by calling
 * its handlers or clicking its child widgets found by object name. A test fills the store, opens
 * the window on a session that points into that store, acts, and then reads back widget state,
 * recorded messages, emitted signals or the rendered report. The low-stock sign reacts to a reset
 * of the sales screen, so tests change stock in the store first and reset afterwards. Store and
 * environment are declared before the window and outlive it, and a test that runs to its end
 * closes the window explicitly.
 */
#include "SatisTestDeposu.h"

#include "dashboard/TukenecekUrunler.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

#include <functional>

// The sales window's toolbar keys, its low-stock warning and the low-stock report.
class TestSatisArac : public QObject
{
    Q_OBJECT

private:
    // The session keeps only a pointer to the store's data module, so the store must outlive every
    // window opened with it. The user type decides which rights apply; tests of a restricted user
    // pass their own.
    static SatisOturumu oturum(SatisTestDeposu &depo, const QString &tip = QStringLiteral("Yönetici"))
    {
        SatisOturumu o;
        o.veriModulu = &depo.veri();
        o.kullaniciAdi = QStringLiteral("AYŞE");
        o.kullaniciTipi = tip;
        return o;
    }

    // Closes the window and runs pending deferred deletions at once, because no event loop is
    // running here that would do it. The QPointer is taken by reference and checked, as the window
    // may already be gone.
    static void kapat(QPointer<TFormUrunSatis> &w)
    {
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Amounts are texts with a decimal comma, such as "1,5". A nullptr amount is stored as NULL,
    // which for the limit means that the product has none; that differs from a limit of "0". LIMIT
    // is quoted in the SQL because it is a keyword there.
    static void urun(SatisTestDeposu &depo, const QString &barkod, const QString &grup, const char *stok,
                     const char *limit, const char *alis = "2", const char *satis = "3")
    {
        auto para = [](const char *m) {
            return m ? QVariant::fromValue(Money::parse(QString::fromLatin1(m)).value()) : QVariant();
        };
        depo.calistir(QStringLiteral("INSERT INTO Urunler (SeriNumarasi, UrunAdi, GrupAdi, StoktakiBirimMiktari, "
                                     "BirimAlisFiyati, BirimSatisFiyati, \"LIMIT\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {barkod, QStringLiteral("ÜRÜN ") + barkod, grup, para(stok), para(alis), para(satis),
                       para(limit)});
    }

    // The engine's steps run on the store's connections while `is` runs:
    // the same work gives the same figure on every run and machine.
    static qint64 motorAdimlari(SatisTestDeposu &depo, const std::function<void()> &is)
    {
        // The two connections may share one engine handle, so each handle is listed once.
        QList<sqlite3 *> baglantilar;
        for (const QSqlDatabase &db : {depo.is(), depo.yerel()}) {
            // Qt hands out the driver's handle as a variant holding a sqlite3 pointer, hence the
            // pointer to a pointer. The cast holds only while both connections use the SQLite
            // driver.
            sqlite3 *h = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
            if (!baglantilar.contains(h))
                baglantilar << h;
        }
        qint64 adim = 0;
        // Without captures the lambda can serve as the C callback, so the counter travels through
        // the void pointer. Returning 0 lets the statement go on; any other value would interrupt
        // it.
        auto say = [](void *a) {
            ++*static_cast<qint64 *>(a);
            return 0;
        };
        // An interval of 1 calls back for every instruction of SQLite's virtual machine, the
        // finest measure it offers.
        for (sqlite3 *h : baglantilar)
            sqlite3_progress_handler(h, 1, say, &adim);
        is();
        // The handlers hold the address of a local counter and must be removed before this
        // function returns.
        for (sqlite3 *h : baglantilar)
            sqlite3_progress_handler(h, 0, nullptr, nullptr);
        return adim;
    }

    // Reads the text back through the external pdftotext tool, whose "-" argument sends the result
    // to standard output. If the tool cannot start, the text is empty and the caller's searches
    // for expected words fail.
    static QString pdfMetni(const QString &yol)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    // Qt Test runs this before each test, so every window is laid out on the same screen size.
    void init() { QVERIFY(OffscreenScreens::set(1366, 768)); }

    // The sign shows after a reset that finds low stock, blinks, goes away
    // when nothing is low any more, and stays away once suppressed.
    void dusukStokUyarisi()
    {
        TestEnv env;
        SatisTestDeposu depo;
        // Stock equal to the limit, 5 of 5, already counts as low.
        urun(depo, QStringLiteral("B1"), QStringLiteral("MEYVE"), "5", "5");
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(depo));
        // isHidden() tells a widget's own state, whether or not its parents are shown.
        auto *isaret = w->findChild<QLabel *>(QStringLiteral("WarningLabel"));
        auto *panel = w->findChild<QFrame *>(QStringLiteral("sSplitView1"));
        auto *yazi = w->findChild<QLabel *>(QStringLiteral("sLabelFX1"));
        // A freshly opened window does not count.
        QVERIFY(isaret->isHidden());
        // While the sign is hidden, its click handler must not open the panel.
        w->Image1Click();
        QVERIFY(panel->isHidden());

        w->SatisEkraniniSifirla();
        QVERIFY(!isaret->isHidden());
        const QColor once = isaret->palette().color(QPalette::WindowText);
        // One tick changes the sign's colour and leaves the text blank; the next one brings the
        // text back. Calling the slot directly spares the test from waiting for the timer.
        w->Timer999Timer();
        QVERIFY(isaret->palette().color(QPalette::WindowText) != once);
        QCOMPARE(yazi->text(), QString());
        w->Timer999Timer();
        QCOMPARE(yazi->text(), QStringLiteral("UYARI ! TÜKENMEKTE OLAN ÜRÜNLERİNİZ BULUNMAKTA.."));
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("SaatTimeri"))->text().isEmpty());

        w->Image1Click();
        QVERIFY(!panel->isHidden());
        w->Image1Click();
        QVERIFY(panel->isHidden());

        // Stock came in: the sign and its panel go away.
        w->Image1Click();
        // 6 is above the limit of 5, so nothing is low any more. The panel was opened just before,
        // so that the reset has something to close.
        depo.calistir(QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = ?"),
                      {QVariant::fromValue(Money::parse(QStringLiteral("6")).value())});
        w->SatisEkraniniSifirla();
        QVERIFY(isaret->isHidden());
        QVERIFY(panel->isHidden());

        // A product with a limit but an unknown stock counts as low too.
        depo.calistir(QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = NULL"));
        w->SatisEkraniniSifirla();
        QVERIFY(!isaret->isHidden());
        w->Image1Click();
        // This key closes the panel, hides the sign and ticks the box that suppresses the warning.
        w->findChild<QPushButton *>(QStringLiteral("sBitBtn2"))->click();
        QVERIFY(isaret->isHidden());
        QVERIFY(panel->isHidden());
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("uyarigosterme"))->isChecked());
        // The stock is still NULL here, so only the suppression keeps the sign hidden.
        w->SatisEkraniniSifirla();
        QVERIFY(isaret->isHidden());
        kapat(w);

        // The next sales window starts quiet again.
        QPointer<TFormUrunSatis> yeni = satisEkraniniAc(nullptr, oturum(depo));
        // The stock has not changed, so the sign returning shows that the suppression ended with
        // the closed window and was not kept in the store.
        yeni->SatisEkraniniSifirla();
        QVERIFY(!yeni->findChild<QLabel *>(QStringLiteral("WarningLabel"))->isHidden());
        kapat(yeni);
    }

    // Where a shop keeps no stock every product sold falls to its limit of 0;
    // the recount after a sale still only asks whether any product is low,
    // so it costs the same with the whole catalogue low as with one product.
    void dusukStokSayimiDusukUrunSayisinaBagliDegil()
    {
        TestEnv env;
        SatisTestDeposu depo;
        // The recursive query makes products B1 to B3000 with stock 1 and limit 0, so at first
        // none is low.
        depo.calistir(QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                     "INSERT INTO Urunler (SeriNumarasi, UrunAdi, GrupAdi, StoktakiBirimMiktari, "
                                     "\"LIMIT\") SELECT 'B' || i, 'ÜRÜN ' || i, 'GENEL', ?, ? FROM n"),
                      {QVariant::fromValue(Money::parse(QStringLiteral("1")).value()),
                       QVariant::fromValue(Money())});
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(depo));
        auto *isaret = w->findChild<QLabel *>(QStringLiteral("WarningLabel"));
        const QVariant sifir = QVariant::fromValue(Money());

        const qint64 hicbiri = motorAdimlari(depo, [&] { w->SatisEkraniniSifirla(); });
        QVERIFY(isaret->isHidden());
        // Stock 0 meets the limit of 0, which makes exactly one product low, halfway through the
        // catalogue.
        depo.calistir(QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = ? WHERE SeriNumarasi = 'B1500'"),
                      {sifir});
        const qint64 biri = motorAdimlari(depo, [&] { w->SatisEkraniniSifirla(); });
        QVERIFY(!isaret->isHidden());
        depo.calistir(QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = ?"), {sifir});
        // Between this measurement and the previous one the low products go from 1 to 3,000. Even
        // one extra step for each would add 2,999, far beyond the 50 allowed. The bounds are
        // one-sided: a cheaper run passes.
        const qint64 hepsi = motorAdimlari(depo, [&] { w->SatisEkraniniSifirla(); });
        QVERIFY(!isaret->isHidden());
        // A count would take several steps for each of the 3,000 products.
        QVERIFY2(hepsi <= biri + 50 && biri <= hicbiri + 50,
                 qPrintable(QStringLiteral("none low: %1, one: %2, all: %3").arg(hicbiri).arg(biri).arg(hepsi)));
        kapat(w);
    }

    // The open strip goes away by itself once the cashier touches or types
    // anywhere else in the window; touches on the strip itself keep it.
    void uyariPaneliKendiKapanir_data()
    {
        QTest::addColumn<QString>("dokunulan");
        QTest::addColumn<bool>("tus"); // a key typed instead of a touch
        QTest::addColumn<bool>("acikKalir");
        QTest::newRow("barcode field touched") << "seriNumarasi" << false << false;
        QTest::newRow("barcode scanned") << "seriNumarasi" << true << false;
        QTest::newRow("product name touched") << "urunAdi" << false << false;
        QTest::newRow("strip touched") << "sGradientPanel1" << false << true;
    }
    void uyariPaneliKendiKapanir()
    {
        QFETCH(QString, dokunulan);
        QFETCH(bool, tus);
        QFETCH(bool, acikKalir);
        TestEnv env;
        SatisTestDeposu depo;
        urun(depo, QStringLiteral("B1"), QStringLiteral("MEYVE"), "5", "5");
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(depo));
        auto *panel = w->findChild<QFrame *>(QStringLiteral("sSplitView1"));
        w->SatisEkraniniSifirla();
        w->Image1Click();
        QVERIFY(!panel->isHidden());
        // The row gives an object name as plain text, so a renamed widget fails here instead of
        // being used as a null pointer.
        auto *hedef = w->findChild<QWidget *>(dokunulan);
        QVERIFY(hedef);
        if (tus) {
            hedef->setFocus();
            QTest::keyClick(hedef, Qt::Key_8);
        } else {
            QTest::mouseClick(hedef, Qt::LeftButton, {}, QPoint(5, 5));
        }
        // One comparison serves both outcomes: the panel must be open exactly when the row says it
        // stays open.
        QCOMPARE(!panel->isHidden(), acikKalir);
        // The sign still opens it again.
        if (!acikKalir) {
            w->Image1Click();
            QVERIFY(!panel->isHidden());
        }
        kapat(w);
    }

    // The report lists every product with a limit (0 included) in groups with
    // their sums and the totals of all; Tablo4 is empty again afterwards.
    void dusukStokRaporu()
    {
        TestEnv env;
        SatisTestDeposu depo;
        // Emptying the table first leaves DEMO MARKET as the only name the report can take from
        // it.
        depo.calistir(QStringLiteral("DELETE FROM Ureticiler"));
        depo.calistir(QStringLiteral("INSERT INTO Ureticiler (UreticiAdi) VALUES (?)"), {QStringLiteral("DEMO MARKET")});
        // B1 (2 of 5), B2 (4 of 5) and B3 (0 of 0) are at or below their limits and belong in the
        // report. B4 and B5 have prices of 100, so either one slipping in would also show in the
        // sums: B4 alone would add 6 × 100 = 600 to SEBZE.
        urun(depo, QStringLiteral("B1"), QStringLiteral("MEYVE"), "2", "5", "1,5", "2,25");
        urun(depo, QStringLiteral("B2"), QStringLiteral("MEYVE"), "4", "5", "10", "12");
        urun(depo, QStringLiteral("B3"), QStringLiteral("SEBZE"), "0", "0", "7", "9");
        urun(depo, QStringLiteral("B4"), QStringLiteral("SEBZE"), "6", "5", "100", "100"); // above its limit
        urun(depo, QStringLiteral("B5"), QStringLiteral("SEBZE"), "1", nullptr, "100", "100"); // no limit
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(depo));

        // Stays empty if the click never reaches the preview, which is checked before the report
        // is used.
        std::optional<RenderedReport> gosterilen;
        const auto eski = ReportPreview::setHandler(
            [&](const RenderedReport &rapor, const QString &) { gosterilen = rapor; });
        MessageRecorder kayit;
        w->SatisEkraniniSifirla();
        // A real click on the sign, unlike the direct calls to Image1Click elsewhere, also covers
        // the connection from the label to its handler.
        QTest::mouseClick(w->findChild<QLabel *>(QStringLiteral("WarningLabel")), Qt::LeftButton);
        auto *yazi = w->findChild<QLabel *>(QStringLiteral("sLabelFX1"));
        // Unlike isHidden(), isVisible() also needs the strip and the window around the text to be
        // shown, as a user's click on it would.
        QVERIFY(yazi->isVisible());
        QTest::mouseClick(yazi, Qt::LeftButton);
        ReportPreview::setHandler(eski);
        QCOMPARE(kayit.texts(), QStringList{});
        QVERIFY(gosterilen);
        QCOMPARE(TukenecekUrunler(depo.baglanti(), depo.baglanti2()).satirSayisi(), 0);

        const QString pdf = env.filePath(QStringLiteral("tukenecek.pdf"));
        QString hata;
        // Going through the PDF checks the text that would be printed, not just the data behind
        // it.
        QVERIFY2(ReportOutput::writePdf(*gosterilen, pdf, &hata), qPrintable(hata));
        const QString metin = pdfMetni(pdf);
        QVERIFY2(metin.contains(QStringLiteral("DEMO MARKET")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("GRUP ADI : MEYVE")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("GRUP ADI : SEBZE")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("B3")));
        QVERIFY(!metin.contains(QStringLiteral("B4")));
        QVERIFY(!metin.contains(QStringLiteral("B5")));
        // MEYVE: purchase 2 × 1,5 + 4 × 10 = 43, sale 2 × 2,25 + 4 × 12 = 52,50;
        // SEBZE: 0 and 0; all: 43 and 52,50.
        const QStringList satirlar = metin.split(QLatin1Char('\n'));
        // Collects the lines containing a label, in page order. simplified() shrinks the padding
        // that the layout mode puts between columns to single spaces, so whole lines can be
        // compared.
        auto satir = [&](const QString &baslik) {
            QStringList bulunan;
            for (const QString &s : satirlar) {
                if (s.contains(baslik))
                    bulunan << s.simplified();
            }
            return bulunan;
        };
        // The order matters: MEYVE comes first, then SEBZE with 0,00, because its only listed
        // product has no stock (0 × 7).
        QCOMPARE(satir(QStringLiteral("Grup Toplam AlışTutarı")),
                 (QStringList{"Grup Toplam AlışTutarı : 43,00", "Grup Toplam AlışTutarı : 0,00"}));
        QCOMPARE(satir(QStringLiteral("Grup Toplam Satış Tutarı")),
                 (QStringList{"Grup Toplam Satış Tutarı : 52,50", "Grup Toplam Satış Tutarı : 0,00"}));
        // The search text is only part of the printed label; the comparison covers the whole line,
        // and the one-element list also proves that the total is printed once.
        QCOMPARE(satir(QStringLiteral("Genel Toplam AlışTutarı")),
                 QStringList{"Stokların Genel Toplam AlışTutarı : 43,00"});
        QCOMPARE(satir(QStringLiteral("Genel Toplam Satış Tutarı")), QStringList{"Genel Toplam Satış Tutarı : 52,50"});
        kapat(w);
    }

    // "MASA ÜSTÜ" asks the navigation to minimise the program's windows.
    void masaUstu()
    {
        TestEnv env;
        SatisTestDeposu depo;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(depo, QStringLiteral("Kullanıcı 1")));
        // The spy must be connected before the click. The window only emits the signal, so the
        // test needs no navigation to receive it.
        QSignalSpy istendi(w.data(), &TFormUrunSatis::masaUstuIstendi);
        w->findChild<QToolButton *>(QStringLiteral("sSpeedButton63"))->click();
        QCOMPARE(istendi.size(), 1);
        kapat(w);
    }

    // "ÜRÜN EKLE" asks for its right; refused, nothing opens.
    void urunEkleYetkisi()
    {
        TestEnv env;
        SatisTestDeposu depo;
        // The right is withdrawn before the window opens, for the same user type as the session
        // below.
        depo.hakAyarla(QStringLiteral("Kullanıcı 1"), QStringLiteral("URUNEKLE"), 0);
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(depo, QStringLiteral("Kullanıcı 1")));
        // Counted after the sales window is open, so the later comparison covers only what the
        // click itself opens.
        const int pencereler = int(QApplication::topLevelWidgets().size());
        w->findChild<QToolButton *>(QStringLiteral("sSpeedButton27"))->click();
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Yetkiniz Bulunmamaktadır.")});
        QCOMPARE(int(QApplication::topLevelWidgets().size()), pencereler);
        kapat(w);
    }

    // The unregistered-barcode report's close key empties and hides it.
    void kayitsizBarkodKapat()
    {
        TestEnv env;
        SatisTestDeposu depo;
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(depo));
        auto *barkod = w->findChild<QLineEdit *>(QStringLiteral("seriNumarasi"));
        barkod->setText(QStringLiteral("8690000000001"));
        // setText() only fills the field; the code is looked up when Return is handled. No product
        // was added for it, so the report appears.
        w->seriNumarasiKeyDown(Qt::Key_Return);
        auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        auto *kapatTusu = w->findChild<QPushButton *>(QStringLiteral("sBitBtn1"));
        // Shown first, so that the checks after the click prove a change.
        QVERIFY(!memo->isHidden());
        kapatTusu->click();
        QVERIFY(memo->isHidden());
        QVERIFY(kapatTusu->isHidden());
        QCOMPARE(memo->toPlainText(), QString());
        kapat(w);
    }
};

VELD_TEST(TestSatisArac)
#include "tst_satisarac.moc"
