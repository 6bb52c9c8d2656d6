#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/DegisimAlacagi.h"
#include "sales/DegisimKaydedici.h"
#include "sales/SatisKaydedici.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/YoldakiCommit.h"
#include "support/Tutar.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <memory>
#include <optional>
#include <cstdio>
#include <unistd.h>

namespace {

// Where the business tables live beside the terminal's own store.
enum class Yer { TekDosya, AyriDosya, Sunucu };

// Opens the stores as the program does at start: the terminal's file in the
// working directory, and the business tables at `uzak` when given.
std::unique_ptr<VeriModulu> depoyuAc(const QString &uzak)
{
    auto veri = std::make_unique<VeriModulu>();
    if (!uzak.isEmpty() && !veri->uzakVeritabaniBagla(uzak).basarili)
        qFatal("the business store does not open");
    return veri;
}

// Products 1 "ELMA" 10 and 2 "ARMUT" 15, each 100 in stock; receipts of one
// of each, 25,00 less a 3,00 discount, paid in cash.
struct Dukkan
{
    TestEnv env;
    Yer yer;
    std::unique_ptr<SunucuDeposu> sunucu;
    std::unique_ptr<VeriModulu> veri;
    qint64 sonrakiNo = 7000001;

    explicit Dukkan(Yer y)
        : yer(y)
    {
        DeliveredStore::create(env.path());
        if (yer == Yer::Sunucu) {
            if (!SunucuDeposu::available())
                qFatal("%s", qPrintable(SunucuDeposu::missingReason()));
            sunucu = std::make_unique<SunucuDeposu>();
        } else if (yer == Yer::AyriDosya) {
            QDir(env.path()).mkdir("ortak");
            DeliveredStore::create(env.filePath("ortak"));
        }
        ac();
        for (const auto &u : {std::pair{1, "ELMA"}, std::pair{2, "ARMUT"}})
            Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, "
                                  "BirimSatisFiyati) VALUES (?, ?, ?, ?, ?)")
                .bind(u.first)
                .bind(QString::fromUtf8(u.second))
                .bind(QString("86900000000%1").arg(u.first))
                .bind(tl("100"))
                .bind(u.first == 1 ? tl("10") : tl("15"))
                .exec();
    }

    // The program starts (again) on the same stores.
    QString uzak() const
    {
        return sunucu ? sunucu->uri() : yer == Yer::AyriDosya ? env.filePath("ortak") : QString();
    }
    void ac()
    {
        veri.reset();
        veri = depoyuAc(uzak());
    }
    // Starts a till of its own on these stores (this test program in its
    // child role, see main()); it exchanges lines until `adim` or the end.
    void tilBaslat(QProcess &p, const QByteArray &adim, qint64 satir = 0)
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("VELD_DEGISIM_TIL", QString::fromLatin1(adim));
        e.insert("VELD_DEGISIM_UZAK", uzak());
        e.insert("VELD_DEGISIM_SATIR", QString::number(satir));
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(env.path());
        p.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments());
    }
    void kapat() { veri.reset(); }

    qint64 sat()
    {
        SatisGirdisi g;
        g.odeme.tur = OdemeTuru::Nakit;
        g.odeme.satisNo = sonrakiNo++;
        g.toplam = tl("22");
        g.indirim = "3";
        g.kullaniciAdi = "YÖNETİCİ";
        g.kullaniciTipi = "Yönetici";
        g.zaman = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        for (int urun : {1, 2}) {
            SepetSatiri s;
            s.UrunNo = urun;
            s.UrunAdi = urun == 1 ? "ELMA" : "ARMUT";
            s.barkod = QString("86900000000%1").arg(urun);
            s.BirimAdedi = Quantity::fromWhole(1);
            s.BirimSatisFiyati = urun == 1 ? tl("10") : tl("15");
            s.UrunSatisTutari = *s.BirimSatisFiyati;
            g.satirlar << s;
        }
        // On a shared store the sale takes its number as it is stored.
        return SatisKaydedici(veri->baglanti, veri->baglanti2).kaydet(g);
    }

    void sepeteKoy()
    {
        Sorgu(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, "
                               "BirimSatisFiyati, UrunSatisTutari) VALUES (0, 1, 'ELMA', 1, ?, ?)")
            .bind(tl("10"))
            .bind(tl("10"))
            .exec();
    }

    Money para(Baglanti &b, const QString &sql, const QVariantList &degerler = {})
    {
        Sorgu q(b, sql);
        for (const QVariant &d : degerler)
            q.bind(d);
        q.exec();
        const Money m = q.next() ? q.money(0) : Money();
        while (q.next()) {
        }
        return m;
    }
    qint64 sayi(Baglanti &b, const QString &sql, const QVariantList &degerler = {})
    {
        Sorgu q(b, sql);
        for (const QVariant &d : degerler)
            q.bind(d);
        return q.scalar().toLongLong();
    }
    // The values this till's file keeps and the rows the store shows as
    // waiting, "key amount" each, sorted: equal when they agree.
    QStringList bekleyenler(Baglanti &b, const QString &sql)
    {
        QStringList l;
        Sorgu q(b, sql);
        q.exec();
        while (q.next())
            l << q.text(0) + " " + q.money(1).toText();
        l.sort();
        return l;
    }
    QStringList yereldeBekleyen()
    {
        return bekleyenler(veri->baglanti2, "SELECT Anahtar, Tutar FROM DegisimAlacagi UNION ALL "
                                            "SELECT Anahtar, Tutar FROM BeklemeDegisimi");
    }
    QStringList ortaktaBekleyen() { return bekleyenler(veri->baglanti, "SELECT Anahtar, Tutar FROM BekleyenDegisimler"); }

    QList<qint64> satirNolari(qint64 satisNo)
    {
        QList<qint64> nolar;
        for (const SatilanSatir &s : IadeKaydedici(veri->baglanti).satirlar(satisNo))
            nolar << s.UrunSatisNo;
        return nolar;
    }
};

