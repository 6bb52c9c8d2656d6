/*
 * Tests the product search and the picker window built on it, from the paged query up to real key
 * presses and clicks. The lower tests start a search with ara() and then pull rows, through
 * sonrakiSayfa() on UrunListesi or fetchMore() on the model, and compare the names in order. The
 * window tests open the picker with ac(), drive it through its field, grid and buttons, and watch
 * what reaches the function handed to ac(). The open picker, reported by acik(), is shared state:
 * a test whose picker stays open deletes it before its store goes.
 */
#include "sales/GirisTestDeposu.h"

#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "products/TFormURUN_LISTESI.h"
#include "products/UrunListesi.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Keeps the row order, so one comparison checks both which rows were found and how they are
// sorted.
QStringList adlar(const QList<UrunListesiSatiri> &satirlar)
{
    QStringList a;
    for (const auto &s : satirlar)
        a.append(s.UrunAdi);
    return a;
}

// Sees just the rows the model has loaded so far and fetches none itself. The eight products of
// ListeDeposu fit in the first page, so there it gives the full result.
QStringList modelAdlari(const UrunListesiModeli *m)
{
    QStringList a;
    for (int r = 0; r < m->rowCount(); ++r)
        a.append(m->satir(r).UrunAdi);
    return a;
}

// A store with eight products picked to trip a careless search. env is declared before depo, so it
// is built first and destroyed last.
struct ListeDeposu
{
    ListeDeposu()
    {
        for (const char *ad : {"KIZ'IN ÇİKOLATASI", "%50 İNDİRİMLİ", "500 GR UN", "KAHVE", "ÇAY", "KAŞAR", "A_B",
                               "AXB"})
            depo.urunEkle(QString::fromUtf8(ad), QString(), Money::fromWhole(2));
    }
    TestEnv env;
    GirisTestDeposu depo;
};

} // namespace

