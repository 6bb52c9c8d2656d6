/*
 * Drives the customer window through its own widgets and checks the outcome in up to three places:
 * what the window shows, which messages were raised, and what the database holds afterwards. The
 * tests share no state: the fixture gives a test its own store with four customers and an open
 * window, and its helpers turn a customer number into a row, a colour or a button. Most tests open
 * the Pano family; the colour test opens Satis too, and the last one reaches the window from the
 * dashboard. An answer to a yes/no message has to be queued before the click that raises it.
 */
#include "customers/TformAylikOdemeler.h"
#include "dashboard/TFORMANA.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QImage>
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

// 1 "AHMET YILMAZ" Şahıs owing 300; 2 "AHMET YILMAZ" Parekende owing 0,004;
// 3 "O'NEIL" Parekende owing 0, blacklisted; 4 "ZEYNEP" Toptancı owing 0.
struct AylikOdemeDukkani : TestDeposu
{
    // Turns null by itself once the window is destroyed, so the destructor can tell whether a test
    // has already closed it.
    QPointer<TformAylikOdemeler> w;

    // The customers go in before the window is built because the inserts bypass it. A test that
    // writes to the table later has to make the window read again, as eskiKayitTekBasista() does
    // with BitBtn10.
    explicit AylikOdemeDukkani(TformAylikOdemeler::Aile aile = TformAylikOdemeler::Aile::Pano)
    {
        musteri(1, "AHMET YILMAZ", "Şahıs", "300", "");
        // 0,004 is shown as 0,00 but is not zero. silme() relies on this difference.
        musteri(2, "AHMET YILMAZ", "Parekende", "0,004", "0");
        musteri(3, "O'NEIL", "Parekende", "0", "1");
        musteri(4, "ZEYNEP", "Toptancı", "0", "");
        w = new TformAylikOdemeler(nullptr, veri->baglanti, aile, 1366);
        w->show();
    }
    // This body runs before the TestDeposu base is destroyed, so the window goes while its
    // connection still exists. A test function does not return to the event loop here, so the
    // deferred deletion has to be delivered by hand.
    ~AylikOdemeDukkani()
    {
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void musteri(int no, const char *ad, const char *tip, const char *borc, const char *baba)
    {
        // The values are bound in column order, and the quote in O'NEIL needs no escaping because
        // it is never part of the SQL text. In BabaAdi "1" marks a blacklisted customer; both "0"
        // and an empty text mean not blacklisted.
        Sorgu(veri->baglanti, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, MusteriTipi, ToplamBorc, BabaAdi) "
                              "VALUES (?, ?, ?, ?, ?)")
            .bind(no)
            .bind(QString::fromUtf8(ad))
            .bind(QString::fromUtf8(tip))
            .bind(tl(borc))
            .bind(QString::fromUtf8(baba))
            .exec();
    }
    // Customer numbers in the order of the window's rows, so an index in this list is also a grid
    // row. sec() and renk() depend on that.
    QList<qint64> numaralar() const
    {
        QList<qint64> n;
        for (const CariSatiri &s : w->satirlar())
            n << s.MusteriNo;
        return n;
    }
    // The customer must be on the list at that moment: for any other number indexOf() gives -1,
    // which is no row.
    void sec(qint64 no) { w->DBGrid1->setCurrentCell(int(numaralar().indexOf(no)), 1); }
    // The colour the grid shows at the right end of a customer's name cell,
    // past the end of the name.
    QColor renk(qint64 no)
    {
        const int satir = int(numaralar().indexOf(no));
        // The name stands in column 1 in the Pano family and in column 0 in the other.
        const int sutun = w->aile() == TformAylikOdemeler::Aile::Pano ? 1 : 0;
        const QRect hucre = w->DBGrid1->visualRect(w->DBGrid1->model()->index(satir, sutun));
        // The painted picture is read rather than the item's background, because the selection
        // colour exists only in what is drawn.
        const QImage resim = w->DBGrid1->viewport()->grab().toImage();
        // Three pixels in from the right edge keeps clear of the cell's border. Cell coordinates
        // serve directly as image pixels, which fits a screen with a device pixel ratio of 1.
        return resim.pixelColor(hucre.right() - 3, hucre.center().y());
    }
    // Counts in the database, so a search that narrows the list does not change the result.
    qint64 sayi() { return Sorgu(veri->baglanti, "SELECT COUNT(*) FROM Musteriler").scalar().toLongLong(); }
    // Gives null for an unknown object name, and the callers click the result without checking, so
    // the names must match the window's.
    QAbstractButton *dugme(const char *ad) { return w->findChild<QAbstractButton *>(QLatin1String(ad)); }
};

} // namespace