struct Ariza
{
};

// Fails once at the named write, as a full disk or a lost store would.
class ArizaliKaydedici : public DegisimKaydedici
{
public:
    ArizaliKaydedici(Baglanti &is, Baglanti &terminal, QByteArray adim)
        : DegisimKaydedici(is, terminal)
        , m_adim(std::move(adim))
    {
    }
    QList<QByteArray> adimlar;
    bool ariza = false;

protected:
    void yazmadanOnce(const char *adim) override
    {
        adimlar << adim;
        if (!ariza && m_adim == adim) {
            ariza = true;
            throw Ariza();
        }
    }

private:
    QByteArray m_adim;
};

// Fails once at the value's write after the return's commit, the store's
// table of waiting values gone from that moment, as when the store is lost
// right after the return's answer came back.
class TablosuGidenKaydedici : public ArizaliKaydedici
{
public:
    TablosuGidenKaydedici(Baglanti &is, Baglanti &terminal)
        : ArizaliKaydedici(is, terminal, "degisim")
        , m_is(is)
    {
    }

protected:
    void yazmadanOnce(const char *adim) override
    {
        if (!ariza && qstrcmp(adim, "degisim") == 0)
            Sorgu(m_is, "ALTER TABLE BekleyenDegisimler RENAME TO BekleyenDegisimlerYok").exec();
        ArizaliKaydedici::yazmadanOnce(adim);
    }

private:
    Baglanti &m_is;
};

// Ends the process at the named point, as a kill or a power cut would.
class OlenKaydedici : public DegisimKaydedici
{
public:
    OlenKaydedici(Baglanti &is, Baglanti &terminal, QByteArray adim)
        : DegisimKaydedici(is, terminal)
        , m_adim(std::move(adim))
    {
    }

protected:
    void yazmadanOnce(const char *adim) override
    {
        if (m_adim == adim)
            ::kill(::getpid(), SIGKILL);
    }
    void isKaydiSonrasi() override
    {
        if (m_adim == "commit")
            ::kill(::getpid(), SIGKILL);
    }

private:
    QByteArray m_adim;
};

const char *yerAdi(Yer y)
{
    switch (y) {
    case Yer::TekDosya: return "one file";
    case Yer::AyriDosya: return "second file";
    case Yer::Sunucu: return "server";
    }
    return "";
}

} // namespace

