#include "backoffice/GunKapanisi.h"
#include "platform/VeldHata.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/DegisimAlacagi.h"
#include "sales/DegisimKaydedici.h"
#include "sales/IadeKaydedici.h"
#include "sales/SatisKaydedici.h"
#include "sales/Sepet.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Products: 1 "ELMA" 10 (group GENEL), 2 "ARMUT" 15, 3 "PEYNİR" 8 a kilogram.
// Customer 1 "AHMET YILMAZ" owing 100.
struct Dukkan : TestDeposu
{
    qint64 sonrakiNo = 7000001;

    std::unique_ptr<SunucuDeposu> sunucu;

    // sunucuda: the business tables on the test server, as tills sharing one store.
    explicit Dukkan(bool sunucuda = false)
    {
        if (sunucuda) {
            sunucu = std::make_unique<SunucuDeposu>();
            if (!veri->uzakVeritabaniBagla(sunucu->uri()).basarili)
                qFatal("the server's store does not open");
        }
        Baglanti &b = veri->baglanti;
        const char *urunler[][3] = {{"1", "ELMA", "10"}, {"2", "ARMUT", "15"}, {"3", "PEYNİR", "8"}};
        for (const auto &u : urunler)
            Sorgu(b, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimSatisFiyati, "
                     "KategoriNo, GrupAdi) VALUES (?, ?, ?, ?, ?, 1, 'GENEL')")
                .bind(QString(u[0]).toLongLong())
                .bind(QString::fromUtf8(u[1]))
                .bind(QString("869000000000") + u[0])
                .bind(tl("20"))
                .bind(tl(u[2]))
                .exec();
        Sorgu(b, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (1, 'AHMET YILMAZ', '0', ?)")
            .bind(tl("100"))
            .exec();
    }

    // Stores a sale through the sale path; gives its receipt number.
    // Lines: "urunNo:adet"; 0 is a free line of the given amount ("0:12,5").
    // A line with ":alış" after it carries that purchase price ("1:2:6").
    qint64 sat(const QStringList &satirlar, OdemeTuru tur, const char *toplam, const char *indirim = "",
               const char *nakit = "", const char *kart = "", const char *borc = "")
    {
        SatisGirdisi g;
        g.odeme.tur = tur;
        g.odeme.satisNo = sonrakiNo++;
        g.odeme.parcalar =
            OdemeKurallari::tutarlar({QString::fromUtf8(borc), QString::fromUtf8(nakit), QString::fromUtf8(kart)});
        if (tur == OdemeTuru::Veresiye || !QString::fromUtf8(borc).isEmpty()) {
            g.odeme.musteriNo = 1;
            g.odeme.musteriAdi = "AHMET YILMAZ";
        }
        g.toplam = tl(toplam);
        g.indirim = QString::fromUtf8(indirim);
        g.kullaniciAdi = "YÖNETİCİ";
        g.kullaniciTipi = "Yönetici";
        g.zaman = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        const Money fiyatlar[] = {Money(), tl("10"), tl("15"), tl("8")};
        for (const QString &s : satirlar) {
            const QStringList p = s.split(':');
            SepetSatiri satir;
            satir.UrunNo = p[0].toLongLong();
            const double adet = p[0] == "0" ? 1.0 : p[1].toDouble();
            satir.BirimAdedi = Quantity::fromDouble(adet);
            const Money fiyat = p[0] == "0" ? *Money::parse(p[1]) : fiyatlar[satir.UrunNo];
            satir.UrunAdi = satir.UrunNo == 0 ? "SERBEST SATIŞ" : "URUN" + p[0];
            satir.barkod = satir.UrunNo == 0 ? "000000000" : "869000000000" + p[0];
            satir.BirimSatisFiyati = fiyat;
            satir.UrunSatisTutari = fiyat.times(adet);
            if (p.size() > 2)
                satir.AlisFiyati = *Money::parse(p[2]);
            g.satirlar << satir;
        }
        // On a shared store the sale takes its number as it is stored.
        return SatisKaydedici(veri->baglanti, veri->baglanti2).kaydet(g);
    }

    QVariant deger(const QString &sql, const QVariantList &degerler = {})
    {
        Sorgu q(veri->baglanti, sql);
        for (const QVariant &d : degerler)
            q.bind(d);
        return q.scalar();
    }
    int sayi(const QString &tablo) { return deger("SELECT COUNT(*) FROM " + tablo).toInt(); }
    // Closes the day as the day close does, at the given moment.
    void gunuKapat(const QDateTime &zaman)
    {
        GunKapanisi kapanis(veri->baglanti, veri->baglanti2);
        kapanis.kapat(kapanis.hazirla(), "AYŞE", zaman);
    }
    // The receipt's payment rows in order, every column as text.
    QStringList odemeSatirlari(qint64 satisNo)
    {
        QStringList l;
        QSqlQuery q(veri->baglanti.database());
        q.prepare("SELECT * FROM satisHareketleri WHERE satisNo = ? ORDER BY no");
        q.addBindValue(QString::number(satisNo));
        q.exec();
        while (q.next()) {
            QStringList alanlar;
            for (int i = 0; i < q.record().count(); ++i)
                alanlar << q.record().fieldName(i) + "=" + q.value(i).toString();
            l << alanlar.join('|');
        }
        return l;
    }
    Money bakiye() { return para("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1"); }
    Money stok(int urunNo) { return para("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {urunNo}); }
    Money odeme(qint64 satisNo, const char *sutun)
    {
        return para(QString("SELECT %1 FROM satisHareketleri WHERE satisNo = ?").arg(sutun),
                    {QString::number(satisNo)});
    }
    std::optional<Money> fisToplami(qint64 satisNo)
    {
        if (deger("SELECT 1 FROM Satislar WHERE SatisNo = ?", {satisNo}).isNull())
            return std::nullopt;
        return para("SELECT ToplamTutar FROM Satislar WHERE SatisNo = ?", {satisNo});
    }
    // The receipt's lines in sale order.
    QList<qint64> satirNolari(qint64 satisNo)
    {
        QList<qint64> nolar;
        for (const SatilanSatir &s : IadeKaydedici(veri->baglanti).satirlar(satisNo))
            nolar << s.UrunSatisNo;
        return nolar;
    }

    // Every row of the tables a return writes, as text: equal before and
    // after means nothing changed.
    QString resim()
    {
        QString r;
        for (const char *t : {"Urunler", "UrunHareketleri", "Uruniade", "SatilanUrunler", "Satislar",
                              "satisHareketleri", "Musteriler", "cariHareketleri"}) {
            QSqlQuery q(veri->baglanti.database());
            q.exec(QString("SELECT * FROM %1 ORDER BY 1").arg(t));
            while (q.next()) {
                QStringList alanlar;
                for (int i = 0; i < q.record().count(); ++i)
                    alanlar << q.value(i).toString();
                r += QString(t) + ":" + alanlar.join('|') + "\n";
            }
        }
        return r;
    }
};

const IadeKaydedici::Kullanici Kasiyer{"AYŞE", "Kullanıcı 1"};

// Throws at the named step of a return.
class BozukIade : public IadeKaydedici
{
public:
    BozukIade(Baglanti &b, QByteArray adim)
        : IadeKaydedici(b)
        , m_adim(std::move(adim))
    {
    }
    bool gecildi = false;

protected:
    void yazmadanOnce(const char *adim) override
    {
        if (m_adim == adim) {
            gecildi = true;
            throw VeldHata("disk dolu");
        }
    }

private:
    QByteArray m_adim;
};

} // namespace

class TestIadeKaydedici : public QObject
{
    Q_OBJECT

private slots:
    void lineReturnFollowsThePayment_data();
    void lineReturnFollowsThePayment();
    void discountedReceiptEndsAtZero_data();
    void discountedReceiptEndsAtZero();
    void refundsAreWholeKurus_data();
    void refundsAreWholeKurus();
    void discountFollowsTheReturnedLines_data();
    void discountFollowsTheReturnedLines();
    void costFollowsTheReturnedLines_data();
    void costFollowsTheReturnedLines();
    void wholeReturn_data();
    void wholeReturn();
    void returnRowsAndStock();
    void failureAtAnyWriteChangesNothing_data();
    void failureAtAnyWriteChangesNothing();
    void refundBeyondThePartsStillComesOffTheRow_data();
    void refundBeyondThePartsStillComesOffTheRow();
    void lineCannotBeReturnedTwice();
    void exchangeOfChosenLines();
    void exchangeCreditReachesTheNextSaleOnce_data();
    void exchangeCreditReachesTheNextSaleOnce();
    void exchangeMeetingAnotherTillIsStoredOnce_data();
    void exchangeMeetingAnotherTillIsStoredOnce();
    void closedDaysReceiptKeepsItsPaymentRow_data();
    void closedDaysReceiptKeepsItsPaymentRow();
    void laterReturnSplitsWhatTheReceiptHasLeft_data();
    void laterReturnSplitsWhatTheReceiptHasLeft();
};

// One line of a receipt returned; the rest of the receipt and its payment
// row show what was given back and from which part.
void TestIadeKaydedici::lineReturnFollowsThePayment_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QStringList>("satirlar");
    QTest::addColumn<QString>("toplam");
    QTest::addColumn<QStringList>("parcalar"); // nakit, kart, borc as typed in the split dialog
    QTest::addColumn<int>("iadeSatiri");        // index of the returned line
    QTest::addColumn<QString>("kalanToplam");
    QTest::addColumn<QStringList>("kalanOdeme"); // nakit, kart, borc, internet afterwards
    QTest::addColumn<QString>("bakiye");         // customer 1 afterwards
    QTest::addColumn<int>("cariHareketi");       // "POS İade" rows written

    const QStringList bos{"", "", ""};
    QTest::newRow("cash 10 + 15, the 15 back")
        << int(OdemeTuru::Nakit) << QStringList{"1:1", "2:1"} << "25" << bos << 1 << "10"
        << QStringList{"10", "0", "0", "0"} << "100" << 0;
    QTest::newRow("card 10 + 15, the 10 back")
        << int(OdemeTuru::Kart) << QStringList{"1:1", "2:1"} << "25" << bos << 0 << "15"
        << QStringList{"0", "15", "0", "0"} << "100" << 0;
    QTest::newRow("credit 10 + 15, the 15 back lowers the balance")
        << int(OdemeTuru::Veresiye) << QStringList{"1:1", "2:1"} << "25" << bos << 1 << "10"
        << QStringList{"0", "0", "10", "0"} << "110" << 1;
    QTest::newRow("split 30 cash + 20 credit, a 40 line back")
        << int(OdemeTuru::CokluOdeme) << QStringList{"0:40", "1:1"} << "50" << QStringList{"30", "", "20"} << 0
        << "10" << QStringList{"10", "0", "0", "0"} << "100" << 1;
    QTest::newRow("split 5 cash + 20 card, a 15 line back takes cash then card")
        << int(OdemeTuru::CokluOdeme) << QStringList{"1:1", "2:1"} << "25" << QStringList{"5", "20", ""} << 1
        << "10" << QStringList{"0", "10", "0", "0"} << "100" << 0;
    QTest::newRow("split card only, the card part lowered")
        << int(OdemeTuru::CokluOdeme) << QStringList{"1:1", "2:1"} << "25" << QStringList{"", "25", ""} << 0
        << "15" << QStringList{"0", "15", "0", "0"} << "100" << 0;
    QTest::newRow("internet sale, the internet part lowered")
        << int(OdemeTuru::Internet) << QStringList{"1:1", "2:1"} << "25" << bos << 1 << "10"
        << QStringList{"0", "0", "0", "10"} << "100" << 0;
}

void TestIadeKaydedici::lineReturnFollowsThePayment()
{
    QFETCH(int, tur);
    QFETCH(QStringList, satirlar);
    QFETCH(QString, toplam);
    QFETCH(QStringList, parcalar);
    QFETCH(int, iadeSatiri);
    QFETCH(QString, kalanToplam);
    QFETCH(QStringList, kalanOdeme);
    QFETCH(QString, bakiye);
    QFETCH(int, cariHareketi);

    Dukkan d;
    const qint64 no = d.sat(satirlar, OdemeTuru(tur), toplam.toUtf8(), "", parcalar[0].toUtf8(),
                            parcalar[1].toUtf8(), parcalar[2].toUtf8());
    const Money bakiyeSatistan = d.bakiye();
    const int hareketOnce = d.sayi("cariHareketleri");

    IadeKaydedici k(d.veri->baglanti);
    const qint64 satir = d.satirNolari(no).at(iadeSatiri);
    const IadeKaydedici::Sonuc s = k.satirIade(satir, Kasiyer);

    QCOMPARE(d.fisToplami(no), std::optional<Money>(tl(kalanToplam.toUtf8())));
    const char *sutunlar[] = {"nakit", "kart", "borc", "internet"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(d.odeme(no, sutunlar[i]), tl(kalanOdeme[i].toUtf8()));
    QCOMPARE(d.bakiye(), tl(bakiye.toUtf8()));
    QCOMPARE(d.sayi("cariHareketleri") - hareketOnce, cariHareketi);
    QCOMPARE(s.cariPayi, bakiyeSatistan - d.bakiye());
    QCOMPARE(s.iadeTutari, tl(toplam.toUtf8()) - tl(kalanToplam.toUtf8()));
    QCOMPARE(d.para("SELECT SUM(Tutar) FROM Uruniade"), s.iadeTutari);
    if (cariHareketi > 0) {
        QCOMPARE(d.para("SELECT Alacak FROM cariHareketleri WHERE HareketTipi = 'POS İade'"), s.cariPayi);
        QCOMPARE(d.para("SELECT Bakiye FROM cariHareketleri WHERE HareketTipi = 'POS İade'"), bakiyeSatistan);
    }
    QCOMPARE(d.satirNolari(no).size(), satirlar.size() - 1);
}

// A receipt with a general discount returned line by line, in any order,
// or whole ("FİŞ İADE"): the refunds add up to what was paid, each line's
// return row carries its share, and the receipt ends at exactly 0.
void TestIadeKaydedici::discountedReceiptEndsAtZero_data()
{
    QTest::addColumn<QStringList>("satirlar");
    QTest::addColumn<QString>("toplam");
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QList<int>>("sira");   // the lines' indexes in the order they come back; empty: the whole receipt
    QTest::addColumn<QStringList>("iadeler"); // each return row's amount, in the order written

    QTest::newRow("10 + 15 less 5, the 15 first")
        << QStringList{"1:1", "2:1"} << "20" << "5" << QList<int>{1, 0} << QStringList{"12", "8"};
    QTest::newRow("10 + 15 less 5, the whole receipt")
        << QStringList{"1:1", "2:1"} << "20" << "5" << QList<int>{} << QStringList{"8", "12"};
    QTest::newRow("three 10s less 1, shares that do not divide")
        << QStringList{"1:1", "1:1", "1:1"} << "29" << "1" << QList<int>{0, 0, 0}
        << QStringList{"9,67", "9,66", "9,67"};
    QTest::newRow("three 10s less 1, the whole receipt")
        << QStringList{"1:1", "1:1", "1:1"} << "29" << "1" << QList<int>{} << QStringList{"9,67", "9,66", "9,67"};
    QTest::newRow("a weighed line with a free line, less 0,01")
        << QStringList{"3:1.25", "0:2,35"} << "12,34" << "0,01" << QList<int>{0, 0}
        << QStringList{"9,99", "2,35"};
    QTest::newRow("a weighed line with a free line, less 0,01, the whole receipt")
        << QStringList{"3:1.25", "0:2,35"} << "12,34" << "0,01" << QList<int>{} << QStringList{"9,99", "2,35"};
    QTest::newRow("25 + 30 + 10 less 10, the whole receipt")
        << QStringList{"0:25", "0:30", "0:10"} << "55" << "10" << QList<int>{}
        << QStringList{"21,15", "25,39", "8,46"};
}

void TestIadeKaydedici::discountedReceiptEndsAtZero()
{
    QFETCH(QStringList, satirlar);
    QFETCH(QString, toplam);
    QFETCH(QString, indirim);
    QFETCH(QList<int>, sira);
    QFETCH(QStringList, iadeler);

    Dukkan d;
    const qint64 no = d.sat(satirlar, OdemeTuru::Nakit, toplam.toUtf8(), indirim.toUtf8());
    IadeKaydedici k(d.veri->baglanti);
    Money verilen;
    if (sira.isEmpty()) {
        QCOMPARE(k.iadeTutari(no, d.satirNolari(no)), tl(toplam.toUtf8()));
        const IadeKaydedici::Sonuc s = k.fisIade(no, Kasiyer);
        QStringList satirTutarlari;
        for (const Money &m : s.satirTutarlari)
            satirTutarlari << m.toText();
        QStringList beklenen;
        for (const QString &m : std::as_const(iadeler))
            beklenen << tl(m.toUtf8()).toText();
        QCOMPARE(satirTutarlari, beklenen);
        verilen = s.iadeTutari;
    }
    for (int i = 0; i < sira.size(); ++i) {
        const qint64 satir = d.satirNolari(no).at(sira.at(i));
        QCOMPARE(k.iadeTutari(no, {satir}), tl(iadeler.at(i).toUtf8()));
        const IadeKaydedici::Sonuc s = k.satirIade(satir, Kasiyer);
        QCOMPARE(s.iadeTutari, tl(iadeler.at(i).toUtf8()));
        verilen += s.iadeTutari;
    }
    QCOMPARE(verilen, tl(toplam.toUtf8()));
    // The returned-products report reads the return rows.
    Sorgu q(d.veri->baglanti, "SELECT Tutar FROM Uruniade ORDER BY No");
    q.exec();
    QStringList satirlarda;
    while (q.next())
        satirlarda << q.money(0).toText();
    QStringList beklenen;
    for (const QString &m : std::as_const(iadeler))
        beklenen << tl(m.toUtf8()).toText();
    QCOMPARE(satirlarda, beklenen);
    QVERIFY(!d.fisToplami(no)); // nothing left: the receipt is gone
    QCOMPARE(d.odeme(no, "nakit"), Money());
    QCOMPARE(d.para("SELECT SUM(Tutar) FROM Uruniade"), tl(toplam.toUtf8()));
}

namespace {

bool tamKurus(const Money &m)
{
    return m.units() % 100 == 0;
}

} // namespace

// 25 + 30 + 10 less a 10,00 discount, paid 55,00 in cash, its lines returned
// one by one in every order, or the whole receipt at once: a drawer pays
// whole kuruş, so each refund is one, each near its line's share of the
// discount, and the last takes what is left, so they add up to the 55,00
// paid. After each return the receipt's
// total, discount and cost (its lines' 0,0001 costs added up) are whole
// kuruş too, and its rows still agree with one another.
void TestIadeKaydedici::refundsAreWholeKurus_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<QList<int>>("sira"); // the lines, by their place in the sale, in the order they come back;
                                          // empty: the whole receipt

    const char *tutarlar[] = {"25", "30", "10"};
    for (const bool sunucuda : {false, true}) {
        QList<int> sira{0, 1, 2};
        do {
            QTest::addRow("%s: %s, %s, %s", sunucuda ? "server" : "file", tutarlar[sira[0]], tutarlar[sira[1]],
                          tutarlar[sira[2]])
                << sunucuda << sira;
        } while (std::next_permutation(sira.begin(), sira.end()));
        QTest::addRow("%s: the whole receipt", sunucuda ? "server" : "file") << sunucuda << QList<int>{};
    }
}

void TestIadeKaydedici::refundsAreWholeKurus()
{
    QFETCH(bool, sunucuda);
    QFETCH(QList<int>, sira);
    QVERIFY2(!sunucuda || SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));

