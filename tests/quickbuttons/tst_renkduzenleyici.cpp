/*
 * Drives the colour editor and the page name form against a test database and checks what ends up
 * stored, previewed and reported. The editor opens in one of three modes, for a quick button, a
 * dashboard tile or a free sale slot, and each mode stores its colour text in a different place. A
 * pick in ColorBox1 goes to the preview callback at once, while storing waits for BitBtn1Click.
 * The later tests cover the form that writes the page names, the strip colour and the button
 * colour, and applies them to the grid.
 */
#include "sales/GirisTestDeposu.h"

#include "dashboard/PanoRenkleri.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/Sorgu.h"
#include "quickbuttons/HizliButonDolgusu.h"
#include "quickbuttons/HizliButonIzgarasi.h"
#include "quickbuttons/RenkMetni.h"
#include "quickbuttons/TFormAyarlar.h"
#include "quickbuttons/TFormRENK_DEGISTIRME.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Members are destroyed in reverse order, so the opener widget goes first, while the message
// recorder, the database and the environment still exist. Keep env first and acan last.
struct Ortam
{
    TestEnv env;
    GirisTestDeposu depo;
    MessageRecorder kayit;
    QWidget acan;
};

} // namespace

class TestRenkDuzenleyici : public QObject
{
    Q_OBJECT

private slots:
    // Each mode stores the colour text where its target reads it, and the
    // text reads back as the colour picked.
    void renkMetniGidipGelir_data()
    {
        // Three modes times four colours give twelve rows. Colours with a name are stored by name,
        // others as $00BBGGRR with blue first: red 1, green 2, blue 3 becomes $00030201.
        QTest::addColumn<int>("mod");
        QTest::addColumn<QColor>("renk");
        QTest::addColumn<QString>("metin");
        const QList<std::tuple<const char *, QColor, QString>> renkler = {
            {"clBlack", QColor(Qt::black), "clBlack"},
            {"clSilver", QColor(192, 192, 192), "clSilver"},
            {"$00C56F21", QColor(0x21, 0x6F, 0xC5), "$00C56F21"},
            {"unnamed", QColor(1, 2, 3), "$00030201"}};
        for (int m = 0; m < 3; ++m)
            for (const auto &[ad, renk, metin] : renkler)
                QTest::addRow("%s %s", m == 0 ? "button" : m == 1 ? "tile" : "slot", ad) << m << renk << metin;
    }
    void renkMetniGidipGelir()
    {
        // mod 0 is a quick button, 1 a dashboard tile and 2 a free sale slot.
        QFETCH(int, mod);
        QFETCH(QColor, renk);
        QFETCH(QString, metin);
        Ortam o;
        const qlonglong urun = o.depo.urunEkle(QStringLiteral("ÇAY"), QString(), Money::fromWhole(1));
        // A second product without a button; its colour must still be empty after the save, which
        // shows that the update touches only the product on button 449.
        const qlonglong baska = o.depo.urunEkle(QStringLiteral("SU"), QString(), Money::fromWhole(1));
        Sorgu(o.depo.baglanti, QStringLiteral("UPDATE Urunler SET HIZLIBUTON_NO = '449' WHERE UrunNo = ?")).bind(urun).exec();
        QList<QColor> onizlenen;
        auto onizle = [&](const QColor &c) { onizlenen.append(c); };
        // Buttons use the connection baglanti and tiles baglanti2, while the slot mode takes no
        // connection because its colour goes to the settings.
        TFormRENK_DEGISTIRME *d = mod == 0   ? RenkDuzenleyici::hizliButonIcinAc(&o.acan, o.depo.baglanti, 449, onizle)
                                  : mod == 1 ? RenkDuzenleyici::karoIcinAc(&o.acan, o.depo.baglanti2, 10, onizle)
                                             : RenkDuzenleyici::serbestSatisIcinAc(&o.acan, 82, onizle);
        // The guarded pointer turns null when the editor is deleted, which is how the test sees it
        // close. The plain pointer d must not be used after that.
        QPointer<TFormRENK_DEGISTIRME> p = d;
        // Moves the picker off whatever it opened with, so that the colour set next is a real
        // change; a picker set to the colour it already has reports nothing.
        d->ColorBox1->setCurrentColor(QColor(10, 20, 30));
        d->ColorBox1->setCurrentColor(renk);
        // For black only the stored text is checked, not the preview.
        if (renk != Qt::black)
            QCOMPARE(onizlenen.last(), renk);
        d->BitBtn1Click();
        QCOMPARE(o.kayit.texts(), QStringList{mod == 2 ? TFormRENK_DEGISTIRME::SlotKaydedildiMesaji
                                                        : TFormRENK_DEGISTIRME::KaydedildiMesaji});
        // Retries while events are processed, so the editor may also be deleted after the click
        // handler has returned.
        QTRY_VERIFY(!p);

        QString kayitli;
        if (mod == 0) {
            kayitli = Sorgu(o.depo.baglanti, QStringLiteral("SELECT BUTON_RENK FROM Urunler WHERE UrunNo = ?"))
                          .bind(urun)
                          .scalar()
                          .toString();
            QCOMPARE(Sorgu(o.depo.baglanti, QStringLiteral("SELECT BUTON_RENK FROM Urunler WHERE UrunNo = ?"))
                         .bind(baska)
                         .scalar()
                         .toString(),
                     QString());
        } else if (mod == 1) {
            // Tile colours share the row with no = 1, one column per tile, so tile 10 is read from
            // BUTON10.
            kayitli = Sorgu(o.depo.baglanti2, QStringLiteral("SELECT BUTON10 FROM ANASAYFABUTONLAR WHERE no = 1"))
                          .scalar()
                          .toString();
            QCOMPARE(PanoRenkleri::oku(o.depo.baglanti2).value(10), renk);
        } else {
            // Free sale buttons start at 71, so button 82 belongs to setting 82 - 70 = 12.
            kayitli = Ayarlar::serbestSatisRengi(12);
        }
        QCOMPARE(kayitli, metin);
        // Reading the stored text must give back the very colour picked, otherwise it would change
        // at the next load.
        QCOMPARE(RenkMetni::oku(kayitli), std::optional<QColor>(renk));
    }

