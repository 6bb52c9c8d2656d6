/*
 * Drives the expense window through clicks and key presses and checks its totals, lists, saving,
 * date range, deletion and closing. The fixture writes rows straight into MasrafGiderler, and
 * tests that need existing rows create it closed, insert them and then call yenidenAc(), so the
 * window finds them when it opens. Tests that expect a message create a MessageRecorder before the
 * window, which records the texts and supplies the answers. Results are read both from the
 * window's labels and grid and from the table itself, so a display that drifts from the store is
 * noticed.
 */
#include "backoffice/TFormMasraflarGiderler.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

struct MasrafKurulumu : TestDeposu
{
    QWidget acan;
    QPointer<TFormMasraflarGiderler> pencere;

    // Passing false leaves pencere null, so rows can be inserted before the first yenidenAc().
    explicit MasrafKurulumu(bool ac = true)
    {
        if (ac)
            yenidenAc();
    }
    // This body runs before acan and the base are destroyed, so the window goes while the objects
    // it was given still exist. If the window has already deleted itself, the QPointer is null and
    // the delete does nothing.
    ~MasrafKurulumu() { delete pencere; }

    void yenidenAc()
    {
        delete pencere;
        pencere = new TFormMasraflarGiderler(&acan, veri->baglanti, 1366);
        pencere->show();
    }
    // Dates are relative to today, so 0 is today and 30 is thirty days ago. The amount is parsed
    // and dereferenced without a check, so it must be text that Money::parse accepts, such as
    // "10,50".
    void gider(int gunOnce, const char *miktar, const char *ad = "Kira")
    {
        Sorgu(veri->baglanti, "INSERT INTO MasrafGiderler (GiderAdi, Miktar, Tarih) VALUES (?, ?, ?)")
            .bind(QString::fromUtf8(ad))
            .bind(*Money::parse(QString::fromUtf8(miktar)))
            .bind(QDate::currentDate().addDays(-gunOnce))
            .exec();
    }
    qlonglong sayi()
    {
        return Sorgu(veri->baglanti, "SELECT COUNT(*) FROM MasrafGiderler").scalar().toLongLong();
    }
    void kaydet(const QString &ad, const QString &miktar)
    {
        pencere->EdtGiderAdi->setText(ad);
        pencere->EdtGiderMiktari->setText(miktar);
        QTest::mouseClick(pencere->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    }
};

} // namespace

class TestTFormMasraflarGiderler : public QObject
{
    Q_OBJECT

private slots:
    void acilistaToplamlar()
    {
        MasrafKurulumu k(false);
        k.gider(0, "10,50");
        k.gider(0, "4,50");
        // These two rows pin the edge of the monthly total: day 30 counts and day 31 does not,
        // giving 10,50 + 4,50 + 100 = 115,00. The grid still opens with all four rows.
        k.gider(30, "100");
        k.gider(31, "1000");
        k.yenidenAc();
        QCOMPARE(k.pencere->LabelGunluk->text(), QStringLiteral("15,00"));
        QCOMPARE(k.pencere->LabelAylik->text(), QStringLiteral("115,00"));
        QCOMPARE(k.pencere->DBGrid1->rowCount(), 4);
        QVERIFY(k.pencere->Label6->isHidden());
        // The totals double as filters: today's leaves the two rows of day 0, the monthly one adds
        // the row of day 30.
        QTest::mouseClick(k.pencere->LabelGunluk, Qt::LeftButton);
        QCOMPARE(k.pencere->DBGrid1->rowCount(), 2);
        QTest::mouseClick(k.pencere->LabelAylik, Qt::LeftButton);
        QCOMPARE(k.pencere->DBGrid1->rowCount(), 3);
    }