// Lets the enum travel through QVariant, which addColumn() and QFETCH need. It has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TformAylikOdemeler::Aile)

class TestAylikOdemeler2 : public QObject
{
    Q_OBJECT

private slots:
    // One window goes through several searches in a row, so each step starts from the field
    // contents and the list that the step before it left.
    void acilisVeAramalar()
    {
        AylikOdemeDukkani d;
        QCOMPARE(d.w->windowTitle(), QStringLiteral("FİNANS"));
        QCOMPARE(d.numaralar(), (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(d.w->lBorc->text(), QStringLiteral("300,00"));
        QCOMPARE(d.w->musteriAdi->text(), QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(d.w->ComboBox1->currentText(), QStringLiteral("Şahıs"));
        // The blacklisted row is grey, selected or not.
        QCOMPARE(d.w->DBGrid1->item(2, 1)->background().color(), QColor(0x9E, 0x9E, 0x9E));

        // On opening, the field already holds the first customer's name. It is emptied so that the
        // keys form the whole search text.
        d.w->musteriAdi->clear();
        QTest::keyClicks(d.w->musteriAdi, QStringLiteral("'"));
        QCOMPARE(d.numaralar(), QList<qint64>{3});
        d.w->musteriAdi->clear();
        // The underscore stands for any one letter, so "z_y" fits the ZEY of ZEYNEP, and small
        // letters find capitals.
        QTest::keyClicks(d.w->musteriAdi, QStringLiteral("z_y"));
        QCOMPARE(d.numaralar(), QList<qint64>{4});
        // The field is not cleared this time; the keys go in on top of the earlier search, and no
        // name fits.
        QTest::keyClicks(d.w->musteriAdi, QStringLiteral("yok"));
        QVERIFY(d.numaralar().isEmpty());
        QCOMPARE(d.w->lBorc->text(), QStringLiteral("0,00"));

        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the signal is emitted by hand. The result is both Parekende customers,
        // although the name search before it had found nobody: the type filter does not add to
        // that search.
        d.w->ComboBox1->setCurrentIndex(2);
        emit d.w->ComboBox1->activated(2);
        QCOMPARE(d.numaralar(), (QList<qint64>{2, 3}));
        d.dugme("BitBtn10")->click();
        QCOMPARE(d.numaralar(), (QList<qint64>{1, 2, 3, 4}));
    }

    // A blacklisted customer's row stays grey when it is selected, in both
    // families' windows; any other selected row shows the selection colour.
    void karaListeSeciliykenGri_data()
    {
        QTest::addColumn<TformAylikOdemeler::Aile>("aile");
        QTest::addColumn<qint64>("no");
        QTest::addColumn<QColor>("renk");
        const QColor gri(0x9E, 0x9E, 0x9E);
        const QColor secili(0x51, 0xA8, 0xFF);
        // Two families times two customers gives four rows: 3 is blacklisted and must stay grey, 4
        // is not and must take the selection colour.
        for (const auto aile : {TformAylikOdemeler::Aile::Pano, TformAylikOdemeler::Aile::Satis}) {
            const char *ad = aile == TformAylikOdemeler::Aile::Pano ? "dashboard's" : "sales window's";
            QTest::addRow("%s, blacklisted", ad) << aile << qint64(3) << gri;
            QTest::addRow("%s, not blacklisted", ad) << aile << qint64(4) << secili;
        }
    }
    void karaListeSeciliykenGri()
    {
        QFETCH(TformAylikOdemeler::Aile, aile);
        QFETCH(qint64, no);
        QFETCH(QColor, renk);
        AylikOdemeDukkani d(aile);
        QCOMPARE(d.w->objectName(),
                 aile == TformAylikOdemeler::Aile::Pano ? QStringLiteral("formAylikOdemeler2") : QStringLiteral("formAylikOdemeler3"));
        d.sec(no);
        // Checked before the colour, so that a selection that did not happen is not mistaken for a
        // wrong colour.
        QCOMPARE(d.w->seciliNo(), no);
        QCOMPARE(d.renk(no), renk);
        // The blacklisted row is grey when not selected too.
        d.sec(1);
        QCOMPARE(d.renk(3), QColor(0x9E, 0x9E, 0x9E));
    }

    // Each row but the last breaks one rule and names the message for it. "letters" has eleven
    // characters but only ten digits, so it gets the same message as "ten"; "not 05" has eleven
    // digits and fails on its beginning alone. The type -1 is a combo box with nothing chosen.
    void kayitDenetimi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no name") << "" << "05321234567" << 0 << "Lütfen Müşteri Adını Giriniz.";
        QTest::newRow("no phone") << "ALİ" << "" << 0 << "Lütfen Telefon No yu Giriniz.";
        QTest::newRow("no type") << "ALİ" << "05321234567" << -1 << "Cari Tipi Boş Olamaz.";
        // "05" is what the phone field holds after a reset, so this is the untouched field rather
        // than a number begun.
        QTest::newRow("05 alone") << "ALİ" << "05" << 0 << "Cari Telefon Boş Olamaz.";
        QTest::newRow("ten") << "ALİ" << "0532123456" << 0 << "Cari Telefon Numarası 11 haneli olmalı.";
        QTest::newRow("not 05") << "ALİ" << "02121234567" << 0 << "Cari Telefon Numarası 05 ile başlamalı.";
        QTest::newRow("letters") << "ALİ" << "0532123456A" << 0 << "Cari Telefon Numarası 11 haneli olmalı.";
        QTest::newRow("good") << "ALİ" << "05321234567" << 1 << "Yeni Müşteri Kaydedildi.";
    }
    void kayitDenetimi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, telefon);
        QFETCH(int, tip);
        QFETCH(QString, mesaj);
        AylikOdemeDukkani d;
        MessageRecorder mesajlar;
        d.w->adiSoyadi->setText(ad);
        d.w->telefonNo->setText(telefon);
        d.w->ComboBox2->setCurrentIndex(tip);
        d.w->Edit4->setText(QStringLiteral("123"));
        d.w->kaydet->click();
        // The whole list is compared, so a refused save must raise exactly one message.
        QCOMPARE(mesajlar.texts(), QStringList{mesaj});
        // The expected message decides the rest: only the one for a stored customer begins with
        // "Yeni", and then the count goes from 4 to 5.
        const bool kaydedildi = mesaj.startsWith(QLatin1String("Yeni"));
        QCOMPARE(d.sayi(), kaydedildi ? 5 : 4);
        if (kaydedildi) {
            QCOMPARE(d.numaralar().size(), 5);
            QVERIFY(d.w->adiSoyadi->text().isEmpty()); // the editor is reset
            QCOMPARE(d.w->telefonNo->text(), QStringLiteral("05"));
            // The tax number is read back to show that the text typed into Edit4 reached the
            // VergiNo column.
            QCOMPARE(Sorgu(d.veri->baglanti, "SELECT VergiNo FROM Musteriler WHERE AdiSoyadi = 'ALİ'").scalar().toString(),
                     QStringLiteral("123"));
        }
    }

