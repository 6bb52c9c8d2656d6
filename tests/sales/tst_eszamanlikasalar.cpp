// Several tills selling at once on one shared server store: four processes
// store their sales at the same time while the server drops connections,
// and the store must come out whole and consistent.

#include "platform/store/DegerDonusumu.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "sales/SatisKaydedici.h"
#include "sales/SatisNoAtayici.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>

namespace {

// Kasalar is both the number of processes started and the count of distinct KullaniciAdi that must
// appear on the server before a connection is cut, so the two uses have to stay on this one
// constant.
constexpr int Kasalar = 4;
constexpr int Urunler = 20;
constexpr int Musteriler = 10;
// Far above what can be sold, so stock stays positive: with 150 sales a till sells at most 150 × 5
// lines × 3 pieces = 2250, and four tills 9000 together.
const Money IlkStok = Money::fromWhole(1000000);
const Money Fiyat = Money::fromWhole(10);

// Sales per till: 500 by hand (VELD_KASA_SATIS=500); fewer by default so
// the suite stays short on a loaded machine.
int satisSayisi()
{
    // An unset variable or one that is not a number reads as 0, so both fall to the default, as a
    // negative value does.
    const int n = qEnvironmentVariableIntValue("VELD_KASA_SATIS");
    return n > 0 ? n : 150;
}

// One till: its own working folder and local store, the business tables
// on the server. Prints per product the quantity it sold, and the count of
// sales it stored.
int kasa(int no, const QString &uri, int satis)
{
    TestDeposu deposu;
    VeriModulu &veri = *deposu.veri;
    const auto baglandi = veri.uzakVeritabaniBagla(uri);
    // Exit code 2 means the till never reached the server, and 3 below means that a sale failed.
    // The parent accepts only 0 and shows the stderr text otherwise.
    if (!baglandi.basarili) {
        std::fprintf(stderr, "kasa %d: %s\n", no, qPrintable(baglandi.metin));
        return 2;
    }
    // The seed depends on the till's number (till 1 gets 7936, till 2 gets 15855), so the baskets
    // differ between tills but repeat from run to run. Only the interleaving of the processes
    // changes.
    QRandomGenerator rastgele(quint32(no) * 7919u + 17u);
    // Indexed by product number, which starts at 1; entry 0 stays unused.
    QList<qint64> satilan(Urunler + 1, 0);
    int kaydedilen = 0;
    for (int i = 0; i < satis; ++i) {
        const int satirSayisi = 1 + int(rastgele.bounded(5));
        Money toplam;
        QList<QPair<int, int>> satirlar;
        for (int k = 0; k < satirSayisi; ++k) {
            // The same product may be drawn twice for one basket. It then makes two lines, and
            // both quantities are added to its count after the sale.
            const int urun = 1 + int(rastgele.bounded(Urunler));
            const int adet = 1 + int(rastgele.bounded(3));
            satirlar.append({urun, adet});
            // The line goes in with SatisNo 0 because the sale has no number yet. It must be
            // written before sepetiOku() collects the basket. Nothing in this loop empties the
            // table between sales.
            Sorgu(veri.baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                                  "BirimSatisFiyati, UrunSatisTutari) VALUES (0, ?, ?, ?, ?, ?, ?)")
                .bind(urun)
                .bind(QString("ÜRÜN %1").arg(urun))
                .bind(QString::number(100 + urun))
                .bind(double(adet))
                .bind(QVariant::fromValue(Fiyat))
                .bind(QVariant::fromValue(Fiyat.times(adet)))
                .exec();
            // Adds up the same amounts the lines carry, so the sale's total can be checked against
            // the sum of its lines: 2 and 3 pieces at 10 give 20 + 30 = 50.
            toplam += Fiyat.times(adet);
        }
        SatisKaydedici kaydedici(veri.baglanti, veri.baglanti2);
        SatisGirdisi g;
        g.satirlar = kaydedici.sepetiOku();
        g.toplam = toplam;
        g.kullaniciAdi = QString("KASA %1").arg(no);
        g.kullaniciTipi = "Yönetici";
        // About one sale in three goes on credit; the others keep the payment type a new
        // SatisGirdisi starts with. The customer number lies in 1 to 10, the rows the parent
        // inserted.
        if (rastgele.bounded(3) == 0) {
            const int musteri = 1 + int(rastgele.bounded(Musteriler));
            g.odeme.tur = OdemeTuru::Veresiye;
            g.odeme.musteriNo = musteri;
            g.odeme.musteriAdi = QString("MÜŞTERİ %1").arg(musteri);
        }
        try {
            // Every other sale reserves its number first, as one whose receipt
            // prints before storing; the rest take it while they are stored.
            if (i % 2 == 0) {
                const auto numara = SatisNoAtayici(veri.baglanti).ayir();
                // A reservation without a number ends the till instead of letting the sale go on
                // to be numbered while it is stored, which would hide the failure.
                if (!numara.numara)
                    throw VeriHatasi(numara.hata);
                g.odeme.satisNo = numara.numara;
                g.odeme.numaraAyrildi = true;
            }
            kaydedici.kaydet(g);
            // Counted only once kaydet() has returned, so a sale that threw is in neither printed
            // figure.
            ++kaydedilen;
            for (const auto &s : satirlar)
                satilan[s.first] += s.second;
        } catch (const VeldHata &e) {
            // The first error ends the till without printing any totals. A cut connection
            // therefore has to be overcome inside the calls above; if it surfaces here, the test
            // fails.
            std::fprintf(stderr, "kasa %d, satış %d: %s\n", no, i, qPrintable(e.metin()));
            return 3;
        }
    }
    for (int u = 1; u <= Urunler; ++u)
        std::printf("urun %d %lld\n", u, static_cast<long long>(satilan[u]));
    // The parent splits these lines at single spaces and goes by the first word, so the format and
    // its reader in dortKasaAyniAnda() must change together.
    std::printf("satis %d\n", kaydedilen);
    return 0;
}

} // namespace