Q_DECLARE_METATYPE(Yer)

class TestDegisimKaydedici : public QObject
{
    Q_OBJECT

private slots:
    void storesTheReturnTheValueAndTheEmptyCart_data();
    void storesTheReturnTheValueAndTheEmptyCart();
    void failureAtEachWriteStoresAllOrNothing_data();
    void failureAtEachWriteStoresAllOrNothing();
    void aValueSettledAtOnceStandsWhenTheStoreFailsAfter_data();
    void aValueSettledAtOnceStandsWhenTheStoreFailsAfter();
    void killAtEachWriteIsSettledAtTheNextStart_data();
    void killAtEachWriteIsSettledAtTheNextStart();
    void killAfterAWholeReceiptCameBackGivesItsValueOnce_data();
    void killAfterAWholeReceiptCameBackGivesItsValueOnce();
    void aMarkerWithoutItsReturnIsDropped();
    void randomKillsNeverLoseOrDoubleAValue_data();
    void randomKillsNeverLoseOrDoubleAValue();

private:
    // Nothing of the exchange, or all of it: the goods, the receipt, the
    // value waiting and the cart agree, and no marker is left.
    void hepsiYaDaHicbiri(Dukkan &dk, qint64 satisNo, qint64 satir, bool *yapildi);
};

void TestDegisimKaydedici::hepsiYaDaHicbiri(Dukkan &dk, qint64 satisNo, qint64 satir, bool *yapildi)
{
    Baglanti &b = dk.veri->baglanti;
    Baglanti &t = dk.veri->baglanti2;
    const bool geldi = dk.sayi(b, "SELECT COUNT(*) FROM SatilanUrunler WHERE UrunSatisNo = ?", {satir}) == 0;
    *yapildi = geldi;
    QCOMPARE(dk.sayi(t, "SELECT COUNT(*) FROM DegisimIsareti"), 0);
    // Every till of the store sees the value waiting here, and only then.
    QCOMPARE(dk.ortaktaBekleyen(), dk.yereldeBekleyen());
    if (geldi) {
        QCOMPARE(dk.sayi(b, "SELECT COUNT(*) FROM Uruniade"), 1);
        QCOMPARE(dk.para(b, "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 1"), tl("100"));
        QCOMPARE(dk.para(b, "SELECT ToplamTutar FROM Satislar WHERE SatisNo = ?", {satisNo}), tl("13,2"));
        QCOMPARE(DegisimAlacagi(t).toplam(), tl("8,8"));
        QCOMPARE(dk.sayi(t, "SELECT COUNT(*) FROM DegisimAlacagi"), 1);
        // It waits with the part of the receipt's payment it came off, by
        // whichever road it got there.
        QCOMPARE(dk.para(t, "SELECT Nakit FROM DegisimAlacagi"), tl("8,8"));
        QCOMPARE(dk.sayi(t, "SELECT COUNT(*) FROM DegisimAlacagi WHERE Kart = 0 AND Internet = 0"), 1);
        QCOMPARE(dk.sayi(t, "SELECT COUNT(*) FROM GeciciSatilanUrunler"), 0);
    } else {
        QCOMPARE(dk.sayi(b, "SELECT COUNT(*) FROM Uruniade"), 0);
        QCOMPARE(dk.para(b, "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = 1"), tl("99"));
        QCOMPARE(dk.para(b, "SELECT ToplamTutar FROM Satislar WHERE SatisNo = ?", {satisNo}), tl("22"));
        QCOMPARE(DegisimAlacagi(t).toplam(), Money());
        QCOMPARE(dk.sayi(t, "SELECT COUNT(*) FROM GeciciSatilanUrunler"), 1);
    }
}

void TestDegisimKaydedici::storesTheReturnTheValueAndTheEmptyCart_data()
{
    QTest::addColumn<Yer>("yer");
    for (Yer y : {Yer::TekDosya, Yer::AyriDosya, Yer::Sunucu})
        QTest::newRow(yerAdi(y)) << y;
}

