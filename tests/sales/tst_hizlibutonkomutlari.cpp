/*
 * Drives the quick-button grid of the sales window through Qt Test, by mouse clicks, menu actions
 * and direct slot calls. Each test builds its own Ekran, which fills a store, opens the window on
 * it and records the messages and tones. A test then acts on a button and compares three places:
 * the widgets, the product row in Urunler and the cart rows in GeciciSatilanUrunler. Answers to
 * questions and the picture chooser's result have to be set before the click that needs them.
 * Changes written straight to the store after the window has opened need ac() again before the
 * grid is looked at.
 */
#include "GirisTestDeposu.h"

#include "platform/store/Sorgu.h"
#include "platform/ui/Ses.h"
#include "products/TFormURUN_LISTESI.h"
#include "quickbuttons/HizliButonIzgarasi.h"
#include "quickbuttons/TFormAyarlar.h"
#include "quickbuttons/TFormRENK_DEGISTIRME.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// Compared as whole message texts, so a change of a single letter in the window's message fails
// the tests.
const QString kYetkiYok = QStringLiteral("Yetkiniz Bulunmamaktadır.");
// Asked both when a free button is touched and when N2 is chosen on one; see bosButon and
// bosButondanKaldirHayir.
const QString kBaglaSorusu = QStringLiteral("Ürünü olan butona Ürün eklemek ister misiniz?");

// Filled by position in sepet(), so the members must stay in the order of the columns selected
// there.
struct Satir
{
    QString ad;
    double miktar;
    Money fiyat;
    Money tutar;
};

// A sales window over the delivered store, with ÇAY on button 12 and
// KAHVE on no button; messages and tones recorded.
struct Ekran
{
    explicit Ekran(const QString &kullaniciTipi = QStringLiteral("Yönetici"))
    {
        // The handler captures this and writes to tonlar, so it must not outlive the fixture; the
        // destructor puts the former one back.
        m_eskiSes = Ses::setHandler([this](int f, int t) { tonlar.append({f, t}); });
        cay = depo.urunEkle(QStringLiteral("ÇAY"), QStringLiteral("8690002"), Money::fromWhole(3), Money::fromWhole(2));
        // KAHVE's second price is 4,50, written in units of which 10000 make one lira. The
        // fraction lets ikinciFiyat see that kuruş reach the caption.
        kahve = depo.urunEkle(QStringLiteral("KAHVE"), QStringLiteral("8690003"), Money::fromWhole(5),
                              Money::fromUnits(45000));
        // Written before ac(), so the window finds ÇAY on button 12 when it first opens.
        bagla(cay, "12");
        QDir().mkpath(klasor);
        ac(kullaniciTipi);
    }
    ~Ekran()
    {
        // The picker and the window go first, while the connections in depo still exist; the
        // members are destroyed only after this body. QPointer does not own the window, so it has
        // to be deleted by hand. Deleting a null pointer does nothing, which covers a picker that
        // was not opened or has already closed.
        delete TFormURUN_LISTESI::acik();
        delete w.data();
        Ses::setHandler(std::move(m_eskiSes));
        // The property sits on the application, which outlives the fixture; left set by
        // sagTusMenusu, it would carry over into the next test.
        qApp->setProperty("veldTema", QString());
    }

    // Opens the window, or replaces it by a fresh one over the same store, as a restart of the
    // screen would. Label and panel pointers taken before the call are dead afterwards. Without an
    // argument the user is a Yönetici again, even if the fixture began with a cashier.
    void ac(const QString &kullaniciTipi = QStringLiteral("Yönetici"))
    {
        delete w.data();
        SatisOturumu o;
        o.baglanti = &depo.baglanti;
        o.baglanti2 = &depo.baglanti2;
        o.kullaniciAdi = QStringLiteral("AYŞE");
        o.kullaniciTipi = kullaniciTipi;
        w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
        w->setResimKlasoru(klasor);
        QApplication::setActiveWindow(w);
    }

