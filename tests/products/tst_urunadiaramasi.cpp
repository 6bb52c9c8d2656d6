#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "products/ExcelUrunAktarimi.h"
#include "products/UrunListesi.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <memory>

// The picker's search for any part of a name, served by the trigram index of
// each engine, finds exactly what the LIKE search over every name finds:
// Turkish letters in either case (I/ı and İ/i are two pairs), a quote, "%"
// and "_" as letters, and names changed or deleted since the index was made.
class TestUrunAdiAramasi : public QObject
{
    Q_OBJECT

    struct Dukkan : TestDeposu
    {
        explicit Dukkan(bool sunucuda)
            : TestDeposu(sunucuda ? Yer::Sunucu : Yer::Klasor)
        {
            for (const char *ad : {"IRMAK ÇİFTLİĞİ", "ırmak suyu", "İNCİ KÜPE", "inci tanesi", "Kışlık Ilık Mont",
                                   "ŞEKERLİ ÇAY", "şeker", "MISIR UNU", "mısır", "Misir Çarşısı", "KIZ'IN KALEMİ",
                                   "%50 İNDİRİMLİ", "A_B ÇİVİ", "AXB ÇİVİ", "ÇİKOLATA", "çikolatalı gofret"})
                urunEkle(QString::fromUtf8(ad));
        }
        void urunEkle(const QString &ad)
        {
            Sorgu(veri->baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, BirimSatisFiyati) VALUES (?, ?)"))
                .bind(ad)
                .bind(Money::fromWhole(1))
                .exec();
        }
        QStringList ara(const QString &metin)
        {
            UrunListesi liste(veri->baglanti);
            liste.ara(metin);
            QStringList adlar;
            // Small pages, so the search runs again from each page's last row.
            while (!liste.bitti())
                for (const UrunListesiSatiri &s : liste.sonrakiSayfa(3))
                    adlar.append(s.UrunAdi);
            return adlar;
        }
        // The same search without the index: LIKE over every name.
        QStringList likeIle(const QString &metin)
        {
            QString d = metin;
            d.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                .replace(QLatin1Char('%'), QLatin1String("\\%"))
                .replace(QLatin1Char('_'), QLatin1String("\\_"));
            Sorgu q(veri->baglanti,
                    QStringLiteral("SELECT UrunAdi FROM Urunler WHERE UrunAdi LIKE ? ESCAPE '\\' ORDER BY UrunAdi, UrunNo"));
            q.bind(QLatin1Char('%') + d + QLatin1Char('%')).exec();
            QStringList adlar;
            while (q.next())
                adlar.append(q.text(0));
            return adlar;
        }
    };

    static QStringList sirali(QStringList l)
    {
        l.sort();
        return l;
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }

    void ayniSatirlar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("dotless I, upper") << "IRM" << QStringList{"IRMAK ÇİFTLİĞİ", "ırmak suyu"};
        QTest::newRow("dotless ı, lower") << "ırma" << QStringList{"IRMAK ÇİFTLİĞİ", "ırmak suyu"};
        QTest::newRow("i is not ı") << "irma" << QStringList{};
        QTest::newRow("dotted İ") << "İNCİ" << QStringList{"İNCİ KÜPE", "inci tanesi"};
        QTest::newRow("dotted i, lower") << "nci" << QStringList{"İNCİ KÜPE", "inci tanesi"};
        QTest::newRow("I is not İ") << "INCI" << QStringList{};
        QTest::newRow("mısır, not misir") << "MISIR" << QStringList{"MISIR UNU", "mısır"};
        QTest::newRow("misir, not mısır") << "misi" << QStringList{"Misir Çarşısı"};
        QTest::newRow("ş and ç") << "şEKER" << QStringList{"ŞEKERLİ ÇAY", "şeker"};
        QTest::newRow("inside a word") << "ILIK" << QStringList{"Kışlık Ilık Mont"};
        QTest::newRow("across words") << "k ılık m" << QStringList{"Kışlık Ilık Mont"};
        QTest::newRow("quote") << "Z'IN" << QStringList{"KIZ'IN KALEMİ"};
        QTest::newRow("percent as a letter") << "%50" << QStringList{"%50 İNDİRİMLİ"};
        QTest::newRow("underscore as a letter") << "A_B" << QStringList{"A_B ÇİVİ"};
        QTest::newRow("two letters") << "çi" << QStringList{"A_B ÇİVİ", "AXB ÇİVİ", "IRMAK ÇİFTLİĞİ", "ÇİKOLATA",
                                                           "çikolatalı gofret"};
        QTest::newRow("nowhere") << "zzyzx" << QStringList{};
    }

    void ayniSatirlar()
    {
        QFETCH_GLOBAL(bool, sunucuda);
        QFETCH(QString, metin);
        QFETCH(QStringList, beklenen);
        Dukkan dk(sunucuda);
        const QStringList bulunan = dk.ara(metin);
        QCOMPARE(sirali(bulunan), sirali(beklenen));
        QCOMPARE(bulunan, dk.likeIle(metin));
    }

    // Names added, changed and deleted are found as they are now.
    void degisenAdlar()
    {
        QFETCH_GLOBAL(bool, sunucuda);
        Dukkan dk(sunucuda);
        Baglanti &b = dk.veri->baglanti;
        Sorgu(b, QStringLiteral("UPDATE Urunler SET UrunAdi = ? WHERE UrunAdi = ?"))
            .bind(QStringLiteral("SIRMA İPLİK"))
            .bind(QStringLiteral("ırmak suyu"))
            .exec();
        Sorgu(b, QStringLiteral("DELETE FROM Urunler WHERE UrunAdi = ?")).bind(QStringLiteral("IRMAK ÇİFTLİĞİ")).exec();
        dk.urunEkle(QStringLiteral("Kırmızı ırmak taşı"));
        QCOMPARE(sirali(dk.ara(QStringLiteral("IRMA"))), (QStringList{"Kırmızı ırmak taşı", "SIRMA İPLİK"}));
        QCOMPARE(dk.ara(QStringLiteral("irma")), QStringList{});
        QCOMPARE(dk.ara(QStringLiteral("ıRMA İp")), QStringList{"SIRMA İPLİK"});
        Sorgu(b, QStringLiteral("UPDATE Urunler SET UrunAdi = NULL WHERE UrunAdi = ?"))
            .bind(QStringLiteral("SIRMA İPLİK"))
            .exec();
        QCOMPARE(dk.ara(QStringLiteral("SIRMA")), QStringList{});
    }

    // Products the Excel import writes, new and known, are found by the
    // names it left them with, and not by names it replaced or refused; the
    // names written after it are found as well.
    void aktarilanAdlar()
    {
        QFETCH_GLOBAL(bool, sunucuda);
        Dukkan dk(sunucuda);
        Baglanti &b = dk.veri->baglanti;
        for (const auto &[ad, barkod] : {std::pair{"ESKİ ÇAY", "111"}, {"ŞEKER KAMIŞI", "222"}, {"MISIR GEVREĞİ", "333"}})
            Sorgu(b, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati) VALUES (?, ?, ?)"))
                .bind(QString::fromUtf8(ad))
                .bind(QString::fromUtf8(barkod))
                .bind(Money::fromWhole(1))
                .exec();
        // The store refuses one record, so the import goes the way that
        // writes each record on its own.
        Sorgu(b, sunucuda ? QStringLiteral("ALTER TABLE Urunler ADD CONSTRAINT bozuk CHECK (UrunAdi <> 'BOZUK')")
                          : QStringLiteral("CREATE TRIGGER bozuk BEFORE UPDATE ON Urunler WHEN NEW.UrunAdi = 'BOZUK' "
                                           "BEGIN SELECT RAISE(ABORT, 'reddedildi'); END"))
            .exec();

        ExcelSayfasi sayfa;
        sayfa.basliklar = {"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"};
        sayfa.satirlar = {{"Irmak Çayı", "111", "1", "2", "5"},          // known, renamed
                          {"ŞEKER KAMIŞI", "222", "1", "3", "5"},        // known, the same name
                          {"BOZUK", "333", "1", "2", "5"},               // known, refused by the store
                          {"ırmak taşı", "444", "1", "2", "5"},          // new
                          {"İğne İplik", "555", "1", "2", "5"},          // new
                          {"Yeni Ürün", "666", "1", "2", "5"},           // new,
                          {"Yeni Ürün İkinci Ad", "666", "1", "2", "6"}}; // then renamed
        ExcelUrunAktarimi aktarim(*dk.veri);
        QCOMPARE(aktarim.yukle(sayfa, false), QString());
        const ExcelUrunAktarimi::Sonuc sonuc = aktarim.yaz(QStringLiteral("K"), QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        QCOMPARE(sonuc.yeni, 3);
        QCOMPARE(sonuc.guncellenen, 3);
        QCOMPARE(sonuc.redler.size(), 1);

        // Every name in the store, imported or not, is found whole.
        Sorgu adlar(b, QStringLiteral("SELECT UrunAdi FROM Urunler ORDER BY UrunNo"));
        adlar.exec();
        QStringList hepsi;
        while (adlar.next())
            hepsi.append(adlar.text(0));
        QCOMPARE(hepsi.size(), 16 + 3 + 3);
        for (const QString &ad : std::as_const(hepsi))
            QVERIFY2(dk.ara(ad).contains(ad), qPrintable(ad));
        const QList<std::pair<QString, QStringList>> aramalar = {
            {"IRMA", {"IRMAK ÇİFTLİĞİ", "Irmak Çayı", "ırmak suyu", "ırmak taşı"}},
            {"ESKİ", {}},
            {"KAMIŞ", {"ŞEKER KAMIŞI"}},
            {"GEVREĞ", {"MISIR GEVREĞİ"}},
            {"BOZUK", {}},
            {"iğne", {"İğne İplik"}},
            {"yeni ürün", {"Yeni Ürün İkinci Ad"}},
            {"İKİNCİ", {"Yeni Ürün İkinci Ad"}},
        };
        for (const auto &[metin, beklenen] : aramalar) {
            QCOMPARE(sirali(dk.ara(metin)), sirali(beklenen));
            QCOMPARE(dk.ara(metin), dk.likeIle(metin));
        }

        // Names written after the import are kept as before.
        dk.urunEkle(QStringLiteral("Sonra Gelen Irmak"));
        Sorgu(b, QStringLiteral("UPDATE Urunler SET UrunAdi = ? WHERE SeriNumarasi = ?"))
            .bind(QStringLiteral("Dikiş İğnesi"))
            .bind(QStringLiteral("555"))
            .exec();
        QCOMPARE(dk.ara(QStringLiteral("ırma")).size(), 5);
        QCOMPARE(dk.ara(QStringLiteral("iplik")), QStringList{});
        QCOMPARE(dk.ara(QStringLiteral("DİKİŞ")), QStringList{"Dikiş İğnesi"});
    }

    // An import that changes no name (only prices and stock here) leaves
    // the search keeping itself up to date: names written by hand after it
    // are found.
    void yalnizFiyatAktarimi()
    {
        QFETCH_GLOBAL(bool, sunucuda);
        Dukkan dk(sunucuda);
        Baglanti &b = dk.veri->baglanti;
        Sorgu(b, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati) VALUES (?, ?, ?)"))
            .bind(QStringLiteral("ESKİ ÇAY"))
            .bind(QStringLiteral("111"))
            .bind(Money::fromWhole(1))
            .exec();
        ExcelSayfasi sayfa;
        sayfa.basliklar = {"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"};
        sayfa.satirlar = {{"ESKİ ÇAY", "111", "1", "9", "5"}};
        ExcelUrunAktarimi aktarim(*dk.veri);
        QCOMPARE(aktarim.yukle(sayfa, false), QString());
        const ExcelUrunAktarimi::Sonuc sonuc = aktarim.yaz(QStringLiteral("K"), QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        QCOMPARE(sonuc.guncellenen, 1);
        QCOMPARE(sonuc.yeni, 0);

        dk.urunEkle(QStringLiteral("Elle Eklenen Irmak Taşı"));
        QCOMPARE(dk.ara(QStringLiteral("elle eklenen")), QStringList{"Elle Eklenen Irmak Taşı"});
        Sorgu(b, QStringLiteral("UPDATE Urunler SET UrunAdi = ? WHERE SeriNumarasi = ?"))
            .bind(QStringLiteral("YENİ DEMLİK"))
            .bind(QStringLiteral("111"))
            .exec();
        QCOMPARE(dk.ara(QStringLiteral("demlik")), QStringList{"YENİ DEMLİK"});
        QCOMPARE(dk.ara(QStringLiteral("eski çay")), QStringList{});
    }

    // The index exists on a new store and is made on one that lacks it.
    void eskiDepoDiziniAlir()
    {
        QFETCH_GLOBAL(bool, sunucuda);
        Dukkan dk(sunucuda);
        const QString varMi = sunucuda
                                  ? QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = 'ix_urunler_ad_trgm'")
                                  : QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'UrunAdiArama'");
        QVERIFY(!Sorgu(dk.veri->baglanti, varMi).scalar().isNull());
        Sorgu(dk.veri->baglanti, sunucuda ? QStringLiteral("DROP INDEX ix_urunler_ad_trgm")
                                          : QStringLiteral("DROP TABLE UrunAdiArama"))
            .exec();
        if (!sunucuda)
            Sorgu(dk.veri->baglanti, QStringLiteral("DROP TRIGGER UrunAdiArama_ekle")).exec();
        dk.veri.reset();
        dk.veri = std::make_unique<VeriModulu>();
        if (dk.sunucu && !dk.veri->uzakVeritabaniBagla(dk.sunucu->uri()).basarili)
            QFAIL("the server's store does not open");
        QVERIFY(!Sorgu(dk.veri->baglanti, varMi).scalar().isNull());
        // The names already in the store are found through the new index.
        QCOMPARE(sirali(dk.ara(QStringLiteral("ırma"))), (QStringList{"IRMAK ÇİFTLİĞİ", "ırmak suyu"}));
        dk.urunEkle(QStringLiteral("Irmak kenarı"));
        QCOMPARE(dk.ara(QStringLiteral("ırma")).size(), 3);
    }

    // A text that thousands of names hold is found page by page as well, and
    // so is a text whose other words thousands of names hold.
    void cokAdinTasidigiMetin_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("adet");
        QTest::newRow("every name") << "şekerl" << 2101;
        QTest::newRow("a rare number after a common word") << "ŞEKERLEME 0042" << 1;
        QTest::newRow("a common word after a rare one") << "0042 ş" << 0;
        QTest::newRow("a few numbers, over pages") << "şekerleme 012" << 10;
        QTest::newRow("a number no name holds") << "Şekerleme 9999" << 0;
        QTest::newRow("a short number, every name") << "ŞEKERLEME 0" << 1000;
        QTest::newRow("the odd one, Turkish case") << "şekerlİ ç" << 1;
    }

    void cokAdinTasidigiMetin()
    {
        QFETCH_GLOBAL(bool, sunucuda);
        QFETCH(QString, metin);
        QFETCH(int, adet);
        Dukkan dk(sunucuda);
        {
            Islem islem(dk.veri->baglanti);
            for (int i = 0; i < 2100; ++i)
                dk.urunEkle(QStringLiteral("ŞEKERLEME %1").arg(i, 4, 10, QLatin1Char('0')));
            islem.commit();
        }
        if (sunucuda)
            Sorgu(dk.veri->baglanti, QStringLiteral("ANALYZE Urunler")).exec();
        const QStringList bulunan = dk.ara(metin);
        QCOMPARE(bulunan.size(), adet);
        QCOMPARE(bulunan, dk.likeIle(metin));
    }
};

VELD_TEST_GUILESS(TestUrunAdiAramasi)
#include "tst_urunadiaramasi.moc"
