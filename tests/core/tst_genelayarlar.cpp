/*
 * Qt tests that press the buttons of the general settings window and of the menu above it, then
 * check what was saved. Expectations are read from the database by plain SQL, from the settings
 * store, from recorded message boxes and from the disk, so a window is not trusted to report on
 * itself. The store is made first and the window later, because the window works on the store's
 * *d.veri and must be destroyed before it. Chooser and printer hooks are static and shared between
 * tests, so a test that replaces one puts the old one back.
 */
#include "core/AyarPencereleri.h"
#include "core/DisProgramlar.h"
#include "core/TFormANAAYAR.h"
#include "core/TFormGENELAYARLAR.h"
#include "products/TformFiyatDegisiklikleri.h"
#include "dashboard/TFormARKAPLANRESIM.h"
#include "core/TFormTASARIMDIZAYN.h"
#include "core/VeritabaniYedegi.h"
#include "customers/TFormSMSAYARLARI.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/TFormREKLAM.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/TestDeposu.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <unistd.h>

namespace {

// Adds plain SQL reads to the test store, so a check sees the saved rows and not the text still
// standing in a window.
struct Dukkan : TestDeposu
{
    // Takes the connection as an argument because the held carts are on baglanti2, while the other
    // counts go to baglanti. A result that is not a number becomes 0.
    qlonglong sayi(Baglanti &b, const QString &sql) { return Sorgu(b, sql).scalar().toLongLong(); }

    // Returns the first row as text, one entry per column, and ignores further rows. With no row
    // the list is empty, which differs from a row of empty texts. The column count must match the
    // SELECT.
    QStringList satir(const QString &sql, int sutunlar)
    {
        Sorgu q(veri->baglanti, sql);
        q.exec();
        QStringList out;
        if (q.next())
            for (int i = 0; i < sutunlar; ++i)
                out.append(q.text(i));
        return out;
    }
};

// A missing button fails the test before a null pointer reaches mouseClick. QVERIFY2 returns from
// this helper alone, so the calling test still runs on to its next line. The click is delivered
// before the helper returns, so callers can check the result at once.
void tikla(QWidget &w, const QString &ad)
{
    auto *b = w.findChild<QPushButton *>(ad);
    QVERIFY2(b, qPrintable(ad));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Maps a number to an object name: alan(w, 7) finds "Edit7". The result is null when there is no
// such field.
QLineEdit *alan(QWidget &w, int n)
{
    return w.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(n));
}

template<class T>
T *acikPencere(const QString &ad)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == ad && w->isVisible())
            return qobject_cast<T *>(w);
    return nullptr;
}

// Replaces the file dialog with a fixed answer for as long as the object lives. The destructor
// puts the earlier chooser back, also when a failed QCOMPARE returns from the test early.
struct DosyaSecimi
{
    TFormGENELAYARLAR::DosyaSecici eski;
    explicit DosyaSecimi(const QString &ad)
    {
        // The name is captured by value because the chooser is called long after the constructor's
        // argument is gone.
        eski = TFormGENELAYARLAR::setDosyaSecici([ad](QWidget *, const QString &) { return ad; });
    }
    ~DosyaSecimi() { TFormGENELAYARLAR::setDosyaSecici(eski); }
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies rows to the slot of the
// same name without that ending, which then runs once per row.
class TestGenelAyarlar : public QObject
{
    Q_OBJECT

private slots:
    void shopIdentityRoundTrip()
    {
        Dukkan d;
        MessageRecorder mesajlar;
        // The apostrophe would end an SQL string if the value were pasted into the statement, and
        // the Turkish letters show a wrong encoding. The fifth value is left out on purpose:
        // QString() compares equal to an empty text.
        const QStringList yeni{QStringLiteral("ÇINAR BAKKAL'I"), QStringLiteral("Ayşe Işık"), QStringLiteral("0 (212) 555 01 02"),
                               QStringLiteral("İstiklal Cd. No:1 Beyoğlu"), QString(), QStringLiteral("https://cinar.example")};
        {
            TFormGENELAYARLAR w(*d.veri);
            QCOMPARE(alan(w, 1)->text(), QStringLiteral("MAĞAZA ADI"));
            // The field stops at the column's 50 characters.
            alan(w, 1)->setText(QString(51, QChar(0x15E)));
            // U+015E takes two bytes in UTF-8, so the limit is shown to count characters: 50 of
            // them remain, which are 100 bytes.
            QCOMPARE(alan(w, 1)->text(), QString(50, QChar(0x15E)));
            for (int i = 0; i < 6; ++i)
                alan(w, i + 1)->setText(yeni[i]);
            tikla(w, QStringLiteral("sSpeedButton1"));
            // The whole list is compared, so a second message box would fail the test as well as a
            // wrong text.
            QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Bilgileriniz Başarılı Bir Şekilde Güncellenmiştir.")});
        }
        QCOMPARE(d.satir(QStringLiteral("SELECT UreticiAdi, KisiAdi, TelefonNumarasi, Adres, EpostaAdresi, InternetAdresi "
                                        "FROM Ureticiler WHERE UreticiNo = 1"),
                         6),
                 yeni);
        // A fresh store connection and a fresh window show what was saved.
        d.veri.reset();
        // The reset comes first because a plain assignment would build the new module while the
        // old one still had the store open. The first window is already gone by then, as its block
        // has ended.
        d.veri = std::make_unique<VeriModulu>();
        TFormGENELAYARLAR w(*d.veri);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(alan(w, i + 1)->text(), yeni[i]);
    }

