#include "customers/CariExcelAktarimi.h"
#include "platform/VeldHata.h"
#include "platform/store/AktarimDongusu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TopluUrunYazimi.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "products/ExcelUrunAktarimi.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/TutulanDuzenleme.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

// The sheet two tills import at once: `adet` new products (name, barcode,
// purchase and sale price, stock) or customers (name, mobile number), and
// with `ret` one more record named "RET", which the store refuses.
ExcelSayfasi esZamanliSayfa(bool urun, int adet, bool ret = false)
{
    ExcelSayfasi s;
    s.basliklar = urun ? QStringList{"Ürün Adı", "Barkod", "Alış", "Satış", "Stok", "Not"}
                       : QStringList{"Adı Soyadı", "Telefon"};
    for (int i = 0; i < adet; ++i) {
        if (urun)
            s.satirlar.append({QStringLiteral("Ürün %1").arg(i), QString::number(8000000 + i), "1", "2", "5", ""});
        else
            s.satirlar.append({QStringLiteral("MÜŞTERİ %1").arg(i), QStringLiteral("0561%1").arg(i, 7, 10, QLatin1Char('0'))});
    }
    if (ret)
        s.satirlar.append(urun ? QStringList{"RET", "7999999", "1", "2", "5", ""} : QStringList{"RET", "05619999999"});
    return s;
}

// One till of two importing at once, in a process of its own: its own
// working folder and terminal file, the business store at `yer`. It says
// "hazir" once the sheet is loaded, imports when told on standard input,
// and prints how many records it added and updated.
int esZamanliAktaran(const QString &tur, const QString &yer, const QString &kasa, int adet, bool ret)
{
    try {
        QDir::setCurrent(kasa);
        VeriModulu veri;
        const auto baglanti = veri.uzakVeritabaniBagla(yer);
        if (!baglanti.basarili) {
            std::cerr << "store not opened" << std::endl;
            return 2;
        }
        const bool urun = tur == QLatin1String("urun");
        const ExcelSayfasi sayfa = esZamanliSayfa(urun, adet, ret);
        ExcelUrunAktarimi aktarim(veri);
        if (urun && !aktarim.yukle(sayfa, false).isEmpty())
            return 3;
        std::cout << "hazir" << std::endl;
        std::string basla;
        std::getline(std::cin, basla);
        int yeni = 0;
        int guncellenen = 0;
        qsizetype redler = 0;
        if (urun) {
            const auto s = aktarim.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
            yeni = s.yeni;
            guncellenen = s.guncellenen;
            redler = s.redler.size();
        } else {
            const auto s = CariExcelAktarimi::yaz(veri.baglanti, sayfa);
            yeni = s.yeni;
            guncellenen = s.guncellenen;
            redler = s.redler.size();
        }
        std::cout << yeni << ' ' << guncellenen << ' ' << redler << std::endl;
        return 0;
    } catch (const VeldHata &e) {
        std::cerr << e.metin().toStdString() << std::endl;
        return 1;
    }
}

} // namespace

