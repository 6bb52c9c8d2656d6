/*
 * Checks the Satis family of the customer window against a sales store whose balances are built
 * through the ledger, so that the list, the movements grid and the tables can be compared. Two
 * helpers fill the store with two or four customers, and Pencere3 joins the larger set to an open
 * window. The tests go through searching, collecting, adding, editing, deleting, blacklisting, the
 * on-screen keyboard and the long press, and finally through the sales screen's button with its
 * access right. Customers must be stored before the window opens, and answers queued before the
 * click that asks.
 */
#include "customers/CariDefteri.h"
#include "customers/TFormCariHesapEkstresi.h"
#include "customers/TFormCariRapor.h"
#include "customers/TFormTahsilatOdeme.h"
#include "customers/TformAylikOdemeler.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/SatisTestDeposu.h"
#include "sales/TFormKlavye.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// The user under whose name the helpers below book their ledger movements.
const CariDefteri::Kullanici odemeKasiyeri{QStringLiteral("AYŞE"), QStringLiteral("Kasiyer")};

// Customer 1 ends up owing 80: the row starts at 40 and the credit sale adds another 40. Only the
// sale is a movement, so the movements grid shows one line for a balance of 80. Customer 2 has
// neither debt nor movements.
void odemeMusterileri(SatisTestDeposu &depo)
{
    depo.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, SirketAdi, MusteriTipi, ToplamBorc) "
                                 "VALUES (1, 'ZEYNEP KAYA', 'K-7', 'Şahıs', ?), (2, 'ALİ VELİ', 'A-1', 'Şirket', 0)"),
                  {QVariant::fromValue(Money::fromWhole(40))});
    CariDefteri d(depo.baglanti());
    // bul() is dereferenced without a check, so the row must already have been inserted.
    d.satisBorcu(*d.bul(1), Money::fromWhole(40), QStringLiteral("7000001"), QStringLiteral("7000001 nolu fişe ait ürünler."),
                 QDate::currentDate(), QDateTime::currentDateTime(), odemeKasiyeri);
}

// Besides 1 and 2: 3 "O'NEIL" whose credit sale was paid off (balance 0,
// two movements), 4 "KÜÇÜK BORÇ" owing 0,004 (shown as 0,00).
void dahaMusteriler(SatisTestDeposu &depo)
{
    // Customers 1 and 2 come first; the two below are added to them.
    odemeMusterileri(depo);
    // O'NEIL is bound as a value because its quote would end an SQL literal; the plain names are
    // written into the text.
    depo.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, SirketAdi, MusteriTipi, ToplamBorc) "
                                 "VALUES (3, ?, 'O-1', 'Parekende', 0), (4, 'KÜÇÜK BORÇ', 'B-4', 'Şahıs', ?)"),
                  {QStringLiteral("O'NEIL"), QVariant::fromValue(*Money::parse(QStringLiteral("0,004")))});
    CariDefteri d(depo.baglanti());
    // Customer 3 borrows 10 here and pays 10 back below, which leaves a balance of 0 with two
    // movements behind it. silme_data() uses this to tell a paid-off account from one that never
    // moved.
    d.satisBorcu(*d.bul(3), Money::fromWhole(10), QStringLiteral("7000002"), QStringLiteral("7000002 nolu fişe ait ürünler."),
                 QDate::currentDate(), QDateTime::currentDateTime(), odemeKasiyeri);
    d.tahsilat(3, Money::fromWhole(10), Money(), QStringLiteral("Nakit"), QString(), odemeKasiyeri,
               QDateTime::currentDateTime());
}

// The fixture of most tests here. Members are built in the order they are declared and destroyed
// in reverse, so the store exists before the window and outlasts it.
struct Pencere3
{
    TestEnv env;
    SatisTestDeposu depo;
    QPointer<TformAylikOdemeler> f;

