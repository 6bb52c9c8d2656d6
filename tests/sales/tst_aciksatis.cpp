/*
 * Tests AcikSatis, the sale being rung up at the till: who may run a command on it, what its total
 * and discount come to, and what survives a restart or the start of the next sale. A test that
 * needs a store fills the cart, the discount or the rights, calls AcikSatis and compares the
 * outcome. Cart and discount live in the store behind baglanti2, so a new AcikSatis on that
 * connection stands for the till starting again. Lines added through sepet() leave the total alone
 * until it is summed by yenidenTopla() or geriYukle().
 */
#include "OdemeTuruSutunu.h"
#include "SatisTestDeposu.h"

#include "sales/AcikSatis.h"
#include "sales/BeklemeSlotlari.h"
#include "sales/DegisimAlacagi.h"
#include "sales/FisBasligi.h"
#include "sales/SatisKaydedici.h"
#include "sales/SepetGirisi.h"
#include "sales/SepetIndirimi.h"
#include "sales/YetkiKontrolu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"

#include <QtTest>

// QTest stores data columns as QVariant, so an enum used as a column must be declared to the
// metatype system; OdemeTuru is declared in OdemeTuruSutunu.h.
Q_DECLARE_METATYPE(SatisKomutu)
Q_DECLARE_METATYPE(AcikSatis::Engel)

namespace {

// A cart line of `tutar`; urunNo 0 is a free sale.
SepetSatiri satir(qint64 urunNo, const char *tutar)
{
    // One piece per line, so the unit price and the line total are both tutar. MasaAdi carries the
    // line's number in the cart, a fixed 1 here that the geriYukle() test overwrites.
    SepetSatiri s;
    s.SatisNo = 7000001;
    s.UrunNo = urunNo;
    s.UrunAdi = urunNo ? QStringLiteral("ÇAY") : QStringLiteral("SERBEST");
    s.BirimAdedi = Quantity::fromWhole(1);
    s.BirimSatisFiyati = tl(tutar);
    s.UrunSatisTutari = tl(tutar);
    s.MasaAdi = QStringLiteral("1");
    return s;
}

// The user type whose rights the tests switch; hakAyarla() finds its row by this text in
// KullaniciTipi.
const QString kKasiyer = QStringLiteral("Kullanıcı 2");

} // namespace

class TestAcikSatis : public QObject
{
    Q_OBJECT

private slots:
    // Every guarded command against its own right: the cashier may run it
    // with that one right and without any other, and is refused without it
    // even holding every other; the administrator needs none.
    void yetkiTablosu_data()
    {
        QTest::addColumn<SatisKomutu>("komut");
        QTest::addColumn<QString>("sutun");
        // The pairs are written out because a column does not follow from its command's name:
        // SatisIptal is governed by MASAUSTU. The column also names the data row, so a failure
        // tells which right is wrong.
        const QList<QPair<SatisKomutu, const char *>> tablo = {
            {SatisKomutu::NakitSatis, "NAKITSATIS"},       {SatisKomutu::KartliSatis, "KARTLISATIS"},
            {SatisKomutu::VeresiyeSatis, "VERESIYESATIS"}, {SatisKomutu::CokluOdeme, "COKLUODEMESATIS"},
            {SatisKomutu::InternetSatis, "INTERNETSATIS"}, {SatisKomutu::SatirSil, "SATIRSIL"},
            {SatisKomutu::SatirMiktari, "SATIRMIKTAR"},    {SatisKomutu::SatirFiyati, "SATIRFIYAT"},
            {SatisKomutu::SerbestSatis, "SERBESTSATIS"},   {SatisKomutu::IkinciFiyat, "IKINCIFIYAT"},
            {SatisKomutu::UrunEkle, "URUNEKLE"},           {SatisKomutu::SatisIptal, "MASAUSTU"},
            {SatisKomutu::Indirim, "INDIRIM"},             {SatisKomutu::FisListesi, "FISLISTESI"},
            {SatisKomutu::Yazdir, "YAZDIR"},               {SatisKomutu::MusteriBeklet, "MUSTERIBEKLET"},
            {SatisKomutu::KasaEkstre, "KASAEKSTRE"},       {SatisKomutu::Rapor, "RAPOR"},
            {SatisKomutu::Cari, "CARI"},                   {SatisKomutu::Iade, "IADE"},
            {SatisKomutu::Cekmece, "CEKMECE"},             {SatisKomutu::PluDuzenle, "PLUDUZENLE"},
        };
        for (const auto &[komut, sutun] : tablo)
            QTest::newRow(sutun) << komut << QString::fromLatin1(sutun);
    }
    void yetkiTablosu()
    {
        QFETCH(SatisKomutu, komut);
        QFETCH(QString, sutun);
        TestEnv env;
        SatisTestDeposu depo;
        QCOMPARE(AcikSatis::yetkiSutunu(komut), sutun);

        // Sets the cashier's whole list of rights to one value, so that the right under test can
        // then be made the exception.
        const auto hepsi = [&](int deger) {
            for (const QString &s : YetkiKontrolu::yetkiSutunlari())
                depo.hakAyarla(kKasiyer, s, deger);
        };
        // One object is kept while the rights change beneath it, and they are written on the other
        // connection. yetkili() therefore has to answer from the store's present state and not
        // from rights read once.
        AcikSatis kasiyer(depo.baglanti2(), kKasiyer);
        hepsi(0);
        depo.hakAyarla(kKasiyer, sutun, 1);
        QVERIFY2(kasiyer.yetkili(komut), "with only its right");
        hepsi(1);
        depo.hakAyarla(kKasiyer, sutun, 0);
        QVERIFY2(!kasiyer.yetkili(komut), "with every right but its own");
        hepsi(0);
        QVERIFY(AcikSatis(depo.baglanti2(), YetkiKontrolu::Yonetici).yetkili(komut));
    }