void TestDegisimKaydedici::storesTheReturnTheValueAndTheEmptyCart()
{
    QFETCH(Yer, yer);
    Dukkan dk(yer);
    const qint64 no = dk.sat();
    dk.sepeteKoy();
    const qint64 elma = dk.satirNolari(no).first();
    const auto sonuc = DegisimKaydedici(dk.veri->baglanti, dk.veri->baglanti2)
                           .degistir(no, QList<qint64>{elma}, {"YÖNETİCİ", "Yönetici"});
    QCOMPARE(sonuc.degisimDegeri(), tl("8,8"));
    bool yapildi = false;
    hepsiYaDaHicbiri(dk, no, elma, &yapildi);
    QVERIFY(yapildi);

    // The whole receipt: what is left of it joins the value.
    DegisimKaydedici(dk.veri->baglanti, dk.veri->baglanti2).degistir(no, std::nullopt, {"YÖNETİCİ", "Yönetici"});
    QCOMPARE(DegisimAlacagi(dk.veri->baglanti2).toplam(), tl("22"));
    QCOMPARE(dk.sayi(dk.veri->baglanti, "SELECT COUNT(*) FROM Satislar"), 0);
}

void TestDegisimKaydedici::failureAtEachWriteStoresAllOrNothing_data()
{
    QTest::addColumn<Yer>("yer");
    QTest::addColumn<QByteArray>("adim");
    QTest::addColumn<bool>("yapilir"); // the failure comes after the return's commit
    for (Yer y : {Yer::TekDosya, Yer::AyriDosya, Yer::Sunucu}) {
        const bool tek = y == Yer::TekDosya;
        for (const char *adim : {"stok", "stokHareketi", "iade", "satir", "odeme", "fis", "ortak"})
            QTest::addRow("%s, %s", yerAdi(y), adim) << y << QByteArray(adim) << false;
        QTest::addRow("%s, sepet", yerAdi(y)) << y << QByteArray("sepet") << !tek;
        QTest::addRow("%s, degisim", yerAdi(y)) << y << QByteArray("degisim") << !tek;
        if (!tek) {
            QTest::addRow("%s, isaret", yerAdi(y)) << y << QByteArray("isaret") << false;
            QTest::addRow("%s, isaretSil", yerAdi(y)) << y << QByteArray("isaretSil") << true;
        }
    }
}

void TestDegisimKaydedici::failureAtEachWriteStoresAllOrNothing()
{
    QFETCH(Yer, yer);
    QFETCH(QByteArray, adim);
    QFETCH(bool, yapilir);
    Dukkan dk(yer);
    const qint64 no = dk.sat();
    dk.sepeteKoy();
    const qint64 elma = dk.satirNolari(no).first();
    {
        ArizaliKaydedici k(dk.veri->baglanti, dk.veri->baglanti2, adim);
        try {
            k.degistir(no, QList<qint64>{elma}, {"YÖNETİCİ", "Yönetici"});
            // A failure after the return's commit is settled at once.
            QVERIFY(yapilir);
        } catch (const Ariza &) {
            QVERIFY(!yapilir);
        }
        QVERIFY2(k.ariza, "the write was never reached");
    }
    bool yapildi = false;
    hepsiYaDaHicbiri(dk, no, elma, &yapildi);
    QCOMPARE(yapildi, yapilir);

    // A restart changes nothing, and an exchange that failed can be done again.
    dk.ac();
    QCOMPARE(DegisimKaydedici(dk.veri->baglanti, dk.veri->baglanti2).yarimKalaniTamamla(),
             DegisimKaydedici::YarimKalan::Yok);
    hepsiYaDaHicbiri(dk, no, elma, &yapildi);
    if (!yapildi) {
        DegisimKaydedici(dk.veri->baglanti, dk.veri->baglanti2)
            .degistir(no, QList<qint64>{elma}, {"YÖNETİCİ", "Yönetici"});
        hepsiYaDaHicbiri(dk, no, elma, &yapildi);
        QVERIFY(yapildi);
    }
}

// The value's write after the return's commit fails and is settled at once
// from the marker; the store failing after that is the next start's to
// meet, and does not turn the exchange stored into one refused.
void TestDegisimKaydedici::aValueSettledAtOnceStandsWhenTheStoreFailsAfter_data()
{
    QTest::addColumn<Yer>("yer");
    for (Yer y : {Yer::AyriDosya, Yer::Sunucu})
        QTest::addRow("%s", yerAdi(y)) << y;
}