    // Writes past the window, so an open grid does not learn of it until ac(). The three columns
    // are written together: leaving out resim and renk overwrites a picture or colour stored
    // earlier.
    void bagla(qlonglong urun, const char *buton, const QString &resim = {}, const QString &renk = {})
    {
        Sorgu(depo.baglanti, QStringLiteral("UPDATE Urunler SET HIZLIBUTON_NO = ?, URUN_RESIM = ?, BUTON_RENK = ? "
                                            "WHERE UrunNo = ?"))
            .bind(QString::fromLatin1(buton))
            .bind(resim)
            .bind(renk)
            .bind(urun)
            .exec();
    }
    // The column name cannot be a bound value, so it goes into the SQL text; pass only literal
    // names. NULL and an empty text both come back as an empty string, so comparing with QString()
    // means "nothing stored".
    QString sutun(qlonglong no, const char *ad)
    {
        return Sorgu(depo.baglanti, QStringLiteral("SELECT %1 FROM Urunler WHERE UrunNo = ?").arg(QLatin1String(ad)))
            .bind(no)
            .scalar()
            .toString();
    }
    // Reads the cart from the second connection, while products are read from the first. The order
    // by UrunSatisNo matters, as tests pick rows by position.
    QList<Satir> sepet()
    {
        Sorgu q(depo.baglanti2, QStringLiteral("SELECT UrunAdi, BirimAdedi, BirimSatisFiyati, UrunSatisTutari "
                                               "FROM GeciciSatilanUrunler ORDER BY UrunSatisNo"));
        q.exec();
        QList<Satir> s;
        while (q.next())
            s.append({q.text(0), q.number(1), q.money(2), q.money(3)});
        return s;
    }

    // Looked up in the present window at each call, so it stays right after ac(). Keep the result
    // no longer than the window lives.
    HizliButonIzgarasi::Buton buton(int n) const { return w->izgara()->buton(n); }
    void tikla(int n) { QTest::mouseClick(buton(n).etiket, Qt::LeftButton); }
    // The press comes first because it tells the window which button is meant; the action
    // triggered next carries no button number. The action is found by object name and not checked,
    // so a wrong name here is a null call.
    void menu(int n, const char *oge)
    {
        w->Label419MouseDown(n, Qt::LeftButton);
        w->findChild<QAction *>(QLatin1String(oge))->trigger();
    }
    template<typename T = QWidget>
    T *bul(const char *ad) const
    {
        return w->findChild<T *>(QLatin1String(ad));
    }
    // Chooses the product in the open picker as a double click does.
    void listedenSec(qlonglong urunNo)
    {
        // A failed check in this helper leaves only the helper: the calling test goes on with its
        // next line.
        QVERIFY(TFormURUN_LISTESI::acik());
        auto *m = TFormURUN_LISTESI::acik()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->satir(r).UrunNo == urunNo) {
                TFormURUN_LISTESI::acik()->DBGrid1->setCurrentIndex(m->index(r, 1));
                TFormURUN_LISTESI::acik()->Label3Click();
                // Leaves at once, because the choice may close the picker and the loop would go on
                // over its model.
                return;
            }
        QFAIL("product not in the list");
    }

    TestEnv env;
    GirisTestDeposu depo;
    MessageRecorder kayit;
    QList<QPair<int, int>> tonlar;
    QPointer<TFormUrunSatis> w;
    qlonglong cay = 0, kahve = 0;
    // Initialised after env and depo, since members are built in the order they are declared. It
    // is the absolute path of RESIMLER under the directory that is current at that moment.
    QString klasor = QDir::current().filePath(QStringLiteral("RESIMLER"));

private:
    Ses::Handler m_eskiSes;
};

// The file type follows the suffix of yol, and the folder must exist already. The path is given
// back even if saving fails. The default size is larger and of another shape than a button's
// picture, which lets resimEkleVeKaldir see the scaling.
QString resimYaz(const QString &yol, QSize boyut = {1000, 1000})
{
    QImage r(boyut, QImage::Format_RGB32);
    r.fill(Qt::darkGreen);
    r.save(yol);
    return yol;
}

} // namespace