    Dukkan d(sunucuda);
    // Free lines, each with a purchase price as a profit rate leaves it.
    const QStringList satirlar{"0:25:16,7525", "0:30:20,1", "0:10:6,7"};
    const Money tutarlar[] = {tl("25"), tl("30"), tl("10")};
    const Money maliyetler[] = {tl("16,7525"), tl("20,1"), tl("6,7")};
    Money kalanMaliyet = maliyetler[0] + maliyetler[1] + maliyetler[2];
    const qint64 no = d.sat(satirlar, OdemeTuru::Nakit, "55", "10");
    const QList<qint64> satirNolari = d.satirNolari(no);
    IadeKaydedici k(d.veri->baglanti);
    const QString fisSatiri = "SELECT %1 FROM Satislar WHERE SatisNo = ?";
    Money verilen;
    if (sira.isEmpty()) {
        const Money soru = k.iadeTutari(no, satirNolari);
        const IadeKaydedici::Sonuc s = k.fisIade(no, Kasiyer, QDateTime(QDate(2026, 12, 2), QTime(11, 0)));
        QCOMPARE(s.iadeTutari, soru);
        verilen = s.iadeTutari;
        QVERIFY(!d.fisToplami(no));
    }
    for (int i = 0; i < sira.size(); ++i) {
        const qint64 satir = satirNolari.at(sira.at(i));
        const Money soru = k.iadeTutari(no, {satir});
        const IadeKaydedici::Sonuc s = k.satirIade(satir, Kasiyer, QDateTime(QDate(2026, 12, 2), QTime(11, 0)));
        QCOMPARE(s.iadeTutari, soru);
        QVERIFY2(tamKurus(s.iadeTutari), qPrintable(s.iadeTutari.toText()));
        // 55/65 of the line, give or take the kuruş the refunds before it rounded.
        const Money pay = tutarlar[sira.at(i)].scaled(55, 65);
        QVERIFY2((s.iadeTutari - pay).units() < 200 && (pay - s.iadeTutari).units() < 200,
                 qPrintable(s.iadeTutari.toText()));
        verilen += s.iadeTutari;
        kalanMaliyet -= maliyetler[sira.at(i)];

        const std::optional<Money> fisToplami = d.fisToplami(no);
        if (i == sira.size() - 1) {
            QVERIFY(!fisToplami); // the last line took the receipt with it
            continue;
        }
        QVERIFY(fisToplami);
        const Money indirim = d.para(fisSatiri.arg("Kazanc"), {no});
        const Money maliyet = d.para(fisSatiri.arg("AlisFiyati"), {no});
        for (const Money &m : {*fisToplami, indirim, maliyet, d.odeme(no, "nakit"), d.odeme(no, "indirim")})
            QVERIFY2(tamKurus(m), qPrintable(m.toText()));
        QVERIFY2((maliyet - kalanMaliyet).units() <= 50 && (kalanMaliyet - maliyet).units() <= 50,
                 qPrintable(maliyet.toText()));
        QCOMPARE(*fisToplami, tl("55") - verilen);
        const Money satirToplami = d.para("SELECT SUM(UrunSatisTutari) FROM SatilanUrunler WHERE SatisNo = ?", {no});
        QCOMPARE(satirToplami - indirim, *fisToplami);
        QCOMPARE(d.odeme(no, "indirim"), indirim);
        QCOMPARE(d.odeme(no, "nakit"), *fisToplami);
    }
    QCOMPARE(verilen, tl("55"));
    // The return rows, as the returned-products report reads them.
    Sorgu q(d.veri->baglanti, "SELECT Tutar FROM Uruniade ORDER BY No");
    q.exec();
    Money satirlarToplami;
    int satirSayisi = 0;
    while (q.next()) {
        const Money tutar = q.money(0);
        QVERIFY2(tamKurus(tutar), qPrintable(tutar.toText()));
        // Each row near its line's share of the 55,00, as the refund was.
        const Money pay = tutarlar[sira.isEmpty() ? satirSayisi : sira.at(satirSayisi)].scaled(55, 65);
        QVERIFY2((tutar - pay).units() < 200 && (pay - tutar).units() < 200, qPrintable(tutar.toText()));
        satirlarToplami += tutar;
        ++satirSayisi;
    }
    QCOMPARE(satirSayisi, 3);
    QCOMPARE(satirlarToplami.toText(), QStringLiteral("55,00"));
}