    // Renaming customer 4 to a name that 1 and 2 already bear raises a yes/no question. Answering
    // no keeps the editor open on the same customer, so a different name can be saved straight
    // after without choosing "C1" again.
    void duzenleAyniAdaSorar()
    {
        AylikOdemeDukkani d;
        MessageRecorder mesajlar;
        d.sec(4);
        d.w->PopupMenu1->findChild<QAction *>(QStringLiteral("C1"))->trigger();
        QCOMPARE(d.w->kaydet->text(), QStringLiteral("Güncelle"));
        QCOMPARE(d.w->adiSoyadi->text(), QStringLiteral("ZEYNEP"));
        QCOMPARE(d.w->ComboBox2->currentText(), QStringLiteral("Toptancı"));
        d.w->adiSoyadi->setText(QStringLiteral("AHMET YILMAZ"));
        // Customer 4 was stored without a phone, so a number of the form that kayitDenetimi()
        // accepts is filled in.
        d.w->telefonNo->setText(QStringLiteral("05001112233"));
        mesajlar.answerNext(Mesaj::Cevap::Hayir);
        d.w->kaydet->click();
        QCOMPARE(mesajlar.messages().size(), 1);
        QCOMPARE(mesajlar.messages().first().dugmeler, Mesaj::Dugmeler::EvetHayir);
        d.w->adiSoyadi->setText(QStringLiteral("ZEYNEP KAYA"));
        d.w->kaydet->click();
        QCOMPARE(mesajlar.last(), QStringLiteral("Müşteri Başarıyla Güncellendi."));
        QCOMPARE(Sorgu(d.veri->baglanti, "SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = 4").scalar().toString(),
                 QStringLiteral("ZEYNEP KAYA"));
        // Still four: the save changed the row and did not add one.
        QCOMPARE(d.sayi(), 4);
        QCOMPARE(d.w->kaydet->text(), QStringLiteral("KAYDET"));
    }

