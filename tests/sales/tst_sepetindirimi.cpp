#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "sales/AcikSatis.h"
#include "sales/SatisKaydedici.h"
#include "sales/SepetGirisi.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

// A till killed (as a power cut does) while a cart with a discount of the
// whole sale is open: the next start shows the total the customer was last
// shown, and the sale stored then is what was agreed.

namespace {

// Where the business tables live: in the till's own file, or on a server.
enum class IndirimDeposu { Dosya, Sunucu };

const QString kYonetici = QStringLiteral("Yönetici");

// The products the till sells, by barcode order: ÇAY 20, KOLA 30, EKMEK 10, SU 10.
const QList<std::pair<const char *, const char *>> kUrunler = {
    {"ÇAY", "20"}, {"KOLA", "30"}, {"EKMEK", "10"}, {"SU", "10"}};

std::unique_ptr<VeriModulu> indirimDepolariniAc(const QString &uzak)
{
    auto veri = std::make_unique<VeriModulu>();
    if (!uzak.isEmpty() && !veri->uzakVeritabaniBagla(uzak).basarili)
        qFatal("the business store does not open");
    return veri;
}

// The cart as the sales window takes it up when it opens: a storing that a
// kill interrupted is settled first, then the cart comes back.
std::unique_ptr<AcikSatis> sepetiAc(VeriModulu &veri)
{
    SatisKaydedici(veri.baglanti, veri.baglanti2).yarimKalaniTamamla();
    auto satis = std::make_unique<AcikSatis>(veri.baglanti2, kYonetici);
    satis->geriYukle();
    return satis;
}

// Scans the product as the window does: the next line under the pending number.
void okut(AcikSatis &satis, Baglanti &is, int urun)
{
    GirisUrunu u;
    u.UrunNo = urun + 1;
    u.UrunAdi = QString::fromUtf8(kUrunler.at(urun).first);
    u.BirimSatisFiyati = tl(kUrunler.at(urun).second);
    const AcikSatis::Numara no = satis.bekleyenSatisNo(is);
    if (!no.numara)
        qFatal("no pending number: %s", qPrintable(no.hata));
    satis.satirEkle(u, *no.numara, Quantity::fromWhole(1), true, QDateTime::currentDateTime());
}

// "GENEL İNDİRİM UYGULA" as the window applies it.
void genelIndirim(AcikSatis &satis, const QString &indirim)
{
    satis.setIndirim(indirim);
    satis.yenidenTopla();
}

// Ends the process once the sale's rows are committed, before its cart is
// emptied (on a server; in one file both went in one commit).
class OlenSatisKaydedici : public SatisKaydedici
{
public:
    using SatisKaydedici::SatisKaydedici;

protected:
    void isKaydiSonrasi() override { ::kill(::getpid(), SIGKILL); }
};

// "NAKİT" as the window stores it, then the reset that starts the next sale.
void nakitSat(AcikSatis &satis, VeriModulu &veri, SatisKaydedici &kaydedici)
{
    satis.odeme().tur = OdemeTuru::Nakit;
    const AcikSatis::Numara n = satis.satisNumarasi(veri.baglanti, false);
    if (!n.numara)
        qFatal("no receipt number: %s", qPrintable(n.hata));
    satis.odeme().satisNo = n.numara;
    satis.odeme().numaraAyrildi = n.ayrildi;
    SatisGirdisi g = satis.satisGirdisi(QStringLiteral("YÖNETİCİ"), kYonetici);
    g.satirlar = kaydedici.sepetiOku();
    kaydedici.kaydet(g);
    satis.sepet().bosalt();
    satis.toplam().sifirla();
    satis.toplam().ayarla(satis.sepet().toplam());
    satis.yeniSatis(QString());
}

struct IndirimliDukkan
{
    IndirimDeposu yer;
    TestEnv env;
    std::unique_ptr<SunucuDeposu> sunucu;

    explicit IndirimliDukkan(IndirimDeposu y)
        : yer(y)
    {
        DeliveredStore::create(env.path());
        if (yer == IndirimDeposu::Sunucu) {
            if (!SunucuDeposu::available())
                qFatal("%s", qPrintable(SunucuDeposu::missingReason()));
            sunucu = std::make_unique<SunucuDeposu>();
        }
        auto veri = indirimDepolariniAc(uzak());
        for (int i = 0; i < kUrunler.size(); ++i)
            Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, StoktakiBirimMiktari, BirimSatisFiyati) "
                                  "VALUES (?, ?, ?, ?)")
                .bind(i + 1)
                .bind(QString::fromUtf8(kUrunler.at(i).first))
                .bind(tl("100"))
                .bind(tl(kUrunler.at(i).second))
                .exec();
    }

    QString uzak() const { return sunucu ? sunucu->uri() : QString(); }

    // This test program in its till role (see main()), run until `adim`,
    // where it is killed. Gives the totals it showed, in order.
    QList<qint64> tilCalistir(const QByteArray &adim)
    {
        QProcess til;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("VELD_INDIRIM_TIL", QString::fromLatin1(adim));
        e.insert("VELD_INDIRIM_UZAK", uzak());
        til.setProcessEnvironment(e);
        til.setWorkingDirectory(env.path());
        til.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments());
        if (!til.waitForFinished(120000))
            qFatal("the till did not end");
        if (til.exitStatus() != QProcess::CrashExit)
            qFatal("the till was not killed: %s", til.readAllStandardError().constData());
        QList<qint64> gosterilen;
        for (const QByteArray &satir : til.readAllStandardOutput().split('\n'))
            if (satir.startsWith("gosterilen "))
                gosterilen << satir.mid(11).toLongLong();
        return gosterilen;
    }
};