// After each return the receipt's rows agree with one another as every
// window and print reads them: the lines left less the stored discount (the
// reprint's total) make the receipt's total (the receipt list), the payment
// row holds the same discount and the same amount (the cash summary, the day
// close and the Z report), on a till's own store and on a shared server.
void TestIadeKaydedici::discountFollowsTheReturnedLines_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<QStringList>("satirlar");
    QTest::addColumn<QString>("toplam");
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QList<int>>("sira"); // the lines' indexes in the order they come back
    QTest::addColumn<QStringList>("kalanIndirim"); // the receipt's discount after each return

    for (const bool sunucuda : {false, true}) {
        const char *yer = sunucuda ? "server" : "file";
        QTest::addRow("%s: 25 + 30 + 10 less 10, the 10 first", yer)
            << sunucuda << QStringList{"0:25", "0:30", "0:10"} << "55" << "10" << QList<int>{2, 0, 0}
            << QStringList{"8,46", "4,61", "0"};
        QTest::addRow("%s: 10 + 15 less 5, the 15 first", yer)
            << sunucuda << QStringList{"1:1", "2:1"} << "20" << "5" << QList<int>{1, 0} << QStringList{"2", "0"};
        QTest::addRow("%s: three 10s less 1, shares that do not divide", yer)
            << sunucuda << QStringList{"1:1", "1:1", "1:1"} << "29" << "1" << QList<int>{0, 0, 0}
            << QStringList{"0,67", "0,33", "0"};
    }
}

