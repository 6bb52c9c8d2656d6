#include "backoffice/GunKapanisi.h"
#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include "GunTestDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

Q_DECLARE_METATYPE(GunKapanisi::Adim)

namespace {
struct EnjekteHata
{
};
} // namespace

class TestGunKapanisi : public QObject
{
    Q_OBJECT

private slots:
    void kapanisArsivlerVeKapatir()
    {
        GunTestDeposu d;
        d.calistir(QStringLiteral("INSERT INTO KASA_GIRDI_CIKTI (deger) VALUES (1)"));
        GunKapanisi kapanis(d.b());
        const GunKapanisi::Hazirlik h = kapanis.hazirla();
        QCOMPARE(h.ozet.ciro, tl(460));
        const QDateTime simdi(d.bugun, QTime(22, 5, 30));
        const GunKapanisi::Sonuc s = kapanis.kapat(h, QStringLiteral("YÖNETİCİ"), simdi);

        QCOMPARE(d.acikSatirlar(), qint64(0));
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM KASA_GIRDI_CIKTI WHERE deger = 1")), qint64(1));
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(1));
        Sorgu a(d.b(), QStringLiteral("SELECT CIRO, KAR, INDIRIM, SATISSAYISI, NAKITSATIS, TAHSILATCEK, ODEMEKART, "
                                      "IADE, MASRAFLAR, INTERNETSATIS, KULLANICI, TARIH, SAAT, DETAYLITARIH, NO "
                                      "FROM GunSonlari"));
        a.exec();
        QVERIFY(a.next());
        const QStringList beklenen = {"460,00", "345,00", "25,00", "5", "130,00", "60,00", "100,00", "25,00", "30,00",
                                      "75,00", "YÖNETİCİ"};
        for (int i = 0; i < beklenen.size(); ++i)
            QCOMPARE(a.text(i), beklenen.at(i));
        QCOMPARE(a.dateTime(11), QDateTime(d.bugun, QTime(0, 0)));
        QCOMPARE(a.dateTime(12).time(), QTime(22, 5, 30));
        QCOMPARE(a.dateTime(13), simdi);
        QCOMPARE(a.integer(14), s.arsivNo);
        QVERIFY(s.ayarHatasi.isEmpty());
        QCOMPARE(AyarDeposu().oku(QStringLiteral("GunSonuTarih")), Texts::date(d.bugun));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("GunSonuSaat")), QStringLiteral("22:05"));
    }

    void adimdaHataHicbirSeyiKapatmaz_data()
    {
        QTest::addColumn<GunKapanisi::Adim>("adim");
        QTest::newRow("after the archive row") << GunKapanisi::Adim::ArsivSatiri;
        QTest::newRow("after Satislar") << GunKapanisi::Adim::Satislar;
        QTest::newRow("after SatilanUrunler") << GunKapanisi::Adim::SatilanUrunler;
        QTest::newRow("after MasrafGiderler") << GunKapanisi::Adim::MasrafGiderler;
        QTest::newRow("after Uruniade") << GunKapanisi::Adim::Uruniade;
        QTest::newRow("after satisHareketleri") << GunKapanisi::Adim::satisHareketleri;
        QTest::newRow("after Finans, before commit") << GunKapanisi::Adim::Finans;
        QTest::newRow("at the commit") << GunKapanisi::Adim::Onay;
    }
    void adimdaHataHicbirSeyiKapatmaz()
    {
        QFETCH(GunKapanisi::Adim, adim);
        GunTestDeposu d;
        const qint64 acik = d.acikSatirlar();
        GunKapanisi kapanis(d.b());
        kapanis.setAdimSonrasi([adim](GunKapanisi::Adim a) {
            if (a == adim)
                throw EnjekteHata();
        });
        const GunKapanisi::Hazirlik h = kapanis.hazirla();
        QVERIFY_THROWS_EXCEPTION(EnjekteHata, kapanis.kapat(h, QStringLiteral("YÖNETİCİ"), QDateTime::currentDateTime()));
        QCOMPARE(d.acikSatirlar(), acik);
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(0));
        QVERIFY(AyarDeposu().oku(QStringLiteral("GunSonuTarih")).isEmpty());

        // The store is usable afterwards and the next try closes the day.
        kapanis.setAdimSonrasi({});
        kapanis.kapat(kapanis.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime::currentDateTime());
        QCOMPARE(d.acikSatirlar(), qint64(0));
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(1));
    }

    // Two closes in a row: the second (from a question answered before the
    // first finished, as on a second till) is refused; a fresh one archives
    // an empty day, never the first day's rows again.
    void ikiKezKapatmak()
    {
        GunTestDeposu d;
        GunKapanisi birinci(d.b());
        GunKapanisi ikinci(d.b());
        const GunKapanisi::Hazirlik h1 = birinci.hazirla();
        const GunKapanisi::Hazirlik h2 = ikinci.hazirla();
        birinci.kapat(h1, QStringLiteral("KASA 1"), QDateTime::currentDateTime());
        try {
            ikinci.kapat(h2, QStringLiteral("KASA 2"), QDateTime::currentDateTime());
            QFAIL("a stale close went through");
        } catch (const VeldHata &h) {
            QCOMPARE(h.metin(), GunKapanisi::BaskaKasaMesaji);
        }
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(1));

        const GunKapanisi::Sonuc bos = ikinci.kapat(ikinci.hazirla(), QStringLiteral("KASA 2"),
                                                    QDateTime::currentDateTime());
        QCOMPARE(bos.ozet, KasaOzeti());
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari WHERE CIRO = '0,00' AND SATISSAYISI = '0'")),
                 qint64(1));
    }

    // Rows written after the question was asked belong to the day that is
    // closed, and so to its archive row.
    void soruSonrasiSatisArsive()
    {
        GunTestDeposu d;
        GunKapanisi kapanis(d.b());
        const GunKapanisi::Hazirlik h = kapanis.hazirla();
        d.satis(7000010, QDateTime::currentDateTime(), 1, GunTestDeposu::para(40), GunTestDeposu::para(0),
                GunTestDeposu::para(10), 40, 0, 0, 0);
        const GunKapanisi::Sonuc s = kapanis.kapat(h, QStringLiteral("YÖNETİCİ"), QDateTime::currentDateTime());
        QCOMPARE(s.ozet.satisSayisi, qint64(6));
        QCOMPARE(s.ozet.nakitSatis, tl(170));
        QCOMPARE(d.acikSatirlar(), qint64(0));
    }

    void ayarYazilamazsaKapanisGecerli()
    {
        GunTestDeposu d;
        QVERIFY(d.env.blockSettings());
        GunKapanisi kapanis(d.b());
        const GunKapanisi::Sonuc s =
            kapanis.kapat(kapanis.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime(d.bugun, QTime(20, 0)));
        QVERIFY(!s.ayarHatasi.isEmpty());
        QCOMPARE(d.acikSatirlar(), qint64(0));
        QCOMPARE(*GunHesabi::sonKapanis(d.b()), QDateTime(d.bugun, QTime(20, 0)));
    }

    // The question lists every figure the archive row takes, each its own
    // value, and from which day when the account reaches back before today.
    void soruMetniRakamlariGosterir_data()
    {
        QTest::addColumn<int>("ilkAcik"); // days before today of the oldest open row, -1 for none
        QTest::addColumn<QString>("baslik");
        QTest::newRow("open since today") << 0 << "KAPATILACAK GÜN HESABI:\r\n";
        QTest::newRow("nothing open") << -1 << "KAPATILACAK GÜN HESABI:\r\n";
        QTest::newRow("open since five days ago") << 5 << "KAPATILACAK GÜN HESABI (09.12.2026 TARİHİNDEN BERİ):\r\n";
    }
    void soruMetniRakamlariGosterir()
    {
        QFETCH(int, ilkAcik);
        QFETCH(QString, baslik);
        KasaOzeti o;
        o.ciro = tl(1250.5);
        o.satisSayisi = 12;
        o.kar = tl(3);
        o.indirim = tl(4);
        o.masraflar = tl(5);
        o.nakitSatis = tl(6);
        o.kartliSatis = tl(7);
        o.borcluSatis = tl(8);
        o.internetSatis = tl(9);
        o.iade = tl(10);
        o.tahsilatNakit = tl(11);
        o.tahsilatKart = tl(12);
        o.tahsilatCek = tl(13);
        o.odemeNakit = tl(14);
        o.odemeKart = tl(15);
        o.odemeCek = tl(16);
        const QDate bugun(2026, 12, 14);
        const QString m = GunKapanisi::soruMetni(
            o, ilkAcik < 0 ? std::nullopt : std::optional<QDate>(bugun.addDays(-ilkAcik)), bugun);
        QVERIFY(m.startsWith(QStringLiteral("GÜN HESABI KAPATMAK İSTEDİĞİNİZDEN EMİN MİSİNİZ?\r\n\r\n")));
        QVERIFY2(m.contains(baslik), qPrintable(m));
        const QStringList satirlar = {
            "TOPLAM CİRO : 1.250,50",   "SATIŞ SAYISI : 12",       "TOPLAM KAR : 3,00",     "TOPLAM İNDİRİM : 4,00",
            "MASRAF & GİDER : 5,00",    "NAKİT SATIŞ : 6,00",      "KARTLI SATIŞ : 7,00",   "BORÇLU SATIŞ : 8,00",
            "İNTERNET SATIŞ : 9,00",    "TOPLAM İADE : 10,00",     "NAKİT TAHSİLAT : 11,00", "KART TAHSİLAT : 12,00",
            "ÇEK TAHSİLAT : 13,00",     "NAKİT ÖDEME : 14,00",     "KART ÖDEME : 15,00",    "ÇEK ÖDEME : 16,00"};
        for (const QString &satir : satirlar)
            QVERIFY2(m.contains(satir + QStringLiteral("\r\n")), qPrintable(satir));
    }
};

VELD_TEST_GUILESS(TestGunKapanisi)
#include "tst_gunkapanisi.moc"