    void odemeKomutlari_data()
    {
        QTest::addColumn<OdemeTuru>("tur");
        QTest::addColumn<SatisKomutu>("komut");
        QTest::newRow("cash") << OdemeTuru::Nakit << SatisKomutu::NakitSatis;
        QTest::newRow("card") << OdemeTuru::Kart << SatisKomutu::KartliSatis;
        QTest::newRow("credit") << OdemeTuru::Veresiye << SatisKomutu::VeresiyeSatis;
        QTest::newRow("internet") << OdemeTuru::Internet << SatisKomutu::InternetSatis;
        QTest::newRow("split") << OdemeTuru::CokluOdeme << SatisKomutu::CokluOdeme;
    }
    void odemeKomutlari()
    {
        QFETCH(OdemeTuru, tur);
        QFETCH(SatisKomutu, komut);
        // odemeKomutu() ties a payment kind to the command whose right guards it, so a mix-up
        // would ask the cashier for the wrong right.
        QCOMPARE(AcikSatis::odemeKomutu(tur), komut);
    }

    // What a line command finds before it asks for its right.
    void satirEngeli_data()
    {
        QTest::addColumn<QList<qint64>>("urunler"); // products of the cart's lines; 0 = free sale
        QTest::addColumn<SatisKomutu>("komut");
        QTest::addColumn<AcikSatis::Engel>("engel");
        QTest::newRow("delete, empty cart") << QList<qint64>{} << SatisKomutu::SatirSil << AcikSatis::Engel::BosSepet;
        QTest::newRow("discount, empty cart") << QList<qint64>{} << SatisKomutu::Indirim << AcikSatis::Engel::BosSepet;
        QTest::newRow("quantity of a product") << QList<qint64>{1} << SatisKomutu::SatirMiktari << AcikSatis::Engel::Yok;
        // The cart's first line is a product and the tested one is the free sale added last, so
        // the answer must depend on the chosen line and not on the cart.
        QTest::newRow("quantity of a free sale")
            << QList<qint64>{1, 0} << SatisKomutu::SatirMiktari << AcikSatis::Engel::SerbestSatir;
        QTest::newRow("price of a free sale")
            << QList<qint64>{0} << SatisKomutu::SatirFiyati << AcikSatis::Engel::SerbestSatir;
        QTest::newRow("delete a free sale") << QList<qint64>{0} << SatisKomutu::SatirSil << AcikSatis::Engel::Yok;
    }
    void satirEngeli()
    {
        QFETCH(QList<qint64>, urunler);
        QFETCH(SatisKomutu, komut);
        QFETCH(AcikSatis::Engel, engel);
        TestEnv env;
        SatisTestDeposu depo;
        AcikSatis satis(depo.baglanti2(), kKasiyer);
        // son ends as the key of the line added last, which is the one the command is tried on.
        // With an empty cart it stays 0 and names no line.
        qint64 son = 0;
        for (qint64 urun : urunler)
            son = satis.sepet().ekle(satir(urun, "5"));
        satis.sepet().yenile();
        QCOMPARE(satis.satirEngeli(komut, son), engel);
    }

