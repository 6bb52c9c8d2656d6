/*
 * Runs the customer ledger CariDefteri against a small store and reads the tables back with plain
 * queries, so a wrong write can't hide behind the ledger's own reading. Tests build a Defter of
 * their own, which seeds three customers, call the ledger on its connection d.b(), then compare
 * balances and row counts. Customers 1 and 2 share a name, so a change keyed by name instead of
 * number would show on the wrong account. The balance written beside a movement is the one before
 * it, which the expected figures rely on. The last two tests turn to CariListesi, the search and
 * the first listing.
 */
#include "customers/CariDefteri.h"
#include "customers/CariListesi.h"
#include "platform/VeldHata.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"

#include <QtTest>

#include <memory>

namespace {

// Customers: 1 = "AHMET YILMAZ" owing 300; 2 = "AHMET YILMAZ" (same name)
// owing -20; 3 = "KARA LİSTE" blacklisted.
struct Defter : TestDeposu
{
    // The third argument goes to BabaAdi, the column that holds the blacklist flag: "1" reads back
    // as listed, "0" and an empty text as not listed. karaListe() needs one customer of each kind.
    Defter()
    {
        musteri(1, "AHMET YILMAZ", "0", "300");
        musteri(2, "AHMET YILMAZ", "", "-20");
        musteri(3, "KARA LİSTE", "1", "0");
    }

