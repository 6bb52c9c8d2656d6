/*
 * Builds dashboards over temporary stores and compares their geometry, texts, stored settings and
 * recorded messages with fixed expectations. A typical case creates the store, sets up a message
 * recorder, constructs the dashboard from a session that points at the store module, then clicks
 * its widgets or emits their signals by hand. Whatever the dashboard reads while it is being
 * constructed, such as the picture path, has to be stored before that point. The locals' order
 * matters too: the dashboard is declared after the module it points to, so it is destroyed first.
 * The skin, the screen size and the exit and preview hooks outlive a single case, so they are
 * reset or put back.
 */
#include "core/ArkaPlanDuyurusu.h"
#include "dashboard/PanoDuzeni.h"
#include "dashboard/PanoKomutlari.h"
#include "dashboard/TFORMANA.h"
#include "dashboard/TukenecekUrunler.h"
#include "backoffice/TformTumSatislar.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Tema.h"
#include "quickbuttons/TFormRENK_DEGISTIRME.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/LibpqOrtami.h"
#include "support/YaziGozcusu.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QTcpServer>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QColorDialog>
#include <QtTest>

// The dashboard on a 1366 × 768 screen: its layout, tiles, banner, theme bar
// and the store-folder entry.
class TestTFORMANA : public QObject
{
    Q_OBJECT

private:
    // The user type that opens the store-folder entry and the rights in the users window;
    // "Kullanıcı 1" gets neither.
    const QString yonetici = QStringLiteral("Yönetici");

    // The session keeps a bare pointer to the module, so the module must outlive the dashboards
    // made from it. The name stays empty unless a case checks it.
    static Oturum oturum(VeriModulu &veri, const QString &tip, const QString &ad = QString())
    {
        Oturum o;
        o.veriModulu = &veri;
        o.kullaniciTipi = tip;
        o.kullaniciAdi = ad;
        return o;
    }

    // Adds a product that counts as running out: 1 in stock against a limit of 5. The name doubles
    // as the serial number, so calls with different names give distinct rows.
    static void dusukStokluUrunEkle(VeriModulu &veri, const QString &ad)
    {
        // LIMIT is an SQL keyword, so the column name has to stand in quotes.
        Sorgu(veri.baglanti, QStringLiteral("INSERT INTO Urunler (SeriNumarasi, UrunAdi, StoktakiBirimMiktari, \"LIMIT\") "
                                            "VALUES (?, ?, ?, ?)"))
            .bind(ad)
            .bind(ad)
            .bind(Money::fromWhole(1))
            .bind(Money::fromWhole(5))
            .exec();
    }

    // Returns the path only if the picture was written, otherwise an empty string. QImage::save
    // picks the format from the file's suffix.
    static QString resimYap(const QString &yol)
    {
        QImage resim(64, 48, QImage::Format_RGB32);
        resim.fill(QColor(120, 160, 90));
        return resim.save(yol) ? yol : QString();
    }

    // Reads through a new AyarDeposu on each call, so the test holds no copy from an earlier read.
    // The cases take an empty result to mean that nothing was stored.
    static QString ayar(const QString &ad) { return AyarDeposu().oku(ad); }

private slots:
    // Qt Test calls this before each test row. The skin belongs to the whole application and
    // sagTikRenkMenusu ends with one in force; left on, it would upset the cases that expect the
    // plain look, such as the rounded tiles in acilistaDuzen.
    void init() { Tema::uygula(QString()); }

    void acilistaDuzen_data()
    {
        QTest::addColumn<QString>("resim"); // "", "iyi" or "kayip"
        // The left edge of tile 0; the other tiles are checked relative to it.
        QTest::addColumn<int>("sol");
        QTest::addColumn<bool>("logoGorunur");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("no picture: grid beside the logo") << "" << 23 << true << QStringList();
        QTest::newRow("a picture: grid centred, logo hidden") << "iyi" << 265 << false << QStringList();
        // A stored path centres the grid even when its file is missing, while the logo stays
        // because there is no picture to take its place.
        QTest::newRow("a picture gone: message, logo, centred grid")
            << "kayip" << 265 << true << QStringList{QStringLiteral("Arka Plan Resmi Silinmiş Veya Konumu Değiştirilmiş!")};
    }