void TestIadeKaydedici::discountFollowsTheReturnedLines()
{
    QFETCH(bool, sunucuda);
    QFETCH(QStringList, satirlar);
    QFETCH(QString, toplam);
    QFETCH(QString, indirim);
    QFETCH(QList<int>, sira);
    QFETCH(QStringList, kalanIndirim);
    QVERIFY2(!sunucuda || SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));

    Dukkan d(sunucuda);
    const qint64 no = d.sat(satirlar, OdemeTuru::Nakit, toplam.toUtf8(), indirim.toUtf8());
    IadeKaydedici k(d.veri->baglanti);
    const QString fisSatiri = "SELECT %1 FROM Satislar WHERE SatisNo = ?";
    for (int i = 0; i < sira.size(); ++i) {
        k.satirIade(d.satirNolari(no).at(sira.at(i)), Kasiyer);
        const Money kalan = tl(kalanIndirim.at(i).toUtf8());
        QCOMPARE(d.odeme(no, "indirim"), kalan);
        const std::optional<Money> fisToplami = d.fisToplami(no);
        if (!fisToplami) {
            QCOMPARE(i, sira.size() - 1); // the last line took the receipt with it
            QCOMPARE(kalan, Money());
            QCOMPARE(d.odeme(no, "nakit"), Money());
            continue;
        }
        QCOMPARE(d.para(fisSatiri.arg("Kazanc"), {no}), kalan);
        const Money satirToplami = d.para("SELECT SUM(UrunSatisTutari) FROM SatilanUrunler WHERE SatisNo = ?", {no});
        QCOMPARE(satirToplami - d.odeme(no, "indirim"), *fisToplami);
        QCOMPARE(d.odeme(no, "nakit"), *fisToplami);
    }
}

// The receipt's stored cost keeps to the lines left on it, so the day's
// profit (total less cost) counts only goods still sold.
void TestIadeKaydedici::costFollowsTheReturnedLines_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<QStringList>("satirlar"); // "urunNo:adet:alış"
    QTest::addColumn<QString>("toplam");
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QList<int>>("sira");
    QTest::addColumn<QStringList>("kalanMaliyet"); // the receipt's AlisFiyati after each return but the last
    for (const bool sunucuda : {false, true}) {
        const char *yer = sunucuda ? "server" : "file";
        QTest::addRow("%s: 10 + 15 + 8 less 10, the first line first", yer)
            << sunucuda << QStringList{"1:1:6", "2:1:9,5", "3:1:5"} << "23" << "10" << QList<int>{0, 0, 0}
            << QStringList{"14,5", "5"};
        QTest::addRow("%s: two of 10 and a weighed 1,25 of 8", yer)
            << sunucuda << QStringList{"1:2:6", "3:1.25:5"} << "30" << "" << QList<int>{1, 0} << QStringList{"12"};
        QTest::addRow("%s: a line without a purchase price", yer)
            << sunucuda << QStringList{"1:1", "2:1:9,5"} << "25" << "" << QList<int>{1, 0} << QStringList{"0"};
    }
}