    void ilkSlotIlkAyaraYazilir()
    {
        Ortam o;
        // Lower end of the slot range: button 71 maps to setting 1. No preview callback is given,
        // and the colour change below must cope with that.
        auto *d = RenkDuzenleyici::serbestSatisIcinAc(&o.acan, 71, nullptr);
        d->ColorBox1->setCurrentColor(Qt::red);
        d->BitBtn1Click();
        QCOMPARE(Ayarlar::serbestSatisRengi(1), QStringLiteral("clRed"));
    }

    // Nothing to store into: no success is claimed and the editor stays open.
    void yazilmadiysaBasariYok_data()
    {
        // Keeps the mode numbers of the round trip test; tiles have no row here.
        QTest::addColumn<int>("mod");
        QTest::newRow("button without product") << 0;
        QTest::newRow("slot out of range") << 2;
    }
    void yazilmadiysaBasariYok()
    {
        QFETCH(int, mod);
        Ortam o;
        // Button 30 has no product because the product table is empty, and 83 is one past the last
        // slot, 82.
        auto *d = mod == 0 ? RenkDuzenleyici::hizliButonIcinAc(&o.acan, o.depo.baglanti, 30, nullptr)
                           : RenkDuzenleyici::serbestSatisIcinAc(&o.acan, 83, nullptr);
        d->BitBtn1Click();
        QCOMPARE(o.kayit.texts(), QStringList{TFormRENK_DEGISTIRME::KaydedilmediMesaji});
        QVERIFY(d->isVisible());
        // A failed save must not create a product to hold the colour.
        QCOMPARE(Sorgu(o.depo.baglanti, QStringLiteral("SELECT COUNT(*) FROM Urunler")).scalar().toInt(), 0);
        // The editor stayed open, so the test deletes it itself.
        delete d;
    }

    void karoOnizlemesiYalnizVarOlanKarolara()
    {
        Ortam o;
        int onizleme = 0;
        // Tile 3 gets no preview call when the colour changes, yet its colour is still stored in
        // BUTON3. Tile 10 in the round trip test is the opposite case, where the preview does
        // arrive.
        auto *d = RenkDuzenleyici::karoIcinAc(&o.acan, o.depo.baglanti2, 3, [&](const QColor &) { ++onizleme; });
        d->ColorBox1->setCurrentColor(Qt::red);
        QCOMPARE(onizleme, 0);
        d->BitBtn1Click();
        QCOMPARE(Sorgu(o.depo.baglanti2, QStringLiteral("SELECT BUTON3 FROM ANASAYFABUTONLAR WHERE no = 1"))
                     .scalar()
                     .toString(),
                 QStringLiteral("clRed"));
    }