    // Inserts straight into the table, past the ledger's checks, so a test can seed what
    // musteriEkle would refuse, such as a customer without type or phone, or set an opening
    // balance. Amounts are written as tl() reads them, with a decimal comma ("0,01").
    void musteri(int no, const char *ad, const char *baba, const char *borc)
    {
        Sorgu(b(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (?, ?, ?, ?)")
            .bind(no)
            .bind(QString::fromUtf8(ad))
            .bind(QString::fromUtf8(baba))
            .bind(tl(borc))
            .exec();
    }

    // Takes the balance from the table itself and not from CariDefteri::bul. The number must
    // belong to a stored customer, since the first row is taken for granted.
    Money borc(int no)
    {
        Sorgu s(b(), "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?");
        s.bind(no).exec();
        s.next();
        Money m = s.money(0);
        // Reads on to the end of the result, so the query is not left half read on the connection
        // the ledger goes on using.
        while (s.next()) {
        }
        return m;
    }

    // The table name is joined into the text because SQL can't bind an identifier; pass fixed
    // names only. Musteriler starts at 3 here, while Finans and cariHareketleri start at 0.
    qint64 sayi(const QString &tablo)
    {
        return Sorgu(b(), QStringLiteral("SELECT COUNT(*) FROM ") + tablo).scalar().toLongLong();
    }
};

// The name ends up in Finans.KullaniciAdi and the role in cariHareketleri.KullaniciTuru;
// tahsilatIndirimle() checks both.
const CariDefteri::Kullanici kasiyer{QStringLiteral("AYŞE"), QStringLiteral("Kasiyer")};
const QDateTime zaman(QDate(2026, 3, 4), QTime(10, 15, 0));

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the rows for the one
// named like it, so the two names have to change together.
class TestCariDefteri : public QObject
{
    Q_OBJECT

private slots:
    // A discount lowers the debt like money does, yet the two tables keep it differently: Finans
    // holds 100 and 5 in separate columns, while the movement holds one credit of 105.
    void tahsilatIndirimle()
    {
        Defter d;
        CariDefteri defter(d.b());
        const qint64 no = defter.tahsilat(1, tl("100"), tl("5"), QStringLiteral("Nakit"), QStringLiteral("peşin"),
                                          kasiyer, zaman);
        // 300 - 100 - 5 = 195, and the namesake's -20 stays.
        QCOMPARE(d.borc(1), tl("195"));
        QCOMPARE(d.borc(2), tl("-20"));

        Sorgu f(d.b(), "SELECT MusteriNo, MusteriAdi, islemTipi, TahsilatMiktari, OdemeMiktari, indirim, bakiye, "
                       "Aciklama, deger, KullaniciAdi FROM Finans WHERE FinansNo = ?");
        f.bind(no).exec();
        QVERIFY(f.next());
        QCOMPARE(f.integer(0), 1);
        QCOMPARE(f.text(1), QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(f.text(2), QStringLiteral("Nakit"));
        QCOMPARE(f.money(3), tl("100"));
        QCOMPARE(f.money(4), Money());
        QCOMPARE(f.money(5), tl("5"));
        // The balance before the collection, not the 195 it leaves.
        QCOMPARE(f.money(6), tl("300"));
        // The discount is written out in front of the cashier's note, here "peşin", in one text.
        QCOMPARE(f.text(7), QStringLiteral("İndirim:5,00TL peşin"));
        QCOMPARE(f.integer(8), 1);
        QCOMPARE(f.text(9), QStringLiteral("AYŞE"));
        while (f.next()) {
        }

        // A movement points to its register row through SatisNo, which holds the FinansNo as text;
        // that is why the number is bound as a string.
        Sorgu h(d.b(), "SELECT HareketTipi, islemTipi, Borc, Alacak, Bakiye, Aciklama, MusteriNo, MusteriAdi, "
                       "KullaniciTuru FROM cariHareketleri WHERE SatisNo = ?");
        h.bind(QString::number(no)).exec();
        QVERIFY(h.next());
        QCOMPARE(h.text(0), QStringLiteral("Tahsilat"));
        QCOMPARE(h.text(1), QStringLiteral("Nakit"));
        QCOMPARE(h.money(2), Money());
        QCOMPARE(h.money(3), tl("105"));
        QCOMPARE(h.money(4), tl("300"));
        QCOMPARE(h.text(5), QStringLiteral("İndirim:5,00TL peşin"));
        QCOMPARE(h.text(6), QStringLiteral("1"));
        QCOMPARE(h.text(7), QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(h.text(8), QStringLiteral("Kasiyer"));
        QVERIFY(!h.next());
    }

    // A payment to the customer raises the balance: -20 + 50 = 30. It fills Borc in the movement
    // and leaves Alacak at zero, the mirror image of a collection.
    void odemeAyniAdliIkinciMusteriye()
    {
        Defter d;
        CariDefteri defter(d.b());
        const qint64 no = defter.odeme(2, tl("50"), QStringLiteral("Kredi Kartı"), QStringLiteral("iade"), kasiyer,
                                       zaman);
        // Same name, other number: only customer 2 moves.
        QCOMPARE(d.borc(2), tl("30"));
        QCOMPARE(d.borc(1), tl("300"));
        // No WHERE on purpose: the whole table is read, so the failing next() at the end proves
        // that the payment wrote a single movement.
        Sorgu h(d.b(), "SELECT HareketTipi, Borc, Alacak, Bakiye, MusteriNo, Aciklama FROM cariHareketleri");
        h.exec();
        QVERIFY(h.next());
        QCOMPARE(h.text(0), QStringLiteral("Ödeme"));
        QCOMPARE(h.money(1), tl("50"));
        QCOMPARE(h.money(2), Money());
        QCOMPARE(h.money(3), tl("-20"));
        QCOMPARE(h.text(4), QStringLiteral("2"));
        QCOMPARE(h.text(5), QStringLiteral("iade"));
        QVERIFY(!h.next());
        Sorgu f(d.b(), "SELECT OdemeMiktari, TahsilatMiktari FROM Finans WHERE FinansNo = ?");
        f.bind(no).exec();
        QVERIFY(f.next());
        QCOMPARE(f.money(0), tl("50"));
        QCOMPARE(f.money(1), Money());
        QVERIFY(!f.next());
    }

    // A credit sale adds to the debt: -20 + 12,5 = -7,5. Unlike a collection it is given the
    // customer record found by bul(), and SatisNo holds the receipt's number instead of a register
    // number.
    void satisBorcu()
    {
        Defter d;
        CariDefteri defter(d.b());
        const auto m = defter.bul(2);
        QVERIFY(m);
        QCOMPARE(m->ToplamBorc, tl("-20"));
        defter.satisBorcu(*m, tl("12,5"), QStringLiteral("7000001"), QStringLiteral("7000001 nolu fişe ait ürünler."),
                          zaman.date(), zaman, kasiyer);
        QCOMPARE(d.borc(2), tl("-7,5"));
        QCOMPARE(d.borc(1), tl("300"));
        Sorgu h(d.b(), "SELECT HareketTipi, islemTipi, Borc, Bakiye, SatisNo, MusteriNo FROM cariHareketleri");
        h.exec();
        QVERIFY(h.next());
        QCOMPARE(h.text(0), QStringLiteral("POS Satış"));
        QCOMPARE(h.text(1), QStringLiteral("Borç"));
        QCOMPARE(h.money(2), tl("12,5"));
        QCOMPARE(h.money(3), tl("-20"));
        QCOMPARE(h.text(4), QStringLiteral("7000001"));
        QCOMPARE(h.text(5), QStringLiteral("2"));
        QVERIFY(!h.next());
    }

    // A failure at any write of a collection leaves the store as it was.
    void hatadaHicbirSeyYazilmaz_data()
    {
        // Each text completes a CREATE TRIGGER statement and breaks one of the three writes. With
        // all three covered, the test holds whatever order the ledger writes in.
        QTest::addColumn<QString>("tetik");
        QTest::newRow("register row") << QStringLiteral("BEFORE INSERT ON Finans");
        QTest::newRow("balance") << QStringLiteral("BEFORE UPDATE ON Musteriler");
        QTest::newRow("movement") << QStringLiteral("BEFORE INSERT ON cariHareketleri");
    }
    void hatadaHicbirSeyYazilmaz()
    {
        QFETCH(QString, tetik);
        Defter d;
        // RAISE(ABORT) undoes only the statement that fired the trigger and leaves the transaction
        // open, so the writes made before it vanish only if the ledger rolls them back. The
        // trigger comes after Defter's own inserts, so the customers are already in place.
        Sorgu(d.b(), QStringLiteral("CREATE TRIGGER bozuk %1 BEGIN SELECT RAISE(ABORT, 'disk dolu'); END").arg(tetik))
            .exec();
        CariDefteri defter(d.b());
        // A failure of the store arrives as VeriHatasi; entries the ledger itself refuses are
        // expected as VeldHata in the tests below.
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, defter.tahsilat(1, tl("100"), tl("5"), QStringLiteral("Nakit"),
                                                             QString(), kasiyer, zaman));
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, defter.odeme(1, tl("10"), QStringLiteral("Çek"), QString(), kasiyer,
                                                          zaman));
        QCOMPARE(d.borc(1), tl("300"));
        QCOMPARE(d.sayi("Finans"), 0);
        QCOMPARE(d.sayi("cariHareketleri"), 0);
    }

    // Three refusals: a collection whose amount and discount are both zero, a negative payment,
    // and a good amount for customer 99, who doesn't exist. None may leave a register row behind.
    void gecersizTutarlarReddedilir()
    {
        Defter d;
        CariDefteri defter(d.b());
        QVERIFY_THROWS_EXCEPTION(VeldHata, defter.tahsilat(1, Money(), Money(), QStringLiteral("Nakit"), QString(),
                                                           kasiyer, zaman));
        QVERIFY_THROWS_EXCEPTION(VeldHata, defter.odeme(1, tl("-5"), QStringLiteral("Nakit"), QString(), kasiyer,
                                                        zaman));
        QVERIFY_THROWS_EXCEPTION(VeldHata, defter.tahsilat(99, tl("5"), Money(), QStringLiteral("Nakit"), QString(),
                                                           kasiyer, zaman));
        QCOMPARE(d.sayi("Finans"), 0);
    }

    // Deleting takes back the movement's own effect and doesn't restore the balance stored with
    // it. 300 - 105 + 40 = 235; without the collection 235 + 105 = 340; without the payment 340 -
    // 40 = 300. Restoring the collection's stored 300 would have lost the payment.
    void finansSilEtkisiniGeriAlir()
    {
        Defter d;
        CariDefteri defter(d.b());
        const qint64 t = defter.tahsilat(1, tl("100"), tl("5"), QStringLiteral("Nakit"), QString(), kasiyer, zaman);
        const qint64 o = defter.odeme(1, tl("40"), QStringLiteral("Nakit"), QString(), kasiyer, zaman);
        QCOMPARE(d.borc(1), tl("235"));
        defter.finansSil(t);
        QCOMPARE(d.borc(1), tl("340"));
        defter.finansSil(o);
        QCOMPARE(d.borc(1), tl("300"));
        QCOMPARE(d.sayi("Finans"), 0);
        QCOMPARE(d.sayi("cariHareketleri"), 0);
        // The number is gone after the first deletion, so a second one is refused instead of
        // adding the 105 again.
        QVERIFY_THROWS_EXCEPTION(VeldHata, defter.finansSil(t));
    }

    // Only an exact zero allows deletion. 0,004 and -0,0001 would both show as 0,00 with two
    // decimals, so a check on the rounded figure would wrongly let them through.
    void silmeYalnizcaSifirBakiyede_data()
    {
        QTest::addColumn<QString>("bakiye");
        QTest::addColumn<bool>("silinir");
        QTest::newRow("0,01") << QStringLiteral("0,01") << false;
        QTest::newRow("0,004") << QStringLiteral("0,004") << false;
        QTest::newRow("-0,0001") << QStringLiteral("-0,0001") << false;
        QTest::newRow("0") << QStringLiteral("0") << true;
    }
    void silmeYalnizcaSifirBakiyede()
    {
        QFETCH(QString, bakiye);
        QFETCH(bool, silinir);
        Defter d;
        d.musteri(10, "SİLİNECEK", "", bakiye.toUtf8().constData());
        // A movement of customer 10, tied by number as text. It has to outlive the customer, hence
        // the count of 1 at the end in both outcomes.
        Sorgu(d.b(), "INSERT INTO cariHareketleri (MusteriNo, HareketTipi) VALUES ('10', 'Tahsilat')").exec();
        CariDefteri defter(d.b());
        if (silinir)
            defter.musteriSil(10);
        else
            QVERIFY_THROWS_EXCEPTION(VeldHata, defter.musteriSil(10));
        QCOMPARE(defter.bul(10).has_value(), !silinir);
        QCOMPARE(d.sayi("cariHareketleri"), 1);
    }

    void karaListe()
    {
        Defter d;
        CariDefteri defter(d.b());
        QVERIFY(!defter.bul(1)->karaListede); // "0"
        QVERIFY(!defter.bul(2)->karaListede); // empty
        QVERIFY(defter.bul(3)->karaListede);
        defter.karaListeyeAl(1, true);
        QVERIFY(defter.bul(1)->karaListede);
        defter.karaListeyeAl(3, false);
        QVERIFY(!defter.bul(3)->karaListede);
    }

    // An empty `mesaj` marks entries that are accepted. The underscores are the unfilled places of
    // the phone number.
    void yeniMusteriDenetimi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no name") << "  " << "Şahıs" << "05321234567" << "Cari Adı Soyadı Boş Olamaz.";
        QTest::newRow("no type") << "ALİ" << "" << "05321234567" << "Cari Tipi Boş Olamaz.";
        // With nothing but the leading 05 filled in, the number counts as missing, not as
        // incomplete like the ten digits below.
        QTest::newRow("no phone") << "ALİ" << "Şahıs" << "05_________" << "Telefon Numarası Boş olamaz.";
        QTest::newRow("ten digits") << "ALİ" << "Şahıs" << "0532123456_"
                                    << "Telefon Numarasını tam ve eksiksiz doldurunuz.";
        QTest::newRow("not 05") << "ALİ" << "Şahıs" << "02121234567"
                                << "Telefon Numarasını tam ve eksiksiz doldurunuz.";
        QTest::newRow("letters") << "ALİ" << "Şahıs" << "0532123456X"
                                 << "Telefon Numarasını tam ve eksiksiz doldurunuz.";
        QTest::newRow("good") << "ALİ" << "Toptancı" << "05321234567" << "";
        // U+0130 takes two bytes in UTF-8, so these fifty letters are 100 bytes; the row passes
        // only while the limit counts characters.
        QTest::newRow("name of fifty letters fits") << QString(50, QChar(0x130)) << "Şahıs" << "05321234567" << "";
        QTest::newRow("name over its column")
            << QString(51, QLatin1Char('A')) << "Şahıs" << "05321234567"
            << "Cari Adı Soyadı en çok 50 karakter olabilir; girilen 51 karakter. Lütfen kısaltıp tekrar deneyiniz.";
    }
    // The same entries go through denetle(), musteriEkle() and musteriGuncelle(), so adding and
    // changing can't drift apart from the check. A refused row ends early, after proving that no
    // customer was added or renamed.
    void yeniMusteriDenetimi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, tip);
        QFETCH(QString, telefon);
        QFETCH(QString, mesaj);
        Defter d;
        CariDefteri defter(d.b());
        // Filled by position: the second value, K1, is read back from SirketAdi below, so a new
        // member in the middle of the struct would shift the rest.
        const CariDefteri::YeniMusteri yeni{ad, QStringLiteral("K1"), tip, telefon, QStringLiteral("ADRES"),
                                            QStringLiteral("NOT")};
        QCOMPARE(CariDefteri::denetle(yeni), mesaj);
        if (!mesaj.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(VeldHata, defter.musteriEkle(yeni));
            QVERIFY_THROWS_EXCEPTION(VeldHata, defter.musteriGuncelle(1, yeni));
            QCOMPARE(d.sayi("Musteriler"), 3);
            QCOMPARE(defter.bul(1)->AdiSoyadi, QStringLiteral("AHMET YILMAZ"));
            return;
        }
        const qint64 no = defter.musteriEkle(yeni);
        const auto m = defter.bul(no);
        QVERIFY(m);
        QCOMPARE(m->ToplamBorc, Money());
        QVERIFY(!m->karaListede);
        Sorgu s(d.b(), "SELECT MusteriTipi, TelefonNumarasi, SirketAdi, BabaAdi FROM Musteriler WHERE MusteriNo = ?");
        s.bind(no).exec();
        QVERIFY(s.next());
        QCOMPARE(s.text(0), tip);
        QCOMPARE(s.text(1), telefon);
        QCOMPARE(s.text(2), QStringLiteral("K1"));
        // A new customer gets an empty flag, which reads as not blacklisted.
        QVERIFY(s.text(3).isEmpty());
        while (s.next()) {
        }
        // The second argument leaves one customer out of the search, so the name counts as used in
        // general but not against its own holder.
        QVERIFY(defter.adKullaniliyor(ad));
        QVERIFY(!defter.adKullaniliyor(ad, no));
        // A change writes the six entries only: balance and flag stay.
        defter.musteriGuncelle(1, yeni);
        QCOMPARE(defter.bul(1)->AdiSoyadi, ad);
        QCOMPARE(d.borc(1), tl("300"));
        QCOMPARE(Sorgu(d.b(), "SELECT BabaAdi FROM Musteriler WHERE MusteriNo = 1").scalar().toString(),
                 QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(VeldHata, defter.musteriGuncelle(99, yeni));
    }