void TestIadeKaydedici::costFollowsTheReturnedLines()
{
    QFETCH(bool, sunucuda);
    QFETCH(QStringList, satirlar);
    QFETCH(QString, toplam);
    QFETCH(QString, indirim);
    QFETCH(QList<int>, sira);
    QFETCH(QStringList, kalanMaliyet);
    QVERIFY2(!sunucuda || SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));

    Dukkan d(sunucuda);
    const qint64 no = d.sat(satirlar, OdemeTuru::Nakit, toplam.toUtf8(), indirim.toUtf8());
    IadeKaydedici k(d.veri->baglanti);
    for (int i = 0; i < sira.size(); ++i) {
        k.satirIade(d.satirNolari(no).at(sira.at(i)), Kasiyer);
        if (i == sira.size() - 1) {
            QVERIFY(!d.fisToplami(no)); // the last line took the receipt with it
            continue;
        }
        QCOMPARE(d.para("SELECT AlisFiyati FROM Satislar WHERE SatisNo = ?", {no}), tl(kalanMaliyet.at(i).toUtf8()));
    }
}

void TestIadeKaydedici::wholeReturn_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QStringList>("parcalar");
    QTest::addColumn<QString>("bakiye");
    QTest::addColumn<int>("cariHareketi");

    QTest::newRow("credit 40 in three lines") << int(OdemeTuru::Veresiye) << QStringList{"", "", ""} << "100" << 3;
    QTest::newRow("split 30 cash + 10 credit") << int(OdemeTuru::CokluOdeme) << QStringList{"30", "", "10"}
                                                << "100" << 3;
    QTest::newRow("cash") << int(OdemeTuru::Nakit) << QStringList{"", "", ""} << "100" << 0;
}

void TestIadeKaydedici::wholeReturn()
{
    QFETCH(int, tur);
    QFETCH(QStringList, parcalar);
    QFETCH(QString, bakiye);
    QFETCH(int, cariHareketi);

    Dukkan d;
    const qint64 no = d.sat({"1:1", "2:1", "0:15"}, OdemeTuru(tur), "40", "", parcalar[0].toUtf8(),
                            parcalar[1].toUtf8(), parcalar[2].toUtf8());
    const qint64 baska = d.sat({"1:1"}, OdemeTuru::Nakit, "10");
    const Money once = d.bakiye();

    const IadeKaydedici::Sonuc s = IadeKaydedici(d.veri->baglanti).fisIade(no, Kasiyer);

    QCOMPARE(s.iadeTutari, tl("40"));
    QCOMPARE(d.bakiye(), tl(bakiye.toUtf8()));
    QCOMPARE(s.cariPayi, once - d.bakiye());
    QVERIFY(!d.fisToplami(no));
    QVERIFY(d.satirNolari(no).isEmpty());
    QVERIFY(d.deger("SELECT 1 FROM satisHareketleri WHERE satisNo = ?", {QString::number(no)}).isNull());
    QCOMPARE(d.sayi("Uruniade"), 3);
    QCOMPARE(d.deger("SELECT COUNT(*) FROM cariHareketleri WHERE HareketTipi = 'POS İade'").toInt(), cariHareketi);
    if (cariHareketi > 0) {
        QCOMPARE(d.para("SELECT SUM(Alacak) FROM cariHareketleri WHERE HareketTipi = 'POS İade'"), s.cariPayi);
        // Every movement of one return carries the balance before it.
        QCOMPARE(d.deger("SELECT COUNT(DISTINCT Bakiye) FROM cariHareketleri WHERE HareketTipi = 'POS İade'").toInt(),
                 1);
        QCOMPARE(d.para("SELECT Bakiye FROM cariHareketleri WHERE HareketTipi = 'POS İade'"), once);
    }
    // The other receipt is untouched.
    QCOMPARE(d.fisToplami(baska), std::optional<Money>(tl("10")));
    QCOMPARE(d.satirNolari(baska).size(), 1);
}

// What one returned line leaves behind: the return row, the stock and its
// movement, a weighed quantity with its fraction.
void TestIadeKaydedici::returnRowsAndStock()
{
    Dukkan d;
    const qint64 no = d.sat({"3:1.25", "1:2", "0:7"}, OdemeTuru::Nakit, "37");
    // The free line's product number is 0; a deleted product is like it.
    Sorgu(d.veri->baglanti, "DELETE FROM Urunler WHERE UrunNo = 1").exec();
    QCOMPARE(d.stok(3), tl("18,75"));
    const int hareketOnce = d.sayi("UrunHareketleri");

    IadeKaydedici k(d.veri->baglanti);
    const QDateTime zaman(QDate(2026, 12, 14), QTime(16, 20, 5));
    for (const qint64 satir : d.satirNolari(no))
        k.satirIade(satir, Kasiyer, zaman);

    QCOMPARE(d.stok(3), tl("20"));
    QCOMPARE(d.sayi("UrunHareketleri") - hareketOnce, 1);
    QCOMPARE(d.para("SELECT Giris FROM UrunHareketleri WHERE UrunNo = 3 ORDER BY No DESC"), tl("1,25"));
    QCOMPARE(d.para("SELECT Bakiye FROM UrunHareketleri WHERE UrunNo = 3 ORDER BY No DESC"), tl("20"));

    QSqlQuery q(d.veri->baglanti.database());
    QVERIFY(q.exec("SELECT UrunAdi, SeriNumarasi, AlisAdedi, KategoriNo, KategoriAdi, UrunNo, Tutar, fiyat, Tarih, "
                   "DetayliTarih, deger, KullaniciAdi, KullaniciTuru, MusteriNo FROM Uruniade ORDER BY No"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("URUN3"));
    QCOMPARE(q.value(1).toString(), QString("8690000000003"));
    QCOMPARE(Money::fromUnits(q.value(2).toLongLong()), tl("1,25"));
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(q.value(4).toString(), QString("GENEL"));
    QCOMPARE(q.value(5).toString(), QString("3"));
    QCOMPARE(Money::fromUnits(q.value(6).toLongLong()), tl("10"));
    QCOMPARE(Money::fromUnits(q.value(7).toLongLong()), tl("8"));
    // Dated when the money went back, the day it counts in.
    QVERIFY(q.value(8).toString().startsWith("2026-12-14"));
    QCOMPARE(q.value(9).toString(), QString("2026-12-14 16:20:05"));
    QCOMPARE(q.value(10).toInt(), 1);
    QCOMPARE(q.value(11).toString(), QString("AYŞE"));
    QCOMPARE(q.value(12).toString(), QString("Kullanıcı 1"));
    QVERIFY(q.value(13).toString().isEmpty());
    for (const char *ad : {"URUN1", "SERBEST SATIŞ"}) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString::fromUtf8(ad));
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toString(), QString("Serbest Satış Grubu"));
        QVERIFY(q.value(7).isNull());
    }
    QVERIFY(!d.fisToplami(no));
}