    // The picker starts at the colour the target shows; a touch on a swatch
    // shows it on the target and in the editor, and "KAYDET" stores that
    // colour, not the start.
    void baslangictanBaslarVeDokunulaniKaydeder()
    {
        Ortam o;
        const qlonglong urun = o.depo.urunEkle(QStringLiteral("ÇAY"), QString(), Money::fromWhole(1));
        Sorgu(o.depo.baglanti, QStringLiteral("UPDATE Urunler SET HIZLIBUTON_NO = '7' WHERE UrunNo = ?")).bind(urun).exec();
        // Not white or another likely default, so a picker that ignored the start colour would be
        // noticed.
        const QColor baslangic(0x21, 0x6f, 0xc5);
        QList<QColor> onizlenen;
        QPointer<TFormRENK_DEGISTIRME> d = RenkDuzenleyici::hizliButonIcinAc(
            &o.acan, o.depo.baglanti, 7, [&](const QColor &c) { onizlenen << c; }, baslangic);
        // The click below goes through the native window handle, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->ColorBox1->currentColor(), baslangic);
        // Opening with a start colour must not count as a pick; the target already shows that
        // colour.
        QCOMPARE(onizlenen, QList<QColor>{});
        QWidget *ornek = d->findChild<QWidget *>(QStringLiteral("renkOrnegi"));
        QVERIFY(ornek);
        QCOMPARE(ornek->palette().color(QPalette::Window), baslangic);

        // The basic colours are the first swatch grid: a touch on one.
        QWidget *kutular = nullptr;
        // The swatch grids are private Qt widgets without a public accessor, so they are found by
        // a class name containing "Well". Hidden ones are passed over because they cannot take a
        // click.
        for (QWidget *w : d->ColorBox1->findChildren<QWidget *>())
            if (QByteArray(w->metaObject()->className()).contains("Well") && w->isVisible()) {
                kutular = w;
                break;
            }
        QVERIFY(kutular);
        // 7/16 of the width is the middle of the fourth of eight columns, and 5/12 of the height
        // the middle of the third of six rows, so the click lands inside a swatch and not on a
        // border.
        const QPoint yer(kutular->width() * 7 / 16, kutular->height() * 5 / 12);
        // The event is sent to the window, so the point is first mapped from the grid to the
        // editor.
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, kutular->mapTo(d, yer));
        const QColor secilen = d->ColorBox1->currentColor();
        // A click that missed the swatches would leave the start colour and make the checks below
        // meaningless.
        QVERIFY(secilen != baslangic);
        QVERIFY(!onizlenen.isEmpty());
        QCOMPARE(onizlenen.last(), secilen);
        QCOMPARE(ornek->palette().color(QPalette::Window), secilen);

