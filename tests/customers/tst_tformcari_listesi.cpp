/*
 * Drives the customer picker as a user would, with a fixture of four known customers built anew by
 * every test. A test opens the picker directly or from a sales window, finds controls by object
 * name, clicks them, and then checks the rows, the emitted choice, the stored record or the
 * recorded messages. Closed windows go away only when deferred deletions run, so each close is
 * followed by bitir() and windows that may vanish are watched through QPointer.
 */
#include "../sales/SatisTestDeposu.h"
#include "customers/TFormCARI_LISTESI.h"
#include "customers/TFormCariEkle.h"
#include "platform/store/Gorunum.h"
#include "sales/TFormCOKLUODEME.h"
#include "sales/TFormKlavye.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

const QString KaraListe = QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");

// Customers: 1 and 2 "AHMET YILMAZ" (one name, two accounts), 3 "KARA LİSTE" blacklisted, 4 "ZEYNEP".
struct CariListesiDukkani
{
    // Members are built in this order and destroyed in reverse, so the environment is in place
    // before the store and outlasts it.
    TestEnv env;
    SatisTestDeposu depo;

    CariListesiDukkani()
    {
        // The third argument lands in BabaAdi, which carries the blacklist mark: the picker
        // refuses customer 3 with "1" but accepts 2 and 4, whose value is empty.
        musteri(1, "AHMET YILMAZ", "0");
        musteri(2, "AHMET YILMAZ", "");
        musteri(3, "KARA LİSTE", "1");
        musteri(4, "ZEYNEP", "");
    }
    void musteri(int no, const char *ad, const char *baba)
    {
        // The numbers are set explicitly so that tests can name a customer by number. The texts
        // arrive as UTF-8 bytes and need fromUtf8 to keep letters such as İ intact.
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (?, ?, ?, 0)"),
                      {no, QString::fromUtf8(ad), QString::fromUtf8(baba)});
    }
};

// Searches all descendants for a matching object name and type. It returns a value, so QVERIFY
// cannot be used here; a missing control therefore ends the whole test program through qFatal, and
// callers need no null check.
template<typename T = QWidget>
T *listedeBul(QWidget *w, const QString &ad)
{
    T *c = w->findChild<T *>(ad);
    if (!c)
        qFatal("no control %s", qPrintable(ad));
    return c;
}

// Looks through the application's top-level windows, which include dialogs that have a parent. The
// visibility test skips windows that are closed but not yet deleted. Returns null when none is
// open, so callers verify the result.
template<typename T>
T *acikPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<T *>(w); p && p->isVisible())
            return p;
    return nullptr;
}

// Keeps row order, so comparing the result checks the sorting as well as the filtering.
QList<qint64> numaralar(TFormCARI_LISTESI *p)
{
    QList<qint64> n;
    for (const CariSatiri &s : p->satirlar())
        n << s.MusteriNo;
    return n;
}

// Relies on satirlar() and the table sharing the same row order. An absent number gives index -1
// and fails the QVERIFY, but that leaves only this helper: the calling test carries on to its next
// line.
void sec(TFormCARI_LISTESI *p, qint64 no)
{
    const int satir = int(numaralar(p).indexOf(no));
    QVERIFY(satir >= 0);
    p->DBGrid1->setCurrentCell(satir, 1);
}

// Deletes every object that has a pending deleteLater(). A test function does not return to an
// event loop between its steps, so without this call a closed window would still exist and the
// isNull() checks would fail.
void bitir()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TFormKlavye *listeKlavyesi()
{
    return acikPencere<TFormKlavye>();
}