void TestIadeKaydedici::failureAtAnyWriteChangesNothing_data()
{
    QTest::addColumn<QByteArray>("adim");
    QTest::addColumn<bool>("butun");
    for (const char *adim : {"stok", "stokHareketi", "iade", "satir", "cari", "odeme", "fis"}) {
        QTest::addRow("line return, %s", adim) << QByteArray(adim) << false;
        QTest::addRow("whole receipt, %s", adim) << QByteArray(adim) << true;
    }
}

void TestIadeKaydedici::failureAtAnyWriteChangesNothing()
{
    QFETCH(QByteArray, adim);
    QFETCH(bool, butun);

    Dukkan d;
    const qint64 no = d.sat({"1:2", "2:1"}, OdemeTuru::CokluOdeme, "35", "", "5", "", "30");
    const QString once = d.resim();

    BozukIade k(d.veri->baglanti, adim);
    if (butun)
        QVERIFY_THROWS_EXCEPTION(VeldHata, k.fisIade(no, Kasiyer));
    else
        QVERIFY_THROWS_EXCEPTION(VeldHata, k.satirIade(d.satirNolari(no).at(0), Kasiyer));
    QVERIFY(k.gecildi);
    QCOMPARE(d.resim(), once);

    // And the same return goes through afterwards.
    IadeKaydedici saglam(d.veri->baglanti);
    if (butun)
        saglam.fisIade(no, Kasiyer);
    else
        saglam.satirIade(d.satirNolari(no).at(0), Kasiyer);
    QVERIFY(d.resim() != once);
}

// A payment row that holds less than its receipt (written so by an older
// version, or edited by hand): what the parts cannot cover still leaves the
// till, the receipt's own way or from the drawer, and the row goes down by
// all that is given back, as the question says.
void TestIadeKaydedici::refundBeyondThePartsStillComesOffTheRow_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QStringList>("parcalar");   // nakit, kart, borc as typed in the split dialog
    QTest::addColumn<QStringList>("satir");      // nakit, kart of the row as found
    QTest::addColumn<QStringList>("kalanOdeme"); // nakit, kart afterwards
    QTest::addColumn<QString>("soru");

    QTest::newRow("cash receipt, its cash part short")
        << int(OdemeTuru::Nakit) << QStringList{"", "", ""} << QStringList{"5", "0"} << QStringList{"-10", "0"} << "";
    QTest::newRow("card receipt, its card part short")
        << int(OdemeTuru::Kart) << QStringList{"", "", ""} << QStringList{"0", "5"} << QStringList{"0", "-10"} << "";
    QTest::newRow("split receipt with a part of the other sign")
        << int(OdemeTuru::CokluOdeme) << QStringList{"10", "15", ""} << QStringList{"10", "-5"}
        << QStringList{"-5", "-5"} << "Geri Ödeme: 15,00 TL Nakit.";
}

void TestIadeKaydedici::refundBeyondThePartsStillComesOffTheRow()
{
    QFETCH(int, tur);
    QFETCH(QStringList, parcalar);
    QFETCH(QStringList, satir);
    QFETCH(QStringList, kalanOdeme);
    QFETCH(QString, soru);

    Dukkan d;
    const qint64 no = d.sat({"1:1", "2:1"}, OdemeTuru(tur), "25", "", parcalar[0].toUtf8(), parcalar[1].toUtf8(),
                            parcalar[2].toUtf8());
    Sorgu(d.veri->baglanti, "UPDATE satisHareketleri SET nakit = ?, kart = ? WHERE satisNo = ?")
        .bind(tl(satir[0].toUtf8()))
        .bind(tl(satir[1].toUtf8()))
        .bind(QString::number(no))
        .exec();

    IadeKaydedici k(d.veri->baglanti);
    const qint64 armut = d.satirNolari(no).at(1);
    const IadeKaydedici::Dagilim dagilim = k.dagilim(no, {armut});
    QCOMPARE(IadeKaydedici::geriOdemeMetni(dagilim), soru);
    const IadeKaydedici::Sonuc s = k.satirIade(armut, Kasiyer);
    QCOMPARE(s.iadeTutari, tl("15"));
    QCOMPARE(s.nakit + s.kart, tl("15"));
    QCOMPARE(d.odeme(no, "nakit"), tl(kalanOdeme[0].toUtf8()));
    QCOMPARE(d.odeme(no, "kart"), tl(kalanOdeme[1].toUtf8()));
}

void TestIadeKaydedici::lineCannotBeReturnedTwice()
{
    Dukkan d;
    const qint64 no = d.sat({"1:1", "2:1"}, OdemeTuru::Veresiye, "25");
    const qint64 satir = d.satirNolari(no).at(0);
    IadeKaydedici k(d.veri->baglanti);
    k.satirIade(satir, Kasiyer);
    const QString sonra = d.resim();

    QVERIFY_THROWS_EXCEPTION(VeldHata, k.satirIade(satir, Kasiyer));
    QVERIFY_THROWS_EXCEPTION(VeldHata, k.satirlariIade(no, {satir}, IadeKaydedici::Fiyat::Satistan, Kasiyer));
    // A line chosen twice in one exchange comes back once.
    const qint64 diger = d.satirNolari(no).at(0);
    k.satirlariIade(no, {diger, diger}, IadeKaydedici::Fiyat::Satistan, Kasiyer);
    QCOMPARE(d.sayi("Uruniade"), 2);
    QCOMPARE(d.stok(2), tl("20"));
    QVERIFY(sonra != d.resim());
    // An exchange with no line chosen is refused.
    const qint64 yeni = d.sat({"1:1"}, OdemeTuru::Nakit, "10");
    QVERIFY_THROWS_EXCEPTION(VeldHata, k.satirlariIade(yeni, {}, IadeKaydedici::Fiyat::Satistan, Kasiyer));
}

// Two of three lines of a cash receipt of 45 exchanged.
void TestIadeKaydedici::exchangeOfChosenLines()
{
    Dukkan d;
    const qint64 no = d.sat({"1:1", "2:1", "0:20"}, OdemeTuru::Nakit, "45");
    Sorgu(d.veri->baglanti, "UPDATE Urunler SET BirimSatisFiyati = ? WHERE UrunNo = 2").bind(tl("99")).exec();
    const QList<qint64> satirlar = d.satirNolari(no);

    const IadeKaydedici::Sonuc s = IadeKaydedici(d.veri->baglanti)
                                       .satirlariIade(no, {satirlar.at(0), satirlar.at(1)},
                                                      IadeKaydedici::Fiyat::Satistan, Kasiyer);
    QCOMPARE(s.iadeTutari, tl("25"));
    QCOMPARE(s.degisimDegeri(), tl("25"));
    QCOMPARE(d.fisToplami(no), std::optional<Money>(tl("20")));
    QCOMPARE(d.odeme(no, "nakit"), tl("20"));
    QCOMPARE(d.satirNolari(no), QList<qint64>{satirlar.at(2)});
    QCOMPARE(d.sayi("Uruniade"), 2);
    // The exchanged line is recorded at the price it was sold at.
    QCOMPARE(d.para("SELECT fiyat FROM Uruniade WHERE UrunNo = '2'"), tl("15"));
}