    // The total after a change: the lines less the sale's discount, which
    // does not outlive a sale smaller than itself.
    void yenidenTopla_data()
    {
        QTest::addColumn<QStringList>("tutarlar");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<bool>("kaldirildi");
        QTest::addColumn<QString>("kalanIndirim");
        QTest::newRow("no discount") << QStringList{"10", "2,5"} << "" << "12,50" << false << "";
        QTest::newRow("discount stands") << QStringList{"10", "2,5"} << "1,5" << "11,00" << false << "1,5";
        // A discount equal to the sale stands, since only a larger one is dropped: 10 - 10 = 0,00.
        QTest::newRow("discount of the whole sale") << QStringList{"10"} << "10" << "0,00" << false << "10";
        QTest::newRow("larger than the sale") << QStringList{"3"} << "4" << "3,00" << true << "";
        // With no lines left the discount is cleared as well, but the flag stays false.
        QTest::newRow("cart emptied") << QStringList{} << "4" << "0,00" << false << "";
        // 10 % of a weighed 7,19: the customer pays 6,47, and the stored
        // total must be what was paid, not 6,471.
        QTest::newRow("a fraction of a kuruş") << QStringList{"7,19"} << "0,719" << "6,47" << false << "0,72";
        // The discount is rounded first and then taken off: 0,125 becomes 0,13 and 7,19 - 0,13 =
        // 7,06. Rounding the difference 7,065 half up instead would give 7,07, which no longer
        // agrees with the discount shown.
        QTest::newRow("half a kuruş") << QStringList{"7,19"} << "0,125" << "7,06" << false << "0,13";
    }
    void yenidenTopla()
    {
        QFETCH(QStringList, tutarlar);
        QFETCH(QString, indirim);
        QFETCH(QString, toplam);
        QFETCH(bool, kaldirildi);
        QFETCH(QString, kalanIndirim);
        TestEnv env;
        SatisTestDeposu depo;
        AcikSatis satis(depo.baglanti2(), kKasiyer);
        for (const QString &t : tutarlar)
            satis.sepet().ekle(satir(1, t.toUtf8().constData()));
        satis.setIndirim(indirim);
        QCOMPARE(satis.yenidenTopla(), kaldirildi);
        QCOMPARE(satis.toplam().metin(), toplam);
        // The text shows two decimals, so a leftover such as 6,471 could pass the line above;
        // comparing the amounts catches it.
        QCOMPARE(satis.toplam().toplam(), tl(toplam));
        QCOMPARE(satis.indirim(), kalanIndirim);
    }

    // The cart taken up again at a start: the discount stands only as a
    // discount of its lines, and new lines follow the highest "S.No".
    void geriYukle_data()
    {
        QTest::addColumn<QStringList>("sNolar"); // a line of 20,00 each
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<bool>("kaldirildi");
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<int>("siraNo");
        QTest::newRow("lines and their discount") << QStringList{"1", "2", "3"} << "10" << false << "50,00" << "10" << 3;
        // The highest number counts, not the last one or the number of lines: 7 here, so the next
        // line becomes 8.
        QTest::newRow("numbers out of order") << QStringList{"2", "7", "5"} << "" << false << "60,00" << "" << 7;
        // A line whose number cannot be read is left out of the counter but not of the sum: 60 -
        // 1,5 = 58,50.
        QTest::newRow("lines without a number") << QStringList{"1", "", "x"} << "1,5" << false << "58,50" << "1,5" << 1;
        // This discount and the next two are cleared with the flag left false. It turns true only
        // for a readable discount larger than the lines, as in the last row.
        QTest::newRow("discount beside an empty cart") << QStringList{} << "10" << false << "0,00" << "" << 0;
        QTest::newRow("not a number") << QStringList{"1"} << "abc" << false << "20,00" << "" << 1;
        QTest::newRow("below zero") << QStringList{"1"} << "-5" << false << "20,00" << "" << 1;
        QTest::newRow("larger than the sale") << QStringList{"1"} << "25" << true << "20,00" << "" << 1;
    }
    void geriYukle()
    {
        QFETCH(QStringList, sNolar);
        QFETCH(QString, kayitli);
        QFETCH(bool, kaldirildi);
        QFETCH(QString, toplam);
        QFETCH(QString, indirim);
        QFETCH(int, siraNo);
        TestEnv env;
        SatisTestDeposu depo;
        {
            // The earlier run writes cart and discount directly, past AcikSatis, so that values
            // such as abc or -5 are already in the store when it starts.
            Sepet onceki(depo.baglanti2());
            for (const QString &no : sNolar) {
                SepetSatiri s = satir(1, "20");
                s.MasaAdi = no;
                onceki.ekle(s);
            }
            SepetIndirimi(depo.baglanti2()).yaz(kayitli);
        }
        AcikSatis satis(depo.baglanti2(), kKasiyer);
        QCOMPARE(satis.geriYukle(), kaldirildi);
        QCOMPARE(satis.toplam().metin(), toplam);
        QCOMPARE(satis.indirim(), indirim);
        QCOMPARE(satis.toplam().siraNo(), siraNo);
        // What was dropped does not come back at the next start either.
        QCOMPARE(SepetIndirimi(depo.baglanti2()).oku(), indirim);
    }