void TestDegisimKaydedici::aValueSettledAtOnceStandsWhenTheStoreFailsAfter()
{
    QFETCH(Yer, yer);
    Dukkan dk(yer);
    const qint64 no = dk.sat();
    dk.sepeteKoy();
    const qint64 elma = dk.satirNolari(no).first();
    bool bildirildi = true;
    {
        TablosuGidenKaydedici k(dk.veri->baglanti, dk.veri->baglanti2);
        try {
            k.degistir(no, QList<qint64>{elma}, {"YÖNETİCİ", "Yönetici"});
        } catch (const Ariza &) {
            bildirildi = false;
        }
        QVERIFY2(k.ariza, "the write was never reached");
    }
    Sorgu(dk.veri->baglanti, "ALTER TABLE BekleyenDegisimlerYok RENAME TO BekleyenDegisimler").exec();
    QVERIFY2(bildirildi, "the exchange was stored but reported as failed");
    bool yapildi = false;
    hepsiYaDaHicbiri(dk, no, elma, &yapildi);
    QVERIFY(yapildi);
}

void TestDegisimKaydedici::killAtEachWriteIsSettledAtTheNextStart_data()
{
    QTest::addColumn<Yer>("yer");
    QTest::addColumn<QByteArray>("adim");
    for (Yer y : {Yer::TekDosya, Yer::AyriDosya, Yer::Sunucu}) {
        QList<const char *> adimlar{"stok", "stokHareketi", "iade", "satir", "odeme", "fis", "ortak", "sepet", "degisim"};
        if (y != Yer::TekDosya)
            adimlar << "isaret" << "commit" << "isaretSil";
        // The commit sent to the server, its answer not back yet.
        if (y == Yer::Sunucu)
            adimlar << "commitYolda";
        for (const char *adim : adimlar)
            QTest::addRow("%s, %s", yerAdi(y), adim) << y << QByteArray(adim);
    }
}

void TestDegisimKaydedici::killAtEachWriteIsSettledAtTheNextStart()
{
    QFETCH(Yer, yer);
    QFETCH(QByteArray, adim);
    Dukkan dk(yer);
    const qint64 no = dk.sat();
    dk.sepeteKoy();
    const qint64 elma = dk.satirNolari(no).first();
    std::optional<YoldakiCommit> yolda;
    if (adim == "commitYolda") {
        yolda.emplace(dk.veri->baglanti, dk.uzak(), QStringLiteral("Uruniade"));
        QVERIFY2(yolda->tutuyor(), qPrintable(yolda->hata()));
    }
    dk.kapat();

    QProcess til;
    dk.tilBaslat(til, adim, elma);
    if (yolda) {
        QVERIFY2(yolda->commitBekliyor(til), qPrintable(yolda->hata() + til.readAllStandardError()));
        til.kill();
    }
    QVERIFY(til.waitForFinished(60000));
    QVERIFY2(til.exitStatus() == QProcess::CrashExit, til.readAllStandardError().constData());

    // Whatever the kill left, the store shows the value waiting exactly
    // when the goods came back: the row committed with the return.
    dk.ac();
    if (!yolda)
        QCOMPARE(qint64(dk.ortaktaBekleyen().size()), dk.sayi(dk.veri->baglanti, "SELECT COUNT(*) FROM Uruniade"));
    // The next start settles what the kill left.
    DegisimKaydedici(dk.veri->baglanti, dk.veri->baglanti2).yarimKalaniTamamla();
    if (yolda)
        QVERIFY2(yolda->birakVeBitir(), qPrintable(yolda->hata()));
    bool yapildi = false;
    hepsiYaDaHicbiri(dk, no, elma, &yapildi);
    const bool sonra = QList<QByteArray>{"commitYolda", "commit", "isaretSil"}.contains(adim)
                       || (yer != Yer::TekDosya && QList<QByteArray>{"sepet", "degisim"}.contains(adim));
    QCOMPARE(yapildi, sonra);
}