// The loop an import runs its records through, on a table of the delivered
// store that a trigger makes refuse some names.
class TestAktarimDongusu : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        DeliveredStore::create(QDir::currentPath());
        m_veri = std::make_unique<VeriModulu>();
        Sorgu(m_veri->baglanti, QStringLiteral("CREATE TRIGGER ret BEFORE INSERT ON Musteriler WHEN NEW.AdiSoyadi = 'RET' "
                                               "BEGIN SELECT RAISE(ABORT, 'ad reddedildi'); END"))
            .exec();
    }
    void cleanup()
    {
        // The server's database goes after the till's connections to it.
        m_veri.reset();
        m_sunucu.reset();
        m_env.reset();
    }

    // Whatever the pass, the records the store takes are stored with their
    // own values, the refused ones are listed in order with the store's
    // reason, and those refused before writing never reach the store. An
    // import's own quick pass of few statements (toplu) is run first and,
    // when the store refuses, undone for the record-by-record pass.
    void kayitlar_data()
    {
        QTest::addColumn<AktarimDongusu::Gecis>("gecis");
        QTest::addColumn<bool>("toplu");
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QStringList>("kaydedilen");
        QTest::addColumn<QStringList>("reddedilen");
        const struct
        {
            const char *ad;
            AktarimDongusu::Gecis gecis;
            bool toplu;
        } gecisler[] = {{"each record apart", AktarimDongusu::Gecis::HerKayitAyri, false},
                        {"quick first", AktarimDongusu::Gecis::OnceHizli, false},
                        {"few statements first", AktarimDongusu::Gecis::OnceHizli, true}};
        for (const auto &g : gecisler) {
            QTest::addRow("%s: none refused", g.ad)
                << g.gecis << g.toplu << QStringList{"A", "B"} << QStringList{"A", "B"} << QStringList{};
            QTest::addRow("%s: store refuses the first", g.ad)
                << g.gecis << g.toplu << QStringList{"RET", "A", "B"} << QStringList{"A", "B"} << QStringList{"0 ad reddedildi"};
            QTest::addRow("%s: store refuses two apart", g.ad)
                << g.gecis << g.toplu << QStringList{"A", "RET", "B", "RET", "C"} << QStringList{"A", "B", "C"}
                << QStringList{"1 ad reddedildi", "3 ad reddedildi"};
            QTest::addRow("%s: refused before writing", g.ad)
                << g.gecis << g.toplu << QStringList{"A", "-", "RET", "B"} << QStringList{"A", "B"}
                << QStringList{"1 boş", "2 ad reddedildi"};
            QTest::addRow("%s: refused before writing only", g.ad)
                << g.gecis << g.toplu << QStringList{"A", "-", "B"} << QStringList{"A", "B"} << QStringList{"1 boş"};
        }
    }
    void kayitlar()
    {
        QFETCH(AktarimDongusu::Gecis, gecis);
        QFETCH(bool, toplu);
        QFETCH(QStringList, adlar);
        QFETCH(QStringList, kaydedilen);
        QFETCH(QStringList, reddedilen);
        Baglanti &b = m_veri->baglanti;
        std::unique_ptr<Sorgu> ekle;
        QList<int> ilerleme;
        AktarimDongusu dongu(b, gecis);
        // The quick pass is written inside its transaction, between the
        // frame's two calls; it is prepared before the transaction on a
        // server, inside it on SQLite, whose write lock keeps another
        // import from storing what the preparation found missing.
        QStringList adimlar;
        dongu.cerceve([&] { adimlar << QStringLiteral("açılış"); }, [&] { adimlar << QStringLiteral("kapanış"); });
        if (toplu)
            dongu.toplu([&](AktarimDongusu::Sonuc &s) -> AktarimDongusu::TopluYazim {
                adimlar << QStringLiteral("hazırlık");
                [&] { QCOMPARE(b.transactionDepth(), b.dialect() == Dialect::Postgres ? 0 : 1); }();
                QList<int> yazilacak;
                for (int i = 0; i < adlar.size(); ++i) {
                    if (adlar.at(i) == QLatin1String("-")) {
                        s.redler.append({i, QStringLiteral("boş")});
                        continue;
                    }
                    yazilacak << i;
                    ++s.yeni;
                }
                return [&, yazilacak] {
                    adimlar << QStringLiteral("toplu");
                    QCOMPARE(b.transactionDepth(), 1);
                    for (int i : yazilacak)
                        Sorgu(b, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)"))
                            .bind(adlar.at(i))
                            .bind(QStringLiteral("0555000000%1").arg(i))
                            .exec();
                };
            });
        const AktarimDongusu::Sonuc sonuc = dongu.calistir(
            int(adlar.size()),
            [&](int i) { return adlar.at(i) == QLatin1String("-") ? QStringLiteral("boş") : QString(); },
            [&](int i) {
                ekle->bind(adlar.at(i)).bind(QStringLiteral("0555000000%1").arg(i)).exec();
                return AktarimDongusu::Yazilan::Yeni;
            },
            [&] {
                ekle = std::make_unique<Sorgu>(b, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)"));
            },
            [&](int bitti, int toplam) {
                QCOMPARE(toplam, adlar.size());
                ilerleme << bitti;
            });
        ekle.reset();

        QStringList redler;
        for (const AktarimDongusu::Red &r : sonuc.redler)
            redler << QStringLiteral("%1 %2").arg(r.satir).arg(r.neden.contains(QLatin1String("ad reddedildi"))
                                                                     ? QStringLiteral("ad reddedildi")
                                                                     : r.neden);
        QCOMPARE(redler, reddedilen);
        QCOMPARE(sonuc.yeni, kaydedilen.size());
        QCOMPARE(sonuc.guncellenen, 0);
        QStringList adlarDepoda;
        Sorgu q(b, QStringLiteral("SELECT AdiSoyadi, TelefonNumarasi FROM Musteriler ORDER BY MusteriNo"));
        q.exec();
        while (q.next()) {
            adlarDepoda << q.text(0);
            // Each row holds its own record's number, not a refused one's.
            QCOMPARE(q.text(1), QStringLiteral("0555000000%1").arg(adlar.indexOf(q.text(0))));
        }
        QCOMPARE(adlarDepoda, kaydedilen);
        QCOMPARE(ilerleme, QList<int>{int(adlar.size())});
        if (toplu) {
            // A store refusal undoes the quick pass: the records are written again.
            const bool depoReddetti = reddedilen.join(QLatin1Char(' ')).contains(QLatin1String("ad reddedildi"));
            QCOMPARE(adimlar.mid(0, 4), QStringList({"hazırlık", "açılış", "toplu",
                                                     depoReddetti ? QStringLiteral("açılış") : QStringLiteral("kapanış")}));
        }
    }

    // A failure that is not one record's (here the loop's own step) undoes
    // every record written before it.
    void hataHepsiniGeriAlir()
    {
        Baglanti &b = m_veri->baglanti;
        std::unique_ptr<Sorgu> ekle;
        const QStringList adlar{"A", "B", "C"};
        QVERIFY_THROWS_EXCEPTION(VeldHata, AktarimDongusu(b, AktarimDongusu::Gecis::HerKayitAyri)
                                               .calistir(
                                                   int(adlar.size()), [](int) { return QString(); },
                                                   [&](int i) {
                                                       if (i == 2)
                                                           throw VeldHata(QStringLiteral("tutar taştı"));
                                                       ekle->bind(adlar.at(i)).bind(QStringLiteral("05550000000")).exec();
                                                       return AktarimDongusu::Yazilan::Yeni;
                                                   },
                                                   [&] {
                                                       ekle = std::make_unique<Sorgu>(
                                                           b, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)"));
                                                   }));
        ekle.reset();
        QCOMPARE(Sorgu(b, QStringLiteral("SELECT COUNT(*) FROM Musteriler")).scalar().toInt(), 0);
    }

    // Progress comes every 500 records and once at the end.
    void ilerleme()
    {
        QList<int> adimlar;
        AktarimDongusu(m_veri->baglanti, AktarimDongusu::Gecis::OnceHizli)
            .calistir(
                1200, [](int) { return QString(); }, [](int) { return AktarimDongusu::Yazilan::Guncellenen; }, {},
                [&](int bitti, int toplam) {
                    QCOMPARE(toplam, 1200);
                    adimlar << bitti;
                });
        QCOMPARE(adimlar, (QList<int>{500, 1000, 1200}));
    }

    // On the shared server another session holds the row every record
    // writes (a till hung mid-sale): the import ends after one bounded wait
    // with the reason, nothing of it stored, instead of waiting as long again
    // for each record and calling them all refused.
    void aHeldLockEndsTheImport_data()
    {
        QTest::addColumn<AktarimDongusu::Gecis>("gecis");
        QTest::newRow("each record apart") << AktarimDongusu::Gecis::HerKayitAyri;
        QTest::newRow("quick first") << AktarimDongusu::Gecis::OnceHizli;
    }
    void aHeldLockEndsTheImport()
    {
        QFETCH(AktarimDongusu::Gecis, gecis);
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        SunucuDeposu sunucu;
        Baglanti b(QStringLiteral("b"));
        Baglanti tutan(QStringLiteral("tutan"));
        b.openUri(sunucu.uri());
        tutan.openUri(sunucu.uri());
        Sorgu(tutan, QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi) VALUES (1, 'A')")).exec();
        // The holder stays longer than the import's records would wait together.
        Sorgu(tutan, QStringLiteral("SELECT set_config('idle_in_transaction_session_timeout', '90s', false)")).scalar();
        Islem tutulan(tutan);
        Sorgu(tutan, QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = 1 FOR UPDATE")).scalar();

        std::unique_ptr<Sorgu> yaz;
        QString metin;
        try {
            AktarimDongusu(b, gecis).calistir(
                3, [](int) { return QString(); },
                [&](int i) {
                    yaz->bind(QStringLiteral("B%1").arg(i)).exec();
                    return AktarimDongusu::Yazilan::Guncellenen;
                },
                [&] { yaz = std::make_unique<Sorgu>(b, QStringLiteral("UPDATE Musteriler SET AdiSoyadi = ? WHERE MusteriNo = 1")); });
        } catch (const VeriHatasi &e) {
            metin = e.metin();
        }
        yaz.reset();
        QVERIFY2(metin.startsWith(QStringLiteral("Veritabanı sunucusunda başka bir kasa ya da bir program aynı kayıtlar üzerinde çalışıyor; beklerken süre doldu.")),
                 qPrintable(metin));
        tutulan.rollback();
        QCOMPARE(Sorgu(b, QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = 1")).scalar().toString(),
                 QStringLiteral("A"));
    }

    // On the shared server the session is lost while the quick pass writes
    // (here the server ends it for sitting idle in the transaction): the
    // import ends with what happened, nothing of it stored, instead of
    // writing the records again one by one as if the store had refused one.
    void kopanOturumAktarimiBitirir()
    {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        SunucuDeposu sunucu;
        Baglanti b(QStringLiteral("b"));
        b.openUri(sunucu.uri());
        Sorgu(b, QStringLiteral("SELECT set_config('idle_in_transaction_session_timeout', '1s', false)")).scalar();
        const QString ekle = QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, '05550000000')");
        std::unique_ptr<Sorgu> yaz;
        AktarimDongusu dongu(b, AktarimDongusu::Gecis::OnceHizli);
        dongu.toplu([&](AktarimDongusu::Sonuc &s) -> AktarimDongusu::TopluYazim {
            s.yeni = 2;
            return [&] {
                Sorgu(b, ekle).bind(QStringLiteral("A")).exec();
                QThread::msleep(1500);
                Sorgu(b, ekle).bind(QStringLiteral("B")).exec();
            };
        });
        QString metin;
        try {
            dongu.calistir(
                2, [](int) { return QString(); },
                [&](int i) {
                    yaz->bind(QString(QChar(u'A' + i))).exec();
                    return AktarimDongusu::Yazilan::Yeni;
                },
                [&] { yaz = std::make_unique<Sorgu>(b, ekle); });
        } catch (const VeriHatasi &e) {
            metin = e.metin();
        }
        yaz.reset();
        QVERIFY2(metin.startsWith(QStringLiteral("Veritabanı sunucusu bu kasanın bağlantısını kapattı: kasa bir işlemin "
                                                 "ortasında 5 saniyeden uzun süre veritabanına bir şey göndermedi.")),
                 qPrintable(metin));
        QCOMPARE(Sorgu(b, QStringLiteral("SELECT COUNT(*) FROM Musteriler")).scalar().toInt(), 0);
    }

    // A batch written by one statement writes each of its rows only while
    // it is still what was read (here: the product with that number and
    // barcode). A second session deleting one of them, or giving it another
    // barcode, between the read and the write makes the write throw the
    // conflict's text, which has the pass worked out again; nothing is
    // written over the changed row.
    void eksikYazimCatismadir_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::addColumn<QString>("degisiklik");
        for (const bool sunucuda : {false, true}) {
            const char *depo = sunucuda ? "postgresql" : "sqlite";
            QTest::addRow("%s: deleted", depo) << sunucuda << QStringLiteral("DELETE FROM Urunler WHERE UrunNo = 2");
            QTest::addRow("%s: another barcode", depo)
                << sunucuda << QStringLiteral("UPDATE Urunler SET SeriNumarasi = '999', UrunAdi = 'Başka' WHERE UrunNo = 2");
        }
    }
    void eksikYazimCatismadir()
    {
        QFETCH(bool, sunucuda);
        QFETCH(QString, degisiklik);
        QString yer = QDir::current().filePath(QStringLiteral("veritabani.mdb"));
        if (sunucuda) {
            if (!SunucuDeposu::available())
                QFAIL(qPrintable(SunucuDeposu::missingReason()));
            m_sunucu = std::make_unique<SunucuDeposu>();
            QVERIFY(m_veri->uzakVeritabaniBagla(m_sunucu->uri()).basarili);
            yer = m_sunucu->uri();
        }
        Baglanti &b = m_veri->baglanti;
        for (int no = 1; no <= 3; ++no)
            Sorgu(b, QStringLiteral("INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi) VALUES (?, ?, ?)"))
                .bind(no)
                .bind(QStringLiteral("Ürün %1").arg(no))
                .bind(QString::number(110 + no))
                .exec();
        TopluDegerler d(b, {{QStringLiteral("no"), TopluDegerler::Tamsayi},
                            {QStringLiteral("barkod"), TopluDegerler::Metin},
                            {QStringLiteral("ad"), TopluDegerler::Metin}});
        Sorgu oku(b, QStringLiteral("SELECT UrunNo, SeriNumarasi FROM Urunler ORDER BY UrunNo"));
        oku.exec();
        while (oku.next()) {
            d.tamsayi(oku.integer(0));
            d.metin(oku.text(1));
            d.metin(QStringLiteral("Yeni"));
        }
        {
            Baglanti ikinci(QStringLiteral("ikinci"));
            if (sunucuda)
                ikinci.openUri(yer);
            else
                ikinci.openFile(yer);
            Sorgu(ikinci, degisiklik).exec();
            ikinci.close();
        }
        const QString gitti = QStringLiteral("gitti");
        QString metin;
        try {
            Islem islem(b, Islem::Kip::Guncel);
            d.hepsiniYaz(b,
                         QStringLiteral("UPDATE Urunler SET UrunAdi = d.ad FROM %1 WHERE Urunler.UrunNo = d.no "
                                        "AND Urunler.SeriNumarasi = d.barkod")
                             .arg(d.kaynak()),
                         gitti);
            islem.commit();
        } catch (const GeciciVeriHatasi &e) {
            metin = e.metin();
        }
        QCOMPARE(metin, gitti);
        QCOMPARE(Sorgu(b, QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE UrunAdi = 'Yeni'")).scalar().toInt(), 0);
    }

    // Another till changes the key a record was looked up by (a product's
    // barcode, a customer's number) and its name after the import looked
    // it up and before it wrote; the import waits for that till's row. The
    // other till's edit stays whole, and the sheet's record, whose key no
    // product or customer has any more, becomes a new one.
    void aramaIleYazimArasindaAnahtarDegisir_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::addColumn<bool>("urun");
        for (const bool sunucuda : {false, true}) {
            const char *depo = sunucuda ? "postgresql" : "sqlite";
            QTest::addRow("%s: product", depo) << sunucuda << true;
            QTest::addRow("%s: customer", depo) << sunucuda << false;
        }
    }
    void aramaIleYazimArasindaAnahtarDegisir()
    {
        QFETCH(bool, sunucuda);
        QFETCH(bool, urun);
        // A store of its own, as a shop's shared folder or server: the
        // till's terminal file is not the one the other till holds.
        QString yer;
        QString dosya;
        if (sunucuda) {
            if (!SunucuDeposu::available())
                QFAIL(qPrintable(SunucuDeposu::missingReason()));
            m_sunucu = std::make_unique<SunucuDeposu>();
            yer = dosya = m_sunucu->uri();
        } else {
            yer = QDir::current().filePath(QStringLiteral("ortak"));
            QVERIFY(QDir().mkpath(yer));
            DeliveredStore::create(yer);
            dosya = QDir(yer).filePath(QStringLiteral("veritabani.mdb"));
        }
        QVERIFY(m_veri->uzakVeritabaniBagla(yer).basarili);
        Baglanti &b = m_veri->baglanti;
        if (urun) {
            Sorgu(b, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimAlisFiyati, BirimSatisFiyati, "
                                    "StoktakiBirimMiktari, KategoriNo, GrupAdi) VALUES ('Eski', '111', ?, ?, ?, 1, 'GENEL')"))
                .bind(Money::fromWhole(1))
                .bind(Money::fromWhole(2))
                .bind(Money::fromWhole(3))
                .exec();
            Sorgu(b, QStringLiteral("INSERT INTO UrunHareketleri (UrunNo, UrunAdi, Giris, Cikis, Bakiye) "
                                    "SELECT UrunNo, UrunAdi, StoktakiBirimMiktari, ?, StoktakiBirimMiktari FROM Urunler"))
                .bind(Money())
                .exec();
        } else {
            Sorgu(b, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) "
                                    "VALUES ('ESKİ', '05321234567', ?)"))
                .bind(Money())
                .exec();
        }

        TutulanDuzenleme duzenleme(dosya);
        if (urun)
            duzenleme.duzenle(QStringLiteral("UPDATE Urunler SET SeriNumarasi = ?, UrunAdi = ? WHERE SeriNumarasi = ?"),
                              {QStringLiteral("999"), QStringLiteral("Düzenlenen"), QStringLiteral("111")});
        else
            duzenleme.duzenle(QStringLiteral("UPDATE Musteriler SET TelefonNumarasi = ?, AdiSoyadi = ? "
                                             "WHERE TelefonNumarasi = ?"),
                              {QStringLiteral("05329999999"), QStringLiteral("DÜZENLENEN"), QStringLiteral("05321234567")});
        int yeni = -1;
        int guncellenen = -1;
        QString hata;
        try {
            if (urun) {
                ExcelUrunAktarimi a(*m_veri);
                ExcelSayfasi sayfa = esZamanliSayfa(true, 0);
                sayfa.satirlar.append(QStringList{"Sayfadaki", "111", "4", "5", "10", ""});
                QCOMPARE(a.yukle(sayfa, false), QString());
                const auto s = a.yaz(QStringLiteral("K"), QDateTime::currentDateTime());
                yeni = s.yeni;
                guncellenen = s.guncellenen;
            } else {
                ExcelSayfasi sayfa = esZamanliSayfa(false, 0);
                sayfa.satirlar.append(QStringList{"SAYFADAKİ", "05321234567"});
                const auto s = CariExcelAktarimi::yaz(b, sayfa);
                yeni = s.yeni;
                guncellenen = s.guncellenen;
            }
        } catch (const VeldHata &e) {
            hata = e.metin();
        }
        bool beklendi = false;
        QCOMPARE(duzenleme.bitir(&beklendi), QString());
        QCOMPARE(hata, QString());
        // On a server the import looked the key up while the edit was held,
        // and then waited for it: the case this is about.
        QCOMPARE(beklendi, sunucuda);
        QCOMPARE(yeni, 1);
        QCOMPARE(guncellenen, 0);
        QStringList satirlar;
        if (urun) {
            Sorgu q(b, QStringLiteral("SELECT SeriNumarasi, UrunAdi, BirimSatisFiyati, StoktakiBirimMiktari, "
                                      "(SELECT SUM(Giris) - SUM(Cikis) FROM UrunHareketleri h WHERE h.UrunNo = u.UrunNo) "
                                      "FROM Urunler u ORDER BY UrunNo"));
            q.exec();
            while (q.next())
                satirlar << QStringLiteral("%1 %2 %3 %4 %5")
                                .arg(q.text(0), q.text(1), q.money(2).toText(), q.money(3).toText(), q.money(4).toText());
            QCOMPARE(satirlar, QStringList({"999 Düzenlenen 2,00 3,00 3,00", "111 Sayfadaki 5,00 10,00 10,00"}));
        } else {
            Sorgu q(b, QStringLiteral("SELECT TelefonNumarasi, AdiSoyadi FROM Musteriler ORDER BY MusteriNo"));
            q.exec();
            while (q.next())
                satirlar << q.text(0) + QLatin1Char(' ') + q.text(1);
            QCOMPARE(satirlar, QStringList({"05329999999 DÜZENLENEN", "05321234567 SAYFADAKİ"}));
        }
    }

    // Two tills import one sheet of new records at once, each in a process
    // of its own, into a store in a shared folder or on a server: one
    // product per barcode and one customer per number, each product's
    // movements adding up to its stock, and each till's figures say what it
    // wrote (one added them all, the other found them all). So too when a
    // record the store refuses sends both imports on to the record-by-record
    // pass, which reads from one snapshot on a server.
    void ikiKasaAyniSayfayiAktarir_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::addColumn<bool>("urun");
        QTest::addColumn<bool>("ret");
        for (const bool sunucuda : {false, true}) {
            const char *depo = sunucuda ? "postgresql" : "sqlite";
            for (const bool ret : {false, true}) {
                const char *gecis = ret ? ", record by record" : "";
                QTest::addRow("%s: products%s", depo, gecis) << sunucuda << true << ret;
                QTest::addRow("%s: customers%s", depo, gecis) << sunucuda << false << ret;
            }
        }
    }
    void ikiKasaAyniSayfayiAktarir()
    {
        QFETCH(bool, sunucuda);
        QFETCH(bool, urun);
        QFETCH(bool, ret);
        // The record-by-record pass writes a statement or more a record: on a
        // slow machine 3,000 of them keep the other till waiting past the
        // store's lock bound, and it then stores nothing, which is not the
        // road under test.
        const int Adet = ret ? 300 : 3000;
        QString yer;
        if (sunucuda) {
            if (!SunucuDeposu::available())
                QFAIL(qPrintable(SunucuDeposu::missingReason()));
            m_sunucu = std::make_unique<SunucuDeposu>();
            yer = m_sunucu->uri();
        } else {
            yer = QDir::current().filePath(QStringLiteral("ortak"));
            QVERIFY(QDir().mkpath(yer));
            DeliveredStore::create(yer);
        }
        QVERIFY(m_veri->uzakVeritabaniBagla(yer).basarili);
        Baglanti &b = m_veri->baglanti;
        if (ret) {
            const QString tablo = urun ? QStringLiteral("Urunler") : QStringLiteral("Musteriler");
            const QString ad = urun ? QStringLiteral("UrunAdi") : QStringLiteral("AdiSoyadi");
            if (sunucuda) {
                Sorgu(b, QStringLiteral("CREATE FUNCTION ret() RETURNS trigger LANGUAGE plpgsql AS "
                                        "'BEGIN IF to_jsonb(NEW) ->> TG_ARGV[0] = ''RET'' THEN "
                                        "RAISE EXCEPTION ''ad reddedildi''; END IF; RETURN NEW; END'"))
                    .exec();
                Sorgu(b, QStringLiteral("CREATE TRIGGER ret BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION ret('%2')")
                             .arg(tablo, ad.toLower()))
                    .exec();
            } else {
                Sorgu(b, QStringLiteral("CREATE TRIGGER ret BEFORE INSERT ON %1 WHEN NEW.%2 = 'RET' "
                                        "BEGIN SELECT RAISE(ABORT, 'ad reddedildi'); END")
                             .arg(tablo, ad))
                    .exec();
            }
        }
        QList<QProcess *> kasalar;
        for (int k = 1; k <= 2; ++k) {
            const QString kasa = QDir::current().filePath(QStringLiteral("kasa%1").arg(k));
            QVERIFY(QDir().mkpath(kasa));
            DeliveredStore::create(kasa);
            auto *p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(),
                     TestProgram::childArguments({QStringLiteral("--aktar"), urun ? QStringLiteral("urun") : QStringLiteral("cari"),
                                                  yer, kasa, QString::number(Adet),
                                                  ret ? QStringLiteral("ret") : QStringLiteral("-")}));
            kasalar << p;
        }
        // Both begin once both have loaded the sheet.
        const QDeadlineTimer sinir(240000);
        for (QProcess *p : std::as_const(kasalar)) {
            while (!p->canReadLine() && p->state() != QProcess::NotRunning && !sinir.hasExpired())
                p->waitForReadyRead(1000);
            QCOMPARE(p->readLine().trimmed(), QByteArray("hazir"));
        }
        for (QProcess *p : std::as_const(kasalar)) {
            p->write("basla\n");
            QVERIFY(p->waitForBytesWritten(10000));
        }
        QList<QList<int>> sonuclar;
        for (QProcess *p : std::as_const(kasalar)) {
            QVERIFY(p->waitForFinished(240000));
            const QByteArray hata = p->readAllStandardError();
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, hata.constData());
            QList<int> s;
            for (const QByteArray &sayi : p->readAllStandardOutput().trimmed().split(' '))
                s << sayi.toInt();
            sonuclar << s;
            delete p;
        }
        std::sort(sonuclar.begin(), sonuclar.end());
        const int redler = ret ? 1 : 0;
        QCOMPARE(sonuclar, (QList<QList<int>>{{0, Adet, redler}, {Adet, 0, redler}}));

        const QString sayim = urun ? QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT SeriNumarasi) FROM Urunler")
                                   : QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT TelefonNumarasi) FROM Musteriler");
        Sorgu q(b, sayim);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(QString("%1|%2").arg(q.integer(0)).arg(q.integer(1)), QString("%1|%1").arg(Adet));
        q.drain();
        if (urun) {
            QCOMPARE(Sorgu(b, QStringLiteral("SELECT COUNT(*) FROM UrunHareketleri")).scalar().toInt(), Adet);
            QCOMPARE(Sorgu(b, QStringLiteral("SELECT COUNT(*) FROM Urunler u WHERE StoktakiBirimMiktari <> (SELECT "
                                             "SUM(Giris) - SUM(Cikis) FROM UrunHareketleri h WHERE h.UrunNo = u.UrunNo)"))
                         .scalar()
                         .toInt(),
                     0);
        }
    }

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<SunucuDeposu> m_sunucu;
    std::unique_ptr<VeriModulu> m_veri;
};

static int aktarimDongusuMain(int argc, char **argv)
{
    if (argc == 7 && qstrcmp(argv[1], "--aktar") == 0) {
        QCoreApplication app(argc, argv);
        return esZamanliAktaran(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                QString::fromLocal8Bit(argv[4]), atoi(argv[5]), qstrcmp(argv[6], "ret") == 0);
    }
    return TestProgram::runIn<QCoreApplication, TestAktarimDongusu>(argc, argv);
}

VELD_TEST_OWN_MAIN(aktarimDongusuMain)
#include "tst_aktarimdongusu.moc"