    // A text longer than its column is refused with the field's name and
    // length before anything is written, on the till's file and on a server.
    void uzunMetinYazilmaz_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }
    void uzunMetinYazilmaz()
    {
        QFETCH(bool, sunucuda);
        // Declared before the Defter so that it is destroyed after it: the store connected to the
        // server goes first.
        std::unique_ptr<SunucuDeposu> sunucu;
        if (sunucuda) {
            // Without a server this row fails and gives the reason; it isn't skipped.
            QVERIFY2(SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));
            sunucu = std::make_unique<SunucuDeposu>();
        }
        Defter d;
        if (sunucu)
            QVERIFY(d.veri->uzakVeritabaniBagla(sunucu->uri()).basarili);
        CariDefteri defter(d.b());
        // Counted after the connection is made, so the comparisons below don't depend on how many
        // customers the connected store begins with.
        const qint64 once = d.sayi("Musteriler");
        CariDefteri::MusteriKaydi k;
        k.AdiSoyadi = QStringLiteral("VELİ");
        k.TelefonNumarasi = QStringLiteral("05321234567");
        k.MusteriTipi = QStringLiteral("Şahıs");
        k.mail = QString(256, QLatin1Char('m'));
        try {
            defter.kaydet(k);
            QFAIL("stored");
        } catch (const VeldHata &e) {
            QCOMPARE(e.metin(),
                     QStringLiteral("E-Posta en çok 255 karakter olabilir; girilen 256 karakter. Lütfen kısaltıp tekrar deneyiniz."));
        }
        // The second way in: musteriEkle() has to refuse a long name just as kaydet() refuses a
        // long e-mail.
        const CariDefteri::YeniMusteri yeni{QString(51, QLatin1Char('B')), QString(), QStringLiteral("Şahıs"),
                                            QStringLiteral("05321234568"), QString(), QString()};
        QVERIFY_THROWS_EXCEPTION(VeldHata, defter.musteriEkle(yeni));
        QCOMPARE(d.sayi("Musteriler"), once);
        // The same record with one letter less is stored, which shows that the length of the
        // e-mail was the only obstacle and that 255 itself still fits.
        k.mail = QString(255, QLatin1Char('m'));
        QVERIFY(defter.kaydet(k) > 0);
        QCOMPARE(d.sayi("Musteriler"), once + 1);
    }

    // The wanted numbers are compared in order. An empty search runs from the highest number down,
    // while the two namesakes come as 1, 2.
    void listeAramasi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<qint64>>("numaralar");
        QTest::newRow("empty: newest number first") << QString() << QList<qint64>{5, 4, 3, 2, 1};
        QTest::newRow("part of the name, any case") << QStringLiteral("yıl") << QList<qint64>{1, 2};
        QTest::newRow("a quote is a letter") << QStringLiteral("O'") << QList<qint64>{4};
        QTest::newRow("% is a wildcard") << QStringLiteral("AH%AZ") << QList<qint64>{1, 2};
        QTest::newRow("_ is one letter") << QStringLiteral("K_RA") << QList<qint64>{3};
        QTest::newRow("no match") << QStringLiteral("ZZZ") << QList<qint64>{};
    }
    void listeAramasi()
    {
        QFETCH(QString, metin);
        QFETCH(QList<qint64>, numaralar);
        Defter d;
        d.musteri(4, "AYŞE O'BRIEN", "", "0");
        d.musteri(5, "BEKİR", "", "0");
        QList<qint64> bulunan;
        for (const CariSatiri &s : CariListesi::ara(d.b(), metin))
            bulunan << s.MusteriNo;
        QCOMPARE(bulunan, numaralar);
    }

    // BEKİR has the highest number but must not come last: by name the list runs AHMET, AHMET,
    // BEKİR, KARA LİSTE, so an order by number would fail here.
    void ilkListeAdSirasiyla()
    {
        Defter d;
        d.musteri(4, "BEKİR", "", "0");
        const QList<CariSatiri> liste = CariListesi::adSirasiyla(d.b());
        QCOMPARE(liste.size(), 4);
        QCOMPARE(liste.first().AdiSoyadi, QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(liste.last().AdiSoyadi, QStringLiteral("KARA LİSTE"));
        QVERIFY(liste.last().karaListede);
    }
};

VELD_TEST_GUILESS(TestCariDefteri)
#include "tst_caridefteri.moc"
