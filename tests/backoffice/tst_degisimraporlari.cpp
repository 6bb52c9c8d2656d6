#include "backoffice/GunHesabi.h"
#include "backoffice/GunKapanisi.h"
#include "backoffice/SatisIstatistigi.h"
#include "backoffice/ZRaporu.h"
#include "customers/CariEkstre.h"
#include "sales/FisListesi.h"
#include "support/DegisimGunu.h"
#include "support/VeldTestMain.h"

#include <QtTest>

// Every report that reads the day's sales, run on the rows of a day of
// exchanges as the till stores them, against what happened, summed by hand:
//
// ÇAY 12,50 + EKMEK 5,00 in cash; KOLA 25,00 by card; ÇAY 12,50 on the
// account of AHMET YILMAZ. ÇAY of the cash receipt exchanged for KOLA, 12,50
// more in cash; the card receipt exchanged whole for SU 5,00, 20,00 paid
// back in cash; the account's ÇAY exchanged for EKMEK, 5,00 on the account.
//
// The drawer took 17,50 + 12,50 − 20,00 = 10,00, the card terminal 25,00, the
// account 12,50 − 12,50 + 5,00 = 5,00; the customers kept EKMEK, KOLA, SU and
// EKMEK, 40,00 in four receipts; three lines came back, 50,00.
class TestDegisimRaporlari : public QObject
{
    Q_OBJECT

private slots:
    void reportsShowWhatHappened();
};

void TestDegisimRaporlari::reportsShowWhatHappened()
{
    DegisimGunu gun(TestDeposu::Yer::Klasor);
    for (const char *adim : {"sat NAKIT 1,2", "sat KART 3", "sat VERESIYE 1", "degis 1 1", "sat NAKIT 3", "degis 2 *",
                             "sat NAKIT 4", "degis 3 1", "sat VERESIYE 2"}) {
        gun.adim(QString::fromUtf8(adim));
        if (QTest::currentTestFailed())
            QFAIL(adim);
    }

    // The cash summary and the day close (which archives the same figures).
    const KasaOzeti kasa = GunHesabi::KasaOzetHesapla(gun.b(), GunKapsami::acikHesap(), GunKapsami::acikHesap());
    QCOMPARE(kasa.nakitSatis, tl("10"));
    QCOMPARE(kasa.kartliSatis, tl("25"));
    QCOMPARE(kasa.borcluSatis, tl("5"));
    QCOMPARE(kasa.internetSatis, Money());
    QCOMPARE(kasa.satisSayisi, 4);
    QCOMPARE(kasa.ciro, tl("35")); // cash and card sales, no collections
    QCOMPARE(kasa.kar, tl("40")); // no purchase prices
    QCOMPARE(kasa.iade, tl("50"));
    QCOMPARE(GunKapanisi(gun.b(), gun.terminal()).hazirla().ozet, kasa);

    // The Z report.
    const ZRaporuVerisi z = ZRaporu::hesapla(gun.b(), gun.terminal(), GunKapsami::acikHesap(), QStringLiteral("YÖNETİCİ"));
    QCOMPARE(z.ozet.ciro, tl("40"));
    QCOMPARE(z.ozet.satisSayisi, 4);
    QCOMPARE(z.ozet.nakit, tl("10"));
    QCOMPARE(z.ozet.kart, tl("25"));
    QCOMPARE(z.ozet.veresiye, tl("5"));
    QCOMPARE(z.ozet.internet, Money());
    QCOMPARE(z.ozet.iadeSayisi, 3);
    QCOMPARE(z.ozet.iadeTutari, tl("50"));
    QCOMPARE(z.kasiyerler.size(), 1);
    QCOMPARE(z.kasiyerler.at(0).fisSayisi, 4);
    QCOMPARE(z.kasiyerler.at(0).tutar, tl("40"));
    QStringList ciro;
    for (const ZUrunSatiri &u : z.ciroyaGore)
        ciro << u.urunAdi + " " + u.ciro.toText();
    QCOMPARE(ciro, (QStringList{"KOLA 25,00", "EKMEK 10,00", "SU 5,00"}));

    // The sales statistics.
    const SatisIstatistigi::Sonuc ist = SatisIstatistigi(gun.b()).hesapla(std::nullopt);
    QCOMPARE(ist.satisSayisi, 4);
    QCOMPARE(ist.satisToplami, tl("40"));
    QCOMPARE(ist.nakit, tl("10"));
    QCOMPARE(ist.kart, tl("25"));
    QCOMPARE(ist.veresiye, tl("5"));
    QCOMPARE(ist.ciro, tl("35"));

    // The customer's statement: 12,50 charged, 12,50 taken back, 5,00 charged.
    const CariEkstre::Toplam cari = CariEkstre::topla(CariEkstre::hareketler(gun.b(), 1));
    QCOMPARE(cari.verilen, tl("17,5"));
    QCOMPARE(cari.alinan, tl("12,5"));
    QCOMPARE(cari.bakiye, tl("5"));
    QCOMPARE(gun.para("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1"), tl("5"));

    // The receipt list: the receipts left, each at the goods it holds.
    QStringList fisler;
    for (const FisOzeti &f : FisListesi(gun.b(), gun.terminal()).sayfa())
        fisler << f.SatisTipi + " " + f.ToplamTutar.toText();
    QCOMPARE(fisler, (QStringList{"VERESIYE 5,00", "NAKIT 5,00", "NAKIT 25,00", "NAKIT 5,00"}));
}

VELD_TEST(TestDegisimRaporlari)
#include "tst_degisimraporlari.moc"