// A whole receipt of two lines exchanged on two stores, the till killed
// after the return's commit: the next start gives the whole receipt's value,
// once, and not the value of one of its lines.
void TestDegisimKaydedici::killAfterAWholeReceiptCameBackGivesItsValueOnce_data()
{
    QTest::addColumn<Yer>("yer");
    QTest::addColumn<QByteArray>("adim");
    for (Yer y : {Yer::AyriDosya, Yer::Sunucu})
        for (const char *adim : {"commit", "sepet", "degisim", "isaretSil"})
            QTest::addRow("%s, %s", yerAdi(y), adim) << y << QByteArray(adim);
    QTest::addRow("%s, commitYolda", yerAdi(Yer::Sunucu)) << Yer::Sunucu << QByteArray("commitYolda");
}

void TestDegisimKaydedici::killAfterAWholeReceiptCameBackGivesItsValueOnce()
{
    QFETCH(Yer, yer);
    QFETCH(QByteArray, adim);
    Dukkan dk(yer);
    const qint64 no = dk.sat();
    dk.sepeteKoy();
    QCOMPARE(dk.satirNolari(no).size(), 2);
    std::optional<YoldakiCommit> yolda;
    if (adim == "commitYolda") {
        yolda.emplace(dk.veri->baglanti, dk.uzak(), QStringLiteral("Uruniade"));
        QVERIFY2(yolda->tutuyor(), qPrintable(yolda->hata()));
    }
    dk.kapat();

    QProcess til;
    dk.tilBaslat(til, adim); // no line named: the whole receipt
    if (yolda) {
        QVERIFY2(yolda->commitBekliyor(til), qPrintable(yolda->hata() + til.readAllStandardError()));
        til.kill();
    }
    QVERIFY(til.waitForFinished(60000));
    QVERIFY2(til.exitStatus() == QProcess::CrashExit, til.readAllStandardError().constData());

    dk.ac();
    Baglanti &b = dk.veri->baglanti;
    Baglanti &t = dk.veri->baglanti2;
    if (!yolda)
        QCOMPARE(dk.sayi(b, "SELECT COUNT(*) FROM Uruniade"), 2); // the return was committed
    const auto yarimKalan = DegisimKaydedici(b, t).yarimKalaniTamamla();
    if (yolda)
        QVERIFY2(yolda->birakVeBitir(), qPrintable(yolda->hata()));
    QCOMPARE(dk.sayi(b, "SELECT COUNT(*) FROM Uruniade"), 2);
    QCOMPARE(DegisimAlacagi(t).toplam(), tl("22"));
    QCOMPARE(dk.sayi(t, "SELECT COUNT(*) FROM DegisimAlacagi"), 1);
    QCOMPARE(yarimKalan, DegisimKaydedici::YarimKalan::Tamamlandi);
    QCOMPARE(dk.sayi(t, "SELECT COUNT(*) FROM DegisimIsareti"), 0);
    QCOMPARE(dk.ortaktaBekleyen(), dk.yereldeBekleyen());
    QCOMPARE(dk.sayi(t, "SELECT COUNT(*) FROM GeciciSatilanUrunler"), 0);
    QCOMPARE(dk.sayi(b, "SELECT COUNT(*) FROM Satislar WHERE SatisNo = ?", {no}), 0);
    // A second start finds nothing more to settle.
    dk.ac();
    QCOMPARE(DegisimKaydedici(dk.veri->baglanti, dk.veri->baglanti2).yarimKalaniTamamla(),
             DegisimKaydedici::YarimKalan::Yok);
    QCOMPARE(DegisimAlacagi(dk.veri->baglanti2).toplam(), tl("22"));
}