    // An exchange's value waiting in the cart takes the total below the
    // lines, below zero too: a discount that stands goes only when it is
    // more than that, and without one nothing goes and nothing is said.
    void degisimVeIndirim_data()
    {
        QTest::addColumn<QStringList>("tutarlar");
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<bool>("kaldirildi");
        QTest::addColumn<QString>("indirim");
        QTest::newRow("no discount") << QStringList{"10"} << "" << "-15,00" << false << "";
        QTest::newRow("no discount, no line") << QStringList{} << "" << "-25,00" << false << "";
        // Zero is more than a total of -15,00, yet it stays: a discount of nothing has nothing to
        // take back.
        QTest::newRow("a discount of nothing") << QStringList{"10"} << "0" << "-15,00" << false << "0";
        // 30 - 25 = 5 is what is left to discount, so 3 stands and 2,00 remains to pay; in the
        // next row 10 is more than 5 and goes, leaving 5,00.
        QTest::newRow("a discount inside the sale") << QStringList{"30"} << "3" << "2,00" << false << "3";
        QTest::newRow("a discount larger than the sale") << QStringList{"30"} << "10" << "5,00" << true << "";
    }
    void degisimVeIndirim()
    {
        QFETCH(QStringList, tutarlar);
        QFETCH(QString, kayitli);
        QFETCH(QString, toplam);
        QFETCH(bool, kaldirildi);
        QFETCH(QString, indirim);
        TestEnv env;
        SatisTestDeposu depo;
        {
            Sepet onceki(depo.baglanti2());
            for (const QString &t : tutarlar)
                onceki.ekle(satir(1, t.toUtf8().constData()));
            SepetIndirimi(depo.baglanti2()).yaz(kayitli);
            DegisimAlacagi(depo.baglanti2()).ekle(7000000, {tl("25"), tl("25"), Money(), Money()}, QDateTime::currentDateTime());
        }
        // A start takes the cart up; a line deleted sums it again the same way.
        AcikSatis satis(depo.baglanti2(), kKasiyer);
        QCOMPARE(satis.geriYukle(), kaldirildi);
        QCOMPARE(satis.toplam().metin(), toplam);
        QCOMPARE(satis.indirim(), indirim);
        // A discount too large was dropped by geriYukle() already, so summing again finds nothing
        // to drop and must not report it twice.
        QCOMPARE(satis.yenidenTopla(), false);
        QCOMPARE(SepetIndirimi(depo.baglanti2()).oku(), indirim);
    }

    // A discount given to a cart that is cancelled or held is not taken
    // off the next cart, however often the till starts again.
    void indirimSepetleBiter_data()
    {
        QTest::addColumn<bool>("beklet");
        QTest::newRow("cancelled") << false;
        QTest::newRow("held") << true;
    }
    void indirimSepetleBiter()
    {
        QFETCH(bool, beklet);
        TestEnv env;
        SatisTestDeposu depo;
        {
            // The block ends the first AcikSatis, so what the next one sees can only come from the
            // store.
            AcikSatis satis(depo.baglanti2(), kKasiyer);
            satis.sepet().ekle(satir(1, "30"));
            satis.setIndirim(QStringLiteral("5"));
            QCOMPARE(satis.yenidenTopla(), false);
            if (beklet)
                QVERIFY(BeklemeSlotlari(depo.baglanti2()).beklemeyeAl(1, satis.sepet()));
            else
                satis.sepet().bosalt();
            // The next cart's 12 is more than the old discount of 5, so a discount left in the
            // store would not be dropped as too large; it would show up as a total of 7,00.
            satis.yeniSatis(QString());
            satis.sepet().ekle(satir(1, "12"));
        }
        AcikSatis sonraki(depo.baglanti2(), kKasiyer);
        sonraki.geriYukle();
        QCOMPARE(sonraki.indirim(), QString());
        QCOMPARE(sonraki.toplam().metin(), QStringLiteral("12,00"));
    }