// The parent side: it fills the server store, starts this same executable once per till, cuts
// connections while they sell, and then holds the tills' printed figures against the stored rows.
class TestEsZamanliKasalar : public QObject
{
    Q_OBJECT

private slots:
    void dortKasaAyniAnda()
    {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        TestEnv env;
        SunucuDeposu sunucu;
        // The parent's own connection, used to fill the store, to cut the tills' connections and
        // to run the checks at the end.
        Baglanti b(QStringLiteral("denetim"));
        b.openUri(sunucu.uri());
        for (int u = 1; u <= Urunler; ++u)
            Sorgu::insert(b, "Urunler", {{"UrunAdi", QString("ÜRÜN %1").arg(u)}, {"SeriNumarasi", QString::number(100 + u)},
                                         {"StoktakiBirimMiktari", QVariant::fromValue(IlkStok)},
                                         {"BirimSatisFiyati", QVariant::fromValue(Fiyat)}})
                .exec();
        for (int m = 1; m <= Musteriler; ++m)
            Sorgu::insert(b, "Musteriler", {{"AdiSoyadi", QString("MÜŞTERİ %1").arg(m)}, {"BabaAdi", "0"},
                                            {"ToplamBorc", QVariant::fromValue(Money())}})
                .exec();
        // The rows went in without numbers, while the tills address products 1 to 20 and customers
        // 1 to 10. A highest number equal to the count shows that the numbering started at 1
        // without gaps.
        QCOMPARE(Sorgu(b, "SELECT MAX(UrunNo) FROM Urunler").scalar().toInt(), Urunler);
        QCOMPARE(Sorgu(b, "SELECT MAX(MusteriNo) FROM Musteriler").scalar().toInt(), Musteriler);

        const int n = satisSayisi();
        QList<QProcess *> kasalar;
        for (int k = 1; k <= Kasalar; ++k) {
            auto *p = new QProcess(this);
            // The executable starts itself. With "--kasa" in front, esZamanliKasalarMain() runs
            // kasa() instead of the test.
            p->start(QCoreApplication::applicationFilePath(),
                     TestProgram::childArguments({"--kasa", QString::number(k), sunucu.uri(), QString::number(n)}));
            kasalar << p;
        }
        // Meanwhile the server drops a till's connection now and then.
        int kopan = 0;
        // kopan counts the attempts and kesilen the connections really ended. An attempt can find
        // no client connection at that moment, so only kesilen proves that a till was hit.
        int kesilen = 0;
        QElapsedTimer sure;
        sure.start();
        while (std::any_of(kasalar.cbegin(), kasalar.cend(), [](QProcess *p) { return p->state() != QProcess::NotRunning; })) {
            // Waiting in the event loop lets QProcess notice that a child has ended, which the
            // loop condition depends on. It also spaces the cuts at least 300 ms apart.
            QTest::qWait(300);
            // Once every till is selling (each has stored a sale), not while
            // one is still opening its store.
            if (kopan < 6
                && Sorgu(b, "SELECT count(DISTINCT KullaniciAdi) FROM Satislar").scalar().toInt() == Kasalar) {
                // Picks one random client connection to this database. Leaving out
                // pg_backend_pid() keeps the parent from ending its own connection.
                Sorgu kes(b, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? AND pid <> "
                             "pg_backend_pid() AND backend_type = 'client backend' ORDER BY random() LIMIT 1");
                kes.bind(sunucu.name()).exec();
                while (kes.next())
                    kesilen += kes.text(0) == QLatin1String("true") || kes.text(0) == QLatin1String("1") ? 1 : 0;
                ++kopan;
            }
            QVERIFY2(sure.elapsed() < 600000, "the tills did not finish");
        }

        QVERIFY2(kesilen > 0, "no till lost its connection");
        QList<qint64> satilan(Urunler + 1, 0);
        int toplamSatis = 0;
        for (QProcess *p : kasalar) {
            const QString hata = QString::fromLocal8Bit(p->readAllStandardError());
            // Checked before the output is read, so a failed till is reported with its own error
            // text and not as a wrong total.
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, qPrintable(hata));
            for (const QString &satir : QString::fromLocal8Bit(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
                // value() yields an empty string for a missing field, so a line of another form
                // matches neither word and is skipped.
                const QStringList p2 = satir.split(' ');
                if (p2.value(0) == "urun")
                    satilan[p2.value(1).toInt()] += p2.value(2).toLongLong();
                else if (p2.value(0) == "satis")
                    toplamSatis += p2.value(1).toInt();
            }
        }
        QCOMPARE(toplamSatis, Kasalar * n);

        // No receipt number twice, and every sale stored whole.
        QCOMPARE(Sorgu(b, "SELECT count(*) FROM Satislar").scalar().toInt(), Kasalar * n);
        QCOMPARE(Sorgu(b, "SELECT count(DISTINCT SatisNo) FROM Satislar").scalar().toInt(), Kasalar * n);
        QCOMPARE(Sorgu(b, "SELECT count(*) FROM satisHareketleri").scalar().toInt(), Kasalar * n);
        // Counts the sales whose total differs from the sum of their own lines, as a half-stored
        // sale would.
        QCOMPARE(Sorgu(b, "SELECT count(*) FROM Satislar s WHERE ToplamTutar <> (SELECT SUM(UrunSatisTutari) FROM "
                          "SatilanUrunler u WHERE u.SatisNo = s.SatisNo)")
                     .scalar()
                     .toInt(),
                 0);

        // Stock: initial less what the tills say they sold, and every stock
        // movement's balance follows from the ones before it.
        for (int u = 1; u <= Urunler; ++u) {
            Sorgu stok(b, "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?");
            stok.bind(u).exec();
            QVERIFY(stok.next());
            // The expected stock comes from the tills' printed counts, not from the store: 137
            // pieces sold by all four leave 1000000 − 137 = 999863.
            QCOMPARE(stok.money(0).units(), (IlkStok - Money::fromWhole(satilan[u])).units());
            while (stok.next()) {
            }
            Sorgu h(b, "SELECT Cikis, Bakiye FROM UrunHareketleri WHERE UrunNo = ? ORDER BY No");
            h.bind(u).exec();
            // Follows the movements in the order of No. Bakiye is the stock after the movement, so
            // 3 pieces out of 1000000 must show 999997. Two tills that started from the same old
            // stock would break the chain here.
            Money kalan = IlkStok;
            while (h.next()) {
                kalan = kalan - h.money(0);
                QCOMPARE(h.money(1).units(), kalan.units());
            }
        }

        // Each customer's debt is the sum of their credit movements, and the
        // balance column of each movement is the debt before it.
        for (int m = 1; m <= Musteriler; ++m) {
            Sorgu borc(b, "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?");
            borc.bind(m).exec();
            QVERIFY(borc.next());
            const Money toplamBorc = borc.money(0);
            while (borc.next()) {
            }
            Sorgu h(b, "SELECT Borc, Bakiye FROM cariHareketleri WHERE MusteriNo = ? ORDER BY no");
            // cariHareketleri is asked with the customer number as text, unlike Musteriler above.
            h.bind(QString::number(m)).exec();
            Money bakiye;
            while (h.next()) {
                // Compared before the movement is added, since the column holds the earlier debt:
                // movements of 20 and 50 must show 0 and 20, and the customer then owes 70.
                QCOMPARE(h.money(1).units(), bakiye.units());
                bakiye += h.money(0);
            }
            QCOMPARE(toplamBorc.units(), bakiye.units());
        }
    }
};

static int esZamanliKasalarMain(int argc, char **argv)
{
    // A till is recognised by exactly four arguments after the program name, and it returns before
    // any test object is made.
    if (argc == 5 && qstrcmp(argv[1], "--kasa") == 0) {
        QCoreApplication app(argc, argv);
        return kasa(atoi(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TestEsZamanliKasalar t;
    return QTest::qExec(&t, argc, argv);
}

VELD_TEST_OWN_MAIN(esZamanliKasalarMain)
#include "tst_eszamanlikasalar.moc"