void TestDegisimKaydedici::aMarkerWithoutItsReturnIsDropped()
{
    // The process died before the return's commit, and another till has
    // since written a return row under the same key at another moment.
    Dukkan dk(Yer::AyriDosya);
    const qint64 no = dk.sat();
    dk.sepeteKoy();
    Sorgu(dk.veri->baglanti, "INSERT INTO Uruniade (No, UrunAdi, Tutar, DetayliTarih) VALUES (1, 'ELMA', ?, ?)")
        .bind(tl("8,8"))
        .bind(QDateTime(QDate(2026, 12, 1), QTime(9, 0)))
        .exec();
    Sorgu(dk.veri->baglanti2, "INSERT INTO DegisimIsareti (SatisNo, Tutar, IadeNo, IadeTutari, Tarih) "
                              "VALUES (?, ?, 1, ?, ?)")
        .bind(no)
        .bind(tl("8,8"))
        .bind(tl("8,8"))
        .bind(QDateTime(QDate(2026, 12, 1), QTime(10, 5)))
        .exec();
    dk.ac();
    QCOMPARE(DegisimKaydedici(dk.veri->baglanti, dk.veri->baglanti2).yarimKalaniTamamla(),
             DegisimKaydedici::YarimKalan::Birakildi);
    QCOMPARE(DegisimAlacagi(dk.veri->baglanti2).toplam(), Money());
    QCOMPARE(dk.sayi(dk.veri->baglanti2, "SELECT COUNT(*) FROM GeciciSatilanUrunler"), 1);
    QCOMPARE(dk.sayi(dk.veri->baglanti2, "SELECT COUNT(*) FROM DegisimIsareti"), 0);
}

void TestDegisimKaydedici::randomKillsNeverLoseOrDoubleAValue_data()
{
    QTest::addColumn<Yer>("yer");
    QTest::addColumn<int>("kez");
    QTest::newRow("one file") << Yer::TekDosya << 110;
    QTest::newRow("second file") << Yer::AyriDosya << 110;
    QTest::newRow("server") << Yer::Sunucu << 80;
}

// A till that exchanges one line after another is killed at a random moment,
// again and again; after each restart every receipt's returned value waits
// exactly once: no exchange lost its value, none has it twice.
void TestDegisimKaydedici::randomKillsNeverLoseOrDoubleAValue()
{
    QFETCH(Yer, yer);
    QFETCH(int, kez);
    Dukkan dk(yer);
    QList<qint64> fisler;
    // The receipts stand for sales rung up before the exchanges: storing
    // them here must neither take in nor use up the values the exchanges
    // left waiting, as a real next sale would.
    auto fisEkle = [&](int adet) {
        Baglanti &t = dk.veri->baglanti2;
        Sorgu(t, "CREATE TEMP TABLE bekleyen AS SELECT * FROM DegisimAlacagi").exec();
        Sorgu(t, "DELETE FROM DegisimAlacagi").exec();
        {
            Islem islem(dk.veri->baglanti);
            for (int i = 0; i < adet; ++i)
                fisler << dk.sat();
            islem.commit();
        }
        Sorgu(t, "INSERT INTO DegisimAlacagi SELECT * FROM bekleyen").exec();
        Sorgu(t, "DROP TABLE bekleyen").exec();
    };
    fisEkle(200);

    QRandomGenerator rastgele(20261215);
    int olen = 0;
    int biten = 0;
    for (int tur = 0; tur < kez; ++tur) {
        if (dk.sayi(dk.veri->baglanti, "SELECT COUNT(*) FROM SatilanUrunler") < 100)
            fisEkle(200);
        QProcess til;
        dk.tilBaslat(til, "dongu");
        // The till says when its stores are open; then it is killed at a
        // random moment of its exchanges.
        const bool basladi = til.waitForReadyRead(30000);
        if (basladi)
            ::usleep(rastgele.bounded(1, 30000));
        til.kill(); // SIGKILL, while it still runs
        // A till that ended by itself first is no longer running to wait for.
        QVERIFY(til.state() == QProcess::NotRunning || til.waitForFinished(30000));
        if (til.exitStatus() == QProcess::CrashExit)
            ++olen;
        else {
            QVERIFY2(til.exitCode() == 0, til.readAllStandardError().constData());
            ++biten;
        }

        // This process stays open on the stores as another till would; it
        // settles what the killed one left, as the next start does.
        DegisimKaydedici(dk.veri->baglanti, dk.veri->baglanti2).yarimKalaniTamamla();
        Baglanti &b = dk.veri->baglanti;
        Baglanti &t = dk.veri->baglanti2;
        QCOMPARE(dk.sayi(t, "SELECT COUNT(*) FROM DegisimIsareti"), 0);
        // Per receipt: as many values as lines came back, adding up to what
        // the receipt went down by.
        QHash<qint64, Money> deger;
        QHash<qint64, int> adet;
        {
            Sorgu q(t, "SELECT SatisNo, Tutar FROM DegisimAlacagi");
            q.exec();
            while (q.next()) {
                deger[q.integer(0)] += q.money(1);
                adet[q.integer(0)] += 1;
            }
        }
        QHash<qint64, int> kalanSatir;
        {
            Sorgu q(b, "SELECT SatisNo, COUNT(*) FROM SatilanUrunler GROUP BY SatisNo");
            q.exec();
            while (q.next())
                kalanSatir[q.integer(0)] = static_cast<int>(q.integer(1));
        }
        QHash<qint64, Money> kalanTutar;
        {
            Sorgu q(b, "SELECT SatisNo, ToplamTutar FROM Satislar");
            q.exec();
            while (q.next())
                kalanTutar[q.integer(0)] = q.money(1);
        }
        for (const qint64 no : std::as_const(fisler)) {
            const int gelen = 2 - kalanSatir.value(no);
            QVERIFY2(adet.value(no) == gelen,
                     qPrintable(QString("receipt %1 after %2 kills: %3 lines back, %4 values waiting")
                                    .arg(no).arg(olen).arg(gelen).arg(adet.value(no))));
            QCOMPARE(deger.value(no), tl("22") - kalanTutar.value(no));
        }
        QCOMPARE(dk.sayi(b, "SELECT COUNT(*) FROM Uruniade"), static_cast<qint64>(2 * fisler.size())
                                                                  - dk.sayi(b, "SELECT COUNT(*) FROM SatilanUrunler"));
        // The store shows every value waiting on the till, none twice and
        // none that is not there.
        QCOMPARE(dk.ortaktaBekleyen(), dk.yereldeBekleyen());
    }
    qInfo("%s: %d kills, %d runs that finished first", yerAdi(yer), olen, biten);
    QVERIFY(olen > kez / 2);
}