    // A line added to the cart moves the counter and the total by its value
    // at the price of the mode; an ordinary line spends the multiplier, a
    // scale's weight leaves it for the next line.
    void satirEkle_data()
    {
        QTest::addColumn<bool>("ikinciFiyat");
        QTest::addColumn<bool>("carpaniHarca");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("kalanCarpan");
        // 3 pieces at 2,50 give 7,50; at the second price of 2,00 they give 6,00.
        QTest::newRow("ordinary line") << false << true << "7,50" << "1";
        QTest::newRow("second price") << true << true << "6,00" << "1";
        QTest::newRow("scale's weight") << false << false << "7,50" << "3";
    }
    void satirEkle()
    {
        QFETCH(bool, ikinciFiyat);
        QFETCH(bool, carpaniHarca);
        QFETCH(QString, tutar);
        QFETCH(QString, kalanCarpan);
        TestEnv env;
        SatisTestDeposu depo;
        AcikSatis satis(depo.baglanti2(), kKasiyer);
        // sepet().ekle() stores a line without moving the total, so the sum and the counter are
        // brought to 1 by hand and the line under test becomes number 2.
        satis.sepet().ekle(satir(0, "1"));
        satis.toplam().ekle(tl("1"));
        satis.toplam().ilerle();
        // The multiplier is not passed to satirEkle(), which gets its quantity as an argument; it
        // is set here so that its reset to 1, or its staying at 3, can be seen.
        satis.setCarpan(QStringLiteral("3"));
        satis.setIkinciFiyat(ikinciFiyat);
        GirisUrunu urun;
        urun.UrunNo = 5;
        urun.UrunAdi = QStringLiteral("ÇAY");
        urun.BirimSatisFiyati = tl("2,5");
        urun.BirimSatisFiyati2 = tl("2");

        const AcikSatis::EklenenSatir eklenen =
            satis.satirEkle(urun, 7000001, Quantity::fromWhole(3), carpaniHarca, QDateTime::currentDateTime());
        QCOMPARE(eklenen.satir.UrunSatisTutari, tl(tutar.toUtf8().constData()));
        QCOMPARE(eklenen.satir.MasaAdi, QStringLiteral("2"));
        QCOMPARE(satis.toplam().siraNo(), 2);
        QCOMPARE(satis.toplam().toplam(), tl("1") + eklenen.satir.UrunSatisTutari);
        QCOMPARE(satis.carpan(), kalanCarpan);
        QCOMPARE(satis.sepet().satirSayisi(), 2);
        QVERIFY(satis.satir(eklenen.urunSatisNo));
        QCOMPARE(satis.satir(eklenen.urunSatisNo)->UrunNo, 5);
    }