    // Row 7 stays in the table so that it is not empty: the window has to look for UreticiNo 1 and
    // may not settle for the first row it meets.
    void shopRowOneIsMadeWhenMissing()
    {
        Dukkan d;
        Sorgu(d.veri->baglanti, QStringLiteral("DELETE FROM Ureticiler")).exec();
        Sorgu(d.veri->baglanti, QStringLiteral("INSERT INTO Ureticiler (UreticiNo, UreticiAdi) VALUES (7, 'ESKİ')")).exec();
        // The rows were changed by SQL behind this table's back, so it is read again before the
        // window opens on it.
        d.veri->tableUreticiler.requery();
        MessageRecorder mesajlar;
        TFormGENELAYARLAR w(*d.veri);
        QVERIFY(alan(w, 1)->text().isEmpty());
        alan(w, 1)->setText(QStringLiteral("YENİ"));
        tikla(w, QStringLiteral("sSpeedButton1"));
        QCOMPARE(d.satir(QStringLiteral("SELECT UreticiAdi FROM Ureticiler WHERE UreticiNo = 1"), 1),
                 QStringList{QStringLiteral("YENİ")});
    }

    // The two rows cover both ways of saving: changing the row that is there and adding one when
    // the table is empty.
    void customCodeNamesRoundTrip_data()
    {
        QTest::addColumn<bool>("tabloBos");
        QTest::newRow("delivered row") << false;
        QTest::newRow("empty table makes its row") << true;
    }