// An exchange then a new sale: the returned value reaches the new sale once,
// as credit on the account for a credit receipt, or as the new cart's
// negative start otherwise; the waiting value survives a restart. The new
// sale is stored at its goods' value, the carried value back in cash.
void TestIadeKaydedici::exchangeCreditReachesTheNextSaleOnce_data()
{
    QTest::addColumn<int>("eskiTur");
    QTest::addColumn<int>("yeniTur");
    QTest::addColumn<QString>("tasinan"); // the new cart's negative start
    QTest::addColumn<QString>("yeniToplam"); // what the payment takes
    QTest::addColumn<QString>("bakiye");

    // old balance 100; the old credit sale 40 raised it to 140.
    QTest::newRow("credit receipt, new credit sale of 60")
        << int(OdemeTuru::Veresiye) << int(OdemeTuru::Veresiye) << "0" << "60" << "160";
    QTest::newRow("credit receipt, new cash sale of 60")
        << int(OdemeTuru::Veresiye) << int(OdemeTuru::Nakit) << "0" << "60" << "100";
    QTest::newRow("cash receipt, new cash sale of 60")
        << int(OdemeTuru::Nakit) << int(OdemeTuru::Nakit) << "40" << "20" << "100";
    QTest::newRow("cash receipt, new credit sale of 60")
        << int(OdemeTuru::Nakit) << int(OdemeTuru::Veresiye) << "40" << "20" << "120";
}

void TestIadeKaydedici::exchangeCreditReachesTheNextSaleOnce()
{
    QFETCH(int, eskiTur);
    QFETCH(int, yeniTur);
    QFETCH(QString, tasinan);
    QFETCH(QString, yeniToplam);
    QFETCH(QString, bakiye);

    Dukkan d;
    const qint64 eski = d.sat({"0:40"}, OdemeTuru(eskiTur), "40");
    const IadeKaydedici::Sonuc s = IadeKaydedici(d.veri->baglanti).fisIade(eski, Kasiyer);
    QCOMPARE(s.degisimDegeri(), tl(tasinan.toUtf8()));
    {
        DegisimAlacagi alacak(d.veri->baglanti2);
        alacak.ekle(eski, DegisimKaydedici::deger(s), QDateTime::currentDateTime());
    }

    // A restart: the cart's total still starts below zero.
    d.veri.reset();
    d.veri = std::make_unique<VeriModulu>();
    Sepet sepet(d.veri->baglanti2);
    QCOMPARE(sepet.toplam(), -tl(tasinan.toUtf8()));

    const qint64 yeni = d.sat({"0:60"}, OdemeTuru(yeniTur), yeniToplam.toUtf8());
    QCOMPARE(d.fisToplami(yeni), std::optional<Money>(tl("60")));
    const Money nakit = OdemeTuru(yeniTur) == OdemeTuru::Nakit ? tl(yeniToplam.toUtf8()) : Money();
    QCOMPARE(d.odeme(yeni, "nakit"), nakit + tl(tasinan.toUtf8()));
    QCOMPARE(d.bakiye(), tl(bakiye.toUtf8()));
    // Used up by the sale.
    QCOMPARE(DegisimAlacagi(d.veri->baglanti2).toplam(), Money());
    QCOMPARE(sepet.toplam(), Money());
}

// An exchange of chosen lines and one of a whole receipt, on a till's own
// store and on a shared server where the first tries meet another till's
// write: each is stored exactly once, whole.
void TestIadeKaydedici::exchangeMeetingAnotherTillIsStoredOnce_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

void TestIadeKaydedici::exchangeMeetingAnotherTillIsStoredOnce()
{
    QFETCH(bool, sunucuda);
    if (sunucuda && !SunucuDeposu::available())
        QFAIL(qPrintable(SunucuDeposu::missingReason()));
    Dukkan d(sunucuda);
    const qint64 fis = d.sat({"1:2", "2:1"}, OdemeTuru::Nakit, "35");
    const qint64 fis2 = d.sat({"3:1"}, OdemeTuru::Veresiye, "8");
    if (sunucuda) {
        SunucuDeposu::catismaKur(d.veri->baglanti, "Uruniade", "INSERT", 2);
        SunucuDeposu::catismaKur(d.veri->baglanti, "Satislar", "DELETE", 1);
    }

    const QList<qint64> satirlar = d.satirNolari(fis);
    const IadeKaydedici::Sonuc s = IadeKaydedici(d.veri->baglanti)
                                       .satirlariIade(fis, {satirlar.at(1)}, IadeKaydedici::Fiyat::Satistan, Kasiyer);
    QCOMPARE(s.degisimDegeri(), tl("15"));
    QCOMPARE(d.stok(2), tl("20"));
    QCOMPARE(d.sayi("Uruniade"), 1);
    QCOMPARE(d.fisToplami(fis), std::optional<Money>(tl("20")));
    QCOMPARE(d.odeme(fis, "nakit"), tl("20"));

    const IadeKaydedici::Sonuc t = IadeKaydedici(d.veri->baglanti).fisIade(fis2, Kasiyer);
    QCOMPARE(t.cariPayi, tl("8"));
    QCOMPARE(t.degisimDegeri(), Money());
    QCOMPARE(d.stok(3), tl("20"));
    QCOMPARE(d.bakiye(), tl("100"));
    QCOMPARE(d.sayi("Uruniade"), 2);
    QVERIFY(!d.fisToplami(fis2));
    QCOMPARE(d.deger("SELECT COUNT(*) FROM cariHareketleri WHERE HareketTipi = 'POS İade'").toInt(), 1);
}

// A receipt of a day already closed keeps the payment row that close
// counted. What a return or an exchange of it gives back is a row of the
// open day, dated when the money left and written by the cashier who gave
// it back, with each part it left from below zero.
void TestIadeKaydedici::closedDaysReceiptKeepsItsPaymentRow_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QStringList>("parcalar"); // nakit, kart, borc as typed in the split dialog
    QTest::addColumn<QString>("iade");         // "1": that line back; "*": the whole receipt; "degis …": exchanged
    QTest::addColumn<QStringList>("geriOdeme"); // the open day's row: nakit, kart, borc, internet, indirim
    QTest::addColumn<QString>("bakiye");        // customer 1 afterwards

    const QStringList bos{"", "", ""};
    // ELMA 10 + ARMUT 15 on the closed day.
    QTest::newRow("cash, a line") << int(OdemeTuru::Nakit) << "" << bos << "1"
                                  << QStringList{"-15", "0", "0", "0", "0"} << "100";
    // The 5,00 discount: ARMUT gives back 12,00 and takes 3,00 of it away.
    QTest::newRow("cash with a discount, a line") << int(OdemeTuru::Nakit) << "5" << bos << "1"
                                                  << QStringList{"-12", "0", "0", "0", "-3"} << "100";
    QTest::newRow("card, whole") << int(OdemeTuru::Kart) << "" << bos << "*"
                                 << QStringList{"0", "-25", "0", "0", "0"} << "100";
    QTest::newRow("split 5 cash + 20 card, a line takes cash then card")
        << int(OdemeTuru::CokluOdeme) << "" << QStringList{"5", "20", ""} << "1"
        << QStringList{"-5", "-10", "0", "0", "0"} << "100";
    QTest::newRow("split 10 cash + 15 credit, whole, the account first")
        << int(OdemeTuru::CokluOdeme) << "" << QStringList{"10", "", "15"} << "*"
        << QStringList{"-10", "0", "-15", "0", "0"} << "100";
    QTest::newRow("credit, a line lowers the balance") << int(OdemeTuru::Veresiye) << "" << bos << "0"
                                                       << QStringList{"0", "0", "-10", "0", "0"} << "115";
    QTest::newRow("internet, whole") << int(OdemeTuru::Internet) << "" << bos << "*"
                                     << QStringList{"0", "0", "0", "-25", "0"} << "100";
    QTest::newRow("card, a line exchanged") << int(OdemeTuru::Kart) << "" << bos << "degis 1"
                                            << QStringList{"0", "-15", "0", "0", "0"} << "100";
    QTest::newRow("split 5 cash + 20 card, exchanged whole")
        << int(OdemeTuru::CokluOdeme) << "" << QStringList{"5", "20", ""} << "degis *"
        << QStringList{"-5", "-20", "0", "0", "0"} << "100";
}