    // The receipt header and the stored sale take the payment as it stands;
    // only a split payment keeps its parts.
    void satisGirdisi_data()
    {
        QTest::addColumn<OdemeTuru>("tur");
        QTest::addColumn<bool>("parcaliKalir");
        QTest::newRow("cash") << OdemeTuru::Nakit << false;
        QTest::newRow("credit") << OdemeTuru::Veresiye << false;
        QTest::newRow("split") << OdemeTuru::CokluOdeme << true;
    }
    void satisGirdisi()
    {
        QFETCH(OdemeTuru, tur);
        QFETCH(bool, parcaliKalir);
        TestEnv env;
        SatisTestDeposu depo;
        AcikSatis satis(depo.baglanti2(), kKasiyer);
        satis.sepet().ekle(satir(1, "30"));
        satis.sepet().ekle(satir(1, "20"));
        satis.setIndirim(QStringLiteral("2,5"));
        // Brings the total to 30 + 20 - 2,5 = 47,5, which satisGirdisi() and fisBasligi() then
        // pass on.
        satis.yenidenTopla();
        satis.musteriSec(7, QStringLiteral("ALİ VELİ"));
        satis.odeme().tur = tur;
        satis.odeme().satisNo = 7000003;
        // Parts are filled in for every kind of payment tested, so for cash and credit the call
        // has to leave them out; 27,5 + 20 makes up the total.
        satis.odeme().parcalar.nakit = tl("27,5");
        satis.odeme().parcalar.borc = tl("20");

        const SatisGirdisi g = satis.satisGirdisi(QStringLiteral("AYŞE"), kKasiyer);
        QCOMPARE(g.toplam, tl("47,5"));
        QCOMPARE(g.indirim, QStringLiteral("2,5"));
        QCOMPARE(g.odeme.tur, tur);
        QCOMPARE(g.odeme.satisNo, std::optional<qint64>(7000003));
        QCOMPARE(g.odeme.musteriNo, std::optional<qint64>(7));
        QCOMPARE(g.odeme.parcalar.nakit, parcaliKalir ? std::optional(tl("27,5")) : std::nullopt);
        QCOMPARE(g.odeme.parcalar.borc, parcaliKalir ? std::optional(tl("20")) : std::nullopt);
        QCOMPARE(g.kullaniciAdi, QStringLiteral("AYŞE"));

        const FisBasligi::Girdi f = satis.fisBasligi(QStringLiteral("AYŞE"), kKasiyer);
        // The header takes the total as text with two decimals, the stored sale as an amount; the
        // discount goes to both as it was entered.
        QCOMPARE(f.toplam, QStringLiteral("47,50"));
        QCOMPARE(f.indirim, QStringLiteral("2,5"));
        QCOMPARE(f.odeme.parcalar.nakit, g.odeme.parcalar.nakit);
    }

    // A stored, cancelled or held sale leaves nothing of itself to the next:
    // the discount, the multiplier and the payment start again.
    void yeniSatis()
    {
        TestEnv env;
        SatisTestDeposu depo;
        AcikSatis satis(depo.baglanti2(), kKasiyer);
        // These values differ from what a new sale starts with, so a reset that is left out shows
        // up below.
        satis.setIndirim(QStringLiteral("1"));
        satis.setCarpan(QStringLiteral("12"));
        satis.setIkinciFiyat(true);
        satis.musteriSec(3, QStringLiteral("ALİ"));
        satis.odeme().tur = OdemeTuru::Kart;
        satis.odeme().satisNo = 7000009;
        satis.odeme().satisNotu = QStringLiteral("not");
        satis.yeniSatis(QString());
        QCOMPARE(satis.indirim(), QString());
        QCOMPARE(satis.carpan(), QStringLiteral("1"));
        QCOMPARE(satis.odeme().tur, OdemeTuru::Nakit);
        QVERIFY(!satis.odeme().satisNo);
        QVERIFY(!satis.odeme().musteriNo);
        QCOMPARE(satis.odeme().musteriAdi, QString());
        QCOMPARE(satis.odeme().satisNotu, QString());
        // The second-price mode belongs to the till, not to one sale.
        QVERIFY(satis.ikinciFiyat());
    }

    // A payment cancelled and started again keeps the number it took.
    void satisNumarasiBirKezAlinir()
    {
        TestEnv env;
        SatisTestDeposu depo;
        AcikSatis satis(depo.baglanti2(), kKasiyer);
        satis.sepet().ekle(satir(1, "5"));
        // The number is taken on the first connection while the cart is on the second. On failure
        // numara is empty and hata holds the reason, which the check prints.
        const AcikSatis::Numara ilk = satis.satisNumarasi(depo.baglanti(), true);
        QVERIFY2(ilk.numara, qPrintable(ilk.hata));
        // The number is kept in the payment here; with it in place the next call returns it and
        // takes no new one.
        satis.odeme().satisNo = ilk.numara;
        QCOMPARE(satis.satisNumarasi(depo.baglanti(), true).numara, ilk.numara);
        // A number set by hand tells the stored number apart from a newly taken one that merely
        // happens to be equal.
        satis.odeme().satisNo = 7001234;
        QCOMPARE(satis.satisNumarasi(depo.baglanti(), true).numara, std::optional<qint64>(7001234));
    }
};

VELD_TEST_GUILESS(TestAcikSatis)
#include "tst_aciksatis.moc"