    Pencere3()
    {
        // Has to run before the window is created, since nothing here tells the window to read the
        // table again.
        dahaMusteriler(depo);
        f = new TformAylikOdemeler(nullptr, depo.baglanti(), TformAylikOdemeler::Aile::Satis, 1366);
        f->show();
    }
    // The window is closed, and its deferred deletion delivered, before the members and with them
    // the connection are destroyed. The pointer is null if the window has already gone.
    ~Pencere3()
    {
        if (f)
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Follows the order of the window's rows, so an index in the result is a row of DBGrid1.
    QList<qint64> numaralar() const
    {
        QList<qint64> n;
        for (const CariSatiri &s : f->satirlar())
            n << s.MusteriNo;
        return n;
    }
    void sec(qint64 no)
    {
        const int satir = int(numaralar().indexOf(no));
        // On failure QVERIFY leaves only this helper; the test is marked as failed but goes on
        // with the old selection.
        QVERIFY(satir >= 0);
        // Column 0 holds the name in this family.
        f->DBGrid1->setCurrentCell(satir, 0);
    }
    QAbstractButton *dugme(const char *ad) { return f->findChild<QAbstractButton *>(QLatin1String(ad)); }
    qint64 sayi(const QString &sql) { return depo.sayi(sql); }
};

// The keyboard is a window of its own, so it is looked for among the top-level widgets. The
// visibility check passes over one that is closed but not yet deleted. Null means that none is
// open.
TFormKlavye *acikKlavye()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *k = qobject_cast<TFormKlavye *>(w); k && k->isVisible())
            return k;
    return nullptr;
}

// A click as the finger gives it: plain-text edits take it on their viewport.
void tikla(QWidget *alan)
{
    // A plain-text edit is a scroll area, and the mouse events go to its viewport; a click sent to
    // the outer widget would not act like a touch on the text.
    if (auto *metin = qobject_cast<QPlainTextEdit *>(alan))
        alan = metin->viewport();
    QTest::mouseClick(alan, Qt::LeftButton);
}