class TestHizliButonKomutlari : public QObject
{
    Q_OBJECT

private slots:
    // A touch sells like a barcode: the multiplier, the price of the mode.
    void tiklamaSatar_data()
    {
        QTest::addColumn<QString>("carpan");
        QTest::addColumn<bool>("ikinciFiyat");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<Money>("fiyat");
        QTest::newRow("one") << "1" << false << 1.0 << Money::fromWhole(3);
        QTest::newRow("multiplier 3") << "3" << false << 3.0 << Money::fromWhole(3);
        // ÇAY has 3,00 as first and 2,00 as second price, so this row expects one cart line of 2
        // at 2,00, amount 4,00.
        QTest::newRow("second price") << "2" << true << 2.0 << Money::fromWhole(2);
    }
    void tiklamaSatar()
    {
        QFETCH(QString, carpan);
        QFETCH(bool, ikinciFiyat);
        QFETCH(double, miktar);
        QFETCH(Money, fiyat);
        Ekran e;
        QCOMPARE(e.buton(12).etiket->text(), QStringLiteral("ÇAY\n3,00"));
        e.w->acikSatis().setCarpan(carpan);
        e.w->acikSatis().setIkinciFiyat(ikinciFiyat);
        e.tikla(12);
        const auto s = e.sepet();
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].ad, QStringLiteral("ÇAY"));
        QCOMPARE(s[0].miktar, miktar);
        QCOMPARE(s[0].fiyat, fiyat);
        QCOMPARE(s[0].tutar, fiyat.times(miktar));
        // The multiplier serves one sale: after selling 3 the field is back at 1. A sale by touch
        // also gives no tone and no message.
        QCOMPARE(e.bul<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
        QCOMPARE(e.tonlar.size(), 0);
        QVERIFY(e.kayit.messages().isEmpty());
    }

    // The price-view mode does not hold back a touch, neither the first nor the second, and two
    // touches make two cart rows instead of one with quantity 2.
    void fiyatGorModundaDaSatar()
    {
        Ekran e;
        e.w->acikSatis().setFiyatGor(true);
        e.tikla(12);
        e.tikla(12);
        QCOMPARE(e.sepet().size(), 2);
    }

    // A free button: the question, then the right, then the picker for binding.
    void bosButon_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<bool>("listeAcilir");
        QTest::newRow("no") << "Yönetici" << false << QStringList{kBaglaSorusu} << false;
        QTest::newRow("yes") << "Yönetici" << true << QStringList{kBaglaSorusu} << true;
        // The cashier answers yes and still gets no picker: the right is looked at after the
        // question, so both messages appear, in this order.
        QTest::newRow("refused cashier") << "Kullanıcı 1" << true << QStringList{kBaglaSorusu, kYetkiYok} << false;
    }
    void bosButon()
    {
        QFETCH(QString, kullanici);
        QFETCH(bool, evet);
        QFETCH(QStringList, mesajlar);
        QFETCH(bool, listeAcilir);
        Ekran e(kullanici);
        // Queued before the click, because the question is asked while the click is being handled.
        e.kayit.answerNext(evet ? Mesaj::Cevap::Evet : Mesaj::Cevap::Hayir);
        e.tikla(20);
        QCOMPARE(e.kayit.texts(), mesajlar);
        QCOMPARE(bool(TFormURUN_LISTESI::acik()), listeAcilir);
        QVERIFY(e.sepet().isEmpty());
        if (listeAcilir) {
            QCOMPARE(TFormURUN_LISTESI::acik()->mod(), TFormURUN_LISTESI::Mod::hizlibutodangeldi);
            QCOMPARE(TFormURUN_LISTESI::acik()->hizlibutonNo(), QStringLiteral("20"));
            // Binding leaves the sales window usable; the same picker opened for selling is window
            // modal, see stokListesiSatar.
            QCOMPARE(TFormURUN_LISTESI::acik()->windowModality(), Qt::NonModal);
        }
    }

    // Bound through the picker, the button shows the product and, after the
    // window is opened again, its own colour too.
    void baglaVeYenidenAc()
    {
        Ekran e;
        // The colour is stored while KAHVE is on no button, so binding has to pick it up from the
        // product.
        Sorgu(e.depo.baglanti, QStringLiteral("UPDATE Urunler SET BUTON_RENK = 'clRed' WHERE UrunNo = ?"))
            .bind(e.kahve)
            .exec();
        e.kayit.answerNext(Mesaj::Cevap::Evet);
        e.tikla(20);
        e.listedenSec(e.kahve);
        // The picker may go only once events are processed, so its end is waited for.
        QTRY_VERIFY(!TFormURUN_LISTESI::acik());
        QCOMPARE(e.sutun(e.kahve, "HIZLIBUTON_NO"), QStringLiteral("20"));
        QCOMPARE(e.buton(20).etiket->text(), QStringLiteral("KAHVE\n5,00"));
        QCOMPARE(HizliButonIzgarasi::panelRengi(e.buton(20).panel), QColor(Qt::red));
        // From here on the caption and colour can only come from the store, as the old window is
        // gone.
        e.ac();
        QCOMPARE(e.buton(20).etiket->text(), QStringLiteral("KAHVE\n5,00"));
        QCOMPARE(HizliButonIzgarasi::panelRengi(e.buton(20).panel), QColor(Qt::red));
        e.tikla(20);
        // value(0) gives an empty row for an empty cart, so a missed sale fails the comparison
        // instead of indexing out of range.
        QCOMPARE(e.sepet().value(0).ad, QStringLiteral("KAHVE"));
    }

    // Moving a product clears its old button on the screen.
    void tasimaEskiButonuTemizler()
    {
        // ÇAY starts on button 12 and is chosen for button 37. A product has one HIZLIBUTON_NO, so
        // 12 must lose caption and colour without the window being reopened.
        Ekran e;
        e.menu(37, "N1");
        e.listedenSec(e.cay);
        QCOMPARE(e.buton(12).etiket->text(), QString());
        QCOMPARE(HizliButonIzgarasi::panelRengi(e.buton(12).panel), HizliButonIzgarasi::TasarimButonRengi);
        QCOMPARE(e.buton(37).etiket->text(), QStringLiteral("ÇAY\n3,00"));
    }

    // "BUTONA ÜRÜN EKLE" frees the button only when another product is chosen.
    void baskaUrunEklemeIptal()
    {
        Ekran e;
        e.menu(12, "N1");
        QVERIFY(TFormURUN_LISTESI::acik());
        TFormURUN_LISTESI::acik()->close();
        QTRY_VERIFY(!TFormURUN_LISTESI::acik());
        // Closing the picker without a choice must leave both the stored number and the caption;
        // freeing button 12 when the picker opens would fail here.
        QCOMPARE(e.sutun(e.cay, "HIZLIBUTON_NO"), QStringLiteral("12"));
        QCOMPARE(e.buton(12).etiket->text(), QStringLiteral("ÇAY\n3,00"));
    }

    void baskaUrunEkleEskisiniBosaltir()
    {
        Ekran e;
        e.menu(12, "N1");
        e.listedenSec(e.kahve);
        // A button holds one product: ÇAY's number is emptied when KAHVE takes 12. Otherwise two
        // products would claim the same button at the next opening.
        QCOMPARE(e.sutun(e.cay, "HIZLIBUTON_NO"), QString());
        QCOMPARE(e.sutun(e.kahve, "HIZLIBUTON_NO"), QStringLiteral("12"));
        QCOMPARE(e.buton(12).etiket->text(), QStringLiteral("KAHVE\n5,00"));
    }

    void menuKomutlariYetkiIster_data()
    {
        QTest::addColumn<QString>("oge");
        // Object names of the menu actions; each becomes a row of its own, so a command that skips
        // the check is named in the result.
        for (const char *o : {"N1", "N2", "R1", "R2", "B1"})
            QTest::newRow(o) << QString::fromLatin1(o);
    }
    void menuKomutlariYetkiIster()
    {
        QFETCH(QString, oge);
        Ekran e(QStringLiteral("Kullanıcı 1"));
        e.menu(12, oge.toLatin1().constData());
        // Exactly one message is expected, so neither a question nor a second refusal may come
        // along with it.
        QCOMPARE(e.kayit.texts(), QStringList{kYetkiYok});
        QCOMPARE(e.sutun(e.cay, "HIZLIBUTON_NO"), QStringLiteral("12"));
        QCOMPARE(e.buton(12).etiket->text(), QStringLiteral("ÇAY\n3,00"));
        QVERIFY(!TFormURUN_LISTESI::acik());
    }

    // Unbinding keeps the product's picture and file; the button is blanked.
    void butondanKaldir()
    {
        Ekran e;
        const QString r = resimYaz(QDir(e.klasor).filePath("buton9.png"), {20, 20});
        e.bagla(e.kahve, "9", r, QStringLiteral("clRed"));
        const QString r5 = resimYaz(QDir(e.klasor).filePath("buton5.png"), {20, 20});
        // SU on button 5 is the control: its picture must still be there after button 9 is
        // cleared.
        e.bagla(e.depo.urunEkle(QStringLiteral("SU"), QString(), Money::fromWhole(1)), "5", r5);
        // Both bindings were written past the window, so it is opened again to load the pictures.
        e.ac();
        QVERIFY(!e.buton(9).resim->pixmap().isNull());
        e.menu(9, "N2");
        QCOMPARE(e.sutun(e.kahve, "HIZLIBUTON_NO"), QString());
        QCOMPARE(e.sutun(e.kahve, "BUTON_RENK"), QString());
        // Only the button number and the colour are emptied. The picture path and its file stay
        // with the product, unlike after R2, which removes both.
        QCOMPARE(e.sutun(e.kahve, "URUN_RESIM"), r);
        QVERIFY(QFile::exists(r));
        QCOMPARE(e.buton(9).etiket->text(), QString());
        QVERIFY(e.buton(9).resim->pixmap().isNull());
        QCOMPARE(HizliButonIzgarasi::panelRengi(e.buton(9).panel), HizliButonIzgarasi::TasarimButonRengi);
        QVERIFY(!e.buton(5).resim->pixmap().isNull());
    }

    void bosButondanKaldirHayir()
    {
        Ekran e;
        e.kayit.answerNext(Mesaj::Cevap::Hayir);
        // N2 on a free button has nothing to unbind and asks the binding question instead; after a
        // no, the picker stays closed and the button keeps its design colour.
        e.menu(30, "N2");
        QCOMPARE(e.kayit.texts(), QStringList{kBaglaSorusu});
        QVERIFY(!TFormURUN_LISTESI::acik());
        QCOMPARE(HizliButonIzgarasi::panelRengi(e.buton(30).panel), HizliButonIzgarasi::TasarimButonRengi);
    }

    void sagTusMenusu()
    {
        Ekran e;
        e.w->Label419MouseDown(300, Qt::RightButton);
        QCOMPARE(e.bul<QLabel>("Label450")->text(), QStringLiteral("300"));
        auto *menu = e.bul<QMenu>("PopupMenu2");
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(e.w->findChild<QAction *>("B1")->isVisible());
        // Closed before the next press, so that an open popup does not take the input meant for
        // the window.
        menu->close();
        // Set while the window is open: B1 was visible at the press before and must be hidden at
        // the next one, so the menu follows the theme without a reopening.
        qApp->setProperty("veldTema", QStringLiteral("Koyu"));
        e.w->Label419MouseDown(301, Qt::LeftButton);
        QCOMPARE(e.bul<QLabel>("Label450")->text(), QStringLiteral("301"));
        QVERIFY(!e.w->findChild<QAction *>("B1")->isVisible());
        // Emits the signal directly in place of a right click on the page button.
        e.w->izgara()->sekmeDugmesi(3)->customContextMenuRequested(QPoint(1, 1));
        QCOMPARE(e.w->findChild<QAction *>("R3")->text(), QStringLiteral("PLU ADI DEĞİŞTİR"));
        QTRY_VERIFY(e.bul<QMenu>("PopupMenu1")->isVisible());
        e.bul<QMenu>("PopupMenu1")->close();
    }

    // A picture through the menu: stored at the screen's size, shown at once.
    void resimEkleVeKaldir()
    {
        Ekran e;
        const QString kaynak = resimYaz(QDir::current().filePath("kola.jpg"));
        // Stands in for the file chooser, which would otherwise wait for a user.
        e.w->setResimSecici([kaynak] { return kaynak; });
        e.menu(12, "R1");
        QVERIFY2(e.kayit.messages().isEmpty(), qPrintable(e.kayit.last()));
        const QString yol = QDir(e.klasor).filePath("buton12.jpg");
        QCOMPARE(e.sutun(e.cay, "URUN_RESIM"), yol);
        // The 1000 x 1000 source becomes 179 x 89, so the picture is stretched to the button and
        // its proportions are not kept.
        QCOMPARE(QImage(yol).size(), QSize(179, 89));
        QVERIFY(!e.buton(12).resim->pixmap().isNull());
        e.menu(12, "R2");
        QCOMPARE(e.sutun(e.cay, "URUN_RESIM"), QString());
        // Removing the picture deletes the stored copy as well as the path in the product row.
        QVERIFY(!QFile::exists(yol));
        QVERIFY(e.buton(12).resim->pixmap().isNull());
    }

    void resimEkleIptal()
    {
        Ekran e;
        // An empty path is what a cancelled choice gives: no message and nothing stored.
        e.w->setResimSecici([] { return QString(); });
        e.menu(12, "R1");
        QVERIFY(e.kayit.messages().isEmpty());
        QCOMPARE(e.sutun(e.cay, "URUN_RESIM"), QString());
    }

    void stokListesiSatar()
    {
        Ekran e;
        e.w->findChild<QAbstractButton *>("BitBtn1")->click();
        QVERIFY(TFormURUN_LISTESI::acik());
        // The mode decides what a choice does: here the product goes into the cart, while in
        // hizlibutodangeldi it is bound to a button.
        QCOMPARE(TFormURUN_LISTESI::acik()->mod(), TFormURUN_LISTESI::Mod::URUNSATIS);
        QCOMPARE(TFormURUN_LISTESI::acik()->windowModality(), Qt::WindowModal);
        e.listedenSec(e.kahve);
        QTRY_VERIFY(!TFormURUN_LISTESI::acik());
        QCOMPARE(e.sepet().value(0).ad, QStringLiteral("KAHVE"));
        QCOMPARE(e.sepet().value(0).tutar, Money::fromWhole(5));
    }

    void butonRengi()
    {
        Ekran e;
        e.menu(12, "B1");
        auto *d = e.w->findChild<TFormRENK_DEGISTIRME *>();
        QVERIFY(d);
        QCOMPARE(d->mod(), TFormRENK_DEGISTIRME::Mod::hizlibutodangeldi);
        d->ColorBox1->setCurrentColor(QColor(0x21, 0x6F, 0xC6));
        // The second choice replaces the first before saving. The panel shows it at once, and the
        // store gets only this last colour, under its name clYellow.
        d->ColorBox1->setCurrentColor(Qt::yellow);
        QCOMPARE(HizliButonIzgarasi::panelRengi(e.buton(12).panel), QColor(Qt::yellow));
        d->BitBtn1Click();
        QCOMPARE(e.kayit.texts(), QStringList{TFormRENK_DEGISTIRME::KaydedildiMesaji});
        QCOMPARE(e.sutun(e.cay, "BUTON_RENK"), QStringLiteral("clYellow"));
        QTRY_VERIFY(!e.w->findChild<TFormRENK_DEGISTIRME *>());
    }

    void sayfaAdlari()
    {
        Ekran e;
        e.w->R3Click();
        auto *a = e.w->findChild<TFormAyarlar *>();
        QVERIFY(a);
        QCOMPARE(a->sPageControl1->currentIndex(), 1);
        // The spaces around the name are kept as typed, on the page button and after reopening.
        // Field 8 belongs to sSpeedButton55 and field 14 to sSpeedButton49: for these two pairs
        // the numbers add up to 63, so the higher field has the lower button.
        a->sEdit(8)->setText(QStringLiteral("  İÇECEK "));
        a->sEdit(14)->setText(QStringLiteral("SON"));
        a->BitBtn2Click();
        QCOMPARE(e.w->findChild<QToolButton *>("sSpeedButton55")->text(), QStringLiteral("  İÇECEK "));
        QCOMPARE(e.w->findChild<QToolButton *>("sSpeedButton49")->text(), QStringLiteral("SON"));
        a->close();
        e.ac();
        QCOMPARE(e.w->findChild<QToolButton *>("sSpeedButton55")->text(), QStringLiteral("  İÇECEK "));
    }

    // "2. FİYAT": the cart, the total and the captions follow the mode.
    void ikinciFiyat()
    {
        Ekran e;
        // A second bound button, far from 12, shows that captions elsewhere on the grid follow the
        // mode too.
        e.bagla(e.kahve, "449");
        e.ac();
        e.tikla(12);
        e.w->acikSatis().setCarpan(QStringLiteral("2"));
        e.tikla(12);
        auto *tus = e.w->findChild<QAbstractButton *>("BitBtn12");
        tus->click();
        QCOMPARE(tus->text(), QStringLiteral("2. FİYAT\nAKTİF"));
        QVERIFY(e.bul<QCheckBox>("FiyatModu")->isChecked());
        // The cart holds 1 and 2 ÇAY. At 3,00 that is 3 + 6 = 9,00; at 2,00 it is 2 + 4 = 6,00,
        // with 4,00 on the second row. Rows already in the cart are re-priced, not just later
        // ones.
        QCOMPARE(e.sepet().value(1).tutar, Money::fromWhole(4));
        QCOMPARE(e.bul<QLabel>("labelToplamTutar")->text(), QStringLiteral("6,00"));
        QCOMPARE(e.buton(12).etiket->text(), QStringLiteral("ÇAY\n2,00"));
        QCOMPARE(e.buton(449).etiket->text(), QStringLiteral("KAHVE\n4,50"));
        tus->click();
        QCOMPARE(tus->text(), QStringLiteral("2. FİYAT"));
        QCOMPARE(e.bul<QLabel>("labelToplamTutar")->text(), QStringLiteral("9,00"));
        QCOMPARE(e.buton(449).etiket->text(), QStringLiteral("KAHVE\n5,00"));
    }

    // A discount given before the switch still stands on the re-priced cart.
    void ikinciFiyatIndirimiKorur()
    {
        Ekran e;
        e.ac();
        e.tikla(12);
        e.tikla(12);
        e.w->acikSatis().setIndirim(QStringLiteral("1,5"));
        auto *tus = e.w->findChild<QAbstractButton *>("BitBtn12");
        tus->click();
        // Two ÇAY come to 6,00, or 4,50 after the discount of 1,5. At the second price they are
        // 4,00, which leaves 2,50. The discount is a fixed amount, so it is not scaled with the
        // prices, and switching back gives 4,50 again.
        QCOMPARE(e.bul<QLabel>("labelToplamTutar")->text(), QStringLiteral("2,50"));
        QCOMPARE(e.w->AcikSatisToplami(), Money::parse(QStringLiteral("2,5")).value());
        tus->click();
        QCOMPARE(e.bul<QLabel>("labelToplamTutar")->text(), QStringLiteral("4,50"));
        QCOMPARE(e.bul<QLineEdit>("indirim")->text(), QStringLiteral("1,5"));
    }

    void ikinciFiyatYetkisi()
    {
        Ekran e(QStringLiteral("Kullanıcı 1"));
        // The right is stored per user type and read over the second connection. It is taken away
        // after the window has opened, and the window is not opened again before the press.
        Sorgu(e.depo.baglanti2, QStringLiteral("UPDATE Kullanicilar SET IKINCIFIYAT = 0 WHERE KullaniciTipi = ?"))
            .bind(QStringLiteral("Kullanıcı 1"))
            .exec();
        e.tikla(12);
        auto *tus = e.w->findChild<QAbstractButton *>("BitBtn12");
        tus->click();
        QCOMPARE(e.kayit.texts(), QStringList{kYetkiYok});
        QCOMPARE(tus->text(), QStringLiteral("2. FİYAT"));
        // A refused switch leaves the cart, the key's text and the captions at the first price.
        QCOMPARE(e.sepet().value(0).tutar, Money::fromWhole(3));
        QCOMPARE(e.buton(12).etiket->text(), QStringLiteral("ÇAY\n3,00"));
    }
};

// The same size as ac() gives to satisEkraniniAc; keep the two alike.
VELD_TEST_WITH_SCREEN(TestHizliButonKomutlari, 1366, 768)
#include "tst_hizlibutonkomutlari.moc"
