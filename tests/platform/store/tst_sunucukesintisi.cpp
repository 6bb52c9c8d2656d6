// A till on a shared server when the server goes away: restarted (an update,
// a power cut of the server), stopped for a while, or the till's session
// ended by the server. The till's next action works without a restart of
// the program, nothing is stored twice, and while the server is away the
// message says so with the server's own text.

#include "backoffice/MasrafDefteri.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/SatisKaydedici.h"
#include "sales/SepetGirisi.h"
#include "support/OzelSunucu.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <memory>

namespace {

const QString Barkod = QStringLiteral("8690000000017");
const Money Fiyat = Money::fromWhole(10);
const Money IlkStok = Money::fromWhole(100);

// One till: its own folder and local store, the business tables on a server.
struct Kasa : TestDeposu
{
    QString baglanmaMetni;
    qlonglong urunNo = 0;

    explicit Kasa(const QString &uri)
    {
        const auto sonuc = veri->uzakVeritabaniBagla(uri);
        if (!sonuc.basarili)
            baglanmaMetni = sonuc.metin;
    }

    void urunEkle()
    {
        Sorgu ekle = Sorgu::insert(b(), "Urunler", {{"UrunAdi", "ÇAY"}, {"SeriNumarasi", Barkod},
                                                    {"StoktakiBirimMiktari", QVariant::fromValue(IlkStok)},
                                                    {"BirimSatisFiyati", QVariant::fromValue(Fiyat)}});
        ekle.exec();
        urunNo = ekle.lastInsertId();
    }

    // A barcode scanned: the product found, or the store's error thrown.
    void barkodOkut()
    {
        const auto urun = SepetGirisi(b()).barkodlaBul(Barkod);
        if (!urun)
            throw VeldHata(QStringLiteral("ürün bulunamadı"));
    }

    // One product in the cart (kept when a sale fails), then a cash sale of it.
    void sat()
    {
        if (Sorgu(veri->baglanti2, "SELECT count(*) FROM GeciciSatilanUrunler").scalar().toInt() == 0)
            Sorgu(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                                   "BirimSatisFiyati, UrunSatisTutari) "
                                   "VALUES (0, ?, 'ÇAY', ?, 1, ?, ?)")
                .bind(urunNo)
                .bind(Barkod)
                .bind(QVariant::fromValue(Fiyat))
                .bind(QVariant::fromValue(Fiyat))
                .exec();
        SatisKaydedici kaydedici(b(), veri->baglanti2);
        SatisGirdisi g;
        g.satirlar = kaydedici.sepetiOku();
        g.toplam = Fiyat;
        g.kullaniciAdi = QStringLiteral("ADMIN");
        g.kullaniciTipi = QStringLiteral("Yönetici");
        // No receipt printed first: the sale takes its number while it is stored.
        kaydedici.kaydet(g);
    }

    // An expense: one row written outside any transaction.
    void masrafYaz() { MasrafDefteri(b()).ekle(QStringLiteral("KİRA"), QString(), Fiyat, QDate(2026, 12, 15)); }

    void yap(const QString &islem)
    {
        if (islem == QLatin1String("barkod"))
            barkodOkut();
        else if (islem == QLatin1String("satis"))
            sat();
        else
            masrafYaz();
    }

    int say(const char *tablo) { return Sorgu(b(), QStringLiteral("SELECT count(*) FROM %1").arg(tablo)).scalar().toInt(); }

    // What the action stored, and that nothing went in twice.
    void islemlerSayilir(const QString &islem, int kez)
    {
        if (islem == QLatin1String("satis")) {
            QCOMPARE(say("Satislar"), kez);
            QCOMPARE(say("SatilanUrunler"), kez);
            QCOMPARE(say("satisHareketleri"), kez);
            QCOMPARE(Sorgu(b(), "SELECT count(DISTINCT SatisNo) FROM Satislar").scalar().toInt(), kez);
            Sorgu stok(b(), "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?");
            stok.bind(urunNo).exec();
            QVERIFY(stok.next());
            QCOMPARE(stok.money(0).units(), (IlkStok - Money::fromWhole(kez)).units());
            while (stok.next()) {
            }
            QCOMPARE(Sorgu(veri->baglanti2, "SELECT count(*) FROM GeciciSatilanUrunler").scalar().toInt(), 0);
        } else if (islem == QLatin1String("masraf")) {
            QCOMPARE(say("MasrafGiderler"), kez);
        }
    }