void TestIadeKaydedici::closedDaysReceiptKeepsItsPaymentRow()
{
    QFETCH(int, tur);
    QFETCH(QString, indirim);
    QFETCH(QStringList, parcalar);
    QFETCH(QString, iade);
    QFETCH(QStringList, geriOdeme);
    QFETCH(QString, bakiye);

    Dukkan d;
    const qint64 no = d.sat({"1:1", "2:1"}, OdemeTuru(tur), indirim.isEmpty() ? "25" : "20", indirim.toUtf8(),
                            parcalar[0].toUtf8(), parcalar[1].toUtf8(), parcalar[2].toUtf8());
    d.gunuKapat(QDateTime(QDate(2026, 12, 1), QTime(22, 0)));
    const QStringList kapanan = d.odemeSatirlari(no);
    QCOMPARE(kapanan.size(), 1);

    const QDateTime zaman(QDate(2026, 12, 2), QTime(16, 20, 5));
    IadeKaydedici::Sonuc s;
    if (iade == "*") {
        s = IadeKaydedici(d.veri->baglanti).fisIade(no, Kasiyer, zaman);
    } else if (iade.startsWith("degis")) {
        std::optional<QList<qint64>> secilen;
        if (!iade.endsWith('*'))
            secilen = QList<qint64>{d.satirNolari(no).at(iade.section(' ', 1).toInt())};
        s = DegisimKaydedici(d.veri->baglanti, d.veri->baglanti2).degistir(no, secilen, Kasiyer, zaman);
    } else {
        s = IadeKaydedici(d.veri->baglanti).satirIade(d.satirNolari(no).at(iade.toInt()), Kasiyer, zaman);
    }

    const QStringList sonra = d.odemeSatirlari(no);
    QCOMPARE(sonra.size(), 2);
    QCOMPARE(sonra.at(0), kapanan.at(0));

    QSqlQuery q(d.veri->baglanti.database());
    QVERIFY(q.exec("SELECT nakit, kart, borc, internet, indirim, tarih, DetayliTarih, deger, KullaniciAdi, "
                   "KullaniciTuru, paraUstu, alinanPara FROM satisHareketleri WHERE deger = 1"));
    QVERIFY(q.next());
    QStringList yazilan;
    for (int i = 0; i < 5; ++i)
        yazilan << Money::fromUnits(q.value(i).toLongLong()).toText();
    QStringList beklenen;
    for (const QString &p : geriOdeme)
        beklenen << tl(p).toText();
    QCOMPARE(yazilan, beklenen);
    QVERIFY(q.value(5).toString().startsWith("2026-12-02"));
    // The time of day beside the date, as a sale's row has it.
    QCOMPARE(q.value(6).toString(), QString("1899-12-30 16:20:05"));
    QCOMPARE(q.value(7).toInt(), 1);
    QCOMPARE(q.value(8).toString(), QString("AYŞE"));
    QCOMPARE(q.value(9).toString(), QString("Kullanıcı 1"));
    QCOMPARE(q.value(10).toLongLong(), 0);
    QCOMPARE(q.value(11).toLongLong(), 0);
    QVERIFY(!q.next());

    // The return says it took what the row took off.
    QCOMPARE((QStringList{(-s.nakit).toText(), (-s.kart).toText(), (-s.cariPayi).toText(), (-s.internet).toText()}),
             beklenen.mid(0, 4));
    QCOMPARE(d.bakiye(), tl(bakiye));
}

// A receipt of a closed day returned a line on a later day, that day
// closed, and the rest returned on the third: the question and the split
// go by what the receipt's rows have left together, not by its first row.
void TestIadeKaydedici::laterReturnSplitsWhatTheReceiptHasLeft_data()
{
    QTest::addColumn<bool>("butun"); // the rest returned as "FİŞİ İADE AL"

    QTest::newRow("the other line") << false;
    QTest::newRow("the rest whole") << true;
}

void TestIadeKaydedici::laterReturnSplitsWhatTheReceiptHasLeft()
{
    QFETCH(bool, butun);

    // ELMA 10 + ARMUT 15, 5,00 cash and 20,00 card.
    Dukkan d;
    const qint64 no = d.sat({"1:1", "2:1"}, OdemeTuru::CokluOdeme, "25", "", "5", "20", "");
    d.gunuKapat(QDateTime(QDate(2026, 12, 1), QTime(22, 0)));
    IadeKaydedici k(d.veri->baglanti);
    // ARMUT takes the 5,00 cash and 10,00 of the card.
    k.satirIade(d.satirNolari(no).at(1), Kasiyer, QDateTime(QDate(2026, 12, 2), QTime(11, 0)));
    d.gunuKapat(QDateTime(QDate(2026, 12, 2), QTime(22, 0)));
    const QStringList kapanan = d.odemeSatirlari(no);
    QCOMPARE(kapanan.size(), 2);

    const QList<qint64> elma = d.satirNolari(no);
    QCOMPARE(elma.size(), 1);
    const IadeKaydedici::Dagilim dagilim = k.dagilim(no, elma);
    QCOMPARE(IadeKaydedici::geriOdemeMetni(dagilim), QString("Geri Ödeme: 10,00 TL Kart."));
    const QDateTime zaman(QDate(2026, 12, 3), QTime(9, 30));
    const IadeKaydedici::Sonuc s = butun ? k.fisIade(no, Kasiyer, zaman) : k.satirIade(elma.at(0), Kasiyer, zaman);
    QCOMPARE(s.nakit, Money());
    QCOMPARE(s.kart, tl("10"));

    const QStringList sonra = d.odemeSatirlari(no);
    QCOMPARE(sonra.size(), 3);
    QCOMPARE(sonra.mid(0, 2), kapanan);
    QCOMPARE(d.para("SELECT SUM(nakit) FROM satisHareketleri WHERE deger = 1"), Money());
    QCOMPARE(d.para("SELECT SUM(kart) FROM satisHareketleri WHERE deger = 1"), tl("-10"));
    // Nothing is left of the receipt's payment.
    QCOMPARE(d.para("SELECT SUM(nakit) + SUM(kart) FROM satisHareketleri WHERE satisNo = ?", {QString::number(no)}),
             Money());
}

VELD_TEST_GUILESS(TestIadeKaydedici)
#include "tst_iadekaydedici.moc"