    void acilistaDuzen()
    {
        QFETCH(QString, resim);
        QFETCH(int, sol);
        QFETCH(bool, logoGorunur);
        QFETCH(QStringList, mesajlar);
        TestDeposu deposu;
        TestEnv &env = deposu.env;
        VeriModulu &veri = *deposu.veri;
        // Stands before the dashboard because the message about a missing picture comes while the
        // dashboard is being constructed.
        MessageRecorder kayit;
        if (resim == QLatin1String("iyi"))
            QVERIFY(Ayarlar::resimYoluYaz(resimYap(env.filePath(QStringLiteral("arka.bmp")))));
        else if (resim == QLatin1String("kayip"))
            QVERIFY(Ayarlar::resimYoluYaz(env.filePath(QStringLiteral("yok.jpg"))));

        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        QCOMPARE(kayit.texts(), mesajlar);
        // The design width 1029 scaled by 1366 / 1030, as high as the screen.
        QCOMPARE(pano.geometry(), QRect(0, 0, 1365, 768));
        // Columns are 286 apart and rows 186. Tile 0 is in the first column and row; tile 5 is one
        // column and one row on, at y = 116 + 186 = 302; tile 15 is two on in both, at y = 116 +
        // 372 = 488.
        QCOMPARE(pano.sPanel(0)->geometry(), QRect(sol, 116, 263, 163));
        QCOMPARE(pano.sPanel(5)->geometry(), QRect(sol + 286, 302, 263, 163));
        QCOMPARE(pano.sPanel(15)->geometry(), QRect(sol + 572, 488, 263, 163));
        // A child's geometry is in its parent's coordinates, so equality with the panel's rect
        // means the button covers the whole tile.
        QCOMPARE(pano.sSpeedButton(15)->geometry(), pano.sPanel(15)->rect());
        // The dashboard is not shown here, so isVisible() would be false for its children in any
        // case; isVisibleTo() tells whether the logo would appear along with it.
        QCOMPARE(pano.Image2->isVisibleTo(&pano), logoGorunur);
        QCOMPARE(pano.Image2->height(), 768);
        QCOMPARE(pano.Image1->pixmap().isNull(), resim != QLatin1String("iyi"));
        QCOMPARE(pano.Panel2->pos(), QPoint(0, 0));
        QVERIFY(pano.Panel1->isHidden());
        QVERIFY(!pano.Timer2->isActive());
        // Without a skin the tiles are rounded.
        QVERIFY(!pano.sPanel(8)->mask().isEmpty());
        QCOMPARE(pano.sSpeedButton(2)->text(), QStringLiteral("ÜRÜN SATIŞ\nPOS"));
    }

    // The sales statistics and expenses tiles open their windows over the
    // dashboard, which is usable again once they close.
    void arkaOfisPencereleri_data()
    {
        QTest::addColumn<int>("kutu");
        // The object name by which findChild looks the window up.
        QTest::addColumn<QString>("pencere");
        QTest::newRow("tile 5") << 5 << "formTumSatislar";
        QTest::newRow("tile 7") << 7 << "FormMasraflarGiderler";
    }

    void arkaOfisPencereleri()
    {
        QFETCH(int, kutu);
        QFETCH(QString, pencere);
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        pano.show();
        QToolButton *dugme = pano.sSpeedButton(kutu);
        QTest::mouseClick(dugme, Qt::LeftButton, {}, dugme->rect().center());
        QCOMPARE(kayit.texts(), QStringList());
        // A press leaves the tile's number in this label; the colour menu test reads the same
        // label after a right press.
        QCOMPARE(pano.butonAdiRENK->text(), QString::number(kutu));
        // A QPointer turns null when its widget is deleted, which lets the wait below prove that
        // closing destroys the window and does not just hide it.
        QPointer<QWidget> acilan = pano.findChild<QWidget *>(pencere);
        QVERIFY(acilan);
        QVERIFY(acilan->isVisible());
        // Window modality keeps input from the dashboard while the window is open, hence the
        // checks after closing that it is still visible and enabled.
        QCOMPARE(acilan->windowModality(), Qt::WindowModal);
        acilan->close();
        // The deletion may come only once control is back in the event loop; QTRY_VERIFY keeps the
        // loop running until the pointer is null or the time is up.
        QTRY_VERIFY(acilan.isNull());
        QVERIFY(pano.isVisible());
        QVERIFY(pano.isEnabled());
    }