    // A customer an older version or an outside tool stored with characters
    // a field refuses in several fields: changing the second phone is refused
    // once, naming every such field (a number among them that shows eleven
    // digits), and goes through once they are mended.
    void eskiKayitTekBasista()
    {
        AylikOdemeDukkani d;
        MessageRecorder mesajlar;
        // A zero-width space: it takes up a character in the text but shows nothing on the screen.
        const QString zw(QChar(0x200B));
        // Written straight to the table because the window would refuse these texts. The phone and
        // the e-mail end in the zero-width space, the address holds a tab, the firm name a soft
        // hyphen (U+00AD) and the tax office a zero-width no-break space (U+FEFF).
        Sorgu(d.veri->baglanti, "UPDATE Musteriler SET TelefonNumarasi = ?, FaturaAdresi = ?, FirmaAdi = ?, "
                                "VergiDairesi = ?, mail = ?, Tel2 = ? WHERE MusteriNo = 4")
            .bind(QStringLiteral("0532123456") + zw)
            .bind(QStringLiteral("MODA CAD.\t12\nKADIKÖY"))
            .bind(QStringLiteral("ZEYNEP") + QChar(0x00AD) + QStringLiteral(" LTD"))
            .bind(QStringLiteral("KADI") + QChar(0xFEFF) + QStringLiteral("KÖY"))
            .bind(QStringLiteral("zeynep@ornek.com") + zw)
            .bind(QStringLiteral("05320000000"))
            .exec();
        // Makes the window read the table again; the update above went past it.
        d.dugme("BitBtn10")->click();
        d.sec(4);
        d.w->PopupMenu1->findChild<QAction *>(QStringLiteral("C1"))->trigger();
        QCOMPARE(d.w->kaydet->text(), QStringLiteral("Güncelle"));
        // The second phone is the only field changed here, and its own text is valid, so the
        // refusal comes from the values that were already stored.
        d.w->Edit6->setText(QStringLiteral("05331112233"));
        d.w->kaydet->click();
        // One message covers all five fields in two groups. The address has its own wording
        // without the line end, because a line break is allowed there and only its tab is at
        // fault.
        QCOMPARE(mesajlar.texts(),
                 QStringList{QStringLiteral("Telefon No, Firma Adı, Vergi Dairesi ve E-Posta görünmeyen bir karakter (sekme, "
                                            "satır sonu ya da başka bir denetim karakteri) içeriyor; Adres görünmeyen bir "
                                            "karakter (sekme ya da başka bir denetim karakteri) içeriyor; kaydedilemez. "
                                            "Lütfen metinleri düzeltip tekrar deneyiniz.")});
        QCOMPARE(Sorgu(d.veri->baglanti, "SELECT Tel2 FROM Musteriler WHERE MusteriNo = 4").scalar().toString(),
                 QStringLiteral("05320000000"));

        // Emptied so that the comparison below sees only the messages of the second save.
        mesajlar.clear();
        d.w->telefonNo->setText(QStringLiteral("05321234567"));
        // The tab becomes a space while the line break stays, and the save goes through.
        d.w->faturaAdresi->setPlainText(QStringLiteral("MODA CAD. 12\nKADIKÖY"));
        d.w->Edit2->setText(QStringLiteral("ZEYNEP LTD"));
        d.w->Edit3->setText(QStringLiteral("KADIKÖY"));
        d.w->Edit5->setText(QStringLiteral("zeynep@ornek.com"));
        d.w->kaydet->click();
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Müşteri Başarıyla Güncellendi.")});
        QCOMPARE(Sorgu(d.veri->baglanti, "SELECT Tel2 FROM Musteriler WHERE MusteriNo = 4").scalar().toString(),
                 QStringLiteral("05331112233"));
    }