// The session only points into depo, so the fixture must outlive every window opened with it.
SatisOturumu listeOturumu(SatisTestDeposu &depo)
{
    SatisOturumu o;
    o.baglanti = &depo.baglanti();
    o.baglanti2 = &depo.baglanti2();
    o.veriModulu = &depo.veri();
    o.kullaniciAdi = QStringLiteral("YÖNETİCİ");
    o.kullaniciTipi = QStringLiteral("Yönetici");
    return o;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name.
class TestTFormCariListesi : public QObject
{
    Q_OBJECT

private slots:
    void aramaVeSecim()
    {
        CariListesiDukkani d;
        MessageRecorder mesajlar;
        // The picker has no parent and nothing here deletes it. It must delete itself after a
        // choice, which the last check of this test confirms.
        QPointer<TFormCARI_LISTESI> p =
            new TFormCARI_LISTESI(nullptr, d.depo.baglanti(), TFormCARI_LISTESI::Mod::URUNSATIS, 1366);
        p->show();
        QVERIFY(listedeBul<QCheckBox>(p, "URUNSATIS")->isChecked());
        QVERIFY(!listedeBul<QCheckBox>(p, "COKLUODEME")->isChecked());
        QCOMPARE(numaralar(p), (QList<qint64>{1, 2, 3, 4})); // by name

        // The list narrows without Return being pressed, and lower-case "yıl" has to match
        // "YILMAZ", so ı must pair with I.
        p->Edit1->setText(QStringLiteral("yıl"));
        QCOMPARE(numaralar(p), (QList<qint64>{1, 2}));
        // The quote is added to the text already there, making "yıl'". It must count as an
        // ordinary character that matches no name, leaving an empty list.
        QTest::keyClicks(p->Edit1, QStringLiteral("'"));
        QCOMPARE(numaralar(p), QList<qint64>{});
        p->Edit1->clear();
        QTest::keyClick(p->Edit1, Qt::Key_Return);
        QCOMPARE(numaralar(p), (QList<qint64>{4, 3, 2, 1})); // newest number first
        listedeBul<QAbstractButton>(p, "Label15")->click();
        QCOMPARE(numaralar(p), (QList<qint64>{4, 3, 2, 1}));

        // The spy is attached before the refusals, so its count of 0 covers both ways of choosing.
        QSignalSpy secilen(p.data(), &TFormCARI_LISTESI::secildi);
        // A blacklisted customer is refused, by "SEÇ" and by double click alike.
        sec(p, 3);
        listedeBul<QAbstractButton>(p, "Label10")->click();
        emit p->DBGrid1->cellDoubleClicked(p->DBGrid1->currentRow(), 1);
        QCOMPARE(mesajlar.texts(), (QStringList{KaraListe, KaraListe}));
        QCOMPARE(secilen.count(), 0);
        QVERIFY(p->isVisible());

        // Customers 1 and 2 share a name, so only the number in the signal shows that the selected
        // row was the one handed over.
        sec(p, 2);
        emit p->DBGrid1->cellDoubleClicked(p->DBGrid1->currentRow(), 1);
        QCOMPARE(secilen.count(), 1);
        QCOMPARE(secilen.first().at(0).toLongLong(), 2);
        QCOMPARE(secilen.first().at(1).toString(), QStringLiteral("AHMET YILMAZ"));
        bitir();
        QVERIFY(p.isNull());
    }

    void hizliEkleDenetimleri()
    {
        CariListesiDukkani d;
        MessageRecorder mesajlar;
        QPointer<TFormCARI_LISTESI> p =
            new TFormCARI_LISTESI(nullptr, d.depo.baglanti(), TFormCARI_LISTESI::Mod::URUNSATIS, 1366);
        p->show();
        listedeBul<QAbstractButton>(p, "Label11")->click();
        QPointer<TFormCariEkle> e = acikPencere<TFormCariEkle>();
        QVERIFY(e);
        // No type is preselected, which is what makes the first refusal below reachable.
        QCOMPARE(listedeBul<QComboBox>(e, "ComboBox2")->currentIndex(), -1);

        // Typed text is put in capitals the Turkish way: i becomes İ, where the usual rule would
        // give I.
        QTest::keyClicks(e->Edit2, QStringLiteral("ali veli"));
        QCOMPARE(e->Edit2->text(), QStringLiteral("ALİ VELİ"));
        // Each save below mends just the fault named by the previous message, which pins the order
        // of the checks: type, then missing phone, then incomplete phone. Ten digits are refused
        // and eleven accepted.
        auto kaydet = [&] { listedeBul<QAbstractButton>(e, "Button1")->click(); };
        kaydet();
        QCOMPARE(mesajlar.last(), QStringLiteral("Cari Tipi Boş Olamaz."));
        e->ComboBox2->setCurrentIndex(3);
        kaydet();
        QCOMPARE(mesajlar.last(), QStringLiteral("Telefon Numarası Boş olamaz."));
        e->Edit3->setText(QStringLiteral("0532123456"));
        kaydet();
        QCOMPARE(mesajlar.last(), QStringLiteral("Telefon Numarasını tam ve eksiksiz doldurunuz."));
        // Still the four fixture customers, so none of the refused saves wrote a row.
        QCOMPARE(d.depo.sayi("SELECT COUNT(*) FROM Musteriler"), 4);

        e->Edit3->setText(QStringLiteral("05321234567"));
        QTest::keyClicks(e->Edit4, QStringLiteral("k-9"));
        e->Memo1->setPlainText(QStringLiteral("Çarşı 1"));
        kaydet();
        QCOMPARE(mesajlar.last(), QStringLiteral("Cari/Müşteri Başarıyla Kaydedildi."));
        bitir();
        QVERIFY(e.isNull());
        // Shows where each field ends up: Edit4 goes to SirketAdi in capitals and list index 3 is
        // stored as the text "Toptancı". A new customer starts with no debt and an empty BabaAdi,
        // hence not blacklisted.
        Sorgu s(d.depo.baglanti(), "SELECT MusteriNo, SirketAdi, MusteriTipi, TelefonNumarasi, FaturaAdresi, "
                                   "ToplamBorc, BabaAdi FROM Musteriler WHERE AdiSoyadi = 'ALİ VELİ'");
        s.exec();
        QVERIFY(s.next());
        const qint64 no = s.integer(0);
        QCOMPARE(s.text(1), QStringLiteral("K-9"));
        QCOMPARE(s.text(2), QStringLiteral("Toptancı"));
        QCOMPARE(s.text(3), QStringLiteral("05321234567"));
        QCOMPARE(s.text(4), QStringLiteral("Çarşı 1"));
        QCOMPARE(s.money(5), Money());
        QVERIFY(s.text(6).isEmpty());
        QVERIFY(!s.next());
        // The new customer can be chosen at once.
        QVERIFY(numaralar(p).contains(no));
        p->close();
        bitir();
    }

    // "KLAVYE" types into the name search; closing it searches for the
    // whole text, a quote included.
    void klavyeIleArama_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QList<qint64>>("bulunan");
        QTest::newRow("name") << "ZEY" << QList<qint64>{4};
        QTest::newRow("quote") << "AHMET'" << QList<qint64>{};
        // An empty text must still run the search on closing. The order tells: 4, 3, 2, 1 comes
        // from a search, while a freshly opened list stands by name as 1, 2, 3, 4.
        QTest::newRow("nothing typed") << "" << QList<qint64>{4, 3, 2, 1};
    }
    void klavyeIleArama()
    {
        QFETCH(QString, yazilan);
        QFETCH(QList<qint64>, bulunan);
        CariListesiDukkani d;
        QPointer<TFormCARI_LISTESI> p =
            new TFormCARI_LISTESI(nullptr, d.depo.baglanti(), TFormCARI_LISTESI::Mod::URUNSATIS, 1366);
        p->show();
        listedeBul<QAbstractButton>(p, "Label9")->click();
        QPointer<TFormKlavye> k = listeKlavyesi();
        QVERIFY(k);
        QCOMPARE(k->parentWidget(), p.data());
        QCOMPARE(k->windowModality(), Qt::WindowModal);
        // The text is mirrored into Edit1 while the keyboard is still open; the rows are compared
        // only after it closes.
        k->sEdit1()->setText(yazilan);
        QCOMPARE(p->Edit1->text(), yazilan);
        k->close();
        bitir();
        QVERIFY(k.isNull());
        QCOMPARE(numaralar(p), bulunan);
        p->close();
        bitir();
    }

    // The quick add's keyboard types into the field last clicked; the box
    // goes to the top while the keyboard is open and back to the centre after.
    void hizliEkleKlavyesi_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("name") << "Edit2" << "CARIADI" << "ALİ" << "ALİ";
        QTest::newRow("code") << "Edit4" << "CARIKODU" << "K-1" << "K-1";
        // The field supplies the leading "05" itself: nine typed digits, 321234567, show as the
        // eleven of 05321234567.
        QTest::newRow("phone") << "Edit3" << "CARITEL" << "321234567" << "05321234567";
        QTest::newRow("address") << "Memo1" << "CARIADRES" << "ÇARŞI" << "ÇARŞI";
        QTest::newRow("note") << "Memo2" << "CARINOT" << "CUMA" << "CUMA";
    }
    void hizliEkleKlavyesi()
    {
        QFETCH(QString, alan);
        QFETCH(QString, hedef);
        QFETCH(QString, yazilan);
        QFETCH(QString, gorunen);
        CariListesiDukkani d;
        QPointer<TFormCARI_LISTESI> p =
            new TFormCARI_LISTESI(nullptr, d.depo.baglanti(), TFormCARI_LISTESI::Mod::URUNSATIS, 1366);
        p->show();
        listedeBul<QAbstractButton>(p, "Label11")->click();
        QPointer<TFormCariEkle> e = acikPencere<TFormCariEkle>();
        QVERIFY(e);
        // The name field is the target before anything has been clicked.
        QCOMPARE(e->klavyeHedefi(), QStringLiteral("CARIADI"));
        QWidget *a = listedeBul(e, alan);
        QWidget *tiklanan = a;
        // A plain text edit receives mouse presses on its viewport, so the click has to be sent
        // there rather than to the outer widget.
        if (auto *m = qobject_cast<QPlainTextEdit *>(a))
            tiklanan = m->viewport();
        QTest::mouseClick(tiklanan, Qt::LeftButton);
        QCOMPARE(e->klavyeHedefi(), hedef);
        const QPoint orta = e->pos();
        listedeBul<QAbstractButton>(e, "Button8")->click();
        QPointer<TFormKlavye> k = listeKlavyesi();
        QVERIFY(k);
        QCOMPARE(e->y(), e->screen()->geometry().top() + 15);
        k->sEdit1()->setText(yazilan);
        // displayText() gives what the user sees in a line edit, including characters supplied by
        // an input mask, which text() may leave out.
        const QString metin = qobject_cast<QPlainTextEdit *>(a) ? static_cast<QPlainTextEdit *>(a)->toPlainText()
                                                                 : static_cast<QLineEdit *>(a)->displayText();
        QCOMPARE(metin, gorunen);
        k->close();
        bitir();
        // Centred again (the two centrings may round half a pixel apart).
        QVERIFY((e->pos() - orta).manhattanLength() <= 2);
        listedeBul<QAbstractButton>(e, "Button2")->click(); // "Yeni Cari"
        QCOMPARE(e->klavyeHedefi(), QStringLiteral("CARIADI"));
        p->close();
        bitir();
    }

    void hizliEkleAyniAdaSorar()
    {
        CariListesiDukkani d;
        MessageRecorder mesajlar;
        QPointer<TFormCARI_LISTESI> p =
            new TFormCARI_LISTESI(nullptr, d.depo.baglanti(), TFormCARI_LISTESI::Mod::URUNSATIS, 1366);
        p->show();
        listedeBul<QAbstractButton>(p, "Label11")->click();
        QPointer<TFormCariEkle> e = acikPencere<TFormCariEkle>();
        e->Edit2->setText(QStringLiteral("ZEYNEP"));
        e->ComboBox2->setCurrentIndex(0);
        e->Edit3->setText(QStringLiteral("05321234567"));
        // The answer must be queued before the click, because the question is asked and answered
        // while the click is being handled.
        mesajlar.answerNext(Mesaj::Cevap::Hayir);
        listedeBul<QAbstractButton>(e, "Button1")->click();
        // One message in all: the Yes/No question about the name customer 4 already has. After
        // "No" there is no success message, no new row, and the box stays open.
        QCOMPARE(mesajlar.messages().size(), 1);
        QCOMPARE(mesajlar.messages().first().dugmeler, Mesaj::Dugmeler::EvetHayir);
        QCOMPARE(d.depo.sayi("SELECT COUNT(*) FROM Musteriler"), 4);
        QVERIFY(e);
        listedeBul<QAbstractButton>(e, "Button2")->click(); // "Yeni Cari"
        QVERIFY(e->Edit2->text().isEmpty());
        QCOMPARE(e->ComboBox2->currentIndex(), -1);
        p->close();
        bitir();
    }

    // "Cari Listesi" and the split dialog's "CARİ SEÇ" hand the chosen
    // customer, by number, to the sale in progress.
    void satisPenceresineTeslim()
    {
        CariListesiDukkani d;
        MessageRecorder mesajlar;
        QPointer<TFormUrunSatis> w = new TFormUrunSatis(nullptr, listeOturumu(d.depo), QSize(1366, 768));
        w->show();
        listedeBul<QAbstractButton>(w, "BitBtn2")->click();
        TFormCARI_LISTESI *p = acikPencere<TFormCARI_LISTESI>();
        QVERIFY(p);
        QCOMPARE(p->mod(), TFormCARI_LISTESI::Mod::URUNSATIS);
        // Customer 2 rather than 1: the combo box shows the same name for both, so the number is
        // the real proof.
        sec(p, 2);
        listedeBul<QAbstractButton>(p, "Label10")->click();
        bitir();
        QCOMPARE(w->odeme().musteriNo, std::optional<qint64>(2));
        QCOMPARE(w->odeme().musteriAdi, QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(listedeBul<QComboBox>(w, "comboMusteriAdi")->currentText(), QStringLiteral("AHMET YILMAZ"));

        {
            // The dialog lives in its own block so that it is destroyed before the sales window is
            // closed. The picker p from above was deleted by bitir(), so p must be fetched again
            // before use.
            TFormCOKLUODEME bolunmus(w, 1366, w->odeme());
            bolunmus.show();
            bolunmus.CariSecClick();
            p = acikPencere<TFormCARI_LISTESI>();
            QVERIFY(p);
            QCOMPARE(p->mod(), TFormCARI_LISTESI::Mod::COKLUODEME);
            QCOMPARE(p->parentWidget(), &bolunmus);
            sec(p, 4);
            listedeBul<QAbstractButton>(p, "Label10")->click();
            bitir();
            // The choice reaches the sale while the split dialog is still open, replacing customer
            // 2.
            QCOMPARE(w->odeme().musteriNo, std::optional<qint64>(4));
            QCOMPARE(w->odeme().musteriAdi, QStringLiteral("ZEYNEP"));
        }
        QVERIFY(mesajlar.texts().isEmpty());
        w->close();
        bitir();
    }
};

// The screen is as wide as the 1366 passed to the windows above.
VELD_TEST_WITH_SCREEN(TestTFormCariListesi, 1366, 768)
#include "tst_tformcari_listesi.moc"