    // The sales statistics opened from the dashboard print who asked for them.
    void satisIstatistigiKullaniciyiBasar()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        // The name is in capitals so that it can be told from the user type, which is otherwise
        // the same word.
        TFORMANA pano(oturum(veri, yonetici, QStringLiteral("YÖNETİCİ")), QSize(1366, 768));
        pano.show();
        QToolButton *dugme = pano.sSpeedButton(5);
        QTest::mouseClick(dugme, Qt::LeftButton, {}, dugme->rect().center());
        QPointer<TformTumSatislar> acilan = pano.findChild<TformTumSatislar *>(QStringLiteral("formTumSatislar"));
        QVERIFY(acilan);
        const RenderedReport rapor = acilan->gunOzeti();
        QVERIFY(!rapor.pages.isEmpty());
        // The lookup is by item name on the first page; the pointer is checked before its text is
        // read.
        const auto *satir = rapor.pages.first().item("KullaniciSatiri");
        QVERIFY(satir);
        // The printed line joins the session's two fields, type first: "Yönetici" + " : " +
        // "YÖNETİCİ".
        QCOMPARE(satir->text, QStringLiteral("Yönetici : YÖNETİCİ"));
        acilan->close();
        QTRY_VERIFY(acilan.isNull());
    }

    // The users window opened by a cashier's dashboard offers no right to change.
    void kullanicilarKasiyereHakVermez_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("acik");
        QTest::newRow("administrator") << yonetici << true;
        QTest::newRow("cashier") << QStringLiteral("Kullanıcı 1") << false;
    }
    void kullanicilarKasiyereHakVermez()
    {
        QFETCH(QString, tip);
        QFETCH(bool, acik);
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, tip), QSize(1366, 768));
        pano.show();
        // Opens the window through the command itself instead of a tile, so only the session's
        // user type differs between the two rows.
        PanoKomutlari::kullanicilarAc(&pano);
        QWidget *w = pano.findChild<QWidget *>(QStringLiteral("formSifreDegisimi"));
        QVERIFY(w);
        auto *tur = w->findChild<QComboBox *>(QStringLiteral("Combotur"));
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand with the same index.
        tur->setCurrentIndex(2);
        emit tur->activated(2);
        // The right to change shows as the enabled state of this group box.
        QCOMPARE(w->findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->isEnabled(), acik);
        w->close();
    }

    // The settings, about and users tiles open their windows over the dashboard.
    void acilanPencereler_data()
    {
        QTest::addColumn<int>("kutu");
        for (int n : {8, 10, 11})
            QTest::addRow("tile %d", n) << n;
    }

    void acilanPencereler()
    {
        QFETCH(int, kutu);
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        pano.show();
        // Counts top-level widgets and the dashboard's own descendants, so a new window is noticed
        // whether or not it has the dashboard as parent. One that is both counts twice, which does
        // no harm because only growth is checked.
        const auto onceki = QApplication::topLevelWidgets().size() + pano.findChildren<QWidget *>().size();
        QToolButton *dugme = pano.sSpeedButton(kutu);
        QTest::mouseClick(dugme, Qt::LeftButton, {}, dugme->rect().center());
        QCOMPARE(kayit.texts(), QStringList());
        // This proves that something opened, not which window it was.
        QVERIFY(QApplication::topLevelWidgets().size() + pano.findChildren<QWidget *>().size() > onceki);
    }

    void cikisKutusu()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        int bitti = 0;
        // Replaces the step that ends the program with a counter, so that answering yes leaves the
        // test running. The previous function is returned and put back at the end.
        const Pano::Bitirici eski = Pano::setTestBitirici([&bitti] { ++bitti; });
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        pano.show();

        // The answer is queued before the click, because the question is asked and answered inside
        // click().
        kayit.answerNext(Mesaj::Cevap::Hayir);
        pano.sSpeedButton(15)->click();
        QCOMPARE(bitti, 0);
        // Exactly one question, and its first entry is then checked for text, title, icon and
        // buttons.
        QCOMPARE(kayit.messages().size(), 1);
        const Mesaj::Istek soru = kayit.messages().first();
        QCOMPARE(soru.metin, QStringLiteral("Çıkış Yapmak İstediğinizden Emin misiniz ?"));
        QCOMPARE(soru.baslik, QStringLiteral("ÇIKIŞ"));
        QCOMPARE(soru.simge, Mesaj::Simge::Soru);
        QCOMPARE(soru.dugmeler, Mesaj::Dugmeler::EvetHayir);
        QVERIFY(pano.isVisible());

        kayit.answerNext(Mesaj::Cevap::Evet);
        pano.sSpeedButton(15)->click();
        // The counter runs through both clicks, so 1 here means that the refusal added nothing and
        // the consent ended the program once.
        QCOMPARE(bitti, 1);
        Pano::setTestBitirici(eski);
    }

    void sagTikRenkMenusu()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        pano.show();

        QToolButton *ayarlar = pano.sSpeedButton(8);
        // A press without a release: both the tile's number and the menu have to come on the press
        // itself.
        QTest::mousePress(ayarlar, Qt::RightButton, {}, ayarlar->rect().center());
        QCOMPARE(pano.butonAdiRENK->text(), QStringLiteral("8"));
        QVERIFY(pano.PopupMenu1->isVisible());
        // The popup is closed by hand so that it does not stay open over the steps that follow.
        pano.PopupMenu1->hide();
        QVERIFY(kayit.texts().isEmpty()); // a right press opens no window
        pano.R3->trigger();
        // The colour editor for tile 8: its preview paints the tile, "KAYDET" stores it.
        auto *editor = pano.findChild<TFormRENK_DEGISTIRME *>();
        QVERIFY(editor);
        // The editor has a mode that tells where it was opened from; opened through the
        // dashboard's menu it has to be this one.
        QCOMPARE(editor->mod(), TFormRENK_DEGISTIRME::Mod::mdiFormdangeldi);
        // The tile takes the colour as soon as it changes in the editor, before anything is
        // stored.
        editor->ColorBox1->setCurrentColor(Qt::red);
        QCOMPARE(pano.sPanel(8)->palette().color(QPalette::Window), QColor(Qt::red));
        editor->BitBtn1Click();
        QCOMPARE(kayit.texts(), QStringList{TFormRENK_DEGISTIRME::KaydedildiMesaji});
        // The colour is stored by name, in the column named after the tile's number, through the
        // module's second connection.
        QCOMPARE(Sorgu(veri.baglanti2, QStringLiteral("SELECT BUTON8 FROM ANASAYFABUTONLAR WHERE no = 1"))
                     .scalar()
                     .toString(),
                 QStringLiteral("clRed"));
        // The editor goes away by itself after saving, but possibly only when the event loop next
        // runs.
        QTRY_VERIFY(!pano.findChild<TFormRENK_DEGISTIRME *>());

        // With a skin in force a press records nothing and opens no menu.
        Tema::uygula(Tema::adlar().first());
        QToolButton *satis = pano.sSpeedButton(5);
        QTest::mousePress(satis, Qt::RightButton, {}, satis->rect().center());
        // Still "8" from the press on tile 8 above; had this press on tile 5 been recorded, the
        // label would read "5".
        QCOMPARE(pano.butonAdiRENK->text(), QStringLiteral("8"));
        QVERIFY(!pano.PopupMenu1->isVisible());
        QTest::mouseRelease(satis, Qt::RightButton, {}, satis->rect().center());
    }

    void kutuRenkleriSaklanandanGelir()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        // 'bozuk' names no colour; loading a row that contains it has to pass without a message.
        Sorgu(veri.baglanti2, QStringLiteral("UPDATE ANASAYFABUTONLAR SET BUTON8 = 'clRed', BUTON3 = 'bozuk' WHERE no = 1"))
            .exec();
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        // A newly made dashboard still shows its built-in blue although the store already says
        // clRed; the stored colours arrive with kutuRenkleriniYukle().
        QCOMPARE(pano.sPanel(8)->palette().color(QPalette::Window), QColor(33, 111, 197));
        // Created after the dashboard, so it records only what the loading of the colours says.
        MessageRecorder kayit;
        pano.kutuRenkleriniYukle();
        QVERIFY(kayit.texts().isEmpty());
        QCOMPARE(pano.sPanel(8)->palette().color(QPalette::Window), QColor(Qt::red));
        // The stored form has blue in the high byte and red in the low one: $00578B2E is blue 57,
        // green 8B, red 2E, hence QColor(0x2E, 0x8B, 0x57).
        QCOMPARE(pano.sPanel(2)->palette().color(QPalette::Window), QColor(0x2E, 0x8B, 0x57)); // delivered $00578B2E
    }

    void dusukStokAfisi()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        // A second list object on the same connections as the dashboard's. It sees the rows the
        // dashboard puts together, since they lie in the store and not in the object.
        TukenecekUrunler liste(veri.baglanti, veri.baglanti2);
        QList<int> onizlemedekiSatirlar;
        QStringList onizlemedekiAdlar;
        // Catches each report on its way to the preview. The function refers to locals of this
        // test, so the previous handler has to be back before they go out of scope.
        const ReportPreview::Handler eski = ReportPreview::setHandler([&](const RenderedReport &rapor, const QString &) {
            // The rows are counted while the preview is being handled, because the list is empty
            // again once the click returns.
            onizlemedekiSatirlar << liste.satirSayisi();
            for (const RenderedPage &sayfa : rapor.pages)
                for (const RenderedItem *i : sayfa.itemsNamed(QStringLiteral("UrunAdi")))
                    onizlemedekiAdlar << i->text;
        });

        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        pano.show();
        // With no product under its limit the banner stays hidden and its timer stopped.
        pano.tukenecekUrunleriHazirla();
        QVERIFY(pano.Panel1->isHidden());
        QVERIFY(!pano.Timer2->isActive());

        dusukStokluUrunEkle(veri, QStringLiteral("SÜT"));
        pano.tukenecekUrunleriHazirla();
        QVERIFY(pano.Panel1->isVisible());
        QVERIFY(pano.Timer2->isActive());
        QCOMPARE(pano.Panel1->text(), QStringLiteral("DİKKAT!  Tükenmekte olan ürünleriniz bulunmakta."));
        // The banner spans the full width along the top edge, 32 pixels high.
        QCOMPARE(pano.Panel1->geometry(), QRect(0, 0, pano.width(), 32));

        // The first click shows the rows "MENÜ" left; a product that fell
        // low since then waits for the next click, which builds the list afresh.
        dusukStokluUrunEkle(veri, QStringLiteral("EKMEK"));
        emit pano.Panel1->tiklandi();
        // The rows live only as long as the preview: after each click the list is empty.
        QCOMPARE(liste.satirSayisi(), 0);
        emit pano.Panel1->tiklandi();
        QCOMPARE(liste.satirSayisi(), 0);
        // The first preview saw 1 row, SÜT, and the second saw 2, SÜT and EKMEK; the names
        // gathered over both therefore come to three, with SÜT twice.
        QCOMPARE(onizlemedekiSatirlar, (QList<int>{1, 2}));
        QCOMPARE(onizlemedekiAdlar,
                 (QStringList{QStringLiteral("SÜT"), QStringLiteral("SÜT"), QStringLiteral("EKMEK")}));
        QVERIFY(kayit.texts().isEmpty());

        // A tick switches the banner between two looks, so two ticks lead back to the first. The
        // slot is called directly, and as no event loop runs between these lines the live timer
        // cannot add a tick of its own.
        const QString once = pano.Panel1->styleSheet();
        pano.Timer2Timer();
        QVERIFY(pano.Panel1->styleSheet() != once);
        pano.Timer2Timer();
        QCOMPARE(pano.Panel1->styleSheet(), once);

        // Closing the banner has to stop the timer as well, or it would go on ticking for a hidden
        // label.
        emit pano.Image3->tiklandi();
        QVERIFY(pano.Panel1->isHidden());
        QVERIFY(!pano.Timer2->isActive());
        ReportPreview::setHandler(eski);
    }

    void temaKaydetVeSifirla()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        const QString basarili = QStringLiteral("İşleminiz başarıyla gerçekleştirilmiştir.");
        // Entry 0 of the selector is the plain look, so skin n of Tema::adlar() stands at entry n
        // + 1.
        QCOMPARE(pano.sSkinSelector1->currentIndex(), 0);

        pano.sBitBtn1->click(); // the first entry: the plain look
        // The plain look is stored as the text "0", not as an empty value or a missing key.
        QCOMPARE(ayar(QStringLiteral("TEMA")), QStringLiteral("0"));
        QCOMPARE(kayit.last(), basarili);

        // Skin 1 of the list, which is entry 2 of the selector set below.
        const QString ad = Tema::adlar().at(1);
        pano.sSkinSelector1->setCurrentIndex(2);
        // The handler is called by hand with the index just set. It switches the look only;
        // storing it is left to the button pressed afterwards.
        pano.sSkinSelector1Change(2); // choosing an entry switches every window at once
        QCOMPARE(Tema::etkin(), ad);
        QCOMPARE(qApp->styleSheet(), Tema::sayfa(ad));
        pano.sBitBtn1->click();
        // A skin is stored by its name, so the setting does not depend on the skin's place in the
        // list.
        QCOMPARE(ayar(QStringLiteral("TEMA")), ad);
        QCOMPARE(Ayarlar::tema(), ad);

        // The reset does both jobs at once: it stores "0" and takes the skin off the running
        // application, and the selector follows.
        pano.sBitBtn2->click();
        QCOMPARE(ayar(QStringLiteral("TEMA")), QStringLiteral("0"));
        QCOMPARE(Tema::etkin(), QString());
        QCOMPARE(qApp->styleSheet(), QString());
        QCOMPARE(pano.sSkinSelector1->currentIndex(), 0);
        // Three button presses, three messages; choosing an entry in between says nothing.
        QCOMPARE(kayit.texts(), (QStringList{basarili, basarili, basarili}));

    }

    void temaYazilamazsaHataGosterilir()
    {
        // A write the settings refuse is reported, not passed off as done.
        TestDeposu deposu;
        TestEnv &env = deposu.env;
        VeriModulu &veri = *deposu.veri;
        // Blocked before the dashboard exists, so that saving and resetting both meet settings
        // that cannot be written.
        QVERIFY(env.blockSettings());
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        pano.sSkinSelector1->setCurrentIndex(1);
        pano.sBitBtn1->click();
        pano.sBitBtn2->click();
        // One message for each press: the failed save does not keep the reset from reporting its
        // own failure.
        QCOMPARE(kayit.messages().size(), 2);
        for (const Mesaj::Istek &m : kayit.messages()) {
            QVERIFY(m.metin != QStringLiteral("İşleminiz başarıyla gerçekleştirilmiştir."));
            QCOMPARE(m.simge, Mesaj::Simge::Hata);
        }
    }

    void depoKlasoruYalnizYoneticiye()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        TFORMANA kasiyer(oturum(veri, QStringLiteral("Kullanıcı 1")), QSize(1366, 768));
        // The double click on the logo is sent as a signal; for a cashier it must leave the entry
        // hidden.
        emit kasiyer.Image2->ciftTiklandi();
        // Neither dashboard in this case is shown, so isVisible() could not tell them apart;
        // isHidden() reports the widget's own state.
        QVERIFY(kasiyer.Edit1->isHidden());
        QVERIFY(kasiyer.Button1->isHidden());
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        emit pano.Image2->ciftTiklandi();
        QVERIFY(!pano.Edit1->isHidden());
        QVERIFY(!pano.Button1->isHidden());
        QCOMPARE(pano.Button1->text(), QStringLiteral("veritabanını bağla"));
    }

    void depoKlasoruKutulariOrtmez_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QString>("resim"); // "" none, "kayip" gone (logo, centred grid), "sonradan" chosen later
        // Three screen sizes with three picture states give nine rows, named like "1024x768: no
        // picture".
        for (const QSize &e : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
            const QByteArray boy = QByteArray::number(e.width()) + 'x' + QByteArray::number(e.height());
            QTest::newRow(boy + ": no picture") << e << "";
            QTest::newRow(boy + ": a picture gone") << e << "kayip";
            QTest::newRow(boy + ": a picture chosen while it shows") << e << "sonradan";
        }
    }

    // The store-folder entry stands over the tiles once shown: it covers
    // none of them, and a press on any tile, at its point nearest the entry,
    // reaches that tile.
    void depoKlasoruKutulariOrtmez()
    {
        QFETCH(QSize, ekran);
        QFETCH(QString, resim);
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        // Puts the usual screen back on every way out, including the early return of a failed
        // check, so that later cases get the size they expect.
        const auto geriAl = qScopeGuard([] { QVERIFY(OffscreenScreens::set(1366, 768)); });
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        if (resim == QLatin1String("kayip"))
            QVERIFY(Ayarlar::resimYoluYaz(deposu.env.filePath(QStringLiteral("yok.jpg"))));
        TFORMANA pano(oturum(veri, yonetici), ekran);
        pano.show();
        // The presses below go through the native window, so it has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        emit pano.Image2->ciftTiklandi();
        // Has the tiles laid out again while the entry is already showing, which must not bring a
        // tile under it. No picture path is stored, so this row expects no message.
        if (resim == QLatin1String("sonradan"))
            emit ArkaPlanDuyurusu::ornek().kutularDizilsin(true);

        // Presses are sent to the window and not to a button, so that Qt itself finds the widget
        // under the point. An entry lying over a tile would take the press, and the tile's spy
        // would count none.
        QWindow *pencere = pano.windowHandle();
        // The two fields have different types; the casts give the list a single one.
        for (QWidget *alan : {static_cast<QWidget *>(pano.Edit1), static_cast<QWidget *>(pano.Button1)}) {
            QVERIFY(alan->isVisible());
            // The entry must also lie wholly inside the dashboard, or moving it off the screen
            // would satisfy the overlap check.
            QVERIFY2(pano.rect().contains(alan->geometry()), qPrintable(alan->objectName()));
            for (const PanoDuzeni::Kutu &k : PanoDuzeni::kutular()) {
                const QRect kutu = pano.sPanel(k.numara)->geometry();
                // Names both rectangles, so that a failure tells which tile and which field
                // collided and where.
                const QString ne = QStringLiteral("%1 at %2,%3 %4x%5, tile %6 at %7,%8 %9x%10")
                                       .arg(alan->objectName())
                                       .arg(alan->x()).arg(alan->y()).arg(alan->width()).arg(alan->height())
                                       .arg(k.numara)
                                       .arg(kutu.x()).arg(kutu.y()).arg(kutu.width()).arg(kutu.height());
                QVERIFY2(!alan->geometry().intersects(kutu), qPrintable(ne));
                // Inside the tile's rounded corners.
                const QRect ic = kutu.adjusted(14, 14, -14, -14);
                const QPoint orta = alan->geometry().center();
                // Clamping the entry's centre into that area gives the point of the tile nearest
                // to it. For the tile at 23,116 the area runs from 37 to 271 and from 130 to 264,
                // so a centre at 600,700 gives 271,264, its lower right corner.
                const QPoint nokta(std::clamp(orta.x(), ic.left(), ic.right()), std::clamp(orta.y(), ic.top(), ic.bottom()));
                QToolButton *dugme = pano.sSpeedButton(k.numara);
                // Fresh spies for each tile, so the counts start at zero and belong to this press
                // alone.
                QSignalSpy basildi(dugme, &QToolButton::pressed);
                QSignalSpy tiklandi(dugme, &QToolButton::clicked);
                QTest::mousePress(pencere, Qt::LeftButton, {}, nokta);
                // Let go off the tile: a press, not the tile's command.
                QTest::mouseRelease(pencere, Qt::LeftButton, {}, QPoint(1, pano.height() - 2));
                QVERIFY2(basildi.count() == 1, qPrintable(ne));
                // A click would run the tile's command, which might open a window over the tiles
                // still to be tested.
                QCOMPARE(tiklandi.count(), 0);
            }
        }
        // Only the missing picture has anything to say; the presses add no message.
        QCOMPARE(kayit.texts(), resim == QLatin1String("kayip")
                                    ? QStringList{QStringLiteral("Arka Plan Resmi Silinmiş Veya Konumu Değiştirilmiş!")}
                                    : QStringList());
    }

    void depoKlasoru_data()
    {
        QTest::addColumn<QString>("klasor"); // "" empty, "yok" missing, "bos" without a store, "iyi" a store
        QTest::newRow("empty") << "";
        // Spaces alone take the same branch as an empty field, through trimmed() below.
        QTest::newRow("blank") << "   ";
        QTest::newRow("missing folder") << "yok";
        QTest::newRow("folder without a store") << "bos";
        QTest::newRow("folder with a store") << "iyi";
    }

    void depoKlasoru()
    {
        QFETCH(QString, klasor);
        // The store is made by hand because its files must be in place before VeriModulu is
        // constructed.
        TestEnv env;
        DeliveredStore::create(env.path());
        QString yol = klasor;
        if (klasor == QLatin1String("yok") || klasor == QLatin1String("bos") || klasor == QLatin1String("iyi")) {
            // Turns the row's word into a path such as "ortak-iyi" under the test folder. "yok"
            // gets the path but no folder, "bos" an empty folder, "iyi" a folder with a store.
            yol = env.filePath(QStringLiteral("ortak-") + klasor);
            if (klasor != QLatin1String("yok"))
                QVERIFY(QDir().mkpath(yol));
            if (klasor == QLatin1String("iyi"))
                DeliveredStore::create(yol);
        }
        VeriModulu veri;
        // Marks the local store. Counting this product later tells which store the connection
        // really reads: 0 after a switch, 1 after a refusal.
        Sorgu(veri.baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES ('YEREL')")).exec();
        const QString yerel = veri.baglanti.filePath();
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        emit pano.Image2->ciftTiklandi();
        pano.Edit1->setText(yol);
        pano.Button1->click();

        if (klasor.trimmed().isEmpty()) {
            QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Veritabanı Yolu Boş Olamaz..")});
            QCOMPARE(veri.baglanti.filePath(), yerel);
            // A refused entry leaves no path behind in the settings.
            QCOMPARE(ayar(QStringLiteral("VeritabaniYOLU")), QString());
        } else if (klasor == QLatin1String("iyi")) {
            // Success is told in two messages, and their order is part of the check.
            QCOMPARE(kayit.texts(), (QStringList{QStringLiteral("Uzak Bağlantı başarıyla sağlandı."),
                                                 QStringLiteral("VERİTABANI BAŞARILI BİR ŞEKİLDE BAĞLANTI.")}));
            // Canonical paths are compared, so that links or a different spelling of the same
            // folder do not matter.
            QCOMPARE(QFileInfo(veri.baglanti.filePath()).canonicalFilePath(),
                     QFileInfo(yol + QStringLiteral("/veritabani.mdb")).canonicalFilePath());
            // The setting holds the folder as typed, without the store's file name.
            QCOMPARE(Ayarlar::veritabaniYolu(), yol);
            QCOMPARE(Sorgu(veri.baglanti, QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE UrunAdi = 'YEREL'")).scalar().toInt(), 0);
        } else {
            // The till keeps its store and says why; the folder is not kept for the next start.
            QCOMPARE(kayit.messages().size(), 1);
            QVERIFY2(kayit.last().startsWith(QStringLiteral("Uzak Bağlantı sırasında hata: ")), qPrintable(kayit.last()));
            QCOMPARE(kayit.messages().first().simge, Mesaj::Simge::Hata);
            QCOMPARE(veri.baglanti.filePath(), yerel);
            QCOMPARE(Sorgu(veri.baglanti, QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE UrunAdi = 'YEREL'")).scalar().toInt(), 1);
            // The refusal must leave the till usable: the products table is open as well as the
            // connection.
            QVERIFY(veri.tableUrunler.isOpen());
            QCOMPARE(ayar(QStringLiteral("VeritabaniYOLU")), QString());
        }
    }

    void uzunYerinBasiAlintilanir_data()
    {
        QTest::addColumn<QString>("yer");
        const QString uzun(3000, QLatin1Char('x'));
        // The address names a user and a host but has an empty database part; the long parameter
        // only adds length, 3000 letters.
        QTest::newRow("a server without a database")
            << QStringLiteral("postgresql://kasa@127.0.0.1/?application_name=") + uzun;
    }

    // A server's address pasted thousands of letters long is refused with
    // a message that quotes only its start.
    void uzunYerinBasiAlintilanir()
    {
        QFETCH(QString, yer);
        // Declared first, so it is in place before the module and the dashboard, and is taken down
        // after them.
        LibpqOrtami libpq;
        TestEnv env;
        DeliveredStore::create(env.path());
        VeriModulu veri;
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, yonetici), QSize(1024, 768));
        emit pano.Image2->ciftTiklandi();
        pano.Edit1->setText(yer);
        pano.Button1->click();
        QCOMPARE(kayit.messages().size(), 1);
        QVERIFY2(kayit.last().startsWith(QStringLiteral("Uzak Bağlantı sırasında hata: ")), qPrintable(kayit.last()));
        // U+2026, the ellipsis, shows that the quotation was cut.
        QVERIFY2(kayit.last().contains(QChar(0x2026)), qPrintable(kayit.last()));
        // The quotation starts with the address itself, so fewer than QuoteLimit of the filling
        // letters can fit in it; a run that long would mean too much was quoted.
        QVERIFY2(!kayit.last().contains(QString(Texts::QuoteLimit, QLatin1Char('x'))), qPrintable(kayit.last()));
        // Only the message is shortened; the field keeps the whole address for correcting.
        QCOMPARE(pano.Edit1->text(), yer);
    }

    void arananDosyaButunAdlanir_data()
    {
        QTest::addColumn<QString>("yer");
        const QString uzun(3000, QLatin1Char('x'));
        QTest::newRow("a folder without a store") << QStringLiteral("run/bos");
        // The one row whose folder exists; the two long places are never created.
        QTest::newRow("a folder pasted thousands of letters long") << uzun;
        QTest::newRow("a folder below this one, as long") << QStringLiteral("ortak/") + uzun;
    }

    // A folder that holds no store is refused with the store file the till
    // looked for, named whole: the shop needs all of it to find the file,
    // and the box keeps itself on the screen. The field keeps what was typed.
    void arananDosyaButunAdlanir()
    {
        QFETCH(QString, yer);
        LibpqOrtami libpq;
        TestEnv env;
        DeliveredStore::create(env.path());
        // Made below the test folder, against which the relative places of the rows are resolved.
        QVERIFY(QDir(env.path()).mkpath(QStringLiteral("run/bos")));
        VeriModulu veri;
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, yonetici), QSize(1024, 768));
        emit pano.Image2->ciftTiklandi();
        pano.Edit1->setText(yer);
        pano.Button1->click();
        // For "run/bos" the message ends in the test folder followed by /run/bos/veritabani.mdb.
        // Unlike a server's address, a path of 3000 letters is quoted to its end.
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Uzak Bağlantı sırasında hata: Veritabanı dosyası bulunamadı: ")
                                            + QDir(env.path()).filePath(yer + QStringLiteral("/veritabani.mdb"))});
        QCOMPARE(pano.Edit1->text(), yer);
        QCOMPARE(ayar(QStringLiteral("VeritabaniYOLU")), QString());
    }

    void depoYerindekiParolaGorunmez_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QStringList>("sirlar");
        QTest::addColumn<QString>("hizmet");
        QTest::addColumn<QString>("ortam");
        // Each spelling brings the place to type, the texts that must not appear, and the contents
        // for libpq's service file and environment.
        for (const ParolaYazimi &y : YaziGozcusu::parolaYazimlari())
            QTest::newRow(y.ad) << y.yer << y.sirlar << y.hizmet << y.ortam;
    }

    // A place typed with a password in it is refused; neither the refusal
    // nor the field it was typed into, nor anything the program writes out,
    // shows the password once the button is pressed.
    void depoYerindekiParolaGorunmez()
    {
        QFETCH(QString, yer);
        QFETCH(QStringList, sirlar);
        QFETCH(QString, hizmet);
        QFETCH(QString, ortam);
        LibpqOrtami libpq;
        // The service file and the variables have to be ready before the button is pressed, since
        // that is when the place is tried.
        QVERIFY(libpq.hizmetDosyasi(hizmet));
        libpq.degiskenler(ortam);
        TestEnv env;
        DeliveredStore::create(env.path());
        VeriModulu veri;
        // Brings its own message recorder, reached through mesajlar(), so no separate one is made
        // here.
        YaziGozcusu gozcu;
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        emit pano.Image2->ciftTiklandi();
        pano.Edit1->setText(yer);
        pano.Button1->click();
        QCOMPARE(gozcu.mesajlar().messages().size(), 1);
        QCOMPARE(gozcu.mesajlar().messages().first().simge, Mesaj::Simge::Hata);
        QCOMPARE(ayar(QStringLiteral("VeritabaniYOLU")), QString());
        // The window is handed over only now: before the press the field rightly shows what was
        // typed.
        gozcu.pencere(&pano);
        // A spelling may have several texts to hide; each is looked for separately, and a hit
        // fails the row with the places where it was found.
        for (const QString &sir : sirlar)
            QVERIFY2(gozcu.icerenler(sir).isEmpty(), qPrintable(gozcu.icerenler(sir).join(QStringLiteral("\n---\n"))));
    }

    // After a refusal the field holds what was typed, even when the
    // password libpq would use there is the user's name: pressed again once
    // the server is up, it connects as that user.
    void refusedPlaceStaysAsTyped()
    {
        LibpqOrtami libpq;
        // Listening on a free port and closing again yields a port number on which nothing
        // answers, so the connection attempt is turned down.
        QTcpServer bos;
        QVERIFY(bos.listen(QHostAddress::LocalHost));
        const quint16 port = bos.serverPort();
        bos.close();
        QFile parolalar(libpq.yol(QStringLiteral(".pgpass")));
        QVERIFY(parolalar.open(QIODevice::WriteOnly));
        // A line of libpq's password file reads host:port:database:user:password. User and
        // password are the same word here, so blanking the password wherever it occurs would also
        // damage the user's name in the address.
        parolalar.write(QStringLiteral("127.0.0.1:%1:dukkan:kasa2:kasa2\n").arg(port).toUtf8());
        parolalar.close();
        // On Unix libpq ignores a password file that group or others can access, so the rights are
        // narrowed to the owner.
        QVERIFY(parolalar.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        TestEnv env;
        DeliveredStore::create(env.path());
        VeriModulu veri;
        MessageRecorder kayit;
        TFORMANA pano(oturum(veri, yonetici), QSize(1366, 768));
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        emit pano.Image2->ciftTiklandi();
        const QString yer = QStringLiteral("postgresql://kasa2@127.0.0.1:%1/dukkan").arg(port);
        pano.Edit1->setText(yer);
        pano.Button1->click();
        QCOMPARE(kayit.messages().size(), 1);
        // The host and port in the message show that the server was really tried and the address
        // was not turned down beforehand.
        QVERIFY2(kayit.last().contains(QStringLiteral("\"127.0.0.1\", port %1").arg(port)), qPrintable(kayit.last()));
        QCOMPARE(pano.Edit1->text(), yer);
    }
};

// The screen has the size that most cases give their dashboard and that depoKlasoruKutulariOrtmez
// goes back to.
VELD_TEST_WITH_SCREEN(TestTFORMANA, 1366, 768)
#include "tst_tformana.moc"