    // The terminal's own tables stay in the local file, and the windows'
    // views of the business tables stay open.
    void yerelDepoEtkilenmedi()
    {
        QCOMPARE(veri->baglanti2.dialect(), Dialect::Sqlite);
        QVERIFY(Sorgu(veri->baglanti2, "SELECT count(*) FROM Kullanicilar").scalar().toInt() > 0);
        QVERIFY(veri->tableUrunler.isOpen());
        veri->tableUrunler.first();
        QCOMPARE(veri->tableUrunler.text("SeriNumarasi"), Barkod);
    }
};

// The message a failed action shows: what is wrong, then the server's text.
void mesajTeknikBilgiyiTasir(const QString &metin)
{
    QVERIFY2(metin.startsWith(QStringLiteral("Veritabanı sunucusuna ulaşılamıyor ya da bağlantı koptu.")),
             qPrintable(metin));
    const qsizetype at = metin.indexOf(QStringLiteral("\n\nTeknik bilgi: "));
    QVERIFY2(at > 0, qPrintable(metin));
    QVERIFY2(!metin.mid(at + 16).trimmed().isEmpty(), qPrintable(metin));
}

QString hataMetni(Kasa &kasa, const QString &islem)
{
    try {
        kasa.yap(islem);
    } catch (const VeldHata &e) {
        return e.metin();
    }
    return QString();
}

} // namespace

class TestSunucuKesintisi : public QObject
{
    Q_OBJECT

    std::unique_ptr<OzelSunucu> m_sunucu;

private slots:
    void initTestCase()
    {
        m_sunucu = std::make_unique<OzelSunucu>();
        QVERIFY2(m_sunucu->ready(), qPrintable(m_sunucu->error()));
        QVERIFY2(SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));
    }

    void cleanupTestCase() { m_sunucu.reset(); }

    void sonrakiIslemYenidenBaglanir_data()
    {
        QTest::addColumn<QString>("kesinti");
        QTest::addColumn<QString>("islem");
        for (const char *kesinti : {"server restarted", "session terminated"})
            for (const char *islem : {"barkod", "satis", "masraf"})
                QTest::addRow("%s, %s", kesinti, islem) << QString::fromLatin1(kesinti) << QString::fromLatin1(islem);
    }

    // The till stays open and idle while the server restarts (or ends its
    // session); the cashier's next action simply works.
    void sonrakiIslemYenidenBaglanir()
    {
        QFETCH(QString, kesinti);
        QFETCH(QString, islem);
        const bool yenidenBaslat = kesinti == QLatin1String("server restarted");
        std::unique_ptr<SunucuDeposu> paylasilan;
        QString uri;
        if (yenidenBaslat) {
            uri = m_sunucu->yeniDepo();
        } else {
            paylasilan = std::make_unique<SunucuDeposu>();
            uri = paylasilan->uri();
        }
        Kasa kasa(uri);
        QVERIFY2(kasa.baglanmaMetni.isEmpty(), qPrintable(kasa.baglanmaMetni));
        kasa.urunEkle();
        const QString once = hataMetni(kasa, islem);
        QVERIFY2(once.isEmpty(), qPrintable(once));

        for (int kez = 2; kez <= 3; ++kez) {
            if (yenidenBaslat) {
                QVERIFY2(m_sunucu->yenidenBaslat(), qPrintable(m_sunucu->error()));
            } else {
                Baglanti yonetici(QStringLiteral("yonetici"));
                yonetici.openUri(uri);
                const QVariant pid = Sorgu(kasa.b(), "SELECT pg_backend_pid()").scalar();
                // Waits until the session is gone.
                QVERIFY(Sorgu(yonetici, "SELECT pg_terminate_backend(?, 10000)").bind(pid).scalar().toBool());
            }
            const QString hata = hataMetni(kasa, islem);
            QVERIFY2(hata.isEmpty(), qPrintable(hata));
        }
        kasa.islemlerSayilir(islem, 3);
        kasa.yerelDepoEtkilenmedi();
    }

    void sunucuYokkenMesajVerirSonraCalisir_data()
    {
        QTest::addColumn<bool>("hemen");
        QTest::addColumn<QString>("islem");
        for (const bool hemen : {false, true})
            for (const char *islem : {"barkod", "satis", "masraf"})
                QTest::addRow("%s, %s", hemen ? "stopped at once" : "stopped", islem)
                    << hemen << QString::fromLatin1(islem);
    }

    // While the server is away every action says so with the server's text,
    // and each tries again; once it is back the next action works.
    void sunucuYokkenMesajVerirSonraCalisir()
    {
        QFETCH(bool, hemen);
        QFETCH(QString, islem);
        Kasa kasa(m_sunucu->yeniDepo());
        QVERIFY2(kasa.baglanmaMetni.isEmpty(), qPrintable(kasa.baglanmaMetni));
        kasa.urunEkle();
        const QString once = hataMetni(kasa, islem);
        QVERIFY2(once.isEmpty(), qPrintable(once));

        QVERIFY2(m_sunucu->durdur(hemen), qPrintable(m_sunucu->error()));
        for (int deneme = 0; deneme < 2; ++deneme) {
            const QString hata = hataMetni(kasa, islem);
            mesajTeknikBilgiyiTasir(hata);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(m_sunucu->baslat(), qPrintable(m_sunucu->error()));

        const QString hata = hataMetni(kasa, islem);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        kasa.islemlerSayilir(islem, 2);
        kasa.yerelDepoEtkilenmedi();
    }
};

VELD_TEST_GUILESS(TestSunucuKesintisi)
#include "tst_sunucukesintisi.moc"