    void kaydet_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("miktar");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        QTest::newRow("stored") << "Elektrik" << "250,75" << "Yeni Masraf & Gider Kaydedildi." << "";
        // Both fields are empty here, so the expected text fixes the order of the checks: amount
        // before name.
        QTest::newRow("empty amount first") << "" << "" << "Lütfen Miktarı Boş Bırakmayınız." << "EdtGiderMiktari";
        QTest::newRow("empty name") << " " << "5" << "Lütfen Giderin Ne Olduğunu Yazınız." << "EdtGiderAdi";
        const QString gecersiz = QStringLiteral("Miktar geçerli bir tutar değil (örnek: 125,50). Lütfen düzeltip tekrar deneyiniz.");
        // The comma is the decimal sign. A dot is refused instead of being read as 12,50 or 125.
        QTest::newRow("dot as decimal") << "Su" << "12.5" << gecersiz << "EdtGiderMiktari";
        QTest::newRow("letters") << "Su" << "on iki" << gecersiz << "EdtGiderMiktari";
        QTest::newRow("zero") << "Su" << "0" << gecersiz << "EdtGiderMiktari";
        QTest::newRow("negative") << "Su" << "-5" << gecersiz << "EdtGiderMiktari";
    }
    void kaydet()
    {
        QFETCH(QString, ad);
        QFETCH(QString, miktar);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        MessageRecorder kayit;
        MasrafKurulumu k;
        k.pencere->activateWindow();
        k.kaydet(ad, miktar);
        QCOMPARE(kayit.texts(), QStringList{mesaj});
        if (odak.isEmpty()) {
            QCOMPARE(k.sayi(), 1);
            QCOMPARE(k.pencere->EdtGiderAdi->text(), QString());
            // The totals and the list follow the new expense at once.
            QCOMPARE(k.pencere->LabelGunluk->text(), QStringLiteral("250,75"));
            QCOMPARE(k.pencere->LabelAylik->text(), QStringLiteral("250,75"));
            QCOMPARE(k.pencere->DBGrid1->rowCount(), 1);
            QCOMPARE(Sorgu(k.veri->baglanti, "SELECT deger FROM MasrafGiderler").scalar().toInt(), 1);
        } else {
            QCOMPARE(k.sayi(), 0);
            // A refused entry keeps the typed amount, so the user can correct it.
            QCOMPARE(k.pencere->EdtGiderMiktari->text(), miktar);
        }
    }

    void aralik_data()
    {
        QTest::addColumn<int>("ilk"); // days before today
        QTest::addColumn<int>("son");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("toplam");
        QTest::newRow("one day") << 2 << 2 << "" << "7,00";
        // Both ends are included: days 5 to 1 take in 20 and 7, while today's 1 and the 300 of day
        // 6 stay out.
        QTest::newRow("three days") << 5 << 1 << "" << "27,00";
        QTest::newRow("start after end")
            << 1 << 2 << "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ." << "";
        QTest::newRow("end in the future")
            << 1 << -1 << "Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ." << "";
        // A start of tomorrow with an end of today is also in the wrong order, so this row shows
        // that the future start is reported first.
        QTest::newRow("start in the future")
            << -1 << 0 << "Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz." << "";
    }
    void aralik()
    {
        QFETCH(int, ilk);
        QFETCH(int, son);
        QFETCH(QString, mesaj);
        QFETCH(QString, toplam);
        MessageRecorder kayit;
        MasrafKurulumu k(false);
        k.gider(0, "1");
        k.gider(1, "20");
        k.gider(2, "7");
        k.gider(6, "300");
        k.yenidenAc();
        const QDate bugun = QDate::currentDate();
        k.pencere->tarih1->setDate(bugun.addDays(-ilk));
        k.pencere->tarih2->setDate(bugun.addDays(-son));
        QTest::mouseClick(k.pencere->findChild<QPushButton *>(QStringLiteral("BtnZamanagore")), Qt::LeftButton);
        QCOMPARE(kayit.last(), mesaj);
        if (mesaj.isEmpty()) {
            QVERIFY(!k.pencere->Label6->isHidden());
            QCOMPARE(k.pencere->Label6->text(), toplam);
            // Clicking the range total lists that range, not the 30 days.
            QTest::mouseClick(k.pencere->LabelAylik, Qt::LeftButton);
            QTest::mouseClick(k.pencere->Label6, Qt::LeftButton);
            // The sum tells the two lists apart: the 30-day list would add up to 328,00, which
            // matches neither expected total.
            Money liste;
            for (const auto &s : k.pencere->satirlar())
                liste += s.miktar;
            QCOMPARE(liste.toText(), toplam);
        } else {
            QVERIFY(k.pencere->Label6->isHidden());
            QCOMPARE(k.pencere->DBGrid1->rowCount(), 4);
        }
    }

    void sil()
    {
        MessageRecorder kayit;
        MasrafKurulumu k(false);
        k.gider(0, "10");
        k.gider(0, "5");
        k.yenidenAc();
        k.pencere->DBGrid1->setFocus();
        k.pencere->DBGrid1->selectRow(0);
        // The answer is queued before the key press because the question is asked while keyClick
        // is still running.
        kayit.answerNext(Mesaj::Cevap::Hayir);
        QTest::keyClick(k.pencere->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(k.sayi(), 2);
        kayit.answerNext(Mesaj::Cevap::Evet);
        QTest::keyClick(k.pencere->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(kayit.texts(), (QStringList{"Kayıt silinsin mi?", "Kayıt silinsin mi?"}));
        QCOMPARE(k.sayi(), 1);
        // The remaining 5,00 shows that the selected row, the 10, was the one deleted and that the
        // total was recalculated.
        QCOMPARE(k.pencere->LabelGunluk->text(), QStringLiteral("5,00"));
        QCOMPARE(k.pencere->DBGrid1->rowCount(), 1);
        // A plain Delete does nothing.
        QTest::keyClick(k.pencere->DBGrid1, Qt::Key_Delete);
        QCOMPARE(k.sayi(), 1);
    }

    void escKapatir()
    {
        MasrafKurulumu k;
        QTest::keyClick(k.pencere->EdtGiderAdi, Qt::Key_Escape);
        // The window is deleted some time after the key press, so QTRY_VERIFY keeps processing
        // events until the QPointer turns null.
        QTRY_VERIFY(k.pencere.isNull());
        QVERIFY(k.acan.isEnabled());
    }
};

VELD_TEST_WITH_SCREEN(TestTFormMasraflarGiderler, 1366, 768)
#include "tst_tformmasraflargiderler.moc"