class TestUrunListesi : public QObject
{
    Q_OBJECT

private slots:
    // What is typed is looked for as written: a quote, "%" and "_" are letters.
    void aramaHarfiHarfine_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("quote") << "Z'I" << QStringList{"KIZ'IN ÇİKOLATASI"};
        // 500 GR UN is the decoy: if "%" acted as a wildcard, "%5" would find it too.
        QTest::newRow("percent") << "%5" << QStringList{"%50 İNDİRİMLİ"};
        // As a wildcard this would match all eight products.
        QTest::newRow("lone percent") << "%" << QStringList{"%50 İNDİRİMLİ"};
        // AXB is the decoy here, since "_" as a wildcard stands for any one character.
        QTest::newRow("underscore") << "A_B" << QStringList{"A_B"};
        QTest::newRow("anywhere, any case") << "ka" << QStringList{"KAHVE", "KAŞAR"};
        // Lower-case "ç" must find "Ç", which case folding limited to ASCII would miss.
        QTest::newRow("Turkish letters") << "çay" << QStringList{"ÇAY"};
        QTest::newRow("nothing") << "ZZZ" << QStringList{};
    }
    void aramaHarfiHarfine()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, beklenen);
        ListeDeposu d;
        UrunListesi l(d.depo.baglanti);
        l.ara(metin);
        // A page of 100 is larger than the store, so one call returns every match.
        QCOMPARE(adlar(l.sonrakiSayfa(100)), beklenen);
    }

    // Pages follow one another by name, then number: nothing lost, nothing twice,
    // also across equal names and names without a value.
    void sayfalar()
    {
        TestEnv env;
        GirisTestDeposu depo;
        QStringList beklenen;
        {
            // The inserts share one transaction, and the block ends it before the list starts
            // reading.
            Islem islem(depo.baglanti);
            Sorgu(depo.baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES (NULL)")).exec();
            Sorgu(depo.baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES (NULL)")).exec();
            // Rows with a NULL name are expected first, and they read back as empty strings.
            beklenen << QString() << QString();
            for (int i = 0; i < 250; ++i) {
                // Dividing by 3 gives runs of equal names: i = 0, 1, 2 become ÜRÜN 000, and i =
                // 249 is alone as ÜRÜN 083. The zero padding makes name order the same as
                // insertion order.
                const QString ad = QStringLiteral("ÜRÜN %1").arg(i / 3, 3, 10, QLatin1Char('0'));
                depo.urunEkle(ad, QString(), Money::fromWhole(1));
                beklenen << ad;
            }
            islem.commit();
        }
        UrunListesi l(depo.baglanti);
        l.ara(QString());
        QList<UrunListesiSatiri> hepsi;
        QSet<qint64> numaralar;
        int sayfa = 0;
        while (!l.bitti()) {
            // Seven is chosen against runs of three so that page ends fall inside a run: the first
            // page holds the two nameless rows, three of ÜRÜN 000 and two of ÜRÜN 001. Continuing
            // by name alone would lose or repeat the third ÜRÜN 001.
            const auto s = l.sonrakiSayfa(7);
            QVERIFY(s.size() <= 7);
            hepsi.append(s);
            ++sayfa;
        }
        // A row read twice would leave this set smaller than the list.
        for (const auto &s : hepsi)
            numaralar.insert(s.UrunNo);
        QCOMPARE(hepsi.size(), 252);
        QCOMPARE(numaralar.size(), 252);
        QCOMPARE(adlar(hepsi), beklenen);
        // 252 rows in sevens make 36 full pages; one more, empty page is allowed, for a reader
        // that learns of the end only by finding nothing.
        QVERIFY(sayfa >= 36);
        // The two nameless rows compare as equal too, so their order by number is checked as well.
        for (int i = 1; i < hepsi.size(); ++i)
            if (hepsi[i].UrunAdi == hepsi[i - 1].UrunAdi)
                QVERIFY(hepsi[i].UrunNo > hepsi[i - 1].UrunNo);
    }

    // The search loads the first page by itself, and later rows arrive through fetchMore(), the
    // call a Qt view makes when it is scrolled to the end.
    void modelKaydirdikcaOkur()
    {
        TestEnv env;
        GirisTestDeposu depo;
        {
            Islem islem(depo.baglanti);
            for (int i = 0; i < 250; ++i)
                depo.urunEkle(QStringLiteral("ÜRÜN %1").arg(i, 3, 10, QLatin1Char('0')), QString(), Money::fromWhole(1));
            islem.commit();
        }
        UrunListesiModeli m(depo.baglanti);
        m.ara(QString());
        QCOMPARE(m.rowCount(), UrunListesiModeli::SayfaBoyutu);
        QVERIFY(m.canFetchMore({}));
        // Two more pages must reach row 250, so with one page per fetch this holds while
        // SayfaBoyutu is at least 84 (3 × 84 = 252, 3 × 83 = 249).
        m.fetchMore({});
        m.fetchMore({});
        QCOMPARE(m.rowCount(), 250);
        QVERIFY(!m.canFetchMore({}));
        QCOMPARE(m.satir(249).UrunAdi, QStringLiteral("ÜRÜN 249"));
    }

    // The list follows the name field one key behind; Enter takes the whole text.
    void tusKurali()
    {
        ListeDeposu d;
        auto *p = TFormURUN_LISTESI::ac(nullptr, d.depo.baglanti, TFormURUN_LISTESI::Mod::URUNSATIS, nullptr, {}, 1366);
        // Keyboard focus needs an active window; without this hasFocus() could stay false.
        QApplication::setActiveWindow(p);
        p->urunAdi->setFocus();
        QTRY_VERIFY(p->urunAdi->hasFocus());
        QTest::keyClick(p->urunAdi, Qt::Key_K);
        // After "K" the search still uses the text before that key, which is empty, so all eight
        // rows remain.
        QCOMPARE(modelAdlari(p->model()).size(), 8);
        QTest::keyClick(p->urunAdi, Qt::Key_A);
        // After "A" the search text is "K", which also finds KIZ'IN ÇİKOLATASI; Enter then
        // searches "KA" and drops it.
        QCOMPARE(modelAdlari(p->model()), (QStringList{"KAHVE", "KAŞAR", "KIZ'IN ÇİKOLATASI"}));
        QTest::keyClick(p->urunAdi, Qt::Key_Return);
        QCOMPARE(modelAdlari(p->model()), (QStringList{"KAHVE", "KAŞAR"}));
        QTest::keyClick(p->urunAdi, Qt::Key_Down);
        QTRY_VERIFY(p->DBGrid1->hasFocus());
        p->urunAdi->clear();
        // The focus is in the grid by now, so the handler is called directly. An empty field
        // brings back the whole list.
        p->urunAdiKeyDown(Qt::Key_Return);
        QCOMPARE(modelAdlari(p->model()).size(), 8);
        // The picker has no parent and works on d's connection, so it must go before d is
        // destroyed.
        delete p;
    }

    // A till without a keyboard: "KLAVYE" opens the till's own keyboard,
    // its keys type the name into the search field, and closing it searches.
    void dokunmatikKlavyeIleArama()
    {
        ListeDeposu d;
        QPointer<TFormURUN_LISTESI> p =
            TFormURUN_LISTESI::ac(nullptr, d.depo.baglanti, TFormURUN_LISTESI::Mod::URUNSATIS, nullptr, {}, 1366);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // Clicks through the native window at the centre of the widget, so Qt finds the target
        // itself. A button that is covered, or blocked by a modal window, would not receive the
        // click.
        auto dokun = [](QWidget *tus) {
            QTest::mouseClick(tus->window()->windowHandle(), Qt::LeftButton, {},
                              tus->mapTo(tus->window(), tus->rect().center()));
        };
        dokun(p->findChild<QPushButton *>(QStringLiteral("Label2")));
        QWidget *klavye = nullptr;
        // The lookup is repeated on each try, because the keyboard may appear only after events
        // have been processed.
        QTRY_VERIFY((klavye = p->findChild<QWidget *>(QStringLiteral("FormKlavye"))) && klavye->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(klavye));
        auto tus = [klavye](const QString &metin) {
            for (auto *t : klavye->findChildren<QPushButton *>())
                if (t->text() == metin)
                    return t;
            // qFatal() ends the program, so the lambda needs no return value for a missing key.
            qFatal("no key %s", qPrintable(metin));
        };
        for (const QString &harf : {QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("Ş")})
            dokun(tus(harf));
        QCOMPARE(p->urunAdi->text(), QStringLiteral("KAŞ"));
        dokun(tus(QStringLiteral("KAPAT")));
        // From here klavye points to a deleted window, so neither it nor tus may be used again.
        QTRY_VERIFY(!p->findChild<QWidget *>(QStringLiteral("FormKlavye")));
        QCOMPARE(modelAdlari(p->model()), QStringList{QStringLiteral("KAŞAR")});
        delete p.data();
    }

    // The chosen row goes to the opener's function, once, and the picker closes.
    void secilenSatirTeslimEdilir_data()
    {
        // The mode travels as an int, which QtTest can store without registering the enum as a
        // metatype.
        QTest::addColumn<int>("mod");
        QTest::newRow("sale") << int(TFormURUN_LISTESI::Mod::URUNSATIS);
        QTest::newRow("button") << int(TFormURUN_LISTESI::Mod::hizlibutodangeldi);
        QTest::newRow("product record") << int(TFormURUN_LISTESI::Mod::URUNEKLE2);
        QTest::newRow("report") << int(TFormURUN_LISTESI::Mod::STOKDETAY1);
    }
    void secilenSatirTeslimEdilir()
    {
        QFETCH(int, mod);
        ListeDeposu d;
        QWidget acan;
        acan.show();
        QList<UrunListesiSatiri> gelen;
        auto *p = TFormURUN_LISTESI::ac(&acan, d.depo.baglanti, TFormURUN_LISTESI::Mod(mod),
                                         [&](const UrunListesiSatiri &s) { gelen.append(s); }, QStringLiteral("12"),
                                         1366);
        // The quick button mode leaves the opener usable; the other three modes block it.
        QCOMPARE(p->windowModality(),
                 TFormURUN_LISTESI::Mod(mod) == TFormURUN_LISTESI::Mod::hizlibutodangeldi ? Qt::NonModal
                                                                                         : Qt::WindowModal);
        p->DBGrid1->setCurrentIndex(p->model()->index(3, 2));
        // Copied before the choice, because the picker and its model go away afterwards.
        const UrunListesiSatiri secilen = p->model()->satir(3);
        p->DBGrid1DblClick();
        // A second choice straight after the first must deliver nothing. The call also relies on
        // the picker still existing here, its deletion coming later, which is why acik() is waited
        // for below.
        p->Label3Click();
        QCOMPARE(gelen.size(), 1);
        QCOMPARE(gelen[0].UrunNo, secilen.UrunNo);
        QCOMPARE(gelen[0].UrunAdi, secilen.UrunAdi);
        QTRY_VERIFY(!TFormURUN_LISTESI::acik());
    }

    // Closing without a choice emits kapandi once, at once, and never calls the opener's function.
    void kapatmakHicbirSeyVermez()
    {
        ListeDeposu d;
        int gelen = 0;
        auto *p = TFormURUN_LISTESI::ac(nullptr, d.depo.baglanti, TFormURUN_LISTESI::Mod::URUNSATIS,
                                         [&](const UrunListesiSatiri &) { ++gelen; });
        QSignalSpy kapandi(p, &TFormURUN_LISTESI::kapandi);
        p->close();
        QCOMPARE(kapandi.size(), 1);
        QCOMPARE(gelen, 0);
        QTRY_VERIFY(!TFormURUN_LISTESI::acik());
    }

    // One picker at a time: a second opening closes the first unanswered.
    void tekListe()
    {
        ListeDeposu d;
        int ilk = 0, ikinci = 0;
        QPointer<TFormURUN_LISTESI> a = TFormURUN_LISTESI::ac(
            nullptr, d.depo.baglanti, TFormURUN_LISTESI::Mod::hizlibutodangeldi, [&](const UrunListesiSatiri &) { ++ilk; },
            QStringLiteral("5"));
        auto *b = TFormURUN_LISTESI::ac(nullptr, d.depo.baglanti, TFormURUN_LISTESI::Mod::hizlibutodangeldi,
                                         [&](const UrunListesiSatiri &) { ++ikinci; }, QStringLiteral("6"));
        // No events run between the two openings, so the first picker must already be deleted when
        // ac() returns.
        QVERIFY(!a);
        QCOMPARE(TFormURUN_LISTESI::acik(), b);
        // No row was set as current, so this also shows that a freshly opened list already has one
        // to choose.
        b->Label3Click();
        QCOMPARE(ilk, 0);
        QCOMPARE(ikinci, 1);
    }

    // With no row to choose, the choice is ignored and the picker stays open, so the test has to
    // delete it.
    void bosListedeSecimYok()
    {
        ListeDeposu d;
        int gelen = 0;
        auto *p = TFormURUN_LISTESI::ac(nullptr, d.depo.baglanti, TFormURUN_LISTESI::Mod::URUNSATIS,
                                         [&](const UrunListesiSatiri &) { ++gelen; });
        p->urunAdi->setText(QStringLiteral("YOKTUR"));
        p->urunAdiKeyDown(Qt::Key_Return);
        QCOMPARE(p->model()->rowCount(), 0);
        p->Label3Click();
        QCOMPARE(gelen, 0);
        QVERIFY(TFormURUN_LISTESI::acik());
        delete p;
    }

    // The first five columns take fixed shares of the grid's width, rounded to the nearest pixel:
    // at a width of 1000 the first share is 167.7, so 168 passes and 167 does not.
    void sutunGenislikleri()
    {
        ListeDeposu d;
        auto *p = TFormURUN_LISTESI::ac(nullptr, d.depo.baglanti, TFormURUN_LISTESI::Mod::URUNSATIS, nullptr, {}, 1366);
        const int g = p->DBGrid1->width();
        const double yuzde[] = {16.77, 38.23, 9.88, 19.37, 11.96};
        for (int i = 0; i < 5; ++i)
            QVERIFY(qAbs(p->DBGrid1->columnWidth(i) - g * yuzde[i] / 100.0) <= 0.5);
        QCOMPARE(p->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Satış Fiyatı"));
        delete p;
    }
};

VELD_TEST_WITH_SCREEN(TestUrunListesi, 1366, 768)
#include "tst_urunlistesi.moc"