    // Deletion depends on the exact balance. Owing 300 or 0,004 is refused without a question,
    // even though a yes is queued; only a balance of exactly 0 leads to the question, and only a
    // yes takes the count from 4 to 3.
    void silme_data()
    {
        QTest::addColumn<qint64>("no");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<int>("kalan");
        const QString aktif =
            QStringLiteral("Bu Müşterinin Aktif Tahsilat/Ödemesi Olduğundan Kayıtlardan Silmenize İzin Verilmedi.");
        const QString soru = QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?");
        QTest::newRow("owing 300") << qint64(1) << true << QStringList{aktif} << 4;
        QTest::newRow("owing 0,004, shown as 0,00") << qint64(2) << true << QStringList{aktif} << 4;
        QTest::newRow("zero, no") << qint64(4) << false << QStringList{soru} << 4;
        QTest::newRow("zero, yes") << qint64(4) << true << QStringList{soru} << 3;
    }
    void silme()
    {
        QFETCH(qint64, no);
        QFETCH(bool, evet);
        QFETCH(QStringList, mesajlar);
        QFETCH(int, kalan);
        AylikOdemeDukkani d;
        MessageRecorder kayit;
        kayit.answerNext(evet ? Mesaj::Cevap::Evet : Mesaj::Cevap::Hayir);
        d.sec(no);
        d.dugme("BitBtn1")->click();
        QCOMPARE(kayit.texts(), mesajlar);
        QCOMPARE(d.sayi(), kalan);
        // The list has to follow the table, so both are held to the same number.
        QCOMPARE(d.numaralar().size(), kalan);
    }

    // With no row left after the search there is no customer to delete, and the button answers
    // with a request to add one first.
    void bosListedeSilme()
    {
        AylikOdemeDukkani d;
        MessageRecorder kayit;
        QTest::keyClicks(d.w->musteriAdi, QStringLiteral("yok"));
        d.dugme("BitBtn1")->click();
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.")});
    }

    void karaListe()
    {
        AylikOdemeDukkani d;
        MessageRecorder kayit;
        d.sec(4);
        // No answer is queued, and the recorder's default lets the command go ahead: the flag
        // becomes "1".
        d.w->PopupMenu1->findChild<QAction *>(QStringLiteral("K1"))->trigger();
        QCOMPARE(kayit.last(), QStringLiteral("Kara Listeye Almak İstediğinizden Emin misiniz ?"));
        QCOMPARE(Sorgu(d.veri->baglanti, "SELECT BabaAdi FROM Musteriler WHERE MusteriNo = 4").scalar().toString(),
                 QStringLiteral("1"));
        // Customer 4 is the last row because ZEYNEP comes last by name.
        QVERIFY(d.w->satirlar().last().karaListede);
        d.sec(3);
        // The no must leave the flag at "1"; the second attempt below, with no answer queued,
        // takes it to "0".
        kayit.answerNext(Mesaj::Cevap::Hayir);
        d.w->PopupMenu1->findChild<QAction *>(QStringLiteral("K2"))->trigger();
        QCOMPARE(Sorgu(d.veri->baglanti, "SELECT BabaAdi FROM Musteriler WHERE MusteriNo = 3").scalar().toString(),
                 QStringLiteral("1"));
        d.sec(3);
        d.w->PopupMenu1->findChild<QAction *>(QStringLiteral("K2"))->trigger();
        QCOMPARE(Sorgu(d.veri->baglanti, "SELECT BabaAdi FROM Musteriler WHERE MusteriNo = 3").scalar().toString(),
                 QStringLiteral("0"));
    }

    void escKapatir()
    {
        AylikOdemeDukkani d;
        QTest::keyClick(d.w, Qt::Key_Escape);
        // Closing only schedules the deletion. It is delivered here so that the pointer turns
        // null, and the fixture's destructor then skips its own close().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(d.w.isNull());
    }

    // Opens the window the way a user does, from the dashboard's button, so it uses a bare store
    // and an administrator's session instead of the fixture.
    void panodanAcilir()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        MessageRecorder kayit;
        Oturum oturum;
        oturum.veriModulu = &veri;
        oturum.kullaniciTipi = Oturum::Yonetici;
        TFORMANA pano(oturum, QSize(1366, 768));
        pano.show();
        QToolButton *dugme = pano.sSpeedButton(1);
        // A real mouse click at the button's centre, so the button has to be visible and enabled
        // for it to work.
        QTest::mouseClick(dugme, Qt::LeftButton, {}, dugme->rect().center());
        QVERIFY(kayit.texts().isEmpty());
        auto *w = pano.findChild<TformAylikOdemeler *>();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // The window is closed and its deletion delivered while the dashboard and the store still
        // exist.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The width of 1366 matches the one the fixture passes to the window. The moc file is included
// below because the test class with Q_OBJECT is declared in this source file.
VELD_TEST_WITH_SCREEN(TestAylikOdemeler2, 1366, 768)
#include "tst_tformaylikodemeler2.moc"