// The till role: scans ÇAY, KOLA and EKMEK, gives 10 off the whole sale,
// scans SU and sells in cash, saying after each step the total it shows;
// at `adim` it kills itself.
int indirimliTil(const QByteArray &adim, const QString &uzak)
{
    auto veri = indirimDepolariniAc(uzak);
    std::unique_ptr<AcikSatis> satis = sepetiAc(*veri);
    const auto goster = [&](const char *bu) {
        fprintf(stdout, "gosterilen %lld\n", static_cast<long long>(satis->toplam().toplam().units()));
        fflush(stdout);
        if (adim == bu)
            ::kill(::getpid(), SIGKILL);
    };
    for (int urun = 0; urun < 3; ++urun)
        okut(*satis, veri->baglanti, urun);
    goster("satirlar");
    genelIndirim(*satis, QStringLiteral("10"));
    goster("indirim");
    okut(*satis, veri->baglanti, 3);
    goster("satir");
    if (adim == "satis-ortasi") {
        OlenSatisKaydedici kaydedici(veri->baglanti, veri->baglanti2);
        nakitSat(*satis, *veri, kaydedici);
    } else {
        SatisKaydedici kaydedici(veri->baglanti, veri->baglanti2);
        nakitSat(*satis, *veri, kaydedici);
    }
    goster("satis");
    return 1; // never reached: every step named kills the till
}

Money satislarToplami(Baglanti &b, const char *sutun)
{
    Sorgu q(b, QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM Satislar").arg(b.quote(QLatin1String(sutun))));
    q.exec();
    const Money m = q.next() ? q.money(0) : Money();
    while (q.next()) {
    }
    return m;
}

} // namespace

Q_DECLARE_METATYPE(IndirimDeposu)

class TestSepetIndirimi : public QObject
{
    Q_OBJECT

private slots:
    void killedTillComesBackWithTheTotalItShowed_data();
    void killedTillComesBackWithTheTotalItShowed();
};

void TestSepetIndirimi::killedTillComesBackWithTheTotalItShowed_data()
{
    QTest::addColumn<IndirimDeposu>("yer");
    QTest::addColumn<QByteArray>("adim");
    // What the till shows after the restart, and what the sales stored by
    // then (the killed till's and one of one more SU) came to in all.
    QTest::addColumn<QString>("acilista");
    QTest::addColumn<int>("sonrakiSNo");
    QTest::addColumn<QString>("satislar");
    QTest::addColumn<QString>("indirimler");
    for (IndirimDeposu y : {IndirimDeposu::Dosya, IndirimDeposu::Sunucu}) {
        const char *yer = y == IndirimDeposu::Dosya ? "file" : "server";
        // Before the discount: 60, then 70 with one more SU.
        QTest::addRow("%s: before the discount", yer) << y << QByteArray("satirlar") << "60" << 4 << "70" << "0";
        // 60 less 10; one more SU: 60 paid, 10 off.
        QTest::addRow("%s: after the discount", yer) << y << QByteArray("indirim") << "50" << 4 << "60" << "10";
        QTest::addRow("%s: after a line added", yer) << y << QByteArray("satir") << "60" << 5 << "70" << "10";
        // The discounted sale is stored once; the next is a sale of its own.
        QTest::addRow("%s: during the sale", yer) << y << QByteArray("satis-ortasi") << "0" << 1 << "70" << "10";
        QTest::addRow("%s: after the sale", yer) << y << QByteArray("satis") << "0" << 1 << "70" << "10";
    }
}

void TestSepetIndirimi::killedTillComesBackWithTheTotalItShowed()
{
    QFETCH(IndirimDeposu, yer);
    QFETCH(QByteArray, adim);
    QFETCH(QString, acilista);
    QFETCH(int, sonrakiSNo);
    QFETCH(QString, satislar);
    QFETCH(QString, indirimler);
    IndirimliDukkan dukkan(yer);
    const QList<qint64> gosterilen = dukkan.tilCalistir(adim);
    QVERIFY(!gosterilen.isEmpty());

    auto veri = indirimDepolariniAc(dukkan.uzak());
    std::unique_ptr<AcikSatis> satis = sepetiAc(*veri);
    QCOMPARE(satis->toplam().metin(), Texts::money(tl(acilista)));
    // Killed while the cart was open: the total it showed last comes back.
    if (adim != "satis-ortasi")
        QCOMPARE(satis->toplam().toplam().units(), gosterilen.last());

    okut(*satis, veri->baglanti, 3);
    QCOMPARE(satis->sepet().satirlar().last().MasaAdi, QString::number(sonrakiSNo));
    SatisKaydedici kaydedici(veri->baglanti, veri->baglanti2);
    nakitSat(*satis, *veri, kaydedici);
    QCOMPARE(satislarToplami(veri->baglanti, "ToplamTutar"), tl(satislar));
    QCOMPARE(satislarToplami(veri->baglanti, "Kazanc"), tl(indirimler));
}

static int sepetIndirimiMain(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray adim = qgetenv("VELD_INDIRIM_TIL");
    if (!adim.isEmpty())
        return indirimliTil(adim, qEnvironmentVariable("VELD_INDIRIM_UZAK"));
    TestSepetIndirimi tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
VELD_TEST_OWN_MAIN(sepetIndirimiMain)
#include "tst_sepetindirimi.moc"