        d->BitBtn1Click();
        QTRY_VERIFY(!d);
        // Which colour the swatch holds is Qt's choice, so the expected text is computed from the
        // picked colour instead of written out.
        QCOMPARE(Sorgu(o.depo.baglanti, QStringLiteral("SELECT BUTON_RENK FROM Urunler WHERE UrunNo = ?"))
                     .bind(urun)
                     .scalar()
                     .toString(),
                 RenkMetni::yaz(secilen));
    }

    // Escape and "KAPAT" leave without storing, and the target shows its
    // colour again.
    void kaydetmedenCikilir_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("KAPAT") << false;
    }
    void kaydetmedenCikilir()
    {
        QFETCH(bool, escape);
        Ortam o;
        const QColor baslangic(Qt::yellow);
        // Stands in for the target: the callback paints it, so it turns red during the pick and
        // has to be yellow again after leaving.
        QColor hedef = baslangic;
        QPointer<TFormRENK_DEGISTIRME> d =
            RenkDuzenleyici::serbestSatisIcinAc(&o.acan, 72, [&](const QColor &c) { hedef = c; }, baslangic);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->ColorBox1->setCurrentColor(Qt::red);
        QCOMPARE(hedef, QColor(Qt::red));
        // Both ways out are sent as real window events, so the key handling and the button's
        // connection are tested too.
        if (escape) {
            QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
        } else {
            auto *kapat = d->findChild<QPushButton *>(QStringLiteral("BitBtn2"));
            QVERIFY(kapat);
            QCOMPARE(kapat->text(), QStringLiteral("KAPAT"));
            QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, kapat->mapTo(d, kapat->rect().center()));
        }
        QTRY_VERIFY(!d);
        QCOMPARE(hedef, baslangic);
        // Button 72 belongs to setting 2, which must still be empty.
        QCOMPARE(Ayarlar::serbestSatisRengi(2), QString());
        // Leaving without a save shows no message at all.
        QCOMPARE(o.kayit.texts(), QStringList{});
    }

    void editorAcanaGirdiVermez()
    {
        Ortam o;
        o.acan.show();
        auto *d = RenkDuzenleyici::serbestSatisIcinAc(&o.acan, 75, nullptr);
        // Window modality blocks only the opener's window chain, not the whole application.
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        QCOMPARE(d->windowTitle(), QStringLiteral("ÜRÜN BUTON RENK DEĞİŞTİRME"));
        delete d;
    }

    // Page names: stored as typed, the strip colour only once picked.
    void sayfaAdlariVeRenkleri()
    {
        Ortam o;
        auto *pencere = new QWidget;
        auto *izgara = new HizliButonIzgarasi(pencere);
        // Gives the strip a known colour, so the first save can show that it leaves the colour
        // alone.
        Sorgu(o.depo.baglanti2, QStringLiteral("UPDATE PLUBASLIKTUSLARI SET PLURENK = 'clGreen' WHERE no = 1")).exec();
        auto *a = new TFormAyarlar(pencere, o.depo.baglanti2, izgara, 1366);
        // Fields count from 1 and the stored names from 0, so field 11 comes back at index 10. The
        // surrounding blanks must survive.
        a->sEdit(11)->setText(QStringLiteral(" ON BİR "));
        a->sEdit(1)->clear();
        a->BitBtn2Click();
        auto b = HizliButonDolgusu::sayfaBasliklariniOku(o.depo.baglanti2);
        QCOMPARE(b.adlar.value(10), QStringLiteral(" ON BİR "));
        QCOMPARE(b.adlar.value(0), QString());
        // No picker was touched before this save, so the old strip colour has to remain.
        QCOMPARE(b.sekmeRengi, QStringLiteral("clGreen"));
        QCOMPARE(izgara->sekmeDugmesi(11)->text(), QStringLiteral(" ON BİR "));
        QCOMPARE(o.kayit.texts(), QStringList{TFormAyarlar::KaydedildiMesaji});

        a->HexaColorPicker1->setCurrentColor(Qt::blue);
        a->BitBtn2Click();
        QCOMPARE(HizliButonDolgusu::sayfaBasliklariniOku(o.depo.baglanti2).sekmeRengi, QStringLiteral("clBlue"));
        // The strip colour reaches the 14 page tabs and both arrow panels without the grid being
        // rebuilt.
        for (int k = 1; k <= 14; ++k)
            QCOMPARE(HizliButonIzgarasi::panelRengi(izgara->sekmePaneli(k)), QColor(Qt::blue));
        QCOMPARE(HizliButonIzgarasi::panelRengi(izgara->okPaneliA()), QColor(Qt::blue));
        QCOMPARE(HizliButonIzgarasi::panelRengi(izgara->okPaneliB()), QColor(Qt::blue));

        // This picker and BitBtn3 handle the button colour, apart from the strip colour. Buttons 2
        // and 449 are the two ends of the range.
        a->HexaColorPicker77->setCurrentColor(QColor(1, 2, 3));
        a->BitBtn3Click();
        QCOMPARE(HizliButonDolgusu::sayfaBasliklariniOku(o.depo.baglanti2).butonRengi, QStringLiteral("$00030201"));
        QCOMPARE(HizliButonIzgarasi::panelRengi(izgara->buton(2).panel), QColor(1, 2, 3));
        QCOMPARE(HizliButonIzgarasi::panelRengi(izgara->buton(449).panel), QColor(1, 2, 3));
        delete pencere;
    }

    void eksikSatirYenidenYapilir()
    {
        Ortam o;
        Sorgu(o.depo.baglanti2, QStringLiteral("DELETE FROM PLUBASLIKTUSLARI")).exec();
        // With the row deleted, a plain update would change nothing, so the write has to create it
        // again. The empty optional means that no strip colour was picked.
        HizliButonDolgusu::sayfaAdlariniYaz(o.depo.baglanti2, {QStringLiteral("GENEL")}, std::nullopt);
        const auto b = HizliButonDolgusu::sayfaBasliklariniOku(o.depo.baglanti2);
        QVERIFY(b.bulundu);
        QCOMPARE(b.adlar.value(0), QStringLiteral("GENEL"));
    }

    void temaAltindaYalnizAdlar()
    {
        Ortam o;
        // An application property is shared by the whole process. It is set before the form is
        // built and emptied at the end so that later tests run without a theme.
        qApp->setProperty("veldTema", QStringLiteral("Koyu"));
        auto *pencere = new QWidget;
        auto *izgara = new HizliButonIzgarasi(pencere);
        auto *a = new TFormAyarlar(pencere, o.depo.baglanti2, izgara, 1366);
        // The window is never shown, so isVisible() would be false for each control. isHidden()
        // tells which ones were hidden explicitly.
        QVERIFY(a->HexaColorPicker1->isHidden());
        QVERIFY(a->HexaColorPicker77->isHidden());
        QVERIFY(a->findChild<QWidget *>("BitBtn3")->isHidden());
        QVERIFY(!a->findChild<QWidget *>("BitBtn2")->isHidden());
        qApp->setProperty("veldTema", QString());
        delete pencere;
    }
};

// The screen width matches the 1366 passed to the page name form.
VELD_TEST_WITH_SCREEN(TestRenkDuzenleyici, 1366, 768)
#include "tst_renkduzenleyici.moc"