// The session keeps plain pointers into the store, so the store has to outlive both the session
// and any window opened with it.
SatisOturumu oturum(SatisTestDeposu &depo, const QString &tip)
{
    SatisOturumu o;
    o.baglanti = &depo.baglanti();
    o.baglanti2 = &depo.baglanti2();
    o.veriModulu = &depo.veri();
    o.kullaniciAdi = QStringLiteral("AYŞE");
    o.kullaniciTipi = tip;
    return o;
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which then runs
// once for each row. Every run builds its own store, so no test depends on what another has left
// behind.
class TestTformAylikOdemeler3 : public QObject
{
    Q_OBJECT

private slots:
    void listeAramaVeHareketler()
    {
        TestEnv env;
        SatisTestDeposu depo;
        odemeMusterileri(depo);
        MessageRecorder mesajlar;
        auto *f = new TformAylikOdemeler(nullptr, depo.baglanti(), TformAylikOdemeler::Aile::Satis, 1366);
        // The window has no parent and deletes itself when closed; this pointer lets the end of
        // the test see that it has gone.
        QPointer<QWidget> p = f;
        f->show();
        // The first customer by name is selected.
        QCOMPARE(f->seciliNo(), 2);
        // ALİ VELİ comes first by name and has never had a movement, so the second grid is empty.
        QCOMPARE(f->DBGrid2->rowCount(), 0);
        QCOMPARE(f->Edit5->text(), QStringLiteral("A-1"));
        // setText() sends no key events, so the search handler is called directly. The small "k-"
        // finds the code K-7.
        f->Edit5->setText(QStringLiteral("k-"));
        f->Edit5KeyDown();
        QCOMPARE(f->seciliNo(), 1);
        // 40 from the row itself and 40 from the credit sale; only the sale counts as a movement
        // below.
        QCOMPARE(f->lBorc->text(), QStringLiteral("80,00"));
        QCOMPARE(f->DBGrid2->rowCount(), 1);
        QCOMPARE(f->DBGrid2->item(0, 1)->text(), QStringLiteral("POS Satış"));

        // A collection through the tile shows at once in the movements and the balance.
        f->findChild<QPushButton *>("sSpeedButton3")->click();
        // The collection window is a child of this one, so it can be found from here while it is
        // open.
        auto *t = f->findChild<TFormTahsilat3 *>();
        QVERIFY(t);
        t->miktar->setText(QStringLiteral("30"));
        t->TahsilatTipi->setCurrentIndex(0);
        mesajlar.answerNext(Mesaj::Cevap::Hayir);
        t->kaydet->click();
        // The collection window disappears only once the event loop has run its deletion, so the
        // check waits for it.
        QTRY_VERIFY(!f->findChild<TFormTahsilat3 *>());
        QCOMPARE(f->seciliNo(), 1);
        // 80 less the 30 collected. The movements are now the sale and the collection, and
        // customer 1 is still selected after the refresh.
        QCOMPARE(f->lBorc->text(), QStringLiteral("50,00"));
        QCOMPARE(f->DBGrid2->rowCount(), 2);

        f->findChild<QPushButton *>("sSpeedButton2")->click();
        auto *e = f->findChild<TFormCariHesapEkstresi3 *>();
        QVERIFY(e);
        // The statement must open with the same balance as the list shows.
        QCOMPARE(e->Label9->text(), QStringLiteral("50,00"));
        e->close();
        f->findChild<QPushButton *>("BitBtn9")->click();
        QVERIFY(f->findChild<TFormCariRapor *>());
        f->findChild<TFormCariRapor *>()->close();

        f->musteriAdi->setText(QStringLiteral("YOK"));
        f->musteriAdiChange();
        // 0 stands for no selected customer. The balance and the movements must be emptied too,
        // and not keep the last customer's.
        QCOMPARE(f->seciliNo(), 0);
        QCOMPARE(f->lBorc->text(), QStringLiteral("0,00"));
        QCOMPARE(f->DBGrid2->rowCount(), 0);
        mesajlar.clear();
        // All three tiles need a customer, so each must answer with the same message and open
        // nothing.
        for (const char *ad : {"sSpeedButton2", "sSpeedButton3", "sSpeedButton1"})
            f->findChild<QPushButton *>(ad)->click();
        QCOMPARE(mesajlar.texts(), QStringList(3, QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.")));
        f->close();
        // Waits for the deferred deletion that close() has scheduled.
        QTRY_VERIFY(!p);
    }

    // Typing searches at every key, the typed text bound as a value: a quote
    // is a letter, "%" and "_" match any text and any one letter.
    void canliAdAramasi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QList<qint64>>("bulunan");
        QTest::newRow("quote") << "'" << QList<qint64>{3};
        QTest::newRow("quote inside a name") << "o'n" << QList<qint64>{3};
        // A lone percent sign fits every name, so all four come back in name order: ALİ VELİ,
        // KÜÇÜK BORÇ, O'NEIL, ZEYNEP KAYA.
        QTest::newRow("percent") << "%" << QList<qint64>{2, 4, 3, 1};
        // Fits the ZEY of ZEYNEP KAYA, which is customer 1; the underscore takes the place of the
        // E.
        QTest::newRow("underscore") << "z_y" << QList<qint64>{1};
        QTest::newRow("nothing found") << "yok" << QList<qint64>{};
    }
    void canliAdAramasi()
    {
        QFETCH(QString, yazilan);
        QFETCH(QList<qint64>, bulunan);
        Pencere3 p;
        QCOMPARE(p.numaralar(), (QList<qint64>{2, 4, 3, 1}));
        QCOMPARE(p.f->musteriAdi->text(), QStringLiteral("ALİ VELİ"));
        // On opening the field holds the first customer's name, which would otherwise become part
        // of the search.
        p.f->musteriAdi->clear();
        // No Enter: the keys alone search.
        QTest::keyClicks(p.f->musteriAdi, yazilan);
        QCOMPARE(p.numaralar(), bulunan);
        // What was typed stays in the field, in capitals.
        QCOMPARE(p.f->musteriAdi->text(), QLocale(QLocale::Turkish).toUpper(yazilan));
        if (bulunan.isEmpty()) {
            QCOMPARE(p.f->lBorc->text(), QStringLiteral("0,00"));
            QCOMPARE(p.f->DBGrid2->rowCount(), 0);
        } else {
            // A search selects the first row it finds, so the balance and movements belong to a
            // customer on the list.
            QCOMPARE(p.f->seciliNo(), bulunan.first());
        }
    }

    // Each row spoils one field and leaves the others valid, so the expected message can come from
    // that field alone. "05" is the phone field as it stands untouched; "0532123456" is one digit
    // short of eleven.
    void hizliEkleDenetimleri_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no name") << "" << 0 << "05321234567" << "Cari Adı Soyadı Boş Olamaz.";
        QTest::newRow("no type") << "ALİ" << -1 << "05321234567" << "Cari Tipi Boş Olamaz.";
        QTest::newRow("phone untouched") << "ALİ" << 0 << "05" << "Telefon Numarası Boş olamaz.";
        QTest::newRow("phone short") << "ALİ" << 0 << "0532123456"
                                     << "Telefon Numarasını tam ve eksiksiz doldurunuz.";
    }
    void hizliEkleDenetimleri()
    {
        QFETCH(QString, ad);
        QFETCH(int, tip);
        QFETCH(QString, telefon);
        QFETCH(QString, mesaj);
        Pencere3 p;
        MessageRecorder mesajlar;
        p.f->Edit2->setText(ad);
        p.f->ComboBox2->setCurrentIndex(tip);
        p.f->Edit3->setText(telefon);
        p.f->kaydet->click();
        // A single message: the check stops at the first fault, nothing is stored, and the button
        // still offers to add.
        QCOMPARE(mesajlar.texts(), QStringList{mesaj});
        QCOMPARE(p.sayi(QStringLiteral("SELECT COUNT(*) FROM Musteriler")), 4);
        QCOMPARE(p.f->kaydet->text(), QStringLiteral("Kaydet"));
    }

    // Storing a new customer turns the box to that customer: a second tap
    // changes it, never stores it twice.
    void hizliEkleVeGuncelle()
    {
        Pencere3 p;
        MessageRecorder mesajlar;
        QCOMPARE(p.f->GroupBox1->title(), QStringLiteral("Hızlı Cari/Müşteri Ekle"));
        // Typed key by key, because the capitals are made while typing. The i of "irmak" becomes
        // İ, not I.
        QTest::keyClicks(p.f->Edit2, QStringLiteral("ayse irmak"));
        QCOMPARE(p.f->Edit2->text(), QStringLiteral("AYSE İRMAK"));
        QTest::keyClicks(p.f->Edit4, QStringLiteral("i-5"));
        p.f->ComboBox2->setCurrentIndex(2);
        p.f->Edit3->setText(QStringLiteral("05321234567"));
        p.f->Memo1->setPlainText(QStringLiteral("Çarşı 1"));
        p.f->Memo2->setPlainText(QStringLiteral("Cuma öder"));
        p.f->kaydet->click();
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Cari/Müşteri Başarıyla Kaydedildi.")});
        // The number is looked up by name in the table, so that the window's own idea of it can be
        // compared with an independent value.
        const qint64 no =
            p.sayi(QStringLiteral("SELECT MusteriNo FROM Musteriler WHERE AdiSoyadi = 'AYSE İRMAK'"));
        // The fixture uses the numbers 1 to 4, so a new customer has to get a higher one.
        QVERIFY(no > 4);
        QCOMPARE(p.f->kaydet->text(), QStringLiteral("Güncelle"));
        // This field holds the number of the customer in the box. With it filled, the next save
        // updates that row; empty, as after "Yeni Cari", it means a new customer.
        QCOMPARE(p.f->MusteriNoGizli->text(), QString::number(no));
        QCOMPARE(p.f->seciliNo(), no);
        QCOMPARE(p.f->lBorc->text(), QStringLiteral("0,00"));

        p.f->Memo2->setPlainText(QStringLiteral("Pazartesi öder"));
        // The second tap on the same button must change the row just stored: the count is 5, that
        // is four plus one, and not 6.
        p.f->kaydet->click();
        QCOMPARE(mesajlar.last(), QStringLiteral("Cari/Müşteri Başarıyla Güncellendi."));
        QCOMPARE(p.sayi(QStringLiteral("SELECT COUNT(*) FROM Musteriler")), 5);
        Sorgu s(p.depo.baglanti(), QStringLiteral("SELECT SirketAdi, MusteriTipi, TelefonNumarasi, FaturaAdresi, "
                                                  "Aciklama, ToplamBorc, BabaAdi FROM Musteriler WHERE MusteriNo = ?"));
        s.bind(no).exec();
        QVERIFY(s.next());
        QCOMPARE(s.text(0), QStringLiteral("İ-5"));
        // Index 2 of the type box is "Parekende".
        QCOMPARE(s.text(1), QStringLiteral("Parekende"));
        QCOMPARE(s.text(2), QStringLiteral("05321234567"));
        QCOMPARE(s.text(3), QStringLiteral("Çarşı 1"));
        QCOMPARE(s.text(4), QStringLiteral("Pazartesi öder"));
        // A new customer starts with a zero balance and an empty blacklist flag, and the update
        // must not have touched either.
        QCOMPARE(s.money(5), Money());
        QVERIFY(s.text(6).isEmpty());

        // Starts the box afresh: the fields and the hidden number are emptied, no type is chosen,
        // and the keyboard's target goes to the name.
        p.dugme("Button2")->click(); // "Yeni Cari"
        QCOMPARE(p.f->kaydet->text(), QStringLiteral("Kaydet"));
        QVERIFY(p.f->Edit2->text().isEmpty());
        QVERIFY(p.f->MusteriNoGizli->text().isEmpty());
        QCOMPARE(p.f->ComboBox2->currentIndex(), -1);
        QCOMPARE(p.f->klavyeHedefi(), QStringLiteral("CARIADI"));
    }

    // "Cari Düzenle" loads the six columns; the update reaches that customer
    // by number, whatever the list shows, and leaves balance and flag alone.
    void cariDuzenle()
    {
        Pencere3 p;
        MessageRecorder mesajlar;
        p.sec(1);
        p.f->PopupMenu1->findChild<QAction *>(QStringLiteral("C1"))->trigger();
        QCOMPARE(p.f->kaydet->text(), QStringLiteral("Güncelle"));
        QCOMPARE(p.f->MusteriNoGizli->text(), QStringLiteral("1"));
        QCOMPARE(p.f->Edit2->text(), QStringLiteral("ZEYNEP KAYA"));
        QCOMPARE(p.f->Edit4->text(), QStringLiteral("K-7"));
        QCOMPARE(p.f->ComboBox2->currentText(), QStringLiteral("Şahıs"));
        // Customer 1 was stored without a phone, so a full number is entered before saving.
        p.f->Edit3->setText(QStringLiteral("05551112233"));
        p.f->Edit2->setText(QStringLiteral("ALİ VELİ"));
        // The other "ALİ VELİ" is a different account: the editor asks first.
        mesajlar.answerNext(Mesaj::Cevap::Hayir);
        p.f->kaydet->click();
        QCOMPARE(mesajlar.messages().size(), 1);
        QCOMPARE(mesajlar.messages().first().dugmeler, Mesaj::Dugmeler::EvetHayir);
        // After the no, the box still holds customer 1, so another name can be tried without
        // loading the customer again.
        p.f->Edit2->setText(QStringLiteral("ZEYNEP KAYA YILDIZ"));
        // The list now shows only O'NEIL, so the selected customer is 3 while the box still holds
        // 1. A save that went by the selection would change the wrong account.
        p.f->musteriAdi->setText(QStringLiteral("O'"));
        p.f->musteriAdiChange();
        p.f->kaydet->click();
        QCOMPARE(mesajlar.last(), QStringLiteral("Cari/Müşteri Başarıyla Güncellendi."));
        Sorgu s(p.depo.baglanti(),
                QStringLiteral("SELECT AdiSoyadi, TelefonNumarasi, ToplamBorc FROM Musteriler WHERE MusteriNo = 1"));
        s.exec();
        QVERIFY(s.next());
        QCOMPARE(s.text(0), QStringLiteral("ZEYNEP KAYA YILDIZ"));
        QCOMPARE(s.text(1), QStringLiteral("05551112233"));
        // 40 plus 40 as the helper booked it; editing must not write the balance.
        QCOMPARE(s.money(2), Money::fromWhole(80));
    }

    // The rows cover a debt, a debt too small to show, a paid-off account and one without
    // movements. Only a balance of exactly zero leads to the question, and past movements do not
    // prevent the deletion.
    void silme_data()
    {
        QTest::addColumn<qint64>("no");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<int>("kalan");
        const QString aktif =
            QStringLiteral("Bu Müşterinin Aktif Tahsilat/Ödemesi Olduğundan Kayıtlardan Silmenize İzin Verilmedi.");
        const QString soru = QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?");
        QTest::newRow("owing 80") << qint64(1) << true << QStringList{aktif} << 4;
        QTest::newRow("owing 0,004, shown as 0,00") << qint64(4) << true << QStringList{aktif} << 4;
        QTest::newRow("paid off, no") << qint64(3) << false << QStringList{soru} << 4;
        QTest::newRow("paid off, yes") << qint64(3) << true << QStringList{soru} << 3;
        QTest::newRow("never moved, yes") << qint64(2) << true << QStringList{soru} << 3;
    }
    void silme()
    {
        QFETCH(qint64, no);
        QFETCH(bool, evet);
        QFETCH(QStringList, mesajlar);
        QFETCH(int, kalan);
        Pencere3 p;
        MessageRecorder kayit;
        // Adds up the rows of both movement tables, so one number taken before and after shows
        // whether a deletion has removed any history.
        const auto hareketler = [&p] {
            return p.sayi(QStringLiteral("SELECT COUNT(*) FROM cariHareketleri"))
                   + p.sayi(QStringLiteral("SELECT COUNT(*) FROM Finans"));
        };
        const qint64 hareketSayisi = hareketler();
        // Customer 1 is loaded into the box first, so that the end of the test can see whether the
        // box was reset. Selecting another row afterwards does not change what the box holds.
        p.sec(1);
        p.f->PopupMenu1->findChild<QAction *>(QStringLiteral("C1"))->trigger();
        kayit.answerNext(evet ? Mesaj::Cevap::Evet : Mesaj::Cevap::Hayir);
        p.sec(no);
        p.dugme("BitBtn1")->click();
        QCOMPARE(kayit.texts(), mesajlar);
        QCOMPARE(p.sayi(QStringLiteral("SELECT COUNT(*) FROM Musteriler")), kalan);
        QCOMPARE(p.numaralar().size(), kalan);
        // Four left means that nothing was deleted, so the customer must still be listed in
        // exactly those rows.
        QCOMPARE(p.numaralar().contains(no), kalan == 4);
        // The account's history stays with the shop's books.
        QCOMPARE(hareketler(), hareketSayisi);
        // After a deletion the box starts afresh; otherwise it keeps its work.
        QCOMPARE(p.f->kaydet->text(), kalan == 4 ? QStringLiteral("Güncelle") : QStringLiteral("Kaydet"));
    }

    void bosListedeKomutlar()
    {
        Pencere3 p;
        MessageRecorder kayit;
        QTest::keyClicks(p.f->musteriAdi, QStringLiteral("yok"));
        QVERIFY(p.numaralar().isEmpty());
        p.dugme("BitBtn1")->click();
        p.f->PopupMenu1->findChild<QAction *>(QStringLiteral("K1"))->trigger();
        // Two commands were given but only one message is expected, and no customer may be lost or
        // added.
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.")});
        QCOMPARE(p.sayi(QStringLiteral("SELECT COUNT(*) FROM Musteriler")), 4);
    }

    void karaListe()
    {
        Pencere3 p;
        MessageRecorder kayit;
        // Reads the flag from the table, so the checks do not depend on what the grid shows.
        const auto bayrak = [&p](int no) {
            return Sorgu(p.depo.baglanti(), QStringLiteral("SELECT BabaAdi FROM Musteriler WHERE MusteriNo = ?"))
                .bind(no)
                .scalar()
                .toString();
        };
        // A search in force stays in force.
        p.f->musteriAdi->clear();
        // An E is in ALİ VELİ, O'NEIL and ZEYNEP KAYA but not in KÜÇÜK BORÇ, so three of the four
        // remain.
        QTest::keyClicks(p.f->musteriAdi, QStringLiteral("e"));
        const QList<qint64> bulunan = p.numaralar();
        // The list must be shorter than the whole, or the later comparison could not tell a kept
        // search from a dropped one.
        QVERIFY(bulunan.contains(1) && bulunan.size() < 4);
        p.sec(1);
        kayit.answerNext(Mesaj::Cevap::Hayir);
        p.f->PopupMenu1->findChild<QAction *>(QStringLiteral("K1"))->trigger();
        QVERIFY(bayrak(1).isEmpty());
        // No answer is queued this time, and the recorder's default lets the command through. The
        // same question must have been asked both times.
        p.f->PopupMenu1->findChild<QAction *>(QStringLiteral("K1"))->trigger();
        QCOMPARE(kayit.texts(), QStringList(2, QStringLiteral("Kara Listeye Almak İstediğinizden Emin misiniz ?")));
        QCOMPARE(bayrak(1), QStringLiteral("1"));
        // Marking the customer makes the window show the new flag, but the rows found by the
        // search must stay the same.
        QCOMPARE(p.numaralar(), bulunan);
        const int satir = int(bulunan.indexOf(1));
        QVERIFY(p.f->satirlar().at(satir).karaListede);
        QCOMPARE(p.f->DBGrid1->item(satir, 0)->background().color(), QColor(0x9E, 0x9E, 0x9E));
        // The customer is selected again by number before the opposite command, so the test does
        // not rely on the selection having survived.
        p.sec(1);
        p.f->PopupMenu1->findChild<QAction *>(QStringLiteral("K2"))->trigger();
        QCOMPARE(kayit.last(), QStringLiteral("Kara Listeden Çıkarmak İstediğinizden Emin misiniz ?"));
        // Removal writes "0" and does not restore the empty text from before.
        QCOMPARE(bayrak(1), QStringLiteral("0"));
    }

    // A click into a field makes it the keyboard's only target; "Klavye"
    // types into it by its rule, and the searches run when the keyboard closes.
    void klavyeHedefleri_data()
    {
        // Field to click, button that opens the keyboard, expected target, text typed, text then
        // shown in the field, and the list after the keyboard closes. Only the two search fields
        // change the list; the other five leave all four customers on it.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("tus");
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<QList<qint64>>("liste");
        const QList<qint64> hepsi{2, 4, 3, 1};
        QTest::newRow("name") << "Edit2" << "Button8" << "CARIADI" << "ALİ" << "ALİ" << hepsi;
        QTest::newRow("code") << "Edit4" << "Button8" << "CARIKODU" << "K-9" << "K-9" << hepsi;
        // The field supplies the leading 05 and shows a blank for each missing digit: two digits,
        // the three typed and six blanks make eleven places.
        QTest::newRow("phone") << "Edit3" << "Button8" << "CARITEL" << "532" << "05532______" << hepsi;
        QTest::newRow("address") << "Memo1" << "Button3" << "CARIADRES" << "ÇARŞI 1" << "ÇARŞI 1" << hepsi;
        QTest::newRow("note") << "Memo2" << "Button3" << "CARINOT" << "CUMA" << "CUMA" << hepsi;
        QTest::newRow("code search") << "Edit5" << "Button3" << "CARIKODUARAMA" << "K-" << "K-" << QList<qint64>{1};
        QTest::newRow("name search, quote") << "musteriAdi" << "Button3" << "CARIADIARAMA" << "O'" << "O'"
                                            << QList<qint64>{3};
    }
    void klavyeHedefleri()
    {
        QFETCH(QString, alan);
        QFETCH(QString, tus);
        QFETCH(QString, hedef);
        QFETCH(QString, yazilan);
        QFETCH(QString, gorunen);
        QFETCH(QList<qint64>, liste);
        Pencere3 p;
        // Before any click the target is the name search.
        QCOMPARE(p.f->klavyeHedefi(), QStringLiteral("CARIADIARAMA"));
        auto *a = p.f->findChild<QWidget *>(alan);
        QVERIFY(a);
        tikla(a);
        QCOMPARE(p.f->klavyeHedefi(), hedef);
        // The targets are check boxes named after them, lying directly on the window. Each one is
        // compared, so a second one left checked would fail as well.
        for (QCheckBox *k : p.f->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly))
            QCOMPARE(k->isChecked(), k->objectName() == hedef);
        p.dugme(qPrintable(tus))->click();
        QPointer<TFormKlavye> k = acikKlavye();
        QVERIFY(k);
        // Text set in the keyboard's own line has to appear in the target field at once, before
        // the keyboard is closed.
        k->sEdit1()->setText(yazilan);
        const auto metin = [a] {
            if (auto *m = qobject_cast<QPlainTextEdit *>(a))
                return m->toPlainText();
            // displayText() includes the input mask's blanks, which the phone row expects to see.
            // The cast holds because the fields in the table are either plain-text edits or line
            // edits.
            return static_cast<QLineEdit *>(a)->displayText();
        };
        QCOMPARE(metin(), gorunen);
        // Live typing into a search does not search yet.
        QCOMPARE(p.numaralar(), (QList<qint64>{2, 4, 3, 1}));
        // Closing is what starts the search: the list was still whole just above and must match
        // the expected one after this.
        k->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(k.isNull());
        QCOMPARE(p.numaralar(), liste);
    }

    // On the touch screen a finger held on a customer opens the menu that a
    // right click opens; a short tap only selects.
    void uzunBasmaMenuyuAcar()
    {
        Pencere3 p;
        QWidget *alan = p.f->DBGrid1->viewport();
        // Row 1 is the second customer by name, number 4; row 2 further down is number 3.
        const QPoint ikinci = p.f->DBGrid1->visualItemRect(p.f->DBGrid1->item(1, 0)).center();
        QTest::mouseClick(alan, Qt::LeftButton, {}, ikinci);
        QCOMPARE(p.f->seciliNo(), 4);
        // Long enough for a hold that was not cancelled by the release to open the menu after all.
        QTest::qWait(1000);
        QVERIFY(!p.f->PopupMenu1->isVisible());
        const QPoint ucuncu = p.f->DBGrid1->visualItemRect(p.f->DBGrid1->item(2, 0)).center();
        // Pressed and not released: the menu has to open while the finger is still down.
        QTest::mousePress(alan, Qt::LeftButton, {}, ucuncu);
        QTRY_VERIFY(p.f->PopupMenu1->isVisible());
        QTest::mouseRelease(alan, Qt::LeftButton, {}, ucuncu);
        // The held row must also be the selected one, since the menu's commands act on the
        // selection.
        QCOMPARE(p.f->seciliNo(), 3);
        p.f->PopupMenu1->close();
    }

    // The administrator gets in although the right is switched off in that row, so the right
    // matters only for the ordinary user, who is let in with it and refused without it.
    void satisEkranindanCariTusu_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("hakki");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("yönetici") << "Yönetici" << false << true;
        QTest::newRow("hakkı olan kullanıcı") << "Kullanıcı 1" << true << true;
        QTest::newRow("hakkı olmayan kullanıcı") << "Kullanıcı 1" << false << false;
    }
    void satisEkranindanCariTusu()
    {
        QFETCH(QString, tip);
        QFETCH(bool, hakki);
        QFETCH(bool, acilir);
        TestEnv env;
        SatisTestDeposu depo;
        odemeMusterileri(depo);
        // The user rights are reached through the second connection. They are set before the sales
        // screen opens, so it cannot have read an older value.
        Sorgu(depo.baglanti2(), QStringLiteral("UPDATE Kullanicilar SET CARI = ? WHERE KullaniciTipi = ?"))
            .bind(hakki ? 1 : 0)
            .bind(QStringLiteral("Kullanıcı 1"))
            .exec();
        MessageRecorder mesajlar;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(depo, tip));
        w->findChild<QToolButton *>(QStringLiteral("sSpeedButton29"))->click();
        auto *f = w->findChild<TformAylikOdemeler *>();
        QCOMPARE(bool(f), acilir);
        if (f) {
            // Window-modal: the sales screen behind it takes no input until the customer window is
            // closed.
            QCOMPARE(f->windowModality(), Qt::WindowModal);
            QCOMPARE(mesajlar.texts(), QStringList());
            f->close();
        } else {
            // A refusal has to be told to the user once, and not just leave the button without
            // effect.
            QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Yetkiniz Bulunmamaktadır.")});
        }
        w->close();
        // Delivers the deletion of both windows while the store they point into still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Gives the test a screen as wide as the 1366 passed to the windows. The moc file has to be
// included here because the Q_OBJECT class is declared in this source file.
VELD_TEST_WITH_SCREEN(TestTformAylikOdemeler3, 1366, 768)
#include "tst_tformaylikodemeler3.moc"