    void customCodeNamesRoundTrip()
    {
        QFETCH(bool, tabloBos);
        Dukkan d;
        if (tabloBos) {
            Sorgu(d.veri->baglanti, QStringLiteral("DELETE FROM OzelKodAdlari")).exec();
            d.veri->tableOzelKodlar.requery();
        }
        MessageRecorder mesajlar;
        {
            TFormGENELAYARLAR w(*d.veri);
            QCOMPARE(alan(w, 7)->text(), tabloBos ? QString() : QStringLiteral("BEDEN"));
            // The four names go to Edit7 to Edit10 and come back as OzelKod1Adi to OzelKod4Adi.
            // The third is empty, to show that one name may be left out between others.
            const QStringList adlar{QStringLiteral("NUMARA"), QStringLiteral("RENK"), QString(), QStringLiteral("SEZON")};
            for (int i = 0; i < 4; ++i)
                alan(w, i + 7)->setText(adlar[i]);
            tikla(w, QStringLiteral("sBitBtn10"));
            QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("İşleminiz başarıyla kaydedilmiştir.")});
        }
        // One row in both cases: saving may not add a second row beside the delivered one.
        QCOMPARE(d.sayi(d.veri->baglanti, QStringLiteral("SELECT count(*) FROM OzelKodAdlari")), 1);
        // COALESCE lets the empty third name be stored either as NULL or as an empty text.
        QCOMPARE(d.satir(QStringLiteral("SELECT OzelKod1Adi, OzelKod2Adi, COALESCE(OzelKod3Adi, ''), OzelKod4Adi "
                                        "FROM OzelKodAdlari"),
                         4),
                 (QStringList{"NUMARA", "RENK", "", "SEZON"}));
        TFormGENELAYARLAR w(*d.veri);
        QCOMPARE(alan(w, 10)->text(), QStringLiteral("SEZON"));
    }

    // The query's two columns follow the two fields: first the one filled properly (ilkAlan), then
    // the one to be refused (kotuAlan). For the shop's details these are Edit1 with UreticiAdi and
    // Edit6 with InternetAdresi.
    void aRefusedSaveStoresNothing_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("ilkAlan");
        QTest::addColumn<int>("kotuAlan");
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<QString>("basari");
        QTest::addColumn<QString>("alanAdi");
        QTest::newRow("shop's details") << QStringLiteral("sSpeedButton1") << 1 << 6
                                        << QStringLiteral("SELECT UreticiAdi, COALESCE(InternetAdresi, '') FROM Ureticiler "
                                                          "WHERE UreticiNo = 1")
                                        << QStringLiteral("Bilgileriniz Başarılı Bir Şekilde Güncellenmiştir.")
                                        << QStringLiteral("Web Site");
        QTest::newRow("special-code names") << QStringLiteral("sBitBtn10") << 7 << 10
                                            << QStringLiteral("SELECT OzelKod1Adi, OzelKod4Adi FROM OzelKodAdlari")
                                            << QStringLiteral("İşleminiz başarıyla kaydedilmiştir.")
                                            << QStringLiteral("Özel Kod 4 Adı");
    }

    // A save is all or nothing: one refused field keeps the good field typed before it out of the
    // database too.
    void aRefusedSaveStoresNothing()
    {
        QFETCH(QString, dugme);
        QFETCH(int, ilkAlan);
        QFETCH(int, kotuAlan);
        QFETCH(QString, sorgu);
        QFETCH(QString, basari);
        QFETCH(QString, alanAdi);
        Dukkan d;
        // Read before the window exists, as the state that both refused presses must leave
        // untouched.
        const QStringList once = d.satir(sorgu, 2);
        MessageRecorder mesajlar;
        TFormGENELAYARLAR w(*d.veri);
        alan(w, ilkAlan)->setText(QStringLiteral("YENİ"));
        // U+200B is a zero-width space, so the field looks like "XY" on the screen while it holds
        // three characters.
        alan(w, kotuAlan)->setText(QStringLiteral("X") + QChar(0x200B) + QStringLiteral("Y"));
        // Pressed again as a cashier does who did not see what is wrong: the
        // field typed before the refused one must not slip in on the second press.
        tikla(w, dugme);
        tikla(w, dugme);
        const QString red = alanAdi
                            + QStringLiteral(" görünmeyen bir karakter (sekme, satır sonu ya da başka bir denetim karakteri) "
                                             "içeriyor; kaydedilemez. Lütfen metni düzeltip tekrar deneyiniz.");
        QCOMPARE(mesajlar.texts(), (QStringList{red, red}));
        QCOMPARE(d.satir(sorgu, 2), once);
        // Mended, the same window saves both.
        alan(w, kotuAlan)->setText(QStringLiteral("XY"));
        tikla(w, dugme);
        // The recorder still holds the two refusals, so the last message is compared and not the
        // list.
        QCOMPARE(mesajlar.texts().last(), basari);
        QCOMPARE(d.satir(sorgu, 2), (QStringList{QStringLiteral("YENİ"), QStringLiteral("XY")}));
    }

    void heldCartsAreEmptied()
    {
        Dukkan d;
        // Three rows go into each table, nine in total. The table name is put in with arg()
        // because an SQL placeholder can stand for a value but not for a table.
        for (const char *tablo : {"BeklemeTablo1", "BeklemeTablo2", "BeklemeTablo3"})
            for (int i = 0; i < 3; ++i)
                Sorgu(d.veri->baglanti2, QStringLiteral("INSERT INTO %1 (Alan4, Alan8) VALUES (?, ?)").arg(QLatin1String(tablo)))
                    .bind(QStringLiteral("ÜRÜN %1").arg(i))
                    .bind(QStringLiteral("10,00"))
                    .exec();
        // Makes this table hold the three new rows before the button is pressed, so finding it
        // empty afterwards shows that it was brought up to date too.
        d.veri->tableBekleme2.requery();
        QCOMPARE(d.veri->tableBekleme2.count(), 3);
        MessageRecorder mesajlar;
        TFormGENELAYARLAR w(*d.veri);
        for (int kez = 0; kez < 2; ++kez) { // the second time, with nothing held
            mesajlar.clear();
            tikla(w, QStringLiteral("sSpeedButton4"));
            QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Bekleyen Müşteri veritabanı tablosu temizlendi.")});
            for (const char *tablo : {"BeklemeTablo1", "BeklemeTablo2", "BeklemeTablo3"})
                QCOMPARE(d.sayi(d.veri->baglanti2, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tablo))), 0);
            // The counts above look at the database, these at the tables the program works with.
            // Rows left here would still show carts that are already deleted.
            QVERIFY(d.veri->tableBekleme.isEmpty());
            QVERIFY(d.veri->tableBekleme2.isEmpty());
            QVERIFY(d.veri->tableBekleme3.isEmpty());
        }
    }

    // Only a stored "1" opens the slider at 1. A missing key and a text such as "evet" both open
    // it at 0.
    void weightDisplaySwitch_data()
    {
        QTest::addColumn<QString>("kayitli"); // "<yok>": missing
        QTest::addColumn<int>("acilis");
        QTest::newRow("missing") << "<yok>" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("other") << "evet" << 0;
    }

    void weightDisplaySwitch()
    {
        QFETCH(QString, kayitli);
        QFETCH(int, acilis);
        Dukkan d;
        // "<yok>" is a mark within this test and is not written, so that row starts without the
        // key.
        if (kayitli != QLatin1String("<yok>"))
            QVERIFY(AyarDeposu().yaz(QStringLiteral("gramajKAPAT"), kayitli));
        TFormGENELAYARLAR w(*d.veri);
        auto *s = w.findChild<QSlider *>(QStringLiteral("sSlider1"));
        QCOMPARE(s->value(), acilis);
        // Opening writes nothing.
        QCOMPARE(AyarDeposu().oku(QStringLiteral("gramajKAPAT")), kayitli == QLatin1String("<yok>") ? QString() : kayitli);
        // A slider reports a change only when its value differs, so the test first moves to the
        // other position and then back. For "evet" it goes from 0 to 1 and to 0, storing "1" and
        // then "0". No save button is pressed in between.
        s->setValue(1 - acilis);
        QCOMPARE(AyarDeposu().oku(QStringLiteral("gramajKAPAT")), acilis ? QStringLiteral("0") : QStringLiteral("1"));
        s->setValue(acilis);
        QCOMPARE(AyarDeposu().oku(QStringLiteral("gramajKAPAT")), acilis ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void backupFromTheWindow()
    {
        Dukkan d;
        QDir(d.env.path()).mkpath(QStringLiteral("Yedek"));
        const QString secilen = d.env.filePath(QStringLiteral("Yedek/veritabani"));
        // The final file name comes from the chosen name and the day, so the test asks the same
        // function for it instead of repeating the rule.
        const QString hedef = VeritabaniYedegi::hedefAdi(secilen, QDate::currentDate());
        MessageRecorder mesajlar;
        TFormGENELAYARLAR w(*d.veri);
        {
            // The inner block ends this choice before the next one is made, so the choosers are
            // put back in the right order.
            const DosyaSecimi secim{QString()}; // cancelled
            tikla(w, QStringLiteral("sSpeedButton2"));
            QVERIFY(mesajlar.texts().isEmpty());
        }
        const DosyaSecimi secim(secilen);
        tikla(w, QStringLiteral("sSpeedButton2"));
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.")});
        QVERIFY(QFile::exists(hedef));
        // The mask keeps the read bits of group and others, and neither may be set: mode 0600
        // passes, 0640 does not.
        QCOMPARE(QFileInfo(hedef).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // The same name again on the same day replaces the copy, without a question.
        mesajlar.clear();
        tikla(w, QStringLiteral("sSpeedButton2"));
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.")});
        // Hidden files are listed too, so a temporary file left behind by either backup would show
        // up beside the one copy.
        QCOMPARE(QDir(d.env.filePath(QStringLiteral("Yedek"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(hedef).fileName()});
    }

    // A store on a server is backed up there: the key says so before it
    // asks for a file, and asks for none.
    void backupOfAServerStoreIsNotAsked()
    {
        // Fails instead of skipping, so a machine without a server cannot pass this test
        // unnoticed.
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        TestDeposu d(TestDeposu::Yer::Sunucu);
        QCOMPARE(d.b().dialect(), Dialect::Postgres);
        MessageRecorder mesajlar;
        TFormGENELAYARLAR w(*d.veri);
        int sorulan = 0;
        // The chooser refers to the local counter, so it must be taken out again before the
        // function ends.
        const auto eski = TFormGENELAYARLAR::setDosyaSecici([&](QWidget *, const QString &) {
            ++sorulan;
            return QString(); // cancelled
        });
        tikla(w, QStringLiteral("sSpeedButton2"));
        TFormGENELAYARLAR::setDosyaSecici(eski);
        QCOMPARE(sorulan, 0);
        // The expected text is taken from the backup function itself, so the window has to pass
        // its message on unchanged. The next check makes sure that this message names the tool to
        // use.
        QCOMPARE(mesajlar.texts(), QStringList{VeritabaniYedegi::al(d.b(), QString()).mesaj});
        QVERIFY2(mesajlar.last().contains(QStringLiteral("pg_dump")), qPrintable(mesajlar.last()));
        QCOMPARE(mesajlar.messages().first().simge, Mesaj::Simge::Uyari);
        // The store's own file is the one .mdb present, so no copy was written beside it.
        QCOMPARE(QDir(d.env.path()).entryList({QStringLiteral("*.mdb")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("veritabani.mdb")});
    }

    void backupToAFolderThatIsNotWritable()
    {
        Dukkan d;
        // Write permission means nothing to root: there, a folder of the
        // kernel's stands in for it.
        QString klasor = d.env.filePath(QStringLiteral("saltokunur"));
        QDir().mkpath(klasor);
        QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (geteuid() == 0)
            klasor = QStringLiteral("/proc");
        MessageRecorder mesajlar;
        TFormGENELAYARLAR w(*d.veri);
        const DosyaSecimi secim(klasor + QStringLiteral("/veritabani"));
        tikla(w, QStringLiteral("sSpeedButton2"));
        // The sentence, and the system's reason under it.
        QCOMPARE(mesajlar.texts().size(), 1);
        // Section 0 is the text before the first line break, the fixed sentence. Section 1 onwards
        // is the reason, which differs between systems and so is only required not to be blank.
        QCOMPARE(mesajlar.last().section(QLatin1Char('\n'), 0, 0), QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz."));
        QVERIFY2(!mesajlar.last().section(QLatin1Char('\n'), 1).trimmed().isEmpty(), qPrintable(mesajlar.last()));
        QCOMPARE(mesajlar.messages().first().simge, Mesaj::Simge::Hata);
        // The path is built again because klasor may point to /proc by now.
        QFile::setPermissions(d.env.filePath(QStringLiteral("saltokunur")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                                | QFileDevice::ExeOwner);
    }

    // The keys pressed here open a chooser or a window of their own. The empty message list at the
    // end shows that none of them answered with a message box.
    void keysNotBuiltYetSaySo()
    {
        Dukkan d;
        QVERIFY(AyarDeposu().yaz(DisProgramlar::KlavyeAyari, QString()));
        MessageRecorder mesajlar;
        TFormGENELAYARLAR w(*d.veri);
        // The background picture key asks for a picture (cancelled here).
        int sorulan = 0;
        const auto eskiSecici = ArkaPlanResmi::setTestSecici([&](QWidget *) { ++sorulan; return QString(); });
        tikla(w, QStringLiteral("sSpeedButton7"));
        ArkaPlanResmi::setTestSecici(eskiSecici);
        QCOMPARE(sorulan, 1);
        tikla(w, QStringLiteral("sSpeedButton3"));
        // Without an outside keyboard program the till's own keyboard opens.
        tikla(w, QStringLiteral("sSpeedButton8"));
        auto *klavye = w.findChild<QWidget *>(QStringLiteral("FormKlavye"));
        QVERIFY(klavye);
        QVERIFY(klavye->isVisible());
        klavye->close();
        // The SMS settings open on the store of the window that opens them.
        auto *sms = w.findChild<TFormSMSAYARLARI *>();
        QVERIFY(sms);
        QVERIFY(sms->isVisible());
        sms->close();
        QCOMPARE(mesajlar.texts(), QStringList());
    }

    void settingsMenu()
    {
        Dukkan d;
        MessageRecorder mesajlar;
        // An empty printer list makes the printers window independent of what is installed on the
        // machine.
        const auto eskiYazicilar = TFormTASARIMDIZAYN::setPrinterSource([] { return QStringList(); });
        QWidget dashboard;
        Oturum oturum;
        // A borrowed pointer: d keeps ownership and, being declared first, outlives the windows
        // that use it.
        oturum.veriModulu = d.veri.get();
        oturum.kullaniciTipi = Oturum::Yonetici;
        // Made with new because the menu deletes itself after closing. QPointer turns null at that
        // moment, which lets the test watch for it.
        QPointer<TFormANAAYAR> menu = new TFormANAAYAR(oturum, &dashboard);
        menu->show();
        // The menu is a child of the window it disables. It stays usable because Qt does not pass
        // the disabled state on to children that are windows themselves.
        QVERIFY(!dashboard.isEnabled());
        QVERIFY(menu->isEnabled());

        // The second-monitor settings open over the menu and block it while open.
        tikla(*menu, QStringLiteral("sSpeedButton1"));
        QPointer<TFormREKLAM> reklam = menu->findChild<TFormREKLAM *>();
        QVERIFY(reklam);
        QCOMPARE(reklam->windowModality(), Qt::WindowModal);
        reklam->close();
        // Deletion waits for the event loop, so the check is repeated while events run, not made
        // once.
        QTRY_VERIFY(reklam.isNull());
        QCOMPARE(mesajlar.texts(), QStringList());
        // The bulk price change opens over the menu.
        tikla(*menu, QStringLiteral("sSpeedButton4"));
        QCOMPARE(mesajlar.texts().size(), 0);
        QVERIFY(menu->findChild<TformFiyatDegisiklikleri *>());
        QVERIFY(menu->isEnabled());

        // General settings: the menu is disabled until it closes.
        tikla(*menu, QStringLiteral("sSpeedButton7"));
        QPointer<TFormGENELAYARLAR> genel = menu->findChild<TFormGENELAYARLAR *>();
        QVERIFY(genel);
        QVERIFY(!menu->isEnabled());
        QVERIFY(genel->isEnabled());
        // Whatever its name suggests, this button closes the settings window. The menu is enabled
        // again at once, while the window's deletion comes later.
        tikla(*genel, QStringLiteral("VeresiyeSatis"));
        QVERIFY(menu->isEnabled());
        QTRY_VERIFY(genel.isNull());

        // The printers window.
        tikla(*menu, QStringLiteral("sSpeedButton3"));
        QPointer<TFormTASARIMDIZAYN> yazicilar = menu->findChild<TFormTASARIMDIZAYN *>();
        QVERIFY(yazicilar);
        // It blocks the menu by its modality while it is open.
        QCOMPARE(yazicilar->windowModality(), Qt::WindowModal);
        yazicilar->close();
        QVERIFY(menu->isEnabled());

        // Closes the menu, which must hand the dashboard back before it is deleted.
        tikla(*menu, QStringLiteral("sSpeedButton5"));
        QVERIFY(dashboard.isEnabled());
        QTRY_VERIFY(menu.isNull());
        TFormTASARIMDIZAYN::setPrinterSource(eskiYazicilar);
    }
};

// The .moc file is included below because the class with Q_OBJECT is defined in a .cpp file and
// its generated code needs that definition.
VELD_TEST_WITH_SCREEN(TestGenelAyarlar, 1366, 768)
#include "tst_genelayarlar.moc"