namespace {

// The child role: a till on the test's stores. "dongu" settles what an
// earlier run left, says so on its output, and exchanges the first line of
// the oldest receipt again and again; any other step exchanges the named
// line of the first receipt (the whole receipt when none is named) once,
// dying at that step.
int tilGibiCalis(const QByteArray &adim, const QString &uzak)
{
    try {
        auto veri = depoyuAc(uzak);
        if (adim != "dongu") {
            const qint64 satir = qEnvironmentVariable("VELD_DEGISIM_SATIR").toLongLong();
            OlenKaydedici(veri->baglanti, veri->baglanti2, adim)
                .degistir(7000001, satir > 0 ? std::optional(QList<qint64>{satir}) : std::nullopt,
                          {"YÖNETİCİ", "Yönetici"});
            return 1;
        }
        DegisimKaydedici k(veri->baglanti, veri->baglanti2);
        k.yarimKalaniTamamla();
        fputs("hazir\n", stdout);
        fflush(stdout);
        for (int i = 0; i < 400; ++i) {
            const QVariant no = Sorgu(veri->baglanti, "SELECT MIN(SatisNo) FROM SatilanUrunler").scalar();
            if (no.isNull())
                break;
            const QList<SatilanSatir> satirlar = IadeKaydedici(veri->baglanti).satirlar(no.toLongLong());
            k.degistir(no.toLongLong(), QList<qint64>{satirlar.first().UrunSatisNo}, {"YÖNETİCİ", "Yönetici"});
        }
        return 0;
    } catch (...) {
        fputs("the till failed\n", stderr);
        return 2;
    }
}

} // namespace

static int degisimKaydediciMain(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray adim = qgetenv("VELD_DEGISIM_TIL");
    if (!adim.isEmpty())
        return tilGibiCalis(adim, qEnvironmentVariable("VELD_DEGISIM_UZAK"));
    TestDegisimKaydedici tc;
    // The kill loop starts a few hundred tills; one data row may take longer
    // than the default five minutes on a busy machine.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "900000");
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
VELD_TEST_OWN_MAIN(degisimKaydediciMain)
#include "tst_degisimkaydedici.moc"
