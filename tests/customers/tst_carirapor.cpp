/*
 * Checks the sales and finance reports of a customer account, and the windows that open them,
 * against a small store filled by hand. Tests that need data build their own RaporDukkani, add
 * sale lines with satir() or ledger entries through CariDefteri, then ask for a report. What comes
 * back is a RenderedReport, whose named items raporMetinleri() turns into text lists to compare.
 * Where a window or command opens the preview itself, RaporOnizlemeleri catches the report and
 * MessageRecorder the message. That preview handler is shared beyond a single test, so it is put
 * back when each test ends.
 */
#include "customers/CariDefteri.h"
#include "customers/CariDetay.h"
#include "customers/CariRaporKomutlari.h"
#include "customers/CariRaporlari.h"
#include "customers/TFormCARIDETAY.h"
#include "customers/TFormCARI_LISTESI.h"
#include "customers/TFormCariRapor.h"
#include "customers/TformAylikOdemeler.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

const CariDefteri::Kullanici raporKasiyeri{QStringLiteral("AYŞE"), QStringLiteral("Kasiyer")};
// A fixed day, so that expected texts such as "10.03.2026" hold whenever the tests run.
const QDate gun(2026, 3, 10);

// Customers 1 and 2 share the name "AHMET YILMAZ"; 3 "KARA" is blacklisted.
struct RaporDukkani : TestDeposu
{
    // Customer numbers are bound explicitly, since the tests refer to the accounts as 1, 2 and 3.
    // Every account starts with a zero ToplamBorc.
    RaporDukkani()
    {
        // The third value goes into BabaAdi: the "1" there is what sets customer 3 apart as
        // blacklisted.
        for (const auto &[no, ad, kara] : {std::tuple{1, "AHMET YILMAZ", ""}, std::tuple{2, "AHMET YILMAZ", ""},
                                           std::tuple{3, "KARA", "1"}})
            Sorgu(b(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (?, ?, ?, 0)")
                .bind(no)
                .bind(QString::fromUtf8(ad))
                .bind(QString::fromUtf8(kara))
                .exec();
    }

    // Writes one sale line directly, bypassing CariDefteri, so it adds no finance entry and leaves
    // ToplamBorc alone. Lines with the same fis belong to one receipt. The amount is stored as
    // both unit price and line total and is not multiplied by adet: 1,25 pieces at "2,50" still
    // count as 2,50.
    void satir(qint64 fis, int musteri, const char *urun, const char *tutar, const QDate &tarih, int deger = 1,
               const char *adet = "1")
    {
        // The sold quantity is kept as the sale path keeps it: in a money column.
        Sorgu(b(), "INSERT INTO SatilanUrunler (SatisNo, UrunAdi, BirimAdedi, BirimSatisFiyati, UrunSatisTutari, "
                   "SatisTarihi, MusteriNo, deger) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(fis)
            .bind(QString::fromUtf8(urun))
            .bind(tl(QString::fromLatin1(adet)))
            .bind(tl(QString::fromLatin1(tutar)))
            .bind(tl(QString::fromLatin1(tutar)))
            .bind(QDateTime(tarih, QTime(0, 0)))
            .bind(musteri)
            .bind(deger)
            .exec();
    }
};

// Gathers the texts page by page in the order the items are held, so comparing the list checks
// order and number as well as content. A name that matches no item gives an empty list.
QStringList raporMetinleri(const RenderedReport &r, const QString &ad)
{
    QStringList sonuc;
    for (const RenderedPage &p : r.pages)
        for (const RenderedItem *i : p.itemsNamed(ad))
            sonuc << i->text;
    return sonuc;
}

// Keeps a copy of each previewed report for as long as the object lives. The handler captures
// this, so the destructor has to restore the previous one; otherwise a later preview would write
// into a destroyed object.
struct RaporOnizlemeleri
{
    QList<RenderedReport> raporlar;
    ReportPreview::Handler onceki;
    RaporOnizlemeleri()
    {
        onceki = ReportPreview::setHandler([this](const RenderedReport &r, const QString &) { raporlar << r; });
    }
    ~RaporOnizlemeleri() { ReportPreview::setHandler(onceki); }
};

} // namespace

class TestCariRapor : public QObject
{
    Q_OBJECT

private slots:
    void satisRaporuFisFisGruplar()
    {
        // The newer receipt is inserted first, yet 7000001 is expected to lead. Its lines give 5 +
        // 2,50 = 7,50, and with the 10,00 of 7000002 the grand total is 17,50. The 90 belongs to
        // the namesake, customer 2, and must not appear.
        RaporDukkani d;
        d.satir(7000002, 1, "Ekmek", "10", gun);
        d.satir(7000001, 1, "Simit", "5", gun.addDays(-1));
        d.satir(7000001, 1, "Çay", "2,50", gun.addDays(-1), 1, "1,25");
        d.satir(7000003, 2, "Peynir", "90", gun);
        const auto r = CariRaporlari::satisRaporu(d.b(), 1);
        QVERIFY(r);
        // Whole quantities print without decimals although they are stored as money; 1,25 keeps
        // its fraction.
        QCOMPARE(raporMetinleri(*r, "BirimAdedi"), (QStringList{"1", "1,25", "1"}));
        QCOMPARE(raporMetinleri(*r, "MusteriAdi"), QStringList{"AHMET YILMAZ"});
        QCOMPARE(raporMetinleri(*r, "FisNo"), (QStringList{"FİŞ NO : 7000001", "FİŞ NO : 7000002"}));
        QCOMPARE(raporMetinleri(*r, "FisTarihi").first(), QStringLiteral("TARİH : 09.03.2026"));
        QCOMPARE(raporMetinleri(*r, "UrunAdi"), (QStringList{"Simit", "Çay", "Ekmek"}));
        QCOMPARE(raporMetinleri(*r, "FisTutari"), (QStringList{"FİŞ TUTAR : 7,50", "FİŞ TUTAR : 10,00"}));
        QCOMPARE(raporMetinleri(*r, "GenelToplam"), QStringList{"17,50"});
        // A customer without sale lines yields no report at all, not an empty one.
        QVERIFY(!CariRaporlari::satisRaporu(d.b(), 3));
    }

    void satisRaporuKapsami_data()
    {
        // The enum travels as an int, which QtTest can store without a metatype declaration, and
        // is cast back when the scope is built.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QStringList>("urunler");
        QTest::newRow("tümü") << int(CariRaporlari::Kapsam::Tur::Tumu) << QStringList{"Eski", "Dün", "Bugün"};
        QTest::newRow("aralık") << int(CariRaporlari::Kapsam::Tur::Aralik) << QStringList{"Dün", "Bugün"};
        QTest::newRow("açık gün") << int(CariRaporlari::Kapsam::Tur::AcikGun) << QStringList{"Bugün"};
    }
    void satisRaporuKapsami()
    {
        QFETCH(int, tur);
        QFETCH(QStringList, urunler);
        RaporDukkani d;
        // "Eski" lies outside the range, while "Dün" and "Bugün" sit on its first and last day, so
        // both ends must be included. Only "Bugün" has deger 1. The open-day case gets the same
        // range and still has to drop "Dün", so the dates alone cannot decide it.
        d.satir(7000001, 1, "Eski", "1", gun.addDays(-40), 0);
        d.satir(7000002, 1, "Dün", "1", gun.addDays(-1), 0);
        d.satir(7000003, 1, "Bugün", "1", gun, 1);
        const CariRaporlari::Kapsam k{CariRaporlari::Kapsam::Tur(tur), gun.addDays(-1), gun};
        const auto r = CariRaporlari::satisRaporu(d.b(), 1, k);
        QVERIFY(r);
        QCOMPARE(raporMetinleri(*r, "UrunAdi"), urunler);
    }

    void kapsamSecimi_data()
    {
        QTest::addColumn<bool>("aralik");
        QTest::addColumn<QString>("gunSonu");
        QTest::addColumn<int>("tur");
        // A ticked range wins: the same day-end date without the tick gives AcikGun two rows
        // below. Unticked, a day end up to today selects the open day, while a later or absent one
        // falls back to the range.
        QTest::newRow("aralık işaretli") << true << "09.03.2026" << int(CariRaporlari::Kapsam::Tur::Aralik);
        QTest::newRow("gün sonu bugün") << false << "10.03.2026" << int(CariRaporlari::Kapsam::Tur::AcikGun);
        QTest::newRow("gün sonu dün") << false << "09.03.2026" << int(CariRaporlari::Kapsam::Tur::AcikGun);
        QTest::newRow("gün sonu yarın") << false << "11.03.2026" << int(CariRaporlari::Kapsam::Tur::Aralik);
        QTest::newRow("hiç gün sonu yok") << false << "" << int(CariRaporlari::Kapsam::Tur::Aralik);
    }
    void kapsamSecimi()
    {
        QFETCH(bool, aralik);
        QFETCH(QString, gunSonu);
        QFETCH(int, tur);
        const auto k = CariRaporKomutlari::kapsam(aralik, gun.addDays(-7), gun, gunSonu, gun);
        QCOMPARE(int(k.tur), tur);
        // The bounds are checked only for a range; for the open day this test makes no demand on
        // them.
        if (k.tur == CariRaporlari::Kapsam::Tur::Aralik) {
            QCOMPARE(k.bas, gun.addDays(-7));
            QCOMPARE(k.son, gun);
        }
    }

    // Selected by number: a namesake's entries stay out.
    void finansRaporuToplamlari()
    {
        RaporDukkani d;
        CariDefteri defter(d.b());
        const QDateTime an(gun, QTime(10, 0));
        // All entries carry the same time, so the expected "Nakit", "Çek" order is the order of
        // entry. Collections add up in Toplam0 and payments in Toplam1, and Toplam2 is 30 - 100 =
        // -70. Choosing by name would let in the namesake's 500 and make Toplam1 530.
        defter.tahsilat(1, tl("100"), Money(), QStringLiteral("Nakit"), QStringLiteral("peşin"), raporKasiyeri, an);
        defter.odeme(1, tl("30"), QStringLiteral("Çek"), QString(), raporKasiyeri, an);
        defter.odeme(2, tl("500"), QStringLiteral("Nakit"), QString(), raporKasiyeri, an);
        const auto r = CariRaporlari::finansRaporu(d.b(), 1);
        QVERIFY(r);
        QCOMPARE(raporMetinleri(*r, "MusteriAdi"), QStringList{"AHMET YILMAZ"});
        QCOMPARE(raporMetinleri(*r, "islemTipi"), (QStringList{"Nakit", "Çek"}));
        QCOMPARE(raporMetinleri(*r, "FinansTarihi").first(), QStringLiteral("10.03.2026"));
        QCOMPARE(raporMetinleri(*r, "Toplam0"), QStringList{"100,00"});
        QCOMPARE(raporMetinleri(*r, "Toplam1"), QStringList{"30,00"});
        QCOMPARE(raporMetinleri(*r, "Toplam2"), QStringList{"-70,00"});
        QVERIFY(!CariRaporlari::finansRaporu(d.b(), 3));
    }

    // Under "Güncel Bakiye" each entry shows the balance it left, and the
    // total is the account's balance, which the entries alone do not make.
    void finansRaporuBakiyeleri_data()
    {
        QTest::addColumn<QString>("acilis");      // the balance before any entry
        QTest::addColumn<QStringList>("girisler"); // "T amount discount" or "O amount"
        QTest::addColumn<QStringList>("bakiyeler");
        QTest::addColumn<QString>("toplam");
        QTest::newRow("one collection from a customer owing 599,90")
            << "599,90" << QStringList{"T 100 0"} << QStringList{"499,90"} << "499,90";
        // The discount lowers the debt along with the cash: 599,90 - 100 = 499,90, then - 20 - 5 =
        // 474,90, then + 30 = 504,90. The entries by themselves would come to -95.
        QTest::newRow("a collection with its discount, then a payment")
            << "599,90" << QStringList{"T 100 0", "T 20 5", "O 30"} << QStringList{"499,90", "474,90", "504,90"}
            << "504,90";
        QTest::newRow("no balance before") << "0" << QStringList{"T 100 0", "O 30"}
                                           << QStringList{"-100,00", "-70,00"} << "-70,00";
    }
    void finansRaporuBakiyeleri()
    {
        QFETCH(QString, acilis);
        QFETCH(QStringList, girisler);
        QFETCH(QStringList, bakiyeler);
        QFETCH(QString, toplam);
        RaporDukkani d;
        // No ledger entry stands for this opening balance. It has to be set before the loop,
        // because SET replaces the whole value.
        Sorgu(d.b(), "UPDATE Musteriler SET ToplamBorc = ? WHERE MusteriNo = 1").bind(tl(acilis)).exec();
        CariDefteri defter(d.b());
        const QDateTime an(gun, QTime(10, 0));
        // "T 20 5" splits into kind, amount and discount. A payment has no third part, so p.at(2)
        // may be read only in the collection branch.
        for (const QString &g : girisler) {
            const QStringList p = g.split(QLatin1Char(' '));
            if (p.at(0) == QLatin1String("T"))
                defter.tahsilat(1, tl(p.at(1)), tl(p.at(2)), QStringLiteral("Nakit"), QString(), raporKasiyeri, an);
            else
                defter.odeme(1, tl(p.at(1)), QStringLiteral("Nakit"), QString(), raporKasiyeri, an);
        }
        const auto r = CariRaporlari::finansRaporu(d.b(), 1);
        QVERIFY(r);
        QCOMPARE(raporMetinleri(*r, "bakiye"), bakiyeler);
        QCOMPARE(raporMetinleri(*r, "Toplam2"), QStringList{toplam});
    }

    void bosRaporMesajlari()
    {
        RaporDukkani d;
        MessageRecorder mesajlar;
        RaporOnizlemeleri onizlemeler;
        QWidget w;
        // Customer 2 has neither sales nor entries, so both commands must answer with a message
        // and open no preview. The finance text names the customer and ends in a space, which the
        // comparison includes.
        CariRaporKomutlari::satisRaporu(&w, d.b(), 2);
        CariRaporKomutlari::finansRaporu(&w, d.b(), 2);
        QCOMPARE(mesajlar.texts(), (QStringList{"Satışı Gerçekleşen Ürün bulunmamaktadır.",
                                                "Ödeme/Tahsilat AHMET YILMAZ için veri bulunmamaktadır. "}));
        QVERIFY(onizlemeler.raporlar.isEmpty());
    }

    void seciciRaporModu()
    {
        RaporDukkani d;
        MessageRecorder mesajlar;
        RaporOnizlemeleri onizlemeler;
        d.satir(7000001, 2, "Simit", "5", gun);
        // The blacklisted customer gets a sale too, so that the refusal below comes from the
        // blacklist and not from an empty report.
        d.satir(7000002, 3, "Simit", "5", gun);
        QWidget raporlar;
        const CariRaporlari::Kapsam k{CariRaporlari::Kapsam::Tur::Aralik, gun, gun};
        QPointer<TFormCARI_LISTESI> liste = CariRaporKomutlari::cariSatisRaporuSec(&raporlar, d.b(), k, 1366);
        QCOMPARE(liste->mod(), TFormCARI_LISTESI::Mod::CARIHAREKETRAPORU);
        // By name: the two namesakes, then "KARA".
        liste->DBGrid1->setCurrentCell(2, 1);
        liste->Label10Click();
        QCOMPARE(mesajlar.texts(), QStringList{CariDefteri::karaListeMesaji()});
        // A refusal opens no preview and leaves the list on screen, so another customer can be
        // picked.
        QVERIFY(onizlemeler.raporlar.isEmpty());
        QVERIFY(liste->isVisible());
        liste->DBGrid1->setCurrentCell(1, 1);
        // Row 1 is the second "AHMET YILMAZ". Customer 1 has no sales here, so the 5,00 report can
        // only come from choosing by number.
        QCOMPARE(liste->satirlar().at(1).MusteriNo, 2);
        liste->Label10Click();
        QCOMPARE(onizlemeler.raporlar.size(), 1);
        QCOMPARE(raporMetinleri(onizlemeler.raporlar.first(), "MusteriAdi"), QStringList{"AHMET YILMAZ"});
        QCOMPARE(raporMetinleri(onizlemeler.raporlar.first(), "GenelToplam"), QStringList{"5,00"});
        // The QPointer turns null once the window is destroyed. That may happen only after the
        // click returns, hence the polling.
        QTRY_VERIFY(!liste);
    }

    void raporSecici()
    {
        RaporDukkani d;
        MessageRecorder mesajlar;
        RaporOnizlemeleri onizlemeler;
        d.satir(7000001, 1, "Simit", "5", gun);
        // The window asks for the customer through the callback at each click, so changing this
        // variable later takes effect. It is captured by reference and declared before the parent
        // widget, so it outlives the window. Zero stands for no customer chosen.
        qint64 secili = 0;
        QWidget finans;
        auto *w = new TFormCariRapor(&finans, d.b(), [&] { return secili; }, 1366);
        QPointer<QWidget> p = w;
        w->show();
        QCOMPARE(w->windowModality(), Qt::WindowModal);
        w->Label2->click();
        QCOMPARE(mesajlar.texts(), QStringList{"Lütfen Önce Müşteri Ekleyiniz."});
        secili = 1;
        w->Label2->click();
        w->Label1->click();
        // Customer 1 has a sale line but no finance entry, so the two clicks give one preview and
        // one message.
        QCOMPARE(onizlemeler.raporlar.size(), 1);
        QCOMPARE(mesajlar.texts().last(), QStringLiteral("Ödeme/Tahsilat AHMET YILMAZ için veri bulunmamaktadır. "));
        w->Label11->click();
        QTRY_VERIFY(!p);
    }

    void finansPenceresiRaporlari()
    {
        RaporDukkani d;
        MessageRecorder mesajlar;
        RaporOnizlemeleri onizlemeler;
        d.satir(7000001, 1, "Simit", "5", gun);
        TformAylikOdemeler f(nullptr, d.b(), TformAylikOdemeler::Aile::Pano, 1366);
        f.DBGrid1->setCurrentCell(0, 1);
        // Confirms the selection first, because the namesake has nothing to report and would give
        // a different outcome.
        QCOMPARE(f.seciliNo(), 1);
        // Between them the two buttons must produce one preview, from the single sale line, and
        // one message, as no finance entry exists.
        f.findChild<QPushButton *>("BitBtn9")->click();
        f.findChild<QPushButton *>("BitBtn7")->click();
        QCOMPARE(onizlemeler.raporlar.size(), 1);
        QCOMPARE(mesajlar.texts(), QStringList{"Ödeme/Tahsilat AHMET YILMAZ için veri bulunmamaktadır. "});
    }

    void cariDetay()
    {
        RaporDukkani d;
        CariDefteri defter(d.b());
        const auto m1 = defter.bul(1);
        const auto m2 = defter.bul(2);
        defter.satisBorcu(*m1, tl("50"), "7000001", QString(), gun, QDateTime(gun, QTime(9, 0)), raporKasiyeri);
        // Entered at 18:00, yet expected in the range gun to gun: the last day counts in full.
        defter.tahsilat(1, tl("20"), Money(), QStringLiteral("Nakit"), QString(), raporKasiyeri, QDateTime(gun, QTime(18, 0)));
        defter.satisBorcu(*m2, tl("70"), "7000002", QString(), gun.addDays(-1), QDateTime(gun.addDays(-1), QTime(9, 0)),
                          raporKasiyeri);
        defter.odeme(2, tl("15"), QStringLiteral("Nakit"), QString(), raporKasiyeri, QDateTime(gun.addDays(-1), QTime(9, 0)));

        const CariDetay::Sonuc bugun = CariDetay::hesapla(d.b(), gun, gun);
        QCOMPARE(bugun.satislar.size(), 1);
        QCOMPARE(bugun.satislar.first().tutar, tl("50"));
        QCOMPARE(bugun.tahsilatlar.size(), 1);
        QCOMPARE(bugun.tahsilatlar.first().tutar, tl("20"));
        QVERIFY(bugun.odemeler.isEmpty());
        // Widening the range by a day brings in customer 2: sales become 50 + 70 = 120 and the
        // payment of 15 appears.
        const CariDetay::Sonuc iki = CariDetay::hesapla(d.b(), gun.addDays(-1), gun);
        QCOMPARE(iki.satisToplami, tl("120"));
        QCOMPARE(iki.odemeToplami, tl("15"));
        QCOMPARE(iki.satislar.size(), 2);

        TFormCARIDETAY bos(nullptr, d.b(), gun.addDays(-30), gun.addDays(-20));
        // With nothing to show, each grid keeps one blank row whose cells hold no item, so item()
        // returns null and must be tested before its text is read.
        for (QTableWidget *t : {bos.sg, bos.sg1, bos.sg2}) {
            QCOMPARE(t->rowCount(), 1);
            QVERIFY(!t->item(0, 0));
        }
        QCOMPARE(bos.Label4->text(), QStringLiteral("0,00"));
        TFormCARIDETAY w(nullptr, d.b(), gun, gun);
        QCOMPARE(w.sg->item(0, 0)->text(), QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(w.sg->item(0, 1)->text(), QStringLiteral("50,00"));
        QCOMPARE(w.sg1->item(0, 1)->text(), QStringLiteral("20,00"));
        // Payments go to the third grid, and the day's only entries are a sale and a collection,
        // so it stays blank.
        QVERIFY(!w.sg2->item(0, 0));
        QCOMPARE(w.Label6->text(), QStringLiteral("20,00"));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in this .cpp; without
// it the class's meta-object code would be missing at link time.
VELD_TEST(TestCariRapor)
#include "tst_carirapor.moc"
